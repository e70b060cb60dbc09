#pragma once
// What the grid's fuzz targets share: one grid for every input, and a fingerprint of it that shows
// whether a refused input changed it.
#include "grid/core/KivGrid.h"

namespace FuzzGrid {

// The grid the inputs go to; made on first use and kept, as making one per input costs more than
// most inputs.
inline TKivStringGrid* Grid() {
    static TKivStringGrid* G = new TKivStringGrid(nullptr);
    return G;
}

// The grid with Cols x Rows plain editable cells and "sentinel" in cell (1, 1).
inline TKivStringGrid* FreshGrid(int Cols, int Rows) {
    TKivStringGrid* G = Grid();
    G->SetRowCount(Rows);
    G->SetColCount(Cols);
    G->Clear();
    G->SetOptions(G->Options() + TGridOptions{goEditing});
    G->SetCells(1, 1, u"sentinel");
    return G;
}

// Counts and the texts of the first cells, enough to see that a refused input changed nothing.
inline String Fingerprint(TKivStringGrid* G) {
    String S = IntToStr(G->RowCount()) + u"x" + IntToStr(G->ColCount()) + u":";
    for (int R = 0; R < G->RowCount() && R < 64; ++R)
        for (int C = 0; C < G->ColCount() && C < 16; ++C) S += G->GridCells(C, R) + u"|";
    return S;
}

}  // namespace FuzzGrid
