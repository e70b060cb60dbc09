#pragma once
// JPEG images through libjpeg: the compressed bytes are kept as loaded and decoded into a bitmap
// when the image is drawn or its pixels are asked for; a bitmap assigned in is compressed with
// CompressionQuality.
#include "host/vcl/Graphics.h"

enum TJPEGPerformance : uint8_t { jpBestQuality, jpBestSpeed };
enum TJPEGScale : uint8_t { jsFullSize, jsHalf, jsQuarter, jsEighth };
enum TJPEGPixelFormat : uint8_t { jf24Bit, jf8Bit };

RTL_DECLARE_EXCEPTION(EJPEG, EInvalidGraphic);

class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;
    void Assign(TPersistent* Source) override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void SetSize(int AWidth, int AHeight) override;

    // Compresses the bitmap (DIBNeeded's image) into JPEG bytes now.
    void Compress();
    // Makes sure the decoded bitmap exists / the JPEG bytes exist.
    void DIBNeeded();
    void JPEGNeeded();
    TBitmap* Bitmap();

    int CompressionQuality() const { return FQuality; }   // 1..100
    void SetCompressionQuality(int Value);
    bool Grayscale() const { return FGrayscale; }
    void SetGrayscale(bool Value);
    TJPEGScale Scale() const { return FScale; }
    void SetScale(TJPEGScale Value);
    TJPEGPerformance Performance() const { return FPerformance; }
    void SetPerformance(TJPEGPerformance Value);
    TJPEGPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TJPEGPixelFormat Value);
    bool ProgressiveEncoding() const { return FProgressiveEncoding; }
    void SetProgressiveEncoding(bool Value) { FProgressiveEncoding = Value; }
    bool ProgressiveDisplay() const { return FProgressiveDisplay; }
    void SetProgressiveDisplay(bool Value) { FProgressiveDisplay = Value; }
    bool Smoothing() const { return FSmoothing; }
    void SetSmoothing(bool Value) { FSmoothing = Value; }

protected:
    void AssignTo(TPersistent* Dest) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return FData.empty() && (!FBitmap || FBitmap->Empty()); }
    int GetWidth() const override;
    int GetHeight() const override;
    void SetWidthImpl(int Value) override { SetSize(Value, Height()); }
    void SetHeightImpl(int Value) override { SetSize(Width(), Value); }

private:
    void ReadHeader();
    void FreeBitmap();
    std::vector<uint8_t> FData;          // the JPEG file
    std::unique_ptr<TBitmap> FBitmap;    // decoded (or assigned) pixels
    int FImageWidth = 0, FImageHeight = 0;   // full-size image from the header
    bool FImageGray = false;
    int FQuality = 90;
    bool FGrayscale = false;
    TJPEGScale FScale = jsFullSize;
    TJPEGPerformance FPerformance = jpBestQuality;
    TJPEGPixelFormat FPixelFormat = jf24Bit;
    bool FProgressiveEncoding = false;
    bool FProgressiveDisplay = false;
    bool FSmoothing = true;
};
