// GDI+ images: memory streams, decoding (BMP, GIF, JPEG, PNG, TIFF, icons and whatever the
// platform reads), encoding, pixels, thumbnails and 32-bit bitmaps for GDI.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTransform>
#include <cstdlib>
#include <cstring>
#include "host/win/GdiPlusInternal.h"
#include "host/win/ImageLimits.h"

namespace {

class TMemStream : public Gdiplus::IStream {
public:
    TMemStream(const BYTE* Data, UINT Size) : FData(Data, Data + (Data ? Size : 0)) {}
    int32_t Read(void* Buffer, ULONG Count, ULONG* ReadCount) override {
        const size_t N = std::min<size_t>(Count, FData.size() - std::min(FPos, FData.size()));
        if (N) std::memcpy(Buffer, FData.data() + FPos, N);
        FPos += N;
        if (ReadCount) *ReadCount = ULONG(N);
        return N == Count ? 0 : 1;
    }
    int32_t Write(const void* Buffer, ULONG Count, ULONG* Written) override {
        if (FPos + Count > FData.size()) FData.resize(FPos + Count);
        std::memcpy(FData.data() + FPos, Buffer, Count);
        FPos += Count;
        if (Written) *Written = Count;
        return 0;
    }
    int32_t Seek(int64_t Move, DWORD Origin, uint64_t* NewPosition) override {
        const int64_t Base = Origin == 0 ? 0 : Origin == 1 ? int64_t(FPos) : int64_t(FData.size());
        if (Base + Move < 0) return -1;
        FPos = size_t(Base + Move);
        if (NewPosition) *NewPosition = FPos;
        return 0;
    }
    uint64_t Size() override { return FData.size(); }

private:
    std::vector<BYTE> FData;
    size_t FPos = 0;
};

}  // namespace

Gdiplus::IStream* SHCreateMemStream(const BYTE* Data, UINT Size) { return new TMemStream(Data, Size); }

namespace Gdiplus {
namespace {

template <class T>
Status Make(T** Out, T* Value) {
    if (!Out) {
        delete Value;
        return InvalidParameter;
    }
    *Out = Value;
    return Ok;
}

GUID RawFormatOf(const QByteArray& D) {
    auto Starts = [&](const char* M, int N) { return D.size() >= N && std::memcmp(D.constData(), M, size_t(N)) == 0; };
    if (Starts("\x89PNG", 4)) return ImageFormatPNG;
    if (Starts("GIF8", 4)) return ImageFormatGIF;
    if (Starts("\xFF\xD8", 2)) return ImageFormatJPEG;
    if (Starts("BM", 2)) return ImageFormatBMP;
    if (Starts("II*\0", 4) || Starts("MM\0*", 4)) return ImageFormatTIFF;
    if (Starts("\0\0\1\0", 4)) return ImageFormatIcon;
    return ImageFormatUndefined;
}

void FromQImage(GpImage& Img, const QImage& Q) {
    const QImage A = Q.convertToFormat(QImage::Format_ARGB32);
    Img.Width = A.width();
    Img.Height = A.height();
    Img.Pixels.resize(size_t(Img.Width) * Img.Height);
    for (int Y = 0; Y < Img.Height; ++Y)
        std::memcpy(Img.Pixels.data() + size_t(Y) * Img.Width, A.constScanLine(Y), size_t(Img.Width) * 4);
    Img.Format = Q.hasAlphaChannel() ? PixelFormat32bppARGB : PixelFormat24bppRGB;
}

QImage ToQImage(const GpImage& Img) {
    return QImage(reinterpret_cast<const uchar*>(Img.Pixels.data()), Img.Width, Img.Height, QImage::Format_ARGB32).copy();
}

// Whether a BMP file is too short for the uncompressed rows its header claims (the decoder would
// make the whole picture and fill what is missing pixel by pixel).
bool BmpRowsMissing(const QByteArray& D) {
    const auto* B = reinterpret_cast<const uint8_t*>(D.constData());
    const auto Le = [&](int At, int Bytes) {
        uint32_t V = 0;
        for (int I = Bytes - 1; I >= 0; --I) V = (V << 8) | B[At + I];
        return V;
    };
    if (RawFormatOf(D) != ImageFormatBMP || D.size() < 30) return false;
    const uint32_t HeaderSize = Le(14, 4);
    if (HeaderSize == 12) return D.size() - 14 - 12 < DibRowBytes(Le(18, 2), Le(20, 2), int(Le(24, 2)));
    if (D.size() < 34) return false;
    const int64_t Width = int32_t(Le(18, 4)), Height = std::abs(int64_t(int32_t(Le(22, 4))));
    const uint32_t Compression = Le(30, 4);
    if (Width <= 0 || (Compression != BI_RGB && Compression != BI_BITFIELDS)) return false;
    return D.size() - 14 - int64_t(HeaderSize) < DibRowBytes(Width, Height, int(Le(28, 2)));
}

template <class T>
Status LoadBytes(const QByteArray& Bytes, T** Out) {
    if (Status S = Running()) return S;
    if (!Out) return InvalidParameter;
    if (Bytes.isEmpty()) return UnknownImageFormat;
    // The size the header claims is checked before anything is decoded, and the size decoded
    // again for formats that only tell it then.
    QBuffer Buffer;
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    QImageReader Reader(&Buffer);
    if (!Reader.canRead()) return UnknownImageFormat;
    const QSize Claimed = Reader.size();
    if (Claimed.isValid() && !ImageSizeAllowed(Claimed.width(), Claimed.height())) return OutOfMemory;
    if (BmpRowsMissing(Bytes)) return UnknownImageFormat;
    QImage Q;
    if (!Reader.read(&Q) || Q.isNull()) return UnknownImageFormat;
    if (!ImageSizeAllowed(Q.width(), Q.height())) return OutOfMemory;
    auto* Img = new GpBitmap;
    FromQImage(*Img, Q);
    Img->Raw = RawFormatOf(Bytes);
    *Out = Img;
    return Ok;
}

QByteArray StreamBytes(IStream* Stream) {
    QByteArray B;
    if (!Stream) return B;
    const uint64_t Size = Stream->Size();
    uint64_t Pos = 0;
    Stream->Seek(0, 1, &Pos);
    if (Size <= Pos) return B;
    B.resize(qsizetype(Size - Pos));
    ULONG Read = 0;
    Stream->Read(B.data(), ULONG(B.size()), &Read);
    B.resize(Read);
    return B;
}

QByteArray FileBytes(const WCHAR* FileName, Status& S) {
    S = Ok;
    QFile F(QString::fromUtf16(FileName));
    if (!F.open(QIODevice::ReadOnly)) {
        S = F.exists() ? AccessDenied : FileNotFound;
        return {};
    }
    return F.readAll();
}

const char* EncoderName(const CLSID* Encoder) {
    if (!Encoder) return nullptr;
    if (*Encoder == ImageFormatPNG) return "PNG";
    if (*Encoder == ImageFormatBMP) return "BMP";
    if (*Encoder == ImageFormatJPEG) return "JPG";
    if (*Encoder == ImageFormatGIF) return "GIF";
    if (*Encoder == ImageFormatTIFF) return "TIFF";
    return nullptr;
}

}  // namespace
}  // namespace Gdiplus


namespace Gdiplus {

Status GdipLoadImageFromStream(IStream* Stream, GpImage** Image) {
    if (!Stream) return InvalidParameter;
    GpBitmap* B = nullptr;
    Status S = LoadBytes(StreamBytes(Stream), &B);
    if (S == Ok && Image) *Image = B;
    return S;
}

Status GdipLoadImageFromStreamICM(IStream* Stream, GpImage** Image) { return GdipLoadImageFromStream(Stream, Image); }

Status GdipLoadImageFromFile(const WCHAR* FileName, GpImage** Image) {
    if (!FileName) return InvalidParameter;
    Status S;
    const QByteArray Bytes = FileBytes(FileName, S);
    if (S != Ok) return S;
    GpBitmap* B = nullptr;
    S = LoadBytes(Bytes, &B);
    if (S == Ok && Image) *Image = B;
    return S;
}

Status GdipLoadImageFromFileICM(const WCHAR* FileName, GpImage** Image) { return GdipLoadImageFromFile(FileName, Image); }

Status GdipCreateBitmapFromStream(IStream* Stream, GpBitmap** Bitmap) {
    if (!Stream) return InvalidParameter;
    return LoadBytes(StreamBytes(Stream), Bitmap);
}

Status GdipCreateBitmapFromStreamICM(IStream* Stream, GpBitmap** Bitmap) { return GdipCreateBitmapFromStream(Stream, Bitmap); }

Status GdipCreateBitmapFromScan0(INT Width, INT Height, INT Stride, PixelFormat Format, BYTE* Scan0, GpBitmap** Bitmap) {
    if (Status S = Running()) return S;
    if (Width <= 0 || Height <= 0 || Width > 32768 || Height > 32768) return InvalidParameter;
    auto* B = new GpBitmap;
    B->Width = Width;
    B->Height = Height;
    B->Format = Format;
    B->Pixels.assign(size_t(Width) * Height, Format == PixelFormat32bppARGB || Format == PixelFormat32bppPARGB ? 0 : 0xFF000000);
    if (Scan0 && Stride >= Width * 4 && (Format == PixelFormat32bppARGB || Format == PixelFormat32bppRGB))
        for (INT Y = 0; Y < Height; ++Y) std::memcpy(B->Pixels.data() + size_t(Y) * Width, Scan0 + size_t(Y) * Stride, size_t(Width) * 4);
    return Make(Bitmap, B);
}

Status GdipDisposeImage(GpImage* Image) {
    delete Image;
    return Ok;
}

Status GdipGetImageWidth(GpImage* Image, UINT* Width) {
    if (!Image || !Width) return InvalidParameter;
    *Width = UINT(Image->Width);
    return Ok;
}

Status GdipGetImageHeight(GpImage* Image, UINT* Height) {
    if (!Image || !Height) return InvalidParameter;
    *Height = UINT(Image->Height);
    return Ok;
}

Status GdipGetImagePixelFormat(GpImage* Image, PixelFormat* Format) {
    if (!Image || !Format) return InvalidParameter;
    *Format = Image->Format;
    return Ok;
}

Status GdipGetImageRawFormat(GpImage* Image, GUID* Format) {
    if (!Image || !Format) return InvalidParameter;
    *Format = Image->Raw;
    return Ok;
}

Status GdipGetImageThumbnail(GpImage* Image, UINT Width, UINT Height, GpImage** Thumbnail, GetThumbnailImageAbort, void*) {
    if (!Image || !Thumbnail) return InvalidParameter;
    auto* T = new GpBitmap;
    FromQImage(*T, ToQImage(*Image).scaled(Width ? int(Width) : 120, Height ? int(Height) : 120, Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation));
    *Thumbnail = T;
    return Ok;
}

Status GdipImageRotateFlip(GpImage* Image, RotateFlipType Type) {
    if (!Image) return InvalidParameter;
    QImage Q = ToQImage(*Image);
    const int Turn = Type & 3;
    if (Turn) Q = Q.transformed(QTransform().rotate(90.0 * Turn));
    if (Type & 4) Q = Q.mirrored(true, false);
    const GUID Raw = Image->Raw;
    FromQImage(*Image, Q);
    Image->Raw = Raw;
    return Ok;
}

Status GdipSaveImageToStream(GpImage* Image, IStream* Stream, const CLSID* Encoder, const EncoderParameters*) {
    if (!Image || !Stream) return InvalidParameter;
    const char* Name = EncoderName(Encoder);
    if (!Name) return UnknownImageFormat;
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    if (!ToQImage(*Image).save(&Buffer, Name)) return Win32Error;
    ULONG Written = 0;
    Stream->Write(Bytes.constData(), ULONG(Bytes.size()), &Written);
    return Ok;
}

Status GdipSaveImageToFile(GpImage* Image, const WCHAR* FileName, const CLSID* Encoder, const EncoderParameters*) {
    if (!Image || !FileName) return InvalidParameter;
    const char* Name = EncoderName(Encoder);
    if (!Name) return UnknownImageFormat;
    return ToQImage(*Image).save(QString::fromUtf16(FileName), Name) ? Ok : Win32Error;
}

Status GdipSaveAddImage(GpImage* Image, GpImage* NewImage, const EncoderParameters*) {
    if (!Image || !NewImage) return InvalidParameter;
    return NotImplemented;   // multi-frame files are not written
}

Status GdipCreateHBITMAPFromBitmap(GpBitmap* Bitmap, HBITMAP* Result, ARGB Background) {
    if (!Bitmap || !Result || Bitmap->Width == 0) return InvalidParameter;
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = Bitmap->Width;
    Info.bmiHeader.biHeight = -Bitmap->Height;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HBITMAP Dib = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!Dib || !Bits) return OutOfMemory;
    // Pixels over the background colour, opaque where the background is.
    uint32_t* Out = static_cast<uint32_t*>(Bits);
    const uint32_t BA = Background >> 24;
    for (size_t I = 0; I < Bitmap->Pixels.size(); ++I) {
        const uint32_t P = Bitmap->Pixels[I], A = P >> 24;
        auto Mix = [&](int Shift) {
            const uint32_t S = (P >> Shift) & 0xFF, B = ((Background >> Shift) & 0xFF) * BA / 255;
            return (S * A + B * (255 - A) + 127) / 255;
        };
        const uint32_t OutA = A + BA * (255 - A) / 255;
        Out[I] = (OutA << 24) | (Mix(16) << 16) | (Mix(8) << 8) | Mix(0);
    }
    *Result = Dib;
    return Ok;
}

Status GdipBitmapGetPixel(GpBitmap* Bitmap, INT X, INT Y, ARGB* Color) {
    if (!Bitmap || !Color || X < 0 || Y < 0 || X >= Bitmap->Width || Y >= Bitmap->Height) return InvalidParameter;
    *Color = Bitmap->Pixels[size_t(Y) * Bitmap->Width + X];
    return Ok;
}

Status GdipBitmapSetPixel(GpBitmap* Bitmap, INT X, INT Y, ARGB Color) {
    if (!Bitmap || X < 0 || Y < 0 || X >= Bitmap->Width || Y >= Bitmap->Height) return InvalidParameter;
    Bitmap->Pixels[size_t(Y) * Bitmap->Width + X] = Color;
    return Ok;
}

}  // namespace Gdiplus
