// Worksheets and their cell comments: new comments with their comment boxes, the notes linked to
// the boxes of the sheet drawing after reading and copying, and the code page their texts are read
// with.
#include <algorithm>
#include "xlsAdapter/qarnUEscherRecords.h"
#include "xlsAdapter/qarnUXlsClientData.h"
#include "xlsAdapter/qarnUXlsEscher.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"

namespace {

constexpr Word CodePageId = 0x0042;
// The comment box: a text box shape (type 202, version 2) with an anchor and a shape type.
constexpr Word CommentBoxPre = 0x0CA2;
constexpr uint32_t CommentBoxFlags = 0x0A00;
// A comment box neither moves nor resizes with the cells.
constexpr Word CommentBoxAnchorFlag = 3;

Word Clamped(int Value, int Max) { return static_cast<Word>(std::clamp(Value, 0, Max)); }

}  // namespace

Word TWorkbookGlobals::CodePage() const {
    for (int I = 0; I < FMiscRecords.Count(); ++I) {
        const TBaseRecord* R = FMiscRecords.Items(I);
        if (R && R->Id == CodePageId && R->DataSize >= 2) return GetWord(R->Data.get(), 0);
    }
    return 1200;
}

TNoteRecord* TWorkSheet::AddNewComment(int Row, int Col, const String& Txt, const TImageProperties& Properties) {
    return FNotes.AddNewComment(Row, Col, Txt, [&]() -> TEscherClientDataRecord* {
        TDrawingGroup* Group = FDrawing->DrawingGroup();
        if (Group) Group->EnsureDwgGroup();
        // The box's corners: cells and offsets inside the sheet (a caller's negative cell is the
        // first one).
        TClientAnchor Anchor;
        Anchor.Flag = CommentBoxAnchorFlag;
        Anchor.Col1 = Clamped(Properties.Col1, MaxSheetCol);
        Anchor.Dx1 = Clamped(Properties.dx1, 1023);
        Anchor.Row1 = Clamped(Properties.Row1, MaxSheetRow);
        Anchor.Dy1 = Clamped(Properties.dy1, 255);
        Anchor.Col2 = Clamped(Properties.Col2, MaxSheetCol);
        Anchor.Dx2 = Clamped(Properties.dx2, 1023);
        Anchor.Row2 = Clamped(Properties.Row2, MaxSheetRow);
        Anchor.Dy2 = Clamped(Properties.dy2, 255);
        auto Text = TTXO::CreateFromData();
        if (FWorkbookGlobals) Text->SetCodePage(FWorkbookGlobals->CodePage());
        return FDrawing->AddShape(CommentBoxPre, CommentBoxFlags, &TEscherOPTRecord::CreateFromDataNote, Anchor,
                                  ZEzObj::CreateEmptyNote(FDrawing->RecordCache().MaxObjId), std::move(Text), this);
    });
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
