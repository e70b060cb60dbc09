#pragma once
// The drawing layer of a workbook: the drawing group the workbook globals own (TDrawingGroup:
// shape-id clusters, the blip store with the pictures, default properties) and the drawing each
// worksheet owns (TDrawing: the sheet's shapes with their client data), both as drawing record
// trees (qarnUEscherRecords.h) read from and written to the BIFF records that carry them.
//
// Reading. A drawing group is carried by MSODRAWINGGROUP records (0x00EB), a sheet drawing by
// MSODRAWING records (0x00EC); either may continue in CONTINUE records. A sheet drawing's records
// are interleaved with the client data of its shapes: after a client data atom (0xF011) come an
// OBJ record and what belongs to it, after a client text box atom (0xF00D) a TXO record with its
// text. The drawing asks the class registered for the atom (ClientDataClassFor) to read them.
// Every size the records state is checked against the bytes really there by the record tree.
//
// Pictures. The sheet's pictures are the shape property records that refer to the blip store,
// in creation order (the Blip list of the drawing's cache); Index in the picture operations is
// 0-based into that list.
//
// Shapes for other objects. Comment boxes and autofilter buttons are shapes too, made by
// AddNewComment and AddAutoFilter with AddShape, which appends one top-level shape (SP, shape
// properties, client anchor, client data atom holding the given client data and, when given, a
// client text box atom holding the text's client data) and returns its client data atom; they
// remove them with RemoveShape, given any record of the shape (for instance that client data
// atom), which frees the shape with its client data. FindObjId finds a client data atom by the
// object id its client data carries (a NOTE's link to its comment box).
//
// Sheets. sSheet and dSheet are the sheet whose column widths and row heights turn anchors into
// absolute positions (the worksheet); they may be none, and then no position is saved or
// restored.
#include <cstdint>
#include <functional>
#include <memory>
#include "xlsAdapter/qarnUEscherRecords.h"

class TSST;
struct TNameIndexMap;

// ---------------------------------------------------------------------------------------------
// The BIFF records that carry drawing record trees
// ---------------------------------------------------------------------------------------------
class TXlsEscherRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TXlsEscherRecord>; }
};

// MSODRAWINGGROUP (0x00EB)
class TDrawingGroupRecord : public TXlsEscherRecord {
public:
    using TXlsEscherRecord::TXlsEscherRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TDrawingGroupRecord>; }
};

// MSODRAWING (0x00EC)
class TDrawingRecord : public TXlsEscherRecord {
public:
    using TXlsEscherRecord::TXlsEscherRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TDrawingRecord>; }
};

// ---------------------------------------------------------------------------------------------
// TDrawingGroup
// ---------------------------------------------------------------------------------------------
class TDrawingGroup : public TObject {
public:
    TDrawingGroup();
    // Frees the tree; raises nothing.
    ~TDrawingGroup() override;
    TDrawingGroup(const TDrawingGroup&) = delete;
    TDrawingGroup& operator=(const TDrawingGroup&) = delete;

    // Frees the tree. The sheet drawings of the workbook must be gone (they point into it).
    void Clear();
    // Reads the tree from the MSODRAWINGGROUP record First (taken) and the ones that follow it.
    // A group that has a tree already, or a record of another kind before the tree is complete:
    // "Error reading Excel records. File invalid".
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First);
    void SaveToStream(TOle2File& DataStream);
    // The bytes SaveToStream writes; 0 without a tree.
    int64_t TotalSize() const;

    bool HasTree() const { return FDggContainer != nullptr; }
    // One more drawing counted in the drawing-group record, when there is one.
    void AddDwg();
    // Creates what is missing of the tree: the root, the drawing-group record, the blip store,
    // the default properties and the split-menu colours (each appended only when missing).
    void EnsureDwgGroup();
    TEscherDwgGroupCache* RecordCache() { return &FRecordCache; }
    TEscherContainerRecord* Root() const { return FDggContainer.get(); }

private:
    std::unique_ptr<TEscherContainerRecord> FDggContainer;
    TEscherDwgGroupCache FRecordCache;
    TEscherDwgCache FNoLists;   // the drawing cache the group's records are made with: no lists
};

// ---------------------------------------------------------------------------------------------
// TDrawing
// ---------------------------------------------------------------------------------------------
// Makes the shape properties of a new shape under Parent.
using TShapePropertiesMaker = std::function<std::unique_ptr<TEscherOPTRecord>(
    TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache, TEscherContainerRecord* Parent)>;

class TDrawing : public TObject {
public:
    explicit TDrawing(TDrawingGroup* aDrawingGroup);
    // Frees the tree as a whole (records leave caches and counters alone); raises nothing.
    ~TDrawing() override;
    TDrawing(const TDrawing&) = delete;
    TDrawing& operator=(const TDrawing&) = delete;

    // Frees the tree: every record leaves the caches and the shape-id clusters go back to the
    // drawing group. The lists stay.
    void Clear();
    // Reads the tree from the MSODRAWING record First (taken), the MSODRAWING records after it
    // and the client data records between them (see the unit comment).
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                        TSST* SST);
    void SaveToStream(TOle2File& DataStream);
    int64_t TotalSize() const;
    // A drawing whose records cannot be read: the tree is dropped and the records of the drawing
    // block that starts at StartPos of the stream (MSODRAWING, OBJ, TXO, CONTINUE, records of
    // unknown kinds and embedded chart substreams) are read again as they are, kept and written
    // back unchanged. RecordHeader is left at the first record after the block.
    void KeepUnreadRecords(TOle2File& DataStream, TRecordHeader& RecordHeader, int64_t StartPos);
    // Appends a record that belongs to a kept drawing (a NOTE, whose box is in the drawing).
    void AddKeptRecord(std::unique_ptr<TBaseRecord> Record);
    bool IsKeptUnread() const { return FKeptUnread; }
    // "The file has an usupported drawing record" for a kept drawing: its shapes cannot change.
    void CheckEditable() const;
    // Replaces this drawing by a copy of aDrawing (a copied sheet): the copy gets a new drawing
    // id and new shape ids, and counts as one more drawing of the group.
    void CopyFrom(const TDrawing& aDrawing, const IEscherSheetSizes* dSheet);

    bool HasTree() const { return FDgContainer != nullptr; }
    TEscherContainerRecord* Root() const { return FDgContainer.get(); }
    TEscherDwgCache& RecordCache() { return FRecordCache; }
    const TEscherDwgCache& RecordCache() const { return FRecordCache; }
    TDrawingGroup* DrawingGroup() const { return FDrawingGroup; }

    // Pictures. Index is checked ("Index out of range") by the getters and SetAnchor.
    int DrawingCount() const;
    // Properties holds 0-based cells; empty Data adds the empty picture (EmptyBitmap, xli_Bmp).
    void AddImage(const ByteArray& Data, TXlsImgTypes DataType, const TImageProperties& Properties,
                  TVeskAnchorType Anchor, const IEscherSheetSizes* sSheet);
    TClientAnchor GetAnchor(int Index) const;
    void SetAnchor(int Index, const TClientAnchor& aAnchor, const IEscherSheetSizes* sSheet);
    void GetDrawingFromStream(int Index, TStream& Data, TXlsImgTypes& DataType) const;
    String GetDrawingName(int Index) const;
    int GetDrawingRow(int Index) const;
    // Replaces the picture's data; empty Data clears it (ClearImage).
    void AssignDrawing(int Index, const ByteArray& Data, TXlsImgTypes DataType);
    void ClearImage(int Index);
    void DeleteImage(int Index);

    // A comment box (comment properties, anchor flag 3 with the corners of Properties kept inside
    // the sheet, a negative cell or offset being the first one; a note's OBJ and an empty text
    // read in CodePage); returns its client data atom. The drawing group is completed first.
    TEscherClientDataRecord* AddNewComment(const TImageProperties& Properties, Word CodePage,
                                           const IEscherSheetSizes* sSheet);
    // Autofilter drop-down buttons over row Row, one per column from Col1 to Col2 (none when
    // Col2 < Col1), and their removal.
    void AddAutoFilter(int Row, int Col1, int Col2, const IEscherSheetSizes* sSheet);
    void AddAutoFilter(int Row, int Col, const IEscherSheetSizes* sSheet);
    void RemoveAutoFilter();
    // Whether an object of the drawing embeds a chart.
    bool HasEmbeddedCharts() const;
    // Fails as ArrangeInsertRowsAndCols would with the same arguments when an embedded chart's
    // formulas cannot follow the change; changes nothing.
    void CheckRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo) const;
    // Defined names were removed from the workbook: the embedded charts' name tokens follow Map.
    void ArrangeNameIndexes(const TNameIndexMap& Map);

    // Shapes. Creates the sheet's first drawing when needed ("Error loading Escher record" when
    // there is no patriarch then). ObjData carries its object id already: take it from
    // RecordCache().MaxObjId (as ZEzObj::CreateEmptyImg and its siblings do). SpPre is the SP's
    // header word (shape type and version), SpFlags its flags.
    TEscherClientDataRecord* AddShape(Word SpPre, uint32_t SpFlags, const TShapePropertiesMaker& MakeProperties,
                                      const TClientAnchor& Anchor, std::unique_ptr<TBaseClientData> ObjData,
                                      std::unique_ptr<TBaseClientData> TextData, const IEscherSheetSizes* sSheet);
    // Removes the top-level shape that holds Record from the patriarch, freeing it; nothing for
    // a record that is in no top-level shape. Without a patriarch: "Error loading Escher record".
    void RemoveShape(TEscherRecord* Record);
    // The client data atom whose client data has the object id ObjId; none when there is none.
    TEscherClientDataRecord* FindObjId(Word ObjId) const;

    // Rows and columns (counts negative for deletions).
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo,
                                  const IEscherSheetSizes* dSheet);
    void ArrangeCopySheet(const TSheetInfo& SheetInfo);
    void InsertAndCopyRowsAndCols(int FirstRow, int LastRow, int DestRow, int RowCount, int FirstCol, int LastCol,
                                  int DestCol, int ColCount, const TSheetInfo& SheetInfo,
                                  const IEscherSheetSizes* dSheet);
    void DeleteRows(int aRow, int aCount, const TSheetInfo& SheetInfo, const IEscherSheetSizes* dSheet);
    void DeleteCols(int aCol, int aCount, const TSheetInfo& SheetInfo, const IEscherSheetSizes* dSheet);
    // Every client anchor saves or restores its absolute position, from the last to the first.
    void SaveObjectCoords(const IEscherSheetSizes* sSheet);
    void RestoreObjectCoords(const IEscherSheetSizes* dSheet);

private:
    // The picture's shape properties; "Index out of range" outside the pictures.
    TEscherOPTRecord* Picture(int Index) const;
    // The drawing record and the patriarch with its own group shape, for a sheet without drawing.
    void CreateBasicDrawingInfo();
    // Drops a tree read in part, leaving what it holds in the drawing group as it was.
    void DropTreeKeepingGroupClaims();
    // Removes every top-level shape whose anchor lies wholly inside the cells and moves and
    // resizes with them.
    void DeleteAnchoredShapes(int FirstRow, int LastRow, int FirstCol, int LastCol);

    std::unique_ptr<TEscherContainerRecord> FDgContainer;
    TEscherDwgCache FRecordCache;
    TDrawingGroup* FDrawingGroup;
    bool FKeptUnread = false;
    std::vector<std::unique_ptr<TBaseRecord>> FKeptRecords;   // in stream order
};

// The client anchor flag of a picture placed with the anchor type of the access interface.
Word AnchorFlagOf(TVeskAnchorType Anchor);
// Picture data as the blip store keeps it: a bitmap file (with its 14-byte file header) becomes
// the device-independent bitmap inside it; other data stays as it is.
ByteArray BlipDataOf(const ByteArray& Data, TXlsImgTypes DataType);
