#include "host/rtl/Currency.h"
#include <cmath>
#include "host/rtl/Exceptions.h"

namespace {

[[noreturn]] void Overflow() { throw EOverflow(u"Floating point overflow"); }

int64_t Checked(__int128 V) {
    if (V > INT64_MAX || V < INT64_MIN) Overflow();
    return static_cast<int64_t>(V);
}

// Num / Den rounded to the nearest integer, halves to even.
__int128 DivRoundHalfEven(__int128 Num, __int128 Den) {
    if (Den < 0) { Num = -Num; Den = -Den; }
    __int128 Q = Num / Den;
    __int128 R = Num % Den;   // same sign as Num
    __int128 Twice = (R < 0 ? -R : R) * 2;
    if (Twice > Den || (Twice == Den && (Q % 2) != 0)) Q += (Num < 0) ? -1 : 1;
    return Q;
}

}  // namespace

bool TryFloatToCurr(double Value, Currency& Result) {
    if (!std::isfinite(Value)) return false;
    long double S = std::nearbyintl(static_cast<long double>(Value) * Currency::Scale);   // halves to even
    if (S >= 9223372036854775808.0L || S < -9223372036854775808.0L) return false;
    Result = Currency::FromScaled(static_cast<int64_t>(S));
    return true;
}

double CurrToFloat(Currency Value) { return Value.ToDouble(); }

Currency::Currency(double V) {
    if (!TryFloatToCurr(V, *this)) throw EInvalidOp(u"Invalid floating point operation");
}

Currency Currency::FromInt64(int64_t V) { return FromScaled(Checked(static_cast<__int128>(V) * Scale)); }

Currency Currency::operator-() const { return FromScaled(Checked(-static_cast<__int128>(FScaled))); }

Currency& Currency::operator+=(Currency O) {
    FScaled = Checked(static_cast<__int128>(FScaled) + O.FScaled);
    return *this;
}

Currency& Currency::operator-=(Currency O) {
    FScaled = Checked(static_cast<__int128>(FScaled) - O.FScaled);
    return *this;
}

Currency& Currency::operator*=(Currency O) {
    FScaled = Checked(DivRoundHalfEven(static_cast<__int128>(FScaled) * O.FScaled, Scale));
    return *this;
}

Currency& Currency::operator/=(Currency O) {
    if (O.FScaled == 0) throw EZeroDivide(u"Floating point division by zero");
    FScaled = Checked(DivRoundHalfEven(static_cast<__int128>(FScaled) * Scale, O.FScaled));
    return *this;
}
