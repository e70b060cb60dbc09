#pragma once
// A connection to each back end the data tests run on: a SQLite database in the test's folder and
// the private PostgreSQL server through ODBC, both chosen by a data-link file.
#include <gtest/gtest.h>

#include <memory>
#include "DataTestSupport.h"
#include "PgServer.h"
#include "host/vcl/ADODB.h"

namespace DataTest {

enum TBackend { bkSqlite, bkPostgres };

inline std::string BackendName(const ::testing::TestParamInfo<TBackend>& Info) {
    return Info.param == bkSqlite ? "SQLite" : "PostgreSQL";
}

class BackendTest : public ::testing::TestWithParam<TBackend> {
protected:
    void SetUp() override {
        if (IsPostgres() && !TPgServer::Shared().Running())
            GTEST_SKIP() << "PostgreSQL server could not be started: " << TPgServer::Shared().Error();
        Cn = Connect(BaseConnectionString());
        Cn->Open();
    }

    void TearDown() override {
        Queries.clear();
        Cn.reset();
    }

    bool IsPostgres() const { return GetParam() == bkPostgres; }

    // The back end's connection string: the SQLite one names catalogue.db in the test's folder
    // and asks for it to be made.
    String BaseConnectionString() const {
        if (IsPostgres()) return TPgServer::Shared().ConnectionString();
        return u"Provider=SQLite;Data Source=" + Dir.File(u"catalogue.db") + u";Create If Missing=True";
    }

    // A closed connection through a data-link file holding ConnectionString.
    std::unique_ptr<TADOConnection> Connect(const String& ConnectionString, const String& LinkName = u"Brelmo.udl") {
        WriteDataLink(Dir.File(LinkName), ConnectionString, IsPostgres() ? teUtf8 : teUtf16LeBom);
        auto C = std::make_unique<TADOConnection>(nullptr);
        C->SetLoginPrompt(false);
        C->SetConnectionString(u"FILE NAME=" + Dir.File(LinkName));
        return C;
    }

    void Exec(const String& Sql) { Cn->Execute(Sql); }

    // A new query on the connection, owned by the test.
    TADOQuery& NewQuery(const String& Sql) {
        Queries.push_back(std::make_unique<TADOQuery>(nullptr));
        TADOQuery& Q = *Queries.back();
        Q.SetConnection(Cn.get());
        Q.SQL()->SetText(Sql);
        return Q;
    }

    TTempFolder Dir;
    std::unique_ptr<TADOConnection> Cn;
    std::vector<std::unique_ptr<TADOQuery>> Queries;
};

}  // namespace DataTest
