// The edit control's input: keys that move and delete, typed characters, the mouse and the
// clipboard.
#include <algorithm>
#include <cstring>
#include "host/win/EditControlInternal.h"
#include "host/win/WinClipboard.h"

namespace EditCtl {
namespace {

bool Held(int Vk) { return GetKeyState(Vk) < 0; }

// Moves the caret (Shift keeps the anchor) and shows the result.
void MoveCaret(TEdit& E, int To, bool Extend, bool KeepDesiredX) {
    E.Caret = To;
    if (!Extend) E.Anchor = To;
    if (!KeepDesiredX) E.DesiredX = -1;
    E.TypingFrom = E.TypingTo = -1;
    ScrollCaretIntoView(E);
    UpdateScrollBars(E);
    UpdateCaret(E);
    Redraw(E);
}

// The character on another line straight above or below the caret.
int LineMove(TEdit& E, int Lines) {
    const int Line = LineOf(E, E.Caret);
    const int Target = std::clamp(Line + Lines, 0, int(E.Lines.size()) - 1);
    if (E.DesiredX < 0) E.DesiredX = PosOfChar(E, E.Caret).X + E.XOffset;
    if (Target == Line) return E.Caret;
    const TRect R = FormatRect(E);
    const int Y = R.Top + (Target - E.TopLine) * E.LineHeight;
    return CharAtPoint(E, TPoint(E.DesiredX - E.XOffset, Y));
}

int LineEnd(const TEdit& E, int Line) {
    const TLine& L = E.Lines[size_t(Line)];
    const bool Wrapped = L.Break == 0 && Line + 1 < int(E.Lines.size());
    return L.Start + ((Wrapped && L.Length > 0) ? L.Length - 1 : L.Length);
}

void Beep() { MessageBeep(0); }
}  // namespace

void KeyDown(HWND Wnd, WPARAM Key) {
    TEdit* E = Get(Wnd);
    if (!E) return;
    const bool Shift = Held(VK_SHIFT);
    const bool Ctrl = Held(VK_CONTROL);
    const bool Multi = E->Multi();
    switch (Key) {
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: {
            const bool Back = Key == VK_LEFT || Key == VK_UP;
            if (Multi && (Key == VK_UP || Key == VK_DOWN)) {
                MoveCaret(*E, LineMove(*E, Back ? -1 : 1), Shift, true);
                return;
            }
            int To;
            if (Ctrl) To = Back ? WordLeft(*E, E->Caret) : WordRight(*E, E->Caret);
            else if (!Shift && E->HasSelection()) To = Back ? E->SelStart() : E->SelEnd();
            else To = Back ? PrevPos(*E, E->Caret) : NextPos(*E, E->Caret);
            MoveCaret(*E, To, Shift, false);
            return;
        }
        case VK_PRIOR: case VK_NEXT: {
            if (!Multi) return;
            const int Page = std::max(1, VisibleLines(*E) - 1);
            const int Sign = Key == VK_PRIOR ? -1 : 1;
            const int To = LineMove(*E, Sign * Page);
            E->TopLine += Sign * Page;
            ClampScroll(*E);
            MoveCaret(*E, To, Shift, true);
            return;
        }
        case VK_HOME:
            MoveCaret(*E, (Ctrl || !Multi) ? 0 : E->Lines[size_t(LineOf(*E, E->Caret))].Start, Shift, false);
            return;
        case VK_END:
            MoveCaret(*E, (Ctrl || !Multi) ? int(E->Text.size()) : LineEnd(*E, LineOf(*E, E->Caret)), Shift, false);
            return;
        case VK_DELETE:
            if (Shift) {
                Cut(Wnd);
            } else if (E->HasSelection()) {
                Clear(Wnd);
            } else if (E->ReadOnly()) {
                Beep();
            } else {
                const int To = Ctrl ? WordRight(*E, E->Caret) : NextPos(*E, E->Caret);
                Replace(Wnd, E->Caret, To, String(), rfUndo | rfUser);
            }
            return;
        case VK_INSERT:
            if (Ctrl) Copy(*E);
            else if (Shift) Paste(Wnd);
            return;
        default: return;
    }
}

void CharTyped(HWND Wnd, Char C) {
    TEdit* E = Get(Wnd);
    if (!E) return;
    switch (C) {
        case 0x01: SetSel(*E, 0, -1, true); return;                 // Ctrl+A
        case 0x03: Copy(*E); return;                               // Ctrl+C
        case 0x16: Paste(Wnd); return;                             // Ctrl+V
        case 0x18: Cut(Wnd); return;                               // Ctrl+X
        case 0x1A: Undo(Wnd); return;                              // Ctrl+Z
        case 0x08: case 0x7F: {                                    // Backspace, Ctrl+Backspace
            if (E->ReadOnly()) {
                Beep();
                return;
            }
            int From = E->SelStart();
            if (!E->HasSelection()) From = C == 0x08 ? PrevPos(*E, E->Caret) : WordLeft(*E, E->Caret);
            Replace(Wnd, From, E->SelEnd(), String(), rfUndo | rfUser);
            return;
        }
        default: break;
    }
    String Insert;
    if (C == u'\r' || C == u'\n') {
        if (!E->Multi()) {
            Beep();
            return;
        }
        Insert = u"\r\n";
    } else if (C == u'\t') {
        if (!E->Multi()) return;
        Insert = u"\t";
    } else if (C < 0x20) {
        return;
    } else if (C >= 0xD800 && C < 0xDC00) {
        E->PendingHigh = C;   // the high half waits for its low half
        return;
    } else {
        if (C >= 0xDC00 && C < 0xE000 && E->PendingHigh) Insert += E->PendingHigh;
        Insert += C;
        if ((E->Style() & ES_NUMBER) && !(C >= u'0' && C <= u'9')) {
            E->PendingHigh = 0;
            Beep();
            return;
        }
    }
    E->PendingHigh = 0;
    if (E->ReadOnly()) {
        Beep();
        return;
    }
    Replace(Wnd, E->SelStart(), E->SelEnd(), Insert, rfUndo | rfUser | rfTyping | rfLimit);
}

void MouseDown(HWND Wnd, TPoint P, WPARAM Keys, bool Double) {
    TEdit* E = Get(Wnd);
    if (!E) return;
    if (!E->Focused) {
        SetFocus(Wnd);
        if (!(E = Get(Wnd))) return;   // the focus change may end the window
    }
    SetCapture(Wnd);
    E->Tracking = true;
    const int At = CharAtPoint(*E, P);
    E->TrackingWords = Double;
    if (Double) {
        WordAt(*E, At, E->WordFrom, E->WordTo);
        E->Anchor = E->WordFrom;
        E->Caret = E->WordTo;
        MoveCaret(*E, E->Caret, true, false);
    } else {
        MoveCaret(*E, At, (Keys & MK_SHIFT) != 0, false);
    }
}

void MouseMove(HWND Wnd, TPoint P) {
    TEdit* E = Get(Wnd);
    if (!E || !E->Tracking || GetCapture() != Wnd) return;
    const int At = CharAtPoint(*E, P);
    if (!E->TrackingWords) {
        if (At != E->Caret) MoveCaret(*E, At, true, false);
        return;
    }
    // After a double-click the selection grows by whole words.
    int From, To;
    WordAt(*E, At, From, To);
    if (At < E->WordFrom) {
        E->Anchor = E->WordTo;
        MoveCaret(*E, From, true, false);
    } else {
        E->Anchor = E->WordFrom;
        MoveCaret(*E, std::max(To, E->WordTo), true, false);
    }
}

void MouseUp(HWND Wnd) {
    TEdit* E = Get(Wnd);
    if (!E || !E->Tracking) return;
    E->Tracking = false;
    if (GetCapture() == Wnd) ReleaseCapture();
}

void Copy(TEdit& E) {
    if (!E.HasSelection() || E.PasswordChar) return;   // a password never leaves its edit
    const String Part = E.Text.substr(size_t(E.SelStart()), size_t(E.SelEnd() - E.SelStart()));
    if (!OpenClipboard(E.Wnd)) return;
    EmptyClipboard();
    HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE, (Part.size() + 1) * sizeof(Char));
    auto* P = static_cast<Char*>(GlobalLock(Mem));
    std::memcpy(P, Part.data(), Part.size() * sizeof(Char));
    P[Part.size()] = 0;
    GlobalUnlock(Mem);
    SetClipboardData(CF_UNICODETEXT, Mem);
    CloseClipboard();
}

void Cut(HWND Wnd) {
    TEdit* E = Get(Wnd);
    if (!E || !E->HasSelection() || E->PasswordChar) return;
    Copy(*E);
    if (E->ReadOnly()) return;
    Replace(Wnd, E->SelStart(), E->SelEnd(), String(), rfUndo | rfUser);
}

void Paste(HWND Wnd) {
    TEdit* E = Get(Wnd);
    if (!E) return;
    if (E->ReadOnly()) {
        Beep();
        return;
    }
    String Text;
    if (!OpenClipboard(Wnd)) return;
    if (HANDLE Mem = GetClipboardData(CF_UNICODETEXT)) {
        const auto* P = static_cast<const Char*>(GlobalLock(Mem));
        const size_t Max = GlobalSize(Mem) / sizeof(Char);
        size_t N = 0;
        while (N < Max && P[N]) ++N;
        Text.assign(P, N);
        GlobalUnlock(Mem);
    }
    CloseClipboard();
    if (Text.empty()) return;
    Replace(Wnd, E->SelStart(), E->SelEnd(), Text, rfUndo | rfUser | rfLimit);
}

void Clear(HWND Wnd) {
    TEdit* E = Get(Wnd);
    if (!E || !E->HasSelection()) return;
    if (E->ReadOnly()) {
        Beep();
        return;
    }
    Replace(Wnd, E->SelStart(), E->SelEnd(), String(), rfUndo | rfUser);
}

}  // namespace EditCtl
