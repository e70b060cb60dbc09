#pragma once
// Formula records: formula cells (FORMULA) with their cached result and the ARRAY and TABLE
// records they own, shared-formula definitions (SHRFMLA), and defined names (NAME) with the
// workbook's list of them.
//
// A formula cell keeps its token array in its data (count at 20, tokens from 22) and the result
// the file cached for it; the engine never calculates. Rows and columns inserted, deleted or
// copied rewrite the references of the tokens (the token walker of qarnUXlsTokenArray) and move
// the owned ARRAY and TABLE records with the cell. Every such change is all or nothing: a token the
// walker cannot handle leaves the record as it was.
//
// Record classes of this unit: FORMULA 0x0006 -> TFormulaRecord, ARRAY 0x0221 -> TArrayRecord,
// TABLE 0x0236 -> TTableRecord, SHRFMLA 0x04BC -> TShrFmlaRecord, NAME 0x0018 -> TNameRecord.
// They are registered when this unit's code is linked in; RegisterFormulaRecordClasses() registers
// them explicitly (the engine is a static library).
#include <cstdint>
#include <memory>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "host/rtl/Variants.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"
#include "xlsAdapter/qarnUXlsTokenArray.h"

class TFormulaReferences;
class TOle2File;

// The type byte (data offset 6) of a cached result that is not a number (0xFFFF at offset 12).
namespace formularesult {
constexpr uint8_t Text = 0;
constexpr uint8_t Bool = 1;
constexpr uint8_t Error = 2;
constexpr uint8_t EmptyText = 3;
}  // namespace formularesult

// Registers the classes of FORMULA, ARRAY, TABLE, SHRFMLA and NAME.
void RegisterFormulaRecordClasses();

// The text of a cell error code ("#DIV/0!" for 7); empty for a code the file format does not
// define.
String FormulaErrorText(int Code);

// ---------------------------------------------------------------------------------------------
// ARRAY (0x0221): the formula of an array of cells, owned by the FORMULA record of its top-left
// cell. Data: first row, last row (u16), first and last column (u8), options (u16 at 6), token
// count at 12, tokens from 14.
// ---------------------------------------------------------------------------------------------
class TArrayRecord : public TBaseRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" when the data cannot hold the tokens it counts.
    TArrayRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;

    int FirstRow() const { return ReadWord(0); }
    int LastRow() const { return ReadWord(2); }
    int FirstCol() const { return ReadByte(4); }
    int LastCol() const { return ReadByte(5); }

    // The array moves with its cells on the sheet being changed (InsSheet = FormulaSheet), and
    // its references follow the change on every sheet. Fails with "Too many entries for this
    // kind of record (%d out of a maximum of %d)" when the range would leave the sheet, and with
    // ETokenException for a token the walker cannot handle; then nothing changes.
    void ArrangeInsertRowsAndCols(int RowPos, int RowCount, int ColPos, int ColCount, const TSheetInfo& SheetInfo);
    // The array copied DeltaRow rows and DeltaCol columns away, its relative references with it.
    void ArrangeCopyRowsAndCols(int DeltaRow, int DeltaCol);

private:
    friend class TFormulaRecord;
    static void ArrangeData(std::vector<uint8_t>& D, int RowPos, int RowCount, int ColPos, int ColCount,
                            const TSheetInfo& SheetInfo);
    static void CopyData(std::vector<uint8_t>& D, int DeltaRow, int DeltaCol);
};

// ---------------------------------------------------------------------------------------------
// TABLE (0x0236): a data table, owned by the FORMULA record of its first cell. Data: first row,
// last row (u16), first and last column (u8), options (u16 at 6), row-input cell (row 8, column
// 10), column-input cell (row 12, column 14). An input cell whose row is 0xFFFF or whose column is
// 255 is no cell.
// ---------------------------------------------------------------------------------------------
class TTableRecord : public TBaseRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" below 16 data bytes. Sets options bits 0 and 1
    // (calculate always, calculate on load).
    TTableRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;

    int FirstRow() const { return ReadWord(0); }
    int LastRow() const { return ReadWord(2); }
    int FirstCol() const { return ReadByte(4); }
    int LastCol() const { return ReadByte(5); }

    // Rows (columns) inserted at RowPos (ColPos), or deleted with negative counts. The table's
    // range moves (a range moved past the sheet fails with "Too many entries ..."); an input cell
    // that leaves the sheet or lies in deleted rows or columns becomes no cell.
    void ArrangeInsertRowsAndCols(int RowPos, int RowCount, int ColPos, int ColCount);
    // The table copied DeltaRow rows and DeltaCol columns away, input cells included.
    void ArrangeCopyRowsAndCols(int DeltaRow, int DeltaCol);

private:
    friend class TFormulaRecord;
    static void ArrangeData(std::vector<uint8_t>& D, int RowPos, int RowCount, int ColPos, int ColCount);
    static void CopyData(std::vector<uint8_t>& D, int DeltaRow, int DeltaCol);
};

// ---------------------------------------------------------------------------------------------
// SHRFMLA (0x04BC): tokens shared by a block of formula cells. Data: first row, last row (u16),
// first and last column (u8), reserved, use count, token count at 8, tokens from 10.
// ---------------------------------------------------------------------------------------------
class TShrFmlaRecord : public TBaseRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" when the data cannot hold the tokens it counts.
    TShrFmlaRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

    int FirstRow() const { return ReadWord(0); }
    int LastRow() const { return ReadWord(2); }
    int FirstCol() const { return ReadByte(4); }
    int LastCol() const { return ReadByte(5); }

    // The cell of the formula the record followed in the stream: column << 16 | row.
    uint32_t Key = 0;
};

// The shared formulas of a sheet while it loads, searchable by Key.
class TShrFmlaRecordList : public TTypedRecordList<TShrFmlaRecord> {
    using Inherited = TTypedRecordList<TShrFmlaRecord>;

public:
    // Appends and clears Sorted.
    int Add(std::unique_ptr<TShrFmlaRecord> aRecord);
    bool Sorted() const { return FSorted; }
    // Orders by Key and sets Sorted.
    void Sort();
    // Sorts when needed, then searches aKey: true with the record's index, else false with the
    // index where it would be inserted.
    bool Find(uint32_t aKey, int& Index);

private:
    bool FSorted = true;
};

// ---------------------------------------------------------------------------------------------
// FORMULA (0x0006): row, column, XF, cached result (8 bytes at 6), options (u16 at 14, bit 1
// calculate on load), chain (u32 at 16), token count at 20, tokens from 22.
// ---------------------------------------------------------------------------------------------
class TFormulaRecord : public TCellRecord, public TRecordFollowerHost {
public:
    // Reads the cached result and sets "calculate on load". Fails with "Record with ID 0x%x is
    // invalid" when the data cannot hold the fixed part or the tokens it counts.
    TFormulaRecord(Word aId, Word aDataSize, TRecordData aData);
    ~TFormulaRecord() override;
    TBaseRecordClass ClassType() const override;

    // A new formula cell of DataSize bytes (tokens to be copied from offset 20 by the caller) with
    // Value as its cached result: a number or date (dates less 1462 with Is1904), a text, a
    // Boolean; empty, null and other kinds cache nothing.
    static std::unique_ptr<TFormulaRecord> CreateFromData(Word aId, bool Is1904, const Variant& Value, Word aXF,
                                                          Word aColumn, Word aRow, Word aDataSize);

    // The cached result: a number, a text, a Boolean, an error's text, or unassigned.
    Variant GetValue() const override { return FormulaValue; }
    // The text of the STRING record that followed the formula; kept only when the cached result
    // is marked as a text (a STRING record after any other result is ignored).
    void SetFormulaValue(const Variant& Value);
    // True when the cached result is a text that a STRING record carries on save.
    bool HasTextResult() const;

    // The token count and the tokens' start in the data.
    int Cce() const { return ReadWord(20); }
    static constexpr int TokensOffset = 22;

    // The ARRAY and TABLE records the formula owns (none when absent); setting frees the old one.
    TArrayRecord* ArrayRecord() const { return FArrayRecord.get(); }
    void SetArrayRecord(std::unique_ptr<TArrayRecord> Value) { FArrayRecord = std::move(Value); }
    TTableRecord* TableRecord() const { return FTableRecord.get(); }
    void SetTableRecord(std::unique_ptr<TTableRecord> Value) { FTableRecord = std::move(Value); }
    // The ARRAY or TABLE record that followed the formula in the stream; anything else fails with
    // "Error reading Excel records. File invalid".
    void AttachFollower(std::unique_ptr<TBaseRecord> aFollower) override;

    // True when the tokens are only the anchor of a shared or array formula (data of 27 bytes,
    // token count 5, token 0x01); Key is then the anchor: column << 16 | row.
    bool IsExp(uint32_t& Key) const;
    // Takes the tokens of a shared formula (SHRFMLA data from offset 8: token count, tokens and
    // extra data) as this cell's own, relative references made plain references for this cell.
    // Returns the change of DataSize, for the list that holds the record.
    int MixShared(std::span<const uint8_t> Shared);

    // The cell moves (on the sheet being changed) and the references follow; the owned ARRAY and
    // TABLE records with it. A token the walker cannot handle fails with "Formula at Row %d,
    // column %d is not supported. Token Id: 0x%2x" and a cell moved past the sheet with "Too many
    // entries ..."; nothing changes then.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                  const TSheetInfo& SheetInfo) override;
    // The cell copied RowOffset rows and ColOffset columns away; relative references follow.
    // Positions that would leave the sheet fail with "Too many entries ..." (nothing changes).
    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) override;

    // The FORMULA record, its ARRAY and TABLE records, and a STRING record (with CONTINUE pieces)
    // for a text result.
    void SaveToStream(TOle2File& Workbook) const override;
    int64_t TotalSize() const override;
    int64_t TotalSizeNoHeaders() const override;
    // With NeedsRecalc the cached result is dropped first (error 0, calculated again on load).
    int64_t FixTotalSize(bool NeedsRecalc) override;
    // The copy owns copies of the ARRAY and TABLE records; its cached result is dropped.
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

private:
    void ResetResult();
    // The STRING record's data: the text with a 16-bit count.
    std::vector<uint8_t> StringBytes() const;
    [[noreturn]] void RaiseToken(const ETokenException& E) const;
    // Commits rewritten copies of the formula, ARRAY and TABLE data (same sizes).
    void Commit(const std::vector<uint8_t>& F, const std::vector<uint8_t>* A, const std::vector<uint8_t>* T);

    Variant FormulaValue;
    std::unique_ptr<TTableRecord> FTableRecord;
    std::unique_ptr<TArrayRecord> FArrayRecord;
};

// ---------------------------------------------------------------------------------------------
// NAME (0x0018): a defined name. Data: options (u16), shortcut, name length (byte at 3), token
// count (u16 at 4), reserved sheet word (6), sheet index (8: 1-based sheet of a local name, 0 for a
// global one), four text lengths (10-13), the name (option byte at 14, then 8-bit or UTF-16
// characters), then the tokens.
// ---------------------------------------------------------------------------------------------
class TNameRecord : public TBaseRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" when the data cannot hold the name and the
    // tokens it counts.
    TNameRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;

    // A new NAME record for a named range: the name, the option flags, the sheet (NameSheetIndex
    // 0-based, -1 for a global name) and the formula parsed with every reference made an absolute
    // 3-D reference (plain ones to the sheet SheetName). A blank formula gives a name without
    // tokens. Fails with "Invalid named range: "%s"" for a name the record cannot hold, and with
    // the parser's messages.
    static std::unique_ptr<TNameRecord> CreateFromData(const TXlsNamedRange& Range, TFormulaReferences* CellList,
                                                       const String& SheetName);

    Word OptionFlags() const { return ReadWord(0); }
    // The name's characters (a built-in name is one character with its code).
    String Name() const;
    // The sheet of a local name (0-based), -1 for a global one.
    int RangeSheet() const { return ReadWord(8) - 1; }
    int Cce() const { return ReadWord(4); }
    // Where the tokens start.
    int TokenStart() const;

    // The corners of the name's range from its first token (a 3-D cell or area reference); -1
    // without tokens or for any other first token.
    int GetR1() const;
    int GetR2() const;
    int GetC1() const;
    int GetC2() const;
    // The sheet the first token's EXTERNSHEET index maps to; -1 as above.
    int RefersToSheet(const TGetSheet& GetSheet) const;
    // Set a corner; a 3-D cell reference first becomes a 3-D area (4 bytes longer). Each returns
    // the change of DataSize, which the list that holds the record must be told (AdaptSize).
    int SetR1(int Value);
    int SetR2(int Value);
    int SetC1(int Value);
    int SetC2(int Value);

    // Sheets inserted (deleted with a negative count) at FirstSheet: a local name of a later
    // sheet follows. Fails with "Too many entries ..." past 65001.
    void ArrangeInsertSheets(int FirstSheet, int SheetCount);
    // References follow inserted or deleted rows and columns. A token the walker cannot handle
    // fails with "Error in Worksheet name: "%s". Token Id: 0x%2x"; nothing changes then.
    void ArrangeInsertRowsAndCols(int RowPos, int RowCount, int ColPos, int ColCount, const TSheetInfo& SheetInfo);
    // The name made the copied sheet's own: references to the source sheet point to the copy
    // (SheetInfo.InsSheet) and the name becomes local to it. Returns this record.
    TNameRecord* ArrangeCopySheet(const TSheetInfo& SheetInfo);

private:
    // The first token's id without its class, 0 when there is none.
    int FirstToken() const;
    int Corner(int AreaOffset, int CellOffset, bool Column) const;
    int SetCorner(int AreaOffset, bool Column, int Value);
    int WidenCellToArea();
    [[noreturn]] void RaiseToken(const ETokenException& E) const;
};

// The defined names of a workbook, in file order (a name's 1-based position is the index
// formulas use).
class TNameRecordList : public TTypedRecordList<TNameRecord>, public TFormulaNameList {
public:
    void ArrangeInsertRowsAndCols(int InsRow, int aRowCount, int InsCol, int aColCount, const TSheetInfo& SheetInfo);
    // Sheets SheetIndex..SheetIndex+SheetCount-1 deleted: their local names go, later local
    // names follow.
    void DeleteSheets(int SheetIndex, int SheetCount);
    // SheetCount sheets inserted at BeforeSheet, copies of sheet CopyFrom when it is 0 or more:
    // the names of the copied sheet (local ones, and global ones referring to it) get one copy
    // per new sheet; then every name present before follows the insertion.
    void InsertSheets(int CopyFrom, int BeforeSheet, int SheetCount, const TSheetInfo& SheetInfo);

    // TFormulaNameList
    int NameCount() const override { return Count(); }
    int NameSheet(int Index) const override { return Items(Index)->RangeSheet(); }
    String NameText(int Index) const override { return Items(Index)->Name(); }
};
