// The "SysDateTimePick32" window class: a date or a time shown in fields from a format picture
// (d dd ddd dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss t tt, 'quoted' literals), edited a
// field at a time by digits and arrow keys, with an optional check box, and a month calendar
// that drops down (or up-down buttons).
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>
#include "host/rtl/DateFormat.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"
#include "host/win/DateTimeInternal.h"
#include "host/win/Windows.h"

namespace DateCtl {
namespace {

enum TFieldKind : uint8_t { fkLiteral, fkDay, fkDayName, fkMonth, fkYear, fkHour12, fkHour24, fkMinute, fkSecond, fkAmPm };

struct TField {
    TFieldKind Kind = fkLiteral;
    int Width = 0;      // letters in the picture (dd: 2, MMMM: 4 ...)
    String Literal;
    bool Editable() const { return Kind != fkLiteral && Kind != fkDayName; }
};

struct TPicker {
    HWND Wnd = nullptr;
    TDateTime Value = 0;
    bool Checked = true;
    bool HasMin = false, HasMax = false;
    TDateTime Min = 0, Max = 0;
    String Format;                 // empty: the style's own
    std::vector<TField> Fields;
    int Cur = -1;                  // the field being edited
    String Typed;                  // digits typed into the current field
    bool Focused = false;
    HWND Calendar = nullptr;
    bool Dropped = false;
    HFONT Font = nullptr;
    HFONT CalFont = nullptr;
    DWORD CalStyle = 0;
    COLORREF CalColours[6] = {CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT};
    DWORD Style() const { return DWORD(GetWindowLongPtrW(Wnd, GWL_STYLE)); }
    bool Time() const { return (Style() & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }
    bool UpDown() const { return (Style() & DTS_UPDOWN) != 0; }
    bool ShowNone() const { return (Style() & DTS_SHOWNONE) != 0; }
};

std::map<HWND, std::unique_ptr<TPicker>>& Pickers() {
    static std::map<HWND, std::unique_ptr<TPicker>> M;
    return M;
}

TPicker* Get(HWND Wnd) {
    auto It = Pickers().find(Wnd);
    return It == Pickers().end() ? nullptr : It->second.get();
}

// The locale's formats in the picture letters: months M, minutes m, the day period tt.
String PictureOfLocale(bool Time, bool Long) {
    if (Time) {
        String F = FormatSettings.LongTimeFormat, Out;
        const bool AmPm = UpperCase(F).find(u"AMPM") != String::npos || LowerCase(F).find(u"am/pm") != String::npos;
        for (size_t I = 0; I < F.size(); ++I) {
            const Char C = F[I];
            if ((C == u'a' || C == u'A') && UpperCase(F.substr(I, 4)) == u"AMPM") { Out += u"tt"; I += 3; continue; }
            if ((C == u'a' || C == u'A') && LowerCase(F.substr(I, 5)) == u"am/pm") { Out += u"tt"; I += 4; continue; }
            if (C == u'n' || C == u'N') Out += u'm';
            else if (C == u'h' || C == u'H') Out += AmPm ? u'h' : u'H';
            else if (C == u':') Out += FormatSettings.TimeSeparator;
            else Out += C;
        }
        return Out;
    }
    if (Long) return u"dddd, MMMM dd, yyyy";
    String F = FormatSettings.ShortDateFormat, Out;
    for (Char C : F) {
        if (C == u'm' || C == u'M') Out += u'M';
        else if (C == u'/') Out += FormatSettings.DateSeparator;
        else Out += C;
    }
    return Out;
}

std::vector<TField> ParsePicture(const String& P) {
    std::vector<TField> Out;
    auto Literal = [&](const String& S) {
        if (!Out.empty() && Out.back().Kind == fkLiteral) Out.back().Literal += S;
        else Out.push_back(TField{fkLiteral, 0, S});
    };
    for (size_t I = 0; I < P.size();) {
        const Char C = P[I];
        if (C == u'\'') {
            const size_t End = P.find(u'\'', I + 1);
            Literal(P.substr(I + 1, (End == String::npos ? P.size() : End) - I - 1));
            I = End == String::npos ? P.size() : End + 1;
            continue;
        }
        size_t N = 1;
        while (I + N < P.size() && P[I + N] == C) ++N;
        TField F;
        F.Width = int(N);
        switch (C) {
            case u'd': F.Kind = N >= 3 ? fkDayName : fkDay; break;
            case u'M': F.Kind = fkMonth; break;
            case u'y': F.Kind = fkYear; break;
            case u'h': F.Kind = fkHour12; break;
            case u'H': F.Kind = fkHour24; break;
            case u'm': F.Kind = fkMinute; break;
            case u's': F.Kind = fkSecond; break;
            case u't': F.Kind = fkAmPm; break;
            default: Literal(P.substr(I, N)); I += N; continue;
        }
        Out.push_back(F);
        I += N;
    }
    return Out;
}

void Reformat(TPicker& P) {
    P.Fields = ParsePicture(P.Format.empty() ? PictureOfLocale(P.Time(), (P.Style() & DTS_LONGDATEFORMAT) != 0) : P.Format);
    P.Cur = -1;
    for (size_t I = 0; I < P.Fields.size() && P.Cur < 0; ++I)
        if (P.Fields[I].Editable()) P.Cur = int(I);
}

String Pad(int V, int Width) {
    String S = IntToStr(V);
    while (int(S.size()) < Width) S = u"0" + S;
    return S;
}

String FieldText(const TPicker& P, const TField& F) {
    Word Y, M, D, Dow, H, Mi, S, Ms;
    DecodeDateFully(P.Value, Y, M, D, Dow);
    DecodeTime(P.Value, H, Mi, S, Ms);
    switch (F.Kind) {
        case fkLiteral: return F.Literal;
        case fkDay: return Pad(D, F.Width);
        case fkDayName: return F.Width == 3 ? FormatSettings.ShortDayNames[Dow - 1] : FormatSettings.LongDayNames[Dow - 1];
        case fkMonth:
            if (F.Width == 3) return FormatSettings.ShortMonthNames[M - 1];
            if (F.Width >= 4) return FormatSettings.LongMonthNames[M - 1];
            return Pad(M, F.Width);
        case fkYear: return F.Width <= 2 ? Pad(Y % 100, 2) : Pad(Y, 4);
        case fkHour12: return Pad(H % 12 == 0 ? 12 : H % 12, F.Width);
        case fkHour24: return Pad(H, F.Width);
        case fkMinute: return Pad(Mi, F.Width);
        case fkSecond: return Pad(S, F.Width);
        case fkAmPm: {
            const String T = H < 12 ? FormatSettings.TimeAMString : FormatSettings.TimePMString;
            return F.Width == 1 ? T.substr(0, 1) : T;
        }
    }
    return String();
}

int CheckWidth(const TPicker& P) { return P.ShowNone() ? 18 : 0; }
int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

RECT ButtonRect(const TPicker& P) {
    RECT R;
    GetClientRect(P.Wnd, &R);
    return RECT{R.Right - ButtonWidth(), 0, R.Right, R.Bottom};
}

// The fields' rectangles as laid out in the client area.
std::vector<RECT> FieldRects(const TPicker& P, HDC Dc) {
    std::vector<RECT> Out;
    RECT Client;
    GetClientRect(P.Wnd, &Client);
    int X = 2 + CheckWidth(P);
    for (const TField& F : P.Fields) {
        const String T = FieldText(P, F);
        SIZE S{};
        GetTextExtentPoint32(Dc, T.c_str(), int(T.size()), &S);
        Out.push_back(RECT{X, 1, X + S.cx, Client.Bottom - 1});
        X += S.cx;
    }
    return Out;
}

TDateTime Clamp(const TPicker& P, TDateTime V) {
    if (P.HasMin && V < P.Min) V = P.Min;
    if (P.HasMax && V > P.Max) V = P.Max;
    return V;
}

void NotifyChange(TPicker& P) {
    NMDATETIMECHANGE N;
    N.nmhdr.hwndFrom = P.Wnd;
    N.nmhdr.idFrom = UINT_PTR(GetDlgCtrlID(P.Wnd));
    N.nmhdr.code = DTN_DATETIMECHANGE;
    N.dwFlags = P.Checked ? DWORD(GDT_VALID) : DWORD(GDT_NONE);
    N.st = ToSystemTime(P.Value);
    if (HWND Parent = GetParent(P.Wnd)) SendMessageW(Parent, WM_NOTIFY, N.nmhdr.idFrom, reinterpret_cast<LPARAM>(&N));
}

void NotifyCode(TPicker& P, UINT Code) {
    NMHDR H{P.Wnd, UINT_PTR(GetDlgCtrlID(P.Wnd)), Code};
    if (HWND Parent = GetParent(P.Wnd)) SendMessageW(Parent, WM_NOTIFY, H.idFrom, reinterpret_cast<LPARAM>(&H));
}

// A new value from the user: clamped, shown, reported when it changed.
void SetByUser(HWND Wnd, TDateTime V) {
    TPicker* P = Get(Wnd);
    if (!P) return;
    V = Clamp(*P, V);
    if (V == P->Value && P->Checked) return;
    P->Value = V;
    P->Checked = true;
    InvalidateRect(Wnd, nullptr, TRUE);
    NotifyChange(*P);
}

// The value with field F set to N (days kept within the month).
TDateTime WithField(const TPicker& P, TFieldKind Kind, int N) {
    Word Y, M, D, H, Mi, S, Ms;
    DecodeDate(P.Value, Y, M, D);
    DecodeTime(P.Value, H, Mi, S, Ms);
    int Yr = Y, Mo = M, Dy = D, Hr = H, Mn = Mi, Sc = S;
    switch (Kind) {
        case fkDay: Dy = N; break;
        case fkMonth: Mo = N; break;
        case fkYear: Yr = N; break;
        case fkHour12: case fkHour24: Hr = N; break;
        case fkMinute: Mn = N; break;
        case fkSecond: Sc = N; break;
        case fkAmPm: Hr = N; break;
        default: break;
    }
    Yr = std::clamp(Yr, 1601, 9999);
    Mo = std::clamp(Mo, 1, 12);
    Dy = std::clamp(Dy, 1, int(DaysInAMonth(Word(Yr), Word(Mo))));
    return EncodeDate(Word(Yr), Word(Mo), Word(Dy)) + EncodeTime(Word(Hr), Word(Mn), Word(Sc), 0);
}

// The field's value range and current value.
void Range(const TPicker& P, TFieldKind Kind, int& Lo, int& Hi, int& Now) {
    Word Y, M, D, H, Mi, S, Ms;
    DecodeDate(P.Value, Y, M, D);
    DecodeTime(P.Value, H, Mi, S, Ms);
    switch (Kind) {
        case fkDay: Lo = 1; Hi = DaysInAMonth(Y, M); Now = D; break;
        case fkMonth: Lo = 1; Hi = 12; Now = M; break;
        case fkYear: Lo = 1601; Hi = 9999; Now = Y; break;
        case fkHour12: case fkHour24: Lo = 0; Hi = 23; Now = H; break;
        case fkMinute: Lo = 0; Hi = 59; Now = Mi; break;
        case fkSecond: Lo = 0; Hi = 59; Now = S; break;
        default: Lo = 0; Hi = 23; Now = H; break;
    }
}

void Step(HWND Wnd, int Delta) {
    TPicker* P = Get(Wnd);
    if (!P || P->Cur < 0) return;
    const TFieldKind Kind = P->Fields[size_t(P->Cur)].Kind;
    int Lo, Hi, Now;
    Range(*P, Kind, Lo, Hi, Now);
    int N;
    if (Kind == fkAmPm) N = (Now + 12) % 24;
    else N = Now + Delta > Hi ? Lo : Now + Delta < Lo ? Hi : Now + Delta;   // wraps
    P->Typed.clear();
    SetByUser(Wnd, WithField(*P, Kind, N));
}

void MoveField(TPicker& P, int Dir) {
    P.Typed.clear();
    for (int I = P.Cur + Dir; I >= 0 && I < int(P.Fields.size()); I += Dir)
        if (P.Fields[size_t(I)].Editable()) {
            P.Cur = I;
            break;
        }
    InvalidateRect(P.Wnd, nullptr, TRUE);
}

// A digit into the current field: two digits (four for years) fill it, or one that no second
// digit could follow; then the next field.
void Digit(HWND Wnd, Char C) {
    TPicker* P = Get(Wnd);
    if (!P || P->Cur < 0) return;
    const TField F = P->Fields[size_t(P->Cur)];
    if (F.Kind == fkAmPm || F.Kind == fkDayName) return;
    P->Typed += C;
    int Lo, Hi, Now;
    Range(*P, F.Kind, Lo, Hi, Now);
    int N = StrToIntDef(P->Typed, 0);
    const size_t Need = F.Kind == fkYear && F.Width > 2 ? 4 : 2;
    if (F.Kind == fkYear && F.Width <= 2 && P->Typed.size() == 2) N += (Now / 100) * 100;
    if (F.Kind == fkHour12) {
        const bool Pm = Now >= 12;
        if (N == 12) N = 0;
        if (Pm) N += 12;
        Hi = 23;
    }
    const bool Full = P->Typed.size() >= Need || (F.Kind != fkYear && N * 10 > Hi);
    if (F.Kind != fkYear || Full) SetByUser(Wnd, WithField(*P, F.Kind, std::clamp(N, F.Kind == fkYear ? 1601 : Lo, F.Kind == fkYear ? 9999 : Hi)));
    if (!(P = Get(Wnd))) return;
    if (Full) MoveField(*P, 1);
    else InvalidateRect(Wnd, nullptr, TRUE);
}

void CloseCalendar(HWND Wnd) {
    TPicker* P = Get(Wnd);
    if (!P || !P->Dropped) return;
    P->Dropped = false;
    if (GetCapture() == P->Calendar) ReleaseCapture();
    const HWND Cal = P->Calendar;
    P->Calendar = nullptr;
    DestroyWindow(Cal);
    InvalidateRect(Wnd, nullptr, TRUE);
    if ((P = Get(Wnd))) NotifyCode(*P, DTN_CLOSEUP);
}

void DropCalendar(HWND Wnd) {
    TPicker* P = Get(Wnd);
    if (!P || P->Dropped || P->UpDown() || P->Time()) return;
    EnsureMonthCalClass();
    P->Calendar = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MonthCalClassName, u"", WS_POPUP | WS_BORDER | P->CalStyle, 0, 0,
                                  10, 10, Wnd, nullptr, nullptr, nullptr);
    if (!P->Calendar) return;
    P->Dropped = true;
    for (WPARAM I = 0; I < 6; ++I)
        if (P->CalColours[I] != CLR_DEFAULT) SendMessageW(P->Calendar, MCM_SETCOLOR, I, LPARAM(P->CalColours[I]));
    SYSTEMTIME Range[2] = {ToSystemTime(P->Min), ToSystemTime(P->Max)};
    SendMessageW(P->Calendar, MCM_SETRANGE, (P->HasMin ? GDTR_MIN : 0) | (P->HasMax ? GDTR_MAX : 0), reinterpret_cast<LPARAM>(Range));
    const SYSTEMTIME St = ToSystemTime(P->Value);
    SendMessageW(P->Calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&St));
    NotifyCode(*P, DTN_DROPDOWN);   // the parent may change the calendar now (DTM_GETMONTHCAL)
    if (!(P = Get(Wnd)) || !P->Calendar) return;
    RECT Need{}, W;
    SendMessageW(P->Calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&Need));
    GetWindowRect(Wnd, &W);
    const int Cx = Need.Width() + 2, Cy = Need.Height() + 2;
    MONITORINFO Info;
    GetMonitorInfoW(MonitorFromPoint(POINT{W.Left, W.Bottom}, MONITOR_DEFAULTTONEAREST), &Info);
    int Y = W.Bottom;
    if (Y + Cy > Info.rcWork.Bottom) Y = W.Top - Cy;
    const int X = (P->Style() & DTS_RIGHTALIGN) ? W.Right - Cx : W.Left;
    SetWindowPos(P->Calendar, HWND_TOPMOST, X, Y, Cx, Cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetCapture(P->Calendar);
    InvalidateRect(Wnd, nullptr, TRUE);
}

void Paint(TPicker& P, HDC Dc) {
    RECT Client;
    GetClientRect(P.Wnd, &Client);
    const bool Enabled = IsWindowEnabled(P.Wnd);
    HWND Parent = GetParent(P.Wnd);
    SetTextColor(Dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(Dc, GetSysColor(COLOR_WINDOW));
    HBRUSH Back = Parent ? reinterpret_cast<HBRUSH>(SendMessageW(Parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(Dc),
                                                                  reinterpret_cast<LPARAM>(P.Wnd)))
                         : nullptr;
    const COLORREF Text = GetTextColor(Dc);
    FillRect(Dc, &Client, Back ? Back : GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ OldFont = SelectObject(Dc, P.Font ? HGDIOBJ(P.Font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(Dc, TRANSPARENT);
    if (P.ShowNone()) {
        RECT Box{3, (Client.Bottom - 13) / 2, 16, (Client.Bottom - 13) / 2 + 13};
        DrawFrameControl(Dc, &Box, DFC_BUTTON, DFCS_BUTTONCHECK | (P.Checked ? DFCS_CHECKED : 0) | (Enabled ? 0 : DFCS_INACTIVE));
    }
    const std::vector<RECT> Rects = FieldRects(P, Dc);
    const bool Grey = !Enabled || !P.Checked;
    for (size_t I = 0; I < P.Fields.size(); ++I) {
        RECT R = Rects[I];
        const String T = FieldText(P, P.Fields[I]);
        const bool Current = int(I) == P.Cur && P.Focused && !P.Dropped && P.Checked;
        if (Current) {
            HBRUSH H = GetSysColorBrush(COLOR_HIGHLIGHT);
            FillRect(Dc, &R, H);
            SetTextColor(Dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(Dc, Grey ? GetSysColor(COLOR_GRAYTEXT) : Text);
        }
        DrawText(Dc, T.c_str(), int(T.size()), &R, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    RECT B = ButtonRect(P);
    if (P.UpDown() || P.Time()) {
        RECT Up{B.Left, B.Top, B.Right, (B.Top + B.Bottom) / 2}, Down{B.Left, (B.Top + B.Bottom) / 2, B.Right, B.Bottom};
        DrawFrameControl(Dc, &Up, DFC_SCROLL, DFCS_SCROLLUP | (Enabled ? 0 : DFCS_INACTIVE));
        DrawFrameControl(Dc, &Down, DFC_SCROLL, DFCS_SCROLLDOWN | (Enabled ? 0 : DFCS_INACTIVE));
    } else {
        DrawFrameControl(Dc, &B, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (P.Dropped ? DFCS_PUSHED | DFCS_FLAT : 0) | (Enabled ? 0 : DFCS_INACTIVE));
    }
    SelectObject(Dc, OldFont);
}

bool Key(HWND Wnd, WORD K, bool Alt) {
    TPicker* P = Get(Wnd);
    if (!P) return false;
    if (P->Dropped) {
        if (K == VK_ESCAPE || (Alt && (K == VK_UP || K == VK_DOWN)) || K == VK_F4) {
            CloseCalendar(Wnd);
            return true;
        }
        SendMessageW(P->Calendar, WM_KEYDOWN, K, 0);   // arrows, pages and Return choose in the calendar
        return true;
    }
    if (K == VK_F4 || (Alt && K == VK_DOWN)) {
        DropCalendar(Wnd);
        return true;
    }
    switch (K) {
        case VK_LEFT: MoveField(*P, -1); return true;
        case VK_RIGHT: MoveField(*P, 1); return true;
        case VK_UP: Step(Wnd, 1); return true;
        case VK_DOWN: Step(Wnd, -1); return true;
        case VK_PRIOR: Step(Wnd, 5); return true;
        case VK_NEXT: Step(Wnd, -5); return true;
        case VK_HOME: case VK_END: {
            if (P->Cur < 0) return true;
            int Lo, Hi, Now;
            Range(*P, P->Fields[size_t(P->Cur)].Kind, Lo, Hi, Now);
            SetByUser(Wnd, WithField(*P, P->Fields[size_t(P->Cur)].Kind, K == VK_HOME ? Lo : Hi));
            return true;
        }
        default: return false;
    }
}

void Click(HWND Wnd, POINT Pt) {
    TPicker* P = Get(Wnd);
    if (!P) return;
    if (GetFocus() != Wnd) SetFocus(Wnd);
    if (!(P = Get(Wnd))) return;
    if (P->ShowNone() && Pt.X < CheckWidth(*P)) {
        P->Checked = !P->Checked;
        InvalidateRect(Wnd, nullptr, TRUE);
        NotifyChange(*P);
        return;
    }
    const RECT B = ButtonRect(*P);
    if (B.Contains(Pt)) {
        if (P->UpDown() || P->Time()) Step(Wnd, Pt.Y < (B.Top + B.Bottom) / 2 ? 1 : -1);
        else if (P->Dropped) CloseCalendar(Wnd);
        else DropCalendar(Wnd);
        return;
    }
    HDC Dc = GetDC(Wnd);
    HGDIOBJ Old = SelectObject(Dc, P->Font ? HGDIOBJ(P->Font) : GetStockObject(DEFAULT_GUI_FONT));
    const std::vector<RECT> Rects = FieldRects(*P, Dc);
    SelectObject(Dc, Old);
    ReleaseDC(Wnd, Dc);
    for (size_t I = 0; I < Rects.size(); ++I)
        if (P->Fields[I].Editable() && Pt.X >= Rects[I].Left && Pt.X < Rects[I].Right) {
            P->Cur = int(I);
            P->Typed.clear();
            InvalidateRect(Wnd, nullptr, TRUE);
        }
}

LRESULT CALLBACK_PickerWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    TPicker* P = Get(Wnd);
    if (!P) {
        if (Msg == WM_NCDESTROY || !IsWindow(Wnd)) return DefWindowProcW(Wnd, Msg, W, L);
        auto New = std::make_unique<TPicker>();
        New->Wnd = Wnd;
        New->Value = Now();
        P = New.get();
        Pickers()[Wnd] = std::move(New);
        Reformat(*P);
    }
    switch (Msg) {
        case DTM_GETSYSTEMTIME:
            if (!L) return GDT_ERROR;
            *reinterpret_cast<SYSTEMTIME*>(L) = ToSystemTime(P->Value);
            return P->Checked ? GDT_VALID : GDT_NONE;
        case DTM_SETSYSTEMTIME: {
            if (W == GDT_NONE) {
                if (!P->ShowNone()) return FALSE;
                P->Checked = false;
            } else {
                const auto* St = reinterpret_cast<const SYSTEMTIME*>(L);
                if (!St || !ValidSystemTime(*St)) return FALSE;
                P->Value = Clamp(*P, FromSystemTime(*St));
                P->Checked = true;
            }
            InvalidateRect(Wnd, nullptr, TRUE);
            return TRUE;
        }
        case DTM_GETRANGE: {
            auto* R = reinterpret_cast<SYSTEMTIME*>(L);
            if (R && P->HasMin) R[0] = ToSystemTime(P->Min);
            if (R && P->HasMax) R[1] = ToSystemTime(P->Max);
            return (P->HasMin ? GDTR_MIN : 0) | (P->HasMax ? GDTR_MAX : 0);
        }
        case DTM_SETRANGE: {
            const auto* R = reinterpret_cast<const SYSTEMTIME*>(L);
            P->HasMin = (W & GDTR_MIN) && R && ValidSystemTime(R[0]);
            P->HasMax = (W & GDTR_MAX) && R && ValidSystemTime(R[1]);
            if (P->HasMin) P->Min = FromSystemTime(R[0]);
            if (P->HasMax) P->Max = FromSystemTime(R[1]);
            P->Value = Clamp(*P, P->Value);
            InvalidateRect(Wnd, nullptr, TRUE);
            return TRUE;
        }
        case DTM_SETFORMATW:
            P->Format = L ? String(reinterpret_cast<LPCWSTR>(L)) : String();
            Reformat(*P);
            InvalidateRect(Wnd, nullptr, TRUE);
            return TRUE;
        case DTM_GETMONTHCAL: return reinterpret_cast<LRESULT>(P->Dropped ? P->Calendar : nullptr);
        case DTM_SETMCCOLOR: {
            if (W > MCSC_TRAILINGTEXT) return LRESULT(-1);
            const COLORREF Old = P->CalColours[W];
            P->CalColours[W] = COLORREF(L);
            if (P->Calendar) SendMessageW(P->Calendar, MCM_SETCOLOR, W, L);
            return LRESULT(Old);
        }
        case DTM_GETMCCOLOR: return W > MCSC_TRAILINGTEXT ? LRESULT(-1) : LRESULT(P->CalColours[W]);
        case DTM_SETMCFONT: P->CalFont = reinterpret_cast<HFONT>(W); return 0;
        case DTM_GETMCFONT: return reinterpret_cast<LRESULT>(P->CalFont);
        case DTM_SETMCSTYLE: {
            const DWORD Old = P->CalStyle;
            P->CalStyle = DWORD(L);
            return LRESULT(Old);
        }
        case DTM_GETMCSTYLE: return LRESULT(P->CalStyle);
        case DTM_CLOSEMONTHCAL: CloseCalendar(Wnd); return 0;
        case WM_GETTEXT: case WM_GETTEXTLENGTH: {
            // The text the picker shows: its fields as they are drawn.
            String T;
            for (const TField& F : P->Fields) T += FieldText(*P, F);
            if (Msg == WM_GETTEXTLENGTH) return LRESULT(T.size());
            if (W == 0 || !L) return 0;
            const size_t N = std::min(T.size(), size_t(W) - 1);
            auto* Out = reinterpret_cast<char16_t*>(L);
            std::copy_n(T.begin(), N, Out);
            Out[N] = 0;
            return LRESULT(N);
        }
        case WM_NOTIFY: {
            const auto* H = reinterpret_cast<const NMHDR*>(L);
            if (!H || H->hwndFrom != P->Calendar) return 0;
            if (H->code == MCN_SELECT) {
                const auto* S = reinterpret_cast<const NMSELCHANGE*>(L);
                Word Hh, Mi, Ss, Ms;
                DecodeTime(P->Value, Hh, Mi, Ss, Ms);
                const TDateTime Day = std::floor(FromSystemTime(S->stSelStart));
                CloseCalendar(Wnd);
                SetByUser(Wnd, Day + EncodeTime(Hh, Mi, Ss, Ms));
            } else if (H->code == MCN_DISMISSED) {
                CloseCalendar(Wnd);
            }
            return 0;
        }
        case WM_STYLECHANGED: Reformat(*P); InvalidateRect(Wnd, nullptr, TRUE); return 0;
        case WM_PAINT: {
            PAINTSTRUCT Ps;
            HDC Dc = BeginPaint(Wnd, &Ps);
            if (Dc) Paint(*P, Dc);
            EndPaint(Wnd, &Ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT: P->Font = reinterpret_cast<HFONT>(W); if (L) InvalidateRect(Wnd, nullptr, TRUE); return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(P->Font);
        case WM_SETFOCUS: P->Focused = true; InvalidateRect(Wnd, nullptr, TRUE); return 0;
        case WM_KILLFOCUS:
            P->Focused = false;
            P->Typed.clear();
            CloseCalendar(Wnd);
            InvalidateRect(Wnd, nullptr, TRUE);
            return 0;
        case WM_ENABLE: InvalidateRect(Wnd, nullptr, TRUE); return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (P->Dropped ? DLGC_WANTALLKEYS : 0);
        case WM_KEYDOWN: case WM_SYSKEYDOWN: {
            const bool Alt = Msg == WM_SYSKEYDOWN || (GetKeyState(VK_MENU) & 0x8000);
            if (Key(Wnd, WORD(W), Alt)) return 0;
            return Msg == WM_SYSKEYDOWN ? DefWindowProcW(Wnd, Msg, W, L) : 0;
        }
        case WM_CHAR:
            if (W >= u'0' && W <= u'9' && !P->Dropped) Digit(Wnd, Char(W));
            else if (W == u' ' && P->ShowNone() && !P->Dropped) {
                P->Checked = !P->Checked;
                InvalidateRect(Wnd, nullptr, TRUE);
                NotifyChange(*P);
            }
            return 0;
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: Click(Wnd, POINT{GET_X_LPARAM(L), GET_Y_LPARAM(L)}); return 0;
        case WM_SIZE: InvalidateRect(Wnd, nullptr, TRUE); return 0;
        case WM_DESTROY:
            if (P->Calendar) DestroyWindow(P->Calendar);
            return 0;
        case WM_NCDESTROY:
            Pickers().erase(Wnd);
            return DefWindowProcW(Wnd, Msg, W, L);
        default: return DefWindowProcW(Wnd, Msg, W, L);
    }
}
}  // namespace
}  // namespace DateCtl

void EnsureDateTimePickClass() {
    WNDCLASSEXW C;
    if (GetClassInfoExW(nullptr, DateTimePickClassName, &C)) return;
    EnsureMonthCalClass();
    C = WNDCLASSEXW();
    C.style = CS_DBLCLKS;
    C.lpfnWndProc = &DateCtl::CALLBACK_PickerWndProc;
    C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    C.lpszClassName = DateTimePickClassName;
    RegisterClassExW(&C);
}
