// The spin edit: its text is the only store of the value, read and written in the form of the
// kind (integer, float, short date, time); stepping by the buttons and the keys, the character
// filter, and the edit's layout around its button pair.
#include <cmath>
#include "editors/KsgSpin.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateTime.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"

// Decimal digits, letter numbers and other numbers of the scripts in common use.
bool ksgspin::IsNumberChar(Char C) {
    static constexpr std::pair<Char, Char> Ranges[] = {
        {u'0', u'9'},       {0x00B2, 0x00B3},   {0x00B9, 0x00B9},   {0x00BC, 0x00BE},   {0x0660, 0x0669},
        {0x06F0, 0x06F9},   {0x07C0, 0x07C9},   {0x0966, 0x096F},   {0x09E6, 0x09EF},   {0x0A66, 0x0A6F},
        {0x0AE6, 0x0AEF},   {0x0B66, 0x0B6F},   {0x0BE6, 0x0BF2},   {0x0C66, 0x0C6F},   {0x0CE6, 0x0CEF},
        {0x0D66, 0x0D6F},   {0x0E50, 0x0E59},   {0x0ED0, 0x0ED9},   {0x0F20, 0x0F33},   {0x1040, 0x1049},
        {0x17E0, 0x17E9},   {0x1810, 0x1819},   {0x2070, 0x2070},   {0x2074, 0x2079},   {0x2080, 0x2089},
        {0x2150, 0x2189},   {0x2460, 0x249B},   {0x24EA, 0x24FF},   {0x2776, 0x2793},   {0x3007, 0x3007},
        {0x3021, 0x3029},   {0x3038, 0x303A},   {0x3192, 0x3195},   {0x3220, 0x3229},   {0x3248, 0x324F},
        {0x3251, 0x325F},   {0x3280, 0x3289},   {0x32B1, 0x32BF},   {0xA620, 0xA629},   {0xFF10, 0xFF19},
    };
    for (const auto& [Lo, Hi] : Ranges)
        if (C >= Lo && C <= Hi) return true;
    return false;
}

namespace {

// Position (1-based) of Sub in S after the first N characters; 0 when absent.
int PosAfter(Char Sub, const String& S, int N) {
    for (size_t I = size_t(std::max(N, 0)); I < S.size(); ++I)
        if (S[I] == Sub) return int(I) + 1;
    return 0;
}

// One calendar month later or earlier, the day limited to the target month, the time kept.
TDateTime AddMonths(TDateTime D, int N) {
    Word Y, M, Dd;
    DecodeDate(D, Y, M, Dd);
    int Months = int(Y) * 12 + (M - 1) + N;
    const Word NY = Word(Months / 12), NM = Word(Months % 12 + 1);
    const Word ND = std::min<Word>(Dd, DaysInAMonth(NY, NM));
    const double Time = std::fabs(D - std::trunc(D));
    const TDateTime Day = EncodeDate(NY, NM, ND);
    return Day >= 0 ? Day + Time : Day - Time;
}

// The same day and month in another year; 29 February becomes 28 February outside leap years.
TDateTime AddYears(int N, TDateTime D) {
    Word Y, M, Dd;
    DecodeDate(D, Y, M, Dd);
    const Word NY = Word(int(Y) + N);
    return EncodeDate(NY, M, std::min<Word>(Dd, DaysInAMonth(NY, M)));
}

}  // namespace

TKsgSpinEdit::TKsgSpinEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    FButton = new TKsgSpinButton(this);
    FButton->SetWidth(15);
    FButton->SetHeight(17);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    FButton->OnUpClick = [this](TObject* Sender) { UpClick(Sender); };
    FButton->OnDownClick = [this](TObject* Sender) { DownClick(Sender); };
    SetText(u"0");
    FControlStyle.Exclude(csSetCaption);
    SetTabStop(true);
}

TKsgSpinEdit::~TKsgSpinEdit() { FButton = nullptr; }

// ---- values

int TKsgSpinEdit::ClampInt(int V) const {
    if (MaxValue == MinValue) return V;
    return std::clamp(V, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
}

double TKsgSpinEdit::ClampFloat(double V) const {
    if (MaxFloatValue == MinFloatValue) return V;
    if (V <= MinFloatValue) return MinFloatValue;
    if (V >= MaxFloatValue) return MaxFloatValue;
    return V;
}

TDateTime TKsgSpinEdit::ClampDate(TDateTime V) const {
    if (MaxDateValue == MinDateValue) return V;
    if (V < MinDateValue) return MinDateValue;
    if (V > MaxDateValue) return MaxDateValue;
    return V;
}

bool TKsgSpinEdit::TryKindNumber(TKsgSpinType Kind, double& Out) {
    const String T = Trim(Text());
    switch (Kind) {
        case sptNormal: {
            int V = 0;
            if (!T.empty() && !TryStrToInt(T, V)) return false;
            Out = V;
            return true;
        }
        case sptFloat: return TryStrToFloat(T, Out);
        case sptDate: {
            if (T.empty() || T == u"0") {
                Out = Now();
                return true;
            }
            TDateTime D = 0;
            if (!TryStrToDate(T, D)) return false;
            Out = D;
            return true;
        }
        case sptTime: {
            TDateTime D = 0;
            if (!TryStrToTime(T, D)) return false;
            Out = D;
            return true;
        }
    }
    return false;
}

bool TKsgSpinEdit::TextIsValid() {
    double X = 0;
    return TryKindNumber(FSpinType, X);
}

int TKsgSpinEdit::GetValue() {
    double X = 0;
    return TryKindNumber(sptNormal, X) ? int(X) : MinValue;
}

void TKsgSpinEdit::SetValue(int Value) {
    SetText(IntToStr(ClampInt(Value)));
    if (!FEditorEnabled && HandleAllocated()) SelectAll();
}

double TKsgSpinEdit::GetFloatValue() {
    double X = 0;
    return TryKindNumber(sptFloat, X) ? X : MinFloatValue;
}

void TKsgSpinEdit::SetFloatValue(double Value) {
    const double C = ClampFloat(Value);
    SetText(FPrecision != 0 ? FloatToStrF(C, ffFixed, 15, FPrecision) : FloatToStrF(C, ffGeneral, 15, 0));
}

TDateTime TKsgSpinEdit::GetDateValue() {
    double X = 0;
    return TryKindNumber(sptDate, X) ? X : MinDateValue;
}

void TKsgSpinEdit::SetDateValue(TDateTime Value) {
    FDateValue = Value;
    if (FComponentState.Contains(csLoading)) return;
    FDateValue = ClampDate(Value);
    const int Caret = HandleAllocated() ? SelStart() : 0;
    SetText(DateToStr(FDateValue));
    if (HandleAllocated()) SetSelStart(Caret);
}

String TKsgSpinEdit::TimeText(TDateTime T) const {
    return ShowSeconds ? TimeToStr(T) : FormatDateTime(u"h:nn", T);
}

TDateTime TKsgSpinEdit::GetTimeValue() {
    double X = 0;
    return TryKindNumber(sptTime, X) ? X : 0.0;
}

void TKsgSpinEdit::SetTimeValue(TDateTime Value) {
    FTimeValue = Value;
    if (FComponentState.Contains(csLoading)) return;
    FTimeValue = ClampDate(Value);
    const int Caret = HandleAllocated() ? SelStart() : 0;
    SetText(TimeText(FTimeValue));
    if (HandleAllocated()) SetSelStart(Caret);
}

void TKsgSpinEdit::SetSpinType(TKsgSpinType Value) {
    const TKsgSpinType Old = FSpinType;
    FSpinType = Value;
    // A value that does not read in the new kind is carried over as the number it was, so
    // switching kinds never silently replaces it by the lower bound.
    double Carried = 0;
    if (!TryKindNumber(Value, Carried) && Old != Value && TryKindNumber(Old, Carried)) {
        switch (Value) {
            case sptNormal: SetValue(int(std::lround(std::clamp(Carried, -2147483648.0, 2147483647.0)))); return;
            case sptFloat: SetFloatValue(Carried); return;
            case sptDate: SetDateValue(Carried); return;
            case sptTime: SetTimeValue(Carried - std::floor(Carried)); return;
        }
    }
    switch (Value) {
        case sptNormal: SetValue(GetValue()); break;
        case sptFloat: SetFloatValue(GetFloatValue()); break;
        case sptDate: SetDateValue(GetDateValue()); break;
        case sptTime: SetTimeValue(GetTimeValue()); break;
    }
}

void TKsgSpinEdit::SetPrecision(int Value) {
    FPrecision = Value;
    if (FSpinType == sptFloat) SetFloatValue(GetFloatValue());
}

// ---- stepping

void TKsgSpinEdit::IncrementValue(bool Page) {
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    switch (FSpinType) {
        case sptNormal: SetValue(int(std::clamp<int64_t>(int64_t(GetValue()) + Increment, INT32_MIN, INT32_MAX))); break;
        case sptFloat: SetFloatValue(GetFloatValue() + (Page ? IncrementFloatPage : IncrementFloat)); break;
        case sptDate: StepDate(1); break;
        case sptTime: StepTime(1); break;
    }
}

void TKsgSpinEdit::DecrementValue(bool Page) {
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    switch (FSpinType) {
        case sptNormal: SetValue(int(std::clamp<int64_t>(int64_t(GetValue()) - Increment, INT32_MIN, INT32_MAX))); break;
        case sptFloat: SetFloatValue(GetFloatValue() - (Page ? IncrementFloatPage : IncrementFloat)); break;
        case sptDate: StepDate(-1); break;
        case sptTime: StepTime(-1); break;
    }
}

void TKsgSpinEdit::StepDate(int Sign) {
    const String Fmt = UpperCase(FormatSettings.ShortDateFormat);
    const size_t MPos = Fmt.find(u'M'), DPos = Fmt.find(u'D');
    const int M = MPos == String::npos ? 0 : int(MPos) + 1, D = DPos == String::npos ? 0 : int(DPos) + 1;
    FUsDates = M < D;
    const String T = Text();
    const Char Sep = FormatSettings.DateSeparator;
    const int P1 = PosAfter(Sep, T, 0), P2 = P1 > 0 ? PosAfter(Sep, T, P1) : 0;
    const int C = HandleAllocated() ? SelStart() : 0;
    const int Part = C < P1 ? 1 : C < P2 ? 2 : 3;
    const TDateTime V = GetDateValue();
    const bool MonthPart = FUsDates ? Part == 1 : Part == 2;
    const bool DayPart = FUsDates ? Part == 2 : Part == 1;
    TDateTime R = V;
    try {
        if (MonthPart) R = AddMonths(V, Sign);
        else if (DayPart) R = V + Sign;
        else R = AddYears(Sign, V);
    } catch (const EConvertError&) {
        MessageBeep(0);   // beyond the calendar's years: the value stays
        return;
    }
    SetDateValue(R);
}

void TKsgSpinEdit::StepTime(int Sign) {
    const String T = Text();
    const Char Sep = FormatSettings.TimeSeparator;
    const int C = HandleAllocated() ? SelStart() : 0;
    const int Q1 = PosAfter(Sep, T, 0);
    int Seconds;
    if (C < Q1) {
        Seconds = IncrementHours * 3600;
    } else if (ShowSeconds) {
        const int Q2 = PosAfter(Sep, T, Q1);
        Seconds = C >= Q2 ? IncrementSeconds : IncrementMinutes * 60;
    } else {
        Seconds = IncrementMinutes * 60;
    }
    // Any increment steps by its length modulo a day, so no increment makes a step fail.
    double Step = std::fmod(double(Seconds) / 86400.0, 1.0);
    if (Step < 0) Step += 1.0;
    if (Sign > 0) {
        SetTimeValue(GetTimeValue() + Step);
        return;
    }
    double V = GetTimeValue() + 1.0 - Step;
    if (V > 1.0) V -= 1.0;
    SetTimeValue(V);
}

void TKsgSpinEdit::UpClick(TObject*) { IncrementValue(false); }
void TKsgSpinEdit::DownClick(TObject*) { DecrementValue(false); }
