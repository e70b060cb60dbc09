// The drawing record tree: classes by header, loading across BIFF records, refusal of sizes the
// data does not back, lists, finding, copying and comparing.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/EscherTestSupport.h"

using namespace escher_test;
using xlstest::Bytes;
using xlstest::Concat;
using xlstest::Filler;

namespace {

// A drawing-group root of the given children.
Bytes GroupRoot(std::initializer_list<Bytes> Children) { return Container(escher::DggContainer, Children); }

// A sheet drawing with a drawing record, and a patriarch holding the shapes.
Bytes DrawingOf(std::initializer_list<Bytes> Shapes, uint32_t DgId = 1) {
    const uint32_t Count = static_cast<uint32_t>(Shapes.size()) + 1;
    Bytes Dg = Atom(static_cast<Word>(DgId << 4), escher::Dg, Le32({Count, 1023 + Count}));
    Bytes GroupShape = Container(escher::SpContainer, {Atom(0x0001, escher::Spgr, Bytes(16, 0)),
                                                       Atom(0x0002, escher::Sp, Le32({1024, 5}))});
    Bytes Patriarch = Atom(0x000F, escher::SpgrContainer, Concat({GroupShape, Concat(Shapes)}));
    return Container(escher::DgContainer, {Dg, Patriarch});
}

std::string Refusal(const Bytes& Data) {
    TEscherDwgGroupCache Group;
    TLoadedTree Tree;
    try {
        LoadFromBytes(Tree, Group, Data);
    } catch (const Exception& E) {
        return E.what();
    }
    return Tree.Root && Tree.Root->Loaded() ? "loaded" : "incomplete";
}

}  // namespace

TEST(EscherTree, ClassesFollowTheHeader) {
    struct TCase {
        Word Pre, Id;
        const std::type_info& Class;
    };
    const TCase Cases[] = {
        {0x000F, escher::BStoreContainer, typeid(TEscherBStoreRecord)},
        {0x000F, escher::SpgrContainer, typeid(TEscherSpgrContainerRecord)},
        {0x000F, escher::SpContainer, typeid(TEscherSpContainerRecord)},
        {0x000F, escher::SolverContainer, typeid(TEscherSolverContainerRecord)},
        {0x000F, escher::DggContainer, typeid(TEscherContainerRecord)},
        {0x000F, escher::Dgg, typeid(TEscherContainerRecord)},   // version 0xF wins over the id
        {0x0000, escher::Dgg, typeid(TEscherDggRecord)},
        {0x0062, escher::BSE, typeid(TEscherBSERecord)},
        {0x0010, escher::Dg, typeid(TEscherDgRecord)},
        {0x0002, escher::Sp, typeid(TEscherSPRecord)},
        {0x0033, escher::Opt, typeid(TEscherOPTRecord)},
        {0x0000, escher::ClientTextbox, typeid(TEscherClientTextBoxRecord)},
        {0x0000, escher::ClientAnchor, typeid(TEscherClientAnchorRecord)},
        {0x0000, escher::ClientData, typeid(TEscherClientDataRecord)},
        {0x0040, escher::SplitMenuColors, typeid(TEscherSplitMenuRecord)},
        {0x0000, 0xF123, typeid(TEscherDataRecord)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Id);
        TEscherDwgGroupCache Group;
        TEscherDwgCache Cache;
        Cache.Reset();
        const Word Size = TEscherRecord::IsContainer(C.Pre) ? 0 : 40;
        std::unique_ptr<TEscherRecord> R = EscherRecordClassFor({C.Pre, C.Id, Size})({C.Pre, C.Id, Size}, &Group, &Cache, nullptr);
        EXPECT_EQ(ClassOf(R), C.Class);
        Cache.Destroying = true;
    }
}

TEST(EscherTree, RegisteredClassReplacesAndRestores) {
    struct TMine : TEscherDataRecord {
        using TEscherDataRecord::TEscherDataRecord;
        TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TMine>; }
    };
    const TEscherRecordHeader H{0x0000, 0xF0F1, 24};
    EXPECT_EQ(RegisterEscherRecordClass(0xF0F1, false, &CreateEscherRecord<TMine>), nullptr);
    EXPECT_EQ(ClassOf(EscherRecordClassFor(H)(H, nullptr, nullptr, nullptr)), typeid(TMine));
    RegisterEscherRecordClass(0xF0F1, false, nullptr);
    EXPECT_EQ(ClassOf(EscherRecordClassFor(H)(H, nullptr, nullptr, nullptr)), typeid(TEscherDataRecord));
    // The engine's own classes come back when a registration is taken away.
    RegisterEscherRecordClass(escher::Sp, false, &CreateEscherRecord<TMine>);
    RegisterEscherRecordClass(escher::Sp, false, nullptr);
    const TEscherRecordHeader SpHeader{0x0002, escher::Sp, 8};
    EXPECT_EQ(ClassOf(EscherRecordClassFor(SpHeader)(SpHeader, nullptr, nullptr, nullptr)), typeid(TEscherSPRecord));
}

TEST(EscherTree, UnknownAtomsAndWholeTreesWriteBackByteForByte) {
    const Bytes Tree = GroupRoot({Atom(0x0000, 0xF123, Filler(37)), Atom(0x0000, 0xF124, Bytes()),
                                  Container(0xF0AA, {Atom(0x0003, 0xF125, Filler(5, 9))}, 2)});
    TEscherDwgGroupCache Group;
    TLoadedTree Loaded;
    LoadFromBytes(Loaded, Group, Tree);
    ASSERT_TRUE(Loaded.Root->Loaded());
    EXPECT_EQ(Loaded.Root->ContainedRecords().Count(), 3);
    EXPECT_EQ(Loaded.Root->TotalSizeNoSplit(), static_cast<int64_t>(Tree.size()));
    const Bytes Saved = SaveTree(*Loaded.Root, recid::MsoDrawingGroup);
    EXPECT_EQ(Saved, xlstest::Frame(recid::MsoDrawingGroup, Tree));
}

TEST(EscherTree, AtomsAndHeadersSplitOverContinuePiecesLoadWhole) {
    const Bytes Body = Filler(300, 3);
    const Bytes Tree = GroupRoot({Atom(0x0000, 0xF123, Body), Atom(0x0000, 0xF124, Filler(4))});
    // The body cut in three; the second header cut after 3 of its bytes; headers cut byte by byte.
    const std::vector<std::vector<size_t>> Splits = {{100, 150}, {16 + 300 + 3}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    for (const auto& Split : Splits) {
        TEscherDwgGroupCache Group;
        TLoadedTree Loaded;
        LoadFromBytes(Loaded, Group, Tree, Split);
        ASSERT_TRUE(Loaded.Root->Loaded());
        auto* Atom1 = dynamic_cast<TEscherDataRecord*>(Loaded.Root->ContainedRecords().Items(0));
        ASSERT_NE(Atom1, nullptr);
        EXPECT_EQ(Atom1->Data, Body);
        EXPECT_EQ(Loaded.Root->TotalSizeNoSplit(), static_cast<int64_t>(Tree.size()));
    }
}

TEST(EscherTree, AtomOfSizeZeroIsCompleteAtOnce) {
    TEscherDwgGroupCache Group;
    TLoadedTree Loaded;
    // The whole tree is the root header and an empty atom: nothing is read for its body.
    LoadFromBytes(Loaded, Group, GroupRoot({Atom(0x0000, 0xF123, Bytes())}));
    ASSERT_TRUE(Loaded.Root->Loaded());
    EXPECT_TRUE(Loaded.Root->LastRecord()->Loaded());
    EXPECT_EQ(Loaded.Root->LastRecord()->TotalSizeNoSplit(), 8);
}

TEST(EscherTree, LoadingResumesWhenTheNextRecordArrives) {
    const Bytes Tree = GroupRoot({Atom(0x0000, 0xF123, Filler(20))});
    TEscherDwgGroupCache Group;
    TLoadedTree Loaded;
    auto First = Biff(recid::MsoDrawingGroup, Slice(Tree, 0, 18));
    const TBaseRecord* Current = First.get();
    int Pos = 0;
    Loaded.Root = std::make_unique<TEscherContainerRecord>(ReadEscherHeader(Current, Pos), &Group, &Loaded.Cache, nullptr);
    Loaded.Root->Load(Current, Pos);
    EXPECT_FALSE(Loaded.Root->Loaded());
    EXPECT_FALSE(Loaded.Root->LastRecord()->Loaded());
    auto Second = Biff(recid::MsoDrawingGroup, Slice(Tree, 18, Tree.size()));
    Current = Second.get();
    Pos = 0;
    Loaded.Root->Load(Current, Pos);
    EXPECT_TRUE(Loaded.Root->Loaded());
}

TEST(EscherTree, SizesTheDataDoesNotBackAreRefused) {
    const std::string Escher = "Error loading Escher record";
    // A depth bomb: containers nested far deeper than any drawing.
    Bytes Deep = Atom(0x0000, 0xF123, Bytes());
    for (int I = 0; I < 200; ++I) Deep = Container(0xF0AA, {Deep});
    Bytes Overrun = GroupRoot({Atom(0x0000, 0xF123, Filler(10))});
    SetCardinal(Overrun.data(), 4, 12);   // the root says 12 bytes, its child needs 18
    Bytes Negative = GroupRoot({Atom(0x0000, 0xF123, Filler(4))});
    SetCardinal(Negative.data(), 12, 0xFFFFFFF0);
    Bytes NegativeRoot = GroupRoot({});
    SetCardinal(NegativeRoot.data(), 4, 0x80000000);
    struct TCase {
        const char* Name;
        Bytes Data;
        std::string Message;
    };
    const TCase Cases[] = {
        {"depth bomb", Deep, Escher},
        {"child overruns its container", Overrun, Escher},
        {"negative atom size", Negative, Escher},
        {"negative root size", NegativeRoot, Escher},
        {"drawing record too short", Container(escher::DgContainer, {Atom(0x10, escher::Dg, Le32({0}))}), Escher},
        {"shape record too short", Container(escher::DgContainer, {Atom(0x2, escher::Sp, Le32({1024}))}), Escher},
        {"group record too short", GroupRoot({Atom(0, escher::Dgg, Le32({2, 1, 0}))}), Escher},
        {"anchor too short", Container(escher::DgContainer, {Atom(0, escher::ClientAnchor, Le16({0, 1, 2, 3}))}), Escher},
        {"blip entry too short", GroupRoot({Container(escher::BStoreContainer, {Atom(0x62, escher::BSE, Filler(20))})}), Escher},
        {"two drawing records", Container(escher::DgContainer, {Atom(0x10, escher::Dg, Le32({0, 0})), Atom(0x20, escher::Dg, Le32({0, 0}))}),
         "Error loading Escher record. Duplicated Dg"},
        {"two group records", GroupRoot({Atom(0, escher::Dgg, Le32({2, 1, 0, 0})), Atom(0, escher::Dgg, Le32({2, 1, 0, 0}))}),
         "Error loading Escher record. Duplicated Dgg"},
        {"two blip stores", GroupRoot({Container(escher::BStoreContainer, {}), Container(escher::BStoreContainer, {})}),
         "Error loading Escher record. Duplicated BStore"},
        {"two solvers", Container(escher::DgContainer, {Container(escher::SolverContainer, {}), Container(escher::SolverContainer, {})}),
         "Error loading Escher record. Duplicated Solver container"},
        {"header cut at the end of the data", Slice(GroupRoot({Atom(0, 0xF123, Filler(4))}), 0, 12), "Error reading record"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Refusal(C.Data), C.Message);
    }
}

TEST(EscherTree, AnAtomWithNoBytesAtHandIsRefused) {
    const Bytes Tree = GroupRoot({Atom(0x0000, 0xF123, Filler(20))});
    TEscherDwgGroupCache Group;
    TLoadedTree Loaded;
    auto Record = Biff(recid::MsoDrawingGroup, Slice(Tree, 0, 16));
    const TBaseRecord* Current = Record.get();
    int Pos = 0;
    Loaded.Root = std::make_unique<TEscherContainerRecord>(ReadEscherHeader(Current, Pos), &Group, &Loaded.Cache, nullptr);
    Loaded.Root->Load(Current, Pos);   // reads the atom's header; its body comes later
    ASSERT_FALSE(Loaded.Root->Loaded());
    ASSERT_EQ(Loaded.Root->ContainedRecords().Count(), 1);
    EXPECT_THROW(
        {
            try {
                Loaded.Root->LastRecord()->Load(Current, Pos);
            } catch (const Exception& E) {
                EXPECT_STREQ(E.what(), "Error loading Escher record");
                throw;
            }
        },
        Exception);
    int Beyond = 99;
    EXPECT_THROW(
        {
            try {
                Loaded.Root->Load(Current, Beyond);
            } catch (const Exception& E) {
                EXPECT_STREQ(E.what(), "Error reading Excel records. File invalid");
                throw;
            }
        },
        Exception);
}

TEST(EscherTree, LyingSizesAllocateOnlyWhatArrives) {
    // The root and an atom claim nearly 2 GB; only a few bytes follow.
    Bytes Tree = GroupRoot({Atom(0x0000, 0xF123, Filler(10))});
    SetCardinal(Tree.data(), 4, 0x7FFFFFF0);
    SetCardinal(Tree.data(), 12, 0x7FFFFF00);
    TEscherDwgGroupCache Group;
    TLoadedTree Loaded;
    LoadFromBytes(Loaded, Group, Tree);
    EXPECT_FALSE(Loaded.Root->Loaded());
    auto* A = dynamic_cast<TEscherDataRecord*>(Loaded.Root->LastRecord());
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->Data.size(), 10u);
    EXPECT_EQ(A->LoadedDataSize, 10);
    // An incomplete tree is not written.
    EXPECT_THROW(SaveTree(*Loaded.Root, recid::MsoDrawingGroup), Exception);
}

TEST(EscherTree, LoadedBeyondTheBodyIsALogicalError) {
    TEscherDataRecord R({0, 0xF123, 4}, nullptr, nullptr, nullptr);
    R.LoadedDataSize = 5;
    EXPECT_THROW(
        {
            try {
                R.Loaded();
            } catch (const Exception& E) {
                EXPECT_STREQ(E.what(), "Vesk: Logical Error");
                throw;
            }
        },
        Exception);
}

TEST(EscherTree, ListFindSortsAndSearches) {
    TEscherRecordList List;
    int Index = -1;
    TEscherDataRecord Probe({0, 0xF123, 2}, nullptr, nullptr, nullptr);
    Probe.Data = {1, 2};
    EXPECT_FALSE(List.Find(&Probe, Index));
    EXPECT_EQ(Index, 0);
    for (int I = 0; I < 3; ++I) {
        auto R = std::make_unique<TEscherDataRecord>(TEscherRecordHeader{0, 0xF123, 2}, nullptr, nullptr, nullptr);
        R->Data = {1, 2};
        R->LoadedDataSize = 2;
        List.Add(std::move(R));
    }
    EXPECT_FALSE(List.Sorted());
    EXPECT_TRUE(List.Find(&Probe, Index));
    EXPECT_TRUE(List.Sorted());
    EXPECT_GE(Index, 0);
    EXPECT_LT(Index, 3);
    Probe.Data = {1, 3};
    EXPECT_FALSE(List.Find(&Probe, Index));
    EXPECT_EQ(Index, 3);
    Probe.Data = {0, 9};
    EXPECT_FALSE(List.Find(&Probe, Index));
    EXPECT_EQ(Index, 0);
    EXPECT_THROW(List.Items(3), EListError);
}

TEST(EscherTree, CompareOrdersByIdPreSizeThenBytes) {
    auto Make = [](Word Pre, Word Id, Bytes Body) {
        auto R = std::make_unique<TEscherDataRecord>(TEscherRecordHeader{Pre, Id, int32_t(Body.size())}, nullptr, nullptr, nullptr);
        R->Data = Body;
        R->LoadedDataSize = R->TotalDataSize;
        return R;
    };
    auto A = Make(0, 0xF120, {9, 9});
    auto B = Make(0, 0xF121, {0});
    auto C = Make(1, 0xF121, {0});
    auto D = Make(1, 0xF121, {0, 0});
    auto E = Make(1, 0xF121, {0, 1});
    const TEscherRecord* Ordered[] = {A.get(), B.get(), C.get(), D.get(), E.get()};
    for (int I = 0; I < 5; ++I)
        for (int J = 0; J < 5; ++J) EXPECT_EQ(Ordered[I]->CompareRec(Ordered[J]), I < J ? -1 : (I == J ? 0 : 1)) << I << J;
}

TEST(EscherTree, FindRootAndFindRec) {
    // A shape nested two groups deep.
    const Bytes Inner = Container(escher::SpgrContainer, {Shape(1026, AnchorBody(0, 1, 0, 1, 0, 2, 0, 2, 0))});
    const Bytes Outer = Container(escher::SpgrContainer, {Shape(1027), Inner});
    TEscherDwgGroupCache Group;
    TLoadedTree Loaded;
    LoadFromBytes(Loaded, Group, DrawingOf({Outer}));
    ASSERT_TRUE(Loaded.Root->Loaded());
    TEscherSpgrContainerRecord* Patriarch = Loaded.Cache.Patriarch;
    ASSERT_NE(Patriarch, nullptr);
    EXPECT_EQ(Loaded.Root->FindRec<TEscherSpgrContainerRecord>(), Patriarch);
    EXPECT_EQ(Loaded.Root->FindRec<TEscherDgRecord>(), Loaded.Cache.Dg);
    EXPECT_EQ(Loaded.Root->FindRec<TEscherSPRecord>(), nullptr);   // direct children only
    auto* OuterGroup = dynamic_cast<TEscherContainerRecord*>(Patriarch->ContainedRecords().Items(1));
    auto* InnerGroup = dynamic_cast<TEscherContainerRecord*>(OuterGroup->ContainedRecords().Items(1));
    auto* DeepShape = dynamic_cast<TEscherSpContainerRecord*>(InnerGroup->ContainedRecords().Items(0));
    ASSERT_NE(DeepShape, nullptr);
    EXPECT_EQ(DeepShape->SP->FindRoot(), OuterGroup);
    EXPECT_EQ(DeepShape->FindRoot(), OuterGroup);
    EXPECT_EQ(DeepShape->Row(), 1);
    EXPECT_EQ(Patriarch->FindRoot(), nullptr);   // above the top-level shapes
    // Without a drawing cache a record is its own root.
    TEscherDataRecord Loose({0, 0xF123, 0}, nullptr, nullptr, nullptr);
    EXPECT_EQ(Loose.FindRoot(), &Loose);
    EXPECT_EQ(Loose.Patriarch(), nullptr);
}

TEST(EscherTree, CachesFollowLoadingAndFreeing) {
    TEscherDwgGroupCache Group;
    TEscherDggRecord* Dgg = nullptr;
    TLoadedTree GroupTree;
    LoadFromBytes(GroupTree, Group, GroupRoot({Atom(0, escher::Dgg, Le32({1028, 2, 3, 1, 1, 3}))}));
    Dgg = Group.Dgg;
    ASSERT_NE(Dgg, nullptr);

    TLoadedTree Loaded;
    LoadFromBytes(Loaded, Group,
                  DrawingOf({Shape(1025, AnchorBody(0, 1, 0, 1, 0, 2, 0, 2, 0)), Shape(1026, AnchorBody(2, 3, 0, 3, 0, 4, 0, 4, 0))}));
    EXPECT_EQ(Loaded.Cache.Shape->Count(), 3);
    EXPECT_EQ(Loaded.Cache.Anchor->Count(), 2);
    ASSERT_NE(Loaded.Cache.Dg, nullptr);
    int Index = -1;
    EXPECT_TRUE(Loaded.Cache.Shape->Find(1026u, Index));
    EXPECT_EQ(Index, 2);
    // Removing a top-level shape takes its records out of the caches and counts it off.
    const uint32_t ShapesBefore = Dgg->ShapesSaved();
    Loaded.Cache.Patriarch->ContainedRecords().Delete(1);
    EXPECT_EQ(Loaded.Cache.Shape->Count(), 2);
    EXPECT_EQ(Loaded.Cache.Anchor->Count(), 1);
    EXPECT_FALSE(Loaded.Cache.Shape->Find(1025u, Index));
    EXPECT_EQ(Dgg->ShapesSaved(), ShapesBefore - 1);
    EXPECT_EQ(Loaded.Cache.Dg->ShapeCount(), 2u);
    // Freeing the drawing tree gives its clusters back.
    Loaded.Cache.Destroying = true;
    Loaded.Root.reset();
    EXPECT_EQ(Loaded.Cache.Dg, nullptr);
    EXPECT_EQ(Loaded.Cache.Patriarch, nullptr);
    EXPECT_EQ(Dgg->ClusterDg(0), 0u);
}

TEST(EscherTree, CopyingAShapeInsideItsDrawingKeepsItUnderThePatriarch) {
    TEscherDwgGroupCache Group;
    TLoadedTree GroupTree;
    LoadFromBytes(GroupTree, Group, GroupRoot({Atom(0, escher::Dgg, Le32({1027, 2, 2, 1, 1, 2}))}));
    TLoadedTree Loaded;
    LoadFromBytes(Loaded, Group, DrawingOf({Shape(1025, AnchorBody(2, 1, 10, 1, 20, 2, 30, 3, 40))}));
    TEscherSpgrContainerRecord* Patriarch = Loaded.Cache.Patriarch;
    auto* Original = dynamic_cast<TEscherSpContainerRecord*>(Patriarch->ContainedRecords().Items(1));
    Loaded.Root->ClearCopiedTo();
    TEscherRecord* CopyOfAnchor = Original->ClientAnchor->CopyDwg(10, 2, nullptr);
    ASSERT_EQ(Patriarch->ContainedRecords().Count(), 3);
    auto* Copy = dynamic_cast<TEscherSpContainerRecord*>(Patriarch->ContainedRecords().Items(2));
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Parent(), Patriarch);
    EXPECT_EQ(CopyOfAnchor, Copy->ClientAnchor);
    EXPECT_EQ(Copy->SP->Parent(), Copy);
    EXPECT_EQ(Copy->SP->ShapeId(), 1026u);   // the next id of the drawing
    const TClientAnchor A = Copy->ClientAnchor->GetAnchor();
    EXPECT_EQ(A.Row1, 11);
    EXPECT_EQ(A.Row2, 13);
    EXPECT_EQ(A.Col1, 3);
    EXPECT_EQ(A.Col2, 4);
    EXPECT_EQ(A.Dy2, 40);
    EXPECT_EQ(Loaded.Cache.Anchor->Count(), 2);
    EXPECT_EQ(Loaded.Cache.Shape->Count(), 3);
    // Without a patriarch nothing can be copied.
    TEscherDwgCache Empty;
    TEscherDataRecord Orphan({0, 0xF123, 0}, nullptr, &Empty, nullptr);
    EXPECT_THROW(Orphan.CopyDwg(0, 0, nullptr), Exception);
}

TEST(EscherTree, CopyingAWholeTreeGivesEveryRecordItsCopiedParent) {
    TEscherDwgGroupCache Group;
    TLoadedTree GroupTree;
    LoadFromBytes(GroupTree, Group, GroupRoot({Atom(0, escher::Dgg, Le32({1027, 2, 2, 1, 1, 2}))}));
    TLoadedTree Source;
    LoadFromBytes(Source, Group,
                  DrawingOf({Shape(1025, AnchorBody(0, 1, 0, 1, 0, 2, 0, 2, 0)), Shape(1026, AnchorBody(0, 5, 0, 5, 0, 6, 0, 6, 0))}));
    TLoadedTree Target;
    Source.Root->ClearCopiedTo();
    std::unique_ptr<TEscherRecord> Copy = TEscherRecord::CopyTo(Source.Root.get(), &Target.Cache, 0, 0, nullptr);
    Target.Root.reset(static_cast<TEscherContainerRecord*>(Copy.release()));
    // Every copied record hangs under the copy of its parent.
    std::function<void(const TEscherContainerRecord*)> Check = [&](const TEscherContainerRecord* C) {
        for (int I = 0; I < C->ContainedRecords().Count(); ++I) {
            TEscherRecord* R = C->ContainedRecords().Items(I);
            EXPECT_EQ(R->Parent(), C);
            EXPECT_EQ(R->DwgCache, &Target.Cache);
            if (auto* Sub = dynamic_cast<const TEscherContainerRecord*>(R)) Check(Sub);
        }
    };
    Check(Target.Root.get());
    ASSERT_NE(Target.Cache.Dg, nullptr);
    EXPECT_EQ(Target.Cache.Dg->DrawingId(), 2u);   // a drawing of its own
    EXPECT_NE(Target.Cache.Patriarch, nullptr);
    EXPECT_NE(Target.Cache.Patriarch, Source.Cache.Patriarch);
    EXPECT_EQ(Target.Cache.Anchor->Count(), 2);
    int Index = 0;
    EXPECT_TRUE(Target.Cache.Shape->Find(2048u, Index));   // new ids from the new cluster
    EXPECT_TRUE(Target.Cache.Shape->Find(2050u, Index));
    EXPECT_EQ(Target.Root->TotalSizeNoSplit(), Source.Root->TotalSizeNoSplit());
}

TEST(EscherTree, ContainerOperationsReachTheLastChild) {
    TEscherContainerRecord Empty({0x000F, 0xF0AA, 0}, nullptr, nullptr, nullptr);
    TClientDataClass Class = &RawObjClass;
    EXPECT_FALSE(Empty.WaitingClientData(Class));
    EXPECT_EQ(Class, nullptr);
    EXPECT_THROW(Empty.LastRecord(), Exception);
    EXPECT_THROW(Empty.AssignClientData(std::make_unique<TRawClientData>()), Exception);
    TEscherDataRecord Atom({0, 0xF123, 0}, nullptr, nullptr, nullptr);
    EXPECT_THROW(Atom.AssignClientData(std::make_unique<TRawClientData>()), Exception);
}

namespace {

// A rule tied to one shape: it goes when that shape goes.
class TOneShapeRule : public TRuleRecord {
public:
    using TRuleRecord::TRuleRecord;
    TEscherSPRecord* Shape = nullptr;
    bool Raises = false;
    int Fixed = 0, Copied = 0;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TOneShapeRule>; }
    bool DeleteRef(TEscherSPRecord* aShape) override {
        if (Raises) throw Exception(u"This file has a not implemented kind of record: Align Rule");
        return aShape == Shape;
    }
    void FixPointers() override { ++Fixed; }
    void ArrangeCopyRowsAndCols(const IEscherSheetSizes*) override { ++Copied; }
};

}  // namespace

TEST(EscherTree, SolverRulesFollowTheShapes) {
    TEscherDwgGroupCache Group;
    TLoadedTree Loaded;
    LoadFromBytes(Loaded, Group, DrawingOf({Shape(1025), Shape(1026), Shape(1027)}));
    auto* Solver = static_cast<TEscherSolverContainerRecord*>(Loaded.Root->ContainedRecords().Add(
        std::make_unique<TEscherSolverContainerRecord>(TEscherRecordHeader{0x000F, escher::SolverContainer, 0}, &Group,
                                                       &Loaded.Cache, Loaded.Root.get())));
    EXPECT_EQ(Loaded.Cache.Solver, Solver);
    TEscherSpgrContainerRecord* Patriarch = Loaded.Cache.Patriarch;
    auto ShapeAt = [&](int I) { return static_cast<TEscherSpContainerRecord*>(Patriarch->ContainedRecords().Items(I))->SP; };
    auto AddRule = [&](TEscherSPRecord* S) {
        auto R = std::make_unique<TOneShapeRule>(TEscherRecordHeader{0, escher::CalloutRule, 8}, &Group, &Loaded.Cache, Solver);
        R->ClearData();
        R->Shape = S;
        return static_cast<TOneShapeRule*>(Solver->ContainedRecords().Add(std::move(R)));
    };
    AddRule(ShapeAt(1));
    TOneShapeRule* Kept = AddRule(ShapeAt(2));
    TOneShapeRule* Raising = AddRule(ShapeAt(3));
    Raising->Raises = true;
    EXPECT_EQ(Solver->IncMaxRuleId(), 2u);
    Solver->CheckMax(7);
    EXPECT_EQ(Solver->IncMaxRuleId(), 9u);
    Solver->CheckMax(3);
    EXPECT_EQ(Solver->MaxRuleId, 9u);

    // The first shape goes: its rule with it.
    Patriarch->ContainedRecords().Delete(1);
    ASSERT_EQ(Solver->ContainedRecords().Count(), 2);
    EXPECT_EQ(Solver->ContainedRecords().Items(0), Kept);
    // A rule that raises while a shape is freed does not stop the freeing.
    Patriarch->ContainedRecords().Delete(2);
    EXPECT_EQ(Patriarch->ContainedRecords().Count(), 2);
    EXPECT_EQ(Solver->ContainedRecords().Count(), 2);

    Solver->FixPointers();
    Solver->ArrangeCopyRowsAndCols(nullptr);
    EXPECT_EQ(Kept->Fixed, 1);
    EXPECT_EQ(Kept->Copied, 1);
    // Saved with its number of rules as instance, whatever it was.
    Solver->Pre = 0x005F;
    SaveTree(*Solver, recid::MsoDrawing);
    EXPECT_EQ(Solver->Pre, 0x002F);
    EXPECT_EQ(Solver->Instance(), 2);

    // A child that is no rule: the rule operations refuse it with the invalid type-cast error,
    // while freeing a shape passes it over.
    Solver->ContainedRecords().Add(std::make_unique<TEscherDataRecord>(TEscherRecordHeader{0, 0xF123, 0}, &Group, &Loaded.Cache, Solver));
    EXPECT_THROW(Solver->FixPointers(), EInvalidCast);
    EXPECT_THROW(Solver->ArrangeCopyRowsAndCols(nullptr), EInvalidCast);
    Raising->Raises = false;
    Patriarch->ContainedRecords().Delete(1);   // the shape of the kept rule
    ASSERT_EQ(Solver->ContainedRecords().Count(), 2);
    EXPECT_EQ(Solver->ContainedRecords().Items(0), Raising);
}
