#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "host/rtl/Exceptions.h"
#include "host/rtl/RtlMath.h"

TEST(RtlMath, RoundingToIntegers) {
    struct Case { double X; int64_t Round, Trunc, Floor, Ceil; };
    const Case Cases[] = {
        {2.5, 2, 2, 2, 3},     {3.5, 4, 3, 3, 4},     {-2.5, -2, -2, -3, -2}, {-3.5, -4, -3, -4, -3},
        {0.5, 0, 0, 0, 1},     {1.4999, 1, 1, 1, 2},  {-0.6, -1, 0, -1, 0},   {7, 7, 7, 7, 7},
        {-0.0, 0, 0, 0, 0},    {9007199254740993.0, 9007199254740992, 9007199254740992, 9007199254740992, 9007199254740992},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Round(C.X), C.Round) << C.X;
        EXPECT_EQ(Trunc(C.X), C.Trunc) << C.X;
        EXPECT_EQ(Floor(C.X), C.Floor) << C.X;
        EXPECT_EQ(Ceil(C.X), C.Ceil) << C.X;
    }
    EXPECT_EQ(Int(-2.75), -2);
    EXPECT_EQ(Frac(-2.75), -0.75);
    EXPECT_EQ(Frac(2.75), 0.75);
    for (double Bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e19, -1e19}) {
        EXPECT_THROW(Round(Bad), EInvalidOp);
        EXPECT_THROW(Trunc(Bad), EInvalidOp);
    }
    try {
        Trunc(1e300);
    } catch (const EInvalidOp& E) {
        EXPECT_EQ(E.Message(), u"Invalid floating point operation");
    }
}

TEST(RtlMath, RoundToDigits) {
    EXPECT_DOUBLE_EQ(RoundTo(1.2345, -2), 1.23);
    EXPECT_DOUBLE_EQ(RoundTo(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(RoundTo(1250, 2), 1200);   // halves to even
    EXPECT_DOUBLE_EQ(RoundTo(1350, 2), 1400);
    EXPECT_DOUBLE_EQ(SimpleRoundTo(1250, 2), 1300);
    EXPECT_DOUBLE_EQ(SimpleRoundTo(-1250, 2), -1300);
    EXPECT_DOUBLE_EQ(SimpleRoundTo(1.555), 1.56);
    EXPECT_DOUBLE_EQ(SimpleRoundTo(-2.5, 0), -3);
}

TEST(RtlMath, ComparisonsRangesAndPowers) {
    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
    EXPECT_FALSE(SameValue(1.0, 1.0001));
    EXPECT_TRUE(SameValue(1.0, 1.0001, 0.001));
    EXPECT_TRUE(SameValue(1e20, 1e20 + 1e7));   // relative to the magnitude
    EXPECT_TRUE(IsZero(1e-13));
    EXPECT_FALSE(IsZero(1e-11));
    EXPECT_TRUE(IsZero(0.05, 0.1));
    EXPECT_EQ(Min(3, 5), 3);
    EXPECT_EQ(Max(2.5, -1.0), 2.5);
    EXPECT_TRUE(InRange(5, 1, 5));
    EXPECT_FALSE(InRange(6, 1, 5));
    EXPECT_EQ(EnsureRange(9, 1, 5), 5);
    EXPECT_EQ(EnsureRange(-9, 1, 5), 1);
    EXPECT_EQ(IfThen(true, 4, 5), 4);
    EXPECT_EQ(IfThen(false, 4), 0);
    EXPECT_EQ(IfThen(false, String(u"a")), u"");
    EXPECT_EQ(Sign(-3.5), -1);
    EXPECT_DOUBLE_EQ(Power(2, 10), 1024);
    EXPECT_DOUBLE_EQ(Power(2, -2), 0.25);
    EXPECT_DOUBLE_EQ(Power(-2, 3), -8);
    EXPECT_DOUBLE_EQ(Power(9, 0.5), 3);
    EXPECT_DOUBLE_EQ(Power(0, 0), 1);
    EXPECT_THROW(Power(-8, 1.0 / 3), EInvalidOp);
    EXPECT_DOUBLE_EQ(IntPower(10, -3), 0.001);
}
