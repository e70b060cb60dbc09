// Pixel routines against computed expectations, in 24 and 32 bits.
#include <gtest/gtest.h>
#include <cstring>
#include "panels/WendoBmp.h"

namespace {
struct BGRA {
    uint8_t B, G, R, A;
    bool operator==(const BGRA&) const = default;
};

std::unique_ptr<TBitmap> Make(TPixelFormat F, int W, int H) {
    auto Bmp = std::make_unique<TBitmap>();
    Bmp->SetPixelFormat(F);
    Bmp->SetSize(W, H);
    const int N = F == pf32bit ? 4 : 3;
    for (int Y = 0; Y < H; ++Y) {
        auto* Row = static_cast<uint8_t*>(Bmp->ScanLine(Y));
        for (int X = 0; X < W; ++X) {
            Row[X * N + 0] = uint8_t(10 * X + Y);        // blue
            Row[X * N + 1] = uint8_t(20 * Y + X);        // green
            Row[X * N + 2] = uint8_t(200 - 7 * X - Y);   // red
            if (N == 4) Row[X * N + 3] = uint8_t(100 + X);
        }
    }
    return Bmp;
}

BGRA At(TBitmap* B, int X, int Y) {
    const int N = B->PixelFormat() == pf32bit ? 4 : 3;
    const auto* P = static_cast<const uint8_t*>(B->ScanLine(Y)) + X * N;
    return {P[0], P[1], P[2], N == 4 ? P[3] : uint8_t(0)};
}

void SetAt(TBitmap* B, int X, int Y, uint8_t Bl, uint8_t G, uint8_t R) {
    const int N = B->PixelFormat() == pf32bit ? 4 : 3;
    auto* P = static_cast<uint8_t*>(B->ScanLine(Y)) + X * N;
    P[0] = Bl; P[1] = G; P[2] = R;
}
}  // namespace

TEST(WendoBmp, GreyValuesOfPrimaryColours) {
    struct Case { uint8_t B, G, R, Grey; };
    const Case Cases[] = {{0, 0, 255, 76}, {0, 255, 0, 150}, {255, 0, 0, 28}, {255, 255, 255, 254}, {0, 0, 0, 0}};
    for (TPixelFormat F : {pf24bit, pf32bit}) {
        auto B = Make(F, 5, 1);
        for (int I = 0; I < 5; ++I) SetAt(B.get(), I, 0, Cases[I].B, Cases[I].G, Cases[I].R);
        WendoBmpGrayScale(B.get(), TRect(0, 0, 5, 1), B.get(), TPoint(0, 0));
        for (int I = 0; I < 5; ++I) {
            const BGRA P = At(B.get(), I, 0);
            EXPECT_EQ(P.B, Cases[I].Grey);
            EXPECT_EQ(P.G, Cases[I].Grey);
            EXPECT_EQ(P.R, Cases[I].Grey);
            if (F == pf32bit) { EXPECT_EQ(P.A, 100 + I); }   // the fourth byte stays
        }
    }
}

TEST(WendoBmp, MirrorsInPlaceOddAndEven) {
    for (TPixelFormat F : {pf24bit, pf32bit}) {
        for (int H : {3, 4}) {
            auto Orig = Make(F, 5, H);
            auto B = Make(F, 5, H);
            WendoBmpFlipVertical(B.get(), TRect(0, 0, 5, H), B.get(), TPoint(0, 0));
            for (int Y = 0; Y < H; ++Y)
                for (int X = 0; X < 5; ++X) EXPECT_TRUE(At(B.get(), X, Y) == At(Orig.get(), X, H - 1 - Y));
        }
        for (int W : {5, 6}) {
            auto Orig = Make(F, W, 2);
            auto B = Make(F, W, 2);
            WendoBmpFlipHorizontal(B.get(), TRect(0, 0, W, 2), B.get(), TPoint(0, 0));
            for (int Y = 0; Y < 2; ++Y)
                for (int X = 0; X < W; ++X) EXPECT_TRUE(At(B.get(), X, Y) == At(Orig.get(), W - 1 - X, Y));
        }
    }
}

TEST(WendoBmp, InvertBrightnessAndBlendTable) {
    for (TPixelFormat F : {pf24bit, pf32bit}) {
        auto Orig = Make(F, 4, 3);
        auto B = Make(F, 4, 3);
        WendoBmpInvert(B.get(), TRect(0, 0, 4, 3), B.get(), TPoint(0, 0));
        EXPECT_EQ(At(B.get(), 2, 1).R, 255 - At(Orig.get(), 2, 1).R);
        EXPECT_EQ(At(B.get(), 2, 1).A, At(Orig.get(), 2, 1).A);
        struct Case { int16_t Value; int Expect(int V) const { return std::clamp(V + Value, 0, 255); } };
        for (Case C : {Case{300}, Case{-300}, Case{15}, Case{-15}}) {
            auto T = Make(F, 4, 3);
            WendoBmpBrightness(T.get(), TRect(0, 0, 4, 3), T.get(), TPoint(0, 0), C.Value);
            for (int X = 0; X < 4; ++X) EXPECT_EQ(At(T.get(), X, 2).G, C.Expect(At(Orig.get(), X, 2).G));
        }
    }
    struct BCase { float Alpha; uint8_t S1, S2, Out; };
    const BCase Cases[] = {{0.5f, 200, 100, 150}, {0.0f, 200, 100, 100}, {1.0f, 200, 100, 200}, {0.25f, 0, 255, 191}};
    for (const BCase& C : Cases) {
        TBitmap S1, S2, T;
        for (TBitmap* B : {&S1, &S2, &T}) { B->SetPixelFormat(pf32bit); B->SetSize(2, 2); }
        for (int Y = 0; Y < 2; ++Y)
            for (int X = 0; X < 2; ++X) { SetAt(&S1, X, Y, C.S1, C.S1, C.S1); SetAt(&S2, X, Y, C.S2, C.S2, C.S2); }
        WendoBmpAlphaBlend(&S1, &S2, TRect(0, 0, 2, 2), TPoint(0, 0), &T, C.Alpha, TPoint(0, 0));
        EXPECT_EQ(At(&T, 1, 1).G, C.Out) << C.Alpha;
    }
}

TEST(WendoBmp, NonTrueColourAndClampedRectangles) {
    auto Eight = std::make_unique<TBitmap>();
    Eight->SetPixelFormat(pf8bit);
    Eight->SetSize(3, 3);
    TBitmap Target;
    WendoBmpGrayScale(Eight.get(), TRect(0, 0, 3, 3), &Target, TPoint(0, 0));
    EXPECT_EQ(Target.PixelFormat(), pf8bit);
    EXPECT_EQ(Target.Width(), 3);
    auto S = Make(pf24bit, 4, 4);
    try {
        WendoBmpAlphaBlend(Eight.get(), S.get(), TRect(0, 0, 1, 1), TPoint(0, 0), S.get(), 0.5f, TPoint(0, 0));
        FAIL();
    } catch (const EWendoWrongPixelFormat& E) {
        EXPECT_EQ(E.Message(), u"Wrong PixelFormat in Source 1 bitmap!");
    }
    // rectangles reaching outside either bitmap only touch what lies inside
    auto Orig = Make(pf24bit, 4, 4);
    auto Small = Make(pf24bit, 2, 2);
    WendoBmpInvert(S.get(), TRect(-1, -1, 50, 50), Small.get(), TPoint(0, 0));   // source (0, 0) lands on (1, 1)
    EXPECT_EQ(At(Small.get(), 1, 1).R, 255 - At(Orig.get(), 0, 0).R);
    WendoBmpFlipVertical(S.get(), TRect(2, 2, 9, 9), S.get(), TPoint(-3, 100));
    WendoBmpAlphaBlend(S.get(), Small.get(), TRect(0, 0, 100, 100), TPoint(1, 1), S.get(), 0.5f, TPoint(3, 3));
    WendoBmpGrayScale(S.get(), TRect(0, 0, 0, 4), S.get(), TPoint(0, 0));   // empty: nothing
    EXPECT_EQ(At(S.get(), 0, 0).R, At(Orig.get(), 0, 0).R);
}
