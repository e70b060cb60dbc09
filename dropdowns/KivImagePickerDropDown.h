#pragma once
// The image picker dropdown: its value is an image, picked in the popup from a grid of images
// (from the image list or from picture files); the edit shows the selected image centred.
#include "dropdowns/KivDetailDropDownSelector.h"

class TImageItem : public TCollectionItem {
public:
    explicit TImageItem(TCollection* Collection);
    ~TImageItem() override;
    void Assign(TPersistent* Source) override;
    String Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TPicture* Image() const { return FImage.get(); }
    void SetImage(TPicture* Value) { FImage->Assign(Value); }
    String Hint;

private:
    String FCaption;
    int FImageIndex = -1;
    std::unique_ptr<TPicture> FImage;
};

class TImageItems : public TCollection {
public:
    explicit TImageItems(TPersistent* AOwner);
    TPersistent* GetOwner() const override { return FOwner; }
    TImageItem* Add() { return static_cast<TImageItem*>(TCollection::Add()); }
    TImageItem* Insert(int Index) { return static_cast<TImageItem*>(TCollection::Insert(Index)); }
    TImageItem* Items(int Index) const { return static_cast<TImageItem*>(TCollection::Items(Index)); }
    TNotifyEvent OnChange;

protected:
    void Update(TCollectionItem* Item) override;

private:
    TPersistent* FOwner;
};

using TImageDrawItemEvent = std::function<void(TObject* Sender, TCanvas* Canvas, TRect R, int Index)>;

class TKivImagePickerDropDown : public TKivSelectorDropDown {
public:
    explicit TKivImagePickerDropDown(TComponent* AOwner);
    ~TKivImagePickerDropDown() override;

    int Columns = 1;
    TImageItems* Items() const { return FItems.get(); }
    void SetItems(TImageItems* Value) { FItems->Assign(Value); }
    // Any value below the item count is taken, negative ones included.
    void SetItemIndex(int Value) override;
    // The selected item's image index (-1 without a selection); writing selects the first item
    // with that image index, or none.
    int ImageIndex() const;
    void SetImageIndex(int Value);
    TImageDrawItemEvent OnDrawItem;

    // One item per image of the image list, with image indexes 0, 1, ...
    void AddImagesFromImageList();
    // One item per picture file that AFolder (a folder with a file mask) finds; folders are no
    // pictures and are skipped. A file that does not load keeps an empty picture. Returns the
    // number of files that did not load.
    int AddImagesFromFolder(const String& AFolder, bool SetImageCaption);

protected:
    int ItemCount() const override { return FItems->Count(); }
    void FillSelector() override;
    void BeforeDropDown() override;
    void AdaptDropDownSize() override;
    void SelectNextItem() override;
    void SelectPreviousItem() override;
    void DrawEditContent() override;
    void DispatchMessage(TMessage& Message) override;

private:
    void KeyTable(WORD Key, bool HotTaken);
    std::unique_ptr<TImageItems> FItems;
};
