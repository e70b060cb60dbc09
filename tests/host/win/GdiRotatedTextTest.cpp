// Rotated and long text runs are drawn in tiles: cell texts at the usual angles, with lines,
// clipping and opaque cells, picture texts and runs reaching far outside the surface show the same
// pixels whatever the tiles, and the same as a run drawn in one piece.
#include "host/platform/Platform.h"
#include "host/win/GdiInternal.h"
#include "tests/host/win/GdiTestUtil.h"

using GdiTest::TCanvasFixture;

namespace {

struct TRotatedCase {
    const char* Name;
    int Height;
    const char16_t* Face;
    int Escapement;
    int Weight;
    bool Italic, Underline, StrikeOut;
    BYTE Quality;
    const char16_t* Text;
    int X, Y;
    UINT Options;   // ETO_ flags; the rectangle is Clip
    RECT Clip;
    int Repeat;     // the text, this many times
};

const TRotatedCase Cases[] = {
    {"cell text at 90 degrees", -16, u"Tahoma", 900, FW_NORMAL, false, false, false, DEFAULT_QUALITY, u"Rotated 90", 100, 280, 0, {}, 1},
    {"cell text at 45 degrees", -16, u"Tahoma", 450, FW_NORMAL, false, false, false, DEFAULT_QUALITY, u"Diagonal text", 40, 260, 0, {}, 1},
    {"cell text at 270 degrees", -13, u"Tahoma", 2700, FW_BOLD, false, false, false, DEFAULT_QUALITY, u"Downwards", 150, 20, 0, {}, 1},
    {"italic, underlined and struck out at 30 degrees", -20, u"Times New Roman", 300, FW_NORMAL, true, true, true, DEFAULT_QUALITY, u"Lined text", 30, 250, 0, {}, 1},
    {"clipped and opaque at 60 degrees", -18, u"Tahoma", 600, FW_NORMAL, false, false, false, DEFAULT_QUALITY, u"Opaque clipped", 60, 280, ETO_CLIPPED | ETO_OPAQUE, {50, 100, 180, 250}, 1},
    {"without smoothing at 20 degrees", -15, u"Courier New", 200, FW_NORMAL, false, true, false, NONANTIALIASED_QUALITY, u"Plain pixels", 20, 200, 0, {}, 1},
    {"picture text, scaled, at 45 degrees", -180, u"Arial", 450, FW_NORMAL, false, false, false, DEFAULT_QUALITY, u"WW", 10, 290, 0, {}, 1},
    {"italic CJK at 36 degrees", 60, u"Tahoma", 360, FW_NORMAL, true, false, false, DEFAULT_QUALITY, u"\u6f22\u5b57\u304b\u306a", 10, 290, 0, {}, 1},
    {"a long run at 45 degrees", -12, u"Tahoma", 450, FW_NORMAL, false, true, false, DEFAULT_QUALITY, u"W", 2, 298, 0, {}, 40},
    {"a long run at 3 degrees", -14, u"Arial", 30, FW_NORMAL, false, false, true, DEFAULT_QUALITY, u"Almost flat ", 0, 150, 0, {}, 4},
    {"a long underlined run across", -14, u"Tahoma", 0, FW_NORMAL, false, true, false, DEFAULT_QUALITY, u"Across the cell ", 3, 60, 0, {}, 5},
    {"a long underlined run upwards", -14, u"Tahoma", 900, FW_NORMAL, false, true, true, DEFAULT_QUALITY, u"Upwards ", 60, 296, 0, {}, 6},
};

constexpr int Size = 300;

HFONT MakeFont(const TRotatedCase& C) {
    LOGFONT L;
    L.lfHeight = C.Height;
    L.lfWeight = C.Weight;
    L.lfEscapement = C.Escapement;
    L.lfOrientation = C.Escapement;
    L.lfItalic = C.Italic;
    L.lfUnderline = C.Underline;
    L.lfStrikeOut = C.StrikeOut;
    L.lfQuality = C.Quality;
    for (int I = 0; C.Face[I] && I < LF_FACESIZE - 1; ++I) L.lfFaceName[I] = C.Face[I];
    return CreateFontIndirect(&L);
}

// The case drawn in dark blue on a light surface in tiles of the given side, as its pixels.
std::vector<uint32_t> Draw(const TRotatedCase& C, int Tile) {
    Platform::EnsureApplication();
    const int Old = Gdi::SetGlyphTileSize(Tile);
    TCanvasFixture Canvas(Size, Size, 0xFFF0F4F8);
    HFONT Font = MakeFont(C);
    HGDIOBJ OldFont = SelectObject(Canvas.DC, Font);
    SetBkMode(Canvas.DC, (C.Options & ETO_OPAQUE) ? OPAQUE : TRANSPARENT);
    SetBkColor(Canvas.DC, RGB(250, 220, 120));
    SetTextColor(Canvas.DC, RGB(20, 30, 140));
    String Text;
    for (int I = 0; I < C.Repeat; ++I) Text += C.Text;
    ExtTextOut(Canvas.DC, C.X, C.Y, C.Options, C.Options ? &C.Clip : nullptr, Text.c_str(), UINT(Text.size()), nullptr);
    SelectObject(Canvas.DC, OldFont);
    DeleteObject(Font);
    Gdi::SetGlyphTileSize(Old);
    std::vector<uint32_t> Pixels;
    for (int Y = 0; Y < Size; ++Y)
        for (int X = 0; X < Size; ++X) Pixels.push_back(Canvas.At(X, Y));
    return Pixels;
}

int Inked(const std::vector<uint32_t>& Pixels) {
    int N = 0;
    for (uint32_t P : Pixels) N += P != 0xF0F4F8;
    return N;
}

constexpr int Whole = 16384;   // every run here in one piece

}  // namespace

// Runs that fit one tile (ordinary cell texts) are drawn in one piece, as always. Larger runs are
// drawn in tiles, with the same glyphs whatever the tiles; their lines at an angle are filled as
// outlines there, which shades their edge pixels a few levels otherwise than a rectangle filled
// in one piece (and may set an edge pixel more or less without smoothing).
TEST(GdiRotatedText, TilesDrawWhatTheWholeRunDraws) {
    for (const TRotatedCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::vector<uint32_t> Reference = Draw(C, Whole);
        const int Ink = Inked(Reference);
        EXPECT_GT(Ink, 150);
        EXPECT_EQ(Draw(C, 512), Reference);
        const bool TurnedLines = (C.Underline || C.StrikeOut) && C.Escapement % 900 != 0;
        const std::vector<uint32_t> Tiled = Draw(C, 64);
        for (int Tile : {37, 16}) EXPECT_EQ(Draw(C, Tile), Tiled) << "tiles of " << Tile;
        if (!TurnedLines) {
            EXPECT_EQ(Tiled, Reference);
            continue;
        }
        int Differ = 0, Most = 0;
        for (size_t I = 0; I < Tiled.size(); ++I) {
            Differ += Tiled[I] != Reference[I];
            for (int Shift = 0; Shift < 24; Shift += 8)
                Most = std::max(Most, std::abs(int((Tiled[I] >> Shift) & 255) - int((Reference[I] >> Shift) & 255)));
        }
        if (C.Quality == NONANTIALIASED_QUALITY) EXPECT_LE(Differ, Ink / 100);
        else EXPECT_LE(Most, 8);
    }
}

// A run whose box is larger than any image (here 3,000 characters at 45 degrees, 23,000 pixels
// square) shows its start where the surface is, as the same start drawn alone in tiles does.
TEST(GdiRotatedText, RunsLargerThanAnyImageShowWhereTheSurfaceIs) {
    TRotatedCase Long = Cases[8];
    Long.Underline = false;   // a longer line's outline shades its edges a level otherwise
    const std::vector<uint32_t> Start = Draw(Long, 64);
    Long.Repeat = 3000;
    EXPECT_EQ(Draw(Long, 512), Start);
    EXPECT_GT(Inked(Start), 1000);
}
