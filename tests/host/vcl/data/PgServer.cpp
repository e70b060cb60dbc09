#include "PgServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace DataTest {

namespace {

// The highest installed server version's program folder, or "".
std::string FindServerPrograms() {
    std::vector<fs::path> Found;
    std::error_code Ec;
    for (const auto& Entry : fs::directory_iterator("/usr/lib/postgresql", Ec))
        if (fs::exists(Entry.path() / "bin" / "initdb") && fs::exists(Entry.path() / "bin" / "pg_ctl")) Found.push_back(Entry.path() / "bin");
    std::sort(Found.begin(), Found.end(), [](const fs::path& A, const fs::path& B) {
        return std::atoi(A.parent_path().filename().c_str()) < std::atoi(B.parent_path().filename().c_str());
    });
    return Found.empty() ? std::string() : Found.back().string();
}

int FreeLoopbackPort() {
    const int S = socket(AF_INET, SOCK_STREAM, 0);
    if (S < 0) return 0;
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Len = sizeof A;
    int Port = 0;
    if (bind(S, reinterpret_cast<sockaddr*>(&A), sizeof A) == 0 && getsockname(S, reinterpret_cast<sockaddr*>(&A), &Len) == 0)
        Port = ntohs(A.sin_port);
    close(S);
    return Port;
}

bool OdbcDriverInstalled(const std::string& Name) {
    for (const char* File : {"/etc/odbcinst.ini", "/usr/local/etc/odbcinst.ini"}) {
        std::ifstream In(File);
        std::string Line;
        while (std::getline(In, Line))
            if (Line.rfind("[" + Name + "]", 0) == 0) return true;
    }
    return false;
}

std::string Quote(const std::string& S) {
    std::string R = "'";
    for (char C : S) R += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return R + "'";
}

}  // namespace

TPgServer& TPgServer::Shared() {
    static TPgServer Server;
    return Server;
}

TPgServer::TPgServer() { FRunning = Start(); }

bool TPgServer::Run(const std::string& Command, const char* What) {
    const std::string Line = Command + " >>" + Quote(FFolder + "/setup.log") + " 2>&1";
    if (std::system(Line.c_str()) == 0) return true;
    std::ifstream Log(FFolder + "/setup.log");
    std::string Text((std::istreambuf_iterator<char>(Log)), std::istreambuf_iterator<char>());
    FError = std::string(What) + " failed: " + Text.substr(Text.size() > 600 ? Text.size() - 600 : 0);
    return false;
}

bool TPgServer::Start() {
    FBin = FindServerPrograms();
    if (FBin.empty()) { FError = "no PostgreSQL server programs under /usr/lib/postgresql (package postgresql)"; return false; }
    if (!OdbcDriverInstalled("PostgreSQL Unicode")) { FError = "the ODBC driver \"PostgreSQL Unicode\" is not registered (package odbc-postgresql)"; return false; }
    std::string Pattern = (fs::temp_directory_path() / "vcl-pg-XXXXXX").string();
    if (!mkdtemp(Pattern.data())) { FError = "cannot make a temporary folder"; return false; }
    FFolder = Pattern;
    if (geteuid() == 0) {
        const passwd* Pw = getpwnam("postgres");
        if (!Pw) { FError = "running as root and there is no \"postgres\" system user to run the server"; return false; }
        if (chown(FFolder.c_str(), Pw->pw_uid, Pw->pw_gid) != 0) { FError = "cannot hand the temporary folder to postgres"; return false; }
        FAsUser = "runuser -u postgres -- ";
    }
    FPort = FreeLoopbackPort();
    if (FPort == 0) { FError = "no free loopback port"; return false; }
    const std::string Data = FFolder + "/data";
    if (!Run(FAsUser + Quote(FBin + "/initdb") + " -D " + Quote(Data) + " -U postgres -A trust -E UTF8 --locale=C -N", "initdb"))
        return false;
    {
        std::ofstream Hba(Data + "/pg_hba.conf", std::ios::trunc);
        Hba << "local all postgres trust\n"
               "host all postgres 127.0.0.1/32 trust\n"
               "host all all 127.0.0.1/32 scram-sha-256\n";
    }
    const std::string Options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(FPort) + " -k " + FFolder +
                                " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    if (!Run(FAsUser + Quote(FBin + "/pg_ctl") + " -D " + Quote(Data) + " -w -t 30 -l " + Quote(FFolder + "/server.log") +
                 " -o " + Quote(Options) + " start",
             "pg_ctl start"))
        return false;
    FRunning = true;
    const std::string Role = StringToUtf8(TPgServer::Role), Db = StringToUtf8(Database);
    std::string Pwd = StringToUtf8(Password);
    std::string PwdSql;
    for (char C : Pwd) PwdSql += C == '\'' ? std::string("''") : std::string(1, C);
    const std::string Psql = Quote(FBin + "/psql") + " -X -q -h 127.0.0.1 -p " + std::to_string(FPort) + " -U postgres -v ON_ERROR_STOP=1 -d postgres -c ";
    return Run(Psql + Quote("CREATE ROLE " + Role + " LOGIN PASSWORD '" + PwdSql + "'"), "creating the role") &&
           Run(Psql + Quote("CREATE DATABASE " + Db + " OWNER " + Role), "creating the database");
}

bool TPgServer::Psql(const std::string& Arguments) const {
    const std::string Line = Quote(FBin + "/psql") + " -X -q -h 127.0.0.1 -p " + std::to_string(FPort) + " -U postgres -v ON_ERROR_STOP=1 -d " +
                             StringToUtf8(Database) + " " + Arguments + " >/dev/null 2>&1";
    return std::system(Line.c_str()) == 0;
}

bool TPgServer::RunAsSuperuser(const std::string& Sql) const { return Psql("-c " + Quote(Sql)); }

bool TPgServer::RunScriptAsSuperuser(const std::string& File) const { return Psql("-f " + Quote(File)); }

String TPgServer::ConnectionString(const String& Pwd) const {
    String Doubled;
    for (Char C : Pwd) Doubled += C == u'"' ? String(u"\"\"") : String(1, C);
    return u"Provider=MSDASQL.1;Persist Security Info=True;User ID=" + Role + u";Password=\"" + Doubled +
           u"\";Extended Properties=\"DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=" + Utf8ToString(std::to_string(FPort)) +
           u";DATABASE=" + Database + u"\"";
}

namespace {
std::vector<fs::path> DriverLogFiles() {
    std::vector<fs::path> Files;
    const std::string Suffix = std::to_string(getpid()) + ".log";
    std::error_code Ec;
    for (const fs::path& Dir : {fs::path("/tmp"), fs::temp_directory_path(Ec)})
        for (const auto& Entry : fs::directory_iterator(Dir, Ec)) {
            const std::string Name = Entry.path().filename().string();
            if (Name.rfind("psqlodbc_", 0) == 0 && Name.size() > Suffix.size() && Name.compare(Name.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
                Files.push_back(Entry.path());
        }
    return Files;
}
}  // namespace

std::string TPgServer::DriverLogs() {
    std::string Text;
    for (const fs::path& File : DriverLogFiles()) {
        std::ifstream In(File);
        Text.append(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }
    return Text;
}

TPgServer::~TPgServer() {
    std::error_code Ec;
    for (const fs::path& File : DriverLogFiles()) fs::remove(File, Ec);
    if (FRunning)
        std::system((FAsUser + Quote(FBin + "/pg_ctl") + " -D " + Quote(FFolder + "/data") + " -m immediate -w stop >/dev/null 2>&1").c_str());
    if (!FFolder.empty()) fs::remove_all(FFolder, Ec);
}

}  // namespace DataTest

// Under the leak checker (ENABLE_ASAN): the PostgreSQL ODBC driver keeps a few hundred bytes of its
// own after a refused login; that is the driver's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:psqlodbcw.so\n"; }
