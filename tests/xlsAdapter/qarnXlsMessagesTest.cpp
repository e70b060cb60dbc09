#include <gtest/gtest.h>
#include <vector>
#include "xlsAdapter/qarnXlsMessages.h"

namespace {

String MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const Exception& E) {
        return E.Message();
    }
    return u"(nothing raised)";
}

TEST(XlsMessages, EngineExceptionIsARuntimeException) {
    try {
        throw EExcelException(ErrInvalidRow, {7});
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"Invalid Row (7)");
        EXPECT_STREQ(E.ClassName(), "EExcelException");
    }
}

TEST(XlsMessages, HexPlaceholdersFollowTheRuntime) {
    EXPECT_EQ(Format(ErrRecordIdInvalid, {0x201}), u"Record with ID 0x201 is invalid");
    EXPECT_EQ(Format(ErrFormulaTokenUnsupported, {0xA}), u"Error reading formula, Token Id: 0x A is not supported");
    EXPECT_EQ(Format(ErrFileInvalid, {u""}), u"The file \"\" is invalid");
}

TEST(XlsBytes, LittleEndianAccess) {
    uint8_t D[8] = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0, 0};
    EXPECT_EQ(GetWord(D, 0), 0x1234);
    EXPECT_EQ(GetCardinal(D, 2), 0x12345678u);
    SetWord(D, 6, 0x1ABCD);   // only the low 16 bits
    EXPECT_EQ(D[6], 0xCD);
    EXPECT_EQ(D[7], 0xAB);
    SetCardinal(D, 0, 0xFFFFFFFF);
    IncCardinal(D, 0, 2);   // wraps
    EXPECT_EQ(GetCardinal(D, 0), 1u);
    IncCardinal(D, 0, -2);
    EXPECT_EQ(GetCardinal(D, 0), 0xFFFFFFFFu);
}

TEST(XlsBytes, CheckedCounters) {
    uint8_t D[2];
    SetWord(D, 0, 65530);
    EXPECT_EQ(MessageOf([&] { IncWord(D, 0, 10, 65535); }),
              u"Too many entries for this kind of record (65540 out of a maximum of 65535)");
    EXPECT_EQ(GetWord(D, 0), 65530);
    IncWord(D, 0, 5, 65535);
    EXPECT_EQ(GetWord(D, 0), 65535);
    EXPECT_EQ(MessageOf([&] { IncWord(D, 0, -65536, 65535); }),
              u"Too many entries for this kind of record (-1 out of a maximum of 65535)");

    uint8_t B = 250;
    EXPECT_EQ(MessageOf([&] { IncByte(&B, 0, 6, 255); }),
              u"Too many entries for this kind of record (256 out of a maximum of 255)");
    EXPECT_EQ(B, 250);
    IncByte(&B, 0, -250, 255);
    EXPECT_EQ(B, 0);

    Word W = 100;
    IncMax(W, 20, 120);
    EXPECT_EQ(W, 120);
    EXPECT_EQ(MessageOf([&] { IncMax(W, 1, 120); }),
              u"Too many entries for this kind of record (121 out of a maximum of 120)");
    EXPECT_EQ(W, 120);

    struct Case { Word W; int64_t Delta, Max, Min; Word Expected; };
    for (const Case& C : {Case{5, -10, 100, 0, 0}, Case{5, 200, 100, 0, 100}, Case{5, 3, 100, 0, 8},
                          Case{50, -45, 100, 10, 10}}) {
        Word V = C.W;
        IncWordClamped(V, C.Delta, C.Max, C.Min);
        EXPECT_EQ(V, C.Expected) << C.W << " " << C.Delta;
    }
}

TEST(XlsBytes, StringLengths) {
    // 8-bit, 2-byte count, 3 characters, 2 runs: 2 + 1 + 2 + 3 + 8
    std::vector<uint8_t> S = {3, 0, 0x08, 2, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(GetStrLen(true, S.data(), 0, 0, false, int64_t(S.size())), 16);
    // 16-bit, 1-byte count, far-east data of 3 bytes: 1 + 1 + 4 + 4 + 3
    std::vector<uint8_t> F = {2, 0x05, 3, 0, 0, 0, 'x', 0, 'y', 0, 1, 2, 3};
    EXPECT_EQ(GetStrLen(false, F.data(), 0, 0, false, int64_t(F.size())), 13);
    // count given from outside: flags then characters
    std::vector<uint8_t> E = {0x00, 'h', 'i'};
    EXPECT_EQ(GetStrLen(false, E.data(), 0, 2, true, int64_t(E.size())), 3);
}

TEST(XlsBytes, ReadUnicodeStringWidensAndSkipsRunsAndFarEast) {
    std::vector<uint8_t> S = {9, 9, 3, 0, 0x0C, 1, 0, 2, 0, 0, 0, 0xE9, 'b', 'c', 1, 2, 3, 4, 7, 7};
    int64_t Len = 0;
    String Text;
    ReadUnicodeString(true, S.data(), 2, Len, Text, 0, false, int64_t(S.size()));
    EXPECT_EQ(Len, 2 + 1 + 2 + 4 + 3 + 4 + 2);
    EXPECT_EQ(Text, u"\u00E9bc");

    std::vector<uint8_t> W = {2, 0x01, 0xAC, 0x20, 'z', 0};
    ReadUnicodeString(false, W.data(), 0, Len, Text, 0, false, int64_t(W.size()));
    EXPECT_EQ(Len, 6);
    EXPECT_EQ(Text, u"\u20ACz");
}

TEST(XlsBytes, StringsThatDoNotFitTheBufferAreRefused) {
    struct Case { std::vector<uint8_t> Bytes; bool Length16; };
    const std::vector<Case> Cases = {
        {{}, true},                                // no count
        {{5}, false},                              // no flags byte
        {{3, 0, 0x00, 'a', 'b'}, true},            // one character short
        {{2, 0x01, 'a', 0, 'b'}, false},           // half a wide character
        {{1, 0x08, 1}, false},                     // run count cut
        {{1, 0x04, 0, 0, 0}, false},               // far-east size cut
        {{1, 0x08, 1, 0, 'a', 0, 0}, false},       // runs cut
        {{0, 0x04, 0xFF, 0xFF, 0xFF, 0xFF}, false} // huge far-east size
    };
    for (const Case& C : Cases) {
        int64_t Len = -1;
        String Text = u"keep";
        EXPECT_EQ(MessageOf([&] { GetStrLen(C.Length16, C.Bytes.data(), 0, 0, false, int64_t(C.Bytes.size())); }),
                  u"Error reading record");
        EXPECT_EQ(MessageOf([&] {
                      ReadUnicodeString(C.Length16, C.Bytes.data(), 0, Len, Text, 0, false, int64_t(C.Bytes.size()));
                  }),
                  u"Error reading record");
        EXPECT_EQ(Text, u"keep");
    }
    uint8_t One = 0;
    EXPECT_EQ(MessageOf([&] { GetStrLen(true, &One, 2, 0, false, 1); }), u"Error reading record");
}

TEST(XlsBytes, TextConversions) {
    EXPECT_FALSE(IsWide(u""));
    EXPECT_FALSE(IsWide(u"caf\u00E9\u00FF"));
    EXPECT_TRUE(IsWide(u"a\u0100"));

    const String Euro = u"1\u20AC2";
    EXPECT_EQ(UnicodeToByteString(Euro), std::string("1\xAC" "2"));
    uint8_t Dest[5] = {0, 0, 0, 0, 0};
    WideToByteArray(Euro, Dest, 1);
    EXPECT_EQ(Dest[0], 0);
    EXPECT_EQ(Dest[1], '1');
    EXPECT_EQ(Dest[2], '?');
    EXPECT_EQ(Dest[3], '2');
    EXPECT_EQ(Dest[4], 0);

    const std::string Bytes("A\xE9\xFF\x00", 4);
    const String Text = ByteStringToUnicode(Bytes);
    EXPECT_EQ(Text, String(u"A\u00E9\u00FF\0", 4));
    EXPECT_EQ(UnicodeToByteString(Text), Bytes);
}

}  // namespace
