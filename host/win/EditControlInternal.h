#pragma once
// The edit control's state and the parts of its window procedure, shared by its .cpp files:
// the text model (lines, words, changes, undo), the view (measuring, scrolling, caret, painting)
// and input. Functions that notify the parent may end in the window's destruction: callers do
// not touch the state after them.
#include <memory>
#include <unordered_map>
#include <vector>
#include "host/win/WinEdit.h"

namespace EditCtl {

constexpr int MaxLimit = 0x7FFFFFFE;

// A display line: Length characters from Start, then Break characters of a line break (0 when
// the line wraps or is the last one).
struct TLine {
    int Start = 0;
    int Length = 0;
    int Break = 0;
};

struct TEdit {
    HWND Wnd = nullptr;
    String Text;
    int Anchor = 0;                  // where the selection started
    int Caret = 0;                   // where it ends: the caret
    int Limit = MaxLimit;
    Char PasswordChar = 0;
    bool Modified = false;
    // One undo step; undoing swaps it with the present, so undoing twice redoes.
    bool CanUndo = false;
    String UndoText;
    int UndoAnchor = 0;
    int UndoCaret = 0;
    int TypingFrom = -1;             // the run of typed text the undo step covers (-1: none)
    int TypingTo = -1;
    HFONT Font = nullptr;
    int LineHeight = 16;
    int AveCharWidth = 7;
    int LeftMargin = 0;
    int RightMargin = 0;
    bool RectSet = false;            // EM_SETRECT gave the formatting rectangle
    TRect UserRect;
    std::vector<TLine> Lines;
    int WidestLine = 0;
    int TopLine = 0;
    int XOffset = 0;                 // pixels scrolled to the left
    int DesiredX = -1;               // where Up and Down aim (-1: the caret's own place)
    bool Focused = false;
    bool Tracking = false;           // the left button selects
    bool TrackingWords = false;      // ... by words, after a double-click
    int WordFrom = 0;
    int WordTo = 0;
    Char PendingHigh = 0;            // the first half of a character typed in two messages
    // Measured pieces of text (TextX) in the current font: long texts are not measured again
    // line by line after every change.
    mutable std::unordered_map<String, std::vector<int>> Measured;
    // Where the desktop style puts the line of a framed one-line edit (from the window's corner),
    // for the window size and line height it was worked out for.
    struct TStyleOrigin {
        int Width = -1, Height = -1, LineHeight = -1;
        TPoint Origin;
    };
    mutable TStyleOrigin StyleOrigin;

    DWORD Style() const { return DWORD(GetWindowLongPtrW(Wnd, GWL_STYLE)); }
    bool Multi() const { return (Style() & ES_MULTILINE) != 0; }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    // Long lines wrap in a multi-line edit that scrolls neither way by itself nor with a bar.
    bool Wraps() const { return Multi() && !(Style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }
    int SelStart() const { return Anchor < Caret ? Anchor : Caret; }
    int SelEnd() const { return Anchor < Caret ? Caret : Anchor; }
    bool HasSelection() const { return Anchor != Caret; }
};

// The state of an edit window (null for other windows).
TEdit* Get(HWND Wnd);
// WM_COMMAND with Code to the parent.
void Notify(HWND Wnd, WORD Code);

// ---- text model (EditControlText.cpp)
// What is shown: the text, or a password character for each character.
String Shown(const TEdit& E);
// Lines again from the text (after changes of text, size, font or style).
void Layout(TEdit& E);
int LineOf(const TEdit& E, int Index);
// One step left or right (a line break and a surrogate pair count as one).
int PrevPos(const TEdit& E, int Index);
int NextPos(const TEdit& E, int Index);
// The start of the word before or after Index (words end at blanks; a password edit is one word).
int WordLeft(const TEdit& E, int Index);
int WordRight(const TEdit& E, int Index);
// The word a double-click at Index selects (with the blanks after it), or the run of blanks there.
void WordAt(const TEdit& E, int Index, int& From, int& To);
// Options of Replace
constexpr unsigned rfUndo = 1;       // can be undone
constexpr unsigned rfUser = 2;       // typed, pasted or deleted by the user: refused when read-only
constexpr unsigned rfTyping = 4;     // a typed character: joins the undo step of the typing before it
constexpr unsigned rfLimit = 8;      // held to the text limit (EN_MAXTEXT when cut short)
// Replaces From..To with Insert (case conversion, single-line cut at the first line break, the
// limit), moves the caret behind it, redraws and notifies EN_UPDATE and EN_CHANGE once. False
// when nothing changed.
bool Replace(HWND Wnd, int From, int To, String Insert, unsigned Flags);
// WM_SETTEXT: the whole text, caret at the start, not modified, no undo; EN_UPDATE, EN_CHANGE.
void SetText(HWND Wnd, const String& Text);
// EM_UNDO.
bool Undo(HWND Wnd);
// EM_SETSEL with the platform's rules for -1 and out-of-range values.
void SetSel(TEdit& E, int Start, int End, bool Scroll);

// ---- view (EditControlView.cpp)
void UpdateMetrics(TEdit& E);               // after WM_SETFONT
// Left edges of N characters of S in the edit's font (N + 1 values; tabs stop every eight
// average characters).
std::vector<int> TextX(const TEdit& E, const Char* S, int N);
TRect FormatRect(const TEdit& E);
int VisibleLines(const TEdit& E);
// Left edges of the characters of a line (Length + 1 values, relative to the line's start).
std::vector<int> LineX(const TEdit& E, int Line);
// Client position of the top-left corner of character Index's cell.
TPoint PosOfChar(const TEdit& E, int Index);
// The character boundary nearest to a client point; Line receives its line.
int CharAtPoint(const TEdit& E, TPoint P, int* Line = nullptr);
void ScrollCaretIntoView(TEdit& E);
void ClampScroll(TEdit& E);
void UpdateCaret(TEdit& E);
void UpdateScrollBars(TEdit& E);
void Redraw(TEdit& E);
void Paint(TEdit& E, HDC DC);
void EraseBackground(TEdit& E, HDC DC);
// Scrolling by a scroll-bar request (WM_VSCROLL/WM_HSCROLL codes); the lines or pixels moved.
int ScrollVert(TEdit& E, WORD Code, int TrackPos);
int ScrollHorz(TEdit& E, WORD Code, int TrackPos);
// Scrolls by lines and pixels (EM_LINESCROLL).
void ScrollBy(TEdit& E, int Lines, int Pixels);

// ---- input (EditControlInput.cpp)
void KeyDown(HWND Wnd, WPARAM Key);
void CharTyped(HWND Wnd, Char C);
void MouseDown(HWND Wnd, TPoint P, WPARAM Keys, bool Double);
void MouseMove(HWND Wnd, TPoint P);
void MouseUp(HWND Wnd);
void Copy(TEdit& E);
void Cut(HWND Wnd);
void Paste(HWND Wnd);
void Clear(HWND Wnd);

}  // namespace EditCtl
