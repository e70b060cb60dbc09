// Pictures as blips: MD5 digests, blip store entries of every picture kind, the metafile header
// and deflate, and pictures written back out of their entries.
#include <gtest/gtest.h>

#include <random>
#include "tests/xlsAdapter/EscherTestSupport.h"
#include "xlsAdapter/qarnUEscherGraphToBSE.h"
#include "xlsAdapter/qarnUXlsMD5.h"

using namespace escher_test;
using xlstest::Bytes;
using xlstest::Concat;

namespace {

std::string Hex(const TMd5Digest& D) {
    std::string S;
    char B[3];
    for (uint8_t X : D) {
        std::snprintf(B, sizeof B, "%02x", X);
        S += B;
    }
    return S;
}

Bytes Of(const std::string& S) { return Bytes(S.begin(), S.end()); }

// The picture an entry writes back, and its kind.
Bytes Extract(const TEscherBSERecord& Entry, TXlsImgTypes& Kind) {
    TMemoryStream S;
    Entry.SaveGraphicToStream(S, Kind);
    return S.Bytes();
}

std::string ErrorOf(const std::function<void()>& F) {
    try {
        F();
    } catch (const Exception& E) {
        return E.what();
    }
    return "";
}

// A device-independent bitmap header (40 bytes or another size) with the fields the file header needs.
Bytes DibHeader(uint32_t Size, Word Bits, uint32_t Compression = 0, uint32_t ColorsUsed = 0) {
    Bytes B(Size, 0);
    SetCardinal(B.data(), 0, Size);
    if (Size == 12) {
        SetWord(B.data(), 10, Bits);
    } else {
        SetWord(B.data(), 14, Bits);
        SetCardinal(B.data(), 16, Compression);
        SetCardinal(B.data(), 32, ColorsUsed);
    }
    return B;
}

}  // namespace

TEST(Md5, KnownDigests) {
    const std::pair<const char*, const char*> Cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    TMd5Stream Stream;
    for (const auto& [Text, Digest] : Cases) {
        SCOPED_TRACE(Text);
        const Bytes B = Of(Text);
        EXPECT_EQ(Hex(Md5Of(B.data(), static_cast<int64_t>(B.size()))), Digest);
        // Written in pieces of 1, 7 and the rest, on a stream reused after each digest.
        size_t Pos = 0;
        for (size_t Piece : {size_t(1), size_t(7), B.size()}) {
            const size_t N = std::min(Piece, B.size() - Pos);
            EXPECT_EQ(Stream.Write(B.data() + Pos, static_cast<int64_t>(N)), static_cast<int64_t>(N));
            Pos += N;
        }
        EXPECT_EQ(Stream.Position(), static_cast<int64_t>(B.size()));
        EXPECT_EQ(Hex(Stream.GetDigest()), Digest);
    }
    uint8_t Buffer[4];
    EXPECT_EQ(Stream.Read(Buffer, 4), 0);
}

TEST(Blip, EntriesOfEveryKind) {
    struct TCase {
        TXlsImgTypes Kind;
        uint8_t WinType;
        Word BlipId, Instance;
        bool Metafile;
    };
    const TCase Cases[] = {
        {xli_Emf, 2, 0xF01A, 0x3D4, true},  {xli_Wmf, 3, 0xF01B, 0x216, true},  {xli_Jpeg, 5, 0xF01D, 0x46A, false},
        {xli_Png, 6, 0xF01E, 0x6E0, false}, {xli_Bmp, 7, 0xF01F, 0x7A8, false}, {xli_Unknown, 1, 0xF019, 0x000, true},
    };
    const Bytes Data = ReadFile(FixtureFolder() / "shape.emf");
    const TMd5Digest Uid = Md5Of(Data.data(), static_cast<int64_t>(Data.size()));
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Kind);
        TEscherDwgGroupCache Group;
        auto E = ConvertGraphicToBSE(Data, C.Kind, &Group, nullptr);
        const int BlipSize = C.Metafile ? 16 + 34 + static_cast<int>(E->DataCardinal(44 + 16 + 28)) : 16 + 1 + static_cast<int>(Data.size());
        EXPECT_EQ(E->Pre, C.WinType * 16 + 2);
        EXPECT_EQ(E->Id, escher::BSE);
        EXPECT_EQ(E->TotalDataSize, 44 + BlipSize);
        EXPECT_TRUE(E->Loaded());
        EXPECT_EQ(E->Data[0], C.WinType);
        EXPECT_EQ(E->Data[1], 4);
        EXPECT_TRUE(std::equal(Uid.begin(), Uid.end(), E->Data.begin() + 2));
        EXPECT_EQ(E->DataWord(18), 0x00FF);
        EXPECT_EQ(E->DataCardinal(20), static_cast<uint32_t>(BlipSize + 8));
        EXPECT_EQ(E->References(), 0u);
        EXPECT_EQ(E->DataCardinal(28), 0u);
        EXPECT_EQ(E->DataCardinal(32), 0u);
        EXPECT_EQ(E->DataWord(36), C.Instance << 4);
        EXPECT_EQ(E->DataWord(38), C.BlipId);
        EXPECT_EQ(E->DataCardinal(40), static_cast<uint32_t>(BlipSize));
        EXPECT_TRUE(std::equal(Uid.begin(), Uid.end(), E->Data.begin() + 44));
        if (!C.Metafile) {
            EXPECT_EQ(E->Data[60], 0xFF);
            EXPECT_TRUE(std::equal(Data.begin(), Data.end(), E->Data.begin() + 61));
        }
    }
}

TEST(Blip, PicturesComeBackWithTheirBytes) {
    TEscherDwgGroupCache Group;
    struct TCase {
        const char* File;
        TXlsImgTypes Kind;
    };
    for (const TCase& C : {TCase{"px.png", xli_Png}, TCase{"px.jpg", xli_Jpeg}}) {
        SCOPED_TRACE(C.File);
        const Bytes Data = ReadFile(FixtureFolder() / C.File);
        TXlsImgTypes Kind = xli_Unknown;
        EXPECT_EQ(Extract(*ConvertGraphicToBSE(Data, C.Kind, &Group, nullptr), Kind), Data);
        EXPECT_EQ(Kind, C.Kind);
    }
    // A bitmap is stored without its file header and comes back with a correct one: the file
    // the picture came from.
    const Bytes BmpFile = ReadFile(FixtureFolder() / "px.bmp");
    TXlsImgTypes Kind = xli_Unknown;
    EXPECT_EQ(Extract(*ConvertGraphicToBSE(Slice(BmpFile, 14, BmpFile.size()), xli_Bmp, &Group, nullptr), Kind), BmpFile);
    EXPECT_EQ(Kind, xli_Bmp);
}

TEST(Blip, BitmapFileHeaders) {
    struct TCase {
        const char* Name;
        Bytes Dib;
        uint32_t PixelOffset;
    };
    const TCase Cases[] = {
        {"24 bits", Concat({DibHeader(40, 24), Bytes(12, 7)}), 54},
        {"8 bits, full palette", Concat({DibHeader(40, 8), Bytes(1024 + 4, 1)}), 54 + 1024},
        {"4 bits, 3 colours used", Concat({DibHeader(40, 4, 0, 3), Bytes(12 + 4, 1)}), 54 + 12},
        {"16 bits with colour masks", Concat({DibHeader(40, 16, 3), Bytes(12 + 8, 1)}), 54 + 12},
        {"core header, 8 bits", Concat({DibHeader(12, 8), Bytes(768 + 4, 1)}), 14 + 12 + 768},
        {"version 5 header, 32 bits", Concat({DibHeader(124, 32, 3), Bytes(16, 1)}), 14 + 124},
        {"palette claimed beyond the data", Concat({DibHeader(40, 8, 0, 0x40000000), Bytes(8, 1)}), 14 + 48},
        {"too short for a header", Bytes{1, 2, 3}, 14},
    };
    TEscherDwgGroupCache Group;
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TXlsImgTypes Kind;
        const Bytes Out = Extract(*ConvertGraphicToBSE(C.Dib, xli_Bmp, &Group, nullptr), Kind);
        ASSERT_EQ(Out.size(), C.Dib.size() + 14);
        EXPECT_EQ(Out[0], 'B');
        EXPECT_EQ(Out[1], 'M');
        EXPECT_EQ(GetCardinal(Out.data(), 2), static_cast<uint32_t>(Out.size()));
        EXPECT_EQ(GetCardinal(Out.data(), 6), 0u);
        EXPECT_EQ(GetCardinal(Out.data(), 10), C.PixelOffset);
        EXPECT_EQ(Slice(Out, 14, Out.size()), C.Dib);
    }
}

TEST(Blip, TheEmptyPictureIsAValidBitmapFile) {
    const Bytes Dib = EmptyBitmap();
    ASSERT_EQ(Dib.size(), 52u);   // header 40, palette 8, one row of 4 bytes
    EXPECT_EQ(GetCardinal(Dib.data(), 0), 40u);
    EXPECT_EQ(GetCardinal(Dib.data(), 4), 1u);
    EXPECT_EQ(GetCardinal(Dib.data(), 8), 1u);
    EXPECT_EQ(GetWord(Dib.data(), 12), 1);
    EXPECT_EQ(GetWord(Dib.data(), 14), 1);
    EXPECT_EQ(GetCardinal(Dib.data(), 24), 2834u);
    EXPECT_EQ(GetCardinal(Dib.data(), 28), 2834u);
    EXPECT_EQ(GetCardinal(Dib.data(), 40), 0x00FFFFFFu);
    EXPECT_EQ(GetCardinal(Dib.data(), 44), 0u);
    EXPECT_EQ(GetCardinal(Dib.data(), 48), 0u);
    TEscherDwgGroupCache Group;
    TXlsImgTypes Kind;
    const Bytes File = Extract(*ConvertGraphicToBSE(Dib, xli_Bmp, &Group, nullptr), Kind);
    EXPECT_EQ(File.size(), 66u);
    EXPECT_EQ(GetCardinal(File.data(), 2), 66u);
    EXPECT_EQ(GetCardinal(File.data(), 10), 62u);   // the pixel row is the last 4 bytes
}

TEST(Blip, MetafilesAreDeflatedBehindTheirHeader) {
    TEscherDwgGroupCache Group;
    TXlsImgTypes Kind;
    // EMF: bounds from the header, frame 2000 x 1500 (0.01 mm) in EMU, the whole file compressed.
    const Bytes Emf = ReadFile(FixtureFolder() / "shape.emf");
    const Bytes EmfOut = Extract(*ConvertGraphicToBSE(Emf, xli_Emf, &Group, nullptr), Kind);
    EXPECT_EQ(Kind, xli_Emf);
    EXPECT_EQ(GetCardinal(EmfOut.data(), 0), Emf.size());
    EXPECT_EQ(Slice(EmfOut, 4, 20), Slice(Emf, 8, 24));
    EXPECT_EQ(GetCardinal(EmfOut.data(), 20), 2000u * 360);
    EXPECT_EQ(GetCardinal(EmfOut.data(), 24), 1500u * 360);
    EXPECT_EQ(GetCardinal(EmfOut.data(), 28), EmfOut.size() - 34);
    EXPECT_EQ(EmfOut[32], 0);
    EXPECT_EQ(EmfOut[33], 0xFE);
    EXPECT_EQ(EmfOut[34], 0x78);   // a zlib header
    EXPECT_EQ(InflateMetafile(EmfOut), Emf);

    // WMF with a placeable header: the size is the whole file's, the data after the 22-byte
    // header is compressed, the bounds come from bytes 6 to 13.
    const Bytes Wmf = ReadFile(FixtureFolder() / "shape.wmf");
    const Bytes WmfOut = Extract(*ConvertGraphicToBSE(Wmf, xli_Wmf, &Group, nullptr), Kind);
    EXPECT_EQ(Kind, xli_Wmf);
    EXPECT_EQ(GetCardinal(WmfOut.data(), 0), Wmf.size());
    EXPECT_EQ(Slice(WmfOut, 4, 20), Le32({0, 0, 1000, 600}));
    EXPECT_EQ(Slice(WmfOut, 20, 28), (Bytes{0x18, 0xF0, 0xFF, 0x00, 0x18, 0xF0, 0xFF, 0x00}));
    EXPECT_EQ(InflateMetafile(WmfOut), Slice(Wmf, 22, Wmf.size()));

    // WMF without it: compressed whole, bounds still from bytes 6 to 13.
    const Bytes Bare = Slice(Wmf, 22, Wmf.size());
    const Bytes BareOut = Extract(*ConvertGraphicToBSE(Bare, xli_Wmf, &Group, nullptr), Kind);
    EXPECT_EQ(GetCardinal(BareOut.data(), 0), Bare.size());
    EXPECT_EQ(Slice(BareOut, 4, 20), Le32({GetWord(Bare.data(), 6), GetWord(Bare.data(), 8), GetWord(Bare.data(), 10),
                                           GetWord(Bare.data(), 12)}));
    EXPECT_EQ(InflateMetafile(BareOut), Bare);

    // Data too short for the header's fields reads zeros for what is missing.
    const Bytes Short = {1, 2, 3};
    const Bytes ShortOut = Extract(*ConvertGraphicToBSE(Short, xli_Unknown, &Group, nullptr), Kind);
    EXPECT_EQ(Kind, xli_Unknown);
    EXPECT_EQ(Slice(ShortOut, 4, 28), Bytes(24, 0));
    EXPECT_EQ(InflateMetafile(ShortOut), Short);
}

TEST(Blip, DeflateOutputFillingTheBufferOnTheLastStepKeepsAllItsBytes) {
    std::mt19937 Random(7);
    // Incompressible data grows by a few bytes: find a length whose output is a multiple of 2048.
    bool Found = false;
    for (size_t Size = 2000; Size < 12000 && !Found; ++Size) {
        Bytes Data(Size);
        for (auto& B : Data) B = static_cast<uint8_t>(Random());
        const Bytes Blip = MetafileBlipData(Data, xli_Emf);
        const size_t Compressed = Blip.size() - 34;
        if (Compressed % 2048 != 0) continue;
        Found = true;
        EXPECT_EQ(GetCardinal(Blip.data(), 28), Compressed);
        EXPECT_EQ(Inflate(Blip.data() + 34, Compressed), Data);
    }
    EXPECT_TRUE(Found);
}

TEST(Blip, EntriesWhoseSizesLieAreRefusedWhenWrittenOut) {
    TEscherDwgGroupCache Group;
    const Bytes Png = ReadFile(FixtureFolder() / "px.png");
    auto E = ConvertGraphicToBSE(Png, xli_Png, &Group, nullptr);
    TXlsImgTypes Kind;
    // The blip record claims more than the entry holds.
    SetCardinal(E->Data.data(), 40, E->DataCardinal(40) + 1);
    EXPECT_EQ(ErrorOf([&] { Extract(*E, Kind); }), "Error processing Escher record");
    // An entry without a blip record.
    TEscherBSERecord Bare({0x62, escher::BSE, 36}, &Group, nullptr, nullptr);
    Bare.ClearData();
    EXPECT_EQ(ErrorOf([&] { Extract(Bare, Kind); }), "Error processing Escher record");
    // A blip shorter than its uid.
    auto Short = ConvertGraphicToBSE(Png, xli_Png, &Group, nullptr);
    SetCardinal(Short->Data.data(), 40, 10);
    EXPECT_EQ(ErrorOf([&] { Extract(*Short, Kind); }), "Error processing Escher record");
    // Filling an entry with data of another length than its header says.
    TEscherBSERecord Wrong({0x62, escher::BSE, 50}, &Group, nullptr, nullptr);
    const Bytes Header(36, 0), BlipHeader(8, 0), BlipData(5, 0);
    EXPECT_EQ(ErrorOf([&] { Wrong.CopyFromData(Header.data(), BlipHeader.data(), BlipData.data(), 5); }), "Vesk: Logical Error");
}

TEST(Blip, BlipsWithASecondUidSkipIt) {
    const Bytes Png = ReadFile(FixtureFolder() / "px.png");
    TEscherDwgGroupCache Group;
    auto One = ConvertGraphicToBSE(Png, xli_Png, &Group, nullptr);
    // The same picture as another writer stores it: instance 0x6E1 and a second uid.
    const Bytes Body = Concat({Slice(One->Data, 0, 36), Le16({0x6E10, 0xF01E}), Le32({static_cast<uint32_t>(33 + Png.size())}),
                               Bytes(32, 0x11), Bytes{0xFF}, Png});
    TEscherBSERecord Two({0x62, escher::BSE, static_cast<int32_t>(Body.size())}, &Group, nullptr, nullptr);
    Two.Data = Body;
    Two.LoadedDataSize = Two.TotalDataSize;
    TXlsImgTypes Kind;
    EXPECT_EQ(Extract(Two, Kind), Png);
}

TEST(Blip, TheStoreCountsReferencesByPosition) {
    TEscherDwgGroupCache Group;
    TEscherDwgCache GroupDwg;
    TEscherBStoreRecord Store({0x002F, escher::BStoreContainer, 0}, &Group, &GroupDwg, nullptr);
    EXPECT_EQ(Group.BStore, &Store);
    EXPECT_EQ(ErrorOf([&] { TEscherBStoreRecord({0x002F, escher::BStoreContainer, 0}, &Group, &GroupDwg, nullptr); }),
              "Error loading Escher record. Duplicated BStore");
    Store.ContainedRecords().Add(ConvertGraphicToBSE(ReadFile(FixtureFolder() / "px.png"), xli_Png, &Group, &GroupDwg));
    Store.ContainedRecords().Add(ConvertGraphicToBSE(ReadFile(FixtureFolder() / "px.jpg"), xli_Jpeg, &Group, &GroupDwg));
    Store.AddRef(2);
    Store.AddRef(2);
    EXPECT_EQ(Store.Entry(2)->References(), 2u);
    EXPECT_EQ(ErrorOf([&] { Store.AddRef(0); }), "Error reading Excel records. File invalid");
    EXPECT_EQ(ErrorOf([&] { Store.Release(3); }), "Error reading Excel records. File invalid");
    Store.Release(2);
    EXPECT_EQ(Store.ContainedRecords().Count(), 2);
    Store.Release(2);   // no shape uses it any more: it leaves the store
    EXPECT_EQ(Store.ContainedRecords().Count(), 1);
    EXPECT_THROW(Store.Entry(2), EListError);
    // Saving numbers the entries.
    const Bytes Saved = SaveTree(Store, recid::MsoDrawingGroup);
    EXPECT_EQ(Store.Entry(1)->BStorePos, 1u);
    EXPECT_EQ(Saved.size(), 4u + 8 + Store.Entry(1)->TotalSizeNoSplit());
}

TEST(Blip, TheStoreSortsBySizeThenDigest) {
    TEscherDwgGroupCache Group;
    TEscherBStoreRecord Store({0x002F, escher::BStoreContainer, 0}, &Group, nullptr, nullptr);
    const Bytes A(100, 1), B(100, 2), Longer(101, 0);
    auto Add = [&](const Bytes& D) { return Store.ContainedRecords().Add(ConvertGraphicToBSE(D, xli_Png, &Group, nullptr)); };
    TEscherRecord* LongerEntry = Add(Longer);
    TEscherRecord* EntryA = Add(A);
    TEscherRecord* EntryB = Add(B);
    // A stranger in the store sorts after every entry.
    TEscherRecord* Stranger = Store.ContainedRecords().Add(std::make_unique<TEscherDataRecord>(TEscherRecordHeader{0, 0xF123, 0}, &Group, nullptr, nullptr));
    Store.ContainedRecords().Sort();
    const TMd5Digest DA = Md5Of(A.data(), 100), DB = Md5Of(B.data(), 100);
    const bool AFirst = DA < DB;
    EXPECT_EQ(Store.ContainedRecords().Items(0), AFirst ? EntryA : EntryB);
    EXPECT_EQ(Store.ContainedRecords().Items(1), AFirst ? EntryB : EntryA);
    EXPECT_EQ(Store.ContainedRecords().Items(2), LongerEntry);
    EXPECT_EQ(Store.ContainedRecords().Items(3), Stranger);
    int Index = -1;
    auto Probe = ConvertGraphicToBSE(B, xli_Png, &Group, nullptr);
    EXPECT_TRUE(Store.ContainedRecords().Find(Probe.get(), Index));
    EXPECT_EQ(Store.ContainedRecords().Items(Index), EntryB);
}
