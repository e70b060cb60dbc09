#pragma once
// Types of the grid's input handling: the zone under the mouse, the wheel panning directions,
// the colour styles and Windows XP schemes, and the events the mouse, keyboard, moving and
// hint code fire.
#include "drawing/KivStyleIF.h"
#include "grid/core/GridTypes.h"

// What the pointer is over, found on every mouse move and read by the press.
enum TMouseSelectMode : uint8_t { msNormal, msColumn, msRow, msAll, msURL, msResize };
enum TIntelliPan : uint8_t { ipVertical, ipHorizontal, ipBoth, ipNone };
// Where the hint of a text too large for its cell shows: over the cell or by the pointer.
enum THintShowLargeTextPos : uint8_t { hpCell, hpCursor };
// The grid's colour styles, numbered like the library-wide TQarnStyle.
enum TKivGridStyle : uint8_t {
    gsOffice2003Blue, gsOffice2003Silver, gsOffice2003Olive, gsOffice2003Classic, gsOffice2007Luna,
    gsOffice2007Obsidian, gsWindowsXP, gsWhidbey, gsCustom, gsOffice2007Silver, gsWindowsVista, gsWindows7,
    gsTerminal, gsOffice2010Blue, gsOffice2010Silver, gsOffice2010Black
};
enum TXPColorScheme : uint8_t { xpNone, xpBlue, xpGreen, xpGray, vistaAero };
// Which fixed cells take the hover look under the pointer.
enum THoverFixedCells : uint8_t { hfNone, hfAll, hfFixedRows, hfFixedColumns };

// A click on a cell, told row first.
using TRowColClickEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TCanClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& Allow)>;
using TColRowEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TRadioClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AIdx)>;
using TNodeAllowEvent = std::function<void(TObject* Sender, int ARow, int ARowReal, bool& Allow)>;
using TAnchorClickEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, const String& Anchor, bool& AutoHandle)>;
using TAnchorEvent = std::function<void(TObject* Sender, int ARow, int ACol, const String& Anchor)>;
using TAnchorHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, String& Anchor)>;
using TChangingEvent = std::function<void(TObject* Sender, int OldIndex, int NewIndex, bool& Allow)>;
using TCellChangingEvent =
    std::function<void(TObject* Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow)>;
using TSizingEvent = std::function<void(TObject* Sender, int Index, int Size)>;
using TIndexEvent = std::function<void(TObject* Sender, int Index)>;
using TUpdateColumnSizeEvent = std::function<void(TObject* Sender, int ACol, int& AWidth)>;
using TSelectionChangedEvent = std::function<void(TObject* Sender, int ALeft, int ATop, int ARight, int ABottom)>;
using TSelectionResizeEvent =
    std::function<void(TObject* Sender, const TGridRect& OrigSelection, const TGridRect& NewSelection)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TGridClipboardEvent = std::function<void(TObject* Sender, bool& Allow)>;
class TPopupMenu;
// The dropdown button of a fixed cell was pressed: AMenu may be replaced (null shows none);
// KeepFixedCellHighlighted keeps the cell's hover look after the menu closes.
using TFixedDropDownClickEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TPopupMenu*& AMenu, bool& KeepFixedCellHighlighted)>;
using TCanShowFixedDropDownEvent = std::function<void(TObject* Sender, int ACol, bool& CanShow)>;
using TEllipsClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, String& S)>;
