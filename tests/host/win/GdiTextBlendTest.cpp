// How drawn text mixes into what lies under it: the same pixels on window surfaces and on
// true-colour bitmaps of every layout, and each pixel one coverage of text over background.
#include <cstring>
#include <memory>
#include "host/platform/Platform.h"
#include "tests/host/win/GdiTestUtil.h"

namespace {

constexpr int W = 150, H = 60;

HFONT MakeFont(int Escapement, BYTE Quality, int Weight = FW_NORMAL) {
    LOGFONT L;
    L.lfHeight = -15;
    L.lfWeight = Weight;
    L.lfEscapement = Escapement;
    L.lfOrientation = Escapement;
    L.lfQuality = Quality;
    const char16_t Face[] = u"Tahoma";
    std::copy(std::begin(Face), std::end(Face), L.lfFaceName);
    return CreateFontIndirect(&L);
}

struct TTextCase {
    const char* Name;
    int Escapement;
    BYTE Quality;
    bool Underline;
};

// Background stripes in several colours so every mix differs, then the text, clipped to two
// rectangles that cut through it.
void Draw(HDC DC, const TTextCase& T, COLORREF Ink, bool WithText = true) {
    for (int X = 0; X < W; X += 10) {
        HBRUSH B = CreateSolidBrush(RGB(X * 255 / W, 200 - X, (X * 7) & 0xFF));
        const RECT R{X, 0, X + 10, H};
        FillRect(DC, &R, B);
        DeleteObject(B);
    }
    if (!WithText) return;
    HRGN Clip = CreateRectRgn(0, 0, 70, 40);
    HRGN Second = CreateRectRgn(80, 10, 140, H);
    CombineRgn(Clip, Clip, Second, RGN_OR);
    SelectClipRgn(DC, Clip);
    HFONT Font = MakeFont(T.Escapement, T.Quality, T.Underline ? FW_BOLD : FW_NORMAL);
    if (T.Underline) {
        LOGFONT U;
        GetObject(Font, sizeof(U), &U);
        U.lfUnderline = 1;
        DeleteObject(Font);
        Font = CreateFontIndirect(&U);
    }
    HGDIOBJ Old = SelectObject(DC, Font);
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, Ink);
    const String S = u"Wag 0123 jy";
    TextOut(DC, 6, T.Escapement ? 50 : 12, S.c_str(), int(S.size()));
    const String S2 = u"Blend";
    TextOut(DC, 90, 30, S2.c_str(), int(S2.size()));
    SelectObject(DC, Old);
    DeleteObject(Font);
    SelectClipRgn(DC, nullptr);
    DeleteObject(Clip);
    DeleteObject(Second);
}

// A DIB section of the given depth (32 bits with the standard masks, 24 or 16 bits) with a DC.
struct TDib {
    HBITMAP Bitmap = nullptr;
    HDC DC = nullptr;
    HGDIOBJ Old = nullptr;
    void* Bits = nullptr;
    int BitCount;
    int Stride;
    explicit TDib(int Bpp) : BitCount(Bpp), Stride(((W * Bpp + 31) / 32) * 4) {
        BITMAPINFO I{};
        I.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        I.bmiHeader.biWidth = W;
        I.bmiHeader.biHeight = -H;
        I.bmiHeader.biPlanes = 1;
        I.bmiHeader.biBitCount = WORD(Bpp);
        Bitmap = CreateDIBSection(nullptr, &I, DIB_RGB_COLORS, &Bits, nullptr, 0);
        DC = CreateCompatibleDC(nullptr);
        Old = SelectObject(DC, Bitmap);
    }
    ~TDib() {
        SelectObject(DC, Old);
        DeleteDC(DC);
        DeleteObject(Bitmap);
    }
    uint32_t At(int X, int Y) const {
        const auto* Row = static_cast<const uint8_t*>(Bits) + Y * Stride;
        if (BitCount == 32) return (uint32_t(Row[X * 4 + 2]) << 16) | (uint32_t(Row[X * 4 + 1]) << 8) | Row[X * 4];
        if (BitCount == 24) return (uint32_t(Row[X * 3 + 2]) << 16) | (uint32_t(Row[X * 3 + 1]) << 8) | Row[X * 3];
        uint16_t V;
        std::memcpy(&V, Row + X * 2, 2);
        auto Widen = [](uint32_t C) { return (C << 3) | (C >> 2); };
        return (Widen((V >> 10) & 31) << 16) | (Widen((V >> 5) & 31) << 8) | Widen(V & 31);
    }
};

const TTextCase Cases[] = {
    {"smooth", 0, ANTIALIASED_QUALITY, false},
    {"smooth bold underlined", 0, ANTIALIASED_QUALITY, true},
    {"smooth turned 90", 900, ANTIALIASED_QUALITY, false},
    {"smooth turned 30", 300, ANTIALIASED_QUALITY, false},
    {"ink only", 0, NONANTIALIASED_QUALITY, false},
    {"ink only turned 45", 450, NONANTIALIASED_QUALITY, true},
};

}  // namespace

TEST(GdiTextBlend, WindowSurfacesAndTrueColourBitmapsGetTheSamePixels) {
    Platform::EnsureApplication();
    for (const TTextCase& T : Cases) {
        GdiTest::TCanvasFixture Window(W, H), Paper(W, H);
        Draw(Paper.DC, T, 0, false);
        TDib Dib32(32), Dib24(24), Dib16(16);
        Draw(Window.DC, T, RGB(20, 90, 230));
        Draw(Dib32.DC, T, RGB(20, 90, 230));
        Draw(Dib24.DC, T, RGB(20, 90, 230));
        Draw(Dib16.DC, T, RGB(20, 90, 230));
        int Differ32 = 0, Differ24 = 0, Inked = 0, Off16 = 0;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                Differ32 += Window.At(X, Y) != Dib32.At(X, Y);
                Differ24 += Window.At(X, Y) != Dib24.At(X, Y);
                Inked += Window.At(X, Y) != Paper.At(X, Y);
                // 16 bits keep 5 bits a channel: the same mix within the lost bits.
                for (int Shift : {0, 8, 16})
                    Off16 += std::abs(int((Window.At(X, Y) >> Shift) & 0xFF) - int((Dib16.At(X, Y) >> Shift) & 0xFF)) > 16;
            }
        EXPECT_EQ(Differ32, 0) << T.Name;
        EXPECT_EQ(Differ24, 0) << T.Name;
        EXPECT_EQ(Off16, 0) << T.Name;
        // The text was drawn and the clip kept it out of the gap between the two rectangles.
        EXPECT_GT(Inked, 20) << T.Name;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 70; X < 80; ++X) ASSERT_EQ(Window.At(X, Y), Paper.At(X, Y)) << T.Name;
    }
}

TEST(GdiTextBlend, EachPixelIsOneCoverageOfTextOverBackground) {
    Platform::EnsureApplication();
    // Black on white gives each pixel's coverage exactly (255 minus the grey level).
    const TTextCase T{"smooth", 0, ANTIALIASED_QUALITY, false};
    auto Plain = [&](COLORREF Paper, COLORREF Ink) {
        auto C = std::make_unique<GdiTest::TCanvasFixture>(W, H, 0xFF000000u | ((Paper & 0xFF) << 16) | (Paper & 0xFF00) | ((Paper >> 16) & 0xFF));
        HFONT Font = MakeFont(0, T.Quality);
        HGDIOBJ Old = SelectObject(C->DC, Font);
        SetBkMode(C->DC, TRANSPARENT);
        SetTextColor(C->DC, Ink);
        const String S = u"Wag 0123 jy";
        TextOut(C->DC, 6, 12, S.c_str(), int(S.size()));
        SelectObject(C->DC, Old);
        DeleteObject(Font);
        return C;
    };
    const auto Coverage = Plain(RGB(255, 255, 255), RGB(0, 0, 0));
    const COLORREF Paper = RGB(250, 240, 10), Ink = RGB(30, 60, 200);
    const auto Mixed = Plain(Paper, Ink);
    const uint32_t P = ((Paper & 0xFF) << 16) | (Paper & 0xFF00) | ((Paper >> 16) & 0xFF);
    const uint32_t K = ((Ink & 0xFF) << 16) | (Ink & 0xFF00) | ((Ink >> 16) & 0xFF);
    int Partial = 0;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const int A = 255 - int(Coverage->At(X, Y) & 0xFF);
            Partial += A > 0 && A < 255;
            uint32_t Want = 0;
            for (int Shift : {0, 8, 16}) {
                const int C = int((K >> Shift) & 0xFF), E = int((P >> Shift) & 0xFF);
                Want |= uint32_t((C * A + E * (255 - A) + 127) / 255) << Shift;
            }
            ASSERT_EQ(Mixed->At(X, Y), Want) << X << "," << Y << " coverage " << A;
        }
    EXPECT_GT(Partial, 20);   // the font really was smoothed
}

// DrawText clips its text and prefix underlines to its rectangle: exactly the pixels drawn through
// a clip region of that rectangle, under the plain mapping, a scaled one and a turned one, and
// inside a clip region the DC already has.
TEST(GdiTextBlend, DrawTextClipsToItsRectangleAsAClipRegionWould) {
    Platform::EnsureApplication();
    enum TMapping { Plain, Scaled, Turned };
    for (TMapping Mapping : {Plain, Scaled, Turned}) {
        auto Paint = [&](bool ThroughRegion) {
            auto C = std::make_unique<GdiTest::TCanvasFixture>(W, H);
            HDC DC = C->DC;
            if (Mapping == Scaled) {
                SetMapMode(DC, MM_ANISOTROPIC);
                SetWindowExtEx(DC, 2, 2, nullptr);
                SetViewportExtEx(DC, 3, 3, nullptr);
            } else if (Mapping == Turned) {
                SetGraphicsMode(DC, GM_ADVANCED);
                XFORM X{};
                X.eM11 = 0.96f, X.eM12 = 0.28f, X.eM21 = -0.28f, X.eM22 = 0.96f, X.eDx = 12, X.eDy = 0;
                SetWorldTransform(DC, &X);
            }
            HRGN Own = CreateRectRgn(0, 0, 120, 40);   // device units: cuts the text's lower right
            SelectClipRgn(DC, Own);
            DeleteObject(Own);
            HFONT Font = MakeFont(0, ANTIALIASED_QUALITY);
            HGDIOBJ Old = SelectObject(DC, Font);
            SetBkMode(DC, TRANSPARENT);
            SetTextColor(DC, RGB(120, 0, 40));
            String S = u"&Wide text && a &Jump past the edge";
            RECT R{5, 4, 70, 26};   // narrower than the text: its end is cut
            if (ThroughRegion) IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
            DrawText(DC, S.data(), int(S.size()), &R, DT_LEFT | DT_SINGLELINE | (ThroughRegion ? DT_NOCLIP : 0));
            String Lines = u"two &lines\r\nwrapped &xylophone";
            RECT R2{10, 20, 60, 34};
            if (ThroughRegion) {
                SelectClipRgn(DC, nullptr);
                HRGN Again = CreateRectRgn(0, 0, 120, 40);
                SelectClipRgn(DC, Again);
                DeleteObject(Again);
                IntersectClipRect(DC, R2.Left, R2.Top, R2.Right, R2.Bottom);
            }
            DrawText(DC, Lines.data(), int(Lines.size()), &R2, DT_CENTER | (ThroughRegion ? DT_NOCLIP : 0));
            SelectObject(DC, Old);
            DeleteObject(Font);
            return C;
        };
        const auto Clipped = Paint(false), Region = Paint(true);
        int Differ = 0, Drawn = 0;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                Differ += Clipped->At(X, Y) != Region->At(X, Y);
                Drawn += Clipped->At(X, Y) != 0xFFFFFF;
            }
        EXPECT_EQ(Differ, 0) << int(Mapping);
        EXPECT_GT(Drawn, 60) << int(Mapping);
    }
}
