// Pictures from outside (workbook pictures, markup pictures, files): the class library's readers
// (bitmap, icon, metafiles, JPEG, PNG) by signature, the desktop's image decoder behind GDI+ for
// what they refuse (GIF and the other raster formats), and the two together as the markup reads
// pictures. A picture that loads is drawn once, scaled into a small bitmap; what is refused must be
// refused with the runtime's exception or a GDI+ status.
#include <cstdint>
#include <memory>
#include <vector>
#include "drawing/PictureDecoder.h"
#include "host/win/GdiPlus.h"
#include "tests/support/HostTest.h"

namespace {

// Pictures that decode only when drawn (JPEG) may still turn out damaged then: drawing refuses
// them with the runtime's exception, which a window hands to the application.
void DrawSmall(TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    TBitmap Target(32, 32);
    try {
        Target.Canvas()->StretchDraw(TRect(0, 0, 32, 32), Graphic);
    } catch (const Exception&) {
    }
}

void ClassLibrary(const std::vector<uint8_t>& Bytes) {
    TPicture Picture;
    try {
        TBytesStream S(Bytes);
        Picture.LoadFromStream(S);
    } catch (const Exception&) {
        return;
    }
    DrawSmall(Picture.Graphic());
    // What loaded saves, and the saved bytes load again.
    TMemoryStream Saved;
    Picture.SaveToStream(Saved);
    Saved.SetPosition(0);
    TPicture Again;
    Again.LoadFromStream(Saved);
}

void DesktopDecoder(const std::vector<uint8_t>& Bytes) {
    std::unique_ptr<Gdiplus::IStream> Stream(SHCreateMemStream(Bytes.data(), UINT(Bytes.size())));
    Gdiplus::GpImage* Image = nullptr;
    if (Gdiplus::GdipLoadImageFromStream(Stream.get(), &Image) != Gdiplus::Ok || !Image) return;
    UINT W = 0, H = 0;
    Gdiplus::GdipGetImageWidth(Image, &W);
    Gdiplus::GdipGetImageHeight(Image, &H);
    Gdiplus::GpImage* Thumbnail = nullptr;
    if (Gdiplus::GdipGetImageThumbnail(Image, 16, 16, &Thumbnail, nullptr, nullptr) == Gdiplus::Ok)
        Gdiplus::GdipDisposeImage(Thumbnail);
    Gdiplus::GdipDisposeImage(Image);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TestSupport::EnsureHostApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t> Bytes(Data, Data + Size);
    ClassLibrary(Bytes);
    DesktopDecoder(Bytes);
    if (std::unique_ptr<TPicture> P = DecodePictureBytes(Bytes)) DrawSmall(P->Graphic());
    return 0;
}
