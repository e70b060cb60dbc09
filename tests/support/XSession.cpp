#include "tests/support/XSession.h"
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace TestSupport {

std::filesystem::path ScreenshotFolder() {
    const char* Env = std::getenv("HOST_SCREENSHOT_DIR");
    const std::filesystem::path Folder = Env && *Env ? std::filesystem::path(Env)
                                                     : std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots";
    std::filesystem::create_directories(Folder);
    return Folder;
}

std::string FindProgram(const std::string& Name) {
    const char* Path = std::getenv("PATH");
    std::stringstream Dirs(Path ? Path : "/usr/bin:/bin");
    std::string Dir;
    while (std::getline(Dirs, Dir, ':'))
        if (!Dir.empty() && access((Dir + "/" + Name).c_str(), X_OK) == 0) return Dir + "/" + Name;
    return std::string();
}

TProcess::TProcess(const std::vector<std::string>& Args, const std::vector<std::string>& Env, int StdoutFd) {
    std::vector<char*> Argv;
    for (const auto& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    // The environment with Env's entries in place of those of the same names.
    std::vector<std::string> Strings;
    for (char** E = environ; *E; ++E) {
        const std::string S(*E);
        bool Replaced = false;
        for (const auto& N : Env) Replaced |= S.substr(0, S.find('=') + 1) == N.substr(0, N.find('=') + 1);
        if (!Replaced) Strings.push_back(S);
    }
    Strings.insert(Strings.end(), Env.begin(), Env.end());
    std::vector<char*> Envp;
    for (auto& S : Strings) Envp.push_back(S.data());
    Envp.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    if (StdoutFd >= 0) posix_spawn_file_actions_adddup2(&Actions, StdoutFd, 1);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&FPid, Args[0].c_str(), &Actions, nullptr, Argv.data(), Envp.data()) != 0) FPid = -1;
    posix_spawn_file_actions_destroy(&Actions);
}

TProcess::~TProcess() { Stop(); }

int TProcess::Wait(int TimeoutMs) {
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

void TProcess::Stop() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    if (Wait(2000) < 0 && FPid > 0) {
        kill(FPid, SIGKILL);
        Wait(2000);
    }
}

int RunProgram(const std::vector<std::string>& Args, const std::vector<std::string>& Env) {
    TProcess P(Args, Env);
    if (!P.Running()) return -1;
    return P.Wait(StateTimeoutMs);
}

bool WaitUntil(const std::function<bool()>& Done, int TimeoutMs) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (!Done()) {
        if (std::chrono::steady_clock::now() >= End) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool WaitForWindow(const std::string& Xdotool, const std::string& Display, const std::string& NamePattern,
                   int TimeoutMs) {
    const int Quiet = open("/dev/null", O_WRONLY);   // the window ids xdotool prints are not needed
    const bool Found = WaitUntil(
        [&] {
            TProcess Search({Xdotool, "search", "--onlyvisible", "--name", NamePattern}, {Display}, Quiet);
            return Search.Running() && Search.Wait(TimeoutMs) == 0;
        },
        TimeoutMs);
    if (Quiet >= 0) close(Quiet);
    return Found;
}

bool WaitForFocus(const std::string& Xdotool, const std::string& Display, const std::string& Name, int TimeoutMs) {
    return WaitUntil(
        [&] {
            return RunProgram({"/bin/sh", "-c", "test \"$(\"$0\" getwindowfocus getwindowname 2>/dev/null)\" = \"$1\"",
                               Xdotool, Name},
                              {Display}) == 0;
        },
        TimeoutMs);
}

namespace {
int DisplayFile(const std::filesystem::path& Folder) {
    return open((Folder / "display").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
}
}  // namespace

TXServer::TXServer(const std::string& Xvfb, const std::filesystem::path& Folder, const std::string& Screen)
    : FDisplayFd(DisplayFile(Folder)),
      // -noreset: the server keeps its state (a keymap set up by the test) when its last client leaves.
      FServer({Xvfb, "-displayfd", "1", "-noreset", "-screen", "0", Screen, "-nolisten", "tcp"}, {}, FDisplayFd),
      FStarted(FDisplayFd >= 0 && FServer.Running()) {
    if (FDisplayFd >= 0) close(FDisplayFd);
    // Xvfb writes the number of the display it took.
    std::string Number;
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(StateTimeoutMs);
    // FServer.Wait(0) is negative while the server runs.
    while (Number.empty() && FServer.Wait(0) < 0 && std::chrono::steady_clock::now() < End) {
        std::ifstream In(Folder / "display");
        std::getline(In, Number);
        if (Number.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!Number.empty()) FDisplay = "DISPLAY=:" + Number;
}

std::string ProgramOutput(const std::vector<std::string>& Args, const std::string& Display) {
    std::string Command = "DISPLAY=" + Display.substr(8);
    for (const auto& A : Args) Command += " '" + A + "'";
    std::string Text;
    if (FILE* P = popen(Command.c_str(), "r")) {
        char Buffer[256];
        while (fgets(Buffer, sizeof Buffer, P)) Text += Buffer;
        pclose(P);
    }
    return Text;
}

bool WaitForWindowAt(const std::string& Xdotool, const std::string& Display, const std::string& Name, int& X, int& Y,
                     std::string& Report) {
    Report = ProgramOutput({Xdotool, "search", "--sync", "--name", Name, "getwindowgeometry"}, Display);
    const auto At = Report.find("Position: ");
    return At != std::string::npos && std::sscanf(Report.c_str() + At, "Position: %d,%d", &X, &Y) == 2;
}

std::vector<std::string> ReadLines(const std::filesystem::path& File) {
    std::vector<std::string> Lines;
    std::ifstream In(File);
    std::string L;
    while (std::getline(In, L)) Lines.push_back(L);
    return Lines;
}

int CountLines(const std::filesystem::path& File, const std::string& Prefix) {
    int N = 0;
    for (const auto& L : ReadLines(File)) N += L.rfind(Prefix, 0) == 0;
    return N;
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

namespace {
uint32_t Be32(const std::string& D, size_t At) {
    return (uint32_t(uint8_t(D[At])) << 24) | (uint32_t(uint8_t(D[At + 1])) << 16) | (uint32_t(uint8_t(D[At + 2])) << 8) |
           uint32_t(uint8_t(D[At + 3]));
}
}  // namespace

bool XwdPixel(const std::filesystem::path& File, int X, int Y, uint32_t& Rgb) { return TXwdImage(File).Pixel(X, Y, Rgb); }

TXwdImage::TXwdImage(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    FData.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

bool TXwdImage::Pixel(int X, int Y, uint32_t& Rgb) const {
    const std::string& D = FData;
    if (D.size() < 100) return false;
    const uint32_t HeaderSize = Be32(D, 0), Width = Be32(D, 16), Height = Be32(D, 20), ByteOrder = Be32(D, 28),
                   Bpp = Be32(D, 44), Bpl = Be32(D, 48), Colors = Be32(D, 76);
    const uint32_t Bytes = Bpp / 8;
    if ((Bpp != 24 && Bpp != 32) || Bpl < Width * Bytes) return false;
    if (X < 0 || Y < 0 || uint32_t(X) >= Width || uint32_t(Y) >= Height) return false;
    const size_t At = HeaderSize + size_t(Colors) * 12 + size_t(Y) * Bpl + size_t(X) * Bytes;
    if (At + Bytes > D.size()) return false;
    uint32_t V = 0;
    for (uint32_t I = 0; I < Bytes; ++I) V |= uint32_t(uint8_t(D[At + (ByteOrder == 0 ? I : Bytes - 1 - I)])) << (8 * I);
    Rgb = V & 0xFFFFFF;
    return true;
}

testing::AssertionResult ShotWindowUntil(const std::string& Xwd, const std::string& Xdotool, const std::string& Display,
                                         const std::string& Caption, const std::string& Name,
                                         const std::function<testing::AssertionResult(const TXwdImage&)>& Drawn) {
    const auto Shot = ScreenshotFolder() / Name;
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(StateTimeoutMs);
    testing::AssertionResult Last = testing::AssertionFailure() << "no screenshot was taken";
    do {
        if (RunProgram({"/bin/sh", "-c",
                        "exec \"$0\" -id \"$(\"$1\" search --onlyvisible --name \"^$3\\$\" | head -n 1)\" -screen "
                        "-silent -out \"$2\"",
                        Xwd, Xdotool, Shot.string(), Caption},
                       {Display}) == 0) {
            Last = Drawn(TXwdImage(Shot));
            if (Last) return Last;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < End);
    return Last;
}

}  // namespace TestSupport
