#include <gtest/gtest.h>

#include "host/vcl/data/Provider.h"
#include "host/vcl/data/SqliteProvider.h"

using namespace Data;

TEST(ProviderTest, ProviderNamesChooseTheBackEnd) {
    struct Case { const char16_t* Name; TProviderKind Kind; };
    for (const Case& C : {Case{u"SQLite", pkSqlite}, Case{u"sqlite.3", pkSqlite}, Case{u"SQLOLEDB.1", pkSqlServer},
                          Case{u"SQLNCLI11", pkSqlServer}, Case{u"sqlncli", pkSqlServer}, Case{u"MSOLEDBSQL19", pkSqlServer},
                          Case{u"MSDASQL.1", pkOdbc}, Case{u"", pkUnknown}, Case{u"NoSuch.Provider", pkUnknown}}) {
        EXPECT_EQ(ProviderKindOf(C.Name), C.Kind) << StringToUtf8(C.Name);
    }
}

TEST(ProviderTest, SqlServerNamesMapToTheFreeTdsDriver) {
    struct Case { const char16_t* Connection; const char16_t* Odbc; };
    const Case Cases[] = {
        {u"Provider=SQLOLEDB.1;Data Source=srv\\SQLEXPRESS;Initial Catalog=Brelmo;User ID=sa;Password=\"p;w\"",
         u"DRIVER=FreeTDS;SERVER=srv\\SQLEXPRESS;DATABASE=Brelmo;UID=sa;PWD={p;w};ClientCharset=UTF-8;connect timeout=15;"},
        {u"Provider=SQLNCLI11;Data Source=tcp:db.local,1433;Initial Catalog=x;Integrated Security=SSPI;Password=ignored",
         u"DRIVER=FreeTDS;SERVER=db.local,1433;DATABASE=x;Trusted_Connection=Yes;ClientCharset=UTF-8;connect timeout=15;"},
        {u"Provider=MSOLEDBSQL;Data Source=(local)\\inst;Connect Timeout=3",
         u"DRIVER=FreeTDS;SERVER=localhost\\inst;ClientCharset=UTF-8;connect timeout=3;"},
        {u"Provider=SQLOLEDB;Data Source=.;Connect Timeout=0", u"DRIVER=FreeTDS;SERVER=localhost;ClientCharset=UTF-8;"},
        // The network address is where the server is reached; the other keys the driver knows pass on.
        {u"Provider=SQLOLEDB.1;Data Source=BRELMO;Network Address=10.0.0.5,1433;Network Library=DBMSSOCN;Initial Catalog=Brelmo;"
         u"Application Name=Importer;Workstation ID=CAIXA1;Packet Size=4096;Use Encryption for Data=True;Connect Timeout=5",
         u"DRIVER=FreeTDS;SERVER=10.0.0.5,1433;DATABASE=Brelmo;APP=Importer;WSID=CAIXA1;PacketSize=4096;Encryption=require;"
         u"ClientCharset=UTF-8;connect timeout=5;"},
    };
    for (const Case& C : Cases) {
        const TConnectionParams P = TConnectionParams::Parse(C.Connection);
        EXPECT_EQ(OdbcTargetFor(pkSqlServer, P).ConnectionString, C.Odbc) << StringToUtf8(C.Connection);
    }
    EXPECT_EQ(OdbcTargetFor(pkSqlServer, TConnectionParams::Parse(Cases[2].Connection)).TimeoutSeconds, 3);
    EXPECT_EQ(OdbcTargetFor(pkSqlServer, TConnectionParams::Parse(Cases[0].Connection), 7).TimeoutSeconds, 7);
    EXPECT_EQ(OdbcTargetFor(pkSqlServer, TConnectionParams::Parse(u"Connect Timeout=soon"), 7).TimeoutSeconds, 7);
}

TEST(ProviderTest, MsdasqlPassesDataSourcesThrough) {
    struct Case { const char16_t* Connection; const char16_t* Odbc; };
    const Case Cases[] = {
        {u"Provider=MSDASQL;Extended Properties=\"DRIVER={PostgreSQL Unicode};SERVER=h;DATABASE=d\";User ID=u;Password=s3",
         u"DRIVER={PostgreSQL Unicode};SERVER=h;DATABASE=d;UID=u;PWD=s3;"},
        {u"Provider=MSDASQL;Extended Properties=\"DSN=loja;UID=a;PWD=b;\";User ID=u;Password=s3", u"DSN=loja;UID=a;PWD=b;"},
        {u"Provider=MSDASQL;Data Source=loja;User ID=u", u"DSN=loja;UID=u;"},
        {u"Provider=MSDASQL;DSN=loja", u"DSN=loja;"},
        // ODBC keys written at the top level go to the driver; OLE DB names are mapped.
        {u"Provider=MSDASQL.1;Persist Security Info=False;Driver={PostgreSQL Unicode};Server=h;Port=5433;Database=d;"
         u"User ID=u;Password=\"p;w\";Connect Timeout=4;Mode=ReadWrite",
         u"Driver={PostgreSQL Unicode};Server=h;Port=5433;Database=d;UID=u;PWD={p;w};"},
        {u"Provider=MSDASQL;Data Source=loja;Initial Catalog=d;SSLmode=disable", u"DSN=loja;SSLmode=disable;DATABASE=d;"},
        {u"Provider=MSDASQL;Extended Properties=\"DSN=loja;DATABASE=a\";Initial Catalog=b;Port=1", u"DSN=loja;DATABASE=a;Port=1;"},
        {u"Provider=MSDASQL;Driver={FreeTDS};Server=s;Connect Timeout=2", u"Driver={FreeTDS};Server=s;connect timeout=2;"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(OdbcTargetFor(pkOdbc, TConnectionParams::Parse(C.Connection)).ConnectionString, C.Odbc) << StringToUtf8(C.Connection);
    EXPECT_EQ(OdbcTargetFor(pkOdbc, TConnectionParams::Parse(Cases[4].Connection)).TimeoutSeconds, 4);
}

TEST(ProviderTest, WithoutStatementRollbackThePostgresDriverSetsNoSavepointsUnlessTheStringSaysSo) {
    struct Case { const char16_t* Connection; const char16_t* Odbc; };
    const Case Cases[] = {
        {u"Provider=MSDASQL;Extended Properties=\"DRIVER={PostgreSQL Unicode};SERVER=h\"",
         u"DRIVER={PostgreSQL Unicode};SERVER=h;Protocol=7.4-0;"},
        {u"Provider=MSDASQL;Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so;Server=h",
         u"Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so;Server=h;Protocol=7.4-0;"},
        // What the user wrote stands: the option, its short name, or the set of recommended values.
        {u"Provider=MSDASQL;Extended Properties=\"DRIVER={PostgreSQL ANSI};Protocol=7.4-2\"", u"DRIVER={PostgreSQL ANSI};Protocol=7.4-2;"},
        {u"Provider=MSDASQL;Driver={PostgreSQL Unicode};A1=7.4", u"Driver={PostgreSQL Unicode};A1=7.4;"},
        {u"Provider=MSDASQL;Driver={PostgreSQL Unicode};CX=1c305008b", u"Driver={PostgreSQL Unicode};CX=1c305008b;"},
        // Other drivers, and data sources whose driver the string does not name, get nothing.
        {u"Provider=MSDASQL;DSN=loja", u"DSN=loja;"},
        {u"Provider=MSDASQL;Driver={FreeTDS};Server=s;Connect Timeout=0", u"Driver={FreeTDS};Server=s;"},
    };
    for (const Case& C : Cases) {
        const TConnectionParams P = TConnectionParams::Parse(C.Connection);
        EXPECT_EQ(OdbcTargetFor(pkOdbc, P, 15, false).ConnectionString, C.Odbc) << StringToUtf8(C.Connection);
    }
    EXPECT_EQ(OdbcTargetFor(pkOdbc, TConnectionParams::Parse(Cases[0].Connection)).ConnectionString,
              u"DRIVER={PostgreSQL Unicode};SERVER=h;");
    EXPECT_EQ(OdbcTargetFor(pkSqlServer, TConnectionParams::Parse(u"Provider=SQLOLEDB;Data Source=s;Connect Timeout=0"), 15, false).ConnectionString,
              u"DRIVER=FreeTDS;SERVER=s;ClientCharset=UTF-8;");
}

TEST(ProviderTest, SqliteDeclaredTypesGiveColumnKinds) {
    struct Case { const char16_t* Declared; TColumnKind Kind; };
    for (const Case& C : {Case{u"INTEGER", ckInteger}, Case{u"bigint", ckLargeInt}, Case{u"VARCHAR(40)", ckText},
                          Case{u"text", ckText}, Case{u"NUMERIC(19,4)", ckCurrency}, Case{u"decimal(10, 2)", ckCurrency},
                          Case{u"NUMERIC(20,6)", ckFloat}, Case{u"MONEY", ckCurrency}, Case{u"double precision", ckFloat},
                          Case{u"REAL", ckFloat}, Case{u"DATETIME", ckDateTime}, Case{u"timestamp", ckDateTime},
                          Case{u"date", ckDateTime}, Case{u"BOOLEAN", ckBoolean}, Case{u"BLOB", ckBinary}, Case{u"", ckUnknown}}) {
        EXPECT_EQ(SqliteColumnKind(C.Declared), C.Kind) << StringToUtf8(C.Declared);
    }
}

TEST(ProviderTest, SqliteStatementsRunOneAtATimeAndReportCounts) {
    auto Db = OpenSqlite(u":memory:", true);
    Db->Prepare(u"create table t (a integer, b text)")->Execute({});
    auto Insert = Db->Prepare(u"insert into t values (?, ?)");
    EXPECT_EQ(Insert->Execute({Variant(1), Variant(u"x")}), 1);
    EXPECT_EQ(Insert->Execute({Variant(2), Null()}), 1);
    EXPECT_THROW(Insert->Execute({Variant(3)}), EOleException);
    EXPECT_THROW(Db->Prepare(u"delete from t; drop table t"), EOleException);
    EXPECT_NO_THROW(Db->Prepare(u"select 1; -- trailing comment"));
    EXPECT_THROW(Db->Prepare(u"  "), EOleException);
    auto Select = Db->Prepare(u"select a, b, a * 1.5 as c, null as d from t order by a");
    EXPECT_EQ(Select->Execute({}), 0);
    ASSERT_EQ(Select->Columns().size(), 4u);
    EXPECT_EQ(Select->Columns()[2].Kind, ckFloat);
    EXPECT_EQ(Select->Columns()[3].Kind, ckUnknown);
    std::vector<Variant> Row;
    ASSERT_TRUE(Select->Fetch(Row));
    EXPECT_EQ(Row[0].AsInteger(), 1);
    EXPECT_EQ(Row[1].AsString(), u"x");
    EXPECT_DOUBLE_EQ(Row[2].AsDouble(), 1.5);
    EXPECT_TRUE(Row[3].IsNull());
    ASSERT_TRUE(Select->Fetch(Row));
    EXPECT_TRUE(Row[1].IsNull());
    EXPECT_FALSE(Select->Fetch(Row));
    // A second run starts from the top again.
    Select->Execute({});
    ASSERT_TRUE(Select->Fetch(Row));
    EXPECT_EQ(Row[0].AsInteger(), 1);
}

TEST(ProviderTest, SqliteReadsDatesWrittenAsTextOrDayNumbers) {
    auto Db = OpenSqlite(u":memory:", true);
    Db->Prepare(u"create table t (d datetime)")->Execute({});
    auto Insert = Db->Prepare(u"insert into t values (?)");
    Insert->Execute({Variant::FromDateTime(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999))});
    Db->Prepare(u"insert into t values (julianday('2000-01-01 12:00:00'))")->Execute({});
    auto Select = Db->Prepare(u"select d, typeof(d) as t from t order by rowid");
    Select->Execute({});
    std::vector<Variant> Row;
    ASSERT_TRUE(Select->Fetch(Row));
    EXPECT_EQ(Row[1].AsString(), u"text");
    EXPECT_EQ(Row[0].VType(), varDate);
    EXPECT_DOUBLE_EQ(Row[0].AsDateTime(), EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999));
    ASSERT_TRUE(Select->Fetch(Row));
    EXPECT_NEAR(Row[0].AsDateTime(), EncodeDate(2000, 1, 1) + 0.5, 1e-9);
}

TEST(ProviderTest, SqliteStatementRunsAgainHoweverItsLastRunEnded) {
    auto Db = OpenSqlite(u":memory:", true);
    Db->Prepare(u"create table t (a integer)")->Execute({});
    auto Insert = Db->Prepare(u"insert into t values (?)");
    for (int A : {1, 2, 3}) EXPECT_EQ(Insert->Execute({Variant(A)}), 1);
    auto Select = Db->Prepare(u"select a from t where a >= ? order by a");
    std::vector<Variant> Row;
    // Read to the end, empty, stopped after one row, closed at once: each run gives its own rows.
    Select->Execute({Variant(2)});
    while (Select->Fetch(Row)) {}
    Select->Execute({Variant(9)});
    EXPECT_FALSE(Select->Fetch(Row));
    EXPECT_FALSE(Select->Fetch(Row));   // an ended result stays ended
    Select->Execute({Variant(1)});
    ASSERT_TRUE(Select->Fetch(Row));
    EXPECT_EQ(Row[0].AsInteger(), 1);
    Select->Execute({Variant(3)});
    Select->CloseResult();
    Select->Execute({Variant(2)});
    ASSERT_TRUE(Select->Fetch(Row));
    EXPECT_EQ(Row[0].AsInteger(), 2);
    ASSERT_TRUE(Select->Fetch(Row));
    EXPECT_EQ(Row[0].AsInteger(), 3);
    EXPECT_FALSE(Select->Fetch(Row));
}
