// The parent panel's palette from its image list, and the library's ranged integer types bringing
// a value outside their range to the nearer end.
#include <gtest/gtest.h>
#include <functional>
#include "panels/WendoCaptions.h"
#include "panels/WendoCustomPanel.h"
#include "panels/WendoImageList.h"
#include "panels/WendoTimers.h"

namespace {

// The parent panel's palette is its image list's palette for the list index; none without a usable
// item, and none from an image list of another kind.
TEST(ParentPanelPalette, IsTheImageListsPaletteForItsItem) {
    TWendoCustomParentPanel Panel(nullptr);
    EXPECT_EQ(Panel.GetPalette(), nullptr) << "no image list";
    TWendoBitmapList List(nullptr);
    List.Add();
    TBitmap B;
    B.SetPixelFormat(pf8bit);
    B.SetSize(4, 4);
    List.GetArrayItem(0)->SetBitmap(&B);
    Panel.SetImageList(&List);
    Panel.SetListIndex(0);
    HPALETTE P = Panel.GetPalette();
    ASSERT_NE(P, nullptr) << "an 8-bit item has a colour table";
    RGBQUAD Table[2];
    ASSERT_EQ(GetDIBColorTable(List.GetArrayItem(0)->Bitmap()->Canvas()->Handle(), 0, 2, Table), 2u);
    PALETTEENTRY E[2];
    ASSERT_EQ(GetPaletteEntries(P, 0, 2, E), 2u);
    for (int I = 0; I < 2; ++I) {
        EXPECT_EQ(E[I].peRed, Table[I].rgbRed);
        EXPECT_EQ(E[I].peGreen, Table[I].rgbGreen);
        EXPECT_EQ(E[I].peBlue, Table[I].rgbBlue);
    }
    List.GetArrayItem(0)->SetBitmap(nullptr);
    EXPECT_EQ(Panel.GetPalette(), nullptr) << "an empty item";
    Panel.SetImageList(nullptr);
}

// Each ranged type stores a value outside its range as the nearer end, through the setters that take it.
TEST(RangedTypes, ValuesOutsideTheRangeBecomeTheNearerEnd) {
    struct TCase {
        const char* What;
        int64_t Given;
        std::function<int64_t(int64_t)> Store;
        int64_t Want;
    };
    auto Fx = [](int64_t V) { TWendoFxCaption C(nullptr); C.SetAngle(V); return int64_t(C.Angle()); };
    auto Inner = [](int64_t V) { TWendoBevel B(nullptr); B.SetWidthInner(V); return int64_t(B.WidthInner()); };
    auto Border = [](int64_t V) { TWendoBevel B(nullptr); B.SetBorderWidth(V); return int64_t(B.BorderWidth()); };
    auto Space = [](int64_t V) { TWendoBevel B(nullptr); B.SetBorderInnerWidth(V); return int64_t(B.BorderInnerWidth()); };
    auto Count = [](int64_t V) { TWendoGradient G(nullptr); G.SetColorCount(V); return int64_t(G.ColorCount()); };
    auto Interval = [](int64_t V) {
        std::unique_ptr<TWendoTimerPool> P(TWendoTimerPool::CreateRunTime(nullptr, V));
        return int64_t(P->MinInterval());
    };
    const std::vector<TCase> Cases = {
        {"angle 90", 90, Fx, 90},          {"angle 360 is 0", 360, Fx, 0},       {"angle 400", 400, Fx, 0},
        {"angle 65581", 65581, Fx, 0},     {"angle -5", -5, Fx, 0},              {"bevel 50", 50, Inner, 50},
        {"bevel 51", 51, Inner, 50},       {"bevel -1", -1, Inner, 0},           {"border 300", 300, Border, 255},
        {"inner 256", 256, Space, 255},    {"colours 1", 1, Count, 2},           {"colours 70000", 70000, Count, 65535},
        {"interval 0", 0, Interval, 1},    {"interval 65536", 65536, Interval, 65535}, {"interval 50", 50, Interval, 50},
    };
    for (const TCase& C : Cases) EXPECT_EQ(C.Store(C.Given), C.Want) << C.What;
    static_assert(TWendoAngle::Max == 360 && TWendoBevelWidth::Max == 50 && TWendoBorderWidth::Max == 255);
    static_assert(TWendoColorCount::Min == 2 && TWendoTimerInterval::Min == 1);
}

}  // namespace
