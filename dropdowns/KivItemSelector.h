#pragma once
// The item selector that item dropdowns host in their popup: items (an image or a colour box and
// a markup caption) laid out in a grid of columns, all of one cell size, with hot and selected
// looks from an item appearance. A scrolling host holds the panel that lays out and paints.
#include <memory>
#include <vector>
#include "dropdowns/KivDropDown.h"

enum TSelectorType : uint8_t { stImage, stColor };

class TSelectorItems;

class TSelectorItem {
public:
    TSelectorItem();
    ~TSelectorItem();
    String Caption() const { return FCaption; }
    void SetCaption(const String& V);
    TColor Color() const { return FColor; }
    void SetColor(TColor V);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int V);
    TPicture* Image() const { return FImage.get(); }
    String Hint;
    TRect ItemRect{-1, -1, -1, -1};   // in panel coordinates, written by the layout
    void Assign(const TSelectorItem& Source);

private:
    friend class TSelectorItems;
    void Changed();
    TSelectorItems* FCollection = nullptr;
    String FCaption;
    TColor FColor = clNone;
    int FImageIndex = -1;
    std::unique_ptr<TPicture> FImage;
};

class TSelectorItems {
public:
    TSelectorItem* Add();
    TSelectorItem* Insert(int Index);
    TSelectorItem* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
    int Count() const { return int(FItems.size()); }
    void Delete(int Index);
    void Clear();
    void Assign(const TSelectorItems& Source);
    TNotifyEvent OnChange;

private:
    friend class TSelectorItem;
    void Changed();
    std::vector<std::unique_ptr<TSelectorItem>> FItems;
};

class TItemAppearance : public TPersistent {
public:
    TItemAppearance();
    ~TItemAppearance() override;
    void Assign(TPersistent* Source) override;
    TSelectionColorStyle ColorStyle() const { return FColorStyle; }
    void SetColorStyle(TSelectionColorStyle Style);

    TColor BorderColor = 0x8DD7D3, BorderColorTop = 0xF4FEFF, BorderColorBottom = 0xCAF8FF;
    TColor BorderColorHot = clNone, BorderColorSelected = clNone;
    TColor ColorHot = 0xD7FFFD, ColorHotTo = 0x58D4FC, ColorHotText = 0x000000;
    TColor ColorMirrorHot = 0x58D4FC, ColorMirrorHotTo = 0xB3F1FC;
    TColor ColorSelected = 0xA6FFFB, ColorSelectedTo = 0x04B9F4;
    TColor ColorMirrorSelected = 0x15C1FB, ColorMirrorSelectedTo = 0x68E3F9;
    TColor ColorSelectedText = 0x000000;
    TColor EdgeColor = 0xC3D9DF;
    TFont* Font() const { return FFont.get(); }

private:
    TSelectionColorStyle FColorStyle = scOffice2007;
    std::unique_ptr<TFont> FFont;
};

class TKivCustomItemSelector;

// The panel: lays the items out, sizes itself to them and paints them.
class TCustomItemSelector : public TCustomControl {
public:
    explicit TCustomItemSelector(TComponent* AOwner);
    TKivCustomItemSelector* KivItemSelector() const { return FHost; }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    int ItemHot() const { return FItemHot; }
    void SetItemHot(int Value);
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    bool LookupItem(const String& Text);
    int ItemAtPos(int X, int Y) const;
    virtual void DrawItem(int Index, TCanvas* Canvas);
    virtual void GetItemsRect(TRect& R);
    virtual void GetItemSize(TSize& Size);
    virtual void InvalidateItem(int Index);
    virtual void UpdateLayout();
    int OffSetX = 2, OffSetY = 2, ItemOffSetX = 4, ItemOffSetY = 4, CaptionGap = 4;
    TNotifyEvent OnItemSelect;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseLeave() override;

private:
    TKivCustomItemSelector* FHost;
    int FItemIndex = -1;
    int FItemHot = -1;
};

class TKivCustomItemSelector : public TCustomControl {
public:
    explicit TKivCustomItemSelector(TComponent* AOwner);
    ~TKivCustomItemSelector() override;
    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    TSelectorItems* Items() const { return FItems.get(); }
    int ItemIndex() const { return FPanel ? FPanel->ItemIndex() : -1; }
    void SetItemIndex(int Value);
    int ItemHot() const { return FPanel ? FPanel->ItemHot() : -1; }
    TSelectorType SelectorType() const { return FSelectorType; }
    void SetSelectorType(TSelectorType Value);
    TItemLayout ItemLayout = ilCaptionRight;
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TItemAppearance* ItemAppearance() const { return FAppearance.get(); }
    int ColorBoxWidth() const { return FColorBoxWidth; }
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxSize(int W, int H);
    TCustomItemSelector* Panel() const { return FPanel; }
    TSize PanelSize() const;

    void UpdateSelectorPanel();
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    bool LookupItem(const String& Text) { return FPanel && FPanel->LookupItem(Text); }
    void ScrollItemInView(int Index);
    int GetVisibleItemCount() const;
    int ScrollPos() const { return FScrollPos; }

    TNotifyEvent OnItemSelect;
    std::function<void(TObject* Sender, TCanvas* Canvas, TRect R, int Index)> OnDrawItem;
    std::function<void(TObject* Sender, TSize& ASize)> OnItemSize;

protected:
    void CreateParams(TCreateParams& Params) override;
    void DispatchMessage(TMessage& Message) override;
    void Resize() override;

private:
    void UpdateScrollBar();
    void SetScrollPos(int Pos);
    int FColumns = 1;
    std::unique_ptr<TSelectorItems> FItems;
    TSelectorType FSelectorType = stImage;
    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TItemAppearance> FAppearance;
    int FColorBoxWidth = 14, FColorBoxHeight = 14;
    TCustomItemSelector* FPanel = nullptr;
    int FScrollPos = 0;
    bool FScrollBarShown = false;
};
