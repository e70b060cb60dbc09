#include "host/vcl/data/SqliteProvider.h"

#include <sqlite3.h>
#include <cmath>
#include <cstdlib>
#include "host/rtl/Strings.h"
#include "host/vcl/data/ValueText.h"

namespace Data {

namespace {

const String Source = u"SQLite";
constexpr double JulianDayOfDateZero = 2415018.5;   // 30 December 1899, midnight

[[noreturn]] void Fail(sqlite3* Db, int32_t Code = DB_E_ERRORSINCOMMAND) {
    throw EOleException(Utf8ToString(Db ? sqlite3_errmsg(Db) : "out of memory"), Code, Source);
}

// The scale of "DECIMAL(p,s)" / "NUMERIC(p,s)", or -1 when none is written.
int DeclaredScale(const String& Upper) {
    const size_t Comma = Upper.find(u',');
    if (Comma == String::npos) return -1;
    int Scale = 0;
    size_t I = Comma + 1;
    while (I < Upper.size() && Upper[I] == u' ') ++I;
    if (I >= Upper.size() || Upper[I] < u'0' || Upper[I] > u'9') return -1;
    while (I < Upper.size() && Upper[I] >= u'0' && Upper[I] <= u'9') Scale = Scale * 10 + (Upper[I++] - u'0');
    return Scale;
}

// Value rounded to Scale decimals the way a database rounds a decimal number: the shortest
// decimal text of the double ("-0.1234565") rounded half away from zero. Unchanged when Scale is
// negative or the value is not finite.
double RoundToScale(double Value, int Scale) {
    if (Scale < 0 || !std::isfinite(Value)) return Value;
    std::string Text = StringToUtf8(DoubleToDecimalText(Value));
    const size_t Dot = Text.find('.');
    if (Dot == std::string::npos || Text.size() - Dot - 1 <= static_cast<size_t>(Scale)) return Value;
    const bool Up = Text[Dot + 1 + static_cast<size_t>(Scale)] >= '5';
    Text.resize(Dot + 1 + static_cast<size_t>(Scale));
    if (Up) {   // add one in the last kept place, carrying leftwards
        size_t I = Text.size();
        while (I-- > 0) {
            if (Text[I] == '.' ) continue;
            if (Text[I] == '-') { Text.insert(I + 1, "1"); break; }
            if (Text[I] != '9') { ++Text[I]; break; }
            Text[I] = '0';
            if (I == 0) { Text.insert(0, "1"); break; }
        }
    }
    return std::strtod(Text.c_str(), nullptr);
}

class TSqliteStatement final : public TDbStatement {
public:
    TSqliteStatement(sqlite3* Db, sqlite3_stmt* Stmt) : FDb(Db), FStmt(Stmt) {}
    ~TSqliteStatement() override { sqlite3_finalize(FStmt); }

    int64_t Execute(const std::vector<Variant>& Values) override {
        CloseResult();
        sqlite3_reset(FStmt);   // whatever ended the last run, values can be bound again
        const int Count = sqlite3_bind_parameter_count(FStmt);
        if (Count != static_cast<int>(Values.size()))
            throw EOleException(EngineText(u"The statement takes %d parameter value(s); %d were given.",
                                       {Count, static_cast<int>(Values.size())}), DB_E_ERRORSINCOMMAND, Source);
        for (int I = 0; I < Count; ++I) Bind(I + 1, Values[static_cast<size_t>(I)]);
        const int64_t Before = sqlite3_total_changes64(FDb);
        const int Rc = sqlite3_step(FStmt);
        if (Rc != SQLITE_ROW && Rc != SQLITE_DONE) {
            sqlite3_reset(FStmt);
            Fail(FDb);
        }
        FPending = Rc == SQLITE_ROW;
        DescribeColumns();
        // A statement that ran to its end is reset at once: stepping it again would run it anew.
        if (Rc == SQLITE_DONE) sqlite3_reset(FStmt);
        FActive = FPending;
        if (sqlite3_column_count(FStmt) > 0 || sqlite3_total_changes64(FDb) == Before) return 0;
        return sqlite3_changes64(FDb);
    }

    const std::vector<TColumn>& Columns() const override { return FHasResult ? FColumns : NoColumns; }

    bool Fetch(std::vector<Variant>& Row) override {
        if (!FActive) return false;
        if (!FPending) {
            const int Rc = sqlite3_step(FStmt);
            if (Rc != SQLITE_ROW) {
                FActive = false;
                sqlite3_reset(FStmt);
                if (Rc == SQLITE_DONE) return false;
                Fail(FDb);
            }
        }
        FPending = false;
        Row.resize(FColumns.size());
        for (size_t I = 0; I < FColumns.size(); ++I) Row[I] = Value(static_cast<int>(I), FColumns[I]);
        return true;
    }

    void CloseResult() override {
        if (FActive) sqlite3_reset(FStmt);
        FActive = FPending = FHasResult = false;
    }

private:
    void Bind(int Index, const Variant& V) {
        int Rc = SQLITE_OK;
        switch (V.VType()) {
            case varEmpty: case varNull: case varError:
                Rc = sqlite3_bind_null(FStmt, Index);
                break;
            case varSingle: case varDouble:
                Rc = sqlite3_bind_double(FStmt, Index, V.AsDouble());
                break;
            case varCurrency:
                // SQLite keeps numbers with decimals as doubles (text too, in a NUMERIC column):
                // reading back rounds to four decimals, exact for amounts up to 4.5e11.
                Rc = sqlite3_bind_double(FStmt, Index, V.AsCurrency().ToDouble());
                break;
            case varDate:
                Rc = BindText(Index, DateTimeToIsoText(V.AsDateTime()));
                break;
            case varBoolean:
                Rc = sqlite3_bind_int64(FStmt, Index, V.AsBoolean() ? 1 : 0);
                break;
            default:
                if (V.IsOrdinal()) Rc = sqlite3_bind_int64(FStmt, Index, V.AsInt64());
                else Rc = BindText(Index, V.AsString());
                break;
        }
        if (Rc != SQLITE_OK) Fail(FDb);
    }

    int BindText(int Index, const String& Text) {
        return sqlite3_bind_text16(FStmt, Index, Text.data(), static_cast<int>(Text.size() * sizeof(Char)), SQLITE_TRANSIENT);
    }

    // The declared columns are described once for the prepared statement (again only when SQLite
    // had to prepare it anew, after a schema change); the kind of a column without a declared
    // type comes from its value in each run.
    void DescribeColumns() {
        const int Count = sqlite3_column_count(FStmt);
        FHasResult = Count > 0;
        const int Prepared = sqlite3_stmt_status(FStmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (Prepared != FDescribedAt || static_cast<size_t>(Count) != FColumns.size()) DescribeDeclared(Count);
        FDescribedAt = Prepared;
        for (size_t I : FUndeclared) {
            TColumn& Col = FColumns[I];
            Col.Kind = ckUnknown;
            if (!FPending) continue;   // an expression: its first value tells
            switch (sqlite3_column_type(FStmt, static_cast<int>(I))) {
                case SQLITE_INTEGER: Col.Kind = ckInteger; break;
                case SQLITE_FLOAT: Col.Kind = ckFloat; break;
                case SQLITE_TEXT: Col.Kind = ckText; break;
                case SQLITE_BLOB: Col.Kind = ckBinary; break;
                default: break;
            }
        }
    }

    void DescribeDeclared(int Count) {
        FColumns.assign(static_cast<size_t>(Count), TColumn{});
        FUndeclared.clear();
        for (int I = 0; I < Count; ++I) {
            TColumn& Col = FColumns[static_cast<size_t>(I)];
            const void* Name = sqlite3_column_name16(FStmt, I);
            Col.Name = Name ? String(static_cast<const Char*>(Name)) : String();
            const char* Declared = sqlite3_column_decltype(FStmt, I);
            const String DeclaredType = Utf8ToString(Declared ? Declared : "");
            Col.Kind = SqliteColumnKind(DeclaredType);
            // SQLite stores any number in a NUMERIC(p,s) column: the declared scale is applied here.
            Col.Scale = Col.Kind == ckCurrency || Col.Kind == ckFloat ? DeclaredScale(UpperCase(DeclaredType)) : -1;
            if (Col.Kind == ckUnknown) FUndeclared.push_back(static_cast<size_t>(I));
        }
    }

    String Text(int I) const {
        const void* P = sqlite3_column_text16(FStmt, I);
        const int Bytes = sqlite3_column_bytes16(FStmt, I);
        return P ? String(static_cast<const Char*>(P), static_cast<size_t>(Bytes) / sizeof(Char)) : String();
    }

    Variant Value(int I, const TColumn& Col) const {
        const int Type = sqlite3_column_type(FStmt, I);
        if (Type == SQLITE_NULL) return Variant::NullValue();
        switch (Col.Kind) {
            case ckCurrency: {
                if (Type == SQLITE_INTEGER) return Variant(Currency::FromInt64(sqlite3_column_int64(FStmt, I)));
                const int Decimals = Col.Scale >= 0 ? Col.Scale : 4;
                Currency C;
                // A stored double is read as the shortest decimal that gives it back ("1.235"),
                // then rounded to the column's decimals half away from zero.
                if (Type == SQLITE_FLOAT && TryDecimalTextToCurrency(DoubleToDecimalText(sqlite3_column_double(FStmt, I)), C, Decimals))
                    return Variant(C);
                if (TryDecimalTextToCurrency(Text(I), C, Decimals)) return Variant(C);
                if (Type == SQLITE_FLOAT) return Variant(Currency(sqlite3_column_double(FStmt, I)));
                break;
            }
            case ckDateTime: {
                if (Type == SQLITE_INTEGER || Type == SQLITE_FLOAT)
                    return Variant::FromDateTime(sqlite3_column_double(FStmt, I) - JulianDayOfDateZero);
                TDateTime D;
                if (TryIsoTextToDateTime(Text(I), D)) return Variant::FromDateTime(D);
                break;
            }
            case ckBoolean:
                if (Type == SQLITE_INTEGER) return Variant(sqlite3_column_int64(FStmt, I) != 0);
                break;
            case ckFloat:
                if (Type == SQLITE_INTEGER || Type == SQLITE_FLOAT) return Variant(RoundToScale(sqlite3_column_double(FStmt, I), Col.Scale));
                break;
            default:
                break;
        }
        switch (Type) {
            case SQLITE_INTEGER: {
                const int64_t N = sqlite3_column_int64(FStmt, I);
                if (N >= INT32_MIN && N <= INT32_MAX) return Variant(static_cast<int>(N));
                return Variant(static_cast<long long>(N));
            }
            case SQLITE_FLOAT: return Variant(sqlite3_column_double(FStmt, I));
            case SQLITE_BLOB: {
                const auto* P = static_cast<const unsigned char*>(sqlite3_column_blob(FStmt, I));
                const int N = sqlite3_column_bytes(FStmt, I);
                return Variant(String(P, P + N));   // one character per byte
            }
            default: return Variant(Text(I));
        }
    }

    inline static const std::vector<TColumn> NoColumns;
    sqlite3* FDb;
    sqlite3_stmt* FStmt;
    std::vector<TColumn> FColumns;      // as described for the statement
    std::vector<size_t> FUndeclared;    // columns of no declared type
    int FDescribedAt = -1;              // the statement's preparation count when described
    bool FHasResult = false;            // the last run gave a result (rows or not)
    bool FActive = false;    // rows may follow: the statement was stepped and not yet reset
    bool FPending = false;   // the first row was stepped to by Execute and not yet fetched
};

class TSqliteConnection final : public TDbConnection {
public:
    explicit TSqliteConnection(sqlite3* Db) : FDb(Db) {}
    ~TSqliteConnection() override { sqlite3_close_v2(FDb); }

    bool AllowsOpenResults() const override { return true; }

    std::unique_ptr<TDbStatement> Prepare(const String& Sql) override {
        const std::string Utf8 = StringToUtf8(Sql);
        sqlite3_stmt* Stmt = nullptr;
        const char* Tail = nullptr;
        if (sqlite3_prepare_v3(FDb, Utf8.c_str(), static_cast<int>(Utf8.size()), SQLITE_PREPARE_PERSISTENT, &Stmt, &Tail) != SQLITE_OK)
            Fail(FDb);
        if (!Stmt) throw EOleException(EngineText(u"The command text holds no statement."), DB_E_ERRORSINCOMMAND, Source);
        std::unique_ptr<TDbStatement> Result = std::make_unique<TSqliteStatement>(FDb, Stmt);
        if (Tail && HasMoreStatements(Tail))
            throw EOleException(EngineText(u"The command text holds more than one statement; run them one at a time."),
                                DB_E_ERRORSINCOMMAND, Source);
        return Result;
    }

    void BeginTransaction() override { Exec("BEGIN"); }
    // A commit that fails (after the busy timeout) rolls back, so the connection never stays in
    // a transaction nobody ends.
    void Commit() override {
        try {
            Exec("COMMIT");
        } catch (...) {
            if (!sqlite3_get_autocommit(FDb)) sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    void Rollback() override {
        if (!sqlite3_get_autocommit(FDb)) Exec("ROLLBACK");
    }

private:
    bool HasMoreStatements(const char* Tail) {
        sqlite3_stmt* Next = nullptr;
        const char* Rest = nullptr;
        const int Rc = sqlite3_prepare_v2(FDb, Tail, -1, &Next, &Rest);
        sqlite3_finalize(Next);
        return Rc != SQLITE_OK || Next != nullptr;   // only blanks, ";" and comments may follow
    }

    void Exec(const char* Sql) {
        if (sqlite3_exec(FDb, Sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(FDb, E_FAIL_STATUS);
    }

    sqlite3* FDb;
};

}  // namespace

TColumnKind SqliteColumnKind(const String& DeclaredType) {
    const String T = UpperCase(Trim(DeclaredType));
    auto Has = [&](const char16_t* Part) { return T.find(Part) != String::npos; };
    if (T.empty()) return ckUnknown;
    if (Has(u"BIGINT") || Has(u"INT8")) return ckLargeInt;
    if (Has(u"INT")) return ckInteger;
    if (Has(u"BOOL") || Has(u"BIT")) return ckBoolean;
    if (Has(u"DATE") || Has(u"TIME")) return ckDateTime;
    if (Has(u"CHAR") || Has(u"CLOB") || Has(u"TEXT")) return ckText;
    if (Has(u"MONEY") || Has(u"CURRENCY")) return ckCurrency;
    if (Has(u"DEC") || Has(u"NUMERIC")) {
        const int Scale = DeclaredScale(T);
        return Scale >= 0 && Scale <= 4 ? ckCurrency : ckFloat;
    }
    if (Has(u"REAL") || Has(u"FLOA") || Has(u"DOUB")) return ckFloat;
    if (Has(u"BLOB") || Has(u"BINARY")) return ckBinary;
    return ckUnknown;
}

std::unique_ptr<TDbConnection> OpenSqlite(const String& FileName, bool Create) {
    sqlite3* Db = nullptr;
    const int Flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (Create ? SQLITE_OPEN_CREATE : 0);
    const int Rc = sqlite3_open_v2(StringToUtf8(FileName).c_str(), &Db, Flags, nullptr);
    if (Rc != SQLITE_OK) {
        const String Msg = Utf8ToString(Db ? sqlite3_errmsg(Db) : sqlite3_errstr(Rc));
        sqlite3_close_v2(Db);
        throw EOleException(Msg + u": " + FileName, E_FAIL_STATUS, Source);
    }
    sqlite3_busy_timeout(Db, 5000);
    sqlite3_extended_result_codes(Db, 1);
    return std::make_unique<TSqliteConnection>(Db);
}

}  // namespace Data
