#pragma once
// The floating footer's panel along the grid's bottom edge: while the footer shows the grid's
// last row (its fixed-last-row style), the grid paints that row here, under the columns as they
// are scrolled, and leaves the row itself blank.
#include "host/vcl/Controls.h"

class TKivStringGrid;

class TGridFooterPanel : public TCustomControl {
public:
    TGridFooterPanel(TComponent* AOwner, TKivStringGrid* AGrid);
    TKivStringGrid* Grid() const { return FGrid; }
    // The column whose hint shows (-1 none).
    int LastHintX() const { return FLastHintX; }

protected:
    void Paint() override;

private:
    TKivStringGrid* FGrid;
    int FLastHintX = -1;
};
