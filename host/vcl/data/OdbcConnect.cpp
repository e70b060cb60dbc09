// Opening an ODBC connection within a time limit.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include "host/rtl/Strings.h"
#include "host/vcl/data/OdbcHandles.h"

namespace Data::Odbc {

TOdbcLink::~TOdbcLink() {
    if (Connected) SQLDisconnect(Dbc);
    if (Dbc) SQLFreeHandle(SQL_HANDLE_DBC, Dbc);
    if (Env) SQLFreeHandle(SQL_HANDLE_ENV, Env);
}

namespace {

// One connection attempt, shared by the caller and the thread that runs it.
struct TAttempt {
    std::shared_ptr<TOdbcLink> Link = std::make_shared<TOdbcLink>();
    String ConnectionString;
    std::mutex Lock;
    std::condition_variable Finished;
    bool Done = false;
    SQLRETURN Rc = SQL_ERROR;

    void Run() {
        SQLSMALLINT OutLen = 0;
        const SQLRETURN R = SQLDriverConnectW(Link->Dbc, nullptr, Wide(ConnectionString), static_cast<SQLSMALLINT>(ConnectionString.size()),
                                              nullptr, 0, &OutLen, SQL_DRIVER_NOPROMPT);
        ConnectionString.assign(ConnectionString.size(), u'\0');   // it held the password
        std::lock_guard<std::mutex> Guard(Lock);
        Rc = R;
        Link->Connected = Succeeded(R);
        Done = true;
        Finished.notify_all();
    }
};

String NoAnswerText(int Seconds) {
    return EngineText(Seconds == 1 ? u"The database server did not answer within %d second."
                                   : u"The database server did not answer within %d seconds.",
                      {Seconds});
}

}  // namespace

std::shared_ptr<TOdbcLink> ConnectOdbc(const TOdbcTarget& Target, const TErrorContext& Ctx) {
    auto A = std::make_shared<TAttempt>();
    TOdbcLink& L = *A->Link;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &L.Env)))
        throw EOleException(EngineText(u"The ODBC driver manager cannot be started."), E_FAIL_STATUS, Ctx.Source);
    SQLSetEnvAttr(L.Env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, L.Env, &L.Dbc)))
        Fail(Ctx, SQL_HANDLE_ENV, L.Env, u"The ODBC driver manager cannot be started.", E_FAIL_STATUS);
    const int Seconds = Target.TimeoutSeconds;
    SQLSetConnectAttrW(L.Dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(Seconds)), SQL_IS_UINTEGER);
    A->ConnectionString = Target.ConnectionString;

    const auto Start = std::chrono::steady_clock::now();
    if (Seconds <= 0) {
        A->Run();
    } else {
        // The driver has its own limit and two seconds more to report on it in its own words; some
        // drivers wait for a silent server for ever, so the attempt runs on a thread of its own.
        std::thread([A] { A->Run(); }).detach();
        std::unique_lock<std::mutex> Guard(A->Lock);
        if (!A->Finished.wait_for(Guard, std::chrono::seconds(Seconds + 2), [&] { return A->Done; }))
            throw EOleException(NoAnswerText(Seconds) + u"\n" + EngineText(u"The connection attempt was abandoned."), E_FAIL_STATUS,
                                Ctx.Source);
    }
    if (!Succeeded(A->Rc)) {
        const double Elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        // Drivers say little or nothing when their time ran out: it is said first.
        const String Lead = Seconds > 0 && Elapsed >= Seconds - 0.05 ? NoAnswerText(Seconds) : String();
        Fail(Ctx, SQL_HANDLE_DBC, L.Dbc, u"The connection to the database failed.", E_FAIL_STATUS, Lead);
    }
    return A->Link;
}

}  // namespace Data::Odbc
