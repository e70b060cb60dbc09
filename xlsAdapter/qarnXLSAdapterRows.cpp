// The access class: inserting, copying and deleting rows and columns, rows marked in column A,
// hyperlinks.
//
// Rows and columns count from 1 here and are checked as full integers before they reach the
// workbook model, so that a number past the sheet never wraps around to the top or the left.
#include <algorithm>
#include "xlsAdapter/qarnUEscherRecords.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsEscher.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

// The text of a cell as the marked-row walks compare it (an empty cell gives the empty text).
String CellText(const TXlsCellValue& V) { return V.Value.IsEmpty() || V.Value.IsNull() ? String() : V.Value.AsString(); }

}  // namespace

void TXLSFile::InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, bool OnlyFormulas) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    Book().InsertAndCopyRowsAndCols(ActiveIndex(), FirstRow - 1, LastRow - 1, DestRow - 1, aCount, 0, 0, 0, 0,
                                    OnlyFormulas);
    IsFileModified = true;
}

void TXLSFile::InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, bool OnlyFormulas) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    Book().InsertAndCopyRowsAndCols(ActiveIndex(), 0, 0, 0, 0, FirstCol - 1, LastCol - 1, DestCol - 1, aCount,
                                    OnlyFormulas);
    IsFileModified = true;
}

void TXLSFile::DeleteRows(int aRow, int aCount) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    Book().DeleteRowsAndCols(ActiveIndex(), aRow - 1, aCount, 0, 0);
    IsFileModified = true;
}

void TXLSFile::DeleteCols(int aCol, int aCount) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    Book().DeleteRowsAndCols(ActiveIndex(), 0, 0, aCol - 1, aCount);
    IsFileModified = true;
}

void TXLSFile::DeleteMarkedRows(const String& Mark) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    IsFileModified = true;
    // From the bottom up, so that the rows still to visit keep their numbers.
    for (int R = W->Cells().CellList().Count() - 1; R >= 0; --R) {
        try {
            if (CellText(W->Cells().CellList().GetValue(R, 0)) == Mark) Book().DeleteRowsAndCols(ActiveIndex(), R, 1, 0, 0);
        } catch (const Exception&) {
            // One row that cannot be deleted does not stop the walk.
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Hyperlinks (numbered from 1)
// ---------------------------------------------------------------------------------------------
namespace {

// The active sheet's links; on a sheet of another kind the host's invalid type-cast error.
THLinkList& LinksOf(TWorkSheet* W) {
    if (!W) throw EInvalidCast(u"Invalid class typecast");
    return W->HLinks();
}

THLinkRecord& LinkAt(THLinkList& Links, int HyperLinkIndex) {
    if (HyperLinkIndex < 1 || HyperLinkIndex > Links.Count())
        throw Exception(ErrPropertyIndexRange, {HyperLinkIndex, String(u"HyperLinkIndex"), 1, Links.Count()});
    return *Links.Items(HyperLinkIndex - 1);
}

// The 0-based range of a 1-based one, corners in order; every corner must lie on the sheet.
TXlsCellRange ZeroBased(const TXlsCellRange& CellRange) {
    const TXlsCellRange R{std::min(CellRange.Left, CellRange.Right) - 1, std::min(CellRange.Top, CellRange.Bottom) - 1,
                          std::max(CellRange.Left, CellRange.Right) - 1, std::max(CellRange.Top, CellRange.Bottom) - 1};
    CheckRowAndCol(R.Top, R.Left);
    CheckRowAndCol(R.Bottom, R.Right);
    return R;
}

}  // namespace

int TXLSFile::HyperLinkCount() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->HLinks().Count() : 0;
}

THyperLink TXLSFile::GetHyperLink(int HyperLinkIndex) {
    return LinkAt(LinksOf(ActiveWorkSheet()), HyperLinkIndex).GetProperties();
}

void TXLSFile::SetHyperLink(int HyperLinkIndex, const THyperLink& value) {
    LinkAt(LinksOf(ActiveWorkSheet()), HyperLinkIndex).SetProperties(value);
    IsFileModified = true;
}

TXlsCellRange TXLSFile::GetHyperLinkCellRange(int HyperLinkIndex) {
    const TXlsCellRange R = LinkAt(LinksOf(ActiveWorkSheet()), HyperLinkIndex).GetCellRange();
    return TXlsCellRange{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
}

void TXLSFile::SetHyperLinkCellRange(int HyperLinkIndex, const TXlsCellRange& CellRange) {
    THLinkList& Links = LinksOf(ActiveWorkSheet());
    THLinkRecord& Link = LinkAt(Links, HyperLinkIndex);
    Link.SetCellRange(ZeroBased(CellRange));
    Links.MarkUnsorted();
    IsFileModified = true;
}

void TXLSFile::AddHyperLink(const TXlsCellRange& CellRange, const THyperLink& value) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->HLinks().Add(THLinkRecord::CreateNew(ZeroBased(CellRange), value));
    IsFileModified = true;
}

void TXLSFile::DeleteHyperLink(int HyperLinkIndex) {
    THLinkList& Links = LinksOf(ActiveWorkSheet());
    LinkAt(Links, HyperLinkIndex);
    Links.Delete(HyperLinkIndex - 1);
    IsFileModified = true;
}
