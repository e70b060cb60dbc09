// What the keys of a connection string do on each back end: driver keys written at the top level,
// passwords in messages and in the string the connection shows once open.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "host/rtl/Strings.h"

using namespace DataTest;

namespace {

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

class AdoConnectionKeysTest : public BackendTest {
protected:
    // The back end's connection string with its "Persist Security Info" set to Persist (or
    // without the key when Persist is empty); the SQLite one is given a password it ignores.
    String WithPersist(const String& Persist) const {
        String S = StringReplace(BaseConnectionString(), u"Persist Security Info=True;", u"", {});
        if (!IsPostgres()) S += u";Password=\"" + TPgServer::Password + u"\"";
        return Persist.empty() ? S : u"Persist Security Info=" + Persist + u";" + S;
    }
};

TEST_P(AdoConnectionKeysTest, OpenConnectionShowsNoPasswordUnlessAskedToKeepIt) {
    struct Case { const char16_t* Persist; bool Shown; };
    for (const Case& C : {Case{u"False", false}, Case{u"", false}, Case{u"True", true}}) {
        TADOConnection Direct(nullptr);
        const String Written = WithPersist(C.Persist);
        ASSERT_NE(Written.find(TPgServer::Password), String::npos);
        Direct.SetConnectionString(Written);
        EXPECT_EQ(Direct.ConnectionString(), Written);   // as written until it opens
        Direct.Open();
        const String Shown = Direct.ConnectionString();
        EXPECT_EQ(Shown.find(TPgServer::Password) != String::npos, C.Shown) << StringToUtf8(Shown);
        EXPECT_NE(Shown.find(u"Provider="), String::npos) << StringToUtf8(Shown);
        Direct.Close();
        EXPECT_NO_THROW(Direct.Open());   // the connection still knows how to open again
        EXPECT_EQ(Direct.Execute(u"create table if not exists marca (a integer)"), 0);
    }
}

TEST_P(AdoConnectionKeysTest, MessagesKeepEveryLetterOfShortPasswords) {
    if (IsPostgres()) {
        // A refused one-letter password: the server's message arrives whole.
        for (const char16_t* Pwd : {u"a", u"e", u"s"}) {
            auto Wrong = Connect(TPgServer::Shared().ConnectionString(Pwd), u"wrong.udl");
            const String Message = OleFailure([&] { Wrong->Open(); });
            EXPECT_NE(Message.find(u"password authentication failed for user \"caixa\""), String::npos) << StringToUtf8(Message);
            EXPECT_EQ(Message.find(u"****"), String::npos) << StringToUtf8(Message);
        }
    } else {
        auto Short = Connect(BaseConnectionString() + u";Password=a", u"short.udl");
        Short->Open();
        const String Message = OleFailure([&] { Short->Execute(u"select * from tabela_a"); });
        EXPECT_NE(Message.find(u"no such table: tabela_a"), String::npos) << StringToUtf8(Message);
    }
    // Run on a connection whose password is one letter, a database failure reads as it is.
    const String Message = OleFailure([&] { Cn->Execute(u"select nada from tabela_a"); });
    EXPECT_NE(Message.find(u"tabela_a"), String::npos) << StringToUtf8(Message);
}

TEST_P(AdoConnectionKeysTest, KeysWrittenAtTheTopLevelReachTheDatabase) {
    String Written;
    if (IsPostgres()) {
        // The way data-link tools write an ODBC driver's keys for MSDASQL: no Extended Properties.
        Written = u"Provider=MSDASQL.1;Persist Security Info=False;User ID=" + TPgServer::Role + u";Password=\"" +
                  StringReplace(TPgServer::Password, u"\"", u"\"\"", {rfReplaceAll}) +
                  u"\";Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + IntToStr(TPgServer::Shared().Port()) +
                  u";Initial Catalog=" + TPgServer::Database + u";Connect Timeout=10";
    } else {
        // The file names the provider; the keys laid over it by the string reach it too.
        Written = u"Provider=SQLite;Data Source=novo.db";
    }
    auto Top = Connect(Written, u"top.udl");
    if (!IsPostgres()) Top->SetConnectionString(Top->ConnectionString() + u";Create If Missing=True");
    ASSERT_NO_THROW(Top->Open());
    Top->Execute(u"create table chave (a integer)");
    TADOQuery Q(nullptr);
    Q.SetConnection(Top.get());
    Q.SQL()->SetText(IsPostgres() ? u"select current_database() as db, current_user as who" : u"select count(*) as db from chave");
    Q.Open();
    if (IsPostgres()) {
        EXPECT_EQ(Q.FieldByName(u"db")->AsString(), TPgServer::Database);
        EXPECT_EQ(Q.FieldByName(u"who")->AsString(), TPgServer::Role);
    } else {
        EXPECT_EQ(Q.FieldByName(u"db")->AsInteger(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Providers, AdoConnectionKeysTest, ::testing::Values(bkSqlite, bkPostgres), BackendName);

}  // namespace
