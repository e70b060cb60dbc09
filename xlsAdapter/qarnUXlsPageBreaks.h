#pragma once
// Manual page breaks of a worksheet: breaks before rows (HORIZONTALPAGEBREAKS) and before
// columns (VERTICALPAGEBREAKS), each kind kept as a list sorted by its key (the row, or the
// column) with at most one break per key, and written back as one record.
#include <array>
#include <cstdint>
#include <memory>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;

// A break above row Row spanning columns Col1..Col2.
struct THBreakData {
    Word Row = 0;
    Word Col1 = 0;
    Word Col2 = 0;
};

// A break left of column Col spanning rows Row1..Row2.
struct TVBreakData {
    Word Col = 0;
    Word Row1 = 0;
    Word Row2 = 0;
};

class THPageBreak {
public:
    explicit THPageBreak(const THBreakData& aBreakData) : BreakData(aBreakData) {}
    std::unique_ptr<THPageBreak> CopyTo() const { return std::make_unique<THPageBreak>(BreakData); }
    Word Key() const { return BreakData.Row; }
    void SetKey(Word Value) { BreakData.Row = Value; }
    std::array<Word, 3> Words() const { return {BreakData.Row, BreakData.Col1, BreakData.Col2}; }
    static constexpr Word RecordId = recid::HPageBreaks;
    // A new break spans every column.
    static THBreakData ForKey(Word Key) { return THBreakData{Key, 0, 255}; }
    THBreakData BreakData;
};

class TVPageBreak {
public:
    explicit TVPageBreak(const TVBreakData& aBreakData) : BreakData(aBreakData) {}
    std::unique_ptr<TVPageBreak> CopyTo() const { return std::make_unique<TVPageBreak>(BreakData); }
    Word Key() const { return BreakData.Col; }
    void SetKey(Word Value) { BreakData.Col = Value; }
    std::array<Word, 3> Words() const { return {BreakData.Col, BreakData.Row1, BreakData.Row2}; }
    static constexpr Word RecordId = recid::VPageBreaks;
    // A new break spans every row.
    static TVBreakData ForKey(Word Key) { return TVBreakData{Key, 0, 0xFFFF}; }
    TVBreakData BreakData;
};

// HORIZONTALPAGEBREAKS (0x001B): a break count (u16), then 6 bytes per break.
class THPageBreakRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    Word Count() const;
    // Fails with "Record with ID 0x%x is invalid" for a break beyond the record's data.
    THBreakData BreakData(int Index) const;
};

// VERTICALPAGEBREAKS (0x001A).
class TVPageBreakRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    Word Count() const;
    TVBreakData BreakData(int Index) const;
};

// The behaviour both kinds share. TEntry gives the key, TRecord the record read from a file.
template <class TEntry, class TRecord>
class TPageBreakList : public TBaseList<TEntry> {
public:
    using TData = decltype(TEntry::BreakData);

    bool Sorted() const { return FSorted; }
    // Appends (clearing Sorted) or inserts (keeping it) an entry.
    int Add(std::unique_ptr<TEntry> aEntry);
    void Insert(int Index, std::unique_ptr<TEntry> aEntry);
    void Sort();
    // Sorts when needed, then searches Key: true with its position, else false with the position
    // where a break with that key would be inserted.
    bool Find(int Key, int& Index);

    // Adds the breaks of a loaded record in record order, dropping duplicates; the record is freed.
    void AddRecord(std::unique_ptr<TRecord> Record);
    // Appends copies of all entries of List.
    void CopyFrom(const TPageBreakList& List);

    void SaveToStream(TOle2File& DataStream);
    // Writes the breaks whose key lies in First..Last (keys unchanged).
    void SaveKeyRangeToStream(TOle2File& DataStream, int First, int Last);
    int64_t TotalSize() const;
    int64_t TotalKeyRangeSize(int First, int Last) const;

protected:
    // Fails with "Too many manual Page breaks for this sheet" when the list holds more than
    // 1025 breaks; adds nothing for a key already present.
    void AddKey(int Key);
    void DeleteKey(int Key);
    bool HasKey(int Key);
    // Moves every break at or after Dest by Count. A break that would leave 0..MaxKey fails with
    // "Too many entries for this kind of record (%d out of a maximum of %d)" before any changes.
    void InsertKeys(int Dest, int Count, int MaxKey);
    // Deletes the breaks in Dest..Dest+Count-1 and moves the later ones back by Count.
    void DeleteKeys(int Dest, int Count);

    static constexpr int MaxBreaks = 1025;
    bool FSorted = false;
};

class THPageBreakList : public TPageBreakList<THPageBreak, THPageBreakRecord> {
public:
    bool HasPageBreak(Word Row) { return HasKey(Row); }
    // A break above Row spanning columns 0..255.
    void AddBreak(Word Row) { AddKey(Row); }
    void DeleteBreak(Word Row) { DeleteKey(Row); }
    void InsertRows(int DestRow, int Count) { InsertKeys(DestRow, Count, 65535); }
    void DeleteRows(int DestRow, int Count) { DeleteKeys(DestRow, Count); }
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) {
        SaveKeyRangeToStream(DataStream, CellRange.Top, CellRange.Bottom);
    }
    int64_t TotalRangeSize(const TXlsCellRange& CellRange) const { return TotalKeyRangeSize(CellRange.Top, CellRange.Bottom); }
};

class TVPageBreakList : public TPageBreakList<TVPageBreak, TVPageBreakRecord> {
public:
    bool HasPageBreak(Word Col) { return HasKey(Col); }
    // A break left of Col spanning rows 0..65535.
    void AddBreak(Word Col) { AddKey(Col); }
    void DeleteBreak(Word Col) { DeleteKey(Col); }
    void InsertCols(int DestCol, int Count) { InsertKeys(DestCol, Count, 255); }
    void DeleteCols(int DestCol, int Count) { DeleteKeys(DestCol, Count); }
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) {
        SaveKeyRangeToStream(DataStream, CellRange.Left, CellRange.Right);
    }
    int64_t TotalRangeSize(const TXlsCellRange& CellRange) const { return TotalKeyRangeSize(CellRange.Left, CellRange.Right); }
};

extern template class TPageBreakList<THPageBreak, THPageBreakRecord>;
extern template class TPageBreakList<TVPageBreak, TVPageBreakRecord>;
