// One full repaint of a visible area of 40 rows by 12 columns holding plain, formatted and
// markup texts, or texts with cell graphics (check boxes, progress bars, ratings, some of them on
// empty cells), in grids of 1,000 and 1,000,000 rows: the cost must not grow with the rows.
#include <benchmark/benchmark.h>
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"

namespace {
enum TContent { Plain = 0, Markup = 1, Graphics = 2 };

void FillGraphicCell(TKivStringGrid* G, int c, int r) {
    switch (c % 4) {
        case 0:
            if (r % 5) G->SetFloats(c, r, r % 5 + 0.5);
            G->AddRating(c, r, 5, clYellow, clSilver);
            break;
        case 1:
            G->SetCells(c, r, u"Item " + IntToStr(r));
            G->AddCheckBox(c, r, r % 2 == 0, false);
            break;
        case 2:
            if (r % 7) G->SetInts(c, r, r * 7 % 101);
            G->AddProgress(c, r, clBlue, clWhite);
            break;
        default:
            G->SetCells(c, r, u"Text " + IntToStr(r * c));
            break;
    }
}

void BM_FullRepaint(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const int Rows = int(State.range(0));
    const auto Content = TContent(State.range(1));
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
            if (Content == Graphics) {
                FillGraphicCell(G, c, r);
                continue;
            }
            if (Content == Markup && c % 3 == 0) G->SetCells(c, r, u"<b>Item</b> <font color=\"clRed\">" + IntToStr(r) + u"</font>");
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
    ->ArgNames({"rows", "content"})
    ->Args({1000, Plain})
    ->Args({1000000, Plain})
    ->Args({1000, Markup})
    ->Args({1000000, Markup})
    ->Args({1000, Graphics})
    ->Args({1000000, Graphics})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
