#pragma once
// Conditional formats of a worksheet: a CONDFMT record (the ranges the format applies to) and the
// CF records after it (the rules), kept as one entry of the sheet's range list. The rules travel
// unchanged apart from the cell references of their formulas; the engine does not evaluate them.
//
// Record classes of this unit: CONDFMT 0x01B0 -> TCondFmtRecord, CF 0x01B1 -> TCFRecord. They are
// registered when this unit's code is linked in; RegisterCondFmtRecordClasses() registers them
// explicitly (the engine is a static library).
#include <cstdint>
#include <memory>
#include <vector>
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsRangeRecords.h"

class TOle2File;

// Registers the classes of CONDFMT and CF.
void RegisterCondFmtRecordClasses();

// CONDFMT (0x01B0): rule count, flags, bounding range, range count and ranges.
class TCondFmtRecord : public TRangeRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" below 14 data bytes.
    TCondFmtRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
};

// CF (0x01B1): one rule. Type (byte 0), operator (byte 1), the sizes of its two formulas (u16 at 2
// and 4); the formulas stand at the end of the data, the first right before the second.
class TCFRecord : public TBaseRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" when the data cannot hold its formulas.
    TCFRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;

    int CfType() const { return ReadByte(0); }
    int Op() const { return ReadByte(1); }
    int Cce1() const { return ReadWord(2); }
    int Cce2() const { return ReadWord(4); }
    // Where the first and the second formula start.
    int Formula1Start() const { return DataSize() - Cce2() - Cce1(); }
    int Formula2Start() const { return DataSize() - Cce2(); }

    // The formulas' references follow inserted (deleted with negative counts) rows and columns.
    // A token the walker cannot handle fails with "Bad Conditional format. Token Id: 0x%2x" and
    // nothing changes.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);
    // Copies keep their formulas as they are.
    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset);

    // The data the arrangement would give, without changing the record.
    std::vector<uint8_t> ArrangedData(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                      const TSheetInfo& SheetInfo) const;
};

// The rules of one conditional format, in file order.
class TCFRecordList : public TTypedRecordList<TCFRecord> {
public:
    // Every rule follows the change, or (on a failure) none does.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);
};

// One conditional format: its ranges (513 per CONDFMT record, 12 bytes of other data), the
// CONDFMT flags, the bounding range of all ranges, and its rules.
class TCondFmt : public TRangeEntry {
public:
    TCondFmt();

    Word Flag = 0;
    TExcelRange AllRange;
    TCFRecordList& CFs() { return FCFs; }
    const TCFRecordList& CFs() const { return FCFs; }

    // Empties rules and ranges.
    void Clear();
    std::unique_ptr<TRangeEntry> DoCopyTo() const override;
    // Reads the CONDFMT record First and the CF records it announces from the stream; a record
    // of another kind among them fails with "Invalid conditional format record".
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First) override;
    // The CONDFMT records (each followed by every rule); nothing without ranges.
    void SaveToStream(TOle2File& DataStream) const override;
    // The same for the ranges lying wholly inside CellRange.
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const override;
    int64_t TotalSize() const override;
    int64_t TotalRangeSize(const TXlsCellRange& CellRange) const override;

    // Ranges, bounding range and rule formulas follow inserted or deleted rows and columns.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                  const TSheetInfo& SheetInfo) override;
    // aCount copies of rows (columns with UseCols) FirstRow..LastRow inserted at DestRow: the
    // format moves, and when it touched the source rows its ranges grow over or are copied into
    // the inserted rows. All or nothing.
    void InsertAndCopyRowsOrCols(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo,
                                 bool UseCols) override;
    // Ranges inside the deleted rows (columns) go, single cells allowed; the rest moves.
    void DeleteRowsOrCols(int aRow, int aCount, const TSheetInfo& SheetInfo, bool UseCols) override;

    // Grows ranges over, or copies them into, the aCount inserted copies of rows (columns)
    // FirstRow..LastRow at DestRow, after the move; MinR1 and MaxR2 (the bounding range's first and
    // last row or column) widen to every range grown or added.
    void CopyRowsInclusive(int FirstRow, int LastRow, int DestRow, int aCount, int& MinR1, int& MaxR2, bool UseCols);

private:
    // Writes record Line of a group of Count ranges: the ranges through Ranges(Line).
    template <class WriteRanges>
    void WriteGroup(TOle2File& DataStream, int Count, WriteRanges&& Ranges) const;
    void RestoreFrom(const TCondFmt& Backup);

    TCFRecordList FCFs;
};
