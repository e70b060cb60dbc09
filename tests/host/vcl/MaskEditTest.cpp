// The masked edit: masks parsed and applied to texts, typing and deleting into the positions,
// literals skipped, wrong characters refused, required positions checked.
#include "host/vcl/Mask.h"
#include "tests/host/vcl/StdCtrlsTestUtil.h"

using namespace VclTests;
using namespace TestSupport;
using namespace StdCtrlsTests;

namespace {
class MaskEdit : public VclTest {
protected:
    TMaskEdit* Make(const String& Mask) {
        TForm* Form = MakeForm(300, 100);
        auto* E = Place<TMaskEdit>(Form, 10, 10, 150, 25);
        E->SetEditMask(Mask);
        Form->Show();
        E->SetFocus();
        PumpUntilIdle();
        return E;
    }
};
}  // namespace

TEST_F(MaskEdit, TextsTakeTheShapeOfTheMask) {
    struct TCase {
        const char16_t* Mask;
        const char16_t* Value;
        const char16_t* Result;
    };
    const std::vector<TCase> Cases = {
        {u"!99/99/0000;1;_", u"12/05/2024", u"12/05/2024"},
        {u"(999) 000-0000;1;_", u"(555) 123-4567", u"(555) 123-4567"},
        {u"(999) 000-0000;0;_", u"5551234567", u"5551234567"},
        {u">LL<ll;1;_", u"abCD", u"ABcd"},
        {u"00\\-00;1;*", u"12-34", u"12-34"},
        {u"0000;1;_", u"12ab", u"12"},          // what does not fit stays empty
        {u"", u"free text", u"free text"},
    };
    for (const TCase& C : Cases) EXPECT_EQ(FormatMaskText(C.Mask, C.Value), String(C.Result)) << StringToUtf8(C.Mask);
    const TParsedMask M = ParseEditMask(u"!>L0;0;#");
    ASSERT_EQ(M.Positions.size(), 2u);
    EXPECT_FALSE(M.SaveLiterals);
    EXPECT_EQ(M.Blank, u'#');
    EXPECT_EQ(M.Positions[0].Case, 1);
    EXPECT_TRUE(M.Positions[1].Required);
}

TEST_F(MaskEdit, TypingFillsPositionsSkipsLiteralsAndRefusesWrongCharacters) {
    TMaskEdit* E = Make(u"00:00;1;_");
    EXPECT_EQ(E->EditText(), u"__:__");
    E->SetSelStart(0);
    TypeText(u"12");
    EXPECT_EQ(E->EditText(), u"12:__");
    EXPECT_EQ(E->SelStart(), 3);   // over the literal
    TypeText(u"x");                // not a digit
    EXPECT_EQ(E->EditText(), u"12:__");
    TypeText(u"34");
    EXPECT_EQ(E->Text(), u"12:34");
    PressKey(VK_BACK);
    EXPECT_EQ(E->EditText(), u"12:3_");
    E->SetSelStart(0);
    PressKey(VK_DELETE);
    EXPECT_EQ(E->EditText(), u"_2:3_");
    EXPECT_THROW(E->ValidateEdit(), EDBEditError);
    EXPECT_EQ(E->SelStart(), 0);   // the first empty required position
    E->SetText(u"08:15");
    EXPECT_EQ(E->EditText(), u"08:15");
    EXPECT_NO_THROW(E->ValidateEdit());
    // Pasting types the clipboard's characters.
    SetClipboardText(u"2359");
    E->SetSelStart(0);
    E->PasteFromClipboard();
    EXPECT_EQ(E->Text(), u"23:59");
}

TEST_F(MaskEdit, WithoutAMaskItIsAnEdit) {
    TMaskEdit* E = Make(u"");
    EXPECT_FALSE(E->IsMasked());
    TypeText(u"any text 12");
    EXPECT_EQ(E->Text(), u"any text 12");
    EXPECT_NO_THROW(E->ValidateEdit());
    // A mask given later reshapes the text that fits.
    E->SetText(u"4321");
    E->SetEditMask(u"00-00;0;_");
    EXPECT_EQ(E->EditText(), u"43-21");
    EXPECT_EQ(E->Text(), u"4321");
}
