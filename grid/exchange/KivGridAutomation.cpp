// Exchange with spreadsheets and databases. Workbooks are read and written by the project's own
// spreadsheet engine (never by an outside program, so a workbook's macros never run); databases
// are reached through the host's data access, with the table name quoted as an identifier and
// the file name passed as a quoted connection-string value. Word-processor documents need an
// automation server this system does not have: those calls raise.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/SysUtils.h"
#include "host/vcl/ADODB.h"
#include "host/vcl/Forms.h"
#include "host/vcl/WaitCursor.h"
#include "host/vcl/data/ConnectionString.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {
// A workbook of the engine, closed and disconnected on every way out.
class TEngineWorkbook {
public:
    TEngineWorkbook() : FFile(std::make_unique<TXLSFile>(nullptr, true)) { FFile->Connect(); }
    ~TEngineWorkbook() {
        try {
            FFile->CloseFile();
        } catch (...) {
        }
        try {
            FFile->Disconnect();
        } catch (...) {
        }
    }
    TXLSFile* operator->() { return FFile.get(); }
    TXLSFile& operator*() { return *FFile; }

private:
    std::unique_ptr<TXLSFile> FFile;
};

// The engine's rows and columns count from 1; a workbook sheet holds at most these.
constexpr int MaxSheetRows = 65536;
constexpr int MaxSheetCols = 256;

String WorkbookCellText(TXLSFile& X, int Row, int Col, bool& Skip) {
    const Variant V = X.GetCellValue(Row, Col);
    const TVarType T = V.VType();
    Skip = V.IsEmpty() || V.IsNull() || T == varError;
    if (Skip) return String();
    const TVeskFormat Fmt = X.GetFormatList(X.GetCellFormat(Row, Col));
    int32_t Color = 0;
    String S = FormatCellValue(V, Fmt.Format, X.GetOptions1904Dates(), Color);
    Skip = S.empty();
    return S;
}

// The name an identifier has inside double quotes, each quote in it doubled.
String QuoteIdentifier(const String& Name) {
    String Q = u"\"";
    for (Char C : Name) {
        if (C == u'"') Q += u'"';
        Q += C;
    }
    return Q + u"\"";
}
}  // namespace

std::unique_ptr<TStringList> TKivStringGrid::GetXLSSheets(const String& FileName) {
    TWaitCursor Busy;   // while a workbook is read or written
    TEngineWorkbook X;
    X->OpenFile(FileName);
    auto L = std::make_unique<TStringList>();
    for (int i = 1; i <= X->SheetCount(); ++i) {
        X->SetActiveSheet(i);
        L->Add(X->GetActiveSheetName());
    }
    return L;
}

void TKivStringGrid::LoadFromXLS(const String& Filename) { ImportWorkbookSheet(Filename, String()); }

void TKivStringGrid::LoadFromXLSSheet(const String& Filename, const String& SheetName) {
    ImportWorkbookSheet(Filename, SheetName);
}

void TKivStringGrid::ImportWorkbookSheet(const String& Filename, const String& SheetName) {
    TWaitCursor Busy;   // while a workbook is read or written
    TEngineWorkbook X;
    X->OpenFile(Filename);
    if (!SheetName.empty()) {
        int Found = 0;
        for (int i = 1; i <= X->SheetCount(); ++i) {
            X->SetActiveSheet(i);
            if (X->GetActiveSheetName() == SheetName) Found = i;
        }
        if (!Found) throw EKivGridError(u"Excel worksheet " + SheetName + u" not found");
        X->SetActiveSheet(Found);
    }
    // The used range: from the first used row and column to the last.
    int FirstRow = 0, LastRow = 0, FirstCol = INT_MAX, LastCol = 0;
    std::vector<std::pair<int, int>> Used;
    try {
        const int MaxCol = X->MaxCol();
        for (int r = 1; r <= X->MaxRow(); ++r) {
            if (X->IsEmptyRow(r)) continue;
            for (int c = 1; c <= MaxCol; ++c) {
                bool Skip = false;
                WorkbookCellText(*X, r, c, Skip);
                if (Skip) continue;
                if (!FirstRow) FirstRow = r;
                LastRow = r;
                FirstCol = std::min(FirstCol, c);
                LastCol = std::max(LastCol, c);
                Used.push_back({r, c});
            }
        }
    } catch (const Exception&) {
        throw Exception(u"Incorrect XLS file");
    }
    if (!FirstRow) FirstRow = FirstCol = LastRow = LastCol = 1;
    const int fc = FixedCols(), fr = FixedRows();
    const int co = SaveFixedCells || SaveFixedCols ? 0 : fc;
    const int ro = SaveFixedCells || SaveFixedRows ? 0 : fr;
    BeginUpdate();
    try {
        // The grid shows the sheet alone: nothing of what it held before stays between its cells.
        ClearRect(0, 0, ColCount() - 1, RowCount() - 1);
        const int NewCols = LastCol - FirstCol + 1 + co, NewRows = LastRow - FirstRow + 1 + ro;
        if (FixedCols() >= NewCols) SetFixedCols(NewCols - 1);
        if (FixedRows() >= NewRows) SetFixedRows(NewRows - 1);
        SetColCount(NewCols);
        SetRowCount(NewRows);
        if (fc < NewCols) SetFixedCols(fc);
        if (fr < NewRows) SetFixedRows(fr);
        for (auto [r, c] : Used) {
            bool Skip = false;
            const String Text = WorkbookCellText(*X, r, c, Skip);
            LoadCell(c - FirstCol + co, r - FirstRow + ro, Text);
        }
    } catch (const Exception&) {
        EndUpdate();
        throw Exception(u"Incorrect XLS file");
    }
    EndUpdate();
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    UpdateFooterAll();
}

void TKivStringGrid::SaveToXLS(const String& Filename, bool CreateNewSheet) {
    // There is no running spreadsheet program to write into: every export makes its own workbook.
    (void)CreateNewSheet;
    ExportWorkbookSheet(Filename, String());
}

void TKivStringGrid::SaveToXLSSheet(const String& Filename, const String& SheetName) {
    ExportWorkbookSheet(Filename, SheetName);
}

void TKivStringGrid::ExportWorkbookSheet(const String& Filename, const String& SheetName) {
    const int Rows = RowCount() - SaveStartRow(), Cols = ColCount() - SaveStartCol();
    if (Rows > MaxSheetRows || Cols > MaxSheetCols)
        throw EKivGridError(u"The grid has more rows or columns than a workbook sheet holds");
    TWaitCursor Busy;   // while a workbook is read or written
    TEngineWorkbook X;
    if (!SheetName.empty() && FileExists(Filename)) {
        X->OpenFile(Filename);
        int Found = 0;
        for (int i = 1; i <= X->SheetCount(); ++i) {
            X->SetActiveSheet(i);
            if (X->GetActiveSheetName() == SheetName) Found = i;
        }
        if (Found) {
            X->SetActiveSheet(Found);
            X->ClearSheet();
        } else {
            X->InsertAndCopySheets(-1, X->SheetCount() + 1, 1);
            X->SetActiveSheet(X->SheetCount());
            X->SetActiveSheetName(SheetName);
        }
    } else {
        X->NewFile(1);
        X->SetActiveSheet(1);
        if (!SheetName.empty()) X->SetActiveSheetName(SheetName);
    }
    ExportNotification(esExportStart, SaveStartRow());
    try {
        for (int r = SaveStartRow(); r < RowCount(); ++r) {
            ExportNotification(esExportNextRow, r);
            for (int c = SaveStartCol(); c < ColCount(); ++c) {
                const String Text = RemoveCR(SaveCell(DisplToRealCol(c), r));
                if (!Text.empty()) X->SetCellValue(r - SaveStartRow() + 1, c - SaveStartCol() + 1, Variant(Text));
            }
        }
        // A failed save raises: the caller learns that nothing was written.
        X->Save(true, Filename, nullptr, nullptr, nullptr);
    } catch (...) {
        ExportNotification(esExportFail, -1);
        throw;
    }
    ExportNotification(esExportDone, -1);
}

void TKivStringGrid::SaveToDOC(const String& Filename, bool CreateNewDocument) {
    (void)Filename, (void)CreateNewDocument;
    throw EKivGridError(u"Word OLE server not found");
}

void TKivStringGrid::AppendToDoc(const String& Filename, const String& Bookmark) {
    (void)Filename, (void)Bookmark;
    throw EKivGridError(u"Word OLE server not found");
}

void TKivStringGrid::LoadFromMDBTable(const String& Filename, const String& Table) {
    LoadFromMDBSQL(Filename, u"SELECT * FROM " + QuoteIdentifier(Table));
}

void TKivStringGrid::LoadFromMDBSQL(const String& Filename, const String& SQL) {
    // The file name is one quoted value: it cannot add settings to the connection.
    TADOConnection Connection(nullptr);
    Connection.SetLoginPrompt(false);
    Connection.SetConnectionString(Data::OleDbAttribute(u"Provider", u"SQLite") + Data::OleDbAttribute(u"Data Source", Filename));
    TADOQuery Query(nullptr);
    Query.SetConnection(&Connection);
    Query.SQL()->SetText(SQL);
    // Query and connection close on every way out.
    Query.Open();
    const int n = Query.FieldCount();
    SetColCount(n + FixedCols());
    if (FixedRows() > 0)
        for (int i = 0; i < n; ++i) SetCells(FixedCols() + i, FixedRows() - 1, Query.Fields()->Fields(i)->FieldName());
    int Row = FixedRows();
    while (!Query.Eof()) {
        if (Row >= RowCount()) SetRowCount(Row + 1);
        for (int i = 0; i < n; ++i) {
            TField* F = Query.Fields()->Fields(i);
            LoadCell(FixedCols() + i, Row, F->IsNull() ? String() : F->AsString());
        }
        Query.Next();
        ++Row;
    }
    if (Row > FixedRows()) SetRowCount(std::max(Row, FixedRows() + 1));
    Query.Close();
    Connection.Close();
}

// Form scaling by M/D: what the class library's grid scales (place and size, its own font, the
// default and the set column widths and row heights), then the fixed cells' and the active
// cell's fonts. A ratio with a zero or negative part is ignored.
void TKivStringGrid::ChangeScale(int M, int D) {
    if (M <= 0 || D <= 0 || M == D) return;
    auto Scale = [M, D](int V) { return int(std::lround(double(V) * M / D)); };
    SetBounds(Scale(Left()), Scale(Top()), Scale(Width()), Scale(Height()));
    if (!ParentFont()) Font()->SetSize(Scale(Font()->Size()));
    const int OldWidth = DefaultColWidth(), OldHeight = DefaultRowHeight();
    std::vector<int> Widths(static_cast<size_t>(ColCount())), Heights(static_cast<size_t>(RowCount()));
    for (int c = 0; c < ColCount(); ++c) Widths[size_t(c)] = ColWidths(c);
    for (int r = 0; r < RowCount(); ++r) Heights[size_t(r)] = RowHeights(r);
    BeginUpdate();
    try {
        SetDefaultColWidth(Scale(OldWidth));
        SetDefaultRowHeight(Scale(OldHeight));
        for (int c = 0; c < ColCount(); ++c)
            if (Widths[size_t(c)] != OldWidth) SetColWidths(c, Scale(Widths[size_t(c)]));
        for (int r = 0; r < RowCount(); ++r)
            if (Heights[size_t(r)] != OldHeight) SetRowHeights(r, Scale(Heights[size_t(r)]));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (ComponentState().Contains(csDesigning)) return;
    FixedFont()->SetSize(Scale(FixedFont()->Size()));
    ActiveCellFont()->SetSize(Scale(ActiveCellFont()->Size()));
}
