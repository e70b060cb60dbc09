#pragma once
// Column information: widths, hidden columns, column formats and outline levels of a worksheet.
//
// The COLINFO records of a sheet (each covering a run of columns) are kept as one TColInfo entry
// per column, sorted by column, and written back as COLINFO records that cover runs of equal
// adjacent columns. The worksheet owns the list; the cell store uses it for the format of a column
// and to move and copy column entries when columns are inserted, copied or deleted.
//
// Record classes of this unit: COLINFO (0x007D) -> TColInfoRecord. They are registered when this
// unit's code is linked in; RegisterColInfoRecordClasses() registers them explicitly (the engine is
// a static library, so a reader that does not otherwise use this unit calls it).
#include <cstdint>
#include <memory>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;

// The cell format new column entries take: the default cell format.
constexpr Word DefaultColumnXF = 15;

// Registers TColInfoRecord for COLINFO.
void RegisterColInfoRecordClasses();

// One column: width in 1/256 of a character, cell format, COLINFO option bits (0x0001 hidden,
// 0x0700 outline level; other bits kept as read).
class TColInfo {
public:
    TColInfo(Word aColumn, Word aWidth, Word aXF, Word aOptions)
        : Column(aColumn), Width(aWidth), XF(aXF), Options(aOptions) {}

    Word Column;
    Word Width;
    Word XF;
    Word Options;

    // Width, format and options equal (the column is not compared).
    bool IsEqual(const TColInfo& Other) const {
        return Width == Other.Width && XF == Other.XF && Options == Other.Options;
    }
    int GetColOutlineLevel() const { return (Options >> 8) & 7; }
    void SetColOutlineLevel(int Level) {
        Options = static_cast<Word>((Options & ~0x0700) | ((Level & 7) << 8));
    }
};

// The 12 data bytes of a COLINFO record.
struct TColInfoDat {
    Word FirstColumn = 0;
    Word LastColumn = 0;
    Word Width = 0;
    Word XF = 0;
    Word Options = 0;
    Word Reserved = 0;
};

// COLINFO (0x007D). Fails with "Record with ID 0x%x is invalid" when the data cannot hold the
// columns, width, format and options (10 bytes; the reserved word may be missing).
class TColInfoRecord : public TBaseRecord {
public:
    TColInfoRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    TColInfoDat D() const;
};

// The column entries of a sheet, one per column, sorted whenever searched.
class TColInfoList : public TBaseList<TColInfo> {
public:
    // Appends and clears Sorted.
    int Add(std::unique_ptr<TColInfo> aEntry);
    // Inserts at Index (a searched position); Sorted is kept.
    void Insert(int Index, std::unique_ptr<TColInfo> aEntry);
    bool Sorted() const { return FSorted; }
    // Orders by column (stable) and sets Sorted.
    void Sort();
    // Sorts when needed, then searches Column: true with the entry's index, else false with the
    // index where that column would be inserted.
    bool Find(int Column, int& Index) const;

    // One entry per column of the record (FirstColumn..LastColumn, at most up to column 256),
    // appended; the record is freed. A column that already has an entry keeps it.
    void AddRecord(std::unique_ptr<TColInfoRecord> Record);
    // Clears, then copies every entry of List.
    void CopyFrom(const TColInfoList& List);

    // COLINFO records for runs of equal adjacent columns, from the first entry to the last; a
    // run whose first column is above 255 ends the writing, a last column above 256 is written
    // as 256.
    void SaveToStream(TOle2File& DataStream) const;
    // The same for the entries whose column lies in CellRange.Left..CellRange.Right (0-based).
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const;
    int64_t TotalSize() const;
    int64_t TotalRangeSize(const TXlsCellRange& CellRange) const;

    // The highest outline level of all entries.
    int MaxOutlineLevel() const;
    // Writes the highest outline level into the GUTS record as its column level.
    template <class TGuts>
    void CalcGuts(TGuts& Guts) const {
        Guts.SetColLevel(MaxOutlineLevel());
    }

    // Columns inserted at DestCol (on the sheet being changed only): every entry at or right of
    // DestCol moves right by ColCount; entries pushed past column 256 are dropped.
    void ArrangeInsertCols(int DestCol, int ColCount, const TSheetInfo& SheetInfo);
    // Columns aCol..aCol+aCount-1 deleted (on the sheet being changed only): their entries are
    // removed and the entries right of them move left by aCount.
    void DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo);
    // ColCount copies of the entries of columns FirstCol..LastCol, copy k landing at
    // DestCol + k * (LastCol - FirstCol + 1); an entry already at a target is replaced.
    void CopyCols(int FirstCol, int LastCol, const TSheetInfo& SheetInfo, int ColCount, int DestCol);

    // ---- The worksheet's column operations (0-based columns; "Invalid Column (%d)" outside
    // 0..255). DefColWidth is the sheet's default column width. ----
    int GetColWidth(int Col, int DefColWidth, bool HiddenIsZero = false) const;
    void SetColWidth(int Col, int Value);
    bool GetColHidden(int Col) const;
    void SetColHidden(int Col, bool Value, int DefColWidth);
    // The entry's format, -1 without an entry.
    int GetColFormat(int Col) const;
    // Sets the entry's format (a new entry gets DefColWidth); the cells are the sheet's business.
    void SetColFormat(int Col, int Value, int DefColWidth);
    int GetColOutlineLevel(int Col) const;
    void SetColOulineLevel(int Col, int Value, int DefColWidth);

private:
    // Calls Emit(first entry index, last entry index) for each run starting at the entries
    // First..Last, a run extending while the next entry (up to Last) is equal and adjacent.
    template <class F>
    void ForEachRun(int First, int Last, F&& Emit) const;
    // The index range of the entries whose column lies in Left..Right; false when there is none.
    bool EntriesInRange(int Left, int Right, int& First, int& Last) const;
    void WriteRuns(TOle2File& DataStream, int First, int Last) const;
    int64_t RunsSize(int First, int Last) const;
    // The entry of column Col (index via Index), or null; Col checked.
    TColInfo* Entry(int Col, int& Index) const;
    // The entry of column Col, inserted (options 0, XF 15, the given width) when missing.
    TColInfo& EnsureEntry(int Col, int Width);

    bool FSorted = true;
};
