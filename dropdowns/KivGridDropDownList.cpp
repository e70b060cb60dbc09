// The grid dropdown's list grid: the grid component filled from the dropdown's columns and items
// at each opening, with the keys and clicks that choose a row.
#include <algorithm>
#include "dropdowns/KivGridDropDown.h"
#include "host/win/Windows.h"

using namespace KivCustomGridDropDown;

TKivColGrid::TKivColGrid(TComponent* AOwner) : TDropDownListGrid(AOwner) {
    SetFixedRowAlways(true);
    SetFixedRows(1);
    SetFixedCols(0);
    SetListLook();
}

void TKivColGrid::SetDropDown(TCustomKivGridDropDown* Dropdown) { FKivDropDown = Dropdown; }

TCustomKivGridDropDown* TKivColGrid::DropDown() const { return static_cast<TCustomKivGridDropDown*>(FKivDropDown); }

TKivColGrid::~TKivColGrid() = default;

void TKivColGrid::FillFromDropDown(TCustomKivGridDropDown* D) {
    if (!D) return;
    FKivDropDown = D;
    TakeLook(D);
    if (ColCount() < FColumns->Count()) SetColCount(FColumns->Count());
    if (D->UseItems) SetRowCount(std::max(2, D->Items()->Count() + 1));
    for (int I = 0; I < FColumns->Count(); ++I) SetColWidths(I, FColumns->Items(I)->Width);
    SetHoverRow(D->HoverRow);
    FHoverRowColor = D->HoverRowColor;
    FHoverRowColorTo = D->HoverRowColorTo;
    if (D->DropDownRowHeight > 0) SetDefaultRowHeight(D->DropDownRowHeight);
    if (D->HeaderHeight > 0) SetRowHeights(0, D->HeaderHeight);
    TGridOptions O = Options();
    auto Follow = [&O](TGridOption Option, bool On) {
        if (On) O.Include(Option);
        else O.Exclude(Option);
    };
    Follow(goColSizing, D->ColumnSizing);
    Follow(goColMoving, D->ColumnMoving);
    Follow(goRowSizing, D->RowSizing);
    Follow(goRowMoving, D->RowMoving);
    SetOptions(O);
    if (D->AutoSizeColumns) {
        if (D->UseItems) {
            for (int I = 0; I < FColumns->Count(); ++I) AutoSizeColumn(I);
        } else {
            AutoSizeColumns(true, 4);
        }
    }
    // Grid mode has no items to measure: its rows keep the heights the application gave them.
    if (D->UseItems) UpdateWordWrapHeights();
}

void TKivColGrid::FillCells() {
    TCustomKivGridDropDown* D = DropDown();
    if (!D) return;
    const int Cols = std::max(1, FColumns->Count());
    if (ColCount() != Cols) SetColCount(Cols);
    for (int I = 0; I < FColumns->Count(); ++I) {
        SetGridCells(I, 0, FColumns->Items(I)->Header);
        SetObjects(I, 0, reinterpret_cast<TObject*>(intptr_t(-1)));
    }
    TDropDownItems* Items = D->Items();
    if (Items->Count() == 0) return;
    SetRowCount(FixedRows() + Items->Count());
    for (int R = 0; R < Items->Count(); ++R) {
        TDropDownItem* It = Items->Items(R);
        for (int C = 0; C < ColCount(); ++C) SetGridCells(C, R + 1, It->Line(C));
        // The item index travels with its row through sorting, moving and filtering.
        SetObjects(0, R + 1, reinterpret_cast<TObject*>(intptr_t(R)));
    }
    Invalidate();
}

// ---- keys and clicks

void TKivColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TDropDownListGrid::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const TGridCoord Cell = MouseCoord(X, Y);
    if (Cell.X < 0 || Cell.Y < FixedRows() || Cell.Y >= RowCount()) return;
    if (HasCheckBox(Cell.X, Cell.Y)) return;   // a check box click is not a choice
    DoSelect();
}

void TKivColGrid::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_KEYDOWN:
            if (Message.WParam == VK_RETURN && !EditorMode()) {
                // Enter chooses the row and the grid does not move on with it; the dropdown's key
                // routing still hears it (it closes the popup as accepted).
                FConfirmSelection = true;
                WORD Key = VK_RETURN;
                if (OnKeyDown) OnKeyDown(this, Key, KeyDataToShiftState(Message.LParam));
                DoSelect();
                Message.Result = 0;
                return;
            }
            break;
        case WM_CHAR:
            if (Message.WParam == VK_RETURN) {
                Message.Result = 0;
                return;
            }
            break;
        default: break;
    }
    TDropDownListGrid::DispatchMessage(Message);
}

void TKivColGrid::WndProc(TMessage& Message) {
    if (Message.Msg == WM_MOUSEWHEEL && FKivDropDown) {
        // The popup's wheel belongs to the dropdown: one row per notch, the value follows.
        DropDown()->WheelMove(GET_WHEEL_DELTA_WPARAM(Message.WParam) < 0 ? 1 : -1);
        Message.Result = 1;
        return;
    }
    TKivStringGrid::WndProc(Message);
}
