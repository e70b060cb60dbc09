#include "host/vcl/data/Provider.h"

#include "host/rtl/Strings.h"
#include "host/vcl/data/OdbcProvider.h"
#include "host/vcl/data/SqliteProvider.h"

namespace Data {

namespace {

const String FreeTdsDriver = u"FreeTDS";

bool IsYes(const String& Value) {
    const String V = Trim(Value);
    return SameText(V, u"true") || SameText(V, u"yes") || V == u"1";
}

bool IsTrue(const String& Value) {
    return SameText(Value, u"SSPI") || SameText(Value, u"true") || SameText(Value, u"yes");
}

// "(local)", "." and "tcp:" prefixes of a SQL Server data source, in the form the driver takes
// ("host", "host\instance", "host,port").
String ServerName(const String& DataSource) {
    String Server = Trim(DataSource);
    if (StartsText(u"tcp:", Server)) Server = Trim(Server.substr(4));
    const size_t Sep = Server.find_first_of(u"\\,");
    const String Host = Server.substr(0, Sep);
    if (Host == u"." || SameText(Host, u"(local)") || SameText(Host, u"(localdb)"))
        Server = u"localhost" + (Sep == String::npos ? String() : Server.substr(Sep));
    return Server;
}

TOdbcTarget SqlServerTarget(const TConnectionParams& P) {
    TOdbcTarget T;
    String& S = T.ConnectionString;
    S = OdbcAttribute(u"DRIVER", FreeTdsDriver);
    S += OdbcAttribute(u"SERVER", ServerName(P.Value(u"Data Source", P.Value(u"Server"))));
    const String Database = P.Value(u"Initial Catalog", P.Value(u"Database"));
    if (!Database.empty()) S += OdbcAttribute(u"DATABASE", Database);
    if (IsTrue(P.Value(u"Integrated Security")) || IsTrue(P.Value(u"Trusted_Connection"))) {
        S += OdbcAttribute(u"Trusted_Connection", u"Yes");
    } else {
        const String User = P.Value(u"User ID", P.Value(u"UID"));
        const String Password = P.Value(u"Password", P.Value(u"PWD"));
        if (!User.empty()) S += OdbcAttribute(u"UID", User);
        if (!Password.empty()) S += OdbcAttribute(u"PWD", Password);
        T.Secrets.Add(Password);
    }
    S += OdbcAttribute(u"ClientCharset", u"UTF-8");
    return T;
}

TOdbcTarget PassThroughTarget(const TConnectionParams& P) {
    TOdbcTarget T;
    String& S = T.ConnectionString;
    S = Trim(P.Value(u"Extended Properties"));
    if (S.empty()) {
        const String Dsn = P.Value(u"DSN", P.Value(u"Data Source"));
        if (!Dsn.empty()) S = OdbcAttribute(u"DSN", Dsn);
    } else if (S.back() != u';') {
        S += u';';
    }
    const TConnectionParams Odbc = TConnectionParams::ParseOdbc(S);
    const String User = P.Value(u"User ID");
    const String Password = P.Value(u"Password");
    if (!User.empty() && !Odbc.Has(u"UID")) S += OdbcAttribute(u"UID", User);
    if (!Password.empty() && !Odbc.Has(u"PWD")) S += OdbcAttribute(u"PWD", Password);
    T.Secrets.Add(Password);
    T.Secrets.Add(Odbc.Value(u"PWD"));
    T.Secrets.Add(Odbc.Value(u"Password"));
    return T;
}

}  // namespace

TProviderKind ProviderKindOf(const String& Provider) {
    const String Name = ProviderBaseName(Provider);
    if (SameText(Name, u"SQLite")) return pkSqlite;
    if (SameText(Name, u"SQLOLEDB") || StartsText(u"SQLNCLI", Name) || StartsText(u"MSOLEDBSQL", Name)) return pkSqlServer;
    if (SameText(Name, u"MSDASQL")) return pkOdbc;
    return pkUnknown;
}

TOdbcTarget OdbcTargetFor(TProviderKind Kind, const TConnectionParams& Params) {
    return Kind == pkSqlServer ? SqlServerTarget(Params) : PassThroughTarget(Params);
}

std::unique_ptr<TDbConnection> OpenConnection(const TResolvedConnection& Resolved, const String& DefaultProvider) {
    const String Provider = Trim(Resolved.Params.Value(u"Provider", DefaultProvider));
    switch (ProviderKindOf(Provider)) {
        case pkSqlite: {
            const String Source = Trim(Resolved.Params.Value(u"Data Source"));
            if (Source.empty())
                throw EOleException(u"The SQLite provider needs a Data Source naming the database file.", E_FAIL_STATUS, u"SQLite");
            if (Source == u":memory:") return OpenSqlite(Source, true);
            const String Path = LocalPath(Source, Resolved.BaseFolder);
            const String Found = FindDataFile(Path);
            if (!Found.empty()) return OpenSqlite(Found, false);
            // A misspelt name must not quietly give an empty database.
            if (!IsYes(Resolved.Params.Value(SqliteCreateKey)))
                throw EOleException(u"The database file \"" + Path + u"\" does not exist.", E_FAIL_STATUS, u"SQLite");
            return OpenSqlite(Path, true);
        }
        case pkSqlServer:
        case pkOdbc:
            return OpenOdbc(OdbcTargetFor(ProviderKindOf(Provider), Resolved.Params), Provider);
        default:
            throw EOleException(u"Provider cannot be found. It may not be properly installed. (Provider=\"" + Provider + u"\")",
                                ADO_E_PROVIDERNOTFOUND, u"ADODB.Connection");
    }
}

}  // namespace Data
