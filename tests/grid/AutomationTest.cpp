// Exchange with workbooks and databases: grids written to .xls through the spreadsheet engine and
// read back, sheets found by name, used ranges placed at the grid's start; database tables read
// through the host's data access with their names quoted and file names kept out of the
// connection's settings; document exports that need a word processor refused clearly.
#include <gtest/gtest.h>
#include "grid/core/KivGrid.h"
#include "host/vcl/ADODB.h"
#include "host/vcl/data/ConnectionString.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/TempFolder.h"
#include "xlsAdapter/qarnXLSAdapter.h"

using namespace GridTests;
using TestSupport::TTempFolder;

namespace {

std::string U8(const String& S) { return StringToUtf8(S); }

using TTable = std::vector<std::vector<std::string>>;

void Put(TKivStringGrid& G, const TTable& T) {
    G.SetRowCount(int(T.size()));
    G.SetColCount(int(T[0].size()));
    for (size_t r = 0; r < T.size(); ++r)
        for (size_t c = 0; c < T[r].size(); ++c) G.SetCells(int(c), int(r), Utf8ToString(T[r][c]));
}

TTable Take(TKivStringGrid& G) {
    TTable T(size_t(G.RowCount()), std::vector<std::string>(size_t(G.ColCount())));
    for (int r = 0; r < G.RowCount(); ++r)
        for (int c = 0; c < G.ColCount(); ++c) T[size_t(r)][size_t(c)] = U8(G.Cells(c, r));
    return T;
}

class AutomationTest : public GridTest {
protected:
    String File(const std::string& Name) { return String((Tmp / Name).u16string()); }
    TTempFolder Tmp;
};

}  // namespace

TEST_F(AutomationTest, GridsWrittenToAWorkbookReadBackAsTheyWere) {
    struct TCase {
        const char* Name;
        TTable Cells;
        TTable Expected;   // empty: as written
    };
    const std::vector<TCase> Cases = {
        {"texts and numbers", {{"Code", "Name", "Price"}, {"A1", "Chá verde", "3.50"}, {"B2", "東京 ramen", "12"}}, {}},
        {"quotes, tabs and empty cells", {{"\"quoted\"", "", "a\tb"}, {"", "x;y,z", ""}, {"last", "", "'"}}, {}},
        {"line breaks lose their carriage return",
         {{"two\r\nlines", "one"}, {"", "three\r\nline\r\ntext"}},
         {{"two\nlines", "one"}, {"", "three\nline\ntext"}}},
        {"a wider grid", {std::vector<std::string>(30, "w"), std::vector<std::string>(30, "")}, {}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Put(*G, C.Cells);
        const String Name = File("book.xls");
        G->SaveToXLS(Name);
        TTestGrid Back;
        Back.LoadFromXLS(Name);
        TTable Want = C.Expected.empty() ? C.Cells : C.Expected;
        // A trailing empty column or row is no part of the sheet's used range.
        TTable Got = Take(Back);
        while (!Want.empty() && std::all_of(Want.back().begin(), Want.back().end(), [](auto& S) { return S.empty(); }))
            Want.pop_back();
        EXPECT_EQ(Got, Want);
    }
}

TEST_F(AutomationTest, SheetsAreFoundByNameAndTheUsedRangeStartsTheGrid) {
    const String Name = File("sheets.xls");
    Put(*G, {{"first"}});
    G->SaveToXLSSheet(Name, u"Alpha");
    Put(*G, {{"p", "q"}, {"r", "s"}});
    G->SaveToXLSSheet(Name, u"Prices");
    Put(*G, {{"again"}});
    G->SaveToXLSSheet(Name, u"Alpha");   // an existing sheet is written anew
    std::unique_ptr<TStringList> Sheets = G->GetXLSSheets(Name);
    ASSERT_EQ(Sheets->Count(), 2);
    EXPECT_EQ(U8(Sheets->Strings(0)), "Alpha");
    EXPECT_EQ(U8(Sheets->Strings(1)), "Prices");
    TTestGrid Back;
    Back.LoadFromXLSSheet(Name, u"Prices");
    EXPECT_EQ(Take(Back), (TTable{{"p", "q"}, {"r", "s"}}));
    Back.LoadFromXLSSheet(Name, u"Alpha");
    EXPECT_EQ(Take(Back), (TTable{{"again"}}));
    try {
        Back.LoadFromXLSSheet(Name, u"Nope");
        ADD_FAILURE() << "a missing sheet loaded";
    } catch (const EKivGridError& E) {
        EXPECT_EQ(U8(E.Message()), "Excel worksheet Nope not found");
    }
    EXPECT_EQ(Take(Back), (TTable{{"again"}}));

    // A sheet used from B2 to D5 fills 3 columns and 4 rows from the grid's first cell.
    {
        TXLSFile X(nullptr, true);
        X.Connect();
        X.NewFile(1);
        X.SetActiveSheet(1);
        X.SetCellValue(2, 2, Variant(String(u"B2")));
        X.SetCellValue(5, 4, Variant(String(u"D5")));
        X.SetCellValue(3, 3, Variant(7.25));
        X.Save(true, File("range.xls"), nullptr, nullptr, nullptr);
        X.CloseFile();
        X.Disconnect();
    }
    Back.LoadFromXLS(File("range.xls"));
    EXPECT_EQ(Back.ColCount(), 3);
    EXPECT_EQ(Back.RowCount(), 4);
    EXPECT_EQ(U8(Back.Cells(0, 0)), "B2");
    EXPECT_EQ(U8(Back.Cells(1, 1)), "7.25");
    EXPECT_EQ(U8(Back.Cells(2, 3)), "D5");

    // A file that is no workbook raises and leaves the grid as it was.
    Tmp.WriteFile("fake.xls", "just some text, not a workbook");
    EXPECT_ANY_THROW(Back.LoadFromXLS(File("fake.xls")));
    EXPECT_EQ(U8(Back.Cells(0, 0)), "B2");
    // A grid larger than a sheet is refused before anything is written.
    Put(*G, {std::vector<std::string>(300, "x")});
    EXPECT_THROW(G->SaveToXLS(File("wide.xls")), EKivGridError);
    EXPECT_FALSE(std::filesystem::exists(Tmp / "wide.xls"));
}

TEST_F(AutomationTest, DatabaseTablesLoadThroughTheHostDataAccessWithQuotedNames) {
    // A file name with a ";" stays one value of the connection.
    const String Db = File("cat;Mode=ReadOnly.db");
    const TTable Rows = {{"1", "Chá", "3.5"}, {"2", "東京", ""}, {"3", "O'Brien \"quoted\"", "-7"}};
    {
        TADOConnection C(nullptr);
        C.SetConnectionString(Data::OleDbAttribute(u"Provider", u"SQLite") + Data::OleDbAttribute(u"Data Source", Db) +
                              u"Create If Missing=True;");
        C.Execute(u"CREATE TABLE \"price \"\"list\"\"\" (id INTEGER, name TEXT, price REAL)");
        C.Execute(u"CREATE TABLE other (x INTEGER)");
        TADOQuery Q(nullptr);
        Q.SetConnection(&C);
        Q.SQL()->SetText(u"INSERT INTO \"price \"\"list\"\"\" VALUES (:id, :name, :price)");
        for (const auto& R : Rows) {
            Q.Parameters()->ParamByName(u"id")->SetValue(Variant(std::stoi(R[0])));
            Q.Parameters()->ParamByName(u"name")->SetValue(Variant(Utf8ToString(R[1])));
            Q.Parameters()->ParamByName(u"price")->SetValue(R[2].empty() ? Null() : Variant(std::stod(R[2])));
            Q.ExecSQL();
        }
        C.Close();
    }
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    G->LoadFromMDBTable(Db, u"price \"list\"");
    ASSERT_EQ(G->ColCount(), 4);
    ASSERT_EQ(G->RowCount(), 4);
    EXPECT_EQ(U8(G->Cells(1, 0)), "id");
    EXPECT_EQ(U8(G->Cells(3, 0)), "price");
    struct TCase {
        int Row;
        std::vector<std::string> Cells;
    };
    for (const TCase& C : std::vector<TCase>{{1, {"1", "Chá", "3.5"}, }, {2, {"2", "東京", ""}}, {3, {"3", "O'Brien \"quoted\"", "-7"}}})
        for (int c = 0; c < 3; ++c) EXPECT_EQ(U8(G->Cells(c + 1, C.Row)), C.Cells[size_t(c)]) << C.Row << "," << c;

    // A table name is an identifier, never more SQL.
    EXPECT_ANY_THROW(G->LoadFromMDBTable(Db, u"other; DROP TABLE other"));
    G->LoadFromMDBSQL(Db, u"SELECT COUNT(*) AS n FROM other");
    EXPECT_EQ(U8(G->Cells(1, 1)), "0");
    // A missing database file is an error, not a new empty database.
    EXPECT_ANY_THROW(G->LoadFromMDBTable(File("missing.db"), u"other"));
    EXPECT_FALSE(std::filesystem::exists(Tmp / "missing.db"));
}

TEST_F(AutomationTest, DocumentExportsNeedAWordProcessorAndSaySo) {
    for (auto Call : std::vector<std::function<void()>>{[this] { G->SaveToDOC(File("t.doc")); },
                                                         [this] { G->AppendToDoc(File("t.doc"), u"mark"); }}) {
        try {
            Call();
            ADD_FAILURE() << "no exception";
        } catch (const EKivGridError& E) {
            EXPECT_EQ(U8(E.Message()), "Word OLE server not found");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(Tmp / "t.doc"));
}

TEST_F(AutomationTest, ChangeScaleScalesSizesWidthsHeightsAndFontsByTheRatio) {
    G->SetBounds(10, 20, 300, 200);
    G->SetColCount(4);
    G->SetRowCount(5);
    G->SetDefaultColWidth(64);
    G->SetDefaultRowHeight(20);
    G->SetColWidths(2, 100);
    G->SetRowHeights(3, 31);
    G->SetParentFont(false);
    G->Font()->SetSize(10);
    G->FixedFont()->SetSize(8);
    G->ActiveCellFont()->SetSize(12);
    struct TCase {
        int M, D;
        int Left, Width, Col0, Col2, Row0, Row3, Font, Fixed, Active;
    };
    // Each case scales what the one before left.
    const std::vector<TCase> Cases = {
        {3, 2, 15, 450, 96, 150, 30, 47, 15, 12, 18},   // 31 x 1.5 = 46.5 rounds up
        {1, 1, 15, 450, 96, 150, 30, 47, 15, 12, 18},   // no change
        {5, 0, 15, 450, 96, 150, 30, 47, 15, 12, 18},   // refused, nothing divided by zero
        {1, 3, 5, 150, 32, 50, 10, 16, 5, 4, 6},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.M) + "/" + std::to_string(C.D));
        G->ChangeScale(C.M, C.D);
        EXPECT_EQ(G->Left(), C.Left);
        EXPECT_EQ(G->Width(), C.Width);
        EXPECT_EQ(G->ColWidths(0), C.Col0);
        EXPECT_EQ(G->ColWidths(3), C.Col0);
        EXPECT_EQ(G->ColWidths(2), C.Col2);
        EXPECT_EQ(G->RowHeights(0), C.Row0);
        EXPECT_EQ(G->RowHeights(3), C.Row3);
        EXPECT_EQ(G->Font()->Size(), C.Font);
        EXPECT_EQ(G->FixedFont()->Size(), C.Fixed);
        EXPECT_EQ(G->ActiveCellFont()->Size(), C.Active);
    }
}
