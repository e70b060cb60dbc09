#pragma once
// The class library's date and time picker (of the common controls) over the platform's
// "SysDateTimePick32" class.
#include "host/rtl/DateTime.h"
#include "host/vcl/Controls.h"
#include "host/win/WinDateTime.h"

enum TDateTimeKind : uint8_t { dtkDate, dtkTime };
enum TDTDateMode : uint8_t { dmComboBox, dmUpDown };
enum TDTDateFormat : uint8_t { dfShort, dfLong };
enum TDTCalAlignment : uint8_t { dtaLeft, dtaRight };
using TDTParseInputEvent =
    std::function<void(TObject* Sender, const String& UserString, TDateTime& DateAndTime, bool& AllowChange)>;

class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* AOwner);
    ~TDateTimePicker() override;

    TDateTime DateTime() const { return FDateTime; }
    virtual void SetDateTime(TDateTime Value);
    // The date part (the time of day is kept) and the time part (the date is kept).
    TDateTime Date() const;
    void SetDate(TDateTime Value);
    TDateTime Time() const;
    void SetTime(TDateTime Value);
    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind Value);
    TDTDateMode DateMode() const { return FDateMode; }
    void SetDateMode(TDTDateMode Value);
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat Value);
    TDTCalAlignment CalAlignment() const { return FCalAlignment; }
    void SetCalAlignment(TDTCalAlignment Value);
    // The platform's format picture (d, M, y, h, H, m, s, t); empty: the locale's.
    String Format() const { return FFormat; }
    void SetFormat(const String& Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool ShowCheckbox() const { return FShowCheckbox; }
    void SetShowCheckbox(bool Value);
    // 0: no limit. A value outside the limits is brought to the nearer one.
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime Value);
    bool DroppedDown();

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDTParseInputEvent OnUserInput;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;
    void DispatchMessage(TMessage& Message) override;
    virtual void Change();

private:
    void SendValue();
    void SendRange();
    TDateTime FDateTime = 0;
    TDateTimeKind FKind = dtkDate;
    TDTDateMode FDateMode = dmComboBox;
    TDTDateFormat FDateFormat = dfShort;
    TDTCalAlignment FCalAlignment = dtaLeft;
    String FFormat;
    bool FChecked = true;
    bool FShowCheckbox = false;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
};
