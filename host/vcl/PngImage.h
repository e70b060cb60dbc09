#pragma once
// PNG images through libpng: reading any PNG (palette, grey, 16-bit, interlaced, with or without
// alpha) and writing true-colour PNG files with alpha when the image has it.
#include <algorithm>
#include <cstdint>
#include <vector>
#include "host/vcl/Graphics.h"

// Decodes PNG bytes into Width x Height pixels 0xAARRGGBB (straight alpha), top row first.
// False for data that is not a valid PNG.
bool DecodePng(const uint8_t* Data, size_t Size, int& Width, int& Height, std::vector<uint32_t>& Pixels);
// Encodes pixels 0xAARRGGBB (straight alpha, top row first); without Alpha the file has no alpha channel.
std::vector<uint8_t> EncodePng(int Width, int Height, const std::vector<uint32_t>& Pixels, bool Alpha);

// A PNG image: a 32-bit bitmap with alpha (when the file has transparency) or a 24-bit one,
// drawn with its alpha.
class TPngImage : public TGraphic {
public:
    TPngImage();
    ~TPngImage() override;
    void Assign(TPersistent* Source) override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void SetSize(int AWidth, int AHeight) override;
    // The pixels as a bitmap (pf32bit with straight alpha, or pf24bit); changes through it count.
    TBitmap* Bitmap() { return FBitmap.get(); }
    // Whether the image keeps an alpha channel (files with alpha, a tRNS chunk or an alpha bitmap).
    bool HasAlpha() const { return FAlpha; }
    void SetHasAlpha(bool Value);
    // zlib level for saving, 0..9.
    int CompressionLevel() const { return FCompressionLevel; }
    void SetCompressionLevel(int Value) { FCompressionLevel = std::clamp(Value, 0, 9); }

protected:
    void AssignTo(TPersistent* Dest) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return FBitmap->Empty(); }
    int GetWidth() const override { return FBitmap->Width(); }
    int GetHeight() const override { return FBitmap->Height(); }
    void SetWidthImpl(int Value) override { SetSize(Value, Height()); }
    void SetHeightImpl(int Value) override { SetSize(Width(), Value); }
    bool GetTransparent() const override { return FAlpha; }

private:
    void SetPixels(int W, int H, const std::vector<uint32_t>& Pixels, bool Alpha);
    std::unique_ptr<TBitmap> FBitmap;
    bool FAlpha = false;
    int FCompressionLevel = 6;
};
