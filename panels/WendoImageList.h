#pragma once
// Image strips and image lists: an image-list item keeps equal-sized images side by side in one
// wide bitmap (with an optional monochrome mask strip of the same layout) and draws them in four
// styles; the image list holds such items, addressed by list index and image index.
#include <functional>
#include <vector>
#include "host/vcl/ImgList.h"
#include "panels/WendoContainer.h"
#include "panels/WendoGraphics.h"

// The class library's image lists name their styles the same: these live in their unit's namespace.
namespace WendoImageList {
enum TWendoDrawingStyle : uint8_t { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TWendoImageType : uint8_t { itImage, itMask };
}  // namespace WendoImageList
using WendoImageList::TWendoDrawingStyle;
using WendoImageList::TWendoImageType;

class TWendoImageListItem : public TWendoListItem {
public:
    explicit TWendoImageListItem(TComponent* AOwner);
    // "Invalid image size" when either size is 0 or less.
    TWendoImageListItem(int AWidth, int AHeight);
    ~TWendoImageListItem() override;
    void Assign(TPersistent* Source) override;

    int AllocBy() const { return FAllocBy; }
    void SetAllocBy(int Value) { FAllocBy = Value > 0 ? Value : 1; }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetSize(0, Value); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetSize(1, Value); }
    bool Masked() const { return FMasked; }
    void SetMasked(bool Value);
    int Count() const { return int(FInfo.size()); }
    TColor BKColor() const { return FBKColor; }
    void SetBKColor(TColor Value) { FBKColor = Value; }
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor Value) { FBlendColor = Value; }
    TWendoDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TWendoDrawingStyle Value) { FDrawingStyle = Value; }
    TWendoImageType ImageType() const { return FImageType; }
    void SetImageType(TWendoImageType Value) { FImageType = Value; }
    TWendoStoredPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TWendoStoredPixelFormat Value) { FPixelFormat = Value; }
    // X offset of image Index in the strip.
    int ImageX(int Index) const { return FInfo.at(size_t(Index)).X; }

    int Add(TBitmap* Image, TBitmap* Mask);
    int AddMasked(TBitmap* Image, TColor MaskColor);
    void AddImages(TWendoImageListItem* aValue);
    void Insert(int Index, TBitmap* Image, TBitmap* Mask);
    void InsertMasked(int Index, TBitmap* Image, TColor MaskColor);
    // All images of another strip of the same size, before Index and in their order; a masked
    // strip takes the source's masks, or masks made from each image's own transparent colour.
    void InsertImages(int Index, TWendoImageListItem* aValue);
    void Replace(int Index, TBitmap* Image, TBitmap* Mask);
    void ReplaceMasked(int Index, TBitmap* Image, TColor MaskColor);
    void Delete(int Index);
    void Move(int OldIndex, int NewIndex);
    void Clear();
    void GetBitmap(int Index, TBitmap* Image);
    void GetMaskBitmap(int Index, TBitmap* MaskBmp);
    TBitmap* GetImageBitmap() const { return FImage.get(); }
    TBitmap* GetImageMaskBitmap() const { return FMask.get(); }
    TRect GetImageRect(int Index) const;
    TColor TransparentColor(int Index);
    TColor GetColorAtPoint(const TPoint& aPoint, int Index);
    void Draw(TCanvas* Canvas, int X, int Y, int Index);
    TRect DrawExt(TCanvas* Canvas, const TRect& target, unsigned flags, int Index);
    // DrawExt clipped to target moved by pos (when flags has wdClip); transColor is the
    // transparent colour of an unmasked strip.
    void ClipDraw(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos, TColor transColor, int index);
    // The strip becomes the bitmap file's Count images, side by side. A bitmap that is empty or
    // cannot be split into Count equal images raises "Cannot open file <name>: <path>" and keeps
    // the images.
    bool LoadFromBitmap(const String& FileName, int Count, bool Masked);
    // A list file holding this one item, which an image list can load.
    void LoadFromFile(const String& Filename);
    void SaveToFile(const String& Filename);

    bool GetEmpty() const override { return FInfo.empty(); }
    void ReadItemData(TStream& Stream) override;
    void WriteItemData(TStream& Stream) override;
    Byte GetStreamFlags() const override;
    void FreeData() override { Clear(); }

protected:
    // Also "Bitmap", read only: the strip data alone (from the image count on), of older forms.
    void DefineProperties(TFiler* Filer) override;

private:
    void ReadStrip(TStream& Stream);
    struct TInfo {
        int16_t X;
        Byte HasMask;
        Byte Extra;
    };
    void SetSize(int Which, int Value);
    bool CheckImage(TBitmap* Image, TBitmap* Mask) const;
    int AppendSlot();
    void WidenTo(int NewWidth);
    void MaskedBlit(TCanvas* Dest, int X, int Y, int Index);
    TRect DrawImage(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos, TColor transColor, int Index);
    void Renumber();

    int FAllocBy = 4;
    int FHeight = 16;
    int FUsed = 0;
    int FWidth = 16;
    TWendoStoredPixelFormat FPixelFormat = spfDefault;
    TColor FBKColor = clNone;
    TColor FBlendColor = clNone;
    TWendoDrawingStyle FDrawingStyle = WendoImageList::dsNormal;
    std::unique_ptr<TBitmap> FImage;
    std::unique_ptr<TBitmap> FMask;
    std::vector<TInfo> FInfo;
    TWendoImageType FImageType = WendoImageList::itImage;
    bool FMasked = false;
};

// The library's image lists: items addressed by list index (which item) and image index (which
// image inside it), drawn and measured through one interface. They are image lists of the class
// library, so controls take them wherever an image list goes; the class library's own image store
// stays empty (its Count is 0).
class TWendoCustomImageList : public TCustomImageList, public TWendoItemCollection {
public:
    TWendoCustomImageList(TComponent* aOwner, Byte ListType, TClass ListClass);
    ~TWendoCustomImageList() override;
    using TWendoItemCollection::Add;
    using TWendoItemCollection::Clear;
    using TWendoItemCollection::Count;
    using TWendoItemCollection::Delete;
    using TWendoItemCollection::Move;
    // From a list of this class or of a class it descends from: its items and DefaultCompressed.
    void Assign(TPersistent* Source) override;
    void ItemChanged(TWendoListItem* Item) override;
    // In form streams the items are the list's children, and it owns the ones read.
    void GetChildren(const TGetChildProc& Proc, TComponent*) override { GetItemChildren(Proc); }
    TComponent* GetChildOwner() override { return this; }

    // Changes inside an update bracket are not notified; EndUpdate(true) notifies at the end.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate(bool aValue);
    bool IsUpdating() const { return FUpdateCount > 0; }
    // The current item of Item. A value not below Count raises EInvalidGraphicOperation "List
    // index out of bounds (<value>)"; others, negative ones too, are stored without notification.
    int Index() const { return FIndex; }
    void SetIndex(int Value);
    TWendoStoredPixelFormat DefaultPixelFormat() const { return FDefaultPixel; }
    void SetDefaultPixelFormat(TWendoStoredPixelFormat Value) { FDefaultPixel = Value; }

    virtual TCanvas* BmpCanvas(int index) const = 0;
    virtual TRect ItemRect(int index, int item) const = 0;
    // tp 0 the width, 1 the height of one image; any other tp 0.
    virtual int Dimensions(int index, Byte tp) const = 0;
    virtual int ItemCount(int index) const = 0;
    // False for a negative index too.
    virtual bool IsValidItem(int index, int item) const = 0;
    virtual void GetBitmapItem(int index, int item, TBitmap* tb) const = 0;
    virtual bool Masked(int index) const = 0;
    // The palette of the item's bitmap: one made from its colour table (kept by the list until the
    // next call), 0 for true-colour bitmaps and for an index past the end.
    virtual HPALETTE Palette(int index) const = 0;
    // White (0xFFFFFF) for an index past the end.
    virtual TColor TransparentColor(int index, int item) const = 0;
    virtual TColor GetColorAtPoint(const TPoint& aPoint, int index, int item) const = 0;
    virtual void Draw(TCanvas* Canvas, int X, int Y, int ListIndex, int Index) const = 0;
    virtual TRect DrawExt(TCanvas* Canvas, const TRect& target, unsigned flags, int ListIndex, int Index) const = 0;
    // The clipped drawing: pos moves the clip by its low 16 bits horizontally, its high 16 bits
    // vertically.
    virtual void ClipDraw(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos, TColor transColor,
                          int ListIndex, int index) const = 0;

    TWendoAboutVar About;

protected:
    // Nothing while updating or being destroyed; else OnChange and the change links.
    void Change() override;
    HPALETTE PaletteOf(TBitmap* Bitmap) const;
    TComponent* ItemOwner() override { return this; }
    void ItemsChanged() override { Change(); }
    void BeginItemsUpdate() override { BeginUpdate(); }
    void EndItemsUpdate(bool Notify) override { EndUpdate(Notify); }
    bool ItemsLoading() const override { return ComponentState().Contains(csLoading); }
    String ItemsClassName() const override { return ClassName(); }
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    uint16_t FUpdateCount = 0;
    int FIndex = 0;
    TWendoStoredPixelFormat FDefaultPixel = spfDefault;
    mutable HPALETTE FPalette = nullptr;
};

// Each item one bitmap of any size; the image index is ignored.
class TWendoBitmapList : public TWendoCustomImageList {
public:
    explicit TWendoBitmapList(TComponent* aOwner);
    TWendoBitmapListItem* GetArrayItem(int index) const { return static_cast<TWendoBitmapListItem*>(GetItem(index)); }
    TWendoBitmapListItem* GetArrayNameItem(const String& name) const {
        return static_cast<TWendoBitmapListItem*>(GetItemByName(name));
    }
    TBitmap* Item() const { return GetArrayItem(Index())->Bitmap(); }

    TCanvas* BmpCanvas(int index) const override;
    TRect ItemRect(int index, int item) const override;
    int Dimensions(int index, Byte tp) const override;
    int ItemCount(int index) const override;
    bool IsValidItem(int index, int item) const override;
    void GetBitmapItem(int index, int item, TBitmap* tb) const override;
    bool Masked(int) const override { return false; }
    HPALETTE Palette(int index) const override;
    TColor TransparentColor(int index, int item) const override;
    TColor GetColorAtPoint(const TPoint& aPoint, int index, int item) const override;
    void Draw(TCanvas* Canvas, int X, int Y, int ListIndex, int Index) const override;
    TRect DrawExt(TCanvas* Canvas, const TRect& target, unsigned flags, int ListIndex, int Index) const override;
    void ClipDraw(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos, TColor transColor, int ListIndex,
                  int index) const override;
};

// Each item an image strip; the image index selects the image in it.
class TWendoImageList : public TWendoCustomImageList {
public:
    explicit TWendoImageList(TComponent* aOwner);
    TWendoImageListItem* GetArrayItem(int index) const { return static_cast<TWendoImageListItem*>(GetItem(index)); }
    TWendoImageListItem* GetArrayNameItem(const String& name) const {
        return static_cast<TWendoImageListItem*>(GetItemByName(name));
    }
    TWendoImageListItem* Item() const { return GetArrayItem(Index()); }
    // From another image list also its DefaultPixelFormat, and the current index goes back to 0.
    void Assign(TPersistent* Source) override;

    TCanvas* BmpCanvas(int index) const override;
    TRect ItemRect(int index, int item) const override;
    int Dimensions(int index, Byte tp) const override;
    int ItemCount(int index) const override;
    bool IsValidItem(int index, int item) const override;
    void GetBitmapItem(int index, int item, TBitmap* tb) const override;
    bool Masked(int index) const override { return GetArrayItem(index)->Masked(); }
    HPALETTE Palette(int index) const override;
    TColor TransparentColor(int index, int item) const override;
    TColor GetColorAtPoint(const TPoint& aPoint, int index, int item) const override;
    void Draw(TCanvas* Canvas, int X, int Y, int ListIndex, int Index) const override;
    TRect DrawExt(TCanvas* Canvas, const TRect& target, unsigned flags, int ListIndex, int Index) const override;
    void ClipDraw(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos, TColor transColor, int ListIndex,
                  int index) const override;
};

// Connectors the controls use for any image list they are given. A library list answers through
// its own interface; a class library list addresses its images by the first index (validity,
// clipped drawing) or by the image index (bitmap copy) and has no palette; nil has nothing.
bool WendoIsClassImageList(TCustomImageList* List);
bool WendoImageListValid(TCustomImageList* List, int ListIndex, int Index);
// Copies the image into Bitmap; an invalid pair of a library list empties it.
void WendoImageListGetBitmap(TCustomImageList* List, int ListIndex, int Index, TBitmap* Bitmap);
HPALETTE WendoImageListPalette(TCustomImageList* List, int ListIndex);
void WendoImageListClipDraw(TCanvas* Canvas, const TRect& target, unsigned flags, int32_t pos, TColor transColor,
                            TCustomImageList* List, int ListIndex, int ImageIndex);

// The name a control stores for its link to one of the global container's lists ("WENBML30" the
// bitmap list, "WENIML30" the image list); empty for any other list, which is stored by reference.
String WendoGlobalListRef(TCustomImageList* List);
// The global list a stored name stands for; nil for any other text.
TCustomImageList* WendoGlobalListByRef(const String& Ref);
// The defined properties of the library's controls: "Internal", the name of a global list they
// link to (stored when Ref is not empty), and the legacy read-only "CtlXP".
void WendoDefineControlProperties(TFiler* Filer, const String& Ref, const std::function<void(const String&)>& ReadInternal,
                                  const std::function<void(bool)>& ReadCtlXP);
