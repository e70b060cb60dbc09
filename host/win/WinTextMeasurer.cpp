#include "host/win/WinTextMeasurer.h"

#include <cmath>
#include "host/platform/Platform.h"
#include "host/win/WinGdi.h"

TWinTextMeasurer::TWinTextMeasurer() {
    Platform::EnsureApplication();
    FDC = CreateCompatibleDC(nullptr);
}

TWinTextMeasurer::~TWinTextMeasurer() {
    if (FDC) DeleteDC(static_cast<HDC>(FDC));
}

TTextExtent TWinTextMeasurer::MeasureText(const TMeasureFont& Font, const String& Text) {
    HDC DC = static_cast<HDC>(FDC);
    LOGFONT L;
    // The character height in pixels of a 96 dots-per-inch screen.
    L.lfHeight = -static_cast<LONG>(std::lround(Font.SizePoints * 96.0 / 72.0));
    L.lfWeight = Font.Bold ? FW_BOLD : FW_NORMAL;
    L.lfItalic = Font.Italic;
    L.lfUnderline = Font.Underline;
    L.lfStrikeOut = Font.StrikeOut;
    L.lfCharSet = DEFAULT_CHARSET;
    for (size_t I = 0; I < Font.Name.size() && I < LF_FACESIZE - 1; ++I) L.lfFaceName[I] = Font.Name[I];
    HFONT F = CreateFontIndirect(&L);
    HGDIOBJ Old = SelectObject(DC, F);
    TEXTMETRIC M;
    GetTextMetrics(DC, &M);
    SIZE S{0, 0};
    if (!Text.empty()) GetTextExtentPoint32(DC, Text.c_str(), static_cast<int>(Text.size()), &S);
    SelectObject(DC, Old);
    DeleteObject(F);
    return TTextExtent{static_cast<int>(S.cx), static_cast<int>(M.tmHeight)};
}

void InstallWinTextMeasurer() {
    static TWinTextMeasurer* Measurer = new TWinTextMeasurer();   // lives until the process ends
    SetTextMeasurer(Measurer);
}
