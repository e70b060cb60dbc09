// Checking cells through the grid's cell checker, filling areas, and dates and times in cells.
#include "grid/core/KivGrid.h"
#include "host/rtl/SysUtils.h"
#include "tests/host/vcl/VclTestUtil.h"

using namespace VclTests;

namespace {

// Upper-cases every text and records the calls it gets.
class TUpperChecker : public TKivStringGridCheck {
public:
    using TKivStringGridCheck::TKivStringGridCheck;
    String Correct(int, int, const String& s) override { return UpperCase(s); }
    String MarkError(int, int, const String& s) override { return s == u"bad" ? u"<e>bad</e>" : s; }
    void StartCheck() override { Calls.push_back("start"); }
    void StopCheck() override { Calls.push_back("stop"); }
    std::vector<std::string> Calls;
};

class CellCheckingTest : public VclTest {
protected:
    TKivStringGrid* MakeGrid(int Cols, int Rows) {
        TForm* F = MakeForm(300, 200);
        auto* G = new TKivStringGrid(F);
        G->SetParent(F);
        G->SetColCount(Cols);
        G->SetRowCount(Rows);
        return G;
    }
};

}  // namespace

TEST_F(CellCheckingTest, TheCheckerCorrectsEveryCellAndReportsWhetherAnyChanged) {
    TKivStringGrid* G = MakeGrid(3, 4);
    EXPECT_TRUE(G->CheckGrid(false));   // no checker: nothing to do
    TUpperChecker Checker(nullptr);
    Checker.UseCorrect = true;
    G->SetCellChecker(&Checker);
    G->SetCellEx(1, 1, u"ABC");
    G->SetCellEx(2, 1, u"XYZ");
    EXPECT_TRUE(G->CheckRow(false, 1));
    G->SetCellEx(1, 2, u"low");
    G->SetCellEx(2, 2, u"UP");
    EXPECT_FALSE(G->CheckGrid(false));
    EXPECT_EQ(G->GetCellEx(1, 2), u"LOW");
    EXPECT_EQ(Checker.Calls, (std::vector<std::string>{"start", "stop", "start", "stop"}));

    // Marking wins over correcting; a marked text is read without its marks the next time.
    Checker.UseMarkError = true;
    G->SetCellEx(1, 3, u"bad");
    EXPECT_FALSE(G->CheckCell(1, 3));
    EXPECT_EQ(G->GetCellEx(1, 3), u"<e>bad</e>");
    EXPECT_EQ(TKivStringGrid::UnMarkText(u"<e>bad</e> day"), u"bad day");

    // A checker that goes away is forgotten.
    auto* Owned = new TKivStringGridCheck(nullptr);
    G->SetCellChecker(Owned);
    delete Owned;
    EXPECT_EQ(G->CellChecker(), nullptr);
}

TEST_F(CellCheckingTest, FillsCoverTheDataAreaOrTheWholeGrid) {
    TKivStringGrid* G = MakeGrid(3, 2);
    G->LinearFill(true);
    EXPECT_EQ(G->GetCellEx(0, 0), u"0:0");
    EXPECT_EQ(G->GetCellEx(2, 1), u"2:1");
    G->FormatFill(false, u"%d-%d");
    EXPECT_EQ(G->GetCellEx(1, 1), u"1-1");
    EXPECT_EQ(G->GetCellEx(0, 0), u"0:0");   // fixed cells untouched
    G->TextFill(false, u"x");
    EXPECT_EQ(G->GetCellEx(2, 1), u"x");
    G->RandomFill(false, 5);
    for (int c = 1; c < 3; ++c) {
        const int V = G->Ints(c, 1);
        EXPECT_TRUE(V >= 0 && V < 5) << V;
    }
}

TEST_F(CellCheckingTest, DatesAndTimesUseTheLocaleFormats) {
    TKivStringGrid* G = MakeGrid(3, 3);
    const TFormatSettings Saved = FormatSettings;
    FormatSettings.ShortDateFormat = u"dd/MM/yyyy";
    FormatSettings.DateSeparator = u'/';
    FormatSettings.LongTimeFormat = u"hh:nn:ss";
    G->SetDates(1, 1, 45000.0);
    EXPECT_EQ(G->GetCellEx(1, 1), u"15/03/2023");
    EXPECT_EQ(G->GetDates(1, 1), 45000.0);
    G->SetDates(1, 1, 0);
    EXPECT_EQ(G->GetCellEx(1, 1), u"");
    G->ShowNullDates = true;
    G->SetDates(1, 1, 0);
    EXPECT_EQ(G->GetCellEx(1, 1), u"30/12/1899");
    G->SetTimes(2, 1, 0.75);
    EXPECT_EQ(G->GetCellEx(2, 1), u"18:00:00");
    EXPECT_DOUBLE_EQ(G->GetTimes(2, 1), 0.75);
    G->SetCellEx(2, 2, u"no date");
    EXPECT_THROW(G->GetDates(2, 2), EConvertError);
    FormatSettings = Saved;
}
