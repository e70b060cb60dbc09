#include "host/rtl/RtlMath.h"
#include <cmath>
#include "host/rtl/Exceptions.h"

namespace {

constexpr double Resolution = 1e-12;   // the runtime's double resolution: 1E-15 times its fuzz factor 1000

[[noreturn]] void InvalidOp() { throw EInvalidOp(u"Invalid floating point operation"); }

int64_t ToInt64(long double Whole) {
    if (!(Whole >= -9223372036854775808.0L && Whole < 9223372036854775808.0L)) InvalidOp();   // NaN too
    return static_cast<int64_t>(Whole);
}

}  // namespace

int64_t Round(long double X) { return ToInt64(std::nearbyint(X)); }   // the default mode: halves to even
int64_t Trunc(long double X) { return ToInt64(std::trunc(X)); }
int64_t Floor(long double X) { return ToInt64(std::floor(X)); }
int64_t Ceil(long double X) { return ToInt64(std::ceil(X)); }
long double Int(long double X) { return std::trunc(X); }
long double Frac(long double X) { return X - std::trunc(X); }

double IntPower(double Base, int Exponent) {
    double Result = 1;
    double B = Base;
    long E = Exponent < 0 ? -static_cast<long>(Exponent) : Exponent;
    while (E > 0) {
        if (E & 1) Result *= B;
        B *= B;
        E >>= 1;
    }
    return Exponent < 0 ? 1 / Result : Result;
}

double Power(double Base, double Exponent) {
    if (Exponent == 0) return 1;
    if (Base == 0 && Exponent > 0) return 0;
    if (std::floor(Exponent) == Exponent && std::fabs(Exponent) <= 2147483647.0) return IntPower(Base, static_cast<int>(Exponent));
    if (Base < 0) InvalidOp();
    return std::pow(Base, Exponent);
}

bool SameValue(double A, double B, double Epsilon) {
    if (Epsilon == 0) Epsilon = std::fmax(std::fmin(std::fabs(A), std::fabs(B)) * Resolution, Resolution);
    if (A > B) return A - B <= Epsilon;
    return B - A <= Epsilon;
}

bool IsZero(double A, double Epsilon) { return std::fabs(A) <= (Epsilon == 0 ? Resolution : Epsilon); }

double RoundTo(double Value, int Digit) {
    if (Digit < 0) {
        double Scale = IntPower(10, -Digit);
        return static_cast<double>(std::nearbyint(Value * Scale)) / Scale;
    }
    double Factor = IntPower(10, Digit);
    return std::nearbyint(Value / Factor) * Factor;
}

double SimpleRoundTo(double Value, int Digit) {
    if (Digit < 0) {
        double Scale = IntPower(10, -Digit);
        double S = Value * Scale;
        return std::trunc(S < 0 ? S - 0.5 : S + 0.5) / Scale;
    }
    double Factor = IntPower(10, Digit);
    double S = Value / Factor;
    return std::trunc(S < 0 ? S - 0.5 : S + 0.5) * Factor;
}
