#pragma once
// What one sheet's export carries from cell to cell.
#include <vector>
#include "app/qarnKivGridExcel.h"

struct TKivGridExcelIO::TExportState {
    // A bottom border handed to the cell below, a right border to the cell on the right.
    struct TCarry {
        bool Bottom = false;
        int BottomColor = 0;
        bool Right = false;
        int RightColor = 0;
    };
    std::vector<TCarry> Carry;
    // Palette entries in use (index 1..56) when the palette may be adapted to the grid's colours.
    bool AdaptPalette = false;
    std::vector<bool> UsedColors;
    TPoint Offset;   // the cell margins taken off the sizes
    std::vector<bool>* Used() { return AdaptPalette ? &UsedColors : nullptr; }
};
