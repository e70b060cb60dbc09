// Copying of the grid core's settings objects.
#include "grid/core/GridSettings.h"

void TMouseActions::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TMouseActions*>(Source);
    if (!S) return TPersistent::Assign(Source);
    DisjunctRowSelect = S->DisjunctRowSelect;
    DisjunctColSelect = S->DisjunctColSelect;
    HotmailRowSelect = S->HotmailRowSelect;
    PreciseNodeClick = S->PreciseNodeClick;
    RowSelectPersistent = S->RowSelectPersistent;
    CheckAllCheck = S->CheckAllCheck;
    PreciseCheckBoxCheck = S->PreciseCheckBoxCheck;
    if (OnChange) OnChange(this);
}

void TNavigation::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TNavigation*>(Source);
    if (!S) return TPersistent::Assign(Source);
    AdvanceOnEnter = S->AdvanceOnEnter;
    AdvanceAutoEdit = S->AdvanceAutoEdit;
    AlwaysEdit = S->AlwaysEdit;
    AllowFmtClipboard = S->AllowFmtClipboard;
    AutoGotoWhenSorted = S->AutoGotoWhenSorted;
    AutoGotoIncremental = S->AutoGotoIncremental;
    if (OnChange) OnChange(this);
}

void TGrouping::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TGrouping*>(Source);
    if (!S) return TPersistent::Assign(Source);
    ShowGroupCount = S->ShowGroupCount;
    AutoCheckGroup = S->AutoCheckGroup;
    GroupCountFormat = S->GroupCountFormat;
}

void TSearchFooter::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TSearchFooter*>(Source);
    if (!S) return TPersistent::Assign(Source);
    Visible = S->Visible;
}

void TSyncGrid::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TSyncGrid*>(Source);
    if (!S) return TPersistent::Assign(Source);
    Grid = S->Grid;
    SelectionRow = S->SelectionRow;
    SelectionColumn = S->SelectionColumn;
}
