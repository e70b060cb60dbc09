// Cell value records and the RK number encoding.
#include "xlsAdapter/qarnUXlsCellRecords.h"

#include <cmath>
#include <cstring>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"

QARN_RECORD_CLASS_TYPE(TBlankRecord)
QARN_RECORD_CLASS_TYPE(TBoolErrRecord)
QARN_RECORD_CLASS_TYPE(TNumberRecord)
QARN_RECORD_CLASS_TYPE(TRKRecord)
QARN_RECORD_CLASS_TYPE(TMultipleValueRecord)
QARN_RECORD_CLASS_TYPE(TMulBlankRecord)
QARN_RECORD_CLASS_TYPE(TMulRKRecord)

namespace {
const TRecordClassRegistration Registrations[] = {
    {{recid::Blank}, &CreateRecord<TBlankRecord>},
    {{recid::BoolErr}, &CreateRecord<TBoolErrRecord>},
    {{recid::Number}, &CreateRecord<TNumberRecord>},
    {{recid::RK}, &CreateRecord<TRKRecord>},
    {{recid::MulBlank}, &CreateRecord<TMulBlankRecord>},
    {{recid::MulRK}, &CreateRecord<TMulRKRecord>},
};

constexpr int BlankSize = 6;
constexpr int BoolErrSize = 8;
constexpr int NumberSize = 14;
constexpr int RKSize = 10;

struct TErrorCode {
    uint8_t Code;
    const char16_t* Text;
};
constexpr TErrorCode ErrorCodes[] = {
    {0x00, u"#NULL!"}, {0x07, u"#DIV/0!"}, {0x0F, u"#VALUE!"}, {0x17, u"#REF!"},
    {0x1D, u"#NAME?"}, {0x24, u"#NUM!"},  {0x2A, u"#N/A"},
};

double DoubleFromBits(uint64_t Bits) {
    double V;
    std::memcpy(&V, &Bits, sizeof V);
    return V;
}

uint64_t BitsOf(double V) {
    uint64_t Bits;
    std::memcpy(&Bits, &V, sizeof Bits);
    return Bits;
}

}  // namespace

bool ErrorCodeToText(uint8_t Code, String& Text) {
    for (const TErrorCode& E : ErrorCodes)
        if (E.Code == Code) {
            Text = E.Text;
            return true;
        }
    return false;
}

bool ErrorTextToCode(const String& Text, uint8_t& Code) {
    for (const TErrorCode& E : ErrorCodes)
        if (Text == E.Text) {
            Code = E.Code;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------------------------
// RK numbers
// ---------------------------------------------------------------------------------------------
double DecodeRK(uint32_t RK) {
    double Result;
    if (RK & 0x02) Result = static_cast<double>(static_cast<int32_t>(RK) >> 2);
    else Result = DoubleFromBits(uint64_t(RK & 0xFFFFFFFCu) << 32);
    if (RK & 0x01) Result /= 100;
    return Result;
}

bool TryEncodeRK(double Value, uint32_t& RK) {
    for (uint32_t Hundredths = 0; Hundredths <= 1; ++Hundredths) {
        const double V = Hundredths ? Value * 100 : Value;
        const uint64_t Bits = BitsOf(V);
        const uint32_t High = static_cast<uint32_t>(Bits >> 32);
        uint32_t Candidate;
        if (static_cast<uint32_t>(Bits) == 0 && (High & 0x03) == 0) {
            Candidate = High | Hundredths;
        } else if (std::isfinite(V) && V == std::floor(V) && V >= -536870912.0 && V <= 536870911.0) {
            Candidate = (static_cast<uint32_t>(static_cast<int32_t>(V)) << 2) | 0x02 | Hundredths;
        } else {
            continue;
        }
        // A form that does not give the number back exactly would change the cell's value.
        if (DecodeRK(Candidate) == Value) {
            RK = Candidate;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// BLANK
// ---------------------------------------------------------------------------------------------
TBlankRecord::TBlankRecord(Word aId, Word aDataSize, TRecordData aData) : TCellRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(BlankSize);
}

std::unique_ptr<TBlankRecord> TBlankRecord::CreateFromData(Word aRow, Word aCol, Word aXF) {
    return TCellRecord::CreateFromData<TBlankRecord>(recid::Blank, BlankSize, aRow, aCol, aXF);
}

bool TBlankRecord::CanJoinNext(const TCellRecord* NextRecord, int MaxCol) const {
    return dynamic_cast<const TBlankRecord*>(NextRecord) && NextRecord->Column() == Column() + 1 &&
           NextRecord->Column() <= MaxCol;
}

void TBlankRecord::SaveFirstMul(TOle2File& Workbook, int JoinedRecordSize) const {
    Workbook.WriteHeader(recid::MulBlank, static_cast<Word>(JoinedRecordSize - 4));
    Workbook.Write16(Row());
    Workbook.Write16(Column());
    Workbook.Write16(XF());
}

void TBlankRecord::SaveMidMul(TOle2File& Workbook) const { Workbook.Write16(XF()); }

void TBlankRecord::SaveLastMul(TOle2File& Workbook) const {
    Workbook.Write16(XF());
    Workbook.Write16(Column());
}

// ---------------------------------------------------------------------------------------------
// BOOLERR
// ---------------------------------------------------------------------------------------------
TBoolErrRecord::TBoolErrRecord(Word aId, Word aDataSize, TRecordData aData)
    : TCellRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(BoolErrSize);
}

std::unique_ptr<TBoolErrRecord> TBoolErrRecord::CreateFromData(Word aRow, Word aCol, Word aXF) {
    return TCellRecord::CreateFromData<TBoolErrRecord>(recid::BoolErr, BoolErrSize, aRow, aCol, aXF);
}

bool TBoolErrRecord::IsError() const { return ReadByte(7) != 0; }

Variant TBoolErrRecord::GetValue() const {
    if (!IsError()) return Variant(ReadByte(6) != 0);
    String Text;
    if (!ErrorCodeToText(ReadByte(6), Text)) Text = u"#NULL!";
    return Variant(Text);
}

void TBoolErrRecord::SetValue(const Variant& Value) {
    uint8_t Code = 0;
    switch (Value.VType()) {
        case varBoolean:
            WriteByte(6, Value.AsBoolean() ? 1 : 0);
            WriteByte(7, 0);
            return;
        case varOleStr:
        case varString:
        case varUString:
        case 0x0048: {   // text passed as an argument string
            const String Text = Value.AsString();
            if (!ErrorTextToCode(Text, Code)) throw Exception(ErrInvalidCellErrorCode, {Text});
            break;
        }
        case varNull:
            throw Exception(ErrInvalidCellValue, {String()});
        case varError: {
            // Error values carry the cell error code, or 2000 plus it as automation does.
            int32_t Raw = Value.ErrorCode() & 0xFFFF;
            if (Raw >= 2000) Raw -= 2000;
            String Text;
            if (Raw < 0 || Raw > 0xFF || !ErrorCodeToText(static_cast<uint8_t>(Raw), Text))
                throw Exception(ErrInvalidCellErrorCode, {IntToStr(Value.ErrorCode())});
            Code = static_cast<uint8_t>(Raw);
            break;
        }
        default:
            throw Exception(ErrInvalidCellValue, {VarToStr(Value)});
    }
    WriteByte(6, Code);
    WriteByte(7, 1);
}

// ---------------------------------------------------------------------------------------------
// NUMBER
// ---------------------------------------------------------------------------------------------
TNumberRecord::TNumberRecord(Word aId, Word aDataSize, TRecordData aData)
    : TCellRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(NumberSize);
}

std::unique_ptr<TNumberRecord> TNumberRecord::CreateFromData(Word aRow, Word aCol, Word aXF) {
    return TCellRecord::CreateFromData<TNumberRecord>(recid::Number, NumberSize, aRow, aCol, aXF);
}

Variant TNumberRecord::GetValue() const { return Variant(ReadDouble(6)); }

void TNumberRecord::SetValue(const Variant& Value) { WriteDouble(6, Value.AsDouble()); }

// ---------------------------------------------------------------------------------------------
// RK
// ---------------------------------------------------------------------------------------------
TRKRecord::TRKRecord(Word aId, Word aDataSize, TRecordData aData) : TCellRecord(aId, aDataSize, std::move(aData)) {
    RequireDataSize(RKSize);
}

std::unique_ptr<TRKRecord> TRKRecord::CreateFromData(Word aRow, Word aCol, Word aXF) {
    return TCellRecord::CreateFromData<TRKRecord>(recid::RK, RKSize, aRow, aCol, aXF);
}

uint32_t TRKRecord::RKValue() const { return ReadCardinal(6); }

Variant TRKRecord::GetValue() const { return Variant(DecodeRK(RKValue())); }

void TRKRecord::SetValue(const Variant& Value) {
    const double V = Value.AsDouble();
    uint32_t RK;
    if (!TryEncodeRK(V, RK)) throw Exception(ErrInvalidCellValue, {VarToStr(Value)});
    WriteCardinal(6, RK);
}

bool TRKRecord::CanJoinNext(const TCellRecord* NextRecord, int MaxCol) const {
    return dynamic_cast<const TRKRecord*>(NextRecord) && NextRecord->Column() == Column() + 1 &&
           NextRecord->Column() <= MaxCol;
}

void TRKRecord::SaveFirstMul(TOle2File& Workbook, int JoinedRecordSize) const {
    Workbook.WriteHeader(recid::MulRK, static_cast<Word>(JoinedRecordSize - 4));
    Workbook.Write16(Row());
    Workbook.Write16(Column());
    Workbook.Write16(XF());
    Workbook.Write32(RKValue());
}

void TRKRecord::SaveMidMul(TOle2File& Workbook) const {
    Workbook.Write16(XF());
    Workbook.Write32(RKValue());
}

void TRKRecord::SaveLastMul(TOle2File& Workbook) const {
    Workbook.Write16(XF());
    Workbook.Write32(RKValue());
    Workbook.Write16(Column());
}

// ---------------------------------------------------------------------------------------------
// MULBLANK and MULRK
// ---------------------------------------------------------------------------------------------
bool TMultipleValueRecord::Eof() const { return true; }

std::unique_ptr<TCellRecord> TMultipleValueRecord::ExtractOneRecord() { RaiseInvalidRecord(Id); }

bool TMulBlankRecord::Eof() const { return CurrentCol * 2 + 6 >= DataSize(); }

std::unique_ptr<TCellRecord> TMulBlankRecord::ExtractOneRecord() {
    if (Eof()) RaiseInvalidRecord(Id);
    const uint8_t* D = DataSpan(0, 6 + 2 * CurrentCol).data();
    auto Cell = TBlankRecord::CreateFromData(GetWord(D, 0), static_cast<Word>(GetWord(D, 2) + CurrentCol),
                                             GetWord(D, 4 + 2 * CurrentCol));
    ++CurrentCol;
    return Cell;
}

bool TMulRKRecord::Eof() const { return CurrentCol * 6 + 10 >= DataSize(); }

std::unique_ptr<TCellRecord> TMulRKRecord::ExtractOneRecord() {
    if (Eof()) RaiseInvalidRecord(Id);
    const uint8_t* D = DataSpan(0, 10 + 6 * CurrentCol).data();
    auto Cell = TRKRecord::CreateFromData(GetWord(D, 0), static_cast<Word>(GetWord(D, 2) + CurrentCol),
                                          GetWord(D, 4 + 6 * CurrentCol));
    Cell->WriteCardinal(6, GetCardinal(D, 6 + 6 * CurrentCol));
    ++CurrentCol;
    return Cell;
}
