// One row per editor type whose editor is a control of its own (combos, pickers, dropdowns, the
// rich edit, the custom link, the unit and mask editors) and for the two types that open
// nothing: how the editor opens (F2, a typed character, a click on the current cell, a double
// click), whether the typed character is taken over, the value written back on the accepting
// key, nothing written on Escape, and the editing events in their order. The text kinds, spins,
// edit buttons, check box and push button have their rows in InplaceEditKindsTest.cpp.
#include <algorithm>
#include "grid/edit/KivGridCombo.h"
#include "grid/edit/KivGridCustomEditor.h"
#include "grid/edit/KivGridDropDownEditors.h"
#include "grid/edit/KivGridRichEditor.h"
#include "host/rtl/FormatSettings.h"
#include "host/vcl/StdCtrls.h"
#include "tests/grid/EditBoxLink.h"
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;
using GridTests::TEditBoxLink;

namespace {

using TControlOf = TWinControl* (*)(TKivStringGrid&);

struct TOwnControlCase {
    TEditorType Kind;
    const char* Name;
    // The editor's control (nullptr: the type opens no editor).
    TControlOf Control;
    // The edited cell (2, 3) holds Start before the edit.
    const char* Start;
    // Typed into the grid: the first character opens the editor; the rest goes to the open
    // editor. TakesStart: the opening character reaches the editor as its first keystroke.
    const char16_t* Typed;
    bool TakesStart;
    // A key pressed in the open editor after the typing (0: none).
    WORD Step;
    // The editor's text before the accepting key (nullptr: not a text editor), and the cell's
    // text after it.
    const char* Shown;
    const char* Written;
    // The accepting key (VK_LBUTTON: a click on another cell, which leaves the editor).
    WORD Accept = VK_RETURN;
    // Escape cancels the edit (the rich edit has no cancel key: it keeps Escape).
    bool EscapeCancels = true;
    // The value is stored (OnEditingDone) before it is validated: the custom link and the
    // date-and-time picker close first and validate as the focus leaves.
    bool StoredBeforeValidation = false;
};

TWinControl* ComboOf(TKivStringGrid& G) { return G.Combobox(); }
TWinControl* DateOf(TKivStringGrid& G) { return G.GetDatePicker(); }
TWinControl* DateTimeOf(TKivStringGrid& G) { return G.DateAndTimePicker(); }
TWinControl* SpinOf(TKivStringGrid& G) { return G.SpinEdit(); }
TWinControl* LinkOf(TKivStringGrid& G) { return G.EditLink ? G.EditLink->GetEditControl() : nullptr; }
TWinControl* RichOf(TKivStringGrid& G) { return G.InplaceRichEdit(); }
TWinControl* TrackbarOf(TKivStringGrid& G) { return G.TrackbarDropDown(); }
TWinControl* MemoOf(TKivStringGrid& G) { return G.MemoDropDown(); }
TWinControl* CalculatorOf(TKivStringGrid& G) { return G.CalculatorDropDown(); }
TWinControl* TimePickerOf(TKivStringGrid& G) { return G.TimePickerDropDown(); }
TWinControl* DetailOf(TKivStringGrid& G) { return G.DetailPickerDropDown(); }
TWinControl* GridDropOf(TKivStringGrid& G) { return G.GridDropDown(); }
TWinControl* ColorOf(TKivStringGrid& G) { return G.ColorPickerDropDown(); }
TWinControl* ImageOf(TKivStringGrid& G) { return G.ImagePickerDropDown(); }
TWinControl* KivGridOf(TKivStringGrid& G) { return G.KivGridDropDown(); }
TWinControl* UnitOf(TKivStringGrid& G) { return G.BtnUnitEdit(); }
TWinControl* BtnOf(TKivStringGrid& G) { return G.BtnEdit(); }

// Dates are day/month/year, times hours:minutes:seconds, the decimal separator a full stop.
const TOwnControlCase Cases[] = {
    {edComboEdit, "ComboEdit", ComboOf, "2,3", u"7x", true, 0, "7x", "7x"},
    {edComboList, "ComboList", ComboOf, "apple", u"b", true, 0, "banana", "banana"},
    {edDateEdit, "Date", DateOf, "15/06/2024", u"1", true, 0, "01/06/2024", "01/06/2024"},
    {edDateEditUpDown, "DateUpDown", DateOf, "15/06/2024", u"1", true, 0, "01/06/2024", "01/06/2024"},
    {edTimeEdit, "Time", DateOf, "10:20:30", u"1", false, VK_UP, "10:20:30", "11:20:30"},
    {edDataCheckBox, "DataCheckBox", nullptr, "2,3", u"1", false, 0, nullptr, "2,3"},
    {edTimeSpinEdit, "TimeSpin", SpinOf, "10:20:30", u"11:22:33", true, 0, "11:22:33", "11:22:33"},
    {edDateSpinEdit, "DateSpin", SpinOf, "15/06/2024", u"16/07/2024", true, 0, "16/07/2024", "16/07/2024"},
    {edCustom, "Custom", LinkOf, "2,3", u"7x", true, 0, "7x", "7x", VK_RETURN, true, true},
    {edRichEdit, "RichEdit", RichOf, "2,3", u"7x", true, 0, "7x", "7x", VK_LBUTTON, false, true},
    {edNone, "None", nullptr, "2,3", u"1", false, 0, nullptr, "2,3"},
    {edDateTimeEdit, "DateTime", DateTimeOf, "15/06/2024 10:20", u"1", false, VK_UP, "15/06/2024", "16/06/2024 10:20",
     VK_RETURN, true, true},
    {edTrackbarDropDown, "Trackbar", TrackbarOf, "2,3", u"7", true, 0, "7", "7"},
    {edMemoDropDown, "Memo", MemoOf, "2,3", u"7x", true, 0, "7x", "7x"},
    {edCalculatorDropDown, "Calculator", CalculatorOf, "2,3", u"7", true, 0, "7", "7.00"},
    {edTimePickerDropDown, "TimePicker", TimePickerOf, "10:20:30", u"112233", true, 0, "11:22:33", "11:22:33"},
    {edDetailDropDown, "Detail", DetailOf, "2,3", u"7", true, 0, "7", "7"},
    {edGridDropDown, "GridDropDown", GridDropOf, "2,3", u"7", true, 0, "7", "7"},
    {edColorPickerDropDown, "ColorPicker", ColorOf, "2,3", u"1", true, 0, nullptr, "Red"},
    {edImagePickerDropDown, "ImagePicker", ImageOf, "2,3", u"1", true, 0, nullptr, "2,3"},
    {edKivGridDropDown, "KivGridDropDown", KivGridOf, "2,3", u"7", true, 0, "7", "7"},
    {edNumericUnitEditBtn, "NumericUnitEditBtn", UnitOf, "2,3", u"5x6", true, 0, "56", "56"},
    {edFloatUnitEditBtn, "FloatUnitEditBtn", UnitOf, "2,3", u"1.2.5", true, 0, "1.25", "1.25"},
    {edMaskEditBtn, "MaskEditBtn", BtnOf, "2,3", u"12a3", true, 0, "123", "123"},
};

class OwnControlEditorKinds : public EditFixture, public ::testing::WithParamInterface<TOwnControlCase> {
protected:
    TFormatSettings Saved = FormatSettings;
    TEditBoxLink* Link = nullptr;
    void SetUp() override {
        FormatSettings.DecimalSeparator = u'.';
        FormatSettings.ThousandSeparator = u',';
        FormatSettings.DateSeparator = u'/';
        FormatSettings.TimeSeparator = u':';
        FormatSettings.ShortDateFormat = u"dd/mm/yyyy";
        FormatSettings.ShortTimeFormat = u"hh:nn";
        FormatSettings.LongTimeFormat = u"hh:nn:ss";
        EditFixture::SetUp();
        Kind = GetParam().Kind;
        Grid->SetCells(2, 3, Utf8ToString(GetParam().Start));
        Grid->SetColors(2, 3, clRed);
        Grid->ClearComboString();
        for (const char16_t* S : {u"apple", u"banana"}) Grid->AddComboString(S);
        Grid->OnGetEditMask = [](TObject*, int, int, String& Mask) { Mask = u"000;0;_"; };
        Link = new TEditBoxLink(Form);
        Grid->EditLink = Link;
    }
    void TearDown() override {
        EditFixture::TearDown();
        FormatSettings = Saved;
    }
    TWinControl* Editor() { return GetParam().Control(*Grid); }
    // The editor is shown over the cell and has the keyboard focus (its window or one inside it).
    bool EditorOpen() {
        TWinControl* E = Editor();
        if (!E || !Grid->EditMode || !E->HandleAllocated() || !IsWindowVisible(E->Handle())) return false;
        HWND F = GetFocus();
        return F && (F == E->Handle() || IsChild(E->Handle(), F));
    }
    // Nothing edits: no editor of the grid is shown and the cell is as it was.
    bool NothingOpen() {
        if (Grid->EditCtrl && Grid->EditCtrl->Visible()) return false;
        if (Grid->NormalEdit() && Grid->NormalEdit()->Visible()) return false;
        return !(Grid->EditMode && Grid->CurrentEditor() != edDataCheckBox && Grid->CurrentEditor() != edNone);
    }
    std::string EditorText() {
        TWinControl* E = Editor();
        if (auto* D = dynamic_cast<TGridDatePicker*>(E)) return StringToUtf8(D->Text());
        return E ? StringToUtf8(E->Text()) : std::string();
    }
    void Accept(WORD K) {
        if (K != VK_LBUTTON) return Key(K);
        Settle();
        Click(3, 4);
    }
    // Ends the edit without a change: Escape, or leaving an editor that keeps Escape.
    void Cancel() {
        if (GetParam().EscapeCancels) Key(VK_ESCAPE);
        else Accept(GetParam().Accept);
        PumpUntilIdle();
    }
    // The editor's list, calendar or popup is open.
    bool Dropped() {
        TWinControl* E = Editor();
        if (auto* C = dynamic_cast<TCustomComboBox*>(E)) return C->DroppedDown();
        if (auto* D = dynamic_cast<TKivCustomDropDown*>(E)) return D->DroppedDown();
        if (auto* P = dynamic_cast<TDateTimePicker*>(E)) return P->DroppedDown();
        return false;
    }
    // The edited cell's text as it shows: rich text read through the grid's measuring editor.
    std::string CellShows() {
        const std::string T = Text(2, 3);
        if (T.rfind("{\\rtf", 0) != 0) return T;
        Grid->CellToRich(2, 3, Grid->RichEdit());
        std::string P = StringToUtf8(Grid->RichEdit()->Text());
        while (!P.empty() && (P.back() == '\r' || P.back() == '\n')) P.pop_back();
        return P;
    }
};

}  // namespace

TEST_P(OwnControlEditorKinds, OpensByF2AndEscapeWritesNothing) {
    const TOwnControlCase& K = GetParam();
    Go(2, 3);
    Key(VK_F2);
    PumpUntilIdle();
    if (!K.Control) {
        EXPECT_TRUE(NothingOpen()) << K.Name;
        EXPECT_EQ(Text(2, 3), K.Start);
        EXPECT_EQ(FocusControl(), Grid);
        return;
    }
    ASSERT_TRUE(EditorOpen()) << K.Name;
    EXPECT_EQ(Grid->CurrentEditor(), K.Kind);
    Events.clear();
    Key(VK_ESCAPE);
    PumpUntilIdle();
    if (!K.EscapeCancels) {
        // The editor keeps Escape; leaving it unchanged writes nothing.
        EXPECT_TRUE(EditorOpen()) << K.Name;
        EXPECT_TRUE(Events.empty()) << Joined();
        Accept(K.Accept);
    }
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_FALSE(Editor()->Visible());
    EXPECT_EQ(Text(2, 3), K.Start);
    EXPECT_EQ(Undo->Count(), 0);
    EXPECT_EQ(FocusControl(), Grid);
    // The edit ends once and nothing is validated or changed.
    EXPECT_EQ(Events, (std::vector<std::string>{"editingdone", "editcelldone 2,3"})) << Joined();
}

TEST_P(OwnControlEditorKinds, OpensByCharacterAndTheAcceptingKeyWritesOnce) {
    const TOwnControlCase& K = GetParam();
    Go(2, 3);
    // What the editor shows when F2 opens it, against which the start character shows.
    std::string Opened;
    if (K.Control) {
        Key(VK_F2);
        PumpUntilIdle();
        Opened = EditorText();
        Cancel();
        ASSERT_FALSE(Grid->EditMode);
        Go(2, 3);
        Settle();
        Events.clear();
    }
    const String T = K.Typed;
    TypeText(T.substr(0, 1));
    PumpUntilIdle();
    if (!K.Control) {
        EXPECT_TRUE(NothingOpen()) << K.Name;
        EXPECT_EQ(Text(2, 3), K.Start);
        EXPECT_TRUE(Events.empty()) << Joined();
        return;
    }
    ASSERT_TRUE(EditorOpen()) << K.Name;
    EXPECT_EQ(Grid->StartEditChar(), Char(0));
    // The start character is the editor's first keystroke, or is not handed over at all (the
    // colour and image pickers are handed it but have no typed text to show it in).
    if (!K.TakesStart) {
        EXPECT_EQ(EditorText(), Opened) << K.Name;
    } else if (K.Shown) {
        EXPECT_NE(EditorText(), Opened) << K.Name;
    }
    if (T.size() > 1) TypeText(T.substr(1));
    PumpUntilIdle();
    const std::string Shown = EditorText();
    if (K.Shown) {
        EXPECT_EQ(Shown, K.Shown) << K.Name;
    }
    if (K.Step) Key(K.Step);
    PumpUntilIdle();
    EXPECT_EQ(Text(2, 3), K.Start) << "nothing written while the editor is open";
    Accept(K.Accept);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(FocusControl(), Grid);
    if (K.Written) {
        EXPECT_EQ(CellShows(), K.Written) << K.Name;
    }
    const bool Changed = Text(2, 3) != K.Start;
    EXPECT_EQ(Undo->Count(), Changed ? 1 : 0);
    std::vector<std::string> Order;
    if (!Changed) Order = {"editingdone", "editcelldone 2,3"};
    else if (K.StoredBeforeValidation) Order = {"editingdone", "validate 2,3 " + Text(2, 3), "changed 2,3", "editcelldone 2,3"};
    else Order = {"validate 2,3 " + Text(2, 3), "changed 2,3", "editingdone", "editcelldone 2,3"};
    EXPECT_EQ(Events, Order) << Joined();
}

TEST_P(OwnControlEditorKinds, OpensByClickOnTheCurrentCellAndByDoubleClickOnly) {
    const TOwnControlCase& K = GetParam();
    Click(2, 3);
    Settle();
    Click(2, 3);
    PumpUntilIdle();
    if (!K.Control) {
        EXPECT_TRUE(NothingOpen()) << K.Name;
        DoubleClick(2, 3);
        Settle();
        EXPECT_TRUE(NothingOpen()) << K.Name;
        EXPECT_EQ(Text(2, 3), K.Start);
        return;
    }
    EXPECT_TRUE(EditorOpen()) << K.Name << ": a click on the current cell";
    Cancel();
    Settle();
    Go(3, 4);
    Settle();
    Grid->MouseActions()->EditOnDblClickOnly = true;
    Click(2, 3);
    PumpUntilIdle();
    EXPECT_FALSE(EditorOpen()) << K.Name << ": a single click";
    Settle();
    Go(3, 4);
    Settle();
    DoubleClick(2, 3);
    PumpUntilIdle();
    EXPECT_TRUE(EditorOpen()) << K.Name << ": a double click";
    EXPECT_EQ(Grid->Col(), 2);
    Cancel();
    EXPECT_EQ(Text(2, 3), K.Start);    // Once the edit is done the next edit again needs a double click.
    PumpUntilIdle();
    EXPECT_FALSE(Grid->Options().Contains(goEditing));
    Settle();
    Click(2, 3);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode) << K.Name << ": a click after the edit";
}

// The grid's settings: with DirectEdit a single click on another cell opens its editor; with
// DirectComboDrop a combo or dropdown opens its list at once, and with DirectDateDrop the date
// picker opens its calendar (a picker with up-down buttons has none). Escape then writes nothing.
TEST_P(OwnControlEditorKinds, DirectEditOpensByOneClickAndDirectDropOpensTheList) {
    const TOwnControlCase& K = GetParam();
    TMouseActions* MA = Grid->MouseActions();
    MA->DirectEdit = true;
    MA->DirectComboDrop = true;
    MA->DirectDateDrop = true;
    Go(3, 4);
    Settle();
    Click(2, 3);
    PumpUntilIdle();
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    if (!K.Control) {
        EXPECT_TRUE(NothingOpen()) << K.Name;
        return;
    }
    ASSERT_TRUE(Grid->EditMode) << K.Name;
    EXPECT_EQ(Grid->CurrentEditor(), K.Kind);
    const bool List = (K.Kind >= edTrackbarDropDown && K.Kind <= edKivGridDropDown) || K.Kind == edComboEdit ||
                      K.Kind == edComboList || K.Kind == edDateEdit;
    EXPECT_EQ(Dropped(), List) << K.Name;
    if (List) {
        Key(VK_ESCAPE);   // closes the list; the editor stays
        PumpUntilIdle();
        EXPECT_FALSE(Dropped()) << K.Name;
    }
    Settle();
    MA->DirectEdit = false;   // leaving the rich edit by a click opens nothing there
    Cancel();
    EXPECT_FALSE(Grid->EditMode) << K.Name;
    EXPECT_EQ(Text(2, 3), K.Start);
    EXPECT_EQ(Undo->Count(), 0);
}

// With RangeSelectAndEdit and goEditing off, typing still opens the editor and takes the
// character over as with goEditing.
TEST_P(OwnControlEditorKinds, RangeSelectAndEditOpensByCharacter) {
    const TOwnControlCase& K = GetParam();
    Grid->SetOptions(Grid->Options() - TGridOptions{goEditing});
    Grid->MouseActions()->RangeSelectAndEdit = true;
    Go(2, 3);
    const String T = K.Typed;
    TypeText(T.substr(0, 1));
    PumpUntilIdle();
    if (!K.Control) {
        EXPECT_TRUE(NothingOpen()) << K.Name;
        EXPECT_EQ(Text(2, 3), K.Start);
        return;
    }
    ASSERT_TRUE(EditorOpen()) << K.Name;
    if (T.size() > 1) TypeText(T.substr(1));
    PumpUntilIdle();
    if (K.Shown) {
        EXPECT_EQ(EditorText(), K.Shown) << K.Name;
    }
    Cancel();
    EXPECT_FALSE(Grid->EditMode) << K.Name;
    // The rich edit has no cancel key: leaving it keeps what was typed.
    EXPECT_EQ(K.EscapeCancels ? Text(2, 3) : CellShows(), K.EscapeCancels ? K.Start : K.Written);
}

// With AlwaysEdit the editor opens on the cell an arrow key reaches.
TEST_P(OwnControlEditorKinds, AlwaysEditOpensOnTheReachedCell) {
    const TOwnControlCase& K = GetParam();
    Grid->Navigation()->AlwaysEdit = true;
    Go(2, 2);
    Key(VK_DOWN);
    PumpUntilIdle();
    EXPECT_EQ(Grid->Row(), 3);
    if (!K.Control) {
        EXPECT_TRUE(NothingOpen()) << K.Name;
        return;
    }
    EXPECT_TRUE(EditorOpen()) << K.Name;
    EXPECT_EQ(Grid->CurrentEditor(), K.Kind);
    Grid->Navigation()->AlwaysEdit = false;
    Cancel();
    EXPECT_FALSE(Grid->EditMode) << K.Name;
    EXPECT_EQ(Text(2, 3), K.Start);
}

INSTANTIATE_TEST_SUITE_P(Table, OwnControlEditorKinds, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TOwnControlCase>& I) { return std::string(I.param.Name); });

// A date spin given a text that reads as no date keeps the text it validated (it was emptied).
TEST_F(EditFixture, DateSpinKeepsATypedTextThatIsNoDate) {
    Kind = edDateSpinEdit;
    Go(2, 3);
    Type(u"1");
    PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), "1");
    EXPECT_EQ(Undo->Count(), 1);
}

// A time typed only in part is not written: Return keeps the editor open on it, Escape leaves
// the cell as it was (the cell got the blanks of the mask, and closing raised the mask's error).
TEST_F(EditFixture, TimePickerKeepsATimeTypedInPartOpen) {
    Kind = edTimePickerDropDown;
    Grid->SetCells(2, 3, u"10:20:30");
    Go(2, 3);
    Type(u"1");
    PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_TRUE(Grid->EditMode);
    EXPECT_EQ(FocusControl(), Grid->TimePickerDropDown());
    EXPECT_EQ(Text(2, 3), "10:20:30");
    EXPECT_TRUE(Events.empty()) << Joined();
    Key(VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), "10:20:30");
    EXPECT_EQ(Undo->Count(), 0);
}

// A masked edit-with-button value typed only in part is not written either: Return keeps the
// editor open on it (closing raised the mask's error), Escape leaves the cell as it was.
TEST_F(EditFixture, MaskEditorKeepsAValueTypedInPartOpen) {
    Kind = edMaskEditBtn;
    Grid->OnGetEditMask = [](TObject*, int, int, String& Mask) { Mask = u"000;0;_"; };
    Go(2, 3);
    Type(u"1");
    PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_TRUE(Grid->EditMode);
    EXPECT_EQ(FocusControl(), Grid->BtnEdit());
    EXPECT_EQ(Text(2, 3), "2,3");
    EXPECT_TRUE(Events.empty()) << Joined();
    Key(VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), "2,3");
    EXPECT_EQ(Undo->Count(), 0);
}
