// The library's PNG decoder on outside data: every input must either load or be refused with one
// of the runtime's exceptions; what loads must save, and the saved file must load to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "panels/WendoPNGImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t> In(Data, Data + Size);
    TWendoPNGObject P;
    try {
        TBytesStream S(In);
        P.LoadFromStream(S);
    } catch (const Exception&) {
        return 0;   // refused input is the expected outcome for most of it
    }
    TMemoryStream Out;
    P.SaveToStream(Out);
    TWendoPNGObject Q;
    TBytesStream Again(Out.Bytes());
    Q.LoadFromStream(Again);
    for (int Y = 0; Y < P.Height(); ++Y)
        for (int X = 0; X < P.Width(); ++X)
            if (P.GetPixels(X, Y) != Q.GetPixels(X, Y)) std::abort();
    return 0;
}
