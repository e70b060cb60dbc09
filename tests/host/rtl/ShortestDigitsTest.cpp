#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include "host/rtl/ShortestDigits.h"

namespace {

std::string Library(double Value) {
    char Buf[64];
    return std::string(Buf, std::to_chars(Buf, Buf + sizeof Buf, Value).ptr);
}

std::string Ours(double Value) {
    char Buf[64];
    return std::string(Buf, ShortestToChars(Buf, Value));
}

// The digits and exponent from the library's scientific form.
std::string LibraryDigits(double Value, int& Exponent) {
    char Buf[64];
    const char* End = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::scientific).ptr;
    const char* E = std::strchr(Buf, 'e');
    std::string Digits;
    for (const char* P = Buf; P < E; ++P)
        if (*P != '.') Digits += *P;
    while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
    std::from_chars(E + (E[1] == '+' ? 2 : 1), End, Exponent);
    ++Exponent;
    return Digits;
}

void ExpectSameAsLibrary(double Value) {
    ASSERT_EQ(Ours(Value), Library(Value));
    if (!(std::isfinite(Value) && Value > 0)) return;
    char Digits[17];
    int Exponent = 0;
    const int Count = ShortestDigits(Value, Digits, Exponent);
    int Expected = 0;
    ASSERT_EQ(std::string(Digits, Count), LibraryDigits(Value, Expected)) << Library(Value);
    ASSERT_EQ(Exponent, Expected) << Library(Value);
}

}  // namespace

// Values where the quick path ends or the notation changes: powers of ten at the fixed and
// scientific tie, the quick path's limit, sixteen and seventeen digits, the extremes.
TEST(ShortestDigits, BoundaryValuesMatchTheLibrary) {
    const double Cases[] = {1, 7, 10, 100, 1000, 12300, 1e5, 1e6, 1234567, 1e15, 1e16, 1e22, 1e23, 123456789012345678.0,
                            0.1, 0.2, 0.3, 0.1 + 0.2, 0.001, 0.0001, 0.00012, 1.5e-5, 1e-7, 2.5e-10, 1.25, 3.14159,
                            81250, 204203.35, 40000, 2958465, 1125899906842623.0, 1125899906842624.0,
                            1125899906842625.0, 112589990684262.4, 9007199254740991.0, 9007199254740993.0,
                            4503599627370495.5, 0.30000000000000004, 1.7976931348623157e308, 2.2250738585072014e-308,
                            4.9406564584124654e-324, 1e100, 1e-100, 123e300, 5e-324, 0, -0.0, -1.25, -1e-7, -1e21,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double V : Cases) ExpectSameAsLibrary(V);
}

// Whole numbers, numbers with one to nine decimals at every size, and any bit pattern.
TEST(ShortestDigits, RandomValuesMatchTheLibrary) {
    std::mt19937_64 Random(20261213);
    for (int I = 0; I < 100000; ++I) {
        const int Decimals = static_cast<int>(Random() % 10);
        const double Whole = static_cast<double>(Random() >> (Random() % 64));
        ExpectSameAsLibrary(Whole / std::pow(10.0, Decimals));
        ExpectSameAsLibrary(-static_cast<double>(Random() % 100000) / std::pow(10.0, Decimals));
        uint64_t Bits = Random();
        double Any;
        std::memcpy(&Any, &Bits, sizeof Any);
        ExpectSameAsLibrary(Any);
        if (HasFatalFailure()) return;
    }
}
