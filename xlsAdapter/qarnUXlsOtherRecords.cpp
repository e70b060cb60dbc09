// Substream and object records.
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"

#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsStrings.h"

QARN_RECORD_CLASS_TYPE(TBOFRecord)
QARN_RECORD_CLASS_TYPE(TEOFRecord)
QARN_RECORD_CLASS_TYPE(TBoundSheetRecord)
QARN_RECORD_CLASS_TYPE(TCodeNameRecord)
QARN_RECORD_CLASS_TYPE(TTemplateRecord)
QARN_RECORD_CLASS_TYPE(TSSTRecord)
QARN_RECORD_CLASS_TYPE(TObjRecord)
QARN_RECORD_CLASS_TYPE(TTXORecord)
QARN_RECORD_CLASS_TYPE(TGutsRecord)
QARN_RECORD_CLASS_TYPE(TPaneRecord)
QARN_RECORD_CLASS_TYPE(TRangeRecord)
QARN_RECORD_CLASS_TYPE(TCellMergingRecord)
QARN_RECORD_CLASS_TYPE(TDValRecord)
QARN_RECORD_CLASS_TYPE(TObProjRecord)

namespace {
// BOF (0x0809) is not registered yet: the framing tests still read BOF records whose version
// field is filler. Readers that need TBOFRecord register it (RegisterRecordClass) until then.
const TRecordClassRegistration Registrations[] = {
    {{recid::Eof}, &CreateRecord<TEOFRecord>},
    {{recid::BoundSheet}, &CreateRecord<TBoundSheetRecord>},
    {{recid::CodeName}, &CreateRecord<TCodeNameRecord>},
    {{recid::Template}, &CreateRecord<TTemplateRecord>},
    {{recid::Sst}, &CreateRecord<TSSTRecord>},
    {{recid::Obj}, &CreateRecord<TObjRecord>},
    {{recid::Txo}, &CreateRecord<TTXORecord>},
    {{recid::Guts}, &CreateRecord<TGutsRecord>},
    {{recid::Pane}, &CreateRecord<TPaneRecord>},
    {{recid::MergeCells}, &CreateRecord<TCellMergingRecord>},
    {{recid::DVal}, &CreateRecord<TDValRecord>},
    {{recid::ObProj}, &CreateRecord<TObProjRecord>},
};
}  // namespace

// ---------------------------------------------------------------------------------------------
// BOF
// ---------------------------------------------------------------------------------------------
TBOFRecord::TBOFRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(4);
    if (ReadWord(0) != xlsbof::Biff8) throw Exception(ErrTemplateVersion);
}

Word TBOFRecord::BOFType() const { return ReadWord(2); }

// ---------------------------------------------------------------------------------------------
// BOUNDSHEET
// ---------------------------------------------------------------------------------------------
std::unique_ptr<TBoundSheetRecord> TBoundSheetRecord::CreateNew(Word aOptionFlags, const String& aName) {
    std::vector<uint8_t> Bytes(6, 0);
    SetWord(Bytes.data(), 4, aOptionFlags);
    const std::vector<uint8_t> Name = TExcelString(1, aName, false).Bytes();
    Bytes.insert(Bytes.end(), Name.begin(), Name.end());
    return NewRecordFromBytes<TBoundSheetRecord>(0x0085, Bytes);
}

void TBoundSheetRecord::SetOffset(uint32_t aOffset) { WriteCardinal(0, aOffset); }

uint32_t TBoundSheetRecord::Offset() const { return ReadCardinal(0); }

String TBoundSheetRecord::SheetName() const {
    RequireDataSize(6);
    const TBaseRecord* Piece = this;
    int Pos = 6;
    return TExcelString(1, Piece, Pos).Value();
}

void TBoundSheetRecord::SetSheetName(const String& Value) {
    RequireDataSize(6);
    const std::vector<uint8_t> Name = TExcelString(1, Value, false).Bytes();
    const std::span<const uint8_t> Head = DataSpan(0, 6);
    std::vector<uint8_t> Bytes(Head.begin(), Head.end());
    Bytes.insert(Bytes.end(), Name.begin(), Name.end());
    ReplaceData(Bytes, ErrInvalidStringRecord);
}

Word TBoundSheetRecord::OptionFlags() const { return ReadWord(4); }

void TBoundSheetRecord::SetOptionFlags(Word Value) { WriteWord(4, Value); }

// ---------------------------------------------------------------------------------------------
// CODENAME
// ---------------------------------------------------------------------------------------------
std::unique_ptr<TCodeNameRecord> TCodeNameRecord::CreateNew(const String& aName) {
    auto Result = std::make_unique<TCodeNameRecord>(Word(0x01BA), Word(0), nullptr);
    Result->SetSheetName(aName);
    return Result;
}

String TCodeNameRecord::SheetName() const {
    const TBaseRecord* Piece = this;
    int Pos = 0;
    return TExcelString(2, Piece, Pos).Value();
}

void TCodeNameRecord::SetSheetName(const String& Value) {
    ReplaceData(TExcelString(2, Value, false).Bytes(), ErrInvalidStringRecord);
}

// ---------------------------------------------------------------------------------------------
// TEMPLATE
// ---------------------------------------------------------------------------------------------
void TTemplateRecord::SaveNewRecord(TOle2File& Workbook) { Workbook.WriteHeader(recid::Template, 0); }

// ---------------------------------------------------------------------------------------------
// SST as read, OBJ, TXO
// ---------------------------------------------------------------------------------------------
TSSTRecord::TSSTRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    Count = ReadCardinal(4);
}

TObjRecord::TObjRecord(Word aId, Word aDataSize, TRecordData aData) : TBaseRecord(aId, aDataSize, std::move(aData)) {
    ObjId = ReadWord(0);
    if (ObjId == 0x0015) CmoId = ReadWord(4);
}

std::unique_ptr<TTXORecord> TTXORecord::CreateFromData() {
    std::vector<uint8_t> Bytes(18, 0);
    SetWord(Bytes.data(), 0, 0x0212);
    return NewRecordFromBytes<TTXORecord>(0x01B6, Bytes);
}

// ---------------------------------------------------------------------------------------------
// GUTS
// ---------------------------------------------------------------------------------------------
namespace {

// Gutter size and stored levels word for an outline level.
void GutterFor(int Level, Word& Gutter, Word& Levels) {
    if (Level <= 0) {
        Gutter = 0;
        Levels = 0;
    } else if (Level <= 7) {
        Gutter = static_cast<Word>(12 * Level + 29);
        Levels = static_cast<Word>(Level + 1);
    } else {
        Gutter = 113;
        Levels = 8;
    }
}

}  // namespace

std::unique_ptr<TBaseRecord> TGutsRecord::DoCopyTo() const {
    std::unique_ptr<TBaseRecord> Result = TBaseRecord::DoCopyTo();
    static_cast<TGutsRecord&>(*Result).RecalcNeeded = RecalcNeeded;
    return Result;
}

Word TGutsRecord::RowLevel() const { return ReadWord(4); }

Word TGutsRecord::ColLevel() const { return ReadWord(6); }

void TGutsRecord::SetRowLevel(int Value) {
    RequireDataSize(8);
    Word Gutter, Levels;
    GutterFor(Value, Gutter, Levels);
    WriteWord(0, Gutter);
    WriteWord(4, Levels);
}

void TGutsRecord::SetColLevel(int Value) {
    RequireDataSize(8);
    Word Gutter, Levels;
    GutterFor(Value, Gutter, Levels);
    WriteWord(2, Gutter);
    WriteWord(6, Levels);
}

// ---------------------------------------------------------------------------------------------
// PANE
// ---------------------------------------------------------------------------------------------
Word TPaneRecord::ColSplit() const { return ReadWord(0); }
void TPaneRecord::SetColSplit(Word Value) { WriteWord(0, Value); }
Word TPaneRecord::RowSplit() const { return ReadWord(2); }
void TPaneRecord::SetRowSplit(Word Value) { WriteWord(2, Value); }
Word TPaneRecord::FirstVisibleRow() const { return ReadWord(4); }
void TPaneRecord::SetFirstVisibleRow(Word Value) { WriteWord(4, Value); }
Word TPaneRecord::FirstVisibleCol() const { return ReadWord(6); }
void TPaneRecord::SetFirstVisibleCol(Word Value) { WriteWord(6, Value); }
Word TPaneRecord::ActivePane() const { return ReadWord(8); }
void TPaneRecord::SetActivePane(Word Value) { WriteWord(8, Value); }

void TPaneRecord::EnsureSelectedVisible() {
    const bool Cols = ColSplit() > 0;
    const bool Rows = RowSplit() > 0;
    switch (ActivePane()) {
        case 0:   // lower right
            if (!(Cols && Rows)) SetActivePane(Cols ? 1 : (Rows ? 2 : 3));
            break;
        case 1:   // upper right
            if (!Cols) SetActivePane(3);
            break;
        case 2:   // lower left
            if (!Rows) SetActivePane(3);
            break;
        default:
            break;
    }
}
