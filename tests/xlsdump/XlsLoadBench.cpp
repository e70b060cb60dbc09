// Loading a large workbook and reading every cell's shown text through TXLSFile.
//
// The benchmark workbook (BenchWorkbook.h) is made once through the engine and kept in memory;
// each iteration opens it and renders every cell through its number format, at a quarter of the rows
// and at all of them; and opens it and reads every cell as a grid fill does. The peak resident
// memory of the process is reported as a counter (kilobytes).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <optional>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "tests/xlsdump/BenchWorkbook.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

using xlsbench::Cols;
using xlsbench::Rows;

long PeakResidentKb() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

void Open(TXLSFile& Xls, const std::vector<uint8_t>& Bytes) {
    Xls.Connect();
    TBytesStream Stream(Bytes);
    Xls.LoadFromStream(&Stream);
}

// The cells, the cost of one cell (the same at every size while the work stays linear) and the
// peak memory.
void ReportPerCell(benchmark::State& State, int RowCount) {
    State.counters["cells"] = RowCount * Cols;
    State.counters["ns_per_cell"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * RowCount * Cols,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    State.counters["peak_rss_kb"] = static_cast<double>(PeakResidentKb());
}

void BM_LoadAndReadEveryCell(benchmark::State& State) {
    FormatSettings = TFormatSettings::EnglishUS();
    DefaultFormatSettings() = TFormatSettings::EnglishUS();
    const int RowCount = static_cast<int>(State.range(0));
    const std::vector<uint8_t>& Bytes = xlsbench::BenchWorkbookBytes(RowCount);
    size_t Characters = 0;
    for (auto _ : State) {
        TXLSFile Xls(nullptr);
        Open(Xls, Bytes);
        const bool Is1904 = Xls.GetOptions1904Dates();
        // As a reader would: each cell format's format text looked up once.
        std::vector<std::optional<String>> FormatOfXF;
        for (int R = 1; R <= Xls.MaxRow(); ++R)
            for (int C = 1; C <= Cols; ++C) {
                const TXlsCellValue V = Xls.GetCellValueX(R, C);
                const size_t XF = V.XF < 0 ? 0 : static_cast<size_t>(V.XF);
                if (XF >= FormatOfXF.size()) FormatOfXF.resize(XF + 1);
                if (!FormatOfXF[XF]) FormatOfXF[XF] = Xls.GetFormatList(V.XF).Format;
                int32_t Color = 0;
                Characters += FormatCellValue(V.Value, *FormatOfXF[XF], Is1904, Color).size();
            }
        Xls.Disconnect();
    }
    benchmark::DoNotOptimize(Characters);
    ReportPerCell(State, RowCount);
    State.counters["file_kb"] = static_cast<double>(Bytes.size()) / 1024;
}
BENCHMARK(BM_LoadAndReadEveryCell)->Arg(Rows / 4)->Arg(Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reads a grid fill makes, row by row and cell by cell: each cell's format (its own, else its
// row's, else its column's), its merged area and its value, and each row freed once it is read.
void BM_LoadAndFillRowByRow(benchmark::State& State) {
    const int RowCount = static_cast<int>(State.range(0));
    const std::vector<uint8_t>& Bytes = xlsbench::BenchWorkbookBytes(RowCount);
    size_t Texts = 0;
    for (auto _ : State) {
        TXLSFile Xls(nullptr);
        Open(Xls, Bytes);
        const int MaxRow = Xls.MaxRow(), MaxCol = Xls.MaxCol();
        for (int R = 1; R <= MaxRow; ++R) {
            benchmark::DoNotOptimize(Xls.GetRowHeight(R));
            for (int C = 1; C <= MaxCol; ++C) {
                int XF = Xls.GetCellFormat(R, C);
                if (XF < 0) XF = Xls.GetRowFormat(R);
                if (XF < 0) XF = Xls.GetColumnFormat(C);
                benchmark::DoNotOptimize(XF);
                const TXlsCellRange M = Xls.GetCellMergedBounds(R, C);
                if (M.Left != C || M.Top != R) continue;
                const Variant V = Xls.GetCellValue(R, C);
                if (V.IsText()) ++Texts;
            }
            Xls.ReleaseRow(R);
        }
        Xls.Disconnect();
    }
    benchmark::DoNotOptimize(Texts);
    ReportPerCell(State, RowCount);
}
BENCHMARK(BM_LoadAndFillRowByRow)->Arg(Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
