// Controls on a form: creation order, painting, mouse and keys reaching the right control, focus
// and Tab, alignment and anchors, colour and font inheritance, mouse enter and leave, hints.
#include "host/rtl/SysUtils.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {
class Controls : public VclTest {};
}  // namespace

TEST_F(Controls, AFormWithChildrenGetsCreateSizeAndPaintInOrder) {
    TForm* Form = MakeForm();
    auto* A = new TProbe(Form);
    A->SetBounds(10, 10, 100, 50);
    A->SetParent(Form);
    auto* B = new TProbe(Form);
    B->SetBounds(10, 70, 100, 50);
    B->SetParent(Form);
    EXPECT_FALSE(A->HandleAllocated());   // nothing is made before it is needed
    Form->Show();
    PumpUntilIdle();
    for (TProbe* P : {A, B}) {
        const int Create = IndexOf(P->Messages, WM_CREATE), Size = IndexOf(P->Messages, WM_SIZE),
                  Paint = IndexOf(P->Messages, WM_PAINT);
        ASSERT_GE(Create, 0);
        EXPECT_LT(Create, Size);
        EXPECT_LT(Size, Paint);
        EXPECT_EQ(P->Paints, 1);
    }
    EXPECT_EQ(ShownColour(A, 50, 25), 0xFF0000u);
    EXPECT_EQ(ShownColour(Form, 5, 5), 0xF0F0F0u);   // the form's brush: the button face colour
    EXPECT_TRUE(Form->Showing());
    EXPECT_TRUE(IsWindowVisible(A->Handle()));
    EXPECT_EQ(Screen->ActiveForm(), Form);
}

TEST_F(Controls, ClicksReachTheControlUnderThePointer) {
    TForm* Form = MakeForm();
    auto* A = new TProbe(Form);
    A->SetBounds(10, 10, 100, 50);
    A->SetParent(Form);
    auto* G = new TGraphicProbe(Form);
    G->SetBounds(150, 10, 60, 40);
    G->SetParent(Form);
    Form->Show();
    PumpUntilIdle();
    std::vector<std::string> Seen;
    A->OnMouseDown = [&](TObject* S, TMouseButton B, TShiftState Shift, int X, int Y) {
        Seen.push_back("A down " + std::to_string(X) + "," + std::to_string(Y) + (B == mbLeft ? " left" : " other") +
                       (Shift.Contains(ssShift) ? " shift" : ""));
        EXPECT_EQ(S, A);
    };
    A->OnClick = [&](TObject*) { Seen.push_back("A click"); };
    G->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        Seen.push_back("G up " + std::to_string(X) + "," + std::to_string(Y));
    };
    G->OnClick = [&](TObject*) { Seen.push_back("G click"); };
    Click(A->Handle(), POINT{30, 20}, TMouseButtonKind::Left, Shift);
    Click(Form->Handle(), POINT{155, 15});
    EXPECT_EQ(Seen, (std::vector<std::string>{"A down 30,20 left shift", "A click", "G click", "G up 5,5"}));
    EXPECT_EQ(ShownColour(G, 30, 20), 0xFF0000u == 0 ? 0u : 0x0000FFu);
}

TEST_F(Controls, KeysAndTypedTextReachTheFocusedControl) {
    TForm* Form = MakeForm();
    auto* A = new TProbe(Form);
    A->SetBounds(10, 10, 100, 50);
    A->SetParent(Form);
    Form->Show();
    A->SetFocus();
    PumpUntilIdle();
    ASSERT_TRUE(A->Focused());
    String Typed;
    std::vector<WORD> Keys;
    bool CtrlSeen = false;
    A->OnKeyPress = [&](TObject*, Char& C) { Typed += C; };
    A->OnKeyDown = [&](TObject*, WORD& K, TShiftState S) {
        Keys.push_back(K);
        if (K == 'S' && S.Contains(ssCtrl)) CtrlSeen = true;
    };
    TypeText(U("Ünïcødé ✓"));
    PressKey('S', Ctrl);
    EXPECT_EQ(Typed, U("Ünïcødé ✓") + String(1, char16_t(0x13)));
    EXPECT_TRUE(CtrlSeen);
    // Key preview: the form sees the key first and may keep it.
    Form->SetKeyPreview(true);
    Form->OnKeyPress = [](TObject*, Char& C) {
        if (C == u'x') C = 0;
    };
    Typed.clear();
    TypeText(u"xy");
    EXPECT_EQ(Typed, u"y");
}

TEST_F(Controls, TabMovesFocusInTabOrder) {
    TForm* Form = MakeForm();
    std::vector<TProbe*> P;
    for (int I = 0; I < 4; ++I) {
        auto* C = new TProbe(Form);
        C->SetBounds(10, 10 + I * 40, 100, 30);
        C->SetParent(Form);
        P.push_back(C);
    }
    P[2]->SetTabStop(false);
    P[3]->SetTabOrder(0);   // first in the tab order now
    std::vector<std::string> Events;
    for (int I = 0; I < 4; ++I) {
        P[I]->OnEnter = [&Events, I](TObject*) { Events.push_back("enter " + std::to_string(I)); };
        P[I]->OnExit = [&Events, I](TObject*) { Events.push_back("exit " + std::to_string(I)); };
    }
    Form->Show();
    P[3]->SetFocus();
    PumpUntilIdle();
    ASSERT_TRUE(P[3]->Focused());
    PressKey(VK_TAB);
    EXPECT_TRUE(P[0]->Focused());
    PressKey(VK_TAB);
    EXPECT_TRUE(P[1]->Focused());
    PressKey(VK_TAB);   // P[2] has no tab stop
    EXPECT_TRUE(P[3]->Focused());
    PressKey(VK_TAB, Shift);
    EXPECT_TRUE(P[1]->Focused());
    EXPECT_EQ(Form->ActiveControl(), P[1]);
    const std::vector<std::string> Expected{"enter 3", "exit 3", "enter 0", "exit 0", "enter 1", "exit 1",
                                            "enter 3", "exit 3", "enter 1"};
    EXPECT_EQ(Events, Expected);
    // Tab never reached the controls as a key.
    EXPECT_EQ(IndexOf(P[1]->Messages, WM_CHAR), -1);
}

TEST_F(Controls, AlignAndAnchorsFollowTheParentsSize) {
    TForm* Form = MakeForm(300, 200);
    auto* Top = new TProbe(Form);
    Top->SetHeight(30);
    Top->SetParent(Form);
    Top->SetAlign(alTop);
    auto* Left = new TProbe(Form);
    Left->SetWidth(40);
    Left->SetParent(Form);
    Left->SetAlign(alLeft);
    auto* Client = new TProbe(Form);
    Client->SetParent(Form);
    Client->SetAlign(alClient);
    auto* Corner = new TProbe(Form);
    Corner->SetParent(Client);
    Corner->SetBounds(200, 120, 40, 30);   // 20 from the right, 20 from the bottom of Client (260x170)
    Corner->SetAnchors(TAnchors{akRight, akBottom});
    EXPECT_EQ(Top->BoundsRect(), Rect(0, 0, 300, 30));
    EXPECT_EQ(Left->BoundsRect(), Rect(0, 30, 40, 200));
    EXPECT_EQ(Client->BoundsRect(), Rect(40, 30, 300, 200));
    Form->Show();
    PumpUntilIdle();
    Form->SetClientWidth(400);
    Form->SetClientHeight(300);
    PumpUntilIdle();
    EXPECT_EQ(Top->BoundsRect(), Rect(0, 0, 400, 30));
    EXPECT_EQ(Client->BoundsRect(), Rect(40, 30, 400, 300));
    EXPECT_EQ(Corner->BoundsRect(), Rect(300, 220, 340, 250));
}

TEST_F(Controls, ColourAndFontComeFromTheParentUntilSet) {
    TForm* Form = MakeForm();
    auto* Panel = new TProbe(Form);
    Panel->SetParent(Form);
    auto* Inner = new TProbe(Form);
    Inner->SetParent(Panel);
    EXPECT_EQ(Panel->Color(), clBtnFace);
    Form->SetColor(clYellow);
    EXPECT_EQ(Inner->Color(), clYellow);
    EXPECT_TRUE(Inner->ParentColor());
    Inner->SetColor(clLime);
    EXPECT_FALSE(Inner->ParentColor());
    Form->SetColor(clAqua);
    EXPECT_EQ(Panel->Color(), clAqua);
    EXPECT_EQ(Inner->Color(), clLime);
    Form->Font()->SetName(u"Courier New");
    EXPECT_EQ(Inner->Font()->Name(), u"Courier New");
    EXPECT_TRUE(Inner->ParentFont());
    Inner->Font()->SetHeight(-20);
    EXPECT_FALSE(Inner->ParentFont());
    Form->Font()->SetName(u"Arial");
    EXPECT_EQ(Panel->Font()->Name(), u"Arial");
    EXPECT_EQ(Inner->Font()->Name(), u"Courier New");
    EXPECT_GE(IndexOf(Inner->Messages, CM_PARENTCOLORCHANGED), 0);
    EXPECT_GE(IndexOf(Inner->Messages, CM_FONTCHANGED), 0);
}

TEST_F(Controls, VisibleAndEnabledChangesNotify) {
    TForm* Form = MakeForm();
    auto* A = new TProbe(Form);
    A->SetParent(Form);
    Form->Show();
    PumpUntilIdle();
    A->Messages.clear();
    A->SetEnabled(false);
    EXPECT_GE(IndexOf(A->Messages, CM_ENABLEDCHANGED), 0);
    EXPECT_FALSE(IsWindowEnabled(A->Handle()));
    EXPECT_FALSE(A->CanFocus());
    A->SetVisible(false);
    EXPECT_GE(IndexOf(A->Messages, CM_VISIBLECHANGED), 0);
    EXPECT_FALSE(IsWindowVisible(A->Handle()));
    A->SetText(u"Größe");
    EXPECT_GE(IndexOf(A->Messages, CM_TEXTCHANGED), 0);
    EXPECT_EQ(A->Text(), u"Größe");
    EXPECT_EQ(GetWindowTextString(A->Handle()), u"Größe");
}

TEST_F(Controls, MouseEnterAndLeaveFollowThePointer) {
    TForm* Form = MakeForm();
    auto* A = new TProbe(Form);
    A->SetBounds(10, 10, 50, 50);
    A->SetParent(Form);
    auto* G = new TGraphicProbe(Form);
    G->SetBounds(100, 10, 50, 50);
    G->SetParent(Form);
    Form->Show();
    PumpUntilIdle();
    std::vector<std::string> Seen;
    A->OnMouseEnter = [&](TObject*) { Seen.push_back("enter A"); };
    A->OnMouseLeave = [&](TObject*) { Seen.push_back("leave A"); };
    G->OnMouseEnter = [&](TObject*) { Seen.push_back("enter G"); };
    G->OnMouseLeave = [&](TObject*) { Seen.push_back("leave G"); };
    MouseMove(A->Handle(), POINT{5, 5});
    MouseMove(A->Handle(), POINT{6, 6});
    MouseMove(Form->Handle(), POINT{110, 20});
    MouseMove(Form->Handle(), POINT{200, 150});
    EXPECT_EQ(Seen, (std::vector<std::string>{"enter A", "leave A", "enter G", "leave G"}));
    EXPECT_FALSE(A->MouseInClient());
}

TEST_F(Controls, HintsShowAfterThePauseAndHideOnLeaving) {
    TForm* Form = MakeForm();
    auto* A = new TProbe(Form);
    A->SetBounds(10, 10, 50, 50);
    A->SetParent(Form);
    A->SetHint(u"Does things");
    A->SetShowHint(true);
    Form->Show();
    PumpUntilIdle();
    Application->SetHintPause(20);
    MouseMove(A->Handle(), POINT{5, 5});
    ASSERT_TRUE(PumpUntil([] { return Application->HintWindow() && Application->HintWindow()->HandleAllocated() &&
                                      IsWindowVisible(Application->HintWindow()->Handle()); }, 1000));
    EXPECT_EQ(Application->HintWindow()->Caption(), u"Does things");
    MouseMove(Form->Handle(), POINT{200, 150});
    EXPECT_FALSE(IsWindowVisible(Application->HintWindow()->Handle()));
    Application->SetHintPause(500);
}

namespace {
// A hint window that remembers what its control handed over with the text.
class TDataHintWindow : public THintWindow {
public:
    explicit TDataHintWindow(TComponent* AOwner) : THintWindow(AOwner) {}
    void* Data = nullptr;
    void ActivateHintData(const TRect& Rect, const String& Hint, void* AData) override {
        Data = AData;
        THintWindow::ActivateHintData(Rect, Hint, AData);
    }
};

// Makes its hint when asked, in a window of its own kind.
class THintMaker : public TProbe {
public:
    explicit THintMaker(TComponent* AOwner) : TProbe(AOwner) {}

protected:
    void WndProc(TMessage& M) override {
        if (M.Msg == CM_HINTSHOW) {
            auto* Info = reinterpret_cast<THintInfo*>(M.LParam);
            Info->HintStr = u"made at " + IntToStr(Info->CursorPos.X);
            Info->HintWindowClass = [](TComponent* AOwner) { return new TDataHintWindow(AOwner); };
            Info->HintData = this;
        }
        TProbe::WndProc(M);
    }
};
}  // namespace

TEST_F(Controls, AControlWithoutHintTextMakesItsHintInAWindowOfItsKind) {
    TForm* Form = MakeForm();
    auto* A = new THintMaker(Form);
    A->SetBounds(10, 10, 50, 50);
    A->SetParent(Form);
    A->SetShowHint(true);
    Form->Show();
    PumpUntilIdle();
    Application->SetHintPause(20);
    MouseMove(A->Handle(), POINT{7, 5});
    ASSERT_TRUE(PumpUntil([] { return Application->HintWindow() && Application->HintWindow()->HandleAllocated() &&
                                      IsWindowVisible(Application->HintWindow()->Handle()); }, 1000));
    auto* W = dynamic_cast<TDataHintWindow*>(Application->HintWindow());
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->Caption(), u"made at 7");
    EXPECT_EQ(W->Data, A);
    MouseMove(Form->Handle(), POINT{200, 150});
    EXPECT_FALSE(IsWindowVisible(W->Handle()));
    Application->SetHintPause(500);
}

TEST_F(Controls, PaintToDrawsTheControlAndItsChildrenIntoABitmap) {
    TForm* Form = MakeForm(120, 80);
    auto* A = new TProbe(Form);
    A->SetBounds(10, 10, 40, 30);
    A->SetParent(Form);
    auto* G = new TGraphicProbe(Form);
    G->SetBounds(60, 10, 30, 30);
    G->SetParent(Form);
    Form->Show();
    PumpUntilIdle();
    TBitmap Bmp(120, 80);
    const TRect R = Form->ClientRect();
    EXPECT_EQ(R, Rect(0, 0, 120, 80));
    // The client area at the bitmap's corner: the frame lies outside it here.
    Form->PaintTo(Bmp.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(ColorToRGB(Bmp.Canvas()->Pixels(20, 20)), ColorToRGB(clRed));
    EXPECT_EQ(ColorToRGB(Bmp.Canvas()->Pixels(70, 20)), ColorToRGB(clBlue));
    EXPECT_EQ(ColorToRGB(Bmp.Canvas()->Pixels(5, 60)), ColorToRGB(clBtnFace));
}

TEST_F(Controls, DoubleBufferedControlsPaintTheSame) {
    TForm* Form = MakeForm();
    auto* A = new TProbe(Form);
    A->SetBounds(10, 10, 40, 30);
    A->SetParent(Form);
    A->SetDoubleBuffered(true);
    A->Fill = clLime;
    Form->Show();
    PumpUntilIdle();
    EXPECT_EQ(ShownColour(A, 20, 15), 0x00FF00u);
    A->Fill = clNavy;
    A->Repaint();
    EXPECT_EQ(ShownColour(A, 20, 15), 0x000080u);
}
