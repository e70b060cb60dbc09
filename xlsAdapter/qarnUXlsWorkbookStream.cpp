#include "xlsAdapter/qarnUXlsWorkbookStream.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

// BOF record ids of BIFF2, BIFF3, BIFF4 and BIFF5 to BIFF8.
constexpr Word BofIds[] = {0x0009, 0x0209, 0x0409, 0x0809};

bool IsBofId(Word Id) {
    for (Word B : BofIds)
        if (B == Id) return true;
    return false;
}

// Whether the selected stream starts with a BOF record whose version is BIFF8.
bool StartsWithBiff8Bof(TOle2File& DataStream) {
    if (DataStream.Length() < 6) return false;
    uint8_t Head[6];
    DataStream.ReadMem(Head, sizeof Head);
    return GetWord(Head, 0) == 0x0809 && GetWord(Head, 2) >= 2 && GetWord(Head, 4) == xlsbof::Biff8;
}

}  // namespace

String SelectWorkbookStream(TOle2File& DataStream) {
    for (const String& Name : {String(WorkbookStreamName), String(OlderWorkbookStreamName)}) {
        const String Found = DataStream.StreamName(Name);
        if (Found.empty()) continue;
        DataStream.SelectStream(Found);
        if (Name == OlderWorkbookStreamName) {
            // Older writers' workbooks are BIFF5 or earlier; only a BIFF8 one is read.
            if (!StartsWithBiff8Bof(DataStream)) throw Exception(ErrTemplateVersion);
            DataStream.SelectStream(Found);   // back to the start
        }
        return Found;
    }
    throw Exception(ErrFileInvalid, {DataStream.FileName()});
}

void RefuseNonCompoundFile(TStream& Stream, const String& FileName) {
    uint8_t Head[6] = {};
    const int64_t Got = Stream.Read(Head, sizeof Head);
    const Word Id = GetWord(Head, 0), Size = GetWord(Head, 2);
    const bool OlderBof = IsBofId(Id) && Size >= 4 && Size <= 20 && !(Id == recid::Bof && GetWord(Head, 4) == xlsbof::Biff8);
    if (Got == sizeof Head && OlderBof) throw Exception(ErrTemplateVersion);
    throw Exception(ErrFileInvalid, {FileName});
}
