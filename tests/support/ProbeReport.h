#pragma once
// What the real-window probe programs share: the report file their test reads line by line, and
// screen points of controls written as "x y".
#include <cstdio>
#include <string>
#include "host/vcl/Controls.h"

namespace ProbeReport {

inline FILE*& File() {
    static FILE* F = nullptr;
    return F;
}

inline bool Open(const char* Path) { return (File() = std::fopen(Path, "w")) != nullptr; }

inline void Close() {
    if (File()) std::fclose(File());
    File() = nullptr;
}

// One line, flushed at once so the test sees it while the probe runs.
inline void Report(const std::string& Line) {
    std::fputs((Line + "\n").c_str(), File());
    std::fflush(File());
}

// A point of a control's client area on the screen.
inline std::string Point(TControl* C, TPoint P) {
    const TPoint S = C->ClientToScreen(P);
    return std::to_string(S.X) + " " + std::to_string(S.Y);
}

}  // namespace ProbeReport
