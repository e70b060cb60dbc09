// The rule records of a drawing's solver container.
#include "xlsAdapter/qarnUEscherOtherRecords.h"

// ---------------------------------------------------------------------------------------------
// TEscherShapeRuleRecord
// ---------------------------------------------------------------------------------------------
void TEscherShapeRuleRecord::FixPointers() {
    if (DwgCache && DwgCache->Solver) DwgCache->Solver->CheckMax(RuleId());
    for (int I = 0; I < ShapeCount(); ++I) {
        FShapes[I] = nullptr;
        const uint32_t Id = DataCardinal(ShapeIdOffset(I));
        int Index = 0;
        if (Id != 0 && DwgCache && DwgCache->Shape && DwgCache->Shape->Find(Id, Index))
            FShapes[I] = DwgCache->Shape->Items(Index);
    }
}

bool TEscherShapeRuleRecord::DeleteRef(TEscherSPRecord* aShape) {
    // Only the shape that goes is let go of: a rule whose own shape was never found in the
    // drawing stays when other shapes go.
    if (!aShape) return false;
    bool OwnGoes = false;
    for (int I = 0; I < ShapeCount(); ++I) {
        if (FShapes[I] != aShape) continue;
        FShapes[I] = nullptr;
        SetDataCardinal(ShapeIdOffset(I), 0);
        if (I == OwnShapeIndex()) OwnGoes = true;
    }
    return OwnGoes;
}

void TEscherShapeRuleRecord::ArrangeCopyRowsAndCols(const IEscherSheetSizes* dSheet) {
    const int Own = OwnShapeIndex();
    if (Own < 0 || !FShapes[Own] || !FShapes[Own]->CopiedTo) return;
    if (!DwgCache || !DwgCache->Solver) return;
    TEscherSolverContainerRecord* Solver = DwgCache->Solver;
    std::unique_ptr<TEscherRecord> Copy = TEscherRecord::CopyTo(this, DwgCache, 0, 0, dSheet);
    static_cast<TEscherShapeRuleRecord&>(*Copy).FParent = Solver;   // the copy lives in this solver
    Solver->ContainedRecords().Add(std::move(Copy));
}

std::unique_ptr<TEscherRecord> TEscherShapeRuleRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                                const IEscherSheetSizes* dSheet) const {
    std::unique_ptr<TEscherRecord> Result = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& Copy = static_cast<TEscherShapeRuleRecord&>(*Result);
    for (int I = 0; I < ShapeCount(); ++I) {
        if (!FShapes[I]) continue;
        auto* Shape = dynamic_cast<TEscherSPRecord*>(FShapes[I]->CopiedTo);
        Copy.FShapes[I] = Shape;
        Copy.SetDataCardinal(ShapeIdOffset(I), Shape ? Shape->ShapeId() : 0);
    }
    if (NewDwgCache && NewDwgCache->Solver) Copy.SetDataCardinal(0, NewDwgCache->Solver->IncMaxRuleId());
    return Result;
}

// ---------------------------------------------------------------------------------------------
// The rules: each constructor checks that the body holds the rule's fields
// ---------------------------------------------------------------------------------------------
TEscherShapeRuleRecord::TEscherShapeRuleRecord(const TEscherRecordHeader& aEscherHeader, int32_t MinSize,
                                               TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                               TEscherContainerRecord* aParent)
    : TRuleRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    CheckMinSize(aEscherHeader, MinSize);
}
