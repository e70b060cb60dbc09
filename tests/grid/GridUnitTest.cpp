// The grid's process-wide start-up, its shared routines and the rich hint content.
#include "grid/core/GridUnit.h"
#include "tests/grid/GridTestUtil.h"
#include "grid/core/HintInfo.h"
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
