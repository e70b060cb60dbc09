#pragma once
// The spin button pair (two step buttons that repeat while held) and the spin edit, an edit with
// such a pair holding an integer, a float, a date or a time.
#include <functional>
#include "host/vcl/Buttons.h"
#include "host/vcl/ExtCtrls.h"
#include "host/rtl/DateTime.h"
#include "host/vcl/Mask.h"

enum TKsgSpinType : uint8_t { sptNormal, sptFloat, sptDate, sptTime };
enum TSpinDirection : uint8_t { spVertical, spHorizontal };
enum TButtonDirection : uint8_t { bdLeft, bdRight, bdUp, bdDown };
enum TTimeBtnStateItem : uint8_t { tbFocusRect, tbAllowTimer };
using TTimeBtnState = Set<TTimeBtnStateItem>;

namespace ksgspin {
// Three alignments (the typed edit's four-valued namesake is another type).
enum TEditAlign : uint8_t { eaLeft, eaRight, eaCenter };
// Whether the desktop runs a high-contrast scheme; tests may replace the query.
extern std::function<bool()> HighContrastQuery;
// The default arrows: 9 x 6, 16 colours, olive background, black arrow on rows 1 to 4.
void LoadDefaultGlyph(TBitmap* Glyph, bool Up);
// Decimal digits, letter numbers and other numbers (the characters a number may be typed with).
bool IsNumberChar(Char C);
}  // namespace ksgspin

// The repeat timer of a step button: a timer whose tick can also be run by its owner.
class TKsgRepeatTimer : public TTimer {
public:
    using TTimer::TTimer;
    // What a WM_TIMER of the running timer does.
    void Tick() { Timer(); }
};

class TKivTimerSpeedButton : public TSpeedButton {
public:
    explicit TKivTimerSpeedButton(TComponent* AOwner);
    ~TKivTimerSpeedButton() override;
    TTimeBtnState TimeBtnState() const { return FTimeBtnState; }
    void SetTimeBtnState(TTimeBtnState Value) { FTimeBtnState = Value; }
    TButtonDirection ButtonDirection() const { return FButtonDirection; }
    void SetButtonDirection(TButtonDirection Value);
    void SetIsWinXP(bool Value) { FIsWinXP = Value; }
    bool HasMouse() const { return FHasMouse; }
    TButtonState State() const { return FState; }
    // The repeat timer, once a press has created it.
    TKsgRepeatTimer* RepeatTimer() const { return FRepeatTimer; }

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Paint() override;

private:
    void TimerExpired(TObject* Sender);
    void InvalidateParent();
    TKsgRepeatTimer* FRepeatTimer = nullptr;
    TTimeBtnState FTimeBtnState;
    TButtonDirection FButtonDirection = bdUp;
    bool FIsWinXP = false;
    bool FHasMouse = false;
};

class TKsgSpinButton : public TWinControl {
public:
    explicit TKsgSpinButton(TComponent* AOwner);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TKivTimerSpeedButton* UpButton() const { return FUpButton; }
    TKivTimerSpeedButton* DownButton() const { return FDownButton; }
    TKivTimerSpeedButton* FocusedButton() const { return FFocusedButton; }
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    TSpinDirection Direction() const { return FDirection; }
    void SetDirection(TSpinDirection Value);
    TBitmap* UpGlyph() const { return FUpButton->Glyph(); }
    void SetUpGlyph(TBitmap* Value);
    TBitmap* DownGlyph() const { return FDownButton->Glyph(); }
    void SetDownGlyph(TBitmap* Value);
    int UpNumGlyphs() const { return FUpButton->NumGlyphs(); }
    void SetUpNumGlyphs(int Value) { FUpButton->SetNumGlyphs(Value); }
    int DownNumGlyphs() const { return FDownButton->NumGlyphs(); }
    void SetDownNumGlyphs(int Value) { FDownButton->SetNumGlyphs(Value); }
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value);

    TColor ButtonColorDown = clNone, ButtonBorderColor = TColor(0), ButtonTextColor = clNone,
           ButtonTextColorHot = clNone, ButtonColor = clNone, ButtonColorHot = clNone, ButtonTextColorDown = clNone;
    TNotifyEvent OnUpClick, OnDownClick;

protected:
    void DispatchMessage(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

private:
    TKivTimerSpeedButton* CreateButton();
    void BtnClick(TObject* Sender);
    void BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SetFocusBtn(TKivTimerSpeedButton* Btn);
    // Applies the layout rule to W and H and places the buttons.
    void LayOutButtons(int& W, int& H);
    TKivTimerSpeedButton* FUpButton = nullptr;
    TKivTimerSpeedButton* FDownButton = nullptr;
    TKivTimerSpeedButton* FFocusedButton = nullptr;
    TWinControl* FFocusControl = nullptr;
    TSpinDirection FDirection = spVertical;
    bool FIsWinXP = false;
};

class TKsgSpinEdit : public TCustomMaskEdit {
public:
    explicit TKsgSpinEdit(TComponent* AOwner);
    ~TKsgSpinEdit() override;

    TKsgSpinButton* Button() const { return FButton; }
    int GetValue();
    void SetValue(int Value);
    double GetFloatValue();
    void SetFloatValue(double Value);
    TDateTime GetDateValue();
    void SetDateValue(TDateTime Value);
    TDateTime GetTimeValue();
    void SetTimeValue(TDateTime Value);
    TKsgSpinType SpinType() const { return FSpinType; }
    void SetSpinType(TKsgSpinType Value);
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    TSpinDirection Direction() const { return FDirection; }
    void SetDirection(TSpinDirection Value);
    ksgspin::TEditAlign EditAlign() const { return FEditAlign; }
    void SetEditAlign(ksgspin::TEditAlign Value);
    bool SpinFlat() const { return FSpinFlat; }
    void SetSpinFlat(bool Value);
    bool SpinTransparent() const { return FSpinTransparent; }
    void SetSpinTransparent(bool Value);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    void SetIsWinXP(bool Value);
    // Whether the text reads as a value of the current kind (the getters fall back otherwise).
    bool TextIsValid();

    virtual void IncrementValue(bool Page);
    virtual void DecrementValue(bool Page);
    virtual bool IsValidChar(Char& Key);
    virtual void UpClick(TObject* Sender);
    virtual void DownClick(TObject* Sender);

    int MinValue = 0, MaxValue = 100;
    double MinFloatValue = 0.0, MaxFloatValue = 100.0;
    TDateTime MinDateValue = 0, MaxDateValue = 0;
    int Increment = 1;
    double IncrementFloat = 0.1, IncrementFloatPage = 1.0;
    bool ReturnIsTab = false;
    bool ExcelStyleDecimalSeparator = false;
    bool ShowSeconds = true;
    int IncrementSeconds = 1, IncrementMinutes = 1, IncrementHours = 1;
    bool AllowEmptyValue = false;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DispatchMessage(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Loaded() override;

private:
    int ClampInt(int V) const;
    double ClampFloat(double V) const;
    TDateTime ClampDate(TDateTime V) const;
    String TimeText(TDateTime T) const;
    void StepDate(int Sign);
    void StepTime(int Sign);
    void SetEditRect();
    void ResizeButtons();
    void ForceLayout();
    // The value of the current text as a number of the kind, when it reads.
    bool TryKindNumber(TKsgSpinType Kind, double& Out);
    TKsgSpinButton* FButton = nullptr;
    TDateTime FDateValue = 0, FTimeValue = 0;
    bool FEditorEnabled = true;
    TSpinDirection FDirection = spVertical;
    TKsgSpinType FSpinType = sptNormal;
    int FPrecision = 0;
    bool FIsWinXP = false;
    bool FUsDates = false;
    ksgspin::TEditAlign FEditAlign = ksgspin::eaLeft;
    bool FSpinFlat = false;
    bool FSpinTransparent = false;
};
