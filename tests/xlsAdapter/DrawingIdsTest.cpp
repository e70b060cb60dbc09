// Drawing and shape ids: clusters of 1024 shape ids handed out by the drawing group's record,
// drawing records, shape records and the split-menu colours.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/EscherTestSupport.h"

using namespace escher_test;

namespace {

// A drawing group with its record, and sheet drawings with their drawing records.
struct TWorkbookIds {
    TEscherDwgGroupCache Group;
    TEscherDwgCache GroupDwg;   // the group's records have a drawing cache without lists
    std::unique_ptr<TEscherDggRecord> Dgg;
    struct TSheetDrawing {
        TEscherDwgCache Cache;
        std::unique_ptr<TEscherDgRecord> Dg;
    };
    std::vector<std::unique_ptr<TSheetDrawing>> Sheets;

    TWorkbookIds() { Dgg = TEscherDggRecord::CreateFromData(&Group, &GroupDwg, nullptr); }
    ~TWorkbookIds() {
        Sheets.clear();
        Dgg.reset();
    }
    TEscherDgRecord& NewDrawing() {
        auto S = std::make_unique<TSheetDrawing>();
        S->Cache.Reset();
        uint32_t DgId = 0, FirstShapeId = 0;
        Dgg->AddDwg();
        Dgg->GetNewDgIdAndCluster(DgId, FirstShapeId);
        S->Dg = TEscherDgRecord::CreateFromData(0, DgId, FirstShapeId, &Group, &S->Cache, nullptr);
        Sheets.push_back(std::move(S));
        return *Sheets.back()->Dg;
    }
};

}  // namespace

TEST(DrawingIds, NewGroupRecord) {
    TWorkbookIds W;
    EXPECT_EQ(W.Group.Dgg, W.Dgg.get());
    EXPECT_EQ(W.Dgg->Pre, 0);
    EXPECT_EQ(W.Dgg->TotalDataSize, 16);
    EXPECT_TRUE(W.Dgg->Loaded());
    EXPECT_EQ(W.Dgg->MaxShapeId(), 2u);
    EXPECT_EQ(W.Dgg->FIDclCount(), 1u);
    EXPECT_EQ(W.Dgg->ShapesSaved(), 0u);
    EXPECT_EQ(W.Dgg->DwgSaved(), 0u);
    EXPECT_EQ(W.Dgg->ClusterCount(), 0);
    EXPECT_TRUE(W.Dgg->IsEmpty());
    // A second group record in the same group is refused.
    try {
        TEscherDggRecord::CreateFromData(&W.Group, &W.GroupDwg, nullptr);
        FAIL() << "two group records";
    } catch (const Exception& E) {
        EXPECT_STREQ(E.what(), "Error loading Escher record. Duplicated Dgg");
    }
    W.Dgg.reset();
    EXPECT_EQ(W.Group.Dgg, nullptr);
}

TEST(DrawingIds, ShapesOfNewDrawingsTakeIdsFromTheirClusters) {
    TWorkbookIds W;
    TEscherDgRecord& First = W.NewDrawing();
    EXPECT_EQ(First.DrawingId(), 1u);
    EXPECT_EQ(First.Pre, 0x0010);
    EXPECT_EQ(First.MaxSpId(), 1025u);
    EXPECT_EQ(W.Dgg->ClusterCount(), 1);
    EXPECT_EQ(W.Dgg->FIDclCount(), 2u);
    EXPECT_EQ(First.IncMaxShapeId(), 1024u);
    EXPECT_EQ(First.IncMaxShapeId(), 1025u);
    EXPECT_EQ(W.Dgg->MaxShapeId(), 1026u);
    EXPECT_EQ(W.Dgg->ShapesSaved(), 2u);
    EXPECT_EQ(First.ShapeCount(), 2u);
    EXPECT_EQ(W.Dgg->ClusterUsed(0), 2u);

    TEscherDgRecord& Second = W.NewDrawing();
    EXPECT_EQ(Second.DrawingId(), 2u);
    EXPECT_EQ(W.Dgg->ClusterDg(1), 2u);
    EXPECT_EQ(Second.IncMaxShapeId(), 2048u);
    EXPECT_EQ(Second.IncMaxShapeId(), 2049u);
    EXPECT_EQ(W.Dgg->DwgSaved(), 2u);
    EXPECT_FALSE(W.Dgg->IsEmpty());
    // Shapes deleted give their ids not back; the counts follow.
    First.DecShapeCount();
    EXPECT_EQ(First.ShapeCount(), 1u);
    EXPECT_EQ(W.Dgg->ShapesSaved(), 3u);
    EXPECT_EQ(First.IncMaxShapeId(), 1026u);
}

TEST(DrawingIds, The1025thShapeStartsANewClusterAtTheEnd) {
    TWorkbookIds W;
    TEscherDgRecord& First = W.NewDrawing();
    W.NewDrawing();
    for (int I = 0; I < 1024; ++I) ASSERT_EQ(First.IncMaxShapeId(), 1024u + I);
    EXPECT_EQ(First.IncMaxShapeId(), 3072u);   // cluster 2, after drawing 2's cluster
    EXPECT_EQ(W.Dgg->ClusterCount(), 3);
    EXPECT_EQ(W.Dgg->ClusterDg(2), 1u);
    EXPECT_EQ(W.Dgg->ClusterUsed(2), 1u);
    EXPECT_EQ(W.Dgg->FIDclCount(), 4u);
    EXPECT_EQ(W.Dgg->MaxShapeId(), 3073u);
    EXPECT_EQ(First.IncMaxShapeId(), 3073u);
}

TEST(DrawingIds, FreedClustersAreReused) {
    TWorkbookIds W;
    W.NewDrawing().IncMaxShapeId();
    W.NewDrawing().IncMaxShapeId();
    EXPECT_EQ(W.Dgg->DwgSaved(), 2u);
    // The first drawing goes: its cluster is free, with its used count kept.
    W.Sheets[0].reset();
    EXPECT_EQ(W.Dgg->ClusterDg(0), 0u);
    EXPECT_EQ(W.Dgg->ClusterUsed(0), 1u);
    EXPECT_EQ(W.Dgg->DwgSaved(), 1u);
    TEscherDgRecord& Third = W.NewDrawing();
    EXPECT_EQ(Third.DrawingId(), 3u);   // 1 + the highest id in the table
    EXPECT_EQ(W.Dgg->ClusterDg(0), 3u);
    EXPECT_EQ(Third.IncMaxShapeId(), 1024u);
    EXPECT_EQ(W.Dgg->ClusterCount(), 2);
}

TEST(DrawingIds, AnExistingDrawingReusesOnlyAFreeClusterAfterItsLastOne) {
    struct TCase {
        std::vector<uint32_t> ClusterDgs;   // 0 = free
        int Expected;                       // the cluster drawing 1 gets
    };
    const TCase Cases[] = {{{1, 0}, 1}, {{0, 1}, 2}, {{1, 0, 0}, 1}, {{0, 1, 2, 0}, 3}, {{2}, 1}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Expected);
        TEscherDwgGroupCache Group;
        std::vector<uint32_t> Body = {0, static_cast<uint32_t>(C.ClusterDgs.size() + 1), 0, 1};
        for (uint32_t Dg : C.ClusterDgs) Body.insert(Body.end(), {Dg, Dg ? 1024u : 0u});
        Bytes Data;
        for (uint32_t V : Body) xlstest::PutCardinal(Data, V);
        TEscherDggRecord Dgg({0, escher::Dgg, static_cast<int32_t>(Data.size())}, &Group, nullptr, nullptr);
        Dgg.Data = Data;
        Dgg.LoadedDataSize = Dgg.TotalDataSize;
        uint32_t First = 0;
        Dgg.AddNewCluster(1, 5, First);
        EXPECT_EQ(First, static_cast<uint32_t>((C.Expected + 1) * 1024));
        EXPECT_EQ(Dgg.ClusterDg(C.Expected), 1u);
        EXPECT_EQ(Dgg.ClusterUsed(C.Expected), 5u);
    }
}

TEST(DrawingIds, ShapeRecords) {
    TEscherDwgCache Cache;
    Cache.Reset();
    TEscherSpContainerRecord Shape({0x000F, escher::SpContainer, 0}, nullptr, &Cache, nullptr);
    auto* Sp = static_cast<TEscherSPRecord*>(
        Shape.ContainedRecords().Add(TEscherSPRecord::CreateFromData(0x04B2, 1030, 0xA00, nullptr, &Cache, &Shape)));
    EXPECT_EQ(Sp->Pre, 0x04B2);
    EXPECT_EQ(Sp->Id, escher::Sp);
    EXPECT_EQ(Sp->TotalDataSize, 8);
    EXPECT_EQ(Sp->ShapeId(), 1030u);
    EXPECT_EQ(Sp->Flags(), 0xA00u);
    EXPECT_EQ(Sp->Instance(), 0x4B);
    EXPECT_EQ(Shape.SP, Sp);
    int Index = -1;
    EXPECT_TRUE(Cache.Shape->Find(1030u, Index));
    Shape.ContainedRecords().Clear();
    EXPECT_EQ(Shape.SP, nullptr);
    EXPECT_EQ(Cache.Shape->Count(), 0);
}

TEST(DrawingIds, SplitMenuColours) {
    auto R = TEscherSplitMenuRecord::CreateFromData(nullptr, nullptr, nullptr);
    EXPECT_EQ(R->Pre, 0x0040);
    EXPECT_EQ(R->Id, 0xF11E);
    EXPECT_TRUE(R->Loaded());
    const Bytes Expected = {0x0D, 0x00, 0x00, 0x08, 0x0C, 0x00, 0x00, 0x08, 0x17, 0x00, 0x00, 0x08, 0xF7, 0x00, 0x00, 0x10};
    EXPECT_EQ(R->Data, Expected);
}
