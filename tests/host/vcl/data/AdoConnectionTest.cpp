// The connection: data-link files, provider choice, failures that never show a password, and the
// life of queries on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include "DataTestSupport.h"
#include "PgServer.h"
#include "host/vcl/ADODB.h"

using namespace DataTest;

namespace {

const String Secret = u"S3cr3t-Pw;42";

// The message of the EOleException Fn raises; fails the test when it raises none.
template <typename Fn>
String OleFailure(Fn&& F) {
    try {
        F();
    } catch (const EOleException& E) {
        return E.Message();
    }
    ADD_FAILURE() << "no EOleException";
    return String();
}

class AdoConnectionTest : public ::testing::Test {
protected:
    // A connection through a data-link file holding Connection.
    std::unique_ptr<TADOConnection> Linked(const String& Connection, TTextEncoding Encoding = teUtf16LeBom,
                                           const String& Name = u"Brelmo.udl") {
        WriteDataLink(Dir.File(Name), Connection, Encoding);
        auto Cn = std::make_unique<TADOConnection>(nullptr);
        Cn->SetLoginPrompt(false);
        Cn->SetConnectionString(u"FILE NAME=" + Dir.File(Name));
        return Cn;
    }

    static int CountRows(TADOConnection* Cn, const String& Table) {
        TADOQuery Q(nullptr);
        Q.SetConnection(Cn);
        Q.SQL()->SetText(u"select count(*) as n from " + Table);
        Q.Open();
        return Q.FieldByName(u"n")->AsInteger();
    }

    TTempFolder Dir;
};

TEST_F(AdoConnectionTest, SqliteDatabaseLiesNextToTheDataLinkFile) {
    std::filesystem::create_directory(StringToUtf8(Dir.File(u"db")));
    for (TTextEncoding E : {teUtf16LeBom, teUtf8Bom, teUtf8}) {
        auto Cn = Linked(u"Provider=SQLite;Data Source=db\\catalogue.db;Create If Missing=yes", E);
        Cn->SetProvider(u"SQLOLEDB.1");
        EXPECT_FALSE(Cn->Connected());
        Cn->Open();
        EXPECT_TRUE(Cn->Connected());
        EXPECT_EQ(Cn->Provider(), u"SQLite");
        Cn->Execute(u"create table if not exists t (a integer)");
        EXPECT_EQ(Cn->Execute(u"insert into t values (1)"), 1);
    }
    EXPECT_TRUE(std::filesystem::exists(StringToUtf8(Dir.File(u"db/catalogue.db"))));
    auto Cn = Linked(u"Provider=SQLite;Data Source=DB\\CATALOGUE.DB");   // found without regard to case
    EXPECT_EQ(CountRows(Cn.get(), u"t"), 3);
    EXPECT_TRUE(Cn->Connected());   // the query opened it
}

TEST_F(AdoConnectionTest, DataLinkNameIsMatchedWithoutLetterCase) {
    WriteDataLink(Dir.File(u"Brelmo.udl"), u"Provider=SQLite;Data Source=x.db;Create If Missing=1");
    const auto Old = std::filesystem::current_path();
    std::filesystem::current_path(StringToUtf8(Dir.Path()));
    TADOConnection Cn(nullptr);
    Cn.SetConnectionString(u"FILE NAME=.\\Brelmo.UDL");
    EXPECT_NO_THROW(Cn.Open());
    Cn.Close();
    std::filesystem::current_path(Old);
    EXPECT_TRUE(std::filesystem::exists(StringToUtf8(Dir.File(u"x.db"))));
}

TEST_F(AdoConnectionTest, FailuresAreClearAndShowNoPassword) {
    WriteBytes(Dir.File(u"broken.udl"), "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\nPassword=\"" +
                                            StringToUtf8(Secret) + "\";Provider=SQLite;Data Source=\"x.db\r\n");
    WriteBytes(Dir.File(u"nosection.udl"), "Provider=SQLite;Password=" + StringToUtf8(Secret) + "\r\n");
    WriteDataLink(Dir.File(u"unknown.udl"), u"Provider=NoSuchProvider.1;User ID=caixa;Password=\"" + Secret + u"\"");
    WriteDataLink(Dir.File(u"nodriver.udl"), u"Provider=MSDASQL;Extended Properties=\"DRIVER={No Such Driver};PWD=" + Secret + u"\"");
    struct Case { String File; String Expected; };
    const Case Cases[] = {
        {u"missing.udl", u"The data link file \"" + Dir.File(u"missing.udl") + u"\" cannot be found."},
        {u"broken.udl", u"The data link file \"" + Dir.File(u"broken.udl") +
                            u"\" is not valid: Format of the initialization string is not valid."},
        {u"nosection.udl", u"is not valid: it does not start with an [oledb] section."},
        {u"unknown.udl", u"Provider cannot be found. It may not be properly installed. (Provider=\"NoSuchProvider.1\")"},
        {u"nodriver.udl", u"No Such Driver"},
    };
    for (const Case& C : Cases) {
        TADOConnection Cn(nullptr);
        Cn.SetConnectionString(u"FILE NAME=" + Dir.File(C.File));
        const String Message = OleFailure([&] { Cn.Open(); });
        EXPECT_NE(Message.find(C.Expected), String::npos) << StringToUtf8(Message);
        EXPECT_EQ(Message.find(Secret), String::npos) << StringToUtf8(Message);
        EXPECT_FALSE(Cn.Connected());
    }
}

TEST_F(AdoConnectionTest, SqlServerProviderReachesTheFreeTdsDriver) {
    // Port 1 on loopback has no server: the driver itself must answer, and not with the password.
    auto Cn = Linked(u"Provider=SQLOLEDB.1;Data Source=127.0.0.1,1;Initial Catalog=Brelmo;User ID=sa;Password=\"" + Secret + u"\"");
    const String Message = OleFailure([&] { Cn->Open(); });
    EXPECT_FALSE(Message.empty());
    EXPECT_EQ(Message.find(u"Can't open lib"), String::npos) << StringToUtf8(Message);
    EXPECT_EQ(Message.find(u"not found"), String::npos) << StringToUtf8(Message);
    EXPECT_EQ(Message.find(Secret), String::npos) << StringToUtf8(Message);
}

TEST_F(AdoConnectionTest, WrongPasswordIsRefusedWithoutShowingIt) {
    TPgServer& Pg = TPgServer::Shared();
    if (!Pg.Running()) GTEST_SKIP() << "PostgreSQL server could not be started: " << Pg.Error();
    auto Cn = Linked(Pg.ConnectionString(Secret), teUtf8);
    const String Message = OleFailure([&] { Cn->Open(); });
    EXPECT_NE(Message.find(u"password authentication failed"), String::npos) << StringToUtf8(Message);
    EXPECT_EQ(Message.find(Secret), String::npos) << StringToUtf8(Message);
    EXPECT_FALSE(Cn->Connected());
    auto Good = Linked(Pg.ConnectionString(), teUtf8, u"good.udl");
    EXPECT_NO_THROW(Good->Open());
    EXPECT_EQ(Good->Provider(), u"MSDASQL.1");
    Good->Close();
    const std::string Logs = TPgServer::DriverLogs();
    EXPECT_EQ(Logs.find(StringToUtf8(Secret)), std::string::npos);
    EXPECT_EQ(Logs.find(StringToUtf8(TPgServer::Password)), std::string::npos);
}

TEST_F(AdoConnectionTest, ConnectionStringIsFixedWhileConnected) {
    auto Cn = Linked(u"Provider=SQLite;Data Source=x.db;Create If Missing=1");
    Cn->SetConnected(true);
    EXPECT_THROW(Cn->SetConnectionString(u"Provider=SQLite;Data Source=y.db"), EADOError);
    Cn->SetConnected(false);
    EXPECT_FALSE(Cn->Connected());
    EXPECT_NO_THROW(Cn->SetConnectionString(u"Provider=SQLite;Create If Missing=True;Data Source=" + Dir.File(u"y.db")));
    EXPECT_EQ(Cn->Provider(), u"SQLite");
    Cn->Open();
    EXPECT_TRUE(std::filesystem::exists(StringToUtf8(Dir.File(u"y.db"))));
}

TEST_F(AdoConnectionTest, QueriesFollowTheirConnection) {
    TComponent Form(nullptr);
    auto* Cn = new TADOConnection(&Form);
    Cn->SetConnectionString(u"Provider=SQLite;Data Source=:memory:");
    auto* Q = new TADOQuery(&Form);
    Q->SQL()->SetText(u"select 1 as one");
    EXPECT_THROW(Q->Open(), EADOError);   // no connection yet
    Q->SetConnection(Cn);
    EXPECT_EQ(Cn->DataSetCount(), 1);
    Q->Open();
    EXPECT_TRUE(Cn->Connected());
    EXPECT_EQ(Q->FieldByName(u"one")->AsInteger(), 1);
    Cn->Close();
    EXPECT_FALSE(Q->Active());   // closing the connection closes its queries
    Q->Open();
    EXPECT_TRUE(Q->Active());
    delete Cn;                   // the query hears of it
    EXPECT_EQ(Q->Connection(), nullptr);
    EXPECT_FALSE(Q->Active());
}

TEST_F(AdoConnectionTest, ChangingTheSqlRemakesTheParameters) {
    TADOConnection Cn(nullptr);
    Cn.SetConnectionString(u"Provider=SQLite;Data Source=:memory:");
    TADOQuery Q(nullptr);
    Q.SetConnection(&Cn);
    Q.SQL()->SetText(u"select :a as a, :b as b, :a as c");
    ASSERT_EQ(Q.Parameters()->Count(), 2);
    EXPECT_EQ(Q.Parameters()->Items(0)->Name(), u"a");
    EXPECT_EQ(Q.Parameters()->Items(1)->Name(), u"b");
    Q.Parameters()->ParamByName(u"a")->SetValue(5);
    EXPECT_EQ(Q.Parameters()->ParamByName(u"a")->DataType(), ftInteger);
    Q.Parameters()->ParamByName(u"b")->SetValue(u"42");
    Q.Parameters()->ParamByName(u"b")->SetDataType(ftInteger);   // converted when bound
    Q.Open();
    EXPECT_EQ(Q.FieldByName(u"a")->AsInteger(), 5);
    EXPECT_EQ(Q.FieldByName(u"c")->AsInteger(), 5);
    EXPECT_EQ(Q.FieldByName(u"b")->Value().VType(), varInteger);
    Q.SQL()->Clear();
    Q.SQL()->Add(u"select :x as x");
    EXPECT_FALSE(Q.Active());
    ASSERT_EQ(Q.Parameters()->Count(), 1);
    EXPECT_TRUE(Q.Parameters()->ParamByName(u"X")->Value().IsEmpty());
    EXPECT_THROW(Q.Open(), EADOError);   // a parameter never given a value is a mistake, not a NULL
    Q.Parameters()->ParamByName(u"x")->SetValue(Null());
    Q.Open();
    EXPECT_TRUE(Q.FieldByName(u"x")->IsNull());
}

}  // namespace
