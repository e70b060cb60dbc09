// Worksheets and their cell comments: new comments with their comment boxes, the notes linked to
// the boxes of the sheet drawing after reading and copying, and the code page their texts are read
// with.
#include <algorithm>
#include "xlsAdapter/qarnUEscherRecords.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsClientData.h"
#include "xlsAdapter/qarnUXlsEscher.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"

namespace {


}  // namespace

Word TWorkbookGlobals::CodePage() const {
    for (int I = 0; I < FMiscRecords.Count(); ++I) {
        const TBaseRecord* R = FMiscRecords.Items(I);
        if (R && R->Id == recid::CodePage && R->DataSize() >= 2) return R->ReadWord(0);
    }
    return 1200;
}

TNoteRecord* TWorkSheet::AddNewComment(int Row, int Col, const String& Txt, const TImageProperties& Properties) {
    const Word CodePage = FWorkbookGlobals ? FWorkbookGlobals->CodePage() : Word(1200);
    return FNotes.AddNewComment(Row, Col, Txt,
                                [&]() { return FDrawing->AddNewComment(Properties, CodePage, this); });
}

void TWorkSheet::LinkNotes() {
    const TEscherDwgCache& Cache = FDrawing->RecordCache();
    FNotes.FixDwgIds(&Cache);
    // Texts of 8-bit characters are read in the workbook's code page.
    if (!FWorkbookGlobals || !Cache.Obj) return;
    const Word CodePage = FWorkbookGlobals->CodePage();
    for (int I = 0; I < Cache.Obj->Count(); ++I)
        if (auto* Text = dynamic_cast<TTXO*>(Cache.Obj->Items(I)->ClientData())) Text->SetCodePage(CodePage);
}
