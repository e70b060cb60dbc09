#include "host/win/WinTextMeasurer.h"

#include <cmath>
#include "host/platform/Platform.h"
#include "host/win/WinGdi.h"

namespace {

bool SameFont(const TMeasureFont& A, const TMeasureFont& B) {
    return A.Name == B.Name && A.SizePoints == B.SizePoints && A.Bold == B.Bold && A.Italic == B.Italic &&
           A.Underline == B.Underline && A.StrikeOut == B.StrikeOut;
}

}  // namespace

TWinTextMeasurer::TWinTextMeasurer() {
    Platform::EnsureApplication();
    FDC = CreateCompatibleDC(nullptr);
}

TWinTextMeasurer::~TWinTextMeasurer() {
    HDC DC = static_cast<HDC>(FDC);
    if (FOldFont) SelectObject(DC, static_cast<HGDIOBJ>(FOldFont));
    if (FFont) DeleteObject(static_cast<HGDIOBJ>(FFont));
    if (DC) DeleteDC(DC);
}

void TWinTextMeasurer::Select(const TMeasureFont& Font) {
    if (FFont && SameFont(Font, FFontOf)) return;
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
    if (FFont) DeleteObject(static_cast<HGDIOBJ>(FFont));
    else FOldFont = Old;
    FFont = F;
    FFontOf = Font;
    TEXTMETRIC M;
    GetTextMetrics(DC, &M);
    FLineHeight = static_cast<int>(M.tmHeight);
}

TTextExtent TWinTextMeasurer::MeasureText(const TMeasureFont& Font, const String& Text) {
    Select(Font);
    SIZE S{0, 0};
    if (!Text.empty())
        GetTextExtentPoint32(static_cast<HDC>(FDC), Text.c_str(), static_cast<int>(Text.size()), &S);
    return TTextExtent{static_cast<int>(S.cx), FLineHeight};
}

void InstallWinTextMeasurer() {
    static TWinTextMeasurer* Measurer = new TWinTextMeasurer();   // lives until the process ends
    SetTextMeasurer(Measurer);
}
