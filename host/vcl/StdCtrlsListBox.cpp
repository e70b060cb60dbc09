// TCustomListBox over the platform's "LISTBOX" class, and TCheckListBox: an owner-drawn list
// box with a check box before each item.
#include "host/vcl/StdCtrlsLists.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ControlsMessages.h"

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomListControl(AOwner) {
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    FWidth = 121;
    FHeight = 97;
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    EnsureListBoxClass();
    Params.Style |= WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
    Params.Style &= ~WS_HSCROLL;
    if (FSorted) Params.Style |= LBS_SORT;
    if (FStyle == lbOwnerDrawFixed) Params.Style |= LBS_OWNERDRAWFIXED;
    if (FStyle == lbOwnerDrawVariable) Params.Style |= LBS_OWNERDRAWVARIABLE;
    if (!FIntegralHeight) Params.Style |= LBS_NOINTEGRALHEIGHT;
    if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWindowHandle(const TCreateParams& Params) {
    WNDCLASSEXW List;
    if (GetClassInfoExW(nullptr, ListBoxClassName, &List)) FDefWndProc = List.lpfnWndProc;
    TWinControl::CreateWindowHandle(Params);
}

void TCustomListBox::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CN_COMMAND:
            switch (HIWORD(Message.WParam)) {
                case LBN_SELCHANGE: Changed(); Click(); break;
                case LBN_DBLCLK: DblClick(); break;
                default: break;
            }
            return;
        default: TCustomListControl::DispatchMessage(Message); return;
    }
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SetIntegralHeight(bool Value) {
    if (FIntegralHeight == Value) return;
    FIntegralHeight = Value;
    if (HandleAllocated()) RecreateWnd();
}

int TCustomListBox::TopIndex() { return int(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0)); }
void TCustomListBox::SetTopIndex(int Value) { SendMessageW(Handle(), LB_SETTOPINDEX, WPARAM(Value), 0); }

int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) {
    const TRect Client = ClientRect();
    if (Client.Contains(Pos)) {
        const LRESULT R = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(Pos.X), WORD(Pos.Y)));
        if (HIWORD(R) == 0) return int(LOWORD(R));
    }
    return Existing ? -1 : Count();
}

TRect TCustomListBox::ItemRect(int Index) {
    RECT R{};
    const int N = Count();
    if (Index == 0 || Index < N) {
        SendMessageW(Handle(), LB_GETITEMRECT, WPARAM(Index), reinterpret_cast<LPARAM>(&R));
    } else if (Index == N) {
        // Just below the last item.
        SendMessageW(Handle(), LB_GETITEMRECT, WPARAM(N - 1), reinterpret_cast<LPARAM>(&R));
        OffsetRect(R, 0, R.Height());
    }
    return R;
}

// ---- TCheckListBox

namespace {
int CheckSize() { return 13; }
}  // namespace

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
    SetStyle(lbOwnerDrawFixed);
    FItemHeight = 17;
}

TCheckListBox::~TCheckListBox() = default;

TCheckBoxState TCheckListBox::State(int Index) const {
    return Index >= 0 && size_t(Index) < FChecks.size() ? FChecks[size_t(Index)].State : cbUnchecked;
}

void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
    if (Index < 0 || Index >= Items()->Count()) throw EStringListError(u"List index out of bounds (" + IntToStr(Index) + u")");
    if (FChecks.size() < size_t(Items()->Count())) FChecks.resize(size_t(Items()->Count()));
    if (FChecks[size_t(Index)].State == Value) return;
    FChecks[size_t(Index)].State = Value;
    Invalidate();
}

bool TCheckListBox::ItemEnabled(int Index) const {
    return Index < 0 || size_t(Index) >= FChecks.size() || FChecks[size_t(Index)].Enabled;
}

void TCheckListBox::SetItemEnabled(int Index, bool Value) {
    if (Index < 0 || Index >= Items()->Count()) throw EStringListError(u"List index out of bounds (" + IntToStr(Index) + u")");
    if (FChecks.size() < size_t(Items()->Count())) FChecks.resize(size_t(Items()->Count()));
    FChecks[size_t(Index)].Enabled = Value;
    Invalidate();
}

void TCheckListBox::ItemsChanged(int Index, int Count) {
    if (Index < 0) {
        FChecks.clear();
        return;
    }
    if (Count > 0) {
        if (size_t(Index) <= FChecks.size()) FChecks.insert(FChecks.begin() + Index, TCheck());
    } else if (size_t(Index) < FChecks.size()) {
        FChecks.erase(FChecks.begin() + Index);
    }
}

void TCheckListBox::ClickCheck() {
    if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::Toggle(int Index) {
    if (Index < 0 || Index >= Items()->Count() || !ItemEnabled(Index)) return;
    TCheckBoxState Next = cbUnchecked;
    switch (State(Index)) {
        case cbUnchecked: Next = FAllowGrayed ? cbGrayed : cbChecked; break;
        case cbGrayed: Next = cbChecked; break;
        case cbChecked: Next = cbUnchecked; break;
    }
    SetState(Index, Next);
    ClickCheck();
}

void TCheckListBox::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
            TCustomListBox::DispatchMessage(Message);
            const TPoint P(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
            const int Index = ItemAtPos(P, true);
            if (Index >= 0 && P.X < CheckSize() + 4) Toggle(Index);
            return;
        }
        case WM_CHAR:
            if (Message.WParam == VK_SPACE) {
                Toggle(ItemIndex());
                return;
            }
            TCustomListBox::DispatchMessage(Message);
            return;
        default: TCustomListBox::DispatchMessage(Message); return;
    }
}

void TCheckListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    TRect Box = Bounds(Rect.Left + 2, Rect.Top + (Rect.Height() - CheckSize()) / 2, CheckSize(), CheckSize());
    TRect Text = Rect;
    Text.Left = Box.Right + 3;
    // The box sits on the list's colour; only the text shows the selection.
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(TRect(Rect.Left, Rect.Top, Text.Left, Rect.Bottom));
    UINT Frame = DFCS_BUTTONCHECK;
    if (this->State(Index) == cbChecked) Frame |= DFCS_CHECKED;
    if (this->State(Index) == cbGrayed) Frame |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (!ItemEnabled(Index) || !Enabled()) Frame |= DFCS_INACTIVE;
    DrawFrameControl(Canvas()->Handle(), &Box, DFC_BUTTON, Frame);
    if (State.Contains(odSelected)) {
        Canvas()->Brush()->SetColor(clHighlight);
        Canvas()->Font()->SetColor(clHighlightText);
    } else if (!ItemEnabled(Index)) {
        Canvas()->Font()->SetColor(clGrayText);
    }
    if (OnDrawItem) {
        OnDrawItem(this, Index, Text, State);
        return;
    }
    Canvas()->FillRect(Text);
    Canvas()->TextOut(Text.Left + 1, Text.Top + (Text.Height() - Canvas()->TextHeight(u"Wg")) / 2, Items()->Strings(Index));
}
