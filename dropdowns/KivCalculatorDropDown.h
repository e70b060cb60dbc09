#pragma once
// The calculator dropdown: a number edit whose popup is a pocket calculator keypad. The keypad is
// a panel of glossy keys in a six-column grid; a click on a key, or the matching key typed in the
// edit or the open popup, works the calculator, and the edit's text is its display.
#include <memory>
#include <vector>
#include "dropdowns/KivDropDown.h"

// The glossy key face: lower half a gradient, upper half solid with a shine, a white top line,
// an inner line, the border, and a glow halo of 8 pixels around the key when GlowColor is set.
void DrawGlossyButton(TCanvas* Canvas, const TRect& R, TColor BorderColor, TColor InnerLineColor, TColor FaceColor,
                      TColor FaceColorTo, TColor GlowColor, TColor ShineColor);

class TButtonItems;

class TButtonItem {
public:
    TButtonItem();
    ~TButtonItem();
    String Caption;
    TColor CaptionColor = 0xFFFFFF;   // kept and copied; the text colour comes from the appearance
    int ImageIndex = -1;
    TPicture* Image() const { return FImage.get(); }
    int Tag = 0;
    bool Enabled = true;
    String Name;
    bool Special = false;   // drawn in the special text colour
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TRect GetRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    // Copies caption, caption colour, tag, image index, picture, enabled state and name.
    void Assign(const TButtonItem& Source);

private:
    std::unique_ptr<TPicture> FImage;
};

class TButtonItems {
public:
    explicit TButtonItems(TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
    TPersistent* GetOwner() const { return FOwner; }
    TButtonItem* Add() { return Insert(Count()); }
    TButtonItem* Insert(int Index);
    // The item at Index; EListError outside 0..Count-1.
    TButtonItem* Items(int Index) const;
    void SetItems(int Index, const TButtonItem& Value) { Items(Index)->Assign(Value); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Assign(const TButtonItems& Source);
    TNotifyEvent OnChange;   // the panel's repaint; the collection itself never raises it

private:
    TPersistent* FOwner;
    std::vector<std::unique_ptr<TButtonItem>> FItems;
};

class TButtonAppearance : public TPersistent {
public:
    TButtonAppearance();
    ~TButtonAppearance() override;
    void Assign(TPersistent* Source) override;
#define KIV_CALC_COLOR(Name, Init)          \
    TColor Name() const { return F##Name; } \
    void Set##Name(TColor V) {              \
        if (F##Name == V) return;           \
        F##Name = V;                        \
        Changed();                          \
    }                                       \
    TColor F##Name = Init;
    KIV_CALC_COLOR(Color, 0x9A915F)
    KIV_CALC_COLOR(ColorTo, 0xB0A170)
    KIV_CALC_COLOR(ColorHot, 0x9F6F1C)
    KIV_CALC_COLOR(ColorHotTo, 0xD5C244)
    KIV_CALC_COLOR(ColorDown, 0x4B2F08)
    KIV_CALC_COLOR(ColorDownTo, 0xADB514)
    KIV_CALC_COLOR(BorderColor, clBlack)
    KIV_CALC_COLOR(BorderColorHot, clBlack)
    KIV_CALC_COLOR(BorderColorDown, clBlack)
    KIV_CALC_COLOR(GlowColorHot, 0xD5C244)
    KIV_CALC_COLOR(GlowColorDown, 0xD5C244)
    KIV_CALC_COLOR(TextColor, clBlack)
    KIV_CALC_COLOR(SpecialTextColor, 0x000080)
#undef KIV_CALC_COLOR
    TColor ShineColor() const { return FShineColor; }
    void SetShineColor(TColor V) { FShineColor = V; }   // stored without a change report
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* V) { FFont->Assign(V); }
    TNotifyEvent OnChange;

private:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    TColor FShineColor = clWhite;
    std::unique_ptr<TFont> FFont;
};

enum TButtonPanelType : uint8_t { plCalculator, plCustom };

class TKivCalculatorDropdown;

// The keypad. Alone on a form it frames itself and makes its keys when loaded; in the calculator's
// popup the calculator makes the keys and repaints it.
class TCustomButtonPanel : public TCustomControl {
public:
    explicit TCustomButtonPanel(TComponent* AOwner);
    ~TCustomButtonPanel() override;
    TButtonItems* Buttons() const { return FButtons.get(); }
    void SetButtons(const TButtonItems& Value) { FButtons->Assign(Value); }
    TButtonAppearance* ButtonAppearance() const { return FAppearance.get(); }
    void SetButtonAppearance(TButtonAppearance* Value) { FAppearance->Assign(Value); }
    TItemLayout ButtonLayout = ilCaptionRight;
    TButtonPanelType ButtonPanelType() const { return FPanelType; }
    void SetButtonPanelType(TButtonPanelType Value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TSelectionColorStyle ItemColorStyle = scCustom;
    TCustomEdit* Edit() const { return FEdit; }
    void SetEdit(TCustomEdit* Value);
    std::function<void(TObject* Sender, int Index)> OnButtonClick;

    TKivCalculatorDropdown* Host = nullptr;   // set by the calculator that made it
    int ButtonHot() const { return FButtonHot; }
    int ButtonDown() const { return FButtonDown; }

    virtual void DrawButton(int Index, TCanvas* Canvas);
    virtual void GetButtonArea(TRect& R);
    virtual void GetMaxButtonSize(TPoint& Size);
    virtual void ClearButtons();
    virtual void RebuildButtons();
    virtual void CreateButtons();
    virtual void ArrangeButtons();
    virtual void InvalidateButton(int Index);
    virtual void ButtonClick(int Index);
    void GetButtonRect(int Index, TRect& R) const;
    int ButtonAtPos(int X, int Y) const;
    void DrawButtons(TCanvas* Canvas, bool WithHot);
    void SetButtonHot(int Index);
    void SetButtonDown(int Index);
    void Loaded() override;

protected:
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseLeave() override;
    void DispatchMessage(TMessage& Message) override;

private:
    void AppearanceChanged();
    std::unique_ptr<TButtonItems> FButtons;
    std::unique_ptr<TButtonAppearance> FAppearance;
    TButtonPanelType FPanelType = plCalculator;
    TCustomImageList* FImages = nullptr;
    TCustomEdit* FEdit = nullptr;
    int FButtonHot = -1, FButtonDown = -1;
    int FOffSetX = 8, FOffSetY = 8, FButtonOffSetX = 4, FButtonOffSetY = 4, FCaptionGap = 0;
};

class TKivCalculatorDropdown : public TKivCustomDropDown {
public:
    explicit TKivCalculatorDropdown(TComponent* AOwner);
    ~TKivCalculatorDropdown() override;

    TButtonAppearance* CalcButtonAppearance() const { return FCalcButtonAppearance.get(); }
    void SetCalcButtonAppearance(TButtonAppearance* Value) { FCalcButtonAppearance->Assign(Value); }
    bool ShowThousandSeparator() const { return FShowThousandSeparator; }
    void SetShowThousandSeparator(bool Value);
    // The display as a number (0 when it is none, "Error" included).
    long double Value();
    void SetValue(long double V);
    // The "=" key: completes the pending operation.
    void CalcResult() { DoEquals(); }
    TCustomButtonPanel* ButtonPanel() const { return FButtonPanel; }
    // The keypad's key click: acts by the key's tag.
    void CalcButtonClick(TObject* Sender, int Index);
    // A character for the calculator (the edit's key press; also what the grid editor forwards).
    void KeyPress(Char& Key) override;
    void SetComponentStyle(TQarnStyle AStyle) override;

    // The calculator's registers, for whoever needs to look at them.
    long double RunningValue() const { return FPrevval; }
    int PendingOperator() const { return FPrevop; }
    long double Memory() const { return FMVal; }

protected:
    virtual void BeforeCalcInput() {}
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownControlKeyDown(WORD& Key, TShiftState Shift) override;
    void DropDownControlKeyPress(Char& Key) override;
    void DispatchMessage(TMessage& Message) override;

private:
    void ApplyCalcStyle();
    bool PopupShowing() const;
    long double DisplayValue();
    void DoCalc();
    void DoAdd();
    void DoSubtract();
    void DoMultiply();
    void DoDivide();
    void DoEquals();
    void DoPercent();
    void ClearAll();
    void DigitClick(int Digit);
    void CalcKeyPress(Char Key);
    void PopupKeyDown(WORD& Key, TShiftState Shift);
    void Caret(int Pos);
    bool ReadDisplayNumber(long double& V) const;

    std::unique_ptr<TButtonAppearance> FCalcButtonAppearance;
    TCustomButtonPanel* FButtonPanel = nullptr;
    bool FShowThousandSeparator = false;
    long double FPrevval = 0;
    int FPrevop = -1;
    bool FNewval = false;
    long long FDecim = 0;
    long double FMVal = 0;
    bool FCalcClosed = true;
    bool FInKeyPress = false;
    // The running value and pending operator when the popup opened: a cancel puts them back.
    long double FOpenPrevval = 0;
    int FOpenPrevop = -1;
    bool FOpenModified = false;
};
