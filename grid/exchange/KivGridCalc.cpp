// Column calculations over a range of rows: sum, average, minimum, maximum, standard deviation
// and the number of distinct texts.
#include <cmath>
#include <set>
#include "grid/core/KivGrid.h"
#include "host/rtl/Strings.h"

namespace {
const char16_t* const SNoFloat = u"Cell does not contain a float value";

struct TCalcCell {
    bool Counts = false;    // base cells of data rows
    bool Numeric = false;   // a number, or empty (0)
    double Value = 0;
};

// Rows beyond the displayed ones (hidden rows counted in) are read by real index.
TCalcCell ReadCalcCell(TKivStringGrid* G, int ACol, int r, bool ByReal) {
    TCalcCell C;
    if (!ByReal) {
        if (!G->IsBaseCell(ACol, r)) return C;
        if (G->HasNodes() && (G->IsNode(r) || G->IsSummary(r))) return C;
    }
    C.Counts = true;
    try {
        C.Value = ByReal ? G->AllFloats(ACol, r) : G->Floats(ACol, r);
        C.Numeric = true;
    } catch (const EKivGridError&) {
        C.Numeric = false;
    }
    return C;
}

void Range(TKivStringGrid* G, int& FromRow, int& ToRow) {
    if (FromRow == -1 && ToRow == -1) {
        FromRow = G->FixedRows();
        ToRow = G->RowCount() - G->FixedFooters() - 1;
    }
}

bool ByReal(TKivStringGrid* G, int ToRow) { return ToRow >= G->RowCount() && G->FloatingFooter()->Visible; }
}  // namespace

double TKivStringGrid::ColumnSum(int ACol, int FromRow, int ToRow) {
    Range(this, FromRow, ToRow);
    const bool Real = ByReal(this, ToRow);
    double Sum = 0;
    for (int r = FromRow; r <= ToRow; ++r) {
        const TCalcCell C = ReadCalcCell(this, ACol, r, Real);
        if (C.Counts && C.Numeric) Sum += C.Value;
    }
    return Sum;
}

// The sum over the number of rows of the range: rows the sum skips (texts, nodes, merged cells)
// count as 0, as an empty cell does.
double TKivStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow) {
    Range(this, FromRow, ToRow);
    if (ToRow < FromRow) return 0;
    return ColumnSum(ACol, FromRow, ToRow) / (ToRow - FromRow + 1);
}

double TKivStringGrid::ColumnMin(int ACol, int FromRow, int ToRow) {
    Range(this, FromRow, ToRow);
    const bool Real = ByReal(this, ToRow);
    const TCalcCell First = ReadCalcCell(this, ACol, FromRow, Real);
    if (!First.Numeric) throw EKivGridError(SNoFloat);
    double M = First.Value;
    for (int r = FromRow + 1; r <= ToRow; ++r) {
        const TCalcCell C = ReadCalcCell(this, ACol, r, Real);
        if (C.Counts && C.Numeric) M = std::min(M, C.Value);
    }
    return M;
}

double TKivStringGrid::ColumnMax(int ACol, int FromRow, int ToRow) {
    Range(this, FromRow, ToRow);
    const bool Real = ByReal(this, ToRow);
    const TCalcCell First = ReadCalcCell(this, ACol, FromRow, Real);
    if (!First.Numeric) throw EKivGridError(SNoFloat);
    double M = First.Value;
    for (int r = FromRow + 1; r <= ToRow; ++r) {
        const TCalcCell C = ReadCalcCell(this, ACol, r, Real);
        if (C.Counts && C.Numeric) M = std::max(M, C.Value);
    }
    return M;
}

double TKivStringGrid::ColumnStdDev(int ACol, int FromRow, int ToRow) {
    Range(this, FromRow, ToRow);
    if (ToRow < FromRow) return 0;
    const bool Real = ByReal(this, ToRow);
    const double Avg = ColumnAvg(ACol, FromRow, ToRow);
    // Every row of the range counts; one that holds no number raises.
    double Sq = 0;
    for (int r = FromRow; r <= ToRow; ++r) {
        const double V = Real ? AllFloats(ACol, r) : Floats(ACol, r);
        Sq += (V - Avg) * (V - Avg);
    }
    return std::sqrt(Sq / (ToRow - FromRow + 1));
}

int TKivStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow) {
    Range(this, FromRow, ToRow);
    std::set<String> Seen;
    for (int r = FromRow; r <= ToRow; ++r) Seen.insert(AnsiUpperCase(ByReal(this, ToRow) ? AllCells(ACol, r) : Cells(ACol, r)));
    return int(Seen.size());
}

int TKivStringGrid::Search(const String& Text) {
    if (RowCount() < 2) return -1;
    const String Wanted = AnsiUpperCase(Text);
    // The column searched: the sorted one while the sort shows, else the first data column.
    int Col = FixedCols();
    if (FSortSettings->Show) {
        if (!FSortSettings->IndexShow) Col = FSortSettings->Column;
        else if (FSortIndexes->Count() > 0) Col = FSortIndexes->GetSortColumns(0);
    }
    if (Col < 0) return -1;
    for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r)
        if (StartsStr(Wanted, AnsiUpperCase(StrippedCells(Col, r)))) return r;
    return -1;
}
