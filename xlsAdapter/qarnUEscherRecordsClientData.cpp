// The atoms that own a shape's client data, the client data classes they wait for, and the solver
// container with the base of its rules.
#include <map>
#include "xlsAdapter/qarnUEscherRecords.h"
#include "xlsAdapter/qarnUXlsClientData.h"

// ---------------------------------------------------------------------------------------------
// Client data classes by atom
// ---------------------------------------------------------------------------------------------
namespace {

// The engine's own classes: objects after client data atoms, text objects after client text boxes.
std::map<Word, TClientDataClass>& ClientDataClasses() {
    static std::map<Word, TClientDataClass> Table{{escher::ClientData, &ZEzObj::ClassInfo},
                                                  {escher::ClientTextbox, &TTXO::ClassInfo}};
    return Table;
}

}  // namespace

TClientDataClass ClientDataClassFor(Word AtomId) {
    const auto& Table = ClientDataClasses();
    const auto It = Table.find(AtomId);
    return It == Table.end() ? nullptr : It->second;
}

TClientDataClass RegisterClientDataClass(Word AtomId, TClientDataClass aClass) {
    auto& Table = ClientDataClasses();
    const TClientDataClass Previous = ClientDataClassFor(AtomId);
    if (aClass) Table[AtomId] = aClass;
    else Table.erase(AtomId);
    return Previous;
}

// ---------------------------------------------------------------------------------------------
// TEscherClientDataRecord
// ---------------------------------------------------------------------------------------------
TEscherClientDataRecord::TEscherClientDataRecord(const TEscherRecordHeader& aEscherHeader,
                                                 TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                                 TEscherContainerRecord* aParent)
    : TEscherDataRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    if (DwgCache && DwgCache->Obj) DwgCache->Obj->Add(this);
}

TEscherClientDataRecord::~TEscherClientDataRecord() {
    if (DwgCache && !DwgCache->Destroying && DwgCache->Obj) DwgCache->Obj->Remove(this);
}

std::unique_ptr<TEscherClientDataRecord> TEscherClientDataRecord::CreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                                 TEscherDwgCache* aDwgCache,
                                                                                 TEscherContainerRecord* aParent) {
    auto Result = std::make_unique<TEscherClientDataRecord>(TEscherRecordHeader{0x0000, escher::ClientData, 0},
                                                            aDwgGroupCache, aDwgCache, aParent);
    Result->AfterCreate();
    return Result;
}

void TEscherClientDataRecord::AssignClientData(std::unique_ptr<TBaseClientData> aClientData) {
    FClientData = std::move(aClientData);
    if (FClientData && DwgCache && FClientData->Id() > DwgCache->MaxObjId) DwgCache->MaxObjId = FClientData->Id();
}

bool TEscherClientDataRecord::WaitingClientData(TClientDataClass& ClientType) const {
    ClientType = ClientDataClassFor(Id);
    return Loaded() && !FClientData;
}

Word TEscherClientDataRecord::ObjId() const { return FClientData ? FClientData->Id() : 0; }

void TEscherClientDataRecord::ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                                       const TSheetInfo& SheetInfo, bool Forced,
                                                       const IEscherSheetSizes* dSheet) {
    (void)Forced, (void)dSheet;
    if (FClientData) FClientData->ArrangeInsertRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TEscherClientDataRecord::ArrangeCopyRowsAndCols(int RowOfs, int ColOfs) {
    if (FClientData) FClientData->ArrangeCopyRowsAndCols(RowOfs, ColOfs);
}

std::unique_ptr<TEscherRecord> TEscherClientDataRecord::DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                                 const IEscherSheetSizes* dSheet) const {
    std::unique_ptr<TEscherRecord> Result = TEscherDataRecord::DoCopyTo(NewDwgCache, RowOfs, ColOfs, dSheet);
    auto& Copy = static_cast<TEscherClientDataRecord&>(*Result);
    if (FClientData) {
        Copy.FClientData = FClientData->CopyTo();
        // A copy inside the same drawing takes a new object id.
        if (Copy.FClientData && NewDwgCache && NewDwgCache == DwgCache) Copy.FClientData->ArrangeId(DwgCache->MaxObjId);
    }
    Copy.ArrangeCopyRowsAndCols(RowOfs, ColOfs);
    return Result;
}

std::unique_ptr<TEscherClientTextBoxRecord> TEscherClientTextBoxRecord::CreateFromData(
    TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent) {
    auto Result = std::make_unique<TEscherClientTextBoxRecord>(TEscherRecordHeader{0x0000, escher::ClientTextbox, 0},
                                                               aDwgGroupCache, aDwgCache, aParent);
    Result->AfterCreate();
    return Result;
}

// ---------------------------------------------------------------------------------------------
// TEscherSolverContainerRecord
// ---------------------------------------------------------------------------------------------
TEscherSolverContainerRecord::TEscherSolverContainerRecord(const TEscherRecordHeader& aEscherHeader,
                                                           TEscherDwgGroupCache* aDwgGroupCache,
                                                           TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent)
    : TEscherContainerRecord(aEscherHeader, aDwgGroupCache, aDwgCache, aParent) {
    if (DwgCache) {
        if (DwgCache->Solver) throw Exception(ErrEscherDuplicatedSolver);
        DwgCache->Solver = this;
    }
}

TEscherSolverContainerRecord::~TEscherSolverContainerRecord() {
    FContainedRecords->Clear();
    if (DwgCache && DwgCache->Solver == this) DwgCache->Solver = nullptr;
}

TRuleRecord* TEscherSolverContainerRecord::Rule(int Index) const {
    auto* Result = dynamic_cast<TRuleRecord*>(FContainedRecords->Items(Index));
    if (!Result) throw EInvalidCast(u"Invalid class typecast");
    return Result;
}

uint32_t TEscherSolverContainerRecord::IncMaxRuleId() {
    MaxRuleId += 2;
    return MaxRuleId;
}

void TEscherSolverContainerRecord::CheckMax(uint32_t aRuleId) {
    if (aRuleId > MaxRuleId) MaxRuleId = aRuleId;
}

void TEscherSolverContainerRecord::DeleteRef(TEscherSPRecord* Shape) {
    // Runs while a shape is freed, and raises nothing: every rule must let go of the shape, so
    // a child that is no rule (it points at no shape) is passed over, and a rule that raises is
    // kept, instead of stopping the walk.
    for (int I = FContainedRecords->Count() - 1; I >= 0; --I) {
        auto* R = dynamic_cast<TRuleRecord*>(FContainedRecords->Items(I));
        bool Goes = false;
        try {
            Goes = R && R->DeleteRef(Shape);
        } catch (const Exception&) {
        }
        if (Goes) FContainedRecords->Delete(I);
    }
}

void TEscherSolverContainerRecord::FixPointers() {
    for (int I = 0; I < FContainedRecords->Count(); ++I) Rule(I)->FixPointers();
}

void TEscherSolverContainerRecord::ArrangeCopyRowsAndCols(const IEscherSheetSizes* dSheet) {
    const int Count = FContainedRecords->Count();   // copies added meanwhile are not visited
    for (int I = 0; I < Count; ++I) Rule(I)->ArrangeCopyRowsAndCols(dSheet);
}

void TEscherSolverContainerRecord::SaveToStream(TOle2File& DataStream, TBreakList& BreakList) {
    Pre = static_cast<Word>((FContainedRecords->Count() << 4) | 0x000F);
    TEscherContainerRecord::SaveToStream(DataStream, BreakList);
}
