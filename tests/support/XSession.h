#pragma once
// A real X server for a test: Xvfb on a display it picks itself, programs started on it (a probe
// that reports what reaches its controls, xdotool for real input, xwd for screenshots), and the
// probe's report read line by line.
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace TestSupport {

// How long a test waits for a state it needs (a server up, a window shown, a line reported, a
// program done): generous, because a wait ends as soon as the state is there, and a machine busy
// with other builds can take many seconds for what takes milliseconds alone.
constexpr int StateTimeoutMs = 120000;
// A probe program ends itself after this long (the test command's limit for one test), in case
// the test that started it died without stopping it.
constexpr int ProbeLifetimeMs = 300000;

// The full path of a program on PATH, or "".
std::string FindProgram(const std::string& Name);

// Where a test keeps its screenshots: HOST_SCREENSHOT_DIR, or screenshots/ beside the test
// program (not the folder the test happens to be started from); made when missing.
std::filesystem::path ScreenshotFolder();

// A child process with extra environment entries; stopped (TERM, then KILL) when it goes.
class TProcess {
public:
    TProcess(const std::vector<std::string>& Args, const std::vector<std::string>& Env, int StdoutFd = -1);
    ~TProcess();
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;
    bool Running() const { return FPid > 0; }
    // The exit status, or -1 while it still runs after TimeoutMs.
    int Wait(int TimeoutMs);
    void Stop();

private:
    pid_t FPid = -1;
};

// Runs a program to its end (at most StateTimeoutMs); its exit status, or -1.
int RunProgram(const std::vector<std::string>& Args, const std::vector<std::string>& Env);
// What a short program prints on its standard output, run on Display ("DISPLAY=:n").
std::string ProgramOutput(const std::vector<std::string>& Args, const std::string& Display);
// Waits (xdotool --sync) for a window whose name matches Name; its position on the screen, or
// false with xdotool's report in Report.
bool WaitForWindowAt(const std::string& Xdotool, const std::string& Display, const std::string& Name, int& X, int& Y,
                     std::string& Report);
// Asks Done again and again (a few times a second) until it holds; false when it did not within
// TimeoutMs.
bool WaitUntil(const std::function<bool()>& Done, int TimeoutMs = StateTimeoutMs);
// Waits until a window whose title matches the pattern (xdotool's --name) is mapped and viewable
// on Display ("DISPLAY=:n").
bool WaitForWindow(const std::string& Xdotool, const std::string& Display, const std::string& NamePattern,
                   int TimeoutMs = StateTimeoutMs);
// Waits until the window with the keyboard focus on Display has the title Name.
bool WaitForFocus(const std::string& Xdotool, const std::string& Display, const std::string& Name,
                  int TimeoutMs = StateTimeoutMs);

// Xvfb on a free display; Display() is "DISPLAY=:n", empty when the server did not come up.
class TXServer {
public:
    TXServer(const std::string& Xvfb, const std::filesystem::path& Folder, const std::string& Screen = "800x600x24");
    const std::string& Display() const { return FDisplay; }
    // Whether the server process could be started at all (its display file opened, the program spawned).
    bool Started() const { return FStarted; }

private:
    int FDisplayFd;   // where Xvfb writes its display number (opened before the server starts)
    TProcess FServer;
    bool FStarted;
    std::string FDisplay;
};

std::vector<std::string> ReadLines(const std::filesystem::path& File);
// How many lines of File start with Prefix.
int CountLines(const std::filesystem::path& File, const std::string& Prefix);
// Waits for a line starting with Prefix; true and the line when it came in time.
bool WaitForLine(const std::filesystem::path& File, const std::string& Prefix, std::string& Found,
                 int TimeoutMs = StateTimeoutMs);
// The 0xRRGGBB pixel of an xwd dump of a true-colour screen.
bool XwdPixel(const std::filesystem::path& File, int X, int Y, uint32_t& Rgb);

// An xwd dump read once, for tests that look at many of its pixels.
class TXwdImage {
public:
    explicit TXwdImage(const std::filesystem::path& File);
    bool Pixel(int X, int Y, uint32_t& Rgb) const;

private:
    std::string FData;
};

// Screenshots of the window titled Caption as the screen shows it (-screen: a popup or hint lying
// over it is in the picture), written to ScreenshotFolder()/Name and taken until Drawn accepts one.
// A dump of the root window is no good for this: xwd rebuilds it window by window, and a top-level
// window lying wholly inside another comes out black although the screen shows it.
testing::AssertionResult ShotWindowUntil(const std::string& Xwd, const std::string& Xdotool, const std::string& Display,
                                         const std::string& Caption, const std::string& Name,
                                         const std::function<testing::AssertionResult(const TXwdImage&)>& Drawn);

}  // namespace TestSupport
