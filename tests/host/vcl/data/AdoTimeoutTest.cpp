// Opening a connection to a server that accepts it and never answers gives up within the time
// limit, on every way to a database server.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>
#include "SilentListener.h"
#include "host/rtl/Strings.h"
#include "host/vcl/ADODB.h"

using namespace DataTest;

namespace {

struct TOutcome {
    bool Raised = false;
    String Message;
    double Seconds = 0;
};

// Opens a connection on a thread of its own, so that a connection that never gives up fails the
// test instead of hanging it (the thread is then left behind).
std::future<TOutcome> OpenAndTime(const String& ConnectionString, int TimeoutProperty) {
    auto Done = std::make_shared<std::promise<TOutcome>>();
    std::future<TOutcome> Result = Done->get_future();
    std::thread([Done, ConnectionString, TimeoutProperty] {
        TOutcome O;
        const auto Start = std::chrono::steady_clock::now();
        try {
            TADOConnection Cn(nullptr);
            Cn.SetConnectionString(ConnectionString);
            if (TimeoutProperty >= 0) Cn.SetConnectionTimeout(TimeoutProperty);
            Cn.Open();
        } catch (const EOleException& E) {
            O.Raised = true;
            O.Message = E.Message();
        }
        O.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        Done->set_value(O);
    }).detach();
    return Result;
}

TEST(AdoTimeoutTest, SilentServerIsGivenUpWithinTheTimeLimit) {
    static TSilentListener* Listener = new TSilentListener();   // outlives a connection that hangs
    ASSERT_NE(Listener->Port(), 0);
    const String Port = IntToStr(Listener->Port());
    const String Pwd = u"Pw;x";
    struct Case {
        const char* What;
        String ConnectionString;
        int TimeoutProperty;   // -1: the default
    };
    const Case Cases[] = {
        {"SQL Server provider, Connect Timeout in the string",
         u"Provider=SQLOLEDB.1;Data Source=127.0.0.1," + Port + u";Initial Catalog=Brelmo;User ID=sa;Password=\"" + Pwd + u"\";Connect Timeout=1", -1},
        {"SQL Server provider, the connection's ConnectionTimeout",
         u"Provider=SQLNCLI11;Network Address=127.0.0.1," + Port + u";Initial Catalog=Brelmo;User ID=sa;Password=\"" + Pwd + u"\"", 1},
        {"FreeTDS driver through MSDASQL",
         u"Provider=MSDASQL;Driver={FreeTDS};Server=127.0.0.1;Port=" + Port + u";Database=Brelmo;UID=sa;PWD=\"" + Pwd + u"\";Connect Timeout=1", -1},
        {"PostgreSQL driver through MSDASQL",
         u"Provider=MSDASQL.1;Extended Properties=\"DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=" + Port +
             u";DATABASE=loja;UID=caixa;PWD={" + Pwd + u"}\";Connect Timeout=1", -1},
    };
    std::vector<std::future<TOutcome>> Outcomes;   // all at once: the test takes one time limit
    for (const Case& C : Cases) Outcomes.push_back(OpenAndTime(C.ConnectionString, C.TimeoutProperty));
    for (size_t I = 0; I < Outcomes.size(); ++I) {
        const Case& C = Cases[I];
        const bool Finished = Outcomes[I].wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        ASSERT_TRUE(Finished) << C.What << ": still waiting after 20 s";
        const TOutcome O = Outcomes[I].get();
        EXPECT_TRUE(O.Raised) << C.What;
        EXPECT_GE(O.Seconds, 0.9) << C.What << ": " << StringToUtf8(O.Message);   // it did wait for the server
        EXPECT_LT(O.Seconds, 6.0) << C.What;
        EXPECT_EQ(O.Message.find(u"The database server did not answer within 1 second."), 0u) << C.What << ": " << StringToUtf8(O.Message);
        EXPECT_EQ(O.Message.find(Pwd), String::npos) << C.What;
    }
    EXPECT_GE(Listener->Accepted(), 4);
}

}  // namespace
