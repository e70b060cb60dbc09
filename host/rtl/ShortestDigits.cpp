#include "host/rtl/ShortestDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

constexpr double Pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// Below 2^50 the scaled value is so close to an integer candidate that the nearest integer is the
// only one that can read back as the value, so the first scale whose nearest integer reads back
// gives the shortest digits.
constexpr double QuickLimit = 1125899906842624.0;   // 2^50

int SlowDigits(double Value, char (&Digits)[17], int& Exponent) {
    char Buf[32];
    const char* End = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::scientific).ptr;
    int Count = 0;
    const char* P = Buf;
    for (; P < End && *P != 'e'; ++P)
        if (*P != '.') Digits[Count++] = *P;
    int Power = 0;
    if (P < End) std::from_chars(P + (P[1] == '+' ? 2 : 1), End, Power);
    while (Count > 1 && Digits[Count - 1] == '0') --Count;
    Exponent = Power + 1;
    return Count;
}

}  // namespace

int ShortestDigits(double Value, char (&Digits)[17], int& Exponent) {
    for (int Scale = 0; Scale < static_cast<int>(std::size(Pow10)); ++Scale) {
        const double Scaled = Value * Pow10[Scale];
        if (!(Scaled < QuickLimit)) break;
        const auto Whole = static_cast<uint64_t>(Scaled + 0.5);
        if (Whole == 0 || static_cast<double>(Whole) / Pow10[Scale] != Value) continue;
        // below 2^50: at most 16 digits
        int Count = static_cast<int>(std::to_chars(Digits, Digits + sizeof Digits, Whole).ptr - Digits);
        Exponent = Count - Scale;
        while (Count > 1 && Digits[Count - 1] == '0') --Count;
        return Count;
    }
    return SlowDigits(Value, Digits, Exponent);
}

char* ShortestToChars(char* First, double Value) {
    if (!std::isfinite(Value) || Value == 0) return std::to_chars(First, First + 32, Value).ptr;
    char* P = First;
    if (Value < 0) *P++ = '-';
    char Digits[17];
    int Exponent = 0;
    const int Count = ShortestDigits(std::fabs(Value), Digits, Exponent);
    const int Power = Exponent - 1;
    const int PowerDigits = std::abs(Power) >= 100 ? 3 : 2;
    const int FixedLength = Exponent >= Count ? Exponent : Exponent > 0 ? Count + 1 : 2 - Exponent + Count;
    const int ScientificLength = (Count > 1 ? Count + 1 : 1) + 2 + PowerDigits;
    // Whole numbers past the quick range are written with their exact digits, not zeros.
    if (ScientificLength >= FixedLength && Exponent > Count && std::fabs(Value) >= QuickLimit)
        return std::to_chars(First, First + 32, Value).ptr;
    if (ScientificLength < FixedLength) {
        *P++ = Digits[0];
        if (Count > 1) {
            *P++ = '.';
            P = std::copy(Digits + 1, Digits + Count, P);
        }
        *P++ = 'e';
        *P++ = Power < 0 ? '-' : '+';
        const int Magnitude = std::abs(Power);
        if (PowerDigits == 3) *P++ = static_cast<char>('0' + Magnitude / 100);
        *P++ = static_cast<char>('0' + Magnitude / 10 % 10);
        *P++ = static_cast<char>('0' + Magnitude % 10);
    } else if (Exponent >= Count) {
        P = std::copy(Digits, Digits + Count, P);
        P = std::fill_n(P, Exponent - Count, '0');
    } else if (Exponent > 0) {
        P = std::copy(Digits, Digits + Exponent, P);
        *P++ = '.';
        P = std::copy(Digits + Exponent, Digits + Count, P);
    } else {
        *P++ = '0';
        *P++ = '.';
        P = std::fill_n(P, -Exponent, '0');
        P = std::copy(Digits, Digits + Count, P);
    }
    return P;
}
