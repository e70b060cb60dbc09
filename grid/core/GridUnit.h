#pragma once
// Process-wide services of the grid: the start-up run once before any grid exists (drag and
// drop services, the editor-placing message hook, class registration, the clipboard format and
// window messages), and small routines the grid family shares.
// The grid header comes first: the platform headers must not precede the class library's.
#include "grid/core/KivGrid.h"
#include "host/rtl/SysUtils.h"
#include "host/win/Windows.h"

namespace KivGridUnit {
struct TUnitState {
    bool Initialized = false;
    TKivStringGrid* ActiveGrid = nullptr;   // the grid whose editor the hook keeps in place
    HHOOK Hook = nullptr;
    bool ComCtrl470 = false;
    UINT ClipboardFormat = 0;       // "TKivStringGrid Cells"
    UINT EditDoneMessage = 0;       // "GridEditDone"
    UINT PickerFocusMessage = 0;    // "DTPShiftFocus"
    int LinkCursor = 8009;
};

// Runs the start-up once; later calls do nothing. The grid's constructor calls it.
void InitGridUnit();
TUnitState& UnitState();
// Set by the editing code: the hook passes window moves of this grid on to it.
using TEditorPlacer = void (*)(TKivStringGrid* Grid);
void SetEditorPlacer(TEditorPlacer Placer);
}  // namespace KivGridUnit

Char GridTimeSeparator();
Char GridDateSeparator();
Char GridThousandSeparator();
Char GridDecimalSeparator();
String GridShortDateFormat();
String GridShortTimeFormat();
String GridLongTimeFormat();
// Adds WS_EX_TRANSPARENT, keeping the other extended styles.
void SetWindowTransparent(HWND Window);
// Major x 65536 + minor of a file's version: the common-controls library answers the version the
// host layer's controls follow; -1 for every other file (no version resources on this platform).
int GetFileVersion(const String& FileName);
