// Structural operations at catalogue size and twice it, to show they grow with the row count:
// grouping on a column of 1,000 distinct values and ungrouping; inserting and then removing
// 10,000 rows one at a time at spread positions; autosizing 10 columns.
#include <benchmark/benchmark.h>
#include <chrono>
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"

namespace {
constexpr int Cols = 10;

double Seconds(std::chrono::steady_clock::time_point Since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}

// N data rows under one fixed row; column 1 holds "K0000" .. "K0999" in a scattered order.
void Fill(TKivStringGrid& G, int N) {
    G.SetColCount(Cols);
    G.SetRowCount(N + 1);
    for (int r = 1; r <= N; ++r) {
        G.SetGridCells(1, r, Utf8ToString("K" + std::to_string(1000 + (r * 7919) % 1000).substr(1)));
        for (int c = 2; c < Cols; ++c) G.SetGridCells(c, r, Utf8ToString(std::to_string(r * c)));
    }
}

void BM_GroupAndUngroup(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const int N = int(State.range(0));
    double SortS = 0, GroupS = 0, UngroupS = 0;
    for (auto _ : State) {
        State.PauseTiming();
        TKivStringGrid G(nullptr);
        Fill(G, N);
        State.ResumeTiming();
        // The sort grouping starts with, timed on its own; grouping then finds the rows sorted.
        auto T0 = std::chrono::steady_clock::now();
        G.SortSettings()->Column = 1;
        G.QSort();
        SortS += Seconds(T0);
        G.SortSettings()->AutoSortForGrouping = false;
        T0 = std::chrono::steady_clock::now();
        G.Group(1);
        GroupS += Seconds(T0);
        if (G.NumNodes() != 1000) State.SkipWithError("expected 1,000 groups");
        T0 = std::chrono::steady_clock::now();
        G.UnGroup();
        UngroupS += Seconds(T0);
        if (G.RowCount() != N + 1) State.SkipWithError("ungrouping lost rows");
    }
    State.counters["sort_s"] = SortS / double(State.iterations());
    State.counters["group_s"] = GroupS / double(State.iterations());
    State.counters["ungroup_s"] = UngroupS / double(State.iterations());
    State.SetComplexityN(N);
}
BENCHMARK(BM_GroupAndUngroup)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();

void BM_InsertRemoveOneAtATime(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const int N = int(State.range(0));
    constexpr int Ops = 10000;
    double InsertS = 0, RemoveS = 0;
    for (auto _ : State) {
        State.PauseTiming();
        TKivStringGrid G(nullptr);
        Fill(G, N);
        State.ResumeTiming();
        auto T0 = std::chrono::steady_clock::now();
        for (int i = 0; i < Ops; ++i) G.InsertRows(1 + int((uint64_t(i) * 2654435761u) % uint64_t(G.RowCount() - 1)), 1);
        InsertS += Seconds(T0);
        T0 = std::chrono::steady_clock::now();
        for (int i = 0; i < Ops; ++i) G.RemoveRows(1 + int((uint64_t(i) * 40503u) % uint64_t(G.RowCount() - 1)), 1);
        RemoveS += Seconds(T0);
        if (G.RowCount() != N + 1) State.SkipWithError("row count drifted");
    }
    State.counters["insert_s"] = InsertS / double(State.iterations());
    State.counters["remove_s"] = RemoveS / double(State.iterations());
    State.SetComplexityN(N);
}
BENCHMARK(BM_InsertRemoveOneAtATime)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();

void BM_AutoSizeColumns(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const int N = int(State.range(0));
    auto* Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 900, 500);
    auto* G = new TKivStringGrid(Form);
    G->SetParent(Form);
    G->SetBounds(0, 0, 880, 480);
    Fill(*G, N);
    G->SetColCount(Cols + 1);   // ten data columns right of the fixed one
    for (int r = 1; r <= N; ++r) G->SetGridCells(Cols, r, u"some longer text of a product");
    Form->Show();
    TestSupport::PumpUntilIdle();
    for (auto _ : State) {
        for (int c = 1; c <= Cols; ++c) G->SetColWidths(c, 10);
        G->AutoSizeColumns(false, 0);
        benchmark::DoNotOptimize(G->ColWidths(Cols));
    }
    State.SetComplexityN(N);
    delete Form;
}
BENCHMARK(BM_AutoSizeColumns)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->Complexity();
}  // namespace

BENCHMARK_MAIN();
