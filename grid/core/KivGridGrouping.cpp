// Grouping: a header node above every run of equal values of a column (the column itself taken
// out), an optional summary row after each group, a second level inside the groups, and the
// calculations written into each group's header or summary row.
#include <algorithm>
#include "grid/core/KivGrid.h"

namespace {
// A value no cell holds: the first row always opens a group.
const String Sentinel = String(u"\u00FF\u00FE");

struct TUpdateBlock {
    explicit TUpdateBlock(TKivStringGrid* AGrid) : Grid(AGrid) { Grid->BeginUpdate(); }
    ~TUpdateBlock() { Grid->EndUpdate(); }
    TKivStringGrid* Grid;
};

TColor Mapped(TColor C, bool AsSet) { return AsSet ? C : ColorToRGB(C); }
}  // namespace

void TKivStringGrid::SetGroupColumn(int Value) {
    if (Value == -1) UnGroup();
    else if (Value > 0) Group(Value);
}

// The header or summary colours that are set, on the whole row (Col < 0) or on one merged cell.
void TKivStringGrid::ColorGroupRow(int ARow, bool Header, int Col, bool AsSet) {
    const TColor Back = Header ? FGrouping->HeaderColor : FGrouping->SummaryColor;
    const TColor To = Header ? FGrouping->HeaderColorTo : FGrouping->SummaryColorTo;
    const TColor Text = Header ? FGrouping->HeaderTextColor : FGrouping->SummaryTextColor;
    if (Col < 0) {
        if (Back != clNone) SetRowColor(ARow, Mapped(Back, AsSet));
        if (To != clNone) SetRowColorTo(ARow, Mapped(To, AsSet));
        if (Text != clNone) SetRowFontColor(ARow, Mapped(Text, AsSet));
    } else {
        if (Back != clNone) SetColors(Col, ARow, Mapped(Back, AsSet));
        if (To != clNone) SetColorsTo(Col, ARow, Mapped(To, AsSet));
        if (Text != clNone) SetFontColors(Col, ARow, Mapped(Text, AsSet));
    }
}

// Takes off what ColorGroupRow put on a row that stays (merged cells are split at MergeCol).
void TKivStringGrid::UncolorGroupRow(int ARow, bool Header, int MergeCol) {
    const bool Merged = Header ? FGrouping->MergeHeader : FGrouping->MergeSummary;
    if (Merged) {
        // The merged cell starts at MergeCol, or further right once a column went in before it.
        for (int c = std::max(0, MergeCol); c < ColCount(); ++c)
            if (IsMergedCell(c, ARow) && IsBaseCell(c, ARow)) {
                SplitCells(c, ARow);
                break;
            }
        return;
    }
    if ((Header ? FGrouping->HeaderColor : FGrouping->SummaryColor) != clNone) SetRowColor(ARow, clNone);
    if ((Header ? FGrouping->HeaderColorTo : FGrouping->SummaryColorTo) != clNone) SetRowColorTo(ARow, clNone);
}

void TKivStringGrid::Group(int Colindex) {
    if (Colindex < FixedCols() || Colindex >= ColCount()) return;
    if (FGroupColumn != -1) UnGroup();
    // No data rows (the empty row a grid keeps when all went is none).
    if (RowCount() - FFixedFooters <= FixedRows() || FEmptyRowKept) return;
    TUpdateBlock Block(this);
    FGroupColumn = Colindex;
    FGroupWidth = ColWidths(Colindex);
    if (FixedRows() > 0) FGroupCaption = GridCells(Colindex, 0);
    if (FFixedFooters > 0) FGroupFooter = GridCells(Colindex, RowCount() - 1);
    if (FSortSettings->AutoSortForGrouping) {
        FSortSettings->Column = Colindex;
        QSort();
    }
    // The runs of equal values (exact, case-sensitive), then every header and summary row
    // inserted in one pass: the summary of a group goes in just before the next header.
    const int First = FixedRows(), End = RowCount() - FFixedFooters;
    const bool Summary = FGrouping->Summary;
    std::vector<int> Starts;
    std::vector<String> Values;
    String Prev = Sentinel;
    for (int r = First; r < End; ++r) {
        String V = GridCells(Colindex, r);
        if (V != Prev) {
            Starts.push_back(r);
            Values.push_back(V);
        }
        Prev = std::move(V);
    }
    const int G = int(Starts.size());
    std::vector<int> Before;
    for (int g = 0; g < G; ++g) {
        if (Summary && g > 0) Before.push_back(Starts[size_t(g)]);
        Before.push_back(Starts[size_t(g)]);
    }
    if (Summary) Before.push_back(End);
    InsertRowSet(Before);
    const int TextCol = Colindex == 1 ? 2 : 1;
    const int Step = Summary ? 2 : 1;
    for (int g = 0; g < G; ++g) {
        const int h = Starts[size_t(g)] + Step * g;
        const int Size = (g + 1 < G ? Starts[size_t(g) + 1] : End) - Starts[size_t(g)];
        const bool Last = g == G - 1;
        SetGridCells(TextCol, h, Values[size_t(g)]);
        AddNode(RealRowIndex(h), Size + 1);
        if (!FGrouping->MergeHeader) ColorGroupRow(h, true, -1, Last);
        if (Summary) {
            const int s = h + Size + 1;
            AddSummaryRow(RealRowIndex(s));
            if (!FGrouping->MergeSummary) ColorGroupRow(s, false, -1, Last);
        }
    }
    RemoveCols(Colindex, 1);
    const bool MergeSummary = FGrouping->MergeSummary && Summary;
    if (FGrouping->MergeHeader || MergeSummary)
        for (int b = FixedRows(); b < RowCount(); ++b) {
            if (FGrouping->MergeHeader && IsNode(b)) {
                MergeCells(1, b, ColCount() - 1, 1);
                ColorGroupRow(b, true, 1, false);
            } else if (MergeSummary && IsSummary(b)) {
                MergeCells(1, b, ColCount() - 1, 1);
                ColorGroupRow(b, false, 1, true);
            }
        }
    if (FCellNode->ExpandOne)
        for (int b = FixedRows(); b < RowCount(); ++b)
            if (IsNode(b)) {
                ExpandNode(RealRowIndex(b));
                break;
            }
    if (Col() >= ColCount() || Row() >= RowCount()) MoveColRow(FixedCols(), FixedRows(), true, false);
    if (FixedRows() < RowCount()) SetRow(FixedRows());
}

void TKivStringGrid::UnGroup() {
    if (FGroupColumn <= 0) return;
    TUpdateBlock Block(this);
    const bool One = FCellNode->ExpandOne;
    FCellNode->ExpandOne = false;
    ExpandAll();
    const int TextCol = FGroupColumn == 1 ? 2 : 1;
    InsertCols(FGroupColumn, 1);
    SetColWidths(FGroupColumn, FGroupWidth);
    if (FixedRows() > 0) SetGridCells(FGroupColumn, 0, FGroupCaption);
    if (FFixedFooters > 0) SetGridCells(FGroupColumn, RowCount() - 1, FGroupFooter);
    // Header and summary rows are collected and taken out together at the end.
    std::vector<int> Drop;
    std::vector<char> Dropped(size_t(RowCount()), 0);
    String Current;
    for (int r = FixedRows(); r <= RowCount() - 1 - FFixedFooters; ++r) {
        if (Dropped[size_t(r)]) continue;
        if (!IsNode(r)) {
            SetGridCells(FGroupColumn, r, Current);
            continue;
        }
        const int s = r + GetNodeSpan(r);
        if (FGrouping->Summary && s < RowCount() && IsSummary(s)) {
            UncolorGroupRow(s, false, 1);
            Drop.push_back(s);
            Dropped[size_t(s)] = 1;
        }
        Current = GridCells(TextCol, r);
        RemoveNode(RealRowIndex(r));
        UncolorGroupRow(r, true, 1);
        Drop.push_back(r);
        Dropped[size_t(r)] = 1;
    }
    DeleteRowSet(Drop);
    FGroupColumn = -1;
    FCellNode->ExpandOne = One;
    Invalidate();
}

void TKivStringGrid::SubGroup(int Colindex) {
    if (Colindex < FixedCols() || Colindex + 1 >= ColCount()) return;
    TUpdateBlock Block(this);
    FGroupColumn = Colindex;
    FGroupWidth = ColWidths(Colindex);
    if (FixedRows() > 0) FGroupCaption = Cells(Colindex, 0);
    if (FFixedFooters > 0) FGroupFooter = Cells(Colindex, RowCount() - 1);
    const int TextCol = Colindex + 1;
    auto MarkHeader = [&](int h) {
        if (TCellGraphic* CG = GetCellGraphic(0, h)) CG->CellVar = Variant(Colindex);
    };
    auto ColorHeader = [&](int h, bool AsSet) {
        if (FGrouping->MergeHeader) {
            MergeCells(TextCol, h, ColCount() - Colindex - 1, 1);
            ColorGroupRow(h, true, TextCol, AsSet);
        } else {
            ColorGroupRow(h, true, -1, AsSet);
        }
    };
    auto Plain = [&](int r) { return !IsNode(r) && !IsSummary(r); };
    String Prev = Sentinel;
    int h = -1;
    int r = FixedRows() + 1;
    while (r < RowCount() - FFixedFooters) {
        const String V = Cells(Colindex, r);
        if (V != Prev || !Plain(r)) {
            if (h != -1 && Plain(h)) {
                AddNode(RealRowIndex(h), r - h);
                MarkHeader(h);
            }
            if (Plain(r)) {
                InsertChildRow(RealRowIndex(r), 0);
                SetCells(TextCol, r, V);
                ColorHeader(r, false);
            }
            h = r;
            ++r;
        }
        if (r < RowCount() && Plain(r - 1)) {
            Prev = Cells(Colindex, r);
            SetCells(Colindex, r, String());
            ++r;
        } else {
            Prev = Sentinel;
        }
    }
    if (h == -1 || !IsSummary(h)) {
        if (h == -1) {
            if (r < RowCount()) {
                InsertChildRow(RealRowIndex(r), 0);
                AddNode(RealRowIndex(r), 2);
                MarkHeader(r);
                if (r + 1 < RowCount()) {
                    SetCells(TextCol, r, Cells(Colindex, r + 1));
                    SetCells(Colindex, r + 1, String());
                }
                ++r;
            }
        } else if (Plain(h)) {
            AddNode(RealRowIndex(h), r - h);
            MarkHeader(h);
            if (!FGrouping->MergeHeader) ColorGroupRow(h, true, -1, true);
        }
        if (r <= RowCount() - 1 && Plain(r - 1)) {
            SetCells(Colindex, r, String());
            ++r;
        }
        if (FGrouping->Summary) {
            InsertRows(std::min(r, RowCount()), 1, true);
            const int s = std::min(r, RowCount() - 1);
            AddSummaryRow(RealRowIndex(s));
            if (FGrouping->MergeSummary) {
                MergeCells(TextCol, s, ColCount() - Colindex - 1, 1);
                ColorGroupRow(s, false, TextCol, true);
            } else {
                ColorGroupRow(s, false, -1, true);
            }
        }
    }
    if (FixedRows() < RowCount()) SetRow(FixedRows());
}

void TKivStringGrid::SubUnGroup(int Colindex) {
    ExpandAll();
    String Current;
    int r = FixedRows();
    while (r <= RowCount() - 1 - FFixedFooters) {
        if (IsNode(r)) {
            TCellGraphic* CG = GetCellGraphic(0, r);
            bool Mine = false;
            try {
                Mine = CG && CG->CellVar.AsInteger() == Colindex;
            } catch (const Exception&) {
                Mine = false;
            }
            if (!Mine) {
                ++r;
                continue;
            }
            Current = Cells(Colindex + 1, r);
            RemoveNode(RealRowIndex(r));
            UncolorGroupRow(r, true, Colindex + 1);
            const int Before = RowCount();
            RemoveChildRow(RealRowIndex(r));
            if (RowCount() == Before) ++r;   // nothing taken out: move on rather than loop
        } else {
            SetCells(Colindex, r, Current);
            ++r;
        }
    }
}

// ---- calculations per group

void TKivStringGrid::GroupCalc(int Colindex, int method) {
    if (method < 1 || method > 8 || Colindex < 0 || Colindex >= AllColCount()) return;
    int r = FixedRows();
    while (r < RowCount()) {
        if (!IsNode(r) || GetNodeState(r)) {
            ++r;
            continue;
        }
        const int Span = std::max(1, GetNodeSpan(r));
        const int Target = FGrouping->Summary ? r + Span : r;
        const int From = r + 1, To = r + Span - 1;
        if (Target < RowCount()) {
            switch (method) {
                case 1: SetFloats(Colindex, Target, ColumnSum(Colindex, From, To)); break;
                case 2: SetFloats(Colindex, Target, ColumnAvg(Colindex, From, To)); break;
                case 3: SetFloats(Colindex, Target, ColumnMin(Colindex, From, To)); break;
                case 4: SetFloats(Colindex, Target, ColumnMax(Colindex, From, To)); break;
                case 5: SetInts(Colindex, Target, Span - 1); break;
                case 6: {
                    double Res = 0;
                    if (OnGroupCalc) OnGroupCalc(this, Colindex, From, To, Res);
                    SetFloats(Colindex, Target, Res);
                    break;
                }
                case 7: SetFloats(Colindex, Target, ColumnDistinct(Colindex, From, To)); break;
                case 8: SetFloats(Colindex, Target, ColumnStdDev(Colindex, From, To)); break;
            }
        }
        r += Span;
    }
}

namespace {
void SetFooterCalc(TKivStringGrid* G, int ACol, TColumnCalcType Kind) {
    if (G->FloatingFooter()->Visible) G->FloatingFooter()->SetColumnCalc(ACol, Kind);
}
}  // namespace

void TKivStringGrid::GroupSum(int Colindex) {
    GroupCalc(Colindex, 1);
    SetFooterCalc(this, Colindex, acSUM);
}
void TKivStringGrid::GroupAvg(int Colindex) {
    GroupCalc(Colindex, 2);
    SetFooterCalc(this, Colindex, acAVG);
}
void TKivStringGrid::GroupMin(int Colindex) {
    GroupCalc(Colindex, 3);
    SetFooterCalc(this, Colindex, acMIN);
}
void TKivStringGrid::GroupMax(int Colindex) {
    GroupCalc(Colindex, 4);
    SetFooterCalc(this, Colindex, acMAX);
}
void TKivStringGrid::GroupCount(int Colindex) {
    GroupCalc(Colindex, 5);
    SetFooterCalc(this, Colindex, acCOUNT);
}
void TKivStringGrid::GroupCustomCalc(int Colindex) { GroupCalc(Colindex, 6); }
void TKivStringGrid::GroupDistinct(int Colindex) { GroupCalc(Colindex, 7); }
void TKivStringGrid::GroupStdDev(int Colindex) { GroupCalc(Colindex, 8); }
