#include "host/vcl/data/Provider.h"

#include "host/rtl/Strings.h"
#include "host/vcl/data/OdbcProvider.h"
#include "host/vcl/data/SqliteProvider.h"

namespace Data {

TProviderKind ProviderKindOf(const String& Provider) {
    const String Name = ProviderBaseName(Provider);
    if (SameText(Name, u"SQLite")) return pkSqlite;
    if (SameText(Name, u"SQLOLEDB") || StartsText(u"SQLNCLI", Name) || StartsText(u"MSOLEDBSQL", Name)) return pkSqlServer;
    if (SameText(Name, u"MSDASQL")) return pkOdbc;
    return pkUnknown;
}

std::unique_ptr<TDbConnection> OpenConnection(const TResolvedConnection& Resolved, const String& DefaultProvider,
                                              int TimeoutSeconds, bool StatementRollback) {
    const String Provider = Trim(Resolved.Params.Value(u"Provider", DefaultProvider));
    switch (ProviderKindOf(Provider)) {
        case pkSqlite: {
            const String Source = Trim(Resolved.Params.Value(u"Data Source"));
            if (Source.empty())
                throw EOleException(EngineText(u"The SQLite provider needs a Data Source naming the database file."), E_FAIL_STATUS,
                                    u"SQLite");
            if (Source == u":memory:") return OpenSqlite(Source, true);
            const String Path = LocalPath(Source, Resolved.BaseFolder);
            const String Found = FindDataFile(Path);
            if (!Found.empty()) return OpenSqlite(Found, false);
            // A misspelt name must not quietly give an empty database.
            if (!IsTrueValue(Resolved.Params.Value(SqliteCreateKey)))
                throw EOleException(EngineText(u"The database file \"%s\" does not exist.", {Path}), E_FAIL_STATUS, u"SQLite");
            return OpenSqlite(Path, true);
        }
        case pkSqlServer:
        case pkOdbc:
            return OpenOdbc(OdbcTargetFor(ProviderKindOf(Provider), Resolved.Params, TimeoutSeconds, StatementRollback), Provider);
        default:
            throw EOleException(EngineText(u"Provider cannot be found. It may not be properly installed. (Provider=\"%s\")", {Provider}),
                                ADO_E_PROVIDERNOTFOUND, u"ADODB.Connection");
    }
}

}  // namespace Data
