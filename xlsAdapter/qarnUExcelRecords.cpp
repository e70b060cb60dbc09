// The workbook model: loading and saving the workbook stream, sheets inserted and deleted.
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include <set>
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsColInfo.h"
#include "xlsAdapter/qarnUXlsEscher.h"
#include "xlsAdapter/qarnUXlsChart.h"
#include "xlsAdapter/qarnUXlsCondFmt.h"
#include "xlsAdapter/qarnUXlsHyperLink.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsReferences.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsSST.h"

namespace {


// The base of a sheet name and the value of its trailing ASCII digits.
void SplitTrailingDigits(const String& Name, String& Base, int64_t& Number, String& Digits) {
    size_t End = Name.size();
    while (End > 0 && Name[End - 1] >= u'0' && Name[End - 1] <= u'9') --End;
    Base = Name.substr(0, End);
    Digits = Name.substr(End);
    Number = 0;
    for (char16_t C : Digits) Number = std::min<int64_t>(Number * 10 + (C - u'0'), int64_t(1) << 40);
}

}  // namespace

void TSheetList::SaveToStream(TOle2File& DataStream) const {
    for (int I = 0; I < Count(); ++I) Items(I)->SaveToStream(DataStream);
}

TWorkbook::TWorkbook() : FGlobals(std::make_unique<TWorkbookGlobals>()) {
    // The record classes whose units register them on request.
    static const bool Registered = [] {
        RegisterFormulaRecordClasses();
        RegisterColInfoRecordClasses();
        RegisterReferencesRecordClasses();
        RegisterCondFmtRecordClasses();
        RegisterHyperLinkRecordClasses();
        RegisterChartRecordClasses();
        return true;
    }();
    (void)Registered;
}

TWorkbook::~TWorkbook() { FSheets.Clear(); }

TWorkSheet& TWorkbook::WorkSheets(int Index) const {
    TSheet* S = FSheets.Items(Index);
    TWorkSheet* W = S ? S->AsWorkSheet() : nullptr;
    if (!W) throw EInvalidCast(u"Invalid class typecast");
    return *W;
}

bool TWorkbook::IsWorksheet(int Index) const {
    TSheet* S = FSheets.Items(Index);
    return S && S->AsWorkSheet() != nullptr;
}

void TWorkbook::SetActiveSheet(int Value) {
    for (int I = 0; I < FSheets.Count(); ++I) FSheets.Items(I)->SetSelected(false);
    FGlobals->SetActiveSheet(Value);
    if (Value >= 0 && Value < FSheets.Count()) FSheets.Items(Value)->SetSelected(true);
}

void TWorkbook::CheckSheetNumber(int SheetNo) const {
    if (SheetNo < 0 || SheetNo >= FSheets.Count())
        throw Exception(ErrInvalidSheetNumber, {SheetNo, 0, FSheets.Count() - 1});
}

void TWorkbook::LoadFromStream(TOle2File& DataStream) {
    FSheets.Clear();
    FGlobals->Clear();
    TRecordHeader Header;
    uint8_t Head[4];
    DataStream.ReadMem(Head, 4);
    Header.Id = GetWord(Head, 0);
    Header.Size = GetWord(Head, 2);
    while (!DataStream.NextEof(3) && Header.Id != 0) {
        const Word RecordId = Header.Id;
        std::unique_ptr<TBaseRecord> R = ReadRecordById(DataStream, Header);
        if (RecordId == recid::Bof) {
            std::unique_ptr<TBOFRecord> First = TakeBOFRecord(std::move(R));
            const Word Kind = First->BOFType();
            if (Kind == xlsbof::Globals) {
                FGlobals->LoadFromStream(DataStream, Header, std::move(First), &FGlobals->SST());
            } else {
                std::unique_ptr<TSheet> Sheet;
                if (Kind == xlsbof::Worksheet) Sheet = std::make_unique<TWorkSheet>(FGlobals.get());
                else if (Kind == xlsbof::Chart) Sheet = std::make_unique<TVeskChart>(FGlobals.get());
                else Sheet = std::make_unique<TVeskUnsupportedSheet>(FGlobals.get());
                TSheet* Added = Sheet.get();
                FSheets.Add(std::move(Sheet));
                Added->LoadFromStream(DataStream, Header, std::move(First), &FGlobals->SST());
            }
        } else if (RecordId != recid::Eof) {
            throw Exception(ErrExcelRecordsInvalid);
        }
        if (FGlobals->SheetCount() > 0 && FSheets.Count() >= FGlobals->SheetCount()) break;
    }
    // A workbook needs its globals and one sheet per sheet entry.
    if (!FGlobals->BOF() || FSheets.Count() != FGlobals->SheetCount() || FSheets.Count() == 0)
        throw Exception(ErrExcelRecordsInvalid);
    FGlobals->SST().Sort();
}

void TWorkbook::PrepareToSave(bool NeedsRecalc) {
    // 1. Code names: a workbook with macros needs one on every sheet.
    if (FGlobals->HasMacro()) {
        std::set<String> Taken;
        if (!FGlobals->CodeName().empty()) Taken.insert(UpperCaseUnicode(FGlobals->CodeName()));
        for (int I = 0; I < FSheets.Count(); ++I)
            if (!FSheets.Items(I)->CodeName().empty()) Taken.insert(UpperCaseUnicode(FSheets.Items(I)->CodeName()));
        for (int I = 0; I < FSheets.Count(); ++I) {
            TSheet* Sheet = FSheets.Items(I);
            if (!Sheet->CodeName().empty()) continue;
            String Base, Digits;
            int64_t N;
            SplitTrailingDigits(FGlobals->GetSheetName(I), Base, N, Digits);
            String Candidate = Base + Digits;
            while (Taken.count(UpperCaseUnicode(Candidate))) Candidate = Base + IntToStr(++N);
            Sheet->SetCodeName(Candidate);
            Taken.insert(UpperCaseUnicode(Candidate));
        }
    }
    // 2. Rows
    for (int I = 0; I < FSheets.Count(); ++I) FSheets.Items(I)->FixRows();
    // 3. Stream positions
    FGlobals->SST().FixRefs();
    if (FGlobals->SheetCount() != FSheets.Count()) throw Exception(ErrExcelRecordsInvalid);
    int64_t P = FGlobals->TotalSize();
    for (int I = 0; I < FSheets.Count(); ++I) {
        if (P > 0xFFFFFFFFll) throw Exception(ErrTooManyEntries, {P, int64_t(0xFFFFFFFF)});
        FGlobals->SheetSetOffset(I, static_cast<uint32_t>(P));
        P += FSheets.Items(I)->FixTotalSize(NeedsRecalc);
    }
    // 4. Visibility
    int FirstVisible = -1;
    for (int I = FSheets.Count() - 1; I >= 0; --I) {
        if (FGlobals->GetSheetVisible(I) == sv_Visible) FirstVisible = I;
        else if (FSheets.Items(I)->Selected()) throw Exception(ErrSelectVisibleSheet);
    }
    if (FirstVisible < 0) throw Exception(ErrNoVisibleSheets);
    FGlobals->SetFirstSheetVisible(FirstVisible);
}

void TWorkbook::SaveToStream(TOle2File& DataStream, bool NeedsRecalc) {
    PrepareToSave(NeedsRecalc);
    FGlobals->SaveToStream(DataStream);
    FSheets.SaveToStream(DataStream);
}

void TWorkbook::SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange,
                                  bool NeedsRecalc) {
    CheckSheetNumber(SheetIndex);
    for (int I = 0; I < FSheets.Count(); ++I) FSheets.Items(I)->FixRows();
    FGlobals->SST().FixRefs();
    if (FGlobals->SheetCount() != FSheets.Count()) throw Exception(ErrExcelRecordsInvalid);
    const int64_t P = FGlobals->TotalRangeSize(SheetIndex, CellRange);
    FSheets.Items(SheetIndex)->FixTotalSize(NeedsRecalc);
    FGlobals->SheetSetOffset(SheetIndex, static_cast<uint32_t>(P));
    FGlobals->SaveRangeToStream(DataStream, SheetIndex, CellRange);
    FSheets.Items(SheetIndex)->SaveRangeToStream(DataStream, SheetIndex, CellRange);
}

void TWorkbook::InsertSheets(int CopyFrom, int InsertBefore, int SheetCount) {
    if (CopyFrom >= FSheets.Count()) throw Exception(ErrInvalidSheetNumber, {CopyFrom, -1, FSheets.Count() - 1});
    if (InsertBefore < 0 || InsertBefore > FSheets.Count())
        throw Exception(ErrInvalidSheetNumber, {InsertBefore, 0, FSheets.Count()});
    if (SheetCount <= 0) return;
    const TSheet* Source = CopyFrom >= 0 ? FSheets.Items(CopyFrom) : nullptr;
    // Every formula of the source must be one the copy can follow: checked before anything changes.
    if (auto* W = dynamic_cast<const TWorkSheet*>(Source)) {
        W->CheckCopySheet();
    } else if (Source) {
        TSheetInfo Nowhere;
        Nowhere.InsSheet = -3;
        Nowhere.FormulaSheet = -4;
        Source->CheckRowsAndCols(0, 0, 0, 0, Nowhere);
    }
    const Word OptionFlags = Source ? FGlobals->GetSheetOptionFlags(CopyFrom) : 0;

    // The new sheets are made first; only then do the globals and the sheet list change.
    std::vector<std::unique_ptr<TSheet>> NewSheets;
    for (int K = 0; K < SheetCount; ++K) {
        if (Source) NewSheets.push_back(TSheet::CopyTo(Source));
        else NewSheets.push_back(TWorkSheet::CreateFromData(FGlobals.get(), &FGlobals->SST()));
    }
    const int Selected = ActiveSheet();
    FGlobals->InsertSheets(CopyFrom, InsertBefore, OptionFlags, SheetBaseName, SheetCount);
    // The copies' formulas refer to the source by its index after the insertion.
    TSheetInfo Info = FGlobals->FormulaSheetInfo(-1);
    Info.FormulaSheet = CopyFrom < InsertBefore ? CopyFrom : CopyFrom + SheetCount;
    // All sheets stand before their formulas follow, so that the sheet list always matches the
    // globals' sheet entries.
    for (auto& Sheet : NewSheets) {
        Sheet->SetSelected(false);
        FSheets.Insert(InsertBefore, std::move(Sheet));
    }
    for (int K = 0; Source && K < SheetCount; ++K) {
        Info.InsSheet = InsertBefore + K;
        FSheets.Items(Info.InsSheet)->ArrangeCopySheet(Info);
    }
    // The selected tab stays on its sheet.
    if (Selected >= InsertBefore) FGlobals->SetActiveSheet(Selected + SheetCount);
}

void TWorkbook::DeleteSheets(int SheetPos, int SheetCount) {
    if (SheetPos < 0 || SheetPos > FSheets.Count()) throw Exception(ErrInvalidSheetNumber, {SheetPos, 0, FSheets.Count()});
    if (SheetCount < 0 || SheetPos + SheetCount > FSheets.Count())
        throw Exception(ErrInvalidSheetNumber, {SheetPos + SheetCount - 1, 0, FSheets.Count() - 1});
    // The names of the deleted sheets go: formulas on the other sheets follow the positions the
    // remaining names take. Their tokens are walked once unchanged first, so that a token the
    // walker cannot handle fails before anything changes.
    const TNameIndexMap Map = FGlobals->NameIndexesWithoutSheets(SheetPos, SheetCount);
    const bool Renumber = !IsIdentity(Map);
    auto ArrangeRemaining = [&](const TNameIndexMap& Names) {
        for (int I = 0; I < FSheets.Count(); ++I) {
            if (I >= SheetPos && I < SheetPos + SheetCount) continue;
            if (auto* W = dynamic_cast<TWorkSheet*>(FSheets.Items(I))) W->ArrangeNameIndexes(Names);
            else if (auto* C = dynamic_cast<TVeskChart*>(FSheets.Items(I))) C->ArrangeNameIndexes(Names);
        }
    };
    if (Renumber) ArrangeRemaining(Identity(Map));
    const int Selected = ActiveSheet();
    FGlobals->DeleteSheets(SheetPos, SheetCount);
    if (Renumber) ArrangeRemaining(Map);
    for (int I = 0; I < SheetCount; ++I) FSheets.Delete(SheetPos);
    // The selected tab stays on its sheet; when its sheet is gone, the sheet that took its place
    // (or the last one) is selected, a visible one when there is one.
    if (SheetCount == 0 || Selected < SheetPos) return;
    if (Selected >= SheetPos + SheetCount) {
        FGlobals->SetActiveSheet(Selected - SheetCount);
        return;
    }
    int NewSelected = std::min(SheetPos, FSheets.Count() - 1);
    for (int Step = 0; Step < FSheets.Count(); ++Step) {
        const int Up = SheetPos + Step, Down = SheetPos - 1 - Step;
        if (Up < FSheets.Count() && FGlobals->GetSheetVisible(Up) == sv_Visible) { NewSelected = Up; break; }
        if (Down >= 0 && Down < FSheets.Count() && FGlobals->GetSheetVisible(Down) == sv_Visible) { NewSelected = Down; break; }
    }
    SetActiveSheet(NewSelected);
}

void TWorkbook::InsertHPageBreak(int SheetNo, int aRow) {
    CheckSheetNumber(SheetNo);
    if (auto* W = dynamic_cast<TWorkSheet*>(FSheets.Items(SheetNo))) W->InsertHPageBreak(aRow);
}

void TWorkbook::InsertVPageBreak(int SheetNo, int aCol) {
    CheckSheetNumber(SheetNo);
    if (auto* W = dynamic_cast<TWorkSheet*>(FSheets.Items(SheetNo))) W->InsertVPageBreak(aCol);
}
