// The spin edit on the offscreen desktop: key and mouse sequences for integers, floats, dates and
// times, the bounds, the character filter, and values that do not read.
#include <chrono>
#include <thread>
#include "editors/KsgSpin.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/DateTime.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {

class KsgSpinEditTest : public EditorsTest {
protected:
    TKsgSpinEdit* Spin(TForm* F, TKsgSpinType Kind = sptNormal) {
        auto* S = new TKsgSpinEdit(F);
        S->SetBounds(10, 10, 140, 25);
        S->SetParent(F);
        if (Kind != sptNormal) S->SetSpinType(Kind);
        S->SetFocus();
        PumpUntilIdle();
        return S;
    }
    void Caret(TKsgSpinEdit* S, int Pos) {
        S->SetSelStart(Pos);
        S->SetSelLength(0);
    }
};

struct TSpinCase {
    const char* Name;
    TKsgSpinType Kind;
    std::function<void(TKsgSpinEdit*)> Setup;
    const char* Start;   // text before the steps
    int CaretAt;         // -1: the end of the text
    std::vector<TStep> Steps;
    const char* Expected;
};

}  // namespace

TEST_F(KsgSpinEditTest, ANewEditHoldsZeroWithItsDefaults) {
    TForm* F = ShownForm();
    TKsgSpinEdit* S = Spin(F);
    EXPECT_EQ(S->Text(), u"0");
    EXPECT_EQ(S->GetValue(), 0);
    EXPECT_EQ(S->MaxValue, 100);
    EXPECT_EQ(S->Button()->Width(), 15);
    EXPECT_EQ(S->Button()->Parent(), S);
    EXPECT_TRUE(S->TabStop());
}

TEST_F(KsgSpinEditTest, KeySequencesStepAndFilterEachKind) {
    auto Prec = [](int P) { return [P](TKsgSpinEdit* E) { E->SetPrecision(P); }; };
    auto NoSeconds = [](TKsgSpinEdit* E) { E->ShowSeconds = false; };
    const std::vector<TSpinCase> Cases = {
        {"up steps an integer", sptNormal, nullptr, "5", -1, {Key(VK_UP), Key(VK_UP)}, "7"},
        {"down stops at the minimum", sptNormal, nullptr, "1", -1, {Key(VK_DOWN), Key(VK_DOWN)}, "0"},
        {"page up is the normal step for integers", sptNormal, nullptr, "5", -1, {Key(VK_PRIOR)}, "6"},
        {"up stops at the maximum", sptNormal, nullptr, "100", -1, {Key(VK_UP)}, "100"},
        {"equal bounds do not limit", sptNormal, [](TKsgSpinEdit* E) { E->MaxValue = 0; }, "500", -1, {Key(VK_UP)}, "501"},
        {"letters and separators are refused", sptNormal, nullptr, "", -1, {Type("1a.,:/2")}, "12"},
        {"a minus only at the start", sptNormal, nullptr, "", -1, {Type("5-"), Key(VK_HOME), Type("-")}, "-5"},
        {"a second minus is refused", sptNormal, nullptr, "-5", 0, {Type("-")}, "-5"},
        {"float steps by a tenth", sptFloat, nullptr, "1", -1, {Key(VK_UP)}, "1.1"},
        {"float page steps by one", sptFloat, nullptr, "1.5", -1, {Key(VK_NEXT)}, "0.5"},
        {"float with precision shows fixed digits", sptFloat, Prec(2), "1.5", -1, {Key(VK_UP)}, "1.60"},
        {"float refuses a digit past the precision", sptFloat, Prec(2), "3.14", -1, {Type("1")}, "3.14"},
        {"float takes it over a selection", sptFloat, Prec(2), "3.14", -1, {[] { SendMessageW(GetFocus(), EM_SETSEL, 0, -1); }, Type("1")}, "1"},
        {"float refuses the thousand separator and a second point", sptFloat, nullptr, "", -1, {Type("1,2.3.4")}, "12.34"},
        {"date month under the caret", sptDate, nullptr, "12/31/2024", 0, {Key(VK_UP)}, "1/31/2025"},
        {"date day after the first separator", sptDate, nullptr, "12/31/2024", 3, {Key(VK_UP)}, "1/1/2025"},
        {"date year at the end", sptDate, nullptr, "12/31/2024", -1, {Key(VK_UP)}, "12/31/2025"},
        {"month step keeps the day inside the month", sptDate, nullptr, "1/31/2025", 0, {Key(VK_UP)}, "2/28/2025"},
        {"leap day stepped a year stays in February", sptDate, nullptr, "2/29/2024", -1, {Key(VK_UP)}, "2/28/2025"},
        {"date takes its separator, not the time one", sptDate, nullptr, "", -1, {Type("1:/2")}, "1/2"},
        {"time hours wrap below midnight", sptTime, NoSeconds, "0:30", 0, {Key(VK_DOWN)}, "23:30"},
        {"time minutes at the end", sptTime, NoSeconds, "0:30", -1, {Key(VK_DOWN)}, "0:29"},
        {"time seconds past the second separator", sptTime, nullptr, "1:02:03 AM", -1, {Key(VK_UP)}, "1:02:04 AM"},
        {"a whole day of hours steps nothing and never fails", sptTime,
         [](TKsgSpinEdit* E) {
             E->ShowSeconds = false;
             E->IncrementHours = 24;
         },
         "5:10", 0, {Key(VK_UP)}, "5:10"},
        {"75 minutes step an hour and a quarter", sptTime,
         [](TKsgSpinEdit* E) {
             E->ShowSeconds = false;
             E->IncrementMinutes = 75;
         },
         "5:10", -1, {Key(VK_UP)}, "6:25"},
    };
    TForm* F = ShownForm();
    for (const TSpinCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TKsgSpinEdit* S = Spin(F, C.Kind);
        if (C.Setup) C.Setup(S);
        S->SetText(Utf8ToString(C.Start));
        Caret(S, C.CaretAt < 0 ? int(S->Text().size()) : C.CaretAt);
        for (const TStep& Step : C.Steps) Step();
        EXPECT_EQ(U8(S->Text()), C.Expected);
        delete S;
    }
}

TEST_F(KsgSpinEditTest, ValuesAreClampedOnWriteAndWhenTheFocusLeaves) {
    TForm* F = ShownForm();
    TKsgSpinEdit* S = Spin(F);
    S->SetValue(150);
    EXPECT_EQ(S->Text(), u"100");
    S->SetValue(-5);
    EXPECT_EQ(S->Text(), u"0");
    S->SetText(u"");
    Type("150")();
    EXPECT_EQ(S->Text(), u"150");   // typed text stays until the focus leaves
    auto* Other = new TEdit(F);
    Other->SetBounds(10, 60, 80, 25);
    Other->SetParent(F);
    Other->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(S->Text(), u"100");
}

TEST_F(KsgSpinEditTest, TheButtonsStepWithTheMouseAndRepeatThroughTheTimer) {
    TForm* F = ShownForm();
    TKsgSpinEdit* S = Spin(F);
    S->SetText(u"10");
    TKivTimerSpeedButton* Up = S->Button()->UpButton();
    HWND Pair = S->Button()->Handle();
    const POINT InUp{Up->Left() + 3, Up->Top() + 3};
    MouseDown(Pair, InUp);
    EXPECT_EQ(S->Text(), u"10");   // no step at the press
    ASSERT_NE(Up->RepeatTimer(), nullptr);
    EXPECT_TRUE(Up->RepeatTimer()->Enabled());
    EXPECT_EQ(Up->RepeatTimer()->Interval(), 400u);
    Up->RepeatTimer()->Tick();
    EXPECT_EQ(Up->RepeatTimer()->Interval(), 100u);
    Up->RepeatTimer()->Tick();
    EXPECT_EQ(S->Text(), u"12");
    MouseUp(Pair, InUp);   // releasing over the button adds its click
    EXPECT_EQ(S->Text(), u"13");
    EXPECT_FALSE(Up->RepeatTimer()->Enabled());
    EXPECT_TRUE(S->Focused());

    // Held off the button, the ticks click nothing; releasing there clicks nothing either.
    TKivTimerSpeedButton* Down = S->Button()->DownButton();
    const POINT InDown{Down->Left() + 3, Down->Top() + Down->Height() - 3};
    MouseDown(Pair, InDown);
    MouseMove(Pair, {InDown.X + 40, InDown.Y + 40});
    Down->RepeatTimer()->Tick();
    EXPECT_EQ(S->Text(), u"13");
    MouseUp(Pair, {InDown.X + 40, InDown.Y + 40});
    EXPECT_EQ(S->Text(), u"13");
    EXPECT_FALSE(Down->RepeatTimer()->Enabled());
}

TEST_F(KsgSpinEditTest, HoldingAButtonRepeatsFromTheMessageLoop) {
    TForm* F = ShownForm();
    TKsgSpinEdit* S = Spin(F);
    TKivTimerSpeedButton* Up = S->Button()->UpButton();
    HWND Pair = S->Button()->Handle();
    MouseDown(Pair, {Up->Left() + 3, Up->Top() + 3});
    const DWORD Start = GetTickCount();
    while (S->Text() == u"0" && GetTickCount() - Start < 3000) {
        PumpUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_NE(S->Text(), u"0");
    EXPECT_EQ(Up->RepeatTimer()->Interval(), 100u);
    MouseUp(Pair, {Up->Left() + 3, Up->Top() + 3});
}

TEST_F(KsgSpinEditTest, EditorDisabledRefusesTypingButStillSteps) {
    TForm* F = ShownForm();
    TKsgSpinEdit* S = Spin(F);
    S->SetEditorEnabled(false);
    S->SetValue(5);
    EXPECT_EQ(Selection(S->Handle()), std::make_pair(0, 1));
    Key(VK_END)();
    Type("7")();
    Key(VK_BACK)();
    Key(VK_DELETE)();
    EXPECT_EQ(S->Text(), u"5");
    Key(VK_UP)();
    EXPECT_EQ(S->Text(), u"6");
}

TEST_F(KsgSpinEditTest, ReadOnlyStepsNothing) {
    TForm* F = ShownForm();
    TKsgSpinEdit* S = Spin(F);
    S->SetReadOnly(true);
    Key(VK_UP)();
    S->UpClick(nullptr);
    EXPECT_EQ(S->Text(), u"0");
}

TEST_F(KsgSpinEditTest, KeypadDecimalKeyTypesTheLocaleSeparator) {
    UseSeparators(u',', u'.');
    TForm* F = ShownForm();
    TKsgSpinEdit* S = Spin(F, sptFloat);
    S->ExcelStyleDecimalSeparator = true;
    S->SetText(u"");
    SendMessageW(S->Handle(), WM_CHAR, '1', 1);
    SendMessageW(S->Handle(), WM_CHAR, '.', 1 | (1 << 22));   // the keypad key
    SendMessageW(S->Handle(), WM_CHAR, '5', 1);
    EXPECT_EQ(S->Text(), u"1,5");
    EXPECT_DOUBLE_EQ(S->GetFloatValue(), 1.5);
}

TEST_F(KsgSpinEditTest, SwitchingKindsKeepsTheValue) {
    TForm* F = ShownForm();
    TKsgSpinEdit* S = Spin(F);
    S->SetSpinType(sptDate);   // "0" reads as today
    TDateTime D = 0;
    ASSERT_TRUE(TryStrToDate(S->Text(), D));
    EXPECT_EQ(int(D), int(Date()));
    S->SetSpinType(sptFloat);
    S->SetFloatValue(3.7);
    S->SetSpinType(sptNormal);
    EXPECT_EQ(S->Text(), u"4");   // the number carried over, not the minimum
    S->SetText(u"abc");
    EXPECT_FALSE(S->TextIsValid());
    EXPECT_EQ(S->GetValue(), 0);
    S->SetText(u"42");
    EXPECT_TRUE(S->TextIsValid());
}

TEST_F(KsgSpinEditTest, HorizontalPairAndLayout) {
    TForm* F = ShownForm();
    TKsgSpinEdit* S = Spin(F);
    TKsgSpinButton* B = S->Button();
    EXPECT_EQ(B->Left(), S->Width() - 15 - 5);
    S->SetDirection(spHorizontal);
    EXPECT_EQ(B->Width(), 20);
    EXPECT_EQ(B->DownButton()->Left(), 0);
    EXPECT_EQ(B->UpButton()->ButtonDirection(), bdRight);
    EXPECT_EQ(B->DownButton()->ButtonDirection(), bdLeft);
}
