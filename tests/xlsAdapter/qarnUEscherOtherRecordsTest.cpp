// Solver rules: connector, arc, callout and align rules read out of a drawing, resolved to their
// shapes and written back; rules following shapes that are deleted and copied; rule bodies too
// short for their fields refused.
#include <gtest/gtest.h>
#include "tests/xlsAdapter/EscherTestSupport.h"
#include "xlsAdapter/qarnUEscherOtherRecords.h"

using namespace escher_test;
using xlstest::Bytes;
using xlstest::Concat;
using xlstest::MessageOf;
using xlstest::Msg;

namespace {

Bytes Rule(Word Id, std::initializer_list<uint32_t> Fields) { return Atom(0x0000, Id, Le32(Fields)); }
Bytes Connector(uint32_t RuleId, uint32_t EndA, uint32_t EndB, uint32_t Line) {
    return Rule(escher::ConnectorRule, {RuleId, EndA, EndB, Line, 1, 3});
}

// A sheet drawing: shapes 1025 to 1029 (1027 a connector line between 1025 and 1026), and a
// solver with the given rules.
Bytes DrawingWithSolver(std::initializer_list<Bytes> Rules, Word Instance) {
    Bytes Shapes;
    for (uint32_t Id = 1025; Id <= 1029; ++Id)
        Shapes = Concat({Shapes, Shape(Id, AnchorBody(0, 1, 0, Id - 1024, 0, 2, 0, Id - 1023, 0))});
    Bytes Dg = Atom(0x0010, escher::Dg, Le32({6, 1029}));
    Bytes GroupShape = Container(escher::SpContainer, {Atom(0x0001, escher::Spgr, Bytes(16, 0)),
                                                       Atom(0x0002, escher::Sp, Le32({1024, 5}))});
    Bytes Patriarch = Atom(0x000F, escher::SpgrContainer, Concat({GroupShape, Shapes}));
    return Container(escher::DgContainer, {Dg, Patriarch, Container(escher::SolverContainer, Rules, Instance)});
}

Bytes FourRules() {
    return DrawingWithSolver({Connector(2, 1025, 1026, 1027), Rule(escher::ArcRule, {4, 1028}),
                              Rule(escher::CalloutRule, {6, 1029}), Rule(escher::AlignRule, {8, 1, 0})},
                             4);
}

// A drawing read as the sheet reads it, with the workbook's shape-id table beside it.
struct TSolverDrawing {
    TEscherDwgGroupCache Group;
    TLoadedTree GroupTree;
    TLoadedTree Tree;
    explicit TSolverDrawing(const Bytes& Data) {
        const Bytes Dgg = Atom(0, escher::Dgg, Le32({1030, 2, 6, 1, 1, 6}));
        LoadFromBytes(GroupTree, Group, Container(escher::DggContainer, {Dgg}));
        LoadFromBytes(Tree, Group, Data);
        Solver().FixPointers();
    }
    TEscherSolverContainerRecord& Solver() { return *Tree.Cache.Solver; }
    int RuleCount() { return Solver().ContainedRecords().Count(); }
    template <class T>
    T& RuleAt(int I) {
        return dynamic_cast<T&>(*Solver().ContainedRecords().Items(I));
    }
    TEscherSpContainerRecord* ShapeWithId(uint32_t Id) {
        TEscherSpgrContainerRecord* P = Tree.Cache.Patriarch;
        for (int I = 0; I < P->ContainedRecords().Count(); ++I) {
            auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(P->ContainedRecords().Items(I));
            if (Sp && Sp->SP && Sp->SP->ShapeId() == Id) return Sp;
        }
        return nullptr;
    }
    void DeleteShape(uint32_t Id) {
        TEscherSpgrContainerRecord* P = Tree.Cache.Patriarch;
        P->ContainedRecords().Remove(ShapeWithId(Id));
    }
    // Copies the shapes (inside the drawing, three rows down), then lets the rules follow.
    std::vector<uint32_t> CopyShapes(std::initializer_list<uint32_t> Ids) {
        Tree.Root->ClearCopiedTo();
        std::vector<uint32_t> NewIds;
        for (uint32_t Id : Ids) {
            auto* Copy = dynamic_cast<TEscherSpContainerRecord*>(ShapeWithId(Id)->CopyDwg(3, 0, nullptr));
            NewIds.push_back(Copy->SP->ShapeId());
        }
        Solver().ArrangeCopyRowsAndCols(nullptr);
        return NewIds;
    }
    Bytes Saved() { return SaveTree(*Tree.Root, recid::MsoDrawing); }
};

TEST(SolverRules, TheFourRulesAreReadResolvedAndWrittenBack) {
    const Bytes Data = FourRules();
    TSolverDrawing D(Data);
    ASSERT_EQ(D.RuleCount(), 4);
    auto& C = D.RuleAt<TEscherConnectorRuleRecord>(0);
    auto& Arc = D.RuleAt<TEscherArcRuleRecord>(1);
    auto& Callout = D.RuleAt<TEscherCalloutRuleRecord>(2);
    auto& Align = D.RuleAt<TEscherAlignRuleRecord>(3);
    EXPECT_EQ(C.RuleId(), 2u);
    EXPECT_EQ(C.SpId(2), 1027u);
    EXPECT_EQ(C.CpA(), 1u);
    EXPECT_EQ(C.CpB(), 3u);
    EXPECT_EQ(C.Shape(0), D.ShapeWithId(1025)->SP);
    EXPECT_EQ(C.Shape(1), D.ShapeWithId(1026)->SP);
    EXPECT_EQ(C.Shape(2), D.ShapeWithId(1027)->SP);
    EXPECT_EQ(Arc.Shape(0), D.ShapeWithId(1028)->SP);
    EXPECT_EQ(Callout.Shape(0), D.ShapeWithId(1029)->SP);
    EXPECT_EQ(Align.Align(), 1u);
    EXPECT_EQ(D.Solver().MaxRuleId, 8u);   // the highest rule id read
    EXPECT_EQ(D.Saved(), xlstest::Frame(recid::MsoDrawing, Data));
}

TEST(SolverRules, ADrawingWithOneRuleOfAnyKindIsRead) {
    const Bytes Rules[] = {Connector(2, 1025, 1026, 1027), Rule(escher::ArcRule, {2, 1028}),
                           Rule(escher::CalloutRule, {2, 1029}), Rule(escher::AlignRule, {2, 0, 0})};
    for (const Bytes& One : Rules) {
        SCOPED_TRACE(GetWord(One.data(), 2));
        const Bytes Data = DrawingWithSolver({One}, 1);
        TSolverDrawing D(Data);
        EXPECT_EQ(D.RuleCount(), 1);
        EXPECT_EQ(D.Solver().MaxRuleId, 2u);
        EXPECT_EQ(D.Saved(), xlstest::Frame(recid::MsoDrawing, Data));
    }
}

TEST(SolverRules, TheSolverIsSavedWithItsNumberOfRulesAsInstance) {
    auto Three = [](Word Instance) {
        return DrawingWithSolver({Connector(2, 1025, 1026, 1027), Rule(escher::ArcRule, {4, 1028}),
                                  Rule(escher::CalloutRule, {6, 1029})},
                                 Instance);
    };
    TSolverDrawing D(Three(9));
    EXPECT_EQ(D.Saved(), xlstest::Frame(recid::MsoDrawing, Three(3)));
}

TEST(SolverRules, RuleBodiesTooShortForTheirFieldsAreRefused) {
    const Bytes Short[] = {Atom(0, escher::ConnectorRule, Bytes(20, 0)), Atom(0, escher::ArcRule, Bytes(4, 0)),
                           Atom(0, escher::CalloutRule, Bytes()), Atom(0, escher::AlignRule, Bytes(8, 0))};
    for (const Bytes& Rule : Short) {
        SCOPED_TRACE(GetWord(Rule.data(), 2));
        EXPECT_EQ(MessageOf([&] { TSolverDrawing D(DrawingWithSolver({Rule}, 1)); }), Msg(ErrLoadingEscher));
    }
}

TEST(SolverRules, DeletingShapesEmptiesEndsAndDeletesRulesWithTheirShape) {
    TSolverDrawing D(FourRules());
    // The first end goes: the connector stays, that end empty.
    D.DeleteShape(1025);
    ASSERT_EQ(D.RuleCount(), 4);
    auto& C = D.RuleAt<TEscherConnectorRuleRecord>(0);
    EXPECT_EQ(C.Shape(0), nullptr);
    EXPECT_EQ(C.SpId(0), 0u);
    EXPECT_EQ(C.SpId(1), 1026u);
    // The connector line goes: its rule with it. The arc goes: its rule too.
    D.DeleteShape(1027);
    D.DeleteShape(1028);
    ASSERT_EQ(D.RuleCount(), 2);
    EXPECT_NO_THROW(D.RuleAt<TEscherCalloutRuleRecord>(0));
    EXPECT_NO_THROW(D.RuleAt<TEscherAlignRuleRecord>(1));
    // The align rule follows no shape: it stays while every shape goes.
    D.DeleteShape(1026);
    D.DeleteShape(1029);
    ASSERT_EQ(D.RuleCount(), 1);
    // Saved with one rule as its instance.
    D.Saved();
    EXPECT_EQ(D.Solver().Instance(), 1);
}

TEST(SolverRules, ARuleWhoseShapeIsNotInTheDrawingStaysWhenOtherShapesGo) {
    TSolverDrawing D(DrawingWithSolver({Connector(2, 1025, 1026, 2000), Rule(escher::CalloutRule, {4, 3000})}, 2));
    EXPECT_EQ(D.RuleAt<TEscherConnectorRuleRecord>(0).Shape(2), nullptr);
    EXPECT_EQ(D.RuleAt<TEscherConnectorRuleRecord>(0).SpId(2), 2000u);
    D.DeleteShape(1029);
    D.DeleteShape(1025);
    ASSERT_EQ(D.RuleCount(), 2);
    EXPECT_EQ(D.RuleAt<TEscherConnectorRuleRecord>(0).SpId(0), 0u);
    EXPECT_EQ(D.RuleAt<TEscherConnectorRuleRecord>(0).SpId(2), 2000u);
}

TEST(SolverRules, CopiedShapesBringTheirRulesAlong) {
    TSolverDrawing D(FourRules());
    // The connector with both ends: the new rule joins the three copies, with the next rule id.
    const std::vector<uint32_t> Ids = D.CopyShapes({1025, 1026, 1027});
    ASSERT_EQ(D.RuleCount(), 5);
    auto& C = D.RuleAt<TEscherConnectorRuleRecord>(4);
    EXPECT_EQ(C.RuleId(), 10u);
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(C.SpId(I), Ids[static_cast<size_t>(I)]);
        EXPECT_EQ(C.Shape(I), D.ShapeWithId(Ids[static_cast<size_t>(I)])->SP);
    }
    EXPECT_EQ(C.CpA(), 1u);
    EXPECT_EQ(C.Parent(), &D.Solver());
    // Only the connector line: the copy's ends are empty.
    const std::vector<uint32_t> Line = D.CopyShapes({1027});
    ASSERT_EQ(D.RuleCount(), 6);
    auto& Lone = D.RuleAt<TEscherConnectorRuleRecord>(5);
    EXPECT_EQ(Lone.RuleId(), 12u);
    EXPECT_EQ(Lone.SpId(0), 0u);
    EXPECT_EQ(Lone.SpId(1), 0u);
    EXPECT_EQ(Lone.SpId(2), Line[0]);
    // An end copied alone brings no rule; the arc and the callout come with their shapes; the
    // align rule never does.
    D.CopyShapes({1025, 1028, 1029});
    ASSERT_EQ(D.RuleCount(), 8);
    EXPECT_EQ(D.RuleAt<TEscherArcRuleRecord>(6).RuleId(), 14u);
    EXPECT_EQ(D.RuleAt<TEscherCalloutRuleRecord>(7).RuleId(), 16u);
    // Deleting a copied line deletes the copied rule, not the original one.
    D.DeleteShape(Ids[2]);
    EXPECT_EQ(D.RuleCount(), 7);
    EXPECT_EQ(D.RuleAt<TEscherConnectorRuleRecord>(0).SpId(2), 1027u);
    // All rules are written, the instance counting them.
    const Bytes Saved = D.Saved();
    EXPECT_EQ(D.Solver().Instance(), 7);
    TSolverDrawing Again(Bytes(Saved.begin() + 4, Saved.end()));
    EXPECT_EQ(Again.RuleCount(), 7);
    EXPECT_EQ(Again.Solver().MaxRuleId, 16u);
}

TEST(SolverRules, ACopiedDrawingsRulesPointAtTheCopiedShapes) {
    TSolverDrawing Source(FourRules());
    TLoadedTree Target;
    Source.Tree.Root->ClearCopiedTo();
    std::unique_ptr<TEscherRecord> Copy = TEscherRecord::CopyTo(Source.Tree.Root.get(), &Target.Cache, 0, 0, nullptr);
    Target.Root.reset(static_cast<TEscherContainerRecord*>(Copy.release()));
    ASSERT_NE(Target.Cache.Solver, nullptr);
    ASSERT_NE(Target.Cache.Solver, &Source.Solver());
    TEscherSolverContainerRecord& Solver = *Target.Cache.Solver;
    ASSERT_EQ(Solver.ContainedRecords().Count(), 4);
    auto& C = dynamic_cast<TEscherConnectorRuleRecord&>(*Solver.ContainedRecords().Items(0));
    for (int I = 0; I < 3; ++I) {
        ASSERT_NE(C.Shape(I), nullptr);
        EXPECT_EQ(C.Shape(I)->DwgCache, &Target.Cache);
        EXPECT_EQ(C.SpId(I), C.Shape(I)->ShapeId());
    }
    EXPECT_NE(C.SpId(0), 1025u);
    auto& Arc = dynamic_cast<TEscherArcRuleRecord&>(*Solver.ContainedRecords().Items(1));
    EXPECT_EQ(Arc.SpId(), Arc.Shape(0)->ShapeId());
    // The copy numbers its rules itself; the source keeps its own.
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(dynamic_cast<TEscherShapeRuleRecord&>(*Solver.ContainedRecords().Items(I)).RuleId(), 2u * (I + 1));
    EXPECT_EQ(Solver.MaxRuleId, 8u);
    EXPECT_EQ(Source.RuleAt<TEscherConnectorRuleRecord>(0).SpId(0), 1025u);
    // Deleting a copied shape touches the copy's rules only.
    Target.Cache.Patriarch->ContainedRecords().Remove(C.Shape(2)->Parent());
    EXPECT_EQ(Solver.ContainedRecords().Count(), 3);
    EXPECT_EQ(Source.RuleCount(), 4);
}

}  // namespace
