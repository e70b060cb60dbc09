#include "SilentListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace DataTest {

TSilentListener::TSilentListener() {
    FSocket = socket(AF_INET, SOCK_STREAM, 0);
    if (FSocket < 0) return;
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Len = sizeof A;
    if (bind(FSocket, reinterpret_cast<sockaddr*>(&A), sizeof A) != 0 || listen(FSocket, 16) != 0 ||
        getsockname(FSocket, reinterpret_cast<sockaddr*>(&A), &Len) != 0)
        return;
    FPort = ntohs(A.sin_port);
    FThread = std::thread([this] { Serve(); });
}

void TSilentListener::Serve() {
    std::vector<int> Held;   // accepted and kept open, never read from or written to
    while (!FStop) {
        pollfd P{FSocket, POLLIN, 0};
        if (poll(&P, 1, 50) <= 0) continue;
        const int Client = accept(FSocket, nullptr, nullptr);
        if (Client < 0) continue;
        Held.push_back(Client);
        ++FAccepted;
    }
    for (int Client : Held) close(Client);
}

TSilentListener::~TSilentListener() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
    if (FSocket >= 0) close(FSocket);
}

}  // namespace DataTest
