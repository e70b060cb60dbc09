// Row calculations (sum, average, minimum, maximum over the columns of one row) and the
// application's own column calculation.
#include <algorithm>
#include "grid/core/KivGrid.h"

namespace {
// The number of a base cell; false for other cells and for texts that are not numbers.
bool RowCellNumber(TKivStringGrid* G, int c, int r, double& Value) {
    if (!G->IsBaseCell(c, r)) return false;
    try {
        Value = G->Floats(c, r);
        return true;
    } catch (const EKivGridError&) {
        return false;
    }
}
}  // namespace

double TKivStringGrid::RowSum(int ARow, int FromCol, int ToCol) {
    double Sum = 0, V = 0;
    for (int c = FromCol; c <= ToCol; ++c)
        if (RowCellNumber(this, c, ARow, V)) Sum += V;
    return Sum;
}

// The sum over the number of columns of the range (text cells count as 0); 0 for an empty range.
double TKivStringGrid::RowAvg(int ARow, int FromCol, int ToCol) {
    return ToCol < FromCol ? 0 : RowSum(ARow, FromCol, ToCol) / (ToCol - FromCol + 1);
}

double TKivStringGrid::RowMin(int ARow, int FromCol, int ToCol) {
    double M = Floats(FromCol, ARow), V = 0;   // a first cell that is not a number raises
    for (int c = FromCol + 1; c <= ToCol; ++c)
        if (RowCellNumber(this, c, ARow, V)) M = std::min(M, V);
    return M;
}

double TKivStringGrid::RowMax(int ARow, int FromCol, int ToCol) {
    double M = Floats(FromCol, ARow), V = 0;
    for (int c = FromCol + 1; c <= ToCol; ++c)
        if (RowCellNumber(this, c, ARow, V)) M = std::max(M, V);
    return M;
}

double TKivStringGrid::ColumnCustomCalc(int ACol, int FromRow, int ToRow) {
    double Res = 0;
    if (OnColumnCalc) OnColumnCalc(this, ACol, FromRow, ToRow, Res);
    return Res;
}
