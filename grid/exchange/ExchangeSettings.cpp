// Floating footer and sort settings.
#include "grid/exchange/ExchangeSettings.h"

void TFloatingFooter::SetVisible(bool Value) {
    if (Visible == Value) return;
    Visible = Value;
    if (OnChange) OnChange(this);
}

void TFloatingFooter::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TFloatingFooter*>(Source);
    if (!S) return TPersistent::Assign(Source);
    FooterStyle = S->FooterStyle;
    CalculateHiddenRows = S->CalculateHiddenRows;
    EnableCalculation = S->EnableCalculation;
    SetVisible(S->Visible);
}

void TSortSettings::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TSortSettings*>(Source);
    if (!S) return TPersistent::Assign(Source);
    Column = S->Column;
    Row = S->Row;
    Show = S->Show;
    AutoSortForGrouping = S->AutoSortForGrouping;
    SingleColumn = S->SingleColumn;
    Direction = S->Direction;
    InitSortDirection = S->InitSortDirection;
    IndexShow = S->IndexShow;
    IndexSortKey = S->IndexSortKey;
    Full = S->Full;
    IgnoreBlanks = S->IgnoreBlanks;
    BlankPos = S->BlankPos;
    AutoFormat = S->AutoFormat;
    NormalCellsOnly = S->NormalCellsOnly;
    UndoSort = S->UndoSort;
    // IgnoreCase and SortOnVirtualCells belong to the grid that reads the texts: not copied.
}
