// The popup window: its parameters, fill and border, activation and header and footer.
#include "dropdowns/KivDropDown.h"
#include "dropdowns/KivHeaderFooter.h"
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
