// The same end-to-end import against PostgreSQL through ODBC, on a private server the test
// starts; skipped with the reason where no server can be started.
#include "app/_main.h"
#include "tests/app/AppFixtures.h"
#include "tests/host/vcl/VclTestUtil.h"
#include "tests/host/vcl/data/PgServer.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TempFolder.h"

using namespace AppTests;
using namespace TestSupport;
using namespace VclTests;


TEST(MainWindowPostgresTest, ACatalogueIsImportedIntoPostgreSQLThroughTheDataLinkFile) {
    DataTest::TPgServer& Server = DataTest::TPgServer::Shared();
    if (!Server.Running()) GTEST_SKIP() << "no PostgreSQL server: " << Server.Error();
    TestSupport::EnsureHostApplication();
    TTempFolder Temp;
    TScriptedDialogs Dialogs;
    TScriptedFileDialogs Files;
    TADOConnection Db(nullptr);
    Db.SetConnectionString(Server.ConnectionString());
    Db.Open();
    Db.Execute(u"drop table if exists familias, famzonas, subfamilias, produtos");
    RunSchemaScript(Db);
    WriteDataLink(Temp / "Brelmo.udl", StringToUtf8(Server.ConnectionString()));
    WriteWorkbook(Temp / "catalogue.xls", SampleCatalogue());

    auto* Window = new Tmain(Application);
    Window->DataLinkFolder = Str(Temp.Path());
    Window->AfterConstruction();
    Files.Choose({Str(Temp / "catalogue.xls")});
    Window->ficheiro->ClickButton();
    ASSERT_TRUE(Window->Importar->Visible());
    Window->ImportarClick(Window->Importar);
    ASSERT_FALSE(Dialogs.Asked().empty());
    EXPECT_EQ(Dialogs.Asked().back().Text, u"Conversão efectuada com sucesso!");
    delete Window;

    EXPECT_EQ(QueryRows(Db, "select codigo, descricao from familias order by codigo"),
              (std::vector<std::string>{"1|Bebidas", "2|Comida"}));
    EXPECT_EQ(QueryRows(Db, "select codigo, descricao, familia from subfamilias order by codigo"),
              (std::vector<std::string>{"10|Cervejas|1", "11|Vinhos d'Ouro|1", "12|Sopas|2", "20|Avulsos|0"}));
    EXPECT_EQ(QueryRows(Db, "select codigo, descricaocurta, familia, iva2, tara, cast(precovenda * 100 as integer), "
                       "cast(pvp5 * 100 as integer) from produtos order by codigo"),
              (std::vector<std::string>{"100|SB|1|23|5|125|350", "101|Tinto; drop table produtos|1|23|23|150|0",
                                        "102|Canja|2|23|23|0|0", "103|Avulso|1|23|23|0|0"}));
}
