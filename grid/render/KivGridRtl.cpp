// Right-to-left painting: the host grid paints on a canvas whose orientation mirrors x within
// the client width; drawing that places itself (texts, bitmaps, glyphs) turns that off and
// mirrors its rectangle instead, so it stays readable.
#include "grid/core/KivGrid.h"

bool TKivStringGrid::MirroredCanvas(TCanvas* C) { return GridOrientationMirrored() && C == Canvas(); }

TKivStringGrid::TUnmirrored::TUnmirrored(TKivStringGrid* Grid, TCanvas* Canvas) {
    if (!Grid || !Grid->MirroredCanvas(Canvas)) return;
    FGrid = Grid;
    FGrid->ChangeGridOrientation(false);
}

TKivStringGrid::TUnmirrored::~TUnmirrored() {
    if (FGrid) FGrid->ChangeGridOrientation(true);
}

TRect TKivStringGrid::LayoutCellRect(int ACol, int ARow) {
    const TRect R = CellRect(ACol, ARow);
    // A merged area's rectangle is already its left-to-right one.
    if (!UseRightToLeftAlignment() || IsMergedCell(ACol, ARow) || !IsBaseCell(ACol, ARow)) return R;
    return MirrorRect(R);
}
