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
        Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});   // controls answer only in an editable grid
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

// A click on a check box, radio button or button control of an editable cell: the control
// answers in the cell's text, OnControlClick reports it, and no editor opens.
TEST_F(FormControlEditor, ClickOnACheckRadioOrButtonControlAnswersAndIsReported) {
    const String Controls = u"<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"FALSE\" WIDTH=\"16\"> "
                            u"<CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\" WIDTH=\"16\"> "
                            u"<CONTROL TYPE=\"RADIO\" ID=\"r2\" VALUE=\"FALSE\" WIDTH=\"16\"> "
                            u"<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"Go\" WIDTH=\"40\">";
    std::vector<std::string> Clicked;
    Grid->OnControlClick = [&](TObject*, int R, int C, const String& ID, const String& Type, const String& V) {
        Clicked.push_back(std::to_string(R) + "," + std::to_string(C) + " " + StringToUtf8(ID) + " " +
                          StringToUtf8(Type) + " " + StringToUtf8(V));
    };
    struct TCase {
        const char16_t* ID;
        const char* Reported;
        const char* Values;   // c, r1, r2 after the click
        bool Editable;
    } Cases[] = {
        {u"c", "1,1 c CHECK TRUE", "TRUE TRUE FALSE", true},
        {u"c", "1,1 c CHECK FALSE", "FALSE TRUE FALSE", true},
        {u"r2", "1,1 r2 RADIO TRUE", "FALSE FALSE TRUE", true},
        {u"b", "1,1 b BUTTON Go", "FALSE FALSE TRUE", true},
        {u"c", nullptr, "FALSE FALSE TRUE", false},   // a read-only grid: nothing changes
    };
    Grid->SetCells(1, 1, Controls);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.ID));
        Clicked.clear();
        if (!C.Editable) Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
        const POINT P = ControlMid(1, 1, C.ID);
        Settle();
        TestSupport::MouseDown(Wnd, P);
        EXPECT_EQ(Grid->ControlButtonDown(), C.Editable && String(C.ID) == u"b");
        TestSupport::MouseUp(Wnd, P);
        EXPECT_FALSE(Grid->ControlButtonDown());
        EXPECT_EQ(Clicked.size(), C.Reported ? 1u : 0u);
        if (C.Reported && !Clicked.empty()) {
            EXPECT_EQ(Clicked[0], C.Reported);
        }
        EXPECT_EQ(Value(1, 1, u"c") + " " + Value(1, 1, u"r1") + " " + Value(1, 1, u"r2"), C.Values);
        EXPECT_FALSE(Grid->ControlEditing());
    }
    EXPECT_TRUE(Done.empty());
}

TEST_F(FormControlEditor, PlainCellsAndReadOnlyGridsOpenNothing) {
    Grid->SetCells(1, 1, TwoEdits);
    Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
    ClickControl(1, 1, u"a");
    EXPECT_FALSE(Grid->ControlEditing());
    TRect CR;
    Grid->StartControlEdit(Grid->Cells(1, 1), u"BUTTON", u"c", u"", CR, 1, 1, 1);
    EXPECT_FALSE(Grid->ControlEditing());
    Grid->SetCells(1, 2, u"plain");
    EXPECT_FALSE(Grid->ClickCellControl(1, 2, Mid(1, 2).X, Mid(1, 2).Y));
    Grid->EndControlEdit(Grid);   // nothing open: nothing reported
    EXPECT_TRUE(Done.empty());
}
}  // namespace
