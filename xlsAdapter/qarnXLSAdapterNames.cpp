// The access class: the workbook's named ranges (1-based indices), their areas and sheets, and
// adding names in the context of the active sheet.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"
#include "xlsAdapter/qarnUXlsReferencesIntf.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

TNameRecord* NameAt(TWorkbook& Book, int Index) { return Book.Globals().Names().Items(Index - 1); }

}  // namespace

int TXLSFile::GetExcelNameCount() { return Book().Globals().Names().Count(); }
String TXLSFile::GetRangeName(int index) { return NameAt(Book(), index)->Name(); }
int TXLSFile::GetRangeR1(int index) { return NameAt(Book(), index)->GetR1() + 1; }
int TXLSFile::GetRangeR2(int index) { return NameAt(Book(), index)->GetR2() + 1; }
int TXLSFile::GetRangeC1(int index) { return NameAt(Book(), index)->GetC1() + 1; }
int TXLSFile::GetRangeC2(int index) { return NameAt(Book(), index)->GetC2() + 1; }

void TXLSFile::SetRangeR1(int index, int Value) {
    Book().Globals().Names().AdaptSize(NameAt(Book(), index)->SetR1(Value - 1));
    IsFileModified = true;
}
void TXLSFile::SetRangeR2(int index, int Value) {
    Book().Globals().Names().AdaptSize(NameAt(Book(), index)->SetR2(Value - 1));
    IsFileModified = true;
}
void TXLSFile::SetRangeC1(int index, int Value) {
    Book().Globals().Names().AdaptSize(NameAt(Book(), index)->SetC1(Value - 1));
    IsFileModified = true;
}
void TXLSFile::SetRangeC2(int index, int Value) {
    Book().Globals().Names().AdaptSize(NameAt(Book(), index)->SetC2(Value - 1));
    IsFileModified = true;
}

int TXLSFile::GetRangeSheet(int index) {
    TWorkbookGlobals& G = Book().Globals();
    return NameAt(Book(), index)->RefersToSheet([&G](Word SheetRef) { return G.References().GetSheet(SheetRef); }) + 1;
}

void TXLSFile::AddRange(TXlsNamedRange& NamedRange) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    const int Saved = NamedRange.NameSheetIndex;
    NamedRange.NameSheetIndex = Saved - 1;
    try {
        std::unique_ptr<TFormulaReferences> Context = W->Cells().CellList().FormulaContext(ActiveIndex());
        Book().Globals().AddName(NamedRange, Context.get(), GetActiveSheetName());
    } catch (...) {
        NamedRange.NameSheetIndex = Saved;
        throw;
    }
    NamedRange.NameSheetIndex = Saved;
    IsFileModified = true;
}

void TXLSFile::SetBounds(int aRangePos) {
    const TNameRecord* N = NameAt(Book(), aRangePos);
    // A name without an area (a constant, a formula) leaves the column window as it is.
    if (N->GetC1() < 0 || N->GetC2() < 0) return;
    FirstColumn = N->GetC1();
    LastColumn = N->GetC2();
}
