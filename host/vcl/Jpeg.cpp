// JPEG images through libjpeg.
#include "host/vcl/Jpeg.h"
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include "host/vcl/GraphicsInternal.h"
#include "host/win/ImageLimits.h"

using namespace GraphicsImpl;

namespace {

const char16_t* const kInvalidJpeg = u"JPEG image is not valid";

// Library errors jump back to the call that started the work.
struct TErrorManager {
    jpeg_error_mgr Base;
    jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr Info) {
    auto* E = reinterpret_cast<TErrorManager*>(Info->err);
    (*Info->err->format_message)(Info, E->Message);
    longjmp(E->Jump, 1);
}

void OnMessage(j_common_ptr, int) {}

struct TDecoded {
    int Width = 0, Height = 0;
    bool Gray = false;
    std::vector<uint8_t> Pixels;   // rows of RGB (or grey) bytes, top row first
};

// Reads the header (HeaderOnly) or the whole image at a scale of 1/Denominator.
bool Decode(const std::vector<uint8_t>& Data, int Denominator, bool ForceGray, bool Fast, bool HeaderOnly, TDecoded& Out) {
    if (Data.size() < 4) return false;
    jpeg_decompress_struct Info;
    TErrorManager Err;
    Info.err = jpeg_std_error(&Err.Base);
    Err.Base.error_exit = OnError;
    Err.Base.emit_message = OnMessage;
    if (setjmp(Err.Jump)) {
        jpeg_destroy_decompress(&Info);
        return false;
    }
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, Data.data(), static_cast<unsigned long>(Data.size()));
    jpeg_read_header(&Info, TRUE);
    Out.Gray = Info.jpeg_color_space == JCS_GRAYSCALE;
    if (HeaderOnly) {
        Out.Width = int(Info.image_width);
        Out.Height = int(Info.image_height);
        jpeg_destroy_decompress(&Info);
        return Out.Width > 0 && Out.Height > 0;
    }
    Info.scale_num = 1;
    Info.scale_denom = unsigned(Denominator);
    if (ForceGray || Out.Gray) Info.out_color_space = JCS_GRAYSCALE;
    else Info.out_color_space = JCS_RGB;
    if (Fast) {
        Info.dct_method = JDCT_IFAST;
        Info.do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(&Info);
    if (!ImageSizeAllowed(Info.output_width, Info.output_height)) longjmp(Err.Jump, 1);
    Out.Width = int(Info.output_width);
    Out.Height = int(Info.output_height);
    Out.Gray = Info.output_components == 1;
    const size_t Stride = size_t(Info.output_width) * size_t(Info.output_components);
    Out.Pixels.resize(Stride * Info.output_height);
    while (Info.output_scanline < Info.output_height) {
        JSAMPROW Row = Out.Pixels.data() + Stride * Info.output_scanline;
        jpeg_read_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    return true;
}

// Compresses rows of RGB (or grey) bytes, top row first.
bool Encode(int Width, int Height, bool Gray, const std::vector<uint8_t>& Pixels, int Quality, bool Progressive,
            std::vector<uint8_t>& Out) {
    jpeg_compress_struct Info;
    TErrorManager Err;
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    Info.err = jpeg_std_error(&Err.Base);
    Err.Base.error_exit = OnError;
    Err.Base.emit_message = OnMessage;
    if (setjmp(Err.Jump)) {
        jpeg_destroy_compress(&Info);
        std::free(Buffer);
        return false;
    }
    jpeg_create_compress(&Info);
    jpeg_mem_dest(&Info, &Buffer, &Size);
    Info.image_width = JDIMENSION(Width);
    Info.image_height = JDIMENSION(Height);
    Info.input_components = Gray ? 1 : 3;
    Info.in_color_space = Gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, Quality, TRUE);
    if (Progressive) jpeg_simple_progression(&Info);
    jpeg_start_compress(&Info, TRUE);
    const size_t Stride = size_t(Width) * (Gray ? 1 : 3);
    while (Info.next_scanline < Info.image_height) {
        JSAMPROW Row = const_cast<uint8_t*>(Pixels.data()) + Stride * Info.next_scanline;
        jpeg_write_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_compress(&Info);
    Out.assign(Buffer, Buffer + Size);
    jpeg_destroy_compress(&Info);
    std::free(Buffer);
    return true;
}

int Denominator(TJPEGScale S) { return 1 << int(S); }

}  // namespace

TJPEGImage::TJPEGImage() = default;

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::FreeBitmap() { FBitmap.reset(); }

void TJPEGImage::ReadHeader() {
    TDecoded D;
    if (!Decode(FData, 1, false, false, true, D)) throw EJPEG(kInvalidJpeg);
    FImageWidth = D.Width;
    FImageHeight = D.Height;
    FImageGray = D.Gray;
}

void TJPEGImage::LoadFromStream(TStream& Stream) {
    std::vector<uint8_t> Data = ReadRest(Stream);
    std::swap(FData, Data);
    try {
        ReadHeader();
    } catch (...) {
        std::swap(FData, Data);
        throw;
    }
    FreeBitmap();
    Changed(this);
}

void TJPEGImage::SaveToStream(TStream& Stream) {
    JPEGNeeded();
    if (!FData.empty()) Stream.WriteBuffer(FData.data(), int64_t(FData.size()));
}

void TJPEGImage::JPEGNeeded() {
    if (FData.empty() && FBitmap && !FBitmap->Empty()) Compress();
}

void TJPEGImage::Compress() {
    if (!FBitmap || FBitmap->Empty()) return;
    const int W = FBitmap->Width(), H = FBitmap->Height();
    const bool Gray = FGrayscale;
    std::vector<uint8_t> Px(size_t(W) * H * (Gray ? 1 : 3));
    // Read the pixels through a 24-bit copy so that every source format works the same way.
    TBitmap Copy;
    Copy.Assign(FBitmap.get());
    Copy.SetPixelFormat(pf24bit);
    for (int Y = 0; Y < H; ++Y) {
        const auto* Row = static_cast<const uint8_t*>(Copy.ScanLine(Y));
        for (int X = 0; X < W; ++X) {
            const uint8_t B = Row[3 * X], G = Row[3 * X + 1], R = Row[3 * X + 2];
            if (Gray) {
                Px[size_t(Y) * W + X] = uint8_t((R * 77 + G * 150 + B * 29 + 128) >> 8);
            } else {
                uint8_t* O = Px.data() + (size_t(Y) * W + X) * 3;
                O[0] = R; O[1] = G; O[2] = B;
            }
        }
    }
    std::vector<uint8_t> Out;
    if (!Encode(W, H, Gray, Px, FQuality, FProgressiveEncoding, Out)) throw EJPEG(u"JPEG image could not be compressed");
    FData = std::move(Out);
    FImageWidth = W;
    FImageHeight = H;
    FImageGray = Gray;
}

void TJPEGImage::DIBNeeded() {
    if (FBitmap || FData.empty()) return;
    TDecoded D;
    if (!Decode(FData, Denominator(FScale), FGrayscale, FPerformance == jpBestSpeed, false, D)) throw EJPEG(kInvalidJpeg);
    auto B = std::make_unique<TBitmap>();
    B->SetPixelFormat(D.Gray && FPixelFormat == jf8Bit ? pf8bit : pf24bit);
    if (B->PixelFormat() == pf8bit) {
        // A grey ramp as the colour table: grey levels are the indexes.
        TDibInfo I;
        I.Header.biWidth = D.Width;
        I.Header.biHeight = D.Height;
        I.Header.biBitCount = 8;
        I.Header.biClrUsed = 256;
        for (int K = 0; K < 256; ++K) I.Colors[K] = RGBQUAD{BYTE(K), BYTE(K), BYTE(K), 0};
        void* Bits = nullptr;
        B->SetHandle(CreateDIBSection(nullptr, I.Info(), DIB_RGB_COLORS, &Bits, nullptr, 0));
        for (int Y = 0; Y < D.Height; ++Y) std::memcpy(B->ScanLine(Y), D.Pixels.data() + size_t(Y) * D.Width, size_t(D.Width));
    } else {
        B->SetSize(D.Width, D.Height);
        for (int Y = 0; Y < D.Height; ++Y) {
            auto* Row = static_cast<uint8_t*>(B->ScanLine(Y));
            for (int X = 0; X < D.Width; ++X) {
                const uint8_t* P = D.Gray ? D.Pixels.data() + size_t(Y) * D.Width + X : D.Pixels.data() + (size_t(Y) * D.Width + X) * 3;
                Row[3 * X] = D.Gray ? P[0] : P[2];
                Row[3 * X + 1] = D.Gray ? P[0] : P[1];
                Row[3 * X + 2] = P[0];
            }
        }
    }
    FBitmap = std::move(B);
}

TBitmap* TJPEGImage::Bitmap() {
    DIBNeeded();
    if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
    return FBitmap.get();
}

int TJPEGImage::GetWidth() const {
    if (FBitmap) return FBitmap->Width();
    return (FImageWidth + Denominator(FScale) - 1) / Denominator(FScale);
}

int TJPEGImage::GetHeight() const {
    if (FBitmap) return FBitmap->Height();
    return (FImageHeight + Denominator(FScale) - 1) / Denominator(FScale);
}

void TJPEGImage::SetSize(int AWidth, int AHeight) {
    Bitmap()->SetSize(AWidth, AHeight);
    FData.clear();
    Changed(this);
}

void TJPEGImage::SetCompressionQuality(int Value) {
    Value = std::clamp(Value, 1, 100);
    if (Value == FQuality) return;
    FQuality = Value;
    Changed(this);
}

void TJPEGImage::SetGrayscale(bool Value) {
    if (Value == FGrayscale) return;
    FGrayscale = Value;
    FreeBitmap();
    Changed(this);
}

void TJPEGImage::SetScale(TJPEGScale Value) {
    if (Value == FScale) return;
    if (!FData.empty()) FreeBitmap();   // decoded again at the new scale
    FScale = Value;
    Changed(this);
}

void TJPEGImage::SetPerformance(TJPEGPerformance Value) {
    if (Value == FPerformance) return;
    FPerformance = Value;
    if (!FData.empty()) FreeBitmap();
    Changed(this);
}

void TJPEGImage::SetPixelFormat(TJPEGPixelFormat Value) {
    if (Value == FPixelFormat) return;
    FPixelFormat = Value;
    if (!FData.empty()) FreeBitmap();
    Changed(this);
}

void TJPEGImage::Assign(TPersistent* Source) {
    if (auto* J = dynamic_cast<TJPEGImage*>(Source)) {
        if (J == this) return;
        FData = J->FData;
        FImageWidth = J->FImageWidth;
        FImageHeight = J->FImageHeight;
        FImageGray = J->FImageGray;
        FQuality = J->FQuality;
        FGrayscale = J->FGrayscale;
        FScale = J->FScale;
        FPerformance = J->FPerformance;
        FPixelFormat = J->FPixelFormat;
        FreeBitmap();
        if (FData.empty() && J->FBitmap) {
            FBitmap = std::make_unique<TBitmap>();
            FBitmap->Assign(J->FBitmap.get());
        }
        Changed(this);
        return;
    }
    if (auto* B = dynamic_cast<TBitmap*>(Source)) {
        FData.clear();
        FBitmap = std::make_unique<TBitmap>();
        FBitmap->Assign(B);
        FScale = jsFullSize;
        Compress();
        Changed(this);
        return;
    }
    if (!Source) {
        FData.clear();
        FreeBitmap();
        FImageWidth = FImageHeight = 0;
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

void TJPEGImage::AssignTo(TPersistent* Dest) {
    if (auto* B = dynamic_cast<TBitmap*>(Dest)) {
        DIBNeeded();
        B->Assign(FBitmap.get());
        return;
    }
    TGraphic::AssignTo(Dest);
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
    DIBNeeded();
    if (FBitmap) ACanvas->StretchDraw(Rect, FBitmap.get());
}
