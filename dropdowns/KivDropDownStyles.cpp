// The dropdown's colour styles: popup, header, footer and button colours per component style,
// the colour tones, the selection colours and their painting, the edit's border and the focused
// look of a value that cannot be typed.
#include "drawing/KivUtil.h"
#include "dropdowns/KivDropDown.h"
#include "host/win/Windows.h"

namespace {
constexpr TColor U = 0x7FFFFFFE;   // "leave as it is" in the tables below

struct TPopupStyle {
    TColor Color, ColorTo, Border;
    TColor H[4];   // header: Color, ColorTo, Font colour, BorderColor
    TColor F[4];   // footer
};
// By TQarnStyle, tsCustom's row unused.
const TPopupStyle PopupStyles[16] = {
    {0xFFFFFF, clNone, U, {0xFCE1CB, 0xE0A57D, 0, 0}, {0xFCE1CB, 0xE0A57D, 0, 0x962D00}},
    {0xFFFFFF, clNone, U, {0xECE2E1, 0xB39698, 0, 0x947C7C}, {0xECE2E1, 0xB39698, 0, 0x947C7C}},
    {0xFFFFFF, clNone, clNone, {0xCFF0EA, 0x8CC0B1, 0, 0x588060}, {0xCFF0EA, 0x8CC0B1, 0, 0x588060}},
    {0xF2F2F2, 0xF2F2F2, clNone, {0x808080, 0x808080, 0xFFFFFF, 0x808080}, {0x808080, 0x808080, 0xFFFFFF, 0x808080}},
    {0xF3E5DA, 0xF0DED0, clNone, {0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF}, {0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF}},
    {0xFFFFFF, clNone, clNone, {0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C}, {0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C}},
    {0xFFFFFF, clNone, U, {0xFFFFFF, clBtnFace, 0, 0x808080}, {0xFFFFFF, clBtnFace, 0, 0x808080}},
    {0xF5F9FA, 0xF5F9FA, clNone, {0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00}, {0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00}},
    {U, U, U, {U, U, U, U}, {U, U, U, U}},
    {0xF8F4F1, 0xF0E8E3, clNone, {0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F}, {0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F}},
    {0xFFFFFF, 0xFFFFFF, 0x979797, {0xFFFDF9, 0xFFFAF0, 0, 0xFCF2DA}, {0xFFFAF0, 0xFFFDF9, 0, 0xFCF2DA}},
    {0xFFFFFF, 0xFFFFFF, 0x979797, {0xFDFBFA, 0xFDF3EB, 0, 0xFBD6B8}, {0xFDFBFA, 0xFDF3EB, 0, 0xFBD6B8}},
    {0xFFFFFF, 0xFFFFFF, 0x808080, {clBtnFace, clBtnFace, 0, clNone}, {clBtnFace, clBtnFace, 0, clNone}},
    {0xFFFFFF, 0xF1EFED, 0xEDEDEC, {0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F}, {0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F}},
    {0xFFFFFF, 0xF1EFED, 0xEDEDEC, {0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8}, {0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8}},
    {0xFFFFFF, 0xF1EFED, 0xEDEDEC, {0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D}, {0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D}},
};

// Button appearance per style: Color, ColorTo, BorderColor, ColorHot, ColorHotTo, BorderColorHot,
// ColorDown, ColorDownTo, BorderColorDown, ColorDisabled, ColorDisabledTo, ColorChecked,
// ColorCheckedTo, BorderColorChecked.
using TButtonRow = TColor[14];
#define OFFICE_HOT 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B
#define OFFICE2010_HOT 0x8AE3FD, clNone, 0x58CAF1, 0x6CD0FF, clNone, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, clNone, 0x4FA0CE
const TButtonRow ButtonStyles[16] = {
    {0xFCE1CB, 0xE0A57D, clNone, OFFICE_HOT},
    {0xECE2E1, 0xB39698, clNone, OFFICE_HOT},
    {0xCFF0EA, 0x8CC0B1, clNone, OFFICE_HOT},
    {0xFFFFFF, 0xC9D1D5, clNone, 0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285, 0xB59285, 0x808080, 0xD8D5D4, 0xD8D5D4,
     0xD8D5D4, 0xD8D5D4, 0x808080},
    {0xFFEFE3, 0xFFDDC4, clNone, OFFICE_HOT},
    {0xF2F1F0, 0xC9C2BD, clNone, OFFICE_HOT},
    {0xFFFFFF, clBtnFace, clNone, 0xEFD3C6, 0xEFD3C6, clHighlight, clInactiveCaption, clInactiveCaption, clHighlight,
     0xB6B6B6, 0xB6B6B6, 0xB9D8DC, 0xB9D8DC, 0x000000},
    {0xFFFFFF, 0xDFEDF0, clNone, OFFICE_HOT},
    {U, U, U, U, U, U, U, U, U, U, U, U, U, U},
    {0xF9F8F8, 0xE4E2DF, clNone, OFFICE_HOT},
    // The checked border is kept to the 24 colour bits: the stray high byte names no colour.
    {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A, 0xFFFFFF, 0xFFFFFF,
     0xFEF9F0, 0xFDF0D7, 0x0FEDF9AB & 0xFFFFFF},
    {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC, 0xFCDBC1, 0xCEA27D, 0xFFFFFF, 0xFFFFFF,
     0xFEF9F0, 0xFCDBC1, 0xCEA27D},
    {clBtnFace, clBtnFace, clNone, 0xC0C0C0, 0xC0C0C0, 0x808080, clHighlight, clHighlight, 0x808080, clBtnFace,
     clBtnFace, clBtnFace, clBtnFace, clHighlight},
    {0xFDF6EF, 0xF0DAC7, 0xC7B29F, OFFICE2010_HOT},
    {0xFFFFFF, 0xEDE5E0, 0xD2CDC8, OFFICE2010_HOT},
    {0xBFBFBF, 0x919191, 0xD7D7D6, OFFICE2010_HOT},
};
#undef OFFICE_HOT
#undef OFFICE2010_HOT

void Put(TColor& Field, TColor Value) {
    if (Value != U) Field = Value;
}
void ApplyStrip(THeaderAppearance* A, const TColor (&V)[4]) {
    Put(A->Color, V[0]);
    Put(A->ColorTo, V[1]);
    if (V[2] != U) A->Font()->SetColor(V[2]);
    Put(A->BorderColor, V[3]);
}
}  // namespace

void TKivCustomDropDown::SetComponentStyle(TQarnStyle AStyle) {
    FQarnStyle = AStyle;
    if (AStyle == tsCustom) return;
    const TPopupStyle& P = PopupStyles[AStyle];
    Put(DropDownColor, P.Color);
    Put(DropDownColorTo, P.ColorTo);
    Put(DropDownBorderColor, P.Border);
    ApplyStrip(FHeaderAppearance.get(), P.H);
    ApplyStrip(FFooterAppearance.get(), P.F);
    const TButtonRow& B = ButtonStyles[AStyle];
    TKivButtonAppearance* A = FButtonAppearance.get();
    A->SetColor(B[0]); A->SetColorTo(B[1]); A->SetBorderColor(B[2]);
    A->SetColorHot(B[3]); A->SetColorHotTo(B[4]); A->SetBorderColorHot(B[5]);
    A->SetColorDown(B[6]); A->SetColorDownTo(B[7]); A->SetBorderColorDown(B[8]);
    A->SetColorDisabled(B[9]); A->SetColorDisabledTo(B[10]);
    A->SetColorChecked(B[11]); A->SetColorCheckedTo(B[12]); A->SetBorderColorChecked(B[13]);
}

void TKivCustomDropDown::SetColorTones(TColorTones& ATones) {
    if (FButton) {
        FButton->FButtonColor = ATones.Background.BrushColor;
        FButton->FButtonColorHot = ATones.Hover.BrushColor;
        FButton->FButtonColorDown = ATones.Selected.BrushColor;
        FButton->FButtonBorderColor = ATones.Background.BorderColor;
        FButton->FButtonTextColor = ATones.Background.TextColor;
        FButton->FButtonTextColorHot = ATones.Hover.TextColor;
        FButton->FButtonTextColorDown = ATones.Selected.TextColor;
        FButton->Invalidate();
    }
    SetBorderColor(ATones.Background.BorderColor);
}

void TKivCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
    FSelectionColorStyle = Value;
    switch (Value) {
        case scOffice2007: SelectionColor = 0xD7FFFD; SelectionColorTo = 0x58D4FC; break;
        case scWindowsVista: SelectionColor = 0xFDF8F1; SelectionColorTo = 0xFCEFD5; break;
        case scWindows7: SelectionColor = 0xFCEBDC; SelectionColorTo = 0xFCDBC1; break;
        case scCustom: break;
    }
}

void TKivCustomDropDown::DrawSelectionBackground(TCanvas* Canvas, const TRect& Rect, TColor BackColor, int Kind) {
    if (!Canvas) return;
    switch (FSelectionColorStyle) {
        case scCustom:
            Canvas->Brush()->SetColor(SelectionColor);
            Canvas->Pen()->SetColor(SelectionColor);
            Canvas->FillRect(Rect);
            return;
        case scOffice2007:
            DrawGlossyFrame(Canvas, SelectionColor, SelectionColorTo, Kind, Rect, BackColor, 0xC3D9DF, 0x8DD7D3, 0xCAF8FF,
                            0xF4FEFF, 0xB3F1FC, 0x58D4FC);
            return;
        case scWindowsVista:
            DrawGlossyFrame(Canvas, SelectionColor, SelectionColorTo, Kind, Rect, BackColor, 0xFCEDCB, 0xFDDE99, 0xFDF5E7,
                            0xFDFBF6, clNone, clNone);
            return;
        case scWindows7:
            DrawGlossyFrame(Canvas, SelectionColor, SelectionColorTo, Kind, Rect, BackColor, 0xE0C5AE, 0xCEA27D, 0xFDEADB,
                            0xFDF4EB, clNone, clNone);
            return;
    }
}

void TKivCustomDropDown::SetBorderColor(TColor V) {
    if (FBorderColor == V) return;
    FBorderColor = V;
    Invalidate();
    if (FButton) FButton->Invalidate();
}

void TKivCustomDropDown::DrawBorder() {
    if (!HandleAllocated() || FComponentState.Contains(csDesigning)) return;
    TColor Frame = clNone;
    const bool HasFocus = GetFocus() == FHandle;
    if (!Enabled() && DisabledBorder) Frame = 0xC0C0C0;
    else if (FBorderColor != clNone && (!HasFocus || FocusBorderColor == clNone)) Frame = FBorderColor;
    else if (FocusBorderColor != clNone && HasFocus) Frame = FocusBorderColor;
    if (Frame == clNone) return;
    HDC DC = GetWindowDC(FHandle);
    RECT R{0, 0, Width(), Height()};
    HBRUSH Br = CreateSolidBrush(COLORREF(ColorToRGB(Frame)));
    FrameRect(DC, &R, Br);
    DeleteObject(Br);
    ReleaseDC(FHandle, DC);
}

void TKivCustomDropDown::UpdateBorder() {
    const bool Hot = FMouseInControl || (HandleAllocated() && GetFocus() == FHandle);
    if (FButton) FButton->Button()->SetFocused(FComponentState.Contains(csDesigning) ? Enabled() : Hot);
    DrawBorder();
}

void TKivCustomDropDown::MouseEnter() {
    TCustomMaskEdit::MouseEnter();
    if (!Enabled()) return;
    FMouseInControl = true;
    UpdateBorder();
}

void TKivCustomDropDown::MouseLeave() {
    TCustomMaskEdit::MouseLeave();
    if (!Enabled()) return;
    FMouseInControl = false;
    UpdateBorder();
}

void TKivCustomDropDown::DrawEditContent() {
    if (FEditorEnabled || !HandleAllocated() || GetFocus() != FHandle || FComponentState.Contains(csDesigning)) return;
    HDC DC = GetDC(FHandle);
    TCanvas C;
    C.SetHandle(DC);
    TRect R(2, 2, Width() - FDropDownButtonWidth - 1, Height() - 2);
    C.Pen()->SetColor(clBlack);
    C.Brush()->SetColor(clHighlight);
    C.Rectangle(R);
    R = TRect(R.Left + 2, R.Top, R.Right - 3, R.Bottom);
    C.Font()->Assign(Font());
    C.Font()->SetColor(clHighlightText);
    C.Brush()->SetStyle(bsClear);
    const String V = GetText();
    RECT RR = R;
    DrawText(C.Handle(), V.c_str(), int(V.size()), &RR, DT_SINGLELINE | DT_VCENTER);
    C.SetHandle(nullptr);
    ReleaseDC(FHandle, DC);
}
