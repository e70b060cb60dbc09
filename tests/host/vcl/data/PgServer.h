#pragma once
// A private PostgreSQL server for the tests: a fresh cluster in a temporary folder, listening on a
// free loopback port, started at the first use in a test program and stopped when it ends. As
// root the server runs as the "postgres" system user (it refuses to run as root).
//
// The superuser "postgres" logs in without a password (trust); the role Role with password
// Password owns the database Database and must give its password.
#include <string>
#include "host/rtl/System.h"

namespace DataTest {

class TPgServer {
public:
    static inline const String Role = u"caixa";
    static inline const String Password = u"Pg;S3cr}et";
    static inline const String Database = u"loja";

    // The server of this test program; Running() is false (and Error() says why) when it could
    // not be started.
    static TPgServer& Shared();

    bool Running() const { return FRunning; }
    const std::string& Error() const { return FError; }
    int Port() const { return FPort; }
    // A connection string of the ODBC provider for the role (Password may be replaced).
    String ConnectionString(const String& Pwd = Password) const;
    // Runs SQL as the superuser in the test database; false when psql fails.
    bool RunAsSuperuser(const std::string& Sql) const;
    // Runs the psql script File the same way, statement by statement; false when one fails.
    bool RunScriptAsSuperuser(const std::string& File) const;
    // The text of the log files the ODBC driver wrote for this process (its package turns its
    // communication log on), to check that no secret reaches them.
    static std::string DriverLogs();

    ~TPgServer();

private:
    TPgServer();
    bool Start();
    bool Run(const std::string& Command, const char* What);
    // Runs psql as the superuser in the test database with these arguments, its output discarded.
    bool Psql(const std::string& Arguments) const;

    bool FRunning = false;
    std::string FError;
    std::string FBin;        // the server's program folder
    std::string FFolder;     // temporary folder: data/, log, socket
    std::string FAsUser;     // "runuser -u postgres -- " when running as root
    int FPort = 0;
};

}  // namespace DataTest
