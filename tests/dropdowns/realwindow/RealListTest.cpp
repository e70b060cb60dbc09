// The multi-column, grid, detail and image picker dropdowns in a real window on an X server: each
// opened with a real click, photographed open, worked with real keys and closed with its value.
#include "RealPopupRun.h"

using RealPopup::TPopupCase;

namespace {
class RealList : public ::testing::TestWithParam<TPopupCase> {};

TEST_P(RealList, OpenedByAClickShownWorkedWithKeysAndClosed) { RealPopup::RunPopupCase(GetParam(), REALLIST_PROBE, "Lists"); }

INSTANTIATE_TEST_SUITE_P(Lists, RealList,
                         ::testing::Values(
                             // rows on the popup's white
                             TPopupCase{"multicolumn", {"Down", "Return"}, "accepted Apricot", 0xFFFFFF, 100},
                             TPopupCase{"grid", {"Down", "Down", "Return"}, "accepted Banana", 0xFFFFFF, 100},
                             TPopupCase{"detail", {"Down", "Return"}, "accepted Apricot", 0xFFFFFF, 100},
                             // the images' squares, red among them; Down from nothing takes the first
                             TPopupCase{"image", {"Down", "Return"}, "accepted 0", 0xFF0000, 40}),
                         [](const auto& Info) { return std::string(Info.param.Kind); });
}  // namespace
