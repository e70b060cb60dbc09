// Device context state: objects, stock objects, mapping modes, transforms and capabilities.
#include "tests/host/win/GdiTestUtil.h"

using GdiTest::TCanvasFixture;

TEST(GdiDC, StockObjectsAndSelection) {
    TCanvasFixture C(10, 10);
    LOGBRUSH B;
    ASSERT_EQ(GetObject(GetStockObject(WHITE_BRUSH), sizeof(B), &B), int(sizeof(B)));
    EXPECT_EQ(B.lbColor, RGB(255, 255, 255));
    ASSERT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof(B), &B), int(sizeof(B)));
    EXPECT_EQ(B.lbStyle, BS_NULL);
    LOGPEN P;
    GetObject(GetStockObject(NULL_PEN), sizeof(P), &P);
    EXPECT_EQ(P.lopnStyle, UINT(PS_NULL));
    LOGFONT F;
    ASSERT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(F), &F), int(sizeof(F)));
    EXPECT_LT(F.lfHeight, 0);
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), OBJ_FONT);
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
    EXPECT_EQ(GetObjectType(C.DC), OBJ_DC);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetStockObject(99), nullptr);
    // Deleting a stock object leaves it alone.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);
    // SelectObject hands back what was selected before.
    HPEN Red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    HGDIOBJ Old = SelectObject(C.DC, Red);
    EXPECT_EQ(Old, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(C.DC, OBJ_PEN), Red);
    EXPECT_EQ(SelectObject(C.DC, Old), Red);
    DeleteObject(Red);
    // Stale handles are refused, not followed.
    EXPECT_EQ(SelectObject(C.DC, Red), nullptr);
    EXPECT_FALSE(DeleteObject(Red));
    EXPECT_EQ(GetObject(Red, sizeof(P), &P), 0);
    EXPECT_EQ(GetObjectType(Red), 0u);
}

TEST(GdiDC, AnObjectDeletedWhileSelectedStaysUsableUntilDeselected) {
    TCanvasFixture C(10, 10);
    HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(C.DC, Red);
    DeleteObject(Red);
    SelectObject(C.DC, GetStockObject(NULL_PEN));
    Rectangle(C.DC, 0, 0, 5, 5);
    EXPECT_EQ(C.At(1, 1), 0xFF0000u);
}

TEST(GdiDC, BitmapsLiveInOneMemoryDCAtATime) {
    HBITMAP B = CreateBitmap(4, 4, 1, 32, nullptr);
    HDC A = CreateCompatibleDC(nullptr), D = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetObjectType(A), OBJ_MEMDC);
    HGDIOBJ Default = SelectObject(A, B);
    ASSERT_NE(Default, nullptr);
    EXPECT_EQ(SelectObject(D, B), nullptr);
    SelectObject(A, Default);
    EXPECT_NE(SelectObject(D, B), nullptr);
    EXPECT_EQ(GetDeviceCaps(D, BITSPIXEL), 32);
    DeleteDC(A);
    DeleteDC(D);
    DeleteObject(B);
}

TEST(GdiDC, DeviceCapsDescribeA96DpiScreen) {
    HDC S = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(GetDeviceCaps(S, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(S, LOGPIXELSY), 96);
    EXPECT_GT(GetDeviceCaps(S, HORZRES), 0);
    EXPECT_EQ(GetDeviceCaps(S, BITSPIXEL), 32);
    EXPECT_TRUE(GetDeviceCaps(S, RASTERCAPS) & RC_STRETCHBLT);
    EXPECT_EQ(CreateDC(u"WINSPOOL", nullptr, nullptr, nullptr), nullptr);
    RECT R(0, 0, 10, 10);
    EXPECT_EQ(FillRect(S, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);   // draws nowhere
    DeleteDC(S);
}

TEST(GdiDC, MappingModesScaleAndFlip) {
    TCanvasFixture C(200, 200);
    SetMapMode(C.DC, MM_LOMETRIC);   // 0.1 mm, y up
    POINT P[2] = {{254, -254}, {0, 0}};
    LPtoDP(C.DC, P, 2);
    EXPECT_EQ(P[0], TPoint(96, 96));
    DPtoLP(C.DC, P, 1);
    EXPECT_EQ(P[0], TPoint(254, -254));
    SetMapMode(C.DC, MM_TWIPS);
    POINT T{1440, -720};
    LPtoDP(C.DC, &T, 1);
    EXPECT_EQ(T, TPoint(96, 48));
    SetMapMode(C.DC, MM_ANISOTROPIC);
    SetWindowExtEx(C.DC, 100, 100, nullptr);
    SetViewportExtEx(C.DC, 200, 50, nullptr);
    SetViewportOrgEx(C.DC, 10, 20, nullptr);
    SelectObject(C.DC, GetStockObject(BLACK_BRUSH));
    SelectObject(C.DC, GetStockObject(NULL_PEN));
    Rectangle(C.DC, 0, 0, 50, 100);
    EXPECT_EQ(C.Ink(), TRect(10, 20, 109, 69));   // without a pen one pixel less at the far edges
    SetMapMode(C.DC, MM_ISOTROPIC);
    SetWindowExtEx(C.DC, 100, 100, nullptr);
    SetViewportExtEx(C.DC, 200, 50, nullptr);   // the smaller scale wins in both directions
    SIZE V;
    GetViewportExtEx(C.DC, &V);
    EXPECT_EQ(V, TSize(50, 50));
    SetMapMode(C.DC, MM_TEXT);
    SetViewportOrgEx(C.DC, 0, 0, nullptr);
    OffsetViewportOrgEx(C.DC, 5, 7, nullptr);
    SetWindowOrgEx(C.DC, 2, 3, nullptr);
    POINT Q{0, 0};
    LPtoDP(C.DC, &Q, 1);
    EXPECT_EQ(Q, TPoint(3, 4));
}

TEST(GdiDC, WorldTransformsTurnFigures) {
    TCanvasFixture C(100, 100);
    EXPECT_FALSE(SetWorldTransform(C.DC, nullptr));
    XFORM Shift;
    Shift.eDx = 10;
    EXPECT_FALSE(SetWorldTransform(C.DC, &Shift));   // needs the advanced mode
    SetGraphicsMode(C.DC, GM_ADVANCED);
    XFORM Rot;   // 90 degrees: x goes down
    Rot.eM11 = 0; Rot.eM12 = 1; Rot.eM21 = -1; Rot.eM22 = 0; Rot.eDx = 50; Rot.eDy = 10;
    ASSERT_TRUE(SetWorldTransform(C.DC, &Rot));
    SelectObject(C.DC, GetStockObject(BLACK_BRUSH));
    SelectObject(C.DC, GetStockObject(NULL_PEN));
    Rectangle(C.DC, 0, 0, 40, 10);   // a wide bar becomes a tall one
    const TRect Ink = C.Ink();
    EXPECT_GT(Ink.Height(), 3 * Ink.Width());
    EXPECT_NEAR(Ink.Left, 40, 1);
    EXPECT_NEAR(Ink.Top, 10, 1);
    EXPECT_TRUE(ModifyWorldTransform(C.DC, nullptr, MWT_IDENTITY));
    XFORM X;
    GetWorldTransform(C.DC, &X);
    EXPECT_EQ(X.eM11, 1.0f);
    EXPECT_EQ(X.eDx, 0.0f);
}

TEST(GdiDC, StateRoundTrips) {
    TCanvasFixture C(10, 10);
    EXPECT_EQ(SetBkMode(C.DC, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetBkMode(C.DC), TRANSPARENT);
    EXPECT_EQ(SetBkMode(C.DC, 7), 0);   // not a mode
    EXPECT_EQ(SetROP2(C.DC, R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(SetStretchBltMode(C.DC, HALFTONE), BLACKONWHITE);
    EXPECT_EQ(SetTextAlign(C.DC, TA_RIGHT), TA_LEFT | TA_TOP);
    POINT Old;
    SetBrushOrgEx(C.DC, 3, 4, &Old);
    GetBrushOrgEx(C.DC, &Old);
    EXPECT_EQ(Old, TPoint(3, 4));
    EXPECT_EQ(SetTextColor(reinterpret_cast<HDC>(0x12345), 0), COLORREF(CLR_INVALID));
}
