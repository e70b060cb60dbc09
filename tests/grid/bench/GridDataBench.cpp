// Sorting 1,000,000 rows on a text column and on a numeric column, next to std::stable_sort of
// the same values; filtering the rows with a two-condition expression; a find over the cells.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <random>
#include "grid/core/KivGrid.h"
#include "tests/support/HostTest.h"

namespace {
constexpr int Rows = 1000000;

std::vector<String> Texts(bool Numeric) {
    std::mt19937 Rng(42);
    std::vector<String> V;
    V.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        if (Numeric) {
            V.push_back(Utf8ToString(std::to_string(Rng() % 1000000)));
        } else {
            std::string S;
            for (int k = 0; k < 8; ++k) S.push_back(char('a' + Rng() % 26));
            V.push_back(Utf8ToString(S));
        }
    }
    return V;
}

void Fill(TKivStringGrid& G, const std::vector<String>& V) {
    G.SetColCount(2);
    G.SetRowCount(Rows + 1);
    for (int r = 0; r < Rows; ++r) G.SetCells(1, r + 1, V[size_t(r)]);
}

void BM_GridSort(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const bool Numeric = State.range(0) != 0;
    const auto V = Texts(Numeric);
    for (auto _ : State) {
        State.PauseTiming();
        auto G = std::make_unique<TKivStringGrid>(nullptr);
        Fill(*G, V);
        G->OnGetFormat = [Numeric](TObject*, int, TSortStyle& S, String&, String&) {
            S = Numeric ? ssNumeric : ssAlphabetic;
        };
        State.ResumeTiming();
        G->Sort(1, sdAscending);
        State.PauseTiming();
        G.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_GridSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StdStableSort(benchmark::State& State) {
    const bool Numeric = State.range(0) != 0;
    const auto V = Texts(Numeric);
    for (auto _ : State) {
        if (Numeric) {
            std::vector<double> D;
            for (const String& S : V) D.push_back(std::stod(StringToUtf8(S)));
            std::stable_sort(D.begin(), D.end());
            benchmark::DoNotOptimize(D.data());
        } else {
            auto W = V;
            std::stable_sort(W.begin(), W.end());
            benchmark::DoNotOptimize(W.data());
        }
    }
}
BENCHMARK(BM_StdStableSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FilterTwoConditions(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const auto V = Texts(true);
    for (auto _ : State) {
        State.PauseTiming();
        auto G = std::make_unique<TKivStringGrid>(nullptr);
        Fill(*G, V);
        TFilterData* F = G->Filter()->Add();
        F->Column = 1;
        F->Condition = u">1000 & <500000";
        State.ResumeTiming();
        G->ApplyFilter();
        State.PauseTiming();
        G.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_FilterTwoConditions)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindOverAMillionCells(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    auto G = std::make_unique<TKivStringGrid>(nullptr);
    Fill(*G, Texts(false));
    for (auto _ : State) benchmark::DoNotOptimize(G->FindFirst(u"not there", TFindParameters{}));
}
BENCHMARK(BM_FindOverAMillionCells)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
