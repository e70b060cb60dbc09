// The grid's nesting update lock and the re-placing of controls embedded in cells.
#include "grid/core/KivGrid.h"

// Locks count whether the grid is shown or not, so that a grid hidden or shown during a batch
// is unlocked by the EndUpdate that matches its BeginUpdate. Redraw is switched only while shown.
void TKivStringGrid::BeginUpdate() {
    ++FUpdateCount;
    if (FUpdateCount == 1 && Visible() && HandleAllocated() && !IsDestroying()) Perform(WM_SETREDRAW, FALSE, 0);
}

void TKivStringGrid::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount > 0 || IsDestroying()) return;
    if (Visible() && HandleAllocated()) {
        Perform(WM_SETREDRAW, TRUE, 0);
        // The frame too: scroll bars shown or changed while drawing was off are drawn now.
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    } else {
        Invalidate();
    }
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
    PlaceCellScrollBar();
}
