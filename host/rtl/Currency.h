#pragma once
// Currency: a fixed-point amount held as a 64-bit integer scaled by 10000 (four decimals).
// Conversions from floating point round the fifth decimal to the nearest value, halves to the
// even neighbour, as the runtime's floating-point unit does. Multiplication and division work on
// the scaled integers and round the same way. Results outside the 64-bit range raise EOverflow
// ("Floating point overflow"), a division by zero raises EZeroDivide; nothing wraps silently.
#include <compare>
#include <cstdint>
#include "host/rtl/System.h"

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole amounts.
    constexpr Currency(int V) : FScaled(static_cast<int64_t>(V) * Scale) {}
    // A double, rounded to four decimals (halves to even); NaN or out of range raises EInvalidOp.
    Currency(double V);
    // The amount whose scaled representation is Scaled (amount * 10000).
    static constexpr Currency FromScaled(int64_t Scaled) { Currency C; C.FScaled = Scaled; return C; }
    // Whole amounts from a 64-bit integer; EOverflow when they do not fit.
    static Currency FromInt64(int64_t V);

    constexpr int64_t Scaled() const { return FScaled; }
    double ToDouble() const { return static_cast<double>(FScaled) / Scale; }
    long double ToExtended() const { return static_cast<long double>(FScaled) / Scale; }
    explicit operator double() const { return ToDouble(); }

    Currency operator-() const;
    Currency& operator+=(Currency O);
    Currency& operator-=(Currency O);
    Currency& operator*=(Currency O);
    Currency& operator/=(Currency O);
    friend Currency operator+(Currency A, Currency B) { return A += B; }
    friend Currency operator-(Currency A, Currency B) { return A -= B; }
    friend Currency operator*(Currency A, Currency B) { return A *= B; }
    friend Currency operator/(Currency A, Currency B) { return A /= B; }

    constexpr bool operator==(const Currency&) const = default;
    constexpr auto operator<=>(const Currency&) const = default;

    static constexpr Currency MinValue() { return FromScaled(INT64_MIN); }
    static constexpr Currency MaxValue() { return FromScaled(INT64_MAX); }

private:
    int64_t FScaled = 0;
};

// A double rounded to four decimals into a Currency; false for NaN, infinities and values outside
// the range (the result is then left unchanged).
bool TryFloatToCurr(double Value, Currency& Result);
double CurrToFloat(Currency Value);
