// The calculator, time and colour picker dropdowns in a real window on an X server: each opened
// with a real click, photographed open, worked with real keys and closed with its value.
#include "RealPopupRun.h"

using RealPopup::TPopupCase;

namespace {
class RealPicker : public ::testing::TestWithParam<TPopupCase> {};

TEST_P(RealPicker, OpenedByAClickShownWorkedWithKeysAndClosed) { RealPopup::RunPopupCase(GetParam(), REALPICKER_PROBE, "Pickers"); }

INSTANTIATE_TEST_SUITE_P(Pickers, RealPicker,
                         ::testing::Values(
                             // the keypad on the popup's white
                             TPopupCase{"calculator", {"7", "asterisk", "6", "Return"}, "accepted 42.00", 0xFFFFFF, 100},
                             // the dial on the popup's white
                             TPopupCase{"time", {"Prior", "Return"}, "accepted 10:30:00", 0xFFFFFF, 100},
                             // the named colours' boxes, green among them
                             TPopupCase{"color", {"Down", "Return"}, "accepted Olive", 0x008000, 100}),
                         [](const auto& Info) { return std::string(Info.param.Kind); });
}  // namespace
