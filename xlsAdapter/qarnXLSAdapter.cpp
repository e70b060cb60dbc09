// The access class: adapter, life cycle, opening, saving and the sheets of the workbook.
#include "xlsAdapter/qarnXLSAdapter.h"
#include "host/rtl/FileUtils.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include "xlsAdapter/qarnUXlsWorkbookStream.h"

// ---------------------------------------------------------------------------------------------
// TXLSAdapter
// ---------------------------------------------------------------------------------------------
TXLSAdapter::TXLSAdapter(TComponent* AOwner) : TExcelAdapter(AOwner) {}

TExcelFile* TXLSAdapter::GetWorkbook() { return new TXLSFile(this, FAllowOverwritingFiles); }

void TXLSAdapter::SetTemplateStore(TXlsBaseTemplateStore* Value) {
    if (FTemplateStore == Value) return;
    if (FTemplateStore) FTemplateStore->RemoveFreeNotification(this);
    FTemplateStore = Value;
    if (FTemplateStore) FTemplateStore->FreeNotification(this);
}

void TXLSAdapter::Notification(TComponent* AComponent, TOperation Operation) {
    TExcelAdapter::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FTemplateStore) FTemplateStore = nullptr;
}

// ---------------------------------------------------------------------------------------------
// TXLSFile: life cycle
// ---------------------------------------------------------------------------------------------
TXLSFile::TXLSFile(TXLSAdapter* aAdapter) : TXLSFile(aAdapter, false) {}

TXLSFile::TXLSFile(TXLSAdapter* aAdapter, bool aAllowOverwritingFiles)
    : AllowOverwritingFiles(aAllowOverwritingFiles), FAdapter(aAdapter) {}

TXLSFile::~TXLSFile() = default;

TWorkbook& TXLSFile::Book() const {
    if (!FWorkbook) throw Exception(ErrNotConnected);
    return *FWorkbook;
}

int TXLSFile::ActiveIndex() const {
    const int Count = Book().Sheets().Count();
    if (FActiveSheet < 1 || FActiveSheet > Count) throw Exception(ErrNoSuchSheet, {FActiveSheet, 1, Count});
    return FActiveSheet - 1;
}

TWorkSheet* TXLSFile::ActiveWorkSheet() const {
    TSheet* S = Book().Sheets().Items(ActiveIndex());
    return S ? S->AsWorkSheet() : nullptr;
}

void TXLSFile::Connect() { FWorkbook = std::make_unique<TWorkbook>(); }

void TXLSFile::Disconnect() { FWorkbook.reset(); }

void TXLSFile::OpenFileAndOrSearch(const TFileName& FileName, bool Search) {
    if (FAdapter && FAdapter->TemplateStore()) {
        const ByteArray Bytes = FAdapter->TemplateStore()->StoredFile(FileName);
        TBytesStream Stream(Bytes);
        LoadNamedStream(&Stream, FileName);
        return;
    }
    String Path = FileName;
    if (Search && FAdapter) Path = SearchFileOnPath(FAdapter->BasePathToOpen, FileName);
    TFileStream Stream(Path, fmOpenRead | fmShareDenyNone);
    LoadNamedStream(&Stream, Path);
}

void TXLSFile::LoadFromStream(TStream* Stream) { LoadNamedStream(Stream, String()); }

void TXLSFile::LoadNamedStream(TStream* Stream, const String& FileName) {
    Book();   // needs Connect
    // The file loads into a model of its own: a file that fails to load leaves the previous
    // workbook, the kept streams and the active sheet as they were.
    auto NewBook = std::make_unique<TWorkbook>();
    TMemoryStream Kept;
    String StreamName;
    {
        TOle2File DataStream(Stream, true);
        if (DataStream.NotXls97()) RefuseNonCompoundFile(*Stream, FileName);
        DataStream.SetFileName(FileName);
        StreamName = SelectWorkbookStream(DataStream);
        NewBook->LoadFromStream(DataStream);
        DataStream.PrepareForWrite(&Kept, StreamName, {});
        DataStream.Close();
    }
    FOtherStreams = Kept.Bytes();
    FWorkbookStreamName = StreamName;
    FWorkbook = std::move(NewBook);
    FActiveSheet = FWorkbook->ActiveSheet() + 1;
    if (FActiveSheet > FWorkbook->Sheets().Count()) FActiveSheet = 1;
    IsFileModified = false;
}

void TXLSFile::NewFile(int SheetCount) {
    const ByteArray Bytes = FindRCDataResource(EmptyWorkbookResourceName);
    TBytesStream Stream(Bytes);
    LoadFromStream(&Stream);
    if (SheetCount > 1) InsertAndCopySheets(-1, 2, SheetCount - 1);
}

// ---------------------------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------------------------
void TXLSFile::SaveAsXls(TStream& OutStream) {
    TBytesStream Source(FOtherStreams);
    TOle2File DataStream(&Source);
    DataStream.PrepareForWrite(&OutStream, FWorkbookStreamName, {});
    Book().SaveToStream(DataStream, IsFileModified);
    DataStream.Close();
}

void TXLSFile::WriteFormat(int Format, const String& FileName, const TOnGetFileNameEvent& OnGetFileName,
                           const TOnGetOutStreamEvent& OnGetOutStream, TStream* DataStream) {
    String Name = FileName;
    TStream* Out = DataStream;
    if (!Out && OnGetOutStream) OnGetOutStream(this, Format, Out);
    if (!Out) {
        if (OnGetFileName) OnGetFileName(this, Format, Name);
        if (!AllowOverwritingFiles && FileExists(Name)) throw Exception(ErrCantWriteToFile, {Name});
    }
    // Everything is written to memory first: a save that fails leaves an existing file as it was.
    TMemoryStream Buffer;
    switch (Format) {
        case snXLS: SaveAsXls(Buffer); break;
        case snCSVComma: SaveAsText(Buffer, u','); break;
        case snCSVSemiColon: SaveAsText(Buffer, u';'); break;
        case snTabDelimited: SaveAsText(Buffer, u'\t'); break;
        default: throw Exception(ErrLogicalError);
    }
    if (Out) Out->WriteBuffer(Buffer.Memory(), Buffer.Size());
    else WriteFileAtomically(Name, Buffer.Bytes());
}

void TXLSFile::Save(bool AutoClose, const String& FileName, const TOnGetFileNameEvent& OnGetFileName,
                    const TOnGetOutStreamEvent& OnGetOutStream, TStream* DataStream) {
    (void)AutoClose;
    Book();
    for (int Format = snXLS; Format <= snTabDelimited; ++Format) {
        const bool Wanted = FAdapter ? FAdapter->SaveFormat().Contains(static_cast<TExcelSaveFormatNative>(Format))
                                     : Format == snXLS;
        if (Wanted) WriteFormat(Format, FileName, OnGetFileName, OnGetOutStream, DataStream);
    }
}

// The active sheet's cells as they are shown, one line per row up to the last used row and
// column; UTF-8, CR LF.
void TXLSFile::SaveAsText(TStream& OutStream, char16_t Separator) {
    String Text;
    if (ActiveWorkSheet()) {
        TXlsCellRange All;
        All.Left = 1;
        All.Top = 1;
        All.Right = MaxCol();
        All.Bottom = MaxRow();
        Text = RangeAsText(All, Separator);
    }
    const std::vector<uint8_t> Bytes = EncodeTextBytes(Text, nullptr, false);
    if (!Bytes.empty()) OutStream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

String TXLSFile::RangeAsText(const TXlsCellRange& Range, char16_t Separator) {
    String Text;
    const bool Is1904 = GetOptions1904Dates();
    for (int R = Range.Top; R <= Range.Bottom; ++R) {
        for (int C = Range.Left; C <= Range.Right; ++C) {
            if (C > Range.Left) Text += Separator;
            const TXlsCellValue V = GetCellValueX(R, C);
            if (V.XF < 0 && V.Value.IsEmpty()) continue;
            int32_t Color = 0;
            String Field = FormatCellValue(V.Value, GetFormatList(V.XF).Format, Is1904, Color);
            if (Field.find_first_of(String{Separator, u'"', u'\r', u'\n'}) != String::npos) {
                String Quoted = u"\"";
                for (char16_t Ch : Field) {
                    if (Ch == u'"') Quoted += u'"';
                    Quoted += Ch;
                }
                Field = Quoted + u"\"";
            }
            Text += Field;
        }
        Text += u"\r\n";
    }
    return Text;
}

// ---------------------------------------------------------------------------------------------
// Sheets
// ---------------------------------------------------------------------------------------------
String TXLSFile::GetActiveSheetName() { return Book().Globals().GetSheetName(ActiveIndex()); }

void TXLSFile::SetActiveSheetName(const String& Value) { Book().Globals().SetSheetName(ActiveIndex(), Value); }

String TXLSFile::GetActiveSheetCodeName() { return Book().Sheets().Items(ActiveIndex())->CodeName(); }

void TXLSFile::SetActiveSheetCodeName(const String& Value) {
    TSheetList& Sheets = Book().Sheets();
    const int Active = ActiveIndex();
    for (int I = 0; I < Sheets.Count(); ++I)
        if (Sheets.Items(I)->CodeName() == Value) throw Exception(ErrSheetNameExists, {Value});
    Sheets.Items(Active)->SetCodeName(Value);
}

TXlsSheetVisible TXLSFile::GetActiveSheetVisible() { return Book().Globals().GetSheetVisible(ActiveIndex()); }

void TXLSFile::SetActiveSheetVisible(TXlsSheetVisible Value) { Book().Globals().SetSheetVisible(ActiveIndex(), Value); }

int TXLSFile::SheetCount() { return Book().Globals().SheetCount(); }

bool TXLSFile::IsWorksheet(int index) {
    const int Count = Book().Sheets().Count();
    if (index < 1 || index > Count) throw Exception(ErrNoSuchSheet, {index, 1, Count});
    return Book().IsWorksheet(index - 1);
}

void TXLSFile::SelectSheet(int SheetNo) {
    const int Count = Book().Sheets().Count();
    if (SheetNo < 1 || SheetNo > Count) throw Exception(ErrNoSuchSheet, {SheetNo, 1, Count});
    Book().SetActiveSheet(SheetNo - 1);
}

void TXLSFile::InsertAndCopySheets(int CopyFrom, int InsertBefore, int SheetCount) {
    Book().InsertSheets(CopyFrom - 1, InsertBefore - 1, SheetCount);
    IsFileModified = true;
}

void TXLSFile::ClearSheet() {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->ClearValues();
    SelectSheet(FActiveSheet);
    IsFileModified = true;
}

void TXLSFile::DeleteSheet(int aSheetCount) {
    if (aSheetCount >= SheetCount()) throw Exception(ErrNoVisibleSheets);
    if (aSheetCount <= 0) return;
    Book().DeleteSheets(ActiveIndex(), aSheetCount);
    if (FActiveSheet > SheetCount()) FActiveSheet = SheetCount();
    IsFileModified = true;
}

void TXLSFile::InsertHPageBreak(int Row) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->InsertHPageBreak(Row);
}
void TXLSFile::InsertVPageBreak(int Col) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->InsertVPageBreak(Col);
}
void TXLSFile::DeleteHPageBreak(int Row) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->DeleteHPageBreak(Row);
}
void TXLSFile::DeleteVPageBreak(int Col) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->DeleteVPageBreak(Col);
}
bool TXLSFile::HasHPageBreak(int Row) {
    TWorkSheet* W = ActiveWorkSheet();
    return W && W->HasHPageBreak(Row);
}
bool TXLSFile::HasVPageBreak(int Col) {
    TWorkSheet* W = ActiveWorkSheet();
    return W && W->HasVPageBreak(Col);
}

void TXLSFile::MakePageBreaks(const String& Mark) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    for (int R = W->Cells().CellList().Count() - 1; R >= 0; --R) {
        try {
            const TXlsCellValue V = W->Cells().CellList().GetValue(R, 0);
            const String Text = V.Value.IsEmpty() || V.Value.IsNull() ? String() : V.Value.AsString();
            if (Text != Mark) continue;
            TXlsCellValue Empty;
            Empty.XF = -1;
            W->Cells().CellList().SetValueX2(R, 0, Empty, TRTFRunList(), GetOptions1904Dates());
            Book().InsertHPageBreak(ActiveIndex(), R);
        } catch (const Exception&) {
            // One row that cannot be handled does not stop the walk.
        }
    }
}
