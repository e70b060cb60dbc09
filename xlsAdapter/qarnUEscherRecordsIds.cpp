// Drawing and shape ids: the drawing group's record with its shape-id clusters, the sheet
// drawing's record, shape records, the split-menu colours; and the per-drawing record caches.
#include <algorithm>
#include "xlsAdapter/qarnUEscherRecords.h"
#include "xlsAdapter/qarnUXlsSortedSearch.h"

namespace {

[[noreturn]] void RaiseLoadingEscher() { throw Exception(ErrLoadingEscher); }

constexpr int ClusterSize = 1024;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Caches
// ---------------------------------------------------------------------------------------------
void TEscherDwgCache::Reset() {
    MaxObjId = 0;
    Dg = nullptr;
    Solver = nullptr;
    Patriarch = nullptr;
    Anchor = std::make_unique<TEscherAnchorCache>();
    Shape = std::make_unique<TEscherShapeCache>();
    Obj = std::make_unique<TEscherObjCache>();
    Blip = std::make_unique<TEscherOPTCache>();
}

template <class T>
T* TEscherRecordCache<T>::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FItems[static_cast<size_t>(Index)];
}

template <class T>
void TEscherRecordCache<T>::Insert(int Index, T* aItem) {
    if (Index < 0 || Index > Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    FItems.insert(FItems.begin() + Index, aItem);
}

template <class T>
int TEscherRecordCache<T>::IndexOf(const T* aItem) const {
    for (int I = Count() - 1; I >= 0; --I)
        if (FItems[static_cast<size_t>(I)] == aItem) return I;
    return -1;
}

template <class T>
void TEscherRecordCache<T>::Remove(const T* aItem) {
    const int Index = IndexOf(aItem);
    if (Index >= 0) FItems.erase(FItems.begin() + Index);
}

template <class T>
void TEscherRecordCache<T>::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                     const TSheetInfo& SheetInfo, bool Forced,
                                                     const IEscherSheetSizes* dSheet) {
    for (int I = 0; I < Count(); ++I)
        FItems[static_cast<size_t>(I)]->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo,
                                                                 Forced, dSheet);
}

template class TEscherRecordCache<TEscherClientAnchorRecord>;
template class TEscherRecordCache<TEscherClientDataRecord>;
template class TEscherRecordCache<TEscherSPRecord>;
template class TEscherRecordCache<TEscherOPTRecord>;

void TEscherObjCache::ArrangeCopySheet(const TSheetInfo& SheetInfo) {
    for (TEscherClientDataRecord* R : FItems)
        if (R->ClientData()) R->ClientData()->ArrangeCopySheet(SheetInfo);
}

void TEscherShapeCache::Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const TEscherSPRecord* A, const TEscherSPRecord* B) { return A->ShapeId() < B->ShapeId(); });
    FSorted = true;
}

bool TEscherShapeCache::Find(uint32_t aShapeId, int& Index) {
    if (!FSorted) Sort();
    return FindSortedKey(FItems, [](const TEscherSPRecord* R) { return R->ShapeId(); }, aShapeId, Index);
}

bool TEscherShapeCache::Find(const TEscherSPRecord* aItem, int& Index) { return Find(aItem->ShapeId(), Index); }

void TEscherOPTCache::Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](TEscherOPTRecord* A, TEscherOPTRecord* B) { return A->Row() < B->Row(); });
    FSorted = true;
}

bool TEscherOPTCache::Find(int aRow, int& Index) {
    if (!FSorted) Sort();
    return FindSortedKey(FItems, [](TEscherOPTRecord* R) { return R->Row(); }, aRow, Index);
}

// ---------------------------------------------------------------------------------------------
// TEscherDggRecord
// ---------------------------------------------------------------------------------------------
TEscherDggRecord::TEscherDggRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                   TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    CheckMinSize(aEscherHeader, 16);
    if (DwgGroupCache) {
        if (DwgGroupCache->Dgg) throw Exception(ErrEscherDuplicatedDgg);
        DwgGroupCache->Dgg = this;
    }
}

TEscherDggRecord::~TEscherDggRecord() {
    if (DwgGroupCache && DwgGroupCache->Dgg == this) DwgGroupCache->Dgg = nullptr;
}

std::unique_ptr<TEscherDggRecord> TEscherDggRecord::CreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                   TEscherDwgCache* aDwgCache,
                                                                   TEscherContainerRecord* aParent) {
    auto Result = std::make_unique<TEscherDggRecord>(TEscherRecordHeader{0x0000, escher::Dgg, 16}, aDwgGroupCache,
                                                     aDwgCache, aParent);
    Result->ClearData();
    Result->SetDataCardinal(0, 2);   // MaxShapeId
    Result->SetDataCardinal(4, 1);   // FIDclCount
    Result->AfterCreate();
    return Result;
}

void TEscherDggRecord::AllocateCluster(bool NewDrawing, uint32_t& DgId, uint32_t ShapeCount,
                                       uint32_t& FirstShapeId) {
    const int Count = ClusterCount();
    int Cluster = -1;
    if (NewDrawing) {
        uint32_t Highest = 0;
        for (int k = 0; k < Count; ++k) Highest = std::max(Highest, ClusterDg(k));
        DgId = Highest + 1;
        for (int k = 0; k < Count && Cluster < 0; ++k)
            if (ClusterDg(k) == 0) Cluster = k;
    } else {
        // Only a free cluster after the drawing's last one is reused.
        for (int k = Count - 1; k >= 0; --k) {
            if (ClusterDg(k) == DgId) break;
            if (ClusterDg(k) == 0) Cluster = k;
        }
    }
    if (Cluster < 0) {
        // The table grows by one cluster, before any stray bytes after it.
        if (TotalDataSize > INT32_MAX - 8) throw Exception(ErrLogicalError);
        Cluster = Count;
        const size_t At = 16 + 8 * static_cast<size_t>(Cluster);
        Data.insert(Data.begin() + static_cast<std::ptrdiff_t>(std::min(At, Data.size())), 8, 0);
        TotalDataSize += 8;
        LoadedDataSize += 8;
        SetDataCardinal(4, FIDclCount() + 1);
    }
    const int64_t Pos = 16 + 8 * int64_t(Cluster);
    if (Pos + 8 > TotalDataSize || Pos + 8 > static_cast<int64_t>(Data.size()))
        throw EAssertionFailed(u"Assertion failure");
    SetDataCardinal(static_cast<int>(Pos), DgId);
    SetDataCardinal(static_cast<int>(Pos) + 4, ShapeCount);
    FirstShapeId = static_cast<uint32_t>((int64_t(Cluster) + 1) * ClusterSize);
}

void TEscherDggRecord::GetNewDgIdAndCluster(uint32_t& DgId, uint32_t& FirstShapeId) {
    AllocateCluster(true, DgId, 0, FirstShapeId);
}

void TEscherDggRecord::AddNewCluster(uint32_t DgId, uint32_t ShapeCount, uint32_t& FirstShapeId) {
    AllocateCluster(false, DgId, ShapeCount, FirstShapeId);
}

int64_t TEscherDggRecord::AddImage(uint32_t DgId, int64_t LastImageId) {
    const int64_t k = LastImageId / ClusterSize - 1;
    int64_t NewId;
    if (k >= 0 && k < ClusterCount() && ClusterDg(static_cast<int>(k)) == DgId &&
        ClusterUsed(static_cast<int>(k)) < ClusterSize) {
        const uint32_t Used = ClusterUsed(static_cast<int>(k));
        NewId = (k + 1) * ClusterSize + Used;
        SetDataCardinal(static_cast<int>(20 + 8 * k), Used + 1);
    } else {
        uint32_t FirstShapeId = 0;
        AddNewCluster(DgId, 1, FirstShapeId);
        NewId = FirstShapeId;
    }
    SetDataCardinal(8, ShapesSaved() + 1);
    if (NewId + 1 > int64_t(MaxShapeId())) SetDataCardinal(0, static_cast<uint32_t>(NewId + 1));
    return NewId;
}

void TEscherDggRecord::RemoveImage() { SetDataCardinal(8, ShapesSaved() - 1); }

void TEscherDggRecord::DestroyClusters(uint32_t DgId) {
    for (int k = 0; k < ClusterCount(); ++k)
        if (ClusterDg(k) == DgId) SetDataCardinal(16 + 8 * k, 0);
    SetDataCardinal(12, DwgSaved() - 1);
}

void TEscherDggRecord::AddDwg() { SetDataCardinal(12, DwgSaved() + 1); }

// ---------------------------------------------------------------------------------------------
// TEscherDgRecord
// ---------------------------------------------------------------------------------------------
TEscherDgRecord::TEscherDgRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                 TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    CheckMinSize(aEscherHeader, 8);
    if (DwgCache) {
        if (DwgCache->Dg) throw Exception(ErrEscherDuplicatedDg);
        DwgCache->Dg = this;
    }
}

TEscherDgRecord::~TEscherDgRecord() {
    const bool KeepClaims = DwgCache && DwgCache->KeepingGroupClaims;
    if (DwgGroupCache && DwgGroupCache->Dgg && !KeepClaims) DwgGroupCache->Dgg->DestroyClusters(DrawingId());
    if (DwgCache && DwgCache->Dg == this) DwgCache->Dg = nullptr;
}

std::unique_ptr<TEscherDgRecord> TEscherDgRecord::CreateFromData(uint32_t ShapeCount, uint32_t DgId,
                                                                 uint32_t FirstShapeId,
                                                                 TEscherDwgGroupCache* aDwgGroupCache,
                                                                 TEscherDwgCache* aDwgCache,
                                                                 TEscherContainerRecord* aParent) {
    auto Result = std::make_unique<TEscherDgRecord>(
        TEscherRecordHeader{static_cast<Word>(DgId << 4), escher::Dg, 8}, aDwgGroupCache, aDwgCache, aParent);
    Result->ClearData();
    Result->SetDataCardinal(0, ShapeCount);
    Result->SetDataCardinal(4, FirstShapeId + 1);
    Result->AfterCreate();
    return Result;
}

uint32_t TEscherDgRecord::IncMaxShapeId() {
    SetDataCardinal(0, ShapeCount() + 1);
    if (!DwgGroupCache || !DwgGroupCache->Dgg) RaiseLoadingEscher();
    const uint32_t NewId = static_cast<uint32_t>(DwgGroupCache->Dgg->AddImage(DrawingId(), MaxSpId()));
    SetDataCardinal(4, NewId);
    return NewId;
}

void TEscherDgRecord::DecShapeCount() {
    SetDataCardinal(0, ShapeCount() - 1);
    if (DwgGroupCache && DwgGroupCache->Dgg) DwgGroupCache->Dgg->RemoveImage();
}

std::unique_ptr<TEscherRecord> TEscherDgRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                         const IEscherSheetSizes* dSheet) const {
    if (!DwgGroupCache || !DwgGroupCache->Dgg) RaiseLoadingEscher();
    std::unique_ptr<TEscherRecord> Result = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& Copy = static_cast<TEscherDgRecord&>(*Result);
    uint32_t NewDgId = 0, FirstShapeId = 0;
    DwgGroupCache->Dgg->GetNewDgIdAndCluster(NewDgId, FirstShapeId);
    Copy.Pre = static_cast<Word>(NewDgId << 4);
    Copy.SetDataCardinal(0, 0);
    Copy.SetDataCardinal(4, FirstShapeId + 1);
    return Result;
}

// ---------------------------------------------------------------------------------------------
// TEscherSPRecord
// ---------------------------------------------------------------------------------------------
TEscherSPRecord::TEscherSPRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                 TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    CheckMinSize(aEscherHeader, 8);
    if (DwgCache && DwgCache->Shape) DwgCache->Shape->Add(this);
    if (auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(aParent)) Sp->SP = this;
}

TEscherSPRecord::~TEscherSPRecord() {
    if (DwgCache && !DwgCache->Destroying) {
        if (DwgCache->Dg) DwgCache->Dg->DecShapeCount();
        if (DwgCache->Solver) DwgCache->Solver->DeleteRef(this);   // raises nothing
        if (DwgCache->Shape) DwgCache->Shape->Remove(this);
    }
    if (auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(FParent); Sp && Sp->SP == this) Sp->SP = nullptr;
}

std::unique_ptr<TEscherSPRecord> TEscherSPRecord::CreateFromData(Word aPre, uint32_t aShapeId, uint32_t Flags,
                                                                 TEscherDwgGroupCache* aDwgGroupCache,
                                                                 TEscherDwgCache* aDwgCache,
                                                                 TEscherContainerRecord* aParent) {
    auto Result = std::make_unique<TEscherSPRecord>(TEscherRecordHeader{aPre, escher::Sp, 8}, aDwgGroupCache, aDwgCache,
                                                    aParent);
    Result->ClearData();
    Result->SetDataCardinal(0, aShapeId);
    Result->SetDataCardinal(4, Flags);
    Result->AfterCreate();
    return Result;
}

std::unique_ptr<TEscherRecord> TEscherSPRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                         const IEscherSheetSizes* dSheet) const {
    if (!NewDwgCache || !NewDwgCache->Dg || !DwgGroupCache || !DwgGroupCache->Dgg) RaiseLoadingEscher();
    std::unique_ptr<TEscherRecord> Result = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& Copy = static_cast<TEscherSPRecord&>(*Result);
    // The copy joined the shape cache unsorted when it was made; it is sorted by its new id later.
    Copy.SetDataCardinal(0, NewDwgCache->Dg->IncMaxShapeId());
    if (auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(Copy.FParent)) Sp->SP = &Copy;
    return Result;
}

// ---------------------------------------------------------------------------------------------
// TEscherSplitMenuRecord
// ---------------------------------------------------------------------------------------------
std::unique_ptr<TEscherSplitMenuRecord> TEscherSplitMenuRecord::CreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                               TEscherDwgCache* aDwgCache,
                                                                               TEscherContainerRecord* aParent) {
    static const uint8_t Colors[16] = {0x0D, 0x00, 0x00, 0x08, 0x0C, 0x00, 0x00, 0x08,
                                       0x17, 0x00, 0x00, 0x08, 0xF7, 0x00, 0x00, 0x10};
    auto Result = std::make_unique<TEscherSplitMenuRecord>(TEscherRecordHeader{0x0040, escher::SplitMenuColors, 16},
                                                           aDwgGroupCache, aDwgCache, aParent);
    Result->Data.assign(Colors, Colors + 16);
    Result->LoadedDataSize = 16;
    Result->AfterCreate();
    return Result;
}
