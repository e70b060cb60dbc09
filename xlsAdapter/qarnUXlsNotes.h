#pragma once
// Cell comments (notes). A NOTE record (0x001C) sits at a cell and points, through the object id
// of its OBJ, at the comment box: a shape of the sheet drawing whose client text box holds the
// comment's text. A note and its box live and die together: making a comment adds the box,
// freeing the note removes it from the drawing.
//
// TNoteList keeps a sheet's notes by row, each row's notes in column order, and follows rows and
// columns being inserted, copied and deleted: the notes move and their boxes with them. Notes are
// written in the order they were read or made, so a file's notes are written back as they were.
//
// The notes must be freed while the sheet drawing still exists (the worksheet frees its notes
// first). A note checks that its box is still in the drawing before it touches it, and freeing a
// note never raises.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"
#include "xlsAdapter/qarnUXlsRowColEntries.h"

class TEscherClientDataRecord;
class IEscherSheetSizes;
class TTXO;
struct TEscherDwgCache;

// NOTE: row u16 at 0, column u16 at 2, option flags u16 at 4 (bit 1: shown), object id u16 at 6,
// author from 8 (a string with a 2-byte count).
class TNoteRecord : public TBaseRowColRecord {
public:
    using TBaseRowColRecord::TBaseRowColRecord;
    // Removes the comment box from the drawing.
    ~TNoteRecord() override;
    TBaseRecordClass ClassType() const override;
    // A copy that shares the comment box (ArrangeCopyRowsAndCols then gives it a box of its own).
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

    // A note at (aRow, aCol) without box and text; rows outside 0..65535 and columns outside
    // 0..255 fail with "The index "%d" of the property "%s" is not in the range %d-%d".
    static std::unique_ptr<TNoteRecord> CreateFromData(int aRow, int aCol);

    // The comment box: the client data atom of the box in the sheet drawing (none when the note
    // has none, or its box has left the drawing).
    TEscherClientDataRecord* Dwg() const;
    // Makes aDwg the note's comment box and writes its object id into the note.
    void SetDwg(TEscherClientDataRecord* aDwg);
    // Links the note to the comment box of the drawing whose object id is the note's (none when
    // none is; an object of another kind is never taken).
    void FixDwgIds(const TEscherDwgCache* Drawing);

    Word ObjId() const;
    Word OptionFlags() const;
    // The author (empty when the record holds none or it is damaged).
    String Author() const;
    // The text of the comment box (empty without box or text box); writing without them does
    // nothing.
    String Text() const;
    void SetText(const String& Value);

    // Where the note is written among the sheet's notes (TNoteList numbers them).
    uint32_t Order = 0;
    // The box records where it lies now, so that it keeps that place when sizes change.
    void SaveBoxCoords(const IEscherSheetSizes* Sheet);

    // The note follows the change; its box moves with the cell, keeping its size. (A box that
    // moves with the cells by its own anchor is moved by the drawing instead.)
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                  const TSheetInfo& SheetInfo) override;
    // Called on a copy: the box is copied inside the drawing, moved by the offsets, and becomes
    // the copy's; then the note moves.
    void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset) override;

private:
    // The text object of the comment box, none when there is none.
    TTXO* TextObject() const;
    TEscherClientDataRecord* FDwg = nullptr;   // not owned
    TEscherDwgCache* FDwgCache = nullptr;      // the drawing FDwg belongs to
};

// The notes of one row.
class TNoteRecordList : public TTypedRecordList<TNoteRecord, TBaseRowColRecordList> {
public:
    // Inserts the note at its column position (after notes of the same column).
    void AddSorted(std::unique_ptr<TNoteRecord> aRecord);
    void FixDwgIds(const TEscherDwgCache* Drawing);
};

// The notes of a sheet by row.
class TNoteList : public TBaseRowColList<TNoteRecordList> {
public:
    // The sheet whose sizes place the comment boxes (none: boxes keep no absolute place).
    void SetSheet(const IEscherSheetSizes* aSheet) { FSheet = aSheet; }

    // Keeps a note read from a file under its row.
    void AddRecord(std::unique_ptr<TNoteRecord> aRecord);
    // Makes a note at (Row, Col) with the comment box MakeBox adds to the drawing, and the text.
    // When anything fails the note is freed, and with it the box.
    TNoteRecord* AddNewComment(int Row, int Col, const String& Txt,
                               const std::function<TEscherClientDataRecord*()>& MakeBox);
    void FixDwgIds(const TEscherDwgCache* Drawing);

    // The note at (aRow, aCol), none when there is none; Index its position in the row.
    TNoteRecord* Find(int aRow, int aCol, int& Index) const;
    // The number of notes (every row).
    int NoteCount() const;
    // The last row and the last column that hold a note (-1 without notes).
    int LastRow() const;
    int LastCol() const;

    void SaveToStream(TOle2File& DataStream) const;
    void SaveRangeToStream(TOle2File& DataStream, const TXlsCellRange& CellRange) const;
    int64_t TotalSize() const;
    int64_t TotalRangeSize(const TXlsCellRange& CellRange) const;
    // Replaces the notes by copies of aList's, linked to the boxes of Drawing (the copied
    // drawing).
    void CopyFrom(const TNoteList& aList, const TEscherDwgCache* Drawing);

    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo);
    void InsertAndCopyRows(int FirstRow, int LastRow, int DestRow, int aCount, const TSheetInfo& SheetInfo);
    void InsertAndCopyCols(int FirstCol, int LastCol, int DestCol, int aCount, const TSheetInfo& SheetInfo);
    void DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo);
    void DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo);
    // After rows or columns were copied: the drawing copies the shapes that move with their cells,
    // comment boxes among them, while each copied note has copied its own box. The comment boxes
    // of object ids above AfterId that no note points at are removed.
    void RemoveUnlinkedBoxes(const TEscherDwgCache* Drawing, Word AfterId);

private:
    // The lists' copy of columns (with its choice of formulas only) is not for notes: the one
    // above copies each note with its comment box.
    using TBaseRowColList<TNoteRecordList>::InsertAndCopyCols;
    // Every note (only those inside Range, when given) in the order they are written.
    std::vector<const TNoteRecord*> InOrder(const TXlsCellRange* Range) const;
    // Numbers a note that enters the list after all the others.
    TNoteRecord* Stamp(TNoteRecord* Note) {
        Note->Order = ++FLastOrder;
        return Note;
    }
    // After the notes moved: every box records its new place.
    void SaveBoxCoords();
    uint32_t FLastOrder = 0;
    const IEscherSheetSizes* FSheet = nullptr;
};
