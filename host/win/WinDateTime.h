#pragma once
// The date and time picker ("SysDateTimePick32") and the month calendar ("SysMonthCal32"): their
// styles, DTM_/MCM_ messages and DTN_/MCN_ notifications. The picker shows a date or a time in
// fields that digits and arrow keys edit, an optional check box, and drops a month calendar down
// (or shows up-down buttons).
#include "host/win/WinUser.h"

void EnsureDateTimePickClass();
void EnsureMonthCalClass();
inline constexpr const char16_t* DateTimePickClassName = u"SysDateTimePick32";
inline constexpr const char16_t* MonthCalClassName = u"SysMonthCal32";

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// ---- picker styles
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
constexpr DWORD DTS_APPCANPARSE = 0x0010;
constexpr DWORD DTS_RIGHTALIGN = 0x0020;

// ---- picker messages
constexpr UINT DTM_FIRST = 0x1000;
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
constexpr UINT DTM_GETRANGE = DTM_FIRST + 3;
constexpr UINT DTM_SETRANGE = DTM_FIRST + 4;
constexpr UINT DTM_SETMCCOLOR = DTM_FIRST + 6;
constexpr UINT DTM_GETMCCOLOR = DTM_FIRST + 7;
constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8;
constexpr UINT DTM_SETMCFONT = DTM_FIRST + 9;
constexpr UINT DTM_GETMCFONT = DTM_FIRST + 10;
constexpr UINT DTM_SETMCSTYLE = DTM_FIRST + 11;
constexpr UINT DTM_GETMCSTYLE = DTM_FIRST + 12;
constexpr UINT DTM_CLOSEMONTHCAL = DTM_FIRST + 13;
constexpr UINT DTM_SETFORMATW = DTM_FIRST + 50;
constexpr UINT DTM_SETFORMAT = DTM_SETFORMATW;

constexpr WPARAM GDT_ERROR = WPARAM(-1);
constexpr WPARAM GDT_VALID = 0;
constexpr WPARAM GDT_NONE = 1;
constexpr WPARAM GDTR_MIN = 0x0001;
constexpr WPARAM GDTR_MAX = 0x0002;

// ---- picker notifications (WM_NOTIFY to the parent)
constexpr UINT DTN_FIRST = UINT(-740);
constexpr UINT DTN_FIRST2 = UINT(-753);
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST2 - 6;   // NMDATETIMECHANGE
constexpr UINT DTN_USERSTRINGW = DTN_FIRST - 5;       // NMDATETIMESTRINGW
constexpr UINT DTN_DROPDOWN = DTN_FIRST2 - 1;
constexpr UINT DTN_CLOSEUP = DTN_FIRST2;

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags = GDT_VALID;   // GDT_VALID or GDT_NONE (the check box cleared)
    SYSTEMTIME st;
};

struct NMDATETIMESTRINGW {
    NMHDR nmhdr;
    LPCWSTR pszUserString = nullptr;
    SYSTEMTIME st;
    DWORD dwFlags = GDT_VALID;
};

// ---- month calendar styles, messages, notifications
constexpr DWORD MCS_DAYSTATE = 0x0001;
constexpr DWORD MCS_MULTISELECT = 0x0002;
constexpr DWORD MCS_WEEKNUMBERS = 0x0004;
constexpr DWORD MCS_NOTODAYCIRCLE = 0x0008;
constexpr DWORD MCS_NOTODAY = 0x0010;

constexpr UINT MCM_FIRST = 0x1000;
constexpr UINT MCM_GETCURSEL = MCM_FIRST + 1;
constexpr UINT MCM_SETCURSEL = MCM_FIRST + 2;
constexpr UINT MCM_GETMINREQRECT = MCM_FIRST + 9;
constexpr UINT MCM_SETCOLOR = MCM_FIRST + 10;
constexpr UINT MCM_GETCOLOR = MCM_FIRST + 11;
constexpr UINT MCM_SETTODAY = MCM_FIRST + 12;
constexpr UINT MCM_GETTODAY = MCM_FIRST + 13;
constexpr UINT MCM_GETRANGE = MCM_FIRST + 17;
constexpr UINT MCM_SETRANGE = MCM_FIRST + 18;

constexpr WPARAM MCSC_BACKGROUND = 0;
constexpr WPARAM MCSC_TEXT = 1;
constexpr WPARAM MCSC_TITLEBK = 2;
constexpr WPARAM MCSC_TITLETEXT = 3;
constexpr WPARAM MCSC_MONTHBK = 4;
constexpr WPARAM MCSC_TRAILINGTEXT = 5;

constexpr UINT MCN_FIRST = UINT(-746);
constexpr UINT MCN_SELCHANGE = MCN_FIRST - 3;   // NMSELCHANGE
constexpr UINT MCN_SELECT = MCN_FIRST;          // NMSELCHANGE

struct NMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
};
