// A real window on a real X server: Xvfb runs the display, the probe program shows a form with a
// control through Qt's xcb platform, xdotool clicks and types, and xwd takes the screenshot.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

std::string FindProgram(const std::string& Name) {
    const char* Path = std::getenv("PATH");
    std::stringstream Dirs(Path ? Path : "/usr/bin:/bin");
    std::string Dir;
    while (std::getline(Dirs, Dir, ':'))
        if (!Dir.empty() && access((Dir + "/" + Name).c_str(), X_OK) == 0) return Dir + "/" + Name;
    return std::string();
}

// A child process with its own arguments and extra environment; killed when it goes away.
class TProcess {
public:
    TProcess(const std::vector<std::string>& Args, const std::vector<std::string>& Env, int StdoutFd = -1) {
        std::vector<char*> Argv;
        for (const auto& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
        Argv.push_back(nullptr);
        std::vector<std::string> EnvStrings;
        for (char** E = environ; *E; ++E) {
            const std::string S(*E);
            bool Replaced = false;
            for (const auto& N : Env)
                if (S.substr(0, S.find('=') + 1) == N.substr(0, N.find('=') + 1)) Replaced = true;
            if (!Replaced) EnvStrings.push_back(S);
        }
        EnvStrings.insert(EnvStrings.end(), Env.begin(), Env.end());
        std::vector<char*> Envp;
        for (auto& S : EnvStrings) Envp.push_back(S.data());
        Envp.push_back(nullptr);
        posix_spawn_file_actions_t Actions;
        posix_spawn_file_actions_init(&Actions);
        if (StdoutFd >= 0) posix_spawn_file_actions_adddup2(&Actions, StdoutFd, 1);
        posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&FPid, Args[0].c_str(), &Actions, nullptr, Argv.data(), Envp.data()) != 0) FPid = -1;
        posix_spawn_file_actions_destroy(&Actions);
    }
    ~TProcess() { Stop(); }
    bool Running() const { return FPid > 0; }
    // Waits up to TimeoutMs for the end; the exit status, or -1 while it still runs.
    int Wait(int TimeoutMs) {
        const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
        while (FPid > 0) {
            int Status = 0;
            if (waitpid(FPid, &Status, WNOHANG) == FPid) {
                FPid = -1;
                return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128;
            }
            if (std::chrono::steady_clock::now() >= End) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }
    void Stop() {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        if (Wait(2000) < 0 && FPid > 0) {
            kill(FPid, SIGKILL);
            Wait(2000);
        }
    }

private:
    pid_t FPid = -1;
};

int RunProgram(const std::vector<std::string>& Args, const std::vector<std::string>& Env) {
    TProcess P(Args, Env);
    if (!P.Running()) return -1;
    return P.Wait(10000);
}

std::vector<std::string> ReadLines(const std::filesystem::path& File) {
    std::vector<std::string> Lines;
    std::ifstream In(File);
    std::string L;
    while (std::getline(In, L)) Lines.push_back(L);
    return Lines;
}

bool WaitForLine(const std::filesystem::path& File, const std::string& Prefix, std::string& Found, int TimeoutMs) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (std::chrono::steady_clock::now() < End) {
        for (const auto& L : ReadLines(File))
            if (L.rfind(Prefix, 0) == 0) {
                Found = L;
                return true;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return false;
}

uint32_t Be32(const std::string& D, size_t At) {
    return (uint32_t(uint8_t(D[At])) << 24) | (uint32_t(uint8_t(D[At + 1])) << 16) | (uint32_t(uint8_t(D[At + 2])) << 8) |
           uint32_t(uint8_t(D[At + 3]));
}

// The 0xRRGGBB pixel of an xwd dump of a true-colour screen.
bool XwdPixel(const std::filesystem::path& File, int X, int Y, uint32_t& Rgb) {
    std::ifstream In(File, std::ios::binary);
    const std::string D((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (D.size() < 100) return false;
    const uint32_t HeaderSize = Be32(D, 0), Width = Be32(D, 16), Height = Be32(D, 20), ByteOrder = Be32(D, 28),
                   Bpp = Be32(D, 44), Bpl = Be32(D, 48), Colors = Be32(D, 76);
    // Packed 24-bit or 32-bit pixels; rows may carry padding (bytes per line says how much).
    const uint32_t Bytes = Bpp / 8;
    if ((Bpp != 24 && Bpp != 32) || Bpl < Width * Bytes) return false;
    if (X < 0 || Y < 0 || uint32_t(X) >= Width || uint32_t(Y) >= Height) return false;
    const size_t At = HeaderSize + size_t(Colors) * 12 + size_t(Y) * Bpl + size_t(X) * Bytes;
    if (At + Bytes > D.size()) return false;
    uint32_t V = 0;
    for (uint32_t I = 0; I < Bytes; ++I)
        V |= uint32_t(uint8_t(D[At + (ByteOrder == 0 ? I : Bytes - 1 - I)])) << (8 * I);
    Rgb = V & 0xFFFFFF;
    return true;
}
}  // namespace

TEST(RealWindow, ClickTypingAndScreenshotOnAnXServer) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/packages.txt lists them): the real-window test cannot run";

    TestSupport::TTempFolder Temp;
    // Xvfb picks a free display itself and tells its number.
    const auto DisplayFile = Temp / "display";
    const int DisplayFd = open(DisplayFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(DisplayFd, 0);
    TProcess Server({Xvfb, "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {}, DisplayFd);
    close(DisplayFd);
    ASSERT_TRUE(Server.Running());
    std::string Number;
    for (int I = 0; I < 150 && Number.empty(); ++I) {
        std::ifstream In(DisplayFile);
        std::getline(In, Number);
        if (Number.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (Number.empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window test cannot run";
    const std::string Display = "DISPLAY=:" + Number;

    const auto Report = Temp / "probe.txt";
    TProcess Probe({REALWINDOW_PROBE, Report.string()}, {Display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(Probe.Running());
    std::string Ready;
    ASSERT_TRUE(WaitForLine(Report, "ready ", Ready, 10000)) << "the probe window did not come up";
    int CX = 0, CY = 0;
    ASSERT_EQ(std::sscanf(Ready.c_str(), "ready %d %d", &CX, &CY), 2);

    // The screen shows the back buffer: the control's red.
    const auto Shot = Temp / "screen.xwd";
    ASSERT_EQ(RunProgram({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}, {Display}), 0);
    uint32_t Rgb = 0;
    ASSERT_TRUE(XwdPixel(Shot, CX, CY, Rgb)) << "unreadable screenshot";
    EXPECT_EQ(Rgb, 0xFF0000u);
    ASSERT_TRUE(XwdPixel(Shot, CX - 70, CY - 50, Rgb));   // the form around it, outside the control
    EXPECT_EQ(Rgb, 0xF0F0F0u);

    // A real click and real typing.
    ASSERT_EQ(RunProgram({Xdotool, "mousemove", std::to_string(CX - 10), std::to_string(CY - 5), "click", "1"}, {Display}), 0);
    std::string Click;
    ASSERT_TRUE(WaitForLine(Report, "click ", Click, 5000));
    EXPECT_EQ(Click, "click 50 35");
    ASSERT_EQ(RunProgram({Xdotool, "type", "--delay", "30", "Hi\xC3\xA9!"}, {Display}), 0);
    EXPECT_EQ(Probe.Wait(5000), 0) << "the probe did not see the final '!'";
    std::string Typed;
    for (const auto& L : ReadLines(Report))
        if (L.rfind("char ", 0) == 0) Typed += L.substr(5) + " ";
    EXPECT_EQ(Typed, "0048 0069 00E9 0021 ");
}
