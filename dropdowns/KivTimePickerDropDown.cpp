// The time dropdown: its masked text and the time it stands for, the field stepping of Up and Down,
// and the popup with the clock (and the time picker) that takes the time in and gives it back.
#include "dropdowns/KivTimePickerDropDown.h"
#include <cmath>
#include "host/rtl/Strings.h"
#include "host/win/Windows.h"

namespace {
String TwoDigitText(int N) {
    String S = IntToStr(N);
    if (S.empty()) return u"00";
    if (S.size() == 1) S = u"0" + S;
    return S;
}
// A field of digits only (an empty field counts as 0); a blank inside a field means the user has
// not finished typing it.
bool ReadField(const String& F, int& Value) {
    if (F.empty()) {
        Value = 0;
        return true;
    }
    if (F.size() > 2) return false;
    Value = 0;
    for (Char C : F) {
        if (C < u'0' || C > u'9') return false;
        Value = Value * 10 + (C - u'0');
    }
    return true;
}
}  // namespace

TKivTimePickerDropDown::TKivTimePickerDropDown(TComponent* AOwner)
    : TKivCustomDropDown(AOwner),
      FWatchAppearance(std::make_unique<TWatchAppearance>()),
      FWatchSettings(std::make_unique<TWatchSettings>()) {
    // The base constructor's style reached only the base: the clock's colour set comes now.
    ApplyWatchComponentStyle(FWatchAppearance.get(), GetComponentStyle());
    FWatchAppearance->OnChange = nullptr;   // takes effect at the next opening
    ShowTimePicker = false;
    DropDownColor = clWhite;
    SetEditorEnabled(false);
    FShowSeconds = true;
    FInternalCall = true;
    SetEditMask(Mask());
    const String S(1, GetTimeSeparator());
    SetRawText(u"00" + S + u"00" + S + u"00");
    FInternalCall = false;
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    CreateDropDownForm();   // the clock goes into the popup the base made
}

TKivTimePickerDropDown::~TKivTimePickerDropDown() = default;

String TKivTimePickerDropDown::Mask() const {
    const String S(1, GetTimeSeparator());
    return FShowSeconds ? u"!90" + S + u"00" + S + u"00;1; " : u"!90" + S + u"00;1; ";
}

String TKivTimePickerDropDown::FormatTimeText(int H, int M, int S) const {
    const String Sep(1, GetTimeSeparator());
    String T = TwoDigitText(H) + Sep + TwoDigitText(M);
    if (FShowSeconds) T += Sep + TwoDigitText(S);
    return T;
}

void TKivTimePickerDropDown::SetComponentStyle(TQarnStyle AStyle) {
    TKivCustomDropDown::SetComponentStyle(AStyle);
    if (FWatchAppearance) ApplyWatchComponentStyle(FWatchAppearance.get(), AStyle);
}

void TKivTimePickerDropDown::SetTime(TDateTime Value) {
    if (Value == FTime) return;
    FTime = Value;
    Word H, M, S, Ms;
    DecodeTime(Value, H, M, S, Ms);
    // The text follows the value; it is not read back (seconds it does not show stay in the value).
    const bool Was = FInternalCall;
    FInternalCall = true;
    SetRawText(FormatTimeText(H, M, S));
    FInternalCall = Was;
    if (FDropDownForm && FDropDownForm->Visible()) {
        if (FKivWatch) FKivWatch->SetTime(Value);
        if (ShowTimePicker && FDateTimePicker) FDateTimePicker->SetTime(Value);
    }
}

void TKivTimePickerDropDown::SetShowSeconds(bool Value) {
    if (Value == FShowSeconds) return;
    FShowSeconds = Value;
    const TDateTime Kept = FTime;
    FInternalCall = true;
    SetEditMask(u"");
    SetRawText(u"");
    SetEditMask(Mask());
    FInternalCall = false;
    FTime = Kept + 1;   // so that the kept value is written again in the new layout
    SetTime(Kept);
}

// ---- the popup

void TKivTimePickerDropDown::CreateDropDownForm() {
    TKivCustomDropDown::CreateDropDownForm();
    if (!FWatchAppearance) return;   // still inside the base constructor
    if (!FPanelCtrl) {
        FPanelCtrl = new TPanel(this);
        FPanelCtrl->SetParent(FDropDownForm);
        FPanelCtrl->SetBorderWidth(0);
        FPanelCtrl->SetBevelInner(bvNone);
        FPanelCtrl->SetBevelOuter(bvNone);
    }
    FPanelCtrl->SetBounds(0, 0, FPanelCtrl->Width(), 180);
    if (!FKivWatch) {
        FKivWatch = new TKivWatch(this);
        FKivWatch->SetParent(FPanelCtrl);
        FKivWatch->SetTabStop(true);   // the clock takes the popup's keys
    }
    FKivWatch->SetAlign(alClient);
    FKivWatch->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) { PopupKeyDown(Key, Shift); };
    FFocusControl = FKivWatch;
    SetControl(FPanelCtrl);
    FDropDownForm->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) { PopupKeyDown(Key, Shift); };
}

void TKivTimePickerDropDown::BeforeDropDown() {
    TKivCustomDropDown::BeforeDropDown();
    FPanelCtrl->SetBounds(0, 0, 170, 170);
    FDropDownForm->SetWidth(FDropDownForm->Width() + 1);
    FDropDownForm->SetWidth(FDropDownForm->Width() - 1);
    FDropDownForm->CancelOnDeActivate = false;   // a click elsewhere keeps the clock's time
    FPanelCtrl->SetColor(DropDownColor);
    FKivWatch->Appearance()->Assign(FWatchAppearance.get());
    FKivWatch->Settings()->Assign(FWatchSettings.get());
    FKivWatch->SetShowAMPM(ShowWatchAMPM);
    FKivWatch->SetShowNumbers(ShowWatchNumbers);
    FKivWatch->Animation = Animation;
    FKivWatch->AnimationFactor = AnimationFactor;
    FKivWatch->OnChange = nullptr;
    if (!FWatchSettings->Auto()) FKivWatch->SetTime(FTime);
    FKivWatch->OnChange = [this](TObject*) { WatchChanged(); };
    if (ShowTimePicker) {
        if (!FDateTimePicker) {
            FDateTimePicker = new TDateTimePicker(this);
            FDateTimePicker->SetParent(FPanelCtrl);
            FDateTimePicker->SetKind(dtkTime);
        }
        FDateTimePicker->OnChange = nullptr;
        FDateTimePicker->SetAlign(alBottom);
        FDateTimePicker->SetVisible(true);
        FDateTimePicker->SetTime(FTime);
        FDateTimePicker->BringToFront();
        FDateTimePicker->OnChange = [this](TObject*) { PickerChanged(); };
        FDateTimePicker->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) { DropDownControlKeyDown(Key, Shift); };
        FDateTimePicker->OnKeyUp = [this](TObject*, WORD& Key, TShiftState Shift) { DropDownControlKeyUp(Key, Shift); };
        FDateTimePicker->OnKeyPress = [this](TObject*, Char& Key) { DropDownControlKeyPress(Key); };
        FDateTimePicker->SetFormat(FShowSeconds ? u"HH:mm:ss" : u"HH:mm");
        FPanelCtrl->SetHeight(170 + FDateTimePicker->Height());
    } else if (FDateTimePicker) {
        FDateTimePicker->SetVisible(false);
    }
    FOpenTime = FTime;
}

TDateTime TKivTimePickerDropDown::ClockTime() const {
    // In automatic mode the clock shows the running time: that is the time it gives back.
    return FKivWatch ? FKivWatch->GetDisplayTime() : FTime;
}

void TKivTimePickerDropDown::DoHideDropDown(bool Cancelled) {
    const bool Open = FDropDownForm && FDropDownForm->Visible();
    TKivCustomDropDown::DoHideDropDown(Cancelled);
    if (!Open) return;
    if (Cancelled) {
        // The time of the opening comes back, whatever the text had been written with.
        SetTime(FOpenTime);
        if (FKivWatch) FKivWatch->SetTime(FTime);
    } else {
        SetTime(ClockTime());
    }
}

void TKivTimePickerDropDown::DropDownFormHide() {
    TKivCustomDropDown::DropDownFormHide();
    if (FKivWatch) SetTime(ClockTime());
}

void TKivTimePickerDropDown::WatchChanged() {
    if (FDateTimePicker && ShowTimePicker && FDateTimePicker->Time() != FKivWatch->Time()) {
        FDateTimePicker->SetTime(FKivWatch->Time());
        if (OnTimeChange) OnTimeChange(this);
    }
    SetTime(FKivWatch->Time());
}

void TKivTimePickerDropDown::PickerChanged() {
    if (FDateTimePicker && FKivWatch && !FWatchSettings->Auto()) {
        const TDateTime T = FDateTimePicker->Time();
        FKivWatch->SetTime(T - std::floor(T));
    }
}

void TKivTimePickerDropDown::PopupKeyDown(WORD& Key, TShiftState Shift) {
    const bool Alt = Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0;
    const bool Stepping = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (!Stepping || Alt) TKivCustomDropDown::DropDownControlKeyDown(Key, Shift);
    if (FDropDownForm && FDropDownForm->Visible() && FKivWatch && !Alt) FKivWatch->HandleKey(Key);
}

void TKivTimePickerDropDown::DropDownControlKeyDown(WORD& Key, TShiftState Shift) {
    const bool Alt = Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0;
    const bool Stepping = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (!Stepping || Alt) TKivCustomDropDown::DropDownControlKeyDown(Key, Shift);
}

void TKivTimePickerDropDown::DropDownControlKeyUp(WORD& Key, TShiftState Shift) {
    const bool Alt = Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0;
    const bool Stepping = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (!Stepping || Alt) TKivCustomDropDown::DropDownControlKeyUp(Key, Shift);
}

// ---- the edit

void TKivTimePickerDropDown::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN && !FInKeyMessage) {
        // The field stepping comes first: the edit's own key handling takes every key while the
        // edit is not typed into.
        WORD Key = WORD(Message.WParam);
        TShiftState Shift;
        if (GetKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
        if (GetKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
        if (GetKeyState(VK_MENU) < 0) Shift.Include(ssAlt);
        StepField(Key, Shift);
        FInKeyMessage = true;
        TKivCustomDropDown::DispatchMessage(Message);
        FInKeyMessage = false;
        return;
    }
    TKivCustomDropDown::DispatchMessage(Message);
}

void TKivTimePickerDropDown::KeyDown(WORD& Key, TShiftState Shift) {
    TKivCustomDropDown::KeyDown(Key, Shift);
    if (!FInKeyMessage) StepField(Key, Shift);   // a caller outside the edit's own messages
}

bool TKivTimePickerDropDown::StepField(WORD Key, TShiftState Shift) {
    if (Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0 || Shift.Contains(ssCtrl)) return false;
    if (Key != VK_UP && Key != VK_DOWN) return false;
    if (DroppedDown()) return false;
    String T = RawText();
    const int Caret = HandleAllocated() ? SelStart() : 0;
    int P = Caret;
    const Char S = GetTimeSeparator();
    int Part = 0;
    const size_t First = T.find(S);
    if (First == String::npos || int(First) + 1 > P) {
        Part = 0;
    } else {
        P -= int(First) + 1;
        T = T.substr(First + 1);
        const size_t Next = T.find(S);
        Part = (Next != String::npos && int(Next) + 1 > P) || !FShowSeconds ? 1 : 2;
    }
    Word H, M, Sec, Ms;
    DecodeTime(FTime, H, M, Sec, Ms);
    const int Old = Part == 0 ? H : Part == 1 ? M : Sec;
    const int Limit = Part == 0 ? 24 : 60;
    // Up lowers and Down raises the field, wrapping within it.
    int V = Key == VK_UP ? Old - 1 : Old + 1;
    if (V < 0) V = Limit - 1;
    if (V >= Limit) V = 0;
    ChangePart(Part, V);
    if (HandleAllocated()) SendMessageW(FHandle, EM_SETSEL, WPARAM(Caret), LPARAM(Caret));
    return true;
}

void TKivTimePickerDropDown::ChangePart(int Part, int Value) {
    Word H, M, S, Ms;
    DecodeTime(FTime, H, M, S, Ms);
    const int Old = Part == 0 ? H : Part == 1 ? M : S;
    if (Value == Old || Value >= (Part == 0 ? 24 : 60)) return;
    TDateTime T = 0;
    if (!TryEncodeTime(Part == 0 ? Word(Value) : H, Part == 1 ? Word(Value) : M, Part == 2 ? Word(Value) : S, Ms, T))
        return;
    SetTime(T);
    if (OnTimeChange) OnTimeChange(this);
}

void TKivTimePickerDropDown::Change() {
    TKivCustomDropDown::Change();
    if (!FInternalCall) ParseText();
}

void TKivTimePickerDropDown::ParseText() {
    const String Text = RawText();
    const String Trimmed = Trim(Text);
    if (Text.empty() || int(Trimmed.size()) != (FShowSeconds ? 8 : 5)) return;
    const Char S = GetTimeSeparator();
    const size_t First = Trimmed.find(S);
    if (First == String::npos) return;
    const String Rest = Trim(Trimmed.substr(First + 1));
    const size_t Second = Rest.find(S);
    if ((Second != String::npos) != FShowSeconds) return;
    if (Second != String::npos && Rest.find(S, Second + 1) != String::npos) return;
    int H = 0, M = 0, Sec = 0;
    // Leading blanks stand for an optional digit; a blank after a digit is a field not typed to its end.
    auto Field = [](String F) {
        while (!F.empty() && F[0] == u' ') F.erase(0, 1);
        return F;
    };
    if (!ReadField(Field(Trimmed.substr(0, First)), H)) return;
    if (!ReadField(Field(FShowSeconds ? Rest.substr(0, Second) : Rest), M)) return;
    if (FShowSeconds && !ReadField(Field(Rest.substr(Second + 1)), Sec)) return;
    // A time that does not exist (hour 24 and on, minute or second 60 and on) is refused: the
    // value stays as it was.
    TDateTime T = 0;
    if (!TryEncodeTime(Word(H), Word(M), Word(Sec), 0, T)) return;
    FTime = T;
    const String Formatted = FormatTimeText(H, M, Sec);
    if (Formatted != Text && M == 0 && Sec == 0) {
        FInternalCall = true;
        SetRawText(Formatted);
        FInternalCall = false;
    }
}
