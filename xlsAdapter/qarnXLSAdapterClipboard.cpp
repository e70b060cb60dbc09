// The access class: the clipboard. Copying puts a range of the active sheet on the clipboard as a
// "Biff8" workbook (a compound file whose "Workbook" stream holds the globals and that range of
// the sheet) and as tab-separated text; pasting takes the "Biff8" format first, plain text
// otherwise. The clipboard itself is the runtime's provider, which the desktop installs.
#include <memory>
#include "host/rtl/ClipboardProvider.h"
#include "host/rtl/Streams.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

constexpr const char16_t Biff8FormatName[] = u"Biff8";

TClipboardProvider& Clipboard() {
    TClipboardProvider* P = ClipboardProvider();
    if (!P) throw Exception(ErrNoClipboard);
    return *P;
}

// The fields of tab-separated text, row by row: fields in quotes may hold tabs, line breaks and
// doubled quotes; a line break at the very end ends the last row.
std::vector<std::vector<String>> SplitTabbedText(const String& Data) {
    std::vector<std::vector<String>> Rows(1);
    String Field;
    bool Quoted = false, FieldStarted = false;
    for (size_t I = 0; I < Data.size(); ++I) {
        const char16_t C = Data[I];
        if (Quoted) {
            if (C == u'"' && I + 1 < Data.size() && Data[I + 1] == u'"') {
                Field += u'"';
                ++I;
            } else if (C == u'"') {
                Quoted = false;
            } else {
                Field += C;
            }
        } else if (C == u'"' && !FieldStarted) {
            Quoted = true;
            FieldStarted = true;
        } else if (C == u'\t') {
            Rows.back().push_back(Field);
            Field.clear();
            FieldStarted = false;
        } else if (C == u'\r' || C == u'\n') {
            if (C == u'\r' && I + 1 < Data.size() && Data[I + 1] == u'\n') ++I;
            Rows.back().push_back(Field);
            Field.clear();
            FieldStarted = false;
            Rows.emplace_back();
        } else {
            Field += C;
            FieldStarted = true;
        }
    }
    if (FieldStarted || !Rows.back().empty()) Rows.back().push_back(Field);
    if (Rows.back().empty()) Rows.pop_back();
    return Rows;
}

}  // namespace

void TXLSFile::CopyToClipboard() {
    TXlsCellRange Range;
    Range.Left = 1;
    Range.Top = 1;
    Range.Right = MaxCol();
    Range.Bottom = MaxRow();
    CopyToClipboard(Range);
}

void TXLSFile::CopyToClipboard(const TXlsCellRange& Range) {
    TClipboardProvider& Board = Clipboard();
    // Only worksheets have cells: another kind of sheet leaves the clipboard as it is.
    if (!ActiveWorkSheet()) return;
    String Text;
    TMemoryStream Xls;
    CopyToClipboardFormat(Range, &Text, &Xls);
    // Both formats are made before the clipboard changes.
    const unsigned Biff8 = Board.RegisterFormat(Biff8FormatName);
    Board.Clear();
    Board.SetBytes(Biff8, Xls.Bytes());
    Board.SetText(Text);
}

void TXLSFile::CopyToClipboardFormat(const TXlsCellRange& Range, String* textString, TStream* xlsStream) {
    if (textString) textString->clear();
    if (!ActiveWorkSheet()) return;
    if (textString) *textString = RangeAsText(Range, u'\t');
    if (!xlsStream) return;
    // The globals and the range of the sheet, in a compound file made from the empty workbook.
    TXlsCellRange Cells;
    Cells.Left = std::max(Range.Left - 1, 0);
    Cells.Top = std::max(Range.Top - 1, 0);
    Cells.Right = std::max(Range.Right - 1, Cells.Left);
    Cells.Bottom = std::max(Range.Bottom - 1, Cells.Top);
    const ByteArray Empty = FindRCDataResource(EmptyWorkbookResourceName);
    TBytesStream Source(Empty);
    TMemoryStream Buffer;
    TOle2File DataStream(&Source);
    DataStream.PrepareForWrite(&Buffer, WorkbookStreamName, {});
    Book().SaveRangeToStream(DataStream, ActiveIndex(), Cells, false);
    DataStream.Close();
    xlsStream->WriteBuffer(Buffer.Memory(), Buffer.Size());
}

void TXLSFile::PasteFromClipboard(int Row, int Col) {
    TClipboardProvider& Board = Clipboard();
    const unsigned Biff8 = Board.RegisterFormat(Biff8FormatName);
    if (Board.HasFormat(Biff8)) {
        // The provider hands a copy of the bytes and has closed the clipboard again.
        TBytesStream Stream(Board.GetBytes(Biff8));
        PasteFromXlsClipboardFormat(Row, Col, &Stream);
    } else if (Board.HasText()) {
        PasteFromTextClipboardFormat(Row, Col, Board.GetText());
    }
}

void TXLSFile::PasteFromXlsClipboardFormat(int Row, int Col, TStream* Stream) {
    TWorkSheet* Target = ActiveWorkSheet();
    if (!Target) return;
    // A block that does not load fails with the loading messages; the temporary file goes with
    // this function's frame.
    auto Source = std::make_unique<TXLSFile>(nullptr);
    Source->Connect();
    Source->LoadFromStream(Stream);
    TWorkbook& SourceBook = *Source->GetTWorkbook();
    if (SourceBook.Sheets().Count() == 0 || !SourceBook.IsWorksheet(0)) return;
    const TWorkSheet& Sheet = SourceBook.WorkSheets(0);
    const TCellList& Cells = Sheet.Cells().CellList();
    const int R0 = static_cast<int>(Sheet.OriginalDimensions.FirstRow);
    const int R1 = static_cast<int>(Sheet.OriginalDimensions.LastRow);
    const int C0 = Sheet.OriginalDimensions.FirstCol;
    const int C1 = Sheet.OriginalDimensions.LastCol;
    IsFileModified = true;
    const bool Is1904 = GetOptions1904Dates();
    for (int R = R0; R < R1; ++R) {
        for (int C = C0; C < C1; ++C) {
            TXlsCellValue V;
            TRTFRunList Runs;
            Cells.GetValueX2(R, C, V, Runs);
            // The format goes through its description, so that it takes the target's own fonts
            // and number formats; an empty position takes the format the source shows there.
            const int SourceXF = V.XF >= 0 ? V.XF : Cells.DefaultXF(R, C);
            V.XF = AddFormat(Source->GetFormatList(SourceXF));
            for (TRTFRun& Run : Runs) Run.FontIndex = static_cast<Word>(AddFont(Source->GetFontList(Run.FontIndex)));
            Target->Cells().CellList().SetValueX2(Row - 1 + R - R0, Col - 1 + C - C0, V, Runs, Is1904);
        }
    }
}

void TXLSFile::PasteFromTextClipboardFormat(int Row, int Col, const String& Data) {
    if (!ActiveWorkSheet()) return;
    const std::vector<std::vector<String>> Rows = SplitTabbedText(Data);
    for (size_t R = 0; R < Rows.size(); ++R)
        for (size_t C = 0; C < Rows[R].size(); ++C) {
            const int TargetRow = Row + static_cast<int>(R), TargetCol = Col + static_cast<int>(C);
            if (Rows[R][C].empty()) SetCellValue(TargetRow, TargetCol, Variant());
            else SetCellString(TargetRow, TargetCol, Rows[R][C], String(), String());
        }
    IsFileModified = true;
}
