// Worksheets and their drawing: the sizes the drawing measures anchors with, and the picture
// operations, which the sheet hands to its drawing together with itself.
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"

int TWorkSheet::GetColWidth(int Col, bool HiddenIsZero) const {
    return FColumns.GetColWidth(Col, FDefColWidth, HiddenIsZero);
}

int TWorkSheet::GetRowHeight(int Row, bool HiddenIsZero) const {
    const TRowRecord* R = FCells->RowList().Row(Row);
    if (!R) return FDefRowHeight;
    if (HiddenIsZero && R->IsHidden()) return 0;
    return R->Height();
}

void TWorkSheet::RestoreObjectCoords() { FDrawing->RestoreObjectCoords(this); }

void TWorkSheet::AddImage(const ByteArray& Data, TXlsImgTypes DataType, const TImageProperties& Properties,
                          TVeskAnchorType Anchor) {
    FDrawing->AddImage(Data, DataType, Properties, Anchor, this);
}

void TWorkSheet::ClearImage(int Index) { FDrawing->ClearImage(Index); }
void TWorkSheet::DeleteImage(int Index) { FDrawing->DeleteImage(Index); }

void TWorkSheet::AssignDrawing(int Index, const ByteArray& Data, TXlsImgTypes DataType) {
    FDrawing->AssignDrawing(Index, Data, DataType);
}

void TWorkSheet::GetDrawingFromStream(int Index, TStream& Data, TXlsImgTypes& DataType) const {
    FDrawing->GetDrawingFromStream(Index, Data, DataType);
}

int TWorkSheet::DrawingCount() const { return FDrawing->DrawingCount(); }
int TWorkSheet::GetDrawingRow(int Index) const { return FDrawing->GetDrawingRow(Index); }
String TWorkSheet::GetDrawingName(int Index) const { return FDrawing->GetDrawingName(Index); }
TClientAnchor TWorkSheet::GetAnchor(int Index) const { return FDrawing->GetAnchor(Index); }
void TWorkSheet::SetAnchor(int Index, const TClientAnchor& Anchor) { FDrawing->SetAnchor(Index, Anchor, this); }
