// The access class: cell comments of the active sheet. Rows and columns count from 1 here and
// from 0 in the sheet; positions inside a row count from 0, in column order. A row without notes
// reads as having none, whether or not the notes list holds an (empty) entry for it.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsNotes.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

// The note at position aPos of a row's notes; the list's index error outside them.
TNoteRecord* NoteAt(const TNoteRecordList* Row, int aPos) {
    if (!Row) throw EListError(u"List index out of bounds (%d)", {aPos});
    return Row->Items(aPos);
}

}  // namespace

int TXLSFile::GetCommentsCount(int Row) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return 0;
    const TNoteRecordList* L = W->Notes().FindRow(Row - 1);
    return L ? L->Count() : 0;
}

String TXLSFile::GetCommentText(int Row, int aPos) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return String();
    const TNoteRecordList* L = W->Notes().FindRow(Row - 1);
    return L && L->Count() > 0 ? NoteAt(L, aPos)->Text() : String();
}

int TXLSFile::GetCommentColumn(int Row, int aPos) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return 1;
    const TNoteRecordList* L = W->Notes().FindRow(Row - 1);
    return L && L->Count() > 0 ? NoteAt(L, aPos)->Column() + 1 : 1;
}

String TXLSFile::GetCellComment(int Row, int Col) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return String();
    int Index = 0;
    const TNoteRecord* N = W->Notes().Find(Row - 1, Col - 1, Index);
    return N ? N->Text() : String();
}

void TXLSFile::AssignComment(int Row, int aPos, const String& Comment) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    TNoteRecordList* L = W->Notes().FindRow(Row - 1);
    TNoteRecord* N = NoteAt(L, aPos);
    if (Comment.empty()) L->Delete(aPos);   // the comment box goes with the note
    else N->SetText(Comment);
}

void TXLSFile::SetCellComment(int Row, int Col, const String& Value, const TImageProperties& Properties) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    int Index = 0;
    TNoteRecord* N = W->Notes().Find(Row - 1, Col - 1, Index);
    if (!Value.empty()) {
        if (N) {
            N->SetText(Value);
            return;
        }
        TImageProperties Box = Properties;
        --Box.Col1;
        --Box.Row1;
        --Box.Col2;
        --Box.Row2;
        W->AddNewComment(Row - 1, Col - 1, Value, Box);
    } else if (N) {
        W->Notes().FindRow(Row - 1)->Delete(Index);
    }
}
