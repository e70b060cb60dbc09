#pragma once
// A network link of some latency on the loopback interface, for benchmarks of a client and a
// server on one machine: connections to Port() are relayed to a server's port, and every run of
// bytes is held back Delay in each direction before it is passed on, as a link between two
// machines would (a round trip then takes twice Delay more than on the loopback).
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace AppBench {

class TDelayedLink {
public:
    TDelayedLink(int ServerPort, std::chrono::microseconds Delay);
    ~TDelayedLink();
    TDelayedLink(const TDelayedLink&) = delete;
    TDelayedLink& operator=(const TDelayedLink&) = delete;

    // The loopback port to connect to; 0 when the link could not be set up.
    int Port() const { return FPort; }

private:
    struct TPump;
    void Accept();

    int FServerPort;
    std::chrono::microseconds FDelay;
    int FListener = -1;
    int FPort = 0;
    std::atomic<bool> FStopping{false};
    std::thread FAcceptor;
    std::mutex FLock;
    std::vector<std::unique_ptr<TPump>> FPumps;
};

}  // namespace AppBench
