// Recreating a control's window: the text set through the window and the focus come back with
// the new window, for the control and for the windowed children it takes along.
#include "host/vcl/ExtCtrlsPanel.h"
#include "host/vcl/StdCtrls.h"
#include "host/win/HostWindows.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
String WindowText(HWND Wnd) {
    Char Buffer[256] = {};
    GetWindowTextW(Wnd, Buffer, 256);
    return Buffer;
}

class RecreateWnd : public VclTest {
protected:
    TForm* FForm = nullptr;
    TPanel* FPanel = nullptr;
    TProbe* FProbe = nullptr;
    TProbe* FOther = nullptr;

    void SetUp() override {
        VclTest::SetUp();
        FForm = MakeForm(300, 200);
        FPanel = new TPanel(FForm);
        FPanel->SetBounds(0, 0, 200, 150);
        FPanel->SetParent(FForm);
        FProbe = new TProbe(FForm);
        FProbe->SetBounds(10, 10, 50, 20);
        FProbe->SetParent(FPanel);
        FOther = new TProbe(FForm);
        FOther->SetBounds(10, 40, 50, 20);
        FOther->SetParent(FPanel);
        FForm->Show();
        PumpUntilIdle();
    }
};
}  // namespace

TEST_F(RecreateWnd, TextSetThroughTheWindowSurvives) {
    FProbe->SetText(u"first");
    SetWindowTextW(FProbe->Handle(), u"through the window \u00e9");
    const HWND Old = FProbe->Handle();
    FProbe->RecreateWnd();
    EXPECT_NE(FProbe->Handle(), Old);
    EXPECT_EQ(FProbe->Text(), u"through the window \u00e9");
    EXPECT_EQ(WindowText(FProbe->Handle()), u"through the window \u00e9");
}

TEST_F(RecreateWnd, ChildrenKeepTheirTextsWhenTheParentsWindowIsRecreated) {
    SetWindowTextW(FProbe->Handle(), u"child one");
    SetWindowTextW(FOther->Handle(), u"child two");
    FPanel->RecreateWnd();
    PumpUntilIdle();
    EXPECT_EQ(FProbe->Text(), u"child one");
    EXPECT_EQ(FOther->Text(), u"child two");
    EXPECT_EQ(WindowText(FOther->Handle()), u"child two");
}

TEST_F(RecreateWnd, TheTextIsKeptWhileTheControlHasNoWindow) {
    SetWindowTextW(FProbe->Handle(), u"kept");
    FProbe->SetParent(nullptr);
    EXPECT_FALSE(FProbe->HandleAllocated());
    EXPECT_EQ(FProbe->Text(), u"kept");
    FProbe->SetParent(FPanel);
    PumpUntilIdle();
    EXPECT_EQ(WindowText(FProbe->Handle()), u"kept");
}

TEST_F(RecreateWnd, TheFocusedControlHasTheFocusAgain) {
    FProbe->SetFocus();
    PumpUntilIdle();
    ASSERT_TRUE(FProbe->Focused());
    for (TWinControl* Recreated : std::vector<TWinControl*>{FProbe, FPanel}) {
        Recreated->RecreateWnd();
        EXPECT_TRUE(FProbe->Focused());
        EXPECT_EQ(GetFocus(), FProbe->Handle());
        PumpUntilIdle();
        EXPECT_EQ(GetFocus(), FProbe->Handle());
        EXPECT_EQ(FForm->ActiveControl(), FProbe);
    }
}

TEST_F(RecreateWnd, AnUnfocusedControlDoesNotTakeTheFocus) {
    FOther->SetFocus();
    PumpUntilIdle();
    FProbe->RecreateWnd();
    PumpUntilIdle();
    EXPECT_TRUE(FOther->Focused());
    EXPECT_FALSE(FProbe->Focused());
}

TEST_F(RecreateWnd, EditsAndButtonsKeepTextModifiedFlagAndFocus) {
    auto* Edit = new TEdit(FForm);
    Edit->SetBounds(10, 70, 120, 25);
    Edit->SetParent(FPanel);
    auto* Button = new ::TButton(FForm);
    Button->SetBounds(10, 100, 75, 25);
    Button->SetParent(FPanel);
    PumpUntilIdle();
    SetWindowTextW(Button->Handle(), u"Caption \u00e9");
    Edit->SetFocus();
    TypeText(u"typed");
    PumpUntilIdle();
    ASSERT_TRUE(Edit->Modified());
    Edit->RecreateWnd();
    Button->RecreateWnd();
    PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), u"typed");
    EXPECT_EQ(WindowText(Edit->Handle()), u"typed");
    EXPECT_TRUE(Edit->Modified());
    EXPECT_EQ(GetFocus(), Edit->Handle());
    EXPECT_EQ(Button->Caption(), u"Caption \u00e9");
    EXPECT_EQ(WindowText(Button->Handle()), u"Caption \u00e9");
}
