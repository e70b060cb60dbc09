// The two patterns of the catalogue import on each database: 10,000 look-ups through one
// parameterised query opened again and again, and 10,000 parameterised inserts in one
// transaction; with the bulk loaders of the same rows as references in the same run (SQLite's
// command-line ".import" of a CSV file; psql's "\copy" and one multi-row INSERT).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include "../PgServer.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ADODB.h"

namespace {

constexpr int Rows = 10000;
const String CreateTable = u"create table produtos (codigo integer, descricao varchar(60), familia integer, preco numeric(19,4))";

// A temporary folder for the run, removed at exit.
const std::string& Folder() {
    static const std::string Path = [] {
        std::string P = (std::filesystem::temp_directory_path() / "vcl-import-bench-XXXXXX").string();
        if (!mkdtemp(P.data())) return std::string();
        std::atexit([] { std::error_code Ec; std::filesystem::remove_all(Folder(), Ec); });
        return P;
    }();
    return Path;
}

std::string Quote(const std::string& S) {
    std::string R = "'";
    for (char C : S) R += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return R + "'";
}

// Row I as the import writes it.
std::string CsvRow(int I) { return std::to_string(I) + ",Produto " + std::to_string(I) + "," + std::to_string(I % 50) + "," + std::to_string(I) + ".125\n"; }

std::string CsvFile() {
    const std::string File = Folder() + "/rows.csv";
    if (!std::filesystem::exists(File)) {
        std::ofstream Out(File);
        for (int I = 0; I < Rows; ++I) Out << CsvRow(I);
    }
    return File;
}

std::string MultiRowInsertFile() {
    const std::string File = Folder() + "/rows.sql";
    if (!std::filesystem::exists(File)) {
        std::ofstream Out(File);
        Out << "insert into produtos (codigo, descricao, familia, preco) values\n";
        for (int I = 0; I < Rows; ++I)
            Out << (I ? ",\n" : "") << "(" << I << ",'Produto " << I << "'," << I % 50 << "," << I << ".125)";
        Out << ";\n";
    }
    return File;
}

bool Run(const std::string& Command) { return std::system((Command + " >/dev/null 2>&1").c_str()) == 0; }

// --- the connection under test -------------------------------------------------------------

enum TDb { dbSqlite, dbPostgres };

String ConnectionStringOf(TDb Db, int Run, const String& Extra = String()) {
    if (Db == dbPostgres) return DataTest::TPgServer::Shared().ConnectionString() + Extra;
    return u"Provider=SQLite;Data Source=" + Utf8ToString(Folder()) + u"/ado" + IntToStr(Run) + u".db;Create If Missing=True";
}

bool Ready(TDb Db, benchmark::State& State) {
    if (Folder().empty()) { State.SkipWithError("no temporary folder"); return false; }
    if (Db == dbPostgres && !DataTest::TPgServer::Shared().Running()) {
        State.SkipWithError(("PostgreSQL server: " + DataTest::TPgServer::Shared().Error()).c_str());
        return false;
    }
    return true;
}

void FreshTable(TADOConnection& Cn) {
    Cn.Execute(u"drop table if exists produtos");
    Cn.Execute(CreateTable);
}

// Extra: keys added to the connection string.
void InsertsInOneTransaction(benchmark::State& State, TDb Db, const char16_t* Extra) {
    if (!Ready(Db, State)) return;
    int RunNo = 0;
    for (auto _ : State) {
        State.PauseTiming();
        TADOConnection Cn(nullptr);
        Cn.SetConnectionString(ConnectionStringOf(Db, ++RunNo, Extra));
        FreshTable(Cn);
        TADOQuery Q(nullptr);
        Q.SetConnection(&Cn);
        Q.SQL()->SetText(u"insert into produtos (codigo, descricao, familia, preco) values (:codigo, :descricao, :familia, :preco)");
        TParameter* Codigo = Q.Parameters()->ParamByName(u"codigo");
        TParameter* Descricao = Q.Parameters()->ParamByName(u"descricao");
        TParameter* Familia = Q.Parameters()->ParamByName(u"familia");
        TParameter* Preco = Q.Parameters()->ParamByName(u"preco");
        State.ResumeTiming();
        Cn.BeginTrans();
        for (int I = 0; I < Rows; ++I) {
            Codigo->SetValue(I);
            Descricao->SetValue(u"Produto " + IntToStr(I));
            Familia->SetValue(I % 50);
            Preco->SetValue(Currency::FromScaled(I * 10000LL + 1250));
            Q.ExecSQL();
        }
        Cn.CommitTrans();
    }
    State.counters["rows/s"] = benchmark::Counter(static_cast<double>(State.iterations()) * Rows, benchmark::Counter::kIsRate);
}

void LookUpsThroughOneQuery(benchmark::State& State, TDb Db) {
    if (!Ready(Db, State)) return;
    TADOConnection Cn(nullptr);
    Cn.SetConnectionString(ConnectionStringOf(Db, 0));
    Cn.Execute(u"drop table if exists subfamilias");
    Cn.Execute(u"create table subfamilias (codigo integer primary key, familia integer)");
    Cn.BeginTrans();
    {
        TADOQuery Fill(nullptr);
        Fill.SetConnection(&Cn);
        Fill.SQL()->SetText(u"insert into subfamilias values (:c, :f)");
        for (int I = 0; I < Rows; ++I) {
            Fill.Parameters()->Items(0)->SetValue(I);
            Fill.Parameters()->Items(1)->SetValue(I % 50);
            Fill.ExecSQL();
        }
    }
    Cn.CommitTrans();
    TADOQuery Q(nullptr);
    Q.SetConnection(&Cn);
    Q.SQL()->SetText(u"select familia from subfamilias where codigo=:codigo");
    TParameter* Codigo = Q.Parameters()->ParamByName(u"codigo");
    int64_t Sum = 0;
    for (auto _ : State) {
        for (int I = 0; I < Rows; ++I) {
            Codigo->SetValue((I * 7919) % (Rows + Rows / 10));   // one in eleven is not there
            Q.Open();
            Sum += StrToIntDef(Q.FieldByName(u"familia")->AsString(), 1);
            Q.Close();
        }
    }
    benchmark::DoNotOptimize(Sum);
    State.counters["look-ups/s"] = benchmark::Counter(static_cast<double>(State.iterations()) * Rows, benchmark::Counter::kIsRate);
}

std::string Psql() {
    const DataTest::TPgServer& Pg = DataTest::TPgServer::Shared();
    return "PGPASSWORD=" + Quote(StringToUtf8(DataTest::TPgServer::Password)) + " psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p " +
           std::to_string(Pg.Port()) + " -U " + StringToUtf8(DataTest::TPgServer::Role) + " -d " + StringToUtf8(DataTest::TPgServer::Database);
}

// What starting the tool costs alone, to tell it from the loading in the figures above.
void SqliteStartOnly(benchmark::State& State) {
    if (!Ready(dbSqlite, State)) return;
    const std::string Db = Folder() + "/empty.db";
    for (auto _ : State) {
        const auto Start = std::chrono::steady_clock::now();
        if (!Run("sqlite3 " + Quote(Db) + " 'select 1'")) { State.SkipWithError("sqlite3 failed"); return; }
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    }
}

void PsqlStartOnly(benchmark::State& State) {
    if (!Ready(dbPostgres, State)) return;
    for (auto _ : State) {
        const auto Start = std::chrono::steady_clock::now();
        if (!Run(Psql() + " -c 'select 1'")) { State.SkipWithError("psql failed"); return; }
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    }
}

void PostgresReference(benchmark::State& State, bool Copy) {
    if (!Ready(dbPostgres, State)) return;
    const std::string Source = Copy ? CsvFile() : MultiRowInsertFile();
    const std::string Load = Copy ? Psql() + " -c " + Quote("\\copy produtos from '" + Source + "' csv") : Psql() + " -f " + Quote(Source);
    for (auto _ : State) {
        if (!Run(Psql() + " -c " + Quote("drop table if exists produtos; " + StringToUtf8(CreateTable)))) {
            State.SkipWithError("psql failed");
            return;
        }
        const auto Start = std::chrono::steady_clock::now();
        if (!Run(Load)) { State.SkipWithError("psql failed"); return; }
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    }
    State.counters["rows/s"] = benchmark::Counter(static_cast<double>(State.iterations()) * Rows, benchmark::Counter::kIsRate);
}

// --- the references, timed by hand around the tools (each run starts the tool) --------------

void SqliteDotImport(benchmark::State& State) {
    if (!Ready(dbSqlite, State)) return;
    const std::string Csv = CsvFile();
    int RunNo = 0;
    for (auto _ : State) {
        const std::string Db = Folder() + "/cli" + std::to_string(++RunNo) + ".db";
        if (!Run("sqlite3 " + Quote(Db) + " " + Quote(StringToUtf8(CreateTable)))) { State.SkipWithError("sqlite3 failed"); return; }
        const auto Start = std::chrono::steady_clock::now();
        if (!Run("sqlite3 " + Quote(Db) + " '.mode csv' " + Quote(".import " + Csv + " produtos"))) { State.SkipWithError("sqlite3 failed"); return; }
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    }
    State.counters["rows/s"] = benchmark::Counter(static_cast<double>(State.iterations()) * Rows, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(InsertsInOneTransaction, SQLite, dbSqlite, u"")->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(SqliteDotImport)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(SqliteStartOnly)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK_CAPTURE(LookUpsThroughOneQuery, SQLite, dbSqlite)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK_CAPTURE(InsertsInOneTransaction, PostgreSQL, dbPostgres, u"")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
// psqlODBC keeps every statement of a transaction behind a savepoint of its own unless the
// data-link file asks for rollback of the whole transaction on an error.
BENCHMARK_CAPTURE(InsertsInOneTransaction, PostgreSQLTransactionRollback, dbPostgres, u";Protocol=7.4-1")
    ->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(PostgresReference, PsqlCopy, true)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK_CAPTURE(PostgresReference, PsqlMultiRowInsert, false)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(PsqlStartOnly)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK_CAPTURE(LookUpsThroughOneQuery, PostgreSQL, dbPostgres)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
