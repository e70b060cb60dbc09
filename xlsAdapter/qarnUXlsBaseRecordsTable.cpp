// The id-to-class table of the record reader.
//
// Ids without a registered class give a plain TBaseRecord, kept and written back unchanged.
// The classes of the engine's record units register themselves for their ids through their
// units' registration tables (see the header); the ids are named in qarnUXlsRecordIds.h.
#include "xlsAdapter/qarnUXlsBaseRecords.h"
#include "xlsAdapter/qarnUXlsClassTable.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"

namespace {

// The records the engine reads and drops: external cell caches, index records whose offsets a
// save would invalidate, the drawing selection, the recalculation id and chart font indexes.
constexpr Word IgnoredIds[] = {
    recid::Xct, recid::Crn, recid::DbCell, recid::MsoDrawingSelection, recid::ExtSST,
    recid::TabId, recid::RecalcId, recid::Index, recid::ChartFbi,
};

// The classes of this unit: the dropped records, CONTINUE and STRING; none for other ids.
TBaseRecordClass DefaultClass(Word aId) {
    for (Word Id : IgnoredIds)
        if (Id == aId) return &CreateRecord<TIgnoreRecord>;
    if (aId == recid::Continue) return &CreateRecord<TContinueRecord>;
    if (aId == recid::String) return &CreateRecord<TStringRecord>;
    return nullptr;
}

using TBiffClassTable = TRecordClassTable<TBaseRecordClass, 0x10000>;

// Filled by the registrations before any workbook is read; this unit's classes are its own.
TBiffClassTable& Table() {
    static constinit TBiffClassTable Instance;
    static const bool OwnClassesSet = [] {
        for (Word Id : IgnoredIds) Instance.SetOwn(Id, DefaultClass(Id));
        Instance.SetOwn(recid::Continue, DefaultClass(recid::Continue));
        Instance.SetOwn(recid::String, DefaultClass(recid::String));
        return true;
    }();
    (void)OwnClassesSet;
    return Instance;
}

}  // namespace

TBaseRecordClass RecordClassById(Word aId) {
    const TBaseRecordClass Class = Table().Find(aId);
    return Class ? Class : &CreateRecord<TBaseRecord>;
}

TBaseRecordClass RegisterRecordClass(Word aId, TBaseRecordClass aClass) { return Table().Register(aId, aClass); }

TRecordClassRegistration::TRecordClassRegistration(std::initializer_list<Word> aIds, TBaseRecordClass aClass)
    : FClass(aClass) {
    for (Word Id : aIds)
        if (FCount < MaxIds) FIds[FCount++] = Id;
    Register();
}

void TRecordClassRegistration::Register() const {
    for (size_t I = 0; I < FCount; ++I) RegisterRecordClass(FIds[I], FClass);
}
