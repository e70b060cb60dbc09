// Setting records of the page setup: grid-line printing, centring, margins, SETUP, the printer
// driver's data and the sheet options.
#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUXlsBaseRecordsChecks.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsRecordCast.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"

QARN_RECORD_CLASS_TYPE(TPrintGridLinesRecord)
QARN_RECORD_CLASS_TYPE(TPrintCenteredRecord)
QARN_RECORD_CLASS_TYPE(TMarginRecord)
QARN_RECORD_CLASS_TYPE(TSetupRecord)
QARN_RECORD_CLASS_TYPE(TPlsRecord)
QARN_RECORD_CLASS_TYPE(TWsBoolRecord)

namespace {
const TRecordClassRegistration Registrations[] = {
    {{recid::PrintGridLines}, &CreateRecord<TPrintGridLinesRecord>},
    {{recid::HCenter, recid::VCenter}, &CreateRecord<TPrintCenteredRecord>},
    {{recid::LeftMargin, recid::RightMargin, recid::TopMargin, recid::BottomMargin}, &CreateRecord<TMarginRecord>},
    {{recid::Setup}, &CreateRecord<TSetupRecord>},
    {{recid::Pls}, &CreateRecord<TPlsRecord>},
    {{recid::WsBool}, &CreateRecord<TWsBoolRecord>},
};

constexpr int SetupSize = 34;
constexpr int MarginSize = 8;
}  // namespace

bool TPrintGridLinesRecord::Value() const { return ReadWord(0) == 1; }
void TPrintGridLinesRecord::SetValue(bool Value) { WriteWord(0, Value ? 1 : 0); }
bool TPrintCenteredRecord::Centered() const { return ReadWord(0) == 1; }
void TPrintCenteredRecord::SetCentered(bool Value) { WriteWord(0, Value ? 1 : 0); }

double TMarginRecord::Value() const { return ReadDouble(0); }

void TMarginRecord::SetValue(double Value) {
    if (DataSize() != MarginSize) throw EAssertionFailed(u"Error in Margin Record");
    WriteDouble(0, Value);
}

// ---------------------------------------------------------------------------------------------
// SETUP
// ---------------------------------------------------------------------------------------------
bool TSetupRecord::PrinterDataValid() const { return (ReadWord(10) & NoPrinterData) == 0; }

void TSetupRecord::SetPrinterField(int Pos, Word Value) {
    RequireDataSize(std::max(Pos + 2, 12));
    WriteWord(10, ReadWord(10) & ~NoPrinterData);
    WriteWord(Pos, Value);
}

Word TSetupRecord::PrintPaperSize() const { return PrinterDataValid() ? ReadWord(0) : 0; }
void TSetupRecord::SetPrintPaperSize(Word Value) { SetPrinterField(0, Value); }
Word TSetupRecord::Scale() const { return PrinterDataValid() ? ReadWord(2) : 100; }
void TSetupRecord::SetScale(Word Value) { SetPrinterField(2, Value); }
Word TSetupRecord::PrintXResolution() const { return PrinterDataValid() ? ReadWord(12) : 100; }
void TSetupRecord::SetPrintXResolution(Word Value) { SetPrinterField(12, Value); }
Word TSetupRecord::PrintYResolution() const { return PrinterDataValid() ? ReadWord(14) : 100; }
void TSetupRecord::SetPrintYResolution(Word Value) { SetPrinterField(14, Value); }
Word TSetupRecord::PrintCopies() const { return PrinterDataValid() ? ReadWord(32) : 1; }
void TSetupRecord::SetPrintCopies(Word Value) { SetPrinterField(32, Value); }
Word TSetupRecord::FitWidth() const { return ReadWord(6); }
void TSetupRecord::SetFitWidth(Word Value) { WriteWord(6, Value); }
Word TSetupRecord::FitHeight() const { return ReadWord(8); }
void TSetupRecord::SetFitHeight(Word Value) { WriteWord(8, Value); }
Word TSetupRecord::PrintOptions() const { return ReadWord(10); }
void TSetupRecord::SetPrintOptions(Word Value) { WriteWord(10, Value & 0x00FF); }
double TSetupRecord::HeaderMargin() const { return ReadDouble(16); }
void TSetupRecord::SetHeaderMargin(double Value) { WriteDouble(16, Value); }
double TSetupRecord::FooterMargin() const { return ReadDouble(24); }
void TSetupRecord::SetFooterMargin(double Value) { WriteDouble(24, Value); }

TSetupRec TSetupRecord::Value() const {
    RequireDataSize(SetupSize);
    TSetupRec R;
    R.PaperSize = ReadWord(0);
    R.Scale = ReadWord(2);
    R.PageStart = ReadWord(4);
    R.FitWidth = ReadWord(6);
    R.FitHeight = ReadWord(8);
    R.GrBit = ReadWord(10);
    R.Resolution = ReadWord(12);
    R.VResolution = ReadWord(14);
    R.HeaderMargin = ReadDouble(16);
    R.FooterMargin = ReadDouble(24);
    R.Copies = ReadWord(32);
    return R;
}

void TSetupRecord::SetValue(const TSetupRec& Value) {
    if (DataSize() != SetupSize) throw EAssertionFailed(u"Error in Setup Record");
    WriteWord(0, Value.PaperSize);
    WriteWord(2, Value.Scale);
    WriteWord(4, Value.PageStart);
    WriteWord(6, Value.FitWidth);
    WriteWord(8, Value.FitHeight);
    WriteWord(10, Value.GrBit);
    WriteWord(12, Value.Resolution);
    WriteWord(14, Value.VResolution);
    WriteDouble(16, Value.HeaderMargin);
    WriteDouble(24, Value.FooterMargin);
    WriteWord(32, Value.Copies);
}

// ---------------------------------------------------------------------------------------------
// PLS
// ---------------------------------------------------------------------------------------------
std::unique_ptr<TPlsRecord> TPlsRecord::CreateFromData(const TPrinterDriverSettings& aPrinterData) {
    const size_t Size = std::min<size_t>(2 + aPrinterData.Data.size(), MaxRecordDataSize);
    std::unique_ptr<TBaseRecord> R = CreateRecord<TPlsRecord>(0x004D, static_cast<Word>(Size), NewRecordData(Size));
    std::unique_ptr<TPlsRecord> Result = TakeRecordAs<TPlsRecord>(R);
    Result->SetPrinterData(aPrinterData);
    return Result;
}

TPrinterDriverSettings TPlsRecord::PrinterData() const {
    TPrinterDriverSettings Result;
    Result.OperatingEnviroment = ReadWord(0);
    const std::span<const uint8_t> Own = DataSpan(2, DataSize() - 2);
    Result.Data.assign(Own.begin(), Own.end());
    for (const TBaseRecord* P = Continue.get(); P; P = P->Continue.get())
        Result.Data.insert(Result.Data.end(), P->DataSpan().begin(), P->DataSpan().end());
    return Result;
}

void TPlsRecord::SetPrinterData(const TPrinterDriverSettings& Value) {
    std::vector<uint8_t> All(2 + Value.Data.size());
    SetWord(All.data(), 0, Value.OperatingEnviroment);
    if (!Value.Data.empty()) std::memcpy(All.data() + 2, Value.Data.data(), Value.Data.size());

    // The first piece carries what one record may hold; the rest follows in CONTINUE pieces.
    const size_t First = std::min<size_t>(All.size(), MaxRecordDataSize);
    ReplaceData(std::vector<uint8_t>(All.begin(), All.begin() + First), ErrLogicalError);
    TBaseRecord* Last = this;
    for (size_t Pos = First; Pos < All.size(); Pos += MaxRecordDataSize) {
        const size_t Size = std::min<size_t>(All.size() - Pos, MaxRecordDataSize);
        auto Piece = NewRecordFromBytes<TContinueRecord>(recid::Continue,
                                                         std::vector<uint8_t>(All.begin() + Pos, All.begin() + Pos + Size));
        TBaseRecord* Added = Piece.get();
        Last->Continue = std::move(Piece);
        Last = Added;
    }
}

// ---------------------------------------------------------------------------------------------
// WSBOOL
// ---------------------------------------------------------------------------------------------
Word TWsBoolRecord::Value() const { return ReadWord(0); }
void TWsBoolRecord::SetValue(Word Value) { WriteWord(0, Value); }
bool TWsBoolRecord::Bit(Word Mask) const { return (ReadWord(0) & Mask) != 0; }
void TWsBoolRecord::SetBit(Word Mask, bool Value) {
    const Word Old = ReadWord(0);
    WriteWord(0, Value ? (Old | Mask) : (Old & ~Mask));
}
bool TWsBoolRecord::FitToPage() const { return Bit(0x0100); }
void TWsBoolRecord::SetFitToPage(bool Value) { SetBit(0x0100, Value); }
bool TWsBoolRecord::OutlineSummaryRowsBelowDetail() const { return Bit(0x0040); }
void TWsBoolRecord::SetOutlineSummaryRowsBelowDetail(bool Value) { SetBit(0x0040, Value); }
bool TWsBoolRecord::OutlineSummaryColsRightOfDetail() const { return Bit(0x0080); }
void TWsBoolRecord::SetOutlineSummaryColsRightOfDetail(bool Value) { SetBit(0x0080, Value); }
bool TWsBoolRecord::OutlineAutomaticStyles() const { return Bit(0x0020); }
void TWsBoolRecord::SetOutlineAutomaticStyles(bool Value) { SetBit(0x0020, Value); }
