// The visual-styles API: theme data, the themes switch, and every class's parts drawn by the
// desktop's style in each state.
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include "host/platform/PlatformStyle.h"
#include "host/win/UxTheme.h"
#include "host/win/WinUser.h"
#include "tests/host/win/GdiTestUtil.h"

namespace {

bool Ok(HRESULT R) { return R >= 0; }

// Restores the themes switch whatever a test did to it.
struct TThemesOn {
    ~TThemesOn() {
        EnableTheming(TRUE);
        SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT);
        unsetenv("HOST_VISUAL_STYLES");
    }
};

TEST(UxTheme, ThemesAreOnByDefaultAndClassesOpenByName) {
    TThemesOn Guard;
    EXPECT_TRUE(IsThemeActive());
    EXPECT_TRUE(IsAppThemed());
    HTHEME Button = OpenThemeData(nullptr, u"button");
    ASSERT_NE(Button, nullptr);
    HTHEME FromList = OpenThemeData(nullptr, u"NoSuchClass; Explorer::TreeView");
    EXPECT_NE(FromList, nullptr);
    EXPECT_EQ(OpenThemeData(nullptr, u"NoSuchClass"), nullptr);
    EXPECT_EQ(OpenThemeData(nullptr, nullptr), nullptr);
    EXPECT_TRUE(Ok(CloseThemeData(Button)));
    EXPECT_FALSE(Ok(CloseThemeData(Button)));   // a stale handle is refused
    GdiTest::TCanvasFixture C;
    RECT R{0, 0, 20, 20};
    EXPECT_FALSE(Ok(DrawThemeBackground(Button, C.DC, BP_PUSHBUTTON, PBS_NORMAL, &R, nullptr)));
    EXPECT_EQ(C.Ink(), TRect());
    CloseThemeData(FromList);
}

TEST(UxTheme, TheClassicLookComesFromTheSettingOrTheEnvironment) {
    TThemesOn Guard;
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT);
    EXPECT_TRUE(IsThemeActive());
    EXPECT_FALSE(IsAppThemed());
    EXPECT_EQ(OpenThemeData(nullptr, u"BUTTON"), nullptr);
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    EXPECT_TRUE(IsAppThemed());

    for (const char* Value : {"0", "off", "Classic", "false"}) {
        setenv("HOST_VISUAL_STYLES", Value, 1);
        EXPECT_FALSE(IsThemeActive()) << Value;
        EXPECT_EQ(OpenThemeData(nullptr, u"BUTTON"), nullptr) << Value;
        char16_t Name[64];
        EXPECT_FALSE(Ok(GetCurrentThemeName(Name, 64, nullptr, 0, nullptr, 0)));
    }
    setenv("HOST_VISUAL_STYLES", "1", 1);
    EXPECT_TRUE(IsThemeActive());
    unsetenv("HOST_VISUAL_STYLES");

    EnableTheming(FALSE);
    EXPECT_FALSE(IsThemeActive());
    EnableTheming(TRUE);
    char16_t Name[64], Color[64], Size[64];
    ASSERT_TRUE(Ok(GetCurrentThemeName(Name, 64, Color, 64, Size, 64)));
    EXPECT_EQ(String(Color), u"NormalColor");
    EXPECT_EQ(String(Size), u"NormalSize");
    EXPECT_EQ(String(Name), Platform::StyleName() + u".msstyles");
}

struct TPartCase {
    const char16_t* Class;
    int Part;
    int Normal, Hot, Pressed, Disabled;   // 0: the part has no such state
    int Width, Height;
};

const TPartCase PartCases[] = {
    {u"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, PBS_HOT, PBS_PRESSED, PBS_DISABLED, 60, 24},
    {u"BUTTON", BP_CHECKBOX, CBS_UNCHECKEDNORMAL, CBS_UNCHECKEDHOT, CBS_UNCHECKEDPRESSED, CBS_UNCHECKEDDISABLED, 20, 20},
    {u"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, CBS_CHECKEDHOT, CBS_CHECKEDPRESSED, CBS_CHECKEDDISABLED, 20, 20},
    {u"BUTTON", BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL, RBS_UNCHECKEDHOT, RBS_UNCHECKEDPRESSED, RBS_UNCHECKEDDISABLED, 20, 20},
    {u"BUTTON", BP_RADIOBUTTON, RBS_CHECKEDNORMAL, RBS_CHECKEDHOT, RBS_CHECKEDPRESSED, RBS_CHECKEDDISABLED, 20, 20},
    {u"EDIT", EP_EDITTEXT, ETS_NORMAL, ETS_HOT, ETS_FOCUSED, ETS_DISABLED, 80, 22},
    {u"COMBOBOX", CP_DROPDOWNBUTTON, CBXS_NORMAL, CBXS_HOT, CBXS_PRESSED, CBXS_DISABLED, 18, 22},
    {u"COMBOBOX", CP_READONLY, CBRO_NORMAL, CBRO_HOT, CBRO_PRESSED, CBRO_DISABLED, 90, 22},
    {u"SCROLLBAR", SBP_ARROWBTN, ABS_UPNORMAL, ABS_UPHOT, ABS_UPPRESSED, ABS_UPDISABLED, 17, 17},
    {u"SCROLLBAR", SBP_ARROWBTN, ABS_RIGHTNORMAL, ABS_RIGHTHOT, ABS_RIGHTPRESSED, ABS_RIGHTDISABLED, 17, 17},
    {u"SCROLLBAR", SBP_THUMBBTNVERT, SCRBS_NORMAL, SCRBS_HOT, SCRBS_PRESSED, SCRBS_DISABLED, 17, 60},
    {u"SCROLLBAR", SBP_THUMBBTNHORZ, SCRBS_NORMAL, SCRBS_HOT, SCRBS_PRESSED, SCRBS_DISABLED, 60, 17},
    {u"SCROLLBAR", SBP_LOWERTRACKVERT, SCRBS_NORMAL, SCRBS_HOT, SCRBS_PRESSED, SCRBS_DISABLED, 17, 40},
    {u"SPIN", SPNP_UP, UPS_NORMAL, UPS_HOT, UPS_PRESSED, UPS_DISABLED, 16, 11},
    {u"SPIN", SPNP_DOWN, DNS_NORMAL, DNS_HOT, DNS_PRESSED, DNS_DISABLED, 16, 11},
    {u"HEADER", HP_HEADERITEM, HIS_NORMAL, HIS_HOT, HIS_PRESSED, 0, 80, 20},
    {u"TAB", TABP_TABITEM, TIS_NORMAL, TIS_HOT, TIS_SELECTED, TIS_DISABLED, 70, 22},
    {u"PROGRESS", PP_BAR, 1, 0, 0, 0, 100, 18},
    {u"PROGRESS", PP_FILL, PBFS_NORMAL, 0, 0, PBFS_PAUSED, 100, 18},
    {u"TOOLTIP", TTP_STANDARD, TTSS_NORMAL, 0, 0, 0, 80, 20},
    {u"TOOLTIP", TTP_BALLOON, TTBS_NORMAL, 0, 0, 0, 80, 30},
    {u"TREEVIEW", TVP_GLYPH, GLPS_CLOSED, 0, GLPS_OPENED, 0, 16, 16},
    {u"WINDOW", WP_CAPTION, CS_ACTIVE, 0, CS_INACTIVE, CS_DISABLED, 200, 24},
    {u"WINDOW", WP_CLOSEBUTTON, CBS_NORMAL, CBS_HOT, CBS_PUSHED, CBS_DISABLED, 20, 20},
    {u"TRACKBAR", TKP_TRACK, TRS_NORMAL, 0, 0, 0, 100, 20},
    {u"TRACKBAR", TKP_THUMB, TUS_NORMAL, TUS_HOT, TUS_PRESSED, TUS_DISABLED, 11, 21},
    {u"DATEPICKER", DP_DATEBORDER, DPDB_NORMAL, DPDB_HOT, DPDB_FOCUSED, DPDB_DISABLED, 100, 22},
    {u"DATEPICKER", DP_SHOWCALENDARBUTTONRIGHT, DPSCBR_NORMAL, DPSCBR_HOT, DPSCBR_PRESSED, DPSCBR_DISABLED, 18, 22},
};

// The part drawn on a white canvas, as pixels.
std::vector<uint32_t> Drawn(HTHEME Theme, int Part, int State, int W, int H) {
    GdiTest::TCanvasFixture C(W, H);
    RECT R{0, 0, W, H};
    EXPECT_TRUE(Ok(DrawThemeBackground(Theme, C.DC, Part, State, &R, nullptr)));
    return C.Surface.Pixels;
}

// The same part drawn by the desktop's style directly, over white.
std::vector<uint32_t> StyleReference(const Platform::TStyleRequest& Request, int W, int H) {
    std::vector<uint32_t> Pixels(size_t(W) * H, 0);
    Platform::DrawStyleElement(Request, Pixels.data(), W, H);
    for (uint32_t& P : Pixels) {   // premultiplied source over opaque white
        const uint32_t A = P >> 24;
        auto Ch = [&](int Shift) { return ((P >> Shift) & 0xFF) + (255 - A); };
        P = 0xFF000000u | (Ch(16) << 16) | (Ch(8) << 8) | Ch(0);
    }
    return Pixels;
}

TEST(UxTheme, EveryPartDrawsEachOfItsStatesDifferently) {
    TThemesOn Guard;
    for (const TPartCase& Case : PartCases) {
        SCOPED_TRACE(testing::Message() << StringToUtf8(Case.Class) << " part " << Case.Part);
        HTHEME Theme = OpenThemeData(nullptr, Case.Class);
        ASSERT_NE(Theme, nullptr);
        const std::vector<uint32_t> Blank(size_t(Case.Width) * Case.Height, 0xFFFFFFFF);
        std::vector<std::vector<uint32_t>> Looks;
        for (int State : {Case.Normal, Case.Hot, Case.Pressed, Case.Disabled}) {
            if (!State) continue;
            ASSERT_TRUE(IsThemePartDefined(Theme, Case.Part, State));
            Looks.push_back(Drawn(Theme, Case.Part, State, Case.Width, Case.Height));
            EXPECT_NE(Looks.back(), Blank) << "state " << State << " draws nothing";
        }
        for (size_t A = 0; A < Looks.size(); ++A)
            for (size_t B = A + 1; B < Looks.size(); ++B) EXPECT_NE(Looks[A], Looks[B]) << "looks " << A << " and " << B;
        CloseThemeData(Theme);
    }
}

TEST(UxTheme, PartsAreTheStylesOwnDrawingAtTheSameSize) {
    TThemesOn Guard;
    using Platform::TStyleElement;
    Platform::TStyleRequest Push;
    Push.Element = TStyleElement::PushButton;
    Platform::TStyleRequest HotThumb;
    HotThumb.Element = TStyleElement::ScrollThumb;
    HotThumb.Horizontal = false;
    HotThumb.Hot = true;
    Platform::TStyleRequest CheckedBox;
    CheckedBox.Element = TStyleElement::CheckBox;
    CheckedBox.Checked = true;
    Platform::TStyleRequest DisabledTab;
    DisabledTab.Element = TStyleElement::TabItem;
    DisabledTab.Enabled = false;
    struct {
        const char16_t* Class;
        int Part, State;
        Platform::TStyleRequest Request;
        int W, H;
    } Cases[] = {{u"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, Push, 75, 25},
                 {u"SCROLLBAR", SBP_THUMBBTNVERT, SCRBS_HOT, HotThumb, 17, 50},
                 {u"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, CheckedBox, 13, 13},
                 {u"TAB", TABP_TABITEM, TIS_DISABLED, DisabledTab, 60, 21}};
    for (const auto& Case : Cases) {
        HTHEME Theme = OpenThemeData(nullptr, Case.Class);
        EXPECT_EQ(Drawn(Theme, Case.Part, Case.State, Case.W, Case.H), StyleReference(Case.Request, Case.W, Case.H))
            << StringToUtf8(Case.Class);
        CloseThemeData(Theme);
    }
}

TEST(UxTheme, DrawingKeepsToTheRectangleAndTheClip) {
    TThemesOn Guard;
    HTHEME Theme = OpenThemeData(nullptr, u"BUTTON");
    GdiTest::TCanvasFixture C(100, 60);
    RECT R{10, 10, 70, 40}, Clip{10, 10, 40, 40};
    ASSERT_TRUE(Ok(DrawThemeBackground(Theme, C.DC, BP_PUSHBUTTON, PBS_NORMAL, &R, &Clip)));
    const TRect Ink = C.Ink();
    EXPECT_GE(Ink.Left, 10);
    EXPECT_GE(Ink.Top, 10);
    EXPECT_LE(Ink.Right, 40);
    EXPECT_LE(Ink.Bottom, 40);
    EXPECT_GT(Ink.Width(), 20);
    // An undefined part or state draws nothing and fails.
    EXPECT_FALSE(Ok(DrawThemeBackground(Theme, C.DC, 99, 1, &R, nullptr)));
    EXPECT_FALSE(Ok(DrawThemeBackground(Theme, C.DC, BP_PUSHBUTTON, 40, &R, nullptr)));
    EXPECT_FALSE(IsThemePartDefined(Theme, 99, 1));
    CloseThemeData(Theme);
}

TEST(UxTheme, SizesMarginsAndColours) {
    TThemesOn Guard;
    HTHEME Button = OpenThemeData(nullptr, u"BUTTON");
    SIZE Box;
    ASSERT_TRUE(Ok(GetThemePartSize(Button, nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_TRUE, &Box)));
    EXPECT_EQ(Box.cx, Platform::StyleMetric(Platform::TStyleMetric::CheckBoxSize));
    EXPECT_EQ(Box.cx, Box.cy);
    RECT Face{0, 0, 75, 25}, Content;
    ASSERT_TRUE(Ok(GetThemeBackgroundContentRect(Button, nullptr, BP_PUSHBUTTON, PBS_NORMAL, &Face, &Content)));
    EXPECT_GT(Content.Left, 0);
    EXPECT_LT(Content.Right, 75);
    RECT Back;
    ASSERT_TRUE(Ok(GetThemeBackgroundExtent(Button, nullptr, BP_PUSHBUTTON, PBS_NORMAL, &Content, &Back)));
    EXPECT_EQ(Back, Face);
    COLORREF Normal = 0, Disabled = 0;
    ASSERT_TRUE(Ok(GetThemeColor(Button, BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, &Normal)));
    ASSERT_TRUE(Ok(GetThemeColor(Button, BP_PUSHBUTTON, PBS_DISABLED, TMT_TEXTCOLOR, &Disabled)));
    EXPECT_NE(Normal, Disabled);
    EXPECT_EQ(GetThemeColor(Button, BP_PUSHBUTTON, PBS_NORMAL, 12345, &Normal), E_PROP_ID_UNSUPPORTED);
    int Border = -1;
    EXPECT_TRUE(Ok(GetThemeMetric(Button, nullptr, BP_PUSHBUTTON, PBS_NORMAL, TMT_BORDERSIZE, &Border)));
    EXPECT_GE(Border, 1);
    // Round glyphs leave corners unpainted; a tool-tip fills its rectangle.
    EXPECT_TRUE(IsThemeBackgroundPartiallyTransparent(Button, BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL));
    HTHEME Tip = OpenThemeData(nullptr, u"TOOLTIP");
    EXPECT_FALSE(IsThemeBackgroundPartiallyTransparent(Tip, TTP_STANDARD, TTSS_NORMAL));
    CloseThemeData(Tip);
    CloseThemeData(Button);
}

TEST(UxTheme, ThemedTextTakesThePartsColourAndLeavesTheDC) {
    TThemesOn Guard;
    HTHEME Button = OpenThemeData(nullptr, u"BUTTON");
    GdiTest::TCanvasFixture C(120, 30);
    SetTextColor(C.DC, RGB(255, 0, 0));
    SetBkMode(C.DC, OPAQUE);
    RECT R{0, 0, 120, 30};
    ASSERT_TRUE(Ok(DrawThemeText(Button, C.DC, BP_PUSHBUTTON, PBS_NORMAL, u"Themed", -1, DT_SINGLELINE | DT_VCENTER, 0, &R)));
    EXPECT_NE(C.Ink(), TRect());
    EXPECT_EQ(C.Count(0xFF0000), 0);
    EXPECT_EQ(GetTextColor(C.DC), RGB(255, 0, 0));
    EXPECT_EQ(GetBkMode(C.DC), OPAQUE);
    RECT Extent;
    ASSERT_TRUE(Ok(GetThemeTextExtent(Button, C.DC, BP_PUSHBUTTON, PBS_NORMAL, u"Themed", -1, DT_SINGLELINE, nullptr, &Extent)));
    SIZE Measured;
    GetTextExtentPoint32(C.DC, u"Themed", 6, &Measured);
    EXPECT_EQ(Extent.Right - Extent.Left, Measured.cx);
    CloseThemeData(Button);
}

TEST(UxTheme, BufferedPaintCopiesItsBufferToTheTarget) {
    GdiTest::TCanvasFixture C(60, 40);
    BufferedPaintInit();
    RECT Target{10, 5, 50, 35};
    HDC Buffer = nullptr;
    HPAINTBUFFER Paint = BeginBufferedPaint(C.DC, &Target, BPBF_TOPDOWNDIB, nullptr, &Buffer);
    ASSERT_NE(Paint, nullptr);
    ASSERT_NE(Buffer, nullptr);
    EXPECT_EQ(GetBufferedPaintDC(Paint), Buffer);
    EXPECT_EQ(GetBufferedPaintTargetDC(Paint), C.DC);
    HBRUSH Blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT Fill{20, 10, 30, 20};   // the target's coordinates
    FillRect(Buffer, &Fill, Blue);
    DeleteObject(Blue);
    RGBQUAD* Bits = nullptr;
    int Row = 0;
    ASSERT_TRUE(Ok(GetBufferedPaintBits(Paint, &Bits, &Row)));
    EXPECT_EQ(Row, 40);
    EXPECT_EQ(Bits[5 * Row + 10].rgbBlue, 255);   // (20,10) is pixel (10,5) of the buffer
    EXPECT_EQ(C.At(20, 10), 0xFFFFFFu);           // nothing reaches the target before the end
    ASSERT_TRUE(Ok(EndBufferedPaint(Paint, TRUE)));
    EXPECT_EQ(C.At(20, 10), 0x0000FFu);
    EXPECT_EQ(C.At(29, 19), 0x0000FFu);
    EXPECT_EQ(C.At(5, 5), 0xFFFFFFu);             // outside the target rectangle
    EXPECT_FALSE(Ok(EndBufferedPaint(Paint, TRUE)));
    RECT Empty{0, 0, 0, 0};
    EXPECT_EQ(BeginBufferedPaint(C.DC, &Empty, BPBF_DIB, nullptr, &Buffer), nullptr);
    BufferedPaintUnInit();
}

}  // namespace
