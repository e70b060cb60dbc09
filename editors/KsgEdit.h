#pragma once
// The grid editors' button edits: a masked edit with a push button at its right edge, and the
// same holding a value with a unit of measure chosen from a list on the button.
#include <functional>
#include "host/rtl/StringList.h"
#include "host/vcl/Buttons.h"
#include "host/vcl/Mask.h"

namespace ksgedit {

class TKivSpeedButton : public TSpeedButton {
public:
    using TSpeedButton::TSpeedButton;
    bool IsWinXP = false;
    bool Flat = false;
    bool Hot() const { return FHot; }
    TButtonState State() const { return FState; }

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    bool FHot = false;
};

class TKsgEditButton : public TWinControl {
public:
    explicit TKsgEditButton(TComponent* AOwner);
    TKivSpeedButton* Button() const { return FButton; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TWinControl* FocusControl = nullptr;
    TNotifyEvent OnClick;
    TColor ButtonColorDown = clNone, ButtonBorderColor = clNone, ButtonTextColor = clNone, ButtonTextColorHot = clNone,
           ButtonColor = clNone, ButtonColorHot = clNone, ButtonTextColorDown = clNone;

protected:
    void DispatchMessage(TMessage& Message) override;

private:
    TKivSpeedButton* FButton = nullptr;
};

class TKsgEditBtn : public TCustomMaskEdit {
public:
    explicit TKsgEditBtn(TComponent* AOwner);
    ~TKsgEditBtn() override;
    virtual void ButtonClick(TObject* Sender);
    TKsgEditButton* Button() const { return FButton; }
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    bool RightAlign() const { return FRightAlign; }
    void SetRightAlign(bool Value);
    void SetIsWinXP(bool Value);
    TNotifyEvent OnClickBtn;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DispatchMessage(TMessage& Message) override;
    void SetEditRect();
    int FUnitSize = 0;

private:
    TKsgEditButton* FButton = nullptr;
    bool FRightAlign = false, FEditorEnabled = true, FIsWinXP = false;
    int FButtonWidth = 0;
};

using TUnitChangeEvent = std::function<void(TObject* Sender, const String& NewUnit)>;

class TKsgUnitEditBtn : public TKsgEditBtn {
public:
    explicit TKsgUnitEditBtn(TComponent* AOwner);
    void ButtonClick(TObject* Sender) override;
    String UnitID() const { return FUnitID; }
    void SetUnitID(const String& Value);
    TStringList* Units() const { return FUnits.get(); }
    void SetUnits(TStrings* Value);
    int UnitSpace() const { return FUnitSize; }
    void SetUnitSpace(int Value);
    String TextAndUnit() const;
    // Splits Value into text and the unit that ends it (the longest such unit of the list).
    void SetTextAndUnit(const String& Value);
    TUnitChangeEvent OnUnitChanged;

protected:
    void DispatchMessage(TMessage& Message) override;

private:
    void ChooseUnit(int Index);
    String FUnitID;
    std::unique_ptr<TStringList> FUnits;
};

}  // namespace ksgedit
