// The import program's heavy paths, as the user meets them, on a catalogue of 65,005 products in
// the 14 columns the import reads: loading the workbook into the main window (the file dialog's
// Return to the grid painted), switching to the products sheet and back, and "Importar" into an
// empty embedded SQLite database (the database file made from the schema included). The reference
// is the sqlite3 shell making the same schema and importing the very rows the program wrote, as
// CSV, in the same run. A workbook of 65,000 rows of 10 columns loaded into a bare grid workbook
// shows the load path without the window around it. Last, the same import into PostgreSQL through
// its ODBC driver beside psql's \copy of the same rows, and beside psql running the import's own
// look-up and insert for every product.
//
// The imports report round_trips_per_1000: the requests the program sent to the database (statements
// run, transactions begun and ended) per 1,000 products; against a server each one waits for an
// answer over the network. The references report to_reference: the import's mean time over theirs.
//
// The workbooks are written in a child process before anything is measured, so that the peak
// memory reported (peak_MB: the process's peak resident size during the benchmark's steps, the
// peak being reset as each benchmark starts; rss_MB: the size after the steps) is the program's own. The steps run in the order a user takes them, in one process.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include "app/_main.h"
#include "tests/app/AppFixtures.h"
#include "tests/app/bench/DelayedLink.h"
#include "tests/host/vcl/data/PgServer.h"
#include "tests/support/HostTest.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "xlsAdapter/qarnXLSAdapter.h"

using namespace AppTests;

namespace {
// APP_BENCH_PRODUCTS gives another number of products (a smaller one for running under a profiler).
const int Products = [] {
    const char* Given = std::getenv("APP_BENCH_PRODUCTS");
    return Given && std::atoi(Given) > 0 ? std::atoi(Given) : 65005;
}();
constexpr int WideRows = 65000;

TestSupport::TTempFolder& Temp() {
    static TestSupport::TTempFolder T;
    return T;
}

std::filesystem::path CatalogueFile() { return Temp() / "catalogue-65005.xls"; }
std::filesystem::path WideFile() { return Temp() / "wide.xls"; }

// 65,000 rows of 10 columns: numbers, texts and prices.
void WriteWideWorkbook(const std::filesystem::path& File) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    for (int r = 1; r <= WideRows; ++r)
        for (int c = 1; c <= 10; ++c)
            Xls.SetCellValue(r, c, c % 3 == 0 ? Variant(u"text " + IntToStr(r)) : Variant(r * 1.25 + c));
    Xls.Save(true, Str(File), nullptr, nullptr, nullptr);
}

// Writes the workbooks in a child process: what writing them takes never counts as the program's.
bool WriteWorkbooksApart() {
    Temp();   // the folder is made here, where it is removed at the end
    const pid_t Child = fork();
    if (Child < 0) return false;
    if (Child == 0) {
        WriteWorkbook(CatalogueFile(), GeneratedCatalogue(Products));
        WriteWideWorkbook(WideFile());
        _exit(0);
    }
    int Status = 0;
    return waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// A field of /proc/self/status ("VmHWM", "VmRSS") in megabytes.
double StatusMegabytes(const std::string& Field) {
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind(Field + ":", 0) == 0) return std::strtod(Line.c_str() + Field.size() + 1, nullptr) / 1024;
    return 0;
}

// Starts the count of the peak resident size anew (Linux: "5" to /proc/self/clear_refs).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Mean seconds an iteration of the imports took, for the references run after them.
double SqliteImportSeconds = 0, PostgresImportSeconds = 0;

double MeanSeconds(const std::chrono::steady_clock::duration& Total, const benchmark::State& State) {
    return std::chrono::duration<double>(Total).count() / double(std::max<benchmark::IterationCount>(State.iterations(), 1));
}

// Runs Import, timed, and adds what it sent to the database to Requests.
template <class TImport>
void TimedImport(Tmain& Window, TImport&& Import, std::chrono::steady_clock::duration& Total, int64_t& Requests) {
    const int64_t Before = Window.cn->RequestsSent();
    const auto Start = std::chrono::steady_clock::now();
    Import();
    Total += std::chrono::steady_clock::now() - Start;
    Requests += Window.cn->RequestsSent() - Before;
}

void ReportRoundTrips(benchmark::State& State, int64_t Requests) {
    State.counters["round_trips_per_1000"] =
        double(Requests) / double(std::max<benchmark::IterationCount>(State.iterations(), 1)) * 1000.0 / Products;
}

void ReportMemory(benchmark::State& State) {
    State.counters["peak_MB"] = StatusMegabytes("VmHWM");
    State.counters["rss_MB"] = StatusMegabytes("VmRSS");
}

// The program's main window, shown, as the user has it.
struct TProgram {
    TestSupport::TScriptedDialogs Dialogs;
    Tmain* Window = nullptr;
    bool Loaded = false;

    TProgram() {
        TestSupport::EnsureHostApplication();
        Window = new Tmain(nullptr);
        Window->DataLinkFolder = Str(Temp().Path());
        Window->AfterConstruction();
        Window->Show();
        TestSupport::PumpUntilIdle();
        WriteDataLink(Temp() / "Brelmo.udl", "Provider=SQLite;Data Source=Brelmo.db");
    }
    // What Return in the file dialog sets off: the workbook loaded and the grid painted.
    void Load() {
        Window->ficheiro->SetFileName(Str(CatalogueFile()));
        Window->ficheiroDialogExit(nullptr, true);
        TestSupport::PumpUntilIdle();
        Loaded = Window->lista->Visible();
    }
    // A click on a sheet's tab, and the grid painted.
    void ShowSheet(int Index) {
        Window->lista->TabSet()->SetTabIndex(Index);
        TestSupport::PumpUntilIdle();
    }
};

TProgram& Program() {
    static TProgram* P = new TProgram;   // lives to the end of the process, as the window does
    return *P;
}

// peak_MB is the peak after the first load, as a user starting the program has it, and
// first_load_ms that load's time: the later loads find memory the program already holds.
void BM_LoadCatalogueIntoTheWindow(benchmark::State& State) {
    TProgram& P = Program();
    double FirstPeak = 0, FirstMs = 0;
    ResetPeak();
    for (auto _ : State) {
        const auto Start = std::chrono::steady_clock::now();
        P.Load();
        if (FirstPeak == 0) {
            FirstPeak = StatusMegabytes("VmHWM");
            FirstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
        }
    }
    if (!P.Loaded || P.Window->lista->Sheets()->Count() != 2) State.SkipWithError("the catalogue did not load");
    State.counters["products"] = Products;
    ReportMemory(State);
    State.counters["peak_MB"] = FirstPeak;
    State.counters["first_load_ms"] = FirstMs;
}
BENCHMARK(BM_LoadCatalogueIntoTheWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// Families to products: the small sheet stored, the products sheet read into the grid.
void BM_SwitchToTheProductsSheet(benchmark::State& State) {
    TProgram& P = Program();
    if (!P.Loaded) P.Load();
    ResetPeak();
    for (auto _ : State) {
        P.ShowSheet(1);
        State.PauseTiming();
        P.ShowSheet(0);
        State.ResumeTiming();
    }
    ReportMemory(State);
}
BENCHMARK(BM_SwitchToTheProductsSheet)->Unit(benchmark::kMillisecond)->Iterations(5);

// Products back to families: the products sheet stored.
void BM_SwitchBackToTheFamiliesSheet(benchmark::State& State) {
    TProgram& P = Program();
    if (!P.Loaded) P.Load();
    ResetPeak();
    for (auto _ : State) {
        State.PauseTiming();
        P.ShowSheet(1);
        State.ResumeTiming();
        P.ShowSheet(0);
    }
    ReportMemory(State);
}
BENCHMARK(BM_SwitchBackToTheFamiliesSheet)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Importar" with no database file yet: made from the schema, then filled; the success message
// is answered at once.
void BM_ImportIntoEmptySqlite(benchmark::State& State) {
    TProgram& P = Program();
    if (!P.Loaded) P.Load();
    ResetPeak();
    std::chrono::steady_clock::duration Total{};
    int64_t Requests = 0;
    for (auto _ : State) {
        State.PauseTiming();
        std::filesystem::remove(Temp() / "Brelmo.db");
        P.Window->lista->SetVisible(true);
        P.Window->Importar->SetVisible(true);
        State.ResumeTiming();
        TimedImport(*P.Window, [&] { P.Window->ImportarClick(nullptr); }, Total, Requests);
    }
    SqliteImportSeconds = MeanSeconds(Total, State);
    ReportRoundTrips(State, Requests);
    TADOConnection Db(nullptr);
    Db.SetConnectionString(u"Provider=SQLite;Data Source=" + Str(Temp() / "Brelmo.db"));
    if (QueryRows(Db, "select count(*) from produtos").at(0) != std::to_string(Products))
        State.SkipWithError("the products were not imported");
    State.counters["products"] = Products;
    ReportMemory(State);
}
BENCHMARK(BM_ImportIntoEmptySqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference: the sqlite3 shell makes the program's schema in a new file and imports the
// rows the program wrote into produtos, given as CSV (the shell's start-up included).
void BM_Sqlite3ShellSchemaAndImportOfTheSameRows(benchmark::State& State) {
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        State.SkipWithError("sqlite3 is not installed");
        return;
    }
    const auto Written = Temp() / "Brelmo.db", Csv = Temp() / "products.csv", Script = Temp() / "reference.sql";
    if (!std::filesystem::exists(Written)) {
        State.SkipWithError("run BM_ImportIntoEmptySqlite first: its rows are the reference's input");
        return;
    }
    const std::string Dump = "sqlite3 -csv '" + Written.string() + "' 'select * from produtos' > '" + Csv.string() + "'";
    if (std::system(Dump.c_str()) != 0) {
        State.SkipWithError("the rows could not be written as CSV");
        return;
    }
    std::ofstream(Script) << StringToUtf8(EmbeddedSchemaScript()) << "\n.mode csv\n.import '" << Csv.string()
                          << "' produtos\n";
    const auto Db = Temp() / "reference.db";
    std::chrono::steady_clock::duration Total{};
    for (auto _ : State) {
        State.PauseTiming();
        std::filesystem::remove(Db);
        State.ResumeTiming();
        const auto Start = std::chrono::steady_clock::now();
        const std::string Run = "sqlite3 '" + Db.string() + "' < '" + Script.string() + "'";
        if (std::system(Run.c_str()) != 0) State.SkipWithError("the sqlite3 shell failed");
        Total += std::chrono::steady_clock::now() - Start;
    }
    State.counters["to_reference"] = SqliteImportSeconds / MeanSeconds(Total, State);
    TADOConnection Check(nullptr);
    Check.SetConnectionString(u"Provider=SQLite;Data Source=" + Str(Db));
    if (QueryRows(Check, "select count(*) from produtos").at(0) != std::to_string(Products))
        State.SkipWithError("the shell imported another number of rows");
}
BENCHMARK(BM_Sqlite3ShellSchemaAndImportOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// A second "Importar" into the filled database, the question answered Yes.
void BM_ImportIntoFilledSqlite(benchmark::State& State) {
    TProgram& P = Program();
    if (!P.Loaded) P.Load();
    ResetPeak();
    for (auto _ : State) {
        State.PauseTiming();
        P.Dialogs.Answer(IDYES);
        State.ResumeTiming();
        P.Window->ImportarClick(nullptr);
    }
    ReportMemory(State);
}
BENCHMARK(BM_ImportIntoFilledSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The load path alone: 65,000 rows of 10 columns into a grid workbook on a bare form.
void BM_LoadWorkbookIntoGrid(benchmark::State& State) {
    TestSupport::EnsureHostApplication();
    const String File = Str(WideFile());
    auto* Form = new TForm(nullptr);
    auto* W = new TKivGridWorkbook(Form);
    W->SetParent(Form);
    TKivGridExcelIO IO(nullptr);
    IO.SetKivGridWorkbook(W);
    for (auto _ : State) {
        IO.XLSImport(File);
        benchmark::DoNotOptimize(W->Grid()->RowCount());
    }
    State.counters["rows"] = WideRows;
    delete Form;
}
BENCHMARK(BM_LoadWorkbookIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
// "Importar" into PostgreSQL through its ODBC driver, on a private server started for the run;
// the tables are made anew before each import, so that no question is asked.
// Imports once per iteration into tables made anew from the schema (outside the timing); the time
// and the requests the import sent are added up.
void ImportIntoFreshTables(benchmark::State& State, TProgram& P, TADOConnection& Db,
                           std::chrono::steady_clock::duration& Total, int64_t& Requests) {
    for (auto _ : State) {
        State.PauseTiming();
        Db.Execute(u"drop table if exists familias, famzonas, subfamilias, produtos");
        RunSchemaScript(Db);
        P.Window->lista->SetVisible(true);
        P.Window->Importar->SetVisible(true);
        State.ResumeTiming();
        TimedImport(*P.Window, [&] { P.Window->ImportarClick(nullptr); }, Total, Requests);
    }
}

// Runs Copy once per iteration into the emptied products table; the time it took, added up.
template <typename TCopy>
std::chrono::steady_clock::duration TimedCopies(benchmark::State& State, DataTest::TPgServer& Server, TCopy&& Copy) {
    std::chrono::steady_clock::duration Total{};
    for (auto _ : State) {
        State.PauseTiming();
        Server.RunAsSuperuser("truncate produtos");
        State.ResumeTiming();
        const auto Start = std::chrono::steady_clock::now();
        if (!Copy()) State.SkipWithError("psql failed");
        Total += std::chrono::steady_clock::now() - Start;
    }
    return Total;
}

void BM_ImportIntoPostgres(benchmark::State& State) {
    DataTest::TPgServer& Server = DataTest::TPgServer::Shared();
    if (!Server.Running()) {
        State.SkipWithError(("no PostgreSQL server: " + Server.Error()).c_str());
        return;
    }
    TProgram& P = Program();
    if (!P.Loaded) P.Load();
    TADOConnection Db(nullptr);
    Db.SetConnectionString(Server.ConnectionString());
    Db.Open();
    WriteDataLink(Temp() / "Brelmo.udl", StringToUtf8(Server.ConnectionString()));
    ResetPeak();
    std::chrono::steady_clock::duration Total{};
    int64_t Requests = 0;
    ImportIntoFreshTables(State, P, Db, Total, Requests);
    PostgresImportSeconds = MeanSeconds(Total, State);
    ReportRoundTrips(State, Requests);
    WriteDataLink(Temp() / "Brelmo.udl", "Provider=SQLite;Data Source=Brelmo.db");
    if (QueryRows(Db, "select count(*) from produtos").at(0) != std::to_string(Products))
        State.SkipWithError("the products were not imported");
    State.counters["products"] = Products;
    ReportMemory(State);
}
BENCHMARK(BM_ImportIntoPostgres)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: psql's \copy of the rows the program wrote into produtos, as CSV, into the
// emptied table (psql's start-up included).
void BM_PsqlCopyOfTheSameRows(benchmark::State& State) {
    DataTest::TPgServer& Server = DataTest::TPgServer::Shared();
    if (!Server.Running()) {
        State.SkipWithError(("no PostgreSQL server: " + Server.Error()).c_str());
        return;
    }
    const std::string Csv = (Temp() / "pg-products.csv").string();
    if (!Server.RunAsSuperuser("\\copy produtos to '" + Csv + "' csv")) {
        State.SkipWithError("run BM_ImportIntoPostgres first: its rows are the reference's input");
        return;
    }
    const auto Total =
        TimedCopies(State, Server, [&] { return Server.RunAsSuperuser("\\copy produtos from '" + Csv + "' csv"); });
    State.counters["to_reference"] = PostgresImportSeconds / MeanSeconds(Total, State);
}
BENCHMARK(BM_PsqlCopyOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same import and the same \copy over a link of 1 ms round trip (0.5 ms each way) to the
// server, as to a server elsewhere in the shop's network.
constexpr std::chrono::microseconds OneWay(500);
double LinkImportSeconds = 0;

// The server's connection string with its port replaced by Port.
String ThroughPort(const String& ConnectionString, int From, int Port) {
    return StringReplace(ConnectionString, u"PORT=" + IntToStr(From), u"PORT=" + IntToStr(Port), {});
}

void BM_ImportIntoPostgresOverA1msLink(benchmark::State& State) {
    DataTest::TPgServer& Server = DataTest::TPgServer::Shared();
    if (!Server.Running()) {
        State.SkipWithError(("no PostgreSQL server: " + Server.Error()).c_str());
        return;
    }
    AppBench::TDelayedLink Link(Server.Port(), OneWay);
    if (Link.Port() == 0) {
        State.SkipWithError("the delayed link could not be set up");
        return;
    }
    TProgram& P = Program();
    if (!P.Loaded) P.Load();
    TADOConnection Db(nullptr);
    Db.SetConnectionString(Server.ConnectionString());
    Db.Open();
    WriteDataLink(Temp() / "Brelmo.udl", StringToUtf8(ThroughPort(Server.ConnectionString(), Server.Port(), Link.Port())));
    std::chrono::steady_clock::duration Total{};
    int64_t Requests = 0;
    ImportIntoFreshTables(State, P, Db, Total, Requests);
    P.Window->cn->Close();   // before the link goes
    WriteDataLink(Temp() / "Brelmo.udl", "Provider=SQLite;Data Source=Brelmo.db");
    if (QueryRows(Db, "select count(*) from produtos").at(0) != std::to_string(Products))
        State.SkipWithError("the products were not imported");
    LinkImportSeconds = MeanSeconds(Total, State);
    ReportRoundTrips(State, Requests);
}
BENCHMARK(BM_ImportIntoPostgresOverA1msLink)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PsqlCopyOfTheSameRowsOverA1msLink(benchmark::State& State) {
    DataTest::TPgServer& Server = DataTest::TPgServer::Shared();
    const std::string Csv = (Temp() / "pg-products.csv").string();
    if (!Server.Running() || !Server.RunAsSuperuser("\\copy produtos to '" + Csv + "' csv")) {
        State.SkipWithError("run BM_ImportIntoPostgresOverA1msLink first: its rows are the reference's input");
        return;
    }
    AppBench::TDelayedLink Link(Server.Port(), OneWay);
    const std::string Copy = "psql -X -q -h 127.0.0.1 -p " + std::to_string(Link.Port()) + " -U postgres -v ON_ERROR_STOP=1 -d " +
                             StringToUtf8(DataTest::TPgServer::Database) + " -c \"\\\\copy produtos from '" + Csv +
                             "' csv\" >/dev/null 2>&1";
    const auto Total = TimedCopies(State, Server, [&] { return std::system(Copy.c_str()) == 0; });
    State.counters["to_reference"] = LinkImportSeconds / MeanSeconds(Total, State);
}
BENCHMARK(BM_PsqlCopyOfTheSameRowsOverA1msLink)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference of the same work row by row: psql runs the import's two statements for each
// product, prepared once, in one transaction, each waiting for the server's answer as the
// import's own do: the sub-family look-up, and the insert of the row the program wrote (the
// columns the import fills from the workbook; the others take their defaults, which are the
// import's constants), psql's start-up included.
void BM_PsqlLookupAndInsertPerProduct(benchmark::State& State) {
    DataTest::TPgServer& Server = DataTest::TPgServer::Shared();
    if (!Server.Running()) {
        State.SkipWithError(("no PostgreSQL server: " + Server.Error()).c_str());
        return;
    }
    TADOConnection Db(nullptr);
    Db.SetConnectionString(Server.ConnectionString());
    const std::vector<std::string> Executions = QueryRows(
        Db, "select format('execute lookup(%s); execute product(%s);', subfam, concat_ws(', ', codigo, "
            "quote_nullable(descricao), quote_nullable(descricaocurta), familia, subfam, iva, iva2, ivacompra, prodstock, "
            "quote_nullable(codbarras), codigopp, tara, fundo, letra, precovenda, pvp2, pvp3, pvp4, pvp5)) "
            "from produtos order by codigo");
    if (Executions.size() != size_t(Products)) {
        State.SkipWithError("run BM_ImportIntoPostgres first: its rows are the reference's input");
        return;
    }
    const std::string Script = (Temp() / "pg-per-product.sql").string();
    {
        std::ofstream Out(Script);
        Out << "begin;\n"
               "prepare lookup(integer) as select familia from subfamilias where codigo=$1;\n"
               "prepare product(integer, varchar, varchar, integer, integer, integer, integer, integer, integer, varchar, "
               "integer, integer, integer, integer, numeric, numeric, numeric, numeric, numeric) as "
               "insert into produtos(codigo, descricao, descricaocurta, familia, subfam, iva, iva2, ivacompra, prodstock, "
               "codbarras, codigopp, tara, fundo, letra, precovenda, pvp2, pvp3, pvp4, pvp5) "
               "values ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19);\n";
        for (const std::string& Line : Executions) Out << Line << "\n";
        Out << "commit;\n";
    }
    for (auto _ : State) {
        State.PauseTiming();
        Server.RunAsSuperuser("truncate produtos");
        State.ResumeTiming();
        if (!Server.RunScriptAsSuperuser(Script)) State.SkipWithError("psql failed");
    }
    if (QueryRows(Db, "select count(*) from produtos").at(0) != std::to_string(Products))
        State.SkipWithError("psql inserted another number of rows");
}
BENCHMARK(BM_PsqlLookupAndInsertPerProduct)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    if (!WriteWorkbooksApart()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
