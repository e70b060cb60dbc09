// The drawing record tree: base, atom and container records, reading a tree out of BIFF records,
// copying, comparing and finding records, the record lists and the table of classes by header.
#include "xlsAdapter/qarnUEscherRecords.h"

#include <algorithm>
#include <typeinfo>
#include "xlsAdapter/qarnUEscherOtherRecords.h"
#include "xlsAdapter/qarnUXlsClassTable.h"
#include "xlsAdapter/qarnUXlsSortedSearch.h"

namespace {

[[noreturn]] void RaiseLoadingEscher() { throw Exception(ErrLoadingEscher); }

// The data bytes of the piece aRecord from aPos on and of every CONTINUE piece after it.
int64_t AvailableData(const TBaseRecord* aRecord, int aPos) {
    if (!aRecord) return 0;
    int64_t Result = std::max(0, aRecord->DataSize() - aPos);
    for (const TBaseRecord* P = aRecord->Continue.get(); P; P = P->Continue.get()) Result += P->DataSize();
    return Result;
}

bool DataAtHand(const TBaseRecord* aRecord, int aPos) {
    return aRecord && (aPos < aRecord->DataSize() || aRecord->Continue);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TEscherRecord
// ---------------------------------------------------------------------------------------------
TEscherRecord::TEscherRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                             TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : DwgCache(aDwgCache),
      DwgGroupCache(aDwgGroupCache),
      Pre(aEscherHeader.Pre),
      Id(aEscherHeader.Id),
      TotalDataSize(aEscherHeader.Size),
      FParent(aParent) {
    if (TotalDataSize < 0) RaiseLoadingEscher();
}

TEscherRecord::~TEscherRecord() = default;

void TEscherRecord::Load(const TBaseRecord*& aRecord, int& aPos) {
    (void)aRecord;
    (void)aPos;
    throw EAbstractError(u"Abstract error");
}

bool TEscherRecord::Loaded() const {
    if (LoadedDataSize > TotalDataSize) throw Exception(ErrLogicalError);
    return LoadedDataSize == TotalDataSize;
}

bool TEscherRecord::WaitingClientData(TClientDataClass& ClientType) const {
    ClientType = nullptr;
    return false;
}

void TEscherRecord::AssignClientData(std::unique_ptr<TBaseClientData> aClientData) {
    (void)aClientData;
    RaiseLoadingEscher();
}

void TEscherRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                             const TSheetInfo& SheetInfo, bool Forced, const IEscherSheetSizes* dSheet) {
    (void)aRowPos, (void)aRowCount, (void)aColPos, (void)aColCount, (void)SheetInfo, (void)Forced, (void)dSheet;
}

TEscherRecord* TEscherRecord::FindRec(TClass RecClass) const {
    (void)RecClass;
    return nullptr;
}

int TEscherRecord::CompareRec(const TEscherRecord* aRecord) const {
    // Blip store entries sort before every other record, so that a store holding strangers still
    // has one consistent order.
    if (dynamic_cast<const TEscherBSERecord*>(aRecord)) return 1;
    if (Id != aRecord->Id) return Id < aRecord->Id ? -1 : 1;
    if (Pre != aRecord->Pre) return Pre < aRecord->Pre ? -1 : 1;
    if (TotalDataSize != aRecord->TotalDataSize) return TotalDataSize < aRecord->TotalDataSize ? -1 : 1;
    return 0;
}

std::unique_ptr<TEscherRecord> TEscherRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                       const IEscherSheetSizes* dSheet) const {
    (void)RowOfs, (void)ColOfs, (void)dSheet;
    const TEscherRecordHeader Header{Pre, Id, TotalDataSize};
    std::unique_ptr<TEscherRecord> Result = RecordClass()(Header, DwgGroupCache, NewDwgCache, nullptr);
    // A class that does not give its own class reference would lose its class here.
    const TEscherRecord& Made = *Result;
    if (typeid(Made) != typeid(*this)) throw EAssertionFailed(u"Record class without its own class reference");
    const_cast<TEscherRecord*>(this)->CopiedTo = Result.get();
    Result->LoadedDataSize = LoadedDataSize;
    if (!FParent) Result->FParent = nullptr;
    else if (FParent->CopiedTo) Result->FParent = static_cast<TEscherContainerRecord*>(FParent->CopiedTo);
    else Result->FParent = FParent;
    return Result;
}

std::unique_ptr<TEscherRecord> TEscherRecord::CopyTo(const TEscherRecord* aRecord, TEscherDwgCache* NewDwgCache,
                                                     int RowOfs, int ColOfs, const IEscherSheetSizes* dSheet) {
    if (!aRecord) return nullptr;
    return aRecord->DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
}

TEscherSpgrContainerRecord* TEscherRecord::Patriarch() const { return DwgCache ? DwgCache->Patriarch : nullptr; }

TEscherRecord* TEscherRecord::FindRoot() {
    if (!DwgCache) return this;
    TEscherSpgrContainerRecord* P = Patriarch();
    if (!P) return nullptr;
    for (TEscherRecord* R = this; R; R = R->FParent)
        if (R->FParent == P) return R;
    return nullptr;
}

TEscherRecord* TEscherRecord::CopyDwg(int RowOfs, int ColOfs, const IEscherSheetSizes* dSheet) {
    TEscherSpgrContainerRecord* P = Patriarch();
    TEscherRecord* Root = FindRoot();
    if (!P || !Root) RaiseLoadingEscher();
    P->ContainedRecords().Add(CopyTo(Root, DwgCache, RowOfs, ColOfs, dSheet));
    return CopiedTo;
}

int TEscherRecord::Depth() const {
    int Result = 0;
    for (const TEscherContainerRecord* P = FParent; P; P = P->FParent) ++Result;
    return Result;
}

// ---------------------------------------------------------------------------------------------
// TEscherDataRecord
// ---------------------------------------------------------------------------------------------
TEscherDataRecord::TEscherDataRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                     TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {}

void TEscherDataRecord::CheckMinSize(const TEscherRecordHeader& aEscherHeader, int32_t MinSize) {
    if (aEscherHeader.Size < MinSize) RaiseLoadingEscher();
}

void TEscherDataRecord::Load(const TBaseRecord*& aRecord, int& aPos) {
    if (TotalDataSize == 0) return;
    const int64_t Available = AvailableData(aRecord, aPos);
    if (Available <= 0) RaiseLoadingEscher();
    if (LoadedDataSize >= TotalDataSize) throw Exception(ErrLogicalError);
    const int Count = static_cast<int>(std::min<int64_t>(Available, int64_t(TotalDataSize) - LoadedDataSize));
    Data.resize(static_cast<size_t>(LoadedDataSize) + static_cast<size_t>(Count));
    ReadRecordData(aRecord, aPos, Count, Data.data() + LoadedDataSize);
    LoadedDataSize += Count;
}

void TEscherDataRecord::ClearData() {
    Data.assign(static_cast<size_t>(TotalDataSize), 0);
    LoadedDataSize = TotalDataSize;
}

Word TEscherDataRecord::DataWord(int Pos) const {
    if (Pos < 0 || static_cast<size_t>(Pos) + 2 > Data.size()) return 0;
    return GetWord(Data.data(), Pos);
}

uint32_t TEscherDataRecord::DataCardinal(int Pos) const {
    if (Pos < 0 || static_cast<size_t>(Pos) + 4 > Data.size()) return 0;
    return GetCardinal(Data.data(), Pos);
}

void TEscherDataRecord::SetDataWord(int Pos, Word Value) {
    if (Pos < 0 || static_cast<size_t>(Pos) + 2 > Data.size()) return;
    SetWord(Data.data(), Pos, Value);
}

void TEscherDataRecord::SetDataCardinal(int Pos, uint32_t Value) {
    if (Pos < 0 || static_cast<size_t>(Pos) + 4 > Data.size()) return;
    SetCardinal(Data.data(), Pos, Value);
}

int TEscherDataRecord::CompareRec(const TEscherRecord* aRecord) const {
    const int Result = TEscherRecord::CompareRec(aRecord);
    if (Result != 0) return Result;
    const auto* Other = dynamic_cast<const TEscherDataRecord*>(aRecord);
    if (!Other) return 0;
    const size_t Common = std::min(Data.size(), Other->Data.size());
    for (size_t I = 0; I < Common; ++I)
        if (Data[I] != Other->Data[I]) return Data[I] < Other->Data[I] ? -1 : 1;
    if (Data.size() != Other->Data.size()) return Data.size() < Other->Data.size() ? -1 : 1;
    return 0;
}

std::unique_ptr<TEscherRecord> TEscherDataRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                           const IEscherSheetSizes* dSheet) const {
    std::unique_ptr<TEscherRecord> Result = TEscherRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    static_cast<TEscherDataRecord&>(*Result).Data = Data;
    return Result;
}

// ---------------------------------------------------------------------------------------------
// TEscherContainerRecord
// ---------------------------------------------------------------------------------------------
TEscherContainerRecord::TEscherContainerRecord(const TEscherRecordHeader& aEscherHeader,
                                               TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                               TEscherContainerRecord* aParent)
    : TEscherRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent),
      FContainedRecords(std::make_unique<TEscherRecordList>()) {}

TEscherContainerRecord::~TEscherContainerRecord() {
    // Children leave their caches while this container is still whole.
    FContainedRecords->Clear();
}

void TEscherContainerRecord::Load(const TBaseRecord*& aRecord, int& aPos) {
    if (!aRecord || aPos < 0 || aPos > aRecord->DataSize()) throw Exception(ErrExcelRecordsInvalid);
    while (!Loaded() && DataAtHand(aRecord, aPos)) {
        const int Count = FContainedRecords->Count();
        if (Count == 0 || FContainedRecords->Items(Count - 1)->Loaded()) {
            const TEscherRecordHeader Header = ReadEscherHeader(aRecord, aPos);
            // A child must fit in what is left of this container, and trees nest only so deep.
            if (Header.Size < 0 || int64_t(Header.Size) + 8 > int64_t(TotalDataSize) - LoadedDataSize)
                RaiseLoadingEscher();
            if (Depth() + 1 >= MaxEscherDepth) RaiseLoadingEscher();
            FContainedRecords->Add(EscherRecordClassFor(Header)(Header, DwgGroupCache, DwgCache, this));
        }
        TEscherRecord* Last = FContainedRecords->Items(FContainedRecords->Count() - 1);
        if (!Last->Loaded()) {
            // A header that ends the data at hand: the body comes with the next record.
            if (!DataAtHand(aRecord, aPos)) break;
            Last->Load(aRecord, aPos);
        }
        if (Last->Loaded()) {
            LoadedDataSize += static_cast<int32_t>(Last->TotalSizeNoSplit());
            Last->AfterCreate();
        }
    }
}

int64_t TEscherContainerRecord::TotalSizeNoSplit() const { return 8 + FContainedRecords->TotalSizeNoSplit(); }

bool TEscherContainerRecord::WaitingClientData(TClientDataClass& ClientType) const {
    if (FContainedRecords->Count() == 0) {
        ClientType = nullptr;
        return false;
    }
    return LastRecord()->WaitingClientData(ClientType);
}

void TEscherContainerRecord::AssignClientData(std::unique_ptr<TBaseClientData> aClientData) {
    LastRecord()->AssignClientData(std::move(aClientData));
}

void TEscherContainerRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                      const TSheetInfo& SheetInfo, bool Forced,
                                                      const IEscherSheetSizes* dSheet) {
    for (int I = 0; I < FContainedRecords->Count(); ++I)
        FContainedRecords->Items(I)->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo, Forced,
                                                              dSheet);
}

void TEscherContainerRecord::ClearCopiedTo() {
    TEscherRecord::ClearCopiedTo();
    for (int I = 0; I < FContainedRecords->Count(); ++I) FContainedRecords->Items(I)->ClearCopiedTo();
}

TEscherRecord* TEscherContainerRecord::FindRec(TClass RecClass) const {
    for (int I = 0; I < FContainedRecords->Count(); ++I) {
        TEscherRecord* R = FContainedRecords->Items(I);
        if (RecClass && RecClass->IsInstance(R)) return R;
    }
    return nullptr;
}

TEscherRecord* TEscherContainerRecord::LastRecord() const {
    if (FContainedRecords->Count() == 0) RaiseLoadingEscher();
    return FContainedRecords->Items(FContainedRecords->Count() - 1);
}

std::unique_ptr<TEscherRecord> TEscherContainerRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                                const IEscherSheetSizes* dSheet) const {
    std::unique_ptr<TEscherRecord> Result = TEscherRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    static_cast<TEscherContainerRecord&>(*Result).FContainedRecords->CopyFrom(FContainedRecords.get(), NewDwgCache,
                                                                              RowOfs, ColOfs, dSheet);
    return Result;
}

// ---------------------------------------------------------------------------------------------
// Shapes and groups
// ---------------------------------------------------------------------------------------------
TEscherSpContainerRecord::~TEscherSpContainerRecord() {
    // The children clear the back references while this object is still whole.
    FContainedRecords->Clear();
}

TEscherSpgrContainerRecord::TEscherSpgrContainerRecord(const TEscherRecordHeader& aEscherHeader,
                                                       TEscherDwgGroupCache* aDwgGroupCache,
                                                       TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherContainerRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    if (DwgCache && !DwgCache->Patriarch) DwgCache->Patriarch = this;
}

TEscherSpgrContainerRecord::~TEscherSpgrContainerRecord() {
    FContainedRecords->Clear();
    if (DwgCache && DwgCache->Patriarch == this) DwgCache->Patriarch = nullptr;
}

// ---------------------------------------------------------------------------------------------
// TEscherRecordList
// ---------------------------------------------------------------------------------------------
TEscherRecordList::~TEscherRecordList() { Clear(); }

TEscherRecord* TEscherRecordList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FItems[static_cast<size_t>(Index)].get();
}

TEscherRecord* TEscherRecordList::Add(std::unique_ptr<TEscherRecord> aRecord) {
    TEscherRecord* Result = aRecord.get();
    FItems.push_back(std::move(aRecord));
    FSorted = false;
    return Result;
}

TEscherRecord* TEscherRecordList::Insert(int Index, std::unique_ptr<TEscherRecord> aRecord) {
    if (Index < 0 || Index > Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    TEscherRecord* Result = aRecord.get();
    FItems.insert(FItems.begin() + Index, std::move(aRecord));
    return Result;
}

void TEscherRecordList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    // Out of the list first: the record's destructor may reach lists, this one included.
    std::unique_ptr<TEscherRecord> Gone = std::move(FItems[static_cast<size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    Gone.reset();
}

int TEscherRecordList::IndexOf(const TEscherRecord* aRecord) const {
    for (int I = Count() - 1; I >= 0; --I)
        if (FItems[static_cast<size_t>(I)].get() == aRecord) return I;
    return -1;
}

int TEscherRecordList::Remove(const TEscherRecord* aRecord) {
    const int Index = IndexOf(aRecord);
    if (Index >= 0) Delete(Index);
    return Index;
}

void TEscherRecordList::Clear() {
    while (!FItems.empty()) Delete(Count() - 1);
}

void TEscherRecordList::Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const std::unique_ptr<TEscherRecord>& A, const std::unique_ptr<TEscherRecord>& B) {
                         return A->CompareRec(B.get()) < 0;
                     });
    FSorted = true;
}

bool TEscherRecordList::Find(const TEscherRecord* aItem, int& Index) {
    if (!FSorted) Sort();
    return FindSorted(FItems.begin(), FItems.end(),
                      [aItem](const std::unique_ptr<TEscherRecord>& R) { return R->CompareRec(aItem); }, Index);
}

void TEscherRecordList::CopyFrom(const TEscherRecordList* aList, TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                 const IEscherSheetSizes* dSheet) {
    if (!aList) return;
    for (int I = 0; I < aList->Count(); ++I)
        Add(TEscherRecord::CopyTo(aList->Items(I), NewDwgCache, RowOfs, ColOfs, dSheet));
}

int64_t TEscherRecordList::TotalSizeNoSplit() const {
    int64_t Result = 0;
    for (const auto& R : FItems)
        if (R) Result += R->TotalSizeNoSplit();
    return Result;
}

// ---------------------------------------------------------------------------------------------
// Reading headers, and the classes by header
// ---------------------------------------------------------------------------------------------
TEscherRecordHeader ReadEscherHeader(const TBaseRecord*& aRecord, int& aPos) {
    uint8_t Bytes[8];
    ReadRecordData(aRecord, aPos, 8, Bytes);
    return TEscherRecordHeader{GetWord(Bytes, 0), GetWord(Bytes, 2), static_cast<int32_t>(GetCardinal(Bytes, 4))};
}

namespace {

// Containers and atoms of the same id are told apart: the key is the id, plus 0x10000 for a
// container.
size_t ClassKey(bool Container, Word aId) { return (Container ? 0x10000u : 0u) + aId; }

using TEscherClassTable = TRecordClassTable<TEscherRecordClass, 0x20000>;

TEscherClassTable& EscherClassTable() {
    static constinit TEscherClassTable Table;
    static const bool OwnClassesSet = [] {
        struct TOwn {
            bool Container;
            Word Id;
            TEscherRecordClass Class;
        };
        const TOwn Own[] = {
            {true, escher::BStoreContainer, &CreateEscherRecord<TEscherBStoreRecord>},
            {true, escher::SpgrContainer, &CreateEscherRecord<TEscherSpgrContainerRecord>},
            {true, escher::SpContainer, &CreateEscherRecord<TEscherSpContainerRecord>},
            {true, escher::SolverContainer, &CreateEscherRecord<TEscherSolverContainerRecord>},
            {false, escher::Dgg, &CreateEscherRecord<TEscherDggRecord>},
            {false, escher::BSE, &CreateEscherRecord<TEscherBSERecord>},
            {false, escher::Dg, &CreateEscherRecord<TEscherDgRecord>},
            {false, escher::Sp, &CreateEscherRecord<TEscherSPRecord>},
            {false, escher::Opt, &CreateEscherRecord<TEscherOPTRecord>},
            {false, escher::ClientTextbox, &CreateEscherRecord<TEscherClientTextBoxRecord>},
            {false, escher::ClientAnchor, &CreateEscherRecord<TEscherClientAnchorRecord>},
            {false, escher::ClientData, &CreateEscherRecord<TEscherClientDataRecord>},
            {false, escher::SplitMenuColors, &CreateEscherRecord<TEscherSplitMenuRecord>},
            {false, escher::ConnectorRule, &CreateEscherRecord<TEscherConnectorRuleRecord>},
            {false, escher::AlignRule, &CreateEscherRecord<TEscherAlignRuleRecord>},
            {false, escher::ArcRule, &CreateEscherRecord<TEscherArcRuleRecord>},
            {false, escher::CalloutRule, &CreateEscherRecord<TEscherCalloutRuleRecord>},
        };
        for (const TOwn& O : Own) Table.SetOwn(ClassKey(O.Container, O.Id), O.Class);
        return true;
    }();
    (void)OwnClassesSet;
    return Table;
}

}  // namespace

TEscherRecordClass EscherRecordClassFor(const TEscherRecordHeader& aEscherHeader) {
    const bool Container = TEscherRecord::IsContainer(aEscherHeader.Pre);
    if (const TEscherRecordClass Class = EscherClassTable().Find(ClassKey(Container, aEscherHeader.Id))) return Class;
    return Container ? &CreateEscherRecord<TEscherContainerRecord> : &CreateEscherRecord<TEscherDataRecord>;
}

TEscherRecordClass RegisterEscherRecordClass(Word aId, bool Container, TEscherRecordClass aClass) {
    return EscherClassTable().Register(ClassKey(Container, aId), aClass);
}
