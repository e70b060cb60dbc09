#pragma once
// The date/time picker with a label: a picker that can step to its next field by itself after a
// typed digit (AutoTab), shows the date and, in a second picker inside its right part, the time,
// and carries an attached label placed round it.
#include <memory>
#include "editors/KivEdit.h"
#include "editors/KsgDateTimePicker.h"
#include "host/vcl/ExtCtrls.h"

enum TKivDateTimeKind : uint8_t { dkDate, dkTime, dkDateTime };

// The flat and Metro painting of the flat picker with AutoTab; inside TKivDateTimePicker it is the
// time picker, which keeps the plain look.
class TCustomDateTimePicker : public TKsgDateTimePicker {
public:
    explicit TCustomDateTimePicker(TComponent* AOwner);
    bool AutoTab() const { return FAutoTab; }
    virtual void SetAutoTab(bool Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    void SetBorderStyle(TBorderStyle Value) override;
    // The registered message that runs the AutoTab step once the platform control took a digit.
    static UINT ShiftFocusMessage();

protected:
    virtual void DoAutoTab();
    virtual bool SuppressCustomPaint() const { return true; }
    bool Metro() const override;
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void DispatchMessage(TMessage& Message) override;
    void KeyPress(Char& Key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // Posts the Right key to the own window, so the platform control moves to its next field.
    void PostNextField();
    // Hour, minute, second and millisecond of the value before the last digit (time kind).
    Word Fh = 0, Fm = 0, Fs = 0, Fms = 0;

private:
    void DrawNon3DBorder(HDC DC, bool Inner);
    bool FAutoTab = false;
    bool FCtl3D = false;
};

class TKivDateTimePicker : public TCustomDateTimePicker {
public:
    explicit TKivDateTimePicker(TComponent* AOwner);
    ~TKivDateTimePicker() override;

    static String Version() { return u"1.2.0.2"; }
    TKivDateTimeKind Kind() const { return FKind; }
    void SetKind(TKivDateTimeKind Value);
    // With a time picker, its time of day is taken over first.
    TDateTime DateTime();
    void SetDateTime(TDateTime Value) override;
    TDateTime Date() const { return TDateTimePicker::Date(); }
    void SetDate(TDateTime Value);
    TDateTime Time() const;
    void SetTime(TDateTime Value);
    String TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const String& Value);
    void SetAutoTab(bool Value) override;
    void SetBorderStyle(TBorderStyle Value) override;
    void SetEnabled(bool Value) override;
    void SetParent(TWinControl* AParent) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetShowCheckbox(bool Value);
    void SetChecked(bool Value);

    TCustomDateTimePicker* TimePicker() const { return FTimePicker; }
    TTimer* FocusTimer() const { return FFocusTimer; }

    // The attached label.
    TLabel* PickerLabel() const { return FLabel; }
    String LabelCaption() const { return FLabel ? FLabel->Caption() : String(); }
    void SetLabelCaption(const String& Value);
    TFont* LabelFont() const { return FLabelFont.get(); }
    void SetLabelFont(TFont* Value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int Value);
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool Value);
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool Value);
    bool FocusLabel = false;

    TNotifyEvent OnTimeChange;
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

protected:
    void DoAutoTab() override;
    bool SuppressCustomPaint() const override { return false; }
    virtual void DoChange();
    virtual void DoClick();
    virtual void TimePickerKeyPress(TObject* Sender, Char& Key) { (void)Sender, (void)Key; }
    void CreateWnd() override;
    void Loaded() override;
    void DispatchMessage(TMessage& Message) override;
    void KeyPress(Char& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    TCustomDateTimePicker* FTimePicker = nullptr;

private:
    void CreateTimePicker();
    void UpdateTimePicker();
    void PlaceTimePicker();
    void EnableTimePicker();
    void PlaceLabel();
    void SetLabelBold(bool Bold);
    void HandleUserString(NMDATETIMESTRINGW& N);

    TKivDateTimeKind FKind = dkDateTime;
    TTimer* FFocusTimer = nullptr;
    TPoint Fpt;
    String FTimeFormat;
    Word Fy = 0, Fmo = 0, Fd = 0;
    TLabel* FLabel = nullptr;
    std::unique_ptr<TFont> FLabelFont;
    TLabelPosition FLabelPosition = lpLeftTop;
    int FLabelMargin = 4;
    bool FLabelTransparent = false;
    bool FLabelAlwaysEnabled = false;
    bool FParentFnt = false;
    bool FIgnoreTimePickerCheck = false;
    bool FFirstRun = true;
};
