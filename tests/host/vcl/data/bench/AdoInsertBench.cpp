// Inserting rows through one prepared, parameterised statement in one transaction on SQLite.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <filesystem>
#include "host/rtl/Strings.h"
#include "host/vcl/ADODB.h"

namespace {

constexpr int Rows = 100000;

void InsertPreparedInOneTransaction(benchmark::State& State) {
    std::string Folder = (std::filesystem::temp_directory_path() / "vcl-bench-XXXXXX").string();
    if (!mkdtemp(Folder.data())) {
        State.SkipWithError("cannot make a temporary folder");
        return;
    }
    int Run = 0;
    for (auto _ : State) {
        State.PauseTiming();
        TADOConnection Cn(nullptr);
        Cn.SetConnectionString(u"Provider=SQLite;Data Source=" + Utf8ToString(Folder) + u"/bench" + IntToStr(++Run) + u".db;Create If Missing=True");
        Cn.Execute(u"create table produtos (codigo integer, descricao varchar(60), familia integer, preco numeric(19,4), peso double precision)");
        TADOQuery Q(nullptr);
        Q.SetConnection(&Cn);
        Q.SQL()->SetText(u"insert into produtos (codigo, descricao, familia, preco, peso) values (:codigo, :descricao, :familia, :preco, :peso)");
        TParameter* Codigo = Q.Parameters()->ParamByName(u"codigo");
        TParameter* Descricao = Q.Parameters()->ParamByName(u"descricao");
        TParameter* Familia = Q.Parameters()->ParamByName(u"familia");
        TParameter* Preco = Q.Parameters()->ParamByName(u"preco");
        TParameter* Peso = Q.Parameters()->ParamByName(u"peso");
        State.ResumeTiming();

        Q.SetPrepared(true);
        Cn.BeginTrans();
        for (int I = 0; I < Rows; ++I) {
            Codigo->SetValue(I);
            Descricao->SetValue(u"Produto " + IntToStr(I));
            Familia->SetValue(I % 50);
            Preco->SetValue(Currency::FromScaled(I * 125LL));
            Peso->SetValue(I * 0.001);
            Q.ExecSQL();
        }
        Cn.CommitTrans();
    }
    std::filesystem::remove_all(Folder);
    State.SetItemsProcessed(State.iterations() * Rows);
    State.counters["rows/s"] = benchmark::Counter(static_cast<double>(State.iterations()) * Rows, benchmark::Counter::kIsRate);
}

BENCHMARK(InsertPreparedInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
