// Cell comments: NOTE records, their comment boxes, and the sheet's notes by row.
#include "xlsAdapter/qarnUXlsNotes.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsRecordCast.h"

#include <algorithm>
#include <set>

#include "xlsAdapter/qarnUEscherRecords.h"
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsClientData.h"
#include "xlsAdapter/qarnUXlsStrings.h"

QARN_RECORD_CLASS_TYPE(TNoteRecord)

namespace {

constexpr int ObjIdOffset = 6;
constexpr int AuthorOffset = 8;

const TRecordClassRegistration Registrations[] = {{{recid::Note}, &CreateRecord<TNoteRecord>}};

bool InRange(const TBaseRowColRecord& R, const TXlsCellRange& Range) {
    return R.Row() >= Range.Top && R.Row() <= Range.Bottom && R.Column() >= Range.Left && R.Column() <= Range.Right;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TNoteRecord
// ---------------------------------------------------------------------------------------------
TNoteRecord::~TNoteRecord() {
    // The box goes with the note. Freeing never raises: a box that is no longer in a drawing, or
    // a drawing without patriarch, is left alone.
    try {
        TEscherClientDataRecord* Box = Dwg();
        if (!Box) return;
        TEscherSpgrContainerRecord* Patriarch = FDwgCache->Patriarch;
        TEscherRecord* Root = Box->FindRoot();
        if (Patriarch && Root && Root != Box) Patriarch->ContainedRecords().Remove(Root);
    } catch (...) {
    }
}

std::unique_ptr<TBaseRecord> TNoteRecord::DoCopyTo() const {
    std::unique_ptr<TBaseRecord> Result = TBaseRowColRecord::DoCopyTo();
    auto& Copy = static_cast<TNoteRecord&>(*Result);
    Copy.FDwg = FDwg;
    Copy.FDwgCache = FDwgCache;
    Copy.Order = Order;
    return Result;
}

std::unique_ptr<TNoteRecord> TNoteRecord::CreateFromData(int aRow, int aCol) {
    if (aRow < 0 || aRow > MaxSheetRow)
        throw Exception(ErrPropertyIndexRange, {aRow, String(u"Row"), 0, MaxSheetRow});
    if (aCol < 0 || aCol > MaxSheetCol)
        throw Exception(ErrPropertyIndexRange, {aCol, String(u"Column"), 0, MaxSheetCol});
    std::vector<uint8_t> Bytes(12, 0);
    SetWord(Bytes.data(), 0, static_cast<Word>(aRow));
    SetWord(Bytes.data(), 2, static_cast<Word>(aCol));
    return NewRecordFromBytes<TNoteRecord>(recid::Note, Bytes);
}

TEscherClientDataRecord* TNoteRecord::Dwg() const {
    if (!FDwg || !FDwgCache || FDwgCache->Destroying || !FDwgCache->Obj) return nullptr;
    return FDwgCache->Obj->IndexOf(FDwg) >= 0 ? FDwg : nullptr;
}

void TNoteRecord::SetDwg(TEscherClientDataRecord* aDwg) {
    FDwg = aDwg;
    FDwgCache = aDwg ? aDwg->DwgCache : nullptr;
    if (aDwg && DataSize() >= ObjIdOffset + 2) WriteWord(ObjIdOffset, aDwg->ObjId());
}

void TNoteRecord::FixDwgIds(const TEscherDwgCache* Drawing) {
    FDwg = nullptr;
    FDwgCache = nullptr;
    const Word Id = ObjId();
    if (!Drawing || !Drawing->Obj || Id == 0) return;
    for (int I = 0; I < Drawing->Obj->Count(); ++I) {
        TEscherClientDataRecord* R = Drawing->Obj->Items(I);
        // Only a comment box: a note never takes a picture or another object as its box.
        auto* Obj = R && R->Id == escher::ClientData ? dynamic_cast<ZEzObj*>(R->ClientData()) : nullptr;
        if (Obj && Obj->ObjectType() == xlsobj::Comment && Obj->Id() == Id) {
            FDwg = R;
            FDwgCache = R->DwgCache;
            return;
        }
    }
}

Word TNoteRecord::ObjId() const { return DataSize() >= ObjIdOffset + 2 ? ReadWord(ObjIdOffset) : 0; }

Word TNoteRecord::OptionFlags() const { return DataSize() >= 6 ? ReadWord(4) : 0; }

String TNoteRecord::Author() const {
    if (DataSize() < AuthorOffset + 3) return String();
    try {
        const TBaseRecord* Piece = this;
        int Pos = AuthorOffset;
        return TExcelString(2, Piece, Pos).Value();
    } catch (const Exception&) {
        return String();
    }
}

TTXO* TNoteRecord::TextObject() const {
    TEscherClientDataRecord* Box = Dwg();
    if (!Box) return nullptr;
    auto* Root = dynamic_cast<TEscherContainerRecord*>(Box->FindRoot());
    if (!Root) return nullptr;
    const TEscherRecordList& Children = Root->ContainedRecords();
    for (int I = 0; I < Children.Count(); ++I)
        if (auto* TextBox = dynamic_cast<TEscherClientTextBoxRecord*>(Children.Items(I)))
            return dynamic_cast<TTXO*>(TextBox->ClientData());
    return nullptr;
}

String TNoteRecord::Text() const {
    TTXO* Txo = TextObject();
    return Txo ? Txo->Value() : String();
}

void TNoteRecord::SetText(const String& Value) {
    if (TTXO* Txo = TextObject()) Txo->SetValue(Value);
}

void TNoteRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                           const TSheetInfo& SheetInfo) {
    TBaseRowColRecord::ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
    TEscherClientDataRecord* Box = Dwg();
    auto* Root = Box ? dynamic_cast<TEscherSpContainerRecord*>(Box->FindRoot()) : nullptr;
    // Only a box that stays where it is by its anchor: the drawing moves the others already.
    if (Root && Root->ClientAnchor && (Root->ClientAnchor->GetAnchor().Flag & 3) == 3)
        Root->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo, true, nullptr);
}

void TNoteRecord::SaveBoxCoords(const IEscherSheetSizes* Sheet) {
    TEscherClientDataRecord* Box = Dwg();
    auto* Root = Box ? dynamic_cast<TEscherSpContainerRecord*>(Box->FindRoot()) : nullptr;
    if (Root && Root->ClientAnchor) Root->ClientAnchor->SaveObjectCoords(Sheet);
}

void TNoteRecord::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) {
    if (TEscherClientDataRecord* Box = Dwg()) {
        FDwg = nullptr;   // until the copy of the box is there, the copy has no box of its own
        auto* Copied = dynamic_cast<TEscherClientDataRecord*>(Box->CopyDwg(RowOffset, ColOffset, nullptr));
        SetDwg(Copied);
    } else {
        FDwg = nullptr;
        FDwgCache = nullptr;
    }
    TBaseRowColRecord::ArrangeCopyRowsAndCols(RowOffset, ColOffset);
}

// ---------------------------------------------------------------------------------------------
// TNoteRecordList
// ---------------------------------------------------------------------------------------------
void TNoteRecordList::AddSorted(std::unique_ptr<TNoteRecord> aRecord) {
    int Index = 0;
    const int Col = aRecord->Column();
    Find(Col, Index);
    while (Index < Count() && Items(Index) && Items(Index)->Column() == Col) ++Index;
    Insert(Index, std::move(aRecord));
}

void TNoteRecordList::FixDwgIds(const TEscherDwgCache* Drawing) {
    for (int I = 0; I < Count(); ++I)
        if (TNoteRecord* N = Items(I)) N->FixDwgIds(Drawing);
}

// ---------------------------------------------------------------------------------------------
// TNoteList
// ---------------------------------------------------------------------------------------------
void TNoteList::AddRecord(std::unique_ptr<TNoteRecord> aRecord) {
    const int Row = aRecord->Row();
    Stamp(aRecord.get());
    RowList(Row)->AddSorted(std::move(aRecord));
}

TNoteRecord* TNoteList::AddNewComment(int Row, int Col, const String& Txt,
                                      const std::function<TEscherClientDataRecord*()>& MakeBox) {
    std::unique_ptr<TNoteRecord> Note = TNoteRecord::CreateFromData(Row, Col);
    Note->SetDwg(MakeBox());
    Note->SetText(Txt);
    TNoteRecord* Result = Note.get();
    AddRecord(std::move(Note));
    return Result;
}

void TNoteList::FixDwgIds(const TEscherDwgCache* Drawing) {
    for (int I = 0; I < Count(); ++I) Items(I)->FixDwgIds(Drawing);
}

TNoteRecord* TNoteList::Find(int aRow, int aCol, int& Index) const {
    Index = -1;
    TNoteRecordList* L = FindRow(aRow);
    if (!L) return nullptr;
    return L->Find(aCol, Index) ? L->Items(Index) : nullptr;
}

int TNoteList::NoteCount() const {
    int Result = 0;
    for (int I = 0; I < Count(); ++I) Result += Items(I)->Count();
    return Result;
}

int TNoteList::LastRow() const {
    for (int I = Count() - 1; I >= 0; --I)
        if (Items(I)->Count() > 0) return I;
    return -1;
}

int TNoteList::LastCol() const {
    int Result = -1;
    for (int I = 0; I < Count(); ++I)
        for (int J = 0; J < Items(I)->Count(); ++J) Result = std::max<int>(Result, Items(I)->Items(J)->Column());
    return Result;
}

std::vector<const TNoteRecord*> TNoteList::InOrder(const TXlsCellRange* Range) const {
    std::vector<const TNoteRecord*> Result;
    for (int I = 0; I < Count(); ++I)
        for (int J = 0; J < Items(I)->Count(); ++J)
            if (const TNoteRecord* N = Items(I)->Items(J); N && (!Range || InRange(*N, *Range))) Result.push_back(N);
    std::stable_sort(Result.begin(), Result.end(),
                     [](const TNoteRecord* A, const TNoteRecord* B) { return A->Order < B->Order; });
    return Result;
}

void TNoteList::SaveToStream(TOle2File& DataStream) const {
    for (const TNoteRecord* N : InOrder(nullptr)) N->SaveToStream(DataStream);
}

void TNoteList::SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const {
    for (const TNoteRecord* N : InOrder(&CellRange)) N->SaveToStream(DataStream);
}

int64_t TNoteList::TotalSize() const {
    int64_t Result = 0;
    for (int I = 0; I < Count(); ++I) Result += Items(I)->TotalSize();
    return Result;
}

int64_t TNoteList::TotalRangeSize(const TXlsCellRange& CellRange) const {
    int64_t Result = 0;
    for (const TNoteRecord* N : InOrder(&CellRange)) Result += N->TotalSize();
    return Result;
}

void TNoteList::CopyFrom(const TNoteList& aList, const TEscherDwgCache* Drawing) {
    Clear();
    for (int I = 0; I < aList.Count(); ++I) {
        const TNoteRecordList* Source = aList.Items(I);
        TNoteRecordList* Target = RowList(I);
        for (int J = 0; J < Source->Count(); ++J) {
            auto Note = CopyRecordAs(Source->Items(J));
            // Linked to the copied drawing at once: the copy never holds the source's box.
            Note->FixDwgIds(Drawing);
            FLastOrder = std::max(FLastOrder, Note->Order);
            Target->Add(std::move(Note));
        }
    }
}

void TNoteList::RemoveUnlinkedBoxes(const TEscherDwgCache* Drawing, Word AfterId) {
    if (!Drawing || !Drawing->Obj || !Drawing->Patriarch) return;
    std::set<const TEscherClientDataRecord*> Linked;
    for (int I = 0; I < Count(); ++I)
        for (int J = 0; J < Items(I)->Count(); ++J)
            if (const TEscherClientDataRecord* Box = Items(I)->Items(J)->Dwg()) Linked.insert(Box);
    for (int I = Drawing->Obj->Count() - 1; I >= 0; --I) {
        if (I >= Drawing->Obj->Count()) continue;
        TEscherClientDataRecord* R = Drawing->Obj->Items(I);
        auto* Obj = R && R->Id == escher::ClientData ? dynamic_cast<ZEzObj*>(R->ClientData()) : nullptr;
        if (!Obj || Obj->ObjectType() != xlsobj::Comment || Obj->Id() <= AfterId || Linked.count(R)) continue;
        TEscherRecord* Root = R->FindRoot();
        if (Root && Root != R) Drawing->Patriarch->ContainedRecords().Remove(Root);
    }
}

void TNoteList::SaveBoxCoords() {
    if (!FSheet) return;
    for (int I = 0; I < Count(); ++I)
        for (int J = 0; J < Items(I)->Count(); ++J) Items(I)->Items(J)->SaveBoxCoords(FSheet);
}

void TNoteList::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                         const TSheetInfo& SheetInfo) {
    for (int I = 0; I < Count(); ++I) Items(I)->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
    SaveBoxCoords();
}

void TNoteList::InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo) {
    const int Height = LastRow - FirstRow + 1;
    if (aCount <= 0 || Height <= 0) return;
    ArrangeInsertRowsAndCols(DestRow, aCount * Height, 0, 0, SheetInfo);
    int Index = DestRow;
    int k = 0;
    for (int Copy = 0; Copy < aCount; ++Copy) {
        for (int r = FirstRow; r <= LastRow; ++r) {
            auto NewList = std::make_unique<TNoteRecordList>();
            if (const TNoteRecordList* Source = FindRow(r + k)) {
                for (int J = 0; J < Source->Count(); ++J) {
                    std::unique_ptr<TBaseRecord> C = TBaseRecord::CopyTo(Source->Items(J));
                    auto Note = std::unique_ptr<TNoteRecord>(static_cast<TNoteRecord*>(C.release()));
                    Note->ArrangeCopyRowsAndCols(Index - Note->Row(), 0);
                    NewList->Add(std::move(Note));
                    Stamp(NewList->Items(NewList->Count() - 1));
                }
            }
            while (Count() < Index) Append(std::make_unique<TNoteRecordList>());
            DoInsert(Index, std::move(NewList));
            ++Index;
            if (FirstRow >= DestRow) ++k;
        }
    }
    SaveBoxCoords();
}

void TNoteList::InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, const TSheetInfo& SheetInfo) {
    const int Width = LastCol - FirstCol + 1;
    if (aCount <= 0 || Width <= 0) return;
    ArrangeInsertRowsAndCols(0, 0, DestCol, aCount * Width, SheetInfo);
    const int Shift = FirstCol < DestCol ? 0 : aCount * Width;
    int Dest = DestCol;
    for (int Copy = 0; Copy < aCount; ++Copy) {
        for (int c = FirstCol; c <= LastCol; ++c) {
            for (int I = 0; I < Count(); ++I) {
                TNoteRecordList* L = Items(I);
                int Index = 0;
                if (!L->Find(c + Shift, Index)) continue;
                std::unique_ptr<TBaseRecord> C = TBaseRecord::CopyTo(L->Items(Index));
                auto Note = std::unique_ptr<TNoteRecord>(static_cast<TNoteRecord*>(C.release()));
                Note->ArrangeCopyRowsAndCols(0, Dest - Note->Column());
                Stamp(Note.get());
                L->AddSorted(std::move(Note));
            }
            ++Dest;
        }
    }
    SaveBoxCoords();
}

void TNoteList::DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo) {
    if (aCount <= 0) return;
    for (int I = std::min(Count(), aRow + aCount) - 1; I >= aRow && I >= 0; --I) Delete(I);
    ArrangeInsertRowsAndCols(aRow, -aCount, 0, 0, SheetInfo);
}

void TNoteList::DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo) {
    if (aCount <= 0) return;
    for (int I = 0; I < Count(); ++I) {
        TNoteRecordList* L = Items(I);
        for (int J = L->Count() - 1; J >= 0; --J)
            if (const TNoteRecord* N = L->Items(J); N && N->Column() >= aCol && N->Column() < aCol + aCount) L->Delete(J);
    }
    ArrangeInsertRowsAndCols(0, 0, aCol, -aCount, SheetInfo);
}
