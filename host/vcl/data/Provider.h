#pragma once
// The providers behind the ADO classes: one connection to a database, and prepared statements
// whose "?" marks take values in order. Values travel as Variants both ways.
#include <cstdint>
#include <memory>
#include <vector>
#include "host/rtl/System.h"
#include "host/rtl/Variants.h"
#include "host/vcl/data/DataError.h"
#include "host/vcl/data/DataLink.h"

namespace Data {

// What a result column holds, as far as the reader of its values needs to know.
enum TColumnKind : uint8_t { ckUnknown, ckText, ckInteger, ckLargeInt, ckFloat, ckCurrency, ckDateTime, ckBoolean, ckBinary };

struct TColumn {
    String Name;
    TColumnKind Kind = ckUnknown;
    int Size = 0;    // characters of a text column, 0 when unknown or not a text column
    int Scale = -1;  // decimals of an exact numeric column (values come rounded to them); -1 when none
};

class TDbStatement {
public:
    virtual ~TDbStatement() = default;
    // Runs the statement with Values for its "?" marks in order (a Null variant binds NULL),
    // closing the result of an earlier run first. The rows the statement changed; 0 for a query.
    virtual int64_t Execute(const std::vector<Variant>& Values) = 0;
    // The columns of the current result; empty when the statement gave no rows.
    virtual const std::vector<TColumn>& Columns() const = 0;
    // The next row of the current result; false after the last one.
    virtual bool Fetch(std::vector<Variant>& Row) = 0;
    // Ends the current result (the statement stays prepared).
    virtual void CloseResult() = 0;
};

class TDbConnection {
public:
    virtual ~TDbConnection() = default;
    virtual std::unique_ptr<TDbStatement> Prepare(const String& Sql) = 0;
    // Whether other statements may run while a result is still being read.
    virtual bool AllowsOpenResults() const = 0;
    virtual void BeginTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

// Seconds a connection may take to open unless told otherwise.
constexpr int DefaultConnectionTimeout = 15;

// The time limit of opening a connection: the "Connect Timeout" key of the connection string when
// it holds a whole number of seconds (0: no limit), else Default.
int ConnectTimeoutOf(const TConnectionParams& Params, int Default);

enum TProviderKind : uint8_t { pkUnknown, pkSqlite, pkSqlServer, pkOdbc };

// The kind of provider a provider name stands for ("SQLite", "SQLOLEDB.1", "SQLNCLI11",
// "MSOLEDBSQL", "MSDASQL"), without regard to letter case or version suffix.
TProviderKind ProviderKindOf(const String& Provider);

// An ODBC connection string made from a connection string of the SQL Server providers (the
// FreeTDS driver; their OLE DB key names mapped to the driver's) or of MSDASQL ("Extended
// Properties" and every key written at the top level for the driver passed through; "Data
// Source", "Initial Catalog", "User ID" and "Password" mapped to DSN, DATABASE, UID and PWD).
//
// StatementRollback false tells that the caller rolls a transaction back whole when a statement in
// it fails: the PostgreSQL driver (psqlODBC) is then told not to guard every statement with a
// savepoint of its own (two more round trips to the server per statement), unless the connection
// string chooses the driver's rollback level itself.
struct TOdbcTarget {
    String ConnectionString;
    int TimeoutSeconds = DefaultConnectionTimeout;   // login and connect time limit; 0 waits for ever
};
TOdbcTarget OdbcTargetFor(TProviderKind Kind, const TConnectionParams& Params, int TimeoutSeconds = DefaultConnectionTimeout,
                          bool StatementRollback = true);

// The SQLite provider opens existing database files only; this key set to "True" (or "Yes", "1")
// in the connection string makes the file when it is missing:
// "Provider=SQLite;Data Source=catalogue.db;Create If Missing=True".
inline const String SqliteCreateKey = u"Create If Missing";

// Opens the provider the resolved connection names with its "Provider" key, or DefaultProvider
// when it has none, giving a server TimeoutSeconds to answer (unless the string's "Connect Timeout"
// says otherwise); StatementRollback as for OdbcTargetFor. EOleException when the provider is
// unknown or the database cannot be opened.
std::unique_ptr<TDbConnection> OpenConnection(const TResolvedConnection& Resolved, const String& DefaultProvider,
                                              int TimeoutSeconds = DefaultConnectionTimeout, bool StatementRollback = true);

}  // namespace Data
