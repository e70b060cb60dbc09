#pragma once
// The range list of a worksheet: its merged-cells and conditional-format entries in file order.
// Every operation passes to each entry in order; sizes are summed.
#include <cstdint>
#include <memory>
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsRangeRecords.h"

class TOle2File;

class TRangeList : public TBaseList<TRangeEntry> {
public:
    int Add(std::unique_ptr<TRangeEntry> aEntry) { return DoAdd(std::move(aEntry)); }
    void Insert(int Index, std::unique_ptr<TRangeEntry> aEntry) { DoInsert(Index, std::move(aEntry)); }
    // Appends a copy of every entry of aRangeList.
    void CopyFrom(const TRangeList& aRangeList);

    void SaveToStream(TOle2File& DataStream) const;
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const;
    int64_t TotalSize() const;
    int64_t TotalRangeSize(const TXlsCellRange& CellRange) const;
    void InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                 bool UseCols);
    void DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols);
};
