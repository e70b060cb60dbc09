#include "host/vcl/data/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include "host/rtl/Strings.h"

namespace Data {

namespace {

// Reads exactly Count digits at I.
bool Digits(const String& S, size_t& I, int Count, int& Value) {
    Value = 0;
    for (int K = 0; K < Count; ++K, ++I) {
        if (I >= S.size() || S[I] < u'0' || S[I] > u'9') return false;
        Value = Value * 10 + (S[I] - u'0');
    }
    return true;
}

bool ReadTime(const String& S, size_t& I, TDateTime& Time) {
    int H, M, Sec = 0, Ms = 0;
    if (!Digits(S, I, 2, H) || I >= S.size() || S[I++] != u':' || !Digits(S, I, 2, M)) return false;
    if (I < S.size() && S[I] == u':') {
        ++I;
        if (!Digits(S, I, 2, Sec)) return false;
        if (I < S.size() && S[I] == u'.') {
            ++I;
            int Scale = 100, Count = 0;
            while (I < S.size() && S[I] >= u'0' && S[I] <= u'9') {
                Ms += (S[I] - u'0') * Scale;   // digits past the third are dropped
                Scale /= 10;
                ++I;
                ++Count;
            }
            if (Count == 0) return false;
        }
    }
    return TryEncodeTime(static_cast<Word>(H), static_cast<Word>(M), static_cast<Word>(Sec), static_cast<Word>(Ms), Time);
}

}  // namespace

TDateTime CombineDateTime(TDateTime Date, TDateTime Time) { return Date < 0 ? Date - Time : Date + Time; }

String DateTimeToIsoText(TDateTime Value) {
    Word Y, Mo, D, H, Mi, S, Ms;
    DecodeDate(Value, Y, Mo, D);
    DecodeTime(Value, H, Mi, S, Ms);
    char Buf[64];
    if (Ms != 0)
        std::snprintf(Buf, sizeof Buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u", Y, Mo, D, H, Mi, S, Ms);
    else
        std::snprintf(Buf, sizeof Buf, "%04u-%02u-%02u %02u:%02u:%02u", Y, Mo, D, H, Mi, S);
    return Utf8ToString(Buf);
}

bool TryIsoTextToDateTime(const String& Text, TDateTime& Value) {
    const String S = Trim(Text);
    size_t I = 0;
    TDateTime Time = 0;
    if (S.size() >= 3 && S[2] == u':') {   // a time of day alone
        if (!ReadTime(S, I, Time)) return false;
        if (I < S.size() && S[I] == u'Z') ++I;
        if (I != S.size()) return false;
        Value = Time;
        return true;
    }
    int Y, M, D;
    if (!Digits(S, I, 4, Y) || I >= S.size() || S[I++] != u'-' || !Digits(S, I, 2, M) || I >= S.size() ||
        S[I++] != u'-' || !Digits(S, I, 2, D))
        return false;
    TDateTime Date;
    if (!TryEncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(D), Date)) return false;
    if (I < S.size() && (S[I] == u' ' || S[I] == u'T')) {
        ++I;
        if (!ReadTime(S, I, Time)) return false;
    }
    if (I < S.size() && S[I] == u'Z') ++I;
    if (I != S.size()) return false;
    Value = CombineDateTime(Date, Time);
    return true;
}

String CurrencyToDecimalText(Currency Value) {
    const int64_t Scaled = Value.Scaled();
    const uint64_t Magnitude = Scaled < 0 ? 0 - static_cast<uint64_t>(Scaled) : static_cast<uint64_t>(Scaled);
    char Buf[40];
    std::snprintf(Buf, sizeof Buf, "%s%llu.%04llu", Scaled < 0 ? "-" : "",
                  static_cast<unsigned long long>(Magnitude / 10000), static_cast<unsigned long long>(Magnitude % 10000));
    return Utf8ToString(Buf);
}

String DoubleToDecimalText(double Value) {
    char Buf[400];
    const auto R = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::fixed);
    return R.ec == std::errc() ? Utf8ToString(std::string_view(Buf, static_cast<size_t>(R.ptr - Buf))) : String();
}

bool TryDecimalTextToCurrency(const String& Text, Currency& Value, int Decimals) {
    Decimals = std::clamp(Decimals, 0, 4);
    const String S = Trim(Text);
    size_t I = 0;
    bool Negative = false;
    if (I < S.size() && (S[I] == u'-' || S[I] == u'+')) Negative = S[I++] == u'-';
    const uint64_t Limit = static_cast<uint64_t>(INT64_MAX) + (Negative ? 1 : 0);
    uint64_t Scaled = 0;
    int Whole = 0, Read = 0;
    bool RoundUp = false;
    auto Push = [&](int Digit) {
        if (Scaled > (Limit - static_cast<uint64_t>(Digit)) / 10) return false;
        Scaled = Scaled * 10 + static_cast<uint64_t>(Digit);
        return true;
    };
    for (; I < S.size() && S[I] >= u'0' && S[I] <= u'9'; ++I, ++Whole)
        if (!Push(S[I] - u'0')) return false;
    if (I < S.size() && S[I] == u'.') {
        ++I;
        for (; I < S.size() && S[I] >= u'0' && S[I] <= u'9'; ++I, ++Read) {
            if (Read < Decimals) {
                if (!Push(S[I] - u'0')) return false;
            } else if (Read == Decimals) {
                RoundUp = S[I] >= u'5';
            }
        }
    }
    if (I != S.size() || Whole + Read == 0) return false;
    const int Kept = std::min(Read, Decimals);
    if (RoundUp) {
        if (Scaled == Limit) return false;
        ++Scaled;
    }
    for (int K = Kept; K < 4; ++K)
        if (!Push(0)) return false;
    const int64_t Signed = Negative ? static_cast<int64_t>(0 - Scaled) : static_cast<int64_t>(Scaled);
    Value = Currency::FromScaled(Signed);
    return true;
}

}  // namespace Data
