#pragma once
// Hyperlinks of a worksheet: HLINK records with their optional screen tips (HLINKTOOLTIP), read
// and written as the engine's THyperLink values, and the sheet's list of them, which follows
// rows and columns inserted, copied and deleted.
//
// Record classes of this unit: HLINK 0x01B8 -> THLinkRecord, HLINKTOOLTIP 0x0800 ->
// TScreenTipRecord. They are registered when this unit's code is linked in;
// RegisterHyperLinkRecordClasses() registers them explicitly (the engine is a static library).
#include <cstdint>
#include <memory>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;

// Registers the classes of HLINK and HLINKTOOLTIP.
void RegisterHyperLinkRecordClasses();

// HLINKTOOLTIP (0x0800): the record id again, the link's range, the UTF-16 text and a zero.
class TScreenTipRecord : public TBaseRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" below 10 data bytes.
    TScreenTipRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TScreenTipRecord> CreateNew(const String& Text);

    int FirstRow() const { return ReadWord(2); }
    int LastRow() const { return ReadWord(4); }
    int FirstCol() const { return ReadWord(6); }
    int LastCol() const { return ReadWord(8); }
    // The text up to its first zero character.
    String Text() const;
    // New data: the id, a zero range, the text and a zero.
    void SetText(const String& Value);
};

// HLINK (0x01B8): first and last row, first and last column (u16 each), the hyperlink class id,
// version 2, option flags (u32 at 28; the low 16 bits are the engine's), then the optional parts:
// display name, target frame, address (URL, local file or UNC path) and text mark.
class THLinkRecord : public TBaseRecord, public TRecordFollowerHost {
public:
    // Fails with "Record with ID 0x%x is invalid" below 32 data bytes.
    THLinkRecord(Word aId, Word aDataSize, TRecordData aData);
    ~THLinkRecord() override;
    TBaseRecordClass ClassType() const override;
    // A new link over CellRange (0-based: Left, Top, Right, Bottom become first column, first row,
    // last column, last row; "Invalid Row (%d)" or "Invalid Column (%d)" outside the sheet).
    static std::unique_ptr<THLinkRecord> CreateNew(const TXlsCellRange& CellRange, const THyperLink& HLink);

    int FirstRow() const { return ReadWord(0); }
    int LastRow() const { return ReadWord(2); }
    int FirstCol() const { return ReadWord(4); }
    int LastCol() const { return ReadWord(6); }
    void SetFirstRow(int Value) { WriteWord(0, static_cast<uint32_t>(Value)); }
    void SetLastRow(int Value) { WriteWord(2, static_cast<uint32_t>(Value)); }
    void SetFirstCol(int Value) { WriteWord(4, static_cast<uint32_t>(Value)); }
    void SetLastCol(int Value) { WriteWord(6, static_cast<uint32_t>(Value)); }
    Word OptionFlags() const { return ReadWord(28); }
    void SetOptionFlags(Word Value) { WriteWord(28, Value); }

    // The link as the engine's value. A part that runs past the record fails with "Error reading
    // record".
    THyperLink GetProperties() const;
    // Rebuilds the optional parts from HLink (and the screen tip from its Hint).
    void SetProperties(const THyperLink& HLink);
    TXlsCellRange GetCellRange() const;
    void SetCellRange(const TXlsCellRange& Range);
    // Moves the link; a bound that would leave the sheet fails with "Too many entries for this kind
    // of record (%d out of a maximum of %d)" and nothing moves.
    THLinkRecord* Offset(int DeltaRow, int DeltaCol);

    TScreenTipRecord* Hint() const { return FHint.get(); }
    // Takes the tip, freeing a previous one.
    void AddHint(std::unique_ptr<TScreenTipRecord> Tip) { FHint = std::move(Tip); }
    // The HLINKTOOLTIP record that followed the link in the stream; anything else fails with
    // "Error reading Excel records. File invalid".
    void AttachFollower(std::unique_ptr<TBaseRecord> aFollower) override;

    // RowCount (ColCount) blocks of Range's height (width) inserted at Range's top (left), or
    // deleted there with negative counts, on the sheet being changed: the link follows when its
    // columns (rows) lie within Range's. Bounds in deleted rows or columns close up on the block.
    // Fails as Offset does; nothing moves then.
    void ArrangeInsertRange(const TXlsCellRange& Range, int RowCount, int ColCount, const TSheetInfo& SheetInfo);
    // Where ArrangeInsertRange would put the link (the last row or column may end above the first
    // when the link was deleted), without moving it.
    TXlsCellRange ArrangedRange(const TXlsCellRange& Range, int RowCount, int ColCount, const TSheetInfo& SheetInfo) const;
    // Whether the link shares a cell with Range.
    bool Intersects(const TXlsCellRange& Range) const;
    // Whether the link lies wholly inside Range.
    bool Inside(const TXlsCellRange& Range) const;

    // The HLINK record, then its tip carrying the link's range.
    void SaveToStream(TOle2File& Workbook) const override;
    void SaveRangeToStream(TOle2File& Workbook, const TXlsCellRange& Range) const;
    int64_t TotalSize() const override;
    int64_t TotalSizeNoHeaders() const override;
    int64_t TotalRangeSize(const TXlsCellRange& Range) const;
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

private:
    // The record's data with its CONTINUE pieces, as one buffer.
    std::vector<uint8_t> AllData() const;
    void ReplaceData(const std::vector<uint8_t>& D);

    std::unique_ptr<TScreenTipRecord> FHint;
};

// The hyperlinks of a sheet, saved sorted by first row and first column.
class THLinkList : public TBaseList<THLinkRecord> {
public:
    // Appends and clears Sorted.
    int Add(std::unique_ptr<THLinkRecord> aRecord);
    void Insert(int Index, std::unique_ptr<THLinkRecord> aRecord) { DoInsert(Index, std::move(aRecord)); }
    bool Sorted() const { return FSorted; }
    // After a link's range was changed in place: the list is sorted again before it is saved.
    void MarkUnsorted() { FSorted = false; }
    // Orders by first row, then first column, and sets Sorted.
    void Sort();
    // Clears, then copies every link of List.
    void CopyFrom(const THLinkList& List);
    // Appends copies of the links of List (none when List is null) lying wholly inside CopyRange,
    // moved by RowOfs and ColOfs.
    void CopyObjectsFrom(const THLinkList* List, const TXlsCellRange& CopyRange, int RowOfs, int ColOfs);

    // Every link in sorted order.
    void SaveToStream(TOle2File& DataStream) const;
    // The links that share a cell with Range, in sorted order.
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& Range) const;
    int64_t TotalSize() const;
    int64_t TotalRangeSize(const TXlsCellRange& Range) const;

    // RowCount copies of the rows of SourceRange inserted at DestRow, or ColCount copies of its
    // columns inserted at DestCol: the links at and after the insertion move, then the links
    // inside the source block are copied into every inserted block (for rows, the copies' left
    // column is DestCol: pass SourceRange.Left to keep the columns; for columns the same with
    // DestRow). Only on the sheet being changed; all or nothing.
    void InsertAndCopyRange(const TXlsCellRange& SourceRange, int DestRow, int DestCol, int RowCount, int ColCount,
                            const TSheetInfo& SheetInfo);
    // RowCount blocks of Range's rows (ColCount of its columns) deleted at Range, on the sheet
    // being changed: the links inside go, the others move and shrink.
    void DeleteRange(const TXlsCellRange& Range, int RowCount, int ColCount, const TSheetInfo& SheetInfo);

private:
    void EnsureSorted() const;
    bool FSorted = true;
};
