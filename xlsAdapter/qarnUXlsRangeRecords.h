#pragma once
// Groups of cell ranges that sheet records carry and that may need more than one record:
// merged cells (MERGECELLS) and the ranges of conditional formats (CONDFMT).
//
// TRangeValuesList holds the ranges of one group and does the record arithmetic: how many
// records the group takes, which ranges each carries, and how the ranges follow inserted,
// copied and deleted rows and columns. A record of this family holds its other data
// (OtherDataLen bytes), a range count (u16) and that many 8-byte ranges.
#include <cstdint>
#include <memory>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;

// One range as the file stores it: first and last row, first and last column.
struct TExcelRange {
    Word R1 = 0;
    Word R2 = 0;
    Word C1 = 0;
    Word C2 = 0;
    bool operator==(const TExcelRange&) const = default;
};

class TRangeValuesList {
public:
    TRangeValuesList(int aMaxRangesPerRecord, int aOtherDataLen);

    int Count() const { return static_cast<int>(FRanges.size()); }
    const TExcelRange& Items(int Index) const;
    void Add(const TExcelRange& R) { FRanges.push_back(R); }
    void Delete(int Index);
    void Clear() { FRanges.clear(); }

    // Appends the ranges stored at data offset aPos of aRecord (count, then ranges), read across
    // its CONTINUE pieces.
    void Load(const TBaseRecord* aRecord, int aPos);

    // Records a group of aCount ranges takes (1 for none).
    int RepeatCountR(int aCount) const;
    // Data size of record Line of a group of aCount ranges.
    int RecordSizeR(int Line, int aCount) const;
    // Bytes of all records of a group of aCount ranges, headers included.
    int64_t TotalSizeR(int aCount) const;
    // The range count and the ranges of record Line.
    void SaveToStreamR(TOle2File& DataStream, int Line) const;
    // The same for the ranges wholly inside Range, aCount of them.
    void SaveRangeToStreamR(TOle2File& DataStream, int Line, int aCount, const TXlsCellRange& Range) const;
    // The number of ranges wholly inside Range.
    int CountRangeRecords(const TXlsCellRange& Range) const;

    void CopyFrom(const TRangeValuesList& RVL);
    // Moves the ranges for inserted (positive counts) or deleted (negative counts) rows and
    // columns, each bound kept within the sheet and every last row or column at or after its first.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount);
    // Appends aCount copies of every range inside the source block, one in each inserted block.
    // A copy beyond the sheet fails with "Too many entries for this kind of record (%d out of a
    // maximum of %d)" before any copy is added.
    void CopyRowsExclusive(int FirstRow, int LastRow, int DestRow, int aCount, bool UseCols);
    // Removes the ranges inside the deleted rows (columns with UseCols), and without Allow1Cell
    // those that would shrink to a single cell.
    void DeleteRows(int aRow, int aCount, bool Allow1Cell, bool UseCols);
    // Whether the range is a valid range of more than one cell.
    static bool ValidNewRange(int R1, int C1, int R2, int C2);
    // Removes every range that overlaps the given one and grows the given one to cover them.
    void PreAddNewRange(int& R1, int& C1, int& R2, int& C2);
    // Appends the range; an invalid or single-cell range is ignored.
    void AddNewRange(int FirstRow, int FirstCol, int LastRow, int LastCol);

    int MaxRangesPerRecord() const { return FMaxRangesPerRecord; }
    int OtherDataLen() const { return FOtherDataLen; }

private:
    // The ranges of record Line out of the given ranges.
    void WriteLine(TOle2File& DataStream, int Line, const std::vector<TExcelRange>& Ranges) const;

    std::vector<TExcelRange> FRanges;
    int FMaxRangesPerRecord;
    int FOtherDataLen;
};

// A group of ranges loaded from one record (with what followed it) and saved back as records.
class TRangeEntry {
public:
    TRangeEntry() = default;
    virtual ~TRangeEntry() = default;
    TRangeEntry(const TRangeEntry&) = delete;
    TRangeEntry& operator=(const TRangeEntry&) = delete;

    // A new entry of the same class with a copy of every range.
    virtual std::unique_ptr<TRangeEntry> DoCopyTo() const = 0;
    static std::unique_ptr<TRangeEntry> CopyTo(const TRangeEntry* aEntry) { return aEntry ? aEntry->DoCopyTo() : nullptr; }

    // First is the record just read; RecordHeader holds the header of the record after it.
    virtual void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First) = 0;
    virtual void SaveToStream(TOle2File& DataStream) const = 0;
    virtual void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const = 0;
    virtual int64_t TotalSize() const = 0;
    virtual int64_t TotalRangeSize(const TXlsCellRange& CellRange) const = 0;
    virtual void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                          const TSheetInfo& SheetInfo);
    virtual void InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                         bool UseCols);
    virtual void DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols);

    TRangeValuesList& RangeValuesList() { return *FRangeValuesList; }
    const TRangeValuesList& RangeValuesList() const { return *FRangeValuesList; }

protected:
    std::unique_ptr<TRangeValuesList> FRangeValuesList;
};

// The merged cells of a sheet: MERGECELLS (0x00E5) records of at most 513 ranges each.
class TMergedCells : public TRangeEntry {
public:
    TMergedCells();

    std::unique_ptr<TRangeEntry> DoCopyTo() const override;
    // Loads the ranges of First (a MERGECELLS record), which is freed.
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First) override;
    void SaveToStream(TOle2File& DataStream) const override;
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const override;
    int64_t TotalSize() const override;
    int64_t TotalRangeSize(const TXlsCellRange& CellRange) const override;
    void InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                 bool UseCols) override;
    // Removes the merged ranges inside the deleted rows (columns) and those that would become a
    // single cell, then moves the rest.
    void DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols) override;

    void Clear() { FRangeValuesList->Clear(); }
    // The first merged range that holds the cell: true with its bounds (0-based).
    bool CheckCell(int aRow, int aCol, TXlsCellRange& CellBounds) const;
    int MergedCount() const { return FRangeValuesList->Count(); }
    TXlsCellRange MergedCell(int i) const;
    void PreMerge(int& R1, int& C1, int& R2, int& C2) { FRangeValuesList->PreAddNewRange(R1, C1, R2, C2); }
    void MergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol) {
        FRangeValuesList->AddNewRange(FirstRow, FirstCol, LastRow, LastCol);
    }
    // Removes every range equal to the given one.
    void UnMergeCells(int FirstRow, int FirstCol, int LastRow, int LastCol);

    static constexpr Word RecordId = recid::MergeCells;
};
