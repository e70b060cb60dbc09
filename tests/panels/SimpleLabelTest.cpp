// The simple label's jumps (only web and mail addresses, through the desktop opener), counter and
// colours, twinkling and sizing.
#include <gtest/gtest.h>
#include "host/vcl/Forms.h"
#include "panels/WendoSimpleLabel.h"
#include "tests/support/HostTest.h"

using namespace TestSupport;

namespace {
class SimpleLabel : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Saved = WendoLabelOpenURL;
        WendoLabelOpenURL = [this](const String& U) {
            Opened.push_back(U);
            return true;
        };
    }
    void TearDown() override {
        WendoLabelOpenURL = Saved;
        HostTest::TearDown();
    }
    std::function<bool(const String&)> Saved;
    std::vector<String> Opened;
};
}  // namespace

TEST_F(SimpleLabel, JumpsOpenOnlyWebAndMailAddresses) {
    struct TCase {
        const char16_t* Jump;
        const char16_t* Caption;
        TWendoJumpModes Mode;
        const char16_t* Want;   // nullptr: refused, the label is disabled
    };
    const TCase Cases[] = {
        {u"https://example.org/a", u"x", jmInternet, u"https://example.org/a"},
        {u"  ", u"www.example.org", jmInternet, u"http://www.example.org"},
        {u"someone@example.org", u"x", jmInternet, u"mailto:someone@example.org"},
        {u"javascript:alert(1)", u"x", jmInternet, nullptr},
        {u"file:///etc/passwd", u"x", jmInternet, nullptr},
        {u"/usr/bin/xterm", u"x", jmApplication, nullptr},
        {u"http://example.org", u"x", jmApplication, u"http://example.org"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Jump));
        Opened.clear();
        TWendoSimpleLabel L(nullptr);
        L.SetCaption(C.Caption);
        L.SetJump(C.Jump);
        L.SetJumpMode(C.Mode);
        EXPECT_EQ(L.Font()->Color(), clBlue);
        EXPECT_TRUE(L.Font()->Style().Contains(fsUnderline));
        L.Execute();
        EXPECT_EQ(L.Counter(), 1);
        if (C.Want) {
            ASSERT_EQ(Opened.size(), 1u);
            EXPECT_EQ(Opened[0], String(C.Want));
            EXPECT_TRUE(L.Enabled());
            EXPECT_EQ(L.Font()->Color(), clPurple);
        } else {
            EXPECT_TRUE(Opened.empty());
            EXPECT_FALSE(L.Enabled());
            EXPECT_EQ(L.JumpMode(), jmNone);
        }
    }
    // Without a jump mode a click is the plain click event.
    Opened.clear();
    TWendoSimpleLabel L(nullptr);
    int Clicks = 0;
    L.OnClick = [&](TObject*) { ++Clicks; };
    L.SetCaption(u"http://example.org");
    L.Execute();
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Opened.empty());
}

TEST_F(SimpleLabel, TwinkleAlternatesAndStopsVisible) {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 100, 50);
    auto* L = new TWendoSimpleLabel(Form);
    L->SetParent(Form);
    L->SetCaption(u"Blink");
    L->SetTwinkleVisible(20);
    L->SetTwinkleInVisible(20);
    Form->Show();
    L->SetTwinkle(true);
    EXPECT_TRUE(PumpUntil([&] { return !L->TwinkleVisiblePhase(); }, 2000));
    L->SetTwinkle(false);
    EXPECT_TRUE(L->TwinkleVisiblePhase());
    delete Form;
}

TEST_F(SimpleLabel, SizesToItsTextAndEmptyTransparentLabelIsEmpty) {
    TWendoSimpleLabel L(nullptr);
    EXPECT_TRUE(L.GetEmpty());
    L.Font()->SetHeight(-13);
    L.SetCaption(u"Ficheiro");
    const int Plain = L.Width();
    EXPECT_GT(Plain, 20);
    L.Font3D()->SetStyle(tdShadow);
    EXPECT_GT(L.Width(), Plain);   // room for the shadow
    L.SetAutoSize(false);
    L.SetBounds(0, 0, 124, 19);
    L.SetCaption(u"Ficheiro a importar");
    EXPECT_EQ(L.Width(), 124);
    EXPECT_FALSE(L.GetEmpty());
}
