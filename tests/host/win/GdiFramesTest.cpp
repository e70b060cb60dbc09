// Edges, frame controls and icons.
#include "tests/host/win/GdiTestUtil.h"

using GdiTest::TCanvasFixture;

TEST(GdiFrames, RaisedEdgeIsLightTopLeftAndDarkBottomRight) {
    TCanvasFixture C(20, 20, 0xFF000000 | 0xF0F0F0);
    RECT R(2, 2, 12, 12);
    DrawEdge(C.DC, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
    EXPECT_EQ(R, TRect(4, 4, 10, 10));   // two pixels in on every side
    const uint32_t TopLeft = C.At(5, 2), BottomRight = C.At(5, 11);
    EXPECT_GT(TopLeft & 0xFF, BottomRight & 0xFF);
    EXPECT_EQ(C.At(2, 5), TopLeft);
    EXPECT_EQ(C.At(11, 5), BottomRight);
    EXPECT_EQ(C.At(11, 2), BottomRight);   // the far corners belong to the dark sides
    EXPECT_EQ(C.At(2, 11), BottomRight);
    TCanvasFixture S(20, 20, 0xFF000000 | 0xF0F0F0);
    RECT R2(2, 2, 12, 12);
    DrawEdge(S.DC, &R2, EDGE_SUNKEN, BF_RECT);
    EXPECT_LT(S.At(5, 2) & 0xFF, S.At(5, 11) & 0xFF);
    TCanvasFixture L(20, 20);
    RECT R3(2, 2, 12, 12);
    DrawEdge(L.DC, &R3, BDR_RAISEDINNER, BF_LEFT | BF_MIDDLE);
    EXPECT_EQ(L.At(5, 2), L.At(5, 5));   // no top line, the middle in the face colour
    EXPECT_NE(L.At(5, 5), 0xFFFFFFu);
}

TEST(GdiFrames, FrameControlsShowTheirState) {
    auto Draw = [](UINT Type, UINT State) {
        auto C = std::make_unique<TCanvasFixture>(20, 20);
        RECT R(2, 2, 15, 15);
        EXPECT_TRUE(DrawFrameControl(C->DC, &R, Type, State));
        return C;
    };
    auto Off = Draw(DFC_BUTTON, DFCS_BUTTONCHECK), On = Draw(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_GT(On->Count(0), Off->Count(0) + 10);   // the check mark
    EXPECT_EQ(Off->Ink().TopLeft(), TPoint(2, 2));   // the lower-right edge is white on white
    EXPECT_EQ(Off->At(14, 14), 0xFFFFFFu);
    EXPECT_EQ(Off->At(15, 15), 0xFFFFFFu);
    auto Radio = Draw(DFC_BUTTON, DFCS_BUTTONRADIO), RadioOn = Draw(DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_GT(RadioOn->Count(0), Radio->Count(0));
    EXPECT_EQ(Radio->At(2, 2), 0xFFFFFFu);   // round: the corner stays
    auto Up = Draw(DFC_BUTTON, DFCS_BUTTONPUSH), Down = Draw(DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    EXPECT_NE(Up->At(2, 2), Down->At(2, 2));
    auto Arrow = Draw(DFC_SCROLL, DFCS_SCROLLDOWN);
    const TRect A = Arrow->Ink(0xF0F0F0);
    EXPECT_GT(Arrow->Count(0), 5);
    (void)A;
    auto Dead = Draw(DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    EXPECT_EQ(Dead->Count(0), 0);   // greyed, not black
    auto Close = Draw(DFC_CAPTION, DFCS_CAPTIONCLOSE);
    EXPECT_GT(Close->Count(0), 5);
    TCanvasFixture C(10, 10);
    RECT R(0, 0, 5, 5);
    EXPECT_FALSE(DrawFrameControl(C.DC, &R, 77, 0));
}

TEST(GdiFrames, IconsDrawThroughTheirMask) {
    // 2x1 icon: the left pixel transparent, the right one red.
    const uint8_t MaskRow[2] = {0x80, 0};   // 1 = transparent
    HBITMAP Mask = CreateBitmap(2, 1, 1, 1, MaskRow);
    const uint32_t Pixels[2] = {0x000000, 0xFF0000};
    HBITMAP Color = CreateBitmap(2, 1, 1, 32, Pixels);
    ICONINFO II;
    II.hbmMask = Mask;
    II.hbmColor = Color;
    HICON Icon = CreateIconIndirect(&II);
    ASSERT_NE(Icon, nullptr);
    DeleteObject(Mask);
    DeleteObject(Color);
    TCanvasFixture C(10, 10, 0xFF00FF00);
    EXPECT_TRUE(DrawIconEx(C.DC, 2, 2, Icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(C.At(2, 2), 0x00FF00u);
    EXPECT_EQ(C.At(3, 2), 0xFF0000u);
    EXPECT_TRUE(DrawIconEx(C.DC, 0, 5, Icon, 4, 2, 0, nullptr, DI_NORMAL));   // stretched
    EXPECT_EQ(C.At(1, 6), 0x00FF00u);
    EXPECT_EQ(C.At(3, 6), 0xFF0000u);
    ICONINFO Back;
    ASSERT_TRUE(GetIconInfo(Icon, &Back));
    BITMAP Bm;
    GetObject(Back.hbmColor, sizeof(Bm), &Bm);
    EXPECT_EQ(Bm.bmWidth, 2);
    DeleteObject(Back.hbmColor);
    DeleteObject(Back.hbmMask);
    EXPECT_TRUE(DestroyIcon(Icon));
    EXPECT_FALSE(DrawIconEx(C.DC, 0, 0, Icon, 0, 0, 0, nullptr, DI_NORMAL));
}

TEST(GdiFrames, AlphaIconsBlend) {
    const uint8_t MaskRow[2] = {0, 0};
    HBITMAP Mask = CreateBitmap(1, 1, 1, 1, MaskRow);
    const uint32_t Pixel = 0x80FF0000;   // red, half opaque (straight alpha)
    HBITMAP Color = CreateBitmap(1, 1, 1, 32, &Pixel);
    ICONINFO II;
    II.hbmMask = Mask;
    II.hbmColor = Color;
    HICON Icon = CreateIconIndirect(&II);
    TCanvasFixture C(4, 4);
    DrawIconEx(C.DC, 0, 0, Icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(C.At(0, 0), 0xFF7F7Fu);
    DestroyIcon(Icon);
    DeleteObject(Mask);
    DeleteObject(Color);
}
