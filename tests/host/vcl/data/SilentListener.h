#pragma once
// A server that takes connections on a loopback port and never says a word: what a hung database
// server looks like to a client.
#include <atomic>
#include <thread>

namespace DataTest {

class TSilentListener {
public:
    TSilentListener();
    ~TSilentListener();
    TSilentListener(const TSilentListener&) = delete;
    TSilentListener& operator=(const TSilentListener&) = delete;

    int Port() const { return FPort; }   // 0 when no socket could be opened
    int Accepted() const { return FAccepted; }

private:
    void Serve();

    int FSocket = -1;
    int FPort = 0;
    std::atomic<int> FAccepted{0};
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

}  // namespace DataTest
