// The access class: cell comments of the active sheet.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnXLSAdapter.h"

int TXLSFile::GetCommentsCount(int Row) {
    (void)Row;
    TWorkSheet* W = ActiveWorkSheet();
    if (!W || !W->HasNotes()) return 0;
    NotSupported(u"cell comments");
}
String TXLSFile::GetCommentText(int Row, int aPos) {
    (void)Row;
    (void)aPos;
    if (ActiveWorkSheet()) NotSupported(u"cell comments");
    return String();
}
int TXLSFile::GetCommentColumn(int Row, int aPos) {
    (void)Row;
    (void)aPos;
    if (ActiveWorkSheet()) NotSupported(u"cell comments");
    return 1;
}
String TXLSFile::GetCellComment(int Row, int Col) {
    (void)Row;
    (void)Col;
    TWorkSheet* W = ActiveWorkSheet();
    if (!W || !W->HasNotes()) return String();
    NotSupported(u"cell comments");
}
void TXLSFile::AssignComment(int, int, const String&) {
    if (ActiveWorkSheet()) NotSupported(u"cell comments");
}
void TXLSFile::SetCellComment(int, int, const String&, const TImageProperties&) {
    if (ActiveWorkSheet()) NotSupported(u"cell comments");
}
