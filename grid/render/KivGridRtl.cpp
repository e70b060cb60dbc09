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
