// The flat date-time picker's looks in pixels: the plain picker unchanged, the Metro drop button
// in custom colours and the border colour.
#include "editors/KsgDateTimePicker.h"
#include "host/rtl/DateTime.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {
class KsgDateTimePickerTest : public EditorsTest {
protected:
    template <class T>
    T* Picker(TForm* F, int Y) {
        auto* P = new T(F);
        P->SetBounds(10, Y, 160, 24);
        P->SetParent(F);
        P->SetDate(EncodeDate(2025, 3, 14));
        PumpUntilIdle();
        return P;
    }
    // The window's pixel (window coordinates) as 0xRRGGBB.
    uint32_t At(HWND Wnd, int X, int Y) {
        HDC Dc = GetWindowDC(Wnd);
        const COLORREF V = GetPixel(Dc, X, Y);
        ReleaseDC(Wnd, Dc);
        return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
    }
};
}  // namespace

TEST_F(KsgDateTimePickerTest, ANewPickerPaintsLikeThePlainOne) {
    TForm* F = ShownForm();
    auto* Plain = Picker<TDateTimePicker>(F, 10);
    auto* Flat = Picker<TKsgDateTimePicker>(F, 60);
    EXPECT_EQ(Flat->Version(), u"1.0.0.0");
    int Differ = 0;
    for (int Y = 0; Y < 24; ++Y)
        for (int X = 0; X < 160; ++X) Differ += At(Plain->Handle(), X, Y) != At(Flat->Handle(), X, Y);
    EXPECT_EQ(Differ, 0);
}

TEST_F(KsgDateTimePickerTest, MetroButtonInCustomColoursAndTheBorderColour) {
    TForm* F = ShownForm();
    auto* P = Picker<TKsgDateTimePicker>(F, 10);
    P->ButtonColor = TColor(0x00FF00);   // green
    P->ButtonTextColor = TColor(0xFF0000);   // blue arrow
    P->SetMetroStyle(true);
    P->SetBorderColor(TColor(0x0000FF));   // red frame
    PumpUntilIdle();
    const int Left = P->ClientWidth() - P->ButtonWidth() + 2 + 1, Top = 1;
    EXPECT_EQ(At(P->Handle(), Left + 4, Top + 2), 0x00FF00u);
    EXPECT_EQ(At(P->Handle(), Left + 8, Top + 8), 0x0000FFu);
    EXPECT_EQ(At(P->Handle(), 0, 12), 0xFF0000u);
    EXPECT_EQ(At(P->Handle(), 80, 0), 0xFF0000u);
    // The time kind keeps the platform's spin buttons: no custom button.
    P->SetKind(dtkTime);
    P->Invalidate();
    PumpUntilIdle();
    EXPECT_NE(At(P->Handle(), Left + 4, Top + 2), 0x00FF00u);
}
