// The same cases against both providers: the embedded SQLite database and a real PostgreSQL
// server reached through ODBC (psqlODBC), each chosen by a data-link file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include "DataTestSupport.h"
#include "PgServer.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ADODB.h"

using namespace DataTest;

namespace {

enum TBackend { bkSqlite, bkPostgres };

const String Quoted = u"O'Neil \"Bar\"; drop table produtos; -- :x";
const String Unicode = u"Caf\u00e9 a\u00e7\u00e3o \u20ac \u65e5\u672c \U0001F600";

class AdoBackendTest : public ::testing::TestWithParam<TBackend> {
protected:
    void SetUp() override {
        String ConnectionString;
        if (GetParam() == bkPostgres) {
            TPgServer& Pg = TPgServer::Shared();
            if (!Pg.Running()) GTEST_SKIP() << "PostgreSQL server could not be started: " << Pg.Error();
            ConnectionString = Pg.ConnectionString();
            WriteDataLink(Dir.File(u"Brelmo.udl"), ConnectionString, teUtf8);
        } else {
            WriteDataLink(Dir.File(u"Brelmo.udl"), u"Provider=SQLite;Data Source=catalogue.db;Create If Missing=True", teUtf16LeBom);
        }
        Cn = std::make_unique<TADOConnection>(nullptr);
        Cn->SetLoginPrompt(false);
        Cn->SetProvider(u"SQLOLEDB.1");
        Cn->SetConnectionString(u"FILE NAME=" + Dir.File(u"Brelmo.udl"));
        Cn->Open();
        Exec(u"drop table if exists produtos");
        Exec(u"create table produtos (codigo integer, descricao varchar(200), preco numeric(19,4), "
             u"peso double precision, criado timestamp)");
    }

    void TearDown() override {
        Q.reset();
        Cn.reset();
    }

    void Exec(const String& Sql) { Cn->Execute(Sql); }

    TADOQuery& Query(const String& Sql) {
        if (!Q) {
            Q = std::make_unique<TADOQuery>(nullptr);
            Q->SetConnection(Cn.get());
        }
        Q->Close();
        Q->SQL()->SetText(Sql);
        return *Q;
    }

    int Insert(int Codigo, const Variant& Descricao, const Variant& Preco, const Variant& Peso, const Variant& Criado) {
        TADOQuery& I = Query(u"insert into produtos (codigo, descricao, preco, peso, criado) values (:codigo, :descricao, :preco, :peso, :criado)");
        I.Parameters()->ParamByName(u"codigo")->SetValue(Codigo);
        I.Parameters()->ParamByName(u"descricao")->SetValue(Descricao);
        I.Parameters()->ParamByName(u"preco")->SetValue(Preco);
        I.Parameters()->ParamByName(u"peso")->SetValue(Peso);
        I.Parameters()->ParamByName(u"criado")->SetValue(Criado);
        return I.ExecSQL();
    }

    int Count() {
        TADOQuery& C = Query(u"select count(codigo) as nrecs from produtos");
        C.Open();
        const int N = C.FieldByName(u"nrecs")->AsInteger();
        C.Close();
        return N;
    }

    TTempFolder Dir;
    std::unique_ptr<TADOConnection> Cn;
    std::unique_ptr<TADOQuery> Q;
};

TEST_P(AdoBackendTest, InsertsWithParametersAndReadsFieldsBack) {
    const TDateTime Stamp = EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 250);
    EXPECT_EQ(Insert(1, Quoted, Currency::FromScaled(12345678), 3.25, Variant::FromDateTime(Stamp)), 1);
    EXPECT_EQ(Insert(2, Unicode, Currency::FromScaled(-1), 0.1, Variant::FromDateTime(EncodeDate(1999, 12, 31))), 1);
    EXPECT_EQ(Insert(3, Null(), Null(), Null(), Null()), 1);
    EXPECT_EQ(Insert(4, u"big", Currency::FromScaled(999999999999999LL), 1e300, Null()), 1);   // 99999999999.9999

    TADOQuery& S = Query(u"select codigo, descricao, preco, peso, criado from produtos order by codigo");
    S.Open();
    ASSERT_EQ(S.RecordCount(), 4);
    EXPECT_EQ(S.FieldCount(), 5);
    EXPECT_FALSE(S.Eof());
    EXPECT_EQ(S.FieldByName(u"CODIGO")->AsInteger(), 1);
    EXPECT_EQ(S.FieldByName(u"codigo")->DataType(), ftInteger);
    EXPECT_EQ(S.FieldByName(u"descricao")->AsString(), Quoted);
    EXPECT_EQ(S.FieldByName(u"descricao")->DataType(), ftWideString);
    EXPECT_EQ(S.FieldByName(u"preco")->AsCurrency().Scaled(), 12345678);
    EXPECT_EQ(S.FieldByName(u"preco")->DataType(), ftBCD);
    EXPECT_DOUBLE_EQ(S.FieldByName(u"peso")->AsFloat(), 3.25);
    EXPECT_EQ(S.FieldByName(u"peso")->DataType(), ftFloat);
    EXPECT_DOUBLE_EQ(S.FieldByName(u"criado")->AsDateTime(), Stamp);
    EXPECT_EQ(S.FieldByName(u"criado")->DataType(), ftDateTime);
    EXPECT_FALSE(S.FieldByName(u"criado")->IsNull());

    S.Next();
    EXPECT_EQ(S.FieldByName(u"descricao")->AsString(), Unicode);
    EXPECT_EQ(S.FieldByName(u"preco")->AsCurrency().Scaled(), -1);
    EXPECT_DOUBLE_EQ(S.FieldByName(u"peso")->AsFloat(), 0.1);
    EXPECT_DOUBLE_EQ(S.FieldByName(u"criado")->AsDateTime(), EncodeDate(1999, 12, 31));

    S.Next();
    EXPECT_EQ(S.FieldByName(u"codigo")->AsInteger(), 3);
    for (const char16_t* Name : {u"descricao", u"preco", u"peso", u"criado"}) {
        TField* F = S.FieldByName(Name);
        EXPECT_TRUE(F->IsNull()) << StringToUtf8(Name);
        EXPECT_EQ(F->AsString(), u"");
        EXPECT_EQ(F->AsInteger(), 0);
        EXPECT_EQ(F->AsCurrency().Scaled(), 0);
    }

    S.Next();
    EXPECT_EQ(S.FieldByName(u"preco")->AsCurrency().Scaled(), 999999999999999LL);
    EXPECT_DOUBLE_EQ(S.FieldByName(u"peso")->AsFloat(), 1e300);
    EXPECT_FALSE(S.Eof());
    S.Next();
    EXPECT_TRUE(S.Eof());
    EXPECT_EQ(S.FieldByName(u"codigo")->AsInteger(), 4);   // stays on the last row

    S.First();
    EXPECT_FALSE(S.Eof());
    EXPECT_EQ(S.FieldByName(u"codigo")->AsInteger(), 1);
    int Rows = 0;
    for (S.First(); !S.Eof(); S.Next()) ++Rows;
    EXPECT_EQ(Rows, 4);
}

TEST_P(AdoBackendTest, CurrencyKeepsFourDecimals) {
    const int64_t Amounts[] = {1, -1, 12500, 123456789, -123456789, 999999999999999LL, -999999999999999LL, 0};
    int Codigo = 0;
    for (int64_t Scaled : Amounts) Insert(++Codigo, u"", Currency::FromScaled(Scaled), Null(), Null());
    TADOQuery& S = Query(u"select preco from produtos order by codigo");
    S.Open();
    for (int64_t Scaled : Amounts) {
        ASSERT_FALSE(S.Eof());
        EXPECT_EQ(S.FieldByName(u"preco")->AsCurrency().Scaled(), Scaled);
        S.Next();
    }
    EXPECT_TRUE(S.Eof());
}

TEST_P(AdoBackendTest, DatesAndTimesRoundTrip) {
    Exec(u"drop table if exists agenda");
    Exec(u"create table agenda (dia date, hora time, quando timestamp)");
    const TDateTime Day = EncodeDate(2023, 12, 31);
    const TDateTime Hour = EncodeTime(23, 59, 58, 0);
    const TDateTime Stamp = EncodeDate(1900, 1, 1) + EncodeTime(0, 0, 1, 5);
    TADOQuery& I = Query(u"insert into agenda values (:dia, :hora, :quando)");
    I.Parameters()->ParamByName(u"dia")->SetValue(Variant::FromDateTime(Day));
    I.Parameters()->ParamByName(u"hora")->SetValue(Variant::FromDateTime(Hour));
    I.Parameters()->ParamByName(u"quando")->SetValue(Variant::FromDateTime(Stamp));
    EXPECT_EQ(I.ExecSQL(), 1);
    TADOQuery& S = Query(u"select dia, hora, quando from agenda where quando = :quando");
    S.Parameters()->ParamByName(u"quando")->SetValue(Variant::FromDateTime(Stamp));
    S.Open();
    ASSERT_EQ(S.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(S.FieldByName(u"dia")->AsDateTime(), Day);
    EXPECT_NEAR(S.FieldByName(u"hora")->AsDateTime() - std::floor(S.FieldByName(u"hora")->AsDateTime()), Hour, 1e-9);
    EXPECT_DOUBLE_EQ(S.FieldByName(u"quando")->AsDateTime(), Stamp);
    for (const char16_t* Name : {u"dia", u"hora", u"quando"}) EXPECT_EQ(S.FieldByName(Name)->DataType(), ftDateTime);
}

TEST_P(AdoBackendTest, ParametersFindRowsAndTextNeverBecomesSql) {
    Insert(7, Quoted, Currency(2), 1.0, Null());
    Insert(8, u"plain", Currency(3), 1.0, Null());
    TADOQuery& S = Query(u"select codigo, ':descricao' as literal from produtos where descricao = :descricao or codigo = :n");
    ASSERT_EQ(S.Parameters()->Count(), 2);
    S.Parameters()->ParamByName(u"DESCRICAO")->SetValue(Quoted);
    S.Parameters()->ParamByName(u"n")->SetValue(-1);
    S.Open();
    ASSERT_EQ(S.RecordCount(), 1);
    EXPECT_EQ(S.FieldByName(u"codigo")->AsInteger(), 7);
    EXPECT_EQ(S.FieldByName(u"literal")->AsString(), u":descricao");
    EXPECT_EQ(Count(), 2);   // the quotes and "drop table" in the text did nothing
}

TEST_P(AdoBackendTest, EmptyResultHasEofAndNullFields) {
    TADOQuery& S = Query(u"select codigo, descricao from produtos where codigo = :c");
    S.Parameters()->ParamByName(u"c")->SetValue(99);
    S.Open();
    EXPECT_TRUE(S.Eof());
    EXPECT_TRUE(S.Bof());
    EXPECT_EQ(S.RecordCount(), 0);
    EXPECT_TRUE(S.FieldByName(u"descricao")->IsNull());
    EXPECT_EQ(S.FieldByName(u"codigo")->AsInteger(), 0);
}

TEST_P(AdoBackendTest, ExecSQLCountsRows) {
    EXPECT_EQ(Query(u"create table extra (a integer)").ExecSQL(), 0);
    for (int I = 1; I <= 3; ++I) EXPECT_EQ(Insert(I, u"x", Currency(I), 1.0, Null()), 1);
    EXPECT_EQ(Query(u"update produtos set descricao = 'y' where codigo >= 2").ExecSQL(), 2);
    EXPECT_EQ(Query(u"delete from produtos where codigo = 42").ExecSQL(), 0);
    EXPECT_EQ(Query(u"delete from produtos").ExecSQL(), 3);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Cn->Execute(u"drop table extra"), 0);
}

// Every request to the database is counted once, whatever its outcome: statements run (a query
// opened, a command executed) and transactions begun and ended. Reading rows sends nothing more.
TEST_P(AdoBackendTest, RequestsToTheDatabaseAreCounted) {
    const int64_t Start = Cn->RequestsSent();
    Cn->BeginTrans();
    for (int I = 1; I <= 3; ++I) Insert(I, u"x", Currency(I), 1.0, Null());
    Cn->CommitTrans();
    EXPECT_EQ(Cn->RequestsSent() - Start, 5);
    TADOQuery& All = Query(u"select codigo from produtos order by codigo");
    All.Open();
    for (; !All.Eof(); All.Next()) {}
    All.Close();
    EXPECT_EQ(Cn->RequestsSent() - Start, 6);
    EXPECT_THROW(Cn->Execute(u"insert into nowhere values (1)"), EOleException);
    Cn->BeginTrans();
    Cn->RollbackTrans();
    EXPECT_EQ(Cn->RequestsSent() - Start, 9);
}

TEST_P(AdoBackendTest, TransactionsCommitAndRollBack) {
    EXPECT_FALSE(Cn->InTransaction());
    EXPECT_EQ(Cn->BeginTrans(), 1);
    EXPECT_TRUE(Cn->InTransaction());
    Insert(1, u"kept", Currency(1), 1.0, Null());
    Cn->CommitTrans();
    EXPECT_FALSE(Cn->InTransaction());
    EXPECT_EQ(Count(), 1);

    Cn->BeginTrans();
    Insert(2, u"dropped", Currency(1), 1.0, Null());
    Insert(3, u"dropped", Currency(1), 1.0, Null());
    EXPECT_EQ(Count(), 3);   // visible inside the transaction
    Cn->RollbackTrans();
    EXPECT_EQ(Count(), 1);

    EXPECT_THROW(Cn->CommitTrans(), EOleException);
    EXPECT_THROW(Cn->RollbackTrans(), EOleException);
    Cn->BeginTrans();
    EXPECT_THROW(Cn->BeginTrans(), EOleException);
    Insert(4, u"lost", Currency(1), 1.0, Null());
    Cn->Close();   // an unfinished transaction is rolled back
    EXPECT_FALSE(Cn->InTransaction());
    EXPECT_EQ(Count(), 1);   // the query opens the connection again
}

TEST_P(AdoBackendTest, FailedCommitLeavesNoTransactionBehind) {
    if (GetParam() == bkSqlite) Exec(u"pragma foreign_keys = on");
    Exec(u"drop table if exists sub");
    Exec(u"drop table if exists fam");
    Exec(u"create table fam (id integer primary key)");
    Exec(u"create table sub (fam integer references fam (id) deferrable initially deferred)");
    Cn->BeginTrans();
    Exec(u"insert into sub values (99)");   // checked only at commit
    EXPECT_THROW(Cn->CommitTrans(), EOleException);
    EXPECT_FALSE(Cn->InTransaction());
    Insert(1, u"after", Currency(1), 1.0, Null());   // runs in auto-commit mode again
    Q.reset();
    Cn->Close();
    Cn->Open();
    EXPECT_EQ(Count(), 1);
    TADOQuery& S = Query(u"select count(*) as n from sub");
    S.Open();
    EXPECT_EQ(S.FieldByName(u"n")->AsInteger(), 0);
}

TEST_P(AdoBackendTest, AFailedStatementIsUndoneAloneOrEndsTheTransactionWithoutStatementRollback) {
    Exec(u"drop table if exists uniq");
    Exec(u"create table uniq (a integer primary key)");
    auto Rows = [&] {
        TADOQuery& S = Query(u"select count(*) as n from uniq");
        S.Open();
        return S.FieldByName(u"n")->AsInteger();
    };
    // By default the transaction goes on after a failed statement and keeps the others.
    Cn->BeginTrans();
    Exec(u"insert into uniq values (1)");
    EXPECT_THROW(Exec(u"insert into uniq values (1)"), EOleException);
    Exec(u"insert into uniq values (2)");
    Cn->CommitTrans();
    EXPECT_EQ(Rows(), 2);

    EXPECT_THROW(Cn->SetStatementRollback(false), EADOError);   // a connect-time choice
    Q.reset();
    Cn->Close();
    Cn->SetStatementRollback(false);
    Cn->Open();
    Cn->BeginTrans();
    Exec(u"insert into uniq values (3)");
    EXPECT_THROW(Exec(u"insert into uniq values (1)"), EOleException);
    // PostgreSQL gives the transaction up at once: no savepoint guarded the statement.
    if (GetParam() == bkPostgres) {
        EXPECT_THROW(Exec(u"insert into uniq values (4)"), EOleException);
    }
    // Committing cannot keep half a transaction, nor say it did.
    EXPECT_THROW(Cn->CommitTrans(), EOleException);
    EXPECT_FALSE(Cn->InTransaction());
    EXPECT_EQ(Rows(), 2);

    Cn->BeginTrans();
    Exec(u"insert into uniq values (3)");
    EXPECT_THROW(Query(u"select a from no_such_table").Open(), EOleException);
    Cn->RollbackTrans();
    EXPECT_EQ(Rows(), 2);

    // A failure outside a transaction, or in an earlier one, does not touch the next.
    EXPECT_THROW(Exec(u"insert into uniq values (1)"), EOleException);
    Cn->BeginTrans();
    Exec(u"insert into uniq values (3)");
    Cn->CommitTrans();
    EXPECT_EQ(Rows(), 3);
}

// The driver's rollback level written in the data-link file stands, whatever the caller asks.
TEST(AdoPostgresTest, TheRollbackLevelTheDataLinkSetsStands) {
    TPgServer& Pg = TPgServer::Shared();
    if (!Pg.Running()) GTEST_SKIP() << "PostgreSQL server could not be started: " << Pg.Error();
    TTempFolder Dir;
    WriteDataLink(Dir.File(u"Brelmo.udl"), Pg.ConnectionString() + u";Protocol=7.4-2", teUtf8);
    TADOConnection Cn(nullptr);
    Cn.SetConnectionString(u"FILE NAME=" + Dir.File(u"Brelmo.udl"));
    Cn.SetStatementRollback(false);
    Cn.Execute(u"drop table if exists uniq");
    Cn.Execute(u"create table uniq (a integer primary key)");
    Cn.BeginTrans();
    Cn.Execute(u"insert into uniq values (1)");
    EXPECT_THROW(Cn.Execute(u"insert into uniq values (1)"), EOleException);
    EXPECT_NO_THROW(Cn.Execute(u"insert into uniq values (2)"));   // the driver undid the failed statement alone
    Cn.RollbackTrans();
}

TEST_P(AdoBackendTest, PreparedStatementRunsManyTimes) {
    TADOQuery& I = Query(u"insert into produtos (codigo, descricao, preco) values (:codigo, :descricao, :preco)");
    I.SetPrepared(true);
    EXPECT_TRUE(I.Prepared());
    for (int K = 1; K <= 50; ++K) {
        I.Parameters()->ParamByName(u"codigo")->SetValue(K);
        I.Parameters()->ParamByName(u"descricao")->SetValue(u"item " + IntToStr(K));
        I.Parameters()->ParamByName(u"preco")->SetValue(Currency::FromScaled(K * 10001));
        ASSERT_EQ(I.ExecSQL(), 1);
    }
    TADOQuery& S = Query(u"select sum(codigo) as s, count(*) as n, max(descricao) as m from produtos where preco > :p");
    S.Parameters()->ParamByName(u"p")->SetValue(Currency::FromScaled(250050));   // 25.005
    S.Open();
    EXPECT_EQ(S.FieldByName(u"n")->AsInteger(), 25);
    EXPECT_EQ(S.FieldByName(u"s")->AsInteger(), 26 + 27 + 28 + 29 + 30 + 31 + 32 + 33 + 34 + 35 + 36 + 37 + 38 + 39 + 40 + 41 + 42 + 43 + 44 + 45 + 46 + 47 + 48 + 49 + 50);
    EXPECT_EQ(S.FieldByName(u"m")->AsString(), u"item 50");
}

TEST_P(AdoBackendTest, DatabaseErrorsCarryTheDatabasesMessage) {
    try {
        Query(u"select * from no_such_table").Open();
        ADD_FAILURE() << "no exception";
    } catch (const EOleException& E) {
        EXPECT_NE(E.Message().find(u"no_such_table"), String::npos) << E.what();
    }
    EXPECT_FALSE(Q->Active());
    EXPECT_THROW(Query(u"delete from produtos").Open(), EADOError);
    TADOQuery& S = Query(u"select codigo from produtos");
    EXPECT_THROW(S.Parameters()->ParamByName(u"missing"), EADOError);
    S.Open();
    EXPECT_THROW(S.FieldByName(u"missing"), EDatabaseError);
    EXPECT_EQ(S.FindField(u"missing"), nullptr);
    S.Close();
    EXPECT_THROW(S.FieldByName(u"codigo"), EDatabaseError);   // no fields on a closed set
}

INSTANTIATE_TEST_SUITE_P(Providers, AdoBackendTest, ::testing::Values(bkSqlite, bkPostgres),
                         [](const ::testing::TestParamInfo<TBackend>& Info) { return Info.param == bkSqlite ? "SQLite" : "PostgreSQL"; });

}  // namespace
