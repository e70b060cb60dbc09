// CONTROL tags of cell markup edited in place: a click on a text-entry control opens the
// control edit or combo over it; Return, Tab or leaving it writes the value back into the tag.
#include "drawing/KsgHTMLE.h"
#include "grid/edit/KivGridFormControls.h"
#include "host/win/WinKeys.h"
#include "tests/grid/GridInputTest.h"

using namespace GridTests;

namespace {
struct TDone {
    int Row, Col;
    std::string ID, Type, Value;
};

class FormControlEditor : public GridInput {
protected:
    std::vector<TDone> Done;
    void SetUp() override {
        GridInput::SetUp();
        Grid->EnableHTML = true;
        Grid->SetColWidths(1, 260);
        Grid->SetRowHeights(1, 30);
        Grid->OnControlEditDone = [this](TObject*, int R, int C, const String& ID, const String& Type,
                                         const String& V) {
            Done.push_back({R, C, StringToUtf8(ID), StringToUtf8(Type), StringToUtf8(V)});
        };
    }
    POINT ControlMid(int c, int r, const String& ID) {
        TRect CR;
        String Id = ID, Type, Value;
        EXPECT_TRUE(Grid->CellControlAt(c, r, -1, -1, CR, Id, Type, Value));
        return POINT{(CR.Left + CR.Right) / 2, (CR.Top + CR.Bottom) / 2};
    }
    void ClickControl(int c, int r, const String& ID) {
        Settle();
        TestSupport::Click(Wnd, ControlMid(c, r, ID));
    }
    std::string Value(int c, int r, const char16_t* ID) { return StringToUtf8(Grid->ControlValues(c, r, ID)); }
};

const String TwoEdits = u"Name <CONTROL TYPE=\"EDIT\" ID=\"a\" VALUE=\"abc\" WIDTH=\"60\"> and "
                        u"<CONTROL TYPE=\"EDIT\" ID=\"b\" VALUE=\"x\" WIDTH=\"60\" MAXLEN=\"5\">";

TEST_F(FormControlEditor, ClickOpensTheEditAndReturnWritesTheTag) {
    Grid->SetCells(1, 1, TwoEdits);
    ClickControl(1, 1, u"a");
    ASSERT_TRUE(Grid->ControlEditing());
    TControlEdit* E = Grid->ControlEdit();
    EXPECT_TRUE(E->Visible());
    EXPECT_TRUE(E->Focused());
    EXPECT_EQ(StringToUtf8(E->Text()), "abc");
    EXPECT_EQ(E->Height(), 14);
    EXPECT_EQ(E->PasswordChar(), Char(0));
    TestSupport::PressKey(VK_END);
    TestSupport::TypeText(u"Z\"<");
    TestSupport::PressKey(VK_RETURN);
    EXPECT_FALSE(Grid->ControlEditing());
    EXPECT_FALSE(E->Visible());
    EXPECT_TRUE(Grid->Focused());
    // Entity-encoded in the tag, read back whole.
    EXPECT_EQ(Value(1, 1, u"a"), "abcZ\"<");
    EXPECT_EQ(Value(1, 1, u"b"), "x");
    ASSERT_EQ(Done.size(), 1u);   // reported once, although the edit also lost the focus
    EXPECT_EQ(Done[0].ID, "a");
    EXPECT_EQ(Done[0].Type, "EDIT");
    EXPECT_EQ(Done[0].Value, "abcZ\"<");
    EXPECT_EQ(Done[0].Row, 1);
    EXPECT_EQ(Done[0].Col, 1);
}

TEST_F(FormControlEditor, TabMovesThroughTheCellsControlsAndWraps) {
    Grid->SetCells(1, 1, TwoEdits);
    ClickControl(1, 1, u"a");
    TestSupport::PressKey(VK_TAB);
    ASSERT_TRUE(Grid->ControlEditing());
    EXPECT_EQ(StringToUtf8(Grid->ControlEdit()->Text()), "x");
    EXPECT_EQ(Grid->ControlEdit()->MaxLength(), 5);
    TestSupport::PressKey(VK_END);
    TestSupport::TypeText(u"yz");
    TestSupport::PressKey(VK_TAB);   // the last control: back to the first
    ASSERT_TRUE(Grid->ControlEditing());
    EXPECT_EQ(StringToUtf8(Grid->ControlEdit()->Text()), "abc");
    EXPECT_EQ(Value(1, 1, u"b"), "xyz");
    ASSERT_EQ(Done.size(), 2u);
    EXPECT_EQ(Done[0].ID, "a");
    EXPECT_EQ(Done[1].ID, "b");
}

TEST_F(FormControlEditor, LeavingByAClickStoresOnce) {
    Grid->SetCells(1, 1, TwoEdits);
    ClickControl(1, 1, u"a");
    TestSupport::TypeText(u"Q");
    Settle();
    Click(2, 4);
    EXPECT_FALSE(Grid->ControlEditing());
    EXPECT_EQ(Done.size(), 1u);
    EXPECT_NE(Value(1, 1, u"a").find('Q'), std::string::npos);
}

TEST_F(FormControlEditor, PasswordAndMaskControls) {
    struct Case {
        const char16_t* Tag;
        Char PasswordChar;
        const char* Mask;
    };
    const Case Cases[] = {
        {u"<CONTROL TYPE=\"PASSWORD\" ID=\"p\" VALUE=\"\" WIDTH=\"80\">", u'*', ""},
        {u"<CONTROL TYPE=\"MASK\" ID=\"p\" VALUE=\"\" WIDTH=\"80\" PROP=\"000\">", 0, "000"},
        {u"<CONTROL TYPE=\"EDIT\" ID=\"p\" VALUE=\"\" WIDTH=\"80\" PROP=\"000\">", 0, ""},
    };
    for (const Case& C : Cases) {
        Done.clear();
        Grid->SetCells(1, 1, C.Tag);
        ClickControl(1, 1, u"p");
        ASSERT_TRUE(Grid->ControlEditing());
        EXPECT_EQ(Grid->ControlEdit()->PasswordChar(), C.PasswordChar);
        EXPECT_EQ(StringToUtf8(Grid->ControlEdit()->EditMask()), C.Mask);
        TestSupport::TypeText(u"123");
        TestSupport::PressKey(VK_RETURN);
        EXPECT_EQ(Value(1, 1, u"p"), "123");   // the tag's VALUE holds the typed text as it is
        ASSERT_EQ(Done.size(), 1u);
    }
}

TEST_F(FormControlEditor, ComboListedByTheApplication) {
    Grid->SetCells(1, 1, u"Size <CONTROL TYPE=\"COMBO\" ID=\"s\" VALUE=\"M\" WIDTH=\"80\">");
    int Lists = 0;
    bool EditWanted = false;
    std::string Expect = "M";
    std::vector<std::pair<int, std::string>> Selected;
    Grid->OnControlComboList = [&](TObject*, int R, int C, const String& ID, const String& Type, const String& V,
                                   TStrings* Values, bool& Edit, int& DropCount) {
        ++Lists;
        EXPECT_EQ(R, 1);
        EXPECT_EQ(C, 1);
        EXPECT_EQ(StringToUtf8(ID), "s");
        EXPECT_EQ(StringToUtf8(Type), "COMBO");
        EXPECT_EQ(StringToUtf8(V), Expect);
        EXPECT_TRUE(Edit);
        EXPECT_EQ(DropCount, 8);
        Values->Clear();
        for (const char16_t* S : {u"S", u"M", u"L"}) Values->Add(S);
        Edit = EditWanted;
    };
    Grid->OnControlComboSelect = [&](TObject*, int, int, int Index, const String&, const String& V) {
        Selected.push_back({Index, StringToUtf8(V)});
    };
    ClickControl(1, 1, u"s");
    ASSERT_TRUE(Grid->ControlEditing());
    TControlCombo* C = Grid->ControlCombo();
    EXPECT_EQ(Lists, 1);
    EXPECT_EQ(C->Style(), csDropDownList);
    EXPECT_EQ(C->ItemIndex(), 1);
    EXPECT_EQ(C->DropDownCount(), 8);
    EXPECT_TRUE(C->DroppedDown());
    TestSupport::PressKey(VK_DOWN);
    TestSupport::PressKey(VK_RETURN);
    EXPECT_FALSE(Grid->ControlEditing());
    EXPECT_EQ(Value(1, 1, u"s"), "L");
    ASSERT_FALSE(Selected.empty());
    EXPECT_EQ(Selected.back().first, 2);
    EXPECT_EQ(Selected.back().second, "L");
    ASSERT_EQ(Done.size(), 1u);
    EXPECT_EQ(Done[0].Type, "COMBO");
    EXPECT_EQ(Done[0].Value, "L");
    // With Edit left on, text may be typed.
    EditWanted = true;
    Expect = "L";
    ClickControl(1, 1, u"s");
    EXPECT_EQ(C->Style(), csDropDown);
}

TEST_F(FormControlEditor, OtherControlsAndPlainCellsOpenNothing) {
    Grid->SetCells(1, 1, u"<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"FALSE\" WIDTH=\"16\">");
    TRect CR;
    String ID = u"c", Type, V;
    ASSERT_TRUE(Grid->CellControlAt(1, 1, -1, -1, CR, ID, Type, V));
    EXPECT_FALSE(Grid->ClickCellControl(1, 1, (CR.Left + CR.Right) / 2, (CR.Top + CR.Bottom) / 2));
    Grid->StartControlEdit(Grid->Cells(1, 1), u"BUTTON", u"c", u"", CR, 1, 1, 1);
    EXPECT_FALSE(Grid->ControlEditing());
    EXPECT_FALSE(Grid->EditNamedCellControl(1, 1, String()));
    Grid->SetCells(1, 2, u"plain");
    EXPECT_FALSE(Grid->ClickCellControl(1, 2, Mid(1, 2).X, Mid(1, 2).Y));
    Grid->EndControlEdit(Grid);   // nothing open: nothing reported
    EXPECT_TRUE(Done.empty());
}
}  // namespace
