// The calculator dropdown: the display is the edit's text; operators are evaluated strictly left
// to right; keys work from the keypad, from the closed edit and from the open popup.
#include "dropdowns/KivCalculatorDropDown.h"
#include <cmath>
#include "editors/KivEdit.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/FormatSettings.h"
#include "host/win/Windows.h"

namespace {
bool IsDigitChar(Char C) { return C >= u'0' && C <= u'9'; }
String GeneralText(long double V) { return FloatToStrF(V, ffGeneral, 15, 0); }
}  // namespace

TKivCalculatorDropdown::TKivCalculatorDropdown(TComponent* AOwner)
    : TKivCustomDropDown(AOwner), FCalcButtonAppearance(std::make_unique<TButtonAppearance>()) {
    ApplyCalcStyle();   // the base constructor's style call reached only the base's colours
    DropDownColor = clWhite;
    SetDropDownWidth(230);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    SetEditType(etFloat);
    FPrevop = -1;
    SetPrecision(2);
    FDecim = 0;
    FCalcClosed = true;
    FMVal = 0;
    SetModifiedState(false);
    CreateDropDownForm();   // the keypad goes into the popup the base made
}

TKivCalculatorDropdown::~TKivCalculatorDropdown() = default;

void TKivCalculatorDropdown::SetComponentStyle(TQarnStyle AStyle) {
    TKivCustomDropDown::SetComponentStyle(AStyle);
    if (FCalcButtonAppearance) ApplyCalcStyle();
}

void TKivCalculatorDropdown::ApplyCalcStyle() {
    TKivButtonAppearance* B = ButtonAppearance();
    TButtonAppearance* A = FCalcButtonAppearance.get();
    A->SetBorderColor(B->BorderColor());
    A->SetBorderColorHot(B->BorderColorHot());
    A->SetBorderColorDown(B->BorderColorDown());
    A->SetColor(B->Color());
    A->SetColorTo(B->ColorTo());
    A->SetColorDown(B->ColorDown());
    A->SetColorDownTo(B->ColorDownTo());
    A->SetColorHot(B->ColorHot());
    A->SetColorHotTo(B->ColorHotTo());
    const TQarnStyle S = GetComponentStyle();
    if (S == tsOffice2010Blue || S == tsOffice2010Silver || S == tsOffice2010Black) {
        A->SetGlowColorHot(B->ColorHot());
        A->SetGlowColorDown(B->ColorHot());
    } else {
        A->SetGlowColorDown(0xD5C244);
        A->SetGlowColorHot(B->ColorDownTo());
    }
}

void TKivCalculatorDropdown::CreateDropDownForm() {
    TKivCustomDropDown::CreateDropDownForm();
    if (!FCalcButtonAppearance) return;   // still inside the base constructor
    if (!FButtonPanel) {
        FButtonPanel = new TCustomButtonPanel(this);
        FButtonPanel->SetParent(FDropDownForm);
        FButtonPanel->Host = this;
        FButtonPanel->SetHeight(150);
        FButtonPanel->CreateButtons();
    }
    FButtonPanel->OnButtonClick = [this](TObject* Sender, int Index) { CalcButtonClick(Sender, Index); };
    FFocusControl = FButtonPanel;
    SetControl(FButtonPanel);
    // Keys that reach the popup itself go the same way as the keypad's.
    FDropDownForm->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) { PopupKeyDown(Key, Shift); };
    FDropDownForm->OnKeyPress = [this](TObject*, Char& Key) { DropDownControlKeyPress(Key); };
}

void TKivCalculatorDropdown::BeforeDropDown() {
    TKivCustomDropDown::BeforeDropDown();
    FDropDownForm->CancelOnDeActivate = false;   // a click elsewhere keeps the calculated value
    if (FButtonPanel) {
        FButtonPanel->ButtonAppearance()->Assign(FCalcButtonAppearance.get());
        FButtonPanel->SetColor(DropDownColor);
        FButtonPanel->ArrangeButtons();
    }
    FNewval = true;
    FDecim = 0;
    FCalcClosed = false;
    FOpenPrevval = FPrevval;
    FOpenPrevop = FPrevop;
    FOpenModified = GetModifiedState();
}

void TKivCalculatorDropdown::DoHideDropDown(bool Cancelled) {
    const bool Open = FDropDownForm && FDropDownForm->Visible();
    TKivCustomDropDown::DoHideDropDown(Cancelled);
    // A cancel puts back the display (the base does that) and the calculation that was pending.
    if (Open && Cancelled) {
        FPrevval = FOpenPrevval;
        FPrevop = FOpenPrevop;
        FNewval = true;
        SetModifiedState(FOpenModified);
    }
}

bool TKivCalculatorDropdown::PopupShowing() const {
    return !FCalcClosed && FDropDownForm && FDropDownForm->Visible();
}

void TKivCalculatorDropdown::Caret(int Pos) {
    if (HandleAllocated()) SendMessageW(FHandle, EM_SETSEL, WPARAM(Pos), LPARAM(Pos));
}

// ---- value

long double TKivCalculatorDropdown::Value() {
    if (GetText().empty()) SetText(u"0");
    return TextToFloat(GetText());
}

void TKivCalculatorDropdown::SetValue(long double V) { SetText(GeneralText(V)); }

void TKivCalculatorDropdown::SetShowThousandSeparator(bool Value) {
    if (FShowThousandSeparator == Value) return;
    FShowThousandSeparator = Value;
    SetEditType(Value ? etMoney : etFloat);
    SetFloatValue(GetFloatValue());
}

long double TKivCalculatorDropdown::DisplayValue() {
    const String T = GetText();
    if (T.empty() || T == u"Error") SetText(u"0");
    return TextToFloat(GetText());
}

bool TKivCalculatorDropdown::ReadDisplayNumber(long double& V) const {
    return TryStrToFloat(StripThousandSeparators(GetText()), V, FormatSettings);
}

// ---- operations

void TKivCalculatorDropdown::DoCalc() {
    const long double X = DisplayValue();
    switch (FPrevop) {
        case 0: FPrevval += X; break;
        case 1: FPrevval *= X; break;
        case 2: FPrevval -= X; break;
        case 3:
            if (X == 0) {
                FPrevval = 0;
                SetText(u"Error");
                return;
            }
            FPrevval /= X;
            break;
        default: FPrevval = X; break;
    }
    // An overflow leaves no usable running value.
    if (!std::isfinite(double(FPrevval))) FPrevval = 0;
    SetFloatValue(double(FPrevval));
    FNewval = true;
}

void TKivCalculatorDropdown::DoAdd() {
    DoCalc();
    FPrevop = 0;
}
void TKivCalculatorDropdown::DoSubtract() {
    DoCalc();
    FPrevop = 2;
}
void TKivCalculatorDropdown::DoMultiply() {
    DoCalc();
    FPrevop = 1;
}
void TKivCalculatorDropdown::DoDivide() {
    DoCalc();
    FPrevop = 3;
}

void TKivCalculatorDropdown::DoEquals() {
    DoCalc();
    if (GetText().empty()) SetText(u"0");
    FPrevop = -1;
    if (GetText() != u"Error") FPrevval = DisplayValue();
}

void TKivCalculatorDropdown::DoPercent() {
    const long double X = DisplayValue();
    SetText(GeneralText(FPrevval * X / 100));
}

void TKivCalculatorDropdown::ClearAll() {
    SetText(u"0");
    FPrevval = 0;
    FPrevop = -1;
}

void TKivCalculatorDropdown::DigitClick(int Digit) {
    long double V = GetFloatValue();
    // A digit extends the number away from zero, on either side of it.
    const bool Negative = !GetText().empty() && GetText()[0] == u'-';
    const int Sign = Negative ? -1 : 1;
    if ((V == 0 && FDecim == 0) || FNewval) {
        SetText(String(Negative && !FNewval ? u"-" : u"") + Char(u'0' + Digit));
        FNewval = false;
    } else if (FDecim > 0) {
        V += Sign * (long double)Digit / (long double)FDecim;
        FDecim *= 10;
        SetFloatValue(V);
    } else {
        V = V * 10 + Sign * Digit;
        SetFloatValue(V);
    }
}

void TKivCalculatorDropdown::CalcButtonClick(TObject*, int Index) {
    if (!FButtonPanel || Index < 0 || Index >= FButtonPanel->Buttons()->Count()) return;
    BeforeCalcInput();
    const int Tag = FButtonPanel->Buttons()->Items(Index)->Tag;
    if ((Tag >= 10 && Tag <= 14) || (Tag >= 16 && Tag <= 18)) FDecim = 0;
    const bool Entry = (Tag >= 0 && Tag <= 9) || Tag == 14 || Tag == 15;
    if (Entry && MaxLength() > 0 && int(GetText().size()) == MaxLength()) return;
    const Char DS = FormatSettings.DecimalSeparator;
    switch (Tag) {
        case 10: DoAdd(); break;
        case 11: DoSubtract(); break;
        case 12: DoMultiply(); break;
        case 13: DoDivide(); break;
        case 14: {
            String T = GetText();
            if (T.find(u'-') != String::npos) T.erase(0, 1);
            else T = u"-" + T;
            SetText(T);
            break;
        }
        case 15:
            if (GetText().find(DS) == String::npos) SetText(GetText() + DS);
            FDecim = 10;
            if (FNewval) SetText(u"0");
            FNewval = false;
            break;
        case 16: case 30: case 32: ClearAll(); break;
        case 17: DoEquals(); break;
        case 18: DoPercent(); break;
        case 31:
            if (FPrevop == -1) {
                String S = FloatToStr(GetFloatValue());
                if (!S.empty()) S.pop_back();
                SetText(S);
            }
            break;
        case 33: FMVal = 0; break;
        case 34: SetFloatValue(FMVal); break;
        case 35: case 36: {
            // A display that is no number (such as "Error") leaves the memory as it is.
            long double V = 0;
            if (ReadDisplayNumber(V)) FMVal = Tag == 35 ? V : FMVal + V;
            break;
        }
        case 37: {
            const long double V = GetFloatValue();
            if (V < 0) SetText(u"Error");
            else SetFloatValue(std::sqrt(V));
            break;
        }
        case 38: {
            const long double V = GetFloatValue();
            if (V == 0) SetText(u"Error");
            else SetFloatValue(1 / V);
            break;
        }
        default:
            if (Tag >= 0 && Tag <= 9) DigitClick(Tag);
            break;
    }
    SetModifiedState(true);
}

// ---- keys

void TKivCalculatorDropdown::KeyPress(Char& Key) {
    if (!FInKeyPress) {
        // Called from outside the edit's own character handling (the grid's calculator editor).
        FInKeyPress = true;
        TMessage M{};
        M.Msg = WM_CHAR;
        M.WParam = WPARAM(Key);
        DispatchMessage(M);
        FInKeyPress = false;
        Key = 0;
        return;
    }
    TKivCustomDropDown::KeyPress(Key);
}

void TKivCalculatorDropdown::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_CHAR) {
        Char Key = Char(Message.WParam);
        const Char DS = FormatSettings.DecimalSeparator, TS = FormatSettings.ThousandSeparator;
        if (!PopupShowing()) {
            switch (Key) {
                case 13: case u'=': DoEquals(); break;
                case u'%': DoPercent(); break;
                case u'*': DoMultiply(); break;
                case u'+': DoAdd(); break;
                case u'-': DoSubtract(); break;
                case u'/': DoDivide(); break;
                case u'C': case u'c':
                    SetText(u"0");
                    FNewval = true;
                    FPrevop = -1;
                    break;
                default: break;
            }
        }
        if (!(IsDigitChar(Key) || Key == DS || Key == 8 || Key == u'-')) Key = 0;
        const String Now = GetText();
        if (Key != 0 && IsDigitChar(Key) && (Now == u"0" || FNewval)) {
            SetText(String(1, Key));
            Caret(int(Prefix().size()) + 1);
            FNewval = false;
            Key = 0;
        } else if (Key == 8 && Now.size() == 1) {
            SetText(u"0");
            Caret(int(Prefix().size()) + 1);
            Key = 0;
        }
        if (Key == TS || (Key == DS && Now.find(DS) != String::npos)) Key = 0;
        if (Key == 0) {
            Message.Result = 0;
            return;
        }
        Message.WParam = WPARAM(Key);
        const bool Was = FInKeyPress;
        FInKeyPress = true;
        TKivCustomDropDown::DispatchMessage(Message);
        FInKeyPress = Was;
        return;
    }
    TKivCustomDropDown::DispatchMessage(Message);
    if ((Message.Msg == WM_KEYDOWN) && Message.WParam == VK_DELETE) {
        // What Delete leaves of "Error" (a display without a digit) reads as 0.
        const String T = GetText();
        if (T.empty() || T == u"Error" || T.find_first_of(u"0123456789") == String::npos) SetText(u"0");
    }
}

void TKivCalculatorDropdown::CalcKeyPress(Char Key) {
    BeforeCalcInput();
    const Char DS = FormatSettings.DecimalSeparator;
    if (Key == DS && GetText().find(DS) == String::npos) SetText(GetText() + DS);
    if (IsDigitChar(Key) && MaxLength() > 0 && int(GetText().size()) == MaxLength()) return;
    switch (Key) {
        case u'%': DoPercent(); break;
        case u'*': DoMultiply(); break;
        case u'+': DoAdd(); break;
        case u'-': DoSubtract(); break;
        case u'/': DoDivide(); break;
        case u'=': DoEquals(); break;
        case u'C': case u'c':
            SetText(u"0");
            FPrevval = 0;
            FNewval = true;
            FPrevop = -1;
            break;
        default:
            if (IsDigitChar(Key)) FNewval = false;
            break;
    }
}

void TKivCalculatorDropdown::PopupKeyDown(WORD& Key, TShiftState Shift) {
    if (!DroppedDown()) return;
    switch (Key) {
        case VK_RETURN:
            BeforeCalcInput();
            DoEquals();
            DoHideDropDown(false);
            Key = 0;
            return;
        case VK_ESCAPE:
            DoHideDropDown(true);
            Key = 0;
            return;
        case VK_TAB: case VK_F4:
            DoHideDropDown(false);
            Key = 0;
            return;
        case VK_BACK: {
            // The last digit of the number comes off (taking the last character of the formatted
            // text would only be put back by the formatting).
            String S = GetText() == u"Error" ? String(u"0") : FloatToStr(GetFloatValue());
            if (!S.empty()) S.pop_back();
            SetText(S.empty() || S == u"-" ? String(u"0") : S);
            FNewval = false;
            Key = 0;
            return;
        }
        default: TKivCustomDropDown::DropDownControlKeyDown(Key, Shift); return;
    }
}

void TKivCalculatorDropdown::DropDownControlKeyDown(WORD& Key, TShiftState Shift) { PopupKeyDown(Key, Shift); }

void TKivCalculatorDropdown::DropDownControlKeyPress(Char& Key) {
    // Return, Escape, Tab and Backspace did their work as key downs.
    if (!DroppedDown() || Key == 13 || Key == 27 || Key == 9 || Key == 8) return;
    TKivCustomDropDown::DropDownControlKeyPress(Key);
    CalcKeyPress(Key);
}
