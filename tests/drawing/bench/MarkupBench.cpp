// Measuring and drawing markup cell texts: 10,000 texts of typical length per iteration, as a
// grid of markup cells scrolling through them would; the time per text is the counter "per_text".
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <vector>
#include "drawing/KsgHTMLE.h"
#include "host/rtl/Strings.h"
#include "tests/support/HostTest.h"

namespace {

constexpr int TextCount = 10000;

std::vector<String> CellTexts(bool Plain) {
    std::vector<String> Texts;
    for (int I = 0; I < TextCount; ++I) {
        const String N = IntToStr(I);
        if (Plain) Texts.push_back(u"Product " + N + u" in stock");
        else
            Texts.push_back(u"<B>Product " + N + u"</B> <FONT COLOR=\"clRed\">" + N + u" units</FONT> <A HREF=\"item" + N +
                            u"\">details</A>");
    }
    return Texts;
}

struct TMarkupOut {
    String HitHref, PlainText, FocusHref, HitTitle, ControlID, ControlValue, ControlType;
    int Width = 0, Height = 0, Anchors = 0, AnchorIndex = 0;
    TRect AnchorRect, ControlRect;
};

bool Run(TCanvas* C, const String& Text, bool MeasureOnly, TMarkupOut& O) {
    return DrawMarkup(C, Text, TRect(0, 0, 300, 20), nullptr, -1, -1, -1, 0, 1, false, MeasureOnly, false, false, true,
                      false, false, false, 1.0, clBlue, clNone, clNone, clGray, O.HitHref, O.PlainText, O.FocusHref,
                      O.HitTitle, O.Width, O.Height, O.Anchors, O.AnchorIndex, O.AnchorRect, O.ControlRect, O.ControlID,
                      O.ControlValue, O.ControlType, nullptr, nullptr, nullptr, bdLeftToRight);
}

void Markup(benchmark::State& State) {
    const bool Plain = State.range(0) == 0;
    const bool MeasureOnly = State.range(1) == 1;
    const std::vector<String> Texts = CellTexts(Plain);
    TBitmap Bitmap(320, 24);
    Bitmap.SetPixelFormat(pf32bit);
    TCanvas* C = Bitmap.Canvas();
    C->Font()->SetName(u"Tahoma");
    C->Font()->SetSize(8);
    TMarkupOut O;
    for (auto _ : State) {
        for (const String& T : Texts) {
            Run(C, T, MeasureOnly, O);
            benchmark::DoNotOptimize(O.Width);
        }
    }
    State.counters["per_text"] = benchmark::Counter(double(State.iterations()) * TextCount,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Markup)
    ->ArgNames({"markup", "measure_only"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int Argc, char** Argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TestSupport::EnsureHostApplication();
    benchmark::Initialize(&Argc, Argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
