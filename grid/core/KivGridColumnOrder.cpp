// Column order (the initial index of each displayed column), header lookup, the remembered
// column widths and the grid's version.
#include <vector>
#include "grid/core/KivGrid.h"

void TKivStringGrid::SetColumnOrder() {
    FColumnOrder->Clear();
    for (int c = 0; c < ColCount(); ++c) FColumnOrder->Insert(FColumnOrder->Count(), c);
}

int TKivStringGrid::ColumnPosition(int ACol) {
    if (FColumnOrder->Count() == 0) return ACol;
    int Result = ACol;
    const int Last = std::min(ColCount() + NumHiddenColumns(), FColumnOrder->Count());
    for (int p = 0; p < Last; ++p)
        if (FColumnOrder->GetInteger(p) == ACol) {
            Result = p;
            break;
        }
    if (FGroupColumnEx >= 0 && FGroupColumnEx <= ACol) --Result;
    return Result;
}

int TKivStringGrid::ColumnAtPosition(int ACol) {
    if (FColumnOrder->Count() == 0) SetColumnOrder();
    // Positions past the list (columns added since it was filled) stand for themselves.
    if (FColumnOrder->Count() == 0 || ACol < 0 || ACol >= FColumnOrder->Count()) return ACol;
    int Result = FColumnOrder->GetInteger(ACol);
    if (FGroupColumnEx >= 0 && Result >= FGroupColumnEx) ++Result;
    return Result;
}

void TKivStringGrid::ResetColumnOrder() {
    UnHideColumnsAll();
    if (FColumnOrder->Count() == 0) {
        SetColumnOrder();
        return;
    }
    // Moves follow a copy of the list, so that the result does not depend on who else keeps the
    // list in step with column moves; in the end the columns stand in their initial order.
    std::vector<int> Order;
    for (int i = 0; i < FColumnOrder->Count(); ++i) Order.push_back(FColumnOrder->GetInteger(i));
    const int N = std::min(ColCount(), int(Order.size()));
    bool Moved = true;
    for (int Pass = 0; Moved && Pass <= N; ++Pass) {   // each pass settles at least one column
        Moved = false;
        for (int p = 0; p < N; ++p) {
            const int Target = Order[size_t(p)];
            if (Target < p && Target >= 0) {
                MoveColumn(p, Target);
                const int V = Order[size_t(p)];
                Order.erase(Order.begin() + p);
                Order.insert(Order.begin() + Target, V);
                Moved = true;
            }
        }
    }
    SetColumnOrder();
}

int TKivStringGrid::ColumnByHeader(const String& AValue) {
    for (int c = 0; c < TotalColCount(); ++c)
        if (GetCellEx(c, 0) == AValue) return c;
    return -1;
}

void TKivStringGrid::InitOrigColSizes() {
    FOrigColSizes->Clear();
    for (int c = 0; c < ColCount(); ++c) FOrigColSizes->Insert(FOrigColSizes->Count(), ColWidths(c));
    FOrigGridWidth = Width();
}

String TKivStringGrid::GetVersionString() const {
    const int V = GetVersionNr();
    return IntToStr((V >> 24) & 0xFF) + u"." + IntToStr((V >> 16) & 0xFF) + u"." + IntToStr((V >> 8) & 0xFF) + u"." +
           IntToStr(V & 0xFF) + u" Oct, 2012";
}
