// Random texts and patterns through the conversions: each either succeeds or raises the runtime's
// exception; nothing else escapes (the sanitizer build checks for undefined behaviour).
#include <gtest/gtest.h>
#include <random>
#include "host/rtl/SysUtils.h"
#include "host/rtl/Variants.h"
#include "tests/host/rtl/LocaleRecords.h"

namespace {
String RandomText(std::mt19937& Rng, const char16_t* Alphabet) {
    std::u16string_view A(Alphabet);
    std::uniform_int_distribution<size_t> Len(0, 24), Pick(0, A.size() - 1);
    String S;
    for (size_t I = Len(Rng); I > 0; --I) S += A[Pick(Rng)];
    return S;
}
}  // namespace

TEST(ConversionRobustness, RandomInputRaisesOnlyTheRuntimesExceptions) {
    std::mt19937 Rng(20240305);
    const TFormatSettings Records[] = {DecimalPointRecord(), DecimalCommaRecord()};
    std::uniform_real_distribution<double> Mag(-30, 30);
    for (int I = 0; I < 3000; ++I) {
        const TFormatSettings& FS = Records[I % 2];
        const double V = (I % 7 == 0 ? -1 : 1) * std::pow(10.0, Mag(Rng));
        const String Number = RandomText(Rng, u"0123456789.,eE+- xNAIF$");
        double D;
        Currency C;
        TryStrToFloat(Number, D, FS);
        TryStrToCurr(Number, C, FS);
        EXPECT_NO_THROW(FormatFloat(RandomText(Rng, u"0#.,;E+-e\"'x% "), V, FS));
        EXPECT_NO_THROW(FormatDateTime(RandomText(Rng, u"dmyhnsztcaAMP/:\"' "), V / 1e25 * 3e6, FS));
        TDateTime T;
        TryVarDateFromStr(RandomText(Rng, u"0123456789/-.:, aApPmMJanMar"), T, FS);
        TryStrToDateTime(RandomText(Rng, u"0123456789/.: APM"), T, FS);
        try {
            Format(RandomText(Rng, u"%dsfgemnxup.*:-0123 "), {1, 2.5, u"s", int64_t(3)}, FS);
        } catch (const EConvertError&) {
        }
        try {
            Variant(Number).AsInteger();
        } catch (const EVariantError&) {
        }
    }
}
