// The ODBC connection strings the server providers hand to the driver manager.
#include <initializer_list>
#include "host/rtl/Strings.h"
#include "host/vcl/data/Provider.h"

namespace Data {

namespace {

const String FreeTdsDriver = u"FreeTDS";

bool IsIntegrated(const String& Value) { return SameText(Trim(Value), u"SSPI") || IsTrueValue(Value); }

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

// The first of Keys present in P, or "".
String FirstOf(const TConnectionParams& P, std::initializer_list<const char16_t*> Keys) {
    for (const char16_t* Key : Keys)
        if (P.Has(Key)) return P.Value(Key);
    return String();
}

// Keys of the SQL Server providers and the names the FreeTDS driver knows them by.
struct TKeyMap {
    const char16_t* OleDb;
    const char16_t* Odbc;
};
constexpr TKeyMap SqlServerKeys[] = {
    {u"Application Name", u"APP"},           {u"App", u"APP"},
    {u"Workstation ID", u"WSID"},            {u"WSID", u"WSID"},
    {u"Current Language", u"Language"},      {u"Language", u"Language"},
    {u"Packet Size", u"PacketSize"},         {u"Initial File Name", u"AttachDbFilename"},
    {u"AttachDBFileName", u"AttachDbFilename"}, {u"Application Intent", u"ApplicationIntent"},
    {u"ApplicationIntent", u"ApplicationIntent"}, {u"TDS_Version", u"TDS_Version"},
};

TOdbcTarget SqlServerTarget(const TConnectionParams& P) {
    TOdbcTarget T;
    String& S = T.ConnectionString;
    S = OdbcAttribute(u"DRIVER", FreeTdsDriver);
    // The network address, when given, is where the server is reached; the data source names it.
    S += OdbcAttribute(u"SERVER", ServerName(FirstOf(P, {u"Network Address", u"Address", u"Addr", u"Data Source", u"Server"})));
    const String Database = FirstOf(P, {u"Initial Catalog", u"Database"});
    if (!Database.empty()) S += OdbcAttribute(u"DATABASE", Database);
    if (IsIntegrated(P.Value(u"Integrated Security")) || IsIntegrated(P.Value(u"Trusted_Connection"))) {
        S += OdbcAttribute(u"Trusted_Connection", u"Yes");
    } else {
        const String User = FirstOf(P, {u"User ID", u"UID"});
        const String Password = FirstOf(P, {u"Password", u"PWD"});
        if (!User.empty()) S += OdbcAttribute(u"UID", User);
        if (!Password.empty()) S += OdbcAttribute(u"PWD", Password);
    }
    for (const TKeyMap& K : SqlServerKeys)
        if (P.Has(K.OleDb) && !TConnectionParams::ParseOdbc(S).Has(K.Odbc)) S += OdbcAttribute(K.Odbc, P.Value(K.OleDb));
    if (IsTrueValue(FirstOf(P, {u"Use Encryption for Data", u"Encrypt"}))) S += OdbcAttribute(u"Encryption", u"require");
    if (IsTrueValue(FirstOf(P, {u"MARS Connection", u"MultipleActiveResultSets"}))) S += OdbcAttribute(u"MARS_Connection", u"Yes");
    S += OdbcAttribute(u"ClientCharset", u"UTF-8");
    return T;
}

// Keys only the OLE DB layer reads; every other key of an MSDASQL string goes to the driver.
constexpr const char16_t* OleDbOnlyKeys[] = {
    u"Provider", u"Persist Security Info", u"Extended Properties", u"Connect Timeout", u"General Timeout",
    u"Mode", u"Prompt", u"Location", u"Locale Identifier", u"Window Handle", u"OLE DB Services",
    u"Asynchronous Processing", u"Cache Authentication", u"Encrypt Password", u"Mask Password",
    u"Impersonation Level", u"Protection Level", u"Bind Flags", u"File Name", u"Data Source",
    u"User ID", u"Password", u"Initial Catalog",
};

bool IsOleDbOnly(const String& Key) {
    for (const char16_t* K : OleDbOnlyKeys)
        if (SameText(Key, K)) return true;
    return false;
}

// A value written at the top level in ODBC form ("{PostgreSQL Unicode}") is passed as written.
String PassedAttribute(const String& Key, const String& Value) {
    if (Value.size() >= 2 && Value.front() == u'{' && Value.back() == u'}') return Key + u"=" + Value + u";";
    return OdbcAttribute(Key, Value);
}

TOdbcTarget PassThroughTarget(const TConnectionParams& P) {
    TOdbcTarget T;
    String& S = T.ConnectionString;
    S = Trim(P.Value(u"Extended Properties"));
    if (!S.empty() && S.back() != u';') S += u';';
    auto Has = [&](const String& Key) { return TConnectionParams::ParseOdbc(S).Has(Key); };
    for (const TConnectionItem& Item : P.Items())
        if (!IsOleDbOnly(Item.Key) && !Has(Item.Key)) S += PassedAttribute(Item.Key, Item.Value);
    const String DataSource = P.Value(u"Data Source");
    if (!DataSource.empty() && !Has(u"DSN") && !Has(u"DRIVER") && !Has(u"FILEDSN")) S = OdbcAttribute(u"DSN", DataSource) + S;
    struct TMapped { const char16_t* OleDb; const char16_t* Odbc; };
    for (const TMapped& M : {TMapped{u"Initial Catalog", u"DATABASE"}, TMapped{u"User ID", u"UID"}, TMapped{u"Password", u"PWD"}}) {
        const String Value = P.Value(M.OleDb);
        if (!Value.empty() && !Has(M.Odbc)) S += OdbcAttribute(M.Odbc, Value);
    }
    return T;
}

// Whether the DRIVER of an ODBC connection string (its registered name or its library) contains
// one of Marks, without regard to letter case. A data source name says nothing of its driver.
bool NamesDriver(const String& OdbcConnectionString, std::initializer_list<const char16_t*> Marks) {
    const String Driver = LowerCase(TConnectionParams::ParseOdbc(OdbcConnectionString).Value(u"DRIVER"));
    for (const char16_t* Mark : Marks)
        if (Driver.find(Mark) != String::npos) return true;
    return false;
}

// The FreeTDS driver keeps to its own "connect timeout" key besides the login time limit.
bool UsesFreeTds(const String& OdbcConnectionString) { return NamesDriver(OdbcConnectionString, {u"freetds", u"tdsodbc"}); }

// psqlODBC's protocol option carries its level of rollback on errors after a dash: 0 leaves a
// failed statement's transaction to the caller, where 2 (its default) sets a savepoint before
// and releases it after every statement. "A1" is the option's short name, and "CX" sets many
// options at once: where the string has any of them, the user's choice stands.
void AddPostgresRollbackLevel(String& OdbcConnectionString) {
    if (!NamesDriver(OdbcConnectionString, {u"postgres", u"psqlodbc"})) return;
    const TConnectionParams Given = TConnectionParams::ParseOdbc(OdbcConnectionString);
    for (const char16_t* Key : {u"Protocol", u"A1", u"CX"})
        if (Given.Has(Key)) return;
    OdbcConnectionString += OdbcAttribute(u"Protocol", u"7.4-0");
}

}  // namespace

int ConnectTimeoutOf(const TConnectionParams& Params, int Default) {
    int Seconds = 0;
    if (Params.Has(u"Connect Timeout") && TryStrToInt(Trim(Params.Value(u"Connect Timeout")), Seconds) && Seconds >= 0) return Seconds;
    return Default;
}

TOdbcTarget OdbcTargetFor(TProviderKind Kind, const TConnectionParams& Params, int TimeoutSeconds, bool StatementRollback) {
    TOdbcTarget T = Kind == pkSqlServer ? SqlServerTarget(Params) : PassThroughTarget(Params);
    if (!StatementRollback) AddPostgresRollbackLevel(T.ConnectionString);
    T.TimeoutSeconds = ConnectTimeoutOf(Params, TimeoutSeconds);
    if (T.TimeoutSeconds > 0 && UsesFreeTds(T.ConnectionString) && !TConnectionParams::ParseOdbc(T.ConnectionString).Has(u"connect timeout"))
        T.ConnectionString += OdbcAttribute(u"connect timeout", IntToStr(T.TimeoutSeconds));
    return T;
}

}  // namespace Data
