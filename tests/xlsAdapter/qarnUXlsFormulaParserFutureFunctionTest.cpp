// Functions newer than the file format: the file stores them as add-in calls named "_xlfn." +
// the name; they read as spreadsheet programs show them (the name alone), and the name alone
// parses back to the same call.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/FormulaTestReferences.h"
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"

using namespace xlstest;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Tokens(const Bytes& T) {
    Bytes B = {static_cast<uint8_t>(T.size()), static_cast<uint8_t>(T.size() >> 8)};
    B.insert(B.end(), T.begin(), T.end());
    return B;
}

// An add-in call: the external name, the arguments, function 255 with the name counted.
Bytes AddInCall(int ExternSheet, int NameIndex, const Bytes& Args, int ArgCount, const Bytes& Before = {}) {
    Bytes T = Before;
    const Bytes Name = {0x39, static_cast<uint8_t>(ExternSheet), 0, static_cast<uint8_t>(NameIndex + 1), 0, 0, 0};
    T.insert(T.end(), Name.begin(), Name.end());
    T.insert(T.end(), Args.begin(), Args.end());
    const Bytes Call = {0x42, static_cast<uint8_t>(ArgCount + 1), 0xFF, 0};
    T.insert(T.end(), Call.begin(), Call.end());
    return T;
}

TEST(FormulaFutureFunction, ReadsWithoutItsPrefix) {
    TFakeFormulaReferences Refs;
    Refs.AddIns = {u"MYFUNC", u"_xlfn.IFERROR", u"_xlfn._xlws.SORT"};
    TAddInFunctionRef Ref;
    ASSERT_TRUE(Refs.FindAddInFunction(u"_xlfn.IFERROR", Ref));
    const Bytes A1AndZero = {0x24, 0, 0, 0, 0xC0, 0x1E, 0, 0};
    struct TCase {
        Bytes Tokens;
        const char16_t* Text;
    } const Cases[] = {
        {AddInCall(Ref.ExternSheet, 1, A1AndZero, 2), u"=IFERROR(A1,0)"},
        // Spaces in front of the call stay in front of the name.
        {AddInCall(Ref.ExternSheet, 1, A1AndZero, 2, {0x19, 0x40, 0, 2}), u"=  IFERROR(A1,0)"},
        // Worksheet functions have a second prefix; other add-ins keep their names.
        {AddInCall(Ref.ExternSheet, 2, A1AndZero, 2), u"=SORT(A1,0)"},
        {AddInCall(Ref.ExternSheet, 0, A1AndZero, 2), u"=MYFUNC(A1,0)"},
    };
    for (const TCase& C : Cases) EXPECT_EQ(TokensToFormulaText(Tokens(C.Tokens), 2, &Refs), C.Text);
}

TEST(FormulaFutureFunction, NameAloneParsesToTheStoredCall) {
    TFakeFormulaReferences Refs;
    Refs.AddIns = {u"_xlfn.IFERROR", u"_xlfn._xlws.SORT"};
    TParseString P(u"=IFERROR(A1,0)", &Refs, fmValue);
    P.Parse();
    Bytes B(static_cast<size_t>(P.TotalSize()));
    P.CopyToPtr(B.data(), 0);
    TAddInFunctionRef Ref;
    ASSERT_TRUE(Refs.FindAddInFunction(u"_xlfn.IFERROR", Ref));
    EXPECT_EQ(B, Tokens(AddInCall(Ref.ExternSheet, 0, {0x24, 0, 0, 0, 0xC0, 0x1E, 0, 0}, 2)));
    EXPECT_EQ(TokensToFormulaText(B, 2, &Refs), u"=IFERROR(A1,0)");
    TParseString S(u"=SORT(A1)", &Refs, fmValue);
    S.Parse();
    Bytes SB(static_cast<size_t>(S.TotalSize()));
    S.CopyToPtr(SB.data(), 0);
    EXPECT_EQ(TokensToFormulaText(SB, 2, &Refs), u"=SORT(A1)");
    // A name that is neither built in nor an add-in of the workbook is still refused.
    TParseString Q(u"=NOSUCH.FN(1)", &Refs, fmValue);
    EXPECT_THROW(Q.Parse(), Exception);
}

}  // namespace
