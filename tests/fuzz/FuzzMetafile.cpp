// Windows metafiles and enhanced metafiles from outside (workbook pictures, files): loaded by the
// class library's metafile, its size read, and its records played into a small bitmap at two
// sizes (stretched and mirrored), the kind (WMF, placeable WMF, EMF) decided by the signature.
// What loads saves, and the saved bytes load and play again. Damaged records must be refused or
// skipped, never crash.
#include <cstdint>
#include <vector>
#include "host/vcl/Graphics.h"
#include "tests/support/HostTest.h"

namespace {

void Play(TMetafile& M) {
    (void)M.Width();
    (void)M.Height();
    TBitmap Target(48, 32);
    Target.Canvas()->StretchDraw(TRect(0, 0, 48, 32), &M);
    Target.Canvas()->StretchDraw(TRect(40, 30, 2, 3), &M);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TestSupport::EnsureHostApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t> Bytes(Data, Data + Size);
    TMetafile M;
    try {
        TBytesStream S(Bytes);
        M.LoadFromStream(S);
    } catch (const Exception&) {
        return 0;
    }
    Play(M);
    TMemoryStream Saved;
    M.SaveToStream(Saved);
    Saved.SetPosition(0);
    TMetafile Again;
    Again.LoadFromStream(Saved);
    Play(Again);
    return 0;
}
