#pragma once
// Database servers through the ODBC driver manager (unixODBC): the SQL Server providers over the
// FreeTDS driver, MSDASQL over any data source or driver (PostgreSQL through psqlODBC ...).
#include <memory>
#include "host/vcl/data/Provider.h"

namespace Data {

// Connects with an ODBC connection string, without prompting, within the target's time limit.
// Messages the driver gives (here and later, on the connection's statements) are shown as they
// are, with only the password values of echoed connection strings masked; Source names the
// provider in the failures raised. EOleException when the connection fails.
std::unique_ptr<TDbConnection> OpenOdbc(const TOdbcTarget& Target, const String& Source);

}  // namespace Data
