// The id-to-class table of the record reader.
//
// Ids without a registered class give a plain TBaseRecord, kept and written back unchanged.
// The classes of the engine's record units register themselves for their ids (see the header);
// the ids they take are, by unit:
//   cells and values      BLANK 0x0201, NUMBER 0x0203, BOOLERR 0x0205, RK 0x027E,
//                         MULRK 0x00BD, MULBLANK 0x00BE
//   text cells            LABEL 0x0204, RSTRING 0x00D6, LABELSST 0x00FD
//   formulas              FORMULA 0x0006, ARRAY 0x0221, TABLE 0x0236, SHRFMLA 0x04BC
//   names, references     NAME 0x0018, EXTERNSHEET 0x0017, EXTERNNAME 0x0023 and 0x0223,
//                         SUPBOOK 0x01AE
//   formats               FONT 0x0031, PALETTE 0x0092, XF 0x00E0, STYLE 0x0293, FORMAT 0x041E
//   conditional formats   CONDFMT 0x01B0, CF 0x01B1
//   hyperlinks            HLINK 0x01B8, HLINKTOOLTIP 0x0800
//   drawings, comments    NOTE 0x001C, MSODRAWINGGROUP 0x00EB, MSODRAWING 0x00EC
//   column information    COLINFO 0x007D
//   page breaks           VERTICALPAGEBREAKS 0x001A, HORIZONTALPAGEBREAKS 0x001B
//   setting records       PRECISION 0x000E, REFMODE 0x000F, HEADER 0x0014, FOOTER 0x0015,
//                         1904 0x0022, margins 0x0026 to 0x0029, PRINTGRIDLINES 0x002B,
//                         WINDOW1 0x003D, PLS 0x004D, DEFCOLWIDTH 0x0055, WSBOOL 0x0081,
//                         HCENTER 0x0083, VCENTER 0x0084, STANDARDWIDTH 0x0099,
//                         AUTOFILTERINFO 0x009D, SCL 0x00A0, SETUP 0x00A1, BOOKBOOL 0x00DA,
//                         DIMENSIONS 0x0200, ROW 0x0208, DEFAULTROWHEIGHT 0x0225, WINDOW2 0x023E
//   substream, objects    EOF 0x000A, PANE 0x0041, OBJ 0x005D, TEMPLATE 0x0060, GUTS 0x0080,
//                         BOUNDSHEET 0x0085, OBPROJ 0x00D3, MERGECELLS 0x00E5, SST 0x00FC,
//                         DVAL 0x01B2, TXO 0x01B6, CODENAME 0x01BA, BOF 0x0809
//   chart substreams      BEGIN 0x1033, END 0x1034, AI 0x1051
#include <array>
#include <atomic>
#include <mutex>
#include "xlsAdapter/qarnUXlsBaseRecords.h"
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
    if (aId == xlsr::Continue) return &CreateRecord<TContinueRecord>;
    if (aId == xlsr::String) return &CreateRecord<TStringRecord>;
    return nullptr;
}

// One slot per id, read without a lock (every record read looks its class up); changes are made
// under the lock. The table is filled by the registrations before any workbook is read.
struct TRecordClassTable {
    std::mutex Lock;
    std::array<std::atomic<TBaseRecordClass>, 0x10000> Classes{};

    TRecordClassTable() {
        for (Word Id : IgnoredIds) Classes[Id].store(DefaultClass(Id), std::memory_order_relaxed);
        Classes[xlsr::Continue].store(DefaultClass(xlsr::Continue), std::memory_order_relaxed);
        Classes[xlsr::String].store(DefaultClass(xlsr::String), std::memory_order_relaxed);
    }
};

TRecordClassTable& Table() {
    static TRecordClassTable Instance;
    return Instance;
}

}  // namespace

TBaseRecordClass RecordClassById(Word aId) {
    const TBaseRecordClass Class = Table().Classes[aId].load(std::memory_order_acquire);
    return Class ? Class : &CreateRecord<TBaseRecord>;
}

TBaseRecordClass RegisterRecordClass(Word aId, TBaseRecordClass aClass) {
    TRecordClassTable& T = Table();
    std::lock_guard<std::mutex> Guard(T.Lock);
    const TBaseRecordClass Previous = T.Classes[aId].load(std::memory_order_relaxed);
    if (!aClass) aClass = DefaultClass(aId);
    T.Classes[aId].store(aClass, std::memory_order_release);
    return Previous;
}

TRecordClassRegistration::TRecordClassRegistration(std::initializer_list<Word> aIds, TBaseRecordClass aClass)
    : FClass(aClass) {
    for (Word Id : aIds)
        if (FCount < MaxIds) FIds[FCount++] = Id;
    Register();
}

void TRecordClassRegistration::Register() const {
    for (size_t I = 0; I < FCount; ++I) RegisterRecordClass(FIds[I], FClass);
}
