// The popup menu on the screen: a window of its own at the point asked for, drawing the visible
// items (check marks, radio bullets, separators, accelerators, shortcuts, disabled items), and the
// modal menu loop: arrows, Home, End, Return, Escape and accelerator letters on the keyboard;
// hovering highlights, a click chooses, a click outside closes.
#include "host/rtl/Strings.h"
#include "host/vcl/Menus.h"

namespace {
constexpr const char16_t* PopupClass = u"TPopupMenuWindow";
constexpr int Frame = 3;            // the raised edge and a pixel of padding
constexpr int Gutter = 20;          // the column of check marks
constexpr int TextGap = 24;         // between a caption and its shortcut
constexpr int RightPad = 16;
constexpr int SeparatorHeight = 9;

COLORREF Rgb(TColor C) { return COLORREF(ColorToRGB(C)); }
}  // namespace

struct TMenuLoop {
    struct TEntry {
        TMenuItem* Item;
        int Top;
        int Height;
    };
    TPopupMenu* Menu;
    std::vector<TEntry> Entries;
    TFont Font;
    HWND Wnd = nullptr;
    int Highlight = -1;
    int Width = 0;
    int Height = 0;
    int ShortCutLeft = 0;
    TMenuItem* Chosen = nullptr;
    bool Done = false;

    explicit TMenuLoop(TPopupMenu* AMenu) : Menu(AMenu) {}

    static LRESULT Proc(HWND W, UINT Msg, WPARAM Wp, LPARAM Lp) {
        auto* Self = reinterpret_cast<TMenuLoop*>(GetWindowLongPtrW(W, GWLP_USERDATA));
        switch (Msg) {
            case WM_PAINT: {
                PAINTSTRUCT Ps;
                HDC DC = BeginPaint(W, &Ps);
                if (Self && DC) Self->Paint(DC);
                EndPaint(W, &Ps);
                return 0;
            }
            case WM_ERASEBKGND: return 1;
            case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
            case WM_CANCELMODE:
                if (Self) Self->Done = true;
                return 0;
            default: return DefWindowProcW(W, Msg, Wp, Lp);
        }
    }

    void Measure() {
        HDC DC = CreateCompatibleDC(nullptr);
        HGDIOBJ Old = SelectObject(DC, Font.Handle());
        TEXTMETRIC Tm;
        GetTextMetrics(DC, &Tm);
        const int ItemHeight = std::max(int(Tm.tmHeight) + 6, 18);
        int CaptionWidth = 0, ShortCutWidth = 0, Top = Frame;
        for (int I = 0; I < Menu->Items()->Count(); ++I) {
            TMenuItem* Item = Menu->Items()->Items(I);
            if (!Item->Visible()) continue;
            const int H = Item->IsLine() ? SeparatorHeight : ItemHeight;
            Entries.push_back(TEntry{Item, Top, H});
            Top += H;
            if (Item->IsLine()) continue;
            RECT R(0, 0, 0, 0);
            const String C = Item->Caption();
            DrawText(DC, C.c_str(), int(C.size()), &R, DT_CALCRECT | DT_SINGLELINE);
            CaptionWidth = std::max(CaptionWidth, int(R.Right));
            const String S = ShortCutToText(Item->ShortCut());
            if (!S.empty()) {
                SIZE Size;
                GetTextExtentPoint32(DC, S.c_str(), int(S.size()), &Size);
                ShortCutWidth = std::max(ShortCutWidth, int(Size.cx));
            }
        }
        SelectObject(DC, Old);
        DeleteDC(DC);
        ShortCutLeft = Frame + Gutter + CaptionWidth + TextGap;
        Width = Frame + Gutter + CaptionWidth + (ShortCutWidth ? TextGap + ShortCutWidth : 0) + RightPad + Frame;
        Height = Top + Frame;
    }

    void Paint(HDC DC) {
        RECT Client(0, 0, Width, Height);
        FillRect(DC, &Client, GetSysColorBrush(COLOR_MENU));
        DrawEdge(DC, &Client, EDGE_RAISED, BF_RECT);
        HGDIOBJ OldFont = SelectObject(DC, Font.Handle());
        SetBkMode(DC, TRANSPARENT);
        for (size_t I = 0; I < Entries.size(); ++I) {
            const TEntry& E = Entries[I];
            RECT R(Frame, E.Top, Width - Frame, E.Top + E.Height);
            if (E.Item->IsLine()) {
                RECT L(Frame + 1, E.Top + E.Height / 2 - 1, Width - Frame - 1, E.Top + E.Height / 2 + 1);
                DrawEdge(DC, &L, EDGE_ETCHED, BF_TOP);
                continue;
            }
            const bool Lit = int(I) == Highlight;
            if (Lit) FillRect(DC, &R, GetSysColorBrush(COLOR_HIGHLIGHT));
            const TColor Ink = !E.Item->Enabled() ? clGrayText : Lit ? clHighlightText : clMenuText;
            SetTextColor(DC, Rgb(Ink));
            if (E.Item->Checked()) {
                RECT Mark(Frame + 2, E.Top + (E.Height - 14) / 2, Frame + 16, E.Top + (E.Height - 14) / 2 + 14);
                // The frame control draws the mark in black on white; over a highlight the
                // mark is drawn in the text colour instead.
                HDC Mem = CreateCompatibleDC(DC);
                HBITMAP Bmp = CreateCompatibleBitmap(DC, 14, 14);
                HGDIOBJ OldBmp = SelectObject(Mem, Bmp);
                RECT Box(0, 0, 14, 14);
                DrawFrameControl(Mem, &Box, DFC_MENU, E.Item->RadioItem() ? DFCS_MENUBULLET : DFCS_MENUCHECK);
                for (int Y = 0; Y < 14; ++Y)
                    for (int X = 0; X < 14; ++X)
                        if ((GetPixel(Mem, X, Y) & 0xFFFFFF) == 0) SetPixelV(DC, Mark.Left + X, Mark.Top + Y, Rgb(Ink));
                SelectObject(Mem, OldBmp);
                DeleteObject(Bmp);
                DeleteDC(Mem);
            }
            RECT Text(Frame + Gutter, E.Top, ShortCutLeft - TextGap, E.Top + E.Height);
            const String C = E.Item->Caption();
            DrawText(DC, C.c_str(), int(C.size()), &Text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            const String S = ShortCutToText(E.Item->ShortCut());
            if (!S.empty()) {
                RECT Short(ShortCutLeft, E.Top, Width - Frame - RightPad, E.Top + E.Height);
                DrawText(DC, S.c_str(), int(S.size()), &Short, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
            }
        }
        SelectObject(DC, OldFont);
    }

    int EntryAt(POINT P) const {
        if (P.X < Frame || P.X >= Width - Frame) return -1;
        for (size_t I = 0; I < Entries.size(); ++I)
            if (P.Y >= Entries[I].Top && P.Y < Entries[I].Top + Entries[I].Height) return Entries[I].Item->IsLine() ? -1 : int(I);
        return -1;
    }

    void SetHighlight(int Index) {
        if (Index == Highlight) return;
        Highlight = Index;
        InvalidateRect(Wnd, nullptr, FALSE);
    }

    // The next entry that is not a separator, going Step (1 or -1) and wrapping around.
    void Move(int Step) {
        const int N = int(Entries.size());
        int I = Highlight < 0 ? (Step > 0 ? -1 : N) : Highlight;
        for (int Tries = 0; Tries < N; ++Tries) {
            I = (I + Step + N) % N;
            if (!Entries[size_t(I)].Item->IsLine()) {
                SetHighlight(I);
                return;
            }
        }
    }

    void Choose(int Index) {
        if (Index < 0 || !Entries[size_t(Index)].Item->Enabled()) return;
        Chosen = Entries[size_t(Index)].Item;
        Done = true;
    }

    void Key(WORD Vk) {
        switch (Vk) {
            case VK_DOWN: Move(1); break;
            case VK_UP: Move(-1); break;
            case VK_HOME: Highlight = -1; Move(1); break;
            case VK_END: Highlight = -1; Move(-1); break;
            case VK_RETURN: Choose(Highlight); break;
            case VK_ESCAPE: case VK_MENU: Done = true; break;
            default: break;
        }
    }

    // An accelerator letter: the only item with it is chosen; with several, the next is lit.
    void Accelerator(Char C) {
        const String Wanted = AnsiUpperCase(String(1, C));
        std::vector<int> Matches;
        for (size_t I = 0; I < Entries.size(); ++I) {
            const Char H = GetHotkey(Entries[I].Item->Caption());
            if (H && AnsiUpperCase(String(1, H)) == Wanted) Matches.push_back(int(I));
        }
        if (Matches.size() == 1) {
            SetHighlight(Matches[0]);
            Choose(Matches[0]);
        } else if (!Matches.empty()) {
            auto Next = std::upper_bound(Matches.begin(), Matches.end(), Highlight);
            SetHighlight(Next == Matches.end() ? Matches.front() : *Next);
        }
    }

    void Mouse(const MSG& M) {
        POINT P{GET_X_LPARAM(M.lParam), GET_Y_LPARAM(M.lParam)};
        if (M.hwnd != Wnd) {   // not (or no longer) captured: from screen coordinates
            P = M.pt;
            ScreenToClient(Wnd, &P);
        }
        const bool Inside = P.X >= 0 && P.Y >= 0 && P.X < Width && P.Y < Height;
        switch (M.message) {
            case WM_MOUSEMOVE: case WM_NCMOUSEMOVE: SetHighlight(Inside ? EntryAt(P) : -1); break;
            case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK:
            case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN:
                if (!Inside) Done = true;
                break;
            case WM_LBUTTONUP: case WM_RBUTTONUP:
                if (Inside) Choose(EntryAt(P));
                break;
            default: break;
        }
    }

    static bool IsMouse(UINT Msg) {
        return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL) ||
               (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK);
    }

    void Run(int X, int Y) {
        WNDCLASSEXW C;
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), PopupClass, &C)) {
            C = WNDCLASSEXW();
            C.lpfnWndProc = &Proc;
            C.hInstance = GetModuleHandleW(nullptr);
            C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            C.lpszClassName = PopupClass;
            RegisterClassExW(&C);
        }
        Measure();
        if (Entries.empty()) return;
        // Inside the work area of the screen the point is on: flipped to the other side of the
        // point when there is no room.
        MONITORINFO Info;
        GetMonitorInfoW(MonitorFromPoint(POINT{X, Y}, MONITOR_DEFAULTTONEAREST), &Info);
        const TRect Work = Info.rcWork;
        if (X + Width > Work.Right) X -= Width;
        if (Y + Height > Work.Bottom) Y -= Height;
        X = std::max(X, int(Work.Left));
        Y = std::max(Y, int(Work.Top));
        Wnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, PopupClass, u"", WS_POPUP, X, Y, Width, Height,
                              GetActiveWindow(), nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!Wnd) return;
        SetWindowLongPtrW(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        Menu->FWindow = Wnd;
        ShowWindow(Wnd, SW_SHOWNOACTIVATE);
        UpdateWindow(Wnd);
        SetCapture(Wnd);
        while (!Done) {
            MSG M;
            if (!PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
                WaitMessage();
                continue;
            }
            if (M.message == WM_QUIT) {
                PostQuitMessage(int(M.wParam));
                break;
            }
            if (M.message == WM_KEYDOWN || M.message == WM_SYSKEYDOWN) {
                Key(WORD(M.wParam));
                // Letters come back as characters for the accelerators; a key that closed the
                // menu leaves no character behind for the window below.
                if (!Done) TranslateMessage(&M);
            } else if (M.message == WM_KEYUP || M.message == WM_SYSKEYUP) {
                // the menu has the keyboard
            } else if (M.message == WM_CHAR || M.message == WM_SYSCHAR) {
                if (M.wParam >= 32) Accelerator(Char(M.wParam));
            } else if (IsMouse(M.message)) {
                Mouse(M);
            } else {
                if (M.message >= WM_KEYFIRST && M.message <= WM_KEYLAST) continue;
                TranslateMessage(&M);
                DispatchMessageW(&M);
            }
            if (!Done && GetCapture() != Wnd) Done = true;   // someone else took the mouse
        }
    }

    ~TMenuLoop() {
        if (Wnd) {
            SetWindowLongPtrW(Wnd, GWLP_USERDATA, 0);
            if (GetCapture() == Wnd) ReleaseCapture();
            DestroyWindow(Wnd);
        }
        Menu->FWindow = nullptr;
    }
};

void TPopupMenu::Popup(int X, int Y) {
    DoPopup(this);
    TMenuItem* Chosen = nullptr;
    {
        TMenuLoop Loop(this);
        Loop.Run(X, Y);
        Chosen = Loop.Chosen;
    }
    // The item's work starts once the menu is gone.
    if (Chosen) Chosen->Click();
}
