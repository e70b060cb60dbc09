// The typed edit's keys round prefix and suffix, Escape, the paste filter and focus exit, driven
// by real key messages and the desktop's clipboard on the offscreen platform.
#include "host/platform/PlatformClipboard.h"
#include "tests/editors/EditorsTestUtil.h"

using namespace EditorsTests;
using namespace TestSupport;

namespace {

class KivEditFocus : public EditorsTest {
protected:
    TKivEdit* Edit(TForm* F, int Y = 10) {
        auto* E = Place<TKivEdit>(F, 10, Y);
        PumpUntilIdle();
        return E;
    }
    void PutOnClipboard(const char* Text) { Platform::SetClipboardContents({{u"text/plain", Text}}); }
};

struct TCaretCase {
    const char* Name;
    std::vector<TStep> Steps;
    std::pair<int, int> Selection;   // in the displayed text "[12]"
    const char* Value;
};

}  // namespace

TEST_F(KivEditFocus, KeysNeverTakeTheCaretIntoPrefixOrSuffix) {
    const std::vector<TCaretCase> Cases = {
        {"home stops after the prefix", {Key(VK_HOME)}, {1, 1}, "12"},
        {"left at the value's start stays", {Key(VK_HOME), Key(VK_LEFT)}, {1, 1}, "12"},
        {"end stops before the suffix", {Key(VK_HOME), Key(VK_END)}, {3, 3}, "12"},
        {"right at the value's end stays", {Key(VK_END), Key(VK_RIGHT)}, {3, 3}, "12"},
        {"delete at the value's end deletes nothing", {Key(VK_END), Key(VK_DELETE)}, {3, 3}, "12"},
        {"backspace at the value's start deletes nothing", {Key(VK_HOME), Key(VK_BACK)}, {1, 1}, "12"},
        {"shift end selects to the value's end", {Key(VK_HOME), Key(VK_END, Shift)}, {1, 3}, "12"},
        {"typing at the start goes into the value", {Key(VK_HOME), Type("5")}, {2, 2}, "512"},
    };
    TForm* F = ShownForm();
    for (const TCaretCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TKivEdit* E = Edit(F);
        E->SetPrefix(u"[");
        E->SetSuffix(u"]");
        E->SetText(u"12");
        E->SetFocus();
        PumpUntilIdle();
        for (const TStep& S : C.Steps) S();
        EXPECT_EQ(Selection(E->Handle()), C.Selection);
        EXPECT_EQ(U8(E->Text()), C.Value);
        delete E;
    }
}

TEST_F(KivEditFocus, AClickInThePrefixSelectsTheValue) {
    TForm* F = ShownForm();
    TKivEdit* E = Edit(F);
    E->SetPrefix(u"$$$$");
    E->SetText(u"42");
    E->SetFocus();
    PumpUntilIdle();
    Click(E->Handle(), {4, 8});
    EXPECT_EQ(Selection(E->Handle()), std::make_pair(4, 6));
}

TEST_F(KivEditFocus, EscapeRestoresTheValueTheEditHadOnEntry) {
    TForm* F = ShownForm();
    TKivEdit* E = Edit(F);
    E->SetText(u"before");
    E->SetFocus();
    PumpUntilIdle();
    Key(VK_END)();
    Type("XY")();
    EXPECT_EQ(E->Text(), u"beforeXY");
    Key(VK_ESCAPE)();
    EXPECT_EQ(E->Text(), u"before");
    EXPECT_FALSE(E->Modified());
    EXPECT_EQ(Selection(E->Handle()), std::make_pair(0, 6));
    // Without undo nothing comes back.
    E->SetCanUndo(false);
    Key(VK_END)();
    Type("Z")();
    Key(VK_ESCAPE)();
    EXPECT_EQ(E->Text(), u"beforeZ");
}

TEST_F(KivEditFocus, ThePasteFilterChecksTheValueItWouldMake) {
    struct TCase {
        const char* Name;
        TKivEditType Type;
        std::function<void(TKivEdit*)> Setup;
        const char* Start;
        const char* Clip;
        const char* Expected;
    };
    const std::vector<TCase> Cases = {
        {"letters refused in a number", etNumeric, nullptr, "1", "12a", "1"},
        {"a minus refused unless signed", etNumeric, nullptr, "1", "-5", "1"},
        {"a minus taken when signed", etNumeric, [](TKivEdit* E) { E->SetSigned(true); }, "", "-5", "-5"},
        {"digits appended", etNumeric, nullptr, "1", "23", "123"},
        {"only the first line", etString, nullptr, "a", "bc\r\nde", "abc"},
        {"upper-cased", etUppercase, nullptr, "", "Mix", "MIX"},
        {"alphanumeric refuses a blank", etAlphaNumeric, nullptr, "", "a b", ""},
        {"valid characters only", etValidChars, [](TKivEdit* E) { E->SetValidChars(u"xyz"); }, "", "xya", ""},
        {"nothing into a range", etRange, nullptr, "1-2", "3", "1-2"},
        {"longer than MaxLength refused", etString, [](TKivEdit* E) { E->SetMaxLength(5); }, "123", "456", "123"},
        {"within MaxLength taken", etString, [](TKivEdit* E) { E->SetMaxLength(5); }, "123", "45", "12345"},
        {"unicode taken whole", etString, nullptr, "", "\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    TForm* F = ShownForm();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TKivEdit* E = Edit(F);
        E->SetEditType(C.Type);
        E->SetAllowNumericNullValue(true);
        if (C.Setup) C.Setup(E);
        E->SetText(Utf8ToString(C.Start));
        E->SetFocus();
        PumpUntilIdle();
        Key(VK_END)();
        PutOnClipboard(C.Clip);
        Key('V', Ctrl)();
        EXPECT_EQ(U8(E->Text()), C.Expected);
        delete E;
    }
}

TEST_F(KivEditFocus, AFloatWithACommaSeparatorRefusesADecimalPasteWithoutPrecision) {
    UseSeparators(u',', u'.');
    TForm* F = ShownForm();
    TKivEdit* E = Edit(F);
    E->SetEditType(etFloat);
    E->SetAllowNumericNullValue(true);
    E->SetText(u"");
    E->SetFocus();
    PumpUntilIdle();
    PutOnClipboard("1,5");
    Key('V', Ctrl)();
    EXPECT_EQ(E->Text(), u"");
}

TEST_F(KivEditFocus, APasteHandlerThatRefusesKeepsTextAndSelection) {
    TForm* F = ShownForm();
    TKivEdit* E = Edit(F);
    E->SetText(u"keep");
    E->SetFocus();
    PumpUntilIdle();
    SendMessageW(E->Handle(), EM_SETSEL, 1, 3);
    String Offered;
    E->OnClipboardPaste = [&](TObject*, const String& V, bool& Allow) {
        Offered = V;
        Allow = false;
    };
    PutOnClipboard("XX");
    Key('V', Ctrl)();
    EXPECT_EQ(Offered, u"kXXp");   // the value the paste would have made
    EXPECT_EQ(E->Text(), u"keep");
    EXPECT_EQ(Selection(E->Handle()), std::make_pair(1, 3));
}

TEST_F(KivEditFocus, LeavingAFloatFormatsItsPrecision) {
    UseSeparators(u',', u'.');
    TForm* F = ShownForm();
    TKivEdit* A = Edit(F);
    TKivEdit* B = Edit(F, 50);
    A->SetEditType(etFloat);
    A->SetPrecision(2);
    A->SetFocus();
    PumpUntilIdle();
    A->SetText(u"");
    A->SetModified(false);
    B->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(A->Text(), u"0,00");
    EXPECT_FALSE(A->Modified());
    A->SetFocus();
    PumpUntilIdle();
    Key(VK_END)();
    A->SetText(u"3,5");
    B->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(A->Text(), u"3,50");
}

TEST_F(KivEditFocus, FocusWidensAndRealignsTheEditWhileItHoldsTheFocus) {
    TForm* F = ShownForm();
    TKivEdit* A = Edit(F);
    TKivEdit* B = Edit(F, 50);
    A->SetFocusWidthInc(30);
    A->SetFocusAlign(eaRight);
    const int W = A->Width();
    A->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(A->Width(), W + 30);
    EXPECT_EQ(A->EditAlign(), eaRight);
    B->SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(A->Width(), W);
    EXPECT_EQ(A->EditAlign(), eaLeft);
}
