// The import through the usual data access (rows sent in multi-row inserts, each sub-family looked
// up once, statements kept prepared, values bound in place, rows read as asked for) writes exactly
// what the plain path writes, which sends every row on its own, prepares every statement anew and
// reads every result whole: every column of every row, with its type, in the embedded SQLite file
// and in PostgreSQL through ODBC. A row the database refuses gives the same message both ways.
#include <map>
#include "tests/app/AppFixturesWindow.h"
#include "tests/host/vcl/data/PgServer.h"

using namespace AppTests;
using namespace TestSupport;
using namespace VclTests;

namespace {

// Each row of a query as its values, each value as its variant type and text.
using TRows = std::vector<std::vector<std::pair<int, std::string>>>;

TRows TypedRows(TADOConnection& C, const std::string& Sql) {
    TADOQuery Q(nullptr);
    Q.SetConnection(&C);
    Q.SQL()->SetText(Utf8ToString(Sql));
    Q.Open();
    TRows Rows;
    for (; !Q.Eof(); Q.Next()) {
        auto& Row = Rows.emplace_back();
        for (int i = 0; i < Q.FieldCount(); ++i) {
            const Variant V = Q.Fields()->Fields(i)->Value();
            Row.emplace_back(int(V.VType()), V.IsNull() ? "NULL" : StringToUtf8(V.AsString()));
        }
    }
    return Rows;
}

const std::pair<const char*, const char*> Tables[] = {
    {"produtos", "codigo"}, {"familias", "codigo"}, {"subfamilias", "codigo"}, {"famzonas", "familia, zona"}};

// Every table the import fills, by name.
std::map<std::string, TRows> Contents(TADOConnection& C) {
    std::map<std::string, TRows> All;
    for (auto [Table, Key] : Tables) All[Table] = TypedRows(C, std::string("select * from ") + Table + " order by " + Key);
    return All;
}

enum TDatabase { dbSqlite, dbPostgres };

class ImportEquivalence : public MainWindowFixture, public ::testing::WithParamInterface<TDatabase> {
protected:
    void SetUp() override {
        if (GetParam() == dbPostgres && !DataTest::TPgServer::Shared().Running())
            GTEST_SKIP() << "no PostgreSQL server: " << DataTest::TPgServer::Shared().Error();
        MainWindowFixture::SetUp();
    }
    void Load(const std::filesystem::path& Workbook) {
        Window->ficheiro->SetFileName(Str(Workbook));
        Window->ficheiroDialogExit(nullptr, true);
        EXPECT_TRUE(Window->Importar->Visible());
    }
    // An empty database (a new SQLite file of that name, or the server's tables made anew) named
    // by the data-link file, and Db connected to it.
    void UseEmptyDatabase(const std::string& DbName) {
        Db.Close();
        if (GetParam() == dbPostgres) {
            const String Server = DataTest::TPgServer::Shared().ConnectionString();
            Db.SetConnectionString(Server);
            Db.Execute(u"drop table if exists familias, famzonas, subfamilias, produtos");
            RunSchemaScript(Db);
            WriteDataLink(Temp / "Brelmo.udl", StringToUtf8(Server));
        } else {
            Db.SetConnectionString(u"Provider=SQLite;Data Source=" + Str(Temp / DbName) + u";Create If Missing=True");
            Db.Open();
            RunSchemaScript(Db);
            WriteDataLink(Temp / "Brelmo.udl", "Provider=SQLite;Data Source=" + DbName);
        }
    }
    // "Importar" the plain way or the usual one; the requests it sent to the database.
    int64_t Click(bool Plain) {
        Window->cn->SetPlainStatements(Plain);
        const int64_t Before = Window->cn->RequestsSent();
        Window->ImportarClick(nullptr);
        return Window->cn->RequestsSent() - Before;
    }
    // Loads the workbook, imports it into an empty database and gives what the database then holds.
    std::map<std::string, TRows> Import(const std::filesystem::path& Workbook, const std::string& DbName, bool Plain,
                                        int64_t* Requests = nullptr) {
        Load(Workbook);
        UseEmptyDatabase(DbName);
        const int64_t Sent = Click(Plain);
        if (Requests) *Requests = Sent;
        EXPECT_EQ(LastMessage(), u"Conversão efectuada com sucesso!");
        return Contents(Db);
    }
    // The message of an import of Workbook that fails, the question answered Yes; empty when it
    // does not fail.
    std::string FailureOf(const std::filesystem::path& Workbook, bool Plain) {
        Load(Workbook);
        Dialogs.Answer(IDYES);
        try {
            Click(Plain);
        } catch (const Exception& E) {
            return StringToUtf8(E.Message());
        }
        return std::string();
    }
    String LastMessage() { return Dialogs.Asked().empty() ? String() : Dialogs.Asked().back().Text; }
    TADOConnection Db{nullptr};
};

}  // namespace

TEST_P(ImportEquivalence, KeptStatementsWriteWhatPlainStatementsWriteColumnForColumn) {
    const auto Workbook = Temp / "catalogue.xls";
    auto Sheets = GeneratedCatalogue(4000);
    // Families among the sub-families: each family after ten of them, so that the rows of the two
    // kinds take turns.
    auto& FamilyRows = Sheets[0].Rows;
    const std::vector<std::vector<Variant>> Families(FamilyRows.begin() + 1, FamilyRows.begin() + 21);
    FamilyRows.erase(FamilyRows.begin() + 1, FamilyRows.begin() + 21);
    for (size_t f = 0; f < Families.size(); ++f) FamilyRows.insert(FamilyRows.begin() + 1 + 11 * f + 10, Families[f]);
    // The hand-made edge cases too: quotes, missing columns, texts where numbers belong.
    const auto Sample = SampleCatalogue();
    for (auto Row : Sample[1].Rows) {
        if (Row.size() < 2 || !Row[1].IsNumeric()) continue;
        // Into the generated sheet's column order: Codigo, Nome, TextoBotao, Familias, IVA1.
        Row.resize(13);
        Sheets[1].Rows.push_back({Row[1], Row[0], Row[2], Row[3], Row[4], Variant(), Row[5], Row[6], Row[7], Row[8],
                                  Row[9], Row[10], Row[11], Row[12]});
    }
    WriteWorkbook(Workbook, Sheets);
    int64_t KeptRequests = 0, PlainRequests = 0;
    const auto Kept = Import(Workbook, "kept.db", false, &KeptRequests);
    const auto Plain = Import(Workbook, "plain.db", true, &PlainRequests);

    for (auto [Table, Key] : Tables) {
        EXPECT_FALSE(Kept.at(Table).empty()) << Table;
        EXPECT_EQ(Kept.at(Table), Plain.at(Table)) << Table;
    }
    EXPECT_EQ(Kept.at("produtos").size(), 4004u);
    // Row by row: a look-up and an insert per product. In batches: 37 product inserts, one
    // look-up for each of the 205 sub-family codes at most, three inserts for each of the 20 turns
    // of families and sub-families, and the counts, deletes and transaction.
    EXPECT_GT(PlainRequests, 2 * 4004);
    EXPECT_LE(KeptRequests, 37 + 205 + 3 * 20 + 9);
}

// A row the database refuses, at the start, in the middle and at the end of a batch of products
// (110 rows each), or among the sub-families: the import stops with the message the row gives
// when it is sent on its own, and the database keeps what it held.
TEST_P(ImportEquivalence, ARefusedRowGivesTheMessageItGivesOnItsOwn) {
    Load([&] {
        WriteWorkbook(Temp / "good.xls", GeneratedCatalogue(400));
        return Temp / "good.xls";
    }());
    UseEmptyDatabase("filled.db");
    Click(false);
    ASSERT_EQ(LastMessage(), u"Conversão efectuada com sucesso!");
    const auto Before = Contents(Db);

    const String TooLong(101, u'x');   // descricao is varchar(100)
    struct TCase {
        const char* What;
        size_t Sheet, Row;             // the row of the sheet, the header being row 0
        std::vector<std::pair<size_t, Variant>> Cells;   // columns of the row and their new values
        bool EnforcedBySqlite;
    };
    const TCase Cases[] = {
        {"a product code given twice, first of a batch", 1, 111, {{0, 100005.0}}, true},
        {"a product code given twice, amid a batch", 1, 166, {{0, 100150.0}}, true},
        {"a product code given twice, last of a batch", 1, 220, {{0, 100200.0}}, true},
        {"a product code given twice, last row of the sheet", 1, 400, {{0, 100000.0}}, true},
        {"a sub-family code given twice", 0, 150, {{0, 101.0}}, true},
        {"a family code given twice, after sub-families", 0, 152, {{2, 0.0}, {0, 5.0}}, true},
        {"a name too long, first of a batch", 1, 111, {{1, TooLong}}, false},
        {"a name too long, amid a batch", 1, 166, {{1, TooLong}}, false},
        {"a name too long, last of a batch", 1, 220, {{1, TooLong}}, false},
        {"a family name too long", 0, 3, {{1, TooLong}}, false},
    };
    for (const TCase& C : Cases) {
        if (GetParam() == dbSqlite && !C.EnforcedBySqlite) continue;
        SCOPED_TRACE(C.What);
        auto Sheets = GeneratedCatalogue(400);
        for (const auto& [Column, Value] : C.Cells) Sheets[C.Sheet].Rows.at(C.Row).at(Column) = Value;
        const auto File = Temp / ("bad" + std::to_string(&C - Cases) + ".xls");
        WriteWorkbook(File, Sheets);
        const std::string Batched = FailureOf(File, false);
        EXPECT_FALSE(Batched.empty());
        EXPECT_EQ(Batched, FailureOf(File, true));
        EXPECT_EQ(Contents(Db), Before);
    }
    // Two faults in one batch: the first of them is reported, as row by row. A code that is no
    // number is found before anything is sent, yet the refused row before it is named.
    struct TTwoFaults {
        const char* What;
        size_t FirstColumn;
        Variant First;      // in row 150
        Variant Second;     // the code of row 170
        const char* Named;  // in the message
        bool EnforcedBySqlite;
    };
    const TTwoFaults Twice[] = {
        {"a code given twice, then a code that is no number", 0, 100140.0, u"X-1", "", true},
        {"a name too long, then a code given twice", 1, TooLong, 100160.0, "too long", false},
    };
    for (const TTwoFaults& C : Twice) {
        if (GetParam() == dbSqlite && !C.EnforcedBySqlite) continue;
        SCOPED_TRACE(C.What);
        auto Sheets = GeneratedCatalogue(400);
        Sheets[1].Rows[150][C.FirstColumn] = C.First;
        Sheets[1].Rows[170][0] = C.Second;
        const auto File = Temp / ("twice" + std::to_string(&C - Twice) + ".xls");
        WriteWorkbook(File, Sheets);
        const std::string Batched = FailureOf(File, false);
        EXPECT_NE(Batched.find(C.Named), std::string::npos) << Batched;
        EXPECT_EQ(Batched.find("X-1"), std::string::npos) << Batched;
        EXPECT_EQ(Batched, FailureOf(File, true));
        EXPECT_EQ(Contents(Db), Before);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, ImportEquivalence, ::testing::Values(dbSqlite, dbPostgres),
                         [](const ::testing::TestParamInfo<TDatabase>& Info) { return Info.param == dbSqlite ? "SQLite" : "PostgreSQL"; });
