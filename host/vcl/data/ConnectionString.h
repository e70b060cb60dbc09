#pragma once
// Connection strings of the OLE DB kind ("Provider=SQLite;Data Source=catalogue.db") and of the
// ODBC kind ("DRIVER={PostgreSQL Unicode};SERVER=host"): parsing into ordered key/value pairs with
// keys compared without regard to letter case, and writing ODBC attribute values back safely.
#include <vector>
#include "host/rtl/System.h"

namespace Data {

struct TConnectionItem {
    String Key;     // as written, blanks trimmed
    String Value;   // unquoted
};

class TConnectionParams {
public:
    TConnectionParams() = default;

    // OLE DB rules: pairs separated by ';'; blanks around keys and unquoted values are trimmed;
    // a value may be quoted with "..." or '...' (the quote doubled inside stands for itself); a
    // later pair with the same key replaces the earlier one. A pair without '=' or an unclosed
    // quote raises EOleException with the OLE DB message, which never quotes the text itself
    // (it may hold a password).
    static TConnectionParams Parse(const String& Text);
    // ODBC rules: pairs separated by ';'; a value may be enclosed in {...} ("}}" inside stands
    // for "}"); keys compared without regard to letter case; a later key replaces an earlier one.
    static TConnectionParams ParseOdbc(const String& Text);

    bool Has(const String& Key) const;
    // The value of Key, or Default when the key is absent.
    String Value(const String& Key, const String& Default = String()) const;
    void SetValue(const String& Key, const String& Value);
    void Remove(const String& Key);
    const std::vector<TConnectionItem>& Items() const { return FItems; }

private:
    int IndexOf(const String& Key) const;
    std::vector<TConnectionItem> FItems;
};

// One ODBC attribute "KEY=value;" with the value braced when it needs it (a ';', a brace, an '='
// or blanks at either end), so that no value can add attributes of its own.
String OdbcAttribute(const String& Key, const String& Value);

// Whether a connection-string value says yes: "True", "Yes" or "1" (any letter case, blanks
// around ignored).
bool IsTrueValue(const String& Value);

// An OLE DB pair "Key=value;" with the value quoted when it needs it, read back by Parse as it was.
String OleDbAttribute(const String& Key, const String& Value);

// The connection string without the values of its passwords ("Password", "PWD", and "PWD" or
// "Password" inside "Extended Properties"): what the connection shows once it has opened with
// "Persist Security Info" not set to true. Malformed text is returned empty.
String ConnectionStringWithoutPasswords(const String& ConnectionString);

// The provider name without its version suffix: "SQLOLEDB.1" gives "SQLOLEDB".
String ProviderBaseName(const String& Provider);

}  // namespace Data
