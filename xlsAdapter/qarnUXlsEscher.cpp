// The drawing group and the sheet drawing: reading their trees from the workbook stream, writing
// them back, sizes, clearing and copying.
#include "xlsAdapter/qarnUXlsEscher.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUOle2Impl.h"

namespace {

const TRecordClassRegistration CarrierRegistrations[] = {
    {{recid::MsoDrawingGroup}, &CreateRecord<TDrawingGroupRecord>},
    {{recid::MsoDrawing}, &CreateRecord<TDrawingRecord>},
};

// True when the piece at aPos is used up and no CONTINUE piece follows it.
bool UsedUp(const TBaseRecord* Current, int Pos) { return Pos >= Current->DataSize() && !Current->Continue; }

// The root of a tree: a container of the expected id, made from the header at the start of First.
std::unique_ptr<TEscherContainerRecord> CreateRoot(const TBaseRecord*& Current, int& Pos, Word RootId,
                                                   TEscherDwgGroupCache* GroupCache, TEscherDwgCache* DwgCache) {
    const TEscherRecordHeader Header = ReadEscherHeader(Current, Pos);
    if (!TEscherRecord::IsContainer(Header.Pre) || Header.Id != RootId) throw Exception(ErrLoadingEscher);
    return std::make_unique<TEscherContainerRecord>(Header, GroupCache, DwgCache, nullptr);
}

// Lets Root read on from Current; a read that takes nothing and completes nothing is refused, so
// damaged data can never keep the reader going round.
void LoadStep(TEscherContainerRecord& Root, const TBaseRecord*& Current, int& Pos) {
    const TBaseRecord* Before = Current;
    const int BeforePos = Pos;
    const int32_t BeforeLoaded = Root.LoadedDataSize;
    Root.Load(Current, Pos);
    TClientDataClass Dummy = nullptr;
    if (Current == Before && Pos == BeforePos && Root.LoadedDataSize == BeforeLoaded && !Root.Loaded() &&
        !Root.WaitingClientData(Dummy))
        throw Exception(ErrExcelRecordsInvalid);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TDrawingGroup
// ---------------------------------------------------------------------------------------------
TDrawingGroup::TDrawingGroup() = default;

TDrawingGroup::~TDrawingGroup() {
    try {
        FDggContainer.reset();
    } catch (...) {
        // A record that fails while it is freed must not take the workbook's destruction down.
    }
}

void TDrawingGroup::Clear() {
    FDggContainer.reset();
    FRecordCache.BStore = nullptr;
    FRecordCache.Dgg = nullptr;
}

void TDrawingGroup::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader,
                                   std::unique_ptr<TBaseRecord> First) {
    if (FDggContainer) throw Exception(ErrExcelRecordsInvalid);
    std::unique_ptr<TBaseRecord> Owned = std::move(First);
    const TBaseRecord* Current = Owned.get();
    int Pos = 0;
    FDggContainer = CreateRoot(Current, Pos, escher::DggContainer, &FRecordCache, &FNoLists);
    while (!FDggContainer->Loaded()) {
        if (UsedUp(Current, Pos)) {
            if (RecordHeader.Id != recid::MsoDrawingGroup) throw Exception(ErrExcelRecordsInvalid);
            Owned = ReadRecordById(DataStream, RecordHeader);
            Current = Owned.get();
            Pos = 0;
        }
        LoadStep(*FDggContainer, Current, Pos);
    }
}

void TDrawingGroup::SaveToStream(TOle2File& DataStream) {
    if (FDggContainer) SaveEscherTree(*FDggContainer, DataStream, recid::MsoDrawingGroup);
}

int64_t TDrawingGroup::TotalSize() const {
    return FDggContainer ? EscherTreeTotalSize(*FDggContainer, recid::MsoDrawingGroup) : 0;
}

void TDrawingGroup::AddDwg() {
    if (FRecordCache.Dgg) FRecordCache.Dgg->AddDwg();
}

void TDrawingGroup::EnsureDwgGroup() {
    if (!FDggContainer)
        FDggContainer = std::make_unique<TEscherContainerRecord>(TEscherRecordHeader{0x000F, escher::DggContainer, 0},
                                                                 &FRecordCache, &FNoLists, nullptr);
    TEscherContainerRecord* Root = FDggContainer.get();
    TEscherRecordList& Children = Root->ContainedRecords();
    if (!Root->FindRec<TEscherDggRecord>())
        Children.Add(TEscherDggRecord::CreateFromData(&FRecordCache, &FNoLists, Root));
    if (!Root->FindRec<TEscherBStoreRecord>()) {
        auto Store = std::make_unique<TEscherBStoreRecord>(TEscherRecordHeader{0x002F, escher::BStoreContainer, 0},
                                                           &FRecordCache, &FNoLists, Root);
        Store->AfterCreate();
        Children.Add(std::move(Store));
    }
    if (!Root->FindRec<TEscherOPTRecord>())
        Children.Add(TEscherOPTRecord::GroupCreateFromData(&FRecordCache, &FNoLists, Root));
    if (!Root->FindRec<TEscherSplitMenuRecord>())
        Children.Add(TEscherSplitMenuRecord::CreateFromData(&FRecordCache, &FNoLists, Root));
}

// ---------------------------------------------------------------------------------------------
// TDrawing: reading, writing, sizes, copies
// ---------------------------------------------------------------------------------------------
TDrawing::TDrawing(TDrawingGroup* aDrawingGroup) : FDrawingGroup(aDrawingGroup) {}

TDrawing::~TDrawing() {
    FRecordCache.Destroying = true;
    try {
        FDgContainer.reset();
    } catch (...) {
        // Freeing never raises out of a destructor.
    }
}

void TDrawing::Clear() {
    FKeptUnread = false;
    FKeptRecords.clear();
    FDgContainer.reset();
    FRecordCache.Dg = nullptr;
    FRecordCache.Patriarch = nullptr;
    FRecordCache.Solver = nullptr;
}

void TDrawing::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                              TSST* SST) {
    if (!FDrawingGroup) throw EAssertionFailed(u"DrawingGroup can't be nil");
    if (FDgContainer) throw Exception(ErrExcelRecordsInvalid);
    FRecordCache.Reset();
    std::unique_ptr<TBaseRecord> Owned = std::move(First);
    const TBaseRecord* Current = Owned.get();
    int Pos = 0;
    FDgContainer = CreateRoot(Current, Pos, escher::DgContainer, FDrawingGroup->RecordCache(), &FRecordCache);
    for (;;) {
        TClientDataClass ClientType = nullptr;
        const bool Waiting = FDgContainer->WaitingClientData(ClientType);
        if (!Waiting) {
            if (FDgContainer->Loaded()) break;
            if (UsedUp(Current, Pos)) {
                if (RecordHeader.Id != recid::MsoDrawing) throw Exception(ErrExcelRecordsInvalid);
                Owned = ReadRecordById(DataStream, RecordHeader);
                Current = Owned.get();
                Pos = 0;
            }
            LoadStep(*FDgContainer, Current, Pos);
            continue;
        }
        // The newest atom waits for its client data: the records right after this one.
        if (!UsedUp(Current, Pos)) throw Exception(ErrExcelRecordsInvalid);
        if (!ClientType || !ClientType->Create || RecordHeader.Id != ClientType->ObjRecordId)
            throw Exception(ErrUnsupportedDrawing);
        std::unique_ptr<TBaseRecord> Start = ReadRecordById(DataStream, RecordHeader);
        std::unique_ptr<TBaseClientData> Data = ClientType->Create();
        Data->LoadFromStream(DataStream, RecordHeader, std::move(Start), SST);
        std::unique_ptr<TBaseRecord> Remaining = std::move(Data->RemainingData);
        FDgContainer->AssignClientData(std::move(Data));
        if (Remaining) {
            // Drawing data may go on in CONTINUE records after the client data.
            Owned = std::move(Remaining);
            Current = Owned.get();
            Pos = 0;
            LoadStep(*FDgContainer, Current, Pos);
        }
    }
    FRecordCache.Shape->Sort();
    if (FRecordCache.Solver) FRecordCache.Solver->FixPointers();
}

void TDrawing::SaveToStream(TOle2File& DataStream) {
    for (const auto& R : FKeptRecords) R->SaveToStream(DataStream);
    if (FDgContainer) SaveEscherTree(*FDgContainer, DataStream, recid::MsoDrawing);
}

int64_t TDrawing::TotalSize() const {
    int64_t Size = 0;
    for (const auto& R : FKeptRecords) Size += R->TotalSize();
    return Size + (FDgContainer ? EscherTreeTotalSize(*FDgContainer, recid::MsoDrawing) : 0);
}

namespace {

// The records a sheet's drawing block is made of; an embedded chart's substream (BOF to EOF)
// sits inside it as well. A record of a kind the engine does not know stays with the block too:
// taken out, it would no longer part the records around it, and the saved block would read
// differently.
bool IsDrawingBlockRecord(Word Id) {
    return Id == recid::MsoDrawing || Id == recid::Obj || Id == recid::Txo || Id == recid::Continue ||
           RecordClassById(Id) == &CreateRecord<TBaseRecord>;
}

}  // namespace

void TDrawing::KeepUnreadRecords(TOle2File& DataStream, TRecordHeader& RecordHeader, int64_t StartPos) {
    if (FDgContainer) DropTreeKeepingGroupClaims();
    FKeptUnread = true;
    DataStream.SeekTo(StartPos);
    ReadRawRecordHeader(DataStream, RecordHeader);
    int Depth = 0;   // chart substreams open
    while (Depth > 0 || IsDrawingBlockRecord(RecordHeader.Id) || RecordHeader.Id == recid::Bof) {
        const Word Id = RecordHeader.Id, Size = RecordHeader.Size;
        if (Id == recid::Bof) ++Depth;
        else if (Id == recid::Eof) --Depth;
        FKeptRecords.push_back(std::make_unique<TBaseRecord>(Id, Size, ReadRecordBody(DataStream, Id, Size)));
        ReadRawRecordHeader(DataStream, RecordHeader);
    }
}

void TDrawing::DropTreeKeepingGroupClaims() {
    // The records kept in its place still refer to the blips, the drawing id and the shape ids the
    // tree read: the drawing group must go on holding them, or saving would give them to others.
    FRecordCache.Destroying = true;
    FRecordCache.KeepingGroupClaims = true;
    FDgContainer.reset();
    FRecordCache.Destroying = false;
    FRecordCache.KeepingGroupClaims = false;
    FRecordCache.Reset();   // the records left the lists untouched: they go with them
    Clear();
}

void TDrawing::AddKeptRecord(std::unique_ptr<TBaseRecord> Record) { FKeptRecords.push_back(std::move(Record)); }

void TDrawing::CheckEditable() const {
    if (FKeptUnread) throw Exception(ErrUnsupportedDrawing);
}

void TDrawing::CopyFrom(const TDrawing& aDrawing, const IEscherSheetSizes* dSheet) {
    if (&aDrawing == this) return;
    aDrawing.CheckEditable();
    Clear();
    FRecordCache.MaxObjId = 0;
    if (aDrawing.FRecordCache.Anchor) FRecordCache.Reset();
    if (!aDrawing.FDgContainer) return;
    // The copy marks are bookkeeping of the source's records, not part of its content.
    TEscherContainerRecord& Source = *aDrawing.FDgContainer;
    Source.ClearCopiedTo();
    if (!FRecordCache.Anchor) FRecordCache.Reset();
    std::unique_ptr<TEscherRecord> Copy = TEscherRecord::CopyTo(&Source, &FRecordCache, 0, 0, dSheet);
    FDgContainer.reset(static_cast<TEscherContainerRecord*>(Copy.release()));
    FRecordCache.Shape->Sort();
    if (FRecordCache.Solver && aDrawing.FRecordCache.Solver)
        FRecordCache.Solver->CheckMax(aDrawing.FRecordCache.Solver->MaxRuleId);
    if (FDrawingGroup) FDrawingGroup->AddDwg();
}

void TDrawing::SaveObjectCoords(const IEscherSheetSizes* sSheet) {
    if (!FRecordCache.Patriarch || !FRecordCache.Anchor) return;
    for (int I = FRecordCache.Anchor->Count() - 1; I >= 0; --I) FRecordCache.Anchor->Items(I)->SaveObjectCoords(sSheet);
}

void TDrawing::RestoreObjectCoords(const IEscherSheetSizes* dSheet) {
    if (!FRecordCache.Patriarch || !FRecordCache.Anchor) return;
    for (int I = FRecordCache.Anchor->Count() - 1; I >= 0; --I)
        FRecordCache.Anchor->Items(I)->RestoreObjectCoords(dSheet);
}
