#pragma once
// The embedded provider: a database file opened through SQLite's C library.
#include <memory>
#include "host/vcl/data/Provider.h"

namespace Data {

// Opens the SQLite database at FileName, making an empty one when it is missing only when Create
// is true; EOleException on failure.
std::unique_ptr<TDbConnection> OpenSqlite(const String& FileName, bool Create);

// The column kind a SQLite declared type stands for ("INTEGER", "VARCHAR(40)", "NUMERIC(19,4)",
// "MONEY", "DATETIME" ...); ckUnknown for an empty declaration (an expression column).
TColumnKind SqliteColumnKind(const String& DeclaredType);

}  // namespace Data
