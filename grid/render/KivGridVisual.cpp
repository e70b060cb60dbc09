// A cell's colours, font, word wrap and alignment by the grid's precedence rules: cell
// properties, bands, fixed looks, the application's colour event, the selection, disabled rows.
#include <cmath>
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/Format.h"

namespace {
bool IsPlainKind(TCellType T) { return T == ctNone || T == ctRotated || T == ctEmpty; }
bool IsControlKind(TCellType T) {
    return T == ctCheckBox || T == ctDataCheckBox || T == ctRadio || T == ctButton || T == ctRadioButton;
}
}  // namespace

TColor TKivStringGrid::BlendColors(TColor Color1, TColor Color2, int Percent) {
    if (Percent >= 100) return Color1;
    if (Percent <= 0 || Color1 == clNone) return Color2;
    if (Color2 == clNone) return Color1;
    const uint32_t A = uint32_t(ColorToRGB(Color1)), B = uint32_t(ColorToRGB(Color2));
    uint32_t Result = 0;
    for (int Shift = 0; Shift <= 16; Shift += 8) {
        const double V = Percent / 100.0 * ((A >> Shift) & 0xFF) + (1 - Percent / 100.0) * ((B >> Shift) & 0xFF);
        Result |= uint32_t(std::min(255L, std::lround(V))) << Shift;
    }
    return TColor(Result);
}

void TKivStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                         bool Remap, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                         TColor& AMirrorColorTo, TFont* AFont, TAlignment& HA, TVAlignment& VA,
                                         bool& WW, TCellGradientDirection& GD) {
    const bool InFixed = IsInFixedArea(ACol, ARow);
    const bool Fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    // 1. Font.
    AFont->Assign(Fixed ? FFixedFont.get() : Font());
    // 2-3. Look-up column; nothing chosen yet.
    const int LCol = Remap ? RealColIndex(ACol) : ACol;
    ABrush->SetColor(clNone);
    AColorTo = AMirrorColor = AMirrorColorTo = clNone;
    // 4. Cell properties.
    bool Coloured = false;
    const TCellProperties* P = PropertiesAt(ACol, ARow);
    const TCellGraphic* Graphic = P ? GraphicObjectOf(P) : nullptr;
    const TCellType Kind = Graphic ? Graphic->CellType : ctNone;
    if (P) {
        if (IsPlainKind(Kind)) {
            if (P->BrushColor() != clNone) {
                ABrush->SetColor(P->BrushColor());
                Coloured = true;
            }
        } else {
            ABrush->SetColor(P->BrushColor());
            if (IsControlKind(Kind) && P->BrushColor() != clNone) Coloured = true;
        }
        P->ApplyFontTo(AFont);
        WW = P->WordWrap();
        AColorTo = P->BrushColorTo();
        GD = P->GradientDirection;
    }
    // 5. Selected cells run their gradient top to bottom.
    if (AState.Contains(gdSelected)) GD = GradientVertical;
    // 6. Grid colour, bands, fixed colour.
    if (ABrush->Color() == clNone) {
        ABrush->SetColor(Color());
        if (FBands->Active && (!Print || FBands->Print) && !InFixed)
            ABrush->SetColor(FBands->ColorOf(ARow - FixedRows()));
        if (InFixed) ABrush->SetColor(FixedColor());
    }
    // 7-8. Fixed cells take the fixed font and colour, and the look's gradient.
    if (Fixed && !Coloured) {
        if (!Print) {
            ABrush->SetColor(FixedColor());
            AFont->Assign(FFixedFont.get());
            AState.Include(gdFixed);
        }
        if (FLook > glClassic && !FFlat) {   // flat fixed cells have no gradient
            ABrush->SetColor(QarnGradientFrom);
            AColorTo = QarnGradientTo;
            AMirrorColor = QarnGradientMirrorFrom;
            AMirrorColorTo = QarnGradientMirrorTo;
        }
    }
    // 9. Active header cells, cell properties again, the application's colour event: the overridable hook.
    GetCellColor(LCol, ARow, AState, ABrush, AFont);
    // 10. The application's gradient.
    if (OnGetCellGradient) {
        TColor From = ABrush->Color();
        OnGetCellGradient(this, ARow, LCol, From, AColorTo, AMirrorColor, AMirrorColorTo, GD);
        ABrush->SetColor(From);
    }
    // 11. The colours the cell has when it is not shown selected.
    const TColor UnselectedBrush = ABrush->Color(), UnselectedFont = AFont->Color(), UnselectedTo = AColorTo,
                 UnselectedMirror = AMirrorColor, UnselectedMirrorTo = AMirrorColorTo;
    auto ShowSelected = [&](TColor Brush) {
        ABrush->SetColor(Brush);
        AColorTo = SelectionColorTo;
        AMirrorColor = SelectionMirrorColor;
        AMirrorColorTo = SelectionMirrorColorTo;
        if (SelectionTextColor != clNone) AFont->SetColor(SelectionTextColor);
    };
    // 12. Disjunct row and column selections decide alone which data cells show selected.
    const TMouseActions* MA = FMouseActions.get();
    const bool Disjunct = MA->DisjunctRowSelect || MA->DisjunctColSelect;
    if (Disjunct && Select && !Print && ShowSelection && !InFixed) {
        const bool WasSelected = AState.Contains(gdSelected);
        AState.Exclude(gdSelected);
        if (MA->DisjunctRowSelect) {
            const int SRow = MA->RowSelectPersistent ? RealRowIndex(ARow) : ARow;
            const bool Listed = SRow >= 0 && SRow < int(FRowSelect.size()) && FRowSelect[size_t(SRow)];
            const bool Shown = !FMouseDownMove ? Listed
                               : ARow != Row() ? Listed || WasSelected
                                               : !Listed && WasSelected;
            if (Shown) {
                ShowSelected(SelectionColor);
                AState = TGridDrawState{gdSelected};
            }
        }
        if (MA->DisjunctColSelect) {
            const bool Listed = ACol >= 0 && ACol < int(FColSelect.size()) && FColSelect[size_t(ACol)];
            const bool PressedOn = FMouseDownMove && ACol == Col();
            if ((Listed && !PressedOn) || (FMouseDownMove && !Listed && WasSelected)) {
                ShowSelected(SelectionColor);
                AState.Include(gdSelected);
            }
        }
    }
    // 13. The selection rectangle.
    const TGridRect S = Selection();
    const bool InSelection = ACol >= S.Left && ACol <= S.Right && ARow >= S.Top && ARow <= S.Bottom;
    if ((Select && !Print && ShowSelection && !Fixed && InSelection && !Disjunct) ||
        (Disjunct && AState.Contains(gdSelected) && FMouseDownMove && ShowSelection)) {
        const bool Mixed = ABrush->Color() != Color() && SelectionColorMixer;
        ShowSelected(Mixed ? BlendColors(SelectionColor, ABrush->Color(), SelectionColorMixerFactor) : SelectionColor);
        AState.Include(gdSelected);
    } else if (!Fixed && !Disjunct) {
        AState.Exclude(gdSelected);
    }
    // 14. Disjunct cells: the listed cells show selected, the current cell only when listed.
    if (MA->DisjunctCellSelect && ShowSelection && Select && !Print && !Fixed) {
        if (SelectedCells(ACol, ARow)) {
            ShowSelected(SelectionColor);
            AState.Include(gdSelected);
        } else if (ACol == Col() && ARow == Row()) {
            ABrush->SetColor(UnselectedBrush);
            AFont->SetColor(UnselectedFont);
            AColorTo = UnselectedTo;
            AMirrorColor = UnselectedMirror;
            AMirrorColorTo = UnselectedMirrorTo;
            AState.Exclude(gdSelected);
        }
    }
    // 15. Disabled rows and a disabled grid.
    if (UseDisabledFont && (!Enabled() || (FUseEnabledRows && !GetRowEnabled(RealRowIndex(ARow)))))
        AFont->SetColor(DisabledFontColor);
    // 16. Under disjunct row selection the selected rows other than the current one are lighter.
    if (AState.Contains(gdSelected) && FMouseActions->DisjunctRowSelect && ARow != Row() && SelectionColorTo == clNone)
        ABrush->SetColor(AdjustColorPercent(ABrush->Color(), 7));
    // 17. Word wrap.
    QueryWordWrap(LCol, ARow, WW);
    // 18. Alignment.
    const int Align = GetCellAlignment(ACol, ARow);
    HA = TAlignment(Align & 0xFF);
    VA = TVAlignment(Align >> 8);
}

int TKivStringGrid::GetCellAlignment(int ACol, int ARow) {
    TAlignment HA = FDefaultAlignment;
    TVAlignment VA = FVAlignment;
    bool Formula = false;
    if (AutoNumAlign) {
        String T = GridCells(ACol, ARow);
        // A formula, plain or wide-encoded, is classified by the value it shows.
        Formula = (!T.empty() && T[0] == u'=') || (T.size() >= 4 && T[0] == u'|' && T[1] == u'\\' && T[3] == u'=');
        if (Formula) T = GetCellValue(ACol, ARow);
        const String Trimmed = Trim(T);
        const int Kind = Trimmed.empty() ? 2 : NumberTextKind(Trimmed);
        if (Kind == 0 || Kind == 1 || Kind == 5) HA = taRightJustify;
    }
    if (const TCellProperties* P = PropertiesAt(ACol, ARow); P && !Formula) {
        HA = P->Alignment;
    }
    GetAlignment(RealColIndex(ACol), ARow, HA, VA);
    return int(HA) | (int(VA) << 8);
}

void TKivStringGrid::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont* AFont,
                                       TBrush* ABrush, bool Remap) {
    const bool Fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    AFont->Assign(Fixed ? FFixedFont.get() : Font());
    if (const TCellProperties* P = PropertiesAt(RCol, ARow)) P->ApplyFontTo(AFont);
    GetCellColor(Remap ? RealColIndex(RCol) : RCol, ARow, AState, ABrush, AFont);
}

String TKivStringGrid::GetFormattedCell(int ACol, int ARow) {
    String Text = GetCellEx(ACol, ARow);
    if (!OnGetFloatFormat) return Text;
    const int Kind = NumberTextKind(Trim(Text));
    if (Text.empty() || (Kind != 0 && Kind != 1 && Kind != 5)) return Text;
    bool IsFloat = true;
    String Fmt = FFloatFormat;
    OnGetFloatFormat(this, ACol, ARow, IsFloat, Fmt);
    if (!IsFloat || Fmt.empty()) return Text;
    // The format is the application's: one that does not fit the value shows the text unformatted.
    try {
        if (Fmt.find(u'd') != String::npos) return Format(Fmt, {Ints(ACol, ARow)});
        return Format(Fmt, {Floats(ACol, ARow)});
    } catch (const Exception&) {
        return Text;
    }
}
