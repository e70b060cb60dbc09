// The import through the usual data access (statements kept prepared, values bound in place,
// rows read as asked for) writes exactly what the plain path writes, which prepares every
// statement anew and reads every result whole: every column of every row, with its type.
#include "tests/app/AppFixturesWindow.h"

using namespace AppTests;
using namespace TestSupport;
using namespace VclTests;

namespace {

// Each row of a query as its values, each value as its variant type and text.
using TRows = std::vector<std::vector<std::pair<int, std::string>>>;

TRows TypedRows(const std::filesystem::path& Db, const std::string& Sql) {
    TADOConnection C(nullptr);
    C.SetConnectionString(u"Provider=SQLite;Data Source=" + Str(Db));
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

class ImportEquivalence : public MainWindowFixture {
protected:
    // Loads the workbook and imports it into a new SQLite file of that name.
    void ImportInto(const std::filesystem::path& Workbook, const std::string& DbName, bool Plain) {
        Window->ficheiro->SetFileName(Str(Workbook));
        Window->ficheiroDialogExit(nullptr, true);
        ASSERT_TRUE(Window->Importar->Visible());
        WriteDataLink(Temp / "Brelmo.udl", "Provider=SQLite;Data Source=" + DbName);
        Window->cn->SetPlainStatements(Plain);
        Window->ImportarClick(nullptr);
        ASSERT_EQ(LastMessage(), u"Conversão efectuada com sucesso!");
    }
    String LastMessage() { return Dialogs.Asked().empty() ? String() : Dialogs.Asked().back().Text; }
};

}  // namespace

TEST_F(ImportEquivalence, KeptStatementsWriteWhatPlainStatementsWriteColumnForColumn) {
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
    ImportInto(Workbook, "kept.db", false);
    ImportInto(Workbook, "plain.db", true);

    const std::pair<const char*, const char*> Tables[] = {
        {"produtos", "codigo"}, {"familias", "codigo"}, {"subfamilias", "codigo"}, {"famzonas", "familia, zona"}};
    for (auto [Table, Key] : Tables) {
        const std::string Sql = std::string("select * from ") + Table + " order by " + Key;
        const TRows Kept = TypedRows(Temp / "kept.db", Sql), Plain = TypedRows(Temp / "plain.db", Sql);
        EXPECT_FALSE(Kept.empty()) << Table;
        EXPECT_EQ(Kept, Plain) << Table;
    }
    EXPECT_EQ(TypedRows(Temp / "kept.db", "select count(*) from produtos").at(0).at(0).second, "4004");
}
