// Menus: items and their lists, radio groups, shortcuts and their texts, and the popup menu
// chosen by keyboard and by mouse in its modal loop.
#include "host/vcl/ExtCtrls.h"
#include "host/vcl/Menus.h"
#include "host/win/HostWindows.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class Menus : public VclTest {
protected:
    TForm* Form = nullptr;
    TPopupMenu* Menu = nullptr;
    std::vector<std::string> Seen;
    TMenuItem *Open = nullptr, *Line = nullptr, *Save = nullptr, *Hidden = nullptr, *Exit = nullptr;

    void SetUp() override {
        VclTest::SetUp();
        Form = MakeForm(300, 200);
        Form->Show();
        PumpUntilIdle();
        Menu = new TPopupMenu(Form);
        Menu->OnPopup = [this](TObject*) { Seen.push_back("popup"); };
        auto Item = [this](const char16_t* Caption) {
            auto* I = new TMenuItem(Form);
            I->SetCaption(Caption);
            I->OnClick = [this, I](TObject*) {
                Seen.push_back("click " + StringToUtf8(StripHotkey(I->Caption())) +
                               (Menu->Window() ? " while shown" : ""));
            };
            Menu->Items()->Add(I);
            return I;
        };
        Open = Item(u"&Open");
        Line = Item(u"-");
        Save = Item(u"&Save");
        Hidden = Item(u"Hidden");
        Hidden->SetVisible(false);
        Exit = Item(u"E&xit");
        Save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    }
    // The middle of a shown item in the menu's window.
    POINT ItemPoint(int VisibleIndex) {
        // Items start below the 3-pixel frame; the separator is 9 high.
        RECT R;
        GetClientRect(Menu->Window(), &R);
        const int ItemHeight = (R.Bottom - 6 - 9) / 3;
        int Y = 3;
        const int Heights[] = {ItemHeight, 9, ItemHeight, ItemHeight};
        for (int I = 0; I < VisibleIndex; ++I) Y += Heights[I];
        return POINT{R.Right / 2, Y + Heights[VisibleIndex] / 2};
    }
};
}  // namespace

TEST_F(Menus, ItemListsAndRadioGroups) {
    TMenuItem* Root = Menu->Items();
    EXPECT_EQ(Root->Count(), 5);
    EXPECT_EQ(Save->MenuIndex(), 2);
    EXPECT_EQ(Save->Parent(), Root);
    EXPECT_TRUE(Line->IsLine());
    EXPECT_THROW(Root->Add(Save), EMenuError);   // already in a menu
    Root->Delete(2);
    EXPECT_EQ(Save->Parent(), nullptr);
    EXPECT_EQ(Exit->MenuIndex(), 3);
    Root->Insert(0, Save);
    EXPECT_EQ(Root->Items(0), Save);
    // An item deleted by its owner leaves its menu; a parent takes its items with it.
    delete Hidden;
    EXPECT_EQ(Root->Count(), 4);
    auto* Sub = new TMenuItem(nullptr);
    auto* Child = new TMenuItem(Form);
    Sub->Add(Child);
    const int Owned = Form->ComponentCount();
    delete Sub;
    EXPECT_EQ(Form->ComponentCount(), Owned - 1);

    // Radio items of one group uncheck each other; other groups and plain items are left alone.
    TMenuItem* Group = new TMenuItem(nullptr);
    std::vector<TMenuItem*> R;
    for (int I = 0; I < 4; ++I) {
        R.push_back(new TMenuItem(nullptr));
        R[I]->SetRadioItem(I < 3);
        R[I]->SetGroupIndex(I < 2 ? 1 : 2);
        Group->Add(R[I]);
    }
    R[0]->SetChecked(true);
    R[2]->SetChecked(true);
    R[3]->SetChecked(true);
    R[1]->SetChecked(true);
    EXPECT_FALSE(R[0]->Checked());
    EXPECT_TRUE(R[1]->Checked());
    EXPECT_TRUE(R[2]->Checked());   // another group
    EXPECT_TRUE(R[3]->Checked());   // not a radio item
    Group->Clear();
    EXPECT_EQ(Group->Count(), 0);
    delete Group;
}

TEST_F(Menus, ShortCutsAndTheirTexts) {
    const std::pair<TShortCut, const char16_t*> Texts[] = {
        {ShortCut('S', TShiftState{ssCtrl}), u"Ctrl+S"},
        {ShortCut(VK_DELETE, TShiftState{ssShift}), u"Shift+Del"},
        {ShortCut(VK_F2, TShiftState()), u"F2"},
        {ShortCut(VK_RETURN, TShiftState{ssAlt, ssCtrl}), u"Ctrl+Alt+Enter"},
        {ShortCut('7', TShiftState{ssShift, ssCtrl}), u"Shift+Ctrl+7"},
        {scNone, u""},
    };
    for (const auto& [S, Text] : Texts) EXPECT_EQ(ShortCutToText(S), Text);
    WORD Key = 0;
    TShiftState Shift;
    ShortCutToKey(ShortCut('S', TShiftState{ssCtrl, ssShift}), Key, Shift);
    EXPECT_EQ(Key, 'S');
    EXPECT_EQ(Shift, (TShiftState{ssCtrl, ssShift}));
    EXPECT_EQ(StripHotkey(u"Save &As && Close"), u"Save As & Close");
    EXPECT_EQ(GetHotkey(u"Save &As"), u'A');
    EXPECT_EQ(GetHotkey(u"R&&D"), 0);
    EXPECT_TRUE(Menu->IsShortCut('S', TShiftState{ssCtrl}));
    EXPECT_FALSE(Menu->IsShortCut('S', TShiftState()));
    Save->SetEnabled(false);
    EXPECT_FALSE(Menu->IsShortCut('S', TShiftState{ssCtrl}));
    EXPECT_EQ(Seen, (std::vector<std::string>{"click Save"}));
}

TEST_F(Menus, PopupChosenByKeyboard) {
    // The keys wait in the queue; the menu loop takes them.
    PressKey(VK_DOWN, 0, false);
    PressKey(VK_DOWN, 0, false);   // past the separator
    PressKey(VK_RETURN, 0, false);
    Menu->Popup(150, 150);
    EXPECT_EQ(Seen, (std::vector<std::string>{"popup", "click Save"}));   // after the menu went
    EXPECT_EQ(Menu->Window(), nullptr);
    // Up wraps to the last item; Escape chooses nothing; accelerators choose at once.
    Seen.clear();
    PressKey(VK_UP, 0, false);
    PressKey(VK_RETURN, 0, false);
    Menu->Popup(150, 150);
    PressKey(VK_ESCAPE, 0, false);
    Menu->Popup(150, 150);
    TypeText(u"x", false);
    Menu->Popup(150, 150);
    EXPECT_EQ(Seen, (std::vector<std::string>{"popup", "click Exit", "popup", "popup", "click Exit"}));
    // A disabled item cannot be chosen: Return leaves the menu open until Escape.
    Seen.clear();
    Save->SetEnabled(false);
    PressKey(VK_DOWN, 0, false);
    PressKey(VK_DOWN, 0, false);
    PressKey(VK_RETURN, 0, false);
    PressKey(VK_ESCAPE, 0, false);
    Menu->Popup(150, 150);
    EXPECT_EQ(Seen, (std::vector<std::string>{"popup"}));
    // A menu with nothing to show shows no window.
    Menu->Items()->Clear();
    Menu->Popup(150, 150);
    EXPECT_EQ(Seen, (std::vector<std::string>{"popup", "popup"}));
}

TEST_F(Menus, PopupChosenByMouseAndClosedByAClickOutside) {
    Save->SetChecked(true);
    std::vector<uint32_t> Colours;
    int Step = 0;
    TTimer Driver(nullptr);
    Driver.SetInterval(10);
    Driver.OnTimer = [&](TObject*) {
        HWND W = Menu->Window();
        if (!W) return;
        const TSurface* Buffer = WinHost::WindowBackBuffer(W);
        const POINT Open = ItemPoint(0), SavePt = ItemPoint(2);
        switch (Step++) {
            case 0: MouseMove(W, SavePt, 0, false); break;   // hovering lights the item
            case 1:
                Colours.push_back(Buffer->Pixel(SavePt.X, SavePt.Y) & 0xFFFFFF);
                Colours.push_back(Buffer->Pixel(Open.X, Open.Y) & 0xFFFFFF);
                MouseMove(W, Open, 0, false);
                break;
            case 2:
                Colours.push_back(Buffer->Pixel(SavePt.X, SavePt.Y) & 0xFFFFFF);
                Click(W, SavePt, TMouseButtonKind::Left, 0, false);
                break;
            default: break;
        }
    };
    Menu->SetPopupComponent(Form);
    Menu->Popup(120, 100);
    Driver.SetEnabled(false);
    EXPECT_EQ(Seen, (std::vector<std::string>{"popup", "click Save"}));
    ASSERT_EQ(Colours.size(), 3u);
    EXPECT_EQ(Colours[0], Rgb(clHighlight));
    EXPECT_EQ(Colours[1], Rgb(clMenu));
    EXPECT_EQ(Colours[2], Rgb(clMenu));
    EXPECT_EQ(Menu->PopupComponent(), Form);

    // A click outside closes the menu without choosing.
    Seen.clear();
    Step = 0;
    Driver.OnTimer = [&](TObject*) {
        if (HWND W = Menu->Window(); W && Step++ == 0) {
            RECT R;
            GetWindowRect(W, &R);
            Click(Form->Handle(), POINT{5, 5}, TMouseButtonKind::Left, 0, false);
            EXPECT_GE(R.Left, 120 - 1);
        }
    };
    Driver.SetEnabled(true);
    Menu->Popup(120, 100);
    Driver.SetEnabled(false);
    EXPECT_EQ(Seen, (std::vector<std::string>{"popup"}));
    EXPECT_EQ(Menu->Window(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

// A control's PopupMenu comes up where the user asked for it: at the pointer after a right click,
// at the control's corner from the keyboard (the menu key or Shift+F10). A graphic control gets
// the request for the point it covers; a control without a menu leaves it to its parent.
TEST_F(Menus, ControlsShowTheirPopupMenuOnRightClickAndFromTheKeyboard) {
    auto* Probe = new TProbe(Form);
    Probe->SetBounds(20, 30, 120, 60);
    Probe->SetParent(Form);
    auto* Graphic = new TGraphicProbe(Form);
    Graphic->SetBounds(160, 30, 80, 40);
    Graphic->SetParent(Form);
    Probe->SetPopupMenu(Menu);
    Graphic->SetPopupMenu(Menu);
    PumpUntilIdle();
    Probe->SetFocus();
    PumpUntilIdle();

    // Once the menu is up, its place is noted and "Open" chosen with the keyboard.
    TPoint ShownAt(-1, -1);
    TTimer Driver(nullptr);
    Driver.SetInterval(10);
    Driver.OnTimer = [&](TObject*) {
        HWND W = Menu->Window();
        if (!W || ShownAt.X != -1) return;
        RECT R;
        GetWindowRect(W, &R);
        ShownAt = TPoint(R.Left, R.Top);
        PressKey(VK_DOWN, 0, false);
        PressKey(VK_RETURN, 0, false);
    };
    struct TCase {
        const char* What;
        std::function<void()> Ask;
        TControl* Expected;
        TPoint At;   // screen point
    };
    const TCase Cases[] = {
        {"right click", [&] { Click(Probe->Handle(), POINT{30, 40}, TMouseButtonKind::Right); }, Probe,
         Probe->ClientToScreen(TPoint(30, 40))},
        {"menu key", [&] { PressKey(VK_APPS); }, Probe, Probe->ClientToScreen(TPoint(0, 0))},
        {"Shift+F10", [&] { PressKey(VK_F10, Shift); }, Probe, Probe->ClientToScreen(TPoint(0, 0))},
        {"right click on a graphic control", [&] { Click(Form->Handle(), POINT{170, 45}, TMouseButtonKind::Right); },
         Graphic, Form->ClientToScreen(TPoint(170, 45))},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        Seen.clear();
        ShownAt = TPoint(-1, -1);
        Menu->SetPopupComponent(nullptr);
        C.Ask();
        PumpUntilIdle();
        EXPECT_EQ(Seen, (std::vector<std::string>{"popup", "click Open"}));
        EXPECT_EQ(Menu->PopupComponent(), C.Expected);
        EXPECT_EQ(ShownAt, C.At);
        EXPECT_EQ(Menu->Window(), nullptr);
    }

    // OnContextPopup sees the point (client coordinates, or -1, -1 from the keyboard) and can keep
    // the menu away.
    std::vector<TPoint> Asked;
    Probe->OnContextPopup = [&](TObject*, TPoint P, bool& Handled) {
        Asked.push_back(P);
        Handled = true;
    };
    Seen.clear();
    Click(Probe->Handle(), POINT{30, 40}, TMouseButtonKind::Right);
    PressKey(VK_APPS);
    EXPECT_EQ(Asked, (std::vector<TPoint>{TPoint(30, 40), TPoint(-1, -1)}));
    EXPECT_TRUE(Seen.empty());
    Probe->OnContextPopup = nullptr;

    // Without a menu of its own the control leaves the request to its form's menu.
    Probe->SetPopupMenu(nullptr);
    Form->SetPopupMenu(Menu);
    Seen.clear();
    ShownAt = TPoint(-1, -1);
    Click(Probe->Handle(), POINT{30, 40}, TMouseButtonKind::Right);
    PumpUntilIdle();
    EXPECT_EQ(Seen, (std::vector<std::string>{"popup", "click Open"}));
    EXPECT_EQ(Menu->PopupComponent(), Form);
    EXPECT_EQ(ShownAt, Probe->ClientToScreen(TPoint(30, 40)));
    Driver.SetEnabled(false);

    // A menu freed is no longer any control's menu.
    delete Menu;
    Menu = nullptr;
    EXPECT_EQ(Form->PopupMenu(), nullptr);
    EXPECT_EQ(Graphic->PopupMenu(), nullptr);
    Click(Probe->Handle(), POINT{30, 40}, TMouseButtonKind::Right);   // nothing to show, nothing breaks
}
