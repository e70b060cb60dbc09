// One full repaint of a visible area of 40 rows by 12 columns holding plain, formatted and
// markup texts, in grids of 1,000 and 1,000,000 rows: the cost must not grow with the rows.
#include <benchmark/benchmark.h>
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"

namespace {
void BM_FullRepaint(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const int Rows = int(State.range(0));
    const bool Markup = State.range(1) == 1;
    auto* Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 12 * 65 + 40, 41 * 21 + 40);
    auto* G = new TKivStringGrid(Form);
    G->SetParent(Form);
    G->SetColCount(13);
    G->SetRowCount(Rows);
    G->SetDefaultColWidth(64);
    G->SetDefaultRowHeight(20);
    G->SetBounds(0, 0, 13 * 65, 41 * 21);
    // The visible rows hold texts; the rest of the grid stays as large as asked.
    for (int r = 1; r <= 40; ++r)
        for (int c = 1; c < 13; ++c) {
            if (Markup && c % 3 == 0) G->SetCells(c, r, u"<b>Item</b> <font color=\"clRed\">" + IntToStr(r) + u"</font>");
            else if (c % 3 == 1) G->SetFloats(c, r, r * 1.25 + c);
            else G->SetCells(c, r, u"Text " + IntToStr(r * c));
            if (c == 5) G->SetFontStyles(c, r, TFontStyles{fsBold});
            if (c == 6) G->SetAlignments(c, r, taRightJustify);
        }
    Form->Show();
    TestSupport::PumpUntilIdle();
    for (auto _ : State) {
        G->Invalidate();
        UpdateWindow(G->Handle());
    }
    delete Form;
}
}  // namespace

BENCHMARK(BM_FullRepaint)
    ->Args({1000, 0})
    ->Args({1000000, 0})
    ->Args({1000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
