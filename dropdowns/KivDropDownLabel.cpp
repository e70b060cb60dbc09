// The dropdown's attached label, its copying from another dropdown, and the item colours of the
// component styles.
#include "dropdowns/KivDropDown.h"
#include "dropdowns/KivItemSelector.h"
#include "host/vcl/StdCtrls.h"

String TKivCustomDropDown::LabelCaption() const { return FLabel ? FLabel->Caption() : String(); }

void TKivCustomDropDown::SetLabelCaption(const String& Value) {
    if (!FLabel) {
        FLabel = new TLabel(this);
        FLabel->SetParent(FParent);
        FLabel->SetFocusControl(this);
        FLabel->OnClick = [this](TObject*) {
            if (OnLabelClick) OnLabelClick(this);
        };
        FLabel->OnDblClick = [this](TObject*) {
            if (OnLabelDblClick) OnLabelDblClick(this);
        };
    }
    FLabel->SetCaption(Value);
    UpdateLabel();
}

void TKivCustomDropDown::SetLabelPosition(TLabelPosition Value) {
    FLabelPosition = Value;
    UpdateLabel();
}

void TKivCustomDropDown::SetLabelMargin(int Value) {
    FLabelMargin = Value;
    UpdateLabel();
}

void TKivCustomDropDown::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FLabel && FLabel->Parent()) UpdateLabel();
}

void TKivCustomDropDown::UpdateLabel() {
    if (!FLabel) return;
    if (FLabel->Parent() != FParent) FLabel->SetParent(FParent);
    const int W = FLabel->Width(), Lh = FLabel->Height(), M = FLabelMargin;
    const int L = FLeft, T = FTop, Ww = FWidth, H = FHeight;
    int X = L, Y = T;
    switch (FLabelPosition) {
        case lpLeftTop: X = L - W - M; Y = T; break;
        case lpLeftCenter: X = L - W - M; Y = T + (H - Lh) / 2; break;
        case lpLeftBottom: X = L - W - M; Y = T + H - Lh; break;
        case lpTopLeft: X = L; Y = T - Lh - M; break;
        case lpBottomLeft: X = L; Y = T + H + M; break;
        case lpLeftTopLeft: X = L - M; Y = T; break;
        case lpLeftCenterLeft: X = L - M; Y = T + (H - Lh) / 2; break;
        case lpLeftBottomLeft: X = L - M; Y = T + H - Lh; break;
        case lpTopCenter: X = L + (Ww - W) / 2; Y = T - Lh - M; break;
        case lpBottomCenter: X = L + (Ww - W) / 2; Y = T + H + M; break;
        case lpRightTop: X = L + Ww + M; Y = T; break;
        case lpRightCenter: X = L + Ww + M; Y = T + (H - Lh) / 2; break;
        case lpRighBottom: X = L + Ww + M; Y = T + H - Lh; break;
        case lpTopRight: X = L + Ww - W; Y = T - Lh - M; break;
        case lpBottomRight: X = L + Ww - W; Y = T + H + M; break;
    }
    FLabel->SetBounds(X, Y, W, Lh);
    FLabel->SetVisible(Visible());
}

void TKivCustomDropDown::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TKivCustomDropDown*>(Source);
    if (!S) return;   // only another dropdown has these settings
    FForceShadow = S->FForceShadow;
    DropDownEnabled = S->DropDownEnabled;
    DropDownColor = S->DropDownColor;
    DropDownColorTo = S->DropDownColorTo;
    DropDownGradient = S->DropDownGradient;
    DropDownBorderColor = S->DropDownBorderColor;
    DropDownBorderWidth = S->DropDownBorderWidth;
    DropDownShadow = S->DropDownShadow;
    FDropDownWidth = S->FDropDownWidth;
    FDropDownHeight = S->FDropDownHeight;
    DropDownSizeable = S->DropDownSizeable;
    FEditType = S->FEditType;
    ReturnIsTab = S->ReturnIsTab;
    LengthLimit = S->LengthLimit;
    FPrecision = S->FPrecision;
    FPrefix = S->FPrefix;
    FSuffix = S->FSuffix;
    DefaultHandling = S->DefaultHandling;
    ValidChars = S->ValidChars;
    Signed = S->Signed;
    AutoThousandSeparator = S->AutoThousandSeparator;
    FButtonAppearance->Assign(S->FButtonAppearance.get());
    FHeaderAppearance->Assign(S->FHeaderAppearance.get());
    FFooterAppearance->Assign(S->FFooterAppearance.get());
    DropPosition = S->DropPosition;
    SetDropDownButtonWidth(S->FDropDownButtonWidth);
    SetDropDownButtonHint(S->FDropDownButtonHint);
    FButton->SetGlyph(S->FButton->Glyph());
    FButton->SetButtonCaption(S->FButton->ButtonCaption());
    FEditorEnabled = S->FEditorEnabled;
    Images = S->Images;
    FSelectionColorStyle = S->FSelectionColorStyle;
    SelectionColor = S->SelectionColor;
    SelectionColorTo = S->SelectionColorTo;
}

void TKivCustomDropDown::ApplyItemAppearanceStyle(TItemAppearance* A, TQarnStyle AStyle) {
    if (!A || AStyle == tsCustom) return;
    A->BorderColorHot = A->BorderColorSelected = clNone;
    A->ColorSelectedText = A->ColorHotText = clBlack;
    struct TRow {
        TColor Hot, HotTo, MirrorHot, MirrorHotTo, Border, Sel, SelTo, MirrorSel, MirrorSelTo, Top, Bottom, Edge, SelText;
    };
    const TRow Office2003 = {0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0x42AEFE, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0x7AE1FE,
                             clNone, clNone, clNone, clBlack};
    TRow Row = Office2003;
    switch (AStyle) {
        case tsOffice2007Luna: case tsOffice2007Obsidian: case tsOffice2007Silver:
            Row.Top = 0xF4FEFF; Row.Bottom = 0xCAF8FF; Row.Edge = 0xC3D9DF;
            break;
        case tsOffice2003Classic:
            Row = {0xD2BDB6, 0xD2BDB6, clNone, clNone, 0x808080, 0xB59285, 0xB59285, clNone, clNone, clNone, clNone, clNone, clBlack};
            break;
        case tsWindowsXP:
            Row = {0xEFD3C6, 0xEFD3C6, clNone, clNone, clHighlight, clHighlight, clNone, clNone, clNone, clNone, clNone, clNone,
                   clHighlightText};
            break;
        case tsWindowsVista:
            Row = {0xFFFDF9, 0xFFFAF0, clNone, clNone, 0xFEDF9A, 0xFEF9F0, 0xFDF0D7, clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB, clBlack};
            break;
        case tsWindows7:
            Row = {0xFDFBFA, 0xFDF3EB, clNone, clNone, 0xCEA27D, 0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xE0C5AE, clBlack};
            break;
        case tsTerminal:
            Row = {0xC0C0C0, 0xC0C0C0, clNone, clNone, 0x808080, clHighlight, clNone, clNone, clNone, clNone, clNone, clNone,
                   clHighlightText};
            break;
        case tsOffice2010Blue: case tsOffice2010Silver: case tsOffice2010Black:
            Row = {0xD9F9FD, 0x8AE3FD, 0x8AE3FD, 0xD9F9FD, 0x308AC2, 0x7BEEFF, 0x6CD0FF, 0x6CD0FF, 0x7BEEFF, clNone, clNone, clNone, clBlack};
            break;
        default: break;   // the Office 2003 family and tsWhidbey
    }
    A->ColorHot = Row.Hot; A->ColorHotTo = Row.HotTo; A->ColorMirrorHot = Row.MirrorHot; A->ColorMirrorHotTo = Row.MirrorHotTo;
    A->BorderColor = Row.Border;
    A->ColorSelected = Row.Sel; A->ColorSelectedTo = Row.SelTo;
    A->ColorMirrorSelected = Row.MirrorSel; A->ColorMirrorSelectedTo = Row.MirrorSelTo;
    A->BorderColorTop = Row.Top; A->BorderColorBottom = Row.Bottom; A->EdgeColor = Row.Edge;
    A->ColorSelectedText = Row.SelText;
}
