// The typed edit's looks in pixels: normal, focused, disabled, flat, in error, with a frame colour,
// the placeholder and the error marker.
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;
using VclTests::Rgb;
using VclTests::ShownColour;

namespace {

class KivEditLook : public EditorsTest {
protected:
    TKivEdit* MakeEdit(TForm*& Form) {
        Form = ShownForm();
        auto* E = Place<TKivEdit>(Form, 20, 20, 160);
        auto* Other = Place<TKivEdit>(Form, 20, 80, 160);
        (void)Other;
        PumpUntilIdle();
        return E;
    }
    // Pixels of the colour in a client rectangle.
    static int Count(TControl* C, const TRect& R, uint32_t Colour) {
        int N = 0;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) N += ShownColour(C, X, Y) == Colour;
        return N;
    }
};

}  // namespace

TEST_F(KivEditLook, NormalFocusedAndDisabledBackgrounds) {
    TForm* F = nullptr;
    TKivEdit* E = MakeEdit(F);
    E->SetFocusColor(TColor(0x00CCFFFF));   // light yellow
    const int X = E->ClientWidth() - 5, Y = E->ClientHeight() / 2;
    EXPECT_EQ(ShownColour(E, X, Y), Rgb(clWindow));
    E->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(E, X, Y), Rgb(TColor(0x00CCFFFF)));
    static_cast<TWinControl*>(F->Controls(1))->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(E, X, Y), Rgb(clWindow));
    E->SetEnabled(false);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(E, X, Y), Rgb(clSilver));
    E->SetEnabled(true);
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(E, X, Y), Rgb(clWindow));
}

TEST_F(KivEditLook, ErrorColoursComeAndGoWithTheValue) {
    TForm* F = nullptr;
    TKivEdit* E = MakeEdit(F);
    E->SetShowError(true);
    E->SetFocusColor(TColor(0x00FFEECC));
    E->OnValueValidate = [](TObject*, const String& V, bool& Ok) { Ok = V.size() < 4; };
    E->SetText(u"toolong");
    PumpUntilIdle();
    const int X = E->ClientWidth() - 5, Y = E->ClientHeight() / 2;
    EXPECT_EQ(ShownColour(E, X, Y), Rgb(clRed));
    // Leaving the error while focused shows the focus colour, and the normal colour after.
    E->SetFocus();
    PumpUntilIdle();
    PressKey('A', Ctrl);
    TypeText(u"ok");
    PumpUntilIdle();
    EXPECT_FALSE(E->IsError());
    EXPECT_EQ(ShownColour(E, X, Y), Rgb(TColor(0x00FFEECC)));
    static_cast<TWinControl*>(F->Controls(1))->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(E, X, Y), Rgb(clWindow));
}

TEST_F(KivEditLook, FlatEditTakesItsParentsColourAndDrawsAnUnderline) {
    TForm* F = nullptr;
    TKivEdit* E = MakeEdit(F);
    F->SetColor(TColor(0x00E0C0A0));
    E->SetFlatLineColor(TColor(0x000000C0));
    E->SetFlat(true);
    PumpUntilIdle();
    const int H = E->Height();
    EXPECT_EQ(E->BorderStyle(), bsNone);
    EXPECT_EQ(ShownColour(E, E->ClientWidth() - 5, H / 2), Rgb(TColor(0x00E0C0A0)));
    // The underline runs along the bottom row.
    EXPECT_GT(Count(E, TRect(0, H - 1, E->ClientWidth(), H), Rgb(TColor(0x000000C0))), E->ClientWidth() / 2);
    EXPECT_EQ(Count(E, TRect(0, 0, E->ClientWidth(), 1), Rgb(TColor(0x000000C0))), 0);
    // Focusing keeps the panel's colour.
    E->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(E, E->ClientWidth() - 5, H / 2), Rgb(TColor(0x00E0C0A0)));
    // A soft border draws a frame: the right column too.
    E->SetSoftBorder(true);
    PumpUntilIdle();
    EXPECT_GT(Count(E, TRect(E->ClientWidth() - 1, 4, E->ClientWidth(), H - 1), Rgb(TColor(0x000000C0))), 0);
}

TEST_F(KivEditLook, BorderColourFramesTheWindowAndFocusBorderColourTakesOverWhenFocused) {
    TForm* F = nullptr;
    TKivEdit* E = MakeEdit(F);
    E->SetBorderColor(TColor(0x0000A000));
    E->SetFocusBorderColor(TColor(0x00A00000));
    PumpUntilIdle();
    // The window's outer corner lies two pixels outside the client area (the sunken edge).
    EXPECT_EQ(ShownColour(E, -2, E->ClientHeight() / 2), Rgb(TColor(0x0000A000)));
    E->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(E, -2, E->ClientHeight() / 2), Rgb(TColor(0x00A00000)));
}

TEST_F(KivEditLook, PlaceholderShowsOnlyWhileEmptyAndUnfocused) {
    TForm* F = nullptr;
    TKivEdit* E = MakeEdit(F);
    E->SetEmptyText(u"Search");
    PumpUntilIdle();
    const TRect Text(0, 0, 60, E->ClientHeight());
    const uint32_t Grey = Rgb(clGray);
    EXPECT_GT(Count(E, Text, Grey), 10);
    E->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(Count(E, Text, Grey), 0);
    E->SetEmptyTextFocused(true);
    PumpUntilIdle();
    EXPECT_GT(Count(E, Text, Grey), 10);
    E->SetText(u"x");
    PumpUntilIdle();
    EXPECT_EQ(Count(E, Text, Grey), 0);
}

TEST_F(KivEditLook, ErrorMarkerZigzagsUnderTheTextWhileNotFocused) {
    TForm* F = nullptr;
    TKivEdit* E = MakeEdit(F);
    E->SetText(u"misspelt");
    E->SetErrorMarkerPos(2);
    E->SetErrorMarkerLen(3);
    PumpUntilIdle();
    const uint32_t Red = Rgb(clRed);
    const TRect Whole(0, 0, E->ClientWidth(), E->ClientHeight());
    EXPECT_GT(Count(E, Whole, Red), 6);
    // Under characters 2..4, not under the first ones.
    const TPoint From = E->PosFromChar(2), To = E->PosFromChar(5);
    EXPECT_EQ(Count(E, TRect(0, 0, From.X - 1, E->ClientHeight()), Red), 0);
    EXPECT_GT(Count(E, TRect(From.X, 0, To.X + 4, E->ClientHeight()), Red), 6);
    E->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(Count(E, Whole, Red), 0);
    // Past the value's end: the marker follows the text.
    static_cast<TWinControl*>(F->Controls(1))->SetFocus();
    E->SetErrorMarkerPos(20);
    PumpUntilIdle();
    const TPoint End = E->PosFromChar(8);
    EXPECT_GT(Count(E, TRect(End.X + 2, 0, End.X + 16, E->ClientHeight()), Red), 3);
}

TEST_F(KivEditLook, LinkLookFollowsTheValue) {
    TForm* F = nullptr;
    TKivEdit* E = MakeEdit(F);
    E->SetShowURL(true);
    const std::vector<std::pair<const char16_t*, bool>> Cases = {
        {u"www.example.org", true}, {u"plain words", false}, {u"me@example.org", true}, {u"@handle", false},
        {u"https://example.org", true}, {u"WWW.EXAMPLE.ORG", true}, {u"", false}};
    for (const auto& [Value, Link] : Cases) {
        E->SetText(Value);
        EXPECT_EQ(E->IsURLLook(), Link) << U8(Value);
        EXPECT_EQ(E->Font()->Style().Contains(fsUnderline), Link) << U8(Value);
        EXPECT_EQ(E->Font()->Color(), Link ? clBlue : clWindowText) << U8(Value);
    }
    // Typing switches it as well.
    E->SetText(u"");
    E->SetFocus();
    PumpUntilIdle();
    TypeText(u"www.");
    EXPECT_TRUE(E->IsURLLook());
    PressKey(VK_BACK);
    EXPECT_FALSE(E->IsURLLook());
}

TEST_F(KivEditLook, HintShowsAValueWiderThanTheEdit) {
    TForm* F = nullptr;
    TKivEdit* E = MakeEdit(F);
    E->SetHintShowLargeText(true);
    E->SetText(u"a value far too long to be seen whole in an edit this narrow");
    THintInfo Info;
    Info.HintStr = u"plain hint";
    E->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_EQ(Info.HintStr, E->Text());
    EXPECT_EQ(Info.HintPos, E->ClientToScreen(TPoint(0, 0)));
    E->SetText(u"short");
    Info.HintStr = u"plain hint";
    E->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_EQ(U8(Info.HintStr), "plain hint");
}

TEST_F(KivEditLook, TransparentEditShowsItsParentBehindTheText) {
    TForm* F = nullptr;
    TKivEdit* E = MakeEdit(F);
    F->SetColor(TColor(0x00A0E0A0));
    E->SetText(u"seen through");
    E->SetTransparent(true);
    E->Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(E, E->ClientWidth() - 5, E->ClientHeight() / 2), Rgb(TColor(0x00A0E0A0)));
    // The text is still drawn.
    EXPECT_GT(Count(E, TRect(0, 0, 60, E->ClientHeight()), Rgb(clWindowText)), 5);
    E->SetTransparent(false);
    E->Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(E, E->ClientWidth() - 5, E->ClientHeight() / 2), Rgb(clWindow));
}
