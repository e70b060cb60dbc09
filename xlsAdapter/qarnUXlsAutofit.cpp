// Measuring cells for automatic row heights and column widths (the rules are in the header).
#include "xlsAdapter/qarnUXlsAutofit.h"

#include <algorithm>
#include "host/rtl/RtlMath.h"
#include "xlsAdapter/qarnUExcelAdapter.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"

namespace {

constexpr int PadX = 5;   // cell margins and grid line, pixels
constexpr int PadY = 2;

// The lines of a text: LF, CR LF and CR each end a line.
std::vector<String> SplitLines(const String& Text) {
    std::vector<String> Lines(1);
    for (size_t I = 0; I < Text.size(); ++I) {
        const char16_t C = Text[I];
        if (C == u'\r' || C == u'\n') {
            if (C == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
            Lines.emplace_back();
        } else {
            Lines.back() += C;
        }
    }
    return Lines;
}

// The number of lines Line takes when broken at spaces into pieces at most Avail pixels wide.
int WrappedLines(ITextMeasurer& M, const TMeasureFont& F, const String& Line, int Avail) {
    std::vector<String> Words;
    String Word;
    for (char16_t C : Line) {
        if (C == u' ') {
            if (!Word.empty()) Words.push_back(Word);
            Word.clear();
        } else {
            Word += C;
        }
    }
    if (!Word.empty()) Words.push_back(Word);
    if (Words.empty()) return 1;
    int Lines = 1;
    String Current = Words[0];
    for (size_t I = 1; I < Words.size(); ++I) {
        const String Joined = Current + u" " + Words[I];
        if (M.MeasureText(F, Joined).Width <= Avail) {
            Current = Joined;
        } else {
            ++Lines;
            Current = Words[I];
        }
    }
    return Lines;
}

}  // namespace

ITextMeasurer& RequireTextMeasurer() {
    ITextMeasurer* M = TextMeasurer();
    if (!M) throw Exception(String(ErrNoTextMeasurer));
    return *M;
}

TAutofitMeasure::TAutofitMeasure(TExcelFile& Workbook, ITextMeasurer& Measurer)
    : FWorkbook(Workbook), FMeasurer(Measurer) {}

TMeasureFont TAutofitMeasure::FontOf(const TVeskFont& Font) {
    TMeasureFont F;
    F.Name = Font.Name;
    F.SizePoints = Font.Size20 / 20.0;
    F.Bold = Font.Style.Contains(flsBold);
    F.Italic = Font.Style.Contains(flsItalic);
    F.StrikeOut = Font.Style.Contains(flsStrikeOut);
    F.Underline = Font.Underline != fu_None;
    return F;
}

const TVeskFormat& TAutofitMeasure::Format(int XF) {
    auto It = FFormats.find(XF);
    if (It == FFormats.end()) It = FFormats.emplace(XF, FWorkbook.GetFormatList(XF)).first;
    return It->second;
}

int TAutofitMeasure::DigitWidth() {
    if (FDigitWidth == 0) FDigitWidth = std::max(1, FMeasurer.MeasureText(FontOf(FWorkbook.GetFontList(0)), u"0").Width);
    return FDigitWidth;
}

String TAutofitMeasure::CellText(const Variant& Value, int XF) {
    if (Value.IsEmpty() || Value.IsNull()) return String();
    int32_t Color = 0;
    return FormatCellValue(Value, Format(XF).Format, FWorkbook.GetOptions1904Dates(), Color);
}

int TAutofitMeasure::HeightTwips(int XF, const String& Text, int ColWidth) {
    const TVeskFormat& Fm = Format(XF);
    const TMeasureFont F = FontOf(Fm.Font);
    const int LineHeight = FMeasurer.MeasureText(F, String()).Height;
    int Lines = 0;
    const int Avail = static_cast<int>(Round(static_cast<long double>(ColWidth) * DigitWidth() / 256)) - PadX;
    for (const String& Line : SplitLines(Text)) Lines += Fm.WrapText ? WrappedLines(FMeasurer, F, Line, Avail) : 1;
    return (Lines * LineHeight + PadY) * 15;
}

int TAutofitMeasure::Width256(int XF, const String& Text) {
    if (Text.empty()) return 0;
    const TMeasureFont F = FontOf(Format(XF).Font);
    int Widest = 0;
    for (const String& Line : SplitLines(Text)) Widest = std::max(Widest, FMeasurer.MeasureText(F, Line).Width);
    const int D = DigitWidth();
    return ((Widest + PadX) * 256 + D - 1) / D;
}

bool InMergedRange(const TAutofitSheet& Sheet, int Row, int Col) {
    for (const TXlsCellRange& R : Sheet.Merged)
        if (Row >= R.Top && Row <= R.Bottom && Col >= R.Left && Col <= R.Right)
            return R.Bottom > R.Top || R.Right > R.Left;
    return false;
}

int AdjustedSize(int Size, Extended Adjustment, int Cap) {
    if (Adjustment != 1 && Adjustment >= 0) Size = static_cast<int>(std::min<int64_t>(Round(Adjustment * Size), Cap));
    return std::min(Size, Cap);
}
