// The drop button: the window in the edit's right end and the speed button it hosts, painted as a
// drop-down arrow or as a push button with a glyph and a caption.
#include "drawing/KivUtil.h"
#include "drawing/KivXPVS.h"
#include "dropdowns/KivDropDown.h"
#include "host/vcl/ControlsMessages.h"
#include "host/win/ThemedParts.h"
#include "host/win/Windows.h"

namespace {
// The arrow of the drop-down look, at fixed places whatever the button's size.
const std::vector<TPoint> ArrowPoints = {TPoint(5, 7), TPoint(11, 7), TPoint(8, 10)};

void FillArrow(TCanvas* C, TColor Colour) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Colour);
    C->Pen()->SetColor(Colour);
    C->Polygon(ArrowPoints);
}

// The visual style's part of Classes over R, in State; false when the style has no such class.
bool DrawStylePart(HWND Window, HDC DC, const char16_t* Classes, int State, const RECT& R) {
    HTHEME Theme = ktxpvs::OpenThemeData(Window, Classes);
    if (!Theme) return false;
    ktxpvs::DrawThemeBackground(Theme, DC, 1, State, &R, nullptr);
    ktxpvs::CloseThemeData(Theme);
    return true;
}
}  // namespace

// ---- TKivDropDownSpeedButton

TKivDropDownSpeedButton::TKivDropDownSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

void TKivDropDownSpeedButton::SetButtonStyle(TButtonStyle Value) {
    FButtonStyle = Value;
    Invalidate();
}

void TKivDropDownSpeedButton::SetEtched(bool Value) {
    if (Value == FEtched) return;
    FEtched = Value;
    Invalidate();
}

void TKivDropDownSpeedButton::SetFocused(bool Value) {
    if (Value == FFocused) return;
    FFocused = Value;
    Invalidate();
}

void TKivDropDownSpeedButton::MouseEnter() {
    TSpeedButton::MouseEnter();
    FHot = true;
    Invalidate();
}

void TKivDropDownSpeedButton::MouseLeave() {
    TSpeedButton::MouseLeave();
    FHot = false;
    Invalidate();
}

TDropDownEditButton* TKivDropDownSpeedButton::Host() const { return dynamic_cast<TDropDownEditButton*>(Parent()); }

TKivCustomDropDown* TKivDropDownSpeedButton::DropDown() const {
    TDropDownEditButton* H = Host();
    return H ? dynamic_cast<TKivCustomDropDown*>(H->FocusControl) : nullptr;
}

int TKivDropDownSpeedButton::ThemeState() const {
    if (!Enabled()) return 4;
    if (Pressed()) return 3;
    return FHot ? 2 : 1;
}

bool TKivDropDownSpeedButton::Themed() const {
    if (!FIsWinXP || !ThemedControls()) return false;
    if (!ktxpvs::ThemeAPILoaded) ktxpvs::BindThemeAPI();
    return ktxpvs::OpenThemeData && ktxpvs::IsThemeActive && ktxpvs::IsThemeActive();
}

void TKivDropDownSpeedButton::Paint() {
    if (FButtonStyle == bsButton) PaintButtonStyle();
    else PaintDropDownStyle();
}

void TKivDropDownSpeedButton::DrawGlyphTransparent(const TRect& Rect) {
    TBitmap* G = Glyph();
    // A glyph with an alpha channel blends by it; others leave out their bottom-left colour.
    G->SetTransparent(G->PixelFormat() != pf32bit || G->AlphaFormat() == afIgnored);
    Canvas()->Draw(Rect.Left, Rect.Top, G);
}

void TKivDropDownSpeedButton::DrawCentredCaption(const TRect& Client) {
    TRect R = Client;
    InflateRect(R, -3, -1);
    if (FState == bsDown) OffsetRect(R, 1, 1);
    Canvas()->Brush()->SetStyle(bsClear);
    RECT T = R;
    const String Cap = Caption();
    DrawText(Canvas()->Handle(), Cap.c_str(), int(Cap.size()), &T, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
}

void TKivDropDownSpeedButton::PaintButtonStyle() {
    TCanvas* C = Canvas();
    if (TKivCustomDropDown* D = DropDown()) C->Font()->Assign(D->Font());
    const TRect Client = ClientRect();
    const bool Down = FState == bsDown;
    if (Themed()) {
        C->FillRect(Client);
        if (!DrawStylePart(Host()->Handle(), C->Handle(), u"button", ThemeState(),
                           RECT{0, 0, Width() + 1, Height() + 1})) {
            TSpeedButton::Paint();
            return;
        }
        if (HasGlyph()) {
            TRect R = Client;
            InflateRect(R, -2, -2);
            const int GW = Glyph()->Width() / std::max(1, NumGlyphs()), GH = Glyph()->Height();
            if (!Caption().empty()) R.Left += 2;
            else if (GW < R.Width()) R.Left += (R.Width() - GW) / 2;
            if (GH < R.Height()) R.Top += (R.Height() - GH) / 2;
            if (Down) OffsetRect(R, 1, 1);
            DrawGlyphTransparent(R);
        }
        if (Caption().empty()) return;
        if (!HasGlyph()) {
            DrawCentredCaption(Client);
            return;
        }
        // Beside the glyph: left-aligned, after the glyph and one pixel higher.
        TRect R = Client;
        R.Left += Glyph()->Width() + 2;
        R.Top -= 1;
        C->Brush()->SetStyle(bsClear);
        RECT T = R;
        const String Cap = Caption();
        DrawText(C->Handle(), Cap.c_str(), int(Cap.size()), &T, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        return;
    }
    if (Flat()) {
        C->FillRect(Client);
        RECT F = Client;
        FillRect(C->Handle(), &F, GetSysColorBrush(COLOR_BTNFACE));
        F.Right += 1;
        F.Bottom += 1;
        DrawEdge(C->Handle(), &F, FEtched ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (Down ? BF_FLAT : 0));
        if (HasGlyph()) {
            TRect R = Client;
            InflateRect(R, -3, -3);
            if (Down) OffsetRect(R, 1, 1);
            DrawTransparentBitmap(C, Glyph(), clBtnFace, R);
        }
        if (!Caption().empty()) DrawCentredCaption(Client);
        return;
    }
    TSpeedButton::Paint();
}

void TKivDropDownSpeedButton::PaintDropDownStyle() {
    TCanvas* C = Canvas();
    const TRect Client = ClientRect();
    TDropDownEditButton* H = Host();
    TKivCustomDropDown* D = DropDown();
    if (H && H->FButtonColor != clNone) {
        const TColor Fill = Pressed() ? H->FButtonColorDown : FHot ? H->FButtonColorHot : H->FButtonColor;
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Fill);
        C->Pen()->SetColor(Fill);
        C->FillRect(Client);
        if (D && D->BorderColor() != clNone) {
            C->Pen()->SetColor(D->BorderColor());
            C->MoveTo(0, Client.Top);
            C->LineTo(0, Client.Bottom);
        }
        const TColor Arrow = Pressed() ? H->FButtonTextColorDown : FHot ? H->FButtonTextColorHot : H->FButtonTextColor;
        FillArrow(C, Arrow == clNone ? clBlack : Arrow);
        return;
    }
    if (HasGlyph()) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(clBtnFace);
        C->Pen()->SetColor(TColor(0x808080));
        C->Rectangle(Client);
        DrawGlyphTransparent(Client);
        return;
    }
    if (D) SetEnabled(D->Enabled() && !D->ReadOnly());
    if (Themed() && H) {
        // The combo box's button, one pixel in from the left: the edit's frame keeps that column.
        RECT R = Client;
        R.Left += 1;
        if (DrawStylePart(H->Handle(), C->Handle(), u"combobox", ThemeState(), R)) return;
    }
    TSpeedButton::Paint();
    C->Pen()->SetColor(clBtnFace);
    C->MoveTo(Width() - 2, 0);
    C->LineTo(0, 0);
    C->LineTo(0, Height() - 1);
    C->Pen()->SetColor(clWhite);
    C->MoveTo(Width() - 3, 1);
    C->LineTo(1, 1);
    C->LineTo(1, Height() - 2);
    FillArrow(C, Enabled() ? clBlack : clGrayText);
}

// ---- TDropDownEditButton

TDropDownEditButton::TDropDownEditButton(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle.Exclude(csAcceptsControls);
    FControlStyle.Exclude(csSetCaption);
    FControlStyle.Include(csOpaque);
    SetTabStop(false);
    FButton = new TKivDropDownSpeedButton(this);
    FButton->SetParent(this);
    FButton->OnClick = [](TObject*) {};
    FButton->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        if (Button == mbLeft && X >= 0 && Y >= 0 && X < FButton->Width() && Y < FButton->Height() && OnClick)
            OnClick(this);
    };
    FButton->SetVisible(true);
    FButton->SetCaption(String());
    FButton->SetButtonStyle(bsDropDown);
    TWinControl::SetBounds(0, 0, 16, 25);
}

void TDropDownEditButton::SetBounds(int ALeft, int ATop, int, int AHeight) {
    if (!FComponentState.Contains(csLoading) || FComponentState.Contains(csDesigning))
        FButton->SetBounds(0, 0, FBWidth, AHeight);
    TWinControl::SetBounds(ALeft, ATop, FBWidth, AHeight);
}

void TDropDownEditButton::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_SIZE:
            TWinControl::DispatchMessage(Message);
            if (Width() != FBWidth || FButton->Height() != Height()) SetBounds(Left(), Top(), FBWidth, Height());
            Message.Result = 0;
            return;
        case CM_ENABLEDCHANGED:
            TWinControl::DispatchMessage(Message);
            if (!FComponentState.Contains(csDesigning)) FButton->SetEnabled(Enabled());
            return;
        default: TWinControl::DispatchMessage(Message); return;
    }
}

void TDropDownEditButton::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FocusControl) FocusControl = nullptr;
}

// ---- the dropdown's side

void TKivCustomDropDown::SetDropDownButtonHint(const String& Value) {
    if (Value == FDropDownButtonHint) return;
    FDropDownButtonHint = Value;
    FButton->SetHint(Value);
    FButton->SetShowHint(!Value.empty());
}
