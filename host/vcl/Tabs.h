#pragma once
// The class library's tab set (unit Tabs): a row of tabs along the edge of the control above or
// below it, one per string of Tabs, with scroll buttons when they do not all fit.
#include <functional>
#include <memory>
#include <vector>
#include "host/rtl/StringList.h"
#include "host/vcl/Controls.h"

enum TTabStyle : uint8_t { tsStandard, tsOwnerDraw, tsSoftTabs, tsModernTabs, tsModernPopout };
enum TTabPosition : uint8_t { tpTop, tpBottom };

using TTabChangeEvent = std::function<void(TObject* Sender, int NewTab, bool& AllowChange)>;
using TMeasureTabEvent = std::function<void(TObject* Sender, int Index, int& TabWidth)>;
using TDrawTabEvent = std::function<void(TObject* Sender, TCanvas* TabCanvas, const TRect& R, int Index, bool Selected)>;


class TTabSet : public TCustomControl {
public:
    explicit TTabSet(TComponent* AOwner);
    ~TTabSet() override;

    // The captions; "&" marks an accelerator.
    TStrings* Tabs() const;
    void SetTabs(TStrings* Value);
    // -1 for none; changing it asks OnChange first. EListError for an index without a tab.
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int Value);
    // The first tab shown; the scroll buttons move it.
    int FirstIndex() const { return FFirstIndex; }
    void SetFirstIndex(int Value);
    // How many tabs fit from FirstIndex on.
    int VisibleTabs();
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);
    bool DitherBackground() const { return FDitherBackground; }
    void SetDitherBackground(bool Value);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value);
    TColor UnselectedColor() const { return FUnselectedColor; }
    void SetUnselectedColor(TColor Value);
    // The line the tabs hang from is drawn in the button shadow colour instead of black.
    bool SoftTop() const { return FSoftTop; }
    void SetSoftTop(bool Value);
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle Value);
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int Value);
    int StartMargin() const { return FStartMargin; }
    void SetStartMargin(int Value);
    int EndMargin() const { return FEndMargin; }
    void SetEndMargin(int Value);
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition Value);

    // The tab at a client point, or -1; the rectangle a shown tab takes (empty when hidden).
    int ItemAtPos(const TPoint& Pos);
    TRect ItemRect(int Index);
    // The next (or previous) tab, wrapping around, through SetTabIndex.
    void SelectNext(bool GoForward);
    // The scroll buttons' rectangle (empty while every tab fits).
    TRect ScrollerRect();

    TTabChangeEvent OnChange;
    TMeasureTabEvent OnMeasureTab;
    TDrawTabEvent OnDrawTab;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DispatchMessage(TMessage& Message) override;
    virtual bool CanChange(int NewIndex);
    virtual void MeasureTab(int Index, int& TabWidth);
    virtual void DrawTab(TCanvas* TabCanvas, const TRect& R, int Index, bool Selected);
    void TabsChanged(bool Deleted, int DeletedIndex);

private:
    friend class TTabList;
    struct TTabPos {
        int StartPos;
        int Size;
    };
    void Layout();
    int ItemWidth(int Index);
    // The themed look: the tab item of the theme; false without themes.
    bool DrawThemedTab(HDC DC, const TRect& R, int Index, bool Selected);
    int ThemedTabPadding() const;
    void DrawOneTab(HDC DC, const TTabPos& Pos, int Index, bool Selected);
    void PaintScroller(HDC DC);
    std::unique_ptr<TStrings> FTabs;
    std::vector<TTabPos> FPositions;   // the tabs shown, from FFirstIndex on
    bool FScrollerShown = false;
    int FTabIndex = -1;
    int FFirstIndex = 0;
    bool FAutoScroll = true;
    TColor FBackgroundColor = clBtnFace;
    bool FDitherBackground = true;
    TColor FSelectedColor = clBtnFace;
    TColor FUnselectedColor = clWindow;
    bool FSoftTop = false;
    TTabStyle FStyle = tsStandard;
    int FTabHeight = 20;
    int FStartMargin = 5;
    int FEndMargin = 5;
    TTabPosition FTabPosition = tpBottom;
};
