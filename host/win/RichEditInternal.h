#pragma once
// The rich edit control's state, shared by its files: the text and its formats
// (RichEditControl.cpp), lines, painting and input (RichEditView.cpp).
#include <map>
#include <vector>
#include "host/win/RichText.h"
#include "host/win/WinRichEdit.h"
#include "host/win/Windows.h"

namespace RichEditCtl {

// A laid-out line: characters [Start, Start + Length) then Break characters of a paragraph end.
struct TLine {
    int Start = 0, Length = 0, Break = 0;
    int Top = 0, Height = 0, Baseline = 0;   // pixels from the content's top
    std::vector<int> X;                      // left edge of each character, and the end (Length + 1)
    // A bulleted or numbered paragraph's first line: where its bullet or number goes, and which.
    int LabelX = -1;
    String Label;
};

// The content and selection as they were before one change, for undo.
struct TUndoStep {
    String Text;
    std::vector<RichText::TFormat> Formats;
    std::vector<RichText::TParaFormat> Paras;
    int Anchor = 0, Caret = 0;
};

// Changes kept for undo; typed characters in a row make one step.
constexpr size_t UndoLimit = 100;

struct TRich {
    HWND Wnd = nullptr;
    String Text;                                   // CR ends paragraphs
    std::vector<RichText::TFormat> Formats;        // one for each character
    std::vector<RichText::TParaFormat> Paras;      // one for each paragraph
    RichText::TFormat Default;                     // new text without neighbours, SCF_DEFAULT
    RichText::TFormat Insertion;                   // what typing at an empty selection gets
    bool InsertionSet = false;                     // set by EM_SETCHARFORMAT on an empty selection
    int Anchor = 0, Caret = 0;
    DWORD EventMask = 0;
    int Limit = 32767;
    bool Modified = false;
    bool Focused = false;
    bool Tracking = false;
    bool HideSelection = true;
    bool AutoBack = true;
    COLORREF BackColor = 0xFFFFFF;
    HFONT WindowFont = nullptr;
    std::vector<TLine> Lines;
    int ContentWidth = 0, ContentHeight = 0;
    int TopPixel = 0;                               // scrolled
    TRect LastRequest;                              // the last size asked for with EN_REQUESTRESIZE
    std::map<std::tuple<String, int, int, bool, bool, bool>, HFONT> Fonts;
    std::vector<TUndoStep> UndoSteps;
    bool TypingRun = false;                         // the last step is typing that more typing joins

    DWORD Style() const { return DWORD(GetWindowLongPtrW(Wnd, GWL_STYLE)); }
    bool Multi() const { return (Style() & ES_MULTILINE) != 0; }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool Wraps() const { return Multi() && !(Style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }
    int SelStart() const { return std::min(Anchor, Caret); }
    int SelEnd() const { return std::max(Anchor, Caret); }
};

TRich* Get(HWND Wnd);

// ---- model (RichEditControl.cpp)
// Replaces [From, To) with Insert in format F, moves the caret behind it, lays out, repaints and
// notifies. Returns false when nothing changed (read-only user input, the limit). Typing joins the
// undo step of the characters typed just before.
bool Replace(TRich& E, int From, int To, const String& Insert, const RichText::TFormat& F, bool User,
             bool Typing = false);
// Keeps the content as it is now as an undo step (joining a typing run when Typing).
void RecordUndo(TRich& E, bool Typing);
// Puts back the content before the last change; false when there is none (or read-only).
bool Undo(TRich& E);
// The paragraph (0-based) the character Index belongs to.
int ParaOf(const TRich& E, int Index);
// The format of paragraph I (a plain one where there is none).
RichText::TParaFormat ParaFormat(const TRich& E, size_t I);
// The format text typed at the caret gets.
RichText::TFormat TypingFormat(const TRich& E);
// Moves the selection (clamped) and notifies EN_SELCHANGE when it changed.
void SetSelection(TRich& E, int Anchor, int Caret);
void NotifyChange(TRich& E);
// EN_SELCHANGE with the selection, when the event mask asks for it.
void NotifySelChange(TRich& E);
void CopySelection(TRich& E);
void PasteClipboard(TRich& E);

// ---- view (RichEditView.cpp)
void Layout(TRich& E);
void Paint(TRich& E, HDC DC);
// EM_FORMATRANGE: the text wrapped to the range's rectangle and drawn into its device context
// without a background; returns the index of the first character that did not fit.
LRESULT FormatRange(TRich& E, const FORMATRANGE& R);
void UpdateCaret(TRich& E);
void ScrollCaretIntoView(TRich& E);
int CharAtPoint(const TRich& E, TPoint P);
TPoint PosOfChar(const TRich& E, int Index);
int LineOf(const TRich& E, int Index);
// Sends EN_REQUESTRESIZE with the content's size when it changed (always when Force).
void RequestResize(TRich& E, bool Force);
void KeyDown(TRich& E, WPARAM Key);
void CharTyped(TRich& E, Char C);
void MouseDown(TRich& E, TPoint P, bool Shift);
void MouseMove(TRich& E, TPoint P);
// The font a format draws with (cached by the control).
HFONT FontFor(TRich& E, const RichText::TFormat& F);
// Pixels a format's characters sit above the baseline (negative: below).
int RaisePixels(const RichText::TFormat& F);

}  // namespace RichEditCtl
