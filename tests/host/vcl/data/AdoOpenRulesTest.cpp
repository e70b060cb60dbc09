// What opening a connection does with the data source it names.
#include <gtest/gtest.h>

#include <filesystem>
#include "BackendFixture.h"
#include "host/rtl/Strings.h"

using namespace DataTest;

namespace {

bool Exists(const String& Path) { return std::filesystem::exists(StringToUtf8(Path)); }

// The message of the EOleException F raises; fails the test when it raises none.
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

using AdoOpenRulesTest = BackendTest;

TEST_P(AdoOpenRulesTest, MissingDatabaseIsAnErrorUnlessCreationIsAsked) {
    String Missing;
    String Expected;
    if (IsPostgres()) {
        Missing = StringReplace(BaseConnectionString(), u"DATABASE=" + TPgServer::Database, u"DATABASE=lojja", {});
        Expected = u"database \"lojja\" does not exist";
    } else {
        Missing = u"Provider=SQLite;Data Source=catalogo.db";   // a misspelt name
        Expected = u"The database file \"" + Dir.File(u"catalogo.db") + u"\" does not exist.";
    }
    auto Typo = Connect(Missing, u"typo.udl");
    const String Message = OleFailure([&] { Typo->Open(); });
    EXPECT_NE(Message.find(Expected), String::npos) << StringToUtf8(Message);
    EXPECT_FALSE(Typo->Connected());
    if (IsPostgres()) return;   // a server makes databases only when told to in SQL
    EXPECT_FALSE(Exists(Dir.File(u"catalogo.db")));

    for (const char16_t* No : {u"False", u"no", u"0", u""}) {
        auto C = Connect(Missing + u";Create If Missing=" + No, u"no.udl");
        EXPECT_THROW(C->Open(), EOleException) << StringToUtf8(No);
        EXPECT_FALSE(Exists(Dir.File(u"catalogo.db")));
    }
    auto Create = Connect(Missing + u";Create If Missing=True", u"create.udl");
    ASSERT_NO_THROW(Create->Open());
    EXPECT_TRUE(Exists(Dir.File(u"catalogo.db")));
    Create->Execute(u"create table t (a integer)");
    Create->Close();
    auto Again = Connect(Missing, u"again.udl");   // now it exists: no need to ask
    ASSERT_NO_THROW(Again->Open());
    EXPECT_EQ(Again->Execute(u"insert into t values (1)"), 1);
}

TEST_P(AdoOpenRulesTest, ExistingDatabaseOpensWithoutAskingForCreation) {
    Exec(u"drop table if exists marca");
    Exec(u"create table marca (a integer)");
    Cn->Close();
    const String Plain = IsPostgres() ? BaseConnectionString() : u"Provider=SQLite;Data Source=CATALOGUE.DB";
    auto C = Connect(Plain, u"plain.udl");
    ASSERT_NO_THROW(C->Open());
    EXPECT_EQ(C->Execute(u"insert into marca values (1)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Providers, AdoOpenRulesTest, ::testing::Values(bkSqlite, bkPostgres), BackendName);

}  // namespace
