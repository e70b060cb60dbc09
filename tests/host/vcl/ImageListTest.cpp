// Image lists: adding strips with masks and mask colours, drawing normally, transparently,
// blended, as a mask, with an overlay and disabled; copying an image out.
#include "host/vcl/ImgList.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;

namespace {
class ImageList : public VclTest {
protected:
    // A strip of Count 4 x 4 images: image i filled with Colours[i], with a magenta (mask colour)
    // top-left pixel.
    static std::unique_ptr<TBitmap> Strip(std::initializer_list<TColor> Colours) {
        auto B = std::make_unique<TBitmap>(int(Colours.size()) * 4, 4);
        int I = 0;
        for (TColor C : Colours) {
            B->Canvas()->Brush()->SetColor(C);
            B->Canvas()->FillRect(TRect(I * 4, 0, I * 4 + 4, 4));
            B->Canvas()->SetPixels(I * 4, 0, clFuchsia);
            ++I;
        }
        return B;
    }
    // A white 8 x 8 canvas to draw on.
    static std::unique_ptr<TBitmap> Target() {
        auto B = std::make_unique<TBitmap>(8, 8);
        B->Canvas()->Brush()->SetColor(clWhite);
        B->Canvas()->FillRect(TRect(0, 0, 8, 8));
        return B;
    }
    static TColor At(TBitmap* B, int X, int Y) { return B->Canvas()->Pixels(X, Y); }
};
}  // namespace

TEST_F(ImageList, AddsStripsAsSeparateImagesAndDrawsThemTransparently) {
    TImageList L(4, 4);
    int Changes = 0;
    L.OnChange = [&](TObject*) { ++Changes; };
    auto S = Strip({clRed, clBlue, clLime});
    EXPECT_EQ(L.AddMasked(S.get(), clFuchsia), 0);
    EXPECT_EQ(L.Count(), 3);
    EXPECT_EQ(Changes, 1);
    auto T = Target();
    L.Draw(T->Canvas(), 2, 2, 1);
    EXPECT_EQ(At(T.get(), 3, 3), clBlue);
    EXPECT_EQ(At(T.get(), 2, 2), clWhite);   // the mask colour's pixel stays transparent
    EXPECT_EQ(At(T.get(), 1, 1), clWhite);   // outside the image
    // A list background colour fills masked pixels when drawn normally; transparent ignores it.
    L.SetBkColor(clYellow);
    L.Draw(T->Canvas(), 2, 2, 0);
    EXPECT_EQ(At(T.get(), 2, 2), clYellow);
    EXPECT_EQ(At(T.get(), 3, 2), clRed);
    L.SetDrawingStyle(dsTransparent);
    L.Draw(T->Canvas(), 0, 0, 2);
    EXPECT_EQ(At(T.get(), 0, 0), clWhite);
    EXPECT_EQ(At(T.get(), 1, 0), clLime);
    EXPECT_THROW(L.Delete(5), EInvalidOperation);
    L.Delete(0);
    EXPECT_EQ(L.Count(), 2);
    TBitmap Empty;
    EXPECT_THROW(L.Add(&Empty, nullptr), EInvalidOperation);
}

TEST_F(ImageList, MasksBlendsOverlaysAndCopies) {
    TImageList L(4, 4);
    auto S = Strip({clRed, clBlack});
    L.AddMasked(S.get(), clFuchsia);
    auto T = Target();
    // As its mask: black where the image is, white where it is transparent.
    L.Draw(T->Canvas(), 0, 0, 0, dsNormal, itMask);
    EXPECT_EQ(At(T.get(), 1, 1), clBlack);
    EXPECT_EQ(At(T.get(), 0, 0), clWhite);
    // Selected: half-way to the blend colour.
    L.SetBlendColor(clBlue);
    L.Draw(T->Canvas(), 4, 4, 0, dsSelected, itImage);
    const uint32_t P = uint32_t(At(T.get(), 5, 5));
    EXPECT_NEAR(int(P & 0xFF), 0x7F, 2);           // red halved
    EXPECT_NEAR(int((P >> 16) & 0xFF), 0x80, 2);   // blue half
    // An overlay draws over the image, transparently.
    ASSERT_TRUE(L.Overlay(1, 0));
    auto U = Target();
    L.SetBkColor(clNone);
    L.DrawOverlay(U->Canvas(), 0, 0, 0, 0);
    EXPECT_EQ(At(U.get(), 2, 2), clBlack);
    EXPECT_EQ(At(U.get(), 0, 0), clWhite);
    // GetBitmap: one image, black under the transparent pixel.
    TBitmap Copy;
    L.GetBitmap(0, &Copy);
    EXPECT_EQ(Copy.Width(), 4);
    EXPECT_EQ(At(&Copy, 2, 2), clRed);
    EXPECT_EQ(At(&Copy, 0, 0), clBlack);
    L.GetBitmap(9, &Copy);   // nothing happens
    EXPECT_EQ(At(&Copy, 2, 2), clRed);
}

TEST_F(ImageList, DisabledImagesShowTheirShapeInShadowAndHighlight) {
    TImageList L(4, 4);
    auto S = Strip({clBlack});
    L.AddMasked(S.get(), clFuchsia);
    auto T = Target();
    T->Canvas()->Brush()->SetColor(clBtnFace);
    T->Canvas()->FillRect(TRect(0, 0, 8, 8));
    L.Draw(T->Canvas(), 0, 0, 0, false);
    EXPECT_EQ(ColorToRGB(At(T.get(), 1, 1)), ColorToRGB(clBtnShadow));
    EXPECT_EQ(ColorToRGB(At(T.get(), 4, 4)), ColorToRGB(clBtnHighlight));   // below right of the last pixel
    EXPECT_EQ(ColorToRGB(At(T.get(), 0, 0)), ColorToRGB(clBtnFace));        // the transparent corner
    // A new size empties the list.
    L.SetSize(8, 8);
    EXPECT_EQ(L.Count(), 0);
}
