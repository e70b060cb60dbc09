#pragma once
// The rich edit control ("RICHEDIT50W", also registered as "RichEdit20W"): text with character
// formats (face, size, bold, italic, underline, strike-out, colours, baseline offset, sub- and
// superscript), RTF read and written through streams, and the EM_ messages and EN_ notifications
// of a rich edit. Paragraphs end with a carriage return inside the control; WM_GETTEXT gives
// CR LF. Character positions count one unit a paragraph end.
#include "host/win/WinEdit.h"
#include "host/win/WinMessages.h"

inline constexpr const char16_t* RichEditClassName = u"RICHEDIT50W";
inline constexpr const char16_t* RichEdit20ClassName = u"RichEdit20W";
void EnsureRichEditClass();

// ---- messages
constexpr UINT EM_CANPASTE = WM_USER + 50;
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXLINEFROMCHAR = WM_USER + 54;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
constexpr UINT EM_GETSELTEXT = WM_USER + 62;
constexpr UINT EM_HIDESELECTION = WM_USER + 63;
constexpr UINT EM_REQUESTRESIZE = WM_USER + 65;
constexpr UINT EM_SELECTIONTYPE = WM_USER + 66;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
constexpr UINT EM_STREAMIN = WM_USER + 73;
constexpr UINT EM_FORMATRANGE = WM_USER + 57;
constexpr UINT EM_STREAMOUT = WM_USER + 74;
constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;
constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;

// ---- notifications (WM_NOTIFY) and the event mask
constexpr UINT EN_MSGFILTER = 0x0700;
constexpr UINT EN_REQUESTRESIZE = 0x0701;
constexpr UINT EN_SELCHANGE = 0x0702;
constexpr DWORD ENM_NONE = 0;
constexpr DWORD ENM_CHANGE = 0x1;
constexpr DWORD ENM_UPDATE = 0x2;
constexpr DWORD ENM_SCROLL = 0x4;
constexpr DWORD ENM_KEYEVENTS = 0x10000;
constexpr DWORD ENM_MOUSEEVENTS = 0x20000;
constexpr DWORD ENM_REQUESTRESIZE = 0x40000;
constexpr DWORD ENM_SELCHANGE = 0x80000;

struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;   // -1 with cpMin 0: everything
};
// What EM_FORMATRANGE draws: the characters chrg into rc (twips) of hdc; a zero lParam frees
// the formatting kept from the last call.
struct FORMATRANGE {
    HDC hdc = nullptr;
    HDC hdcTarget = nullptr;
    RECT rc{};
    RECT rcPage{};
    CHARRANGE chrg;
};
struct TEXTRANGE {
    CHARRANGE chrg;
    LPWSTR lpstrText = nullptr;   // receives cpMax - cpMin characters and a zero
};
struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp = 0;
};
struct REQRESIZE {
    NMHDR nmhdr;
    RECT rc;   // the client rectangle the content asks for
};
constexpr WORD SEL_EMPTY = 0;
constexpr WORD SEL_TEXT = 1;
constexpr WORD SEL_MULTICHAR = 4;

// ---- character formats
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_SUBSCRIPT = 0x00030000;   // CFE_SUBSCRIPT | CFE_SUPERSCRIPT
constexpr DWORD CFM_SUPERSCRIPT = CFM_SUBSCRIPT;
constexpr DWORD CFM_WEIGHT = 0x00400000;
constexpr DWORD CFM_BACKCOLOR = 0x04000000;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_OFFSET = 0x10000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFM_EFFECTS = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR | CFM_STRIKEOUT | CFM_PROTECTED;
constexpr DWORD CFE_BOLD = 0x0001;
constexpr DWORD CFE_ITALIC = 0x0002;
constexpr DWORD CFE_UNDERLINE = 0x0004;
constexpr DWORD CFE_STRIKEOUT = 0x0008;
constexpr DWORD CFE_PROTECTED = 0x0010;
constexpr DWORD CFE_SUBSCRIPT = 0x00010000;
constexpr DWORD CFE_SUPERSCRIPT = 0x00020000;
constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_WORD = 0x0002;
constexpr WPARAM SCF_ALL = 0x0004;
constexpr int LF_FACESIZE_RE = 32;

// The wide CHARFORMAT (92 bytes). Heights and offsets are in twips (1/1440 inch); a positive
// yOffset raises the characters above the baseline.
struct CHARFORMATW {
    UINT cbSize = sizeof(CHARFORMATW);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    WCHAR szFaceName[LF_FACESIZE_RE] = {};
};
static_assert(sizeof(CHARFORMATW) == 92, "CHARFORMATW has the platform's size");
using CHARFORMAT = CHARFORMATW;
struct CHARFORMAT2W : CHARFORMATW {
    CHARFORMAT2W() { cbSize = sizeof(CHARFORMAT2W); }
    WORD wWeight = 0;
    SHORT sSpacing = 0;
    COLORREF crBackColor = 0;
    DWORD lcid = 0;
    DWORD dwReserved = 0;
    SHORT sStyle = 0;
    WORD wKerning = 0;
    BYTE bUnderlineType = 0;
    BYTE bAnimation = 0;
    BYTE bRevAuthor = 0;
    BYTE bReserved1 = 0;
};
using CHARFORMAT2 = CHARFORMAT2W;

// ---- paragraph formats (EM_GETPARAFORMAT / EM_SETPARAFORMAT on the paragraphs the selection
// touches; a get answers for the first of them, with the mask bits of what all of them share)
constexpr DWORD PFM_STARTINDENT = 0x00000001;
constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
constexpr DWORD PFM_OFFSET = 0x00000004;
constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr DWORD PFM_NUMBERING = 0x00000020;
constexpr DWORD PFM_OFFSETINDENT = 0x80000000;   // dxStartIndent moves the start indent by that much
constexpr DWORD PFM_NUMBERINGSTYLE = 0x00002000;  // PARAFORMAT2 only
constexpr DWORD PFM_NUMBERINGTAB = 0x00004000;
constexpr DWORD PFM_NUMBERINGSTART = 0x00008000;
// Numbering kinds: a bullet, or numbers counted through consecutive paragraphs of one kind.
constexpr WORD PFN_BULLET = 1;
constexpr WORD PFN_ARABIC = 2;     // 1, 2, 3
constexpr WORD PFN_LCLETTER = 3;   // a, b, c
constexpr WORD PFN_UCLETTER = 4;   // A, B, C
constexpr WORD PFN_LCROMAN = 5;    // i, ii, iii
constexpr WORD PFN_UCROMAN = 6;    // I, II, III
// How a number is set off: "1)", "(1)", "1." or "1".
constexpr WORD PFNS_PAREN = 0x0000;
constexpr WORD PFNS_PARENS = 0x0100;
constexpr WORD PFNS_PERIOD = 0x0200;
constexpr WORD PFNS_PLAIN = 0x0300;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;
constexpr WORD PFA_JUSTIFY = 4;
constexpr int MAX_TAB_STOPS = 32;

// Indents in twips: the first line starts dxStartIndent from the left, the other lines dxOffset
// further; dxRightIndent from the right.
struct PARAFORMAT {
    UINT cbSize = sizeof(PARAFORMAT);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wReserved = 0;
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;
    WORD wAlignment = 0;
    SHORT cTabCount = 0;
    LONG rgxTabs[MAX_TAB_STOPS] = {};
};
static_assert(sizeof(PARAFORMAT) == 156, "PARAFORMAT has the platform's size");

// The longer paragraph format: spacing, shading and borders are kept at zero by this control;
// the numbering fields (start, style, tab in twips) are read and answered.
struct PARAFORMAT2 : PARAFORMAT {
    PARAFORMAT2() { cbSize = sizeof(PARAFORMAT2); }
    LONG dySpaceBefore = 0;
    LONG dySpaceAfter = 0;
    LONG dyLineSpacing = 0;
    SHORT sStyle = 0;
    BYTE bLineSpacingRule = 0;
    BYTE bOutlineLevel = 0;
    WORD wShadingWeight = 0;
    WORD wShadingStyle = 0;
    WORD wNumberingStart = 0;
    WORD wNumberingStyle = 0;
    WORD wNumberingTab = 0;
    WORD wBorderSpace = 0;
    WORD wBorderWidth = 0;
    WORD wBorders = 0;
};
static_assert(sizeof(PARAFORMAT2) == 188, "PARAFORMAT2 has the platform's size");

// ---- streams
constexpr WPARAM SF_TEXT = 0x0001;
constexpr WPARAM SF_RTF = 0x0002;
constexpr WPARAM SF_UNICODE = 0x0010;      // with SF_TEXT: UTF-16LE instead of the ANSI code page
constexpr WPARAM SFF_SELECTION = 0x8000;   // replace (in) or write (out) the selection only
// Called for each block: reads into or writes from Buffer at most Cb bytes and tells how many in
// *Pcb; a non-zero result stops the stream (it becomes the stream's dwError).
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR Cookie, BYTE* Buffer, LONG Cb, LONG* Pcb);
struct EDITSTREAM {
    DWORD_PTR dwCookie = 0;
    DWORD dwError = 0;   // after the stream: 0, the callback's error, or one of the errors below
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};
// Stream errors of the control itself: damaged rich text (nothing is changed) and input beyond
// the size the control takes.
constexpr DWORD RE_STREAM_BADRTF = 0x8001;
constexpr DWORD RE_STREAM_TOOLARGE = 0x8002;

struct GETTEXTLENGTHEX {
    DWORD flags = 0;         // GTL_
    UINT codepage = 1200;
};
constexpr DWORD GTL_DEFAULT = 0;
constexpr DWORD GTL_USECRLF = 1;
constexpr DWORD GTL_NUMCHARS = 8;
