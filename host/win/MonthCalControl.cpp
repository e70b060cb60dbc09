// The "SysMonthCal32" window class: one month of days under a title with the month's name and
// arrows to the months beside it, the selected day and today marked, selection by mouse and keys.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include "host/rtl/DateFormat.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"
#include "host/win/DateTimeInternal.h"
#include "host/win/Windows.h"

namespace DateCtl {

TDateTime FromSystemTime(const SYSTEMTIME& St) {
    TDateTime D = 0, T = 0;
    if (!TryEncodeDate(St.wYear, St.wMonth, St.wDay, D)) return 0;
    TryEncodeTime(St.wHour, St.wMinute, St.wSecond, St.wMilliseconds, T);
    return D + T;
}

SYSTEMTIME ToSystemTime(TDateTime Value) {
    SYSTEMTIME St;
    Word Y, M, D, Dow, H, Mi, S, Ms;
    DecodeDateFully(Value, Y, M, D, Dow);
    DecodeTime(Value, H, Mi, S, Ms);
    St.wYear = Y;
    St.wMonth = M;
    St.wDay = D;
    St.wDayOfWeek = WORD(Dow - 1);
    St.wHour = H;
    St.wMinute = Mi;
    St.wSecond = S;
    St.wMilliseconds = Ms;
    return St;
}

bool ValidSystemTime(const SYSTEMTIME& St) {
    TDateTime D;
    return St.wYear >= 1601 && St.wYear <= 30827 && TryEncodeDate(St.wYear, St.wMonth, St.wDay, D) && St.wHour < 24 &&
           St.wMinute < 60 && St.wSecond < 60 && St.wMilliseconds < 1000;
}

namespace {
struct TCal {
    HWND Wnd = nullptr;
    HWND NotifyTo = nullptr;   // the window that made it (a pop-up's GetParent is its top-level owner)
    TDateTime Sel = 0;
    TDateTime Today = 0;
    int ViewYear = 2000;
    int ViewMonth = 1;
    bool HasMin = false, HasMax = false;
    TDateTime Min = 0, Max = 0;
    COLORREF Colours[6] = {CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT};
    DWORD Style() const { return DWORD(GetWindowLongPtrW(Wnd, GWL_STYLE)); }
};

std::map<HWND, std::unique_ptr<TCal>>& Cals() {
    static std::map<HWND, std::unique_ptr<TCal>> M;
    return M;
}

TCal* Get(HWND Wnd) {
    auto It = Cals().find(Wnd);
    return It == Cals().end() ? nullptr : It->second.get();
}

COLORREF Colour(const TCal& C, WPARAM Which) {
    if (C.Colours[Which] != CLR_DEFAULT) return C.Colours[Which];
    switch (Which) {
        case MCSC_BACKGROUND: case MCSC_MONTHBK: return GetSysColor(COLOR_WINDOW);
        case MCSC_TEXT: return GetSysColor(COLOR_WINDOWTEXT);
        case MCSC_TITLEBK: return GetSysColor(COLOR_ACTIVECAPTION);
        case MCSC_TITLETEXT: return GetSysColor(COLOR_CAPTIONTEXT);
        default: return GetSysColor(COLOR_GRAYTEXT);
    }
}

// The geometry: line height, cell size, the rows' tops.
struct TGeometry {
    int Line, CellW, CellH, TitleH, NamesY, GridX, GridY, TodayY, Width, Height;
};

TGeometry Geometry(const TCal& C) {
    HDC Dc = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC Tm;
    GetTextMetrics(Dc, &Tm);
    SIZE S;
    GetTextExtentPoint32(Dc, u"Wed", 3, &S);
    SelectObject(Dc, Old);
    DeleteDC(Dc);
    TGeometry G;
    G.Line = Tm.tmHeight + 2;
    G.CellW = std::max(int(S.cx) + 6, 22);
    G.CellH = G.Line;
    G.TitleH = G.Line * 2;
    G.NamesY = G.TitleH + 2;
    G.GridX = 6 + ((C.Style() & MCS_WEEKNUMBERS) ? G.CellW : 0);
    G.GridY = G.NamesY + G.Line + 3;
    G.TodayY = G.GridY + 6 * G.CellH + 3;
    G.Width = G.GridX + 7 * G.CellW + 6;
    G.Height = G.TodayY + ((C.Style() & MCS_NOTODAY) ? 0 : G.Line) + 4;
    return G;
}

// The date of the first cell: the Sunday on or before the first of the shown month.
TDateTime FirstCell(const TCal& C) {
    const TDateTime First = EncodeDate(Word(C.ViewYear), Word(C.ViewMonth), 1);
    return First - (DayOfWeek(First) - 1);
}

TDateTime Clamp(const TCal& C, TDateTime D) {
    if (C.HasMin && D < std::floor(C.Min)) D = std::floor(C.Min);
    if (C.HasMax && D > std::floor(C.Max)) D = std::floor(C.Max);
    return D;
}

void ShowMonthOf(TCal& C, TDateTime D) {
    Word Y, M, Day;
    DecodeDate(D, Y, M, Day);
    C.ViewYear = Y;
    C.ViewMonth = M;
}

void Notify(TCal& C, UINT Code) {
    NMSELCHANGE N;
    N.nmhdr.hwndFrom = C.Wnd;
    N.nmhdr.idFrom = UINT_PTR(GetDlgCtrlID(C.Wnd));
    N.nmhdr.code = Code;
    N.stSelStart = N.stSelEnd = ToSystemTime(C.Sel);
    if (IsWindow(C.NotifyTo)) SendMessageW(C.NotifyTo, WM_NOTIFY, N.nmhdr.idFrom, reinterpret_cast<LPARAM>(&N));
}

// Selects D (within the range), shows its month; MCN_SELCHANGE, and MCN_SELECT when Chosen.
void Choose(HWND Wnd, TDateTime D, bool Chosen) {
    TCal* C = Get(Wnd);
    if (!C) return;
    C->Sel = Clamp(*C, std::floor(D));
    ShowMonthOf(*C, C->Sel);
    InvalidateRect(Wnd, nullptr, TRUE);
    Notify(*C, MCN_SELCHANGE);
    if (Chosen && (C = Get(Wnd))) Notify(*C, MCN_SELECT);
}

void Paint(TCal& C, HDC Dc) {
    const TGeometry G = Geometry(C);
    RECT Client;
    GetClientRect(C.Wnd, &Client);
    auto Fill = [&](RECT R, COLORREF Col) {
        HBRUSH B = CreateSolidBrush(Col);
        FillRect(Dc, &R, B);
        DeleteObject(B);
    };
    Fill(Client, Colour(C, MCSC_MONTHBK));
    HGDIOBJ OldFont = SelectObject(Dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(Dc, TRANSPARENT);
    // Title with the arrows.
    Fill(RECT{2, 2, Client.Right - 2, G.TitleH}, Colour(C, MCSC_TITLEBK));
    SetTextColor(Dc, Colour(C, MCSC_TITLETEXT));
    const String Title = FormatSettings.LongMonthNames[C.ViewMonth - 1] + u" " + IntToStr(C.ViewYear);
    RECT T{2, 2, Client.Right - 2, G.TitleH};
    DrawText(Dc, Title.c_str(), int(Title.size()), &T, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT Prev{6, 4, 6 + G.TitleH - 8, G.TitleH - 2}, Next{Client.Right - 6 - (G.TitleH - 8), 4, Client.Right - 6, G.TitleH - 2};
    DrawFrameControl(Dc, &Prev, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_FLAT);
    DrawFrameControl(Dc, &Next, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_FLAT);
    // Day names.
    SetTextColor(Dc, Colour(C, MCSC_TITLEBK));
    for (int I = 0; I < 7; ++I) {
        RECT R{G.GridX + I * G.CellW, G.NamesY, G.GridX + (I + 1) * G.CellW, G.NamesY + G.Line};
        const String& N = FormatSettings.ShortDayNames[I];
        DrawText(Dc, N.c_str(), int(N.size()), &R, DT_CENTER | DT_SINGLELINE);
    }
    // Days.
    const TDateTime First = FirstCell(C);
    const TDateTime Today = std::floor(C.Today);
    for (int Cell = 0; Cell < 42; ++Cell) {
        const TDateTime D = First + Cell;
        Word Y, M, Day;
        DecodeDate(D, Y, M, Day);
        RECT R{G.GridX + (Cell % 7) * G.CellW, G.GridY + (Cell / 7) * G.CellH, G.GridX + (Cell % 7 + 1) * G.CellW,
               G.GridY + (Cell / 7 + 1) * G.CellH};
        const bool InMonth = M == C.ViewMonth;
        const bool Selected = D == std::floor(C.Sel);
        if (Selected) {
            Fill(R, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(Dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(Dc, InMonth ? Colour(C, MCSC_TEXT) : Colour(C, MCSC_TRAILINGTEXT));
        }
        const String N = IntToStr(Day);
        DrawText(Dc, N.c_str(), int(N.size()), &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (D == Today && !(C.Style() & MCS_NOTODAYCIRCLE)) {
            HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
            FrameRect(Dc, &R, Red);
            DeleteObject(Red);
        }
    }
    if (C.Style() & MCS_WEEKNUMBERS)
        for (int Row = 0; Row < 6; ++Row) {
            Word Y, M, Day;
            DecodeDate(First + Row * 7 + 4, Y, M, Day);   // the week's Thursday decides its number
            const int Week = int(std::floor((First + Row * 7 + 4 - EncodeDate(Y, 1, 1)) / 7)) + 1;
            RECT R{6, G.GridY + Row * G.CellH, G.GridX, G.GridY + (Row + 1) * G.CellH};
            SetTextColor(Dc, Colour(C, MCSC_TRAILINGTEXT));
            const String N = IntToStr(Week);
            DrawText(Dc, N.c_str(), int(N.size()), &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    if (!(C.Style() & MCS_NOTODAY)) {
        SetTextColor(Dc, Colour(C, MCSC_TEXT));
        const String Text = u"Today: " + DateToStr(Today);
        RECT R{G.GridX, G.TodayY, Client.Right - 4, G.TodayY + G.Line};
        DrawText(Dc, Text.c_str(), int(Text.size()), &R, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(Dc, OldFont);
}

void Click(HWND Wnd, POINT P) {
    TCal* C = Get(Wnd);
    if (!C) return;
    RECT Client;
    GetClientRect(Wnd, &Client);
    if (!Client.Contains(P)) {
        // A pop-up calendar closes without a choice when pressed outside.
        if (!(C->Style() & WS_CHILD)) {
            NMHDR H{Wnd, UINT_PTR(GetDlgCtrlID(Wnd)), MCN_DISMISSED};
            if (IsWindow(C->NotifyTo)) SendMessageW(C->NotifyTo, WM_NOTIFY, H.idFrom, reinterpret_cast<LPARAM>(&H));
        }
        return;
    }
    const TGeometry G = Geometry(*C);
    if (P.Y < G.TitleH) {
        const int Step = P.X < G.TitleH ? -1 : P.X >= Client.Right - G.TitleH ? 1 : 0;
        if (!Step) return;
        int M = C->ViewMonth + Step, Y = C->ViewYear;
        if (M < 1) { M = 12; --Y; }
        if (M > 12) { M = 1; ++Y; }
        C->ViewMonth = M;
        C->ViewYear = Y;
        InvalidateRect(Wnd, nullptr, TRUE);
        return;
    }
    if (P.Y >= G.GridY && P.Y < G.GridY + 6 * G.CellH && P.X >= G.GridX && P.X < G.GridX + 7 * G.CellW) {
        const int Cell = (P.Y - G.GridY) / G.CellH * 7 + (P.X - G.GridX) / G.CellW;
        Choose(Wnd, FirstCell(*C) + Cell, true);
        return;
    }
    if (!(C->Style() & MCS_NOTODAY) && P.Y >= G.TodayY && P.Y < G.TodayY + G.Line) Choose(Wnd, C->Today, true);
}

LRESULT CALLBACK_MonthCalWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    TCal* C = Get(Wnd);
    if (!C) {
        if (Msg == WM_NCDESTROY || !IsWindow(Wnd)) return DefWindowProcW(Wnd, Msg, W, L);
        auto New = std::make_unique<TCal>();
        New->Wnd = Wnd;
        New->NotifyTo = GetParent(Wnd);
        if (Msg == WM_NCCREATE && L) New->NotifyTo = reinterpret_cast<const CREATESTRUCTW*>(L)->hwndParent;
        New->Today = std::floor(Date());
        New->Sel = New->Today;
        ShowMonthOf(*New, New->Sel);
        C = New.get();
        Cals()[Wnd] = std::move(New);
    }
    switch (Msg) {
        case MCM_GETCURSEL:
            if (!L) return FALSE;
            *reinterpret_cast<SYSTEMTIME*>(L) = ToSystemTime(C->Sel);
            return TRUE;
        case MCM_SETCURSEL: {
            const auto* St = reinterpret_cast<const SYSTEMTIME*>(L);
            if (!St || !ValidSystemTime(*St)) return FALSE;
            C->Sel = Clamp(*C, std::floor(FromSystemTime(*St)));
            ShowMonthOf(*C, C->Sel);
            InvalidateRect(Wnd, nullptr, TRUE);
            return TRUE;
        }
        case MCM_GETMINREQRECT: {
            if (!L) return FALSE;
            const TGeometry G = Geometry(*C);
            *reinterpret_cast<RECT*>(L) = RECT{0, 0, G.Width, G.Height};
            return TRUE;
        }
        case MCM_SETCOLOR: {
            if (W > MCSC_TRAILINGTEXT) return LRESULT(-1);
            const COLORREF Old = Colour(*C, W);
            C->Colours[W] = COLORREF(L);
            InvalidateRect(Wnd, nullptr, TRUE);
            return LRESULT(Old);
        }
        case MCM_GETCOLOR: return W > MCSC_TRAILINGTEXT ? LRESULT(-1) : LRESULT(Colour(*C, W));
        case MCM_SETTODAY:
            C->Today = L ? std::floor(FromSystemTime(*reinterpret_cast<const SYSTEMTIME*>(L))) : std::floor(Date());
            InvalidateRect(Wnd, nullptr, TRUE);
            return 0;
        case MCM_GETTODAY:
            if (!L) return FALSE;
            *reinterpret_cast<SYSTEMTIME*>(L) = ToSystemTime(C->Today);
            return TRUE;
        case MCM_SETRANGE: {
            const auto* R = reinterpret_cast<const SYSTEMTIME*>(L);
            C->HasMin = (W & GDTR_MIN) && R && ValidSystemTime(R[0]);
            C->HasMax = (W & GDTR_MAX) && R && ValidSystemTime(R[1]);
            if (C->HasMin) C->Min = FromSystemTime(R[0]);
            if (C->HasMax) C->Max = FromSystemTime(R[1]);
            C->Sel = Clamp(*C, C->Sel);
            InvalidateRect(Wnd, nullptr, TRUE);
            return TRUE;
        }
        case MCM_GETRANGE: {
            auto* R = reinterpret_cast<SYSTEMTIME*>(L);
            if (R && C->HasMin) R[0] = ToSystemTime(C->Min);
            if (R && C->HasMax) R[1] = ToSystemTime(C->Max);
            return (C->HasMin ? GDTR_MIN : 0) | (C->HasMax ? GDTR_MAX : 0);
        }
        case WM_PAINT: {
            PAINTSTRUCT Ps;
            HDC Dc = BeginPaint(Wnd, &Ps);
            if (Dc) Paint(*C, Dc);
            EndPaint(Wnd, &Ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: Click(Wnd, POINT{GET_X_LPARAM(L), GET_Y_LPARAM(L)}); return 0;
        case WM_MOUSEACTIVATE: return (C->Style() & WS_CHILD) ? DefWindowProcW(Wnd, Msg, W, L) : MA_NOACTIVATE;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_KEYDOWN: {
            double Step = 0;
            switch (W) {
                case VK_LEFT: Step = -1; break;
                case VK_RIGHT: Step = 1; break;
                case VK_UP: Step = -7; break;
                case VK_DOWN: Step = 7; break;
                case VK_PRIOR: case VK_NEXT: {
                    Word Y, M, D;
                    DecodeDate(C->Sel, Y, M, D);
                    int Mo = M + (W == VK_NEXT ? 1 : -1), Yr = Y;
                    if (Mo < 1) { Mo = 12; --Yr; }
                    if (Mo > 12) { Mo = 1; ++Yr; }
                    Choose(Wnd, EncodeDate(Word(Yr), Word(Mo), std::min(D, DaysInAMonth(Word(Yr), Word(Mo)))), false);
                    return 0;
                }
                case VK_RETURN: Choose(Wnd, C->Sel, true); return 0;
                default: return 0;
            }
            Choose(Wnd, C->Sel + Step, false);
            return 0;
        }
        case WM_NCDESTROY:
            Cals().erase(Wnd);
            return DefWindowProcW(Wnd, Msg, W, L);
        default: return DefWindowProcW(Wnd, Msg, W, L);
    }
}
}  // namespace
}  // namespace DateCtl

void EnsureMonthCalClass() {
    WNDCLASSEXW C;
    if (GetClassInfoExW(nullptr, MonthCalClassName, &C)) return;
    C = WNDCLASSEXW();
    C.style = CS_DBLCLKS;
    C.lpfnWndProc = &DateCtl::CALLBACK_MonthCalWndProc;
    C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    C.lpszClassName = MonthCalClassName;
    RegisterClassExW(&C);
}
