// The "Tooltips_Class32" window class: tools with texts (given or asked for), the pointer watched
// through the tool windows (subclassed with TTF_SUBCLASS, or relayed), the tip shown after the
// initial delay and hidden after the automatic-pop delay, plain or as a balloon with title and icon.
#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include "host/win/WinLayered.h"
#include "host/win/WinToolTips.h"
#include "host/win/Windows.h"

namespace TipCtl {
namespace {

constexpr UINT_PTR InitialTimer = 1;
constexpr UINT_PTR AutoPopTimer = 2;
constexpr int Stem = 12;          // the balloon's stem height
constexpr int Pad = 4;

struct TTool {
    UINT Flags = 0;
    HWND Hwnd = nullptr;
    UINT_PTR Id = 0;
    RECT Rect{};
    String Text;
    bool Callback = false;
    LPARAM Param = 0;
    HWND Window() const { return (Flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(Id) : Hwnd; }
};

struct TTip {
    HWND Wnd = nullptr;
    std::vector<TTool> Tools;
    int Current = -1;             // the tool under the pointer
    int ShownTool = -1;
    bool Active = true;
    String Title;
    WPARAM Icon = TTI_NONE;
    int Delays[4] = {-1, -1, -1, -1};
    COLORREF Back = CLR_DEFAULT;
    COLORREF Fore = CLR_DEFAULT;
    int MaxWidth = -1;
    String Text;                  // what shows now
    POINT TrackPos{};
    DWORD Style() const { return DWORD(GetWindowLongPtrW(Wnd, GWL_STYLE)); }
    bool Balloon() const { return (Style() & TTS_BALLOON) != 0; }
};

std::map<HWND, std::unique_ptr<TTip>>& Tips() {
    static std::map<HWND, std::unique_ptr<TTip>> M;
    return M;
}

TTip* Get(HWND Wnd) {
    auto It = Tips().find(Wnd);
    return It == Tips().end() ? nullptr : It->second.get();
}

// ---- subclassed tool windows: their mouse messages reach every tool-tip watching them
struct TWatched {
    WNDPROC Old = nullptr;
    std::set<HWND> Tips;
};
std::map<HWND, TWatched>& Watched() {
    static std::map<HWND, TWatched> M;
    return M;
}

void Relay(TTip& T, HWND From, UINT Msg, POINT P);

LRESULT CALLBACK_ToolSubclass(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    auto It = Watched().find(Wnd);
    if (It == Watched().end()) return DefWindowProcW(Wnd, Msg, W, L);
    const WNDPROC Old = It->second.Old;
    if ((Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL) || Msg == WM_MOUSELEAVE) {
        const std::set<HWND> Copy = It->second.Tips;
        for (HWND Tip : Copy)
            if (TTip* T = Get(Tip)) Relay(*T, Wnd, Msg, POINT{GET_X_LPARAM(L), GET_Y_LPARAM(L)});
    }
    if (Msg == WM_NCDESTROY) {
        SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Old));
        Watched().erase(Wnd);
    }
    return CallWindowProcW(Old, Wnd, Msg, W, L);
}

void Watch(HWND Tip, HWND Wnd) {
    if (!IsWindow(Wnd)) return;
    TWatched& Wd = Watched()[Wnd];
    if (!Wd.Old) {
        Wd.Old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Wnd, GWLP_WNDPROC));
        SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CALLBACK_ToolSubclass));
    }
    Wd.Tips.insert(Tip);
}

void Unwatch(HWND Tip, HWND Wnd) {
    auto It = Watched().find(Wnd);
    if (It == Watched().end()) return;
    It->second.Tips.erase(Tip);
    if (!It->second.Tips.empty()) return;
    // Our procedure is taken out only while it is the window's; a later subclass keeps calling us.
    if (IsWindow(Wnd) && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Wnd, GWLP_WNDPROC)) == &CALLBACK_ToolSubclass) {
        SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(It->second.Old));
        Watched().erase(It);
    }
}

int Delay(const TTip& T, WPARAM Which) {
    const int Base = T.Delays[TTDT_AUTOMATIC] >= 0 ? T.Delays[TTDT_AUTOMATIC] : int(GetDoubleClickTime());
    if (T.Delays[Which] >= 0) return T.Delays[Which];
    switch (Which) {
        case TTDT_AUTOPOP: return Base * 10;
        case TTDT_RESHOW: return Base / 5;
        default: return Base;
    }
}

LRESULT NotifyTool(TTip& T, const TTool& Tool, UINT Code, NMHDR* Header = nullptr) {
    NMHDR Own;
    NMHDR& H = Header ? *Header : Own;
    H.hwndFrom = T.Wnd;
    H.idFrom = Tool.Id;
    H.code = Code;
    return IsWindow(Tool.Hwnd) ? SendMessageW(Tool.Hwnd, WM_NOTIFY, WPARAM(Tool.Id), reinterpret_cast<LPARAM>(&H)) : 0;
}

String ToolText(TTip& T, int Index) {
    const TTool Tool = T.Tools[size_t(Index)];
    if (!Tool.Callback) return Tool.Text;
    NMTTDISPINFOW Info;
    Info.lParam = Tool.Param;
    Info.uFlags = Tool.Flags;
    NotifyTool(T, Tool, TTN_GETDISPINFOW, &Info.hdr);
    if (Info.lpszText && Info.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(Info.lpszText)) return String(Info.lpszText);
    return String(Info.szText);
}

HFONT TitleFont() {
    static HFONT F = [] {
        LOGFONT Lf;
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof Lf, &Lf);
        Lf.lfWeight = FW_BOLD;
        return CreateFontIndirect(&Lf);
    }();
    return F;
}

UINT TextFlags(const TTip& T) {
    UINT F = DT_EXPANDTABS | DT_LEFT | DT_TOP;
    if (T.Style() & TTS_NOPREFIX) F |= DT_NOPREFIX;
    if (T.MaxWidth > 0) F |= DT_WORDBREAK;
    return F;
}

COLORREF BackColour(const TTip& T) { return T.Back == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : T.Back; }
COLORREF TextColour(const TTip& T) { return T.Fore == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : T.Fore; }

// The text's and title's extents; the body (without the stem) around them.
struct TLayout {
    SIZE Text{};
    SIZE Title{};
    SIZE Body{};
};

TLayout Measure(const TTip& T) {
    TLayout M;
    HDC Dc = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT R{0, 0, T.MaxWidth > 0 ? T.MaxWidth : 4000, 0};
    DrawText(Dc, T.Text.c_str(), int(T.Text.size()), &R, TextFlags(T) | DT_CALCRECT);
    M.Text = SIZE{R.Width(), R.Height()};
    if (!T.Title.empty()) {
        SelectObject(Dc, TitleFont());
        RECT Tr{0, 0, 4000, 0};
        DrawText(Dc, T.Title.c_str(), int(T.Title.size()), &Tr, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        M.Title = SIZE{Tr.Width() + (T.Icon != TTI_NONE ? 20 : 0), std::max(int(Tr.Height()), T.Icon != TTI_NONE ? 16 : 0)};
    }
    SelectObject(Dc, Old);
    DeleteDC(Dc);
    const int Inner = T.Balloon() ? 8 : Pad;
    M.Body.cx = std::max(M.Text.cx, M.Title.cx) + 2 * Inner;
    M.Body.cy = M.Text.cy + (M.Title.cy ? M.Title.cy + 4 : 0) + 2 * Inner;
    return M;
}

void DrawIconMark(HDC Dc, WPARAM Icon, int X, int Y) {
    if (Icon == TTI_NONE) return;
    const COLORREF C = Icon == TTI_INFO ? RGB(0, 102, 204) : Icon == TTI_WARNING ? RGB(240, 180, 0) : RGB(210, 30, 30);
    HBRUSH B = CreateSolidBrush(C);
    HGDIOBJ OldB = SelectObject(Dc, B);
    HGDIOBJ OldP = SelectObject(Dc, GetStockObject(NULL_PEN));
    Ellipse(Dc, X, Y, X + 16, Y + 16);
    SelectObject(Dc, OldP);
    SelectObject(Dc, OldB);
    DeleteObject(B);
    const char16_t* Mark = Icon == TTI_INFO ? u"i" : Icon == TTI_WARNING ? u"!" : u"x";
    RECT R{X, Y, X + 16, Y + 16};
    const int Mode = SetBkMode(Dc, TRANSPARENT);
    const COLORREF Old = SetTextColor(Dc, RGB(255, 255, 255));
    DrawText(Dc, Mark, 1, &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(Dc, Old);
    SetBkMode(Dc, Mode);
}

// The title, icon and text inside Body.
void PaintContent(const TTip& T, HDC Dc, const RECT& Body) {
    const TLayout M = Measure(T);
    const int Inner = T.Balloon() ? 8 : Pad;
    int Y = Body.Top + Inner;
    const int Mode = SetBkMode(Dc, TRANSPARENT);
    const COLORREF OldColour = SetTextColor(Dc, TextColour(T));
    HGDIOBJ OldFont = SelectObject(Dc, TitleFont());
    if (!T.Title.empty()) {
        int X = Body.Left + Inner;
        if (T.Icon != TTI_NONE) {
            DrawIconMark(Dc, T.Icon, X, Y);
            X += 20;
        }
        RECT Tr{X, Y, Body.Right - Inner, Y + M.Title.cy};
        DrawText(Dc, T.Title.c_str(), int(T.Title.size()), &Tr, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        Y += M.Title.cy + 4;
    }
    SelectObject(Dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT R{Body.Left + Inner, Y, Body.Left + Inner + M.Text.cx, Y + M.Text.cy};
    DrawText(Dc, T.Text.c_str(), int(T.Text.size()), &R, TextFlags(T));
    SelectObject(Dc, OldFont);
    SetTextColor(Dc, OldColour);
    SetBkMode(Dc, Mode);
}

// A balloon is a layered window: the rounded body and its stem, transparent around them.
void RenderBalloon(TTip& T, const SIZE& Size, bool StemUp) {
    BITMAPINFO Bi{};
    Bi.bmiHeader.biWidth = Size.cx;
    Bi.bmiHeader.biHeight = -Size.cy;
    Bi.bmiHeader.biPlanes = 1;
    Bi.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HBITMAP B = CreateDIBSection(nullptr, &Bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!B) return;
    HDC Dc = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, B);
    const COLORREF Key = RGB(255, 0, 255);
    RECT All{0, 0, Size.cx, Size.cy};
    HBRUSH KeyBrush = CreateSolidBrush(Key);
    FillRect(Dc, &All, KeyBrush);
    DeleteObject(KeyBrush);
    const RECT Body = StemUp ? RECT{0, Stem, Size.cx, Size.cy} : RECT{0, 0, Size.cx, Size.cy - Stem};
    HBRUSH Fill = CreateSolidBrush(BackColour(T));
    HPEN Frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ OldB = SelectObject(Dc, Fill);
    HGDIOBJ OldP = SelectObject(Dc, Frame);
    RoundRect(Dc, Body.Left, Body.Top, Body.Right, Body.Bottom, 12, 12);
    // The stem: a triangle from the body's edge to the point the tip is about.
    POINT Pts[3];
    if (StemUp) {
        Pts[0] = POINT{16, 0};
        Pts[1] = POINT{16, Stem + 1};
        Pts[2] = POINT{30, Stem + 1};
    } else {
        Pts[0] = POINT{16, Size.cy - 1};
        Pts[1] = POINT{16, Size.cy - Stem - 2};
        Pts[2] = POINT{30, Size.cy - Stem - 2};
    }
    Polygon(Dc, Pts, 3);
    SelectObject(Dc, OldP);
    SelectObject(Dc, OldB);
    DeleteObject(Frame);
    DeleteObject(Fill);
    PaintContent(T, Dc, Body);
    const POINT From{0, 0};
    UpdateLayeredWindow(T.Wnd, nullptr, nullptr, &Size, Dc, &From, Key, nullptr, ULW_COLORKEY);
    SelectObject(Dc, Old);
    DeleteDC(Dc);
    DeleteObject(B);
}

void Hide(TTip& T) {
    KillTimer(T.Wnd, InitialTimer);
    KillTimer(T.Wnd, AutoPopTimer);
    if (T.ShownTool < 0 && !IsWindowVisible(T.Wnd)) return;
    const int Was = T.ShownTool;
    T.ShownTool = -1;
    ShowWindow(T.Wnd, SW_HIDE);
    if (Was >= 0 && Was < int(T.Tools.size())) NotifyTool(T, T.Tools[size_t(Was)], TTN_POP);
}

// Shows tool Index's tip: near the pointer, or at Track for a tracking tool.
void Show(TTip& T, int Index, const POINT* Track = nullptr) {
    const HWND Wnd = T.Wnd;
    KillTimer(Wnd, InitialTimer);
    if (!T.Active || Index < 0 || Index >= int(T.Tools.size())) return;
    const String Text = ToolText(T, Index);
    TTip* Again = Get(Wnd);
    if (!Again || Index >= int(Again->Tools.size())) return;
    if (Text.empty()) {
        Hide(*Again);
        return;
    }
    Again->Text = Text;
    Again->ShownTool = Index;
    const TTool Tool = Again->Tools[size_t(Index)];
    const TLayout M = Measure(*Again);
    const bool Balloon = Again->Balloon();
    SIZE Size{M.Body.cx, M.Body.cy + (Balloon ? Stem : 0)};
    POINT At;
    if (Track) {
        At = *Track;
    } else {
        GetCursorPos(&At);
        if (!Balloon) At.Y += GetSystemMetrics(SM_CYCURSOR) / 2 + 4;
    }
    MONITORINFO Info;
    GetMonitorInfoW(MonitorFromPoint(At, MONITOR_DEFAULTTONEAREST), &Info);
    const RECT Work = Info.rcWork;
    bool StemUp = true;
    int X = Balloon ? At.X - 16 : At.X;
    int Y = At.Y;
    if (Y + Size.cy > Work.Bottom) {
        Y = At.Y - Size.cy;
        StemUp = false;
    }
    X = std::clamp(X, int(Work.Left), std::max(int(Work.Left), int(Work.Right) - int(Size.cx)));
    const bool Placed = NotifyTool(*Again, Tool, TTN_SHOW) != 0;   // the tool may have placed the tip itself
    if (!(Again = Get(Wnd))) return;
    const UINT Move = Placed ? SWP_NOMOVE : 0;
    SetWindowPos(Wnd, HWND_TOPMOST, X, Y, Size.cx, Size.cy, Move | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (!(Again = Get(Wnd))) return;
    if (Balloon) RenderBalloon(*Again, Size, StemUp);
    else InvalidateRect(Wnd, nullptr, TRUE);
    if (!(Tool.Flags & TTF_TRACK)) SetTimer(Wnd, AutoPopTimer, UINT(Delay(*Again, TTDT_AUTOPOP)), nullptr);
}

int ToolAt(const TTip& T, HWND From, POINT P) {
    for (size_t I = 0; I < T.Tools.size(); ++I) {
        const TTool& Tool = T.Tools[I];
        if (Tool.Flags & TTF_TRACK) continue;
        if (Tool.Flags & TTF_IDISHWND) {
            RECT C;
            if (Tool.Window() == From && GetClientRect(From, &C) && C.Contains(P)) return int(I);
        } else if (Tool.Hwnd == From && Tool.Rect.Contains(P)) {
            return int(I);
        }
    }
    return -1;
}

void Relay(TTip& T, HWND From, UINT Msg, POINT P) {
    const HWND Wnd = T.Wnd;
    switch (Msg) {
        case WM_MOUSEMOVE: {
            TRACKMOUSEEVENT Track;
            Track.dwFlags = TME_LEAVE;
            Track.hwndTrack = From;
            TrackMouseEvent(&Track);
            const int Hit = ToolAt(T, From, P);
            if (Hit == T.Current) return;
            const bool WasShown = T.ShownTool >= 0;
            Hide(T);
            TTip* Again = Get(Wnd);
            if (!Again) return;
            Again->Current = Hit;
            if (Hit >= 0 && Again->Active)
                SetTimer(Wnd, InitialTimer, UINT(Delay(*Again, WasShown ? TTDT_RESHOW : TTDT_INITIAL)), nullptr);
            return;
        }
        case WM_MOUSELEAVE:
            T.Current = -1;
            Hide(T);
            return;
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
        case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
            Hide(T);   // no tip again until the pointer leaves the tool
            return;
        default: return;
    }
}

int FindTool(const TTip& T, const TTTOOLINFOW* Info) {
    if (!Info) return -1;
    for (size_t I = 0; I < T.Tools.size(); ++I)
        if (T.Tools[I].Hwnd == Info->hwnd && T.Tools[I].Id == Info->uId) return int(I);
    return -1;
}

void Paint(TTip& T, HDC Dc) {
    RECT R;
    GetClientRect(T.Wnd, &R);
    if (T.Balloon()) return;   // the layered image shows it
    HBRUSH Fill = CreateSolidBrush(BackColour(T));
    FillRect(Dc, &R, Fill);
    DeleteObject(Fill);
    FrameRect(Dc, &R, GetSysColorBrush(COLOR_WINDOWFRAME));
    PaintContent(T, Dc, R);
}

LRESULT ToolTipMessage(TTip& T, UINT Msg, WPARAM W, LPARAM L) {
    const HWND Wnd = T.Wnd;
    const auto* Info = reinterpret_cast<const TTTOOLINFOW*>(L);
    switch (Msg) {
        case TTM_ADDTOOLW: {
            if (!Info || Info->cbSize < offsetof(TTTOOLINFOW, lParam)) return FALSE;
            TTool Tool;
            Tool.Flags = Info->uFlags;
            Tool.Hwnd = Info->hwnd;
            Tool.Id = Info->uId;
            Tool.Rect = Info->rect;
            Tool.Callback = Info->lpszText == LPSTR_TEXTCALLBACKW;
            if (!Tool.Callback && Info->lpszText && !IS_INTRESOURCE(Info->lpszText)) Tool.Text = Info->lpszText;
            if (Info->cbSize >= offsetof(TTTOOLINFOW, lpReserved)) Tool.Param = Info->lParam;
            if (const int Old = FindTool(T, Info); Old >= 0) T.Tools.erase(T.Tools.begin() + Old);
            T.Tools.push_back(Tool);
            if ((Tool.Flags & TTF_SUBCLASS) && !(Tool.Flags & TTF_TRACK)) Watch(Wnd, Tool.Window());
            return TRUE;
        }
        case TTM_DELTOOLW: {
            const int I = FindTool(T, Info);
            if (I < 0) return 0;
            if (T.ShownTool == I) Hide(T);
            TTip* Again = Get(Wnd);
            if (!Again || I >= int(Again->Tools.size())) return 0;
            const HWND Watched = Again->Tools[size_t(I)].Window();
            const bool Subclassed = (Again->Tools[size_t(I)].Flags & TTF_SUBCLASS) != 0;
            Again->Tools.erase(Again->Tools.begin() + I);
            if (Again->Current == I) Again->Current = -1;
            bool StillUsed = false;
            for (const TTool& Other : Again->Tools) StillUsed = StillUsed || ((Other.Flags & TTF_SUBCLASS) && Other.Window() == Watched);
            if (Subclassed && !StillUsed) Unwatch(Wnd, Watched);
            return 0;
        }
        case TTM_GETTOOLCOUNT: return LRESULT(T.Tools.size());
        case TTM_NEWTOOLRECTW: {
            const int I = FindTool(T, Info);
            if (I >= 0) T.Tools[size_t(I)].Rect = Info->rect;
            return 0;
        }
        case TTM_UPDATETIPTEXTW: {
            const int I = FindTool(T, Info);
            if (I < 0) return 0;
            TTool& Tool = T.Tools[size_t(I)];
            Tool.Callback = Info->lpszText == LPSTR_TEXTCALLBACKW;
            Tool.Text = !Tool.Callback && Info->lpszText && !IS_INTRESOURCE(Info->lpszText) ? String(Info->lpszText) : String();
            if (T.ShownTool == I) Show(T, I);
            return 0;
        }
        case TTM_GETTEXTW: {
            const int I = FindTool(T, Info);
            auto* Out = const_cast<TTTOOLINFOW*>(Info);
            if (I < 0 || !Out || !Out->lpszText) return 0;
            const String& S = T.Tools[size_t(I)].Text;
            const size_t N = std::min<size_t>(S.size(), W ? size_t(W) - 1 : 79);
            std::copy(S.begin(), S.begin() + long(N), Out->lpszText);
            Out->lpszText[N] = 0;
            return LRESULT(N);
        }
        case TTM_SETTITLEW:
            if (W > TTI_ERROR && !IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(W))) return FALSE;
            T.Icon = W <= TTI_ERROR ? W : TTI_NONE;
            T.Title = L ? String(reinterpret_cast<LPCWSTR>(L)).substr(0, 99) : String();   // titles are short
            return TRUE;
        case TTM_SETDELAYTIME: {
            const int Ms = int(short(LOWORD(L)));
            if (W == TTDT_AUTOMATIC) {
                T.Delays[TTDT_AUTOMATIC] = Ms;
                T.Delays[TTDT_INITIAL] = T.Delays[TTDT_RESHOW] = T.Delays[TTDT_AUTOPOP] = -1;
            } else if (W <= TTDT_INITIAL) {
                T.Delays[W] = Ms;
            }
            return 0;
        }
        case TTM_GETDELAYTIME: return W <= TTDT_INITIAL ? Delay(T, W == TTDT_AUTOMATIC ? TTDT_INITIAL : W) : 0;
        case TTM_SETTIPBKCOLOR: T.Back = COLORREF(W); InvalidateRect(Wnd, nullptr, TRUE); return 0;
        case TTM_SETTIPTEXTCOLOR: T.Fore = COLORREF(W); InvalidateRect(Wnd, nullptr, TRUE); return 0;
        case TTM_GETTIPBKCOLOR: return BackColour(T);
        case TTM_GETTIPTEXTCOLOR: return TextColour(T);
        case TTM_SETMAXTIPWIDTH: {
            const int Old = T.MaxWidth;
            T.MaxWidth = int(L);
            return Old;
        }
        case TTM_GETMAXTIPWIDTH: return T.MaxWidth;
        case TTM_POP: Hide(T); return 0;
        case TTM_POPUP:
            if (T.Current >= 0) Show(T, T.Current);
            return 0;
        case TTM_UPDATE:
            if (T.ShownTool >= 0) Show(T, T.ShownTool);
            return 0;
        case TTM_ACTIVATE:
            T.Active = W != 0;
            if (!T.Active) Hide(T);
            return 0;
        case TTM_RELAYEVENT: {
            const MSG* M = reinterpret_cast<const MSG*>(L);
            if (M) Relay(T, M->hwnd, M->message, POINT{GET_X_LPARAM(M->lParam), GET_Y_LPARAM(M->lParam)});
            return 0;
        }
        case TTM_TRACKPOSITION:
            T.TrackPos = POINT{GET_X_LPARAM(L), GET_Y_LPARAM(L)};
            if (T.ShownTool >= 0 && (T.Tools[size_t(T.ShownTool)].Flags & TTF_TRACK)) Show(T, T.ShownTool, &T.TrackPos);
            return 0;
        case TTM_TRACKACTIVATE: {
            const int I = FindTool(T, Info);
            if (I < 0) return 0;
            if (W) {
                const POINT At = T.TrackPos;
                Show(T, I, &At);
            } else if (T.ShownTool == I) {
                Hide(T);
            }
            return 0;
        }
        default: return 0;
    }
}

LRESULT CALLBACK_ToolTipWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    TTip* T = Get(Wnd);
    if (!T) {
        if (Msg == WM_NCDESTROY || !IsWindow(Wnd)) return DefWindowProcW(Wnd, Msg, W, L);
        auto New = std::make_unique<TTip>();
        New->Wnd = Wnd;
        T = New.get();
        Tips()[Wnd] = std::move(New);
        // A tip is a pop-up of its own that never takes the focus; balloons are layered.
        SetWindowLongPtrW(Wnd, GWL_STYLE, (GetWindowLongPtrW(Wnd, GWL_STYLE) & ~LONG_PTR(WS_CHILD)) | LONG_PTR(WS_POPUP));
        LONG_PTR Ex = GetWindowLongPtrW(Wnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        if (GetWindowLongPtrW(Wnd, GWL_STYLE) & TTS_BALLOON) Ex |= WS_EX_LAYERED;
        SetWindowLongPtrW(Wnd, GWL_EXSTYLE, Ex);
    }
    if (Msg >= TTM_ACTIVATE && Msg <= TTM_UPDATETIPTEXTW) return ToolTipMessage(*T, Msg, W, L);
    switch (Msg) {
        case WM_TIMER:
            if (W == InitialTimer) {
                KillTimer(Wnd, InitialTimer);
                if (T->Current >= 0) Show(*T, T->Current);
            } else if (W == AutoPopTimer) {
                Hide(*T);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT Ps;
            HDC Dc = BeginPaint(Wnd, &Ps);
            if (Dc) Paint(*T, Dc);
            EndPaint(Wnd, &Ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_DESTROY:
            for (const TTool& Tool : T->Tools)
                if (Tool.Flags & TTF_SUBCLASS) Unwatch(Wnd, Tool.Window());
            return 0;
        case WM_NCDESTROY:
            Tips().erase(Wnd);
            return DefWindowProcW(Wnd, Msg, W, L);
        default: return DefWindowProcW(Wnd, Msg, W, L);
    }
}
}  // namespace
}  // namespace TipCtl

void EnsureToolTipsClass() {
    WNDCLASSEXW C;
    if (GetClassInfoExW(nullptr, ToolTipsClassName, &C)) return;
    C = WNDCLASSEXW();
    C.style = CS_SAVEBITS;
    C.lpfnWndProc = &TipCtl::CALLBACK_ToolTipWndProc;
    C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    C.lpszClassName = ToolTipsClassName;
    RegisterClassExW(&C);
}
