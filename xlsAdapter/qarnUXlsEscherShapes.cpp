// The sheet drawing's shapes: the first drawing of a sheet, adding and removing shapes, finding
// them by object id, and how they follow inserted, copied and deleted rows and columns.
#include "xlsAdapter/qarnUXlsEscher.h"

namespace {

constexpr int LastRowBound = 65536;
constexpr int LastColBound = 256;

[[noreturn]] void RaiseLoadingEscher() { throw Exception(ErrLoadingEscher); }

}  // namespace

void TDrawing::CreateBasicDrawingInfo() {
    if (!FDrawingGroup) throw EAssertionFailed(u"DrawingGroup can't be nil");
    TEscherDwgGroupCache* Group = FDrawingGroup->RecordCache();
    if (!Group->Dgg) RaiseLoadingEscher();
    FDgContainer.reset();
    FRecordCache.Reset();

    auto Root = std::make_unique<TEscherContainerRecord>(TEscherRecordHeader{0x000F, escher::DgContainer, 0}, Group,
                                                         &FRecordCache, nullptr);
    FDrawingGroup->AddDwg();
    uint32_t DgId = 0, FirstShapeId = 0;
    Group->Dgg->GetNewDgIdAndCluster(DgId, FirstShapeId);
    Root->ContainedRecords().Add(TEscherDgRecord::CreateFromData(0, DgId, FirstShapeId, Group, &FRecordCache, Root.get()));

    auto Patriarch = std::make_unique<TEscherSpgrContainerRecord>(
        TEscherRecordHeader{0x000F, escher::SpgrContainer, 0}, Group, &FRecordCache, Root.get());
    TEscherSpgrContainerRecord* P = Patriarch.get();
    Root->ContainedRecords().Add(std::move(Patriarch));

    auto GroupShape = std::make_unique<TEscherSpContainerRecord>(TEscherRecordHeader{0x000F, escher::SpContainer, 0},
                                                                 Group, &FRecordCache, P);
    auto GroupAtom = std::make_unique<TEscherDataRecord>(TEscherRecordHeader{0x0001, escher::Spgr, 16}, Group,
                                                         &FRecordCache, GroupShape.get());
    GroupAtom->ClearData();
    GroupAtom->AfterCreate();
    GroupShape->ContainedRecords().Add(std::move(GroupAtom));
    GroupShape->ContainedRecords().Add(TEscherSPRecord::CreateFromData(0x0002, FRecordCache.Dg->IncMaxShapeId(), 0x5,
                                                                       Group, &FRecordCache, GroupShape.get()));
    P->ContainedRecords().Add(std::move(GroupShape));
    FDgContainer = std::move(Root);
}

TEscherClientDataRecord* TDrawing::AddShape(Word SpPre, uint32_t SpFlags, const TShapePropertiesMaker& MakeProperties,
                                            const TClientAnchor& Anchor, std::unique_ptr<TBaseClientData> ObjData,
                                            std::unique_ptr<TBaseClientData> TextData,
                                            const IEscherSheetSizes* sSheet) {
    CheckEditable();
    if (!FDgContainer || !FRecordCache.Anchor) CreateBasicDrawingInfo();
    TEscherSpgrContainerRecord* P = FRecordCache.Patriarch;
    if (!P || !FRecordCache.Dg) RaiseLoadingEscher();
    TEscherDwgGroupCache* Group = FDrawingGroup ? FDrawingGroup->RecordCache() : nullptr;

    // Built apart and appended last: a failure on the way frees what was built.
    auto Shape = std::make_unique<TEscherSpContainerRecord>(TEscherRecordHeader{0x000F, escher::SpContainer, 0},
                                                            Group, &FRecordCache, P);
    TEscherRecordList& Parts = Shape->ContainedRecords();
    Parts.Add(TEscherSPRecord::CreateFromData(SpPre, FRecordCache.Dg->IncMaxShapeId(), SpFlags, Group, &FRecordCache,
                                              Shape.get()));
    if (MakeProperties) Parts.Add(MakeProperties(Group, &FRecordCache, Shape.get()));
    Parts.Add(TEscherClientAnchorRecord::CreateFromData(Anchor, TEscherRecordHeader{0x0000, escher::ClientAnchor, 18},
                                                        Group, &FRecordCache, Shape.get(), sSheet));
    auto Atom = TEscherClientDataRecord::CreateFromData(Group, &FRecordCache, Shape.get());
    TEscherClientDataRecord* Result = Atom.get();
    Atom->AssignClientData(std::move(ObjData));
    Parts.Add(std::move(Atom));
    if (TextData) {
        auto Box = TEscherClientTextBoxRecord::CreateFromData(Group, &FRecordCache, Shape.get());
        Box->AssignClientData(std::move(TextData));
        Parts.Add(std::move(Box));
    }
    P->ContainedRecords().Add(std::move(Shape));
    return Result;
}

void TDrawing::RemoveShape(TEscherRecord* Record) {
    CheckEditable();
    TEscherSpgrContainerRecord* P = FRecordCache.Patriarch;
    if (!P) RaiseLoadingEscher();
    if (!Record) return;
    TEscherRecord* Root = Record->FindRoot();
    if (Root && Root->Parent() == P) P->ContainedRecords().Remove(Root);
}

TEscherClientDataRecord* TDrawing::FindObjId(Word ObjId) const {
    if (!FDgContainer || !FRecordCache.Obj) return nullptr;
    for (int I = 0; I < FRecordCache.Obj->Count(); ++I) {
        TEscherClientDataRecord* R = FRecordCache.Obj->Items(I);
        if (R->Id == escher::ClientData && R->ClientData() && R->ObjId() == ObjId) return R;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Rows and columns
// ---------------------------------------------------------------------------------------------
void TDrawing::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                        const TSheetInfo& SheetInfo, const IEscherSheetSizes* dSheet) {
    if (!FRecordCache.Anchor) return;
    if (SheetInfo.FormulaSheet == SheetInfo.InsSheet)
        FRecordCache.Anchor->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo, false, dSheet);
    // Client data (embedded charts) follow changes of other sheets too.
    if (FRecordCache.Obj)
        FRecordCache.Obj->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo, false, dSheet);
}

void TDrawing::ArrangeCopySheet(const TSheetInfo& SheetInfo) {
    if (FRecordCache.Obj) FRecordCache.Obj->ArrangeCopySheet(SheetInfo);
}

void TDrawing::DeleteAnchoredShapes(int FirstRow, int LastRow, int FirstCol, int LastCol) {
    for (int I = FRecordCache.Anchor->Count() - 1; I >= 0; --I) {
        if (I >= FRecordCache.Anchor->Count()) continue;   // a removed shape took several anchors
        TEscherClientAnchorRecord* A = FRecordCache.Anchor->Items(I);
        if (!A->AllowDelete(FirstRow, LastRow, FirstCol, LastCol)) continue;
        RemoveShape(A);
    }
}

void TDrawing::DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo, const IEscherSheetSizes* dSheet) {
    if (!FRecordCache.Anchor) return;
    DeleteAnchoredShapes(aRow, aRow + aCount - 1, 0, LastColBound);
    ArrangeInsertRowsAndCols(aRow, -aCount, 0, 0, SheetInfo, dSheet);
}

void TDrawing::DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo, const IEscherSheetSizes* dSheet) {
    if (!FRecordCache.Anchor) return;
    DeleteAnchoredShapes(0, LastRowBound, aCol, aCol + aCount - 1);
    ArrangeInsertRowsAndCols(0, 0, aCol, -aCount, SheetInfo, dSheet);
}

void TDrawing::InsertAndCopyRowsAndCols(int FirstRow, int LastRow, int DestRow, int RowCount, int FirstCol,
                                        int LastCol, int DestCol, int ColCount, const TSheetInfo& SheetInfo,
                                        const IEscherSheetSizes* dSheet) {
    if (!FDgContainer || !FRecordCache.Anchor) return;
    const int RowBlock = LastRow - FirstRow + 1;
    const int ColBlock = LastCol - FirstCol + 1;
    const int RowsInserted = RowCount > 0 ? RowCount * RowBlock : 0;
    const int ColsInserted = ColCount > 0 ? ColCount * ColBlock : 0;
    ArrangeInsertRowsAndCols(DestRow, RowsInserted, DestCol, ColsInserted, SheetInfo, dSheet);

    // The source block as it lies after the insertion, and the offset of copy K from it.
    auto CopyBlocks = [&](int Count, int First, int Last, int Dest, int Block, int Inserted, bool Rows) {
        const int SourceFirst = First < Dest ? First : First + Inserted;
        const int SourceLast = First < Dest ? Last : Last + Inserted;
        for (int K = 0; K < Count; ++K) {
            FDgContainer->ClearCopiedTo();
            const int Present = FRecordCache.Anchor->Count();
            const int Offset = Dest + K * Block - SourceFirst;
            for (int I = 0; I < Present && I < FRecordCache.Anchor->Count(); ++I) {
                TEscherClientAnchorRecord* A = FRecordCache.Anchor->Items(I);
                const bool Allowed = Rows ? A->AllowCopy(SourceFirst, SourceLast, 0, LastColBound)
                                          : A->AllowCopy(0, LastRowBound, SourceFirst, SourceLast);
                if (Allowed) A->CopyDwg(Rows ? Offset : 0, Rows ? 0 : Offset, dSheet);
            }
            if (FRecordCache.Solver) FRecordCache.Solver->ArrangeCopyRowsAndCols(dSheet);
        }
    };
    CopyBlocks(RowCount, FirstRow, LastRow, DestRow, RowBlock, RowsInserted, true);
    CopyBlocks(ColCount, FirstCol, LastCol, DestCol, ColBlock, ColsInserted, false);
}
