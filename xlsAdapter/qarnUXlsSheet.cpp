// Sheets: the common base, the typed record pointers and the substream kinds kept as read.
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include <cstring>
#include "host/rtl/Resources.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsSST.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"

ByteArray FindRCDataResource(const String& Name) {
    TResourceStream Stream(nullptr, Name, RT_RCDATA);
    return ByteArray(Stream.Memory(), Stream.Memory() + Stream.Size());
}

// ---------------------------------------------------------------------------------------------
// TSheet
// ---------------------------------------------------------------------------------------------
TSheet::TSheet(TWorkbookGlobals* aWorkbookGlobals) : FWorkbookGlobals(aWorkbookGlobals) {}
TSheet::~TSheet() = default;

void TSheet::ClearPointers() {
    FWindow2 = nullptr;
    FPageHeader = nullptr;
    FPageFooter = nullptr;
    FPrintGridLines = nullptr;
    FLeftMargin = FRightMargin = FTopMargin = FBottomMargin = nullptr;
    FSetup = nullptr;
    FPrinterDriverSettings = nullptr;
    FWSBool = nullptr;
    FHCenter = FVCenter = nullptr;
    FZoom = nullptr;
    FGuts = nullptr;
    FPane = nullptr;
    FAutoFilterInfo = nullptr;
    FRefMode = nullptr;
}

void TSheet::Clear() {
    TBaseSection::Clear();
    ClearPointers();
}

int64_t TSheet::TotalSize() { return TBaseSection::TotalSize() + CodeNameSize(); }

int64_t TSheet::TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) {
    (void)SheetIndex;
    (void)CellRange;
    return TotalSize();
}

void TSheet::CacheRecordPointer(TBaseRecord* Record) {
    if (!Record) return;
    switch (Record->Id) {
        case recid::Window2: FWindow2 = dynamic_cast<TWindow2Record*>(Record); break;
        case recid::Header: FPageHeader = dynamic_cast<TPageHeaderRecord*>(Record); break;
        case recid::Footer: FPageFooter = dynamic_cast<TPageFooterRecord*>(Record); break;
        case recid::PrintGridLines: FPrintGridLines = dynamic_cast<TPrintGridLinesRecord*>(Record); break;
        case recid::LeftMargin: FLeftMargin = dynamic_cast<TMarginRecord*>(Record); break;
        case recid::RightMargin: FRightMargin = dynamic_cast<TMarginRecord*>(Record); break;
        case recid::TopMargin: FTopMargin = dynamic_cast<TMarginRecord*>(Record); break;
        case recid::BottomMargin: FBottomMargin = dynamic_cast<TMarginRecord*>(Record); break;
        case recid::Setup: FSetup = dynamic_cast<TSetupRecord*>(Record); break;
        case recid::Pls: FPrinterDriverSettings = dynamic_cast<TPlsRecord*>(Record); break;
        case recid::WsBool: FWSBool = dynamic_cast<TWsBoolRecord*>(Record); break;
        case recid::HCenter: FHCenter = dynamic_cast<TPrintCenteredRecord*>(Record); break;
        case recid::VCenter: FVCenter = dynamic_cast<TPrintCenteredRecord*>(Record); break;
        case recid::Scl: FZoom = dynamic_cast<TSCLRecord*>(Record); break;
        case recid::Guts: FGuts = dynamic_cast<TGutsRecord*>(Record); break;
        case recid::Pane: FPane = dynamic_cast<TPaneRecord*>(Record); break;
        case recid::AutoFilterInfo: FAutoFilterInfo = dynamic_cast<TAutoFilterInfoRecord*>(Record); break;
        case recid::RefMode: FRefMode = dynamic_cast<TRefModeRecord*>(Record); break;
        default: break;
    }
}

std::unique_ptr<TSheet> TSheet::CopyTo(const TSheet* aSheet) { return aSheet ? aSheet->DoCopyTo() : nullptr; }

bool TSheet::Selected() const { return FWindow2 && FWindow2->Selected(); }

void TSheet::SetSelected(bool Value) {
    if (FWindow2) FWindow2->SetSelected(Value);
}

String TSheet::CodeName() const { return FCodeName ? FCodeName->SheetName() : String(); }

void TSheet::SetCodeName(const String& Value) { FCodeName = TCodeNameRecord::CreateNew(Value); }

void TSheet::KeepDimensions(const TBaseRecord& Record) {
    OriginalDimensions = TDimensionsRec();
    if (Record.DataSize() < 14) return;
    const uint8_t* D = Record.DataSpan(0, 14).data();
    OriginalDimensions.FirstRow = GetCardinal(D, 0);
    OriginalDimensions.LastRow = GetCardinal(D, 4);
    OriginalDimensions.FirstCol = GetWord(D, 8);
    OriginalDimensions.LastCol = GetWord(D, 10);
    OriginalDimensions.Extra = GetWord(D, 12);
}

void TSheet::SaveCodeName(TOle2File& DataStream) const {
    if (FCodeName) FCodeName->SaveToStream(DataStream);
}

int64_t TSheet::CodeNameSize() const { return FCodeName ? FCodeName->TotalSize() : 0; }

// ---------------------------------------------------------------------------------------------
// TVeskUnsupportedSheet
// ---------------------------------------------------------------------------------------------
TVeskUnsupportedSheet::TVeskUnsupportedSheet(TWorkbookGlobals* aWorkbookGlobals) : TSheet(aWorkbookGlobals) {
    FPrintRecords = &FSheetRecords;
}

TVeskUnsupportedSheet::~TVeskUnsupportedSheet() { FSheetRecords.Clear(); }

void TVeskUnsupportedSheet::Clear() {
    TSheet::Clear();
    FSheetRecords.Clear();
}

int64_t TVeskUnsupportedSheet::TotalSize() { return TSheet::TotalSize() + FSheetRecords.TotalSize(); }

void TVeskUnsupportedSheet::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader,
                                           std::unique_ptr<TBOFRecord> First, TSST* SST) {
    Clear();
    for (;;) {
        const Word RecordId = RecordHeader.Id;
        std::unique_ptr<TBaseRecord> R = ReadRecordById(DataStream, RecordHeader);
        if (RecordId == recid::Bof) throw Exception(ErrExcelRecordsInvalid);
        if (dynamic_cast<TIgnoreRecord*>(R.get())) continue;
        if (auto* L = dynamic_cast<TLabelSSTRecord*>(R.get())) L->AttachToSST(SST);
        if (RecordId == recid::Dimensions) KeepDimensions(*R);
        if (RecordId == recid::Eof && dynamic_cast<TEOFRecord*>(R.get())) {
            FEOF.reset(static_cast<TEOFRecord*>(R.release()));
            break;
        }
        if (RecordId == recid::CodeName && dynamic_cast<TCodeNameRecord*>(R.get())) {
            FCodeName.reset(static_cast<TCodeNameRecord*>(R.release()));
            continue;
        }
        CacheRecordPointer(R.get());
        FSheetRecords.Add(std::move(R));
    }
    FBOF = std::move(First);
}

void TVeskUnsupportedSheet::SaveToStream(TOle2File& DataStream) {
    CheckLoaded();
    FBOF->SaveToStream(DataStream);
    FSheetRecords.SaveToStream(DataStream);
    SaveCodeName(DataStream);
    FEOF->SaveToStream(DataStream);
}

void TVeskUnsupportedSheet::SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) {
    (void)SheetIndex;
    (void)CellRange;
    SaveToStream(DataStream);
}

void TVeskUnsupportedSheet::FixCachePointers() {
    ClearPointers();
    for (int I = 0; I < FSheetRecords.Count(); ++I) CacheRecordPointer(FSheetRecords.Items(I));
}

std::unique_ptr<TSheet> TVeskUnsupportedSheet::DoCopyTo() const {
    auto Copy = std::make_unique<TVeskUnsupportedSheet>(FWorkbookGlobals);
    Copy->FBOF.reset(static_cast<TBOFRecord*>(TBaseRecord::CopyTo(FBOF.get()).release()));
    Copy->FEOF.reset(static_cast<TEOFRecord*>(TBaseRecord::CopyTo(FEOF.get()).release()));
    Copy->FSheetRecords.CopyFrom(&FSheetRecords);
    Copy->OriginalDimensions = OriginalDimensions;
    Copy->FixCachePointers();
    return Copy;
}
