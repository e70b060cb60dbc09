#pragma once
// Settings of the grid's data and exchange part that the cell model reads: the floating footer,
// the sort settings and the change-notifier component.
#include "grid/core/GridTypes.h"
#include "host/rtl/Classes.h"

enum TFooterStyle : uint8_t { fsFixedLastRow, fsColumnPreview };

class TFloatingFooter : public TPersistent {
public:
    bool Visible = false;
    TFooterStyle FooterStyle = fsFixedLastRow;
    bool CalculateHiddenRows = true;
    bool EnableCalculation = true;
    TCalcFooterEvent OnCalcFooter;
    // Called when Visible changes, so the grid can show or hide its last row.
    TNotifyEvent OnChange;
    void SetVisible(bool Value);
    void Assign(TPersistent* Source) override;
};

class TSortSettings : public TPersistent {
public:
    int Column = -1;
    int Row = 0;
    bool Show = false;
    bool AutoSortForGrouping = true;
    bool SingleColumn = false;
    void Assign(TPersistent* Source) override;
};

// A component that hears about changed cell ranges of the grids it is registered with.
class TGridChangeNotifier : public TComponent {
public:
    explicit TGridChangeNotifier(TComponent* AOwner) : TComponent(AOwner) {}
    virtual void CellsChanged(const TRect& R) { (void)R; }
};
