// The workbook globals: loading with the records routed to their owners, sizes and saving, the
// sheet directory and the workbook options.
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUSheetNameList.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsPalette.h"
#include "xlsAdapter/qarnUXlsSST.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsEscher.h"
#include "xlsAdapter/qarnUXlsXF.h"

namespace {

namespace id {
constexpr Word Bof = 0x0809;
constexpr Word Eof = 0x000A;
constexpr Word Precision = 0x000E;
constexpr Word ExternSheet = 0x0017;
constexpr Word Name = 0x0018;
constexpr Word Is1904 = 0x0022;
constexpr Word ExternName = 0x0023;
constexpr Word ExternName2 = 0x0223;
constexpr Word Font = 0x0031;
constexpr Word Window1 = 0x003D;
constexpr Word Template = 0x0060;
constexpr Word BoundSheet = 0x0085;
constexpr Word Palette = 0x0092;
constexpr Word ObProj = 0x00D3;
constexpr Word BookBool = 0x00DA;
constexpr Word XF = 0x00E0;
constexpr Word DrawingGroup = 0x00EB;
constexpr Word Sst = 0x00FC;
constexpr Word SupBook = 0x01AE;
constexpr Word CodeName = 0x01BA;
constexpr Word Style = 0x0293;
constexpr Word Format = 0x041E;
}  // namespace id

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBoundSheetList
// ---------------------------------------------------------------------------------------------
TBoundSheetList::TBoundSheetList() : FSheetNames(std::make_unique<TSheetNameList>()) {}
TBoundSheetList::~TBoundSheetList() = default;

void TBoundSheetList::Add(std::unique_ptr<TBoundSheetRecord> Record) {
    FSheetNames->Add(Record->SheetName());
    FBoundSheets.Add(std::move(Record));
}

void TBoundSheetList::InsertSheet(int BeforeSheet, Word OptionFlags, const String& SheetName) {
    if (BeforeSheet < 0 || BeforeSheet > Count()) throw Exception(ErrInvalidSheetNumber, {BeforeSheet, 0, Count()});
    const String Name = FSheetNames->AddUniqueName(SheetName);
    try {
        FBoundSheets.Insert(BeforeSheet, TBoundSheetRecord::CreateNew(OptionFlags, Name));
    } catch (...) {
        FSheetNames->DeleteSheet(Name);
        throw;
    }
}

void TBoundSheetList::CheckIndex(int SheetIndex) const {
    if (SheetIndex < 0 || SheetIndex >= Count())
        throw Exception(ErrInvalidSheetNumber, {SheetIndex, 0, Count() - 1});
}

void TBoundSheetList::DeleteSheet(int SheetIndex) {
    CheckIndex(SheetIndex);
    FSheetNames->DeleteSheet(FBoundSheets.Items(SheetIndex)->SheetName());
    FBoundSheets.Delete(SheetIndex);
}

void TBoundSheetList::Clear() {
    FBoundSheets.Clear();
    FSheetNames->Clear();
}

void TBoundSheetList::Rename(int SheetIndex, const String& Value) {
    CheckIndex(SheetIndex);
    TBoundSheetRecord* R = FBoundSheets.Items(SheetIndex);
    const String Old = R->SheetName();
    FSheetNames->Rename(Old, Value);
    const int64_t Before = R->TotalSize();
    try {
        R->SetSheetName(Value);
    } catch (...) {
        FSheetNames->Rename(Value, Old);
        throw;
    }
    FBoundSheets.AdaptSize(static_cast<int>(R->TotalSize() - Before));
}

void TBoundSheetList::SaveToStream(TOle2File& DataStream) const { FBoundSheets.SaveToStream(DataStream); }

void TBoundSheetList::SaveRangeToStream(TOle2File& DataStream, int SheetIndex) const {
    CheckIndex(SheetIndex);
    FBoundSheets.Items(SheetIndex)->SaveToStream(DataStream);
}

int64_t TBoundSheetList::TotalRangeSize(int SheetIndex) const {
    CheckIndex(SheetIndex);
    return FBoundSheets.Items(SheetIndex)->TotalSize();
}

// ---------------------------------------------------------------------------------------------
// TWorkbookGlobals
// ---------------------------------------------------------------------------------------------
TWorkbookGlobals::TWorkbookGlobals()
    : FSST(std::make_unique<TSST>()),
      FNames(std::make_unique<TNameRecordList>()),
      FDrawingGroup(std::make_unique<TDrawingGroup>()),
      FXF(std::make_unique<TXFRecordList>()),
      FFonts(std::make_unique<TFontRecordList>()),
      FFormats(std::make_unique<TFormatRecordList>()) {}

TWorkbookGlobals::~TWorkbookGlobals() = default;

void TWorkbookGlobals::Clear() {
    TBaseSection::Clear();
    FWindow1 = nullptr;
    F1904 = nullptr;
    FBookBool = nullptr;
    FPrecision = nullptr;
    FPaletteCache = nullptr;
    FMiscRecords.Clear();
    FNames->Clear();
    FReferences.Clear();
    FDrawingGroup->Clear();
    FBoundSheets.Clear();
    FXF->Clear();
    FFonts->Clear();
    FFormats->Clear();
    FSST = std::make_unique<TSST>();
    FHasMacro = false;
    FIsXltTemplate = false;
    FCodeName.clear();
}

void TWorkbookGlobals::LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader,
                                      std::unique_ptr<TBOFRecord> First, TSST* SST) {
    (void)SST;
    Clear();
    for (;;) {
        const Word RecordId = RecordHeader.Id;
        if (RecordId == id::DrawingGroup) {
            std::unique_ptr<TBaseRecord> First = ReadRecordById(DataStream, RecordHeader);
            FDrawingGroup->LoadFromStream(DataStream, RecordHeader, std::move(First));
            continue;
        }
        RouteRecord(ReadRecordById(DataStream, RecordHeader));
        if (RecordId == id::Eof) break;
    }
    FBOF = std::move(First);
}

void TWorkbookGlobals::RouteRecord(std::unique_ptr<TBaseRecord> R) {
    const Word Id = R->Id;
    // Side effects
    if (Id == id::XF && FXF->Count() == 0) FMiscRecords.Add(TSubListRecord::CreateAndAssign(FXF.get()));
    if (Id == id::Font && FFonts->Count() == 0) FMiscRecords.Add(TSubListRecord::CreateAndAssign(FFonts.get()));
    if (Id == id::Format && FFormats->Count() == 0) FMiscRecords.Add(TSubListRecord::CreateAndAssign(FFormats.get()));
    if (Id == id::Palette) FPaletteCache = dynamic_cast<TPaletteRecord*>(R.get());
    if (Id == id::XF || Id == id::Style) FPaletteIndex = FMiscRecords.Count();
    if (Id == id::ObProj) FHasMacro = true;
    if (Id == id::CodeName) {
        if (auto* C = dynamic_cast<TCodeNameRecord*>(R.get())) FCodeName = C->SheetName();
    }
    if (Id == id::Bof) throw Exception(ErrExcelRecordsInvalid);

    // Destination
    if (dynamic_cast<TIgnoreRecord*>(R.get())) return;
    switch (Id) {
        case id::BoundSheet:
            if (auto* B = dynamic_cast<TBoundSheetRecord*>(R.get())) {
                R.release();
                FBoundSheets.Add(std::unique_ptr<TBoundSheetRecord>(B));
                return;
            }
            break;
        case id::Name:
            if (dynamic_cast<TNameRecord*>(R.get())) {
                FNames->Add(std::unique_ptr<TNameRecord>(static_cast<TNameRecord*>(R.release())));
                return;
            }
            throw Exception(ErrExcelRecordsInvalid);
        case id::XF:
            if (dynamic_cast<TXFRecord*>(R.get())) {
                FXF->Add(std::unique_ptr<TXFRecord>(static_cast<TXFRecord*>(R.release())));
                return;
            }
            break;
        case id::Font:
            if (dynamic_cast<TFontRecord*>(R.get())) {
                FFonts->Add(std::unique_ptr<TFontRecord>(static_cast<TFontRecord*>(R.release())));
                return;
            }
            break;
        case id::Format:
            if (dynamic_cast<TFormatRecord*>(R.get())) {
                FFormats->Add(std::unique_ptr<TFormatRecord>(static_cast<TFormatRecord*>(R.release())));
                return;
            }
            break;
        case id::Eof:
            if (dynamic_cast<TEOFRecord*>(R.get())) {
                FEOF.reset(static_cast<TEOFRecord*>(R.release()));
                return;
            }
            break;
        case id::Sst:
            if (auto* S = dynamic_cast<TSSTRecord*>(R.get())) {
                FSST->Load(*S);
                return;
            }
            break;
        case id::SupBook:
            if (dynamic_cast<TSupBookRecord*>(R.get())) {
                FReferences.AddSupBook(std::unique_ptr<TSupBookRecord>(static_cast<TSupBookRecord*>(R.release())));
                return;
            }
            throw Exception(ErrExcelRecordsInvalid);
        case id::ExternName:
        case id::ExternName2:
            if (dynamic_cast<TExternNameRecord*>(R.get())) {
                FReferences.AddExternName(
                    std::unique_ptr<TExternNameRecord>(static_cast<TExternNameRecord*>(R.release())));
                return;
            }
            throw Exception(ErrExcelRecordsInvalid);
        case id::ExternSheet: FReferences.AddExternRef(*R); return;
        case id::Window1: FWindow1 = dynamic_cast<TWindow1Record*>(R.get()); break;
        case id::Is1904: F1904 = dynamic_cast<T1904Record*>(R.get()); break;
        case id::BookBool: FBookBool = dynamic_cast<TBookBoolRecord*>(R.get()); break;
        case id::Precision: FPrecision = dynamic_cast<TPrecisionRecord*>(R.get()); break;
        case id::Template: FIsXltTemplate = true; return;
        default: break;
    }
    FMiscRecords.Add(std::move(R));
}

void TWorkbookGlobals::CheckLoadedSheet(int SheetIndex) const {
    if (SheetIndex < 0 || SheetIndex >= SheetCount())
        throw Exception(ErrInvalidSheetNumber, {SheetIndex, 0, SheetCount() - 1});
}

void TWorkbookGlobals::WriteCommon(TOle2File& DataStream, bool OneSheet, int SheetIndex) {
    CheckLoaded();
    if (OneSheet) CheckLoadedSheet(SheetIndex);
    FBOF->SaveToStream(DataStream);
    if (FIsXltTemplate) TTemplateRecord::SaveNewRecord(DataStream);
    FMiscRecords.SaveToStream(DataStream);
    if (OneSheet) FBoundSheets.SaveRangeToStream(DataStream, SheetIndex);
    else FBoundSheets.SaveToStream(DataStream);
    FReferences.SaveToStream(DataStream);
    FNames->SaveToStream(DataStream);
    if (!OneSheet) FDrawingGroup->SaveToStream(DataStream);
    FSST->SaveToStream(DataStream);
    FEOF->SaveToStream(DataStream);
}

void TWorkbookGlobals::SaveToStream(TOle2File& DataStream) { WriteCommon(DataStream, false, 0); }

void TWorkbookGlobals::SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) {
    (void)CellRange;
    WriteCommon(DataStream, true, SheetIndex);
}

int64_t TWorkbookGlobals::TotalSize() {
    return TBaseSection::TotalSize() + TTemplateRecord::GetSize(FIsXltTemplate) + FSST->TotalSize() +
           FReferences.TotalSize() + FBoundSheets.TotalSize() + FMiscRecords.TotalSize() + FNames->TotalSize() +
           FDrawingGroup->TotalSize() + FXF->TotalSize() + FFonts->TotalSize() + FFormats->TotalSize();
}

int64_t TWorkbookGlobals::TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) {
    (void)CellRange;
    CheckLoadedSheet(SheetIndex);
    return TBaseSection::TotalSize() + TTemplateRecord::GetSize(FIsXltTemplate) + FSST->TotalSize() +
           FReferences.TotalSize() + FBoundSheets.TotalRangeSize(SheetIndex) + FMiscRecords.TotalSize() +
           FNames->TotalSize() + FXF->TotalSize() + FFonts->TotalSize() + FFormats->TotalSize();
}

// ---------------------------------------------------------------------------------------------
// Sheet directory
// ---------------------------------------------------------------------------------------------
String TWorkbookGlobals::GetSheetName(int Index) const {
    CheckLoadedSheet(Index);
    return FBoundSheets.BoundSheets().Items(Index)->SheetName();
}

void TWorkbookGlobals::SetSheetName(int Index, const String& Value) {
    FBoundSheets.Rename(Index, TSheetNameList::MakeValidSheetName(Value));
}

TXlsSheetVisible TWorkbookGlobals::GetSheetVisible(int Index) const {
    switch (GetSheetOptionFlags(Index) & 0x0003) {
        case 1: return sv_Hidden;
        case 2: return sv_VeryHidden;
        default: return sv_Visible;
    }
}

void TWorkbookGlobals::SetSheetVisible(int Index, TXlsSheetVisible Value) {
    CheckLoadedSheet(Index);
    TBoundSheetRecord* R = FBoundSheets.BoundSheets().Items(Index);
    const Word Bits = Value == sv_Hidden ? 1 : Value == sv_VeryHidden ? 2 : 0;
    R->SetOptionFlags(static_cast<Word>((R->OptionFlags() & ~0x0003) | Bits));
}

Word TWorkbookGlobals::GetSheetOptionFlags(int Index) const {
    CheckLoadedSheet(Index);
    return FBoundSheets.BoundSheets().Items(Index)->OptionFlags();
}

void TWorkbookGlobals::SheetSetOffset(int Index, uint32_t Offset) {
    CheckLoadedSheet(Index);
    FBoundSheets.BoundSheets().Items(Index)->SetOffset(Offset);
}

void TWorkbookGlobals::InsertSheets(int CopyFrom, int BeforeSheet, Word OptionFlags, const String& Name,
                                    int SheetCount) {
    int Inserted = 0;
    try {
        for (; Inserted < SheetCount; ++Inserted) FBoundSheets.InsertSheet(BeforeSheet, OptionFlags, Name);
    } catch (...) {
        while (Inserted-- > 0) FBoundSheets.DeleteSheet(BeforeSheet);
        throw;
    }
    FReferences.InsertSheets(BeforeSheet, SheetCount);
    // The source sheet's index once the new sheets stand.
    TSheetInfo Info = FormulaSheetInfo(-1);
    Info.FormulaSheet = CopyFrom < BeforeSheet ? CopyFrom : CopyFrom + SheetCount;
    try {
        FNames->InsertSheets(CopyFrom, BeforeSheet, SheetCount, Info);
    } catch (...) {
        FReferences.InsertSheets(BeforeSheet, -SheetCount);
        for (int I = 0; I < SheetCount; ++I) FBoundSheets.DeleteSheet(BeforeSheet);
        throw;
    }
}

void TWorkbookGlobals::DeleteSheets(int SheetIndex, int SheetCount) {
    if (FHasMacro) throw Exception(u"Can't delete a sheet on a file containing macros");
    if (SheetIndex < 0 || SheetCount < 0 || SheetIndex + SheetCount > this->SheetCount())
        throw Exception(ErrInvalidSheetNumber, {SheetIndex + SheetCount - 1, 0, this->SheetCount() - 1});
    if (SheetCount == 0) return;
    // Formulas find names by position: the names that stay are renumbered in the names' own
    // formulas (the sheets' formulas are the workbook's). Every formula is walked once first, so
    // that a token the walker cannot handle fails before anything changes.
    const TNameIndexMap Map = NameIndexesWithoutSheets(SheetIndex, SheetCount);
    const bool Renumber = !IsIdentity(Map);
    if (Renumber) ArrangeNameIndexes(Identity(Map));
    FReferences.InsertSheets(SheetIndex, -SheetCount);
    FNames->DeleteSheets(SheetIndex, SheetCount);
    if (Renumber) ArrangeNameIndexes(Map);
    for (int I = 0; I < SheetCount; ++I) FBoundSheets.DeleteSheet(SheetIndex);
}

TNameIndexMap TWorkbookGlobals::NameIndexesWithoutSheets(int SheetIndex, int SheetCount) {
    TNameIndexMap Map;
    int Kept = 0;
    for (int I = 0; I < FNames->Count(); ++I) {
        const TNameRecord* N = FNames->Items(I);
        const int Sheet = N ? N->RangeSheet() : -1;
        const bool Goes = N && Sheet >= SheetIndex && Sheet < SheetIndex + SheetCount;
        Map.NewIndex.push_back(Goes ? 0 : ++Kept);
    }
    Map.IsLocalBook = [this](Word SheetRef) {
        const TExternRefList& Refs = FReferences.ExternRefs();
        return SheetRef < Refs.Count() && FReferences.LocalSupBook() >= 0 &&
               Refs.Items(SheetRef)->SupBookRecord == FReferences.LocalSupBook();
    };
    return Map;
}

void TWorkbookGlobals::ArrangeNameIndexes(const TNameIndexMap& Map) {
    for (int I = 0; I < FNames->Count(); ++I) {
        TNameRecord* N = FNames->Items(I);
        if (!N) continue;
        const int T = N->TokenStart();
        try {
            ArrangeTokensNameIndexes(N->MutableDataSpan(0, T + N->Cce()).data(), T, T + N->Cce(), Map);
        } catch (const ETokenException& E) {
            throw Exception(ErrWorksheetNameToken, {N->Name(), E.Token});
        }
    }
}

bool TWorkbookGlobals::IsValidRangeName(const String& Name, int& OptionFlags) {
    if (Name.empty() || Name.size() > 254) return false;
    if (Name == u"R" || Name == u"r") return false;
    if (Name.size() == 1 && Name[0] <= 13) {
        OptionFlags |= 0x0020;
        return true;
    }
    for (char16_t C : Name) {
        if (C <= 47 || (C >= 58 && C <= 62) || C == 64 || C == 91 || C == 93 || C == 123 || C == 125 || C == 126 ||
            (C >= 127 && C <= 191 && C != 181))
            return false;
    }
    if (Name[0] < 65) return false;
    auto IsLetter = [](char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); };
    auto IsDigit = [](char16_t C) { return C >= u'0' && C <= u'9'; };
    if (IsLetter(Name[0])) {
        // One or two letters followed only by digits look like a cell reference.
        size_t Letters = 1;
        if (Name.size() > 1 && IsLetter(Name[1])) Letters = 2;
        bool AllDigits = Name.size() > Letters;
        for (size_t I = Letters; I < Name.size() && AllDigits; ++I) AllDigits = IsDigit(Name[I]);
        if (AllDigits) return false;
    }
    return true;
}

void TWorkbookGlobals::AddName(TXlsNamedRange& Range, TFormulaReferences* CellList, const String& SheetName) {
    int Flags = Range.OptionFlags;
    const bool Valid = IsValidRangeName(Range.Name, Flags);
    Range.OptionFlags = Flags;
    const String Upper = UpperCaseUnicode(Range.Name);
    for (int I = 0; I < FNames->Count(); ++I) {
        TNameRecord* N = FNames->Items(I);
        if (N->RangeSheet() == Range.NameSheetIndex && UpperCaseUnicode(N->Name()) == Upper) {
            FNames->SetItems(I, TNameRecord::CreateFromData(Range, CellList, SheetName));
            return;
        }
    }
    if (!Valid) throw Exception(SVeskInvalidNamedRange, {Range.Name});
    FNames->Add(TNameRecord::CreateFromData(Range, CellList, SheetName));
    if (Range.OptionFlags & 0x0020) DeleteCountry();
}

void TWorkbookGlobals::DeleteCountry() {
    for (int I = FMiscRecords.Count() - 1; I >= 0; --I)
        if (FMiscRecords.Items(I) && FMiscRecords.Items(I)->Id == recid::Country) {
            FMiscRecords.Delete(I);
            return;
        }
}

TSheetInfo TWorkbookGlobals::FormulaSheetInfo(int Sheet) {
    TSheetInfo Info;
    Info.InsSheet = Sheet;
    Info.FormulaSheet = Sheet;
    Info.GetSheet = [this](Word SheetRef) { return FReferences.GetSheet(SheetRef); };
    Info.SetSheet = [this](Word SheetIndex) { return FReferences.SetSheet(SheetIndex); };
    Info.Names = FNames.get();
    return Info;
}

int TWorkbookGlobals::ActiveSheet() const { return FWindow1 ? FWindow1->ActiveSheet() : 0; }

void TWorkbookGlobals::SetActiveSheet(int Value) {
    if (FWindow1) FWindow1->SetActiveSheet(static_cast<Word>(Value));
}

void TWorkbookGlobals::SetFirstSheetVisible(int Index) {
    if (FWindow1) FWindow1->SetFirstSheetVisible(static_cast<Word>(Index));
}

bool TWorkbookGlobals::Is1904() const { return F1904 && F1904->Is1904(); }
void TWorkbookGlobals::SetIs1904(bool Value) {
    if (F1904) F1904->SetIs1904(Value);
}
bool TWorkbookGlobals::PrecisionAsDisplayed() const { return FPrecision && FPrecision->PrecisionAsDisplayed(); }
void TWorkbookGlobals::SetPrecisionAsDisplayed(bool Value) {
    if (FPrecision) FPrecision->SetPrecisionAsDisplayed(Value);
}
bool TWorkbookGlobals::SaveExternalLinkValues() const { return FBookBool && FBookBool->SaveExternalLinkValues(); }
void TWorkbookGlobals::SetSaveExternalLinkValues(bool Value) {
    if (FBookBool) FBookBool->SetSaveExternalLinkValues(Value);
}

uint32_t TWorkbookGlobals::GetColorPalette(int Index) const {
    return FPaletteCache ? FPaletteCache->GetColor(Index) : StandardPaletteColor(Index);
}

void TWorkbookGlobals::SetColorPalette(int Index, uint32_t Value) {
    if (!FPaletteCache) {
        std::unique_ptr<TPaletteRecord> P = TPaletteRecord::CreateStandard();
        P->SetColor(Index, Value);   // a bad index fails before the record is placed
        TPaletteRecord* Added = P.get();
        FMiscRecords.Insert(std::min(FPaletteIndex, FMiscRecords.Count()), std::move(P));
        FPaletteCache = Added;
        return;
    }
    const int64_t Before = FPaletteCache->TotalSize();
    FPaletteCache->SetColor(Index, Value);
    FMiscRecords.AdaptSize(static_cast<int>(FPaletteCache->TotalSize() - Before));
}
