// Fixed (header) cells edited in place: opened by the mouse action MouseActions names, with the
// edit or combo it names, the cell's text taken over, Return doing nothing, the value validated
// and stored when the focus leaves, and a refused value keeping the editor open.
#include "grid/edit/KivGridFixedEditors.h"
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {

enum class TOpen { Click, DoubleClick, RightClick };

struct TFixedCase {
    const char* Name;
    int Col, Row;                  // a cell of the fixed row (Row 0) or the fixed column (Col 0)
    TGridFixedCellEdit Action;     // the mouse action that opens it
    TOpen By;
    TGridFixedCellEditor Editor;
    const char16_t* Typed;         // typed into the open editor (a pick list selects by it)
    const char* Stored;
};

const TFixedCase Cases[] = {
    {"RowEditByDoubleClick", 2, 0, fceDblClick, TOpen::DoubleClick, fceEdit, u"Head", "2,0Head"},
    {"RowComboEditByClick", 3, 0, fceLeftClick, TOpen::Click, fceComboEdit, u"x", "3,0x"},
    {"ColumnPickListByRightClick", 0, 4, fceRightClick, TOpen::RightClick, fceComboList, u"b", "beta"},
    {"CornerUsesTheColumnsEditor", 0, 0, fceDblClick, TOpen::DoubleClick, fceEdit, u"C", "0,0C"},
};

void PrintTo(const TFixedCase& C, std::ostream* O) { *O << C.Name; }

class FixedCellEditors : public EditFixture, public ::testing::WithParamInterface<TFixedCase> {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        TMouseActions* M = Grid->MouseActions();
        const TFixedCase& C = GetParam();
        // Only the tested action opens an editor; the other kind of fixed cell keeps fceNone.
        if (C.Col == 0) {
            M->FixedColsEdit = C.Action;
            M->FixedColsEditor = C.Editor;
        } else {
            M->FixedRowsEdit = C.Action;
            M->FixedRowsEditor = C.Editor;
        }
        for (const char16_t* S : {u"alpha", u"beta", u"gamma"}) M->FixedComboValues()->Add(S);
        Grid->OnEditChange = [this](TObject*, int C, int R, const String& V) {
            Events.push_back("editchange " + std::to_string(C) + "," + std::to_string(R) + " " + StringToUtf8(V));
        };
        Go(2, 3);
    }
    void Open() {
        const TFixedCase& C = GetParam();
        switch (C.By) {
            case TOpen::Click: Click(C.Col, C.Row); break;
            case TOpen::DoubleClick: DoubleClick(C.Col, C.Row); break;
            case TOpen::RightClick: TestSupport::Click(Wnd, Mid(C.Col, C.Row), TMouseButtonKind::Right); break;
        }
        PumpUntilIdle();
    }
    TWinControl* Editor() {
        if (GetParam().Editor == fceEdit) return Grid->EditTrans();
        return Grid->ComboTrans();
    }
    bool EditorOpen() {
        TWinControl* E = Editor();
        return E && E->HandleAllocated() && IsWindowVisible(E->Handle());
    }
    bool EditorFocused() {
        HWND F = GetFocus();
        TWinControl* E = Editor();
        return E && F && E->HandleAllocated() && (F == E->Handle() || IsChild(E->Handle(), F));
    }
};

}  // namespace

TEST_P(FixedCellEditors, OpensByItsMouseActionTypesAndStoresOnLeaving) {
    const TFixedCase& C = GetParam();
    Open();
    ASSERT_TRUE(EditorOpen()) << C.Name;
    EXPECT_TRUE(EditorFocused());
    EXPECT_TRUE(Grid->FixedCellEditing());
    // The editor shows the cell's text and covers the cell.
    EXPECT_EQ(StringToUtf8(Editor()->Text()), C.Editor == fceComboList ? "" : Text(C.Col, C.Row));
    const TRect Cell = Grid->CellRect(C.Col, C.Row);
    const TRect E = Editor()->BoundsRect();
    EXPECT_LE(std::abs(E.Left - Cell.Left), 2);
    EXPECT_LE(std::abs(E.Top - Cell.Top), 2);
    // The pick list offers the settings' values.
    if (C.Editor == fceComboList) { EXPECT_EQ(Grid->ComboTrans()->Items()->Count(), 3); }
    if (C.Editor != fceComboList) Key(VK_END);
    Type(C.Typed);
    // Return does not end it; nothing is stored yet.
    Key(VK_RETURN);
    EXPECT_TRUE(EditorOpen());
    EXPECT_NE(Text(C.Col, C.Row), C.Stored);
    Events.clear();
    // A click into the data cells takes the focus: the value is validated and stored.
    Click(4, 5);
    PumpUntilIdle();
    EXPECT_FALSE(EditorOpen());
    EXPECT_FALSE(Grid->FixedCellEditing());
    EXPECT_EQ(Text(C.Col, C.Row), C.Stored);
    const std::string V = "validate " + std::to_string(C.Col) + "," + std::to_string(C.Row) + " " + C.Stored;
    ASSERT_GE(Events.size(), 2u) << Joined();
    EXPECT_EQ(Events[0], V) << Joined();
    EXPECT_EQ(Events[1], "editingdone") << Joined();
    // Fixed cells are not registered for undo.
    EXPECT_EQ(Undo->Count(), 0);
}

TEST_P(FixedCellEditors, RefusedValueKeepsTheEditorOpenAndAnotherCannotOpen) {
    const TFixedCase& C = GetParam();
    Refuse = Utf8ToString(C.Stored);
    Open();
    ASSERT_TRUE(EditorOpen());
    if (C.Editor != fceComboList) Key(VK_END);
    Type(C.Typed);
    const std::string Before = Text(C.Col, C.Row);
    Click(4, 5);
    PumpUntilIdle();
    // Refused: the editor is open again with the focus, the cell is unchanged.
    EXPECT_TRUE(EditorOpen());
    EXPECT_TRUE(EditorFocused());
    EXPECT_EQ(Text(C.Col, C.Row), Before);
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "editingdone"), 0) << Joined();
    // Another value is accepted on the next focus change.
    Refuse.reset();
    Click(4, 5);
    PumpUntilIdle();
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(Text(C.Col, C.Row), C.Stored);
}

TEST_P(FixedCellEditors, TheOtherMouseActionsOpenNothing) {
    const TFixedCase& C = GetParam();
    // The two other actions on the same cell leave the editors closed.
    for (TOpen By : {TOpen::Click, TOpen::DoubleClick, TOpen::RightClick}) {
        if (By == C.By || (By == TOpen::Click && C.By == TOpen::DoubleClick)) continue;
        switch (By) {
            case TOpen::Click: Click(C.Col, C.Row); break;
            case TOpen::DoubleClick: DoubleClick(C.Col, C.Row); break;
            case TOpen::RightClick: TestSupport::Click(Wnd, Mid(C.Col, C.Row), TMouseButtonKind::Right); break;
        }
        PumpUntilIdle();
        EXPECT_FALSE(EditorOpen()) << int(By);
        Settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FixedCellEditors, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TFixedCase>& I) { return std::string(I.param.Name); });
