#pragma once
// Cell value records: BLANK, BOOLERR, NUMBER and RK cells, the MULBLANK and MULRK records that
// pack several cells of a row (split into single cells when a sheet is read), and the RK number
// encoding. Runs of adjacent RK cells and of adjacent BLANK cells are written back as MULRK and
// MULBLANK records by the row's cell list, through the joining operations below.
#include <cstdint>
#include <memory>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;

// The error codes of BOOLERR cells and their texts ("#NULL!", "#DIV/0!", ...). False for a
// code or text not in the table.
bool ErrorCodeToText(uint8_t Code, String& Text);
bool ErrorTextToCode(const String& Text, uint8_t& Code);

// The RK form of a number: true with the 32-bit RK value when the number has one that decodes
// back to exactly the same number.
bool TryEncodeRK(double Value, uint32_t& RK);
double DecodeRK(uint32_t RK);

// BLANK (0x0201, 6 data bytes): a formatted cell without a value.
class TBlankRecord : public TCellRecord {
public:
    TBlankRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TBlankRecord> CreateFromData(Word aRow, Word aCol, Word aXF);

    bool CanJoinNext(const TCellRecord* NextRecord, int MaxCol) const override;
    void SaveFirstMul(TOle2File& Workbook, int JoinedRecordSize) const override;
    void SaveMidMul(TOle2File& Workbook) const override;
    void SaveLastMul(TOle2File& Workbook) const override;
    int64_t TotalSizeFirst() const override { return 10; }
    int64_t TotalSizeMid() const override { return 2; }
    int64_t TotalSizeLast() const override { return 4; }
};

// BOOLERR (0x0205, 8 data bytes): value byte at 6, error flag at 7 (0 Boolean, 1 error code).
class TBoolErrRecord : public TCellRecord {
public:
    TBoolErrRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TBoolErrRecord> CreateFromData(Word aRow, Word aCol, Word aXF);

    // A Boolean, or the text of the error code ("#NULL!" for a code not in the table).
    Variant GetValue() const override;
    // A Boolean; the text of an error code (exact case); or an error value whose code is the
    // cell's error code or 2000 plus it. Anything else fails with "Invalid cell value: "%s"",
    // an unknown error with "Invalid cell error code: "%s"", and changes nothing.
    void SetValue(const Variant& Value) override;
    bool IsError() const;
};

// NUMBER (0x0203, 14 data bytes): a double at 6.
class TNumberRecord : public TCellRecord {
public:
    TNumberRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TNumberRecord> CreateFromData(Word aRow, Word aCol, Word aXF);
    Variant GetValue() const override;
    void SetValue(const Variant& Value) override;
};

// RK (0x027E, 10 data bytes): an RK value, u32 at 6.
class TRKRecord : public TCellRecord {
public:
    TRKRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TRKRecord> CreateFromData(Word aRow, Word aCol, Word aXF);

    Variant GetValue() const override;
    // Fails with "Invalid cell value: "%s"" for a number without an RK form.
    void SetValue(const Variant& Value) override;
    uint32_t RKValue() const;

    bool CanJoinNext(const TCellRecord* NextRecord, int MaxCol) const override;
    void SaveFirstMul(TOle2File& Workbook, int JoinedRecordSize) const override;
    void SaveMidMul(TOle2File& Workbook) const override;
    void SaveLastMul(TOle2File& Workbook) const override;
    int64_t TotalSizeFirst() const override { return 14; }
    int64_t TotalSizeMid() const override { return 6; }
    int64_t TotalSizeLast() const override { return 8; }
};

// The base of MULBLANK and MULRK: records split into single cells while a sheet is read.
class TMultipleValueRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    // Dropped as soon as they are split: they come from the heap, leaving the carved blocks to
    // the records that stay.
    static void* operator new(std::size_t Size) { return ::operator new(Size); }
    static void operator delete(void* P) noexcept { ::operator delete(P); }
    TBaseRecordClass ClassType() const override;
    TMultipleValueRecord* AsMultipleValue() override { return this; }
    // Whether every cell has been taken out.
    virtual bool Eof() const;
    // The next cell as a single record; fails with "Record with ID 0x%x is invalid" at Eof.
    virtual std::unique_ptr<TCellRecord> ExtractOneRecord();

    int CurrentCol = 0;   // cells taken out so far
};

// MULBLANK (0x00BE): row, first column, one XF index per cell, last column.
class TMulBlankRecord : public TMultipleValueRecord {
public:
    using TMultipleValueRecord::TMultipleValueRecord;
    TBaseRecordClass ClassType() const override;
    bool Eof() const override;
    std::unique_ptr<TCellRecord> ExtractOneRecord() override;
};

// MULRK (0x00BD): row, first column, one XF index and RK value per cell, last column.
class TMulRKRecord : public TMultipleValueRecord {
public:
    using TMultipleValueRecord::TMultipleValueRecord;
    TBaseRecordClass ClassType() const override;
    bool Eof() const override;
    std::unique_ptr<TCellRecord> ExtractOneRecord() override;
};
