#pragma once
// The desktop's text measurer: text extents from the host's GDI fonts (the fonts drawing uses),
// in pixels at 96 dots per inch. InstallWinTextMeasurer makes it the process's measurer.
#include "host/rtl/TextMeasure.h"

class TWinTextMeasurer : public ITextMeasurer {
public:
    TWinTextMeasurer();
    ~TWinTextMeasurer() override;
    TWinTextMeasurer(const TWinTextMeasurer&) = delete;
    TWinTextMeasurer& operator=(const TWinTextMeasurer&) = delete;

    TTextExtent MeasureText(const TMeasureFont& Font, const String& Text) override;

private:
    // Makes Font the device context's font (kept selected while the same font is measured).
    void Select(const TMeasureFont& Font);

    void* FDC = nullptr;        // a memory device context, kept for the measurer's life
    void* FFont = nullptr;      // the selected font and what it was made from
    void* FOldFont = nullptr;   // the context's own font, selected back at the end
    TMeasureFont FFontOf;
    int FLineHeight = 0;
};

// Installs one measurer for the rest of the process (the first call creates it; later calls
// install the same one again).
void InstallWinTextMeasurer();
