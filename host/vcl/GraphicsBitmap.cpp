// TBitmap: the DIB section behind it, its canvas, pixel formats, transparency and drawing.
#include <cstring>
#include "host/vcl/Graphics.h"
#include "host/vcl/GraphicsInternal.h"

// The canvas of a bitmap: a memory DC with the bitmap selected, made when drawing starts and
// let go whenever the bitmap gets a new image.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* Bitmap) : FBitmap(Bitmap) {}
    ~TBitmapCanvas() override { FreeContext(); }
    void FreeContext() {
        if (!FDC) return;
        SetHandle(nullptr);
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
        FDC = nullptr;
    }

protected:
    void CreateHandle() override {
        if (FDC) return;
        FDC = CreateCompatibleDC(nullptr);
        FOld = FBitmap->FHandle ? SelectObject(FDC, FBitmap->FHandle) : nullptr;
        SetHandle(FDC);
    }

private:
    TBitmap* FBitmap;
    HDC FDC = nullptr;
    HGDIOBJ FOld = nullptr;
};

namespace GraphicsImpl {

int BitCountOf(TPixelFormat F) {
    switch (F) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    default: return 32;
    }
}

std::vector<RGBQUAD> StandardColors(int BitCount) {
    auto Q = [](int R, int G, int B) { RGBQUAD C; C.rgbRed = BYTE(R); C.rgbGreen = BYTE(G); C.rgbBlue = BYTE(B); return C; };
    if (BitCount == 1) return {Q(0, 0, 0), Q(255, 255, 255)};
    if (BitCount == 4)
        return {Q(0, 0, 0),     Q(128, 0, 0),   Q(0, 128, 0),   Q(128, 128, 0), Q(0, 0, 128),     Q(128, 0, 128),
                Q(0, 128, 128), Q(192, 192, 192), Q(128, 128, 128), Q(255, 0, 0), Q(0, 255, 0), Q(255, 255, 0),
                Q(0, 0, 255),   Q(255, 0, 255), Q(0, 255, 255), Q(255, 255, 255)};
    if (BitCount == 8) {
        HPALETTE P = CreateHalftonePalette(nullptr);
        PALETTEENTRY E[256];
        const UINT N = GetPaletteEntries(P, 0, 256, E);
        DeleteObject(P);
        std::vector<RGBQUAD> Out;
        for (UINT I = 0; I < N; ++I) Out.push_back(Q(E[I].peRed, E[I].peGreen, E[I].peBlue));
        return Out;
    }
    return {};
}

HBITMAP MakeDib(int Width, int Height, TPixelFormat Format, const std::vector<RGBQUAD>* Colors, void** Bits) {
    TDibInfo I;
    I.Header.biWidth = Width;
    I.Header.biHeight = Height;   // bottom-up rows
    I.Header.biBitCount = WORD(BitCountOf(Format));
    if (I.Header.biBitCount <= 8) {
        const std::vector<RGBQUAD> Std = StandardColors(I.Header.biBitCount);
        const std::vector<RGBQUAD>& Use = Colors && !Colors->empty() ? *Colors : Std;
        const size_t N = std::min<size_t>(Use.size(), size_t(1) << I.Header.biBitCount);
        std::memcpy(I.Colors, Use.data(), N * sizeof(RGBQUAD));
        I.Header.biClrUsed = DWORD(N);
    } else if (Format == pf16bit) {
        I.Header.biCompression = BI_BITFIELDS;
        const DWORD Masks[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(I.Colors, Masks, sizeof(Masks));
    }
    void* Dummy = nullptr;
    return CreateDIBSection(nullptr, I.Info(), DIB_RGB_COLORS, Bits ? Bits : &Dummy, nullptr, 0);
}

TPixelFormat FormatOfBitmap(HBITMAP B) {
    DIBSECTION D;
    const int N = GetObject(B, sizeof(D), &D);
    if (N <= 0) return pfDevice;
    switch (D.dsBm.bmBitsPixel) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return N == int(sizeof(D)) && D.dsBitfields[1] == 0x07E0 ? pf16bit : pf15bit;
    case 24: return pf24bit;
    default: return pf32bit;
    }
}

}  // namespace GraphicsImpl

using namespace GraphicsImpl;

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int AWidth, int AHeight) { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap() {
    FCanvas.reset();
    FreeMask();
    if (FHandle) DeleteObject(FHandle);
}

void TBitmap::FreeCanvasHandle() {
    if (FCanvas) static_cast<TBitmapCanvas*>(FCanvas.get())->FreeContext();
}

void TBitmap::FreeMask() {
    if (FMaskHandle) DeleteObject(FMaskHandle);
    FMaskHandle = nullptr;
}

void TBitmap::Changed(TObject* Sender) {
    FreeMask();
    TGraphic::Changed(Sender);
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TBitmapCanvas>(this);
        FCanvas->OnChange = [this](TObject*) { Changed(this); };
    }
    return FCanvas.get();
}

void TBitmap::NewImage(int AWidth, int AHeight, TPixelFormat Format, bool KeepPixels) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    FreeCanvasHandle();
    FreeMask();
    HBITMAP Old = FHandle;
    const int OldW = FWidth, OldH = FHeight;
    const TPixelFormat OldFormat = FPixelFormat;
    std::vector<RGBQUAD> Colors;
    if (Old && BitCountOf(Format) <= 8 && BitCountOf(OldFormat) == BitCountOf(Format)) {
        HDC DC = CreateCompatibleDC(nullptr);
        HGDIOBJ Prev = SelectObject(DC, Old);
        RGBQUAD Table[256];
        const UINT N = GetDIBColorTable(DC, 0, 256, Table);
        Colors.assign(Table, Table + N);
        SelectObject(DC, Prev);
        DeleteDC(DC);
    }
    FHandle = nullptr;
    if (AWidth > 0 && AHeight > 0) {
        void* Bits = nullptr;
        FHandle = MakeDib(AWidth, AHeight, Format, &Colors, &Bits);
        if (!FHandle) throw EOutOfResources(u"Out of system resources");
        if (Old && KeepPixels) {
            // The kept part is the top-left corner; like formats copy raw (alpha included).
            HDC From = CreateCompatibleDC(nullptr), To = CreateCompatibleDC(nullptr);
            HGDIOBJ P1 = SelectObject(From, Old), P2 = SelectObject(To, FHandle);
            SetStretchBltMode(To, COLORONCOLOR);
            BitBlt(To, 0, 0, std::min(OldW, AWidth), std::min(OldH, AHeight), From, 0, 0, SRCCOPY);
            SelectObject(From, P1);
            SelectObject(To, P2);
            DeleteDC(From);
            DeleteDC(To);
        }
    }
    if (Old) DeleteObject(Old);
    FWidth = AWidth;
    FHeight = AHeight;
    FPixelFormat = Format;
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    if (AWidth == FWidth && AHeight == FHeight) return;
    NewImage(AWidth, AHeight, FPixelFormat, true);
    Changed(this);
}

HBITMAP TBitmap::Handle() {
    // The caller may select the bitmap into a DC of its own: the canvas lets go of it first.
    FreeCanvasHandle();
    return FHandle;
}

void TBitmap::SetHandle(HBITMAP Value) {
    if (Value == FHandle) return;
    FreeCanvasHandle();
    FreeMask();
    if (FHandle) DeleteObject(FHandle);
    FHandle = nullptr;
    FWidth = FHeight = 0;
    FHandleType = bmDIB;
    DIBSECTION D;
    const int N = Value ? GetObject(Value, sizeof(D), &D) : 0;
    if (N > 0) {
        FPixelFormat = FormatOfBitmap(Value);
        FWidth = D.dsBm.bmWidth;
        FHeight = D.dsBm.bmHeight;
        if (D.dsBm.bmBits && N == int(sizeof(D)) && D.dsBmih.biHeight > 0) {
            FHandle = Value;
        } else {
            // Other bitmaps become bottom-up DIB sections, so that ScanLine reaches them.
            if (!D.dsBm.bmBits) FHandleType = bmDDB;
            FHandle = MakeDib(FWidth, FHeight, FPixelFormat, nullptr, nullptr);
            HDC From = CreateCompatibleDC(nullptr), To = CreateCompatibleDC(nullptr);
            HGDIOBJ P1 = SelectObject(From, Value), P2 = SelectObject(To, FHandle);
            BitBlt(To, 0, 0, FWidth, FHeight, From, 0, 0, SRCCOPY);
            SelectObject(From, P1);
            SelectObject(To, P2);
            DeleteDC(From);
            DeleteDC(To);
            DeleteObject(Value);
        }
    }
    Changed(this);
}

HBITMAP TBitmap::ReleaseHandle() {
    FreeCanvasHandle();
    FreeMask();
    HBITMAP H = FHandle;
    FHandle = nullptr;
    FWidth = FHeight = 0;
    return H;
}

void TBitmap::FreeImage() {}

void TBitmap::SetHandleType(TBitmapHandleType Value) {
    if (Value == FHandleType) return;
    FHandleType = Value;
    if (Value == bmDDB && FPixelFormat != pfDevice) NewImage(FWidth, FHeight, pfDevice, true);
    Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    if (Value == FPixelFormat || Value == pfCustom) return;
    NewImage(FWidth, FHeight, Value, true);
    if (Value != pfDevice) FHandleType = bmDIB;
    Changed(this);
}

void TBitmap::SetAlphaFormat(TAlphaFormat Value) {
    if (Value == FAlphaFormat) return;
    FAlphaFormat = Value;
    Changed(this);
}

void TBitmap::SetMonochrome(bool Value) {
    if (Value == Monochrome()) return;
    SetPixelFormat(Value ? pf1bit : pfDevice);
}

void* TBitmap::ScanLine(int Row) {
    if (Row < 0 || Row >= FHeight || !FHandle) throw ERangeError(u"Scan line index out of range");
    GdiFlush();
    DIBSECTION D;
    if (GetObject(FHandle, sizeof(D), &D) != int(sizeof(D)) || !D.dsBm.bmBits) throw EInvalidGraphic(u"Bitmap image is not valid");
    auto* Bits = static_cast<uint8_t*>(D.dsBm.bmBits);
    const int Y = D.dsBmih.biHeight > 0 ? FHeight - 1 - Row : Row;
    return Bits + size_t(Y) * size_t(D.dsBm.bmWidthBytes);
}

TColor TBitmap::TransparentColor() {
    if (FTransparentColor != clDefault) return FTransparentColor;
    if (Empty()) return clDefault;
    // Automatic: the colour of the bottom-left pixel.
    return TColor(Canvas()->Pixels(0, FHeight - 1) & 0xFFFFFF);
}

void TBitmap::SetTransparentColor(TColor Value) {
    if (Value == FTransparentColor) return;
    FTransparentColor = Value;
    FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value == FTransparentMode) return;
    if (Value == tmAuto) SetTransparentColor(clDefault);
    else SetTransparentColor(TransparentColor());
}

void TBitmap::Mask(TColor TransparentColor) {
    FreeMask();
    if (Empty()) return;
    FMaskHandle = CreateBitmap(FWidth, FHeight, 1, 1, nullptr);
    HDC M = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(M, FMaskHandle);
    HDC Src = Canvas()->Handle();
    const COLORREF Bk = SetBkColor(Src, COLORREF(ColorToRGB(TransparentColor)));
    BitBlt(M, 0, 0, FWidth, FHeight, Src, 0, 0, SRCCOPY);
    SetBkColor(Src, Bk);
    SelectObject(M, Old);
    DeleteDC(M);
    FMaskColor = TransparentColor;
}

HBITMAP TBitmap::MaskHandle() {
    const TColor C = this->TransparentColor();
    if (!FMaskHandle || FMaskColor != C) Mask(C);
    return FMaskHandle;
}

void TBitmap::Assign(TPersistent* Source) {
    if (!Source) {
        NewImage(0, 0, FPixelFormat, false);
        Changed(this);
        return;
    }
    if (auto* B = dynamic_cast<TBitmap*>(Source)) {
        if (B == this) return;
        FTransparentColor = B->FTransparentColor;
        FTransparentMode = B->FTransparentMode;
        FAlphaFormat = B->FAlphaFormat;
        FHandleType = B->FHandleType;
        TGraphic::SetTransparentImpl(B->Transparent());
        FreeCanvasHandle();
        FreeMask();
        if (FHandle) DeleteObject(FHandle);
        FHandle = nullptr;
        FPixelFormat = B->FPixelFormat;
        FWidth = FHeight = 0;
        if (B->FHandle) {
            // Copy through the DIB rows so that every format (and alpha) comes across unchanged.
            std::vector<RGBQUAD> Colors;
            if (BitCountOf(FPixelFormat) <= 8) {
                RGBQUAD Table[256];
                const UINT N = GetDIBColorTable(B->Canvas()->Handle(), 0, 256, Table);
                Colors.assign(Table, Table + N);
            }
            void* Bits = nullptr;
            FHandle = MakeDib(B->FWidth, B->FHeight, FPixelFormat, &Colors, &Bits);
            FWidth = B->FWidth;
            FHeight = B->FHeight;
            DIBSECTION D;
            GetObject(B->FHandle, sizeof(D), &D);
            std::memcpy(Bits, D.dsBm.bmBits, size_t(D.dsBm.bmWidthBytes) * size_t(FHeight));
        }
        Changed(this);
        return;
    }
    if (auto* G = dynamic_cast<TGraphic*>(Source)) {
        // A graphic that knows how to become a bitmap does so; any other is drawn onto a white
        // bitmap of its size.
        try {
            TGraphic::Assign(Source);
            return;
        } catch (const EConvertError&) {
        }
        NewImage(G->Width(), G->Height(), pfDevice, false);
        if (!Empty()) {
            TCanvas* C = Canvas();
            C->Brush()->SetColor(clWhite);
            C->FillRect(TRect(0, 0, FWidth, FHeight));
            C->Draw(0, 0, G);
        }
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (Empty()) return;
    HDC DC = ACanvas->Handle();
    HDC Src = Canvas()->Handle();
    if (Transparent()) {
        TransparentBlt(DC, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Src, 0, 0, FWidth, FHeight,
                       UINT(ColorToRGB(TransparentColor()) & 0xFFFFFF));
        return;
    }
    if (FPixelFormat == pf32bit && FAlphaFormat != afIgnored) {
        BLENDFUNCTION F;
        F.AlphaFormat = AC_SRC_ALPHA;
        if (FAlphaFormat == afPremultiplied) {
            AlphaBlend(DC, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Src, 0, 0, FWidth, FHeight, F);
            return;
        }
        // Straight alpha: blend from a premultiplied copy.
        TBitmap Pre;
        Pre.Assign(this);
        for (int Y = 0; Y < FHeight; ++Y) {
            auto* P = static_cast<uint32_t*>(Pre.ScanLine(Y));
            for (int X = 0; X < FWidth; ++X) P[X] = Premultiply(P[X]);
        }
        AlphaBlend(DC, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Pre.Canvas()->Handle(), 0, 0, FWidth, FHeight, F);
        return;
    }
    const int Mode = SetStretchBltMode(DC, COLORONCOLOR);
    COLORREF Text = 0, Bk = 0;
    if (Monochrome()) {
        Text = SetTextColor(DC, RGB(0, 0, 0));
        Bk = SetBkColor(DC, RGB(255, 255, 255));
    }
    StretchBlt(DC, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Src, 0, 0, FWidth, FHeight, DWORD(ACanvas->CopyMode()));
    if (Monochrome()) {
        SetTextColor(DC, Text);
        SetBkColor(DC, Bk);
    }
    SetStretchBltMode(DC, Mode);
}

void TBitmap::ReadData(TStream& Stream) {
    uint32_t Size = 0;
    Stream.ReadBuffer(&Size, 4);
    TMemoryStream M;
    if (Size) M.CopyFrom(Stream, Size);
    M.SetPosition(0);
    if (Size) LoadFromStream(M);
    else Assign(nullptr);
}

void TBitmap::WriteData(TStream& Stream) {
    TMemoryStream M;
    if (!Empty()) SaveToStream(M);
    const uint32_t Size = uint32_t(M.Size());
    Stream.WriteBuffer(&Size, 4);
    if (Size) Stream.WriteBuffer(M.Memory(), Size);
}

void TBitmap::LoadFromResourceName(HINSTANCE, const String& ResName) {
    std::vector<uint8_t> Data;
    if (!FindGraphicsResource(ResName, u"BITMAP", Data)) throw EResNotFound(u"Resource %s not found", {ResName});
    TMemoryStream M;
    if (Data.size() >= 2 && Data[0] == 'B' && Data[1] == 'M') {
        M.WriteBuffer(Data.data(), int64_t(Data.size()));
    } else {
        // A bitmap resource is a packed DIB: give it the file header it lacks.
        BITMAPFILEHEADER F;
        F.bfSize = DWORD(sizeof(F) + Data.size());
        F.bfOffBits = DWORD(sizeof(F)) + PackedDibHeaderSize(Data);
        M.WriteBuffer(&F, sizeof(F));
        M.WriteBuffer(Data.data(), int64_t(Data.size()));
    }
    M.SetPosition(0);
    LoadFromStream(M);
}

void TBitmap::LoadFromResourceID(HINSTANCE Instance, int ResID) { LoadFromResourceName(Instance, u"#" + IntToStr(ResID)); }
