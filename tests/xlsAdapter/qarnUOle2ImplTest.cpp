#include <gtest/gtest.h>
#include <functional>
#include <map>
#include "tests/xlsAdapter/CompoundFileBuilder.h"
#include "xlsAdapter/qarnUOle2Impl.h"

namespace {

const String Invalid = u"Error reading Excel records. File invalid";

String MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const Exception& E) {
        return E.Message();
    }
    return u"(nothing raised)";
}

std::vector<uint8_t> ReadAll(TOle2File& F, const String& Name) {
    F.SelectStream(Name);
    std::vector<uint8_t> R(static_cast<size_t>(F.Length()));
    F.ReadMem(R.data(), F.Length());
    EXPECT_TRUE(F.Eof());
    return R;
}

std::map<String, std::vector<uint8_t>> ReadStreams(const std::vector<uint8_t>& File, const TCfbBuilder& B) {
    TBytesStream In(File);
    TOle2File F(&In);
    std::map<String, std::vector<uint8_t>> R;
    for (size_t I = 1; I < B.Entries.size(); ++I)
        if (B.Entries[I].Type == 2) R[B.Entries[I].Name] = ReadAll(F, B.Entries[I].Name);
    return R;
}

std::vector<uint8_t> Rewrite(const std::vector<uint8_t>& Src, const std::vector<uint8_t>& Workbook,
                             const std::vector<String>& Delete = {}) {
    TBytesStream In(Src);
    TOle2File F(&In);
    TBytesStream Out;
    F.PrepareForWrite(&Out, u"Workbook", Delete);
    F.WriteMem(Workbook.data(), static_cast<int64_t>(Workbook.size()));
    F.Close();
    return Out.Bytes();
}

// A workbook with a document summary, a storage holding small and large streams, a nested
// storage and an empty stream.
TCfbBuilder SampleFile(int Version, size_t WorkbookSize) {
    TCfbBuilder B(Version);
    B.AddStream(u"Workbook", Pattern(WorkbookSize, 1));
    B.AddStream(u"\u0005SummaryInformation", Pattern(412, 2));
    const int Vba = B.AddStorage(u"_VBA_PROJECT_CUR");
    B.AddStream(u"PROJECT", Pattern(700, 3), Vba);
    B.AddStream(u"PROJECTwm", Pattern(4096, 4), Vba);
    const int Inner = B.AddStorage(u"VBA", Vba);
    B.AddStream(u"dir", Pattern(9000, 5), Inner);
    B.AddStream(u"_VBA_PROJECT", Pattern(4095, 6), Inner);
    B.AddStream(u"Empty", {}, Inner);
    B.AddStream(u"\u0005DocumentSummaryInformation", Pattern(64, 7));
    return B;
}

TEST(Ole2File, ReadsEveryStreamOfABuiltFile) {
    for (int Version : {3, 4}) {
        const TCfbBuilder B = SampleFile(Version, 10000);
        const auto Streams = ReadStreams(B.Build(), B);
        for (size_t I = 1; I < B.Entries.size(); ++I)
            if (B.Entries[I].Type == 2) {
                EXPECT_EQ(Streams.at(B.Entries[I].Name), B.Entries[I].Data) << Version;
            }
    }
}

TEST(Ole2File, RewriteKeepsEveryStreamAndStorage) {
    for (int Version : {3, 4}) {
        const TCfbBuilder B = SampleFile(Version, 10000);
        const std::vector<uint8_t> File = B.Build();
        const auto Before = ReadStreams(File, B);
        const std::vector<uint8_t> Again = Rewrite(File, Before.at(u"Workbook"));
        EXPECT_EQ(ReadStreams(Again, B), Before) << Version;
        // and once more, from the rewritten file
        EXPECT_EQ(ReadStreams(Rewrite(Again, Before.at(u"Workbook")), B), Before) << Version;

        TBytesStream In(Again);
        TOle2File F(&In);
        auto Vba = F.FindDir(u"_vba_project_cur");
        ASSERT_TRUE(Vba);
        EXPECT_EQ(Vba->ObjType(), STGTY_STORAGE);
        EXPECT_EQ(F.FindDir(u"VBA")->ObjType(), STGTY_STORAGE);
        EXPECT_EQ(F.FindRoot()->ObjType(), STGTY_ROOT);
    }
}

TEST(Ole2File, ReplacedStreamGetsTheNewDataPaddedToTheCutoff) {
    const TCfbBuilder B = SampleFile(3, 5000);
    struct Case { size_t Size; int64_t Stored; };
    for (const Case& C : {Case{0, 4096}, Case{100, 4096}, Case{4096, 4096}, Case{4097, 4097}, Case{70000, 70000}}) {
        const std::vector<uint8_t> New = Pattern(C.Size, 99);
        const std::vector<uint8_t> Out = Rewrite(B.Build(), New);
        TBytesStream In(Out);
        TOle2File F(&In);
        std::vector<uint8_t> Got = ReadAll(F, u"Workbook");
        ASSERT_EQ(int64_t(Got.size()), C.Stored);
        EXPECT_TRUE(std::equal(New.begin(), New.end(), Got.begin()));
        EXPECT_TRUE(std::all_of(Got.begin() + int64_t(New.size()), Got.end(), [](uint8_t X) { return X == 0; }));
    }
}

TEST(Ole2File, StreamSizesSectorsAndLayoutOfTheRewrite) {
    // Only the workbook: the directory sector is sector 0, the stream follows, then one FAT sector.
    TCfbBuilder B;
    B.AddStream(u"Workbook", Pattern(5000, 1));
    EXPECT_EQ(Rewrite(B.Build(), Pattern(4097, 2)).size(), 512u * (1 + 1 + 9 + 1));
    const std::vector<uint8_t> Empty = Rewrite(B.Build(), {});
    EXPECT_EQ(Empty.size(), 512u * (1 + 1 + 8 + 1));
    EXPECT_EQ(Get32(Empty, 48), 0u);   // directory at sector 0
}

TEST(Ole2File, LaterDirectorySectorsAreLinkedFromSectorZero) {
    TCfbBuilder B;
    B.AddStream(u"Workbook", Pattern(4096, 1));
    for (int I = 0; I < 6; ++I) B.AddStream(u"S" + IntToStr(I), {});
    const std::vector<uint8_t> Out = Rewrite(B.Build(), Pattern(4096, 1));
    EXPECT_EQ(Get32(Out, 48), 0u);
    const uint32_t FatSector = Get32(Out, 76);
    EXPECT_EQ(Get32(Out, 512 * (FatSector + 1)), 1u);   // FAT entry of sector 0
    TBytesStream In(Out);
    TOle2File F(&In);
    EXPECT_TRUE(F.FindDir(u"S5"));
}

TEST(Ole2File, CompoundFileInsideALargerStream) {
    const TCfbBuilder B = SampleFile(3, 6000);
    std::vector<uint8_t> Wrapped(333, 0x55);
    const std::vector<uint8_t> File = B.Build();
    Wrapped.insert(Wrapped.end(), File.begin(), File.end());
    TBytesStream In(Wrapped);
    In.SetPosition(333);
    TOle2File F(&In);
    EXPECT_EQ(F.Header().StartOfs, 333);
    EXPECT_EQ(ReadAll(F, u"dir"), B.Entries[7].Data);
    TBytesStream Out;
    const std::vector<uint8_t> Prefix(77, 0x11);
    Out.WriteBuffer(Prefix.data(), 77);
    F.PrepareForWrite(&Out, u"Workbook", {});
    const std::vector<uint8_t> New = Pattern(8000, 5);
    F.WriteMem(New.data(), 8000);
    F.Close();
    EXPECT_EQ(std::vector<uint8_t>(Out.Bytes().begin(), Out.Bytes().begin() + 77), Prefix);
    Out.SetPosition(77);
    TOle2File G(&Out);
    EXPECT_EQ(ReadAll(G, u"Workbook"), New);
    EXPECT_EQ(ReadAll(G, u"PROJECT"), B.Entries[4].Data);
    EXPECT_EQ(ReadAll(G, u"dir"), B.Entries[7].Data);
}

TEST(Ole2File, LargeStreamNeedingDifSectorsRoundTrips) {
    // 7.5 MB in 512-byte sectors: more than 109 FAT sectors.
    TCfbBuilder B;
    B.AddStream(u"Workbook", Pattern(7500000, 3));
    B.AddStream(u"Small", Pattern(300, 4));
    TCfbLayout L;
    const std::vector<uint8_t> File = B.Build(&L);
    ASSERT_GT(L.FatSectors.size(), 109u);
    ASSERT_EQ(L.DifSectors.size(), 1u);
    const auto Before = ReadStreams(File, B);
    EXPECT_EQ(Before.at(u"Workbook"), B.Entries[1].Data);
    const std::vector<uint8_t> Out = Rewrite(File, Before.at(u"Workbook"));
    EXPECT_GT(Get32(Out, 72), 0u);   // DIF sectors written
    EXPECT_EQ(ReadStreams(Out, B), Before);
}

TEST(Ole2File, OneHundredTenFatSectorsNeedOneDifSector) {
    // The rewrite holds the directory (1 sector) and the stream: N + S + D + F = 1 + 13899 + 1 + 110.
    TCfbBuilder B;
    B.AddStream(u"Workbook", {});
    const std::vector<uint8_t> New = Pattern(13899 * 512, 8);
    const std::vector<uint8_t> Out = Rewrite(B.Build(), New);
    EXPECT_EQ(Get32(Out, 44), 110u);
    EXPECT_EQ(Get32(Out, 72), 1u);
    const uint32_t Dif = Get32(Out, 68);
    EXPECT_EQ(Dif, 1u + 13899u);
    const int64_t DifPos = 512 * int64_t(Dif + 1);
    EXPECT_EQ(Get32(Out, DifPos), Dif + 1 + 109);   // the 110th FAT sector
    for (int J = 1; J < 128; ++J) EXPECT_EQ(Get32(Out, DifPos + 4 * J), 0xFFFFFFFFu) << J;
    TBytesStream In(Out);
    TOle2File F(&In);
    EXPECT_EQ(ReadAll(F, u"Workbook"), New);
}

TEST(Ole2File, FreeHeaderDifEntryKeepsLaterFatSectorsInPlace) {
    // Sectors 128..255 belong to a filler stream that is then dropped: its FAT sector is marked
    // free in the header's list, so the third FAT sector must still describe sectors 256 onward.
    TCfbBuilder B;
    B.AddStream(u"Workbook", Pattern(128 * 512, 1));
    B.AddStream(u"Filler", Pattern(128 * 512, 2));
    B.AddStream(u"After", Pattern(20000, 3));
    TCfbLayout L;
    std::vector<uint8_t> File = B.Build(&L);
    ASSERT_EQ(L.StartOf[2], 128u);
    ASSERT_GE(L.FatSectors.size(), 3u);
    Put32(File, L.DirEntryPos(2) + 116, 0xFFFFFFFE);
    Put32(File, L.DirEntryPos(2) + 120, 0);
    Put32(File, 76 + 4, 0xFFFFFFFF);
    TBytesStream In(File);
    TOle2File F(&In);
    EXPECT_EQ(ReadAll(F, u"After"), B.Entries[3].Data);
    EXPECT_EQ(ReadAll(F, u"Workbook"), B.Entries[1].Data);
}

// Some writers record the mini stream (the root's chain) as empty or short although its chain and
// the mini FAT are there: the small streams are read from the chain all the same, and a rewrite
// keeps them, with the root's size made to cover the chain.
TEST(Ole2File, MiniStreamOfARootRecordedAsEmptyOrShort) {
    const TCfbBuilder B = SampleFile(3, 5000);
    TCfbLayout L;
    const std::vector<uint8_t> Good = B.Build(&L);
    ASSERT_GT(L.MiniStream.size(), 2u);
    const std::map<String, std::vector<uint8_t>> Expected = ReadStreams(Good, B);
    const int64_t RootSize = L.DirEntryPos(0) + 120;
    for (uint32_t Recorded : {0u, 1u, 512u}) {
        SCOPED_TRACE(Recorded);
        std::vector<uint8_t> File = Good;
        Put32(File, RootSize, Recorded);
        EXPECT_EQ(ReadStreams(File, B), Expected);
        const std::vector<uint8_t> Saved = Rewrite(File, Pattern(6000, 9));
        std::map<String, std::vector<uint8_t>> Kept = ReadStreams(Saved, B);
        EXPECT_EQ(Kept[u"Workbook"], Pattern(6000, 9));
        Kept[u"Workbook"] = Expected.at(u"Workbook");
        EXPECT_EQ(Kept, Expected);
        TBytesStream In(Saved);
        EXPECT_EQ(TOle2File(&In).FindRoot()->ulSize, int64_t(L.MiniStream.size()) * 512);
    }
}

// A header may count mini FAT sectors while the mini FAT's chain is empty: the file has no small
// streams. Its large streams read; a small one is refused as its chain finds no mini FAT.
TEST(Ole2File, MiniFatCountedButAbsent) {
    TCfbBuilder B;
    B.AddStream(u"Workbook", Pattern(5000, 1));
    B.AddStream(u"Small", Pattern(100, 2));
    TCfbLayout L;
    std::vector<uint8_t> File = B.Build(&L);
    ASSERT_EQ(L.MiniFatSectors.size(), 1u);
    Put32(File, 60, 0xFFFFFFFE);
    TBytesStream In(File);
    TOle2File F(&In);
    EXPECT_EQ(ReadAll(F, u"Workbook"), B.Entries[1].Data);
    EXPECT_EQ(MessageOf([&] { F.SelectStream(u"Small"); }), Invalid);
}

TEST(Ole2File, MiniStreamCutoff) {
    TCfbBuilder B;
    B.AddStream(u"Big", Pattern(4096, 1));
    B.AddStream(u"Small", Pattern(4095, 2));
    B.AddStream(u"Workbook", Pattern(5000, 3));
    TCfbLayout L;
    std::vector<uint8_t> File = B.Build(&L);
    ASSERT_FALSE(L.MiniFatSectors.empty());
    Put32(File, L.MiniFatEntryPos(0), 0);   // the small stream's mini chain now loops
    TBytesStream In(File);
    TOle2File F(&In);
    EXPECT_EQ(ReadAll(F, u"Big"), B.Entries[1].Data);
    EXPECT_EQ(MessageOf([&] { F.SelectStream(u"Small"); }), Invalid);
}

TEST(Ole2File, NamesMatchInAnyCaseAndTheFirstEntryWins) {
    TCfbBuilder B;
    B.AddStream(u"Workbook", Pattern(5000, 1));
    const int S = B.AddStorage(u"Other");
    B.AddStream(u"WORKBOOK", Pattern(6000, 2), S);
    TBytesStream In(B.Build());
    TOle2File F(&In);
    EXPECT_EQ(ReadAll(F, u"workbook"), B.Entries[1].Data);
    EXPECT_EQ(F.FindDir(u"wOrKbOoK")->ulSize, 5000);
    EXPECT_FALSE(F.FindDir(u"Workbook2"));
    EXPECT_EQ(F.FileName(), u"");
}

TEST(Ole2File, ReadingPositionsAndLimits) {
    TCfbBuilder B;
    B.AddStream(u"Workbook", Pattern(4096, 1));
    TBytesStream In(B.Build());
    TOle2File F(&In);
    F.SelectStream(u"Workbook");
    EXPECT_EQ(F.Length(), 4096);
    F.SeekForward(4090);
    EXPECT_EQ(F.Position(), 4090);
    EXPECT_TRUE(F.NextEof(6));
    EXPECT_FALSE(F.NextEof(5));
    uint8_t Buf[10];
    EXPECT_EQ(MessageOf([&] { F.ReadMem(Buf, 10); }), u"End of stream reached with 4 bytes left to read");
    EXPECT_EQ(MessageOf([&] { F.SeekForward(100); }), u"Vesk can't read the properties of this file.");
    EXPECT_EQ(MessageOf([&] { F.SeekForward(5000); }), u"End of stream reached with 904 bytes left to read");
    std::vector<uint8_t> V(6);
    F.Read(V, 6);
    EXPECT_EQ(V, std::vector<uint8_t>(B.Entries[1].Data.end() - 6, B.Entries[1].Data.end()));
    EXPECT_TRUE(F.Eof());
    std::vector<uint8_t> None;
    F.Read(None, 5);   // an empty array reads nothing
    EXPECT_EQ(MessageOf([&] { F.SelectStream(u"Missing"); }), u"The file \"\" is invalid");
    EXPECT_EQ(F.Length(), 0);
}

TEST(Ole2File, NotACompoundFile) {
    const std::string Text = "this is just a text file, long enough to hold a header of seventy-six bytes....";
    TBytesStream In(std::vector<uint8_t>(Text.begin(), Text.end()));
    In.SetPosition(5);
    TOle2File F(&In, true);
    EXPECT_TRUE(F.NotXls97());
    EXPECT_EQ(In.Position(), 5);
    EXPECT_EQ(F.Length(), 0);
    EXPECT_FALSE(F.FindDir(u"Workbook"));
    EXPECT_EQ(F.Encryption().TotalSize(), 0);
    EXPECT_EQ(MessageOf([&] { F.SelectStream(u"Workbook"); }), u"Invalid OLE Stream operation on stream: \"Workbook\"");
    In.SetPosition(0);
    EXPECT_EQ(MessageOf([&] { TOle2File G(&In); }), u"The file \"\" is invalid");
    TBytesStream Short(std::vector<uint8_t>(TOle2Header::FileSignature, TOle2Header::FileSignature + 8));
    EXPECT_EQ(MessageOf([&] { TOle2File G(&Short); }), u"The file \"\" is invalid");
}

TEST(Ole2File, OperationsInTheWrongState) {
    const TCfbBuilder B = SampleFile(3, 5000);
    TBytesStream In(B.Build());
    TOle2File F(&In);
    const String Bad = u"Invalid OLE Stream operation on stream: \"\"";
    EXPECT_EQ(MessageOf([&] { F.WriteMem("x", 1); }), Bad);
    EXPECT_EQ(MessageOf([&] { F.Write16(1); }), Bad);
    EXPECT_EQ(MessageOf([&] { F.WriteHeader(1, 2); }), Bad);
    TBytesStream Out;
    EXPECT_EQ(MessageOf([&] { F.PrepareForWrite(&Out, u"NoSuchStream", {}); }), Bad);

    TBytesStream In2(B.Build());
    TBytesStream Out2;   // outlives the writer, which finishes into it when destroyed
    TOle2File G(&In2);
    G.SelectStream(u"Workbook");
    G.PrepareForWrite(&Out2, u"Workbook", {});
    uint8_t Buf[4];
    EXPECT_EQ(MessageOf([&] { G.ReadMem(Buf, 4); }), Bad);
    EXPECT_EQ(MessageOf([&] { G.Eof(); }), Bad);
    EXPECT_EQ(MessageOf([&] { G.NextEof(1); }), Bad);
    EXPECT_EQ(MessageOf([&] { G.SelectStream(u"PROJECT"); }), u"Invalid OLE Stream operation on stream: \"PROJECT\"");
    EXPECT_EQ(MessageOf([&] { G.PrepareForWrite(&Out2, u"Workbook", {}); }), Bad);
    EXPECT_EQ(G.Position(), 0);
    G.WriteHeader(0x0809, 2);
    G.Write16(0x0600);
    EXPECT_EQ(G.Position(), 6);
    EXPECT_EQ(G.Encryption().ActualRecordLen, 2);
}

TEST(Ole2File, WriteOperationsAppendInOrder) {
    const TCfbBuilder B = SampleFile(3, 5000);
    TBytesStream In(B.Build());
    TOle2File F(&In);
    TBytesStream Out;
    F.PrepareForWrite(&Out, u"Workbook", {});
    const std::vector<uint8_t> Arr = {1, 2, 3, 4, 5, 6};
    F.WriteHeader(0x1234, 0x5678);
    F.Write16(0xABCD);
    F.Write32(0x01020304);
    F.WriteRaw(Arr, 2);
    F.WriteRaw(Arr, 3, 2);
    F.Write(Arr, 1);
    F.Write(Arr, 4, 2);
    F.WriteRawMem("xy", 2);
    EXPECT_EQ(MessageOf([&] { F.WriteRaw(Arr, 5, 2); }), u"Range check error");
    F.Close();
    Out.SetPosition(0);
    TOle2File G(&Out);
    const std::vector<uint8_t> Got = ReadAll(G, u"Workbook");
    const std::vector<uint8_t> Expected = {0x34, 0x12, 0x78, 0x56, 0xCD, 0xAB, 4, 3, 2, 1, 1, 2, 4, 5, 1, 5, 6, 'x', 'y'};
    // Exactly these bytes, then the zeros that fill the stream up to the cutoff: nothing more.
    std::vector<uint8_t> Padded = Expected;
    Padded.resize(4096, 0);
    EXPECT_EQ(Got, Padded);
}

// An engine that turns every byte around, to show which writes pass through the hook.
class TFlipEngine : public TEncryptionEngine {
public:
    bool CheckHash(const String&) override { return true; }
    void Decode(std::vector<uint8_t>&, int64_t, int64_t, int64_t, int) override {}
    std::vector<uint8_t> Encode(const std::vector<uint8_t>& Data, int64_t, int64_t StartPos, int64_t Count, int) override {
        std::vector<uint8_t> R(Data.begin() + StartPos, Data.begin() + StartPos + Count);
        for (auto& B : R) B = uint8_t(~B);
        return R;
    }
    Word Encode(Word Value, int64_t, int) override { return Word(~Value); }
    uint32_t Encode(uint32_t Value, int64_t, int) override { return ~Value; }
    std::vector<uint8_t> GetFilePassRecord() override { return {}; }
    int GetFilePassRecordLen() override { return 54; }
};

TEST(Ole2File, EncryptionHook) {
    const TCfbBuilder B = SampleFile(3, 5000);
    TBytesStream In(B.Build());
    TOle2File F(&In);
    EXPECT_EQ(F.Encryption().TotalSize(), 0);
    TBytesStream Out;
    F.PrepareForWrite(&Out, u"Workbook", {});
    F.Encryption().Engine = std::make_unique<TFlipEngine>();
    EXPECT_EQ(F.Encryption().TotalSize(), 54);
    const std::vector<uint8_t> Arr = {0x0F, 0xF0};
    F.WriteHeader(0x00FF, 0xFF00);   // never encoded
    F.Write(Arr, 2);
    F.Write16(0x00FF);
    F.Write32(0x0000FFFF);
    F.WriteRaw(Arr, 2);              // raw writes bypass the hook
    F.Close();
    Out.SetPosition(0);
    TOle2File G(&Out);
    const std::vector<uint8_t> Got = ReadAll(G, u"Workbook");
    const std::vector<uint8_t> Expected = {0xFF, 0, 0, 0xFF, 0xF0, 0x0F, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0x0F, 0xF0};
    // Exactly these bytes, then the zeros that fill the stream up to the cutoff: nothing more.
    std::vector<uint8_t> Padded = Expected;
    Padded.resize(4096, 0);
    EXPECT_EQ(Got, Padded);
}

TEST(Ole2File, DestroyingAWriterFinishesTheFile) {
    const TCfbBuilder B = SampleFile(3, 5000);
    TBytesStream In(B.Build());
    TBytesStream Out;
    {
        TOle2File F(&In);
        F.PrepareForWrite(&Out, u"Workbook", {});
        F.WriteMem("abc", 3);
    }
    Out.SetPosition(0);
    TOle2File G(&Out);
    EXPECT_EQ(ReadAll(G, u"PROJECT"), B.Entries[4].Data);
}

TEST(Ole2File, DeletingStoragesRemovesTheirWholeTree) {
    TCfbBuilder B;
    B.AddStream(u"A", Pattern(5000, 1));
    const int Gone = B.AddStorage(u"Gone");
    B.AddStream(u"G1", Pattern(5000, 2), Gone);
    const int Sub = B.AddStorage(u"GSub", Gone);
    B.AddStream(u"G2", Pattern(100, 3), Sub);
    B.AddStream(u"Workbook", Pattern(4096, 4));
    B.AddStream(u"Z", Pattern(200, 5));
    TCfbLayout L;
    std::vector<uint8_t> File = B.Build(&L);
    // Give the root's children a real binary tree: Gone in the middle with A left and Workbook right.
    Put32(File, L.DirEntryPos(0) + 76, uint32_t(Gone));
    Put32(File, L.DirEntryPos(Gone) + 68, 1);
    Put32(File, L.DirEntryPos(Gone) + 72, 6);
    Put32(File, L.DirEntryPos(1) + 72, 0xFFFFFFFF);

    const std::vector<uint8_t> Out = Rewrite(File, Pattern(4096, 4), {u"Gone"});
    TBytesStream In(Out);
    TOle2File F(&In);   // the tree is still sound
    for (const char16_t* Name : {u"Gone", u"G1", u"GSub", u"G2"}) EXPECT_FALSE(F.FindDir(Name)) << StringToUtf8(Name);
    EXPECT_EQ(ReadAll(F, u"A"), B.Entries[1].Data);
    EXPECT_EQ(ReadAll(F, u"Z"), B.Entries[7].Data);
    // Gone had two children: the leftmost entry of its right subtree (Workbook) takes its place.
    EXPECT_EQ(TOle2Directory::GetChildSid(Out.data(), 512 * (Get32(Out, 48) + 1)), 6);
    EXPECT_EQ(TOle2Directory::GetLeftSid(Out.data(), 512 * (Get32(Out, 48) + 1) + 128 * 6), 1);
    EXPECT_EQ(TOle2File::FindString(u"Gone", {u"x", u"Gone"}), true);
    EXPECT_EQ(TOle2File::FindString(u"gone", {u"Gone"}), false);
}

TEST(Ole2Directory, Names) {
    uint8_t Entry[128] = {};
    TOle2Directory::SetName(Entry, 0, u"Workbook");
    EXPECT_EQ(TOle2Directory::GetNameSize(Entry, 0), 18);
    EXPECT_EQ(TOle2Directory::GetName(Entry, 0), u"Workbook");
    TOle2Directory D(Entry);
    D.SetName(String(31, u'x'));
    EXPECT_EQ(D.NameSize(), 64);
    EXPECT_EQ(MessageOf([&] { D.SetName(String(32, u'x')); }),
              u"Too many entries for this kind of record (64 out of a maximum of 62)");
    for (uint8_t Size : {0, 1, 65, 200}) {
        Entry[64] = Size;
        EXPECT_EQ(TOle2Directory::GetName(Entry, 0), u"") << int(Size);
    }
    Entry[64] = 7;   // an odd size: the whole characters before it
    EXPECT_EQ(TOle2Directory::GetName(Entry, 0), u"Wo");
}

// ---------------------------------------------------------------------------------------------
// Damaged files
// ---------------------------------------------------------------------------------------------

struct TDamage {
    const char* What;
    std::function<void(std::vector<uint8_t>&, const TCfbLayout&)> Apply;
    String Message;
};
using Bytes = std::vector<uint8_t>;

TEST(Ole2File, DamagedFilesAreRefused) {
    TCfbBuilder B;
    B.AddStream(u"Workbook", Pattern(9000, 1));
    const int S = B.AddStorage(u"Store");
    B.AddStream(u"Small", Pattern(500, 2), S);
    for (int I = 0; I < 4; ++I) B.AddStream(u"Pad" + IntToStr(I), {}, S);   // a second directory sector
    TCfbLayout L;
    const std::vector<uint8_t> Good = B.Build(&L);
    ASSERT_EQ(L.DirSectors.size(), 2u);
    const uint32_t Wb = L.StartOf[1];
    auto Dir = [&](int Sid, int Ofs) { return L.DirEntryPos(Sid) + Ofs; };
    const std::vector<TDamage> Cases = {
        {"truncated in the header", [](Bytes& F, const TCfbLayout&) { F.resize(300); }, u"Error reading Excel records. File invalid"},
        {"truncated in the workbook", [&](Bytes& F, const TCfbLayout&) { F.resize(L.Pos(Wb + 5) + 100); }, Invalid},
        {"truncated before the tables", [&](Bytes& F, const TCfbLayout&) { F.resize(L.Pos(L.FatSectors[0])); }, Invalid},
        {"workbook chain loops", [&](Bytes& F, const TCfbLayout& Lay) { Put32(F, Lay.FatEntryPos(Wb + 10), Wb + 2); }, Invalid},
        {"workbook chain leaves the file", [&](Bytes& F, const TCfbLayout& Lay) { Put32(F, Lay.FatEntryPos(Wb + 3), 5000); }, Invalid},
        {"workbook chain ends early", [&](Bytes& F, const TCfbLayout& Lay) { Put32(F, Lay.FatEntryPos(Wb + 3), 0xFFFFFFFE); }, Invalid},
        {"workbook chain hits a free sector", [&](Bytes& F, const TCfbLayout& Lay) { Put32(F, Lay.FatEntryPos(Wb + 3), 0xFFFFFFFF); }, Invalid},
        {"workbook larger than its chain", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(1, 120), 90000); }, Invalid},
        {"workbook of 4 GB", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(1, 120), 0xFFFFFFFF); }, Invalid},
        {"workbook starts outside the file", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(1, 116), 0x7FFFFFF0); }, Invalid},
        {"sector shift 12 in version 3", [](Bytes& F, const TCfbLayout&) { Put16(F, 30, 12); }, Invalid},
        {"sector shift 9 in version 4", [](Bytes& F, const TCfbLayout&) { Put16(F, 26, 4); }, Invalid},
        {"sector shift 10", [](Bytes& F, const TCfbLayout&) { Put16(F, 30, 10); }, Invalid},
        {"sector shift 40", [](Bytes& F, const TCfbLayout&) { Put16(F, 30, 40); }, Invalid},
        {"version 5", [](Bytes& F, const TCfbLayout&) { Put16(F, 26, 5); }, Invalid},
        {"mini sector shift 5", [](Bytes& F, const TCfbLayout&) { Put16(F, 32, 5); }, Invalid},
        {"mini stream cutoff 0", [](Bytes& F, const TCfbLayout&) { Put32(F, 56, 0); }, Invalid},
        {"mini stream cutoff 4 GB", [](Bytes& F, const TCfbLayout&) { Put32(F, 56, 0xFFFFFFFF); }, Invalid},
        {"FAT sector outside the file", [](Bytes& F, const TCfbLayout&) { Put32(F, 76, 0x00FFFFFF); }, Invalid},
        {"FAT count larger than the file", [](Bytes& F, const TCfbLayout&) { Put32(F, 44, 0x00800001); }, Invalid},
        {"DIF count larger than the file", [](Bytes& F, const TCfbLayout&) { Put32(F, 72, 0x7FFFFFFF); }, Invalid},
        {"DIF chain ends before its count", [](Bytes& F, const TCfbLayout&) { Put32(F, 72, 1); }, Invalid},
        {"mini FAT count larger than the file", [](Bytes& F, const TCfbLayout&) { Put32(F, 64, 0x10000000); }, Invalid},
        {"mini FAT chain ends before its count", [](Bytes& F, const TCfbLayout&) { Put32(F, 64, 2); }, Invalid},
        {"mini FAT start outside the file", [](Bytes& F, const TCfbLayout&) { Put32(F, 60, 0x12345); }, Invalid},
        {"directory chain loops", [&](Bytes& F, const TCfbLayout& Lay) { Put32(F, Lay.FatEntryPos(Lay.DirSectors[1]), Lay.DirSectors[0]); }, Invalid},
        {"directory start outside the file", [](Bytes& F, const TCfbLayout&) { Put32(F, 48, 0x00FFFFF0); }, Invalid},
        {"no directory", [](Bytes& F, const TCfbLayout&) { Put32(F, 48, 0xFFFFFFFE); }, Invalid},
        {"first entry is not the root", [&](Bytes& F, const TCfbLayout&) { F[Dir(0, 66)] = 1; }, Invalid},
        {"child link outside the directory", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(0, 76), 400); }, Invalid},
        {"sibling link outside the directory", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(1, 72), 9); }, Invalid},
        {"sibling cycle", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(2, 72), 1); }, Invalid},
        {"child cycle", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(3, 72), 2); }, Invalid},
        {"link back to the root", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(4, 68), 0); }, Invalid},
        {"unused entry in the tree", [&](Bytes& F, const TCfbLayout&) { F[Dir(5, 66)] = 0; }, Invalid},
        {"second root in the tree", [&](Bytes& F, const TCfbLayout&) { F[Dir(5, 66)] = 5; }, Invalid},
        {"small stream's mini chain leaves the mini stream", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(3, 116), 1000); }, Invalid},
        {"mini stream shorter than it claims", [&](Bytes& F, const TCfbLayout&) { Put32(F, Dir(0, 120), 100000); }, Invalid},
        {"no workbook", [&](Bytes& F, const TCfbLayout&) { F[Dir(1, 0)] = 'X'; }, u"The file \"\" is invalid"},
    };
    auto Open = [](const std::vector<uint8_t>& File) {
        return MessageOf([&] {
            TBytesStream In(File);
            TOle2File F(&In);
            F.SelectStream(u"Workbook");
            std::vector<uint8_t> Buf(static_cast<size_t>(F.Length()));
            F.ReadMem(Buf.data(), F.Length());
            F.SelectStream(u"Small");
            F.ReadMem(Buf.data(), std::min<int64_t>(F.Length(), int64_t(Buf.size())));
        });
    };
    ASSERT_EQ(Open(Good), u"(nothing raised)");
    for (const TDamage& C : Cases) {
        std::vector<uint8_t> File = Good;
        C.Apply(File, L);
        EXPECT_EQ(Open(File), C.Message) << C.What;
    }
}

TEST(Ole2File, DamagedStreamsOutsideTheWorkbookAreRefusedWhenCopied) {
    TCfbBuilder B;
    B.AddStream(u"Workbook", Pattern(5000, 1));
    B.AddStream(u"Other", Pattern(9000, 2));
    B.AddStream(u"Twin", Pattern(9000, 3));
    TCfbLayout L;
    const std::vector<uint8_t> Good = B.Build(&L);
    const std::vector<TDamage> Cases = {
        {"a chain that loops", [&](Bytes& F, const TCfbLayout& Lay) { Put32(F, Lay.FatEntryPos(Lay.StartOf[2] + 4), Lay.StartOf[2]); }, Invalid},
        {"two streams sharing sectors", [&](Bytes& F, const TCfbLayout& Lay) { Put32(F, Lay.DirEntryPos(3) + 116, Lay.StartOf[2]); }, Invalid},
        {"a chain leaving the file", [&](Bytes& F, const TCfbLayout& Lay) { Put32(F, Lay.FatEntryPos(Lay.StartOf[3]), 99999); }, Invalid},
    };
    for (const TDamage& C : Cases) {
        std::vector<uint8_t> File = Good;
        C.Apply(File, L);
        TBytesStream In(File);
        TOle2File F(&In);
        EXPECT_EQ(ReadAll(F, u"Workbook"), B.Entries[1].Data) << C.What;
        TBytesStream Out;
        EXPECT_EQ(MessageOf([&] { F.PrepareForWrite(&Out, u"Workbook", {}); }), C.Message) << C.What;
    }
}

}  // namespace
