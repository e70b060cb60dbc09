// The dropdown edit's value side: text with prefix and suffix, edit types and number formats,
// the modified state, focus entry and exit, and the layout of the edit beside its button.
#include "dropdowns/KivDropDown.h"
#include <algorithm>
#include <cmath>
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Strings.h"

TKivCustomDropDown::TKivCustomDropDown(TComponent* AOwner)
    : TCustomMaskEdit(AOwner),
      FHeaderAppearance(std::make_unique<THeaderAppearance>(this)),
      FFooterAppearance(std::make_unique<TFooterAppearance>(this)),
      FButtonAppearance(std::make_unique<TKivButtonAppearance>()) {
    SetBounds(FLeft, FTop, 200, 21);
    FControlStyle.Exclude(csSetCaption);
    SetTabStop(true);
    if (!FComponentState.Contains(csDesigning)) CreateDropDownForm();
    FButton = new TDropDownEditButton(this);
    FButton->FocusControl = this;
    FButton->FBWidth = FDropDownButtonWidth;
    FButton->SetParent(this);
    FButton->OnClick = [this](TObject*) { DoDropDownClick(); };
    SetText(u"");
    auto Reinit = [this](TObject*) { OnAppearanceChange(); };
    FHeaderAppearance->OnChange = Reinit;
    FHeaderAppearance->OnButtonsChanged = Reinit;
    FFooterAppearance->OnChange = Reinit;
    FFooterAppearance->OnButtonsChanged = Reinit;
    SetSelectionColorStyle(scOffice2007);
    SetComponentStyle(tsOffice2007Luna);
}

TKivCustomDropDown::~TKivCustomDropDown() {
    FDroppedDown = false;
    if (FControl) FControl = nullptr;
    delete FDropDownForm;
    FDropDownForm = nullptr;
}

void TKivCustomDropDown::OnAppearanceChange() {
    if (FDropDownForm && FDroppedDown) FDropDownForm->InitializeAndUpdate();
}

// ---- value

String TKivCustomDropDown::GetText() const {
    String S = GetTextValue();
    if (!FPrefix.empty() && S.compare(0, FPrefix.size(), FPrefix) == 0) S.erase(0, FPrefix.size());
    if (!FSuffix.empty()) S.erase(S.size() >= FSuffix.size() ? S.size() - FSuffix.size() : 0);
    return S;
}

void TKivCustomDropDown::SetText(const String& AValue) {
    String Value = AValue;
    const bool Numeric = FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney || FEditType == etHex;
    if (Value.empty() && Numeric) Value = u"0";
    if (FPrecision > 0 && !Value.empty() && Value != u"Error") {
        if (FEditType == etMoney) Value = FloatToStrF(TextToFloat(Value), ffNumber, 18, FPrecision);
        else if (FEditType == etFloat) Value = FloatToStrF(TextToFloat(Value), ffFixed, 18, FPrecision);
    }
    if (FEditType == etHex) Value = AnsiUpperCase(Value);
    WriteRawText(FPrefix + Value + FSuffix);
    SetModifiedState(false);
}

void TKivCustomDropDown::WriteRawText(const String& Value) {
    const bool Changes = RawText() != Value;
    TCustomMaskEdit::SetTextValue(Value);
    // Without a window no change notification comes: the change is reported here instead.
    if (Changes && !HandleAllocated()) Change();
}

void TKivCustomDropDown::SetRawText(const String& Value) { WriteRawText(Value); }

void TKivCustomDropDown::SetPrefix(const String& V) {
    const String Value = GetText();
    FPrefix = V;
    SetRawText(FPrefix + Value + FSuffix);
}

void TKivCustomDropDown::SetSuffix(const String& V) {
    const String Value = GetText();
    FSuffix = V;
    SetRawText(FPrefix + Value + FSuffix);
}

void TKivCustomDropDown::SetEditType(TDropDownEditType Value) {
    if (FEditType == Value) return;
    FEditType = Value;
    SetPasswordChar(Value == etPassword ? u'*' : Char(0));
    const int K = GetNumberKind(GetText());
    if (Value == etNumeric && K != 0) SetIntValue(0);
    else if ((Value == etFloat || Value == etMoney) && K > 1) SetFloatValue(0);
    else if (Value == etHex && K != 0 && K != 5) SetIntValue(0);
}

void TKivCustomDropDown::SetPrecision(int Value) {
    if (FPrecision == Value) return;
    if (FEditType != etString && FEditType != etFloat && FEditType != etMoney) return;
    FPrecision = Value;
    // A plain text keeps its words: only a number is re-written with the new decimals.
    if (FEditType == etString && GetNumberKind(GetText()) > 1) return;
    if (GetNumberKind(GetText()) > 1) SetFloatValue(0);
    else SetFloatValue(GetFloatValue());
}

long double TKivCustomDropDown::GetFloatValue() const {
    const String V = GetText();
    switch (FEditType) {
        case etString: {
            long double R = 0;
            try {
                size_t Used = 0;
                R = std::stold(StringToUtf8(V), &Used);
            } catch (...) {
                R = 0;
            }
            return R;
        }
        case etNumeric: case etFloat:
            if (V.empty() || V == u"Error" || V == u"-") return 0;
            return TextToFloat(V);
        case etMoney: {
            if (V.empty()) return 0;
            String S = StripThousandSeparators(V);
            if (!S.empty() && S.back() == GetDecimalSeparator()) S.pop_back();
            if (S.empty() || S == u"-") return 0;
            return TextToFloat(S);
        }
        case etHex: return V.empty() ? 0 : HexToInt(V);
        default: return 0;
    }
}

void TKivCustomDropDown::SetFloatValue(long double X) {
    const auto General = [X] { return FloatToStrF(X, ffGeneral, 15, 0); };
    switch (FEditType) {
        case etString: case etFloat:
            SetText(FPrecision < 0 ? General() : FloatToStrF(X, ffFixed, 18, FPrecision));
            break;
        case etNumeric: SetText(FPrecision < 0 ? General() : FloatToStrF(X, ffNumber, 18, FPrecision)); break;
        case etMoney:
            SetText(FPrecision < 0 ? General() : FloatToStrF(X, ffFixed, 18, FPrecision));
            UpdateMoneySeparators();
            break;
        case etHex: SetText(IntToHex(int64_t(X), 0)); break;
        default: break;
    }
    SetModifiedState(true);
}

void TKivCustomDropDown::SetIntValue(int N) {
    switch (FEditType) {
        case etNumeric: case etFloat: SetText(IntToStr(N)); break;
        case etMoney: SetText(IntToStr(N)); UpdateMoneySeparators(); break;
        case etHex: SetText(IntToHex(N, 0)); break;
        default: break;
    }
    SetModifiedState(true);
}

void TKivCustomDropDown::UpdateMoneySeparators() {
    String V = GetText();
    if (V.empty()) return;
    const int L0 = int(V.size());
    const int C = HandleAllocated() ? SelStart() : 0;
    String Sign;
    if (V[0] == u'-') {
        Sign = u"-";
        V.erase(0, 1);
    }
    String Frac;
    const size_t D = V.find(GetDecimalSeparator());
    if (D != String::npos) Frac = V.substr(D, 255);
    const long double N = std::floor(std::fabs(GetFloatValue()));
    String Int = FloatToStrF(N, AutoThousandSeparator ? ffNumber : ffFixed, 18, 0);
    const String NewRaw = FPrefix + Sign + Int + Frac + FSuffix;
    if (NewRaw != RawText()) {
        FBlockChange = true;
        SetRawText(NewRaw);
        FBlockChange = false;
    }
    if (HandleAllocated()) SetSel(C + int(Sign.size() + Int.size() + Frac.size()) - L0, 0);
}

void TKivCustomDropDown::SetModifiedState(bool Value) {
    if (FComponentState.Contains(csLoading) || !FEditorEnabled || ReadOnly()) return;
    SetModified(Value);
    FIsModified = Value;
}

void TKivCustomDropDown::SetEditorEnabled(bool Value) {
    FEditorEnabled = Value;
    if (Value) FControlStyle.Include(csDoubleClicks);
    else FControlStyle.Exclude(csDoubleClicks);
}

void TKivCustomDropDown::SetSel(int Start, int Len) {
    if (HandleAllocated()) SendMessageW(FHandle, EM_SETSEL, WPARAM(Start), LPARAM(Start + Len));
}

void TKivCustomDropDown::SelectAll() {
    const int P = int(FPrefix.size());
    SetSel(P, int(GetText().size()));
}

String TKivCustomDropDown::SelText() {
    const String Raw = RawText();
    const int Start = std::clamp(SelStart(), 0, int(Raw.size()));
    return Raw.substr(size_t(Start), size_t(std::clamp(SelLength(), 0, int(Raw.size()) - Start)));
}

void TKivCustomDropDown::SelectAfterDecimal() {
    const String V = GetText();
    const size_t D = V.find(GetDecimalSeparator());
    SetSel(int(FPrefix.size()) + (D == String::npos ? 0 : int(D) + 1), 0);
}

void TKivCustomDropDown::SelectBeforeDecimal() {
    const String V = GetText();
    const size_t D = V.find(GetDecimalSeparator());
    SetSel(int(FPrefix.size()) + (D == String::npos ? 0 : int(D)), 0);
}

String TKivCustomDropDown::Version() const {
    const unsigned V = unsigned(GetVersionNr());
    return IntToStr(V >> 24) + u"." + IntToStr((V >> 16) & 0xFF) + u"." + IntToStr((V >> 8) & 0xFF) + u"." +
           IntToStr(V & 0xFF);
}

void TKivCustomDropDown::FocusLost() {
    const bool Modified = FIsModified;
    const String V = GetText();
    if (FPrecision > 0 && (FEditType == etFloat || FEditType == etMoney) && (!V.empty() || !AllowNumericNullValue)) {
        SetFloatValue(GetFloatValue());
        SetModifiedState(Modified);
    } else if (FEditType == etNumeric && V.empty() && !AllowNumericNullValue) {
        SetText(u"0");
    } else if ((FEditType == etFloat || FEditType == etMoney) && V.empty() && !AllowNumericNullValue) {
        SetFloatValue(0);
    }
}

void TKivCustomDropDown::Change() {
    TCustomMaskEdit::Change();
}

// ---- layout beside the button

void TKivCustomDropDown::CreateParams(TCreateParams& Params) {
    TCustomMaskEdit::CreateParams(Params);
    Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
}

void TKivCustomDropDown::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    ResizeControl();
}

void TKivCustomDropDown::Loaded() {
    TCustomMaskEdit::Loaded();
    if (FButton) FButton->SetEnabled(Enabled());
}

void TKivCustomDropDown::SetEditRect() {
    if (!HandleAllocated()) return;
    const bool NoBorder = BorderStyle() == bsNone;
    TRect R(NoBorder ? 2 : 1, NoBorder ? 3 : 1, ClientWidth() - (FButton ? FButton->Width() : 0) - 3,
            ClientHeight() + 1);
    FEditRect = R;
    SendMessageW(FHandle, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

int TKivCustomDropDown::GetMinHeight() {
    HDC DC = GetDC(nullptr);
    TEXTMETRIC Sys{}, Own{};
    GetTextMetrics(DC, &Sys);
    HGDIOBJ Old = SelectObject(DC, Font()->Handle());
    GetTextMetrics(DC, &Own);
    SelectObject(DC, Old);
    ReleaseDC(nullptr, DC);
    return Own.tmHeight + std::min(Sys.tmHeight, Own.tmHeight) / 4;
}

void TKivCustomDropDown::ResizeControl() {
    if (!HandleAllocated()) return;
    const int A = BorderStyle() == bsNone ? 2 : 4;
    if (Height() < GetMinHeight()) {
        SetHeight(GetMinHeight());
        return;
    }
    if (FButton) {
        const int Bw = FButton->FBWidth;
        if (BorderStyle() == bsSingle) FButton->SetBounds(Width() - Bw - A, 0, Bw, Height() - A);
        else FButton->SetBounds(Width() - Bw, 1, Bw, Height() - 2);
    }
    SetEditRect();
    Invalidate();
}

void TKivCustomDropDown::SetDropDownButtonWidth(int V) {
    if (V == FDropDownButtonWidth) return;
    FDropDownButtonWidth = V;
    if (FButton) FButton->FBWidth = V;
    ResizeControl();
}

void TKivCustomDropDown::SetDropDownWidth(int V) {
    if (V == FDropDownWidth) return;
    FDropDownWidth = V;
    FUserDropDownWidth = -1;
}

void TKivCustomDropDown::SetDropDownHeight(int V) {
    if (V == FDropDownHeight) return;
    FDropDownHeight = V;
    FUserDropDownHeight = -1;
}

void TKivCustomDropDown::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomMaskEdit::Notification(AComponent, Operation);
    if (Operation != opRemove || FComponentState.Contains(csDestroying)) return;
    if (AComponent == FControl) FControl = nullptr;
    if (AComponent == FFocusControl) FFocusControl = nullptr;
    if (AComponent == Images) Images = nullptr;
    if (AComponent == FDropDownForm) FDropDownForm = nullptr;
}
