#include "host/vcl/data/OdbcProvider.h"

#include "host/rtl/Strings.h"
#include "host/vcl/data/OdbcHandles.h"

namespace Data {

namespace {

using namespace Odbc;

class TOdbcStatement final : public TDbStatement {
public:
    TOdbcStatement(const TErrorContext& Ctx, SQLHSTMT Stmt) : FCtx(Ctx), FStmt(Stmt) {
        SQLSMALLINT Count = 0;
        if (!Succeeded(SQLNumParams(FStmt, &Count))) Fail(FCtx, SQL_HANDLE_STMT, FStmt, u"The statement cannot be prepared.");
        FParams.resize(static_cast<size_t>(Count));
        FBindings.resize(static_cast<size_t>(Count));
        FNullTypes.assign(static_cast<size_t>(Count), 0);
    }
    ~TOdbcStatement() override { SQLFreeHandle(SQL_HANDLE_STMT, FStmt); }

    int64_t Execute(const std::vector<Variant>& Values) override {
        CloseResult();
        if (Values.size() != FParams.size())
            throw EOleException(EngineText(u"The statement takes %d parameter value(s); %d were given.",
                                       {static_cast<int>(FParams.size()), static_cast<int>(Values.size())}),
                                DB_E_ERRORSINCOMMAND, FCtx.Source);
        for (size_t I = 0; I < FParams.size(); ++I) {
            TParamBuffer& P = FParams[I];
            P.Assign(Values[I], Values[I].IsNull() || Values[I].IsEmpty() ? NullType(I) : SQL_VARCHAR);
            // The driver reads the buffer at each execution: a binding that still fits is kept.
            TBinding& B = FBindings[I];
            const TBinding Now{P.CType, P.SqlType, P.ColumnSize, P.Digits, P.Data(), P.BufferLength()};
            if (B == Now) continue;
            const SQLRETURN Rc = SQLBindParameter(FStmt, static_cast<SQLUSMALLINT>(I + 1), SQL_PARAM_INPUT, P.CType, P.SqlType,
                                                  P.ColumnSize, P.Digits, P.Data(), P.BufferLength(), &P.Indicator);
            if (!Succeeded(Rc)) {
                B = TBinding{};
                Fail(FCtx, SQL_HANDLE_STMT, FStmt, u"A parameter value cannot be bound.");
            }
            B = Now;
        }
        const SQLRETURN Rc = SQLExecute(FStmt);
        if (Rc != SQL_NO_DATA && !Succeeded(Rc)) Fail(FCtx, SQL_HANDLE_STMT, FStmt, u"The statement failed.");
        SQLSMALLINT Cols = 0;
        if (Rc != SQL_NO_DATA && !Succeeded(SQLNumResultCols(FStmt, &Cols)))
            Fail(FCtx, SQL_HANDLE_STMT, FStmt, u"The result cannot be read.");
        if (Cols > 0) {
            // The result of a prepared statement keeps its columns from one run to the next.
            if (FDescribed.size() != static_cast<size_t>(Cols)) Describe(Cols);
            FActive = true;
            return 0;
        }
        SQLLEN Rows = 0;
        if (Rc == SQL_NO_DATA || !Succeeded(SQLRowCount(FStmt, &Rows)) || Rows < 0) Rows = 0;
        SQLFreeStmt(FStmt, SQL_CLOSE);
        return Rows;
    }

    const std::vector<TColumn>& Columns() const override { return FActive ? FDescribed : NoColumns; }

    bool Fetch(std::vector<Variant>& Row) override {
        if (!FActive) return false;
        const SQLRETURN Rc = SQLFetch(FStmt);
        if (Rc == SQL_NO_DATA) {
            FActive = false;
            SQLFreeStmt(FStmt, SQL_CLOSE);
            return false;
        }
        if (!Succeeded(Rc)) Fail(FCtx, SQL_HANDLE_STMT, FStmt, u"The next row cannot be read.");
        Row.resize(FDescribed.size());
        for (size_t I = 0; I < FDescribed.size(); ++I)
            Row[I] = ReadColumn(FCtx, FStmt, static_cast<SQLUSMALLINT>(I + 1), FDescribed[I].Kind, FSqlTypes[I]);
        return true;
    }

    void CloseResult() override {
        if (FActive) SQLFreeStmt(FStmt, SQL_CLOSE);
        FActive = false;
    }

private:
    // The type a NULL for parameter I is declared with: what the driver says the parameter is,
    // so that a server that checks types accepts it; text when the driver cannot tell.
    SQLSMALLINT NullType(size_t I) {
        if (FNullTypes[I] == 0) {
            SQLSMALLINT Type = 0, Digits = 0, Nullable = 0;
            SQLULEN Size = 0;
            const SQLRETURN Rc = SQLDescribeParam(FStmt, static_cast<SQLUSMALLINT>(I + 1), &Type, &Size, &Digits, &Nullable);
            FNullTypes[I] = Succeeded(Rc) && Type != SQL_UNKNOWN_TYPE ? Type : SQL_VARCHAR;
        }
        return FNullTypes[I];
    }

    void Describe(SQLSMALLINT Count) {
        FDescribed.clear();
        FDescribed.resize(static_cast<size_t>(Count));
        FSqlTypes.resize(static_cast<size_t>(Count));
        for (SQLSMALLINT I = 0; I < Count; ++I) {
            String Name(256, u'\0');
            SQLSMALLINT NameLen = 0, Type = 0, Digits = 0, Nullable = 0;
            SQLULEN Size = 0;
            if (!Succeeded(SQLDescribeColW(FStmt, static_cast<SQLUSMALLINT>(I + 1), Wide(Name), static_cast<SQLSMALLINT>(Name.size()),
                                           &NameLen, &Type, &Size, &Digits, &Nullable)))
                Fail(FCtx, SQL_HANDLE_STMT, FStmt, u"The result cannot be described.");
            Name.resize(std::min<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(NameLen, 0)), Name.size() - 1));
            TColumn& Col = FDescribed[static_cast<size_t>(I)];
            Col.Name = Name;
            Col.Kind = ColumnKindOf(Type, Digits);
            // A driver may hand booleans over as text ("1"/"0"); the server's type name tells.
            if (Col.Kind == ckText && IsBooleanTypeName(TypeName(I + 1))) Col.Kind = ckBoolean;
            Col.Size = Col.Kind == ckText && Size < 0x7FFFFFFF ? static_cast<int>(Size) : 0;
            Col.Scale = Type == SQL_DECIMAL || Type == SQL_NUMERIC ? Digits : -1;
            FSqlTypes[static_cast<size_t>(I)] = Type;
        }
    }

    // The name the data source gives the type of column Column (1-based); "" when it gives none.
    String TypeName(SQLSMALLINT Column) {
        String Name(64, u'\0');
        SQLSMALLINT Bytes = 0;
        if (!Succeeded(SQLColAttributeW(FStmt, static_cast<SQLUSMALLINT>(Column), SQL_DESC_TYPE_NAME, Wide(Name),
                                        static_cast<SQLSMALLINT>(Name.size() * sizeof(Char)), &Bytes, nullptr)))
            return String();
        Name.resize(std::min<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(Bytes, 0)) / sizeof(Char), Name.size() - 1));
        return Name;
    }

    static bool IsBooleanTypeName(const String& Name) {
        return SameText(Name, u"bool") || SameText(Name, u"boolean");
    }

    // What a parameter was last bound with.
    struct TBinding {
        SQLSMALLINT CType = 0, SqlType = 0;
        SQLULEN ColumnSize = 0;
        SQLSMALLINT Digits = 0;
        SQLPOINTER Data = nullptr;
        SQLLEN BufferLength = 0;
        bool operator==(const TBinding&) const = default;
    };

    inline static const std::vector<TColumn> NoColumns;
    const TErrorContext& FCtx;
    SQLHSTMT FStmt;
    std::vector<TParamBuffer> FParams;
    std::vector<TBinding> FBindings;
    std::vector<SQLSMALLINT> FNullTypes;   // 0 until asked
    std::vector<TColumn> FDescribed;       // the result's columns, described at its first run
    std::vector<SQLSMALLINT> FSqlTypes;
    bool FActive = false;
};

// Statements made by a connection must be destroyed before it (they share its error context).
class TOdbcConnection final : public TDbConnection {
public:
    TOdbcConnection(const TOdbcTarget& Target, const String& Source) {
        FCtx.Source = Source;
        FLink = ConnectOdbc(Target, FCtx);
        FDbc = FLink->Dbc;
        // 0: no limit. A driver that runs one statement at a time (FreeTDS) says 1.
        SQLUSMALLINT Activities = 0;
        if (Succeeded(SQLGetInfoW(FDbc, SQL_MAX_CONCURRENT_ACTIVITIES, &Activities, sizeof Activities, nullptr)))
            FOpenResults = Activities == 0 || Activities > 1;
    }

    bool AllowsOpenResults() const override { return FOpenResults; }

    ~TOdbcConnection() override {
        if (FInTransaction) SQLEndTran(SQL_HANDLE_DBC, FDbc, SQL_ROLLBACK);
    }

    std::unique_ptr<TDbStatement> Prepare(const String& Sql) override {
        SQLHSTMT Stmt = SQL_NULL_HSTMT;
        if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, FDbc, &Stmt)))
            Fail(FCtx, SQL_HANDLE_DBC, FDbc, u"The statement cannot be prepared.");
        String Text = Sql;
        if (!Succeeded(SQLPrepareW(Stmt, Wide(Text), static_cast<SQLINTEGER>(Text.size())))) {
            try {
                Fail(FCtx, SQL_HANDLE_STMT, Stmt, u"The statement cannot be prepared.");
            } catch (...) {
                SQLFreeHandle(SQL_HANDLE_STMT, Stmt);
                throw;
            }
        }
        try {
            return std::make_unique<TOdbcStatement>(FCtx, Stmt);
        } catch (...) {
            SQLFreeHandle(SQL_HANDLE_STMT, Stmt);
            throw;
        }
    }

    void BeginTransaction() override {
        SetAutoCommit(false);
        FInTransaction = true;
    }
    void Commit() override { EndTransaction(SQL_COMMIT); }
    void Rollback() override { EndTransaction(SQL_ROLLBACK); }

private:
    void SetAutoCommit(bool On) {
        const SQLULEN Value = On ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
        if (!Succeeded(SQLSetConnectAttrW(FDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(Value), SQL_IS_UINTEGER)))
            Fail(FCtx, SQL_HANDLE_DBC, FDbc, u"The transaction mode cannot be changed.", E_FAIL_STATUS);
    }

    // Whatever happens, the connection is back in auto-commit mode afterwards: a failed commit
    // rolls back, so that later statements are never left in a transaction nobody ends.
    void EndTransaction(SQLSMALLINT How) {
        FInTransaction = false;
        if (!Succeeded(SQLEndTran(SQL_HANDLE_DBC, FDbc, How))) {
            try {
                Fail(FCtx, SQL_HANDLE_DBC, FDbc, u"The transaction cannot be ended.", E_FAIL_STATUS);
            } catch (...) {
                SQLEndTran(SQL_HANDLE_DBC, FDbc, SQL_ROLLBACK);
                SQLSetConnectAttrW(FDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_AUTOCOMMIT_ON)), SQL_IS_UINTEGER);
                throw;
            }
        }
        SetAutoCommit(true);
    }

    TErrorContext FCtx;
    std::shared_ptr<TOdbcLink> FLink;
    SQLHDBC FDbc = SQL_NULL_HDBC;
    bool FInTransaction = false;
    bool FOpenResults = false;
};

}  // namespace

std::unique_ptr<TDbConnection> OpenOdbc(const TOdbcTarget& Target, const String& Source) {
    return std::make_unique<TOdbcConnection>(Target, Source);
}

}  // namespace Data
