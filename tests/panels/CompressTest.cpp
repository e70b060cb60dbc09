// The compressed-stream format in both modes: worked chunks, round trips, damaged input refused.
#include <gtest/gtest.h>
#include <random>
#include "panels/WendoCompress.h"
#include "host/rtl/FileUtils.h"
#include "panels/WendoFileUtils.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& S) { return std::vector<uint8_t>(S.begin(), S.end()); }

std::vector<uint8_t> Chunk(const std::vector<uint8_t>& Piece) {
    std::vector<uint8_t> Out(Piece.size() + 6);
    Out.resize(WendoLZRWCompress(Piece.data(), Out.data(), int(Piece.size())));
    return Out;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& Data, int Mode) {
    TBytesStream Src(Data);
    TMemoryStream Dst;
    WendoCompressStream(Src, Dst, int64_t(Data.size()), Mode);
    return Dst.Bytes();
}

std::vector<uint8_t> Restore(const std::vector<uint8_t>& Data, int Mode) {
    TBytesStream Src(Data);
    TMemoryStream Dst;
    WendoDecompressStream(Src, Dst, Mode);
    return Dst.Bytes();
}

std::vector<uint8_t> Random(size_t N, unsigned Seed) {
    std::mt19937 G(Seed);
    std::vector<uint8_t> V(N);
    for (auto& B : V) B = uint8_t(G());
    return V;
}
}  // namespace

TEST(WendoCompress, WorkedLZRWChunks) {
    std::string Abc;
    for (int I = 0; I < 8; ++I) Abc += "abc";
    EXPECT_EQ(Chunk(Bytes(Abc)), (std::vector<uint8_t>{0x40, 0x18, 0x00, 0x61, 0x62, 0x63, 0x00, 0x3F, 0x01, 0x20}));
    EXPECT_EQ(Chunk(Bytes(std::string(20, 'a'))), (std::vector<uint8_t>{0x40, 0x80, 0x00, 0x00, 0x00, 0x04, 0x61}));
    EXPECT_EQ(Chunk(Bytes("abcdabcd")), (std::vector<uint8_t>{0x80, 0x61, 0x62, 0x63, 0x64, 0x61, 0x62, 0x63, 0x64}));
    EXPECT_EQ(Compress(Bytes(std::string(20, 'a')), 0),
              (std::vector<uint8_t>{0x0B, 0, 0, 0, 0x07, 0, 0, 0, 0x40, 0x80, 0x00, 0x00, 0x00, 0x04, 0x61}));
    for (const char* Small : {"a", "ab", "abc"}) EXPECT_EQ(Chunk(Bytes(Small))[0], 0x80) << Small;
    const auto Rnd = Random(5000, 1);
    EXPECT_EQ(Chunk(Rnd).size(), Rnd.size() + 1);
    EXPECT_EQ(Compress({}, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(WendoCompress, RoundTripsInBothModes) {
    std::vector<std::vector<uint8_t>> Inputs;
    Inputs.push_back({});
    Inputs.push_back(Bytes("x"));
    Inputs.push_back(std::vector<uint8_t>(32781, 7));                      // one full piece of runs
    std::vector<uint8_t> Pairs;
    for (int I = 0; I < 20; ++I) { Pairs.push_back('q'); Pairs.push_back('r'); }
    Inputs.push_back(Pairs);                                               // overlapping copies
    Inputs.push_back(Random(100000, 2));                                   // several stored pieces
    std::vector<uint8_t> Text;
    for (int I = 0; I < 9000; ++I) for (char C : std::string("line ") + std::to_string(I % 97) + "\n") Text.push_back(uint8_t(C));
    Inputs.push_back(Text);
    for (int Mode : {0, 1}) {
        for (const auto& In : Inputs) {
            const auto C = Compress(In, Mode);
            EXPECT_EQ(Restore(C, Mode), In) << "mode " << Mode << " size " << In.size();
        }
    }
    const auto Full = Compress(std::vector<uint8_t>(32781, 7), 0);
    EXPECT_LT(Full.size(), 100u);
}

TEST(WendoCompress, DamagedStreamsAreRefused) {
    const auto Good = Compress(Bytes("hello hello hello hello hello hello"), 0);
    EXPECT_THROW(Restore(Good, 1), Exception);   // mode 0 read as zlib
    try {
        Restore(Good, 1);
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message().rfind(u"Compression error ", 0), 0u);
    }
    struct Case { const char* What; std::vector<uint8_t> Data; };
    std::vector<Case> Cases;
    auto Bad = Good; Bad[0] = 0xFF; Bad[1] = 0xFF; Bad[2] = 0xFF; Bad[3] = 0x7F;
    Cases.push_back({"total beyond stream", Bad});
    Bad = Good; Bad[4] = 0xF0; Bad[5] = 0xFF;
    Cases.push_back({"chunk beyond total", Bad});
    Cases.push_back({"truncated", std::vector<uint8_t>(Good.begin(), Good.end() - 3)});
    // a copy reaching before the start of the output
    Cases.push_back({"copy before start", {9, 0, 0, 0, 5, 0, 0, 0, 0x40, 0x80, 0x00, 0x10, 0x00}});
    // a run longer than a piece allows, repeated
    std::vector<uint8_t> Runs = {0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0xFF};
    for (int I = 0; I < 16; ++I) { Runs.push_back(0); Runs.push_back(0x0F); Runs.push_back(0xEF); Runs.push_back(1); }
    const uint32_t Size = uint32_t(Runs.size() - 8), Total = Size + 4;
    for (int I = 0; I < 4; ++I) { Runs[size_t(I)] = uint8_t(Total >> (8 * I)); Runs[size_t(4 + I)] = uint8_t(Size >> (8 * I)); }
    Cases.push_back({"output beyond piece", Runs});
    Cases.push_back({"negative size", {8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}});
    for (const Case& C : Cases) EXPECT_THROW(Restore(C.Data, 0), Exception) << C.What;
}

TEST(WendoFileUtils, PathPrefixesAndURLs) {
    const String Program = WendoPathPrefixFolder(ppProgram, false);
    EXPECT_FALSE(Program.empty());
    EXPECT_NE(Program.back(), u'/');
    EXPECT_EQ(WendoPathPrefixFolder(ppProgram, true), Program + u"/");
    EXPECT_EQ(WendoPathPrefixFolder(ppFixed, true), u"");
    EXPECT_EQ(WendoPathPrefixFolder(ppWindows, false), GetConfigHome());
    struct Case { const char16_t* In; bool KeepBare; const char16_t* Out; };
    const Case Cases[] = {
        {u"www.example.org", false, u"http://www.example.org"}, {u"www.example.org", true, u"www.example.org"},
        {u"ftp.example.org", false, u"ftp://ftp.example.org"}, {u"me@example.org", false, u"mailto:me@example.org"},
        {u"mailto:me@example.org", false, u"mailto:me@example.org"}, {u"http://x.org", false, u"http://x.org"},
        {u"@x", false, u"@x"},
    };
    for (const Case& C : Cases) EXPECT_EQ(WendoCompleteURL(C.In, C.KeepBare), C.Out);
    EXPECT_FALSE(WendoOpenURL(u"file:///etc/passwd", false));
    EXPECT_FALSE(WendoOpenURL(u"/usr/bin/xterm", false));
}

TEST(WendoFileUtils, RawMemoryView) {
    uint8_t Block[16] = {};
    TWendoRawMemory M(Block);
    M.SetOffsetSize(2);
    M.SetBaseOffset(1);
    M.SetWords(0, 0x1234);
    EXPECT_EQ(Block[2], 0x34);
    EXPECT_EQ(Block[3], 0x12);
    EXPECT_EQ(M.GetWords(0), 0x1234);
    M.SetOffsetSize(0);
    EXPECT_EQ(M.OffsetSize(), 2);
    TWendoRawMemory None;
    None.SetDWords(3, 7);
    EXPECT_EQ(None.GetDWords(3), 0u);
}
