// The scroll bar control: range checks, arrows, track and thumb under the mouse with OnScroll and
// OnChange in order, repeat while held, keys, the vertical kind.
#include "host/vcl/ExtCtrlsScrollBar.h"
#include "tests/host/vcl/ThemeTestUtil.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
const char* CodeName(TScrollCode C) {
    static const char* Names[] = {"lineup", "linedown", "pageup", "pagedown", "position", "track", "top", "bottom", "end"};
    return Names[C];
}

class ScrollBar : public VclTest {
protected:
    TForm* Form = nullptr;
    TScrollBar* S = nullptr;
    std::vector<std::string> Seen;
    void SetUp() override {
        VclTest::SetUp();
        Form = MakeForm(300, 200);
        S = new TScrollBar(Form);
        S->SetLeft(10);
        S->SetTop(10);
        S->SetSmallChange(5);
        S->SetLargeChange(20);
        S->OnScroll = [this](TObject*, TScrollCode C, int& Pos) {
            Seen.push_back(std::string(CodeName(C)) + " " + std::to_string(Pos));
        };
        S->OnChange = [this](TObject*) { Seen.push_back("change " + std::to_string(S->Position())); };
        S->SetParent(Form);
        Form->Show();
        PumpUntilIdle();
    }
    // The clicks of a test land at different places, so none makes a double-click.
    void ClickAt(int X) { Click(S->Handle(), POINT{X, 8}); }
};
}  // namespace

TEST_F(ScrollBar, DefaultsAndRange) {
    EXPECT_EQ(S->Kind(), sbHorizontal);
    EXPECT_EQ(S->Min(), 0);
    EXPECT_EQ(S->Max(), 100);
    EXPECT_EQ(S->Position(), 0);
    EXPECT_EQ(S->PageSize(), 0);
    EXPECT_EQ(S->Width(), 121);
    EXPECT_EQ(S->Height(), 17);
    EXPECT_TRUE(S->TabStop());
    S->SetPosition(500);
    EXPECT_EQ(S->Position(), 100);
    S->SetPosition(100);   // no change: no event
    EXPECT_EQ(Seen, (std::vector<std::string>{"change 100"}));
    try {
        S->SetMax(-1);
        ADD_FAILURE() << "no error";
    } catch (EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), u"Scrollbar property out of range");
    }
    S->SetPageSize(10);
    EXPECT_THROW(S->SetMax(5), EInvalidOperation);
    S->SetMax(50);   // the position follows the range
    EXPECT_EQ(S->Position(), 50);
    S->SetKind(sbVertical);
    EXPECT_EQ(S->Width(), 17);
    EXPECT_EQ(S->Height(), 121);
}

TEST_F(ScrollBar, ArrowsTrackAndThumb) {
    TClassicLook Classic;   // the classic look's colours
    S->Invalidate();
    // Arrows 17 wide at both ends, a track from 17 to 104, a thumb 17 wide.
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(S, 25, 8), Rgb(clBtnFace));      // the thumb at position 0
    EXPECT_EQ(ShownColour(S, 60, 8), Rgb(clScrollBar));
    ClickAt(115);
    EXPECT_EQ(S->Position(), 5);
    ClickAt(100);   // the track beyond the thumb: a page
    EXPECT_EQ(S->Position(), 25);
    ClickAt(20);    // before the thumb (now at 34)
    EXPECT_EQ(S->Position(), 5);
    ClickAt(5);
    EXPECT_EQ(S->Position(), 0);
    EXPECT_EQ(Seen, (std::vector<std::string>{"linedown 5", "change 5", "end 5", "pagedown 25", "change 25", "end 25",
                                              "pageup 5", "change 5", "end 5", "lineup 0", "change 0", "end 0"}));
    // Dragging the thumb tracks, and the release gives the final position.
    S->SetPosition(25);
    PumpUntilIdle();
    Seen.clear();
    MouseMove(S->Handle(), POINT{40, 8});
    MouseDown(S->Handle(), POINT{40, 8});     // 6 pixels into the thumb at 34
    MouseMove(S->Handle(), POINT{80, 8});     // the thumb to 74: (74 - 17) * 100 / 70
    EXPECT_EQ(ShownColour(S, 80, 8), Rgb(clBtnFace));
    MouseUp(S->Handle(), POINT{80, 8});
    EXPECT_EQ(S->Position(), 81);
    EXPECT_EQ(Seen, (std::vector<std::string>{"track 81", "change 81", "position 81", "end 81"}));
    // OnScroll decides where the bar goes.
    S->OnScroll = [](TObject*, TScrollCode, int& Pos) { Pos = std::min(Pos, 90); };
    ClickAt(100);
    EXPECT_EQ(S->Position(), 90);
}

TEST_F(ScrollBar, HeldArrowRepeatsAndKeysMove) {
    MouseMove(S->Handle(), POINT{115, 8});
    MouseDown(S->Handle(), POINT{115, 8});
    EXPECT_EQ(S->Position(), 5);
    PumpFor(650);   // the first repeat after 400 ms, then every 50 ms
    MouseUp(S->Handle(), POINT{115, 8});
    const int Held = S->Position();
    EXPECT_GE(Held, 15);
    PumpFor(200);
    EXPECT_EQ(S->Position(), Held);   // stops with the release
    S->SetFocus();
    PumpUntilIdle();
    S->SetPosition(50);
    PressKey(VK_RIGHT);
    EXPECT_EQ(S->Position(), 55);
    PressKey(VK_PRIOR);
    EXPECT_EQ(S->Position(), 35);
    PressKey(VK_END);
    EXPECT_EQ(S->Position(), 100);
    PressKey(VK_HOME);
    EXPECT_EQ(S->Position(), 0);
    // Vertically the same, along the height.
    S->SetKind(sbVertical);
    PumpUntilIdle();
    Click(S->Handle(), POINT{8, 115});
    EXPECT_EQ(S->Position(), 5);
}
