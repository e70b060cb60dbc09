// The mini-HTML markup of cells, hints and headers from outside (imported workbooks, pasted and
// dropped text): laid out, drawn and hit-tested on a bitmap, and put through the text routines.
// The first byte chooses the renderer's switches (wrapping, hit-testing, measuring only, a pressed
// mouse, right-to-left, a scale), the rest is the markup as UTF-8. Nothing may crash or run away.
#include <cstdint>
#include <memory>
#include "drawing/KsgHTMLE.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/HostTest.h"

namespace {

TBitmap& Surface() {
    static TBitmap* B = [] {
        auto* Bitmap = new TBitmap(240, 120);
        Bitmap->SetPixelFormat(pf24bit);
        Bitmap->Canvas()->Font()->SetName(u"Tahoma");
        Bitmap->Canvas()->Font()->SetSize(10);
        return Bitmap;
    }();
    return *B;
}

void Render(const String& Text, uint8_t Switches) {
    TCanvas* C = Surface().Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect(0, 0, 240, 120));
    String HitHref, PlainText, FocusHref, HitTitle, HitControlID, HitControlValue, HitControlType;
    int ExtentWidth = 0, ExtentHeight = 0, AnchorCount = 0, HitAnchorIndex = 0;
    TRect HitAnchorRect, HitControlRect;
    THTMLPictureCache Cache;
    DrawMarkup(C, Text, TRect(2, 2, 238, 118), nullptr, 20, 8, 0, 0, 1, (Switches & 2) != 0, (Switches & 4) != 0,
               false, false, true, false, (Switches & 1) != 0, (Switches & 8) != 0, (Switches & 32) ? 1.5 : 1.0,
               clBlue, clNone, clNone, clGray, HitHref, PlainText, FocusHref, HitTitle, ExtentWidth, ExtentHeight,
               AnchorCount, HitAnchorIndex, HitAnchorRect, HitControlRect, HitControlID, HitControlValue,
               HitControlType, &Cache, nullptr, nullptr, (Switches & 16) ? bdRightToLeft : bdLeftToRight);
}

void TextRoutines(const String& Text) {
    (void)StripMarkup(Text);
    (void)RemoveTags(Text);
    (void)PlainToMarkupIndex(Text, 3);
    const String Marked = HighlightMarkup(Text, u"a", u"HI", false);
    (void)UnhighlightMarkup(Marked, u"HI");
    (void)DecodeHTMLEntities(Text, true);
    (void)EncodeHTMLEntities(Text, true);
    if (HasControlTag(Text)) {
        const String ID = NextEditControlID(Text, String());
        String Value, Changed = Text;
        GetControlValue(Text, ID, Value);
        (void)GetControlMaxLen(Text, ID);
        SetControlValue(Changed, ID, u"<new & value>");
        (void)ClearRadioControls(Changed);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TestSupport::EnsureHostApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1 || Size > 4096) return 0;   // cell texts; longer ones only take longer
    const String Text = FuzzSupport::Utf8Of(Data + 1, Size - 1);
    try {
        Render(Text, Data[0]);
        TextRoutines(Text);
    } catch (const Exception&) {
    }
    return 0;
}
