// The popup's life cycle as a table: how it opens, how it closes, the events in their order and
// the value after each way of closing.
#include <functional>
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;
using namespace TestSupport;

namespace {

struct TOpenWay {
    const char* Name;
    std::function<void(TProbeDropDown*)> Open;
};
struct TCloseWay {
    const char* Name;
    std::function<void(TProbeDropDown*, TForm* Main, TForm* Other)> Close;
    bool Cancelled;
};

class DropDownLifeCycle : public DropDownTest {
protected:
    std::vector<std::string> Events;
    void Record(TProbeDropDown* D) {
        D->OnBeforeDropDown = [this](TObject*) { Events.push_back("BeforeDropDown"); };
        D->OnDropDown = [this](TObject*, bool&) { Events.push_back("DropDown"); };
        D->OnBeforeDropUp = [this](TObject*) { Events.push_back("BeforeDropUp"); };
        D->OnDropUp = [this, D](TObject*, bool Cancelled) {
            Events.push_back(std::string("DropUp ") + (Cancelled ? "cancelled" : "accepted") + " '" + U8(D->GetText()) +
                             "'");
        };
    }
};

POINT ButtonCentre(TKivCustomDropDown* D) {
    return POINT{D->Button()->Width() / 2, D->Button()->Height() / 2};
}

TEST_F(DropDownLifeCycle, EveryWayOfOpeningWithEveryWayOfClosingFiresTheEventsInOrderAndKeepsOrRestoresTheValue) {
    const std::vector<TOpenWay> Opens = {
        {"button", [](TProbeDropDown* D) { Click(D->Button()->Handle(), ButtonCentre(D)); }},
        {"F4", [](TProbeDropDown* D) { D->SetFocus(); PumpUntilIdle(); PressKey(VK_F4); }},
        {"Alt+Down", [](TProbeDropDown* D) { D->SetFocus(); PumpUntilIdle(); PressKey(VK_DOWN, Alt); }},
    };
    const std::vector<TCloseWay> Closes = {
        {"Return", [](TProbeDropDown*, TForm*, TForm*) { PressKey(VK_RETURN); }, false},
        {"Escape", [](TProbeDropDown*, TForm*, TForm*) { PressKey(VK_ESCAPE); }, true},
        {"click outside", [](TProbeDropDown*, TForm* Main, TForm*) { Click(Main->Handle(), POINT{300, 150}); }, true},
        {"focus loss", [](TProbeDropDown*, TForm*, TForm* Other) { Other->SetFocus(); PumpUntilIdle(); }, true},
    };
    for (const auto& Open : Opens)
        for (const auto& Close : Closes) {
            SCOPED_TRACE(std::string(Open.Name) + " / " + Close.Name);
            TForm* Other = ShownForm(100, 60);
            Other->SetLeft(700);
            TForm* Main = ShownForm();
            auto* D = Place<TProbeDropDown>(Main, 10, 10);
            D->SetText(u"start");
            Main->SetFocus();
            PumpUntilIdle();
            Events.clear();
            Record(D);

            Open.Open(D);
            ASSERT_TRUE(D->DroppedDown());
            EXPECT_TRUE(D->DropDownForm()->Visible());
            EXPECT_TRUE(D->Probe->Focused()) << "the hosted control takes the focus";
            // A choice in the popup writes the value.
            D->SetRawText(u"picked");
            Close.Close(D, Main, Other);
            EXPECT_FALSE(D->DroppedDown());
            EXPECT_FALSE(D->DropDownForm()->Visible());
            const std::string Last = std::string("DropUp ") + (Close.Cancelled ? "cancelled 'start'" : "accepted 'picked'");
            EXPECT_EQ(Events, (std::vector<std::string>{"BeforeDropDown", "DropDown", "BeforeDropUp", Last}));
            EXPECT_EQ(U8(D->GetText()), Close.Cancelled ? "start" : "picked");
            delete D;
            PumpUntilIdle();
        }
}

TEST_F(DropDownLifeCycle, CancelRestoresTheValueOfTheOpeningAlsoWhenItWasWrittenRawOrTypedSinceTheLastSetText) {
    TForm* Main = ShownForm();
    auto* D = Place<TProbeDropDown>(Main, 10, 10);
    D->SetText(u"old");
    D->SetRawText(u"shown raw");
    D->ShowDropDown();
    D->SetRawText(u"changed in the popup");
    D->HideDropDown(true);
    EXPECT_EQ(U8(D->RawText()), "shown raw");
}

TEST_F(DropDownLifeCycle, AVetoInOnDropDownKeepsThePopupHiddenAndNoDropUpFollows) {
    TForm* Main = ShownForm();
    auto* D = Place<TProbeDropDown>(Main, 10, 10);
    bool DropUp = false;
    D->OnDropDown = [](TObject*, bool& Accept) { Accept = false; };
    D->OnDropUp = [&](TObject*, bool) { DropUp = true; };
    D->ShowDropDown();
    EXPECT_FALSE(D->DroppedDown());
    EXPECT_FALSE(D->DropDownForm()->Visible());
    D->HideDropDown(true);
    EXPECT_FALSE(DropUp);
}

TEST_F(DropDownLifeCycle, ReadOnlyOrDisabledDropdownsNeverOpen) {
    TForm* Main = ShownForm();
    auto* D = Place<TProbeDropDown>(Main, 10, 10);
    D->SetReadOnly(true);
    D->ShowDropDown();
    EXPECT_FALSE(D->DroppedDown());
    D->SetReadOnly(false);
    D->SetEnabled(false);
    D->ShowDropDown();
    EXPECT_FALSE(D->DroppedDown());
}

TEST_F(DropDownLifeCycle, ClickingTheButtonOfAnOpenDropdownClosesItAndDoesNotReopenIt) {
    TForm* Main = ShownForm();
    auto* D = Place<TProbeDropDown>(Main, 10, 10);
    Click(D->Button()->Handle(), ButtonCentre(D));
    ASSERT_TRUE(D->DroppedDown());
    Click(D->Button()->Handle(), ButtonCentre(D));
    EXPECT_FALSE(D->DroppedDown());
    PumpFor(300);
    Click(D->Button()->Handle(), ButtonCentre(D));
    EXPECT_TRUE(D->DroppedDown());
}

TEST_F(DropDownLifeCycle, PopupSizeFollowsControlHeaderAndFooterAndTheUserSizeUntilTheSizeIsSetAgain) {
    TForm* Main = ShownForm();
    auto* D = Place<TProbeDropDown>(Main, 10, 10);
    D->DropDownHeader()->SetVisible(false);
    D->DropDownFooter()->SetVisible(false);
    D->Probe->SetHeight(100);
    D->ShowDropDown();
    EXPECT_EQ(D->DropDownForm()->Height(), 102);   // control + twice the border
    EXPECT_EQ(D->DropDownForm()->Width(), 120);
    D->DropDownForm()->SetBounds(D->DropDownForm()->Left(), D->DropDownForm()->Top(), 150, 130);
    D->HideDropDown(false);
    D->ShowDropDown();
    EXPECT_EQ(D->DropDownForm()->Width(), 150) << "the size the user gave it";
    D->HideDropDown(false);
    D->SetDropDownWidth(90);
    D->ShowDropDown();
    EXPECT_EQ(D->DropDownForm()->Width(), 90);
    D->HideDropDown(false);
    D->SetDropDownWidth(10);
    D->SetDropDownHeight(10);
    D->ShowDropDown();
    EXPECT_EQ(D->DropDownForm()->Width(), 80) << "never below 80 x 50";
    EXPECT_EQ(D->DropDownForm()->Height(), 50);
}
}  // namespace
