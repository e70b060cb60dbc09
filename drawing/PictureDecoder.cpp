// Picture decoding for the markup pictures.
#include "drawing/PictureDecoder.h"

std::unique_ptr<TPicture> DecodePictureBytes(const std::vector<uint8_t>& Data) {
    auto Picture = std::make_unique<TPicture>();
    try {
        TMemoryStream S;
        S.Write(Data.data(), static_cast<int64_t>(Data.size()));
        S.SetPosition(0);
        Picture->LoadFromStream(S);
        if (Picture->Graphic() && !Picture->Graphic()->Empty()) return Picture;
    } catch (const Exception&) {
        // not a format of the class library
    }
    return nullptr;
}
