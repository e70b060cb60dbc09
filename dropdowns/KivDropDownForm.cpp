// The popup window and the drop button.
#include "dropdowns/KivDropDown.h"
#include "dropdowns/KivHeaderFooter.h"
#include "drawing/KivXPVS.h"
#include "host/win/ThemedParts.h"
#include "host/win/Windows.h"

TDropDownForm::TDropDownForm(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsNone);
    SetVisible(false);
}

TDropDownForm::~TDropDownForm() = default;

void TDropDownForm::CreateParams(TCreateParams& Params) {
    TForm::CreateParams(Params);
    Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    if (KivDropDown)
        if (TCustomForm* F = GetParentForm(KivDropDown)) Params.WndParent = F->Handle();
}

void TDropDownForm::AlignControls(TControl* AControl, TRect& Rect) {
    if (KivDropDown) {
        const int B = KivDropDown->DropDownBorderWidth;
        Rect = TRect(Rect.Left + B, Rect.Top + B, Rect.Right - B, Rect.Bottom - B);
    }
    TForm::AlignControls(AControl, Rect);
}

void TDropDownForm::PaintWindow(HDC DC) {
    if (!KivDropDown) return;
    TCanvas C;
    C.SetHandle(DC);
    const TRect Client = ClientRect();
    const int B = KivDropDown->DropDownBorderWidth;
    const TRect R(Client.Left + B, Client.Top + B, Client.Right - B, Client.Bottom - B);
    if (KivDropDown->DropDownColor != clNone && KivDropDown->DropDownColorTo != clNone) {
        DrawGradient(&C, KivDropDown->DropDownColor, KivDropDown->DropDownColorTo, 80, R,
                     KivDropDown->DropDownGradient == gdHorizontal);
    } else if (KivDropDown->DropDownColor != clNone) {
        C.Brush()->SetColor(KivDropDown->DropDownColor);
        C.FillRect(R);
    }
    if (B > 0 && KivDropDown->DropDownBorderColor != clNone) {
        C.Brush()->SetStyle(bsClear);
        C.Pen()->SetWidth(B);
        C.Pen()->SetColor(KivDropDown->DropDownBorderColor);
        C.Rectangle(Client.Left + B / 2, Client.Top + B / 2, Client.Right, Client.Bottom);
    }
    C.SetHandle(nullptr);
}

void TDropDownForm::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_ACTIVATE) {
        TForm::DispatchMessage(Message);
        if (BlockActivate) return;
        if (LOWORD(Message.WParam) != WA_INACTIVE) {
            // The form holding the dropdown keeps its active caption while the popup is up.
            if (KivDropDown && KivDropDown->HandleAllocated())
                SendMessageW(GetAncestor(KivDropDown->Handle(), GA_ROOT), WM_NCACTIVATE, 1, 0);
            return;
        }
        if (!Visible()) return;
        FDeActivate = GetTickCount();
        if (FDeActivate == 0) FDeActivate = 1;
        // A window of the popup itself taking the activation keeps it open.
        for (HWND W = reinterpret_cast<HWND>(Message.LParam); W; W = GetParent(W))
            if (W == FHandle) return;
        if (KivDropDown) KivDropDown->DoHideDropDown(CancelOnDeActivate);
        else Hide();
        return;
    }
    if (Message.Msg == WM_NCHITTEST) {
        const TPoint P = ScreenToClient(TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)));
        Message.Result = (Sizeable && P.X > Width() - 10 && P.Y > Height() - 10) ? HTBOTTOMRIGHT : HTCLIENT;
        return;
    }
    if (Message.Msg == WM_SIZING) {
        TForm::DispatchMessage(Message);
        if (OnSizing) OnSizing(this);
        return;
    }
    TForm::DispatchMessage(Message);
}

void TDropDownForm::InitializeAndUpdate() {
    if (!KivDropDown) return;
    auto Prepare = [this](auto*& Strip, auto* Appearance, TAlign Align) {
        using TStrip = std::remove_pointer_t<std::remove_reference_t<decltype(Strip)>>;
        if (Strip) {
            Strip->SetDropDown(KivDropDown);
            Strip->RebuildButtons();
            Strip->SetVisible(Appearance->Visible());
        } else if (Appearance->Visible()) {
            Strip = new TStrip(this);
            Strip->SetParent(this);
            Strip->SetHeight(Appearance->Height);
            Strip->SetDropDown(KivDropDown);
            Strip->RebuildButtons();
            Strip->SetAlign(Align);
        }
    };
    Prepare(FHeader, KivDropDown->DropDownHeader(), alTop);
    if (FHeader) {
        FHeader->OnDrawBackGround = KivDropDown->OnDrawHeader;
        FHeader->OnGetText = KivDropDown->OnGetHeaderText;
    }
    Prepare(FFooter, KivDropDown->DropDownFooter(), alBottom);
    if (FFooter) {
        FFooter->OnDrawBackGround = KivDropDown->OnDrawFooter;
        FFooter->OnGetText = KivDropDown->OnGetFooterText;
    }
    Sizeable = KivDropDown->DropDownSizeable;
}

// ---- the drop button

TDropDownEditButton::TDropDownEditButton(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle.Exclude(csAcceptsControls);
    FControlStyle.Exclude(csSetCaption);
    FControlStyle.Include(csOpaque);
    SetTabStop(false);
    SetCursor(crArrow);
    TCustomControl::SetBounds(0, 0, 16, 25);
}

void TDropDownEditButton::SetBounds(int ALeft, int ATop, int, int AHeight) {
    TCustomControl::SetBounds(ALeft, ATop, FBWidth, AHeight);
}

void TDropDownEditButton::MouseEnter() {
    TCustomControl::MouseEnter();
    FHot = true;
    Invalidate();
}

void TDropDownEditButton::MouseLeave() {
    TCustomControl::MouseLeave();
    FHot = false;
    Invalidate();
}

void TDropDownEditButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FDown = true;
    Invalidate();
}

void TDropDownEditButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const bool WasDown = FDown;
    FDown = false;
    Invalidate();
    // The click is the release over the button.
    if (WasDown && X >= 0 && Y >= 0 && X < Width() && Y < Height())
        if (auto* D = dynamic_cast<TKivCustomDropDown*>(FocusControl)) D->DoDropDownClick();
}

void TDropDownEditButton::Paint() {
    TCanvas* C = Canvas();
    const TRect R = ClientRect();
    auto* D = dynamic_cast<TKivCustomDropDown*>(FocusControl);
    if (FButtonColor != clNone) {
        const TColor Fill = FDown ? FButtonColorDown : FHot ? FButtonColorHot : FButtonColor;
        C->Brush()->SetColor(Fill);
        C->Pen()->SetColor(Fill);
        C->FillRect(R);
        C->Pen()->SetColor(D ? D->BorderColor() : clNone);
        if (D && D->BorderColor() != clNone) {
            C->MoveTo(0, R.Top);
            C->LineTo(0, R.Bottom);
        }
        const TColor Arrow = FDown ? FButtonTextColorDown : FHot ? FButtonTextColorHot : FButtonTextColor;
        C->Brush()->SetColor(Arrow == clNone ? clBlack : Arrow);
        C->Pen()->SetColor(Arrow == clNone ? clBlack : Arrow);
        C->Polygon({TPoint(5, 7), TPoint(11, 7), TPoint(8, 10)});
        return;
    }
    const bool Enabled = !D || (D->Enabled() && !D->ReadOnly());
    if (DrawThemedButton(Enabled)) return;
    // The classic look: a raised (or pressed) face with the arrow.
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
    RECT E = R;
    DrawEdge(C->Handle(), &E, FDown ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const TColor Arrow = Enabled ? clBlack : clGrayText;
    C->Brush()->SetColor(Arrow);
    C->Pen()->SetColor(Arrow);
    const int Dx = FDown ? 1 : 0;
    C->Polygon({TPoint(5 + Dx, 7 + Dx), TPoint(11 + Dx, 7 + Dx), TPoint(8 + Dx, 10 + Dx)});
}

int TDropDownEditButton::ThemeState(bool Enabled) const {
    if (!Enabled) return 4;
    if (FDown) return 3;
    return FHot ? 2 : 1;
}

bool TDropDownEditButton::DrawThemedButton(bool Enabled) {
    // The combo box's drop-down button of the visual style, one pixel in from the left (the
    // edit's frame keeps that column), in the disabled, pressed, hot or normal state.
    if (!ktxpvs::ThemeAPILoaded) ktxpvs::BindThemeAPI();
    if (!ThemedControls() || !ktxpvs::OpenThemeData || !ktxpvs::IsThemeActive || !ktxpvs::IsThemeActive()) return false;
    HTHEME Theme = ktxpvs::OpenThemeData(Handle(), u"combobox");
    if (!Theme) return false;
    RECT R = ClientRect();
    R.Left += 1;
    ktxpvs::DrawThemeBackground(Theme, Canvas()->Handle(), 1, ThemeState(Enabled), &R, nullptr);
    ktxpvs::CloseThemeData(Theme);
    return true;
}
