#pragma once
// Three small colour pickers for the mouse: the hexagonal colour cube (127 fixed colours), the
// spectrum picture (any colour of a hue and lightness spectrum) and the colour box selector (a
// grid of boxes, by default a 60-colour theme palette in framed columns of shades).
#include <memory>
#include <vector>
#include "dropdowns/KivDropDown.h"
#include "host/vcl/ExtCtrlsImage.h"

class TKivCustomColorSelectorPanel : public TCustomControl {
public:
    explicit TKivCustomColorSelectorPanel(TComponent* AOwner) : TCustomControl(AOwner) {}
    TNotifyEvent FOnShouldHide;   // raised by the cube and the spectrum on mouse up
};

class TKivColorCubePanel : public TKivCustomColorSelectorPanel {
public:
    explicit TKivColorCubePanel(TComponent* AOwner);
    TColor SelectedColor() const { return FSelectedColor; }
    // Stores the colour and marks the first cell of that colour (none when no cell has it).
    void SetSelectedColor(TColor Value);
    bool ShowRGBHint() const { return FShowRGBHint; }
    void SetShowRGBHint(bool Value);
    TNotifyEvent OnSelect;

    void InitCells();
    void ResetCube();
    void SetCubeSize(int W, int H) { SetBounds(Left(), Top(), W, H); }
    // The first cell (1..127) whose centre lies within 6 pixels of the point, else -1.
    int CellAtPos(int X, int Y) const;
    TPoint CellCentre(int Index) const { return FCubeCells[size_t(Index)].Centre; }
    TColor CellColor(int Index) const { return FCubeCells[size_t(Index)].Color; }
    int SelectedIndex() const { return FSelectedIndex; }
    int HotIndex() const { return FHotIndex; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    struct TCell {
        TPoint Centre;
        TColor Color = clNone;
    };
    void DrawCell(TCanvas* C, int Index);
    void InvalidateCell(int Index);
    TCell FCubeCells[128];   // 1..127
    TPoint FCubeSize{6, 3};
    TColor FSelectedColor = clNone;
    bool FShowRGBHint = true;
    int FSelectedIndex = -1, FHotIndex = -1;
};

class TKivColorSpectrumPanel : public TKivCustomColorSelectorPanel {
public:
    explicit TKivColorSpectrumPanel(TComponent* AOwner);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value) { FSelectedColor = Value; }
    TNotifyEvent OnSelect;
    void ArrangeSpectrum();
    TImage* SpectrumImage() const { return FSpectrumImage; }
    TColor HotColor() const { return FHotColor; }
    TRect SelectedRect() const { return FSelectedRect; }
    TRect HotRect() const { return FHotRect; }

protected:
    void Paint() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void ImageMouseMove(int X, int Y);
    void ImageMouseDown();
    TImage* FSpectrumImage = nullptr;
    TColor FSelectedColor = clWhite;
    TColor FHotColor = clNone;
    TRect FSelectedRect, FHotRect;
};

enum TItemPos : uint8_t { ipStandAlone, ipTop, ipMiddle, ipBottom };

class TColorBoxItems;

class TColorBoxItem {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor V);
    TItemPos ColorBoxPos = ipStandAlone;
    bool Enabled = true;
    TRect FRect;
    void Assign(const TColorBoxItem& S) {
        FColor = S.FColor;
        Enabled = S.Enabled;
    }

private:
    friend class TColorBoxItems;
    TColorBoxItems* FCollection = nullptr;
    TColor FColor = clNone;
};

class TColorBoxItems {
public:
    TColorBoxItem* Add();
    TColorBoxItem* Insert(int Index);
    TColorBoxItem* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Assign(const TColorBoxItems& Source);
    TNotifyEvent OnChange;

private:
    friend class TColorBoxItem;
    std::vector<std::unique_ptr<TColorBoxItem>> FItems;
};

class TColorBoxAppearance : public TPersistent {
public:
    void Assign(TPersistent* Source) override;
    // The streaming default of BorderColor is the colour the constructor gives, so that a stored
    // look reads back as it was saved.
    TColor BorderColor = 0xC5C5C5;
    TColor OuterBorderColorHot = 0x3694F2;
    TColor InnerBorderColorHot = 0x94E2FF;
    TColor OuterBorderColorSelected = 0x0000FF;
    TColor InnerBorderColorSelected = 0x94E2FF;
    TNotifyEvent OnChange;
};

class TCustomColorSelector : public TKivCustomColorSelectorPanel {
public:
    explicit TCustomColorSelector(TComponent* AOwner);
    ~TCustomColorSelector() override;
    TColorBoxItems* Items() const { return FItems.get(); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Index);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value);
    int Columns() const { return FColumns; }
    void SetColumns(int V);
    int ColumnGap() const { return FColumnGap; }
    void SetColumnGap(int V);
    int ColorBoxWidth() const { return FColorBoxWidth; }
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxSize(int W, int H);
    TColorBoxAppearance* ColorBoxAppearance() const { return FAppearance.get(); }
    TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
    void SetItemColorStyle(TSelectionColorStyle V);
    TNotifyEvent OnItemSelect;
    int ItemHot() const { return FItemHot; }

    virtual void DrawItem(int Index, TCanvas* Canvas);
    virtual void GetItemArea(TRect& R);
    virtual void GetItemSize(TSize& Size);
    virtual void ArrangeItems();
    virtual void InvalidateItem(int Index);
    void FillThemeColors();
    int ItemAtPos(int X, int Y) const;
    void SetItemHot(int Index);
    void KeyNavigate(WORD Key, bool EditorEnabled, bool DroppedDown);
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseLeave() override;

private:
    std::unique_ptr<TColorBoxItems> FItems;
    std::unique_ptr<TColorBoxAppearance> FAppearance;
    int FItemIndex = -1, FItemHot = -1;
    TColor FSelectedColor = clNone;
    int FColumns = 10, FColumnGap = 4, FColorBoxWidth = 12, FColorBoxHeight = 12;
    TSelectionColorStyle FItemColorStyle = scOffice2007;
    int FOffSetX = 4, FOffSetY = 4;
};
