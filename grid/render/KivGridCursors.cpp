// The pointer's shape over the grid: the cursors of the selection zones (the program's own cursor
// resources), the application's choice per cell, and the split cursors over sizable fixed edges.
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"

namespace {
enum : int { RowSelectCursor = 8010, ColumnSelectCursor = 8011, AllSelectCursor = 8012, CellSelectorCursor = 8014 };

void ShowResourceCursor(int Id) {
    if (HCURSOR C = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(uintptr_t(Id)))) ::SetCursor(C);
}

int ZoneCursor(TMouseSelectMode Mode) {
    switch (Mode) {
        case msColumn: return ColumnSelectCursor;
        case msRow: return RowSelectCursor;
        case msAll:
        case msResize: return AllSelectCursor;
        default: return 0;   // links choose their cursor on the move itself
    }
}
}  // namespace

void TKivStringGrid::WMSetCursor(TMessage& Message) {
    // A child's request (an editor's, a slim scroll bar's) is the child's affair.
    if (reinterpret_cast<HWND>(Message.WParam) != Handle()) {
        TBaseGrid::DispatchMessage(Message);
        return;
    }
    POINT P;
    GetCursorPos(&P);
    ::ScreenToClient(Handle(), &P);
    const bool Sizing = GridState() == gsRowSizing || GridState() == gsColSizing;
    if (FMouseSelectMode != msNormal && !Sizing) {
        if (const int Id = ZoneCursor(FMouseSelectMode)) {
            ShowResourceCursor(Id);
            Message.Result = TRUE;
        }
    } else if (FCellSelectorMode) {
        ShowResourceCursor(CellSelectorCursor);
        Message.Result = TRUE;
    } else {
        TBaseGrid::DispatchMessage(Message);
        int ACol = -1, ARow = -1;
        MouseToCell(P.X, P.Y, ACol, ARow);
        if (ACol >= 0 && ARow >= 0) GetCellCursor(ACol, ARow, P.X, P.Y);
    }
    if (!Screen) return;
    if (FSizeFixed || FFixedColSizing) ::SetCursor(Screen->Cursors(crHSplit));
    if (FSizeFixedR || FFixedRowSizing) ::SetCursor(Screen->Cursors(crVSplit));
}
