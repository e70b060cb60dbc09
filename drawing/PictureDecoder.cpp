// Picture decoding for the markup pictures.
#include "drawing/PictureDecoder.h"
#include "drawing/KivGDIP.h"

std::unique_ptr<TPicture> DecodePictureBytes(const std::vector<uint8_t>& Data) {
    auto Picture = std::make_unique<TPicture>();
    try {
        TMemoryStream S;
        S.Write(Data.data(), static_cast<int64_t>(Data.size()));
        S.SetPosition(0);
        Picture->LoadFromStream(S);
        if (Picture->Graphic() && !Picture->Graphic()->Empty()) return Picture;
    } catch (const Exception&) {
        // not a format of the class library: GDI+ reads GIF and the other raster formats
    }
    std::unique_ptr<Gdiplus::IStream> Stream(SHCreateMemStream(Data.data(), static_cast<UINT>(Data.size())));
    TGPBitmap Decoded(Stream.get());
    HBITMAP Handle = nullptr;
    if (Decoded.lastResult != Gdiplus::Ok || Decoded.GetHBITMAP(0, Handle) != Gdiplus::Ok || !Handle) return nullptr;
    TBitmap Bitmap;
    Bitmap.SetHandle(Handle);
    Bitmap.SetAlphaFormat(afPremultiplied);
    Picture->SetGraphic(&Bitmap);
    return Picture;
}
