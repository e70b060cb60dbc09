// BIFF8 strings: reading them from records across CONTINUE pieces, building them from texts,
// writing them back exactly, and refusing strings that run past their records.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsStrings.h"

using namespace xlstest;

namespace {

// A record (id 0x0867, kept raw) holding Data, followed by CONTINUE pieces.
std::unique_ptr<TBaseRecord> Chain(const Bytes& Data, std::initializer_list<Bytes> Pieces = {}) {
    Bytes Frames = Frame(0x0867, Data);
    for (const Bytes& P : Pieces) Frames = Concat({Frames, Frame(recid::Continue, P)});
    std::vector<std::unique_ptr<TBaseRecord>> R = ReadFrames(Frames);
    return std::move(R.at(0));
}

TExcelString ReadString(const TBaseRecord& R, int Length, int Pos = 0) {
    const TBaseRecord* Piece = &R;
    return TExcelString(Length, Piece, Pos);
}

}  // namespace

TEST(ExcelString, ReadsEveryStoredFormAndWritesItBackExactly) {
    struct TCase {
        const char* Name;
        int Length;
        Bytes Stored;
        String Text;
    };
    const TCase Cases[] = {
        {"8-bit, 2-byte count", 2, Concat({Words({3}), {0x00, 'a', 0xE9, 'c'}}), u"a\u00E9c"},
        {"8-bit, 1-byte count", 1, {2, 0x00, 'x', 'y'}, u"xy"},
        {"16-bit", 2, Concat({Words({2}), {0x01}, Words({0x20AC, 'z'})}), u"\u20ACz"},
        {"rich text", 2, Concat({Words({2}), {0x08}, Words({2}), {'a', 'b'}, Words({0, 5, 1, 6})}), u"ab"},
        {"far-east data", 2, Concat({Words({1}), {0x04}, Words({3, 0}), {'k'}, {9, 8, 7}}), u"k"},
        {"16-bit, runs and far-east", 2,
         Concat({Words({1}), {0x0D}, Words({1}), Words({2, 0}), Words({0x3042}), Words({0, 7}), {1, 2}}), u"\u3042"},
        {"empty", 2, Concat({Words({0}), {0x00}}), u""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto R = Chain(Concat({{0xAA}, C.Stored}));
        const TBaseRecord* Piece = R.get();
        int Pos = 1;
        const TExcelString S(C.Length, Piece, Pos);
        EXPECT_EQ(S.Value(), C.Text);
        EXPECT_EQ(Pos, static_cast<int>(1 + C.Stored.size()));
        EXPECT_EQ(S.TotalSize(), static_cast<int64_t>(C.Stored.size()));
        EXPECT_EQ(S.Bytes(), C.Stored);
        EXPECT_EQ(Written([&](TOle2File& F) { S.SaveToStream(F); }, C.Stored.size()), C.Stored);
        Bytes Buffer(C.Stored.size() + 2, 0xEE);
        S.CopyToPtr(Buffer.data(), 2);
        EXPECT_EQ(Bytes(Buffer.begin() + 2, Buffer.end()), C.Stored);
        EXPECT_EQ(S.Bytes(false), Bytes(C.Stored.begin() + C.Length, C.Stored.end()));
    }
}

TEST(ExcelString, CharactersContinueInPiecesThatStartWithTheirWidth) {
    // Ten 8-bit characters in the record, the other three 16-bit in a CONTINUE piece, the runs
    // in a third piece without a flag byte.
    const Bytes Head = Concat({Words({13}), {0x08}, Words({1}), Bytes(10, 'a')});
    auto R = Chain(Head, {Concat({{0x01}, Words({0x0416, 'b', 0x0417})}), Words({4, 9})});
    const TExcelString S = ReadString(*R, 2);
    EXPECT_EQ(S.Value(), u"aaaaaaaaaa\u0416b\u0417");
    EXPECT_EQ(S.OptionFlags, 0x09);   // the string became 16-bit
    EXPECT_EQ(S.RichTextFormats, Words({4, 9}));

    // 16-bit characters first, then an 8-bit piece: the later bytes are widened as read.
    auto R2 = Chain(Concat({Words({3}), {0x01}, Words({0x0416})}), {{0x00, 'x', 'y'}});
    EXPECT_EQ(ReadString(*R2, 2).Value(), u"\u0416xy");
}

TEST(ExcelString, AStringThatRunsPastItsRecordsIsRefused) {
    const std::string Reading = Msg(ErrReadingRecord);
    // Characters missing, runs missing, a far-east size no record could hold, a half character.
    const Bytes Damaged[] = {
        Concat({Words({5}), {0x00}, {'a', 'b'}}),
        Concat({Words({1}), {0x08}, Words({3}), {'a'}, Words({0, 0})}),
        Concat({Words({1}), {0x04}, Words({0xFFFF, 0xFFFF}), {'a'}}),
        Concat({Words({2}), {0x01}, Words({'a'}), {0x00}}),
        Bytes{0x01},
    };
    for (const Bytes& D : Damaged) {
        auto R = Chain(D);
        EXPECT_EQ(MessageOf([&] { ReadString(*R, 2); }), Reading);
    }
    // A CONTINUE piece that carries no flag byte for the characters still missing.
    auto R = Chain(Concat({Words({2}), {0x00}, {'a'}}), {Bytes{}});
    EXPECT_EQ(MessageOf([&] { ReadString(*R, 2); }), Reading);
}

TEST(ExcelString, FromTextChoosesTheWidthAndChecksTheCount) {
    const TExcelString Narrow(2, u"caf\u00E9", false);
    EXPECT_EQ(Narrow.OptionFlags, 0x00);
    EXPECT_EQ(Narrow.Bytes(), Concat({Words({4}), {0x00, 'c', 'a', 'f', 0xE9}}));
    const TExcelString Forced(1, u"ab", true);
    EXPECT_EQ(Forced.Bytes(), Concat({{2, 0x01}, Words({'a', 'b'})}));
    const TExcelString Wide(2, u"a\u0100", false);
    EXPECT_EQ(Wide.GetCharSize(), 2);
    EXPECT_FALSE(Wide.HasRichText());
    EXPECT_FALSE(Wide.HasFarInfo());

    EXPECT_EQ(MessageOf([] { TExcelString(1, String(256, u'x'), false); }), Msg(ErrInvalidStringRecord));
    EXPECT_EQ(MessageOf([] { TExcelString(1, String(255, u'x'), false); }), "");
    // A count of two bytes cannot hold more than 65535 characters.
    EXPECT_EQ(MessageOf([] { TExcelString(2, String(65536, u'x'), false); }), Msg(ErrInvalidStringRecord));
    EXPECT_EQ(MessageOf([] { TExcelString(3, u"x", false); }), Msg(ErrStrLenLength));
    TExcelString Bad(2, u"x", false);
    Bad.StrLenLength = 0;
    EXPECT_EQ(MessageOf([&] { Bad.Bytes(); }), Msg(ErrStrLenLength));
}

TEST(ExcelString, CompareOrdersByCountWidthFlagsThenCharacters) {
    EXPECT_LT(TExcelString(1, u"zz", false).Compare(TExcelString(2, u"a", false)), 0);
    EXPECT_LT(TExcelString(2, u"zz", false).Compare(TExcelString(2, u"a", true)), 0);
    EXPECT_LT(TExcelString(2, u"b", false).Compare(TExcelString(2, u"aa", false)), 0);   // 8-bit: length first
    EXPECT_GT(TExcelString(2, u"b", true).Compare(TExcelString(2, u"aa", true)), 0);     // 16-bit: code units
    EXPECT_EQ(TExcelString(2, u"abc", false).Compare(TExcelString(2, u"abc", false)), 0);
}
