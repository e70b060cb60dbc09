// Check-box and radio glyphs of the bitmap styles (XP, Qarn, the flat tones' glyphs): every form
// paints its resource bitmap pixel for pixel at its place, with the lower-left pixel's colour
// left transparent; the same through the grid's own painting on the offscreen platform.
#include <functional>
#include <string>
#include "drawing/KivStyleIF.h"
#include "tests/grid/GridPixelFixture.h"

using namespace GridTests;
using namespace KivGridLook;

namespace {

constexpr TColor Background = TColor(0x30A0C0);

std::unique_ptr<TBitmap> Resource(const char* Name) {
    auto B = std::make_unique<TBitmap>();
    B->LoadFromResourceName(nullptr, Utf8ToString(Name));
    return B;
}

TColor PixelOf(TBitmap& B, int X, int Y) { return TColor(B.Canvas()->Pixels(X, Y) & 0xFFFFFF); }

// Where Ref's opaque pixels differ from the picture at (X, Y), or its transparent ones are not
// the background there: the first such pixel as text, empty when all match.
std::string Mismatch(TBitmap& Picture, TBitmap& Ref, int X, int Y, TColor Back) {
    const TColor Clear = PixelOf(Ref, 0, Ref.Height() - 1);
    for (int y = 0; y < Ref.Height(); ++y)
        for (int x = 0; x < Ref.Width(); ++x) {
            const TColor Want = PixelOf(Ref, x, y) == Clear ? Back : PixelOf(Ref, x, y);
            const TColor Got = PixelOf(Picture, X + x, Y + y);
            if (Got != Want)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(uint32_t(Got)) +
                       " instead of " + std::to_string(uint32_t(Want));
        }
    return {};
}

int Opaque(TBitmap& Ref) {
    const TColor Clear = PixelOf(Ref, 0, Ref.Height() - 1);
    int N = 0;
    for (int y = 0; y < Ref.Height(); ++y)
        for (int x = 0; x < Ref.Width(); ++x) N += PixelOf(Ref, x, y) != Clear;
    return N;
}

struct Form {
    bool Checked;
    bool Enabled;
};
constexpr Form Forms[] = {{true, true}, {true, false}, {false, true}, {false, false}};

class CheckRadioGlyphs : public GridTest {
protected:
    TBitmap Picture{60, 80};
    void Clear() {
        Picture.Canvas()->Brush()->SetColor(Background);
        Picture.Canvas()->FillRect(TRect(0, 0, 60, 80));
    }
};

}  // namespace

TEST_F(CheckRadioGlyphs, ResourcesHaveTheirSizesAndDepths) {
    struct Case {
        const char* Name;
        int Size;
        TPixelFormat Format;
    } Cases[] = {{"KSGCHK01", 20, pf4bit}, {"KSGCHK04", 20, pf4bit}, {"KSGCHK05", 16, pf24bit}, {"KSGCHK08", 16, pf24bit},
                 {"KSGRAD01", 16, pf4bit}, {"KSGRAD04", 16, pf4bit}, {"KSGRAD05", 16, pf8bit},  {"KSGRAD08", 16, pf8bit},
                 {"METROCHECKON", 16, pf24bit}, {"METROCHECKOFF", 16, pf24bit}, {"METRORADIOON", 16, pf24bit},
                 {"METRORADIOOFF", 16, pf24bit}};
    for (const Case& C : Cases) {
        auto B = Resource(C.Name);
        EXPECT_EQ(B->Width(), C.Size) << C.Name;
        EXPECT_EQ(B->Height(), C.Size) << C.Name;
        EXPECT_EQ(B->PixelFormat(), C.Format) << C.Name;
        EXPECT_GT(Opaque(*B), 40) << C.Name;
    }
}

TEST_F(CheckRadioGlyphs, CheckBoxBitmapsAtTheRectangleTopLeft) {
    struct Case {
        KivGridLook::TControlStyle Style;
        const char* Names[4];   // in the order of Forms
    } Cases[] = {{csWinXP, {"KSGCHK05", "KSGCHK07", "KSGCHK06", "KSGCHK08"}},
                 {csQarn, {"KSGCHK01", "KSGCHK03", "KSGCHK02", "KSGCHK04"}}};
    for (const Case& C : Cases)
        for (int f = 0; f < 4; ++f) {
            Clear();
            G->DrawCheckGlyph(Picture.Canvas(), TRect(5, 7, 35, 37), Forms[f].Checked, Forms[f].Enabled, false, C.Style);
            auto Ref = Resource(C.Names[f]);
            EXPECT_EQ(Mismatch(Picture, *Ref, 5, 7, Background), "") << C.Names[f];
        }
}

TEST_F(CheckRadioGlyphs, ForcedEnabledLookAndTriStateUseTheTable) {
    struct Case {
        bool AlwaysActive;
        TCheckBoxState State;
        const char* Name;
    } Cases[] = {{true, cbChecked, "KSGCHK05"}, {true, cbUnchecked, "KSGCHK06"}, {false, cbChecked, "KSGCHK07"},
                 {false, cbGrayed, "KSGCHK08"}};
    for (const Case& C : Cases) {
        G->ControlLook()->CheckAlwaysActive = C.AlwaysActive;
        Clear();
        G->DrawCheckGlyph(Picture.Canvas(), TRect(0, 0, 20, 20), false, false, false, csWinXP, true, C.State);
        auto Ref = Resource(C.Name);
        EXPECT_EQ(Mismatch(Picture, *Ref, 0, 0, Background), "") << C.Name;
    }
}

TEST_F(CheckRadioGlyphs, RadioBitmapsAtTheirItemPlaces) {
    struct Case {
        KivGridLook::TControlStyle Style;
        const char* Names[4];
    } Cases[] = {{csWinXP, {"KSGRAD05", "KSGRAD07", "KSGRAD06", "KSGRAD08"}},
                 {csQarn, {"KSGRAD01", "KSGRAD03", "KSGRAD02", "KSGRAD04"}}};
    for (const Case& C : Cases)
        for (int f = 0; f < 4; ++f) {
            // One horizontal item: two pixels in, centred vertically for 16.
            Clear();
            G->DrawRadioGlyph(Picture.Canvas(), TRect(5, 7, 45, 31), 1, Forms[f].Checked ? 0 : 1, true, !Forms[f].Enabled,
                              nullptr, false, 1, 1, C.Style);
            auto Ref = Resource(C.Names[f]);
            EXPECT_EQ(Mismatch(Picture, *Ref, 7, 7 + (24 - 16) / 2, Background), "") << C.Names[f];
        }
}

TEST_F(CheckRadioGlyphs, VerticalRadioGroupStacksItsItems) {
    TStringList Items;
    Items.Add(u"a");
    Items.Add(u"b");
    Picture.Canvas()->Font()->SetColor(Background);   // the texts stay out of the comparison
    for (KivGridLook::TControlStyle Style : {csWinXP, csQarn}) {
        Clear();
        const int Step = std::max(16, Picture.Canvas()->TextHeight(u"gh"));
        G->DrawRadioGlyph(Picture.Canvas(), TRect(4, 3, 54, 78), 2, 1, false, false, &Items, false, 1, 1, Style);
        auto Off = Resource(Style == csWinXP ? "KSGRAD06" : "KSGRAD02");
        auto On = Resource(Style == csWinXP ? "KSGRAD05" : "KSGRAD01");
        EXPECT_EQ(Mismatch(Picture, *Off, 6, 5, Background), "") << int(Style);
        EXPECT_EQ(Mismatch(Picture, *On, 6, 5 + Step, Background), "") << int(Style);
    }
}

TEST_F(CheckRadioGlyphs, ColourTonesSwitchToTheFlatGlyphsWithoutDisabledForms) {
    TColorTones Tones;
    Tones.Background = {clWhite, clGray, clBlack};
    Tones.Foreground = {TColor(0xEEEEEE), clGray, clBlack};
    Tones.Selected = {TColor(0xCC8800), clGray, clWhite};
    G->SetColorTones(Tones);
    ASSERT_EQ(G->ControlLook()->ControlStyle, csGlyph);
    for (const Form& F : Forms) {
        Clear();
        G->DrawCheckGlyph(Picture.Canvas(), TRect(3, 4, 23, 24), F.Checked, F.Enabled, false, G->ControlLook()->ControlStyle);
        auto Check = Resource(F.Checked ? "METROCHECKON" : "METROCHECKOFF");
        EXPECT_EQ(Mismatch(Picture, *Check, 3, 4, Background), "") << F.Checked << F.Enabled;
        Clear();
        G->DrawRadioGlyph(Picture.Canvas(), TRect(3, 4, 43, 20), 1, F.Checked ? 0 : 1, true, !F.Enabled, nullptr, false, 1,
                          1, G->ControlLook()->ControlStyle);
        auto Radio = Resource(F.Checked ? "METRORADIOON" : "METRORADIOOFF");
        EXPECT_EQ(Mismatch(Picture, *Radio, 5, 4, Background), "") << F.Checked << F.Enabled;
    }
}

namespace {
struct TShownCase {
    KivGridLook::TControlStyle Style;
    bool Checked;
    bool Editing;
    const char* Name;
};

class ShownGlyphs : public GridPixels {
protected:
    // The back buffer around the cell, as a bitmap the comparisons read.
    void Grab(int c, int r, TBitmap& Out) {
        const TRect R = Grid->CellRect(c, r);
        Out.SetSize(R.Right - R.Left, R.Bottom - R.Top);
        for (int y = 0; y < Out.Height(); ++y)
            for (int x = 0; x < Out.Width(); ++x) {
                const uint32_t P = At(R.Left + x, R.Top + y);
                Out.Canvas()->SetPixels(x, y, TColor(((P & 0xFF) << 16) | (P & 0xFF00) | ((P >> 16) & 0xFF)));
            }
    }
    // Where cell (2, 3) puts a glyph's top-left: found with a marked Size x Size glyph that Use
    // gives the glyph style.
    TPoint GlyphPlace(int Size, const std::function<void(TBitmap*)>& Use) {
        TBitmap Own(Size, Size);
        Own.Canvas()->Brush()->SetColor(TColor(0x00FF00));
        Own.Canvas()->FillRect(TRect(0, 0, Size, Size));
        Own.Canvas()->SetPixels(0, Size - 1, TColor(0xFF00FF));
        Own.Canvas()->SetPixels(Size / 2 - 1, Size / 2 - 1, TColor(0x0000FF));
        Use(&Own);
        Grid->ControlLook()->ControlStyle = csGlyph;
        Repaint();
        TBitmap Cell;
        Grab(2, 3, Cell);
        TPoint Place(-1, -1);
        for (int y = 0; y + Size <= Cell.Height(); ++y)
            for (int x = 0; x + Size <= Cell.Width(); ++x)
                if (Mismatch(Cell, Own, x, y, Background).empty()) Place = TPoint(x, y);
        return Place;
    }
    // Cell (2, 3) in each case's style and state shows the case's bitmap at Place.
    void ExpectBitmapsAt(TPoint Place, std::initializer_list<TShownCase> Cases, const std::function<void(bool)>& SetState) {
        TBitmap Cell;
        for (const TShownCase& C : Cases) {
            Grid->ControlLook()->ControlStyle = C.Style;
            SetState(C.Checked);
            if (C.Editing) Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
            else Grid->DisableEditing();
            Repaint();
            Grab(2, 3, Cell);
            auto Ref = Resource(C.Name);
            EXPECT_EQ(Mismatch(Cell, *Ref, Place.X, Place.Y, Background), "") << C.Name;
        }
    }
};
}  // namespace

TEST_F(ShownGlyphs, CheckBoxCellsShowTheStyleBitmapsWhereTheGlyphStyleDrawsItsGlyph) {
    Grid->SetColor(Background);
    Grid->AddCheckBox(2, 3, true, false);
    const TPoint Place = GlyphPlace(12, [this](TBitmap* Own) { Grid->ControlLook()->SetCheckedGlyph(Own); });
    ASSERT_GE(Place.X, 0);
    ExpectBitmapsAt(Place,
                    {{csWinXP, true, true, "KSGCHK05"},
                     {csWinXP, false, false, "KSGCHK08"},
                     {csQarn, false, true, "KSGCHK02"},
                     {csQarn, true, false, "KSGCHK03"}},
                    [this](bool Checked) { Grid->SetCheckBoxState(2, 3, Checked); });
}

TEST_F(ShownGlyphs, RadioButtonCellsShowTheStyleBitmapsWhereTheGlyphStyleDrawsItsGlyph) {
    Grid->SetColor(Background);
    Grid->AddRadioButton(2, 3, true);
    const TPoint Place = GlyphPlace(16, [this](TBitmap* Own) { Grid->ControlLook()->SetRadioOnGlyph(Own); });
    ASSERT_GE(Place.X, 0);
    ExpectBitmapsAt(Place,
                    {{csWinXP, true, false, "KSGRAD07"},
                     {csWinXP, false, true, "KSGRAD06"},
                     {csQarn, true, true, "KSGRAD01"},
                     {csQarn, false, false, "KSGRAD04"}},
                    [this](bool Checked) { Grid->SetRadioButtonState(2, 3, Checked); });
}
