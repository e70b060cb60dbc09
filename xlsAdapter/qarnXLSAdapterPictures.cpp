// The access class: pictures of the active sheet and the per-row picture index.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnXLSAdapter.h"

int TXLSFile::GetPicturesCount(int Row) {
    (void)Row;
    TWorkSheet* W = ActiveWorkSheet();
    if (!W || !W->HasDrawing()) return 0;
    NotSupported(u"pictures");
}
String TXLSFile::GetPictureName(int, int) {
    if (ActiveWorkSheet()) NotSupported(u"pictures");
    return String();
}
void TXLSFile::BeginSheet() {
    TWorkSheet* W = ActiveWorkSheet();
    if (W && W->HasDrawing()) NotSupported(u"pictures");
}
void TXLSFile::AssignPicture(int, int, const ByteArray&, TXlsImgTypes) {
    if (ActiveWorkSheet()) NotSupported(u"pictures");
}
void TXLSFile::AssignPicture(int, int, const ByteArray&, TXlsImgTypes, const TImageProperties&, TVeskAnchorType) {
    if (ActiveWorkSheet()) NotSupported(u"pictures");
}
void TXLSFile::AssignPictureProperties(int, int, const TImageProperties&, TVeskAnchorType) {
    if (ActiveWorkSheet()) NotSupported(u"pictures");
}
void TXLSFile::GetPicture(int, int, TStream*, TXlsImgTypes&, TClientAnchor& Anchor) {
    Anchor = TClientAnchor();
    if (ActiveWorkSheet()) NotSupported(u"pictures");
}
void TXLSFile::DeleteImage(int) {
    if (ActiveWorkSheet()) NotSupported(u"pictures");
}
void TXLSFile::ClearImage(int) {
    if (ActiveWorkSheet()) NotSupported(u"pictures");
}
void TXLSFile::AddImage(const ByteArray&, TXlsImgTypes, const TImageProperties&, TVeskAnchorType) {
    if (ActiveWorkSheet()) NotSupported(u"pictures");
}
