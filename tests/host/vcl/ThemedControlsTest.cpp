// The standard controls take the themed look (the desktop style's parts) by default, follow the
// mouse and the press in it, and keep their classic look when themes are off.
#include <vector>
#include "host/vcl/ExtCtrlsScrollBar.h"
#include "host/vcl/Buttons.h"
#include "host/vcl/Grids.h"
#include "host/vcl/Tabs.h"
#include "host/win/UxTheme.h"
#include "tests/host/vcl/StdCtrlsTestUtil.h"
#include "tests/host/vcl/ThemeTestUtil.h"

using namespace VclTests;
using namespace StdCtrlsTests;
using namespace TestSupport;

namespace {

class ThemedControls : public VclTest {
protected:
    TForm* Form = nullptr;
    void SetUp() override {
        VclTest::SetUp();
        Form = MakeForm(320, 200);
    }
    // Every pixel of a client rectangle of Wnd as shown.
    static std::vector<uint32_t> Shown(HWND Wnd, const TRect& R) {
        std::vector<uint32_t> Pixels;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) Pixels.push_back(PixelAt(Wnd, X, Y));
        return Pixels;
    }
    std::vector<uint32_t> Repainted(TWinControl* C, const TRect& R) {
        C->Invalidate();
        PumpUntilIdle();
        return Shown(C->Handle(), R);
    }
};

TEST_F(ThemedControls, APushButtonIsTheStylesButtonInEachState) {
    TThemedLook Themed;
    auto* Other = Place<TEdit>(Form, 10, 60, 100, 24);   // takes the focus: the button is not defaulted
    auto* B = Place<::TButton>(Form, 10, 10, 90, 28, u"");
    Other->SetTabOrder(0);
    Form->Show();
    PumpUntilIdle();
    const TRect Face(0, 0, 90, 28);
    const std::vector<uint32_t> Normal = Repainted(B, Face);
    // The style's own drawing of the normal button, on the button face colour.
    {
        HDC Dc = GetDC(B->Handle());
        HTHEME Theme = OpenThemeData(B->Handle(), u"BUTTON");
        ASSERT_NE(Theme, nullptr);
        RECT R = Face;
        FillRect(Dc, &R, GetSysColorBrush(COLOR_BTNFACE));
        DrawThemeBackground(Theme, Dc, BP_PUSHBUTTON, PBS_NORMAL, &R, nullptr);
        CloseThemeData(Theme);
        ReleaseDC(B->Handle(), Dc);
        EXPECT_EQ(Shown(B->Handle(), Face), Normal);
    }
    MouseMove(B->Handle(), POINT{40, 14});
    const std::vector<uint32_t> Hot = Repainted(B, Face);
    EXPECT_NE(Hot, Normal);
    MouseDown(B->Handle(), POINT{40, 14});
    const std::vector<uint32_t> Pressed = Repainted(B, Face);
    EXPECT_NE(Pressed, Hot);
    MouseUp(B->Handle(), POINT{40, 14});
    MouseMove(Form->Handle(), POINT{300, 190});
    B->SetEnabled(false);
    const std::vector<uint32_t> Disabled = Repainted(B, Face);
    EXPECT_NE(Disabled, Normal);
    EXPECT_NE(Disabled, Pressed);
    {
        TClassicLook Classic;
        B->SetEnabled(true);
        const std::vector<uint32_t> Old = Repainted(B, Face);
        EXPECT_NE(Old, Normal);
    }
}

TEST_F(ThemedControls, CheckBoxesAndRadioButtonsShowTheStylesMarks) {
    TThemedLook Themed;
    auto* Check = Place<TCheckBox>(Form, 10, 10, 120, 17, u"");
    auto* Radio = Place<TRadioButton>(Form, 10, 40, 120, 17, u"");
    Form->Show();
    PumpUntilIdle();
    const TRect Box(0, 2, 13, 15);
    const std::vector<uint32_t> Off = Repainted(Check, Box);
    Check->SetChecked(true);
    const std::vector<uint32_t> On = Repainted(Check, Box);
    EXPECT_NE(On, Off);
    std::vector<uint32_t> Classic;
    {
        TClassicLook Look;
        Classic = Repainted(Check, Box);
    }
    EXPECT_NE(Classic, On);
    const std::vector<uint32_t> RadioOff = Repainted(Radio, Box);
    EXPECT_NE(RadioOff, Off);   // a round mark, not the square one
}

TEST_F(ThemedControls, AScrollBarDrawsTheStylesArrowsTrackAndThumb) {
    TThemedLook Themed;
    auto* S = new TScrollBar(Form);
    S->SetBounds(10, 10, 200, 17);
    S->SetParent(Form);
    Form->Show();
    PumpUntilIdle();
    const TRect All(0, 0, 200, 17);
    const std::vector<uint32_t> Themed0 = Repainted(S, All);
    S->SetPosition(50);
    const std::vector<uint32_t> Moved = Repainted(S, All);
    EXPECT_NE(Moved, Themed0);   // the thumb moved
    std::vector<uint32_t> Classic;
    {
        TClassicLook Look;
        Classic = Repainted(S, All);
    }
    EXPECT_NE(Classic, Moved);
    EXPECT_EQ(Repainted(S, All), Moved);   // the same look again once themes are back
}

}  // namespace

namespace {
TEST_F(ThemedControls, TabSetTabsAreTheThemesTabItemsWithRoomRoundTheirCaptions) {
    auto* Tabs = new TTabSet(Form);
    Tabs->SetBounds(10, 10, 300, 24);
    Tabs->SetParent(Form);
    Tabs->Tabs()->Add(u"First");
    Tabs->Tabs()->Add(u"Second");
    Tabs->SetTabIndex(0);
    Form->Show();
    PumpUntilIdle();
    const TRect All(0, 0, 300, 24);
    TRect ThemedTab, ClassicTab;
    std::vector<uint32_t> Themed, Classic;
    {
        TThemedLook Look;
        Themed = Repainted(Tabs, All);
        ThemedTab = Tabs->ItemRect(1);
    }
    {
        TClassicLook Look;
        Classic = Repainted(Tabs, All);
        ClassicTab = Tabs->ItemRect(1);
    }
    EXPECT_NE(Themed, Classic);
    EXPECT_GT(ThemedTab.Width(), ClassicTab.Width());   // padding on both sides of the caption
    EXPECT_GT(ThemedTab.Left, ClassicTab.Left);
}
}  // namespace

namespace {
TEST_F(ThemedControls, AStringGridsFixedCellsAreTheThemesHeaderItems) {
    auto* Grid = new TStringGrid(Form);
    Grid->SetBounds(10, 10, 260, 120);
    Grid->SetParent(Form);
    Grid->SetCells(1, 0, u"Head");
    Form->Show();
    PumpUntilIdle();
    const TRect Fixed(Grid->ColWidths(0) + 1, 0, Grid->ColWidths(0) + 1 + Grid->ColWidths(1), Grid->RowHeights(0));
    std::vector<uint32_t> Themed, Classic;
    {
        TThemedLook Look;
        Themed = Repainted(Grid, Fixed);
    }
    {
        TClassicLook Look;
        Classic = Repainted(Grid, Fixed);
    }
    EXPECT_NE(Themed, Classic);
    // The caption is still there over the header item.
    bool Ink = false;
    for (uint32_t P : Themed) Ink |= ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) < 3 * 0x60;
    EXPECT_TRUE(Ink);
}
}  // namespace

namespace {
TEST_F(ThemedControls, AnEditsSunkenEdgeIsTheThemesEditBorder) {
    auto* Edit = Place<TEdit>(Form, 10, 10, 150, 24);
    Form->Show();
    PumpUntilIdle();
    auto Border = [&] {
        SetWindowPos(Edit->Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        RedrawWindow(Edit->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        PumpUntilIdle();
        return Shown(Edit->Handle(), TRect(-2, -2, 60, 0));   // the top edge's two rows
    };
    std::vector<uint32_t> Themed, Classic;
    {
        TThemedLook Look;
        Themed = Border();
    }
    {
        TClassicLook Look;
        Classic = Border();
    }
    EXPECT_NE(Themed, Classic);
    EXPECT_EQ(Classic[2], Rgb(clBtnShadow));   // the classic sunken edge's outer grey line
}

// With the focus the edit's border is the theme's focused edit border (the desktop style draws
// it in its highlight colour), and the plain one again once the focus has gone.
TEST_F(ThemedControls, AFocusedEditsBorderIsTheThemesFocusedBorder) {
    TThemedLook Look;
    auto* Edit = Place<TEdit>(Form, 10, 10, 150, 24);
    auto* Other = Place<TEdit>(Form, 10, 50, 150, 24);
    Form->Show();
    PumpUntilIdle();
    // The theme's edit border of that state, drawn on its own.
    auto ThemePart = [&](int State) {
        HDC Screen = GetDC(nullptr);
        HDC Mem = CreateCompatibleDC(Screen);
        HBITMAP Bmp = CreateCompatibleBitmap(Screen, 150, 24);
        HGDIOBJ Old = SelectObject(Mem, Bmp);
        HTHEME Theme = OpenThemeData(nullptr, u"EDIT");
        RECT R(0, 0, 150, 24);
        DrawThemeBackground(Theme, Mem, EP_EDITTEXT, State, &R, nullptr);
        CloseThemeData(Theme);
        std::vector<uint32_t> Pixels;
        for (int X = 3; X < 60; ++X) {
            const COLORREF C = GetPixel(Mem, X, 0);
            Pixels.push_back(((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF));
        }
        SelectObject(Mem, Old);
        DeleteObject(Bmp);
        DeleteDC(Mem);
        ReleaseDC(nullptr, Screen);
        return Pixels;
    };
    // The straight part of the top edge (the corners are rounded over what lies below).
    auto TopRow = [&] { return Shown(Edit->Handle(), TRect(1, -2, 58, -1)); };
    Other->SetFocus();
    PumpUntilIdle();
    const std::vector<uint32_t> Plain = TopRow();
    Edit->SetFocus();
    PumpUntilIdle();
    const std::vector<uint32_t> Focused = TopRow();
    EXPECT_NE(Focused, Plain);
    EXPECT_EQ(Focused, ThemePart(ETS_FOCUSED));
    EXPECT_EQ(Plain, ThemePart(ETS_NORMAL));
    Other->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(TopRow(), Plain);
}
}  // namespace

namespace {
TEST_F(ThemedControls, SpeedButtonsAreTheThemesButtonsAndFlatOnesShowWhenTheMouseComes) {
    auto* Plain = new TSpeedButton(Form);
    Plain->SetBounds(10, 10, 40, 24);
    Plain->SetParent(Form);
    auto* Flat = new TSpeedButton(Form);
    Flat->SetBounds(60, 10, 40, 24);
    Flat->SetFlat(true);
    Flat->SetParent(Form);
    Form->Show();
    PumpUntilIdle();
    auto Pixels = [&](TSpeedButton* B) {
        std::vector<uint32_t> P;
        for (int Y = 0; Y < 24; ++Y)
            for (int X = 0; X < 40; ++X) P.push_back(ShownColour(B, X, Y));
        return P;
    };
    auto Repaint = [&] {
        Form->Invalidate();
        PumpUntilIdle();
    };
    std::vector<uint32_t> Themed, Classic, FlatAway, FlatHot;
    {
        TThemedLook Look;
        Repaint();
        Themed = Pixels(Plain);
        FlatAway = Pixels(Flat);
        MouseMove(Form->Handle(), POINT{80, 20});
        Repaint();
        FlatHot = Pixels(Flat);
    }
    {
        TClassicLook Look;
        Repaint();
        Classic = Pixels(Plain);
    }
    EXPECT_NE(Themed, Classic);
    EXPECT_NE(FlatHot, FlatAway);
}
}  // namespace
