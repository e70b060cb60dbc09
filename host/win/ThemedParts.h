#pragma once
// Themed drawing for the host layer's own controls: one call opens the theme class for the window,
// draws the part and closes it again. In the classic look (themes off) nothing is drawn and the
// caller draws its classic picture.
#include "host/win/UxTheme.h"

// True while the program's controls are themed (IsAppThemed).
bool ThemedControls();
// Draws Part in State of theme class Class over Rect; false (and nothing drawn) without themes.
bool DrawThemedPart(HWND Window, HDC DC, const char16_t* Class, int Part, int State, const RECT& Rect,
                    const RECT* Clip = nullptr);

// Paints what Window's parent shows under Rect when the theme's part leaves pixels of it unpainted
// (round corners, soft edges), so that they blend into the parent instead of into stale pixels.
// Rect is in Window's client coordinates, or in its window coordinates for a DC of the whole
// window (InWindowDC). Nothing happens without themes or a parent.
void DrawParentUnderThemedPart(HWND Window, HDC DC, const char16_t* Class, int Part, int State, const RECT& Rect,
                               bool InWindowDC = false);

// A scroll bar's parts (in the DC's coordinates) and states, for the themed scroll bar.
struct TThemedScrollBar {
    bool Horizontal = false;
    RECT LineUp, LineDown, Track, Thumb;   // Thumb empty: no thumb (nothing to scroll)
    bool UpDisabled = false, DownDisabled = false, Disabled = false;
    enum TPart { None, LineUpPart, LineDownPart, PageUpPart, PageDownPart, ThumbPart };
    TPart Pressed = None;   // held down (and the pointer over it)
    TPart Hot = None;       // under the pointer
};
// Draws the scroll bar with the theme's arrows, track and thumb; false without themes.
bool DrawThemedScrollBar(HWND Window, HDC DC, const TThemedScrollBar& Bar);
