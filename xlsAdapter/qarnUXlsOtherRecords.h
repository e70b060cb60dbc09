#pragma once
// The records that frame the substreams and describe sheets and objects: BOF and EOF, the sheet
// directory entry BOUNDSHEET, the code name, the template marker, the shared-string-table record
// as read, the object and text-object records, the outline gutters, the panes, and the range
// records without behaviour of their own. All work in place on the record's data buffer.
#include <cstdint>
#include <memory>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;

// Substream types of a BOF record.
namespace xlsbof {
constexpr Word Biff8 = 0x0600;
constexpr Word Globals = 0x0005;
constexpr Word Worksheet = 0x0010;
constexpr Word Chart = 0x0020;
}  // namespace xlsbof

// BOF (0x0809): BIFF version u16 at 0, substream type u16 at 2, the rest kept as read.
// Only BIFF8 records are accepted: any other version fails with "Template file is saved with an
// invalid Excel version".
class TBOFRecord : public TBaseRecord {
public:
    TBOFRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    Word BOFType() const;
};

// EOF (0x000A).
class TEOFRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
};

// BOUNDSHEET (0x0085): stream position of the sheet's BOF (u32 at 0), option flags (u16 at 4:
// low byte visibility, high byte sheet type) and the sheet name (1-byte count) from offset 6.
class TBoundSheetRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TBoundSheetRecord> CreateNew(Word aOptionFlags, const String& aName);

    void SetOffset(uint32_t aOffset);
    uint32_t Offset() const;
    String SheetName() const;
    // Resizes the data to hold the new name; position and flags are kept.
    void SetSheetName(const String& Value);
    Word OptionFlags() const;
    void SetOptionFlags(Word Value);
};

// CODENAME (0x01BA): one string with a 2-byte count.
class TCodeNameRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TCodeNameRecord> CreateNew(const String& aName);
    String SheetName() const;
    // Replaces the whole data (and any CONTINUE pieces) with the new string.
    void SetSheetName(const String& Value);
};

// TEMPLATE (0x0060): a record without data marking a template workbook.
class TTemplateRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    static int GetSize(bool HasTemplate) { return HasTemplate ? 4 : 0; }
    static void SaveNewRecord(TOle2File& Workbook);
};

// SST as read (0x00FC): the number of unique strings (u32 at 4) is taken when it is created. The
// table itself is built from it by TSST.
class TSSTRecord : public TBaseRecord {
public:
    TSSTRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    uint32_t Count = 0;
};

// OBJ (0x005D): the type of its first sub-record and, for the common object data (0x0015), the
// object type; the drawing layer reads the rest itself.
class TObjRecord : public TBaseRecord {
public:
    TObjRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    Word ObjId = 0;
    Word CmoId = 0;
};

// TXO (0x01B6): the text object of a comment.
class TTXORecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    // 18 zero bytes with options 0x0212 (left and top aligned, text locked).
    static std::unique_ptr<TTXORecord> CreateFromData();
};

// GUTS (0x0080): row and column gutter sizes (u16 at 0 and 2) and outline levels (u16 at 4, 6).
class TGutsRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

    // The stored levels word; after writing a level v from 1 to 7 it reads v + 1.
    Word RowLevel() const;
    void SetRowLevel(int Value);
    Word ColLevel() const;
    void SetColLevel(int Value);

    bool RecalcNeeded = false;   // the sheet recomputes the gutters before saving
};

// PANE (0x0041): splits, first visible row and column of the other panes, active pane.
class TPaneRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;

    Word ColSplit() const;
    void SetColSplit(Word Value);
    Word RowSplit() const;
    void SetRowSplit(Word Value);
    Word FirstVisibleRow() const;
    void SetFirstVisibleRow(Word Value);
    Word FirstVisibleCol() const;
    void SetFirstVisibleCol(Word Value);
    Word ActivePane() const;
    void SetActivePane(Word Value);

    // Makes the active pane one that exists with the current splits.
    void EnsureSelectedVisible();
};

// Records that carry lists of cell ranges; merged cells are loaded into the sheet's merged-cells
// entries, data validations are kept as read.
class TRangeRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
};

// MERGECELLS (0x00E5).
class TCellMergingRecord : public TRangeRecord {
public:
    using TRangeRecord::TRangeRecord;
    TBaseRecordClass ClassType() const override;
};

// DVAL (0x01B2).
class TDValRecord : public TRangeRecord {
public:
    using TRangeRecord::TRangeRecord;
    TBaseRecordClass ClassType() const override;
};

// OBPROJ (0x00D3): its presence marks a workbook with a macro project.
class TObProjRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
};
