// The main window's first frame on a real X server: frames are read from the screen from the
// moment the window is mapped, and the first one that shows anything must already be the
// finished window (only the blinking caret may differ from the settled picture).
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include "tests/app/AppFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace AppTests;
using namespace TestSupport;

namespace {
// One picture of a screen area: 0xRRGGBB pixels, row by row.
struct TFrame {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int X, int Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
    bool operator==(const TFrame&) const = default;
};

// The box around the pixels where two frames of one size differ; empty when they are equal.
struct TBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

TBox Difference(const TFrame& A, const TFrame& B) {
    TBox Box{A.Width, A.Height, 0, 0};
    for (int Y = 0; Y < A.Height; ++Y)
        for (int X = 0; X < A.Width; ++X)
            if (A.At(X, Y) != B.At(X, Y)) {
                Box.Left = std::min(Box.Left, X);
                Box.Top = std::min(Box.Top, Y);
                Box.Right = std::max(Box.Right, X + 1);
                Box.Bottom = std::max(Box.Bottom, Y + 1);
            }
    return Box;
}

// Equal but for a caret: a difference no wider than a caret and no taller than a line.
bool SameButCaret(const TFrame& A, const TFrame& B) {
    const TBox D = Difference(A, B);
    return D.Empty() || (D.Right - D.Left <= 3 && D.Bottom - D.Top <= 40);
}

void WritePpm(const std::filesystem::path& File, const TFrame& F) {
    std::ofstream Out(File, std::ios::binary);
    Out << "P6\n" << F.Width << " " << F.Height << "\n255\n";
    for (uint32_t P : F.Pixels) {
        const char Rgb[3] = {char((P >> 16) & 0xFF), char((P >> 8) & 0xFF), char(P & 0xFF)};
        Out.write(Rgb, 3);
    }
}

class TScreenReader {
public:
    explicit TScreenReader(const std::string& DisplayEntry) {
        const std::string Name = DisplayEntry.substr(DisplayEntry.find('=') + 1);
        FDisplay = XOpenDisplay(Name.c_str());
        if (!FDisplay) return;
        FRoot = DefaultRootWindow(FDisplay);
        XSelectInput(FDisplay, FRoot, SubstructureNotifyMask);
        XSync(FDisplay, False);
    }
    ~TScreenReader() {
        if (FDisplay) XCloseDisplay(FDisplay);
    }
    bool Open() const { return FDisplay != nullptr; }

    // Waits for a top-level window of at least the given size to be mapped; its screen rectangle.
    bool WaitForMap(int MinWidth, int MinHeight, int& X, int& Y, int& W, int& H) {
        const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(StateTimeoutMs);
        while (std::chrono::steady_clock::now() < Until) {
            while (XPending(FDisplay)) {
                XEvent E;
                XNextEvent(FDisplay, &E);
                if (E.type != MapNotify) continue;
                XWindowAttributes A;
                if (!XGetWindowAttributes(FDisplay, E.xmap.window, &A) || A.width < MinWidth || A.height < MinHeight)
                    continue;
                Window Child;
                XTranslateCoordinates(FDisplay, E.xmap.window, FRoot, 0, 0, &X, &Y, &Child);
                W = A.width;
                H = A.height;
                return true;
            }
            pollfd P{ConnectionNumber(FDisplay), POLLIN, 0};
            poll(&P, 1, 100);
        }
        return false;
    }

    TFrame Read(int X, int Y, int W, int H) {
        TFrame F;
        XImage* Image = XGetImage(FDisplay, FRoot, X, Y, unsigned(W), unsigned(H), AllPlanes, ZPixmap);
        if (!Image) return F;
        F.Width = W;
        F.Height = H;
        F.Pixels.resize(size_t(W) * size_t(H));
        for (int Row = 0; Row < H; ++Row)
            for (int Col = 0; Col < W; ++Col)
                F.Pixels[size_t(Row) * size_t(W) + size_t(Col)] = uint32_t(XGetPixel(Image, Col, Row) & 0xFFFFFF);
        XDestroyImage(Image);
        return F;
    }

private:
    Display* FDisplay = nullptr;
    Window FRoot = 0;
};

bool Bluish(uint32_t Rgb) { return int(Rgb & 0xFF) > int((Rgb >> 16) & 0xFF) + 40; }
}  // namespace

TEST(RealFirstFrame, TheMainWindowFirstAppearsFinished) {
    const std::string Xvfb = FindProgram("Xvfb");
    if (Xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed: the first frame cannot be watched";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path(), "1024x768x24");
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here";
    TScreenReader Screen(Server.Display());
    ASSERT_TRUE(Screen.Open()) << "the X server cannot be read";
    const auto Program = Temp / "CatalogueImporter";
    std::filesystem::copy_file(CATALOGUE_IMPORTER, Program);
    WriteDataLink(Temp / "Brelmo.udl", "Provider=SQLite;Data Source=Brelmo.db");

    TProcess App({Program.string()}, {Server.Display(), "QT_QPA_PLATFORM=xcb", "HOME=" + Temp.Path().string()});
    ASSERT_TRUE(App.Running());
    int X = 0, Y = 0, W = 0, H = 0;
    ASSERT_TRUE(Screen.WaitForMap(300, 300, X, Y, W, H)) << "the main window was not mapped";
    // Before the program draws, the window shows what was under it: the empty screen.
    const TFrame Before = Screen.Read(X, Y, W, H);
    ASSERT_EQ(Before.Width, W);
    const uint32_t Empty = Before.At(W / 2, H / 2);

    // Frames until the window has settled: its panel shows along the bottom edge and several
    // frames in a row read the same (the caret aside).
    std::vector<TFrame> Frames;
    int Unchanged = 0;
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(StateTimeoutMs);
    while (std::chrono::steady_clock::now() < Until) {
        TFrame F = Screen.Read(X, Y, W, H);
        ASSERT_EQ(F.Width, W) << "the window went away";
        const bool Drawn = std::any_of(F.Pixels.begin(), F.Pixels.end(), [&](uint32_t P) { return P != Empty; });
        if (!Drawn) continue;
        if (Frames.empty() || !(F == Frames.back())) {
            Unchanged = SameButCaret(F, Frames.empty() ? F : Frames.back()) ? Unchanged + 1 : 0;
            Frames.push_back(std::move(F));
        } else {
            ++Unchanged;
        }
        if (Bluish(Frames.back().At(W / 2, H - 3)) && Unchanged >= 50) break;
    }
    ASSERT_FALSE(Frames.empty()) << "nothing was drawn";
    std::filesystem::create_directories("screenshots");
    WritePpm("screenshots/first-frame.ppm", Frames.front());
    WritePpm("screenshots/settled-frame.ppm", Frames.back());
    EXPECT_TRUE(Bluish(Frames.back().At(W / 2, H - 3))) << "the window did not settle";
    for (size_t I = 1; I < Frames.size(); ++I) {
        const TBox D = Difference(Frames.front(), Frames[I]);
        EXPECT_TRUE(SameButCaret(Frames.front(), Frames[I]))
            << "frame " << I << " of " << Frames.size() << " differs from the first one in (" << D.Left << ", " << D.Top
            << ") - (" << D.Right << ", " << D.Bottom << ")";
    }
}
