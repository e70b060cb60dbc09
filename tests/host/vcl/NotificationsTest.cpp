// Notifications of child windows: a window control hands WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR* and
// the scroll messages of a child's window back to that child as CN_ messages, once.
#include "host/vcl/ExtCtrlsPanel.h"
#include "host/vcl/StdCtrls.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {

// Records the CN_ messages it gets and answers them with Answer.
class TNotified : public TCustomControl {
public:
    explicit TNotified(TComponent* AOwner) : TCustomControl(AOwner) {}
    struct TGot { UINT Msg; WPARAM W; LPARAM L; };
    std::vector<TGot> Got;
    LRESULT Answer = 0;

protected:
    void DispatchMessage(TMessage& M) override {
        if (M.Msg >= CN_BASE && M.Msg < CN_BASE + 0x400) {
            Got.push_back({M.Msg, M.WParam, M.LParam});
            M.Result = Answer;
            return;
        }
        TCustomControl::DispatchMessage(M);
    }
};

class Notifications : public VclTest {
protected:
    TForm* FForm = nullptr;
    TPanel* FPanel = nullptr;
    TNotified* FChild = nullptr;

    void SetUp() override {
        VclTest::SetUp();
        FForm = MakeForm(300, 200);
        FPanel = new TPanel(FForm);
        FPanel->SetBounds(0, 0, 200, 150);
        FPanel->SetParent(FForm);
        FChild = new TNotified(FForm);
        FChild->SetBounds(10, 10, 50, 20);
        FChild->SetParent(FPanel);
        FForm->Show();
        PumpUntilIdle();
    }
};

}  // namespace

TEST_F(Notifications, ChildNotificationsComeBackToTheChildAsCnMessages) {
    const HWND Child = FChild->Handle();
    NMHDR Header{Child, 7, 123};
    const LPARAM ChildL = reinterpret_cast<LPARAM>(Child);
    struct TCase { UINT Msg; WPARAM W; LPARAM L; UINT Expected; };
    const TCase Cases[] = {
        {WM_COMMAND, MAKEWPARAM(7, 0x300), ChildL, CN_COMMAND},
        {WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&Header), CN_NOTIFY},
        {WM_HSCROLL, SB_LINEDOWN, ChildL, CN_HSCROLL},
        {WM_VSCROLL, SB_PAGEUP, ChildL, CN_VSCROLL},
        {WM_CTLCOLOREDIT, 0x1234, ChildL, CN_CTLCOLOREDIT},
        {WM_CTLCOLORSTATIC, 0x1234, ChildL, CN_CTLCOLORSTATIC},
        {WM_CTLCOLORBTN, 0x1234, ChildL, CN_BASE + WM_CTLCOLORBTN},
    };
    FChild->Answer = 55;
    for (const TCase& C : Cases) {
        FChild->Got.clear();
        EXPECT_EQ(SendMessageW(FPanel->Handle(), C.Msg, C.W, C.L), 55) << C.Msg;
        ASSERT_EQ(FChild->Got.size(), 1u) << C.Msg;
        EXPECT_EQ(FChild->Got[0].Msg, C.Expected);
        EXPECT_EQ(FChild->Got[0].W, C.W);
        EXPECT_EQ(FChild->Got[0].L, C.L);
    }
}

TEST_F(Notifications, OwnScrollBarsMenusAndForeignWindowsAreNotHandedOn) {
    RegisterTestClass(u"NotifyForeign", [](HWND W, UINT M, WPARAM Wp, LPARAM Lp) { return DefWindowProcW(W, M, Wp, Lp); });
    const HWND Foreign = CreateWindowExW(0, u"NotifyForeign", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                        FPanel->Handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(Foreign, nullptr);
    SendMessageW(FPanel->Handle(), WM_HSCROLL, SB_LINEDOWN, 0);
    SendMessageW(FPanel->Handle(), WM_COMMAND, 5, 0);
    SendMessageW(FPanel->Handle(), WM_COMMAND, MAKEWPARAM(9, 0), reinterpret_cast<LPARAM>(Foreign));
    // The child's own window notifying itself is not a child's notification.
    SendMessageW(FChild->Handle(), WM_COMMAND, 1, reinterpret_cast<LPARAM>(FChild->Handle()));
    EXPECT_TRUE(FChild->Got.empty());
}

TEST_F(Notifications, AColourTheChildDoesNotChooseFallsToTheWindow) {
    FChild->Answer = 0;
    const LRESULT R = SendMessageW(FPanel->Handle(), WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(FChild->Handle()));
    ASSERT_EQ(FChild->Got.size(), 1u);
    EXPECT_EQ(R, SendMessageW(FPanel->Handle(), WM_CTLCOLOREDIT, 0, 0));
}

TEST_F(Notifications, AnEditOnAPanelReportsEachChangeOnce) {
    auto* Edit = new TEdit(FForm);
    Edit->SetBounds(10, 40, 120, 25);
    Edit->SetParent(FPanel);
    int Changes = 0;
    Edit->OnChange = [&](TObject*) { ++Changes; };
    PumpUntilIdle();
    Edit->SetFocus();
    TypeText(u"ab");
    PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), u"ab");
    EXPECT_EQ(Changes, 2);
    Edit->SetText(u"xyz");
    EXPECT_EQ(Changes, 3);
}
