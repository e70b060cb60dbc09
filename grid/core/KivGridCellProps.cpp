// Per-cell property arrays (colours, fonts, alignment, read-only, word wrap, gradient), cell
// controls and whole-row colours.
#include "grid/core/KivGrid.h"

void TKivStringGrid::RepaintDisplCell(int RealCol, int r) { RepaintCell(DisplColIndex(RealCol), r); }

TColor TKivStringGrid::Colors(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->BrushColor() : clNone;
}

void TKivStringGrid::SetColors(int c, int r, TColor Value) {
    CellProperties(c, r)->SetBrushColor(Value);
    if (FUpdateCount == 0) RepaintDisplCell(c, r);
}

TColor TKivStringGrid::ColorsTo(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->BrushColorTo() : clNone;
}

void TKivStringGrid::SetColorsTo(int c, int r, TColor Value) {
    CellProperties(c, r)->SetBrushColorTo(Value);
    RepaintDisplCell(c, r);
}

TCellGradientDirection TKivStringGrid::Gradients(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->GradientDirection : GradientVertical;
}

void TKivStringGrid::SetGradients(int c, int r, TCellGradientDirection Value) {
    CellProperties(c, r)->GradientDirection = Value;
    RepaintDisplCell(c, r);
}

TColor TKivStringGrid::FontColors(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->FontColor : clNone;
}

void TKivStringGrid::SetFontColors(int c, int r, TColor Value) {
    CellProperties(c, r)->FontColor = Value;
    RepaintDisplCell(c, r);
}

TFontStyles TKivStringGrid::FontStyles(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->FontStyle : TFontStyles{};
}

void TKivStringGrid::SetFontStyles(int c, int r, TFontStyles Value) {
    CellProperties(c, r)->FontStyle = Value;
    RepaintDisplCell(c, r);
}

int TKivStringGrid::FontSizes(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->FontSize : 0;
}

void TKivStringGrid::SetFontSizes(int c, int r, int Value) {
    CellProperties(c, r)->FontSize = Value;
    RepaintDisplCell(c, r);
}

String TKivStringGrid::FontNames(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->FontName : String();
}

void TKivStringGrid::SetFontNames(int c, int r, const String& Value) {
    CellProperties(c, r)->FontName = Value;
    RepaintDisplCell(c, r);
}

TFont* TKivStringGrid::Fonts(int c, int r) {
    const TCellProperties* P = PropertiesAt(c, r);
    if (!P) return Font();
    FCellFont->SetName(P->FontName);
    FCellFont->SetSize(P->FontSize);
    FCellFont->SetStyle(P->FontStyle);
    FCellFont->SetColor(P->FontColor);
    return FCellFont.get();
}

void TKivStringGrid::SetFonts(int c, int r, TFont* Value) {
    TCellProperties* P = CellProperties(c, r);
    P->FontName = Value->Name();
    P->FontSize = Value->Size();
    P->FontStyle = Value->Style();
    P->FontColor = Value->Color();
    if (FUpdateCount == 0) RepaintDisplCell(c, r);
}

TAlignment TKivStringGrid::Alignments(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->Alignment : taLeftJustify;
}

void TKivStringGrid::SetAlignments(int c, int r, TAlignment Value) {
    CellProperties(c, r)->Alignment = Value;
    RepaintDisplCell(c, r);
}

bool TKivStringGrid::ReadOnly(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P && P->ReadOnly;
}

void TKivStringGrid::SetReadOnly(int c, int r, bool Value) {
    CellProperties(c, r)->ReadOnly = Value;
    RepaintDisplCell(c, r);
}

bool TKivStringGrid::WordWraps(int c, int r) { return CellProperties(c, r)->WordWrap(); }

void TKivStringGrid::SetWordWraps(int c, int r, bool Value) {
    CellProperties(c, r)->SetWordWrap(Value);
    RepaintDisplCell(c, r);
}

TControl* TKivStringGrid::CellControls(int c, int r) const {
    const TCellProperties* P = PropertiesAt(c, r);
    return P ? P->Control : nullptr;
}

void TKivStringGrid::SetCellControls(int c, int r, TControl* AControl) {
    const int Real = RealRowIndex(r);
    const int Existing = FControlList->ControlIndex(c, Real);
    if (!AControl) {
        if (CellControls(c, r)) {
            if (Existing >= 0) FControlList->RemoveControl(Existing);
            --FNumCellControls;
        }
        if (TCellProperties* P = PropertiesAt(c, r)) P->Control = nullptr;
        return;
    }
    if (Existing >= 0) FControlList->RemoveControl(Existing);
    if (!CellControls(c, r)) ++FNumCellControls;
    FControlList->AddControl(c, Real, AControl);
    CellProperties(c, r)->Control = AControl;
    AControl->SetParent(this);
    const TRect R = CellRect(c, r);
    AControl->SetBounds(R.Left - 1, R.Top - 1, R.Right - R.Left + 1, R.Bottom - R.Top + 1);
}

void TKivStringGrid::SetRowColor(int r, TColor Value) {
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        if (Value == clNone) {
            if (!HasCellProperties(c, r)) continue;
            if (GetCellType(c, r) == ctEmpty) FreeCellPropertiesAt(c, r);
            else CellProperties(c, r)->SetBrushColor(clNone);
        } else {
            CellProperties(c, r)->SetBrushColor(Value);
        }
    }
    InvalidateRow(r);
}

void TKivStringGrid::SetRowColorTo(int r, TColor Value) {
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        if (Value == clNone) {
            if (!HasCellProperties(c, r)) continue;
            if (GetCellType(c, r) == ctEmpty) FreeCellPropertiesAt(c, r);
            else CellProperties(c, r)->SetBrushColorTo(clNone);
        } else {
            CellProperties(c, r)->SetBrushColorTo(Value);
        }
    }
    InvalidateRow(r);
}

void TKivStringGrid::SetRowFontColor(int r, TColor Value) {
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        if (Value == clNone) {
            if (HasCellProperties(c, r) && Colors(c, r) == clNone && GetCellType(c, r) == ctEmpty)
                FreeCellPropertiesAt(c, r);
        } else {
            CellProperties(c, r)->FontColor = Value;
        }
    }
    InvalidateRow(r);
}
