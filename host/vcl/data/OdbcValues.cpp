#include <algorithm>
#include "host/rtl/Strings.h"
#include "host/vcl/data/OdbcHandles.h"
#include "host/vcl/data/ValueText.h"

namespace Data::Odbc {

void Fail(const TErrorContext& Ctx, SQLSMALLINT HandleType, SQLHANDLE Handle, const String& Fallback, int32_t Code,
          const String& Lead) {
    std::vector<String> Lines;
    for (SQLSMALLINT Rec = 1; Handle; ++Rec) {
        SQLWCHAR State[6] = {};
        SQLINTEGER Native = 0;
        String Text(1024, u'\0');
        SQLSMALLINT Len = 0;
        SQLRETURN Rc = SQLGetDiagRecW(HandleType, Handle, Rec, State, &Native, Wide(Text), static_cast<SQLSMALLINT>(Text.size()), &Len);
        if (Rc == SQL_SUCCESS_WITH_INFO && Len >= static_cast<SQLSMALLINT>(Text.size())) {
            Text.assign(static_cast<size_t>(Len) + 1, u'\0');
            Rc = SQLGetDiagRecW(HandleType, Handle, Rec, State, &Native, Wide(Text), static_cast<SQLSMALLINT>(Text.size()), &Len);
        }
        if (!Succeeded(Rc)) break;
        Text.resize(std::min<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(Len, 0)), Text.size()));
        Text = TrimRight(Text);
        if (std::find(Lines.begin(), Lines.end(), Text) == Lines.end()) Lines.push_back(Text);   // drivers repeat themselves
    }
    String Message;
    for (const String& Line : Lines) {
        if (!Message.empty()) Message += u"\n";
        Message += Line;
    }
    String Text = MaskPasswords(Message.empty() ? EngineText(Fallback) : Message);
    if (!Lead.empty()) Text = Lead + u"\n" + Text;
    throw EOleException(Text, Code, Ctx.Source);
}

void TParamBuffer::Assign(const Variant& V, SQLSMALLINT NullSqlType) {
    Digits = 0;
    switch (V.VType()) {
        case varEmpty: case varNull: case varError:
            CType = SQL_C_CHAR;
            SqlType = NullSqlType;
            ColumnSize = 1;
            Indicator = SQL_NULL_DATA;
            return;
        case varBoolean:
            CType = SQL_C_BIT;
            SqlType = SQL_BIT;
            ColumnSize = 1;
            Fixed.Bit = V.AsBoolean() ? 1 : 0;
            break;
        case varSingle: case varDouble:
            CType = SQL_C_DOUBLE;
            SqlType = SQL_DOUBLE;
            ColumnSize = 15;
            Fixed.Float = V.AsDouble();
            break;
        case varCurrency:
            CType = SQL_C_CHAR;
            SqlType = SQL_DECIMAL;
            ColumnSize = 19;
            Digits = 4;
            Narrow = StringToUtf8(CurrencyToDecimalText(V.AsCurrency()));
            Indicator = static_cast<SQLLEN>(Narrow.size());
            return;
        case varDate: {
            const TDateTime D = V.AsDateTime();
            Word Y, Mo, Dd, H, Mi, S, Ms;
            DecodeDate(D, Y, Mo, Dd);
            DecodeTime(D, H, Mi, S, Ms);
            CType = SQL_C_TYPE_TIMESTAMP;
            SqlType = SQL_TYPE_TIMESTAMP;
            ColumnSize = 23;
            Digits = 3;
            Fixed.Stamp = SQL_TIMESTAMP_STRUCT{static_cast<SQLSMALLINT>(Y), Mo, Dd, H, Mi, S, static_cast<SQLUINTEGER>(Ms) * 1000000u};
            break;
        }
        default:
            if (V.IsOrdinal()) {
                const int64_t N = V.AsInt64();
                if (N >= INT32_MIN && N <= INT32_MAX) {
                    CType = SQL_C_SLONG;
                    SqlType = SQL_INTEGER;
                    ColumnSize = 10;
                    Fixed.Int32 = static_cast<SQLINTEGER>(N);
                } else {
                    CType = SQL_C_SBIGINT;
                    SqlType = SQL_BIGINT;
                    ColumnSize = 19;
                    Fixed.Int64 = N;
                }
                break;
            }
            Text = V.AsString();
            CType = SQL_C_WCHAR;
            SqlType = Text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            ColumnSize = std::max<SQLULEN>(Text.size(), 1);
            Indicator = static_cast<SQLLEN>(Text.size() * sizeof(Char));
            return;
    }
    Indicator = 0;
}

SQLPOINTER TParamBuffer::Data() {
    if (CType == SQL_C_WCHAR) return Text.data();
    if (CType == SQL_C_CHAR) return Narrow.data();
    return &Fixed;
}

SQLLEN TParamBuffer::BufferLength() const {
    if (CType == SQL_C_WCHAR) return static_cast<SQLLEN>(Text.size() * sizeof(Char));
    if (CType == SQL_C_CHAR) return static_cast<SQLLEN>(Narrow.size());
    return 0;
}

TColumnKind ColumnKindOf(SQLSMALLINT SqlType, SQLSMALLINT DecimalDigits) {
    switch (SqlType) {
        case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR:
        case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR: case SQL_GUID:
            return ckText;
        case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER:
            return ckInteger;
        case SQL_BIGINT:
            return ckLargeInt;
        case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE:
            return ckFloat;
        case SQL_DECIMAL: case SQL_NUMERIC:
            return DecimalDigits >= 0 && DecimalDigits <= 4 ? ckCurrency : ckFloat;
        case SQL_BIT:
            return ckBoolean;
        case SQL_TYPE_DATE: case SQL_TYPE_TIME: case SQL_TYPE_TIMESTAMP:
        case SQL_DATE: case SQL_TIME: case SQL_TIMESTAMP:
            return ckDateTime;
        case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
            return ckBinary;
        default:
            return ckText;
    }
}

namespace {

// Reads a column in pieces as wide text (or bytes); false when it is NULL.
template <typename Unit>
bool ReadLong(const TErrorContext& Ctx, SQLHSTMT Stmt, SQLUSMALLINT Index, SQLSMALLINT CType, std::basic_string<Unit>& Out) {
    Out.clear();
    const size_t Extra = CType == SQL_C_WCHAR ? 1 : 0;   // the driver ends each wide piece with a zero
    std::vector<Unit> Buf(4096);
    while (true) {
        SQLLEN Ind = 0;
        const SQLRETURN Rc = SQLGetData(Stmt, Index, CType, Buf.data(), static_cast<SQLLEN>(Buf.size() * sizeof(Unit)), &Ind);
        if (Rc == SQL_NO_DATA) return true;
        if (!Succeeded(Rc)) Fail(Ctx, SQL_HANDLE_STMT, Stmt, u"The value of a column cannot be read.");
        if (Ind == SQL_NULL_DATA) return false;
        const size_t Room = Buf.size() - Extra;
        const size_t Got = Ind == SQL_NO_TOTAL || static_cast<size_t>(Ind) / sizeof(Unit) > Room ? Room : static_cast<size_t>(Ind) / sizeof(Unit);
        Out.append(Buf.data(), Got);
        if (Rc == SQL_SUCCESS) return true;
    }
}

template <typename T>
bool ReadFixed(const TErrorContext& Ctx, SQLHSTMT Stmt, SQLUSMALLINT Index, SQLSMALLINT CType, T& Value) {
    SQLLEN Ind = 0;
    const SQLRETURN Rc = SQLGetData(Stmt, Index, CType, &Value, sizeof(T), &Ind);
    if (!Succeeded(Rc)) Fail(Ctx, SQL_HANDLE_STMT, Stmt, u"The value of a column cannot be read.");
    return Ind != SQL_NULL_DATA;
}

bool IsCharType(SQLSMALLINT SqlType) {
    return SqlType == SQL_CHAR || SqlType == SQL_VARCHAR || SqlType == SQL_LONGVARCHAR || SqlType == SQL_WCHAR ||
           SqlType == SQL_WVARCHAR || SqlType == SQL_WLONGVARCHAR;
}

}  // namespace

Variant ReadColumn(const TErrorContext& Ctx, SQLHSTMT Stmt, SQLUSMALLINT Index, TColumnKind Kind, SQLSMALLINT SqlType) {
    switch (Kind) {
        case ckInteger: case ckLargeInt: {
            SQLBIGINT N = 0;
            if (!ReadFixed(Ctx, Stmt, Index, SQL_C_SBIGINT, N)) return Variant::NullValue();
            if (Kind == ckInteger && N >= INT32_MIN && N <= INT32_MAX) return Variant(static_cast<int>(N));
            return Variant(static_cast<long long>(N));
        }
        case ckFloat: {
            SQLDOUBLE F = 0;
            if (!ReadFixed(Ctx, Stmt, Index, SQL_C_DOUBLE, F)) return Variant::NullValue();
            return Variant(F);
        }
        case ckBoolean: {
            if (IsCharType(SqlType)) {   // a boolean the driver hands over as text
                String Text;
                if (!ReadLong(Ctx, Stmt, Index, SQL_C_WCHAR, Text)) return Variant::NullValue();
                const String T = Trim(Text);
                for (const char16_t* Yes : {u"1", u"t", u"true", u"y", u"yes", u"on"})
                    if (SameText(T, Yes)) return Variant(true);
                for (const char16_t* No : {u"0", u"f", u"false", u"n", u"no", u"off"})
                    if (SameText(T, No)) return Variant(false);
                return Variant(std::move(Text));
            }
            SQLCHAR B = 0;
            if (!ReadFixed(Ctx, Stmt, Index, SQL_C_BIT, B)) return Variant::NullValue();
            return Variant(B != 0);
        }
        case ckDateTime: {
            if (SqlType == SQL_TYPE_TIME || SqlType == SQL_TIME) {
                SQL_TIME_STRUCT T{};
                if (!ReadFixed(Ctx, Stmt, Index, SQL_C_TYPE_TIME, T)) return Variant::NullValue();
                TDateTime V = 0;
                TryEncodeTime(T.hour, T.minute, T.second, 0, V);
                return Variant::FromDateTime(V);
            }
            SQL_TIMESTAMP_STRUCT S{};
            if (!ReadFixed(Ctx, Stmt, Index, SQL_C_TYPE_TIMESTAMP, S)) return Variant::NullValue();
            TDateTime Date = 0, Time = 0;
            TryEncodeDate(static_cast<Word>(S.year), S.month, S.day, Date);
            TryEncodeTime(S.hour, S.minute, S.second, static_cast<Word>(S.fraction / 1000000u), Time);
            return Variant::FromDateTime(CombineDateTime(Date, Time));
        }
        case ckBinary: {
            std::string Bytes;
            if (!ReadLong(Ctx, Stmt, Index, SQL_C_BINARY, Bytes)) return Variant::NullValue();
            String Chars;   // one character per byte
            for (const unsigned char B : Bytes) Chars += static_cast<Char>(B);
            return Variant(std::move(Chars));
        }
        default: {
            String Text;
            if (!ReadLong(Ctx, Stmt, Index, SQL_C_WCHAR, Text)) return Variant::NullValue();
            if (Kind == ckCurrency) {
                Currency C;
                if (TryDecimalTextToCurrency(Text, C)) return Variant(C);
            }
            return Variant(std::move(Text));
        }
    }
}

}  // namespace Data::Odbc
