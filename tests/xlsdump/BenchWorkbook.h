#pragma once
// The benchmark workbook: 65,000 rows by 10 columns of numbers with and without number formats,
// dates and texts (a third of them repeated), made through the engine.
#include <cstdint>
#include <vector>

namespace xlsbench {

constexpr int Rows = 65000;
constexpr int Cols = 10;

// The native bytes of the workbook, made once per process; with RowCount, the same workbook with
// that many rows (for checking that the cost grows linearly with the cells).
const std::vector<uint8_t>& BenchWorkbookBytes(int RowCount = Rows);

}  // namespace xlsbench
