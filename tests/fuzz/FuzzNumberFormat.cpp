// Renders values through number formats from the bytes: the first byte chooses the value's kind
// (a number from the next eight bytes, a text, a boolean, empty) and the date system; the rest is
// the format, as UTF-8. Any format must render every value, or be refused with the engine's
// exception, within bounded time and memory.
#include <cstdint>
#include <cstring>
#include "tests/fuzz/FuzzSupport.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 9) return 0;
    const uint8_t Choice = Data[0];
    double Number;
    std::memcpy(&Number, Data + 1, sizeof Number);
    const String Format = FuzzSupport::Utf8Of(Data + 9, Size - 9);
    Variant Value;
    switch (Choice % 4) {
        case 0: Value = Variant(Number); break;
        case 1: Value = Variant(String(u"text")); break;
        case 2: Value = Variant((Choice & 8) != 0); break;
        default: break;   // empty
    }
    const bool Is1904 = (Choice & 4) != 0;
    try {
        int32_t Color = 0;
        bool HasDate = false, HasTime = false;
        (void)FormatCellValue(Value, Format, Is1904, Color);
        (void)FormatValueText(Value, Format, Is1904, Color, HasDate, HasTime);
        (void)IsDateTimeFormat(Format, HasDate, HasTime);
        // The same format for the values every sheet holds.
        for (double V : {0.0, -1.5, 1e300, 45000.25})
            (void)FormatCellValue(Variant(V), Format, Is1904, Color);
    } catch (const Exception&) {
    }
    return 0;
}
