// Themed controls with round or soft edges on a coloured panel: where the style leaves a corner
// pixel unpainted, the panel's colour shows there (no white or grey dots), as the desktop's own
// widgets blend into their parent.
#include <vector>
#include "host/vcl/ExtCtrlsPanel.h"
#include "host/win/UxTheme.h"
#include "tests/host/vcl/StdCtrlsTestUtil.h"
#include "tests/host/vcl/ThemeTestUtil.h"

using namespace VclTests;
using namespace StdCtrlsTests;
using namespace TestSupport;

namespace {

constexpr COLORREF PanelBlue = RGB(0x1E, 0x4A, 0x7A);

// The theme's part of the given size drawn over a solid colour; 0x00RRGGBB pixels, row by row.
std::vector<uint32_t> PartOver(const char16_t* Class, int Part, int State, int W, int H, COLORREF Under) {
    HDC Screen = GetDC(nullptr);
    HDC Mem = CreateCompatibleDC(Screen);
    HBITMAP Bmp = CreateCompatibleBitmap(Screen, W, H);
    HGDIOBJ Old = SelectObject(Mem, Bmp);
    RECT R(0, 0, W, H);
    HBRUSH Brush = CreateSolidBrush(Under);
    FillRect(Mem, &R, Brush);
    DeleteObject(Brush);
    HTHEME Theme = OpenThemeData(nullptr, Class);
    DrawThemeBackground(Theme, Mem, Part, State, &R, nullptr);
    CloseThemeData(Theme);
    std::vector<uint32_t> Pixels;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const COLORREF C = GetPixel(Mem, X, Y);
            Pixels.push_back(((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF));
        }
    SelectObject(Mem, Old);
    DeleteObject(Bmp);
    DeleteDC(Mem);
    ReleaseDC(nullptr, Screen);
    return Pixels;
}

class ThemedEdges : public VclTest {
protected:
    TForm* Form = nullptr;
    TPanel* Panel = nullptr;
    void SetUp() override {
        VclTest::SetUp();
        Form = MakeForm(320, 200);
        Panel = Place<TPanel>(Form, 0, 0, 320, 200);
        Panel->SetBevelOuter(bvNone);
        Panel->SetParentBackground(false);
        Panel->SetColor(TColor(PanelBlue));
    }
};

struct TEdgeCase {
    const char* Name;
    const char16_t* Class;
    int Part, State;
    bool RightCorners;   // false where a button of the control's own covers the right side
};

TEST_F(ThemedEdges, RoundCornersShowTheColouredParentUnderThem) {
    TThemedLook Themed;
    const int W = 120, H = 24;
    auto* Edit = Place<TEdit>(Panel, 10, 10, W, H);
    auto* Button = Place<::TButton>(Panel, 10, 50, W, H);
    auto* Combo = Place<TComboBox>(Panel, 10, 90, W, H);
    auto* Focus = Place<TEdit>(Panel, 10, 150, W, H);   // keeps the focus away from the others
    Focus->SetTabOrder(0);
    Form->Show();
    PumpUntilIdle();
    Focus->SetFocus();
    PumpUntilIdle();
    const TEdgeCase Cases[] = {
        {"edit", u"EDIT", EP_EDITTEXT, ETS_NORMAL, true},
        {"button", u"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, true},
        {"combo box", u"COMBOBOX", CP_BORDER, CBB_NORMAL, false},
    };
    TWinControl* Controls[] = {Edit, Button, Combo};
    for (size_t I = 0; I < std::size(Cases); ++I) {
        const TEdgeCase& C = Cases[I];
        TWinControl* Control = Controls[I];
        const int CW = Control->Width(), CH = Control->Height();
        const std::vector<uint32_t> OverBlue = PartOver(C.Class, C.Part, C.State, CW, CH, PanelBlue);
        const std::vector<uint32_t> OverWhite = PartOver(C.Class, C.Part, C.State, CW, CH, RGB(255, 255, 255));
        int SeeThrough = 0;
        for (auto [X, Y] : {std::pair{0, 0}, {CW - 1, 0}, {0, CH - 1}, {CW - 1, CH - 1}}) {
            if (!C.RightCorners && X > 0) continue;
            const size_t At = size_t(Y) * size_t(CW) + size_t(X);
            if (OverBlue[At] == OverWhite[At]) continue;   // the style paints this pixel itself
            ++SeeThrough;
            // The panel's pixel under the control's corner, as shown.
            EXPECT_EQ(PixelAt(Panel->Handle(), Control->Left() + X, Control->Top() + Y), OverBlue[At])
                << C.Name << " corner " << X << "," << Y;
        }
        EXPECT_GT(SeeThrough, 0) << C.Name << ": the style's corners are not round here; nothing to check";
    }
}

}  // namespace
