// The class library's rich edit: lines, the selection's attributes, its events (change,
// selection change, size requests) and rich text loaded from and saved to streams.
#include "host/vcl/ComCtrlsRichEdit.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;
using namespace TestSupport;

namespace {

std::string Bytes(TMemoryStream& S) { return std::string(reinterpret_cast<const char*>(S.Memory()), size_t(S.Size())); }

class RichEditClass : public VclTest {
protected:
    TRichEdit* Make() {
        FForm = MakeForm(320, 240);
        FEdit = new TRichEdit(FForm);
        FEdit->SetBounds(10, 10, 200, 100);
        FEdit->SetParent(FForm);
        FEdit->OnChange = [this](TObject*) { ++FChanges; };
        FEdit->OnSelectionChange = [this](TObject*) { ++FSelChanges; };
        FEdit->OnResizeRequest = [this](TObject*, TRect& R) { FRequests.push_back(R); };
        FForm->Show();
        FEdit->SetFocus();
        PumpUntilIdle();
        return FEdit;
    }
    TForm* FForm = nullptr;
    TRichEdit* FEdit = nullptr;
    int FChanges = 0, FSelChanges = 0;
    std::vector<TRect> FRequests;
};

}  // namespace

TEST_F(RichEditClass, LinesSelectionAndAttributes) {
    Make();
    FEdit->Lines()->Add(u"first line");
    FEdit->Lines()->Add(u"second");
    EXPECT_EQ(FEdit->Lines()->Count(), 2);
    EXPECT_EQ(FEdit->Lines()->Strings(1), u"second");
    EXPECT_EQ(FEdit->Text(), u"first line\r\nsecond\r\n");
    EXPECT_GT(FChanges, 0);
    FSelChanges = 0;
    FEdit->SetSelStart(0);
    FEdit->SetSelLength(5);
    EXPECT_GT(FSelChanges, 0);
    EXPECT_EQ(FEdit->SelText(), u"first");
    FEdit->SelAttributes()->SetStyle(TFontStyles{fsBold});
    FEdit->SelAttributes()->SetColor(clRed);
    FEdit->SelAttributes()->SetSize(14);
    EXPECT_TRUE(FEdit->SelAttributes()->Style().Contains(fsBold));
    EXPECT_EQ(FEdit->SelAttributes()->Color(), clRed);
    EXPECT_EQ(FEdit->SelAttributes()->Size(), 14);
    FEdit->SetSelLength(8);   // "first li": mixed
    EXPECT_FALSE(FEdit->SelAttributes()->ConsistentAttributes() & CFM_BOLD);
    EXPECT_TRUE(FEdit->SelAttributes()->ConsistentAttributes() & CFM_ITALIC);
}

TEST_F(RichEditClass, TypingChangesAndGrowingAsksForRoom) {
    Make();
    FChanges = 0;
    FRequests.clear();
    SendMessageW(FEdit->Handle(), WM_CHAR, 'a', 0);
    EXPECT_EQ(FChanges, 1);
    ASSERT_FALSE(FRequests.empty());
    const int One = FRequests.back().Bottom - FRequests.back().Top;
    SendMessageW(FEdit->Handle(), WM_CHAR, '\r', 0);
    SendMessageW(FEdit->Handle(), WM_CHAR, 'b', 0);
    EXPECT_EQ(FEdit->Text(), u"a\r\nb");
    EXPECT_EQ(FRequests.back().Bottom - FRequests.back().Top, 2 * One);
}

TEST_F(RichEditClass, RichTextThroughStreams) {
    Make();
    TStringStream In(u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 H{\\dn4 2}O \\u937?\\par next}");
    // TStringStream holds UTF-8; this text is ASCII, which is what RTF is.
    FEdit->LoadFromStream(&In);
    EXPECT_EQ(FEdit->Text(), u"H2O \u03a9\r\nnext");
    FEdit->SetSelStart(1);
    FEdit->SetSelLength(1);
    CHARFORMATW Cf;
    Cf.dwMask = CFM_OFFSET;
    SendMessageW(FEdit->Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Cf));
    EXPECT_EQ(Cf.yOffset, -40);
    TMemoryStream Out;
    FEdit->SaveToStream(&Out);
    const std::string Rtf = Bytes(Out);
    EXPECT_EQ(Rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(Rtf.find("\\u937?"), std::string::npos);
    EXPECT_NE(Rtf.find("\\dn4"), std::string::npos);
    // Damaged rich text changes nothing and says so.
    TStringStream Bad(u"{\\rtf1 unclosed");
    EXPECT_THROW(FEdit->LoadFromStream(&Bad), EInvalidOperation);
    EXPECT_EQ(FEdit->Text(), u"H2O \u03a9\r\nnext");
    // Plain text streams.
    FEdit->SetPlainText(true);
    TMemoryStream Plain;
    FEdit->SaveToStream(&Plain);
    EXPECT_EQ(Bytes(Plain), "H2O ?\r\nnext");
}

TEST_F(RichEditClass, UndoTakesBackTypingInOneStepAndFormatChangesOneByOne) {
    Make();
    EXPECT_FALSE(FEdit->CanUndo());
    for (char16_t C : String(u"abc")) SendMessageW(FEdit->Handle(), WM_CHAR, C, 0);
    EXPECT_TRUE(FEdit->CanUndo());
    FEdit->SetSelStart(0);
    FEdit->SetSelLength(2);
    FEdit->SelAttributes()->SetStyle(TFontStyles{fsBold});
    FEdit->SelAttributes()->SetColor(clRed);
    FEdit->SetSelStart(3);
    SendMessageW(FEdit->Handle(), WM_CHAR, 'd', 0);
    EXPECT_EQ(FEdit->Text(), u"abcd");

    FEdit->Undo();   // the typing after the selection moved is a step of its own
    EXPECT_EQ(FEdit->Text(), u"abc");
    FEdit->SetSelStart(0);
    FEdit->SetSelLength(1);
    EXPECT_EQ(FEdit->SelAttributes()->Color(), clRed);
    FEdit->Undo();
    FEdit->SetSelStart(0);
    FEdit->SetSelLength(1);
    EXPECT_NE(FEdit->SelAttributes()->Color(), clRed);
    EXPECT_TRUE(FEdit->SelAttributes()->Style().Contains(fsBold));
    FEdit->Undo();
    FEdit->SetSelStart(0);
    FEdit->SetSelLength(1);
    EXPECT_FALSE(FEdit->SelAttributes()->Style().Contains(fsBold));
    EXPECT_EQ(FEdit->Text(), u"abc");
    FChanges = 0;
    FEdit->Undo();   // "abc" was typed in a row: one step
    EXPECT_EQ(FEdit->Text(), u"");
    EXPECT_EQ(FChanges, 1);
    EXPECT_FALSE(FEdit->CanUndo());

    // Ctrl+Z undoes; loading new content starts a new history.
    SendMessageW(FEdit->Handle(), WM_CHAR, 'x', 0);
    PressKey('Z', TestSupport::Ctrl);
    EXPECT_EQ(FEdit->Text(), u"");
    SendMessageW(FEdit->Handle(), WM_CHAR, 'y', 0);
    TStringStream In(u"{\\rtf1 new}");
    FEdit->LoadFromStream(&In);
    EXPECT_FALSE(FEdit->CanUndo());
    FEdit->SetReadOnly(true);
    SendMessageW(FEdit->Handle(), WM_CHAR, 'z', 0);
    EXPECT_EQ(FEdit->Text(), u"new");
}

TEST_F(RichEditClass, ParagraphAttributesOfTheSelectionTravelWithTheRichText) {
    Make();
    FEdit->Lines()->Add(u"heading");
    FEdit->Lines()->Add(u"point");
    FEdit->SetSelStart(0);
    FEdit->Paragraph()->SetAlignment(taCenter);
    FEdit->SetSelStart(9);   // in "point"
    TParaAttributes* P = FEdit->Paragraph();
    P->SetNumbering(nsBullet);
    P->SetFirstIndent(10);
    P->SetLeftIndent(15);
    P->SetRightIndent(5);
    EXPECT_EQ(P->Numbering(), nsBullet);
    EXPECT_EQ(P->FirstIndent(), 10);
    EXPECT_EQ(P->LeftIndent(), 15);
    EXPECT_EQ(P->RightIndent(), 5);
    EXPECT_EQ(P->Alignment(), taLeftJustify);
    FEdit->SetSelStart(2);
    EXPECT_EQ(P->Alignment(), taCenter);
    EXPECT_EQ(P->Numbering(), nsNone);

    TMemoryStream Out;
    FEdit->SaveToStream(&Out);
    Out.SetPosition(0);
    auto* Other = new TRichEdit(FForm);
    Other->SetParent(FForm);
    Other->LoadFromStream(&Out);
    Other->SetSelStart(2);
    EXPECT_EQ(Other->Paragraph()->Alignment(), taCenter);
    Other->SetSelStart(9);
    EXPECT_EQ(Other->Paragraph()->Numbering(), nsBullet);
    EXPECT_EQ(Other->Paragraph()->FirstIndent(), 10);
    EXPECT_EQ(Other->Paragraph()->LeftIndent(), 15);
    EXPECT_EQ(Other->Paragraph()->RightIndent(), 5);
    // Attributes copy from paragraph to paragraph; a format change is undone as one step.
    Other->SetSelStart(2);
    FEdit->SetSelStart(9);
    Other->Paragraph()->Assign(FEdit->Paragraph());
    EXPECT_EQ(Other->Paragraph()->Numbering(), nsBullet);
    Other->Undo();
    EXPECT_EQ(Other->Paragraph()->Numbering(), nsNone);
    EXPECT_EQ(Other->Paragraph()->Alignment(), taCenter);
}
