// Forms and the application: modal forms, the close protocol, message boxes, the exception
// handler, timers, the screen.
#include "tests/host/vcl/VclTestUtil.h"
#include "tests/support/ScriptedDialogs.h"
#include "host/rtl/ClipboardProvider.h"
#include "host/rtl/TextMeasure.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class Forms : public VclTest {};
}  // namespace

TEST_F(Forms, ShowModalReturnsTheModalResultAButtonSets) {
    TForm* Owner = MakeForm();
    Owner->Show();
    PumpUntilIdle();
    TForm* Dialog = MakeForm(200, 100);
    Dialog->SetBorderStyle(bsDialog);
    Dialog->SetPosition(poScreenCenter);
    auto* Ok = new TProbe(Dialog);
    Ok->SetBounds(10, 10, 80, 30);
    Ok->SetParent(Dialog);
    Ok->OnClick = [Dialog](TObject*) { Dialog->SetModalResult(mrOk); };
    std::vector<std::string> Events;
    Dialog->OnShow = [&](TObject*) {
        Events.push_back("show");
        EXPECT_FALSE(IsWindowEnabled(Owner->Handle()));   // the others wait
        Click(Ok->Handle(), POINT{5, 5}, TMouseButtonKind::Left, 0, false);   // queued: the modal loop takes it
    };
    Dialog->OnCloseQuery = [&](TObject*, bool& CanClose) {
        Events.push_back("closequery");
        CanClose = true;
    };
    Dialog->OnClose = [&](TObject*, TCloseAction& A) {
        Events.push_back("close");
        EXPECT_EQ(A, caHide);
    };
    Dialog->OnHide = [&](TObject*) { Events.push_back("hide"); };
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_EQ(Events, (std::vector<std::string>{"show", "closequery", "close", "hide"}));
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_TRUE(IsWindowEnabled(Owner->Handle()));
    // Centred on the work area.
    const TRect Work = Screen->WorkAreaRect();
    EXPECT_NEAR(Dialog->Left() + Dialog->Width() / 2, Work.Left + Work.Width() / 2, 1);
    EXPECT_THROW({ Owner->ShowModal(); }, EInvalidOperation);   // already visible
}

TEST_F(Forms, CloseQueryCanRefuseAndEscapeCancelsAModalForm) {
    TForm* Dialog = MakeForm(200, 100);
    int Asked = 0;
    Dialog->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++Asked > 1; };
    Dialog->OnShow = [&](TObject*) {
        PostMessageW(Dialog->Handle(), WM_CLOSE, 0, 0);   // refused the first time
        PostMessageW(Dialog->Handle(), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_EQ(Asked, 2);
    // A form that is not modal hides on Close.
    Dialog->Show();
    PumpUntilIdle();
    Dialog->Close();
    EXPECT_FALSE(Dialog->Visible());
}

TEST_F(Forms, MessageBoxesGoThroughTheScriptedResponder) {
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrYes);
    Application->SetTitle(u"Catalogue");
    EXPECT_EQ(Application->MessageBox(u"Import now?", u"Import", MB_YESNO | MB_ICONQUESTION), IDYES);
    ASSERT_EQ(Dialogs.Asked().size(), 1u);
    EXPECT_EQ(Dialogs.Asked()[0].Caption, u"Import");
    EXPECT_EQ(Dialogs.Asked()[0].Text, u"Import now?");
}

TEST_F(Forms, ExceptionsInEventsAreShownByTheApplication) {
    TScriptedDialogs Dialogs;
    TForm* Form = MakeForm();
    auto* A = new TProbe(Form);
    A->SetBounds(10, 10, 50, 50);
    A->SetParent(Form);
    Form->Show();
    PumpUntilIdle();
    A->OnClick = [](TObject*) { throw EConvertError(u"'abc' is not a valid integer value"); };
    Application->SetTitle(u"Catalogue");
    Click(A->Handle(), POINT{5, 5});
    ASSERT_EQ(Dialogs.Asked().size(), 1u);
    EXPECT_EQ(Dialogs.Asked()[0].Text, u"'abc' is not a valid integer value.");
    EXPECT_EQ(Dialogs.Asked()[0].Caption, u"Catalogue");
    EXPECT_EQ(Dialogs.Asked()[0].Icon, Platform::TDialogIcon::Error);
    // With OnException the program decides; EAbort stays silent.
    String Seen;
    Application->OnException = [&](TObject*, Exception& E) { Seen = E.Message(); };
    Click(A->Handle(), POINT{5, 5});
    EXPECT_EQ(Seen, u"'abc' is not a valid integer value");
    Application->OnException = nullptr;
    A->OnClick = [](TObject*) { Abort(); };
    Click(A->Handle(), POINT{5, 5});
    EXPECT_EQ(Dialogs.Asked().size(), 1u);
}

TEST_F(Forms, CreationShowAndDestructionEvents) {
    std::vector<std::string> Events;
    {
        TForm* Form = nullptr;
        Application->CreateForm(Form);
        ASSERT_NE(Form, nullptr);
        EXPECT_EQ(Application->MainForm(), Form);
        Form->OnShow = [&](TObject*) { Events.push_back("show"); };
        Form->OnResize = [&](TObject*) { Events.push_back("resize"); };
        Form->OnDestroy = [&](TObject*) { Events.push_back("destroy"); };
        Form->Show();
        PumpUntilIdle();
        Form->SetWidth(Form->Width() + 10);
        delete Form;
        EXPECT_EQ(Application->MainForm(), nullptr);
    }
    // The window's first WM_SIZE (when it is made) already reports a size, as on the platform.
    EXPECT_EQ(Events, (std::vector<std::string>{"resize", "show", "resize", "destroy"}));
}

TEST_F(Forms, RunEndsWhenTheMainFormCloses) {
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->OnShow = [&](TObject*) { PostMessageW(Form->Handle(), WM_CLOSE, 0, 0); };
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    delete Form;
}

TEST_F(Forms, TimersTick) {
    TTimer Timer(nullptr);
    Timer.SetInterval(15);
    int Ticks = 0;
    Timer.OnTimer = [&](TObject*) { ++Ticks; };
    EXPECT_TRUE(PumpUntil([&] { return Ticks >= 2; }, 1000));
    Timer.SetEnabled(false);
    const int Then = Ticks;
    PumpFor(50);
    EXPECT_EQ(Ticks, Then);
}

TEST_F(Forms, TheScreenKnowsSizesCursorsAndTheActiveForm) {
    EXPECT_EQ(Screen->Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GE(Screen->MonitorCount(), 1);
    EXPECT_TRUE(Screen->Monitors(0)->Primary());
    EXPECT_EQ(Screen->Monitors(0)->WorkareaRect(), Screen->WorkAreaRect());
    EXPECT_EQ(Screen->Cursors(crIBeam), LoadCursorW(nullptr, IDC_IBEAM));
    EXPECT_NE(Screen->Cursors(crHandPoint), Screen->Cursors(crArrow));
    TForm* Form = MakeForm();
    auto* A = new TProbe(Form);
    A->SetBounds(10, 10, 50, 50);
    A->SetParent(Form);
    Form->Show();
    A->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_EQ(Screen->ActiveControl(), A);
    // A control's cursor shows over it.
    A->SetCursor(crHandPoint);
    MouseMove(A->Handle(), POINT{2, 2});
    EXPECT_EQ(GetCursor(), Screen->Cursors(crHandPoint));
    EXPECT_EQ(Mouse->CursorPos(), A->ClientToScreen(TPoint(2, 2)));
}

TEST_F(Forms, BorderStylesStayOnTopAndAlphaBlend) {
    TForm* Form = MakeForm();
    Form->SetBorderStyle(bsNone);
    Form->SetFormStyle(fsStayOnTop);
    Form->SetAlphaBlend(true);
    Form->SetAlphaBlendValue(128);
    Form->Show();
    PumpUntilIdle();
    const LONG_PTR Style = GetWindowLongPtrW(Form->Handle(), GWL_STYLE);
    const LONG_PTR Ex = GetWindowLongPtrW(Form->Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(Style & WS_POPUP);
    EXPECT_FALSE(Style & WS_CAPTION);
    EXPECT_TRUE(Ex & WS_EX_TOPMOST);
    EXPECT_TRUE(Ex & WS_EX_LAYERED);
    Form->SetBorderStyle(bsSizeable);
    EXPECT_TRUE(GetWindowLongPtrW(Form->Handle(), GWL_STYLE) & WS_THICKFRAME);
    EXPECT_TRUE(IsWindowVisible(Form->Handle()));
}

TEST_F(Forms, AZeroSizedFormAndControlDoNoHarm) {
    TForm* Form = MakeForm(0, 0);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 0, 0);
    auto* A = new TProbe(Form);
    A->SetBounds(0, 0, 0, 0);
    A->SetParent(Form);
    Form->Show();
    PumpUntilIdle();
    A->Repaint();
    EXPECT_EQ(Form->ClientWidth(), 0);
    EXPECT_EQ(A->Width(), 0);
}

TEST_F(Forms, InitializeInstallsTheDesktopProvidersForTheEngine) {
    Application->Initialize();
    ASSERT_NE(ClipboardProvider(), nullptr);
    ASSERT_NE(TextMeasurer(), nullptr);
    ClipboardProvider()->SetText(u"a\tb");
    EXPECT_TRUE(ClipboardProvider()->HasText());
    EXPECT_EQ(ClipboardProvider()->GetText(), u"a\tb");
    TMeasureFont Font;
    Font.Name = u"DejaVu Sans";
    const TTextExtent Narrow = TextMeasurer()->MeasureText(Font, u"i");
    const TTextExtent Wide = TextMeasurer()->MeasureText(Font, u"WWWW");
    EXPECT_GT(Wide.Width, Narrow.Width);
    EXPECT_GT(Narrow.Height, 0);
}
