#pragma once
// The runtime's arithmetic helpers: rounding to integers (Round halves to even, as the
// floating-point unit does), the Math unit's comparisons, ranges and rounding to digits.
// Conversions of NaN, infinities or values outside the 64-bit range raise EInvalidOp
// ("Invalid floating point operation").
#include <cstdint>
#include <type_traits>
#include "host/rtl/System.h"

int64_t Round(long double X);    // halves to even: Round(2.5) = 2, Round(3.5) = 4, Round(-2.5) = -2
int64_t Trunc(long double X);    // toward zero
long double Int(long double X);  // the whole part, toward zero, as a float
long double Frac(long double X); // X - Int(X), with the sign of X
int64_t Floor(long double X);    // toward minus infinity
int64_t Ceil(long double X);     // toward plus infinity

// Base raised to Exponent; 1 for a zero exponent. A negative base with a fractional exponent
// raises EInvalidOp.
double Power(double Base, double Exponent);
double IntPower(double Base, int Exponent);

// Equal within Epsilon; an Epsilon of 0 means 1E-12 relative to the smaller magnitude (at least 1E-12).
bool SameValue(double A, double B, double Epsilon = 0);
// |A| within Epsilon; an Epsilon of 0 means 1E-12.
bool IsZero(double A, double Epsilon = 0);

// Rounds to a power of ten: Digit -2 rounds to hundredths. RoundTo rounds halves to even (of the
// scaled binary value), SimpleRoundTo halves away from zero.
double RoundTo(double Value, int Digit);
double SimpleRoundTo(double Value, int Digit = -2);

template <typename T>
constexpr T Min(T A, T B) { return A < B ? A : B; }
template <typename T>
constexpr T Max(T A, T B) { return A > B ? A : B; }

template <typename T>
constexpr bool InRange(T Value, T AMin, T AMax) { return AMin <= Value && Value <= AMax; }
template <typename T>
constexpr T EnsureRange(T Value, T AMin, T AMax) {
    if (Value < AMin) Value = AMin;
    if (Value > AMax) Value = AMax;
    return Value;
}

template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
constexpr T IfThen(bool Condition, T ATrue, T AFalse = T()) { return Condition ? ATrue : AFalse; }
inline String IfThen(bool Condition, const String& ATrue, const String& AFalse = String()) {
    return Condition ? ATrue : AFalse;
}

// -1, 0 or 1.
template <typename T>
constexpr int Sign(T Value) { return Value < 0 ? -1 : (Value > 0 ? 1 : 0); }
