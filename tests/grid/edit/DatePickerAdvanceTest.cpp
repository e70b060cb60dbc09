// Digits typed into the date and time picker cell editors: a field that is full moves the caret
// to the next one, so a whole date or time is typed without arrow keys; the last field keeps it.
#include "grid/edit/KivGridEditorControls.h"
#include "host/rtl/FormatSettings.h"
#include "tests/grid/edit/EditTestUtil.h"

using namespace EditTests;
using namespace TestSupport;

namespace {

struct TAdvanceCase {
    const char* Name;
    TEditorType Kind;
    const char16_t* Format;   // the picker's format (empty: the locale's)
    const char16_t* Cell;     // the cell's text when the edit opens
    const char16_t* Typed;    // typed after opening
    const char* Written;      // the cell's text after Return
};

const TAdvanceCase Cases[] = {
    // Two digits fill the day and the month, four the year.
    {"DayMonthYear", edDateEdit, u"dd/MM/yyyy", u"13/07/2021", u"15032024", "15/03/2024"},
    // A digit no second digit could follow fills its field alone.
    {"ShortDigits", edDateEdit, u"dd/MM/yyyy", u"13/07/2021", u"452024", "04/05/2024"},
    // The year is the last field: what is typed after it stays in it.
    {"YearFirst", edDateEdit, u"yyyy/MM/dd", u"2021/07/13", u"20240315", "2024/03/15"},
    // The locale's short date (no format of the picker's own).
    {"LocaleFormat", edDateEdit, u"", u"13/07/2021", u"2811", "28/11/2021"},
    {"UpDown", edDateEditUpDown, u"dd/MM/yyyy", u"13/07/2021", u"0102", "01/02/2021"},
    // Hours, minutes and seconds.
    {"Time", edTimeEdit, u"HH:mm:ss", u"10:20:30", u"114550", "11:45:50"},
    {"TimeShortDigits", edTimeEdit, u"HH:mm:ss", u"10:20:30", u"3759", "03:07:59"},
};

void PrintTo(const TAdvanceCase& C, std::ostream* O) { *O << C.Name; }

class DatePickerAdvance : public EditFixture, public ::testing::WithParamInterface<TAdvanceCase> {
protected:
    TFormatSettings Saved = FormatSettings;
    void SetUp() override {
        FormatSettings.DateSeparator = u'/';
        FormatSettings.TimeSeparator = u':';
        FormatSettings.ShortDateFormat = u"dd/MM/yyyy";
        FormatSettings.LongTimeFormat = u"HH:mm:ss";
        FormatSettings.ShortTimeFormat = u"HH:mm";
        EditFixture::SetUp();
    }
    void TearDown() override {
        EditFixture::TearDown();
        FormatSettings = Saved;
    }
};

}  // namespace

TEST_P(DatePickerAdvance, AFullFieldMovesToTheNext) {
    const TAdvanceCase& C = GetParam();
    Kind = C.Kind;
    Grid->OnGetEditorProp = [&](TObject*, int, int, TEditLink*) { Grid->GetDatePicker()->SetFormat(C.Format); };
    Grid->SetCells(2, 3, C.Cell);
    Go(2, 3);
    Key(VK_F2);
    PumpUntilIdle();
    ASSERT_TRUE(Grid->EditMode);
    ASSERT_EQ(FocusControl(), Grid->GetDatePicker());
    for (const char16_t* P = C.Typed; *P; ++P) {
        const char16_t One[2] = {*P, 0};
        Type(One);
        PumpUntilIdle();
    }
    Key(VK_RETURN);
    PumpUntilIdle();
    EXPECT_FALSE(Grid->EditMode);
    EXPECT_EQ(Text(2, 3), C.Written) << Joined();
}

INSTANTIATE_TEST_SUITE_P(Table, DatePickerAdvance, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TAdvanceCase>& I) { return std::string(I.param.Name); });

namespace {
struct TLimitCase {
    const char* Name;
    TDateTime Min, Max;       // the picker's limits (0: none)
    const char16_t* Cell;     // the cell's date
    TDateTime Shown;          // the date the picker opens on
};

class DatePickerLimits : public DatePickerAdvance {};
}  // namespace

// A cell date beyond a limit opens the picker one day inside that limit; a date on the lower
// limit opens one day after it; other dates open as they are.
TEST_F(DatePickerLimits, ADateBeyondALimitOpensOneDayInside) {
    const TDateTime Mar1 = EncodeDate(2024, 3, 1), Mar10 = EncodeDate(2024, 3, 10);
    const TLimitCase Cases[] = {
        {"after the upper limit", 0, Mar10, u"15/03/2024", Mar10 - 1},
        {"on the upper limit", 0, Mar10, u"10/03/2024", Mar10},
        {"before the lower limit", Mar1, 0, u"20/02/2024", Mar1 + 1},
        {"on the lower limit", Mar1, 0, u"01/03/2024", Mar1 + 1},
        {"between the limits", Mar1, Mar10, u"05/03/2024", EncodeDate(2024, 3, 5)},
        {"no limits", 0, 0, u"15/03/2024", EncodeDate(2024, 3, 15)},
    };
    Kind = edDateEdit;
    for (const TLimitCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TGridDatePicker* P = Grid->GetDatePicker();
        P->SetMinDate(0);
        P->SetMaxDate(0);
        P->SetDateTime(EncodeDate(2000, 1, 1));
        P->SetMinDate(C.Min);
        P->SetMaxDate(C.Max);
        Grid->SetCells(2, 3, C.Cell);
        Go(2, 3);
        Key(VK_F2);
        PumpUntilIdle();
        ASSERT_TRUE(Grid->EditMode);
        EXPECT_EQ(int(P->Date()), int(C.Shown));
        Key(VK_ESCAPE);
        PumpUntilIdle();
        ASSERT_FALSE(Grid->EditMode);
    }
}
