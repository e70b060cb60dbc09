#include "tests/host/win/GdiTestUtil.h"

using GdiTest::TCanvasFixture;

TEST(GdiShapes, FillRectExcludesRightAndBottomEdges) {
    TCanvasFixture C(20, 20);
    HBRUSH B = CreateSolidBrush(RGB(255, 0, 0));
    RECT R(2, 3, 7, 9);
    FillRect(C.DC, &R, B);
    EXPECT_EQ(C.Ink(), TRect(2, 3, 7, 9));
    EXPECT_EQ(C.At(2, 3), 0xFF0000u);
    EXPECT_EQ(C.At(6, 8), 0xFF0000u);
    EXPECT_EQ(C.At(7, 8), 0xFFFFFFu);
    EXPECT_EQ(C.Count(0xFF0000), 5 * 6);
    DeleteObject(B);
}
