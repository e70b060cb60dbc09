// Painting a string grid: the cost follows the cells in view, not the number of rows. The
// benchmark paints the same window of cells for 100 rows and for 1,000,000 rows.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include "host/rtl/Strings.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Grids.h"
#include "tests/support/HostTest.h"

namespace {

void PaintGrid(benchmark::State& State) {
    const int Rows = int(State.range(0));
    auto* Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 640, 480);
    auto* Grid = new TStringGrid(Form);
    Grid->SetBounds(0, 0, 600, 440);
    Grid->SetColCount(20);
    Grid->SetRowCount(Rows);
    for (int C = 0; C < 20; ++C)
        for (int R = 0; R < 30; ++R) Grid->SetCells(C, R, u"cell " + IntToStr(C) + u"," + IntToStr(R));
    Grid->SetParent(Form);
    Form->Show();
    TestSupport::PumpUntilIdle();
    for (auto _ : State) {
        Grid->Invalidate();
        UpdateWindow(Grid->Handle());
    }
    State.counters["rows"] = Rows;
    delete Form;
    TestSupport::PumpUntilIdle();
}
BENCHMARK(PaintGrid)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int Argc, char** Argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestSupport::EnsureHostApplication();
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
