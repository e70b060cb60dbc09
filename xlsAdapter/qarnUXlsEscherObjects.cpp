// New objects on a sheet drawing: pictures, comment boxes and autofilter buttons, each one shape
// with its client data.
#include <algorithm>
#include "xlsAdapter/qarnUEscherGraphToBSE.h"
#include "xlsAdapter/qarnUXlsChart.h"
#include "xlsAdapter/qarnUXlsClientData.h"
#include "xlsAdapter/qarnUXlsEscher.h"
#include "xlsAdapter/qarnUXlsRowColEntries.h"

namespace {

// Shape types and flags of the shapes the engine adds (flags 0xA00: has an anchor and a type).
constexpr Word PictureSpPre = 0x04B2;
constexpr Word CommentSpPre = 0x0CA2;
constexpr Word AutoFilterSpPre = 0x0C92;
constexpr uint32_t AnchoredShapeFlags = 0xA00;
// A comment box neither moves nor resizes with the cells.
constexpr Word CommentAnchorFlag = 3;

TClientAnchor AnchorOf(Word Flag, const TImageProperties& P) {
    TClientAnchor A;
    A.Flag = Flag;
    A.Col1 = static_cast<Word>(P.Col1);
    A.Dx1 = static_cast<Word>(P.dx1);
    A.Row1 = static_cast<Word>(P.Row1);
    A.Dy1 = static_cast<Word>(P.dy1);
    A.Col2 = static_cast<Word>(P.Col2);
    A.Dx2 = static_cast<Word>(P.dx2);
    A.Row2 = static_cast<Word>(P.Row2);
    A.Dy2 = static_cast<Word>(P.dy2);
    return A;
}

Word Clamped(int Value, int Max) { return static_cast<Word>(std::clamp(Value, 0, Max)); }

// Properties with its cells and offsets inside the sheet.
TImageProperties InsideSheet(const TImageProperties& P) {
    TImageProperties Q = P;
    Q.Col1 = Clamped(P.Col1, MaxSheetCol);
    Q.dx1 = Clamped(P.dx1, 1023);
    Q.Row1 = Clamped(P.Row1, MaxSheetRow);
    Q.dy1 = Clamped(P.dy1, 255);
    Q.Col2 = Clamped(P.Col2, MaxSheetCol);
    Q.dx2 = Clamped(P.dx2, 1023);
    Q.Row2 = Clamped(P.Row2, MaxSheetRow);
    Q.dy2 = Clamped(P.dy2, 255);
    return Q;
}

}  // namespace

void TDrawing::AddImage(const ByteArray& Data, TXlsImgTypes DataType, const TImageProperties& Properties,
                        TVeskAnchorType Anchor, const IEscherSheetSizes* sSheet) {
    CheckEditable();
    ByteArray Picture = BlipDataOf(Data, DataType);
    if (Picture.empty()) {
        Picture = EmptyBitmap();
        DataType = xli_Bmp;
    }
    if (!FDgContainer || !FRecordCache.Anchor) CreateBasicDrawingInfo();
    if (!FRecordCache.Patriarch) throw Exception(ErrLoadingEscher);
    const String FileName = Properties.FileName;
    auto MakeProperties = [&](TEscherDwgGroupCache* Group, TEscherDwgCache* Dwg, TEscherContainerRecord* Parent) {
        return TEscherOPTRecord::CreateFromDataImg(Picture, DataType, FileName, Group, Dwg, Parent);
    };
    AddShape(PictureSpPre, AnchoredShapeFlags, MakeProperties, AnchorOf(AnchorFlagOf(Anchor), Properties),
             ZEzObj::CreateEmptyImg(FRecordCache.MaxObjId), nullptr, sSheet);
}

TEscherClientDataRecord* TDrawing::AddNewComment(const TImageProperties& Properties, Word CodePage,
                                                 const IEscherSheetSizes* sSheet) {
    CheckEditable();
    if (FDrawingGroup) FDrawingGroup->EnsureDwgGroup();
    auto Text = TTXO::CreateFromData();
    Text->SetCodePage(CodePage);
    return AddShape(CommentSpPre, AnchoredShapeFlags, &TEscherOPTRecord::CreateFromDataNote,
                    AnchorOf(CommentAnchorFlag, InsideSheet(Properties)), ZEzObj::CreateEmptyNote(FRecordCache.MaxObjId),
                    std::move(Text), sSheet);
}

void TDrawing::AddAutoFilter(int Row, int Col1, int Col2, const IEscherSheetSizes* sSheet) {
    CheckEditable();
    for (int Col = Col1; Col <= Col2; ++Col) AddAutoFilter(Row, Col, sSheet);
}

void TDrawing::AddAutoFilter(int Row, int Col, const IEscherSheetSizes* sSheet) {
    CheckEditable();
    if (FDrawingGroup) FDrawingGroup->EnsureDwgGroup();
    if (!FDgContainer || !FRecordCache.Anchor) CreateBasicDrawingInfo();
    TImageProperties Cells;
    Cells.Col1 = Col;
    Cells.Row1 = Row;
    Cells.Col2 = Col + 1;
    Cells.Row2 = Row + 1;
    AddShape(AutoFilterSpPre, AnchoredShapeFlags, &TEscherOPTRecord::CreateFromDataAutoFilter, AnchorOf(1, Cells),
             ZEzObj::CreateEmptyAutoFilter(FRecordCache.MaxObjId), nullptr, sSheet);
}

void TDrawing::RemoveAutoFilter() {
    CheckEditable();
    if (!FRecordCache.Obj) return;
    if (!FRecordCache.Patriarch) throw Exception(ErrLoadingEscher);
    for (int I = FRecordCache.Obj->Count() - 1; I >= 0; --I) {
        if (I >= FRecordCache.Obj->Count()) continue;
        TEscherClientDataRecord* R = FRecordCache.Obj->Items(I);
        auto* Obj = dynamic_cast<ZEzObj*>(R->ClientData());
        if (Obj && Obj->IsAutoFilter()) RemoveShape(R);
    }
}

bool TDrawing::HasEmbeddedCharts() const {
    if (!FRecordCache.Obj) return false;
    for (int I = 0; I < FRecordCache.Obj->Count(); ++I) {
        auto* Obj = dynamic_cast<const ZEzObj*>(FRecordCache.Obj->Items(I)->ClientData());
        if (Obj && Obj->HasChart()) return true;
    }
    return false;
}

void TDrawing::CheckRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                const TSheetInfo& SheetInfo) const {
    // The objects of a kept drawing cannot follow the sheet's own rows and columns.
    if (SheetInfo.InsSheet == SheetInfo.FormulaSheet) CheckEditable();
    if (!FRecordCache.Obj) return;
    for (int I = 0; I < FRecordCache.Obj->Count(); ++I)
        if (auto* Obj = dynamic_cast<const ZEzObj*>(FRecordCache.Obj->Items(I)->ClientData()); Obj && Obj->Chart())
            Obj->Chart()->CheckRowsAndCols(aRowPos, aRowCount, aColPos, aColCount, SheetInfo);
}

void TDrawing::ArrangeNameIndexes(const TNameIndexMap& Map) {
    if (!FRecordCache.Obj) return;
    for (int I = 0; I < FRecordCache.Obj->Count(); ++I)
        if (auto* Obj = dynamic_cast<const ZEzObj*>(FRecordCache.Obj->Items(I)->ClientData()); Obj && Obj->Chart())
            Obj->Chart()->ArrangeNameIndexes(Map);
}
