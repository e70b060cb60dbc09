#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "host/rtl/Currency.h"
#include "host/rtl/Exceptions.h"

TEST(Currency, DoubleConversionRoundsTheBinaryValue) {
    struct Case { double In; int64_t Scaled; };
    const Case Cases[] = {
        {1.5, 15000},          {-2.25, -22500},       {0.00004, 0},          {0.00006, 1},
        // 0.00015 is stored a little below the half, 0.00025 a little above it
        {0.00015, 1},          {0.00025, 3},          {-0.00025, -3},        {1.23456789, 12346},
        {922337203685477.0, 9223372036854770000},
    };
    for (const auto& C : Cases) EXPECT_EQ(Currency(C.In).Scaled(), C.Scaled) << C.In;
    EXPECT_DOUBLE_EQ(Currency::FromScaled(12345).ToDouble(), 1.2345);
    EXPECT_EQ(Currency(7).Scaled(), 70000);
    EXPECT_THROW((void)Currency(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(Currency(1e16), EInvalidOp);
    Currency Out = Currency(3);
    EXPECT_FALSE(TryFloatToCurr(-1e300, Out));
    EXPECT_EQ(Out, Currency(3));   // unchanged on failure
}

TEST(Currency, ArithmeticIsExactAndRounded) {
    Currency A = Currency::FromScaled(12345);   // 1.2345
    Currency B = Currency(2);
    EXPECT_EQ((A + B).Scaled(), 32345);
    EXPECT_EQ((A - B).Scaled(), -7655);
    EXPECT_EQ((A * B).Scaled(), 24690);
    EXPECT_EQ((A * A).Scaled(), 15240);                    // 1.52399025 -> 1.5240
    EXPECT_EQ((Currency(1) / Currency(3)).Scaled(), 3333);
    EXPECT_EQ((Currency(2) / Currency(3)).Scaled(), 6667);
    EXPECT_EQ((Currency::FromScaled(1) / Currency(2)).Scaled(), 0);    // 0.00005 -> 0 (even)
    EXPECT_EQ((Currency::FromScaled(3) / Currency(2)).Scaled(), 2);    // 0.00015 -> 0.0002
    EXPECT_EQ((-A).Scaled(), -12345);
    EXPECT_TRUE(A < B);
    EXPECT_TRUE(B >= A);
    EXPECT_NE(A, B);
}

TEST(Currency, OverflowAndDivisionByZeroRaise) {
    EXPECT_THROW(Currency::MaxValue() + Currency::FromScaled(1), EOverflow);
    EXPECT_THROW(Currency::MinValue() - Currency::FromScaled(1), EOverflow);
    EXPECT_THROW(-Currency::MinValue(), EOverflow);
    EXPECT_THROW(Currency(100000000) * Currency(100000000), EOverflow);
    EXPECT_THROW(Currency(1) / Currency(), EZeroDivide);
    EXPECT_THROW(Currency::FromInt64(INT64_MAX / 1000), EOverflow);
    EXPECT_EQ(Currency::FromInt64(-5).Scaled(), -50000);
}
