// The grid's process-wide start-up (its classes read from form streams), its shared routines and
// the rich hint content.
#include "grid/core/GridUnit.h"
#include "tests/grid/GridTestUtil.h"
#include "grid/core/HintInfo.h"
#include "host/rtl/ComponentStream.h"
#include "host/vcl/Forms.h"

using namespace GridTests;

namespace {
class GridUnit : public GridTest {};

TEST_F(GridUnit, StartUpRunsOnceAndRegistersItsNames) {
    KivGridUnit::InitGridUnit();
    const KivGridUnit::TUnitState First = KivGridUnit::UnitState();
    KivGridUnit::InitGridUnit();
    const KivGridUnit::TUnitState& Again = KivGridUnit::UnitState();
    EXPECT_TRUE(Again.Initialized);
    EXPECT_EQ(Again.Hook, First.Hook);
    EXPECT_NE(First.ClipboardFormat, 0u);
    EXPECT_EQ(RegisterClipboardFormat(u"TKivStringGrid Cells"), First.ClipboardFormat);
    EXPECT_EQ(RegisterWindowMessage(u"GridEditDone"), First.EditDoneMessage);
    EXPECT_EQ(RegisterWindowMessage(u"DTPShiftFocus"), First.PickerFocusMessage);
    EXPECT_NE(First.EditDoneMessage, First.PickerFocusMessage);
    EXPECT_NE(GetClass(u"TKivStringGrid"), nullptr);
}

TEST_F(GridUnit, SharedRoutinesReadTheCurrentFormatSettings) {
    const TFormatSettings Saved = FormatSettings;
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    FormatSettings.DateSeparator = u'-';
    FormatSettings.TimeSeparator = u'.';
    FormatSettings.ShortDateFormat = u"dd-MM-yyyy";
    EXPECT_EQ(GridDecimalSeparator(), u',');
    EXPECT_EQ(GridThousandSeparator(), u'.');
    EXPECT_EQ(GridDateSeparator(), u'-');
    EXPECT_EQ(GridTimeSeparator(), u'.');
    EXPECT_EQ(StringToUtf8(GridShortDateFormat()), "dd-MM-yyyy");
    FormatSettings = Saved;
    EXPECT_EQ(GridDecimalSeparator(), Saved.DecimalSeparator);
    EXPECT_EQ(GetFileVersion(u"/no/such/file"), -1);
    EXPECT_EQ(GetFileVersion(u"comctl32.dll"), 6 * 65536);
    EXPECT_EQ(GetFileVersion(u"COMCTL32.DLL"), 6 * 65536);
    EXPECT_TRUE(KivGridUnit::UnitState().ComCtrl470);   // common controls 4.70 or later
}

TEST_F(GridUnit, TransparentWindowKeepsItsOtherExtendedStyles) {
    TForm F(nullptr);
    HWND W = F.Handle();
    SetWindowLongPtr(W, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    SetWindowTransparent(W);
    const LONG_PTR Ex = GetWindowLongPtr(W, GWL_EXSTYLE);
    EXPECT_TRUE(Ex & WS_EX_TRANSPARENT);
    EXPECT_TRUE(Ex & WS_EX_TOOLWINDOW);
}

TEST_F(GridUnit, HintInfoIsEmptyWithoutTitleAndNotes) {
    TKivHintInfo H;
    EXPECT_TRUE(H.IsEmpty());
    H.Picture()->SetBackgroundColor(clRed);   // a picture alone leaves it empty
    H.WideTitle = u"wide";
    EXPECT_TRUE(H.IsEmpty());
    H.Notes()->Add(u"line");
    EXPECT_FALSE(H.IsEmpty());
    H.Title = u"T";
    H.ShowHelp = true;
    TKivHintInfo C;
    C.Assign(&H);
    EXPECT_EQ(StringToUtf8(C.Title), "T");
    EXPECT_EQ(C.Notes()->Count(), 1);
    EXPECT_TRUE(C.ShowHelp);
    EXPECT_EQ(StringToUtf8(C.WideTitle), "wide");
    TStringList Other;
    C.Assign(&Other);   // another class changes nothing
    EXPECT_EQ(StringToUtf8(C.Title), "T");
}
}  // namespace

namespace {
class Settings : public GridTest {};

TEST_F(Settings, NavigationSettersFireOrSwitchOnlyWhereTheyShould) {
    TNavigation N;
    int Fired = 0;
    N.OnChange = [&](TObject*) { ++Fired; };
    N.SetAdvanceDirection(adLeftRight);   // unchanged
    EXPECT_EQ(Fired, 0);
    N.SetAdvanceDirection(adTopBottom);
    N.SetAdvanceInsert(true);
    EXPECT_EQ(Fired, 2);
    N.SetAdvanceAuto(true);
    EXPECT_TRUE(N.AdvanceOnEnter);
    N.SetAdvanceAuto(false);
    EXPECT_TRUE(N.AdvanceOnEnter);
    EXPECT_EQ(Fired, 2);
    EXPECT_TRUE(N.AdvanceOnEnterLoop);
    EXPECT_TRUE(N.SkipDisabledRows);

    TNavigation Src;
    Src.KeepScrollOnSort = true;
    Src.TabAdvanceDirection = adTopBottomInCol;
    Src.AllowInsertRow = true;
    N.Assign(&Src);
    EXPECT_FALSE(N.KeepScrollOnSort);
    EXPECT_EQ(N.TabAdvanceDirection, adTopBottomInCol);
    EXPECT_TRUE(N.AllowInsertRow);
    EXPECT_EQ(Fired, 2);   // no event from Assign
    TMouseActions Other;
    N.Assign(&Other);   // another class leaves it unchanged
    EXPECT_TRUE(N.AllowInsertRow);
}

TEST_F(Settings, DisjunctModesExcludeEachOtherOnlyAtDesignTime) {
    TMouseActions M;
    bool Designing = false;
    M.OnIsDesigning = [&](TObject*, bool& D) { D = Designing; };
    M.SetDisjunctRowSelect(true);
    M.SetDisjunctCellSelect(true);
    M.SetDisjunctColSelect(true);
    EXPECT_TRUE(M.DisjunctRowSelect && M.DisjunctCellSelect && M.DisjunctColSelect);
    Designing = true;
    M.SetDisjunctColSelect(true);
    EXPECT_FALSE(M.DisjunctRowSelect);
    EXPECT_FALSE(M.DisjunctCellSelect);
    EXPECT_TRUE(M.DisjunctColSelect);
    EXPECT_TRUE(M.PreciseNodeClick);
    EXPECT_TRUE(M.AutoSizeColOnDblClick);
}

TEST_F(Settings, HotmailSelectionTurnsItsCompanionsOnAndRepaints) {
    TMouseActions M;
    int Repaints = 0;
    M.OnInvalidate = [&](TObject*) { ++Repaints; };
    M.SetHotmailRowSelect(true);
    EXPECT_TRUE(M.DisjunctRowSelect);
    EXPECT_TRUE(M.CheckAllCheck);
    M.SetHotmailRowSelect(false);
    EXPECT_TRUE(M.DisjunctRowSelect);
    EXPECT_TRUE(M.CheckAllCheck);
    EXPECT_EQ(Repaints, 2);
    int Disabled = 0;
    M.OnDisableEdit = [&](TObject*) { ++Disabled; };
    M.SetEditOnDblClickOnly(true);
    EXPECT_EQ(Disabled, 1);
    int Changes = 0;
    M.OnChange = [&](TObject*) { ++Changes; };
    M.SetWheelAction(waMoveSelection);
    M.SetWheelAction(waScroll);
    EXPECT_EQ(Changes, 1);
    TStringList Values;
    Values.Add(u"a");
    M.SetFixedComboValues(&Values);
    EXPECT_EQ(M.FixedComboValues()->Count(), 1);

    TMouseActions Copy;
    M.SizeFixedRow = true;
    M.RowSelect = true;
    Copy.Assign(&M);
    EXPECT_FALSE(Copy.HotmailRowSelect);
    EXPECT_FALSE(Copy.SizeFixedRow);
    EXPECT_FALSE(Copy.EditOnDblClickOnly);
    EXPECT_EQ(Copy.FixedComboValues()->Count(), 0);
    EXPECT_TRUE(Copy.RowSelect);
    EXPECT_EQ(Copy.WheelAction, waScroll);
    EXPECT_EQ(Changes, 1);
}
}  // namespace

namespace {
// Every class the start-up registers: a form stream naming it is read into a new component.
const char* const StreamedClasses[] = {
    "TKivStringGrid",   "TDropList",          "TArrowWindow",           "TGridCombo",
    "TGridSpin",        "TGridTransEdit",     "TGridTransCombo",        "TGridCheckBox",
    "TGridEditBtn",     "TGridDateTimePicker", "TGridUnitEditBtn",      "TGridTrackbarDropDown",
    "TGridMemoDropDown", "TGridCalculatorDropDown", "TGridTimepickerDropDown", "TGridDetailPickerDropDown",
    "TGridGridDropDown", "TGridColorDropDown", "TGridImageDropDown",    "TGridButton",
    "TGridDatePicker",  "THeaderDragButton",  "TControlEdit",           "TControlCombo",
    "TScrollBar",       "TKivRichEdit",       "TFooterPanel",           "TSearchPanel",
};

class StreamedClass : public TestSupport::HostTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StreamedClass, AFormStreamNamingItIsRead) {
    KivGridUnit::InitGridUnit();
    TMemoryStream M;
    TComponentStreamWriter W(M);
    W.BeginRecord(Utf8ToString(GetParam()));
    W.EndRecord();
    M.SetPosition(0);
    const TStreamRecord R = TComponentStreamReader(M).ReadRecord();
    // The grid's parts are read as the children of a grid on a form.
    TForm Form(nullptr);
    TKivStringGrid* Owner = new TKivStringGrid(&Form);
    Owner->SetParent(&Form);
    TClass C = FindClass(R.ClassName);
    ASSERT_NE(C, nullptr);
    TComponent* Made = C->CreateComponent(Owner);
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(StringToUtf8(Made->ClassName()), GetParam());
    EXPECT_EQ(Made->Owner(), Owner);
}

INSTANTIATE_TEST_SUITE_P(Registered, StreamedClass, ::testing::ValuesIn(StreamedClasses),
                         [](const ::testing::TestParamInfo<const char*>& I) { return std::string(I.param); });
}  // namespace
