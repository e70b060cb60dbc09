#pragma once
// The shared string table and the text cell records.
//
// TSST keeps every text of the workbook's LABELSST cells once, in one growing byte buffer, and
// counts how many cells use each. Every entry of the buffer is
//
//   offset 0    u32  reference count: the LABELSST cells using the text
//   offset 4    u32  stream position of the string when last written (for EXTSST)
//   offset 8    u16  offset of the string in its SST or CONTINUE record, header included
//   offset 10   u32  index of the string in the last written SST (what LABELSST records store)
//   offset 14        the string in BIFF8 form with a 2-byte count
//
// The table is a list of entry offsets. Entries never move and are never removed from the
// buffer; dropping a string only removes its offset from the list, so cells keep their entry
// offsets across sorts, insertions and saves. Once sorted after loading, the list stays ordered
// by entry content (stored length first, then the stored bytes), so equal texts share an entry.
//
// LABELSST cells name their table by its handle (a small number, so that a text cell is no larger
// than a number cell plus 8 bytes) and their entry by its 32-bit offset; the table must outlive
// them: freeing a cell releases its reference. A table refuses to grow past 4 GiB.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;
class TSSTRecord;

class TSST {
public:
    TSST();
    ~TSST();
    TSST(const TSST&) = delete;
    TSST& operator=(const TSST&) = delete;

    // The table's handle (never 0), and the table of a handle (none for 0 or a freed table).
    uint32_t Handle() const { return FHandle; }
    static TSST* FromHandle(uint32_t aHandle);

    // Appends the strings of an SST record (with its CONTINUE pieces) in file order, each with a
    // zeroed header; equal strings read from a file are not merged.
    void Load(const TSSTRecord& aSSTRecord);
    // Adds a text with its runs and returns the position of its entry in the sorted list; an
    // equal entry gains a reference instead. A text of more than 65535 characters fails with
    // "Invalid String record".
    int AddString(const String& s, const TRTFRunList& RTFRuns);
    // Searches the sorted list for an entry equal to the one at buffer offset aEntry: true with
    // its position, else false with the position where it would be inserted.
    bool Find(int64_t aEntry, int& Index) const;
    // Orders the list by entry content. A table read from a file is ordered when its order is
    // first needed (a text added, a position asked for, a save), not while a workbook opens.
    void Sort() { FOrderPending = true; }
    // Drops every entry that no cell uses any longer.
    void FixRefs();

    // Writes the SST record with its CONTINUE records, then the EXTSST record. Every entry must
    // be in use (FixRefs first); each receives its list position as its index.
    void SaveToStream(TOle2File& DataStream);
    void WriteExtSST(TOle2File& DataStream) const;
    // The bytes SaveToStream writes.
    int64_t TotalSize() const;

    int Count() const { return static_cast<int>(FList.size()); }
    // Buffer offset of the entry at list position Index.
    int64_t Items(int Index) const;
    // Address of the entry at buffer offset aEntry (valid until the next string is added).
    uint8_t* GetEntry(int64_t aEntry);
    const uint8_t* GetEntry(int64_t aEntry) const;

    // Reference counts and the index of the last save, by buffer offset.
    uint32_t RefCount(int64_t aEntry) const;
    void AddRef(int64_t aEntry);
    void Release(int64_t aEntry);
    uint32_t EntryIndex(int64_t aEntry) const;
    // The text and runs of an entry; the text alone.
    TRichString EntryValue(int64_t aEntry) const;
    String EntryText(int64_t aEntry) const;

    static constexpr int EntryHeaderSize = 14;
    static constexpr size_t BufferStep = 0x7E8000;

private:
    friend class TSSTWriter;
    // Appends an entry (zeroed header and the stored string) and returns its offset.
    int64_t AppendEntry(std::span<const uint8_t> StoredString);
    // Stored length of the string of an entry, count included.
    int64_t StringLength(int64_t aEntry) const;
    int CompareEntries(int64_t A, int64_t B) const;
    // Carries out the ordering Sort asked for.
    void Order() const;
    // Writes (or, without a stream, only measures) the SST and its CONTINUE records.
    int64_t WriteTable(TOle2File* DataStream, bool Remember);

    uint32_t FHandle = 0;
    mutable std::vector<uint32_t> FList;  // entry offsets (AppendEntry keeps them under 4 GiB)
    mutable bool FOrderPending = false;
    std::vector<uint8_t> FBuffer; // the entries; its size is the used size
};

// ---------------------------------------------------------------------------------------------
// Text cells
// ---------------------------------------------------------------------------------------------

// LABELSST (0x00FD, 10 data bytes): the index of the cell's text in the shared string table,
// u32 at data offset 6.
class TLabelSSTRecord : public TCellRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" below 10 data bytes.
    TLabelSSTRecord(Word aId, Word aDataSize, TRecordData aData);
    ~TLabelSSTRecord() override;
    TBaseRecordClass ClassType() const override;
    // A new cell bound to aSST, without a text yet.
    static std::unique_ptr<TLabelSSTRecord> CreateFromData(Word aRow, Word aCol, Word aXF, TSST* aSST);

    // Binds a loaded cell to the entry its index names; an index beyond the table fails with
    // "Error reading Excel records. File invalid".
    void AttachToSST(TSST* aSST);

    String AsString() const;
    void SetAsString(const String& Value);
    TRichString AsRichString() const;
    void SetAsRichString(const TRichString& Value);
    String AsRTF() const { return String(); }
    void SetAsRTF(const String& Value) { (void)Value; }

    Variant GetValue() const override;
    void SetValue(const Variant& Value) override;
    // Stores the entry's index of the last table save, then writes the record.
    void SaveToStream(TOle2File& Workbook) const override;
    // The copy shares the entry and adds a reference to it.
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

    // The buffer offset of the cell's entry (-1 none) and its table (none before it is bound).
    int64_t pSSTEntry() const { return FEntry == NoEntry ? -1 : int64_t(FEntry); }
    TSST* SST() const { return TSST::FromHandle(FTable); }

private:
    static constexpr uint32_t NoEntry = UINT32_MAX;
    void Assign(const String& Text, const TRTFRunList& Runs);
    void SetEntry(int64_t aEntry) { FEntry = aEntry < 0 ? NoEntry : static_cast<uint32_t>(aEntry); }

    uint32_t FEntry = NoEntry;
    uint32_t FTable = 0;   // the table's handle
};

// LABEL (0x0204): the text with a 2-byte count at data offset 6; read only.
class TLabelRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    TBaseRecordClass ClassType() const override;
    Variant GetValue() const override;
};

// RSTRING (0x00D6): the text with a 2-byte count at data offset 6, then a u16 run count and the
// runs (first character u16, font index u16); read only.
class TRStringRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    TBaseRecordClass ClassType() const override;
    Variant GetValue() const override;
    TRichString AsRichString() const;
};
