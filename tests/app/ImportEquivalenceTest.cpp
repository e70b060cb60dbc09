// The import through the usual data access (statements kept prepared, values bound in place,
// rows read as asked for) writes exactly what the plain path writes, which prepares every
// statement anew and reads every result whole: every column of every row, with its type, in the
// embedded SQLite file and in PostgreSQL through ODBC.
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
    // Loads the workbook, imports it into an empty database (a new SQLite file of that name, or
    // the server's tables made anew) and gives what the database then holds.
    std::map<std::string, TRows> Import(const std::filesystem::path& Workbook, const std::string& DbName, bool Plain) {
        Window->ficheiro->SetFileName(Str(Workbook));
        Window->ficheiroDialogExit(nullptr, true);
        EXPECT_TRUE(Window->Importar->Visible());
        TADOConnection Db(nullptr);
        if (GetParam() == dbPostgres) {
            const String Server = DataTest::TPgServer::Shared().ConnectionString();
            Db.SetConnectionString(Server);
            Db.Execute(u"drop table if exists familias, famzonas, subfamilias, produtos");
            RunSchemaScript(Db);
            WriteDataLink(Temp / "Brelmo.udl", StringToUtf8(Server));
        } else {
            Db.SetConnectionString(u"Provider=SQLite;Data Source=" + Str(Temp / DbName));
            WriteDataLink(Temp / "Brelmo.udl", "Provider=SQLite;Data Source=" + DbName);
        }
        Window->cn->SetPlainStatements(Plain);
        Window->ImportarClick(nullptr);
        EXPECT_EQ(LastMessage(), u"Conversão efectuada com sucesso!");
        return Contents(Db);
    }
    String LastMessage() { return Dialogs.Asked().empty() ? String() : Dialogs.Asked().back().Text; }
};

}  // namespace

TEST_P(ImportEquivalence, KeptStatementsWriteWhatPlainStatementsWriteColumnForColumn) {
    const auto Workbook = Temp / "catalogue.xls";
    auto Sheets = GeneratedCatalogue(4000);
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
    const auto Kept = Import(Workbook, "kept.db", false);
    const auto Plain = Import(Workbook, "plain.db", true);

    for (auto [Table, Key] : Tables) {
        EXPECT_FALSE(Kept.at(Table).empty()) << Table;
        EXPECT_EQ(Kept.at(Table), Plain.at(Table)) << Table;
    }
    EXPECT_EQ(Kept.at("produtos").size(), 4004u);
}

INSTANTIATE_TEST_SUITE_P(Databases, ImportEquivalence, ::testing::Values(dbSqlite, dbPostgres),
                         [](const ::testing::TestParamInfo<TDatabase>& Info) { return Info.param == dbSqlite ? "SQLite" : "PostgreSQL"; });
