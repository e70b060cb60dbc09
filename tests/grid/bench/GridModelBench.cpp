// The grid's cell model at catalogue size: 65,000 rows of 10 columns filled through the typed
// setters and read back, and every other row hidden and shown again.
#include <benchmark/benchmark.h>
#include <fstream>
#include "grid/core/KivGrid.h"
#include "tests/support/HostTest.h"

namespace {
constexpr int Rows = 65000;
constexpr int Cols = 10;

long ResidentKiB() {
    std::ifstream F("/proc/self/status");
    std::string Line;
    while (std::getline(F, Line))
        if (Line.rfind("VmRSS:", 0) == 0) return std::stol(Line.substr(6));
    return 0;
}

void BM_FillAndReadTyped(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    for (auto _ : State) {
        TKivStringGrid G(nullptr);
        G.SetColCount(Cols);
        G.SetRowCount(Rows);
        for (int r = 1; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                if (c % 2) G.SetInts(c, r, r * Cols + c);
                else G.SetFloats(c, r, r + c / 10.0);
            }
        double Sum = 0;
        for (int r = 1; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) Sum += c % 2 ? G.Ints(c, r) : G.Floats(c, r);
        benchmark::DoNotOptimize(Sum);
        State.counters["RSS_MiB"] = double(ResidentKiB()) / 1024;
    }
}
BENCHMARK(BM_FillAndReadTyped)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HideShowEveryOtherRow(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const int N = int(State.range(0));
    TKivStringGrid G(nullptr);
    G.SetColCount(Cols);
    G.SetRowCount(N);
    for (int r = 1; r < N; ++r) G.SetInts(1, r, r);
    for (auto _ : State) {
        TIntList L(0, 0);
        for (int r = 1; r < N; r += 2) L.Add(r);
        G.HideRowList(&L);
        G.UnHideRowList();
        G.SetFilterLevel(G.FilterLevel() - 1);
        benchmark::DoNotOptimize(G.RowCount());
    }
    State.SetComplexityN(N);
}
BENCHMARK(BM_HideShowEveryOtherRow)->Arg(16250)->Arg(32500)->Arg(65000)->Unit(benchmark::kMillisecond)->Complexity();
void BM_BinStreamSaveLoad(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    TKivStringGrid G(nullptr);
    G.SetColCount(Cols);
    G.SetRowCount(Rows);
    for (int r = 1; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) G.SetInts(c, r, r * Cols + c);
    for (auto _ : State) {
        TMemoryStream M;
        G.SaveToBinStream(M);
        M.SetPosition(0);
        TKivStringGrid Other(nullptr);
        Other.LoadFromBinStream(M);
        State.counters["Stream_MiB"] = double(M.Size()) / (1 << 20);
        State.counters["RSS_MiB"] = double(ResidentKiB()) / 1024;
    }
}
BENCHMARK(BM_BinStreamSaveLoad)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace

BENCHMARK_MAIN();
