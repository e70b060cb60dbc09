// Clearing, trimming and colouring rectangles, merging runs of equal texts and splitting them,
// and whole-grid queries.
#include <set>
#include "grid/core/KivGrid.h"
#include "host/rtl/Strings.h"

void TKivStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) {
    // One repaint for the whole range instead of one per emptied cell.
    BeginGridUpdate();
    struct TEndGridUpdate {
        TKivStringGrid* Grid;
        ~TEndGridUpdate() { Grid->EndGridUpdate(); }
    } EndAfterwards{this};
    for (int r = ARow1; r <= ARow2; ++r) {
        if (!RowHoldsAnything(r)) continue;   // no text and no properties: nothing to clear
        for (int c = ACol1; c <= ACol2; ++c) {
            const int a = SaveHiddenCells ? DisplToRealCol(c) : c;
            if (!ClearTextOnly && HasCellProperties(a, r)) {
                if (NilObjects) {
                    TStringGrid::SetObjects(a, r, nullptr);
                    TStringGrid::SetCells(a, r, String());
                } else {
                    RemoveCellGraphic(a, r);
                    FreeCellPropertiesAt(a, r);
                }
            }
            if (!IsDestroying() && !CellTextView(a, r).empty()) {
                TStringGrid::SetCells(a, r, String());
                if (a != c) RepaintCell(c, r);
            }
        }
    }
    if (ACol1 <= 0 && ARow1 <= 0 && ACol2 >= TotalColCount() - 1 && ARow2 >= RowCount() - 1 && !ClearTextOnly)
        FHasCellProps = false;
    if (!IsDestroying() && !BlockCellChange)
        CellsChanged(TRect{DisplToRealCol(ACol1), ARow1, DisplToRealCol(ACol2), ARow2});
}

void TKivStringGrid::ClearRows(int RowIndex, int RCount) {
    if (RowCount() > 0 && ColCount() > 0 && RCount > 0)
        ClearRect(0, RowIndex, ColCount() + FNumHidden - 1, RowIndex + RCount - 1);
}

void TKivStringGrid::ClearCols(int ColIndex, int CCount) {
    if (RowCount() > 0 && ColCount() > 0 && CCount > 0) ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TKivStringGrid::ClearNormalRows(int RowIndex, int RCount) {
    if (RowCount() >= 1 && ColCount() >= 1 && RCount >= 1)
        ClearRect(FixedCols(), RowIndex, ColCount() + FNumHidden - FFixedRightCols - 1, RowIndex + RCount - 1);
}

void TKivStringGrid::ClearNormalCols(int ColIndex, int CCount) {
    if (RowCount() >= 1 && ColCount() >= 1 && CCount >= 1)
        ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FFixedFooters - 1);
}

void TKivStringGrid::ClearNormalCells() {
    if (FixedCols() == 0 && HasNodes()) RemoveAllNodes();
    if (RowCount() > 0 && ColCount() > 0)
        ClearRect(FixedCols(), FixedRows(), ColCount() + FNumHidden - FFixedRightCols - 1,
                  RowCount() - FFixedFooters - 1);
}

void TKivStringGrid::ClearSelection() {
    if (FMouseActions->DisjunctRowSelect) {
        for (int r = FixedRows(); r < RowCount(); ++r) {
            const int Idx = FMouseActions->RowSelectPersistent ? RealRowIndex(r) : r;
            if (Idx < int(FRowSelect.size()) && FRowSelect[size_t(Idx)]) ClearRows(r, 1);
        }
    } else if (FMouseActions->DisjunctColSelect) {
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (c < int(FColSelect.size()) && FColSelect[size_t(c)]) ClearCols(c, 1);
    } else {
        const TGridRect S = Selection();
        ClearRect(S.Left, S.Top, S.Right, S.Bottom);
    }
}

void TKivStringGrid::Clear() {
    if (!IsDestroying() && HasNodes()) RemoveAllNodes();
    if (RowCount() > 0 && ColCount() > 0) ClearRect(0, 0, ColCount() + FNumHidden - 1, RowCount() - 1);
    FSearchInc.clear();
    if (FNumHidden > 0) Invalidate();
}

void TKivStringGrid::ClearAll() {
    Clear();
    for (auto& I : FGridItems)
        for (auto& Cell : I->Items) Cell.first.clear();
}

void TKivStringGrid::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2) {
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c) {
            const int a = SaveHiddenCells ? DisplToRealCol(c) : c;
            const String S = Cells(a, r);
            const String T = Trim(S);
            if (T != S) SetCellEx(a, r, T);
        }
}

void TKivStringGrid::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor) {
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c) SetColors(c, r, AColor);
}

void TKivStringGrid::MergeColumnCells(int ColIndex, bool MainMerge) {
    const int Last = RowCount() - FFixedFooters - 1;
    if (FixedRows() > Last) return;
    int Start = FixedRows(), Length = 1;
    for (int r = FixedRows() + 1; r <= Last; ++r) {
        if (Cells(ColIndex, r) == Cells(ColIndex, r - 1) && (MainMerge || RowSpanIdentical(r, r - 1))) {
            ++Length;
            continue;
        }
        if (Length > 1) MergeCells(ColIndex, Start, 1, Length);
        Start = r;
        Length = 1;
    }
    if (Length > 1) MergeCells(ColIndex, Start, 1, Length);
}

void TKivStringGrid::MergeRowCells(int RowIndex, bool MainMerge) {
    const int Last = ColCount() - FFixedRightCols - 1;
    if (FixedCols() > Last) return;
    int Start = FixedCols(), Length = 1;
    for (int c = FixedCols() + 1; c <= Last; ++c) {
        if (Cells(c, RowIndex) == Cells(c - 1, RowIndex) && (MainMerge || ColSpanIdentical(c, c - 1))) {
            ++Length;
            continue;
        }
        MergeCells(Start, RowIndex, Length, 1);
        Start = c;
        Length = 1;
    }
    if (Length >= 2) MergeCells(Start, RowIndex, Length, 1);
}

void TKivStringGrid::MergeCols(int ColIndex1, int ColIndex2, const String& Separator) {
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCellEx(ColIndex1, r, Trim(Cells(ColIndex1, r) + Separator + Cells(ColIndex2, r)));
    RemoveCols(ColIndex2, 1);
}

void TKivStringGrid::SplitColumnCells(int ColIndex) {
    int r = 0;
    while (r < RowCount() - FFixedFooters - 1) {
        const TPoint S = CellSpan(ColIndex, r);
        if (IsBaseCell(ColIndex, r) && S.Y > 0) {
            SplitCells(ColIndex, r);
            r += S.Y + 1;
        } else {
            ++r;
        }
    }
}

void TKivStringGrid::SplitRowCells(int RowIndex) {
    int c = 0;
    while (c < ColCount() - FFixedRightCols - 1) {
        const TPoint S = CellSpan(c, RowIndex);
        if (IsBaseCell(c, RowIndex) && IsMergedCell(c, RowIndex) && S.X >= 0) {
            SplitCells(c, RowIndex);
            c += S.X + 1;
        } else {
            ++c;
        }
    }
}

void TKivStringGrid::SplitAllCells() {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            if (IsBaseCell(c, r) && IsMergedCell(c, r)) SplitCells(c, r);
}

TGridRect TKivStringGrid::GetUsedCells() {
    int MinC = ColCount() - 1, MinR = RowCount() - 1, MaxC = 0, MaxR = 0;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (!Cells(c, r).empty()) {
                MinC = std::min(MinC, c);
                MinR = std::min(MinR, r);
                MaxC = std::max(MaxC, c);
                MaxR = std::max(MaxR, r);
            }
    if (MaxC < MinC || MaxR < MinR) return TGridRect{0, 0, 0, 0};
    return TGridRect{MinC, MinR, MaxC, MaxR};
}

bool TKivStringGrid::IsCell(const String& SubStr, int& ACol, int& ARow) {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (GridCells(c, r) == SubStr) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}

bool TKivStringGrid::IsWideCell(int ACol, int ARow) { return StartsStr(u"|\\", Cells(ACol, ARow)); }

TStringList* TKivStringGrid::DistinctValues(int ACol, bool CaseSensitive) {
    auto* L = new TStringList;
    L->SetSorted(true);
    L->SetDuplicates(dupIgnore);
    std::set<String> Keys;
    for (int r = FixedRows(); r <= RowCount() - FFixedFooters - 1; ++r) {
        const String S = Cells(ACol, r);
        const String Key = CaseSensitive ? S : AnsiUpperCase(S);
        if (Keys.insert(Key).second) L->Add(S);
    }
    return L;
}
