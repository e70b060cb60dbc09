// The "EDIT" window class: its window procedure, the per-window state and the messages that
// read and set it. Typing, the mouse and the clipboard are in EditControlInput.cpp, the text
// model in EditControlText.cpp, measuring and painting in EditControlView.cpp.
#include <algorithm>
#include <unordered_map>
#include "host/rtl/Strings.h"
#include "host/win/EditControlInternal.h"

namespace EditCtl {
namespace {

std::unordered_map<HWND, std::unique_ptr<TEdit>>& States() {
    static std::unordered_map<HWND, std::unique_ptr<TEdit>> M;
    return M;
}

TEdit& Create(HWND Wnd, const CREATESTRUCTW* Cs) {
    auto E = std::make_unique<TEdit>();
    E->Wnd = Wnd;
    if (Cs && Cs->lpszName && !IS_INTRESOURCE(Cs->lpszName)) E->Text = Cs->lpszName;
    const DWORD Style = Cs ? DWORD(Cs->style) : DWORD(GetWindowLongPtrW(Wnd, GWL_STYLE));
    if ((Style & ES_PASSWORD) && !(Style & ES_MULTILINE)) E->PasswordChar = u'*';
    if (Style & ES_UPPERCASE) E->Text = AnsiUpperCase(E->Text);
    else if (Style & ES_LOWERCASE) E->Text = AnsiLowerCase(E->Text);
    TEdit& Ref = *E;
    States()[Wnd] = std::move(E);
    return Ref;
}

// Everything that follows a change of the view's geometry (size, font, margins, rectangle, style).
void Reformat(TEdit& E, bool Repaint) {
    Layout(E);
    ClampScroll(E);
    ScrollCaretIntoView(E);
    UpdateScrollBars(E);
    UpdateCaret(E);
    if (Repaint) Redraw(E);
}

int MarginFromFont(const TEdit& E) { return (E.AveCharWidth + 2) / 4; }

// The client edge shows whether the edit has the focus: it is drawn again when that changes.
void RedrawEdge(HWND Wnd) {
    if (GetWindowLongPtrW(Wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) SendMessageW(Wnd, WM_NCPAINT, 1, 0);
}

LRESULT CopyOut(const String& S, WPARAM Max, LPARAM Buffer) {
    auto* B = reinterpret_cast<LPWSTR>(Buffer);
    if (!B || Max == 0) return 0;
    const size_t N = std::min<size_t>(S.size(), size_t(Max) - 1);
    std::copy(S.begin(), S.begin() + N, B);
    B[N] = 0;
    return LRESULT(N);
}

// EM_LINELENGTH with -1: the characters not selected on the lines the selection touches.
int UnselectedOnSelectedLines(const TEdit& E) {
    const TLine& First = E.Lines[size_t(LineOf(E, E.SelStart()))];
    const TLine& Last = E.Lines[size_t(LineOf(E, E.SelEnd()))];
    return (E.SelStart() - First.Start) + std::max(0, Last.Start + Last.Length - E.SelEnd());
}

LRESULT EditMessage(TEdit& E, UINT Msg, WPARAM W, LPARAM L) {
    const HWND Wnd = E.Wnd;
    const int Len = int(E.Text.size());
    switch (Msg) {
        case EM_GETSEL: {
            if (W) *reinterpret_cast<DWORD*>(W) = DWORD(E.SelStart());
            if (L) *reinterpret_cast<DWORD*>(L) = DWORD(E.SelEnd());
            if (E.SelEnd() > 0xFFFF) return -1;
            return LRESULT(MAKELONG(WORD(E.SelStart()), WORD(E.SelEnd())));
        }
        case EM_SETSEL: SetSel(E, int(W), int(L), !E.Multi()); return 0;
        case EM_GETRECT:
            if (L) *reinterpret_cast<RECT*>(L) = FormatRect(E);
            return 0;
        case EM_SETRECT: case EM_SETRECTNP:
            E.RectSet = L != 0;
            if (L) E.UserRect = *reinterpret_cast<const RECT*>(L);
            Reformat(E, Msg == EM_SETRECT);
            return 0;
        case EM_SCROLL:
            if (!E.Multi()) return FALSE;
            return LRESULT(MAKELONG(WORD(ScrollVert(E, WORD(W), 0)), TRUE));
        case EM_LINESCROLL:
            if (!E.Multi()) return FALSE;
            ScrollBy(E, int(L), int(W) * E.AveCharWidth);
            return TRUE;
        case EM_SCROLLCARET:
            ScrollCaretIntoView(E);
            UpdateScrollBars(E);
            UpdateCaret(E);
            Redraw(E);
            return TRUE;
        case EM_GETMODIFY: return E.Modified ? TRUE : FALSE;
        case EM_SETMODIFY: E.Modified = W != 0; return 0;
        case EM_GETLINECOUNT: return E.Multi() ? LRESULT(E.Lines.size()) : 1;
        case EM_LINEINDEX: {
            if (!E.Multi()) return int(W) > 0 ? -1 : 0;
            const int Line = int(W) == -1 ? LineOf(E, E.Caret) : int(W);
            if (Line < 0 || Line >= int(E.Lines.size())) return -1;
            return E.Lines[size_t(Line)].Start;
        }
        case EM_LINELENGTH: {
            if (!E.Multi()) return Len;
            if (int(W) == -1) return UnselectedOnSelectedLines(E);
            if (int(W) < 0 || int(W) > Len) return 0;
            return E.Lines[size_t(LineOf(E, int(W)))].Length;
        }
        case EM_LINEFROMCHAR: {
            if (!E.Multi()) return 0;
            const int Index = int(W) == -1 ? E.SelStart() : std::clamp(int(W), 0, Len);
            return LineOf(E, Index);
        }
        case EM_GETLINE: {
            auto* B = reinterpret_cast<LPWSTR>(L);
            if (!B) return 0;
            const size_t Max = *reinterpret_cast<const WORD*>(B);
            String Line = E.Text;
            if (E.Multi()) {
                if (int(W) < 0 || int(W) >= int(E.Lines.size())) return 0;
                const TLine& T = E.Lines[size_t(W)];
                Line = E.Text.substr(size_t(T.Start), size_t(T.Length));
            }
            const size_t N = std::min(Max, Line.size());
            std::copy(Line.begin(), Line.begin() + N, B);   // no terminating zero, as the platform does
            return LRESULT(N);
        }
        case EM_REPLACESEL: {
            const LPCWSTR T = reinterpret_cast<LPCWSTR>(L);
            Replace(Wnd, E.SelStart(), E.SelEnd(), T ? String(T) : String(), (W ? rfUndo : 0) | rfLimit);
            return 0;
        }
        case EM_LIMITTEXT:
            E.Limit = W == 0 || W > WPARAM(MaxLimit) ? MaxLimit : int(W);
            return 0;
        case EM_GETLIMITTEXT: return E.Limit;
        case EM_CANUNDO: return E.CanUndo ? TRUE : FALSE;
        case EM_UNDO: return Undo(Wnd) ? TRUE : FALSE;
        case EM_EMPTYUNDOBUFFER:
            E.CanUndo = false;
            E.TypingFrom = E.TypingTo = -1;
            return 0;
        case EM_FMTLINES: return FALSE;
        case EM_SETTABSTOPS: return FALSE;   // tabs stop every eight average characters
        case EM_SETPASSWORDCHAR: {
            if (E.Multi()) return 0;
            E.PasswordChar = Char(W);
            const DWORD S = E.Style();
            SetWindowLongPtrW(Wnd, GWL_STYLE, LONG_PTR(W ? (S | ES_PASSWORD) : (S & ~ES_PASSWORD)));
            if (TEdit* Again = Get(Wnd)) Reformat(*Again, true);
            return 0;
        }
        case EM_GETPASSWORDCHAR: return E.PasswordChar;
        case EM_GETFIRSTVISIBLELINE: {
            if (E.Multi()) return E.TopLine;
            const std::vector<int> X = LineX(E, 0);
            int I = 0;
            while (I < Len && X[size_t(I)] < E.XOffset) ++I;
            return I;
        }
        case EM_SETREADONLY: {
            const DWORD S = E.Style();
            SetWindowLongPtrW(Wnd, GWL_STYLE, LONG_PTR(W ? (S | ES_READONLY) : (S & ~ES_READONLY)));
            if (TEdit* Again = Get(Wnd)) Redraw(*Again);
            return TRUE;
        }
        case EM_SETMARGINS: {
            const int Font = MarginFromFont(E);
            if (W == EC_USEFONTINFO) {
                E.LeftMargin = E.RightMargin = Font;
            } else {
                if (W & EC_LEFTMARGIN) E.LeftMargin = LOWORD(L) == EC_USEFONTINFO ? Font : int(LOWORD(L));
                if (W & EC_RIGHTMARGIN) E.RightMargin = HIWORD(L) == EC_USEFONTINFO ? Font : int(HIWORD(L));
            }
            E.RectSet = false;
            Reformat(E, true);
            return 0;
        }
        case EM_GETMARGINS: return LRESULT(MAKELONG(WORD(E.LeftMargin), WORD(E.RightMargin)));
        case EM_POSFROMCHAR: {
            if (int(W) < 0 || int(W) >= Len) return -1;
            const TPoint P = PosOfChar(E, int(W));
            return LRESULT(MAKELONG(WORD(P.X), WORD(P.Y)));
        }
        case EM_CHARFROMPOS: {
            int Line = 0;
            const int Index = CharAtPoint(E, TPoint(GET_X_LPARAM(L), GET_Y_LPARAM(L)), &Line);
            return LRESULT(MAKELONG(WORD(Index), WORD(E.Multi() ? Line : 0)));
        }
        case EM_GETHANDLE: case EM_SETHANDLE: case EM_GETTHUMB: case EM_SETWORDBREAKPROC: case EM_GETWORDBREAKPROC:
            return 0;
        default: return DefWindowProcW(Wnd, Msg, W, L);
    }
}

LRESULT CALLBACK_EditWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    TEdit* E = Get(Wnd);
    if (Msg == WM_NCCREATE) {
        if (!E) Create(Wnd, reinterpret_cast<const CREATESTRUCTW*>(L));
        return DefWindowProcW(Wnd, Msg, W, L);
    }
    if (!E) {
        if (Msg == WM_NCDESTROY || !IsWindow(Wnd)) return DefWindowProcW(Wnd, Msg, W, L);
        E = &Create(Wnd, nullptr);   // made without WM_NCCREATE reaching this procedure
        UpdateMetrics(*E);
        Layout(*E);
    }
    switch (Msg) {
        case WM_CREATE:
            UpdateMetrics(*E);
            Layout(*E);
            UpdateScrollBars(*E);
            return 0;
        case WM_NCDESTROY:
            States().erase(Wnd);
            return DefWindowProcW(Wnd, Msg, W, L);
        case WM_PAINT: {
            if (W) {
                Paint(*E, reinterpret_cast<HDC>(W));
                return 0;
            }
            PAINTSTRUCT Ps;
            HDC Dc = BeginPaint(Wnd, &Ps);
            if (Dc) Paint(*E, Dc);
            EndPaint(Wnd, &Ps);
            return 0;
        }
        case WM_PRINTCLIENT: Paint(*E, reinterpret_cast<HDC>(W)); return 0;
        case WM_ERASEBKGND: EraseBackground(*E, reinterpret_cast<HDC>(W)); return 1;
        case WM_SETFONT: {
            E->Font = reinterpret_cast<HFONT>(W);
            UpdateMetrics(*E);
            E->LeftMargin = E->RightMargin = MarginFromFont(*E);
            if (E->Focused) {
                DestroyCaret();
                CreateCaret(Wnd, nullptr, 1, E->LineHeight);
                ShowCaret(Wnd);
            }
            Reformat(*E, L != 0);
            return 0;
        }
        case WM_GETFONT: return reinterpret_cast<LRESULT>(E->Font);
        case WM_SIZE: Reformat(*E, true); return 0;
        case WM_STYLECHANGED: Reformat(*E, true); return 0;
        case WM_ENABLE: Redraw(*E); return 0;
        case WM_SETTEXT: SetText(Wnd, L ? String(reinterpret_cast<LPCWSTR>(L)) : String()); return TRUE;
        case WM_GETTEXT: return CopyOut(E->Text, W, L);
        case WM_GETTEXTLENGTH: return LRESULT(E->Text.size());
        case WM_SETFOCUS:
            E->Focused = true;
            CreateCaret(Wnd, nullptr, 1, E->LineHeight);
            UpdateCaret(*E);
            ShowCaret(Wnd);
            if (E->HasSelection()) Redraw(*E);
            RedrawEdge(Wnd);
            Notify(Wnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            E->Focused = false;
            if (E->Tracking && GetCapture() == Wnd) ReleaseCapture();
            E->Tracking = false;
            DestroyCaret();
            if (E->HasSelection() && !(E->Style() & ES_NOHIDESEL)) Redraw(*E);
            RedrawEdge(Wnd);
            Notify(Wnd, EN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE: {
            LRESULT Code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            if (E->Multi()) Code |= DLGC_WANTALLKEYS;
            return Code;
        }
        case WM_KEYDOWN: KeyDown(Wnd, W); return 0;
        case WM_CHAR: CharTyped(Wnd, Char(W)); return 0;
        case WM_LBUTTONDOWN: MouseDown(Wnd, TPoint(GET_X_LPARAM(L), GET_Y_LPARAM(L)), W, false); return 0;
        case WM_LBUTTONDBLCLK: MouseDown(Wnd, TPoint(GET_X_LPARAM(L), GET_Y_LPARAM(L)), W, true); return 0;
        case WM_MOUSEMOVE: MouseMove(Wnd, TPoint(GET_X_LPARAM(L), GET_Y_LPARAM(L))); return 0;
        case WM_LBUTTONUP: MouseUp(Wnd); return 0;
        case WM_CAPTURECHANGED: E->Tracking = false; return 0;
        case WM_VSCROLL:
            if (!E->Multi() || L) return 0;
            ScrollVert(*E, LOWORD(W), short(HIWORD(W)));
            Notify(Wnd, EN_VSCROLL);
            return 0;
        case WM_HSCROLL:
            if (L) return 0;
            ScrollHorz(*E, LOWORD(W), short(HIWORD(W)));
            Notify(Wnd, EN_HSCROLL);
            return 0;
        case WM_MOUSEWHEEL: {
            if (!E->Multi()) return DefWindowProcW(Wnd, Msg, W, L);
            UINT Lines = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
            ScrollBy(*E, -GET_WHEEL_DELTA_WPARAM(W) * int(Lines) / WHEEL_DELTA, 0);
            return 0;
        }
        case WM_COPY: Copy(*E); return 0;
        case WM_CUT: Cut(Wnd); return 0;
        case WM_PASTE: Paste(Wnd); return 0;
        case WM_CLEAR: Clear(Wnd); return 0;
        case WM_UNDO: return Undo(Wnd) ? TRUE : FALSE;
        default: break;
    }
    if (Msg >= EM_GETSEL && Msg <= EM_CHARFROMPOS) return EditMessage(*E, Msg, W, L);
    return DefWindowProcW(Wnd, Msg, W, L);
}
}  // namespace

TEdit* Get(HWND Wnd) {
    auto It = States().find(Wnd);
    return It == States().end() ? nullptr : It->second.get();
}

void Notify(HWND Wnd, WORD Code) {
    if (!IsWindow(Wnd) || !(GetWindowLongPtrW(Wnd, GWL_STYLE) & WS_CHILD)) return;
    HWND Parent = GetParent(Wnd);
    if (!Parent) return;
    SendMessageW(Parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(Wnd)), Code), reinterpret_cast<LPARAM>(Wnd));
}

}  // namespace EditCtl

void EnsureEditClass() {
    WNDCLASSEXW C;
    if (GetClassInfoExW(nullptr, EditClassName, &C)) return;
    C = WNDCLASSEXW();
    C.style = CS_DBLCLKS;
    C.lpfnWndProc = &EditCtl::CALLBACK_EditWndProc;
    C.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    C.lpszClassName = EditClassName;
    RegisterClassExW(&C);
}
