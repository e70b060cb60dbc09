#pragma once
// BIFF8 records: the framing of the "Workbook" stream into record objects and back.
//
// Every record of the stream becomes an object of the class registered for its id; an id with
// no class of its own gives a plain TBaseRecord, which keeps its bytes and writes them back
// unchanged. CONTINUE records that follow a record hang from it as a chain of TContinueRecord
// pieces.
//
// Record classes and the id-to-class table
// ----------------------------------------
// A record class is reached through its class reference (TBaseRecordClass): a function that
// makes a record of that class from an id and its data. Every class derived from TBaseRecord
// overrides ClassType() to return its own reference, so copies keep their class:
//
//     class TFooRecord : public TBaseRecord {
//     public:
//         using TBaseRecord::TBaseRecord;
//         TBaseRecordClass ClassType() const override { return &CreateRecord<TFooRecord>; }
//     };
//
// and registers it for its named id (qarnUXlsRecordIds.h) in its unit's one registration table, a
// namespace-scope array in the .cpp file that defines its out-of-line virtual functions (the file
// that holds the class's vtable, so the registration is linked in whenever the class is used):
//
//     const TRecordClassRegistration Registrations[] = {{{recid::Foo}, &CreateRecord<TFooRecord>}};
//
// A unit that registers on request as well replays the same table (RegisterRecordClasses).
//
// A record class with an owned follower (the formula's ARRAY or TABLE record, the hyperlink's
// tooltip) also derives from TRecordFollowerHost.
//
// The table starts with the classes of this unit (CONTINUE, STRING and the records the engine
// reads and drops); FILEPASS is refused by the reader whatever is registered for it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include "host/rtl/SysUtils.h"
#include "host/rtl/Variants.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "host/rtl/HeapMemory.h"
#include "xlsAdapter/qarnXlsMessages.h"

class TOle2File;
class TBaseRecord;
class TCellRecord;
class TMultipleValueRecord;
class TContinueRecord;
class TBaseRecordList;

// A record's data bytes, owned by the record. Data of up to InlineSize bytes (every cell value
// record, ROW records) is kept inside the object, so most records of a sheet take one
// allocation; longer data lives on the heap. Moving inline data copies its bytes, so pointers
// from get() stay valid only while the buffer stays where it is.
class TRecordData {
public:
    static constexpr size_t InlineSize = 18;

    TRecordData() noexcept { SetHeap(nullptr); }
    TRecordData(std::nullptr_t) noexcept { SetHeap(nullptr); }
    // Takes ownership of a buffer made with new uint8_t[].
    explicit TRecordData(uint8_t* aHeap) noexcept { SetHeap(aHeap); }
    TRecordData(TRecordData&& Other) noexcept { Take(Other); }
    TRecordData& operator=(TRecordData&& Other) noexcept {
        if (this != &Other) {
            Free();
            Take(Other);
        }
        return *this;
    }
    TRecordData& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    TRecordData(const TRecordData&) = delete;
    TRecordData& operator=(const TRecordData&) = delete;
    ~TRecordData() { Free(); }

    // Size bytes, left uninitialised or zeroed; none for 0.
    static TRecordData Allocate(size_t Size) { return Make(Size, false); }
    static TRecordData Zeroed(size_t Size) { return Make(Size, true); }

    uint8_t* get() const noexcept { return FInline ? const_cast<uint8_t*>(FBytes) : HeapPointer(); }
    uint8_t& operator[](size_t Index) const noexcept { return get()[Index]; }
    explicit operator bool() const noexcept { return get() != nullptr; }
    // Frees the bytes and takes ownership of aHeap (made with new uint8_t[]).
    void reset(uint8_t* aHeap = nullptr) noexcept {
        Free();
        SetHeap(aHeap);
    }

private:
    static TRecordData Make(size_t Size, bool Zero);
    uint8_t* HeapPointer() const noexcept {
        uint8_t* P;
        std::memcpy(&P, FBytes, sizeof P);
        return P;
    }
    void SetHeap(uint8_t* P) noexcept {
        std::memcpy(FBytes, &P, sizeof P);
        FInline = false;
    }
    void Free() noexcept {
        if (!FInline) delete[] HeapPointer();
    }
    void Take(TRecordData& Other) noexcept {
        std::memcpy(FBytes, Other.FBytes, sizeof FBytes);
        FInline = Other.FInline;
        Other.SetHeap(nullptr);
    }

    // The bytes themselves, or the heap pointer in the first bytes.
    uint8_t FBytes[InlineSize];
    bool FInline = false;
};

// The CONTINUE chain hung after a record, used like a std::unique_ptr<TContinueRecord>. Few
// records have a chain, so the slot itself is one flag byte and the chains are kept in one table
// beside the records, found by the slot's address (any thread may use it). Freeing a chain frees
// its pieces one by one, without recursion.
class TContinueSlot {
public:
    TContinueSlot() noexcept = default;
    TContinueSlot(const TContinueSlot&) = delete;
    TContinueSlot& operator=(const TContinueSlot&) = delete;
    ~TContinueSlot() {
        if (FHeld) reset();
    }

    TContinueRecord* get() const noexcept { return FHeld ? Find() : nullptr; }
    TContinueRecord* operator->() const noexcept { return get(); }
    TContinueRecord& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return FHeld; }
    friend bool operator==(const TContinueSlot& Slot, std::nullptr_t) noexcept { return !Slot.FHeld; }

    // Takes Chain; the chain held before is freed.
    TContinueSlot& operator=(std::unique_ptr<TContinueRecord> Chain);
    TContinueSlot& operator=(TContinueSlot&& Other) { return *this = Other.Take(); }
    TContinueSlot& operator=(std::nullptr_t) { return *this = std::unique_ptr<TContinueRecord>(); }
    void reset(TContinueRecord* Chain = nullptr) { *this = std::unique_ptr<TContinueRecord>(Chain); }
    // Gives the chain up, leaving the slot empty.
    std::unique_ptr<TContinueRecord> Take() noexcept;
    TContinueRecord* release() noexcept;
    template <class T>
    operator std::unique_ptr<T>() && {
        return Take();
    }

private:
    TContinueRecord* Find() const noexcept;
    bool FHeld = false;
};

// A class reference: makes a record of one class from its id and data (taking the data).
using TBaseRecordClass = std::unique_ptr<TBaseRecord> (*)(Word aId, Word aDataSize, TRecordData aData);

template <class T>
std::unique_ptr<TBaseRecord> CreateRecord(Word aId, Word aDataSize, TRecordData aData) {
    return std::make_unique<T>(aId, aDataSize, std::move(aData));
}

// The most data bytes one record of the format carries; the reader refuses longer records.
constexpr int MaxRecordDataSize = 8224;

// "Record with ID 0x%x is invalid" for the record id.
[[noreturn]] void RaiseInvalidRecord(Word aId);

// ---------------------------------------------------------------------------------------------
// TBaseRecord: one record: id, data and the CONTINUE pieces that follow it.
// ---------------------------------------------------------------------------------------------
class TBaseRecord {
public:
    Word Id = 0;
private:
    Word FDataSize = 0;
    TRecordData FData;       // DataSize() bytes, reached only through the checked access below
public:
    TContinueSlot Continue;

    // --- checked record data access ---
    // Record data comes from files of unknown origin. Every read and write names its offset and
    // length, and one that would run past the data is refused with "Record with ID 0x%x is
    // invalid" before any byte is touched.
    Word DataSize() const noexcept { return FDataSize; }
    // Whether Len bytes from Pos lie inside the data.
    bool HoldsData(int64_t Pos, int64_t Len) const noexcept {
        return Pos >= 0 && Len >= 0 && Pos + Len <= FDataSize;
    }
    // Refuses the record unless it holds Needed bytes.
    void RequireDataSize(int64_t Needed) const {
        if (Needed < 0 || Needed > FDataSize) RaiseInvalidRecord(Id);
    }
    uint8_t ReadByte(int Pos) const { return *CheckedAt(Pos, 1); }
    Word ReadWord(int Pos) const { return GetWord(CheckedAt(Pos, 2), 0); }
    uint32_t ReadCardinal(int Pos) const { return GetCardinal(CheckedAt(Pos, 4), 0); }
    double ReadDouble(int Pos) const {
        const uint8_t* P = CheckedAt(Pos, 8);
        const uint64_t Bits = uint64_t(GetCardinal(P, 0)) | (uint64_t(GetCardinal(P, 4)) << 32);
        double V;
        std::memcpy(&V, &Bits, sizeof V);
        return V;
    }
    void WriteByte(int Pos, uint8_t Value) { *CheckedAt(Pos, 1) = Value; }
    void WriteWord(int Pos, uint32_t Value) { SetWord(CheckedAt(Pos, 2), 0, Value); }
    void WriteCardinal(int Pos, uint32_t Value) { SetCardinal(CheckedAt(Pos, 4), 0, Value); }
    void WriteDouble(int Pos, double Value) {
        uint8_t* P = CheckedAt(Pos, 8);
        uint64_t Bits;
        std::memcpy(&Bits, &Value, sizeof Bits);
        SetCardinal(P, 0, static_cast<uint32_t>(Bits));
        SetCardinal(P, 4, static_cast<uint32_t>(Bits >> 32));
    }
    // Copies Bytes over the data from Pos.
    void WriteBytes(int Pos, std::span<const uint8_t> Bytes) {
        uint8_t* P = CheckedAt(Pos, int(Bytes.size()));
        if (!Bytes.empty()) std::memcpy(P, Bytes.data(), Bytes.size());
    }
    // Len bytes from Pos, refused when they run past the data.
    std::span<const uint8_t> DataSpan(int Pos, int Len) const { return {CheckedAt(Pos, Len), size_t(Len)}; }
    std::span<uint8_t> MutableDataSpan(int Pos, int Len) { return {CheckedAt(Pos, Len), size_t(Len)}; }
    // The whole data (empty for none).
    std::span<const uint8_t> DataSpan() const noexcept { return {FData.get(), FDataSize}; }
    std::span<uint8_t> MutableDataSpan() noexcept { return {FData.get(), FDataSize}; }
    // Takes aData, aSize bytes, as the new data; the CONTINUE chain stays.
    void AssignData(TRecordData aData, Word aSize);
    // Replaces the data with a copy of Bytes and drops the CONTINUE chain. Data longer than one
    // record may carry is refused with Message and leaves the record as it was.
    void ReplaceData(std::span<const uint8_t> Bytes, const char16_t* Message);
    // Gives the data away (to a record of another class made from it); leaves none.
    TRecordData ReleaseData() noexcept;

    // Takes ownership of aData, which holds aDataSize bytes.
    TBaseRecord(Word aId, Word aDataSize, TRecordData aData);
    virtual ~TBaseRecord();
    // A sheet is read into hundreds of thousands of records: they are carved one after another
    // from large blocks (host/rtl/HeapMemory.h), which go back to the system as the records go.
    static void* operator new(std::size_t Size) { return TakeCarvedMemory(Size); }
    static void operator delete(void* P, std::size_t Size) noexcept { FreeCarvedMemory(P, Size); }
    TBaseRecord(const TBaseRecord&) = delete;
    TBaseRecord& operator=(const TBaseRecord&) = delete;

    // The class reference of this record's class.
    virtual TBaseRecordClass ClassType() const { return &CreateRecord<TBaseRecord>; }
    // This record as a cell or as a multiple-cell record, or none: the cheap test of a record's
    // kind where every record read is sorted.
    virtual TCellRecord* AsCell() { return nullptr; }
    virtual TMultipleValueRecord* AsMultipleValue() { return nullptr; }
    // A new record of the same class with a copy of the data and of the CONTINUE chain.
    virtual std::unique_ptr<TBaseRecord> DoCopyTo() const;
    // Writes the header and the data, then the CONTINUE chain.
    virtual void SaveToStream(TOle2File& Workbook) const;
    // The bytes SaveToStream writes.
    virtual int64_t TotalSize() const;
    // The data bytes of the record and its chain, without headers.
    virtual int64_t TotalSizeNoHeaders() const;

    // The record's DoCopyTo, or none for no record.
    static std::unique_ptr<TBaseRecord> CopyTo(const TBaseRecord* aRecord);
    // Hangs aContinue after this record; a record holds one chain only.
    void AddContinue(std::unique_ptr<TContinueRecord> aContinue);
    // Writes this record's header and then the given DataSize bytes.
    void SaveDataToStream(TOle2File& Workbook, const uint8_t* aData) const;

protected:
    // The copy of this record's CONTINUE chain, for DoCopyTo overrides.
    std::unique_ptr<TContinueRecord> CopyContinueChain() const;
    // A copy of the data buffer (none when DataSize is 0).
    TRecordData CopyData() const;

private:
    // The address of Len bytes from Pos, refused when they run past the data: one comparison.
    uint8_t* CheckedAt(int Pos, int Len) const {
        if (uint64_t(uint32_t(Pos)) + uint64_t(uint32_t(Len)) > FDataSize) RaiseInvalidRecord(Id);
        return FData.get() + Pos;
    }
    // --- end of checked record data access ---
};

// One CONTINUE piece of a record (or a CONTINUE record that follows no record).
class TContinueRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TContinueRecord>; }
};

// A record that is read and dropped: it writes nothing.
class TIgnoreRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TIgnoreRecord>; }
    void SaveToStream(TOle2File& Workbook) const override;
    int64_t TotalSize() const override { return 0; }
};

// Stands in a section's record list for a whole list kept elsewhere: writes that list, counts
// nothing (the section counts the list itself). A copy refers to no list.
class TSubListRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    static std::unique_ptr<TSubListRecord> CreateAndAssign(TBaseRecordList* aSubList);
    TBaseRecordClass ClassType() const override { return &CreateRecord<TSubListRecord>; }
    void SaveToStream(TOle2File& Workbook) const override;
    int64_t TotalSize() const override { return 0; }
    TBaseRecordList* SubList() const { return FSubList; }

private:
    TBaseRecordList* FSubList = nullptr;   // not owned
};

// STRING: the cached text result of the formula before it. Formula cells write their own, so
// this record writes nothing.
class TStringRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override { return &CreateRecord<TStringRecord>; }
    void SaveToStream(TOle2File& Workbook) const override;
    int64_t TotalSize() const override { return 0; }
    // The text: a string with a 2-byte count at data offset 0, read across CONTINUE pieces.
    String Value() const;
};

// ---------------------------------------------------------------------------------------------
// Records that sit at a row and column: row u16 at data offset 0, column u16 at 2.
// ---------------------------------------------------------------------------------------------
class TBaseRowColRecord : public TBaseRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" when aDataSize is below 4.
    TBaseRowColRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override { return &CreateRecord<TBaseRowColRecord>; }

    Word Row() const { return ReadWord(0); }
    void SetRow(Word Value) { WriteWord(0, Value); }
    Word Column() const { return ReadWord(2); }
    void SetColumn(Word Value) { WriteWord(2, Value); }

    // On the sheet being changed, moves the record by aRowCount rows when it is at or below
    // aRowPos and by aColCount columns when it is at or right of aColPos (negative counts delete).
    virtual void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                          const TSheetInfo& SheetInfo);
    // Moves the record by the offsets, wrapping in 16 bits.
    virtual void ArrangeCopyRowsAndCols(int RowOffset, int ColOffset);
    // TotalSize, after the record has brought its data up to date when it needs to.
    virtual int64_t FixTotalSize(bool NeedsRecalc);

protected:
    // The size check of the arrange operations.
    void CheckRowColSize() const;
};

// A cell: row, column and XF index (u16 at data offset 4).
class TCellRecord : public TBaseRowColRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" when aDataSize is below 6.
    TCellRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override { return &CreateRecord<TCellRecord>; }
    TCellRecord* AsCell() override { return this; }

    // A new cell of class T: aDataSize zero bytes with row, column and XF set.
    template <class T = TCellRecord>
    static std::unique_ptr<T> CreateFromData(Word aId, Word aDataSize, Word aRow, Word aCol, Word aXF) {
        auto R = std::make_unique<T>(aId, aDataSize, TRecordData::Zeroed(aDataSize));
        R->SetRow(aRow);
        R->SetColumn(aCol);
        R->SetXF(aXF);
        return R;
    }

    Word XF() const { return ReadWord(4); }
    void SetXF(Word Value) { WriteWord(4, Value); }

    virtual Variant GetValue() const { return Variant(); }
    virtual void SetValue(const Variant& Value) { (void)Value; }
    // Whether this cell and NextRecord can be written as one multiple-cell record.
    virtual bool CanJoinNext(const TCellRecord* NextRecord, int MaxCol) const;
    virtual void SaveFirstMul(TOle2File& Workbook, int JoinedRecordSize) const;
    virtual void SaveMidMul(TOle2File& Workbook) const;
    virtual void SaveLastMul(TOle2File& Workbook) const;
    virtual int64_t TotalSizeFirst() const { return TotalSize(); }
    virtual int64_t TotalSizeMid() const { return TotalSize(); }
    virtual int64_t TotalSizeLast() const { return TotalSize(); }
};

// ---------------------------------------------------------------------------------------------
// Records that own the record after them in the stream: a formula its ARRAY or TABLE record, a
// hyperlink its tooltip. The reader hands such a follower over through this interface; a record
// of the right id that does not offer it leaves the follower in the stream as a record of its own.
// ---------------------------------------------------------------------------------------------
class TRecordFollowerHost {
public:
    virtual ~TRecordFollowerHost() = default;
    virtual void AttachFollower(std::unique_ptr<TBaseRecord> aFollower) = 0;
};

// ---------------------------------------------------------------------------------------------
// The id-to-class table
// ---------------------------------------------------------------------------------------------
// The class registered for aId, or the plain TBaseRecord.
TBaseRecordClass RecordClassById(Word aId);
// Registers aClass for aId (none restores the default) and returns what was registered before.
TBaseRecordClass RegisterRecordClass(Word aId, TBaseRecordClass aClass);

// One entry of a unit's registration table: registers aClass for Ids when it is made, and again
// on Register() (units the engine may not link in on their own replay their table through it).
class TRecordClassRegistration {
public:
    TRecordClassRegistration(std::initializer_list<Word> aIds, TBaseRecordClass aClass);
    void Register() const;

private:
    static constexpr size_t MaxIds = 4;
    Word FIds[MaxIds] = {};
    size_t FCount = 0;
    TBaseRecordClass FClass = nullptr;
};

// Registers every entry of a unit's table again.
template <size_t N>
void RegisterRecordClasses(const TRecordClassRegistration (&Table)[N]) {
    for (const TRecordClassRegistration& R : Table) R.Register();
}

// ---------------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------------
// Reads the record whose header the caller holds in RecordHeader from the compound file's
// selected stream, with its CONTINUE pieces and (for formulas and hyperlinks) the records they
// own; leaves the header of the next record in RecordHeader (EOF with size 0 when 3 bytes or
// fewer remain).
std::unique_ptr<TBaseRecord> ReadRecordById(TOle2File& DataStream, TRecordHeader& RecordHeader);
// The header of the next record as it stands in the stream; an EOF header when 3 bytes or fewer
// remain.
void ReadRawRecordHeader(TOle2File& DataStream, TRecordHeader& RecordHeader);
// The Size data bytes of the record whose header was just read (none for 0). No record of the
// format carries more than MaxRecordDataSize bytes: a longer one fails with "Record with ID 0x%x
// is invalid".
TRecordData ReadRecordBody(TOle2File& DataStream, Word Id, Word Size);
// Hangs the CONTINUE records that follow in the stream after aRecord.
void AppendContinueData(TOle2File& DataStream, TBaseRecord* aRecord, TRecordHeader& RecordHeader);

// Copies aSize bytes of a record chain, starting at aPos of the piece aRecord, to Dest (skips
// them when Dest is none); aRecord and aPos are left after the bytes read.
void ReadRecordData(const TBaseRecord*& aRecord, int& aPos, int aSize, uint8_t* Dest);
// Reads CharCount characters of a string whose characters may continue in CONTINUE pieces, each
// continuing piece starting with a flag byte (bit 0 set: 16-bit characters). The result is kept
// in ShortText (8-bit) until a 16-bit piece turns it into WideText; bit 0 of ResultFlags tells
// which. CharsRead counts the characters read so far.
void ReadRecordChars(const TBaseRecord*& aRecord, int& aPos, AnsiString& ShortText, String& WideText,
                     uint8_t& ResultFlags, uint8_t& OptionFlags, int& CharsRead, int CharCount);
