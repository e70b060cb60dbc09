#pragma once
// The colour picker dropdown: its value is a colour, shown as a box and a name (or a text form of
// the value) in the edit; the popup offers a list of named colours, a palette of colour boxes,
// the colour cube or the spectrum.
#include <memory>
#include <vector>
#include "dropdowns/KivColorSelector.h"
#include "dropdowns/KivItemSelector.h"
#include "host/vcl/ExtCtrls.h"

enum TColorSelectionStyle : uint8_t { csList, csDiscrete, csColorCube, csSpectrum };
enum TColorValueText : uint8_t { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

class TColorItems;

class TColorItem {
public:
    String Caption() const { return FCaption; }
    void SetCaption(const String& V);
    TColor Color() const { return FColor; }
    void SetColor(TColor V);
    String Hint;
    bool Enabled = true;
    TRect FRect;
    void Assign(const TColorItem& S) {
        FCaption = S.FCaption;
        FColor = S.FColor;
        Enabled = S.Enabled;
        Hint = S.Hint;
    }

private:
    friend class TColorItems;
    void Changed();
    TColorItems* FCollection = nullptr;
    String FCaption;
    TColor FColor = clNone;
};

class TColorItems {
public:
    TColorItem* Add();
    TColorItem* Insert(int Index);
    TColorItem* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Assign(const TColorItems& Source);
    TNotifyEvent OnChange;

private:
    friend class TColorItem;
    std::vector<std::unique_ptr<TColorItem>> FItems;
};

// The text forms of a colour (system colours resolved to what they show).
String ColorToHexText(TColor C);
String ColorToHTMLText(TColor C);
String ColorToWebNameText(TColor C);
String ColorToRGBText(TColor C);

class TKivColorPickerDropDown : public TKivCustomDropDown {
public:
    explicit TKivColorPickerDropDown(TComponent* AOwner);
    ~TKivColorPickerDropDown() override;

    TColorItems* Colors() const { return FColors.get(); }
    void SetColors(const TColorItems& V) { FColors->Assign(V); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value);
    String SelectedColorText() { return GetSelectedColorText(); }
    TColorSelectionStyle ColorSelectionStyle() const { return FStyle; }
    void SetColorSelectionStyle(TColorSelectionStyle Value);
    TColorValueText ColorValueText = cvtNone;
    bool ShowText() const { return FShowText; }
    void SetShowText(bool V);
    int Columns = 1;
    TItemLayout Layout = ilCaptionRight;
    int ColorBoxWidth = 14, ColorBoxHeight = 14;
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    TNotifyEvent OnSelect;
    std::function<void(TObject* Sender, TCanvas* Canvas, TRect R)> OnDrawSelectedColor;
    std::function<void(TObject* Sender, TCanvas* Canvas, TRect R, int Index)> OnDrawColor;

    // Appends the sixteen basic colours with their names.
    void AddDefaultColors();
    void SetComponentStyle(TQarnStyle AStyle) override;
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;

    TKivCustomItemSelector* ItemSelector() const { return FItemSelector; }
    TKivColorCubePanel* ColorCube() const { return FColorCube; }
    TKivColorSpectrumPanel* Spectrum() const { return FSpectrum; }
    TCustomColorSelector* ColorSelector() const { return FColorSelector; }
    String CurrentSearch() const { return FCurSearch; }

protected:
    virtual String GetSelectedColorText();
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void PlaceDropDownControl() override;
    void AdaptDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void SelectNextItem() override;
    void SelectPreviousItem() override;
    void DrawEditContent() override;
    void DispatchMessage(TMessage& Message) override;

private:
    TWinControl* PrepareHost();
    TWinControl* VisibleHost() const;
    void UpdateItemSelector();
    void HideHostsBut(TWinControl* Keep);
    void SizeToHost();
    void Choose(bool Close);
    void ListKeys(WORD Key, bool EnterHandled);

    std::unique_ptr<TColorItems> FColors;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    int FItemIndex = -1;
    TColor FSelectedColor = clNone;
    TColorSelectionStyle FStyle = csList;
    bool FShowText = true;
    TKivCustomItemSelector* FItemSelector = nullptr;
    TKivColorCubePanel* FColorCube = nullptr;
    TKivColorSpectrumPanel* FSpectrum = nullptr;
    TCustomColorSelector* FColorSelector = nullptr;
    int FOldItemIndex = -1;
    TColor FOldSelectedColor = clNone;
    bool FInternalCall = false;
    TTimer* FKeyTimer = nullptr;
    String FCurSearch;
};
