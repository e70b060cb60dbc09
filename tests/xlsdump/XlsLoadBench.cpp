// Loading a large workbook and reading every cell's shown text through TXLSFile.
//
// The workbook (65,000 rows by 10 columns: numbers with and without number formats, dates and
// texts, a third of them repeated) is made once through the engine and kept in memory; each
// iteration opens it and renders every cell through its number format. The peak resident memory
// of the process is reported as a counter (kilobytes).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

constexpr int Rows = 65000;
constexpr int Cols = 10;

const std::vector<uint8_t>& BigWorkbook() {
    static const std::vector<uint8_t> Bytes = [] {
        TXLSFile Xls(nullptr);
        Xls.Connect();
        Xls.NewFile(1);
        TVeskFormat Money = Xls.GetFormatList(15);
        Money.Format = u"#,##0.00";
        const int MoneyXF = Xls.AddFormat(Money);
        TVeskFormat Date = Xls.GetFormatList(15);
        Date.Format = u"dd/mm/yyyy";
        const int DateXF = Xls.AddFormat(Date);
        for (int R = 1; R <= Rows; ++R)
            for (int C = 1; C <= Cols; ++C) {
                TXlsCellValue V;
                switch (C % 5) {
                    case 0: V.Value = Variant(R * 1.25); break;
                    case 1: V.Value = Variant(String(u"Product ") + IntToStr(R)); break;
                    case 2: V.Value = Variant(R * 3.14159); V.XF = MoneyXF; break;
                    case 3: V.Value = Variant(40000.0 + R % 3000); V.XF = DateXF; break;
                    default: V.Value = Variant(String(u"Family ") + IntToStr(R % 100)); break;
                }
                Xls.SetCellValueX(R, C, V);
            }
        TMemoryStream Out;
        Xls.Save(false, u"", nullptr, nullptr, &Out);
        return Out.Bytes();
    }();
    return Bytes;
}

long PeakResidentKb() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

void BM_LoadAndReadEveryCell(benchmark::State& State) {
    FormatSettings = TFormatSettings::EnglishUS();
    DefaultFormatSettings() = TFormatSettings::EnglishUS();
    const std::vector<uint8_t>& Bytes = BigWorkbook();
    size_t Characters = 0;
    for (auto _ : State) {
        TXLSFile Xls(nullptr);
        Xls.Connect();
        TBytesStream Stream(Bytes);
        Xls.LoadFromStream(&Stream);
        const bool Is1904 = Xls.GetOptions1904Dates();
        for (int R = 1; R <= Xls.MaxRow(); ++R)
            for (int C = 1; C <= Cols; ++C) {
                const TXlsCellValue V = Xls.GetCellValueX(R, C);
                int32_t Color = 0;
                Characters += FormatCellValue(V.Value, Xls.GetFormatList(V.XF).Format, Is1904, Color).size();
            }
        Xls.Disconnect();
    }
    benchmark::DoNotOptimize(Characters);
    State.counters["cells"] = Rows * Cols;
    State.counters["file_kb"] = static_cast<double>(Bytes.size()) / 1024;
    State.counters["peak_rss_kb"] = static_cast<double>(PeakResidentKb());
}
BENCHMARK(BM_LoadAndReadEveryCell)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
