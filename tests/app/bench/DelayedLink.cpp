#include "DelayedLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <condition_variable>
#include <deque>

namespace AppBench {

namespace {

using TClock = std::chrono::steady_clock;

sockaddr_in Loopback(int Port) {
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    A.sin_port = htons(uint16_t(Port));
    return A;
}

void NoDelay(int Socket) {
    const int On = 1;
    setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &On, sizeof On);
}

}  // namespace

// One direction of one connection: what is read from From goes to To, Delay later.
struct TDelayedLink::TPump {
    struct TChunk {
        TClock::time_point Due;
        std::vector<char> Bytes;   // empty: From was closed
    };
    int From, To;
    std::chrono::microseconds Delay;
    std::mutex Lock;
    std::condition_variable Arrived;
    std::deque<TChunk> Queue;
    std::thread Reader, Writer;

    TPump(int AFrom, int ATo, std::chrono::microseconds ADelay) : From(AFrom), To(ATo), Delay(ADelay) {
        Reader = std::thread([this] { Read(); });
        Writer = std::thread([this] { Write(); });
    }
    ~TPump() {
        shutdown(From, SHUT_RDWR);
        shutdown(To, SHUT_RDWR);
        Reader.join();
        Writer.join();
    }
    void Read() {
        std::vector<char> Buffer(1 << 16);
        for (;;) {
            const ssize_t N = recv(From, Buffer.data(), Buffer.size(), 0);
            TChunk C{TClock::now() + Delay, {}};
            if (N > 0) C.Bytes.assign(Buffer.begin(), Buffer.begin() + N);
            {
                std::lock_guard<std::mutex> Guard(Lock);
                Queue.push_back(std::move(C));
            }
            Arrived.notify_one();
            if (N <= 0) return;
        }
    }
    void Write() {
        for (;;) {
            TChunk C;
            {
                std::unique_lock<std::mutex> Guard(Lock);
                Arrived.wait(Guard, [this] { return !Queue.empty(); });
                C = std::move(Queue.front());
                Queue.pop_front();
            }
            std::this_thread::sleep_until(C.Due);
            if (C.Bytes.empty()) {
                shutdown(To, SHUT_WR);
                return;
            }
            for (size_t Sent = 0; Sent < C.Bytes.size();) {
                const ssize_t N = send(To, C.Bytes.data() + Sent, C.Bytes.size() - Sent, MSG_NOSIGNAL);
                if (N <= 0) return;
                Sent += size_t(N);
            }
        }
    }
};

TDelayedLink::TDelayedLink(int ServerPort, std::chrono::microseconds Delay) : FServerPort(ServerPort), FDelay(Delay) {
    FListener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in A = Loopback(0);
    socklen_t Len = sizeof A;
    if (FListener < 0 || bind(FListener, reinterpret_cast<sockaddr*>(&A), sizeof A) != 0 || listen(FListener, 8) != 0 ||
        getsockname(FListener, reinterpret_cast<sockaddr*>(&A), &Len) != 0)
        return;
    FPort = ntohs(A.sin_port);
    FAcceptor = std::thread([this] { Accept(); });
}

void TDelayedLink::Accept() {
    for (;;) {
        const int Client = accept(FListener, nullptr, nullptr);
        if (Client < 0 || FStopping) {
            if (Client >= 0) close(Client);
            return;
        }
        const int Server = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in A = Loopback(FServerPort);
        if (Server < 0 || connect(Server, reinterpret_cast<const sockaddr*>(&A), sizeof A) != 0) {
            close(Client);
            if (Server >= 0) close(Server);
            continue;
        }
        NoDelay(Client);
        NoDelay(Server);
        std::lock_guard<std::mutex> Guard(FLock);
        FPumps.push_back(std::make_unique<TPump>(Client, Server, FDelay));
        FPumps.push_back(std::make_unique<TPump>(Server, Client, FDelay));
    }
}

TDelayedLink::~TDelayedLink() {
    FStopping = true;
    if (FListener >= 0) {
        shutdown(FListener, SHUT_RDWR);
        if (FAcceptor.joinable()) FAcceptor.join();
        close(FListener);
    }
    std::vector<int> Sockets;
    for (const auto& P : FPumps) Sockets.push_back(P->From);
    FPumps.clear();
    for (int S : Sockets) close(S);
}

}  // namespace AppBench
