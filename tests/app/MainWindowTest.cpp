// The import program end to end on the offscreen platform: the main window picks a catalogue
// through the file-name edit, shows its sheets read-only, and "Importar" fills the embedded
// SQLite database; every message of the window in its situation.
#include <algorithm>
#include <fstream>
#include "tests/app/AppFixturesWindow.h"
#include "tests/support/InputSim.h"
#include "tests/support/ScriptedFileDialogs.h"

using namespace AppTests;
using namespace TestSupport;
using namespace VclTests;

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    // Chooses File in the open dialog of the file-name edit.
    void Load(const std::filesystem::path& File) {
        Files.Choose({Str(File)});
        Window->ficheiro->ClickButton();
        PumpUntilIdle();
    }
    std::filesystem::path Catalogue() {
        const auto File = Temp / "catalogue.xls";
        WriteWorkbook(File, SampleCatalogue());
        return File;
    }
    void UseSqlite() { WriteDataLink(Temp / "Brelmo.udl", "Provider=SQLite;Data Source=Brelmo.db"); }
    // Rows of a query on the database, each as "a|b|c".
    std::vector<std::string> Rows(const std::string& Sql) {
        TADOConnection Db(nullptr);
        Db.SetConnectionString(u"Provider=SQLite;Data Source=" + Str(Temp / "Brelmo.db"));
        return QueryRows(Db, Sql);
    }
    const Platform::TDialogRequest& LastMessage() {
        EXPECT_FALSE(Dialogs.Asked().empty());
        return Dialogs.Asked().back();
    }
    TScriptedFileDialogs Files;
};

}  // namespace

TEST_F(MainWindowTest, StartsWithOnlyTheFileFieldAndAReadOnlyGrid) {
    EXPECT_EQ(Window->Caption(), u"Importador Tavik (XLS) - > Brelmo");
    EXPECT_EQ(Window->ClientWidth(), 694);
    EXPECT_FALSE(Window->lista->Visible());
    EXPECT_FALSE(Window->Importar->Visible());
    TKivStringGrid* G = Window->lista->Grid();
    EXPECT_EQ(G, Window->listaGrid);
    EXPECT_EQ(G->FixedCols(), 0);
    EXPECT_FALSE(G->Options().Contains(goEditing));
    EXPECT_TRUE(G->Options().Contains(goColSizing));
}

TEST_F(MainWindowTest, ACatalogueIsLoadedAndImportedIntoTheEmbeddedDatabase) {
    Load(Catalogue());
    ASSERT_TRUE(Window->lista->Visible());
    EXPECT_TRUE(Window->Importar->Visible());
    EXPECT_EQ(Window->lista->Sheets()->Count(), 2);
    EXPECT_EQ(Window->lista->ActiveSheet(), 0);
    EXPECT_EQ(Window->listaGrid->GetCellEx(1, 1), u"Bebidas");

    UseSqlite();
    Window->ImportarClick(Window->Importar);   // an empty database asks nothing
    EXPECT_EQ(LastMessage().Text, u"Conversão efectuada com sucesso!");
    EXPECT_EQ(LastMessage().Caption, u"Aviso");
    EXPECT_EQ(Dialogs.Asked().size(), 1u);
    EXPECT_FALSE(Window->lista->Visible());
    EXPECT_FALSE(Window->Importar->Visible());
    EXPECT_EQ(Window->ficheiro->Text(), u"");

    EXPECT_EQ(Rows("select id, codigo, descricao, letra, fundo, frontoffice from familias order by codigo"),
              (std::vector<std::string>{"0|1|Bebidas|0|12632256|1", "0|2|Comida|0|12632256|1"}));
    EXPECT_EQ(Rows("select familia, zona from famzonas order by familia"), (std::vector<std::string>{"1|0", "2|0"}));
    EXPECT_EQ(Rows("select codigo, descricao, familia from subfamilias order by codigo"),
              (std::vector<std::string>{"10|Cervejas|1", "11|Vinhos d'Ouro|1", "12|Sopas|2", "20|Avulsos|0"}));
    EXPECT_EQ(Rows("select codigo, descricao, descricaocurta, familia, subfam, iva, iva2, ivacompra, prodstock, "
                   "codbarras, codigopp, tara, precovenda, pvp2, pvp3, pvp4, pvp5, unidade, composto from produtos "
                   "order by codigo"),
              (std::vector<std::string>{
                  "100|Super Bock|SB|1|10|13|23|13|100|5601234|7|5|1.25|2|0|0|3.5|1|4",
                  "101|Tinto; drop table produtos|Tinto; drop table produtos|1|11|23|23|23|101||0|23|1.5|0|0|0|0|1|4",
                  "102|Canja|Canja|2|12|6|23|6|102||0|23|0|0|0|0|0|1|4",
                  "103|Avulso|Avulso|1|99|23|23|23|103||0|23|0|0|0|0|0|1|4"}));
}

// Each product row shows one conversion of a cell text into its column: the short name, the
// defaults of empty or unreadable numbers, the sub-family's family, and prices read with the
// locale's decimal separator from a text written with a point. Run under a decimal point and a
// decimal comma: the results are the same.
TEST_F(MainWindowTest, EachProductCellIsConvertedByItsRule) {
    struct TConversion {
        const char* What;
        std::vector<std::pair<String, Variant>> Cells;   // by header; the others stay empty
        // descricaocurta|familia|subfam|iva|iva2|ivacompra|codigopp|tara|precovenda|pvp2|pvp3|pvp4|pvp5
        const char* Columns;
    };
    const TConversion Cases[] = {
        {"nothing given: the defaults", {}, "N0|1|0|23|23|23|0|23|0|0|0|0|0"},
        {"a short name of its own", {{u"TextoBotao", u"SB"}}, "SB|1|0|23|23|23|0|23|0|0|0|0|0"},
        {"short name \"0\" takes the name", {{u"TextoBotao", u"0"}}, "N2|1|0|23|23|23|0|23|0|0|0|0|0"},
        {"short name \"00\" is a name", {{u"TextoBotao", u"00"}}, "00|1|0|23|23|23|0|23|0|0|0|0|0"},
        {"rates given", {{u"IVA1", 6.0}, {u"IVA2", 13.0}}, "N4|1|0|6|13|6|0|23|0|0|0|0|0"},
        {"rates that are no numbers", {{u"IVA1", u"x"}, {u"IVA2", u"6.5"}}, "N5|1|0|23|23|23|0|23|0|0|0|0|0"},
        {"command code", {{u"CodComando", 7.0}}, "N6|1|0|23|23|23|7|23|0|0|0|0|0"},
        {"command code that is no number", {{u"CodComando", u"x"}}, "N7|1|0|23|23|23|0|23|0|0|0|0|0"},
        {"tare given", {{u"Tara", u"5"}}, "N8|1|0|23|23|23|0|5|0|0|0|0|0"},
        {"tare with decimals is no integer", {{u"Tara", u"5.5"}}, "N9|1|0|23|23|23|0|23|0|0|0|0|0"},
        {"known sub-family gives its family", {{u"Familias", 12.0}}, "N10|2|12|23|23|23|0|23|0|0|0|0|0"},
        {"unknown sub-family gives family 1", {{u"Familias", 99.0}}, "N11|1|99|23|23|23|0|23|0|0|0|0|0"},
        {"prices written with a point",
         {{u"Preco1", u"1.25"}, {u"Preco2", u"0.5"}, {u"Preco3", u"12"}, {u"Preco4", 3.5}, {u"Preco5", 2.0}},
         "N12|1|0|23|23|23|0|23|1.25|0.5|12|3.5|2"},
        {"prices that are no numbers", {{u"Preco1", u"abc"}, {u"Preco2", u"1.2.5"}, {u"Preco3", u"-"}},
         "N13|1|0|23|23|23|0|23|0|0|0|0|0"},
    };
    const std::vector<String> Headers = {u"Codigo", u"Nome", u"TextoBotao", u"Familias", u"IVA1", u"IVA2", u"CodComando",
                                         u"Tara", u"Preco1", u"Preco2", u"Preco3", u"Preco4", u"Preco5"};
    TSheetData Products{u"Produtos", {std::vector<Variant>(Headers.begin(), Headers.end())}};
    for (size_t i = 0; i < std::size(Cases); ++i) {
        std::vector<Variant> Row(Headers.size());
        Row[0] = double(i);
        Row[1] = u"N" + IntToStr(int(i));
        for (const auto& [Header, Value] : Cases[i].Cells)
            Row[size_t(std::find(Headers.begin(), Headers.end(), Header) - Headers.begin())] = Value;
        Products.Rows.push_back(Row);
    }
    WriteWorkbook(Temp / "conversions.xls", {SampleCatalogue()[0], Products});
    UseSqlite();
    const TFormatSettings Saved = FormatSettings;
    for (const Char Separator : {u'.', u','}) {
        SCOPED_TRACE("decimal separator " + StringToUtf8(String(1, Separator)));
        FormatSettings.DecimalSeparator = Separator;
        FormatSettings.ThousandSeparator = Separator == u'.' ? u',' : u'.';
        Load(Temp / "conversions.xls");
        if (Separator == u',') Dialogs.Answer(IDYES);   // the second run replaces what the first wrote
        Window->ImportarClick(Window->Importar);
        FormatSettings = Saved;
        const auto Written = Rows("select descricaocurta, familia, subfam, iva, iva2, ivacompra, codigopp, tara, "
                                  "precovenda, pvp2, pvp3, pvp4, pvp5 from produtos order by codigo");
        ASSERT_EQ(Written.size(), std::size(Cases));
        for (size_t i = 0; i < std::size(Cases); ++i) EXPECT_EQ(Written[i], Cases[i].Columns) << Cases[i].What;
    }
}

TEST_F(MainWindowTest, AFileThatIsNoWorkbookIsRefusedAndNothingIsShown) {
    Load(Temp.WriteFile("notes.xls", "not a workbook at all"));
    EXPECT_EQ(LastMessage().Text, u"Ficheiro não está no formato xls");
    EXPECT_EQ(LastMessage().Caption, u"Aviso");
    EXPECT_EQ(LastMessage().Icon, Platform::TDialogIcon::Error);
    EXPECT_FALSE(Window->lista->Visible());
    EXPECT_FALSE(Window->Importar->Visible());
    // A good file shown first is hidden again by a failed load.
    Load(Catalogue());
    EXPECT_TRUE(Window->lista->Visible());
    Load(Temp.WriteFile("broken.xls", std::string(600, '\xD0')));
    EXPECT_FALSE(Window->lista->Visible());
    EXPECT_FALSE(Window->Importar->Visible());
}

TEST_F(MainWindowTest, CancellingTheDialogChangesNothing) {
    Files.Cancel();
    Window->ficheiro->ClickButton();
    PumpUntilIdle();
    EXPECT_TRUE(Dialogs.Asked().empty());
    EXPECT_FALSE(Window->lista->Visible());
}

TEST_F(MainWindowTest, MissingDataLinkAndFailedConnectionAreReported) {
    Load(Catalogue());
    Window->ImportarClick(Window->Importar);
    EXPECT_EQ(LastMessage().Text,
              u"Não foi encontrado o ficheiro \"Brelmo.udl\"! Verifique se está na pasta do programa Brelmo");
    EXPECT_EQ(LastMessage().Caption, u"Erro");
    // A server nobody listens on; the password never appears in what the user is shown.
    WriteDataLink(Temp / "Brelmo.udl",
                  "Provider=SQLOLEDB.1;Data Source=127.0.0.1,1;Initial Catalog=x;User ID=sa;Password=Segredo99;"
                  "Connect Timeout=2");
    Window->ImportarClick(Window->Importar);
    EXPECT_EQ(LastMessage().Text, u"Erro na ligação à base de dados do Brelmo");
    EXPECT_TRUE(Window->Importar->Visible());
}

TEST_F(MainWindowTest, DecliningTheQuestionOrAFailingRowLeavesTheDatabaseAsItWas) {
    UseSqlite();
    Load(Catalogue());
    Window->ImportarClick(Window->Importar);
    const auto Before = Rows("select codigo, descricao from produtos order by codigo");
    ASSERT_EQ(Before.size(), 4u);

    // A second catalogue whose families differ: answering No keeps the first import.
    auto Changed = SampleCatalogue();
    Changed[0].Rows[1][1] = Variant(u"Outra");
    WriteWorkbook(Temp / "changed.xls", Changed);
    Load(Temp / "changed.xls");
    Dialogs.Answer(IDNO);
    Window->ImportarClick(Window->Importar);
    EXPECT_EQ(LastMessage().Text, u"Esta base de dados já tem registos nas tabelas, tem a certeza?");
    EXPECT_EQ(LastMessage().Caption, u"Confirmação");
    EXPECT_EQ(LastMessage().DefaultButton, IDNO);
    EXPECT_EQ(Rows("select descricao from familias where codigo=1"), std::vector<std::string>{"Bebidas"});

    // A product code that is not a number stops the run after families were replaced: all of it
    // is rolled back and the window stays ready for another try.
    auto Bad = SampleCatalogue();
    Bad[0].Rows[1][1] = Variant(u"Outra");
    Bad[1].Rows[3][1] = Variant(u"X-1");
    WriteWorkbook(Temp / "bad.xls", Bad);
    Load(Temp / "bad.xls");
    Dialogs.Answer(IDYES);
    EXPECT_THROW(Window->ImportarClick(Window->Importar), Exception);
    EXPECT_EQ(Rows("select descricao from familias where codigo=1"), std::vector<std::string>{"Bebidas"});
    EXPECT_EQ(Rows("select codigo, descricao from produtos order by codigo"), Before);
    EXPECT_TRUE(Window->Importar->Visible());
    EXPECT_TRUE(Window->lista->Visible());
}

// The products are read from the second sheet: a workbook of one sheet, or a delimited-text file
// (which loads as a one-sheet workbook), is refused when "Importar" is clicked, before the
// database is opened. A database file stays byte for byte as it was; a missing one is not made.
TEST_F(MainWindowTest, ASourceWithoutAProductsSheetIsRefusedBeforeTheDatabaseIsTouched) {
    UseSqlite();
    Load(Catalogue());
    Window->ImportarClick(Window->Importar);
    ASSERT_EQ(LastMessage().Text, u"Conversão efectuada com sucesso!");
    const auto Database = Temp / "Brelmo.db";
    auto Bytes = [](const std::filesystem::path& File) {
        std::ifstream In(File, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    };
    const std::string Before = Bytes(Database);
    ASSERT_FALSE(Before.empty());

    WriteWorkbook(Temp / "familias.xls", {SampleCatalogue()[0]});
    const auto Csv = Temp.WriteFile("produtos.csv", "Codigo,Nome,Familias\r\n100,Super Bock,10\r\n101,Tinto,11\r\n");
    for (const auto& File : {Temp / "familias.xls", Csv}) {
        SCOPED_TRACE(File.filename().string());
        Load(File);
        ASSERT_TRUE(Window->Importar->Visible());
        ASSERT_EQ(Window->lista->Sheets()->Count(), 1);
        const size_t Asked = Dialogs.Asked().size();
        Click(Window->Importar->Handle(), {20, 20});
        ASSERT_EQ(Dialogs.Asked().size(), Asked + 1);   // no question about the database's records
        EXPECT_EQ(LastMessage().Text,
                  u"O ficheiro não tem a folha dos produtos! A primeira folha deve ter as famílias e a segunda os produtos");
        EXPECT_EQ(LastMessage().Caption, u"Erro");
        EXPECT_EQ(LastMessage().Icon, Platform::TDialogIcon::Error);
        EXPECT_EQ(Bytes(Database), Before);
        EXPECT_TRUE(Window->Importar->Visible());
    }
    std::filesystem::remove(Database);
    Click(Window->Importar->Handle(), {20, 20});
    EXPECT_FALSE(std::filesystem::exists(Database));
}

TEST_F(MainWindowTest, TheWaitCursorShowsWhileTheProgramWorksAndTheFileFieldHasFocusAfterTheImport) {
    UseSqlite();
    // The grid reports progress while a sheet is stored or shown: the cursor then.
    std::vector<TCursor> Seen;
    Window->listaGrid->OnFileProgress = [&](TObject*, int16_t) { Seen.push_back(Screen->Cursor()); };
    auto ExpectWaitedThenBack = [&](const char* Step) {
        EXPECT_FALSE(Seen.empty()) << Step;
        for (TCursor C : Seen) EXPECT_EQ(C, crHourGlass) << Step;
        EXPECT_EQ(Screen->Cursor(), crDefault) << Step;
        Seen.clear();
    };
    Load(Catalogue());
    ExpectWaitedThenBack("load");
    Window->lista->TabSet()->SetTabIndex(1);
    PumpUntilIdle();
    ASSERT_EQ(Window->lista->ActiveSheet(), 1);
    ExpectWaitedThenBack("sheet switch");
    Window->Importar->SetFocus();
    Window->ImportarClick(Window->Importar);
    EXPECT_EQ(LastMessage().Text, u"Conversão efectuada com sucesso!");
    ExpectWaitedThenBack("import");
    EXPECT_TRUE(Window->ficheiro->Focused());
}
