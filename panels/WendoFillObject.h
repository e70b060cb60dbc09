#pragma once
// What an area is filled with (a brush, a pattern bitmap, a bitmap, an image-list bitmap, a
// gradient or a PNG image) and how a bitmap is laid out; the fill object renders itself into any
// canvas rectangle with a constant opacity.
#include <memory>
#include "panels/WendoCaptions.h"
#include "panels/WendoGraphics.h"
#include "panels/WendoPNGImage.h"

enum TWendoFillStyle : uint8_t { sfNone, sfBrushBitmap, sfBrush, sfBitmap, sfBitmapList, sfGradient, sfPng };
enum TWendoTileMode : uint8_t { tmNone, tmCenter, tmStretch, tmTile, tmVerticalTile, tmHorizontalTile };
enum TWendoFillOption : uint8_t { foFillInner, foQuickDraw, foGrUseBitmap };
using TWendoFillOptions = Set<TWendoFillOption>;

class TWendoShapeFill : public TWendoObject {
public:
    explicit TWendoShapeFill(TPersistent* AOwner);
    ~TWendoShapeFill() override;
    void Assign(TPersistent* Source) override;
    String GetSetStr() const override;

    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(TBitmap* Value) { FBitmap->Assign(Value); }
    TBitmap* ListBitmap() const { return FListBitmap.get(); }
    void SetListBitmap(TBitmap* Value) { FListBitmap->Assign(Value); }
    TWendoPNGObject* Png() const { return FPng.get(); }
    void SetPng(TWendoPNGObject* Value) { FPng->Assign(Value); }
    TWendoGradient* Gradient() const { return FGradient.get(); }
    void SetGradient(TWendoGradient* Value) { FGradient->Assign(Value); }
    TWendoFillStyle Style() const { return FFillStyle; }
    void SetStyle(TWendoFillStyle Value);
    TWendoTileMode TileMode() const { return FTileMode; }
    void SetTileMode(TWendoTileMode Value);

    bool Empty() const;
    bool SizeDependent() const;
    HPALETTE Palette() const;
    TBitmap* CurrentBitmap() const;

protected:
    void PartChanged(TObject*) { Change(); }

private:
    std::unique_ptr<TBitmap> FBitmap;
    std::unique_ptr<TWendoPNGObject> FPng;
    std::unique_ptr<TWendoGradient> FGradient;
    TWendoFillStyle FFillStyle = sfBrush;
    TWendoTileMode FTileMode = tmTile;
    std::unique_ptr<TBitmap> FListBitmap;
};

class TWendoFillObject : public TWendoShapeFill {
public:
    explicit TWendoFillObject(TPersistent* AOwner);
    ~TWendoFillObject() override;
    void Assign(TPersistent* Source) override;

    Byte AlphaLevel() const { return FAlphaLevel; }
    // A change repaints whoever shows the fill.
    void SetAlphaLevel(Byte Value) {
        if (FAlphaLevel == Value) return;
        FAlphaLevel = Value;
        Change();
    }
    TWendoAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TWendoAlignment Value);
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    int OffsetX() const { return FOffsetX; }
    void SetOffsetX(int Value);
    int OffsetY() const { return FOffsetY; }
    void SetOffsetY(int Value);
    TWendoFillOptions Options() const { return FOptions; }
    void SetOptions(TWendoFillOptions Value);
    // Parts of the area stay unpainted.
    bool Transparent() const;

    // Paints aRect of aCanvas; orgC is the colour of the area behind (the fill-inner colour and a
    // hatch brush's background). False when nothing was painted.
    bool FillCanvas(TCanvas* aCanvas, const TRect& aRect, TColor orgC);
    // FillCanvas clipped to aRect (moved by the low and high words of pos when pos is not zero).
    bool ClipFill(TCanvas* aCanvas, const TRect& aRect, TColor orgC, int pos);

private:
    bool PaintStyle(TCanvas* C, const TRect& R, TColor orgC);
    void SetLayout(int& Field, int Value);
    TWendoAlignment FAlignment = waTopLeft;
    int FOffsetX = 0, FOffsetY = 0;
    std::unique_ptr<TBrush> FBrush;
    TWendoFillOptions FOptions{foFillInner, foGrUseBitmap};
    Byte FAlphaLevel = 255;
};
