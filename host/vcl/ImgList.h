#pragma once
// The class library's image list: equal-sized images over the platform's image list, drawn on a
// canvas by index (normally, transparently, blended, disabled, with an overlay).
#include <vector>
#include "host/rtl/Classes.h"
#include "host/vcl/Graphics.h"
#include "host/win/WinImageList.h"

enum TDrawingStyle : uint8_t { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType : uint8_t { itImage, itMask };
using TOverlay = uint8_t;

class TCustomImageList;

// A client's link to an image list: the list raises OnChange on every change. A link unregisters
// itself when it is destroyed; a list that goes first detaches its links.
class TChangeLink : public TObject {
public:
    ~TChangeLink() override;
    TCustomImageList* Sender() const { return FSender; }
    void Change();
    TNotifyEvent OnChange;

private:
    friend class TCustomImageList;
    TCustomImageList* FSender = nullptr;
};

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* AOwner);
    TCustomImageList(int AWidth, int AHeight);
    ~TCustomImageList() override;
    void Assign(TPersistent* Source) override;

    HIMAGELIST Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    int Count() const;
    // A new size empties the list.
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    void SetSize(int AWidth, int AHeight);
    bool Masked() const { return FMasked; }
    void SetMasked(bool Value);
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor Value);
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor Value) { FBlendColor = Value; }
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle Value);
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType Value);

    // The images of Image side by side (its width divided by Width); Mask may be null. The
    // index of the first new image; EInvalidOperation "Invalid image" for an empty bitmap.
    int Add(TBitmap* Image, TBitmap* Mask);
    int AddMasked(TBitmap* Image, TColor MaskColor);
    void Replace(int Index, TBitmap* Image, TBitmap* Mask);
    void Delete(int Index);
    void Clear();
    void Move(int CurIndex, int NewIndex);
    // Draws image Index at (X, Y) with the list's drawing style and image type; a disabled
    // image is drawn in the button shadow colour with a highlight below right.
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);
    void Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle, TImageType AImageType,
              bool Enabled = true);
    void DrawOverlay(TCanvas* Canvas, int X, int Y, int ImageIndex, TOverlay Overlay, bool Enabled = true);
    // Image Index becomes overlay number Overlay (0..14).
    bool Overlay(int ImageIndex, TOverlay Overlay);
    // Sizes Image to one image and copies image Index into it (the list's background colour, or
    // black, under transparent pixels); nothing for a null bitmap or a bad index.
    void GetBitmap(int Index, TBitmap* Image);

    void RegisterChanges(TChangeLink* Value);
    void UnRegisterChanges(TChangeLink* Value);

    TNotifyEvent OnChange;

protected:
    // OnChange, then every registered link in order.
    virtual void Change();
    virtual void DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT Style, bool Enabled);

private:
    void Recreate();
    std::vector<TChangeLink*> FClients;
    HIMAGELIST FHandle = nullptr;
    int FWidth = 16;
    int FHeight = 16;
    bool FMasked = true;
    TColor FBkColor = clNone;
    TColor FBlendColor = clNone;
    TDrawingStyle FDrawingStyle = dsNormal;
    TImageType FImageType = itImage;
};

class TImageList : public TCustomImageList {
public:
    explicit TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}
    TImageList(int AWidth, int AHeight) : TCustomImageList(AWidth, AHeight) {}
};
