// Looks, colour styles, Windows XP colour schemes and colour tones: each sets the grid's fixed
// gradients, hover and pressed colours, active cell, selection, lines, search footer and sort
// header colours in one step.
#include "grid/core/KivGrid.h"
#include "grid/render/GridBitmaps.h"
#include "grid/edit/KivGridCombo.h"
#include "grid/edit/KivGridDropDownEditors.h"
#include "grid/edit/KivGridEditorControls.h"

namespace {
constexpr TColor N = clNone;
constexpr TColor W = clWhite;
constexpr TColor F = clBtnFace;
constexpr TColor K = TColor(-1);   // this style leaves the value as it is

struct TStyleRow {
    TGridLook Look;
    TColor From, To, MirrorFrom, MirrorTo, Active, ActiveTo, Sel, SelTo, SelText;
    int SelStyle;   // -1 unchanged, else a TGridSelectionStyle
    TColor Line, FixedLine, Footer, FooterTo;
};

// The table of styles, in the order of TKivGridStyle (Custom and Terminal are handled apart).
const TStyleRow Styles[] = {
    {glXP, 0xFCE1CB, 0xE0A57D, N, N, 0x94E6FB, 0x1595EE, 0x94E6FB, 0x1595EE, clBlack, -1, 0xC0C0C0, 0x808080, 0xFCE1CB, N},
    {glXP, 0xECE2E1, 0xB39698, N, N, 0x94E6FB, 0x1595EE, 0x94E6FB, 0x1595EE, clBlack, -1, 0xC0C0C0, 0x808080, 0xECE2E1, N},
    {glXP, 0xCFF0EA, 0x8CC0B1, N, N, 0x94E6FB, 0x1595EE, 0x94E6FB, 0x1595EE, clBlack, -1, 0xC0C0C0, 0x808080, 0xCFF0EA, N},
    {glXP, W, 0xCCD4D8, N, N, 0xD8D5D4, 0xD8D5D4, K, K, K, -1, 0xC0C0C0, 0x808080, W, N},
    {glOffice2007, 0xFBF9F6, 0xE8DBD2, N, N, 0x9DD8F9, 0x5EC1F1, 0x5EC1F1, K, clBlack, ssOffice2007, 0xF1EDEB, 0xD1BBA4, 0xFBF9F6, N},
    {glOffice2007, 0xF7F7F7, 0xDEDEDE, N, N, 0x9DD8F9, 0x5EC1F1, 0x5EC1F1, K, clBlack, -1, 0xE5D7D0, 0x808080, 0xF7F7F7, N},
    {glXP, F, F, N, N, F, F, K, K, K, -1, 0xC0C0C0, 0x808080, F, N},
    {glCustom, W, F, N, N, 0x94E6FB, 0x1595EE, K, K, K, -1, 0xC0C0C0, 0x808080, W, N},   // Whidbey keeps the look
    {glCustom, K, K, K, K, K, K, K, K, K, -1, K, K, K, K},                                 // Custom: not used
    {glOffice2007, 0xF3F3F1, 0xCAC9C8, K, K, 0x99CCFF, 0x699CFF, 0x95C7F5, K, clBlack, -1, 0xE5D7D0, 0x808080, 0xF3F3F1, K},
    {glVista, W, W, 0xFAF8F7, 0xF4F2F1, 0xFDF8F1, 0xFCEFD5, 0xEACAB6, K, clBlack, ssVista, 0xECECF0, 0xD4D2D1, W, 0xF4F2F1},
    {glWin7, 0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD, 0xFCEBDC, 0xFCDBC1, 0xEACAB6, K, clBlack, ssWin7, 0xECECF0, 0xD4D2D1, 0xFDFCFA, 0xF7E9DD},
    {glStandard, K, K, K, K, K, K, K, K, K, -1, K, K, K, K},                               // Terminal: the look only
    {glOffice2007, 0xF5E7DA, 0xF5E7DA, 0xF5E7DA, 0xF5E7DA, 0x5BD5FF, 0x71EFFF, 0xFFDBB7, K, clBlack, ssDefault, 0xC0C0C0, 0xC7B0A0, 0xF5E7DA, 0xF5E7DA},
    {glOffice2007, 0xE8E3DF, 0xE8E3DF, 0xE8E3DF, 0xE8E3DF, 0x5BD5FF, 0x71EFFF, 0xFFDBB7, K, clBlack, ssDefault, 0xC0C0C0, 0xBAB5B1, 0xE8E3DF, 0xE8E3DF},
    {glOffice2007, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A, 0x5BD5FF, 0x71EFFF, 0xFFDBB7, K, clBlack, ssDefault, 0xC0C0C0, 0x444444, 0x6A6A6A, 0x6A6A6A},
};

void Put(TColor& Target, TColor Value) {
    if (Value != K) Target = Value;
}

TColor Darker(TColor C, int Percent) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    auto Part = [&](int Shift) { return uint32_t(((V >> Shift) & 0xFF) * (100 - Percent) / 100) << Shift; };
    return TColor(Part(0) | Part(8) | Part(16));
}
}  // namespace

String TKivStringGrid::LookToString(TGridLook Look) {
    static const char16_t* const Names[] = {u"glStandard", u"glSoft", u"glClassic", u"glQarn", u"glXP",
                                            u"glListView", u"glVista", u"glWin7", u"glOffice2007"};
    return Look < glCustom ? String(Names[Look]) : String();
}

String TKivStringGrid::LookDisplayName(TGridLook Look) {
    static const char16_t* const Names[] = {u"Standard", u"Soft", u"Classic", u"Qarn", u"Windows XP",
                                            u"ListView", u"Windows Vista", u"Windows 7", u"Office2007"};
    return Look < glCustom ? String(Names[Look]) : String();
}

void TKivStringGrid::SetLook(TGridLook Value) {
    if (FLook == Value) return;
    FLook = Value;
    const bool Loading = ComponentState().Contains(csLoading);
    if (Value != glCustom) {
        QarnGradientFrom = QarnGradientTo = QarnGradientMirrorFrom = QarnGradientMirrorTo = clNone;
        SortHeaderColor = clNone;
    }
    if (Value == glVista || Value == glWin7 || Value == glOffice2007) {
        const TKivGridStyle S = Value == glVista ? gsWindowsVista : Value == glWin7 ? gsWindows7 : gsOffice2007Luna;
        SetStyle(S);
        FComponentStyle = TQarnStyle(S);
        SetSelectionStyle(Value == glVista ? ssVista : Value == glWin7 ? ssWin7 : ssOffice2007);
    } else if (Value != glCustom) {
        if (!ComponentState().Contains(csDesigning)) PropagateEditorStyle(tsWindowsXP);
        SetSelectionStyle(ssDefault);
        if (!Loading) {
            TColor A = clWhite, B = clBtnFace;
            if (Value == glStandard || Value == glSoft || Value == glClassic) {
                SetFixedColor(clBtnFace);
                A = clBtnFace;
                B = clNone;
            }
            QarnGradientFrom = A;
            QarnGradientTo = B;
            SetGridFixedLineColor(TColor(0x808080));
            QarnGradientMirrorFrom = QarnGradientMirrorTo = clNone;
            SetGridLineColor(TColor(0xC0C0C0));
            if (Value == glStandard || Value == glSoft || Value == glClassic || Value == glListView) {
                ActiveCellColor = TColor(0x808080);
                ActiveCellColorTo = clNone;
                SelectionColor = clHighlight;
                SelectionTextColor = clHighlightText;
                SearchFooterColor = SearchFooterColorTo = clBtnFace;
            } else {
                ActiveCellColor = TColor(0xEACAB6);
                ActiveCellColorTo = clNone;
                SelectionColor = TColor(0xEACAB6);
                SelectionColorTo = clNone;
                SelectionTextColor = clBlack;
                QarnGradientFrom = clWhite;
                QarnGradientTo = Value == glXP ? clBtnFace : TColor(0xC0C0C0);
                SearchFooterColor = QarnGradientFrom;
                SearchFooterColorTo = QarnGradientTo;
                QarnGradientHoverFrom = TColor(0xCFD0D1);
                QarnGradientHoverTo = TColor(0xBEC6C8);
                QarnGradientHoverMirrorFrom = TColor(0xBEC6C8);
                QarnGradientHoverMirrorTo = TColor(0xABBCBF);
                QarnGradientDownFrom = TColor(0x868788);
                QarnGradientDownTo = TColor(0x737C7E);
                QarnGradientDownMirrorFrom = TColor(0x737C7E);
                QarnGradientDownMirrorTo = TColor(0x627376);
            }
        }
    }
    SetScrollType(ssNormal);
    SetBorderStyle(bsSingle);
    GridBorderColor = TColor(0xB99D7F);
    Invalidate();
}

void TKivStringGrid::ApplyStyleTable(TKivGridStyle AStyle) {
    const TStyleRow& S = Styles[AStyle];
    Put(QarnGradientFrom, S.From);
    Put(QarnGradientTo, S.To);
    Put(QarnGradientMirrorFrom, S.MirrorFrom);
    Put(QarnGradientMirrorTo, S.MirrorTo);
    Put(ActiveCellColor, S.Active);
    Put(ActiveCellColorTo, S.ActiveTo);
    Put(SelectionColor, S.Sel);
    Put(SelectionColorTo, S.SelTo);
    Put(SelectionTextColor, S.SelText);
    if (S.SelStyle >= 0 && !(AStyle == gsOffice2007Luna && FLook != glOffice2007))
        SetSelectionStyle(TGridSelectionStyle(S.SelStyle));
    SetGridLineColor(S.Line);
    SetGridFixedLineColor(S.FixedLine);
    Put(SearchFooterColor, S.Footer);
    Put(SearchFooterColorTo, S.FooterTo == K ? S.MirrorTo : S.FooterTo);
    auto Hover = [this](TColor a, TColor b, TColor c, TColor d, TColor e) {
        QarnGradientHoverFrom = a, QarnGradientHoverTo = b, QarnGradientHoverMirrorFrom = c;
        QarnGradientHoverMirrorTo = d, QarnGradientHoverBorder = e;
    };
    auto Down = [this](TColor a, TColor b, TColor c, TColor d, TColor e) {
        QarnGradientDownFrom = a, QarnGradientDownTo = b, QarnGradientDownMirrorFrom = c;
        QarnGradientDownMirrorTo = d, QarnGradientDownBorder = e;
    };
    auto Header = [this](TColor a, TColor b, TColor c, TColor d) {
        SortHeaderColor = a, SortHeaderColorTo = b, SortHeaderMirrorColor = c, SortHeaderMirrorColorTo = d;
    };
    switch (AStyle) {
        case gsOffice2007Luna:
            Hover(0xE4E2DF, 0xDBD3CD, 0xDBD3CD, 0xD2C5BC, 0xB79F87);
            Down(0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D);
            Header(N, N, N, N);
            break;
        case gsWindowsVista:
            Hover(0xFFF7E3, 0xFFF7E3, 0xFFEDBD, 0xFBE7B7, 0xE3C993);
            Down(0xF9E4BC, 0xF9E4BC, 0xF7D68D, 0xF5D18A, 0xAE904F);
            Header(0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8);
            break;
        case gsWindows7:
            Hover(0xFEFBF8, 0xFAF2ED, 0xF4E4D7, 0xE8D2C1, 0xEEE8E3);
            Down(0xF1E8DD, 0xF1E4D8, 0xECDBCF, 0xEDDCCF, 0xD5BCAA);
            Header(0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8);
            break;
        case gsOffice2010Blue: case gsOffice2010Silver: case gsOffice2010Black: {
            Hover(0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8);
            Down(0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2);
            const TColor H = AStyle == gsOffice2010Blue ? 0xD6CEC7 : AStyle == gsOffice2010Silver ? 0xAAAAAA : 0xBABABA;
            Header(H, H, H, H);
            break;
        }
        default: break;
    }
}

void TKivStringGrid::SetStyle(TKivGridStyle AStyle) {
    SelectionColor = clHighlight;
    SelectionColorTo = clNone;
    SelectionTextColor = clHighlightText;
    SetSelectionStyle(ssDefault);
    SortHeaderColor = SortHeaderColorTo = SortHeaderMirrorColor = SortHeaderMirrorColorTo = clNone;
    QarnGradientHoverMirrorFrom = QarnGradientHoverMirrorTo = clNone;
    QarnGradientDownMirrorFrom = QarnGradientDownMirrorTo = clNone;
    if (AStyle == gsCustom) {
        Invalidate();
        return;
    }
    if (AStyle == gsTerminal) {
        SetLook(glStandard);
        Invalidate();
        return;
    }
    const TGridLook L = Styles[AStyle].Look;
    if (L != glCustom) SetLook(L);
    ApplyStyleTable(AStyle);
    Invalidate();
}

void TKivStringGrid::SetComponentStyle(TQarnStyle AStyle) {
    SetStyle(TKivGridStyle(AStyle));
    FComponentStyle = AStyle;   // after the look the style may bring, which remembers its own
    if (!ComponentState().Contains(csDesigning)) PropagateEditorStyle(AStyle);
    if (AStyle != tsCustom && ScrollType() == ssMetro) SetScrollType(ssNormal);
}

// The dropdown cell editors take the style once they exist; the grid has none of its own yet.
void TKivStringGrid::PropagateEditorStyle(TQarnStyle AStyle) {
    // The track bar and the second grid picker keep their own style.
    TKivCustomDropDown* const Editors[] = {FEditColorPicker, FEditImagePicker, FEditGridPicker, FEditDetailPicker,
                                           FEditTimePicker,  FEditCalculator,  FEditMemo};
    for (TKivCustomDropDown* E : Editors)
        if (E) E->SetComponentStyle(AStyle);
}

void TKivStringGrid::FollowOfficeTheme() {
    if (ComponentState().Contains(csDesigning)) return;
    const TOfficeTheme T = CurrentOfficeTheme();
    if (T == FOfficeTheme) return;
    static const TQarnStyle Map[] = {tsOffice2003Blue,   tsOffice2003Silver, tsOffice2003Olive,   tsOffice2003Classic,
                                     tsOffice2007Luna,   tsOffice2007Silver, tsOffice2007Obsidian, tsOffice2010Blue,
                                     tsOffice2010Silver, tsOffice2010Black};
    if (T != otUnknown) SetComponentStyle(Map[T]);
    FOfficeTheme = T;
}

void TKivStringGrid::SetTheme(TXPColorScheme Scheme) {
    QarnGradientMirrorFrom = QarnGradientMirrorTo = clNone;
    ActiveCellColor = TColor(0x94E6FB);
    ActiveCellColorTo = TColor(0x1595EE);
    switch (Scheme) {
        case xpBlue: QarnGradientFrom = 0xFCE1CB, QarnGradientTo = 0xE0A57D; break;
        case xpGreen: QarnGradientFrom = 0xCFF0EA, QarnGradientTo = 0x8CC0B1; break;
        case xpGray: QarnGradientFrom = 0xECE2E1, QarnGradientTo = 0xB39698; break;
        case vistaAero:
            QarnGradientFrom = QarnGradientTo = clWhite;
            QarnGradientMirrorFrom = 0xFAF8F7;
            QarnGradientMirrorTo = 0xF4F2F1;
            SearchFooterColor = 0xECE2E1;
            SearchFooterColorTo = 0xB39698;
            Invalidate();
            return;
        case xpNone:
            QarnGradientFrom = clWhite;
            QarnGradientTo = clBtnFace;
            ActiveCellColor = clWhite;
            ActiveCellColorTo = TColor(0xFFD9B3);
            break;
    }
    SearchFooterColor = Scheme == xpNone ? clWhite : QarnGradientFrom;
    SearchFooterColorTo = Scheme == xpNone ? TColor(0xFFD9B3) : QarnGradientTo;
    Invalidate();
}

void TKivStringGrid::SetColorTones(const TColorTones& ATones) {
    FColorTones = ATones;
    SetLook(glClassic);
    SetFlat(true);
    SetScrollType(ssMetro);
    SetFixedColor(ATones.Foreground.BrushColor);
    FixedFont()->SetColor(ATones.Foreground.TextColor);
    FixedFont()->SetName(DefaultUIFontName());
    SetColor(ATones.Background.BrushColor);
    Font()->SetName(DefaultUIFontName());
    Font()->SetColor(ATones.Background.TextColor);
    SelectionColor = ATones.Selected.BrushColor;
    SelectionTextColor = ATones.Selected.TextColor;
    SelectionColorTo = clNone;
    SetGridLineColor(TColor(0xE6E6E6));
    SetGridFixedLineColor(Darker(ATones.Foreground.BrushColor, 20));
    SetBorderStyle(bsNone);
    TControlLook* L = ControlLook();
    L->ControlStyle = KivGridLook::csGlyph;
    if (TBitmap* B = GridBitmapResource(u"METROCHECKON")) L->SetCheckedGlyph(B);
    if (TBitmap* B = GridBitmapResource(u"METROCHECKOFF")) L->SetUnCheckedGlyph(B);
    if (TBitmap* B = GridBitmapResource(u"METRORADIOOFF")) L->SetRadioOffGlyph(B);
    if (TBitmap* B = GridBitmapResource(u"METRORADIOON")) L->SetRadioOnGlyph(B);
    if (!ComponentState().Contains(csDesigning)) ApplyTonesToEditors(ATones);
    L->FlatButton = true;
    FloatingFooter()->SetColor(ATones.Foreground.BrushColor);
    SearchFooterColor = SearchFooterColorTo = ATones.Foreground.BrushColor;
    CellNode()->NodeType = cnFlat;
    Invalidate();
}

namespace {
template <class TButtonColours>
void SetButtonTones(TButtonColours& B, const TColorTones& Tones) {
    B.ButtonColor = Tones.Background.BrushColor;
    B.ButtonColorHot = Tones.Hover.BrushColor;
    B.ButtonColorDown = Tones.Selected.BrushColor;
    B.ButtonBorderColor = Tones.Background.BorderColor;
}
}  // namespace

void TKivStringGrid::ApplyTonesToEditors(const TColorTones& ATones) {
    if (FEditBtn) SetButtonTones(*FEditBtn->Button(), ATones);
    if (FEditSpin) SetButtonTones(*FEditSpin->Button(), ATones);
    if (FEditCombo) {
        SetButtonTones(*FEditCombo, ATones);
        FEditCombo->SetBorderColor(Color());
        FEditCombo->SetFlat(true);
    }
    if (FEditDate) {
        SetButtonTones(*FEditDate, ATones);
        FEditDate->SetBorderColor(ATones.Background.BrushColor);
        FEditDate->SetMetroStyle(true);
    }
    TKivCustomDropDown* const DropDowns[] = {FEditMemo,         FEditTrackBar,     FEditTimePicker,  FEditKivGridPicker,
                                             FEditDetailPicker, FEditGridPicker,   FEditColorPicker, FEditImagePicker};
    for (TKivCustomDropDown* D : DropDowns) {
        if (!D) continue;
        TColorTones Tones = ATones;
        D->SetColorTones(Tones);
    }
}
