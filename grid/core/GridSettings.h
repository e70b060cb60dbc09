#pragma once
// Settings objects of the grid core that the cell model reads: mouse actions, navigation,
// grouping display, the search footer's visibility and grid synchronisation. Each holds the
// fields the grid core uses; their panels and full behaviour live with the parts that paint and
// handle them.
#include "grid/core/GridTypes.h"

class TKivStringGrid;

class TMouseActions : public TPersistent {
public:
    bool DisjunctRowSelect = false;
    bool DisjunctColSelect = false;
    bool HotmailRowSelect = false;
    bool PreciseNodeClick = false;
    bool RowSelectPersistent = false;
    bool CheckAllCheck = false;          // check box columns also get one in the fixed rows
    bool PreciseCheckBoxCheck = false;   // a click toggles only inside the box itself
    TNotifyEvent OnChange;
    void Assign(TPersistent* Source) override;
};

class TNavigation : public TPersistent {
public:
    bool AdvanceOnEnter = false;
    bool AdvanceAutoEdit = true;
    bool AlwaysEdit = false;
    bool AllowFmtClipboard = false;
    bool AutoGotoWhenSorted = false;
    bool AutoGotoIncremental = false;
    TNotifyEvent OnChange;
    void Assign(TPersistent* Source) override;
};

class TGrouping : public TPersistent {
public:
    bool ShowGroupCount = false;
    String GroupCountFormat;
    bool AutoCheckGroup = false;   // a node's check box follows its children and leads them
    void Assign(TPersistent* Source) override;
};

class TSearchFooter : public TPersistent {
public:
    bool Visible = false;
    void Assign(TPersistent* Source) override;
};

class TSyncGrid : public TPersistent {
public:
    TKivStringGrid* Grid = nullptr;
    bool SelectionRow = false;
    bool SelectionColumn = false;
    void Assign(TPersistent* Source) override;
};
