// TWinControl: focus and tab order, keyboard messages with dialog keys and key preview, and the
// message handlers of windowed controls.
#include "host/vcl/Controls.h"
#include "host/vcl/Forms.h"
#include "host/win/WinOwnerDraw.h"

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

bool TWinControl::CanFocus() const {
    TCustomForm* Form = GetParentForm(const_cast<TWinControl*>(this));
    if (!Form) return false;
    for (const TControl* C = this; C != Form; C = C->Parent())
        if (!C || !C->Visible() || !C->Enabled()) return false;
    return Form->Visible() && Form->Enabled();
}

void TWinControl::SetFocus() {
    if (TCustomForm* Form = GetParentForm(this)) {
        Form->FocusControl(this);
    } else if (FParentWindow) {
        ::SetFocus(Handle());
    } else {
        ::SetFocus(Handle());
    }
}

int TWinControl::TabOrder() const {
    if (!FParent) return -1;
    const auto& L = FParent->FTabList;
    auto It = std::find(L.begin(), L.end(), this);
    return It == L.end() ? -1 : int(It - L.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (!FParent) return;
    auto& L = FParent->FTabList;
    auto It = std::find(L.begin(), L.end(), this);
    if (It == L.end()) return;
    L.erase(It);
    Value = std::clamp(Value, 0, int(L.size()));
    L.insert(L.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    if (FHandle) {
        DWORD S = DWORD(GetWindowLongPtrW(FHandle, GWL_STYLE));
        SetWindowLongPtrW(FHandle, GWL_STYLE, Value ? (S | WS_TABSTOP) : (S & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TWinControl* C : FTabList) {
        List.push_back(C);
        C->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const {
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty()) return nullptr;
    const int N = int(List.size());
    auto It = std::find(List.begin(), List.end(), CurControl);
    int Start = It == List.end() ? (GoForward ? N - 1 : 0) : int(It - List.begin());
    int I = Start;
    for (int Step = 0; Step < N; ++Step) {
        I = GoForward ? (I + 1) % N : (I + N - 1) % N;
        TWinControl* C = List[size_t(I)];
        if (C == CurControl) break;
        if (C->CanFocus() && (!CheckTabStop || C->TabStop()) && (!CheckParent || C->Parent() == this)) return C;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) Next->SetFocus();
}

// ---- keys

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

bool TWinControl::DoKeyDown(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyDown(Message)) return true;
    WORD Key = WORD(Message.WParam);
    if (!FControlStyle.Contains(csNoStdEvents)) {
        KeyDown(Key, KeyDataToShiftState(Message.LParam));
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyPress(Message)) return true;
    Char Key = Char(Message.WParam);
    if (!FControlStyle.Contains(csNoStdEvents)) {
        KeyPress(Key);
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form != this && Form->KeyPreview() && Form->DoKeyUp(Message)) return true;
    WORD Key = WORD(Message.WParam);
    if (!FControlStyle.Contains(csNoStdEvents)) {
        KeyUp(Key, KeyDataToShiftState(Message.LParam));
        Message.WParam = Key;
        if (Key == 0) return true;
    }
    return false;
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// ---- the message handlers of windowed controls

namespace {
// The child window a notification comes from: lParam, or the sender named in WM_NOTIFY's header.
HWND NotifyingWindow(HWND Parent, const TMessage& Message) {
    if (Message.Msg == WM_NOTIFY)
        return Message.LParam ? reinterpret_cast<const NMHDR*>(Message.LParam)->hwndFrom : nullptr;
    // Owner-drawn items: the control named in the item structure (menus are not controls).
    if (Message.Msg == WM_DRAWITEM && Message.LParam) {
        const auto* D = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
        return D->CtlType == ODT_MENU ? nullptr : D->hwndItem;
    }
    if (Message.Msg == WM_DELETEITEM && Message.LParam) return reinterpret_cast<const DELETEITEMSTRUCT*>(Message.LParam)->hwndItem;
    if (Message.Msg == WM_MEASUREITEM && Message.LParam) {
        const auto* M = reinterpret_cast<const MEASUREITEMSTRUCT*>(Message.LParam);
        return M->CtlType == ODT_MENU || M->CtlID == 0 ? nullptr : GetDlgItem(Parent, int(M->CtlID));
    }
    return reinterpret_cast<HWND>(Message.LParam);
}

// Hands a child window's notification back to its control as CN_BASE + the message; false when
// no control of this library sent it. A colour no control chose is left to the window.
bool NotifyChildControl(TWinControl* Self, TMessage& Message) {
    const HWND Child = NotifyingWindow(Self->Handle(), Message);
    if (!Child || Child == Self->Handle()) return false;
    TWinControl* Control = FindControl(Child);
    if (!Control) return false;
    const LRESULT R = Control->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
    const bool Colour = Message.Msg >= WM_CTLCOLORMSGBOX && Message.Msg <= WM_CTLCOLORSTATIC;
    if (Colour && R == 0) return false;
    Message.Result = R;
    return true;
}
}  // namespace

void TWinControl::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_PAINT: {
            HDC Given = reinterpret_cast<HDC>(Message.WParam);
            if (Given) {
                PaintHandler(Given);
                return;
            }
            PAINTSTRUCT Ps;
            HDC DC = BeginPaint(FHandle, &Ps);
            if (FDoubleBuffered && DC) {
                // Draw off-screen, then copy: no flicker of half-drawn states.
                const TRect R = ClientRect();
                HDC Mem = CreateCompatibleDC(DC);
                HBITMAP Bmp = CreateCompatibleBitmap(DC, std::max(R.Right, 1), std::max(R.Bottom, 1));
                HGDIOBJ Old = SelectObject(Mem, Bmp);
                Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(Mem), reinterpret_cast<LPARAM>(Mem));
                PaintHandler(Mem);
                BitBlt(DC, 0, 0, R.Right, R.Bottom, Mem, 0, 0, SRCCOPY);
                SelectObject(Mem, Old);
                DeleteObject(Bmp);
                DeleteDC(Mem);
            } else if (DC) {
                PaintHandler(DC);
            }
            EndPaint(FHandle, &Ps);
            return;
        }
        case WM_PRINTCLIENT:
            // A child asks what this window shows under it (its round corners blend into it).
            if (Message.WParam) PaintHandler(reinterpret_cast<HDC>(Message.WParam));
            Message.Result = 0;
            return;
        case WM_ERASEBKGND: {
            // Double-buffered windows erase into their buffer only (wParam == lParam there).
            if (!FDoubleBuffered || Message.WParam == WPARAM(Message.LParam)) {
                RECT R = ClientRect();
                FillRect(reinterpret_cast<HDC>(Message.WParam), &R, FBrush->Handle());
            }
            Message.Result = 1;
            return;
        }
        case WM_WINDOWPOSCHANGED: {
            const auto* P = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
            if (P && FHandle) {
                RECT R;
                ::GetWindowRect(FHandle, &R);
                POINT TopLeft = R.TopLeft();
                if (FParent && FParent->FHandle) ::ScreenToClient(FParent->FHandle, &TopLeft);
                else if (HWND Pw = ::GetParent(FHandle); Pw && (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD)) ::ScreenToClient(Pw, &TopLeft);
                FLeft = TopLeft.X;
                FTop = TopLeft.Y;
                FWidth = R.Width();
                FHeight = R.Height();
            }
            DefaultHandler(Message);   // WM_MOVE and WM_SIZE
            return;
        }
        case WM_SIZE:
            DefaultHandler(Message);
            Realign();
            if (!FComponentState.Contains(csLoading)) Resize();
            return;
        case WM_SETFOCUS:
            if (TCustomForm* Form = GetParentForm(this); Form && Form != this) Form->SetFocusedControl(this);
            DefaultHandler(Message);
            return;
        case WM_KILLFOCUS: DefaultHandler(Message); return;
        case WM_KEYDOWN: case WM_SYSKEYDOWN:
            if (!DoKeyDown(Message)) DefaultHandler(Message);
            return;
        case WM_KEYUP: case WM_SYSKEYUP:
            if (!DoKeyUp(Message)) DefaultHandler(Message);
            return;
        case WM_CHAR:
            if (!DoKeyPress(Message)) DefaultHandler(Message);
            return;
        case CN_KEYDOWN: case CN_SYSKEYDOWN: {
            Message.Result = 1;
            if (Perform(CM_CHILDKEY, Message.WParam, reinterpret_cast<LPARAM>(this)) != 0) return;
            LRESULT Mask = 0;
            switch (Message.WParam) {
                case VK_TAB: Mask = DLGC_WANTTAB; break;
                case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: Mask = DLGC_WANTARROWS; break;
                case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: Mask = DLGC_WANTALLKEYS; break;
                default: break;
            }
            if (Mask != 0 && Perform(CM_WANTSPECIALKEY, Message.WParam, Message.LParam) == 0 &&
                (Perform(WM_GETDLGCODE, 0, 0) & Mask) == 0) {
                TCustomForm* Form = GetParentForm(this);
                if (Form && Form->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0) return;
            }
            Message.Result = 0;
            return;
        }
        case CN_CHAR: {
            Message.Result = 1;
            TCustomForm* Form = GetParentForm(this);
            if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0 && Form &&
                Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0)
                return;
            Message.Result = 0;
            return;
        }
        case CN_SYSCHAR: {
            // Alt+letter: an accelerator of the form's labels and buttons, whatever has the focus.
            TCustomForm* Form = GetParentForm(this);
            Message.Result = Form && Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0 ? 1 : 0;
            return;
        }
        case CM_CHILDKEY:
            if (FParent) Message.Result = FParent->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
            return;
        case CM_DIALOGKEY: case CM_DIALOGCHAR: Broadcast(Message); return;
        case CM_FOCUSCHANGED: Broadcast(Message); return;
        case CM_ENTER: DoEnter(); return;
        case CM_EXIT: DoExit(); return;
        case CM_SHOWINGCHANGED:
            if (FHandle)
                SetWindowPos(FHandle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                                               (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
            return;
        case CM_VISIBLECHANGED:
            if (!FVisible && FParent)
                if (TCustomForm* Form = GetParentForm(this, false)) Form->DefocusControl(this, false);
            UpdateControlState();
            return;
        case CM_ENABLEDCHANGED:
            if (!FEnabled && FParent)
                if (TCustomForm* Form = GetParentForm(this, false)) Form->DefocusControl(this, false);
            if (FHandle) EnableWindow(FHandle, FEnabled);
            return;
        case CM_COLORCHANGED:
            SyncBrushColor();
            NotifyControls(CM_PARENTCOLORCHANGED);
            Invalidate();
            return;
        case CM_FONTCHANGED:
            if (FHandle) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 0);
            NotifyControls(CM_PARENTFONTCHANGED);
            Invalidate();
            return;
        case CM_SHOWHINTCHANGED: NotifyControls(CM_PARENTSHOWHINTCHANGED); return;
        case CM_PARENTSHOWHINTCHANGED:
            TControl::DispatchMessage(Message);
            NotifyControls(CM_PARENTSHOWHINTCHANGED);
            return;
        case CM_TEXTCHANGED: Invalidate(); return;
        case WM_SETCURSOR: {
            if (reinterpret_cast<HWND>(Message.WParam) == FHandle && LOWORD(Message.LParam) == HTCLIENT) {
                TCursor C = Screen ? Screen->Cursor() : crDefault;
                if (C == crDefault) {
                    POINT P;
                    GetCursorPos(&P);
                    ::ScreenToClient(FHandle, &P);
                    TControl* Under = ControlAtPos(P, false);
                    C = (Under && Under->Cursor() != crDefault) ? Under->Cursor() : FCursor;
                }
                if (C != crDefault && Screen) {
                    ::SetCursor(Screen->Cursors(C));
                    Message.Result = TRUE;
                    return;
                }
            }
            DefaultHandler(Message);
            return;
        }
        case WM_MOUSEWHEEL: {
            TMessage W = Message;
            W.Msg = CM_MOUSEWHEEL;
            W.Result = 0;
            TControl::DispatchMessage(W);
            if (W.Result) {
                Message.Result = 1;
                return;
            }
            DefaultHandler(Message);
            return;
        }
        case WM_MOUSELEAVE:
            if (Application && Application->MouseControl() &&
                (Application->MouseControl() == this || (Application->MouseControl()->Parent() == this &&
                                                         !dynamic_cast<TWinControl*>(Application->MouseControl()))))
                Application->SetMouseControl(nullptr);
            DefaultHandler(Message);
            return;
        case WM_SETTEXT: case WM_GETTEXT: case WM_GETTEXTLENGTH:
            DefaultHandler(Message);
            return;
        case WM_NCDESTROY:
            DefaultHandler(Message);
            return;
        case WM_COMMAND: case WM_NOTIFY: case WM_HSCROLL: case WM_VSCROLL:
        case WM_DRAWITEM: case WM_MEASUREITEM: case WM_DELETEITEM:
        case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
            if (!NotifyChildControl(this, Message)) TControl::DispatchMessage(Message);
            return;
        default: TControl::DispatchMessage(Message); return;
    }
}
