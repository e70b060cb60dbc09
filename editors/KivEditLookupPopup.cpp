// The typed edit's lookup popup: filled with the entries that match the typed text, moved under
// the caret, driven by the edit's keys and by clicks on its list.
#include "editors/KivEditLookupPopup.h"
#include "editors/KivEdit.h"
#include "editors/KivEditPersist.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ControlsMessages.h"

namespace {
constexpr int RowHeight = 12;
}

// ---------------------------------------------------------------------------------------------
// The popup and its list

void TListBoxTab::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        TListBox::DispatchMessage(Message);
        Message.Result = HandleTab ? DLGC_WANTTAB : 0;
        return;
    }
    TListBox::DispatchMessage(Message);
}

TListHintWindow::TListHintWindow(TComponent* AOwner) : THintWindow(AOwner) {
    SetBounds(0, 0, 0, 0);
    FVisible = false;
}

bool TListHintWindow::Shown() const { return FVisible && FHandle && IsWindowVisible(FHandle); }

void TListHintWindow::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    Params.Style |= WS_BORDER;
    Params.ExStyle |= WS_EX_TOPMOST;
    Params.WindowClassStyle |= CS_DROPSHADOW;
}

void TListHintWindow::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_ACTIVATE:
            if (LOWORD(Message.WParam) == WA_INACTIVE) {
                ReleaseHandle();
            } else if (FListControl && !FListControl->ComponentState().Contains(csDestroying) &&
                       FListControl->CanFocus()) {
                FListControl->SetFocus();
            }
            return;
        case WM_NCHITTEST: {
            POINT P{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
            RECT W;
            GetWindowRect(Handle(), &W);
            Message.Result = P.X >= W.Right - 10 && P.Y >= W.Bottom - 10 && P.X < W.Right && P.Y < W.Bottom
                                 ? HTBOTTOMRIGHT
                                 : HTNOWHERE;
            return;
        }
        case WM_NCLBUTTONDOWN: TCustomControl::DefaultHandler(Message); return;
        default: THintWindow::DispatchMessage(Message);
    }
}

// ---------------------------------------------------------------------------------------------
// The edit's side

bool TKivEdit::LookupVisible() const { return FLookupWindow && FLookupWindow->Shown(); }

void TKivEdit::HideLookup() {
    if (FLookupWindow) FLookupWindow->ReleaseHandle();
}

void TKivEdit::CloseLookup() {
    if (HandleAllocated()) {
        if (HWND Top = GetAncestor(FHandle, GA_ROOT)) SetForegroundWindow(Top);
        if (CanFocus()) SetFocus();
    }
    HideLookup();
}

void TKivEdit::UpdateLookup() {
    if (!FLookup->Enabled || FComponentState.Contains(csDesigning) || FComponentState.Contains(csDestroying)) return;
    const String V = Text();
    int o = 0;
    String t = V;
    if (FLookup->Multi) {
        const size_t Last = V.rfind(FLookup->Separator);
        if (Last != String::npos) {
            t = V.substr(Last + 1);
            o = int(Last) + 1;
        }
    }
    if (Length(t) < FLookup->NumChars()) {
        HideLookup();
        return;
    }
    if (!FLookupWindow) {
        FLookupWindow = new TListHintWindow(this);
        auto* List = new TListBoxTab(FLookupWindow);
        List->SetParent(FLookupWindow);
        List->SetAlign(alClient);
        List->SetStyle(lbOwnerDrawFixed);
        List->SetBorderStyle(bsNone);
        List->SetTabStop(true);
        List->OnKeyPress = [this](TObject*, Char& Key) {
            if (Key == 13 || (Key == 9 && FLookup->AcceptOnTab)) AcceptLookup();
            else if (Key == 27) CloseLookup();
        };
        List->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { AcceptLookup(); };
        FLookupWindow->SetListControl(List);
    }
    TListBoxTab* List = FLookupWindow->ListControl();
    const TPoint Origin = ClientToScreen(TPoint(0, 0));
    List->SetColor(FLookup->Color);
    List->Font()->SetName(u"Arial");
    List->Font()->SetSize(8);
    List->HandleTab = FLookup->AcceptOnTab;
    List->SetItemHeight(RowHeight);
    int h = FLookup->DisplayCount * RowHeight + 4;
    const LRESULT Pos = HandleAllocated() ? SendMessageW(FHandle, EM_POSFROMCHAR, WPARAM(Length(FPrefix) + o), 0) : 0;
    const int Top = Origin.Y + Height() - 6;
    const int Left = Origin.X + short(LOWORD(Pos)) + 8;
    FLookupWindow->SetColor(clWindow);

    const std::vector<TLookupSettings::TMatch> Rows = FLookup->Matches(V, FFullTextSearch);
    List->Clear();
    for (const auto& R : Rows) List->AddItem(R.Text, reinterpret_cast<TObject*>(intptr_t(R.Index)));
    if (FLookup->DisplayList->Count() > 0 && !Rows.empty()) List->SetItemIndex(0);
    const int n = int(Rows.size());
    if (n < FLookup->DisplayCount) h = n * RowHeight + 4;
    int w = 50;
    {
        HDC Dc = GetDC(nullptr);
        HGDIOBJ Old = SelectObject(Dc, List->Font()->Handle());
        for (const auto& R : Rows) {
            SIZE S{0, 0};
            GetTextExtentPoint32(Dc, R.Text.c_str(), int(R.Text.size()), &S);
            w = std::max(w, int(S.cx));
        }
        SelectObject(Dc, Old);
        ReleaseDC(nullptr, Dc);
    }
    if (n > 0) w += 8;
    if (n > FLookup->DisplayCount) w += GetSystemMetrics(SM_CXHSCROLL);
    if (n == 0) {
        HideLookup();
        return;
    }
    FLookupWindow->ActivateHint(TRect(Left, Top, Left + w, Top + h), u"  ");
}

bool TKivEdit::LookupKeyDown(WORD Key) {
    TListBoxTab* List = FLookupWindow->ListControl();
    const int Count = List->Count(), Page = FLookup->DisplayCount, I = List->ItemIndex();
    switch (Key) {
        case VK_HOME: List->SetItemIndex(0); return true;
        case VK_END: List->SetItemIndex(Count - 1); return true;
        case VK_NEXT: List->SetItemIndex(I + Page < Count ? I + Page : Count - 1); return true;
        case VK_PRIOR: List->SetItemIndex(I > Page ? I - Page : 0); return true;
        case VK_UP: List->SetItemIndex(std::max(I - 1, 0)); return true;
        case VK_DOWN: List->SetItemIndex(std::min(I + 1, Count - 1)); return true;
        case VK_RETURN: AcceptLookup(); return true;
        default: return false;
    }
}

void TKivEdit::AcceptLookup() {
    CloseLookup();
    TListBoxTab* List = FLookupWindow ? FLookupWindow->ListControl() : nullptr;
    if (!List || List->ItemIndex() < 0) return;
    const int Row = List->ItemIndex();
    const int k = int(reinterpret_cast<intptr_t>(List->Items()->Objects(Row)));
    String Chosen = FLookup->ChosenText({List->Items()->Strings(Row), k});
    if (OnLookupSelect) OnLookupSelect(this, Chosen);
    if (OnLookupIndexSelect) OnLookupIndexSelect(this, k, Chosen);
    if (FLookup->Multi) {
        const String V = FLookup->AcceptedValue(Text(), Chosen);
        SetText(V);
        const int Caret = Length(FPrefix) + Length(V);
        SendMessageW(FHandle, EM_SETSEL, Caret, Caret);
    } else {
        SetText(Chosen);
        SelectAll();
    }
}
