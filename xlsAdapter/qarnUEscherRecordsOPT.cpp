// Shape properties: the property table of a shape, its picture references into the blip store and
// its name; the tables of the shapes the engine creates.
#include "xlsAdapter/qarnUEscherGraphToBSE.h"
#include "xlsAdapter/qarnUEscherRecords.h"

namespace {

[[noreturn]] void RaiseLoadingEscher() { throw Exception(ErrLoadingEscher); }
[[noreturn]] void RaiseProcessingEscher() { throw Exception(ErrProcessingEscher); }

constexpr Word PropBlipFlag = 0x4000;
constexpr Word PropComplexFlag = 0x8000;
constexpr Word PropIdMask = 0x3FFF;
constexpr Word PropShapeName = 0x0380;

TEscherBStoreRecord* BStoreOf(TEscherDwgGroupCache* aDwgGroupCache) {
    TEscherBStoreRecord* Result = aDwgGroupCache ? aDwgGroupCache->BStore : nullptr;
    if (!Result) throw EAssertionFailed(u"BStore can't be nil");
    return Result;
}

}  // namespace

TEscherOPTRecord::TEscherOPTRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                   TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    if (auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(aParent)) Sp->Opt = this;
}

TEscherOPTRecord::~TEscherOPTRecord() {
    if (DwgCache && !DwgCache->Destroying) {
        std::vector<TEscherBSERecord*> Entries;
        Entries.swap(BlipPtr);
        for (TEscherBSERecord* Entry : Entries) DropEntry(Entry);
        if (DwgCache->Blip) DwgCache->Blip->Remove(this);
    }
    if (auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(FParent); Sp && Sp->Opt == this) Sp->Opt = nullptr;
}

void TEscherOPTRecord::UseEntry(TEscherBSERecord* Entry, bool CountReference) {
    if (CountReference) Entry->AddRef();
    ++Entry->FUsers;
}

void TEscherOPTRecord::DropEntry(TEscherBSERecord* Entry) {
    --Entry->FUsers;
    Entry->Release();   // may free the entry
}

void TEscherOPTRecord::AfterCreate() {
    if (!DwgCache || !DwgCache->Blip) return;
    const int Count = Instance();
    int64_t ComplexOffset = 6 * int64_t(Count);
    for (int I = 0; I < Count; ++I) {
        if (TotalDataSize < 6 * I + 6) RaiseLoadingEscher();
        const Word Prop = DataWord(6 * I);
        const uint32_t Value = DataCardinal(6 * I + 2);
        const bool Complex = (Prop & PropComplexFlag) != 0;
        if ((Prop & PropBlipFlag) && !Complex) {
            // A 1-based position in the blip store; without a store, no position is in it.
            const int Position = static_cast<int>(std::min<uint32_t>(Value, INT32_MAX));
            TEscherBStoreRecord* Store = DwgGroupCache ? DwgGroupCache->BStore : nullptr;
            if (!Store) throw EListError(u"List index out of bounds (%d)", {Position - 1});
            TEscherBSERecord* Entry = Store->Entry(Position);
            UseEntry(Entry, false);
            BlipPtr.push_back(Entry);
            BlipPos.push_back(6 * I + 2);
            if (BlipPtr.size() == 1) DwgCache->Blip->Add(this);
        }
        if (Complex && (Prop & PropIdMask) == PropShapeName) {
            // A UTF-16 text with a terminating zero, among the complex data.
            if (ComplexOffset + Value > TotalDataSize) RaiseLoadingEscher();
            const int64_t Chars = Value / 2 >= 1 ? Value / 2 - 1 : 0;
            FShapeName.resize(static_cast<size_t>(Chars));
            for (int64_t C = 0; C < Chars; ++C)
                FShapeName[static_cast<size_t>(C)] = static_cast<char16_t>(DataWord(static_cast<int>(ComplexOffset + 2 * C)));
        }
        if (Complex) ComplexOffset += Value;
    }
}

void TEscherOPTRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList) {
    if (BlipPtr.size() != BlipPos.size()) throw EAssertionFailed(ErrLogicalError);
    for (size_t I = 0; I < BlipPtr.size(); ++I) SetDataCardinal(BlipPos[I], BlipPtr[I]->BStorePos);
    TEscherDataRecord::SaveToStream(DataStream, BreakList);
}

std::unique_ptr<TEscherRecord> TEscherOPTRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                          const IEscherSheetSizes* dSheet) const {
    std::unique_ptr<TEscherRecord> Result = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& Copy = static_cast<TEscherOPTRecord&>(*Result);
    for (TEscherBSERecord* Entry : BlipPtr) Copy.UseEntry(Entry, true);
    Copy.BlipPtr = BlipPtr;
    Copy.BlipPos = BlipPos;
    Copy.FShapeName = FShapeName;
    if (DwgCache && DwgCache->Blip && !BlipPtr.empty() && NewDwgCache && NewDwgCache->Blip)
        NewDwgCache->Blip->Add(&Copy);
    if (auto* Sp = dynamic_cast<TEscherSpContainerRecord*>(Copy.FParent)) Sp->Opt = &Copy;
    return Result;
}

// ---------------------------------------------------------------------------------------------
// New property tables
// ---------------------------------------------------------------------------------------------
std::unique_ptr<TEscherOPTRecord> TEscherOPTRecord::CreateFromTable(Word aPre, const uint8_t* Body, int BodySize,
                                                                    TEscherDwgGroupCache* aDwgGroupCache,
                                                                    TEscherDwgCache* aDwgCache,
                                                                    TEscherContainerRecord* aParent) {
    auto Result = std::make_unique<TEscherOPTRecord>(TEscherRecordHeader{aPre, escher::Opt, BodySize}, aDwgGroupCache,
                                                     aDwgCache, aParent);
    Result->Data.assign(Body, Body + BodySize);
    Result->LoadedDataSize = BodySize;
    Result->AfterCreate();
    return Result;
}

int TEscherOPTRecord::FindOrInsertBlip(const ByteArray& Data, TXlsImgTypes DataType,
                                       TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache) {
    TEscherBStoreRecord* Store = BStoreOf(aDwgGroupCache);
    std::unique_ptr<TEscherBSERecord> Entry = ConvertGraphicToBSE(Data, DataType, aDwgGroupCache, aDwgCache);
    int Index = 0;
    if (!Store->ContainedRecords().Find(Entry.get(), Index)) Store->ContainedRecords().Insert(Index, std::move(Entry));
    return Index;
}

std::unique_ptr<TEscherOPTRecord> TEscherOPTRecord::CreateFromDataImg(const ByteArray& aPict, TXlsImgTypes aPicType,
                                                                      const String& PicName,
                                                                      TEscherDwgGroupCache* aDwgGroupCache,
                                                                      TEscherDwgCache* aDwgCache,
                                                                      TEscherContainerRecord* aParent) {
    const int Position = FindOrInsertBlip(aPict, aPicType, aDwgGroupCache, aDwgCache);
    TEscherBSERecord* Entry = aDwgGroupCache->BStore->Entry(Position + 1);
    Entry->AddRef();

    const int NameBytes = 2 * static_cast<int>(PicName.size());
    std::vector<uint8_t> Body(static_cast<size_t>(26 + NameBytes), 0);
    const uint32_t Table[4][2] = {{0x4104, static_cast<uint32_t>(Position + 1)},
                                  {0xC105, static_cast<uint32_t>(NameBytes + 2)},
                                  {0x01BF, 0x10000},
                                  {0x03BF, 0x80000}};
    for (int I = 0; I < 4; ++I) {
        SetWord(Body.data(), 6 * I, Table[I][0]);
        SetCardinal(Body.data(), 6 * I + 2, Table[I][1]);
    }
    for (size_t C = 0; C < PicName.size(); ++C) SetWord(Body.data(), 24 + 2 * static_cast<int64_t>(C), PicName[C]);
    try {
        return CreateFromTable(0x0043, Body.data(), static_cast<int>(Body.size()), aDwgGroupCache, aDwgCache, aParent);
    } catch (...) {
        Entry->Release();
        throw;
    }
}

std::unique_ptr<TEscherOPTRecord> TEscherOPTRecord::GroupCreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                        TEscherDwgCache* aDwgCache,
                                                                        TEscherContainerRecord* aParent) {
    static const uint8_t Body[] = {0xBF, 0x00, 0x08, 0x00, 0x08, 0x00, 0x81, 0x01, 0x09,
                                   0x00, 0x00, 0x08, 0xC0, 0x01, 0x40, 0x00, 0x00, 0x08};
    return CreateFromTable(0x0033, Body, sizeof(Body), aDwgGroupCache, aDwgCache, aParent);
}

std::unique_ptr<TEscherOPTRecord> TEscherOPTRecord::CreateFromDataNote(TEscherDwgGroupCache* aDwgGroupCache,
                                                                       TEscherDwgCache* aDwgCache,
                                                                       TEscherContainerRecord* aParent) {
    static const uint8_t Body[] = {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x08, 0x00, 0x08, 0x00,
                                   0x58, 0x01, 0x00, 0x00, 0x00, 0x00, 0x81, 0x01, 0x50, 0x00, 0x00, 0x08,
                                   0x83, 0x01, 0x50, 0x00, 0x00, 0x08, 0xBF, 0x01, 0x10, 0x00, 0x11, 0x00,
                                   0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x02, 0x03, 0x00, 0x03, 0x00,
                                   0xBF, 0x03, 0x02, 0x00, 0x0A, 0x00};
    return CreateFromTable(0x0093, Body, sizeof(Body), aDwgGroupCache, aDwgCache, aParent);
}

std::unique_ptr<TEscherOPTRecord> TEscherOPTRecord::CreateFromDataAutoFilter(TEscherDwgGroupCache* aDwgGroupCache,
                                                                             TEscherDwgCache* aDwgCache,
                                                                             TEscherContainerRecord* aParent) {
    static const uint8_t Body[] = {0x7F, 0x00, 0x04, 0x01, 0x04, 0x01, 0xBF, 0x00, 0x08, 0x00, 0x08, 0x00,
                                   0xFF, 0x01, 0x00, 0x00, 0x08, 0x00, 0xBF, 0x03, 0x00, 0x00, 0x02, 0x00};
    return CreateFromTable(0x0043, Body, sizeof(Body), aDwgGroupCache, aDwgCache, aParent);
}

// ---------------------------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------------------------
void TEscherOPTRecord::ChangeRef(TEscherBSERecord* aBSE) {
    if (BlipPtr.size() != 1 || !aBSE) RaiseProcessingEscher();
    TEscherBSERecord* Current = BlipPtr[0];
    if (aBSE == Current) return;
    UseEntry(aBSE, true);
    BlipPtr[0] = aBSE;
    DropEntry(Current);
}

void TEscherOPTRecord::ReplaceImg(const ByteArray& Data, TXlsImgTypes DataType) {
    TEscherBStoreRecord* Store = BStoreOf(DwgGroupCache);
    // Checked before the store changes, so that a refusal leaves no unused entry behind.
    if (BlipPtr.size() != 1) RaiseProcessingEscher();
    const int Position = FindOrInsertBlip(Data, DataType, DwgGroupCache, DwgCache);
    ChangeRef(Store->Entry(Position + 1));
}

void TEscherOPTRecord::GetImageFromStream(TStream& Data, TXlsImgTypes& DataType) const {
    if (BlipPtr.size() != 1) RaiseProcessingEscher();
    BlipPtr[0]->SaveGraphicToStream(Data, DataType);
}

TEscherClientAnchorRecord* TEscherOPTRecord::RootAnchor() {
    if (!Patriarch()) return nullptr;
    auto* Shape = dynamic_cast<TEscherSpContainerRecord*>(FindRoot());
    return Shape ? Shape->ClientAnchor : nullptr;
}

int TEscherOPTRecord::Row() {
    TEscherClientAnchorRecord* A = RootAnchor();
    return A ? A->Row() : 0;
}

int TEscherOPTRecord::Col() {
    TEscherClientAnchorRecord* A = RootAnchor();
    return A ? A->Col() : 0;
}

TClientAnchor TEscherOPTRecord::GetAnchor() {
    TEscherClientAnchorRecord* A = RootAnchor();
    return A ? A->GetAnchor() : TClientAnchor{};
}

void TEscherOPTRecord::SetAnchor(const TClientAnchor& aAnchor, const IEscherSheetSizes* sSheet) {
    if (TEscherClientAnchorRecord* A = RootAnchor()) A->SetAnchor(aAnchor, sSheet);
}
