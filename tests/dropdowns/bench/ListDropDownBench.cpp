// Typing over 10,000 items in the multi-column and grid dropdowns, one keystroke per iteration
// through real key messages (key down, character, key up, and the repaint that follows): the
// completion in the edit, the type-ahead in the open popup and the grid dropdown's narrowing.
// The reference is the plain work underneath: a case-free prefix scan and a case-free substring
// scan of the same 10,000 texts.
#include <benchmark/benchmark.h>
#include "dropdowns/KivGridDropDown.h"
#include "dropdowns/KivMultiColumnDropDown.h"
#include "host/rtl/Strings.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"
#include "tests/support/InputSim.h"

namespace {
constexpr int Items = 10000;

String ItemText(int I) { return u"Item " + IntToStr(100000 + I); }

template <class D>
void FillItems(D* Drop) {
    Drop->Columns()->Add()->Header = u"Name";
    Drop->Columns()->Add()->Header = u"Number";
    Drop->BeginUpdate();
    for (int I = 0; I < Items; ++I) {
        auto* It = Drop->Items()->Add();
        It->Text()->Add(ItemText(I));
        It->Text()->Add(IntToStr(I));
    }
    Drop->EndUpdate();
}

// A shown form holding one dropdown with 10,000 items, focused.
template <class D>
struct TBench {
    TForm* Form;
    D* Drop;
    TBench() {
        TestSupport::EnsureHostApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 420, 300);
        Drop = new D(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(10, 10, 200, 21);
        FillItems(Drop);
        Form->Show();
        TestSupport::PumpUntilIdle();
        Drop->SetFocus();
        TestSupport::PumpUntilIdle();
    }
    ~TBench() {
        Drop->HideDropDown(true);
        delete Form;
        TestSupport::PumpUntilIdle();
    }
    void Open() {
        if (!Drop->DroppedDown()) TestSupport::PressKey(VK_DOWN, TestSupport::Alt);
    }
    void Close() {
        if (Drop->DroppedDown()) TestSupport::PressKey(VK_ESCAPE);
        Drop->SetText(String());
    }
};

// One keystroke per iteration, the characters of Keys in turn; Reset runs (untimed) before each
// pass over Keys.
template <class B>
void TypeKeys(benchmark::State& State, B& Bench, const String& Keys, bool InPopup) {
    size_t K = Keys.size();
    for (auto _ : State) {
        if (K == Keys.size()) {
            State.PauseTiming();
            Bench.Close();
            if (InPopup) Bench.Open();
            K = 0;
            State.ResumeTiming();
        }
        TestSupport::TypeText(String(1, Keys[K++]));
    }
    State.SetItemsProcessed(State.iterations());
}

void BM_MultiColumnCompletionInTheEdit(benchmark::State& State) {
    TBench<TKivMultiColumnDropDown> B;
    TypeKeys(State, B, u"item 10999", false);
}
BENCHMARK(BM_MultiColumnCompletionInTheEdit)->Unit(benchmark::kMillisecond);

void BM_MultiColumnTypeAheadInThePopup(benchmark::State& State) {
    TBench<TKivMultiColumnDropDown> B;
    TypeKeys(State, B, u"item 10999", true);
}
BENCHMARK(BM_MultiColumnTypeAheadInThePopup)->Unit(benchmark::kMillisecond);

void BM_GridCompletionInTheEdit(benchmark::State& State) {
    TBench<TCustomKivGridDropDown> B;
    TypeKeys(State, B, u"item 10999", false);
}
BENCHMARK(BM_GridCompletionInTheEdit)->Unit(benchmark::kMillisecond);

void BM_GridTypeAheadInThePopup(benchmark::State& State) {
    TBench<TCustomKivGridDropDown> B;
    TypeKeys(State, B, u"item 10999", true);
}
BENCHMARK(BM_GridTypeAheadInThePopup)->Unit(benchmark::kMillisecond);

// Each character narrows the rows to those whose name contains the entry: "0" keeps all 10,000,
// "09" about 1,900, "099" about 280 and "0999" eleven.
void BM_GridNarrowingInThePopup(benchmark::State& State) {
    TBench<TCustomKivGridDropDown> B;
    B.Drop->LookupMethod = lmNarrowDown;
    TypeKeys(State, B, u"0999", true);
}
BENCHMARK(BM_GridNarrowingInThePopup)->Unit(benchmark::kMillisecond);

// The first narrowing keystroke alone: every one of the 10,000 rows is tested and most are hidden.
void BM_GridNarrowingFirstKey(benchmark::State& State) {
    TBench<TCustomKivGridDropDown> B;
    B.Drop->LookupMethod = lmNarrowDown;
    TypeKeys(State, B, u"7", true);
}
BENCHMARK(BM_GridNarrowingFirstKey)->Unit(benchmark::kMillisecond);

// Opening the popup with 10,000 items (filling the list, sizing and painting it) and closing it.
template <class D>
void OpenAndClose(benchmark::State& State) {
    TBench<D> B;
    for (auto _ : State) {
        B.Open();
        State.PauseTiming();
        B.Close();
        State.ResumeTiming();
    }
}
void BM_MultiColumnOpening(benchmark::State& State) { OpenAndClose<TKivMultiColumnDropDown>(State); }
BENCHMARK(BM_MultiColumnOpening)->Unit(benchmark::kMillisecond);
void BM_GridOpening(benchmark::State& State) { OpenAndClose<TCustomKivGridDropDown>(State); }
BENCHMARK(BM_GridOpening)->Unit(benchmark::kMillisecond);

// The first opening of a new dropdown: the list grid's cells are made for the first time.
template <class D>
void FirstOpening(benchmark::State& State) {
    for (auto _ : State) {
        State.PauseTiming();
        auto B = std::make_unique<TBench<D>>();
        State.ResumeTiming();
        B->Open();
        State.PauseTiming();
        B.reset();
        State.ResumeTiming();
    }
}
void BM_GridFirstOpening(benchmark::State& State) { FirstOpening<TCustomKivGridDropDown>(State); }
BENCHMARK(BM_GridFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- reference: the scans themselves over plain strings

std::vector<String> Texts() {
    std::vector<String> V;
    for (int I = 0; I < Items; ++I) V.push_back(ItemText(I));
    return V;
}

void BM_ReferencePrefixScan(benchmark::State& State) {
    const auto V = Texts();
    const String Key = AnsiUpperCase(u"item 10999");
    for (auto _ : State) {
        int Found = -1;
        for (size_t I = 0; I < V.size() && Found < 0; ++I)
            if (AnsiUpperCase(V[I].substr(0, Key.size())) == Key) Found = int(I);
        benchmark::DoNotOptimize(Found);
    }
}
BENCHMARK(BM_ReferencePrefixScan)->Unit(benchmark::kMillisecond);

void BM_ReferenceSubstringScan(benchmark::State& State) {
    const auto V = Texts();
    const String Key = AnsiUpperCase(u"0999");
    for (auto _ : State) {
        int Count = 0;
        for (const String& S : V) Count += AnsiUpperCase(S).find(Key) != String::npos;
        benchmark::DoNotOptimize(Count);
    }
}
BENCHMARK(BM_ReferenceSubstringScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
