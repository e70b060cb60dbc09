// The same end-to-end import against PostgreSQL through ODBC, on a private server the test
// starts; skipped with the reason where no server can be started.
#include "tests/app/AppFixturesWindow.h"
#include "tests/host/vcl/data/PgServer.h"
#include "tests/support/ScriptedFileDialogs.h"

using namespace AppTests;
using namespace TestSupport;
using namespace VclTests;

namespace {

// The main window with its data-link file naming the private server's database, whose tables are
// made anew from the program's schema.
class MainWindowPostgresTest : public MainWindowFixture {
protected:
    void SetUp() override {
        DataTest::TPgServer& Server = DataTest::TPgServer::Shared();
        if (!Server.Running()) GTEST_SKIP() << "no PostgreSQL server: " << Server.Error();
        MainWindowFixture::SetUp();
        Db.SetConnectionString(Server.ConnectionString());
        Db.Open();
        Db.Execute(u"drop table if exists familias, famzonas, subfamilias, produtos");
        RunSchemaScript(Db);
        WriteDataLink(Temp / "Brelmo.udl", StringToUtf8(Server.ConnectionString()));
    }
    void Load(const std::vector<TSheetData>& Catalogue, const std::string& Name) {
        WriteWorkbook(Temp / Name, Catalogue);
        Files.Choose({Str(Temp / Name)});
        Window->ficheiro->ClickButton();
        ASSERT_TRUE(Window->Importar->Visible());
    }
    String LastMessage() { return Dialogs.Asked().empty() ? String() : Dialogs.Asked().back().Text; }
    TADOConnection Db{nullptr};
    TScriptedFileDialogs Files;
};

}  // namespace

TEST_F(MainWindowPostgresTest, ACatalogueIsImportedIntoPostgreSQLThroughTheDataLinkFile) {
    Load(SampleCatalogue(), "catalogue.xls");
    Window->ImportarClick(Window->Importar);
    EXPECT_EQ(LastMessage(), u"Conversão efectuada com sucesso!");

    EXPECT_EQ(QueryRows(Db, "select codigo, descricao from familias order by codigo"),
              (std::vector<std::string>{"1|Bebidas", "2|Comida"}));
    EXPECT_EQ(QueryRows(Db, "select codigo, descricao, familia from subfamilias order by codigo"),
              (std::vector<std::string>{"10|Cervejas|1", "11|Vinhos d'Ouro|1", "12|Sopas|2", "20|Avulsos|0"}));
    EXPECT_EQ(QueryRows(Db, "select codigo, descricaocurta, familia, iva2, tara, cast(precovenda * 100 as integer), "
                       "cast(pvp5 * 100 as integer) from produtos order by codigo"),
              (std::vector<std::string>{"100|SB|1|23|5|125|350", "101|Tinto; drop table produtos|1|23|23|150|0",
                                        "102|Canja|2|23|23|0|0", "103|Avulso|1|23|23|0|0"}));
}

// A run that fails after the families were replaced and some products written, whether the
// server refuses a row or a cell cannot be converted, leaves every table as it was.
TEST_F(MainWindowPostgresTest, AFailingRowLeavesTheDatabaseAsItWas) {
    Load(SampleCatalogue(), "catalogue.xls");
    Window->ImportarClick(Window->Importar);
    ASSERT_EQ(LastMessage(), u"Conversão efectuada com sucesso!");
    const char* const Tables[] = {"select codigo, descricao from familias order by codigo", "select * from famzonas order by familia",
                                  "select codigo, descricao, familia from subfamilias order by codigo",
                                  "select codigo, descricao, familia, precovenda from produtos order by codigo"};
    std::vector<std::vector<std::string>> Before;
    for (const char* Sql : Tables) Before.push_back(QueryRows(Db, Sql));

    // The third product's code replaced; each catalogue in a file of its own.
    struct TFailure {
        const char* What;
        Variant Codigo;
        const char* File;
    };
    for (const TFailure& F : {TFailure{"the server refuses a second product 100", 100.0, "duplicate.xls"},
                              TFailure{"a product code that is no number", u"X-1", "no-number.xls"}}) {
        SCOPED_TRACE(F.What);
        auto Bad = SampleCatalogue();
        Bad[0].Rows[1][1] = Variant(u"Outra");
        Bad[1].Rows[3][1] = F.Codigo;
        Load(Bad, F.File);
        Dialogs.Answer(IDYES);
        EXPECT_THROW(Window->ImportarClick(Window->Importar), Exception);
        for (size_t i = 0; i < std::size(Tables); ++i) EXPECT_EQ(QueryRows(Db, Tables[i]), Before[i]) << Tables[i];
        EXPECT_TRUE(Window->Importar->Visible());
    }
    // The connection is fit for the next run.
    Load(SampleCatalogue(), "again.xls");
    Dialogs.Answer(IDYES);
    Window->ImportarClick(Window->Importar);
    EXPECT_EQ(LastMessage(), u"Conversão efectuada com sucesso!");
}
