// The record base classes: data ownership, copying, sizes and writing.
#include "xlsAdapter/qarnUXlsBaseRecords.h"

#include <cstring>
#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"

TRecordData TRecordData::Make(size_t Size, bool Zero) {
    TRecordData D;
    if (Size == 0) return D;
    if (Size <= InlineSize) {
        D.FInline = true;
        if (Zero) std::memset(D.FBytes, 0, Size);
    } else {
        D.SetHeap(Zero ? new uint8_t[Size]() : new uint8_t[Size]);
    }
    return D;
}

// ---------------------------------------------------------------------------------------------
// CONTINUE chains
// ---------------------------------------------------------------------------------------------
namespace {

struct TContinueTable {
    std::mutex Lock;
    std::unordered_map<const TContinueSlot*, std::unique_ptr<TContinueRecord>> Chains;
};

// Never destroyed: records may still be freed while the program ends.
TContinueTable& ContinueTable() {
    static TContinueTable* Table = new TContinueTable;
    return *Table;
}

// A chain may hold many thousand pieces: free it piece by piece, not by recursion.
void FreeChain(std::unique_ptr<TContinueRecord> Piece) {
    while (Piece) {
        std::unique_ptr<TContinueRecord> Next = Piece->Continue.Take();
        Piece = std::move(Next);
    }
}

}  // namespace

TContinueRecord* TContinueSlot::Find() const noexcept {
    TContinueTable& Table = ContinueTable();
    std::lock_guard<std::mutex> Guard(Table.Lock);
    const auto It = Table.Chains.find(this);
    return It == Table.Chains.end() ? nullptr : It->second.get();
}

std::unique_ptr<TContinueRecord> TContinueSlot::Take() noexcept {
    if (!FHeld) return nullptr;
    FHeld = false;
    TContinueTable& Table = ContinueTable();
    std::lock_guard<std::mutex> Guard(Table.Lock);
    auto Node = Table.Chains.extract(this);
    return Node ? std::move(Node.mapped()) : nullptr;
}

TContinueRecord* TContinueSlot::release() noexcept { return Take().release(); }

TContinueSlot& TContinueSlot::operator=(std::unique_ptr<TContinueRecord> Chain) {
    std::unique_ptr<TContinueRecord> Old = Take();
    if (Chain) {
        TContinueTable& Table = ContinueTable();
        std::lock_guard<std::mutex> Guard(Table.Lock);
        Table.Chains[this] = std::move(Chain);
        FHeld = true;
    }
    FreeChain(std::move(Old));
    return *this;
}

// ---------------------------------------------------------------------------------------------
// TBaseRecord
// ---------------------------------------------------------------------------------------------
TBaseRecord::TBaseRecord(Word aId, Word aDataSize, TRecordData aData)
    : Id(aId), FDataSize(aDataSize), FData(std::move(aData)) {
    if (FDataSize > 0 && !FData) throw EAssertionFailed(u"Record data missing");
}

void RaiseInvalidRecord(Word aId) { throw Exception(ErrRecordIdInvalid, {int(aId)}); }

void TBaseRecord::AssignData(TRecordData aData, Word aSize) {
    if (aSize > 0 && !aData) throw EAssertionFailed(u"Record data missing");
    FData = std::move(aData);
    FDataSize = aSize;
}

void TBaseRecord::ReplaceData(std::span<const uint8_t> Bytes, const char16_t* Message) {
    if (Bytes.size() > size_t(MaxRecordDataSize)) throw Exception(Message);
    TRecordData D = TRecordData::Allocate(Bytes.size());
    if (!Bytes.empty()) std::memcpy(D.get(), Bytes.data(), Bytes.size());
    Continue.reset();
    AssignData(std::move(D), static_cast<Word>(Bytes.size()));
}

TRecordData TBaseRecord::ReleaseData() noexcept {
    FDataSize = 0;
    return std::move(FData);
}

TBaseRecord::~TBaseRecord() = default;

TRecordData TBaseRecord::CopyData() const {
    if (DataSize() == 0) return nullptr;
    TRecordData D = TRecordData::Allocate(DataSize());
    std::memcpy(D.get(), FData.get(), DataSize());
    return D;
}

std::unique_ptr<TContinueRecord> TBaseRecord::CopyContinueChain() const {
    std::unique_ptr<TContinueRecord> First;
    TBaseRecord* Last = nullptr;
    for (const TContinueRecord* P = Continue.get(); P; P = P->Continue.get()) {
        auto Copy = std::make_unique<TContinueRecord>(P->Id, P->DataSize(), P->CopyData());
        TBaseRecord* Added = Copy.get();
        if (Last) Last->Continue = std::move(Copy);
        else First = std::move(Copy);
        Last = Added;
    }
    return First;
}

std::unique_ptr<TBaseRecord> TBaseRecord::DoCopyTo() const {
    std::unique_ptr<TBaseRecord> Result = ClassType()(Id, DataSize(), CopyData());
    // A class that does not give its own class reference would lose its class here.
    const TBaseRecord& Copy = *Result;
    if (typeid(Copy) != typeid(*this)) throw EAssertionFailed(u"Record class without its own class reference");
    Result->Continue = CopyContinueChain();
    return Result;
}

std::unique_ptr<TBaseRecord> TBaseRecord::CopyTo(const TBaseRecord* aRecord) {
    return aRecord ? aRecord->DoCopyTo() : nullptr;
}

void TBaseRecord::AddContinue(std::unique_ptr<TContinueRecord> aContinue) {
    if (Continue) throw Exception(ErrTwoContinues);
    Continue = std::move(aContinue);
}

void TBaseRecord::SaveDataToStream(TOle2File& Workbook, const uint8_t* aData) const {
    Workbook.WriteHeader(Id, DataSize());
    if (DataSize() > 0) Workbook.WriteMem(aData, DataSize());
}

void TBaseRecord::SaveToStream(TOle2File& Workbook) const {
    SaveDataToStream(Workbook, FData.get());
    for (const TContinueRecord* P = Continue.get(); P; P = P->Continue.get()) P->SaveDataToStream(Workbook, P->FData.get());
}

int64_t TBaseRecord::TotalSize() const {
    int64_t Result = int64_t(DataSize()) + 4;
    for (const TContinueRecord* P = Continue.get(); P; P = P->Continue.get()) Result += int64_t(P->DataSize()) + 4;
    return Result;
}

int64_t TBaseRecord::TotalSizeNoHeaders() const {
    int64_t Result = DataSize();
    for (const TContinueRecord* P = Continue.get(); P; P = P->Continue.get()) Result += P->DataSize();
    return Result;
}

// ---------------------------------------------------------------------------------------------
// Small classes
// ---------------------------------------------------------------------------------------------
void TIgnoreRecord::SaveToStream(TOle2File&) const {}

std::unique_ptr<TSubListRecord> TSubListRecord::CreateAndAssign(TBaseRecordList* aSubList) {
    auto Result = std::make_unique<TSubListRecord>(Word(0), Word(0), nullptr);
    Result->FSubList = aSubList;
    return Result;
}

void TSubListRecord::SaveToStream(TOle2File& Workbook) const {
    if (FSubList) FSubList->SaveToStream(Workbook);
}

void TStringRecord::SaveToStream(TOle2File&) const {}

String TStringRecord::Value() const {
    const TBaseRecord* Piece = this;
    int Pos = 0;
    uint8_t Head[3];
    ReadRecordData(Piece, Pos, 3, Head);
    const int CharCount = GetWord(Head, 0);
    uint8_t OptionFlags = Head[2];
    // The run count and the far-east size stand before the characters; the text needs neither.
    ReadRecordData(Piece, Pos, ((OptionFlags & 0x08) ? 2 : 0) + ((OptionFlags & 0x04) ? 4 : 0), nullptr);
    AnsiString ShortText;
    String WideText;
    uint8_t ResultFlags = OptionFlags & 0x01;
    int CharsRead = 0;
    ReadRecordChars(Piece, Pos, ShortText, WideText, ResultFlags, OptionFlags, CharsRead, CharCount);
    return (ResultFlags & 0x01) ? WideText : ByteStringToUnicode(ShortText);
}

// ---------------------------------------------------------------------------------------------
// Row and column records
// ---------------------------------------------------------------------------------------------
TBaseRowColRecord::TBaseRowColRecord(Word aId, Word aDataSize, TRecordData aData)
    : TBaseRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < 4) RaiseInvalidRecord(Id);
}

void TBaseRowColRecord::CheckRowColSize() const {
    if (DataSize() < 4) RaiseInvalidRecord(Id);
}

void TBaseRowColRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                 const TSheetInfo& SheetInfo) {
    CheckRowColSize();
    if (SheetInfo.InsSheet < 0 || SheetInfo.FormulaSheet != SheetInfo.InsSheet) return;
    if (Row() >= aRowPos) IncWord(MutableDataSpan(0, 2).data(), 0, aRowCount, 65535);
    if (Column() >= aColPos) IncWord(MutableDataSpan(2, 2).data(), 0, aColCount, 255);
}

void TBaseRowColRecord::ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) {
    CheckRowColSize();
    SetRow(static_cast<Word>(Row() + RowOffset));
    SetColumn(static_cast<Word>(Column() + ColOffset));
}

int64_t TBaseRowColRecord::FixTotalSize(bool) { return TotalSize(); }

// ---------------------------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------------------------
TCellRecord::TCellRecord(Word aId, Word aDataSize, TRecordData aData)
    : TBaseRowColRecord(aId, aDataSize, std::move(aData)) {
    if (DataSize() < 6) RaiseInvalidRecord(Id);
}

bool TCellRecord::CanJoinNext(const TCellRecord*, int) const { return false; }

void TCellRecord::SaveFirstMul(TOle2File& Workbook, int) const { SaveToStream(Workbook); }

void TCellRecord::SaveMidMul(TOle2File&) const {}

void TCellRecord::SaveLastMul(TOle2File&) const {}
