// Setting records of rows, windows and sizes, and the workbook options.
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsRecordCast.h"

#include <algorithm>
#include "host/rtl/RtlMath.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsStrings.h"

QARN_RECORD_CLASS_TYPE(TRowRecord)
QARN_RECORD_CLASS_TYPE(TDimensionsRecord)
QARN_RECORD_CLASS_TYPE(TWindow1Record)
QARN_RECORD_CLASS_TYPE(TWindow2Record)
QARN_RECORD_CLASS_TYPE(TSCLRecord)
QARN_RECORD_CLASS_TYPE(TDefColWidthRecord)
QARN_RECORD_CLASS_TYPE(TStandardWidthRecord)
QARN_RECORD_CLASS_TYPE(TDefRowHeightRecord)
QARN_RECORD_CLASS_TYPE(TPageHeaderFooterRecord)
QARN_RECORD_CLASS_TYPE(TPageHeaderRecord)
QARN_RECORD_CLASS_TYPE(TPageFooterRecord)
QARN_RECORD_CLASS_TYPE(T1904Record)
QARN_RECORD_CLASS_TYPE(TRefModeRecord)
QARN_RECORD_CLASS_TYPE(TPrecisionRecord)
QARN_RECORD_CLASS_TYPE(TBookBoolRecord)
QARN_RECORD_CLASS_TYPE(TAutoFilterInfoRecord)

namespace {
const TRecordClassRegistration Registrations[] = {
    {{recid::Row}, &CreateRecord<TRowRecord>},
    {{recid::Dimensions}, &CreateRecord<TDimensionsRecord>},
    {{recid::Window1}, &CreateRecord<TWindow1Record>},
    {{recid::Window2}, &CreateRecord<TWindow2Record>},
    {{recid::Scl}, &CreateRecord<TSCLRecord>},
    {{recid::DefColWidth}, &CreateRecord<TDefColWidthRecord>},
    {{recid::StandardWidth}, &CreateRecord<TStandardWidthRecord>},
    {{recid::DefRowHeight}, &CreateRecord<TDefRowHeightRecord>},
    {{recid::Header}, &CreateRecord<TPageHeaderRecord>},
    {{recid::Footer}, &CreateRecord<TPageFooterRecord>},
    {{recid::Date1904}, &CreateRecord<T1904Record>},
    {{recid::RefMode}, &CreateRecord<TRefModeRecord>},
    {{recid::Precision}, &CreateRecord<TPrecisionRecord>},
    {{recid::BookBool}, &CreateRecord<TBookBoolRecord>},
    {{recid::AutoFilterInfo}, &CreateRecord<TAutoFilterInfoRecord>},
};

constexpr int RowSize = 16;
constexpr uint8_t RowFormatted = 0x80;
constexpr uint8_t RowManualHeight = 0x40;
constexpr uint8_t RowHidden = 0x20;

// Sets or clears Mask in the u16 at Pos.
void SetWordBit(TBaseRecord& R, int Pos, Word Mask, bool Value) {
    const Word Old = R.ReadWord(Pos);
    R.WriteWord(Pos, Value ? (Old | Mask) : (Old & ~Mask));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ROW
// ---------------------------------------------------------------------------------------------
TRowRecord::TRowRecord(Word aId, Word aDataSize, TRecordData aData)
    : TBaseRowColRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(RowSize);
    WriteWord(8, 0);
}

std::unique_ptr<TRowRecord> TRowRecord::CreateStandard(Word aRow) {
    auto Result = std::make_unique<TRowRecord>(Word(0x0208), Word(RowSize), NewRecordData(RowSize));
    Result->WriteWord(0, aRow);
    Result->WriteWord(6, 255);
    Result->WriteByte(13, 1);
    Result->WriteWord(14, 15);
    return Result;
}

Word TRowRecord::MinCol() const { return ReadWord(2); }
void TRowRecord::SetMinCol(Word Value) { WriteWord(2, Value); }
Word TRowRecord::MaxCol() const { return ReadWord(4); }
void TRowRecord::SetMaxCol(Word Value) { WriteWord(4, Value); }
Word TRowRecord::Height() const { return ReadWord(6); }
void TRowRecord::SetHeight(Word Value) { WriteWord(6, Value); }
Word TRowRecord::Options() const { return ReadWord(12); }
void TRowRecord::SetOptions(Word Value) { WriteWord(12, Value); }

Word TRowRecord::XF() const { return IsFormatted() ? (ReadWord(14) & 0x0FFF) : 15; }

void TRowRecord::SetXF(Word Value) {
    WriteByte(12, ReadByte(12) | RowFormatted);
    WriteByte(13, ReadByte(13) | 0x01);
    WriteWord(14, Value);
}

void TRowRecord::ManualHeight() { WriteByte(12, ReadByte(12) | RowManualHeight); }
void TRowRecord::AutoHeight() { WriteByte(12, ReadByte(12) & static_cast<uint8_t>(~RowManualHeight)); }
bool TRowRecord::IsAutoHeight() const { return (ReadByte(12) & RowManualHeight) == 0; }

void TRowRecord::Hide(bool Value) {
    if (Value) WriteByte(12, ReadByte(12) | RowHidden);
    else WriteByte(12, ReadByte(12) & static_cast<uint8_t>(~RowHidden));
}

bool TRowRecord::IsHidden() const { return (ReadByte(12) & RowHidden) != 0; }
bool TRowRecord::IsFormatted() const { return (ReadByte(12) & RowFormatted) != 0; }

void TRowRecord::SetRowOutlineLevel(int Level) {
    WriteByte(12, static_cast<uint8_t>((ReadByte(12) & ~0x07) | (Level & 0x07)));
}

int TRowRecord::RowOutlineLevel() const { return ReadByte(12) & 0x07; }

bool TRowRecord::IsModified() const { return ReadByte(12) != 0 || ReadByte(13) != 1; }

void TRowRecord::SaveRangeToStream(TOle2File& DataStream, int aMinCol, int aMaxCol) const {
    // The limits apply to the written bytes only; the record itself is left as it is.
    uint8_t Copy[RowSize];
    const std::span<const uint8_t> Bytes = DataSpan(0, RowSize);
    std::copy(Bytes.begin(), Bytes.end(), Copy);
    if (MinCol() < aMinCol) SetWord(Copy, 2, static_cast<uint32_t>(aMinCol));
    if (MaxCol() > aMaxCol + 1) SetWord(Copy, 4, static_cast<uint32_t>(aMaxCol + 1));
    DataStream.WriteHeader(Id, DataSize());
    DataStream.WriteMem(Copy, RowSize);
    if (DataSize() > RowSize) DataStream.WriteMem(DataSpan(RowSize, DataSize() - RowSize).data(), DataSize() - RowSize);
}

// ---------------------------------------------------------------------------------------------
// DIMENSIONS
// ---------------------------------------------------------------------------------------------
TDimensionsRec TDimensionsRecord::Dim() const {
    const uint8_t* D = DataSpan(0, 14).data();
    TDimensionsRec Result;
    Result.FirstRow = GetCardinal(D, 0);
    Result.LastRow = GetCardinal(D, 4);
    Result.FirstCol = GetWord(D, 8);
    Result.LastCol = GetWord(D, 10);
    Result.Extra = GetWord(D, 12);
    return Result;
}

// ---------------------------------------------------------------------------------------------
// WINDOW1, WINDOW2, SCL
// ---------------------------------------------------------------------------------------------
Word TWindow1Record::ActiveSheet() const { return ReadWord(10); }

void TWindow1Record::SetActiveSheet(Word Value) {
    RequireDataSize(16);
    WriteWord(10, Value);
    WriteWord(12, 0);
    WriteWord(14, 1);
}

Word TWindow1Record::FirstSheetVisible() const { return ReadWord(12); }

void TWindow1Record::SetFirstSheetVisible(Word Value) { WriteWord(12, Value); }

void TWindow1Record::SaveToStream(TOle2File& Workbook) const {
    // The repair stays in the record, as if made on reading.
    auto& Self = const_cast<TWindow1Record&>(*this);
    if (DataSize() >= 8) {
        if (ReadWord(4) == 0) Self.WriteWord(4, 1);
        if (ReadWord(6) == 0) Self.WriteWord(6, 1);
    }
    TBaseRecord::SaveToStream(Workbook);
}

std::unique_ptr<TBaseRecord> TWindow2Record::DoCopyTo() const {
    std::unique_ptr<TBaseRecord> Result = TBaseRecord::DoCopyTo();
    auto& Copy = static_cast<TWindow2Record&>(*Result);
    if (Copy.DataSize() >= 2) Copy.SetSelected(false);
    return Result;
}

Word TWindow2Record::Options() const { return ReadWord(0); }
bool TWindow2Record::Bit(Word Mask) const { return (ReadWord(0) & Mask) != 0; }
void TWindow2Record::SetBit(Word Mask, bool Value) { SetWordBit(*this, 0, Mask, Value); }
bool TWindow2Record::ShowGridLines() const { return Bit(0x0002); }
void TWindow2Record::SetShowGridLines(bool Value) { SetBit(0x0002, Value); }
bool TWindow2Record::ShowGridHeaders() const { return Bit(0x0004); }
void TWindow2Record::SetShowGridHeaders(bool Value) { SetBit(0x0004, Value); }
bool TWindow2Record::IsFrozen() const { return Bit(0x0008); }
void TWindow2Record::SetIsFrozen(bool Value) { SetBit(0x0008, Value); }
bool TWindow2Record::IsFrozenButNoSplit() const { return Bit(0x0100); }
void TWindow2Record::SetIsFrozenButNoSplit(bool Value) { SetBit(0x0100, Value); }
bool TWindow2Record::Selected() const { return Bit(0x0200); }
void TWindow2Record::SetSelected(bool Value) { SetBit(0x0200 | 0x0400, Value); }
Word TWindow2Record::SheetZoom() const { return ReadWord(12); }
void TWindow2Record::SetSheetZoom(int Value) { WriteWord(12, static_cast<uint32_t>(std::clamp(Value, 10, 400))); }

std::unique_ptr<TSCLRecord> TSCLRecord::CreateFromData(int aZoom) {
    std::unique_ptr<TBaseRecord> R = CreateRecord<TSCLRecord>(0x00A0, 4, NewRecordData(4));
    std::unique_ptr<TSCLRecord> Result = TakeRecordAs<TSCLRecord>(R);
    Result->SetZoom(aZoom);
    return Result;
}

int TSCLRecord::Zoom() const {
    const Word Num = ReadWord(0);
    const Word Den = ReadWord(2);
    if (Den == 0) return 100;
    return static_cast<int>(Round(static_cast<long double>(Num) * 100 / Den));
}

void TSCLRecord::SetZoom(int Value) {
    RequireDataSize(4);
    WriteWord(0, static_cast<uint32_t>(std::clamp(Value, 10, 400)));
    WriteWord(2, 100);
}

// ---------------------------------------------------------------------------------------------
// Default sizes
// ---------------------------------------------------------------------------------------------
Word TDefColWidthRecord::Width() const { return ReadWord(0); }

void TDefColWidthRecord::SaveToStream(TOle2File& Workbook) const {
    // The repair stays in the record, as if made on reading.
    if (DataSize() >= 2 && ReadWord(0) >= 256) const_cast<TDefColWidthRecord&>(*this).WriteWord(0, 255);
    TBaseRecord::SaveToStream(Workbook);
}

Word TStandardWidthRecord::Width() const { return ReadWord(0); }

Word TDefRowHeightRecord::Height() const { return ReadWord(2); }

// ---------------------------------------------------------------------------------------------
// HEADER and FOOTER
// ---------------------------------------------------------------------------------------------
String TPageHeaderFooterRecord::Text() const {
    // Some programs write an empty text as its count alone, without the option byte.
    if (DataSize() == 0 || (DataSize() >= 2 && ReadWord(0) == 0)) return String();
    const TBaseRecord* Piece = this;
    int Pos = 0;
    return TExcelString(2, Piece, Pos).Value();
}

void TPageHeaderFooterRecord::SetText(const String& Value) {
    ReplaceData(TExcelString(2, Value, false).Bytes(), ErrInvalidStringRecord);
}

// ---------------------------------------------------------------------------------------------
// Workbook options and the autofilter count
// ---------------------------------------------------------------------------------------------
bool T1904Record::Is1904() const { return ReadWord(0) == 1; }
void T1904Record::SetIs1904(bool Value) { WriteWord(0, Value ? 1 : 0); }
bool TRefModeRecord::IsR1C1() const { return ReadWord(0) != 1; }
void TRefModeRecord::SetIsR1C1(bool Value) { WriteWord(0, Value ? 0 : 1); }
bool TPrecisionRecord::PrecisionAsDisplayed() const { return ReadWord(0) == 0; }
void TPrecisionRecord::SetPrecisionAsDisplayed(bool Value) { WriteWord(0, Value ? 0 : 1); }
bool TBookBoolRecord::SaveExternalLinkValues() const { return ReadWord(0) != 1; }
void TBookBoolRecord::SetSaveExternalLinkValues(bool Value) { WriteWord(0, Value ? 0 : 1); }
Word TAutoFilterInfoRecord::DropDownCount() const { return ReadWord(0); }
void TAutoFilterInfoRecord::SetDropDownCount(Word Value) { WriteWord(0, Value); }
