// The import program's two heavy paths on 65,000 rows: a workbook of 10 columns loaded into the
// grid workbook, and a catalogue of that many products imported into the embedded database. The
// reference is the sqlite3 tool importing the same product rows from CSV into the same table.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include "app/_main.h"
#include "tests/app/AppFixtures.h"
#include "tests/support/HostTest.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "xlsAdapter/qarnXLSAdapter.h"

using namespace AppTests;

namespace {
constexpr int Rows = 65000;

TestSupport::TTempFolder& Temp() {
    static TestSupport::TTempFolder T;
    return T;
}

// 65,000 rows of 10 columns: numbers, texts and prices.
const std::filesystem::path& WideWorkbook() {
    static const std::filesystem::path File = [] {
        const auto F = Temp() / "wide.xls";
        TXLSFile Xls(nullptr);
        Xls.Connect();
        Xls.NewFile(1);
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= 10; ++c)
                Xls.SetCellValue(r, c, c % 3 == 0 ? Variant(u"text " + IntToStr(r)) : Variant(r * 1.25 + c));
        Xls.Save(true, Str(F), nullptr, nullptr, nullptr);
        return F;
    }();
    return File;
}

// A catalogue of two families, one sub-family and 65,000 products.
const std::filesystem::path& BigCatalogue() {
    static const std::filesystem::path File = [] {
        auto Sheets = SampleCatalogue();
        Sheets[1].Rows.resize(1);
        for (int i = 0; i < Rows; ++i)
            Sheets[1].Rows.push_back({Variant(u"Produto " + IntToStr(i)), Variant(double(1000 + i)), Variant(u"P"),
                                      Variant(10.0), Variant(23.0), Variant(u"560" + IntToStr(i)), Variant(1.0),
                                      Variant(u"0"), Variant(u"1.5"), Variant(2.0)});
        const auto F = Temp() / "big-catalogue.xls";
        WriteWorkbook(F, Sheets);
        return F;
    }();
    return File;
}

void BM_LoadWorkbookIntoGrid(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const String File = Str(WideWorkbook());
    auto* Form = new TForm(nullptr);
    auto* W = new TKivGridWorkbook(Form);
    W->SetParent(Form);
    TKivGridExcelIO IO(nullptr);
    IO.SetKivGridWorkbook(W);
    for (auto _ : State) {
        IO.XLSImport(File);
        benchmark::DoNotOptimize(W->Grid()->RowCount());
    }
    State.counters["rows"] = Rows;
    delete Form;
}
BENCHMARK(BM_LoadWorkbookIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportCatalogueIntoSqlite(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    TestSupport::TScriptedDialogs Dialogs;
    auto* Window = new Tmain(nullptr);
    Window->DataLinkFolder = Str(Temp().Path());
    Window->AfterConstruction();
    Window->xlsio->XLSImport(Str(BigCatalogue()));
    WriteDataLink(Temp() / "Brelmo.udl", "Provider=SQLite;Data Source=Brelmo.db");
    for (auto _ : State) {
        State.PauseTiming();
        std::filesystem::remove(Temp() / "Brelmo.db");
        Window->ImportarClick(nullptr);   // creates the database: measured apart below
        Window->lista->SetVisible(true);
        Dialogs.Answer(IDYES);
        State.ResumeTiming();
        Window->ImportarClick(nullptr);
    }
    delete Window;
}
BENCHMARK(BM_ImportCatalogueIntoSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the same product rows as CSV, imported by the sqlite3 tool into a table of the
// same columns (the tool's start-up included).
void BM_Sqlite3ToolImportOfTheSameRows(benchmark::State& State) {
    const auto Csv = Temp() / "products.csv";
    {
        std::ofstream Out(Csv);
        for (int i = 0; i < Rows; ++i)
            Out << "0," << 1000 + i << ",Produto " << i << ",P,1,10,1,23,23,23,0,0," << 1000 + i
                << ",1,0,0,0,560" << i << ",0,0,0,1,1,4,0,0,0,12632256,0,0,0,1.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    }
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        State.SkipWithError("sqlite3 is not installed");
        return;
    }
    // The schema the program carries, written out for the tool.
    const auto Schema = Temp() / "schema.sql";
    std::ofstream(Schema) << StringToUtf8(EmbeddedSchemaScript());
    for (auto _ : State) {
        State.PauseTiming();
        const auto Db = Temp() / "reference.db";
        std::filesystem::remove(Db);
        const std::string Make = "sqlite3 '" + Db.string() + "' < '" + Schema.string() + "'";
        if (std::system(Make.c_str()) != 0) State.SkipWithError("schema failed");
        State.ResumeTiming();
        const std::string Import = "sqlite3 '" + Db.string() + "' -cmd '.mode csv' '.import " + Csv.string() + " produtos'";
        if (std::system(Import.c_str()) != 0) State.SkipWithError("import failed");
    }
}
BENCHMARK(BM_Sqlite3ToolImportOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

BENCHMARK_MAIN();
