#pragma once
// The Office drawing ("Escher") record tree of a workbook's drawing group and of each sheet's
// drawing: the record classes, reading a tree out of BIFF records, copying, comparing and finding
// records, the per-drawing caches, writing a tree over BIFF records (with qarnUBreakList), client
// anchors, drawing and shape ids, pictures as blip store entries, and shape properties.
//
// Every record has an 8-byte header (Pre: version in the low 4 bits and instance above them; Id;
// Size of the body). A record whose version is 0xF is a container of further records, any other
// an atom with a byte body. The class of a record follows from its header (EscherRecordClassFor);
// classes built elsewhere plug in through RegisterEscherRecordClass.
//
// Everything a file says about sizes is checked against the bytes really there: a negative size,
// a record larger than what is left of its container, a tree nested deeper than
// MaxEscherDepth, or a body too short for the fields its class reads is refused with
// "Error loading Escher record" before anything is allocated for it.
#include <cstdint>
#include <memory>
#include <vector>
#include "host/rtl/Classes.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseClientData.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsMD5.h"

class TOle2File;
class TBreakList;
class TEscherRecord;
class TEscherContainerRecord;
class TEscherSpContainerRecord;
class TEscherSpgrContainerRecord;
class TEscherBStoreRecord;
class TEscherBSERecord;
class TEscherDggRecord;
class TEscherDgRecord;
class TEscherSPRecord;
class TEscherOPTRecord;
class TEscherClientAnchorRecord;
class TEscherClientDataRecord;
class TEscherSolverContainerRecord;
struct TEscherDwgCache;
struct TEscherDwgGroupCache;


// The deepest a tree read from a file may nest (the drawing container counts as level 1).
constexpr int MaxEscherDepth = 64;

struct TEscherRecordHeader {
    Word Pre = 0;
    Word Id = 0;
    int32_t Size = 0;
};

// ---------------------------------------------------------------------------------------------
// The sheet as the drawing layer sees it: the sizes of its columns and rows, in the worksheet's
// units (column widths in 1/256 of a character, row heights in twips). The worksheet implements
// it; client anchors turn cell positions into absolute ones with it.
// ---------------------------------------------------------------------------------------------
class IEscherSheetSizes {
public:
    virtual ~IEscherSheetSizes() = default;
    // The width of column Col (0 to 255), 0 for a hidden column when HiddenIsZero.
    virtual int GetColWidth(int Col, bool HiddenIsZero) const = 0;
    // The height of row Row (0 to 65535), 0 for a hidden row when HiddenIsZero.
    virtual int GetRowHeight(int Row, bool HiddenIsZero) const = 0;
};

// ---------------------------------------------------------------------------------------------
// Record lists and caches
// ---------------------------------------------------------------------------------------------
// An owning list of records. Sort, Find and the Sorted flag order by CompareRec.
class TEscherRecordList {
public:
    TEscherRecordList() = default;
    ~TEscherRecordList();
    TEscherRecordList(const TEscherRecordList&) = delete;
    TEscherRecordList& operator=(const TEscherRecordList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // The record at Index; EListError "List index out of bounds (%d)" outside the list.
    TEscherRecord* Items(int Index) const;
    // Appends and clears Sorted; returns the record.
    TEscherRecord* Add(std::unique_ptr<TEscherRecord> aRecord);
    // Inserts before Index (0..Count), leaving Sorted as it is.
    TEscherRecord* Insert(int Index, std::unique_ptr<TEscherRecord> aRecord);
    // Takes the record at Index out of the list and frees it.
    void Delete(int Index);
    // Frees aRecord when it is in the list; returns its former index or -1.
    int Remove(const TEscherRecord* aRecord);
    int IndexOf(const TEscherRecord* aRecord) const;
    // Frees every record, from the last to the first.
    void Clear();

    bool Sorted() const { return FSorted; }
    void Sort();
    // Sorts first when not sorted; true when an equal record is there, with Index its position,
    // else false with Index the insertion position.
    bool Find(const TEscherRecord* aItem, int& Index);

    void SaveToStream(TOle2File& DataStream, TBreakList& BreakList) const;
    // Appends a copy of every record of aList (nothing for no list).
    void CopyFrom(const TEscherRecordList* aList, TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                  const IEscherSheetSizes* dSheet);
    int64_t TotalSizeNoSplit() const;

private:
    std::vector<std::unique_ptr<TEscherRecord>> FItems;
    bool FSorted = false;
};

// A list of records of one drawing that does not own them.
template <class T>
class TEscherRecordCache {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // The record at Index; EListError outside the list.
    T* Items(int Index) const;
    void Add(T* aItem) {
        FItems.push_back(aItem);
        FSorted = false;
    }
    void Insert(int Index, T* aItem);
    // Takes aItem out (the last occurrence first); nothing when it is not there.
    void Remove(const T* aItem);
    int IndexOf(const T* aItem) const;
    // Calls every item's ArrangeInsertRowsAndCols with the same arguments.
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo,
                                  bool Forced, const IEscherSheetSizes* dSheet);
    bool Sorted() const { return FSorted; }

protected:
    std::vector<T*> FItems;
    bool FSorted = false;
};

class TEscherAnchorCache : public TEscherRecordCache<TEscherClientAnchorRecord> {};

class TEscherObjCache : public TEscherRecordCache<TEscherClientDataRecord> {
public:
    // Hands SheetInfo to the client data of every item.
    void ArrangeCopySheet(const TSheetInfo& SheetInfo);
};

// The shape records of a drawing, sorted by shape id on demand.
class TEscherShapeCache : public TEscherRecordCache<TEscherSPRecord> {
public:
    void Sort();
    // Sorts first when needed; true when a record with aItem's shape id is there (Index its
    // position), else false with Index the insertion position.
    bool Find(const TEscherSPRecord* aItem, int& Index);
    bool Find(uint32_t aShapeId, int& Index);
};

// The shape property records of a drawing that refer to pictures, in creation order: the sheet's
// pictures.
class TEscherOPTCache : public TEscherRecordCache<TEscherOPTRecord> {
public:
    // Orders by the anchor row of each record's shape.
    void Sort();
    bool Find(int aRow, int& Index);
};

// The records a sheet drawing reaches directly. The drawing owns the cache and its lists; the
// lists exist from the moment the drawing is read, created or copied.
struct TEscherDwgCache {
    bool Destroying = false;   // the drawing is being destroyed: records leave caches and counters alone
    // The tree is dropped while its records are kept as read: the drawing group keeps the drawing
    // id and shape-id clusters they hold. Set together with Destroying.
    bool KeepingGroupClaims = false;
    Word MaxObjId = 0;         // the highest object id of the drawing's client data
    TEscherDgRecord* Dg = nullptr;
    TEscherSolverContainerRecord* Solver = nullptr;
    TEscherSpgrContainerRecord* Patriarch = nullptr;
    std::unique_ptr<TEscherAnchorCache> Anchor;
    std::unique_ptr<TEscherShapeCache> Shape;
    std::unique_ptr<TEscherObjCache> Obj;
    std::unique_ptr<TEscherOPTCache> Blip;

    // MaxObjId 0, no Dg, patriarch or solver, and four new empty lists.
    void Reset();
};

// The records of the workbook's drawing group that the sheet drawings reach.
struct TEscherDwgGroupCache {
    TEscherBStoreRecord* BStore = nullptr;
    TEscherDggRecord* Dgg = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Record classes
// ---------------------------------------------------------------------------------------------
// A class reference: constructs a record of one class from a header, the caches and a parent.
using TEscherRecordClass = std::unique_ptr<TEscherRecord> (*)(const TEscherRecordHeader& aEscherHeader,
                                                              TEscherDwgGroupCache* aDwgGroupCache,
                                                              TEscherDwgCache* aDwgCache,
                                                              TEscherContainerRecord* aParent);

template <class T>
std::unique_ptr<TEscherRecord> CreateEscherRecord(const TEscherRecordHeader& aEscherHeader,
                                                  TEscherDwgGroupCache* aDwgGroupCache, TEscherDwgCache* aDwgCache,
                                                  TEscherContainerRecord* aParent) {
    return std::make_unique<T>(aEscherHeader, aDwgGroupCache, aDwgCache, aParent);
}

class TEscherRecord : public TObject {
public:
    TEscherDwgCache* DwgCache;
    TEscherDwgGroupCache* DwgGroupCache;
    Word Pre;
    Word Id;
    int32_t TotalDataSize;
    int32_t LoadedDataSize = 0;
    TEscherRecord* CopiedTo = nullptr;   // the latest copy, not owned

    // Takes Pre, Id and Size of the header, the caches and the parent; a negative size is refused.
    TEscherRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                  TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherRecord() override;

    // The class reference of the record's class (its virtual constructor).
    virtual TEscherRecordClass RecordClass() const { return &CreateEscherRecord<TEscherRecord>; }
    // Called once the record is complete after loading, and by the constructors from data.
    virtual void AfterCreate() {}
    // Reads the body from aPos of the BIFF record piece aRecord on, crossing into its CONTINUE
    // pieces; both are left after the bytes read.
    virtual void Load(const TBaseRecord*& aRecord, int& aPos);
    virtual void SaveToStream(TOle2File& DataStream, TBreakList& BreakList);
    virtual int64_t TotalSizeNoSplit() const { return 8; }
    // True when the whole body is there; "Vesk: Logical Error" when more than the body was read.
    virtual bool Loaded() const;
    // True when the newest record of the tree is complete and waits for its client data, whose
    // class is then ClientType.
    virtual bool WaitingClientData(TClientDataClass& ClientType) const;
    virtual void AssignClientData(std::unique_ptr<TBaseClientData> aClientData);
    virtual void SplitRecords(int& NextPos, int64_t& RealSize, int& NextDwg, TBreakList* BreakList) const;
    virtual void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                          const TSheetInfo& SheetInfo, bool Forced, const IEscherSheetSizes* dSheet);
    virtual void ClearCopiedTo() { CopiedTo = nullptr; }
    virtual TEscherRecord* FindRec(TClass RecClass) const;
    // By Id, then Pre, then TotalDataSize: -1, 0 or 1.
    virtual int CompareRec(const TEscherRecord* aRecord) const;

    template <class T>
    T* FindRec() const {
        return static_cast<T*>(FindRec(ClassOf<T>()));
    }

    // A copy of aRecord (none for none) for the drawing NewDwgCache; RowOfs and ColOfs move the
    // anchors of the copy.
    static std::unique_ptr<TEscherRecord> CopyTo(const TEscherRecord* aRecord, TEscherDwgCache* NewDwgCache,
                                                 int RowOfs, int ColOfs, const IEscherSheetSizes* dSheet);
    // The top-level shape container the record belongs to (whose parent is the patriarch); none
    // when there is none; the record itself without a drawing cache.
    TEscherRecord* FindRoot();
    // The drawing's patriarch; none without a drawing cache.
    TEscherSpgrContainerRecord* Patriarch() const;
    // Copies the record's top-level shape inside its own drawing, appends the copy to the
    // patriarch and returns the copy of this record.
    TEscherRecord* CopyDwg(int RowOfs, int ColOfs, const IEscherSheetSizes* dSheet);

    static bool IsContainer(Word aPre) { return (aPre & 0x000F) == 0x000F; }
    Word Instance() const { return static_cast<Word>(Pre >> 4); }
    TEscherContainerRecord* Parent() const { return FParent; }
    // How many containers hold this record.
    int Depth() const;

protected:
    virtual std::unique_ptr<TEscherRecord> DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                                    const IEscherSheetSizes* dSheet) const;
    // Writes the header, with a body length of TotalSizeNoSplit - 8 (SaveToStream of this class).
    void SaveHeaderToStream(TOle2File& DataStream, TBreakList& BreakList) const;
    // Accounts the header (SplitRecords of this class).
    void SplitHeader(int& NextPos, int64_t& RealSize, int& NextDwg, TBreakList* BreakList) const;

    TEscherContainerRecord* FParent;
    friend class TEscherContainerRecord;
};

// Accounts Count bytes of the tree being split into BIFF records: a CONTINUE break every 8224 bytes.
void AccountEscherBytes(int64_t Count, int& NextPos, int64_t& RealSize, TBreakList* BreakList);

// An atom: a byte body.
class TEscherDataRecord : public TEscherRecord {
public:
    // The body as loaded so far (LoadedDataSize bytes; all TotalDataSize once complete). Bytes
    // are kept only as they arrive, so a size the data does not back allocates nothing.
    std::vector<uint8_t> Data;

    TEscherDataRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                      TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);

    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherDataRecord>; }
    void Load(const TBaseRecord*& aRecord, int& aPos) override;
    void SaveToStream(TOle2File& DataStream, TBreakList& BreakList) override;
    int64_t TotalSizeNoSplit() const override { return 8 + int64_t(TotalDataSize); }
    void SplitRecords(int& NextPos, int64_t& RealSize, int& NextDwg, TBreakList* BreakList) const override;
    int CompareRec(const TEscherRecord* aRecord) const override;

    // Makes the body TotalDataSize zero bytes, complete.
    void ClearData();

    // Little-endian fields of the body; reading bytes that are not there gives 0, writing them
    // does nothing.
    Word DataWord(int Pos) const;
    uint32_t DataCardinal(int Pos) const;
    void SetDataWord(int Pos, Word Value);
    void SetDataCardinal(int Pos, uint32_t Value);

protected:
    std::unique_ptr<TEscherRecord> DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                            const IEscherSheetSizes* dSheet) const override;
    // Refuses a header that declares a body shorter than MinSize ("Error loading Escher record").
    static void CheckMinSize(const TEscherRecordHeader& aEscherHeader, int32_t MinSize);
    // Writes Count body bytes from Offset with BIFF headers at the breaks.
    void WriteBody(TOle2File& DataStream, TBreakList& BreakList, int64_t Offset, int64_t Count) const;
};

class TEscherContainerRecord : public TEscherRecord {
public:
    TEscherContainerRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                           TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherContainerRecord() override;

    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherContainerRecord>; }
    void Load(const TBaseRecord*& aRecord, int& aPos) override;
    void SaveToStream(TOle2File& DataStream, TBreakList& BreakList) override;
    int64_t TotalSizeNoSplit() const override;
    bool WaitingClientData(TClientDataClass& ClientType) const override;
    void AssignClientData(std::unique_ptr<TBaseClientData> aClientData) override;
    void SplitRecords(int& NextPos, int64_t& RealSize, int& NextDwg, TBreakList* BreakList) const override;
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo,
                                  bool Forced, const IEscherSheetSizes* dSheet) override;
    void ClearCopiedTo() override;
    TEscherRecord* FindRec(TClass RecClass) const override;
    using TEscherRecord::FindRec;

    TEscherRecordList& ContainedRecords() { return *FContainedRecords; }
    const TEscherRecordList& ContainedRecords() const { return *FContainedRecords; }
    // The last child; "Error loading Escher record" when there is none.
    TEscherRecord* LastRecord() const;

protected:
    std::unique_ptr<TEscherRecord> DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                            const IEscherSheetSizes* dSheet) const override;
    std::unique_ptr<TEscherRecordList> FContainedRecords;
};

// One shape (0xF004), with back references to its shape, property and anchor records.
class TEscherSpContainerRecord : public TEscherContainerRecord {
public:
    TEscherSPRecord* SP = nullptr;
    TEscherOPTRecord* Opt = nullptr;
    TEscherClientAnchorRecord* ClientAnchor = nullptr;

    using TEscherContainerRecord::TEscherContainerRecord;
    ~TEscherSpContainerRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherSpContainerRecord>; }
    // Row1 and Col1 of the client anchor, 0 without one.
    int Row() const;
    int Col() const;
};

// A group of shapes (0xF003); the first one of a drawing is its patriarch.
class TEscherSpgrContainerRecord : public TEscherContainerRecord {
public:
    TEscherSpgrContainerRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                               TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherSpgrContainerRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherSpgrContainerRecord>; }
};

// ---------------------------------------------------------------------------------------------
// Pictures: the blip store (0xF001) of the drawing group and its entries (0xF007)
// ---------------------------------------------------------------------------------------------
class TEscherBStoreRecord : public TEscherContainerRecord {
public:
    // Registers as the group's blip store ("Error loading Escher record. Duplicated BStore").
    TEscherBStoreRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                        TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherBStoreRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherBStoreRecord>; }
    // Numbers the entries 1, 2 ... (BStorePos), then saves as a container.
    void SaveToStream(TOle2File& DataStream, TBreakList& BreakList) override;
    // The entry at the 1-based BlipPos; "Error reading Excel records. File invalid" outside.
    void AddRef(int BlipPos);
    void Release(int BlipPos);
    // The entry at the 1-based BlipPos; EListError outside the store or for a child that is no entry.
    TEscherBSERecord* Entry(int BlipPos) const;
};

// Offsets in the body of a blip store entry.
namespace bse {
constexpr int HeaderSize = 36;   // entry fields before the blip record
constexpr int BlipHeaderSize = 8;
constexpr int UidOffset = 2;
constexpr int BlipSizeOffset = 20;
constexpr int RefCountOffset = 24;
constexpr int BlipRecordOffset = 36;
}  // namespace bse

class TEscherBSERecord : public TEscherDataRecord {
public:
    uint32_t BStorePos = 0;   // 1-based position in the store, set when the store is saved

    // The body must hold the 36 bytes of the entry's fields.
    TEscherBSERecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                     TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherBSERecord>; }
    // Order of the store: TotalDataSize, then the uid bytes (unsigned); entries before other records.
    int CompareRec(const TEscherRecord* aRecord) const override;

    void AddRef();
    // One reference fewer; at none the entry leaves the blip store, which frees it.
    void Release();
    uint32_t References() const { return DataCardinal(bse::RefCountOffset); }
    // Fills the body; "Vesk: Logical Error" unless TotalDataSize is 44 + the blip data's length.
    void CopyFromData(const uint8_t* BSEHeader, const uint8_t* BlipHeader, const uint8_t* BlipData, int BlipDataSize);
    // Writes the picture to aData (a BMP with its file header) and gives its kind.
    void SaveGraphicToStream(TStream& aData, TXlsImgTypes& aDataType) const;

private:
    friend class TEscherOPTRecord;
    int FUsers = 0;   // shape property records in memory that point at this entry
};

// ---------------------------------------------------------------------------------------------
// Drawing and shape ids
// ---------------------------------------------------------------------------------------------
// The drawing group's record (0xF006): shape-id clusters of 1024 ids, each owned by a drawing.
class TEscherDggRecord : public TEscherDataRecord {
public:
    // The body must hold its 16 bytes of counters; registers as the group's Dgg.
    TEscherDggRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                     TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherDggRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherDggRecord>; }
    static std::unique_ptr<TEscherDggRecord> CreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                            TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);

    uint32_t MaxShapeId() const { return DataCardinal(0); }
    uint32_t FIDclCount() const { return DataCardinal(4); }
    uint32_t ShapesSaved() const { return DataCardinal(8); }
    uint32_t DwgSaved() const { return DataCardinal(12); }
    int ClusterCount() const { return (TotalDataSize - 16) / 8; }
    uint32_t ClusterDg(int k) const { return DataCardinal(16 + 8 * k); }
    uint32_t ClusterUsed(int k) const { return DataCardinal(20 + 8 * k); }

    void GetNewDgIdAndCluster(uint32_t& DgId, uint32_t& FirstShapeId);
    void AddNewCluster(uint32_t DgId, uint32_t ShapeCount, uint32_t& FirstShapeId);
    // The next shape id for drawing DgId after LastImageId.
    int64_t AddImage(uint32_t DgId, int64_t LastImageId);
    void RemoveImage();
    void DestroyClusters(uint32_t DgId);
    bool IsEmpty() const { return DwgSaved() == 0; }
    // One more drawing in the workbook.
    void AddDwg();

private:
    // NewDrawing: a new drawing id; else a cluster for DgId.
    void AllocateCluster(bool NewDrawing, uint32_t& DgId, uint32_t ShapeCount, uint32_t& FirstShapeId);
};

// A sheet drawing's record (0xF008): instance = drawing id; shape count and last shape id.
class TEscherDgRecord : public TEscherDataRecord {
public:
    // The body must hold its 8 bytes; registers as the drawing's Dg.
    TEscherDgRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                    TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherDgRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherDgRecord>; }
    static std::unique_ptr<TEscherDgRecord> CreateFromData(uint32_t ShapeCount, uint32_t DgId, uint32_t FirstShapeId,
                                                           TEscherDwgGroupCache* aDwgGroupCache,
                                                           TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);

    uint32_t DrawingId() const { return Instance(); }
    uint32_t ShapeCount() const { return DataCardinal(0); }
    uint32_t MaxSpId() const { return DataCardinal(4); }
    // The next shape id of this drawing.
    uint32_t IncMaxShapeId();
    void DecShapeCount();

protected:
    std::unique_ptr<TEscherRecord> DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                            const IEscherSheetSizes* dSheet) const override;
};

// A shape's record (0xF00A): instance = shape type; shape id and flags.
class TEscherSPRecord : public TEscherDataRecord {
public:
    // The body must hold its 8 bytes; joins the drawing's shape cache and becomes its container's SP.
    TEscherSPRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                    TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherSPRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherSPRecord>; }
    static std::unique_ptr<TEscherSPRecord> CreateFromData(Word aPre, uint32_t aShapeId, uint32_t Flags,
                                                           TEscherDwgGroupCache* aDwgGroupCache,
                                                           TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    uint32_t ShapeId() const { return DataCardinal(0); }
    uint32_t Flags() const { return DataCardinal(4); }

protected:
    std::unique_ptr<TEscherRecord> DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                            const IEscherSheetSizes* dSheet) const override;
};

// The split-menu colours of the drawing group (0xF11E).
class TEscherSplitMenuRecord : public TEscherDataRecord {
public:
    using TEscherDataRecord::TEscherDataRecord;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherSplitMenuRecord>; }
    static std::unique_ptr<TEscherSplitMenuRecord> CreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                  TEscherDwgCache* aDwgCache,
                                                                  TEscherContainerRecord* aParent);
};

// ---------------------------------------------------------------------------------------------
// Shape properties (0xF00B)
// ---------------------------------------------------------------------------------------------
class TEscherOPTRecord : public TEscherDataRecord {
public:
    std::vector<TEscherBSERecord*> BlipPtr;   // the entries the record refers to, not owned
    std::vector<int32_t> BlipPos;             // body offset of each reference's value

    // Becomes its shape container's Opt.
    TEscherOPTRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                     TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherOPTRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherOPTRecord>; }
    // Reads the property table: picture references and the shape name.
    void AfterCreate() override;
    void SaveToStream(TOle2File& DataStream, TBreakList& BreakList) override;

    static std::unique_ptr<TEscherOPTRecord> CreateFromDataImg(const ByteArray& aPict, TXlsImgTypes aPicType,
                                                               const String& PicName,
                                                               TEscherDwgGroupCache* aDwgGroupCache,
                                                               TEscherDwgCache* aDwgCache,
                                                               TEscherContainerRecord* aParent);
    static std::unique_ptr<TEscherOPTRecord> GroupCreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                 TEscherDwgCache* aDwgCache,
                                                                 TEscherContainerRecord* aParent);
    static std::unique_ptr<TEscherOPTRecord> CreateFromDataNote(TEscherDwgGroupCache* aDwgGroupCache,
                                                                TEscherDwgCache* aDwgCache,
                                                                TEscherContainerRecord* aParent);
    static std::unique_ptr<TEscherOPTRecord> CreateFromDataAutoFilter(TEscherDwgGroupCache* aDwgGroupCache,
                                                                      TEscherDwgCache* aDwgCache,
                                                                      TEscherContainerRecord* aParent);

    const String& ShapeName() const { return FShapeName; }
    // Makes the record's only picture the entry aBSE.
    void ChangeRef(TEscherBSERecord* aBSE);
    // Replaces the record's only picture by new data.
    void ReplaceImg(const ByteArray& Data, TXlsImgTypes DataType);
    // Writes the record's only picture to Data.
    void GetImageFromStream(TStream& Data, TXlsImgTypes& DataType) const;

    // The anchor of the record's top-level shape (0 / all zero without one).
    int Row();
    int Col();
    TClientAnchor GetAnchor();
    void SetAnchor(const TClientAnchor& aAnchor, const IEscherSheetSizes* sSheet);

protected:
    std::unique_ptr<TEscherRecord> DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                            const IEscherSheetSizes* dSheet) const override;

private:
    // The fixed property table of a new record.
    static std::unique_ptr<TEscherOPTRecord> CreateFromTable(Word aPre, const uint8_t* Body, int BodySize,
                                                             TEscherDwgGroupCache* aDwgGroupCache,
                                                             TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    // Finds or inserts the picture's entry in the blip store; its 0-based position.
    static int FindOrInsertBlip(const ByteArray& Data, TXlsImgTypes DataType, TEscherDwgGroupCache* aDwgGroupCache,
                                TEscherDwgCache* aDwgCache);
    TEscherClientAnchorRecord* RootAnchor();
    void UseEntry(TEscherBSERecord* Entry, bool CountReference);
    void DropEntry(TEscherBSERecord* Entry);

    String FShapeName;
};

// ---------------------------------------------------------------------------------------------
// Client anchors (0xF010)
// ---------------------------------------------------------------------------------------------
struct TAbsoluteAnchorRect {
    int32_t x1 = 0;
    int32_t x2 = 0;
    int32_t y1 = 0;
    int32_t y2 = 0;
};

class TEscherClientAnchorRecord : public TEscherDataRecord {
public:
    TAbsoluteAnchorRect SaveRect;   // the corners' absolute position as last saved

    // The body must hold the 18 bytes of the anchor; joins the drawing's anchor cache and becomes
    // its container's ClientAnchor.
    TEscherClientAnchorRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                              TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherClientAnchorRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherClientAnchorRecord>; }
    static std::unique_ptr<TEscherClientAnchorRecord> CreateFromData(const TClientAnchor& aAnchor,
                                                                     const TEscherRecordHeader& aEscherHeader,
                                                                     TEscherDwgGroupCache* aDwgGroupCache,
                                                                     TEscherDwgCache* aDwgCache,
                                                                     TEscherContainerRecord* aParent,
                                                                     const IEscherSheetSizes* sSheet);

    TClientAnchor GetAnchor() const;
    void SetAnchor(const TClientAnchor& aAnchor, const IEscherSheetSizes* sSheet);
    int Row() const { return GetAnchor().Row1; }
    int Col() const { return GetAnchor().Col1; }

    bool AllowCopy(int FirstRow, int LastRow, int FirstCol, int LastCol) const;
    bool AllowDelete(int FirstRow, int LastRow, int FirstCol, int LastCol) const;
    void SaveObjectCoords(const IEscherSheetSizes* sSheet);
    void RestoreObjectCoords(const IEscherSheetSizes* dSheet);
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo,
                                  bool Forced, const IEscherSheetSizes* dSheet) override;

protected:
    std::unique_ptr<TEscherRecord> DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                            const IEscherSheetSizes* dSheet) const override;

private:
    void WriteAnchor(const TClientAnchor& aAnchor);
};

// Absolute positions on a sheet from its column widths and row heights (hidden ones count 0).
int64_t ColToX(const IEscherSheetSizes& Sheet, int Col, int Dx);
int64_t RowToY(const IEscherSheetSizes& Sheet, int Row, int Dy);
void XToCol(const IEscherSheetSizes& Sheet, int64_t X, int& Col, int& Dx);
void YToRow(const IEscherSheetSizes& Sheet, int64_t Y, int& Row, int& Dy);

// ---------------------------------------------------------------------------------------------
// Client data atoms: 0xF011 (an OBJ and what follows it) and 0xF00D (a text box's TXO)
// ---------------------------------------------------------------------------------------------
class TEscherClientDataRecord : public TEscherDataRecord {
public:
    // Joins the drawing's object cache.
    TEscherClientDataRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                            TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherClientDataRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherClientDataRecord>; }
    static std::unique_ptr<TEscherClientDataRecord> CreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                   TEscherDwgCache* aDwgCache,
                                                                   TEscherContainerRecord* aParent);

    TBaseClientData* ClientData() const { return FClientData.get(); }
    // Takes aClientData; raises the drawing's MaxObjId to its id.
    void AssignClientData(std::unique_ptr<TBaseClientData> aClientData) override;
    bool WaitingClientData(TClientDataClass& ClientType) const override;
    // The client data's id, 0 without client data.
    Word ObjId() const;
    void SaveToStream(TOle2File& DataStream, TBreakList& BreakList) override;
    void SplitRecords(int& NextPos, int64_t& RealSize, int& NextDwg, TBreakList* BreakList) const override;
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount, const TSheetInfo& SheetInfo,
                                  bool Forced, const IEscherSheetSizes* dSheet) override;
    void ArrangeCopyRowsAndCols(int RowOfs, int ColOfs);

protected:
    std::unique_ptr<TEscherRecord> DoCopyTo(TEscherDwgCache* NewDwgCache, int RowOfs, int ColOfs,
                                            const IEscherSheetSizes* dSheet) const override;
    std::unique_ptr<TBaseClientData> FClientData;
};

class TEscherClientTextBoxRecord : public TEscherClientDataRecord {
public:
    using TEscherClientDataRecord::TEscherClientDataRecord;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherClientTextBoxRecord>; }
    static std::unique_ptr<TEscherClientTextBoxRecord> CreateFromData(TEscherDwgGroupCache* aDwgGroupCache,
                                                                      TEscherDwgCache* aDwgCache,
                                                                      TEscherContainerRecord* aParent);
};

// The client data class an atom (escher::ClientData or escher::ClientTextbox) waits for, and its
// registration by the unit that builds that class. Without one, the atom waits for a class that
// is none, and a sheet drawing that holds such an atom is refused.
TClientDataClass ClientDataClassFor(Word AtomId);
TClientDataClass RegisterClientDataClass(Word AtomId, TClientDataClass aClass);

// ---------------------------------------------------------------------------------------------
// Solver rules: the solver container (0xF005) and the base of its rule records
// ---------------------------------------------------------------------------------------------
class TRuleRecord : public TEscherDataRecord {
public:
    using TEscherDataRecord::TEscherDataRecord;
    // True when the rule must go because aShape goes.
    virtual bool DeleteRef(TEscherSPRecord* aShape) = 0;
    // Resolves shape ids to shape records after reading.
    virtual void FixPointers() = 0;
    // Copies the rule when its shapes were copied.
    virtual void ArrangeCopyRowsAndCols(const IEscherSheetSizes* dSheet) = 0;
};

class TEscherSolverContainerRecord : public TEscherContainerRecord {
public:
    uint32_t MaxRuleId = 0;

    // Registers as the drawing's Solver ("Error loading Escher record. Duplicated Solver container").
    TEscherSolverContainerRecord(const TEscherRecordHeader& aEscherHeader, TEscherDwgGroupCache* aDwgGroupCache,
                                 TEscherDwgCache* aDwgCache, TEscherContainerRecord* aParent);
    ~TEscherSolverContainerRecord() override;
    TEscherRecordClass RecordClass() const override { return &CreateEscherRecord<TEscherSolverContainerRecord>; }
    uint32_t IncMaxRuleId();
    void CheckMax(uint32_t aRuleId);
    // Deletes the rules that go with Shape. Called while a shape is freed, it raises nothing.
    void DeleteRef(TEscherSPRecord* Shape);
    void FixPointers();
    void ArrangeCopyRowsAndCols(const IEscherSheetSizes* dSheet);
    // Sets the instance to the number of rules, then saves as a container.
    void SaveToStream(TOle2File& DataStream, TBreakList& BreakList) override;

private:
    // The rule at Index; EInvalidCast for a child that is no rule.
    TRuleRecord* Rule(int Index) const;
};

// ---------------------------------------------------------------------------------------------
// Classes by header, and whole trees
// ---------------------------------------------------------------------------------------------
// The class of a record with this header: a container whenever the version is 0xF.
TEscherRecordClass EscherRecordClassFor(const TEscherRecordHeader& aEscherHeader);
// Registers aClass for the containers (Container) or atoms of aId; none restores the engine's
// own class. Returns what was registered before.
TEscherRecordClass RegisterEscherRecordClass(Word aId, bool Container, TEscherRecordClass aClass);

// Reads an 8-byte record header across CONTINUE pieces.
TEscherRecordHeader ReadEscherHeader(const TBaseRecord*& aRecord, int& aPos);

// The bytes the tree under Root takes when written over BIFF records of CarrierId
// (recid::MsoDrawingGroup or recid::MsoDrawing), with CONTINUE records and its client data.
int64_t EscherTreeTotalSize(const TEscherRecord& Root, Word CarrierId);
// Writes the tree under Root over BIFF records of CarrierId; writes EscherTreeTotalSize bytes.
void SaveEscherTree(TEscherRecord& Root, TOle2File& DataStream, Word CarrierId);
