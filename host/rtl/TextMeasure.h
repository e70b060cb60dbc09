#pragma once
// Measuring text in a font, for code that sizes things to their text without drawing anything
// (the spreadsheet engine's automatic row heights and column widths). The desktop installs the
// measurer that asks its fonts; tests install one of their own. Without one installed, callers
// refuse what needs it.
#include "host/rtl/System.h"

// A font by name, size and style, as documents describe it.
struct TMeasureFont {
    String Name;
    double SizePoints = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

// The extent of one line of text in pixels of a 96 dots-per-inch screen: the advance width of
// the text and the height of a line of the font (ascent plus descent).
struct TTextExtent {
    int Width = 0;
    int Height = 0;
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Text is one line (no line breaks); an empty text has width 0 and the font's line height.
    virtual TTextExtent MeasureText(const TMeasureFont& Font, const String& Text) = 0;
};

// The installed measurer, or none. Installing does not transfer ownership; the installer
// uninstalls (installs nullptr) before its measurer goes away.
ITextMeasurer* TextMeasurer();
void SetTextMeasurer(ITextMeasurer* Measurer);
