// Keyboard and wheel through a grid of 1,000 and 1,000,000 rows, each step a real key or wheel
// message followed by the repaint it causes: 1,000 Down presses, then 1,000 wheel notches.
#include <algorithm>
#include <benchmark/benchmark.h>
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"
#include "tests/support/InputSim.h"

namespace {
struct TBenchGrid {
    TForm* Form = nullptr;
    TKivStringGrid* G = nullptr;
    explicit TBenchGrid(int Rows) {
        TestSupport::EnsureHostApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 13 * 65 + 40, 41 * 21 + 40);
        G = new TKivStringGrid(Form);
        G->SetParent(Form);
        G->SetColCount(13);
        G->SetRowCount(Rows);
        G->SetDefaultColWidth(64);
        G->SetDefaultRowHeight(20);
        G->SetBounds(0, 0, 13 * 65, 41 * 21);
        for (int r = 1; r < std::min(Rows, 3000); ++r)
            for (int c = 1; c < 13; ++c) G->SetCells(c, r, u"Text " + IntToStr(r * c));
        Form->Show();
        TestSupport::PumpUntilIdle();
        G->SetFocus();
        TestSupport::PumpUntilIdle();
    }
    ~TBenchGrid() { delete Form; }
};

// One iteration: 1,000 steps, each delivered and painted (the time per step is the
// iteration's time over 1,000).
void BM_DownKeys(benchmark::State& State) {
    TBenchGrid B(int(State.range(0)));
    for (auto _ : State) {
        B.G->FocusCell(1, 1, true);
        TestSupport::PumpUntilIdle();
        for (int i = 0; i < 1000; ++i) TestSupport::PressKey(VK_DOWN);
        // The keys stop on the last row of a grid shorter than the 1,000 steps.
        if (B.G->Row() != std::min(1001, B.G->RowCount() - 1))
            State.SkipWithError("the current row did not follow the keys");
    }
}

void BM_WheelSteps(benchmark::State& State) {
    TBenchGrid B(int(State.range(0)));
    const TRect R = B.G->CellRect(3, 5);
    const POINT P{R.Left + 5, R.Top + 5};
    for (auto _ : State) {
        B.G->FocusCell(1, 1, true);
        TestSupport::PumpUntilIdle();
        for (int i = 0; i < 1000; ++i) TestSupport::Wheel(B.G->Handle(), P, -1);
        if (B.G->Row() < 900) State.SkipWithError("the wheel did not move the current row");
    }
}
}  // namespace

BENCHMARK(BM_DownKeys)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WheelSteps)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
