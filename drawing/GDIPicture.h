#pragma once
// A picture of any format GDI+ reads (PNG, JPEG, GIF, bitmap, ...) kept as the file's bytes and
// decoded each time it is measured or drawn; drawn with its alpha transparency (bitmaps are
// drawn by the class library, with their automatic transparent colour).
#include "drawing/KivGDIP.h"
#include "host/vcl/Graphics.h"

class TGDIPPicture : public TGraphic {
public:
    TGDIPPicture();
    ~TGDIPPicture() override;
    void Assign(TPersistent* Source) override;

    // Errors leave an empty picture and are not passed on.
    void LoadFromFile(const String& FileName) override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void ReadData(TStream& Stream) override;
    void WriteData(TStream& Stream) override;
    void LoadFromResourceName(HINSTANCE Instance, const String& ResName);
    void LoadFromResourceID(HINSTANCE Instance, int ResID);
    // "RES://name" and "FILE://path"; any other URL changes nothing.
    void LoadFromURL(const String& URL);
    void LoadFromClipboardFormat() {}
    void SaveToClipboardFormat() {}

    // Decodes the data and reads the image's size; false without data.
    bool GetImageSizes();
    String GetFileName() const { return FFileName; }
    void DrawImage(TGPGraphics* Graphics, int X, int Y);
    void DrawImageRect(TGPGraphics* Graphics, int X, int Y, int W, int H);

    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value) { FBackgroundColor = Value; }

    TNotifyEvent OnClear;

protected:
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool GetEmpty() const override { return FIsEmpty; }
    int GetWidth() const override { return FWidth; }
    int GetHeight() const override { return FHeight; }
    void SetWidthImpl(int) override {}
    void SetHeightImpl(int) override {}

private:
    std::unique_ptr<TGPImage> DecodeImage();
    void Clear();
    String FFileName;
    std::unique_ptr<TMemoryStream> FDatastream;
    bool FIsEmpty = true;
    int FWidth = 0, FHeight = 0;
    bool FDoubleBuffered = false;
    TColor FBackgroundColor = clNone;
};
