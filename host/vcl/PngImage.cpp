// PNG images through libpng.
#include "host/vcl/PngImage.h"
#include <png.h>
#include <csetjmp>
#include <cstring>
#include "host/vcl/GraphicsInternal.h"
#include "host/win/ImageLimits.h"

using namespace GraphicsImpl;

namespace {

const char16_t* const kInvalidPng = u"PNG image is not valid";

struct TReadSource {
    const uint8_t* Data;
    size_t Size;
    size_t Pos;
};

void ReadFromMemory(png_structp Png, png_bytep Out, png_size_t Count) {
    auto* S = static_cast<TReadSource*>(png_get_io_ptr(Png));
    if (Count > S->Size - S->Pos) png_error(Png, "read past the end");
    std::memcpy(Out, S->Data + S->Pos, Count);
    S->Pos += Count;
}

void WriteToVector(png_structp Png, png_bytep In, png_size_t Count) {
    auto* V = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(Png));
    V->insert(V->end(), In, In + Count);
}

void FlushNothing(png_structp) {}

// Errors end the decoding through the library's jump buffer; warnings are ignored.
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool DecodePng(const uint8_t* Data, size_t Size, int& Width, int& Height, std::vector<uint32_t>& Pixels) {
    if (!Data || Size < 8 || png_sig_cmp(Data, 0, 8) != 0) return false;
    png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, OnWarning);
    if (!Png) return false;
    png_infop Info = png_create_info_struct(Png);
    if (!Info) {
        png_destroy_read_struct(&Png, nullptr, nullptr);
        return false;
    }
    TReadSource Source{Data, Size, 0};
    std::vector<png_bytep> Rows;
    std::vector<uint8_t> Buffer;
    if (setjmp(png_jmpbuf(Png))) {
        png_destroy_read_struct(&Png, &Info, nullptr);
        return false;
    }
    png_set_read_fn(Png, &Source, ReadFromMemory);
    png_set_user_limits(Png, png_uint_32(MaxImageSide), png_uint_32(MaxImageSide));
    png_read_info(Png, Info);
    const png_uint_32 W = png_get_image_width(Png, Info), H = png_get_image_height(Png, Info);
    if (!ImageSizeAllowed(W, H)) png_error(Png, "image too large");
    // Everything becomes 8-bit BGRA.
    png_set_expand(Png);
    png_set_strip_16(Png);
    png_set_gray_to_rgb(Png);
    png_set_add_alpha(Png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(Png);
    png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
    if (png_get_rowbytes(Png, Info) != size_t(W) * 4) png_error(Png, "unexpected row size");
    Buffer.resize(size_t(W) * H * 4);
    Rows.resize(H);
    for (png_uint_32 Y = 0; Y < H; ++Y) Rows[Y] = Buffer.data() + size_t(Y) * W * 4;
    png_read_image(Png, Rows.data());
    png_read_end(Png, nullptr);
    png_destroy_read_struct(&Png, &Info, nullptr);
    Width = int(W);
    Height = int(H);
    Pixels.resize(size_t(W) * H);
    std::memcpy(Pixels.data(), Buffer.data(), Buffer.size());   // B G R A bytes = 0xAARRGGBB little-endian
    return true;
}

std::vector<uint8_t> EncodePng(int Width, int Height, const std::vector<uint32_t>& Pixels, bool Alpha, int Level) {
    std::vector<uint8_t> Out;
    if (Width <= 0 || Height <= 0 || Pixels.size() < size_t(Width) * Height) return Out;
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, OnWarning);
    if (!Png) return Out;
    png_infop Info = png_create_info_struct(Png);
    std::vector<uint8_t> Row(size_t(Width) * 4);
    if (!Info || setjmp(png_jmpbuf(Png))) {
        png_destroy_write_struct(&Png, Info ? &Info : nullptr);
        throw EInvalidGraphic(u"PNG image could not be written");
    }
    png_set_write_fn(Png, &Out, WriteToVector, FlushNothing);
    png_set_compression_level(Png, Level);
    png_set_IHDR(Png, Info, png_uint_32(Width), png_uint_32(Height), 8, Alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    for (int Y = 0; Y < Height; ++Y) {
        size_t K = 0;
        for (int X = 0; X < Width; ++X) {
            const uint32_t P = Pixels[size_t(Y) * Width + X];
            Row[K++] = uint8_t(P >> 16);
            Row[K++] = uint8_t(P >> 8);
            Row[K++] = uint8_t(P);
            if (Alpha) Row[K++] = uint8_t(P >> 24);
        }
        png_write_row(Png, Row.data());
    }
    png_write_end(Png, nullptr);
    png_destroy_write_struct(&Png, &Info);
    return Out;
}

std::vector<uint8_t> EncodePng(int Width, int Height, const std::vector<uint32_t>& Pixels, bool Alpha) {
    return EncodePng(Width, Height, Pixels, Alpha, 6);
}

// ---- TPngImage -----------------------------------------------------------------------------------

TPngImage::TPngImage() : FBitmap(std::make_unique<TBitmap>()) {
    FBitmap->SetPixelFormat(pf24bit);
    FBitmap->OnChange = [this](TObject*) { Changed(this); };
}

TPngImage::~TPngImage() = default;

void TPngImage::SetPixels(int W, int H, const std::vector<uint32_t>& Pixels, bool Alpha) {
    auto B = std::make_unique<TBitmap>();
    B->SetPixelFormat(Alpha ? pf32bit : pf24bit);
    B->SetSize(W, H);
    for (int Y = 0; Y < H; ++Y) {
        auto* Row = static_cast<uint8_t*>(B->ScanLine(Y));
        const uint32_t* In = Pixels.data() + size_t(Y) * W;
        if (Alpha) {
            std::memcpy(Row, In, size_t(W) * 4);
        } else {
            for (int X = 0; X < W; ++X) {
                Row[3 * X] = uint8_t(In[X]);
                Row[3 * X + 1] = uint8_t(In[X] >> 8);
                Row[3 * X + 2] = uint8_t(In[X] >> 16);
            }
        }
    }
    if (Alpha) B->SetAlphaFormat(afDefined);
    B->OnChange = [this](TObject*) { Changed(this); };
    FBitmap = std::move(B);
    FAlpha = Alpha;
}

void TPngImage::LoadFromStream(TStream& Stream) {
    const std::vector<uint8_t> Data = ReadRest(Stream);
    int W = 0, H = 0;
    std::vector<uint32_t> Px;
    if (!DecodePng(Data.data(), Data.size(), W, H, Px)) throw EInvalidGraphic(kInvalidPng);
    bool Alpha = false;
    for (uint32_t P : Px)
        if ((P >> 24) != 0xFF) { Alpha = true; break; }
    SetPixels(W, H, Px, Alpha);
    Changed(this);
}

void TPngImage::SaveToStream(TStream& Stream) {
    if (Empty()) return;
    const int W = Width(), H = Height();
    std::vector<uint32_t> Px(size_t(W) * H);
    const bool Alpha = FAlpha && FBitmap->PixelFormat() == pf32bit;
    for (int Y = 0; Y < H; ++Y) {
        if (FBitmap->PixelFormat() == pf32bit) {
            const auto* Row = static_cast<const uint32_t*>(FBitmap->ScanLine(Y));
            for (int X = 0; X < W; ++X) {
                uint32_t P = Row[X];
                if (FBitmap->AlphaFormat() == afPremultiplied) P = Unpremultiply(P);
                Px[size_t(Y) * W + X] = Alpha ? P : (P | 0xFF000000u);
            }
        } else {
            for (int X = 0; X < W; ++X) {
                const COLORREF C = COLORREF(FBitmap->Canvas()->Pixels(X, Y));
                Px[size_t(Y) * W + X] = 0xFF000000u | (uint32_t(GetRValue(C)) << 16) | (uint32_t(GetGValue(C)) << 8) | GetBValue(C);
            }
        }
    }
    const std::vector<uint8_t> Out = EncodePng(W, H, Px, Alpha, FCompressionLevel);
    Stream.WriteBuffer(Out.data(), int64_t(Out.size()));
}

void TPngImage::SetSize(int AWidth, int AHeight) {
    FBitmap->SetSize(AWidth, AHeight);
}

void TPngImage::SetHasAlpha(bool Value) {
    if (Value == FAlpha) return;
    FAlpha = Value;
    if (Value && FBitmap->PixelFormat() != pf32bit) {
        FBitmap->SetPixelFormat(pf32bit);
        // A new alpha channel starts opaque.
        for (int Y = 0; Y < FBitmap->Height(); ++Y) {
            auto* Row = static_cast<uint32_t*>(FBitmap->ScanLine(Y));
            for (int X = 0; X < FBitmap->Width(); ++X) Row[X] |= 0xFF000000u;
        }
        FBitmap->SetAlphaFormat(afDefined);
    }
    Changed(this);
}

void TPngImage::Assign(TPersistent* Source) {
    if (auto* P = dynamic_cast<TPngImage*>(Source)) {
        if (P == this) return;
        FBitmap->Assign(P->FBitmap.get());
        FAlpha = P->FAlpha;
        FCompressionLevel = P->FCompressionLevel;
        Changed(this);
        return;
    }
    if (auto* B = dynamic_cast<TBitmap*>(Source)) {
        FBitmap->Assign(B);
        FAlpha = B->PixelFormat() == pf32bit && B->AlphaFormat() != afIgnored;
        if (!FAlpha && FBitmap->PixelFormat() != pf24bit) FBitmap->SetPixelFormat(pf24bit);
        Changed(this);
        return;
    }
    if (!Source) {
        FBitmap->Assign(nullptr);
        FAlpha = false;
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

void TPngImage::AssignTo(TPersistent* Dest) {
    if (auto* B = dynamic_cast<TBitmap*>(Dest)) {
        B->Assign(FBitmap.get());
        return;
    }
    TGraphic::AssignTo(Dest);
}

void TPngImage::Draw(TCanvas* ACanvas, const TRect& Rect) { ACanvas->StretchDraw(Rect, FBitmap.get()); }
