#include <gtest/gtest.h>

#include "host/vcl/data/ConnectionString.h"
#include "host/vcl/data/DataError.h"

using Data::TConnectionParams;

TEST(ConnectionStringTest, ParsesPairsQuotesAndBlanks) {
    const TConnectionParams P = TConnectionParams::Parse(
        u" Provider = SQLOLEDB.1 ;Password=\"a;b\"\"c\";User ID='o''neil';Initial Catalog=Brelmo; Data Source=srv\\inst;;");
    EXPECT_EQ(P.Value(u"provider"), u"SQLOLEDB.1");
    EXPECT_EQ(P.Value(u"PASSWORD"), u"a;b\"c");
    EXPECT_EQ(P.Value(u"user id"), u"o'neil");
    EXPECT_EQ(P.Value(u"Initial Catalog"), u"Brelmo");
    EXPECT_EQ(P.Value(u"Data Source"), u"srv\\inst");
    EXPECT_EQ(P.Items().size(), 5u);
    EXPECT_FALSE(P.Has(u"DSN"));
    EXPECT_EQ(P.Value(u"DSN", u"none"), u"none");
}

TEST(ConnectionStringTest, LaterKeyReplacesEarlierAndEmptyValuesStay) {
    const TConnectionParams P = TConnectionParams::Parse(u"Provider=A;PROVIDER=B;Password=");
    EXPECT_EQ(P.Value(u"Provider"), u"B");
    EXPECT_TRUE(P.Has(u"password"));
    EXPECT_EQ(P.Value(u"password", u"x"), u"");
}

TEST(ConnectionStringTest, MalformedTextsFailWithoutEchoingThem) {
    for (const char16_t* Bad : {u"Provider", u"Password=\"secret-pw", u"Password='secret-pw'x;", u"=secret-pw", u"Password secret-pw;Provider=X"}) {
        try {
            TConnectionParams::Parse(Bad);
            ADD_FAILURE() << "accepted " << StringToUtf8(Bad);
        } catch (const EOleException& E) {
            EXPECT_EQ(E.Message(), u"Format of the initialization string is not valid.");
        }
    }
}

TEST(ConnectionStringTest, OdbcStringsKeepBracedValues) {
    const TConnectionParams P = TConnectionParams::ParseOdbc(u"DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PWD={a;b}}c};Trusted");
    EXPECT_EQ(P.Value(u"driver"), u"PostgreSQL Unicode");
    EXPECT_EQ(P.Value(u"pwd"), u"a;b}c");
    EXPECT_EQ(P.Value(u"server"), u"127.0.0.1");
    EXPECT_FALSE(P.Has(u"Trusted"));
}

TEST(ConnectionStringTest, OdbcAttributeBracesWhatCouldAddAttributes) {
    struct Case { const char16_t* Value; const char16_t* Expected; };
    for (const Case& C : {Case{u"plain", u"PWD=plain;"}, Case{u"a;DRIVER=x", u"PWD={a;DRIVER=x};"},
                          Case{u"b}c", u"PWD={b}}c};"}, Case{u" pad", u"PWD={ pad};"}, Case{u"", u"PWD=;"}}) {
        EXPECT_EQ(Data::OdbcAttribute(u"PWD", C.Value), C.Expected);
        // What goes in comes back out unchanged.
        EXPECT_EQ(TConnectionParams::ParseOdbc(Data::OdbcAttribute(u"PWD", C.Value)).Value(u"PWD"), C.Value);
    }
}

TEST(ConnectionStringTest, ProviderBaseNameDropsVersion) {
    EXPECT_EQ(Data::ProviderBaseName(u"SQLOLEDB.1"), u"SQLOLEDB");
    EXPECT_EQ(Data::ProviderBaseName(u" MSDASQL "), u"MSDASQL");
    EXPECT_EQ(Data::ProviderBaseName(u"Some.Provider.2.0"), u"Some.Provider.2");
    EXPECT_EQ(Data::ProviderBaseName(u"SQLite"), u"SQLite");
}

TEST(MaskPasswordsTest, MasksOnlyPasswordValues) {
    struct Case { const char16_t* Text; const char16_t* Masked; };
    const Case Cases[] = {
        {u"DSN=x;PWD=other;UID=u", u"DSN=x;PWD=****;UID=u"},
        {u"Password = {a;b};x", u"Password = ****;x"},
        {u"password=\"q\" end", u"password=**** end"},
        {u"Login failed for user 'sa'. a e i", u"Login failed for user 'sa'. a e i"},   // letters of a password stay
        {u"password authentication failed for user \"caixa\"", u"password authentication failed for user \"caixa\""},
        {u"NEWPWD=x;OldPassword=y", u"NEWPWD=x;OldPassword=y"},
        {u"PWD=", u"PWD="},
    };
    for (const Case& C : Cases) EXPECT_EQ(Data::MaskPasswords(C.Text), C.Masked) << StringToUtf8(C.Text);
}

TEST(ConnectionStringTest, PasswordsLeaveTheShownString) {
    struct Case { const char16_t* Text; const char16_t* Shown; };
    const Case Cases[] = {
        {u"Provider=SQLOLEDB.1;Password=\"a;b\";User ID=sa;Data Source=srv", u"Provider=SQLOLEDB.1;User ID=sa;Data Source=srv;"},
        {u"Provider=MSDASQL;Extended Properties=\"DSN=loja;PWD={x;y};UID=u\";pwd=z", u"Provider=MSDASQL;Extended Properties=\"DSN=loja;UID=u;\";"},
        {u"FILE NAME=.\\Brelmo.udl", u"FILE NAME=.\\Brelmo.udl;"},
        {u"Password=\"unclosed", u""},
    };
    for (const Case& C : Cases) EXPECT_EQ(Data::ConnectionStringWithoutPasswords(C.Text), C.Shown) << StringToUtf8(C.Text);
    for (const char16_t* Value : {u"plain", u"a;b", u"say \"hi\"", u" pad", u"it's"})
        EXPECT_EQ(TConnectionParams::Parse(Data::OleDbAttribute(u"K", Value)).Value(u"K"), Value) << StringToUtf8(Value);
}
