// Fuzzes the binary grid stream reader: the bounded record reader on its own, then a grid
// loading the bytes. A refused stream must leave the grid as it was; an accepted one must
// write back and load again.
#include <cstdint>
#include "grid/core/KivGrid.h"
#include "host/rtl/ComponentStream.h"
#include "host/rtl/ComponentStreamTables.h"
#include "host/rtl/Strings.h"
#include "tests/support/HostTest.h"

namespace {
TKivStringGrid* Grid() {
    static TKivStringGrid* G = [] {
        auto* Grid = new TKivStringGrid(nullptr);
        return Grid;
    }();
    return G;
}

// Texts and counts of the grid, enough to see that a refused stream changed nothing.
String Fingerprint(TKivStringGrid* G) {
    String S = IntToStr(G->RowCount()) + u"x" + IntToStr(G->ColCount()) + u":";
    for (int r = 0; r < G->RowCount() && r < 64; ++r)
        for (int c = 0; c < G->ColCount() && c < 16; ++c) S += G->GridCells(c, r) + u"|";
    return S;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TestSupport::EnsureHostApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t> Bytes(Data, Data + Size);
    {
        TBytesStream S(Bytes);
        TComponentStreamReader R(S);
        try {
            while (S.Position() < S.Size()) CheckStreamRecord(R.ReadRecord());
        } catch (const Exception&) {
        }
    }
    TKivStringGrid* G = Grid();
    G->SetRowCount(10);
    G->SetColCount(5);
    G->Clear();
    G->SetCells(1, 1, u"sentinel");
    const String Before = Fingerprint(G);
    TBytesStream S(Bytes);
    try {
        G->LoadFromBinStream(S);
    } catch (const EKivGridError&) {
        if (Fingerprint(G) != Before) __builtin_trap();
        return 0;
    }
    TMemoryStream Out;
    G->SaveToBinStream(Out);
    Out.SetPosition(0);
    G->LoadFromBinStream(Out);
    return 0;
}
