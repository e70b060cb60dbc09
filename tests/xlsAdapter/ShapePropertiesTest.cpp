// Shape properties: picture references into the blip store with their reference counts, shape
// names, new property tables, replacing and copying pictures.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/EscherTestSupport.h"
#include "xlsAdapter/qarnUEscherGraphToBSE.h"

using namespace escher_test;
using xlstest::Bytes;
using xlstest::Concat;

namespace {

std::string ErrorOf(const std::function<void()>& F) {
    try {
        F();
    } catch (const Exception& E) {
        return E.what();
    }
    return "";
}

// A drawing group with a blip store, and a sheet drawing with a patriarch.
struct TPictures {
    TEscherDwgGroupCache Group;
    TEscherDwgCache GroupDwg;
    std::unique_ptr<TEscherBStoreRecord> Store;
    std::unique_ptr<TEscherDggRecord> Dgg;
    TEscherDwgCache Dwg;
    std::unique_ptr<TEscherContainerRecord> Root;
    TEscherSpgrContainerRecord* Patriarch = nullptr;

    TPictures() {
        Store = std::make_unique<TEscherBStoreRecord>(TEscherRecordHeader{0x002F, escher::BStoreContainer, 0}, &Group, &GroupDwg,
                                                      nullptr);
        Dgg = TEscherDggRecord::CreateFromData(&Group, &GroupDwg, nullptr);
        Dwg.Reset();
        Root = std::make_unique<TEscherContainerRecord>(TEscherRecordHeader{0x000F, escher::DgContainer, 0}, &Group, &Dwg, nullptr);
        uint32_t DgId = 0, FirstShapeId = 0;
        Dgg->GetNewDgIdAndCluster(DgId, FirstShapeId);
        Root->ContainedRecords().Add(TEscherDgRecord::CreateFromData(0, DgId, FirstShapeId, &Group, &Dwg, Root.get()));
        Patriarch = static_cast<TEscherSpgrContainerRecord*>(Root->ContainedRecords().Add(
            std::make_unique<TEscherSpgrContainerRecord>(TEscherRecordHeader{0x000F, escher::SpgrContainer, 0}, &Group, &Dwg, Root.get())));
    }
    ~TPictures() {
        Root.reset();
        Store.reset();
    }
    int Entries() const { return Store->ContainedRecords().Count(); }
    TEscherBSERecord* Entry(int Index) const { return Store->Entry(Index + 1); }

    // A picture shape: SP, properties of the picture, an anchor on Row.
    TEscherOPTRecord* Add(const Bytes& Data, TXlsImgTypes Kind, int Row = 0, const String& Name = u"") {
        auto* Shape = static_cast<TEscherSpContainerRecord*>(Patriarch->ContainedRecords().Add(
            std::make_unique<TEscherSpContainerRecord>(TEscherRecordHeader{0x000F, escher::SpContainer, 0}, &Group, &Dwg, Patriarch)));
        Shape->ContainedRecords().Add(TEscherSPRecord::CreateFromData(0x04B2, Dwg.Dg->IncMaxShapeId(), 0xA00, &Group, &Dwg, Shape));
        auto* Opt = static_cast<TEscherOPTRecord*>(
            Shape->ContainedRecords().Add(TEscherOPTRecord::CreateFromDataImg(Data, Kind, Name, &Group, &Dwg, Shape)));
        TClientAnchor A;
        A.Row1 = static_cast<Word>(Row), A.Row2 = static_cast<Word>(Row + 1), A.Col2 = 1;
        Shape->ContainedRecords().Add(
            TEscherClientAnchorRecord::CreateFromData(A, {0, escher::ClientAnchor, 18}, &Group, &Dwg, Shape, nullptr));
        return Opt;
    }
    // Property records read from a file: a table and complex data.
    TEscherOPTRecord* Loaded(Word Pre, const Bytes& Body) {
        auto* Shape = static_cast<TEscherSpContainerRecord*>(Patriarch->ContainedRecords().Add(
            std::make_unique<TEscherSpContainerRecord>(TEscherRecordHeader{0x000F, escher::SpContainer, 0}, &Group, &Dwg, Patriarch)));
        auto Opt = std::make_unique<TEscherOPTRecord>(TEscherRecordHeader{Pre, escher::Opt, static_cast<int32_t>(Body.size())},
                                                      &Group, &Dwg, Shape);
        Opt->Data = Body;
        Opt->LoadedDataSize = Opt->TotalDataSize;
        auto* Result = static_cast<TEscherOPTRecord*>(Shape->ContainedRecords().Add(std::move(Opt)));
        Result->AfterCreate();
        return Result;
    }
};

Bytes Prop(Word Id, uint32_t Value) { return Concat({Le16({Id}), Le32({Value})}); }

const Bytes Png = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6};
const Bytes OtherPng = {0x89, 'P', 'N', 'G', 9, 9, 9, 9, 9, 9};

}  // namespace

TEST(ShapeProperties, TheSamePictureTwiceIsStoredOnce) {
    TPictures P;
    TEscherOPTRecord* A = P.Add(Png, xli_Png);
    TEscherOPTRecord* B = P.Add(Png, xli_Png);
    EXPECT_EQ(P.Entries(), 1);
    EXPECT_EQ(P.Entry(0)->References(), 2u);
    EXPECT_EQ(A->BlipPtr, B->BlipPtr);
    ASSERT_EQ(P.Dwg.Blip->Count(), 2);
    EXPECT_EQ(P.Dwg.Blip->Items(0), A);
    EXPECT_EQ(P.Dwg.Blip->Items(1), B);
}

TEST(ShapeProperties, PicturesOfEqualLengthAreTwoEntriesInDigestOrder) {
    TPictures P;
    P.Add(OtherPng, xli_Png);
    P.Add(Png, xli_Png);
    ASSERT_EQ(P.Entries(), 2);
    EXPECT_LT(P.Entry(0)->CompareRec(P.Entry(1)), 0);
    EXPECT_EQ(P.Entry(0)->References(), 1u);
    EXPECT_EQ(P.Entry(1)->References(), 1u);
}

TEST(ShapeProperties, TheTableOfANewPicture) {
    TPictures P;
    TEscherOPTRecord* Opt = P.Add(Png, xli_Png, 0, u"Photo");
    EXPECT_EQ(Opt->Pre, 0x0043);
    EXPECT_EQ(Opt->TotalDataSize, 36);   // 24 bytes of table, 10 of name, 2 zero bytes
    const Bytes Expected = Concat({Prop(0x4104, 1), Prop(0xC105, 12), Prop(0x01BF, 0x10000), Prop(0x03BF, 0x80000),
                                   Le16({'P', 'h', 'o', 't', 'o', 0})});
    EXPECT_EQ(Opt->Data, Expected);
    EXPECT_EQ(Opt->ShapeName(), u"");   // the file name is no shape name
    EXPECT_EQ(Opt->BlipPtr.size(), 1u);
    EXPECT_EQ(Opt->BlipPos, std::vector<int32_t>{2});
    TXlsImgTypes Kind;
    TMemoryStream S;
    Opt->GetImageFromStream(S, Kind);
    EXPECT_EQ(S.Bytes(), Png);
    EXPECT_EQ(Kind, xli_Png);
}

TEST(ShapeProperties, AShapeWithTwoPicturesIsOnePictureOfTheSheet) {
    TPictures P;
    P.Add(Png, xli_Png);
    P.Add(OtherPng, xli_Png);
    // A fill picture and a line picture.
    TEscherOPTRecord* Opt = P.Loaded(0x0023, Concat({Prop(0x4186, 1), Prop(0x41C0, 2)}));
    EXPECT_EQ(Opt->BlipPtr.size(), 2u);
    EXPECT_EQ(P.Dwg.Blip->Count(), 3);
    TMemoryStream S;
    TXlsImgTypes Kind;
    EXPECT_EQ(ErrorOf([&] { Opt->GetImageFromStream(S, Kind); }), "Error processing Escher record");
    EXPECT_EQ(ErrorOf([&] { Opt->ChangeRef(P.Entry(0)); }), "Error processing Escher record");
    EXPECT_EQ(ErrorOf([&] { Opt->ReplaceImg(Png, xli_Png); }), "Error processing Escher record");
    // Loaded references are not counted again: the file's counts stand.
    EXPECT_EQ(P.Entry(0)->References(), 1u);
}

TEST(ShapeProperties, ShapeNames) {
    TPictures P;
    TEscherOPTRecord* Named = P.Loaded(0x0023, Concat({Prop(0x00BF, 8), Prop(0xC380, 10), Le16({'C', 'h', 'a', 'r', 0})}));
    EXPECT_EQ(Named->ShapeName(), u"Char");
    EXPECT_EQ(P.Dwg.Blip->Count(), 0);   // no picture
    // Complex data before the name moves it on.
    TEscherOPTRecord* After = P.Loaded(0x0023, Concat({Prop(0xC105, 4), Prop(0xC380, 6), Le16({'x', 0}), Le16({'A', 'b', 0})}));
    EXPECT_EQ(After->ShapeName(), u"Ab");
}

TEST(ShapeProperties, TablesTheBodyDoesNotHoldAreRefused) {
    TPictures P;
    P.Add(Png, xli_Png);
    EXPECT_EQ(ErrorOf([&] { P.Loaded(0x0033, Concat({Prop(0x00BF, 8), Prop(0x0181, 1)})); }), "Error loading Escher record");
    EXPECT_EQ(ErrorOf([&] { P.Loaded(0x0013, Concat({Prop(0xC380, 100), Le16({'A', 0})})); }), "Error loading Escher record");
    EXPECT_EQ(ErrorOf([&] { P.Loaded(0x0013, Prop(0xC380, 0xFFFFFFF0)); }), "Error loading Escher record");
    // A picture reference outside the store fails with the list's index error.
    EXPECT_THROW(P.Loaded(0x0013, Prop(0x4104, 2)), EListError);
    EXPECT_THROW(P.Loaded(0x0013, Prop(0x4104, 0)), EListError);
    EXPECT_THROW(P.Loaded(0x0013, Prop(0x4104, 0x80000000)), EListError);
    // A drawing whose workbook has no blip store holds no picture at all.
    TEscherDwgGroupCache NoStore;
    TEscherDwgCache Dwg;
    Dwg.Reset();
    for (uint32_t Position : {1u, 0x80000000u}) {
        TEscherOPTRecord Opt({0x0013, escher::Opt, 6}, &NoStore, &Dwg, nullptr);
        Opt.Data = Prop(0x4104, Position);
        Opt.LoadedDataSize = 6;
        EXPECT_THROW(Opt.AfterCreate(), EListError);
    }
}

TEST(ShapeProperties, ReplacingPictures) {
    TPictures P;
    TEscherOPTRecord* Opt = P.Add(Png, xli_Png);
    P.Add(Png, xli_Png);
    TEscherBSERecord* Before = P.Entry(0);
    // By the same bytes: nothing changes.
    Opt->ReplaceImg(Png, xli_Png);
    EXPECT_EQ(P.Entries(), 1);
    EXPECT_EQ(P.Entry(0), Before);
    EXPECT_EQ(Before->References(), 2u);
    // By another picture: a new entry; the old one keeps its other user.
    Opt->ReplaceImg(OtherPng, xli_Png);
    EXPECT_EQ(P.Entries(), 2);
    EXPECT_EQ(Before->References(), 1u);
    EXPECT_EQ(Opt->BlipPtr[0]->References(), 1u);
    // Replacing the only use of an entry takes the entry out of the store.
    Opt->ReplaceImg(ReadFile(FixtureFolder() / "px.jpg"), xli_Jpeg);
    ASSERT_EQ(P.Entries(), 2);
    EXPECT_TRUE(P.Entry(0) == Before || P.Entry(1) == Before);
    EXPECT_EQ(P.Entry(0)->Data[0] + P.Entry(1)->Data[0], 6 + 5);   // the PNG and the JPEG
    TMemoryStream S;
    TXlsImgTypes Kind;
    Opt->GetImageFromStream(S, Kind);
    EXPECT_EQ(Kind, xli_Jpeg);
}

TEST(ShapeProperties, SavingWritesThePositionsTheStoreGaveItsEntries) {
    TPictures P;
    TEscherOPTRecord* First = P.Add(OtherPng, xli_Png);
    TEscherOPTRecord* Second = P.Add(Png, xli_Png);
    P.Store->ContainedRecords().Sort();
    SaveTree(*P.Store, recid::MsoDrawingGroup);
    const Bytes Saved = SaveTree(*First, recid::MsoDrawing);
    EXPECT_EQ(First->DataCardinal(2), First->BlipPtr[0]->BStorePos);
    EXPECT_EQ(GetCardinal(Saved.data(), 4 + 8 + 2), First->BlipPtr[0]->BStorePos);
    SaveTree(*Second, recid::MsoDrawing);
    EXPECT_EQ(Second->DataCardinal(2), Second->BlipPtr[0]->BStorePos);
    EXPECT_NE(First->DataCardinal(2), Second->DataCardinal(2));
}

TEST(ShapeProperties, CopiesCountAndDeletionsRelease) {
    TPictures P;
    TEscherOPTRecord* Opt = P.Add(Png, xli_Png, 3);
    P.Root->ClearCopiedTo();
    auto* Copy = static_cast<TEscherOPTRecord*>(Opt->CopyDwg(2, 0, nullptr));
    EXPECT_EQ(P.Entry(0)->References(), 2u);
    EXPECT_EQ(P.Dwg.Blip->Count(), 2);
    EXPECT_EQ(Copy->Row(), 5);
    EXPECT_EQ(Opt->Row(), 3);
    EXPECT_EQ(Copy->BlipPos, Opt->BlipPos);
    // Deleting a shape releases its picture; deleting the last user frees the entry.
    P.Patriarch->ContainedRecords().Delete(P.Patriarch->ContainedRecords().IndexOf(Copy->FindRoot()));
    EXPECT_EQ(P.Entry(0)->References(), 1u);
    EXPECT_EQ(P.Dwg.Blip->Count(), 1);
    P.Patriarch->ContainedRecords().Delete(0);
    EXPECT_EQ(P.Entries(), 0);
    EXPECT_EQ(P.Dwg.Blip->Count(), 0);
}

TEST(ShapeProperties, DestroyingAWholeDrawingKeepsTheCounts) {
    TPictures P;
    P.Add(Png, xli_Png);
    P.Add(Png, xli_Png);
    P.Dwg.Destroying = true;
    P.Root.reset();
    ASSERT_EQ(P.Entries(), 1);
    EXPECT_EQ(P.Entry(0)->References(), 2u);
}

TEST(ShapeProperties, FixedTables) {
    TPictures P;
    struct TCase {
        std::unique_ptr<TEscherOPTRecord> Opt;
        Word Pre;
        Bytes Body;
    };
    TCase Cases[] = {
        {TEscherOPTRecord::GroupCreateFromData(&P.Group, &P.GroupDwg, nullptr), 0x0033,
         {0xBF, 0x00, 0x08, 0x00, 0x08, 0x00, 0x81, 0x01, 0x09, 0x00, 0x00, 0x08, 0xC0, 0x01, 0x40, 0x00, 0x00, 0x08}},
        {TEscherOPTRecord::CreateFromDataNote(&P.Group, &P.Dwg, nullptr), 0x0093,
         Concat({Prop(0x0080, 0), Prop(0x00BF, 0x00080008), Prop(0x0158, 0), Prop(0x0181, 0x08000050), Prop(0x0183, 0x08000050),
                 Prop(0x01BF, 0x00110010), Prop(0x0201, 0), Prop(0x023F, 0x00030003), Prop(0x03BF, 0x000A0002)})},
        {TEscherOPTRecord::CreateFromDataAutoFilter(&P.Group, &P.Dwg, nullptr), 0x0043,
         Concat({Prop(0x007F, 0x01040104), Prop(0x00BF, 0x00080008), Prop(0x01FF, 0x00080000), Prop(0x03BF, 0x00020000)})},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(C.Opt->Pre, C.Pre);
        EXPECT_EQ(C.Opt->Data, C.Body);
        EXPECT_TRUE(C.Opt->Loaded());
        EXPECT_TRUE(C.Opt->BlipPtr.empty());
        EXPECT_EQ(C.Opt->Row(), 0);   // not in a shape
    }
    // A new picture needs a blip store.
    TEscherDwgGroupCache NoStore;
    EXPECT_THROW(TEscherOPTRecord::CreateFromDataImg(Png, xli_Png, u"", &NoStore, &P.Dwg, nullptr), EAssertionFailed);
}

TEST(ShapeProperties, TheAnchorOfThePicturesShape) {
    TPictures P;
    TEscherOPTRecord* Opt = P.Add(Png, xli_Png, 7);
    EXPECT_EQ(Opt->Row(), 7);
    EXPECT_EQ(Opt->Col(), 0);
    TClientAnchor A = Opt->GetAnchor();
    EXPECT_EQ(A.Row2, 8);
    A.Col1 = 4;
    A.Row1 = 9;
    Opt->SetAnchor(A, nullptr);
    EXPECT_EQ(Opt->Col(), 4);
    EXPECT_EQ(Opt->Row(), 9);
    P.Dwg.Blip->Sort();
    int Index = -1;
    EXPECT_TRUE(P.Dwg.Blip->Find(9, Index));
    EXPECT_EQ(Index, 0);
}
