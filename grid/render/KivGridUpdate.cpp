// The grid's nesting update lock and the re-placing of controls embedded in cells.
#include "grid/core/KivGrid.h"

void TKivStringGrid::BeginUpdate() { ++FUpdateCount; }

void TKivStringGrid::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && !IsDestroying()) Invalidate();
}

void TKivStringGrid::CellControlsUpdate(bool Force) {
    (void)Force;
    for (int i = 0; i < FControlList->Count(); ++i) {
        TControlItem* I = FControlList->GetControl(i);
        if (!I->Control) continue;
        const int r = RealToDisplRow(I->Y);
        if (IsHiddenRow(I->Y) || r >= RowCount()) continue;
        const TRect R = CellRect(I->X, r);
        I->Control->SetBounds(R.Left - 1, R.Top - 1, R.Right - R.Left + 1, R.Bottom - R.Top + 1);
    }
}
