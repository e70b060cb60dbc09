// CSV export and import of 1,000,000 rows x 10 columns, each next to Python's csv module writing
// and reading the same file in the same run; HTML export of 100,000 rows.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include "grid/core/KivGrid.h"
#include "tests/support/HostTest.h"

namespace {
constexpr int Rows = 1000000;
constexpr int Cols = 10;

std::filesystem::path Folder() {
    static const std::filesystem::path P = [] {
        auto D = std::filesystem::temp_directory_path() / ("grid_exchange_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(D);
        return D;
    }();
    return P;
}
String CsvFile() { return Utf8ToString((Folder() / "rows.csv").string()); }

// Numbers, words, a text with the delimiter and one with a quote: what real exports hold.
void Fill(TKivStringGrid& G, int N) {
    G.SetColCount(Cols);
    G.SetRowCount(N + 1);
    for (int c = 0; c < Cols; ++c) G.SetCells(c, 0, u"Column " + IntToStr(c));
    for (int r = 1; r <= N; ++r) {
        G.SetCells(0, r, IntToStr(r));
        G.SetCells(1, r, u"item " + IntToStr(r % 977));
        G.SetCells(2, r, IntToStr(r % 1000) + u".25");
        G.SetCells(3, r, u"Main Street " + IntToStr(r % 89) + u", Springfield");
        G.SetCells(4, r, u"size 12\" pipe");
        G.SetCells(5, r, u"\u00C4rger \u00FCber \u00D6l");
        G.SetCells(6, r, IntToStr(r * 7 % 10007));
        G.SetCells(7, r, u"2024-05-" + IntToStr(1 + r % 28));
        G.SetCells(8, r, r % 5 ? u"yes" : u"");
        G.SetCells(9, r, u"note");
    }
}

TKivStringGrid& Source() {
    static std::unique_ptr<TKivStringGrid> G = [] {
        TestSupport::EnsureHostApplication();
        auto P = std::make_unique<TKivStringGrid>(nullptr);
        Fill(*P, Rows);
        return P;
    }();
    return *G;
}

// Runs python3 on a script that prints the seconds its timed part took; -1 when it failed.
double PythonSeconds(const std::string& Script) {
    const std::string Cmd = "python3 -c '" + Script + "' 2>/dev/null";
    FILE* P = ::popen(Cmd.c_str(), "r");
    if (!P) return -1;
    char Buf[64] = {};
    const bool Got = std::fgets(Buf, sizeof Buf, P) != nullptr;
    ::pclose(P);
    return Got ? std::atof(Buf) : -1;
}

void BM_CsvExport(benchmark::State& State) {
    TKivStringGrid& G = Source();
    for (auto _ : State) G.SaveToCSV(CsvFile(), true);
    State.counters["rows"] = Rows;
}
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CsvImport(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    Source().SaveToCSV(CsvFile(), true);
    for (auto _ : State) {
        State.PauseTiming();
        auto G = std::make_unique<TKivStringGrid>(nullptr);
        State.ResumeTiming();
        G->LoadFromCSV(CsvFile(), 0);
        State.PauseTiming();
        if (G->RowCount() != Rows + 1) State.SkipWithError("wrong row count");
        G.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_CsvImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// Python's csv module on the same file: reading all rows, and writing them back out.
void BM_PythonCsvRead(benchmark::State& State) {
    Source().SaveToCSV(CsvFile(), true);
    const std::string Script = "import csv,time\nt=time.perf_counter()\nrows=list(csv.reader(open(\"" +
                               StringToUtf8(CsvFile()) +
                               "\",newline=\"\",encoding=\"utf-8-sig\")))\nprint(time.perf_counter()-t)";
    for (auto _ : State) {
        const double S = PythonSeconds(Script);
        if (S < 0) State.SkipWithError("python3 did not run");
        State.SetIterationTime(S);
    }
}
BENCHMARK(BM_PythonCsvRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PythonCsvWrite(benchmark::State& State) {
    Source().SaveToCSV(CsvFile(), true);
    const std::string Out = (Folder() / "python.csv").string();
    const std::string Script = "import csv,time\nrows=list(csv.reader(open(\"" + StringToUtf8(CsvFile()) +
                               "\",newline=\"\",encoding=\"utf-8-sig\")))\nt=time.perf_counter()\nf=open(\"" + Out +
                               "\",\"w\",newline=\"\",encoding=\"utf-8-sig\")\ncsv.writer(f).writerows(rows)\nf."
                               "close()\nprint(time.perf_counter()-t)";
    for (auto _ : State) {
        const double S = PythonSeconds(Script);
        if (S < 0) State.SkipWithError("python3 did not run");
        State.SetIterationTime(S);
    }
}
BENCHMARK(BM_PythonCsvWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HtmlExport(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    auto G = std::make_unique<TKivStringGrid>(nullptr);
    Fill(*G, 100000);
    const String File = Utf8ToString((Folder() / "rows.html").string());
    for (auto _ : State) G->SaveToHTML(File, false, true);
    State.counters["rows"] = 100000;
}
BENCHMARK(BM_HtmlExport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder());
    return 0;
}
