// TDateTimePicker over the platform's date and time picker.
#include <cmath>
#include "host/rtl/DateFormat.h"
#include "host/vcl/ComCtrlsDateTime.h"
#include "host/vcl/ControlsMessages.h"

namespace {
SYSTEMTIME ToSystemTime(TDateTime V) {
    SYSTEMTIME S;
    Word Y, M, D, Dow, H, Mi, Sec, Ms;
    DecodeDateFully(V, Y, M, D, Dow);
    DecodeTime(V, H, Mi, Sec, Ms);
    S.wYear = Y;
    S.wMonth = M;
    S.wDay = D;
    S.wDayOfWeek = WORD(Dow - 1);
    S.wHour = H;
    S.wMinute = Mi;
    S.wSecond = Sec;
    S.wMilliseconds = Ms;
    return S;
}

TDateTime FromSystemTime(const SYSTEMTIME& S) {
    TDateTime D = 0, T = 0;
    if (!TryEncodeDate(S.wYear, S.wMonth, S.wDay, D)) return 0;
    TryEncodeTime(S.wHour, S.wMinute, S.wSecond, S.wMilliseconds, T);
    return D + T;
}
}  // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner) {
    FWidth = 186;
    FHeight = 21;
    FTabStop = true;
    FParentColor = false;
    SetColor(clWindow);
    FDateTime = Now();
}

TDateTimePicker::~TDateTimePicker() = default;

void TDateTimePicker::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    EnsureDateTimePickClass();
    if (FKind == dtkTime) Params.Style |= DTS_TIMEFORMAT;
    else if (FDateFormat == dfLong) Params.Style |= DTS_LONGDATEFORMAT;
    if (FKind == dtkDate && FDateMode == dmUpDown) Params.Style |= DTS_UPDOWN;
    if (FShowCheckbox) Params.Style |= DTS_SHOWNONE;
    if (FCalAlignment == dtaRight) Params.Style |= DTS_RIGHTALIGN;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TDateTimePicker::CreateWindowHandle(const TCreateParams& Params) {
    WNDCLASSEXW Picker;
    if (GetClassInfoExW(nullptr, DateTimePickClassName, &Picker)) FDefWndProc = Picker.lpfnWndProc;
    TWinControl::CreateWindowHandle(Params);
}

void TDateTimePicker::CreateWnd() {
    TWinControl::CreateWnd();
    if (!FFormat.empty()) SendMessageW(FHandle, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(FFormat.c_str()));
    SendRange();
    SendValue();
}

void TDateTimePicker::SendValue() {
    if (!FHandle) return;
    const SYSTEMTIME S = ToSystemTime(FDateTime);
    SendMessageW(FHandle, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&S));
    if (FShowCheckbox && !FChecked) SendMessageW(FHandle, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

void TDateTimePicker::SendRange() {
    if (!FHandle) return;
    SYSTEMTIME R[2] = {ToSystemTime(FMinDate), ToSystemTime(FMaxDate)};
    const WPARAM Which = (FMinDate != 0 ? GDTR_MIN : 0) | (FMaxDate != 0 ? GDTR_MAX : 0);
    SendMessageW(FHandle, DTM_SETRANGE, Which, reinterpret_cast<LPARAM>(R));
}

void TDateTimePicker::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case CN_NOTIFY: {
            const auto* H = reinterpret_cast<const NMHDR*>(Message.LParam);
            if (!H) return;
            if (H->code == DTN_DATETIMECHANGE) {
                const auto* N = reinterpret_cast<const NMDATETIMECHANGE*>(Message.LParam);
                FChecked = N->dwFlags == GDT_VALID;
                if (FChecked) FDateTime = FromSystemTime(N->st);
                Change();
            } else if (H->code == DTN_DROPDOWN) {
                if (OnDropDown) OnDropDown(this);
            } else if (H->code == DTN_CLOSEUP) {
                if (OnCloseUp) OnCloseUp(this);
            }
            return;
        }
        case WM_PAINT: case WM_ERASEBKGND: DefaultHandler(Message); return;   // the platform's picker paints itself
        case CN_BASE + WM_CTLCOLOREDIT: {
            HDC Dc = reinterpret_cast<HDC>(Message.WParam);
            SetTextColor(Dc, COLORREF(ColorToRGB(FFont->Color())));
            SetBkColor(Dc, COLORREF(ColorToRGB(FBrush->Color())));
            Message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
            return;
        }
        default: TWinControl::DispatchMessage(Message); return;
    }
}

void TDateTimePicker::Change() {
    Changed();
    if (OnChange) OnChange(this);
}

void TDateTimePicker::SetDateTime(TDateTime Value) {
    if (FMinDate != 0 && Value < FMinDate) Value = FMinDate;
    if (FMaxDate != 0 && Value > FMaxDate) Value = FMaxDate;
    FDateTime = Value;
    if (FShowCheckbox) FChecked = true;
    SendValue();
}

TDateTime TDateTimePicker::Date() const { return std::floor(FDateTime); }
TDateTime TDateTimePicker::Time() const { return FDateTime - std::floor(FDateTime); }
void TDateTimePicker::SetDate(TDateTime Value) { SetDateTime(std::floor(Value) + Time()); }
void TDateTimePicker::SetTime(TDateTime Value) { SetDateTime(Date() + (Value - std::floor(Value))); }

void TDateTimePicker::SetKind(TDateTimeKind Value) {
    if (FKind == Value) return;
    FKind = Value;
    RecreateWnd();
}

void TDateTimePicker::SetDateMode(TDTDateMode Value) {
    if (FDateMode == Value) return;
    FDateMode = Value;
    RecreateWnd();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value) {
    if (FDateFormat == Value) return;
    FDateFormat = Value;
    RecreateWnd();
}

void TDateTimePicker::SetCalAlignment(TDTCalAlignment Value) {
    if (FCalAlignment == Value) return;
    FCalAlignment = Value;
    RecreateWnd();
}

void TDateTimePicker::SetFormat(const String& Value) {
    FFormat = Value;
    if (FHandle) SendMessageW(FHandle, DTM_SETFORMATW, 0, Value.empty() ? 0 : reinterpret_cast<LPARAM>(FFormat.c_str()));
}

void TDateTimePicker::SetChecked(bool Value) {
    FChecked = Value || !FShowCheckbox;
    SendValue();
}

void TDateTimePicker::SetShowCheckbox(bool Value) {
    if (FShowCheckbox == Value) return;
    FShowCheckbox = Value;
    if (!Value) FChecked = true;
    RecreateWnd();
}

void TDateTimePicker::SetMinDate(TDateTime Value) {
    FMinDate = Value;
    if (FMinDate != 0 && FDateTime < FMinDate) FDateTime = FMinDate;
    SendRange();
    SendValue();
}

void TDateTimePicker::SetMaxDate(TDateTime Value) {
    FMaxDate = Value;
    if (FMaxDate != 0 && FDateTime > FMaxDate) FDateTime = FMaxDate;
    SendRange();
    SendValue();
}

bool TDateTimePicker::DroppedDown() { return FHandle && SendMessageW(FHandle, DTM_GETMONTHCAL, 0, 0) != 0; }
