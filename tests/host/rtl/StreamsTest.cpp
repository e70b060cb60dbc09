#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <unistd.h>
#include "host/rtl/StreamCapacity.h"
#include "host/rtl/Streams.h"

namespace {

std::string TempName(const char* Stem) {
    return std::string(::testing::TempDir()) + Stem + "-" + std::to_string(::getpid());
}

std::string ErrorOf(const std::function<void()>& F) {
    try {
        F();
    } catch (const Exception& E) {
        return std::string(E.ClassName()) + ": " + StringToUtf8(E.Message());
    }
    return "no error";
}

}  // namespace

TEST(StreamsTest, MemoryStreamReadsWritesAndSeeks) {
    TMemoryStream M;
    M.WriteBuffer("abcdef", 6);
    EXPECT_EQ(M.Size(), 6);
    EXPECT_EQ(M.Position(), 6);
    struct Case {
        int64_t Offset;
        TSeekOrigin Origin;
        int64_t Expected;
    } Cases[] = {{2, soBeginning, 2}, {1, soCurrent, 3}, {-1, soEnd, 5}, {-10, soCurrent, 0}, {10, soBeginning, 10}};
    for (const Case& C : Cases) EXPECT_EQ(M.Seek(C.Offset, C.Origin), C.Expected);
    char Buf[8] = {};
    M.SetPosition(4);
    EXPECT_EQ(M.Read(Buf, 8), 2);   // Read gives what there is
    EXPECT_EQ(std::string(Buf, 2), "ef");
    EXPECT_EQ(M.Read(Buf, 8), 0);
    M.SetPosition(8);               // writing past the end fills the gap
    M.WriteBuffer("z", 1);
    EXPECT_EQ(M.Size(), 9);
    EXPECT_EQ(M.Bytes()[6], 0);
    M.SetSize(3);
    EXPECT_EQ(M.Position(), 3);
    M.Clear();
    EXPECT_EQ(M.Size(), 0);
}

TEST(StreamsTest, MemoryStreamCapacityKeepsTheBytesAndClearGivesTheMemoryBack) {
    for (int64_t Capacity : {int64_t(16), int64_t(24) << 20}) {
        TMemoryStream M;
        M.WriteBuffer("abc", 3);
        M.SetPosition(1);
        ReserveStreamCapacity(M, Capacity);
        EXPECT_GE(int64_t(M.Bytes().capacity()), Capacity);
        EXPECT_EQ(M.Position(), 1);
        M.WriteBuffer("XYZ", 3);   // over the end of what was there, into the room made
        EXPECT_EQ(std::string(M.Bytes().begin(), M.Bytes().end()), "aXYZ");
        const uint8_t* Block = M.Memory();
        const std::string Filler(size_t(std::min<int64_t>(Capacity, 1 << 20)) - 4, 'f');
        M.WriteBuffer(Filler.data(), int64_t(Filler.size()));
        EXPECT_EQ(M.Memory(), Block) << "the block regrew";
        M.Clear();
        EXPECT_EQ(M.Size(), 0);
        EXPECT_EQ(M.Bytes().capacity(), 0u);
    }
}

TEST(StreamsTest, ReadingPastTheEndRaisesStreamReadError) {
    TBytesStream B({1, 2, 3});
    uint8_t Buf[4];
    B.ReadBuffer(Buf, 2);
    EXPECT_EQ(ErrorOf([&] { B.ReadBuffer(Buf, 2); }), "EReadError: Stream read error");
    B.SetPosition(0);
    EXPECT_EQ(ErrorOf([&] { B.ReadBuffer(Buf, -1); }), "EReadError: Stream read error");
    B.ReadBuffer(Buf, 0);   // nothing asked, nothing wrong
    EXPECT_THROW(B.ReadBuffer(Buf, 4), EStreamError);
}

TEST(StreamsTest, StringStreamAndCopyFrom) {
    TStringStream S(u"Grüße");
    EXPECT_EQ(S.Size(), 7);   // UTF-8 bytes
    EXPECT_EQ(S.DataString(), u"Grüße");
    TMemoryStream M;
    S.SetPosition(3);
    EXPECT_EQ(M.CopyFrom(S, 2), 2);
    EXPECT_EQ(M.Size(), 2);
    EXPECT_EQ(M.CopyFrom(S, 0), 7);   // 0: the whole source from its start
    EXPECT_EQ(M.Size(), 9);
    S.SetPosition(6);
    EXPECT_EQ(ErrorOf([&] { M.CopyFrom(S, 5); }), "EReadError: Stream read error");
}

TEST(StreamsTest, FileStreamCreateOpenReadWrite) {
    std::string Name = TempName("stream.bin");
    {
        TFileStream F(U(Name), fmCreate);
        F.WriteBuffer("0123456789", 10);
        EXPECT_EQ(F.Size(), 10);
        F.SetSize(4);
        EXPECT_EQ(F.Position(), 4);
    }
    {
        TFileStream F(U(Name), fmOpenReadWrite | fmShareExclusive);   // share modes accepted
        char Buf[4];
        F.ReadBuffer(Buf, 4);
        EXPECT_EQ(std::string(Buf, 4), "0123");
        EXPECT_EQ(ErrorOf([&] { F.ReadBuffer(Buf, 1); }), "EReadError: Stream read error");
        F.Seek(0, soEnd);
        F.WriteBuffer("ab", 2);
        EXPECT_EQ(F.Size(), 6);
        F.SetPosition(int64_t(1) << 33);   // 64-bit positions
        EXPECT_EQ(F.Position(), int64_t(1) << 33);
    }
    {
        TFileStream F(U(Name), fmOpenRead);
        EXPECT_EQ(F.Size(), 6);
        EXPECT_EQ(ErrorOf([&] { F.WriteBuffer("x", 1); }), "EWriteError: Stream write error");
    }
    TMemoryStream M;
    M.LoadFromFile(U(Name));
    EXPECT_EQ(M.Size(), 6);
    std::remove(Name.c_str());
}

TEST(StreamsTest, FileOpenErrorsNameTheFileAndTheReason) {
    std::string Missing = TempName("no-such-file.bin");
    EXPECT_EQ(ErrorOf([&] { TFileStream F(U(Missing), fmOpenRead); }),
              "EFOpenError: Cannot open file \"" + Missing + "\". No such file or directory");
    std::string Dir = ::testing::TempDir();
    EXPECT_EQ(ErrorOf([&] { TFileStream F(U(Dir), fmOpenRead); }),
              "EFOpenError: Cannot open file \"" + Dir + "\". Is a directory");
    std::string InMissingDir = TempName("no-such-dir") + "/x.bin";
    EXPECT_EQ(ErrorOf([&] { TFileStream F(U(InMissingDir), fmCreate); }),
              "EFCreateError: Cannot create file \"" + InMissingDir + "\". No such file or directory");
    EXPECT_THROW(TMemoryStream().LoadFromFile(U(Missing)), EStreamError);
}

TEST(StreamsTest, StreamsAreObjects) {
    TMemoryStream M;
    TObject* O = &M;
    EXPECT_EQ(O->ClassName(), u"TMemoryStream");
}
