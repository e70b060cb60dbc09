#pragma once
// Reference shifting in formula token arrays: when rows or columns are inserted, deleted or
// copied, when a sheet is copied and when a shared formula is expanded into a cell, the references
// of a token array are rewritten in place so that they keep pointing at the same cells. A
// reference the change destroys becomes its deleted form (#REF!) of the same size, so the array
// never changes its length.
//
// Every walk works on a copy of the tokens and writes them back only when it has finished: a
// token it cannot handle raises ETokenException and leaves the array as it was.
#include <cstdint>
#include <functional>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnXlsMessages.h"

// A token the formula code cannot handle; Token is its id.
class ETokenException : public EExcelException {
public:
    explicit ETokenException(int aToken);
    const char* ClassName() const override { return "ETokenException"; }
    int Token;
};

// The workbook's defined names as a sheet copy needs them: a formula of the copied sheet that uses
// a name of its sheet (or a global one) is pointed at the copy's own name of the same text.
// The walk does not read TSheetInfo::Names: the NAME record list reaches it as this view (the
// list implements it, or an adapter over it does).
class TFormulaNameList {
public:
    virtual ~TFormulaNameList() = default;
    virtual int NameCount() const = 0;
    // The 0-based sheet of a local name, -1 for a global one (Index 0-based).
    virtual int NameSheet(int Index) const = 0;
    virtual String NameText(int Index) const = 0;
};

// The walker behind the three entry forms below. Rows (or columns) InsRowPos.. of sheet
// SheetInfo.InsSheet shift by InsRowCount (negative: deleted), then every row (with RelativeOnly,
// every relative row) moves by CopyRowOffset; the same for columns. With SheetCopy, references and
// names of the formula's own sheet are pointed at the copy SheetInfo.InsSheet (names through
// Names, which may be null). With ConvRow >= 0, relative tokens of a shared formula become plain
// references for the cell (ConvRow, ConvCol).
void ShiftTokenReferences(uint8_t* Data, int64_t Start, int64_t End, int InsRowPos, int InsRowCount, int CopyRowOffset,
                          int InsColPos, int InsColCount, int CopyColOffset, const TSheetInfo& SheetInfo, bool SheetCopy,
                          int ConvRow, int ConvCol, bool RelativeOnly, const TFormulaNameList* Names = nullptr);

// Rows (or columns) InsRowPos.. shift by InsRowCount (negative: the rows InsRowPos to
// InsRowPos - InsRowCount - 1 are deleted) in references to sheet SheetInfo.InsSheet; then every
// row moves by CopyRowOffset (with RelativeOnly, relative rows only). The same for columns.
// References that leave the sheet become deleted references.
// Plain references belong to SheetInfo.FormulaSheet; 3-D ones to SheetInfo.GetSheet(index) (to
// no sheet without that callback).
void ArrangeTokensInsertRowsAndCols(uint8_t* Data, int64_t Start, int64_t End, int InsRowPos, int InsRowCount,
                                    int CopyRowOffset, int InsColPos, int InsColCount, int CopyColOffset,
                                    const TSheetInfo& SheetInfo, bool RelativeOnly);
// After sheet SheetInfo.FormulaSheet was copied to SheetInfo.InsSheet: 3-D references to the
// formula's own sheet point to the copy (through SheetInfo.SetSheet), and names of that sheet to
// the copy's names of the same text (Names may be null: names stay).
void ArrangeTokensCopySheet(uint8_t* Data, int64_t Start, int64_t End, const TSheetInfo& SheetInfo,
                            const TFormulaNameList* Names);
// A shared formula's tokens made the tokens of the cell at (Row, Column): relative references
// (0x2C, 0x2D, offsets from the cell) become plain references.
void ArrangeTokensSharedFormula(uint8_t* Data, int64_t Start, int64_t End, int Row, int Column);

// Defined names removed from the workbook's list: formulas find names by their 1-based position,
// so every name token is renumbered. NewIndex[I] is the new 1-based position of the name that was
// at 0-based position I, or 0 when that name is gone: its token becomes a deleted reference of
// the same size (#REF!). Name tokens of other books (0x39 whose EXTERNSHEET entry IsLocalBook
// denies) are left alone.
struct TNameIndexMap {
    std::vector<int> NewIndex;
    std::function<bool(Word)> IsLocalBook;
};
void ArrangeTokensNameIndexes(uint8_t* Data, int64_t Start, int64_t End, const TNameIndexMap& Map);
// Whether the map leaves every name where it is; the map with every name kept in its place.
bool IsIdentity(const TNameIndexMap& Map);
TNameIndexMap Identity(const TNameIndexMap& Map);
