#pragma once
// The desktop's widget style, for the host layer's themed drawing: one call draws one element of
// a standard control (a push button, a check box, a scroll bar's thumb, a tab ...) in a state,
// into a pixel buffer, exactly as the desktop's style draws that element for its own widgets.
// No toolkit types here.
#include <cstdint>
#include "host/rtl/System.h"

namespace Platform {

enum class TStyleElement : uint8_t {
    PushButton, ToolButton, CheckBox, RadioButton, GroupBox,
    EditFrame, ComboBox, ComboDropButton,
    ScrollArrow, ScrollThumb, ScrollTrack, SizeGrip,
    SpinButton, HeaderSection, HeaderSortArrow, TabItem, TabPane,
    ProgressGroove, ProgressFill, ToolTip, Balloon,
    TreeExpander, ItemPanel,
    TitleBar, WindowFrame, TitleButton,
    SliderGroove, SliderThumb, SliderTicks,
    StatusPane
};
enum class TStyleArrow : uint8_t { Up, Down, Left, Right };
enum class TTitleButton : uint8_t { Close, Minimize, Maximize, Restore, Help, System };
// Where a tab or header section stands among its neighbours.
enum class TStylePosition : uint8_t { Middle, Beginning, End, Only };

struct TStyleRequest {
    TStyleElement Element = TStyleElement::PushButton;
    bool Enabled = true;
    bool Hot = false;        // the mouse is over it
    bool Pressed = false;
    bool Focused = false;
    bool Checked = false;    // check boxes, radio buttons, pushed tool buttons
    bool Mixed = false;      // a check box in its third state
    bool Selected = false;   // tabs, items
    bool Default = false;    // the default push button
    bool Open = false;       // tree expanders
    bool ReadOnly = false;   // edit frames, combo boxes
    bool Editable = true;    // combo boxes: an edit field (false: a drop-down list)
    bool Active = true;      // the window is the active one (captions, frames)
    bool Horizontal = true;  // scroll bars, progress bars, sliders
    bool Upper = false;      // scroll tracks: the part after the thumb
    bool SortDown = false;   // header sort arrows
    bool Small = false;      // tool-window captions
    TStyleArrow Arrow = TStyleArrow::Up;
    TTitleButton Button = TTitleButton::Close;
    TStylePosition Position = TStylePosition::Middle;
};

// Draws the element to fill a Width x Height buffer of premultiplied 0xAARRGGBB pixels (top-down,
// Width pixels a row), over what the buffer holds. False when the style has nothing for it.
bool DrawStyleElement(const TStyleRequest& Request, uint32_t* Pixels, int Width, int Height);

enum class TStyleMetric : uint8_t {
    CheckBoxSize, RadioButtonSize, ScrollBarExtent, FrameWidth, ButtonMargin, ComboArrowWidth,
    SliderThickness, SliderLength, HeaderMargin, TabHSpace, TabVSpace, TreeExpanderSize,
    TitleBarHeight, ToolTipMargin, SpinButtonWidth, SizeGripSize, ProgressChunkWidth
};
// A size in pixels the style uses for its widgets.
int StyleMetric(TStyleMetric Metric);

// Where the style's line edit of Width x Height pixels (with its frame) puts a line of text
// LineHeight pixels high: the left and top of the line, from the edit's outer corner. The line
// sits inside the style's contents rectangle, a line edit's margin from its left side and centred
// from top to bottom, as the desktop's own line edits place it.
void LineEditTextOrigin(int Width, int Height, int LineHeight, int& Left, int& Top);

enum class TStyleColor : uint8_t {
    Window, WindowText, Button, ButtonText, Base, Text, Highlight, HighlightedText,
    Light, Midlight, Mid, Dark, Shadow, ToolTipBase, ToolTipText, PlaceholderText, Link, AlternateBase
};
// The style palette's colour as 0x00RRGGBB; Disabled takes the colour of disabled widgets.
uint32_t StyleColor(TStyleColor Color, bool Disabled = false);
// The name of the desktop's widget style ("Fusion", "Breeze" ...).
String StyleName();

}  // namespace Platform
