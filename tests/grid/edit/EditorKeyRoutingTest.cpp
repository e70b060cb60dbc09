// Tab (with goTabs), Shift+Tab, Return and Escape pressed in every kind of editor: where the
// current cell goes, whether an editor is open afterwards and has the focus, what the cell holds
// and which editing events came. One row per editor kind and key.
#include <algorithm>
#include "grid/edit/KivGridCustomEditor.h"
#include "grid/edit/KivGridRichEditor.h"
#include "host/rtl/FormatSettings.h"
#include "host/vcl/StdCtrls.h"
#include "tests/grid/EditBoxLink.h"
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;
using GridTests::TEditBoxLink;

namespace {

// How the editor of a kind behaves on the keys.
enum class TRoute {
    Inplace,  // the default edit: as Text, but with AdvanceAutoEdit off Return validates and
              // writes the cell and leaves the edit open (the grid's key press takes the key)
    Text,     // writes and validates on Tab and Return; Tab moves, Return stays, Escape cancels
    Check,    // a check box: Tab leaves through the form's focus chain (the cell stays); Return closes
    Button,   // a push button: Tab leaves as for a check box; Return clicks it and it stays open
    Rich,     // the rich edit: Tab writes, moves and opens the editor on the next cell whatever
              // AdvanceAutoEdit says; it keeps Return (a new line) and Escape
    Custom,   // an application's editor through the edit link: Tab writes and stays unless
              // TabToNextAtEnd, which moves on and opens the next cell's editor; Return and
              // Escape as Text. On the "gridform" popup, Tab stays in the popup form.
};

struct TRouteCase {
    TEditorType Kind;
    const char* Name;
    TRoute Route;
    const char16_t* Typed;   // typed to open the editor (nullptr: F2 opens it, nothing typed)
    TEditStyle LinkStyle = esInplace;   // for edCustom: in the cell or on the "gridform" popup
};

const TRouteCase Cases[] = {
    {edNormal, "Normal", TRoute::Inplace, u"5"},
    {edNumeric, "Numeric", TRoute::Inplace, u"5"},
    {edPassword, "Password", TRoute::Inplace, u"5"},
    {edCheckBox, "CheckBox", TRoute::Check, nullptr},
    {edButton, "Button", TRoute::Button, nullptr},
    {edComboEdit, "ComboEdit", TRoute::Text, u"5"},
    {edComboList, "ComboList", TRoute::Text, u"b"},
    {edSpinEdit, "Spin", TRoute::Text, u"5"},
    {edEditBtn, "EditBtn", TRoute::Text, u"5"},
    {edUnitEditBtn, "UnitEditBtn", TRoute::Text, u"5"},
    {edNumericUnitEditBtn, "NumericUnitEditBtn", TRoute::Text, u"5"},
    {edFloatUnitEditBtn, "FloatUnitEditBtn", TRoute::Text, u"5"},
    {edMaskEditBtn, "MaskEditBtn", TRoute::Text, u"5"},
    {edTimeSpinEdit, "TimeSpin", TRoute::Text, nullptr},
    {edDateSpinEdit, "DateSpin", TRoute::Text, nullptr},
    {edDateEdit, "Date", TRoute::Text, nullptr},
    {edDateEditUpDown, "DateUpDown", TRoute::Text, nullptr},
    {edTimeEdit, "Time", TRoute::Text, nullptr},
    {edDateTimeEdit, "DateTime", TRoute::Text, nullptr},
    {edTrackbarDropDown, "Trackbar", TRoute::Text, u"5"},
    {edMemoDropDown, "Memo", TRoute::Text, u"5"},
    {edCalculatorDropDown, "Calculator", TRoute::Text, u"5"},
    {edTimePickerDropDown, "TimePicker", TRoute::Text, nullptr},
    {edDetailDropDown, "Detail", TRoute::Text, u"5"},
    {edGridDropDown, "GridDropDown", TRoute::Text, u"5"},
    {edColorPickerDropDown, "ColorPicker", TRoute::Text, nullptr},
    {edImagePickerDropDown, "ImagePicker", TRoute::Text, nullptr},
    {edKivGridDropDown, "KivGridDropDown", TRoute::Text, u"5"},
    {edRichEdit, "RichEdit", TRoute::Rich, u"5"},
    {edCustom, "Custom", TRoute::Custom, u"5"},
    {edCustom, "CustomPopup", TRoute::Custom, u"5", esPopup},
};

struct TKeyCase {
    const char* Name;
    WORD Vk;
    unsigned Mods;
    bool AutoEdit;   // Navigation.AdvanceAutoEdit
    bool TabToNext = false;   // Navigation.TabToNextAtEnd
};

const TKeyCase Keys[] = {
    {"Tab", VK_TAB, 0, true},
    {"TabNoAutoEdit", VK_TAB, 0, false},
    {"TabToNextAtEnd", VK_TAB, 0, false, true},
    {"ShiftTab", VK_TAB, Shift, true},
    {"ShiftTabToNextAtEnd", VK_TAB, Shift, true, true},
    {"Return", VK_RETURN, 0, true},
    {"ReturnNoAutoEdit", VK_RETURN, 0, false},
    {"Escape", VK_ESCAPE, 0, true},
};

void PrintTo(const TRouteCase& C, std::ostream* O) { *O << C.Name; }
void PrintTo(const TKeyCase& K, std::ostream* O) { *O << K.Name; }

class EditorKeyRouting : public EditFixture,
                         public ::testing::WithParamInterface<std::tuple<TRouteCase, TKeyCase>> {
protected:
    TFormatSettings Saved = FormatSettings;
    void SetUp() override {
        FormatSettings.DecimalSeparator = u'.';
        FormatSettings.ThousandSeparator = u',';
        EditFixture::SetUp();
        Kind = std::get<0>(GetParam()).Kind;
        Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
        Grid->ClearComboString();
        for (const char16_t* S : {u"apple", u"banana"}) Grid->AddComboString(S);
        Link = new TEditBoxLink(Form);
        Link->EditStyle = std::get<0>(GetParam()).LinkStyle;
        Link->PopupWidth = 120;
        Link->PopupHeight = 30;
        Grid->EditLink = Link;
    }
    TEditBoxLink* Link = nullptr;
    void TearDown() override {
        EditFixture::TearDown();
        FormatSettings = Saved;
    }
    // An editor of the grid is open and holds the keyboard focus (its window or one inside it;
    // a popup link's editor is on its own form).
    bool EditorFocused() {
        HWND F = GetFocus();
        if (!Grid->EditMode || !F || F == Wnd) return false;
        if (IsChild(Wnd, F)) return true;
        TForm* Popup = Link->PopupForm();
        return Link->EditStyle == esPopup && Popup && Popup->Visible() && IsChild(Popup->Handle(), F);
    }
    int Count(const char* Prefix) const {
        int N = 0;
        for (const auto& E : Events) N += E.rfind(Prefix, 0) == 0;
        return N;
    }
};

}  // namespace

TEST_P(EditorKeyRouting, KeyEndsOrMovesTheEditAsItsKindSays) {
    const TRouteCase& C = std::get<0>(GetParam());
    const TKeyCase& K = std::get<1>(GetParam());
    Grid->Navigation()->AdvanceAutoEdit = K.AutoEdit;
    Grid->Navigation()->TabToNextAtEnd = K.TabToNext;
    Go(2, 3);
    if (C.Typed) Type(C.Typed);
    else Key(VK_F2);
    PumpUntilIdle();
    ASSERT_TRUE(EditorFocused()) << C.Name;
    ASSERT_EQ(Grid->CurrentEditor(), C.Kind);
    Events.clear();
    KeyApart(K.Vk, K.Mods);
    PumpUntilIdle();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);

    const bool Tab = K.Vk == VK_TAB;
    // Keys the editor keeps: nothing ends, the cell and the current cell stay.
    const bool Kept = (C.Route == TRoute::Rich && !Tab) || (C.LinkStyle == esPopup && Tab);
    if (Kept) {
        EXPECT_TRUE(EditorFocused()) << C.Name;
        EXPECT_EQ(Grid->Col(), 2);
        EXPECT_TRUE(Events.empty()) << Joined();
        EXPECT_EQ(Text(2, 3), "2,3");
        if (C.Route == TRoute::Rich) {
            const std::string Typed = StringToUtf8(Grid->InplaceRichEdit()->Text());
            EXPECT_NE(Typed.find('5'), std::string::npos) << Typed;
            EXPECT_EQ(Typed.find_first_of("\r\n") != std::string::npos, K.Vk == VK_RETURN) << Typed;
        }
        return;
    }
    const bool Writes = C.Route != TRoute::Check && C.Route != TRoute::Button;
    const bool LeavesByFocus = Tab && !Writes;
    const bool Stays = K.Vk == VK_RETURN &&
                       (C.Route == TRoute::Button || (C.Route == TRoute::Inplace && !K.AutoEdit));
    const bool Moves = Tab && Writes && (C.Route != TRoute::Custom || K.TabToNext);
    // Where the current cell is now.
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->Col(), Moves ? (K.Mods & Shift ? 1 : 3) : 2) << C.Name;
    // The editor: reopened on the reached cell with AdvanceAutoEdit (the rich edit and a link
    // always), still open on a push button after Return, closed with the focus on the grid
    // otherwise.
    const bool Reopens = Moves && (K.AutoEdit || C.Route == TRoute::Rich || C.Route == TRoute::Custom);
    const bool OpenAfter = Stays || Reopens;
    EXPECT_EQ(EditorFocused(), OpenAfter) << C.Name;
    if (OpenAfter && !Stays) { EXPECT_EQ(Grid->CurrentEditor(), C.Kind); }
    if (!OpenAfter) {
        EXPECT_FALSE(Grid->EditMode) << C.Name;
        EXPECT_EQ(FocusControl(), Grid) << C.Name;
    }
    // The edit ended once (a push button that stays open has not ended).
    const int Done = Stays ? 0 : 1;
    EXPECT_EQ(Count("editingdone"), Done) << Joined();
    EXPECT_EQ(Count("editcelldone 2,3"), Done) << Joined();
    // Escape, and leaving a check box or push button, write nothing.
    if (K.Vk == VK_ESCAPE || LeavesByFocus || (Stays && !Writes)) {
        EXPECT_EQ(Text(2, 3), "2,3") << C.Name;
        EXPECT_EQ(Count("changed"), 0) << Joined();
        EXPECT_EQ(Undo->Count(), 0) << C.Name;
        return;
    }
    // A writing key validates a new value once before the cell changes (one undo step); a
    // check box writes nothing.
    if (C.Route == TRoute::Check) {
        EXPECT_EQ(Text(2, 3), "2,3");
        return;
    }
    if (Text(2, 3) == "2,3") {
        EXPECT_EQ(Count("changed"), 0) << Joined();
    } else {
        ASSERT_EQ(Count("validate 2,3"), 1) << Joined();
        ASSERT_EQ(Count("changed 2,3"), 1) << Joined();
        const auto At = [this](const char* P) {
            return std::find_if(Events.begin(), Events.end(), [P](const std::string& E) { return E.rfind(P, 0) == 0; });
        };
        EXPECT_LT(At("validate 2,3"), At("changed 2,3")) << Joined();
        EXPECT_LT(At("changed 2,3"), At("editcelldone 2,3")) << Joined();
        EXPECT_EQ(Undo->Count(), 1);
    }
    if (C.Typed && C.Kind != edComboList) { EXPECT_NE(Text(2, 3).find('5'), std::string::npos) << Text(2, 3); }
    if (C.Kind == edComboList) { EXPECT_EQ(Text(2, 3), "banana"); }
    // An image picker over a cell without images has no value for it: the text stays.
    if (C.Kind == edImagePickerDropDown) { EXPECT_EQ(Text(2, 3), "2,3"); }
    // The neighbouring cells are untouched.
    EXPECT_EQ(Text(1, 3), "1,3");
    EXPECT_EQ(Text(3, 3), "3,3");
}

INSTANTIATE_TEST_SUITE_P(Table, EditorKeyRouting, ::testing::Combine(::testing::ValuesIn(Cases), ::testing::ValuesIn(Keys)),
                         [](const ::testing::TestParamInfo<std::tuple<TRouteCase, TKeyCase>>& I) {
                             return std::string(std::get<0>(I.param).Name) + "_" + std::get<1>(I.param).Name;
                         });

// The two kinds that open no editor: a key, a character or a double click leaves the cell as it is.
TEST_F(EditFixture, DataCheckBoxAndNoneOpenNoEditor) {
    for (TEditorType T : {edDataCheckBox, edNone}) {
        SCOPED_TRACE(int(T));
        Kind = T;
        Go(2, 3);
        Key(VK_F2);
        Type(u"5");
        DoubleClick(2, 3);
        Settle();
        EXPECT_FALSE(Grid->EditCtrl && Grid->EditCtrl->Visible());
        EXPECT_FALSE(Grid->NormalEdit() && Grid->NormalEdit()->Visible());
        EXPECT_EQ(Text(2, 3), "2,3");
        EXPECT_EQ(Undo->Count(), 0);
        if (Grid->EditMode) Grid->HideInplaceEdit();
    }
}

// Tab with TabToNextAtEnd in a link's editor checks the value before the grid moves on: a
// refused value is not kept and the editor opens again on the same cell.
TEST_F(EditFixture, CustomLinkTabChecksTheValueBeforeMovingOn) {
    Kind = edCustom;
    Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
    Grid->Navigation()->TabToNextAtEnd = true;
    auto* Link = new TEditBoxLink(Form);
    Grid->EditLink = Link;
    Refuse = String(u"5");
    Go(2, 3);
    Type(u"5");
    PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    ASSERT_NE(Link->Box, nullptr);
    KeyApart(VK_TAB);
    PumpUntilIdle();
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Text(2, 3), "2,3") << Joined();
    EXPECT_EQ(Undo->Count(), 0);
    ASSERT_TRUE(Grid->EditMode) << "the editor is back on the cell";
    EXPECT_EQ(FocusControl(), Link->Box);
    // An accepted value is written once and the next cell's editor opens.
    Events.clear();
    Link->Box->SetText(u"6");
    KeyApart(VK_TAB);
    PumpUntilIdle();
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Text(2, 3), "6");
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "validate 2,3 6"), 1) << Joined();
    EXPECT_EQ(Undo->Count(), 1);
    EXPECT_TRUE(Grid->EditMode);
}
