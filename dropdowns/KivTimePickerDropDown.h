#pragma once
// The time dropdown: a masked edit holding a time of day (HH:MM:SS or HH:MM with the locale's
// separator) whose popup shows the analog clock, optionally with a time picker under it. Up and
// Down in the edit step the field under the caret; a complete typed time becomes the value.
#include "dropdowns/KivClock.h"
#include "dropdowns/KivDropDown.h"
#include "host/vcl/ComCtrlsDateTime.h"
#include "host/vcl/ExtCtrlsPanel.h"

class TKivTimePickerDropDown : public TKivCustomDropDown {
public:
    explicit TKivTimePickerDropDown(TComponent* AOwner);
    ~TKivTimePickerDropDown() override;

    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime Value);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool Value);
    TWatchAppearance* WatchAppearance() const { return FWatchAppearance.get(); }
    void SetWatchAppearance(TWatchAppearance* V) { FWatchAppearance->Assign(V); }
    TWatchSettings* WatchSettings() const { return FWatchSettings.get(); }
    void SetWatchSettings(TWatchSettings* V) { FWatchSettings->Assign(V); }
    bool ShowWatchAMPM = true;
    bool ShowWatchNumbers = true;
    bool Animation = true;
    int AnimationFactor = 10;
    bool ShowTimePicker = false;
    TNotifyEvent OnTimeChange;

    TKivWatch* Watch() const { return FKivWatch; }
    TPanel* Panel() const { return FPanelCtrl; }
    TDateTimePicker* Picker() const { return FDateTimePicker; }
    void SetComponentStyle(TQarnStyle AStyle) override;
    // Up and Down step the field under the caret (the grid's time editor calls it too).
    void KeyDown(WORD& Key, TShiftState Shift) override;
    // The text as the time it shows: hours, separator, minutes (and seconds).
    String FormatTimeText(int H, int M, int S) const;

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormHide() override;
    void DropDownControlKeyDown(WORD& Key, TShiftState Shift) override;
    void DropDownControlKeyUp(WORD& Key, TShiftState Shift) override;
    void Change() override;
    void DispatchMessage(TMessage& Message) override;

private:
    String Mask() const;
    void PopupKeyDown(WORD& Key, TShiftState Shift);
    bool StepField(WORD Key, TShiftState Shift);
    void ChangePart(int Part, int Value);
    void WatchChanged();
    void PickerChanged();
    void ParseText();
    TDateTime ClockTime() const;

    std::unique_ptr<TWatchAppearance> FWatchAppearance;
    std::unique_ptr<TWatchSettings> FWatchSettings;
    TPanel* FPanelCtrl = nullptr;
    TKivWatch* FKivWatch = nullptr;
    TDateTimePicker* FDateTimePicker = nullptr;
    TDateTime FTime = 0;
    TDateTime FOpenTime = 0;
    bool FShowSeconds = true;
    bool FInternalCall = false;
    bool FInKeyMessage = false;
};
