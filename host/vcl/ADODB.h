#pragma once
// ADO-style data access: a connection chosen by a connection string or a data-link file, and
// queries with named parameters over it. The providers behind it are in host/vcl/data:
// SQLite (embedded) and database servers through ODBC.
//
// Failures of the provider or the database raise EOleException (data/DataError.h) with the
// database's own message; misuse of the classes raises EADOError / EDatabaseError. The data
// engine's own messages (transactions, providers, data-link files) come in the desktop's
// language; the database's and the class library's as they are. No message ever shows a
// password of the connection.
#include <memory>
#include <vector>
#include "host/rtl/StringList.h"
#include "host/vcl/DB.h"
#include "host/vcl/data/DataError.h"
#include "host/vcl/data/SqlParams.h"

namespace Data {
class TDbConnection;
class TDbStatement;
}  // namespace Data

RTL_DECLARE_EXCEPTION(EADOError, EDatabaseError);

class TADOQuery;

class TADOConnection : public TComponent {
public:
    explicit TADOConnection(TComponent* AOwner);
    ~TADOConnection() override;

    // "Provider=SQLite;Data Source=catalogue.db", "FILE NAME=.\Brelmo.udl" ... Setting it while
    // connected raises EADOError. A "Provider" key in it replaces the Provider property.
    // SQLite opens an existing database file only; "Create If Missing=True" in the string makes
    // an empty one when the file is missing.
    // Once the connection has opened, the string no longer shows its passwords unless it says
    // "Persist Security Info=True" (the connection keeps them to open again).
    const String& ConnectionString() const { return FShownConnectionString; }
    void SetConnectionString(const String& Value);
    // The provider used when the connection string names none; after opening, the one in use.
    const String& Provider() const { return FProvider; }
    void SetProvider(const String& Value);
    // Kept for the form's sake; no login dialog exists here, credentials come from the string.
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool Value) { FLoginPrompt = Value; }

    // Seconds a server may take to accept the connection and the login (default 15; 0 waits for
    // ever); a "Connect Timeout" key in the connection string takes precedence.
    int ConnectionTimeout() const { return FConnectionTimeout; }
    void SetConnectionTimeout(int Value);

    // Whether a statement that fails inside a transaction is undone alone, the transaction going
    // on (true, the default). False is for callers that roll the whole transaction back on any
    // failure: a server may then leave a failed statement's transaction fit only to be rolled
    // back, and spare the guard it otherwise sets around every statement (PostgreSQL through
    // psqlODBC: two round trips per statement), unless the connection string chooses otherwise.
    // CommitTrans after such a failure rolls back and raises EOleException. Set while closed.
    bool StatementRollback() const { return FStatementRollback; }
    void SetStatementRollback(bool Value);

    bool Connected() const { return FDb != nullptr; }
    void SetConnected(bool Value);
    // Opens the provider (EOleException when it cannot); nothing happens when already open.
    void Open();
    // Closes every query on the connection, rolls back an unfinished transaction and disconnects.
    void Close();

    // One transaction at a time; BeginTrans opens the connection when needed and returns the
    // nesting level (1). Commit and rollback without a transaction raise EOleException.
    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return FInTransaction; }

    // Runs one statement without parameters (opening the connection when needed); the rows it
    // changed. A result it gives is discarded.
    int Execute(const String& CommandText);

    // Queries keep their prepared statement between runs, bind new values in place and read
    // their rows as they are asked for. With PlainStatements every run prepares its statement
    // anew and reads its result whole: slower, the same results, kept to compare against.
    bool PlainStatements() const { return FPlainStatements; }
    void SetPlainStatements(bool Value) { FPlainStatements = Value; }

    // What the connection has asked of the database since it was made: statements run (queries
    // opened, commands executed) and transactions begun, committed or rolled back. Against a
    // server each one is a round trip over the network.
    int64_t RequestsSent() const { return FRequestsSent; }

    int DataSetCount() const { return static_cast<int>(FDataSets.size()); }
    TADOQuery* DataSets(int Index) const;

    // The open provider connection, opening it first when needed (for the queries).
    Data::TDbConnection& DbConnection();

    TNotifyEvent AfterConnect;
    TNotifyEvent BeforeDisconnect;

private:
    friend class TADOQuery;
    void AttachDataSet(TADOQuery* DataSet);
    void DetachDataSet(TADOQuery* DataSet);
    // After opening: the shown string loses its passwords unless the string asks to keep them.
    void HidePasswords();
    // Runs Step, one step of a statement with the database; when the database fails it inside a
    // transaction that has no statement rollback, the transaction can only be rolled back.
    template <class TStep>
    decltype(auto) RunStatementStep(TStep&& Step) {
        try {
            return Step();
        } catch (const EOleException&) {
            if (FInTransaction && !FStatementRollback) FTransactionFailed = true;
            throw;
        }
    }

    String FConnectionString;
    String FShownConnectionString;
    String FProvider;
    bool FLoginPrompt = true;
    int FConnectionTimeout = 15;
    bool FInTransaction = false;
    bool FTransactionFailed = false;
    bool FPlainStatements = false;
    bool FStatementRollback = true;
    int64_t FRequestsSent = 0;
    std::unique_ptr<Data::TDbConnection> FDb;
    std::vector<TADOQuery*> FDataSets;
};

class TParameters;

// One named parameter of a query. Its value is typed by the Variant it is given (integer, string,
// currency, float, date, Null ...), and DataType follows the value; a DataType set afterwards
// converts the value when it is bound.
class TParameter : public TObject {
public:
    TParameter(TParameters* AParameters, const String& AName) : FParameters(AParameters), FName(AName) {}

    TParameters* Parameters() const { return FParameters; }
    const String& Name() const { return FName; }
    void SetName(const String& Value) { FName = Value; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType Value) { FDataType = Value; }
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& Value);
    // The value as it is sent to the database: converted to DataType, Null for Null or Empty.
    Variant BoundValue() const;

private:
    TParameters* FParameters;
    String FName;
    TFieldType FDataType = ftUnknown;
    Variant FValue;
};

// The parameters of a query, one per distinct ":name" of its SQL text, in order of appearance.
class TParameters : public TPersistent {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError "List index out of bounds (%d)" outside 0..Count-1.
    TParameter* Items(int Index) const;
    // Compared without letter case; nullptr when absent.
    TParameter* FindParam(const String& Name) const;
    // EADOError "Parameter 'name' not found" when absent.
    TParameter* ParamByName(const String& Name) const;
    void Clear() { FItems.clear(); }
    TParameter* AddParameter(const String& Name);

private:
    std::vector<std::unique_ptr<TParameter>> FItems;
};

class TADOQuery : public TDataSet {
public:
    explicit TADOQuery(TComponent* AOwner);
    ~TADOQuery() override;

    TADOConnection* Connection() const { return FConnection; }
    void SetConnection(TADOConnection* Value);
    // The statement. Changing it closes the query, drops the prepared statement and makes the
    // parameters anew from the ":name"s in it (their values are cleared).
    TStrings* SQL() const { return FSQL.get(); }
    void SetSQL(TStrings* Value) { FSQL->Assign(Value); }
    TParameters* Parameters() const { return FParameters.get(); }

    // A prepared query keeps its statement with the database between runs (the query keeps it
    // anyway until the SQL or the connection changes; setting this prepares at once).
    bool Prepared() const { return FPrepared; }
    void SetPrepared(bool Value);
    // Runs the statement with the current parameter values; the rows it changed. A parameter
    // never given a value raises EADOError (a NULL is given as Null()).
    int ExecSQL();
    int RowsAffected() const { return FRowsAffected; }

protected:
    // Runs the query (parameters as for ExecSQL); EADOError "CommandText does not return a
    // result set" when it gives none.
    void InternalOpen() override;
    void InternalClose() override;
    bool FetchRow(std::vector<Variant>& Row) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TADOConnection;
    void SQLChanged(TObject* Sender);
    // The connection; EADOError when the query has none.
    TADOConnection& RequiredConnection() const;
    // The prepared statement of the current SQL, preparing it first when needed.
    Data::TDbStatement& Statement();
    // Forgets the prepared statement (before the connection closes or the SQL changes).
    void ReleaseStatement();
    // The parameter standing for the NameIndex-th distinct name of the SQL.
    const TParameter& ParameterOf(int NameIndex) const;
    // The parameter values in the order of the statement's marks, into FValues.
    void BindValues();
    int64_t Run();

    TADOConnection* FConnection = nullptr;
    std::unique_ptr<TStringList> FSQL;
    std::unique_ptr<TParameters> FParameters;
    Data::TParsedSql FParsed;
    std::unique_ptr<Data::TDbStatement> FStatement;
    std::vector<Variant> FValues;   // kept between runs: most values reuse the room of the last
    bool FPrepared = false;
    int FRowsAffected = 0;
};
