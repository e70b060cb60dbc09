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
    ASSERT_TRUE(WaitForLine(Report, "ready ", Line, 15000)) << "the form did not come up";
    int Spin[2], Up[2], Date[2], Drop[2], Time[2], Combo[2], ComboButton[2];
    ASSERT_EQ(std::sscanf(Line.c_str(), "ready %d %d %d %d %d %d %d %d %d %d %d %d %d %d", &Spin[0], &Spin[1], &Up[0],
                          &Up[1], &Date[0], &Date[1], &Drop[0], &Drop[1], &Time[0], &Time[1], &Combo[0], &Combo[1],
                          &ComboButton[0], &ComboButton[1]),
              14)
        << Line;
    // The Metro drop button in its own colour, as painted in the real window.
    EXPECT_TRUE(WaitForLine(Report, "metro 00c000", Line, 1000)) << "the picker's drop button was not painted";
    auto X = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), Xdotool);
        return RunProgram(Args, {Display});
    };
    auto Str = [](int V) { return std::to_string(V); };
    auto ClickAt = [&](const int* P) { return X({"mousemove", Str(P[0]), Str(P[1]), "click", "1"}); };

    // Spin edit: Up twice from the keyboard, a typed value, then its up button.
    ASSERT_EQ(ClickAt(Spin), 0);
    ASSERT_EQ(X({"key", "--delay", "80", "Up", "Up"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "spin 2", Line, 5000)) << "the Up key did not step the spin edit";
    ASSERT_EQ(ClickAt(Up), 0);
    EXPECT_TRUE(WaitForLine(Report, "spin 3", Line, 5000)) << "the up button did not step the spin edit";

    // Date picker: Up in the month field, then the calendar: F4, Right, Return picks the next day.
    ASSERT_EQ(ClickAt(Date), 0);
    ASSERT_EQ(X({"key", "Up"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "date 2025-04-14 09:30:00", Line, 5000)) << "Up did not step the month";
    ASSERT_EQ(X({"key", "F4"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "dropdown", Line, 5000)) << "F4 did not drop the calendar down";
    ASSERT_EQ(X({"key", "--delay", "120", "Right", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "closeup", Line, 5000)) << "Return did not close the calendar";
    EXPECT_TRUE(WaitForLine(Report, "date 2025-04-15 09:30:00", Line, 5000)) << "the calendar did not pick the day";
    // The drop button opens the calendar with the mouse; Escape closes it.
    ASSERT_EQ(ClickAt(Drop), 0);
    int Drops = 0;
    for (int Try = 0; Try < 50 && Drops < 2; ++Try) {
        Drops = 0;
        for (const std::string& L : ReadLines(Report)) Drops += L == "dropdown";
        if (Drops < 2) X({"sleep", "0.1"});
    }
    EXPECT_EQ(Drops, 2) << "a click on the drop button did not open the calendar";
    ASSERT_EQ(X({"key", "Escape"}), 0);
    // The time picker inside: its hour field takes typed digits.
    ASSERT_EQ(ClickAt(Time), 0);
    ASSERT_EQ(X({"type", "--delay", "80", "11"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "date 2025-04-15 11:30:00", Line, 5000)) << "typing did not reach the time picker";

    // Flat combo box: its button drops the list, Down twice and Return pick "Gama"; then "Fim" ends.
    ASSERT_EQ(ClickAt(ComboButton), 0);
    ASSERT_EQ(X({"key", "--delay", "120", "Down", "Down", "Return"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "combo Gama", Line, 5000)) << "the list did not pick an item";
    ASSERT_EQ(X({"key", "Down"}), 0);
    EXPECT_TRUE(WaitForLine(Report, "combo Fim", Line, 5000));
    EXPECT_EQ(Probe.Wait(5000), 0);
}
