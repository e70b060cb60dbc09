#pragma once
// The flat combo box: the class library's combo box with a flat, coloured or themed drop button,
// focus and border colours, and an attached caption label.
#include <memory>
#include "editors/KivEdit.h"
#include "host/vcl/StdCtrlsLists.h"

class TKsgCustomCombo : public TCustomComboBox {
public:
    explicit TKsgCustomCombo(TComponent* AOwner);
    ~TKsgCustomCombo() override;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool Value) override;
    void SetVisible(bool Value);
    void SetColor(TColor Value);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool Value);
    bool FlatParentColor() const { return FFlatParentColor; }
    void SetFlatParentColor(bool Value);
    TColor FlatLineColor() const { return FFlatLineColor; }
    void SetFlatLineColor(TColor Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    int DropWidth() const { return FDropWidth; }
    void SetDropWidth(int Value);
    void SelectItem(const String& AString);
    // Records the current colour as the one focus exit returns to.
    void Init();
    bool ButtonHover() const { return FButtonHover; }

    String LabelCaption() const { return FLabel ? FLabel->Caption() : String(); }
    void SetLabelCaption(const String& Value);
    TLabel* ComboLabel() const { return FLabel; }
    void SetLabelPosition(TLabelPosition Value);
    void SetLabelMargin(int Value);
    void SetLabelAlwaysEnabled(bool Value);
    void SetLabelTransparent(bool Value);
    TFont* LabelFont() const { return FLabelFont.get(); }

    bool AutoFocus = false;
    bool FocusBorder = false;
    bool IsWinXP = false;
    bool IsVista = false;
    bool FocusLabel = false;
    bool DisabledBorder = true;
    TColor FocusColor = clNone, FocusBorderColor = clNone;
    TColor ButtonColorDown = clNone, ButtonBorderColor = clNone, ButtonTextColor = clNone, ButtonTextColorHot = clNone,
           ButtonColor = clNone, ButtonColorHot = clNone, ButtonTextColorDown = clNone;
    TNotifyEvent OnDropUp;

protected:
    void DispatchMessage(TMessage& Message) override;
    void Loaded() override;
    void CloseUp() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    bool CustomPainting() const;
    void DrawButton(HDC DC);
    void DrawBorders();
    void PlaceLabel();
    void SetLabelBold(bool Bold);
    void RestoreNormalColor();
    bool FFlat = false, FEtched = false, FFlatParentColor = true, FMouseInControl = false, FButtonHover = false;
    bool FHasFocus = false, FOldParentColor = false, FLabelAlwaysEnabled = false, FLabelTransparent = false;
    TColor FOldColor = TColor(0), FLoadedColor = clWindow, FFlatLineColor = clNone, FBorderColor = clNone;
    TColor FNormalColor;
    int FButtonWidth = 19, FDropWidth = 0, FLabelMargin = 4;
    TLabelPosition FLabelPosition = lpLeftTop;
    std::unique_ptr<TFont> FLabelFont;
    TLabel* FLabel = nullptr;
};

class TKsgComboBox : public TKsgCustomCombo {
public:
    using TKsgCustomCombo::TKsgCustomCombo;
};
