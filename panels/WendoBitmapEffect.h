#pragma once
// Effects applied to a control's background bitmap: flips, grey scale, inversion, brightness and a
// fill blended over it with a strength factor; the result can be kept in a buffer until a setting
// changes.
#include <memory>
#include "panels/WendoFillObject.h"
#include "panels/WendoImageList.h"

using TWendoBrightness = int16_t;   // -255 .. 255

// A fill blended over a bitmap; Strength is the weight of the fill.
class TWendoAlphaObject : public TWendoObject {
public:
    explicit TWendoAlphaObject(TPersistent* AOwner);
    ~TWendoAlphaObject() override;
    void Assign(TPersistent* Source) override;
    String GetSetStr() const override;

    TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList* Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    int ListIndex() const { return FListIndex; }
    void SetListIndex(int Value);
    float Strength() const { return FStrength; }
    void SetStrength(float Value);
    TWendoFillObject* FillObject() const { return FFillObject.get(); }
    void SetFillObject(TWendoFillObject* Value) { FFillObject->Assign(Value); }
    // Strength is stored in a form only when it is not the default 0.6.
    bool StrengthStored() const { return int64_t(FStrength * 1000000.0) != 600000; }

    bool Enabled() const { return FFillObject->Style() != sfNone && FStrength != 1.0f; }
    HPALETTE GetPalette() const { return FFillObject->Style() != sfNone ? FFillObject->Palette() : nullptr; }

    // Blends the fill over the whole target (nothing without a fill style).
    void AlphaBlend(TBitmap* Target);
    // Blends ControlsRect of OriginalBack and copies its Src part to DestinationRect of Target.
    void ControlBlend(TBitmap* OriginalBack, const TRect& ControlsRect, const TRect& Src, TBitmap* Target,
                      const TRect& DestinationRect);
    // The image-list item becomes the fill's list bitmap.
    void RefreshList();

private:
    TCustomImageList* FImageList = nullptr;
    float FStrength = 0.6f;
    int FImageIndex = 0, FListIndex = 0;
    bool FTransparent = false;
    std::unique_ptr<TWendoFillObject> FFillObject;
};

class TWendoBitmapEffectObject : public TWendoObject {
public:
    explicit TWendoBitmapEffectObject(TPersistent* AOwner);
    ~TWendoBitmapEffectObject() override;
    void Assign(TPersistent* Source) override;
    void Change() override;
    String GetSetStr() const override;

    TWendoAlphaObject* AlphaBlend() const { return FAlphaObject.get(); }
    void SetAlphaBlend(TWendoAlphaObject* Value) { FAlphaObject->Assign(Value); }
    bool FlipVertical() const { return FFlipVert; }
    void SetFlipVertical(bool Value) { SetFlag(FFlipVert, Value); }
    bool FlipHorizontal() const { return FFlipHoriz; }
    void SetFlipHorizontal(bool Value) { SetFlag(FFlipHoriz, Value); }
    bool GrayScale() const { return FGrayScale; }
    void SetGrayScale(bool Value) { SetFlag(FGrayScale, Value); }
    bool Invert() const { return FInvert; }
    void SetInvert(bool Value) { SetFlag(FInvert, Value); }
    TWendoBrightness Brightness() const { return FBrightness; }
    void SetBrightness(int Value);
    bool Buffered() const { return FBuffered; }
    void SetBuffered(bool Value);
    TBitmap* BufferBitmap() const { return FBitmap.get(); }
    bool BufferValid() const { return FBufferValid; }

    bool Enabled() const;
    // Applies the effects in place over the whole target (or draws the valid buffer).
    void Draw(TBitmap* Target);
    void DrawCopy(TBitmap* Source, TBitmap* Target);
    void DrawCopyFromRect(TBitmap* Source, const TRect& SourceRect, TBitmap* Target);
    void DrawCopyRect(TBitmap* Source, const TRect& SourceRect, TBitmap* Target, const TPoint& TargetPt);
    void DrawCutRect(TBitmap* Source, const TRect& SourceRect, const TRect& TargetRect, TBitmap* Target);
    // The panels' form: SourceRect of the source to the target's origin, effects within TargetRect.
    void DrawCutRect2(TBitmap* Source, const TRect& SourceRect, const TRect& TargetRect, TBitmap* Target);
    void DestroyBuffer() { FBufferValid = false; }

private:
    void SetFlag(bool& Field, bool Value);
    // Draws the valid buffer at the target's origin; false when there is none to draw.
    bool DrawBuffer(TBitmap* Target);
    void FillBuffer(TBitmap* Target);
    std::unique_ptr<TWendoAlphaObject> FAlphaObject;
    bool FBufferValid = false, FInvert = false, FBuffered = false, FGrayScale = false, FFlipVert = false,
         FFlipHoriz = false;
    std::unique_ptr<TBitmap> FBitmap;
    TWendoBrightness FBrightness = 0;
};
