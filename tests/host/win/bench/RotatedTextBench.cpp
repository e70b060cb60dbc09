// Drawing one run of text at 45 degrees: 22, 44, 88 and 176 characters of a 40-pixel font into a
// bitmap large enough to show all of it, so that every glyph is drawn (each run is too large for
// the cache of drawn runs). The time and the memory
// the drawing takes follow the number of characters. peak_MB is the process's peak resident size
// during the drawing above its size before (the peak is reset as each benchmark starts; the
// bitmap is made and filled before). Large blocks are given back to the system when freed, so
// that each drawing's own memory shows in the peak rather than memory kept from the last one.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>
#include <fstream>
#include <string>
#include "host/win/Windows.h"
#include "tests/support/HostTest.h"

namespace {

constexpr int Side = 5300;   // the 176-character run's box at 45 degrees (5,010 pixels square), and room

// A field of /proc/self/status ("VmHWM", "VmRSS") in megabytes.
double StatusMegabytes(const std::string& Field) {
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind(Field + ":", 0) == 0) return std::strtod(Line.c_str() + Field.size() + 1, nullptr) / 1024;
    return 0;
}

// Starts the count of the peak resident size anew (Linux: "5" to /proc/self/clear_refs).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void DrawRotatedRun(benchmark::State& State) {
    const int Count = int(State.range(0));
    HDC DC = CreateCompatibleDC(nullptr);
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = Side;
    Info.bmiHeader.biHeight = -Side;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HBITMAP Bitmap = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    HGDIOBJ OldBitmap = SelectObject(DC, Bitmap);
    PatBlt(DC, 0, 0, Side, Side, WHITENESS);
    LOGFONT L;
    L.lfHeight = -40;
    L.lfEscapement = 450;
    L.lfOrientation = 450;
    const char16_t Face[] = u"Tahoma";
    for (int I = 0; Face[I]; ++I) L.lfFaceName[I] = Face[I];
    HFONT Font = CreateFontIndirect(&L);
    HGDIOBJ OldFont = SelectObject(DC, Font);
    SetBkMode(DC, TRANSPARENT);
    const String Text(size_t(Count), u'W');
    ResetPeak();
    const double Before = StatusMegabytes("VmRSS");
    for (auto _ : State) {
        ExtTextOut(DC, 100, Side - 100, 0, nullptr, Text.c_str(), UINT(Text.size()), nullptr);
    }
    State.counters["chars"] = Count;
    State.counters["peak_MB"] = StatusMegabytes("VmHWM") - Before;
    SelectObject(DC, OldFont);
    DeleteObject(Font);
    SelectObject(DC, OldBitmap);
    DeleteObject(Bitmap);
    DeleteDC(DC);
}
BENCHMARK(DrawRotatedRun)->Arg(22)->Arg(44)->Arg(88)->Arg(176)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int Argc, char** Argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    TestSupport::EnsureHostApplication();
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
