#pragma once
// Shared pieces of the ODBC provider: handles, the driver's diagnostics turned into failures, and
// the conversion of values to and from ODBC buffers. Used only by the provider's sources.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <memory>
#include <vector>
#include "host/rtl/Variants.h"
#include "host/vcl/data/Provider.h"

namespace Data::Odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(Char), "the driver manager's wide characters must be UTF-16");

inline SQLWCHAR* Wide(String& S) { return reinterpret_cast<SQLWCHAR*>(S.data()); }
inline bool Succeeded(SQLRETURN Rc) { return Rc == SQL_SUCCESS || Rc == SQL_SUCCESS_WITH_INFO; }

// What a provider's failures carry besides the message: who raised them.
struct TErrorContext {
    String Source;
};

// Raises EOleException with the diagnostics of a handle (every record, one per line), passwords
// in echoed connection strings masked;
// Fallback when the driver gave none. Lead, when given, is the first line.
[[noreturn]] void Fail(const TErrorContext& Ctx, SQLSMALLINT HandleType, SQLHANDLE Handle, const String& Fallback,
                       int32_t Code = DB_E_ERRORSINCOMMAND, const String& Lead = String());

// The environment and connection handles of one connection; disconnected and freed with the
// object, by whichever holder lets go of it last.
struct TOdbcLink {
    SQLHENV Env = SQL_NULL_HENV;
    SQLHDBC Dbc = SQL_NULL_HDBC;
    bool Connected = false;
    TOdbcLink() = default;
    TOdbcLink(const TOdbcLink&) = delete;
    TOdbcLink& operator=(const TOdbcLink&) = delete;
    ~TOdbcLink();
};

// Connects to the target without prompting. A driver that does not give up by itself within the
// target's time limit is left to finish on a thread of its own (which then lets the handles go)
// while the caller gets the failure. EOleException when the connection fails or the time runs out.
std::shared_ptr<TOdbcLink> ConnectOdbc(const TOdbcTarget& Target, const TErrorContext& Ctx);

// One parameter value in the form SQLBindParameter takes; the buffers live as long as the object.
struct TParamBuffer {
    SQLSMALLINT CType = SQL_C_CHAR;
    SQLSMALLINT SqlType = SQL_VARCHAR;
    SQLULEN ColumnSize = 1;
    SQLSMALLINT Digits = 0;
    SQLLEN Indicator = SQL_NULL_DATA;
    union {
        SQLINTEGER Int32;
        SQLBIGINT Int64;
        SQLDOUBLE Float;
        SQLCHAR Bit;
        SQL_TIMESTAMP_STRUCT Stamp;
    } Fixed{};
    std::string Narrow;   // currency as plain decimal text
    String Text;          // text as UTF-16

    // Fills the buffer from a value; NullSqlType is the SQL type a NULL is declared with.
    void Assign(const Variant& V, SQLSMALLINT NullSqlType);
    SQLPOINTER Data();
    SQLLEN BufferLength() const;
};

// The column kind of an ODBC SQL type with its decimal digits.
TColumnKind ColumnKindOf(SQLSMALLINT SqlType, SQLSMALLINT DecimalDigits);
// Reads column Index (1-based) of the current row as a value of its kind; SqlType picks the C type.
Variant ReadColumn(const TErrorContext& Ctx, SQLHSTMT Stmt, SQLUSMALLINT Index, TColumnKind Kind, SQLSMALLINT SqlType);

}  // namespace Data::Odbc
