#include "tests/app/AppFixtures.h"
#include "tests/app/AppFixturesWindow.h"
#include <fstream>
#include "host/rtl/Strings.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace AppTests {

String Str(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

void WriteWorkbook(const std::filesystem::path& File, const std::vector<TSheetData>& Sheets) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(int(Sheets.size()));
    for (size_t s = 0; s < Sheets.size(); ++s) {
        Xls.SetActiveSheet(int(s + 1));
        Xls.SetActiveSheetName(Sheets[s].Name);
        for (size_t r = 0; r < Sheets[s].Rows.size(); ++r)
            for (size_t c = 0; c < Sheets[s].Rows[r].size(); ++c)
                if (!Sheets[s].Rows[r][c].IsEmpty()) Xls.SetCellValue(int(r + 1), int(c + 1), Sheets[s].Rows[r][c]);
    }
    Xls.SetActiveSheet(1);
    Xls.Save(true, Str(File), nullptr, nullptr, nullptr);
    Xls.Disconnect();
}

std::vector<TSheetData> SampleCatalogue() {
    const Variant E;
    TSheetData Families{u"Familias",
                        {{u"Codigo", u"Nome", u"FamiliaPai"},
                         {1.0, u"Bebidas", 0.0},
                         {2.0, u"Comida", 0.0},
                         {10.0, u"Cervejas", 1.0},
                         {11.0, u"Vinhos d'Ouro", 1.0},
                         {12.0, u"Sopas", 2.0},
                         {20.0, u"Avulsos", u"00"}}};
    // Headers in another order and case; no IVA2 column.
    TSheetData Products{u"Produtos",
                        {{u"nome", u"CODIGO", u"TextoBotao", u"Familias", u"IVA1", u"CodigoBarras", u"CodComando",
                          u"Tara", u"Preco1", u"Preco2", u"Preco3", u"Preco4", u"Preco5"},
                         {u"Super Bock", 100.0, u"SB", 10.0, 13.0, u"5601234", 7.0, u"5", u"1.25", 2.0, E, u"abc", 3.5},
                         {u"Tinto; drop table produtos", 101.0, u"0", 11.0, E, E, E, u"x", 1.5},
                         {u"Canja", 102.0, E, 12.0, 6.0},
                         {u"Avulso", 103.0, u"", 99.0}}};
    return {Families, Products};
}

std::vector<TSheetData> GeneratedCatalogue(int Products) {
    const Variant E;
    TSheetData Families{u"Familias", {{u"Codigo", u"Nome", u"FamiliaPai"}}};
    for (int f = 1; f <= 20; ++f) Families.Rows.push_back({double(f), u"Família " + IntToStr(f), 0.0});
    for (int s = 0; s < 200; ++s)
        Families.Rows.push_back({double(100 + s), u"Sub-família d'" + IntToStr(s), double(1 + s % 20)});
    TSheetData Sheet{u"Produtos",
                     {{u"Codigo", u"Nome", u"TextoBotao", u"Familias", u"IVA1", u"IVA2", u"CodigoBarras",
                       u"CodComando", u"Tara", u"Preco1", u"Preco2", u"Preco3", u"Preco4", u"Preco5"}}};
    Sheet.Rows.reserve(size_t(Products) + 1);
    for (int i = 0; i < Products; ++i) {
        const String N = IntToStr(i);
        const Variant Name = i % 7 == 3 ? Variant(u"Vinho d'Ouro \"" + N + u"\"") : Variant(u"Produto número " + N);
        const Variant Button = i % 3 == 0 ? E : i % 3 == 1 ? Variant(u"0") : Variant(u"P" + N);
        const Variant SubFamily = i % 50 == 7 ? Variant(999.0) : Variant(double(100 + i % 200));
        const Variant Vat = i % 11 == 5 ? Variant(u"x") : Variant(double(i % 2 ? 23 : 13));
        const Variant Vat2 = i % 13 == 1 ? E : Variant(6.0);
        const Variant Barcode = i % 9 == 4 ? E : Variant(u"560" + IntToStr(1000000 + i));
        const Variant Command = i % 4 == 0 ? E : Variant(double(i % 100));
        const Variant Tare = i % 5 == 0 ? Variant(u"0.5") : i % 5 == 1 ? Variant(u"5") : E;
        const Variant Price1 = Variant(1.25 + (i % 400) * 0.05);
        const Variant Price2 = i % 6 == 2 ? Variant(u"2.75") : Variant(double(i % 30));
        const Variant Price3 = i % 10 == 9 ? Variant(u"abc") : E;
        Sheet.Rows.push_back({double(100000 + i), Name, Button, SubFamily, Vat, Vat2, Barcode, Command, Tare, Price1,
                              Price2, Price3, E, Variant(u"1.234")});
    }
    return {Families, Sheet};
}

std::vector<std::string> QueryRows(TADOConnection& Db, const std::string& Sql) {
    TADOQuery Q(nullptr);
    Q.SetConnection(&Db);
    Q.SQL()->SetText(Utf8ToString(Sql));
    Q.Open();
    std::vector<std::string> R;
    for (; !Q.Eof(); Q.Next()) {
        std::string Line;
        for (int i = 0; i < Q.FieldCount(); ++i) Line += (i ? "|" : "") + StringToUtf8(Q.Fields()->Fields(i)->AsString());
        R.push_back(Line);
    }
    return R;
}

void WriteDataLink(const std::filesystem::path& File, const std::string& ConnectionString) {
    std::ofstream Out(File, std::ios::binary);
    Out << "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" << ConnectionString << "\r\n";
}

void MainWindowFixture::SetUp() {
    VclTest::SetUp();
    Window = new Tmain(Application);
    Window->DataLinkFolder = Str(Temp.Path());
    Window->AfterConstruction();
    Window->Show();
    TestSupport::PumpUntilIdle();
}

void MainWindowFixture::TearDown() {
    delete Window;
    VclTest::TearDown();
}

void RealProgramFixture::SetUp() {
    using namespace TestSupport;
    const std::string Xvfb = FindProgram("Xvfb");
    Xdotool = FindProgram("xdotool");
    FXwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || FXwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed: the program cannot run in a real window";
    FServer = std::make_unique<TXServer>(Xvfb, Temp.Path(), "1024x768x24");
    Display = FServer->Display();
    if (Display.empty()) GTEST_SKIP() << "Xvfb did not start here: the program cannot run in a real window";
    const auto Program = Temp / "CatalogueImporter";
    std::filesystem::copy_file(CATALOGUE_IMPORTER, Program);
    WriteDataLink(Temp / "Brelmo.udl", "Provider=SQLite;Data Source=Brelmo.db");
    FProgram = std::make_unique<TProcess>(std::vector<std::string>{Program.string()},
                                          std::vector<std::string>{Display, "QT_QPA_PLATFORM=xcb",
                                                                   "HOME=" + Temp.Path().string()});
    ASSERT_TRUE(FProgram->Running());
    std::string Report;
    ASSERT_TRUE(WaitForWindowAt(Xdotool, Display, "Importador", X, Y, Report))
        << "the main window did not come up: " << Report;
    std::filesystem::create_directories("screenshots");
}

int RealProgramFixture::Run(const std::vector<std::string>& Args) const { return TestSupport::RunProgram(Args, {Display}); }

int RealProgramFixture::Click(int WindowX, int WindowY) const {
    return Run({Xdotool, "mousemove", std::to_string(X + WindowX), std::to_string(Y + WindowY), "click", "1"});
}

void RealProgramFixture::ChooseInOpenDialog(const std::filesystem::path& File) const {
    // The edit spans 146..665 at 53..74; its button is at the right end.
    ASSERT_EQ(Click(656, 63), 0);
    ASSERT_TRUE(TestSupport::WaitForFocus(Xdotool, Display, "Open")) << "the open dialog did not come up";
    ASSERT_EQ(Run({Xdotool, "type", "--delay", "20", File.string()}), 0);
    ASSERT_EQ(Run({Xdotool, "key", "Return"}), 0);
}

bool RealProgramFixture::WaitForScreen(const std::string& Name,
                                       const std::function<bool(const TestSupport::TXwdImage&)>& Ready) const {
    const std::string Shot = std::filesystem::absolute("screenshots/" + Name + ".xwd").string();
    return TestSupport::WaitUntil([&] {
        return Run({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", FXwd, Shot}) == 0 &&
               Ready(TestSupport::TXwdImage(Shot));
    });
}

}  // namespace AppTests
