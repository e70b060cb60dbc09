// A form with a spin edit, a date/time picker and a flat combo box in a real window on Xvfb,
// driven with xdotool: keys and the up button step the spin edit, keys and the drop-down
// calendar change the date and the time picker its time, the combo box's list picks an item.
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace TestSupport;

TEST(RealEditorsForm, SpinEditDatePickerAndFlatComboDrivenWithRealInput) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool");
    if (Xvfb.empty() || Xdotool.empty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/packages.txt lists them): the real-window test cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path());
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = Server.Display();
    const auto Report = Temp / "probe.txt";
    TProcess Probe({EDITORSFORM_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Line;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line)) << "the form did not come up";
    ASSERT_TRUE(WaitForWindow(Xdotool, Display, "^Spin, date and combo$")) << "the form was not shown on the screen";
    int Spin[2], Up[2], Date[2], Drop[2], Time[2], Combo[2], ComboButton[2];
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d %d %d %d %d %d %d %d %d", &Spin[0], &Spin[1], &Up[0],
                          &Up[1], &Date[0], &Date[1], &Drop[0], &Drop[1], &Time[0], &Time[1], &Combo[0], &Combo[1],
                          &ComboButton[0], &ComboButton[1]),
              14)
        << Line;
    // The Metro drop button in its own colour, as painted in the real window.
    EXPECT_TRUE(WaitForLine(Report, "metro 00c000", Line)) << "the picker's drop button was not painted";
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };
    auto Str = [](int V) { return std::to_string(V); };
    auto ClickAt = [&](const int* P) { return X({"mousemove", Str(P[0]), Str(P[1]), "click", "1"}); };

    // Spin edit: Up twice from the keyboard, a typed value, then its up button.
    ASSERT_EQ(ClickAt(Spin), 0);
    ASSERT_EQ(X({"key", "--delay", "80", "Up", "Up"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "spin 2", Line)) << "the Up key did not step the spin edit";
    ASSERT_EQ(ClickAt(Up), 0);
    EXPECT_TRUE(WaitForLine(Report, "spin 3", Line)) << "the up button did not step the spin edit";

    // Date picker: Up in the month field, then the calendar: F4, Right, Return picks the next day.
    ASSERT_EQ(ClickAt(Date), 0);
    ASSERT_EQ(X({"key", "Up"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "date 2025-04-14 09:30:00", Line)) << "Up did not step the month";
    ASSERT_EQ(X({"key", "F4"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "dropdown", Line)) << "F4 did not drop the calendar down";
    ASSERT_EQ(X({"key", "--delay", "120", "Right", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "closeup", Line)) << "Return did not close the calendar";
    EXPECT_TRUE(WaitForLine(Report, "date 2025-04-15 09:30:00", Line)) << "the calendar did not pick the day";
    // The drop button opens the calendar with the mouse; Escape closes it.
    ASSERT_EQ(ClickAt(Drop), 0);
    EXPECT_TRUE(WaitUntil([&] { return CountLines(Report, "dropdown") == 2; }))
        << "a click on the drop button did not open the calendar";
    ASSERT_EQ(X({"key", "Escape"}), 0);
    // The time picker inside: its hour field takes typed digits.
    ASSERT_EQ(ClickAt(Time), 0);
    ASSERT_EQ(X({"type", "--delay", "80", "11"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "date 2025-04-15 11:30:00", Line)) << "typing did not reach the time picker";

    // Flat combo box: its button drops the list, Down twice and Return pick "Gama"; then "Fim" ends.
    ASSERT_EQ(ClickAt(ComboButton), 0);
    ASSERT_EQ(X({"key", "--delay", "120", "Down", "Down", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "combo Gama", Line)) << "the list did not pick an item";
    ASSERT_EQ(X({"key", "Down"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "combo Fim", Line));
    EXPECT_EQ(Probe.Wait(StateTimeoutMs), 0);
}
