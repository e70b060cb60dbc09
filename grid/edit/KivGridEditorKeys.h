#pragma once
// The steps of the edit-key protocol the special editors share: writing and validating the
// editor's text on a committing key, the Tab rule, leaving the cell by a key, and the character
// filters of the numeric and float editors.
#include "grid/core/KivGrid.h"

namespace KivGridEdit {

// The current cell gets Text, then Text is validated; false when the value is refused.
bool CommitText(TKivStringGrid& Grid, const String& Text);
// After an accepted Tab: with goTabs the edit closes, the grid takes the focus and moves to the
// next (Shift: previous) editable cell, and the answer is true (the key is done); without goTabs
// a Tab key-down is posted to the grid and the answer is false.
bool TabAfterCommit(TKivStringGrid& Grid, TShiftState Shift);
// Ends the edit from Key (DoneInplaceEdit) and, with AdvanceOnEnter and AdvanceAutoEdit, opens
// the editor of the cell the key moved to.
void LeaveByKey(TKivStringGrid& Grid, WORD Key, TShiftState Shift, bool Reopen = true);
// The edit closes and the grid takes the focus.
void CloseToGrid(TKivStringGrid& Grid);
void FocusGrid(TKivStringGrid& Grid);
// The shift state of the keyboard now.
TShiftState KeyShift();
// The keys an editor keeps from the form's dialog keys: Return, Escape, and Tab when TabToo.
inline bool IsEditorSpecialKey(WPARAM Key, bool TabToo) {
    return Key == VK_RETURN || Key == VK_ESCAPE || (Key == VK_TAB && TabToo);
}

// The filters of the numeric and float editors for a character typed into Edit's text; false
// drops it (with a beep where the filter beeps).
bool NumericCharAllowed(Char Ch, const String& Text, int SelStart, int SelLength);
bool FloatCharAllowed(Char Ch, const String& Text, int SelStart, int SelLength, bool Ctrl, bool AllowMinus = true);

// An integer read as the grid's number editors read it: leading blanks, a sign, "$" or "0x" for
// hexadecimal; reading stops at the first character that does not belong and keeps what it read.
int ReadLeadingInt(const String& Text);
// A date and time from Text with the process formats; Fallback when it does not read.
TDateTime ReadDateTime(const String& Text, TDateTime Fallback);

// The clipboard's text; false when it holds none.
bool ClipboardText(HWND Owner, String& Text);

// The process-wide date picker availability (the host's picker is always present).
bool DatePickerAvailable();

}  // namespace KivGridEdit
