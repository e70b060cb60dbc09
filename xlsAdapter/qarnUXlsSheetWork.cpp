// Worksheets: record routing while loading, the save order, sizes, copies, the template sheet,
// page breaks and merged cells.
#include <algorithm>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsRecordCast.h"
#include "xlsAdapter/qarnUXlsCellRecords.h"
#include "xlsAdapter/qarnUXlsCondFmt.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsPageBreaks.h"
#include "xlsAdapter/qarnUXlsRangeRecords.h"
#include "xlsAdapter/qarnUXlsSST.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"

namespace {

namespace id = recid;

}  // namespace

TWorkSheet::TWorkSheet(TWorkbookGlobals* aWorkbookGlobals)
    : TSheet(aWorkbookGlobals),
      FHPageBreaks(std::make_unique<THPageBreakList>()),
      FVPageBreaks(std::make_unique<TVPageBreakList>()),
      FDrawing(std::make_unique<TDrawing>(aWorkbookGlobals ? &aWorkbookGlobals->DrawingGroup() : nullptr)),
      FCells(std::make_unique<TCells>(aWorkbookGlobals, &FColumns)) {
    FPrintRecords = &FMiscRecords1;
    FNotes.SetSheet(this);
}

TWorkSheet::~TWorkSheet() {
    FCells.reset();
    FMiscRecords1.Clear();
    FMiscAfterCells.Clear();
    FMiscRecords2.Clear();
}

std::unique_ptr<TWorkSheet> TWorkSheet::CreateFromData(TWorkbookGlobals* aWorkbookGlobals, TSST* SST) {
    auto Sheet = std::make_unique<TWorkSheet>(aWorkbookGlobals);
    Sheet->DoCreateFromData(SST);
    return Sheet;
}

void TWorkSheet::Clear() {
    TSheet::Clear();
    FMiscRecords1.Clear();
    FMiscAfterCells.Clear();
    FMiscRecords2.Clear();
    FHPageBreaks->Clear();
    FVPageBreaks->Clear();
    FNotes.Clear();
    FDrawing->Clear();
    FColumns.Clear();
    FCells->Clear();
    FRanges.Clear();
    FHLinks.Clear();
}

void TWorkSheet::DoCreateFromData(TSST* SST) {
    const ByteArray Bytes = FindRCDataResource(EmptyWorkbookResourceName);
    TBytesStream Stream(Bytes);
    TOle2File DataStream(&Stream);
    DataStream.SelectStream(u"Workbook");
    TRecordHeader Header;
    uint8_t Head[4];
    DataStream.ReadMem(Head, 4);
    Header.Id = GetWord(Head, 0);
    Header.Size = GetWord(Head, 2);
    // The template's globals are read and dropped: the sheet is the substream after them.
    for (;;) {
        const Word RecordId = Header.Id;
        ReadRecordById(DataStream, Header);
        if (RecordId == id::Eof) break;
    }
    if (Header.Id != id::Bof) throw Exception(ErrExcelRecordsInvalid);
    std::unique_ptr<TBOFRecord> First = TakeBOFRecord(ReadRecordById(DataStream, Header));
    LoadFromStream(DataStream, Header, std::move(First), SST);
}

void TWorkSheet::ClearValues() {
    std::unique_ptr<TCodeNameRecord> KeptCodeName = std::move(FCodeName);
    Clear();
    DoCreateFromData(&FWorkbookGlobals->SST());
    FCodeName = std::move(KeptCodeName);
}

namespace {

// A drawing block that cannot be read does not make the sheet unreadable: its records are kept
// as they were read and written back unchanged, and its shapes cannot be edited.
void LoadDrawing(TDrawing& Drawing, TOle2File& DataStream, TRecordHeader& RecordHeader,
                 std::unique_ptr<TBaseRecord> First, TSST* SST, int64_t StartPos) {
    if (Drawing.IsKeptUnread()) {
        Drawing.KeepUnreadRecords(DataStream, RecordHeader, StartPos);
        return;
    }
    const bool Empty = !Drawing.HasTree();
    try {
        Drawing.LoadFromStream(DataStream, RecordHeader, std::move(First), SST);
    } catch (const EAssertionFailed&) {
        throw;
    } catch (const Exception&) {
        if (!Empty) throw;   // a second drawing block after a read one: the sheet itself is damaged
        Drawing.KeepUnreadRecords(DataStream, RecordHeader, StartPos);
    }
}

}  // namespace

void TWorkSheet::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                                TSST* SST) {
    Clear();
    TBaseRecordList* Current = &FMiscRecords1;
    bool InWindow = false;
    TFormulaRecord* LastFormula = nullptr;
    TShrFmlaRecordList ShrFmlas;
    bool StandardWidthSeen = false;
    int LastDefColWidth = 8;
    for (;;) {
        const Word RecordId = RecordHeader.Id;
        if (RecordId == id::Window2) {
            Current = &FMiscRecords2;
            InWindow = true;
        }
        const int64_t RecordStart = DataStream.Position() - 4;
        std::unique_ptr<TBaseRecord> R = ReadRecordById(DataStream, RecordHeader);
        TBaseRecord* Rec = R.get();

        // A chart embedded in a drawing object is read with the object's client data.
        if (RecordId == id::Bof) throw Exception(ErrExcelRecordsInvalid);
        if (Rec->ClassType() == &CreateRecord<TIgnoreRecord>) continue;
        CacheRecordPointer(Rec);

        if (RecordId == id::Formula) LastFormula = dynamic_cast<TFormulaRecord*>(Rec);
        if (RecordId == id::DefColWidth) {
            if (auto* W = dynamic_cast<TDefColWidthRecord*>(Rec); W && (!StandardWidthSeen || W->Width() != 8)) {
                LastDefColWidth = W->Width();
                FDefColWidth = LastDefColWidth * 293;
            }
        }
        if (RecordId == id::StandardWidth && LastDefColWidth == 8) {
            if (auto* W = dynamic_cast<TStandardWidthRecord*>(Rec)) {
                StandardWidthSeen = true;
                FDefColWidth = W->Width();
            }
        }
        if (RecordId == id::DefRowHeight) {
            if (auto* H = dynamic_cast<TDefRowHeightRecord*>(Rec)) FDefRowHeight = H->Height();
        }
        TCellRecord* const CellRec = Rec->AsCell();
        // The classes of text and ROW records have no subclasses: the class reference settles it.
        if (RecordId == id::LabelSST && Rec->ClassType() == &CreateRecord<TLabelSSTRecord>)
            static_cast<TLabelSSTRecord*>(Rec)->AttachToSST(SST);

        // Raw records that follow the cell block stay behind it.
        if (!InWindow && (RecordId == id::Dimensions || RecordId == id::Row || CellRec))
            Current = &FMiscAfterCells;

        if (RecordId == id::MsoDrawing) {
            LoadDrawing(*FDrawing, DataStream, RecordHeader, std::move(R), SST, RecordStart);
        } else if (RecordId == id::Note && FDrawing->IsKeptUnread()) {
            FDrawing->AddKeptRecord(std::move(R));   // its comment box is in the kept drawing
        } else if (RecordId == id::Note && dynamic_cast<TNoteRecord*>(Rec)) {
            FNotes.AddRecord(TakeRecordAs<TNoteRecord>(R));
        } else if (RecordId == id::Dimensions) {
            KeepDimensions(*Rec);
        } else if (RecordId == id::ColInfo && dynamic_cast<TColInfoRecord*>(Rec)) {
            FColumns.AddRecord(TakeRecordAs<TColInfoRecord>(R));
        } else if (CellRec) {
            const int Row = CellRec->Row();
            FCells->AddCell(TakeRecordAs<TCellRecord>(R), Row);
        } else if (auto* Mul = Rec->AsMultipleValue()) {
            FCells->AddMultipleCells(*Mul);
        } else if (RecordId == id::Row && Rec->ClassType() == &CreateRecord<TRowRecord>) {
            FCells->AddRow(TakeRecordAs<TRowRecord>(R));
        } else if (RecordId == id::MergeCells) {
            auto Entry = std::make_unique<TMergedCells>();
            Entry->LoadFromStream(DataStream, RecordHeader, std::move(R));
            FRanges.Add(std::move(Entry));
        } else if (RecordId == id::HLink && dynamic_cast<THLinkRecord*>(Rec)) {
            FHLinks.Add(TakeRecordAs<THLinkRecord>(R));
        } else if (RecordId == recid::CondFmt && dynamic_cast<TCondFmtRecord*>(Rec)) {
            auto Entry = std::make_unique<TCondFmt>();
            Entry->LoadFromStream(DataStream, RecordHeader, std::move(R));
            FRanges.Add(std::move(Entry));
        } else if (RecordId == id::ShrFmla && dynamic_cast<TShrFmlaRecord*>(Rec)) {
            if (!LastFormula) throw Exception(ErrExcelRecordsInvalid);
            auto Shared = TakeRecordAs<TShrFmlaRecord>(R);
            Shared->Key = (static_cast<uint32_t>(LastFormula->Column()) << 16) | LastFormula->Row();
            ShrFmlas.Add(std::move(Shared));
        } else if (RecordId == id::HPageBreaks && dynamic_cast<THPageBreakRecord*>(Rec)) {
            FHPageBreaks->AddRecord(TakeRecordAs<THPageBreakRecord>(R));
        } else if (RecordId == id::VPageBreaks && dynamic_cast<TVPageBreakRecord*>(Rec)) {
            FVPageBreaks->AddRecord(TakeRecordAs<TVPageBreakRecord>(R));
        } else if (RecordId == id::String) {
            if (!LastFormula) throw Exception(ErrExcelRecordsInvalid);
            LastFormula->SetFormulaValue(static_cast<TStringRecord*>(Rec)->Value());
        } else if (RecordId == id::Array) {
            if (!LastFormula) throw Exception(ErrExcelRecordsInvalid);
            LastFormula->AttachFollower(std::move(R));
        } else if (RecordId == id::Eof && dynamic_cast<TEOFRecord*>(Rec)) {
            FEOF = TakeRecordAs<TEOFRecord>(R);
            break;
        } else if (RecordId == id::CodeName && dynamic_cast<TCodeNameRecord*>(Rec)) {
            FCodeName = TakeRecordAs<TCodeNameRecord>(R);
        } else {
            Current->Add(std::move(R));
        }
    }
    LinkNotes();
    FCells->CellList().FixFormulas(ShrFmlas);
    FDrawing->SaveObjectCoords(this);
    FCells->FixRows();
    FBOF = std::move(First);
}

void TWorkSheet::FixRows() { FCells->FixRows(); }

void TWorkSheet::FixCachePointers() {
    ClearPointers();
    for (int I = 0; I < FMiscRecords1.Count(); ++I) CacheRecordPointer(FMiscRecords1.Items(I));
    for (int I = 0; I < FMiscAfterCells.Count(); ++I) CacheRecordPointer(FMiscAfterCells.Items(I));
    for (int I = 0; I < FMiscRecords2.Count(); ++I) CacheRecordPointer(FMiscRecords2.Items(I));
}

void TWorkSheet::SaveToStream(TOle2File& DataStream) {
    CheckLoaded();
    RecalcGuts();
    FBOF->SaveToStream(DataStream);
    FMiscRecords1.SaveToStream(DataStream);
    FHPageBreaks->SaveToStream(DataStream);
    FVPageBreaks->SaveToStream(DataStream);
    FColumns.SaveToStream(DataStream);
    FCells->SaveToStream(DataStream);
    FDrawing->SaveToStream(DataStream);
    FNotes.SaveToStream(DataStream);
    FMiscAfterCells.SaveToStream(DataStream);
    FMiscRecords2.SaveToStream(DataStream);
    FRanges.SaveToStream(DataStream);
    FHLinks.SaveToStream(DataStream);
    SaveCodeName(DataStream);
    FEOF->SaveToStream(DataStream);
}

void TWorkSheet::SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) {
    (void)SheetIndex;
    CheckLoaded();
    FBOF->SaveToStream(DataStream);
    FMiscRecords1.SaveToStream(DataStream);
    FHPageBreaks->SaveRangeToStream(DataStream, CellRange);
    FVPageBreaks->SaveRangeToStream(DataStream, CellRange);
    FColumns.SaveRangeToStream(DataStream, CellRange);
    FCells->SaveRangeToStream(DataStream, CellRange);
    FMiscAfterCells.SaveToStream(DataStream);
    FMiscRecords2.SaveToStream(DataStream);
    FRanges.SaveRangeToStream(DataStream, CellRange);
    FHLinks.SaveRangeToStream(DataStream, CellRange);
    SaveCodeName(DataStream);
    FEOF->SaveToStream(DataStream);
}

int64_t TWorkSheet::FixTotalSize(bool NeedsRecalc) {
    return FMiscRecords1.TotalSize() + FMiscAfterCells.TotalSize() + FMiscRecords2.TotalSize() + TSheet::TotalSize() + FHPageBreaks->TotalSize() +
           FVPageBreaks->TotalSize() + FCells->FixTotalSize(NeedsRecalc) + FRanges.TotalSize() + FDrawing->TotalSize() + FNotes.TotalSize() +
           FColumns.TotalSize() + FHLinks.TotalSize();
}

int64_t TWorkSheet::TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) {
    (void)SheetIndex;
    return TSheet::TotalSize() + FMiscRecords1.TotalSize() + FMiscAfterCells.TotalSize() + FMiscRecords2.TotalSize() +
           FHPageBreaks->TotalRangeSize(CellRange) + FVPageBreaks->TotalRangeSize(CellRange) +
           FCells->TotalRangeSize(CellRange) + FRanges.TotalRangeSize(CellRange) + FColumns.TotalRangeSize(CellRange) +
           FHLinks.TotalRangeSize(CellRange);
}

std::unique_ptr<TSheet> TWorkSheet::DoCopyTo() const {
    auto Copy = std::make_unique<TWorkSheet>(FWorkbookGlobals);
    Copy->FBOF.reset(static_cast<TBOFRecord*>(TBaseRecord::CopyTo(FBOF.get()).release()));
    Copy->FEOF.reset(static_cast<TEOFRecord*>(TBaseRecord::CopyTo(FEOF.get()).release()));
    Copy->FMiscRecords1.CopyFrom(&FMiscRecords1);
    Copy->FMiscAfterCells.CopyFrom(&FMiscAfterCells);
    Copy->FMiscRecords2.CopyFrom(&FMiscRecords2);
    Copy->FHPageBreaks->CopyFrom(*FHPageBreaks);
    Copy->FVPageBreaks->CopyFrom(*FVPageBreaks);
    Copy->FDrawing->CopyFrom(*FDrawing, this);
    Copy->FNotes.CopyFrom(FNotes, &Copy->FDrawing->RecordCache());
    Copy->FCells->CopyFrom(*FCells);
    Copy->FRanges.CopyFrom(FRanges);
    Copy->FColumns.CopyFrom(FColumns);
    Copy->FHLinks.CopyFrom(FHLinks);
    Copy->FDefColWidth = FDefColWidth;
    Copy->FDefRowHeight = FDefRowHeight;
    Copy->OriginalDimensions = OriginalDimensions;
    Copy->FixCachePointers();
    // A copied tab is not selected: one selected tab per workbook.
    Copy->SetSelected(false);
    return Copy;
}

bool TWorkSheet::HasNotes() const {
    return FNotes.NoteCount() > 0;
}

int TWorkSheet::HyperLinkRecordCount() const {
    int Count = 0;
    for (int I = 0; I < FHLinks.Count(); ++I)
        if (FHLinks.Items(I)) ++Count;
    return Count;
}

// ---------------------------------------------------------------------------------------------
// Page breaks
// ---------------------------------------------------------------------------------------------
void TWorkSheet::InsertHPageBreak(int aRow) { FHPageBreaks->AddBreak(static_cast<Word>(aRow)); }
void TWorkSheet::InsertVPageBreak(int aCol) { FVPageBreaks->AddBreak(static_cast<Word>(aCol)); }
void TWorkSheet::DeleteHPageBreak(int aRow) { FHPageBreaks->DeleteBreak(static_cast<Word>(aRow)); }
void TWorkSheet::DeleteVPageBreak(int aCol) { FVPageBreaks->DeleteBreak(static_cast<Word>(aCol)); }
bool TWorkSheet::HasHPageBreak(int aRow) { return FHPageBreaks->HasPageBreak(static_cast<Word>(aRow)); }
bool TWorkSheet::HasVPageBreak(int aCol) { return FVPageBreaks->HasPageBreak(static_cast<Word>(aCol)); }

// ---------------------------------------------------------------------------------------------
// Merged cells
// ---------------------------------------------------------------------------------------------
TXlsCellRange TWorkSheet::CellMergedBounds(int aRow, int aCol) const {
    TXlsCellRange Result{aCol, aRow, aCol, aRow};
    for (int I = 0; I < FRanges.Count(); ++I)
        if (auto* M = dynamic_cast<TMergedCells*>(FRanges.Items(I)); M && M->CheckCell(aRow, aCol, Result)) break;
    return Result;
}

int TWorkSheet::CellMergedListCount() const {
    int Count = 0;
    for (int I = 0; I < FRanges.Count(); ++I)
        if (auto* M = dynamic_cast<TMergedCells*>(FRanges.Items(I))) Count += M->MergedCount();
    return Count;
}

TXlsCellRange TWorkSheet::CellMergedList(int Index) const {
    if (Index >= 0) {
        for (int I = 0; I < FRanges.Count(); ++I)
            if (auto* M = dynamic_cast<TMergedCells*>(FRanges.Items(I))) {
                if (Index < M->MergedCount()) return M->MergedCell(Index);
                Index -= M->MergedCount();
            }
    }
    return TXlsCellRange{0, 0, 0, 0};
}

void TWorkSheet::MergeCells(int aRow1, int aCol1, int aRow2, int aCol2) {
    int R1 = std::min(aRow1, aRow2), R2 = std::max(aRow1, aRow2);
    int C1 = std::min(aCol1, aCol2), C2 = std::max(aCol1, aCol2);
    for (;;) {
        const int P1 = R1, P2 = R2, Q1 = C1, Q2 = C2;
        for (int I = 0; I < FRanges.Count(); ++I)
            if (auto* M = dynamic_cast<TMergedCells*>(FRanges.Items(I))) M->PreMerge(R1, C1, R2, C2);
        if (P1 == R1 && P2 == R2 && Q1 == C1 && Q2 == C2) break;
    }
    TMergedCells* Last = nullptr;
    for (int I = 0; I < FRanges.Count(); ++I)
        if (auto* M = dynamic_cast<TMergedCells*>(FRanges.Items(I))) Last = M;
    if (!Last) {
        auto Entry = std::make_unique<TMergedCells>();
        Last = Entry.get();
        FRanges.Add(std::move(Entry));
    }
    Last->MergeCells(R1, C1, R2, C2);
}

void TWorkSheet::UnMergeCells(int aRow1, int aCol1, int aRow2, int aCol2) {
    const int R1 = std::min(aRow1, aRow2), R2 = std::max(aRow1, aRow2);
    const int C1 = std::min(aCol1, aCol2), C2 = std::max(aCol1, aCol2);
    for (int I = 0; I < FRanges.Count(); ++I)
        if (auto* M = dynamic_cast<TMergedCells*>(FRanges.Items(I))) M->UnMergeCells(R1, C1, R2, C2);
}
