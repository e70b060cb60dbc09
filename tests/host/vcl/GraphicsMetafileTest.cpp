// Metafiles: headers, sizes, playback of the common records, and damaged files.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include "host/platform/Platform.h"
#include "host/vcl/Graphics.h"
#include "host/win/GdiInternal.h"

namespace {

uint32_t Rgb(TCanvas* C, int X, int Y) {
    const COLORREF P = COLORREF(C->Pixels(X, Y));
    return (uint32_t(GetRValue(P)) << 16) | (uint32_t(GetGValue(P)) << 8) | GetBValue(P);
}

struct TRecords {
    std::vector<uint8_t> B;
    void U16(int V) { B.push_back(uint8_t(V)); B.push_back(uint8_t(V >> 8)); }
    void U32(uint32_t V) { U16(int(V & 0xFFFF)); U16(int(V >> 16)); }
    void Set32(size_t At, uint32_t V) { for (int I = 0; I < 4; ++I) B[At + I] = uint8_t(V >> (8 * I)); }
    // An EMF record: type, size, then the given 32-bit values.
    void Emr(uint32_t Type, std::initializer_list<uint32_t> Values) {
        U32(Type);
        U32(uint32_t(8 + 4 * Values.size()));
        for (uint32_t V : Values) U32(V);
    }
};

// A 100 x 100 picture (1 mm per reference pixel, 100 mm square): a red square without outline
// at (10,10)-(50,50) and a blue circle outline at (60,60)-(90,90).
// More adds records before the end.
std::vector<uint8_t> SampleEmf(bool WithText = false, const std::function<void(TRecords&)>& More = nullptr) {
    TRecords R;
    R.U32(1); R.U32(116);   // the header with its description
    R.U32(0); R.U32(0); R.U32(99); R.U32(99);          // bounds
    R.U32(0); R.U32(0); R.U32(10000); R.U32(10000);    // frame, 0.01 mm
    R.U32(0x464D4520); R.U32(0x10000); R.U32(0); R.U32(0);
    R.U16(4); R.U16(0);                                 // handles
    R.U32(13); R.U32(88);                               // description: 13 characters at 88
    R.U32(0); R.U32(100); R.U32(100); R.U32(100); R.U32(100);
    for (char16_t C : std::u16string(u"Test\0Picture\0", 13)) R.U16(C);
    R.U16(0);
    while (R.B.size() < 116) R.B.push_back(0);
    R.Emr(39, {1, BS_SOLID, RGB(255, 0, 0), 0});       // CREATEBRUSHINDIRECT
    R.Emr(37, {1});                                     // SELECTOBJECT
    R.Emr(37, {0x80000008});                            // NULL_PEN
    R.Emr(43, {10, 10, 50, 50});                        // RECTANGLE
    R.Emr(38, {2, PS_SOLID, 1, 0, RGB(0, 0, 255)});     // CREATEPEN
    R.Emr(37, {2});
    R.Emr(37, {0x80000005});                            // NULL_BRUSH
    R.Emr(42, {60, 60, 90, 90});                        // ELLIPSE
    if (WithText) {
        // A font 20 units high and "Hi" at (10, 60).
        R.U32(82); R.U32(8 + 4 + 92); R.U32(3);
        const size_t At = R.B.size();
        for (int I = 0; I < 92; ++I) R.B.push_back(0);
        R.Set32(At, uint32_t(-20));
        R.Set32(At + 16, FW_BOLD);
        R.B[At + 28] = 'A'; R.B[At + 30] = 'r'; R.B[At + 32] = 'i'; R.B[At + 34] = 'a'; R.B[At + 36] = 'l';
        R.Emr(37, {3});
        R.Emr(18, {TRANSPARENT});
        R.Emr(24, {RGB(0, 128, 0)});
        // EXTTEXTOUTW: bounds, mode, scales, then the text record with the string at 76.
        R.U32(84); R.U32(80);
        R.U32(0); R.U32(0); R.U32(0); R.U32(0); R.U32(GM_COMPATIBLE); R.U32(0); R.U32(0);
        R.U32(10); R.U32(60); R.U32(2); R.U32(76); R.U32(0); R.U32(0); R.U32(0); R.U32(0); R.U32(0); R.U32(0);
        R.U16('H'); R.U16('i');
    }
    if (More) More(R);
    R.Emr(14, {0, 16, 20});                             // EOF
    R.Set32(48, uint32_t(R.B.size()));
    return R.B;
}

std::vector<uint8_t> SampleWmf() {
    TRecords R;
    R.U32(0x9AC6CDD7); R.U16(0);
    R.U16(0); R.U16(0); R.U16(100); R.U16(100);   // bounding box
    R.U16(96); R.U32(0); R.U16(0);                 // 96 units per inch, reserved, checksum
    R.U16(1); R.U16(9); R.U16(0x300); R.U32(0); R.U16(1); R.U32(0); R.U16(0);
    auto Rec = [&](uint16_t Fn, std::initializer_list<int> P) {
        R.U32(uint32_t(3 + P.size()));
        R.U16(Fn);
        for (int V : P) R.U16(V);
    };
    Rec(0x020B, {0, 0});                   // window origin
    Rec(0x020C, {100, 100});               // window extent
    Rec(0x02FC, {BS_SOLID, 0x00FF, 0, 0}); // red brush: slot 0
    Rec(0x012D, {0});
    Rec(0x02FA, {PS_NULL, 0, 0, 0, 0});    // null pen: slot 1
    Rec(0x012D, {1});
    Rec(0x041B, {50, 50, 10, 10});         // rectangle: bottom, right, top, left
    Rec(0x0000, {});
    return R.B;
}

std::unique_ptr<TMetafile> Load(const std::vector<uint8_t>& Data) {
    Platform::EnsureApplication();
    TBytesStream S(Data);
    auto M = std::make_unique<TMetafile>();
    M->LoadFromStream(S);
    return M;
}

TBitmap* White(TBitmap& B, int W, int H) {
    B.SetSize(W, H);
    B.Canvas()->Brush()->SetColor(clWhite);
    B.Canvas()->FillRect(TRect(0, 0, W, H));
    return &B;
}

}  // namespace

TEST(GraphicsMetafile, EnhancedHeaderGivesSizeAndDescription) {
    auto Loaded = Load(SampleEmf());
    TMetafile& M = *Loaded;
    EXPECT_TRUE(M.Enhanced());
    EXPECT_EQ(M.MMWidth(), 10000);
    EXPECT_EQ(M.MMHeight(), 10000);
    EXPECT_EQ(M.Width(), 378);   // 100 mm at 96 pixels per inch
    EXPECT_EQ(M.CreatedBy(), u"Test");
    EXPECT_EQ(M.Description(), u"Picture");
    TMemoryStream S;
    M.SaveToStream(S);
    EXPECT_EQ(S.Bytes(), SampleEmf());
}

TEST(GraphicsMetafile, EnhancedRecordsPlayScaledIntoTheRectangle) {
    auto Loaded = Load(SampleEmf());
    TMetafile& M = *Loaded;
    TBitmap B;
    White(B, 100, 100)->Canvas()->StretchDraw(TRect(0, 0, 100, 100), &M);
    EXPECT_EQ(Rgb(B.Canvas(), 30, 30), 0xFF0000u);
    EXPECT_EQ(Rgb(B.Canvas(), 55, 30), 0xFFFFFFu);
    EXPECT_EQ(Rgb(B.Canvas(), 75, 60), 0x0000FFu);   // the circle's top
    EXPECT_EQ(Rgb(B.Canvas(), 75, 75), 0xFFFFFFu);   // its inside
    TBitmap Big;
    White(Big, 200, 200)->Canvas()->StretchDraw(TRect(0, 0, 200, 200), &M);
    EXPECT_EQ(Rgb(Big.Canvas(), 60, 60), 0xFF0000u);
    EXPECT_EQ(Rgb(Big.Canvas(), 110, 60), 0xFFFFFFu);
    // The canvas keeps its own objects after playing.
    B.Canvas()->Brush()->SetColor(clLime);
    B.Canvas()->FillRect(TRect(0, 0, 2, 2));
    EXPECT_EQ(Rgb(B.Canvas(), 0, 0), 0x00FF00u);
}

// Frames and shapes at the ends of the integer range (damaged or hostile files): the size is the
// frame's as far as an int holds it, and the picture plays on past such shapes.
TEST(GraphicsMetafile, FramesAndArcsAtTheIntegerLimits) {
    constexpr uint32_t Min = 0x80000000u, Max = 0x7FFFFFFFu;
    struct TFrame {
        uint32_t Left, Top, Right, Bottom;
        int Width, Height;
    };
    const TFrame Frames[] = {
        {Min, Min, Max, Max, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {Max, Max, Min, Min, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {Max, 0, Max, 1, 0, 1},
    };
    for (const TFrame& F : Frames) {
        std::vector<uint8_t> Data = SampleEmf();
        const uint32_t Frame[4] = {F.Left, F.Top, F.Right, F.Bottom};
        for (size_t K = 0; K < 4; ++K)
            for (size_t I = 0; I < 4; ++I) Data[24 + 4 * K + I] = uint8_t(Frame[K] >> (8 * I));
        auto M = Load(Data);
        EXPECT_EQ(M->MMWidth(), F.Width);
        EXPECT_EQ(M->MMHeight(), F.Height);
        TBitmap B;
        White(B, 20, 20)->Canvas()->StretchDraw(TRect(0, 0, 20, 20), M.get());
    }
    auto Loaded = Load(SampleEmf(false, [&](TRecords& R) {
        for (uint32_t Type : {45u, 46u, 47u, 55u})   // ARC, CHORD, PIE, ARCTO
            R.Emr(Type, {Min, Min, Max, Max, 0, 40, 40, 0});
        R.Emr(37, {1});                                 // the red brush again
        R.Emr(43, {60, 10, 90, 40});
    }));
    TBitmap B;
    White(B, 100, 100)->Canvas()->StretchDraw(TRect(0, 0, 100, 100), Loaded.get());
    EXPECT_EQ(Rgb(B.Canvas(), 30, 30), 0xFF0000u);
    EXPECT_EQ(Rgb(B.Canvas(), 75, 25), 0xFF0000u);   // drawn after the huge shapes
}

TEST(GraphicsMetafile, EnhancedTextIsDrawn) {
    auto Loaded = Load(SampleEmf(true));
    TMetafile& M = *Loaded;
    TBitmap B;
    White(B, 100, 100)->Canvas()->StretchDraw(TRect(0, 0, 100, 100), &M);
    int Green = 0;
    for (int Y = 55; Y < 85; ++Y)
        for (int X = 5; X < 45; ++X) Green += Rgb(B.Canvas(), X, Y) == 0x008000u;
    EXPECT_GT(Green, 20);
}

TEST(GraphicsMetafile, PlaceableWindowsMetafilePlays) {
    auto Loaded = Load(SampleWmf());
    TMetafile& M = *Loaded;
    EXPECT_FALSE(M.Enhanced());
    EXPECT_EQ(M.Inch(), 96);
    EXPECT_EQ(M.MMWidth(), 2646);
    EXPECT_EQ(M.Width(), 100);
    TBitmap B;
    White(B, 50, 50)->Canvas()->StretchDraw(TRect(0, 0, 50, 50), &M);
    EXPECT_EQ(Rgb(B.Canvas(), 15, 15), 0xFF0000u);   // (30, 30) of the picture at half size
    EXPECT_EQ(Rgb(B.Canvas(), 30, 30), 0xFFFFFFu);
}

namespace {

// A Windows metafile without a placeable header (132 bytes): a window 10 units square, a font 40
// units high at 45 degrees, and Count times "W" from (1, 8).
std::vector<uint8_t> TurnedTextWmf(int Count) {
    TRecords R;
    const int Words = 9 + 5 + 28 + 4 + (4 + (Count + 1) / 2 + 2) + 3;
    R.U16(1); R.U16(9); R.U16(0x300); R.U32(uint32_t(Words)); R.U16(1); R.U32(28); R.U16(0);
    R.U32(5); R.U16(0x020C); R.U16(10); R.U16(10);                  // window extent
    R.U32(28); R.U16(0x02FB);                                        // the font: slot 0
    for (int V : {40, 0, 450, 450, FW_NORMAL}) R.U16(V);
    for (int I = 0; I < 8; ++I) R.B.push_back(0);
    const std::string Face = "Arial";
    for (size_t I = 0; I < 32; ++I) R.B.push_back(I < Face.size() ? uint8_t(Face[I]) : 0);
    R.U32(4); R.U16(0x012D); R.U16(0);
    R.U32(uint32_t(4 + (Count + 1) / 2 + 2)); R.U16(0x0521); R.U16(Count);
    for (int I = 0; I < Count + Count % 2; ++I) R.B.push_back(I < Count ? 'W' : 0);
    R.U16(8); R.U16(1);                                              // y, x
    R.U32(3); R.U16(0);
    return R.B;
}

}  // namespace

// Its text, far larger than the picture, is drawn in tiles where the bitmap shows it, with the
// pixels of the whole run drawn in one piece.
TEST(GraphicsMetafile, TurnedTextLargerThanThePictureDrawsAsInOnePiece) {
    const std::vector<uint8_t> Wmf = TurnedTextWmf(22);
    ASSERT_EQ(Wmf.size(), 132u);
    auto Loaded = Load(Wmf);
    auto Pixels = [&](int Tile) {
        const int Old = Gdi::SetGlyphTileSize(Tile);
        TBitmap B;
        White(B, 240, 160)->Canvas()->StretchDraw(TRect(0, 0, 48, 32), Loaded.get());
        Gdi::SetGlyphTileSize(Old);
        std::vector<uint32_t> P;
        for (int Y = 0; Y < 160; ++Y)
            for (int X = 0; X < 240; ++X) P.push_back(Rgb(B.Canvas(), X, Y));
        return P;
    };
    const std::vector<uint32_t> Whole = Pixels(16384);
    EXPECT_GT(std::count_if(Whole.begin(), Whole.end(), [](uint32_t P) { return P != 0xFFFFFF; }), 2000);
    EXPECT_EQ(Pixels(512), Whole);
    EXPECT_EQ(Pixels(40), Whole);
}

TEST(GraphicsMetafile, DamagedMetafilesNeverCrash) {
    Platform::EnsureApplication();
    std::mt19937 Rng(5);
    TBitmap B;
    White(B, 60, 60);
    for (const std::vector<uint8_t>& Good : {SampleEmf(true), SampleWmf()}) {
        for (int T = 0; T < 300; ++T) {
            std::vector<uint8_t> D = Good;
            const int Changes = 1 + int(Rng() % 8);
            for (int K = 0; K < Changes; ++K) D[Rng() % D.size()] = uint8_t(Rng());
            if (Rng() % 4 == 0) D.resize(Rng() % D.size());
            TBytesStream S(D);
            TMetafile M;
            try {
                M.LoadFromStream(S);
            } catch (const EInvalidGraphic&) {
                continue;
            }
            B.Canvas()->StretchDraw(TRect(0, 0, 60, 60), &M);
        }
    }
    TBytesStream Junk(std::vector<uint8_t>{1, 2, 3});
    TMetafile M;
    EXPECT_THROW(M.LoadFromStream(Junk), EInvalidGraphic);
}
