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

bool TPrintGridLinesRecord::Value() const { return RecWord(*this, 0) == 1; }
void TPrintGridLinesRecord::SetValue(bool Value) { SetRecWord(*this, 0, Value ? 1 : 0); }
bool TPrintCenteredRecord::Centered() const { return RecWord(*this, 0) == 1; }
void TPrintCenteredRecord::SetCentered(bool Value) { SetRecWord(*this, 0, Value ? 1 : 0); }

double TMarginRecord::Value() const { return RecDouble(*this, 0); }

void TMarginRecord::SetValue(double Value) {
    if (DataSize != MarginSize) throw EAssertionFailed(u"Error in Margin Record");
    SetRecDouble(*this, 0, Value);
}

// ---------------------------------------------------------------------------------------------
// SETUP
// ---------------------------------------------------------------------------------------------
bool TSetupRecord::PrinterDataValid() const { return (RecWord(*this, 10) & NoPrinterData) == 0; }

void TSetupRecord::SetPrinterField(int Pos, Word Value) {
    CheckDataSize(*this, std::max(Pos + 2, 12));
    SetWord(Data.get(), 10, GetWord(Data.get(), 10) & ~NoPrinterData);
    SetWord(Data.get(), Pos, Value);
}

Word TSetupRecord::PrintPaperSize() const { return PrinterDataValid() ? RecWord(*this, 0) : 0; }
void TSetupRecord::SetPrintPaperSize(Word Value) { SetPrinterField(0, Value); }
Word TSetupRecord::Scale() const { return PrinterDataValid() ? RecWord(*this, 2) : 100; }
void TSetupRecord::SetScale(Word Value) { SetPrinterField(2, Value); }
Word TSetupRecord::PrintXResolution() const { return PrinterDataValid() ? RecWord(*this, 12) : 100; }
void TSetupRecord::SetPrintXResolution(Word Value) { SetPrinterField(12, Value); }
Word TSetupRecord::PrintYResolution() const { return PrinterDataValid() ? RecWord(*this, 14) : 100; }
void TSetupRecord::SetPrintYResolution(Word Value) { SetPrinterField(14, Value); }
Word TSetupRecord::PrintCopies() const { return PrinterDataValid() ? RecWord(*this, 32) : 1; }
void TSetupRecord::SetPrintCopies(Word Value) { SetPrinterField(32, Value); }
Word TSetupRecord::FitWidth() const { return RecWord(*this, 6); }
void TSetupRecord::SetFitWidth(Word Value) { SetRecWord(*this, 6, Value); }
Word TSetupRecord::FitHeight() const { return RecWord(*this, 8); }
void TSetupRecord::SetFitHeight(Word Value) { SetRecWord(*this, 8, Value); }
Word TSetupRecord::PrintOptions() const { return RecWord(*this, 10); }
void TSetupRecord::SetPrintOptions(Word Value) { SetRecWord(*this, 10, Value & 0x00FF); }
double TSetupRecord::HeaderMargin() const { return RecDouble(*this, 16); }
void TSetupRecord::SetHeaderMargin(double Value) { SetRecDouble(*this, 16, Value); }
double TSetupRecord::FooterMargin() const { return RecDouble(*this, 24); }
void TSetupRecord::SetFooterMargin(double Value) { SetRecDouble(*this, 24, Value); }

TSetupRec TSetupRecord::Value() const {
    CheckDataSize(*this, SetupSize);
    TSetupRec R;
    R.PaperSize = RecWord(*this, 0);
    R.Scale = RecWord(*this, 2);
    R.PageStart = RecWord(*this, 4);
    R.FitWidth = RecWord(*this, 6);
    R.FitHeight = RecWord(*this, 8);
    R.GrBit = RecWord(*this, 10);
    R.Resolution = RecWord(*this, 12);
    R.VResolution = RecWord(*this, 14);
    R.HeaderMargin = RecDouble(*this, 16);
    R.FooterMargin = RecDouble(*this, 24);
    R.Copies = RecWord(*this, 32);
    return R;
}

void TSetupRecord::SetValue(const TSetupRec& Value) {
    if (DataSize != SetupSize) throw EAssertionFailed(u"Error in Setup Record");
    SetRecWord(*this, 0, Value.PaperSize);
    SetRecWord(*this, 2, Value.Scale);
    SetRecWord(*this, 4, Value.PageStart);
    SetRecWord(*this, 6, Value.FitWidth);
    SetRecWord(*this, 8, Value.FitHeight);
    SetRecWord(*this, 10, Value.GrBit);
    SetRecWord(*this, 12, Value.Resolution);
    SetRecWord(*this, 14, Value.VResolution);
    SetRecDouble(*this, 16, Value.HeaderMargin);
    SetRecDouble(*this, 24, Value.FooterMargin);
    SetRecWord(*this, 32, Value.Copies);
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
    Result.OperatingEnviroment = RecWord(*this, 0);
    Result.Data.assign(Data.get() + 2, Data.get() + DataSize);
    for (const TBaseRecord* P = Continue.get(); P; P = P->Continue.get())
        if (P->DataSize > 0) Result.Data.insert(Result.Data.end(), P->Data.get(), P->Data.get() + P->DataSize);
    return Result;
}

void TPlsRecord::SetPrinterData(const TPrinterDriverSettings& Value) {
    std::vector<uint8_t> All(2 + Value.Data.size());
    SetWord(All.data(), 0, Value.OperatingEnviroment);
    if (!Value.Data.empty()) std::memcpy(All.data() + 2, Value.Data.data(), Value.Data.size());

    // The first piece carries what one record may hold; the rest follows in CONTINUE pieces.
    const size_t First = std::min<size_t>(All.size(), MaxRecordDataSize);
    ReplaceRecordData(*this, std::vector<uint8_t>(All.begin(), All.begin() + First), ErrLogicalError);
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
Word TWsBoolRecord::Value() const { return RecWord(*this, 0); }
void TWsBoolRecord::SetValue(Word Value) { SetRecWord(*this, 0, Value); }
bool TWsBoolRecord::Bit(Word Mask) const { return (RecWord(*this, 0) & Mask) != 0; }
void TWsBoolRecord::SetBit(Word Mask, bool Value) {
    const Word Old = RecWord(*this, 0);
    SetRecWord(*this, 0, Value ? (Old | Mask) : (Old & ~Mask));
}
bool TWsBoolRecord::FitToPage() const { return Bit(0x0100); }
void TWsBoolRecord::SetFitToPage(bool Value) { SetBit(0x0100, Value); }
bool TWsBoolRecord::OutlineSummaryRowsBelowDetail() const { return Bit(0x0040); }
void TWsBoolRecord::SetOutlineSummaryRowsBelowDetail(bool Value) { SetBit(0x0040, Value); }
bool TWsBoolRecord::OutlineSummaryColsRightOfDetail() const { return Bit(0x0080); }
void TWsBoolRecord::SetOutlineSummaryColsRightOfDetail(bool Value) { SetBit(0x0080, Value); }
bool TWsBoolRecord::OutlineAutomaticStyles() const { return Bit(0x0020); }
void TWsBoolRecord::SetOutlineAutomaticStyles(bool Value) { SetBit(0x0020, Value); }
