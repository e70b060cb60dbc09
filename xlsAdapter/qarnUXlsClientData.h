#pragma once
// The two kinds of client data of a sheet drawing's shapes:
//
// ZEzObj: the OBJ record (0x005D) of a client data atom, with the IMDATA record of a picture or
// the substream of an embedded chart that follows it (a TVeskChart, whose series follow rows,
// columns and sheets). The object id (u16 at OBJ data offset 6)
// numbers the sheet's objects; comments point at their comment box through it.
//
// TTXO: the TXO record (0x01B6) of a client text box atom with its text: the first CONTINUE
// record(s) hold the characters (each piece starts with a flag byte, bit 0 set for 16-bit
// characters), the next one the formatting runs, 8 bytes each. Texts longer than one CONTINUE
// record may carry are written over several pieces. 8-bit characters are widened through the
// workbook's code page (Latin-1 for the usual 1200).
//
// Both classes are the engine's client data classes for their atoms: a sheet drawing that is read
// makes them through ClientDataClassFor (qarnUEscherRecords.h).
#include <cstdint>
#include <memory>
#include "xlsAdapter/qarnUXlsBaseClientData.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"

class TObjRecord;
class TTXORecord;
class TVeskChart;

// Object types of the common object data of an OBJ.
namespace xlsobj {
constexpr Word Chart = 0x0005;
constexpr Word Picture = 0x0008;
constexpr Word DropDown = 0x0014;
constexpr Word Comment = 0x0019;
}  // namespace xlsobj

class ZEzObj : public TBaseClientData {
public:
    ZEzObj();
    ~ZEzObj() override;

    static const TClientDataClassInfo ClassInfo;
    // New objects with the OBJ of a picture, a comment or an autofilter drop-down, taking the
    // next object id from MaxId.
    static std::unique_ptr<ZEzObj> CreateEmptyImg(Word& MaxId);
    static std::unique_ptr<ZEzObj> CreateEmptyNote(Word& MaxId);
    static std::unique_ptr<ZEzObj> CreateEmptyAutoFilter(Word& MaxId);

    Word Id() const override;
    void SetId(Word Value) override;
    void ArrangeId(Word& MaxId) override;
    void Clear() override;
    // Fails with "Can't copy OLE objects embedded on a sheet" for an embedded OLE object.
    std::unique_ptr<TBaseClientData> CopyTo() const override;
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                        TSST* SST) override;
    // Without OBJ record: "Error reading Excel records. File invalid".
    void SaveToStream(TOle2File& DataStream) const override;
    int64_t TotalSize() const override;
    void ArrangeCopyRowsAndCols(int RowOfs, int ColOfs) override;
    void ArrangeInsertRowsAndCols(int aRowPos, int aRowCount, int aColPos, int aColCount,
                                  const TSheetInfo& SheetInfo) override;
    void ArrangeCopySheet(const TSheetInfo& SheetInfo) override;
    TClientDataClass ClientDataClass() const override { return &ClassInfo; }

    // An autofilter button: exactly the 70-byte drop-down OBJ the engine writes.
    bool IsAutoFilter() const;
    TObjRecord* ObjRecord() const { return FObjRecord.get(); }
    // The object type of the common object data, 0 when the OBJ does not start with it.
    Word ObjectType() const;
    bool HasPictFmla = false;   // the OBJ has a picture formula: an embedded OLE object
    bool HasChart() const { return FChart != nullptr; }
    TVeskChart* Chart() const { return FChart.get(); }
    bool HasImData() const { return FImData != nullptr; }

private:
    static std::unique_ptr<ZEzObj> CreateEmpty(const uint8_t* Bytes, int Size, Word& MaxId);
    // Looks for a picture formula and detaches the drawing data that follows the OBJ's own pieces.
    void WalkSubrecords();

    std::unique_ptr<TObjRecord> FObjRecord;
    std::unique_ptr<TVeskChart> FChart;     // the embedded chart
    std::unique_ptr<TBaseRecord> FImData;   // IMDATA of a picture
};

class TTXO : public TBaseClientData {
public:
    TTXO();
    ~TTXO() override;

    static const TClientDataClassInfo ClassInfo;
    // A new TXO record without text.
    static std::unique_ptr<TTXO> CreateFromData();

    void Clear() override;
    std::unique_ptr<TBaseClientData> CopyTo() const override;
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBaseRecord> First,
                        TSST* SST) override;
    void SaveToStream(TOle2File& DataStream) const override;
    int64_t TotalSize() const override;
    void ArrangeInsertRowsAndCols(int, int, int, int, const TSheetInfo&) override {}
    void ArrangeCopySheet(const TSheetInfo&) override {}
    TClientDataClass ClientDataClass() const override { return &ClassInfo; }

    // The text; empty when the record holds none or its text is damaged.
    String Value() const;
    // Replaces the text and its runs (one run of font 0). More than 65535 characters fail with
    // "Invalid String record".
    void SetValue(const String& aValue);

    // The code page 8-bit characters are read with (1200, the format's own, reads them as
    // Latin-1) and written with.
    Word CodePage() const { return FCodePage; }
    void SetCodePage(Word Value) { FCodePage = Value; }
    TTXORecord* TXORecord() const { return FTXO.get(); }

private:
    std::unique_ptr<TTXORecord> FTXO;
    Word FCodePage = 1200;
};

// Bytes of an 8-bit text in CodePage widened to UTF-16 (1200 and unknown code pages: Latin-1).
String WidenCodePage(const uint8_t* Bytes, int Count, Word CodePage);
// Whether Text can be written as 8-bit characters that WidenCodePage reads back unchanged.
bool FitsCodePage(const String& Text, Word CodePage);
