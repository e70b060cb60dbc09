// Fuzzes the binary grid stream reader: the bounded record reader on its own, then a grid
// loading the bytes. A refused stream must leave the grid as it was; an accepted one must
// write back and load again.
#include <cstdint>
#include "host/rtl/ComponentStream.h"
#include "host/rtl/ComponentStreamTables.h"
#include "host/rtl/Strings.h"
#include "tests/fuzz/FuzzGrid.h"
#include "tests/support/HostTest.h"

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
    TKivStringGrid* G = FuzzGrid::FreshGrid(5, 10);
    const String Before = FuzzGrid::Fingerprint(G);
    TBytesStream S(Bytes);
    try {
        G->LoadFromBinStream(S);
    } catch (const EKivGridError&) {
        if (FuzzGrid::Fingerprint(G) != Before) __builtin_trap();
        return 0;
    }
    TMemoryStream Out;
    G->SaveToBinStream(Out);
    Out.SetPosition(0);
    G->LoadFromBinStream(Out);
    return 0;
}
