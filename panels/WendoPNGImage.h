#pragma once
// The library's own PNG image: an ordered list of chunk objects whose header chunk owns the pixel
// store (a device-independent bitmap section with its memory device context, and a separate alpha
// plane). Reading and writing follow the published PNG format with zlib for the compressed data.
// Input is untrusted: chunk lengths, image sizes and the decompressed size are bounded before
// anything is allocated, and every chunk's CRC is checked.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include "host/vcl/Graphics.h"
#include "host/win/Windows.h"
#include "panels/WendoClasses.h"

RTL_DECLARE_EXCEPTION(EWendoPNGOutMemory, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGError, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGUnexpectedEnd, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGInvalidIHDR, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGMissingMultipleIDAT, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGZLIBError, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGInvalidPalette, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGInvalidFileHeader, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGIHDRNotFirst, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGSizeExceeds, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGUnknownCompression, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGUnknownInterlace, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGNoImageData, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGCouldNotLoadResource, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGCannotChangeTransparent, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGHeaderNotPresent, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGInvalidNewSize, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGInvalidSpec, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGInvalidSourceSize, Exception);
RTL_DECLARE_EXCEPTION(EWendoPNGDifferentBitDepth, Exception);
// A chunk whose stored checksum does not match its type and data: the file is damaged.
RTL_DECLARE_EXCEPTION(EWendoPNGChecksum, Exception);

enum TWendoPNGTransparencyMode : uint8_t { ptmNone, ptmBit, ptmPartial };
enum TInterlaceMethod : uint8_t { imNone, imAdam7 };
using TCompressionLevel = int;
enum TWendoPNGFilter : uint8_t { pfNone, pfSub, pfUp, pfAverage, pfPaeth };
using TWendoPNGFilters = Set<TWendoPNGFilter>;
enum TUnitType : uint8_t { utUnknown, utMeter };

// Most pixels an image may have (the store and the alpha plane are allocated for all of them).
constexpr uint64_t WendoPNGMaxPixels = uint64_t(1) << 27;

struct TMAXBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

struct TWendoPNGIHDRData {
    Cardinal Width = 0, Height = 0;
    Byte BitDepth = 0, ColorType = 0, CompressionMethod = 0, FilterMethod = 0, InterlaceMethod = 0;
};

class TWendoPNGObject;
class TWendoPNGChunkIHDR;

class TWendoPNGChunk : public TObject {
public:
    explicit TWendoPNGChunk(TWendoPNGObject* Owner);
    ~TWendoPNGChunk() override = default;
    // The chunk type this class handles ("" for the base, which keeps any other type raw).
    virtual const char* ChunkType() const { return ""; }
    virtual TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* Owner) const { return new TWendoPNGChunk(Owner); }
    virtual void Assign(TWendoPNGChunk* Source);
    virtual bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size);
    virtual bool SaveToStream(TStream& Stream);

    void ResizeData(Cardinal NewSize);
    bool SaveData(TStream& Stream);
    uint8_t* Data() { return FData.data(); }
    Cardinal DataSize() const { return FDataSize; }
    TWendoPNGObject* Owner() const { return FOwner; }
    std::string Name() const { return std::string(FName, 4); }
    void SetName(const char* Value) { std::memcpy(FName, Value, 4); }
    int Index() const;
    TWendoPNGChunkIHDR* Header() const;

protected:
    std::vector<uint8_t> FData = std::vector<uint8_t>(1);
    Cardinal FDataSize = 0;
    TWendoPNGObject* FOwner;
    char FName[4] = {0, 0, 0, 0};
};

class TWendoPNGChunkIEND : public TWendoPNGChunk {
public:
    using TWendoPNGChunk::TWendoPNGChunk;
    const char* ChunkType() const override { return "IEND"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunkIEND(O); }
};

// The header chunk and the pixel store. Store rows are bottom-up and aligned to four bytes; 1, 4
// and 8 bits per pixel index the colour table, 24 bits are blue, green, red. The alpha plane and
// the plane of the low bytes of 16-bit samples are top-down.
class TWendoPNGChunkIHDR : public TWendoPNGChunk {
public:
    explicit TWendoPNGChunkIHDR(TWendoPNGObject* Owner);
    ~TWendoPNGChunkIHDR() override;
    const char* ChunkType() const override { return "IHDR"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunkIHDR(O); }
    void Assign(TWendoPNGChunk* Source) override;
    bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size) override;
    bool SaveToStream(TStream& Stream) override;

    Cardinal Width() const { return IHDRData.Width; }
    void SetWidth(Cardinal V) { IHDRData.Width = V; }
    Cardinal Height() const { return IHDRData.Height; }
    void SetHeight(Cardinal V) { IHDRData.Height = V; }
    Byte BitDepth() const { return IHDRData.BitDepth; }
    void SetBitDepth(Byte V) { IHDRData.BitDepth = V; }
    Byte ColorType() const { return IHDRData.ColorType; }
    void SetColorType(Byte V) { IHDRData.ColorType = V; }
    Byte CompressionMethod() const { return IHDRData.CompressionMethod; }
    Byte FilterMethod() const { return IHDRData.FilterMethod; }
    Byte InterlaceMethod() const { return IHDRData.InterlaceMethod; }
    HBITMAP ImageHandleValue() const { return ImageHandle; }

    // Builds an empty store for IHDRData (all pixels zero).
    void PrepareImageData();
    void FreeImageData();
    int StoreBits() const { return BitmapInfo.bmiHeader.biBitCount; }
    // Copies the colour table into the DIB section and remakes the logical palette.
    void ApplyColorTable(int Count);
    // Row LineIndex (0 = top) of the store, of the alpha plane and of the 16-bit low bytes.
    uint8_t* StoreRow(int LineIndex) const;
    uint8_t* AlphaRow(int LineIndex) const;
    uint8_t* LowRow(int LineIndex);
    // Low bytes kept per pixel for 16-bit images (0 for other depths).
    int LowBytesPerPixel() const;

    HPALETTE ImagePalette = nullptr;
    HBITMAP ImageHandle = nullptr;
    HGDIOBJ OldImageHandle = nullptr;
    HDC ImageDC = nullptr;
    bool HasPalette = false;
    TMAXBITMAPINFO BitmapInfo{};
    uint8_t* ImageData = nullptr;
    uint8_t* ImageAlpha = nullptr;
    TWendoPNGIHDRData IHDRData;
    int BytesPerRow = 0;
    std::vector<uint8_t> ImageLow;

private:
    std::vector<uint8_t> FAlpha;
};

class TWendoPNGChunkPLTE : public TWendoPNGChunk {
public:
    using TWendoPNGChunk::TWendoPNGChunk;
    const char* ChunkType() const override { return "PLTE"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunkPLTE(O); }
    void Assign(TWendoPNGChunk* Source) override;
    bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size) override;
    bool SaveToStream(TStream& Stream) override;
    int Count() const { return FCount; }
    void SetCount(int Value) { FCount = Value; }
    RGBQUAD GetPaletteItem(Byte Index) const;

private:
    int FCount = 0;
};

class TWendoPNGChunktRNS : public TWendoPNGChunk {
public:
    using TWendoPNGChunk::TWendoPNGChunk;
    const char* ChunkType() const override { return "tRNS"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunktRNS(O); }
    void Assign(TWendoPNGChunk* Source) override;
    bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size) override;
    bool SaveToStream(TStream& Stream) override;
    bool BitTransparency() const { return fBitTransparency; }
    void SetBitTransparency(bool Value) { fBitTransparency = Value; }
    Cardinal TransparentColor() const;
    void SetTransparentColor(Cardinal Value);

    uint8_t PaletteValues[256]{};

private:
    bool fBitTransparency = false;
};

class TWendoPNGChunkgAMA : public TWendoPNGChunk {
public:
    explicit TWendoPNGChunkgAMA(TWendoPNGObject* Owner);
    const char* ChunkType() const override { return "gAMA"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunkgAMA(O); }
    void Assign(TWendoPNGChunk* Source) override;
    bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size) override;
    Cardinal Gamma() const;
    void SetGamma(Cardinal Value);
};

class TWendoPNGChunkpHYs : public TWendoPNGChunk {
public:
    using TWendoPNGChunk::TWendoPNGChunk;
    const char* ChunkType() const override { return "pHYs"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunkpHYs(O); }
    void Assign(TWendoPNGChunk* Source) override;
    bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size) override;
    bool SaveToStream(TStream& Stream) override;
    Cardinal PPUnitX = 0, PPUnitY = 0;
    TUnitType UnitType = utUnknown;
};

class TWendoPNGChunktIME : public TWendoPNGChunk {
public:
    using TWendoPNGChunk::TWendoPNGChunk;
    const char* ChunkType() const override { return "tIME"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunktIME(O); }
    void Assign(TWendoPNGChunk* Source) override;
    bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size) override;
    bool SaveToStream(TStream& Stream) override;
    Word Year = 0;
    Byte Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

class TWendoPNGChunkTEXT : public TWendoPNGChunk {
public:
    using TWendoPNGChunk::TWendoPNGChunk;
    const char* ChunkType() const override { return "tEXt"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunkTEXT(O); }
    void Assign(TWendoPNGChunk* Source) override;
    bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size) override;
    bool SaveToStream(TStream& Stream) override;
    std::string Keyword, Text;
};

class TWendoPNGChunkzTXT : public TWendoPNGChunkTEXT {
public:
    using TWendoPNGChunkTEXT::TWendoPNGChunkTEXT;
    const char* ChunkType() const override { return "zTXt"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunkzTXT(O); }
    bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size) override;
    bool SaveToStream(TStream& Stream) override;
};

// The image data: decoded straight into the header's store, re-encoded from it on saving.
class TWendoPNGChunkIDAT : public TWendoPNGChunk {
public:
    using TWendoPNGChunk::TWendoPNGChunk;
    const char* ChunkType() const override { return "IDAT"; }
    TWendoPNGChunk* NewOfSameClass(TWendoPNGObject* O) const override { return new TWendoPNGChunkIDAT(O); }
    bool LoadFromStream(TStream& Stream, const char* ChunkName, int Size) override;
    bool SaveToStream(TStream& Stream) override;
};

class TWendoPNGList {
public:
    explicit TWendoPNGList(TWendoPNGObject* Owner) : fOwner(Owner) {}
    int Count() const { return int(fItems.size()); }
    TWendoPNGChunk* Item(int Index) const { return Index >= 0 && Index < Count() ? fItems[size_t(Index)] : nullptr; }
    int IndexOf(const TWendoPNGChunk* Chunk) const;
    template <class T>
    T* FindChunk() const {
        for (TWendoPNGChunk* C : fItems)
            if (auto* R = dynamic_cast<T*>(C)) return R;
        return nullptr;
    }
    // Adds a chunk of class T at its place (header first, end last, ...); critical chunks and a
    // second gamma, transparency or physical-size chunk are refused (EWendoPNGError).
    template <class T>
    T* Add() {
        T* C = new T(fOwner);
        try {
            Place(C);
        } catch (...) {
            delete C;
            throw;
        }
        return C;
    }
    void RemoveChunk(TWendoPNGChunk* Chunk);
    void Clear();
    // Loader access: appends without the checks of Add.
    void Append(TWendoPNGChunk* Chunk) { fItems.push_back(Chunk); }
    void Insert(int Index, TWendoPNGChunk* Chunk);

private:
    void Place(TWendoPNGChunk* Chunk);
    TWendoPNGObject* fOwner;
    std::vector<TWendoPNGChunk*> fItems;
};

class TWendoPNGObject : public TGraphic {
public:
    TWendoPNGObject();
    // A blank image; EWendoPNGInvalidSpec for colour type and bit depth pairs PNG does not have.
    TWendoPNGObject(Cardinal ColorType, Cardinal Bitdepth, int cx, int cy);
    ~TWendoPNGObject() override;

    void Assign(TPersistent* Source) override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void LoadFromFile(const TWendoString& FileName) override;
    void SaveToFile(const TWendoString& FileName) override;
    void AssignHandle(HBITMAP Handle, bool Transparent, Cardinal TransparentColor);
    void AssignIcon(HICON) {}
    [[noreturn]] void RaiseError(int Kind) const;
    bool HasPixelInformation() const { return fChunkList.FindChunk<TWendoPNGChunkpHYs>() != nullptr; }
    void AddtEXt(const std::string& Keyword, const std::string& Text);
    void AddzTXt(const std::string& Keyword, const std::string& Text);

    TWendoPNGChunkIHDR* Header() const;
    bool HasHeader() const;
    TWendoPNGList& Chunks() { return fChunkList; }
    TCanvas* Canvas() const { return fCanvas.get(); }
    HPALETTE Palette() const;
    TWendoPNGTransparencyMode TransparencyMode() const;
    TColor TransparentColor() const;
    void SetTransparentColor(TColor Value);
    TWendoPNGChunkpHYs* PixelInformation();
    TInterlaceMethod InterlaceMethod() const { return fInterlaceMethod; }
    void SetInterlaceMethod(TInterlaceMethod V) { fInterlaceMethod = V; }
    TWendoPNGFilters Filters() const { return fFilters; }
    void SetFilters(TWendoPNGFilters V) { fFilters = V; }
    TCompressionLevel CompressionLevel() const { return fCompressionLevel; }
    void SetCompressionLevel(TCompressionLevel V) { fCompressionLevel = V < 0 ? 0 : V > 9 ? 9 : V; }
    int MaxIdatSize() const { return fMaxIdatSize; }
    void SetMaxIdatSize(int Value) { fMaxIdatSize = Value < 65535 ? 65535 : Value; }

    // Pixel access (Pixels[X, Y]); outside the image reads 0 and writes nothing.
    virtual TColor GetPixels(int X, int Y) const;
    virtual void SetPixels(int X, int Y, TColor Value);
    uint8_t* Scanline(int LineIndex) const;
    uint8_t* AlphaScanline(int LineIndex) const;
    void DrawAt(TCanvas* ACanvas, int X, int Y);
    void DrawUsingPixelInformation(TCanvas* ACanvas, const TPoint& Point);
    void CreateAlpha();
    void RemoveTransparency();
    void Resize(int CX, int CY);

    bool BeingCreated = false;
    uint8_t InverseGamma[256];
    uint8_t GammaTable[256];

protected:
    void AssignTo(TPersistent* Dest) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return fChunkList.Count() == 0; }
    int GetWidth() const override;
    int GetHeight() const override;
    void SetWidthImpl(int Value) override { Resize(Value, GetHeight()); }
    void SetHeightImpl(int Value) override { Resize(GetWidth(), Value); }
    bool GetTransparent() const override { return TransparencyMode() != ptmNone; }

private:
    friend class TWendoPNGChunkIHDR;
    void ClearChunks();
    void CopyFrom(TWendoPNGObject* Source);
    void DrawPartialTrans(HDC DC, TRect Rect);
    void DrawTransparentKey(HDC DC, const TRect& Rect, COLORREF Key);

    std::unique_ptr<TCanvas> fCanvas;
    TWendoPNGFilters fFilters{pfSub};
    TCompressionLevel fCompressionLevel = 7;
    int fMaxIdatSize = 65535;
    TInterlaceMethod fInterlaceMethod = imNone;
    TWendoPNGList fChunkList{this};
};

// Error kinds for RaiseError (each has its class and text).
enum TWendoPNGErrorKind : int {
    pekOutMemory, pekCriticalChunk, pekInvalidImage, pekIncompatibleChunks, pekNoPaletteEntry, pekUnexpectedEnd,
    pekInvalidIHDR, pekMissingMultipleIDAT, pekZLIB, pekInvalidPalette, pekInvalidFileHeader, pekIHDRNotFirst,
    pekSizeExceeds, pekUnknownCompression, pekUnknownInterlace, pekNoImageData, pekCouldNotLoadResource,
    pekCannotChangeTransparent, pekHeaderNotPresent, pekInvalidNewSize, pekInvalidSpec, pekInvalidSourceSize,
    pekDifferentBitDepth, pekChecksum
};

// Internal helpers shared by the decoder and the encoder.
namespace WendoPNG {
extern const uint8_t Signature[8];
uint32_t ReadBE32(const uint8_t* P);
void WriteBE32(uint8_t* P, uint32_t V);
// Bytes of a PNG row of N pixels, and the distance the filters look back.
int RowBytes(int ColorType, int BitDepth, int N);
int FilterOffset(int ColorType, int BitDepth);
uint8_t Paeth(uint8_t A, uint8_t B, uint8_t C);
[[noreturn]] void Raise(int Kind, const String& Extra = String());
}
