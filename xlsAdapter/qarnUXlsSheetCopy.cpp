// A worksheet's formulas following sheet operations of the workbook: a copied sheet's formulas
// (cells, conditional formats, data validations) refer to the copy and its names instead of the
// source's, and name tokens follow names removed from the workbook's list.
#include <functional>
#include <initializer_list>
#include "xlsAdapter/qarnUXlsCondFmt.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsSheet.h"
#include "xlsAdapter/qarnUXlsTokenArray.h"

namespace {

constexpr int ArrayTokenCountOffset = 12;
constexpr int ArrayTokensOffset = 14;

// Every token array the cells hold: each formula's own tokens and those of its ARRAY record. Work
// gets the data, the start and the end of one array; a token it cannot handle fails with the
// formula's cell in the message.
void ForEachTokenArray(const TCells& Cells, const std::function<void(uint8_t*, int64_t, int64_t)>& Work) {
    // The walk gets the data up to the end of the tokens, checked.
    auto Walk = [&](TBaseRecord& R, int64_t Start, int64_t End) { Work(R.MutableDataSpan(0, int(End)).data(), Start, End); };
    const TCellList& List = Cells.CellList();
    for (int R = 0; R < List.Count(); ++R) {
        const TCellRecordList* Row = List.Items(R);
        if (!Row) continue;
        for (int C = 0; C < Row->Count(); ++C) {
            auto* F = dynamic_cast<TFormulaRecord*>(Row->Items(C));
            if (!F) continue;
            try {
                Walk(*F, TFormulaRecord::TokensOffset, TFormulaRecord::TokensOffset + F->Cce());
                if (TArrayRecord* A = F->ArrayRecord(); A && A->DataSize() >= ArrayTokensOffset) {
                    const int Cce = A->ReadWord(ArrayTokenCountOffset);
                    Walk(*A, ArrayTokensOffset, ArrayTokensOffset + Cce);
                }
            } catch (const ETokenException& E) {
                throw Exception(ErrFormulaAtCellUnsupported, {F->Row() + 1, F->Column() + 1, E.Token});
            }
        }
    }
}

// The two formulas of a data validation (DV) record: after the flags (4 bytes) and four texts
// (16-bit count, option byte, 8-bit or 16-bit characters), each formula is a 16-bit token count,
// 2 reserved bytes and the tokens. A record too short for what it announces is left alone.
void ForEachValidationFormula(TBaseRecord& R, const std::function<void(uint8_t*, int64_t, int64_t)>& Work) {
    const int64_t Size = R.DataSize();
    int64_t P = 4;
    for (int Text = 0; Text < 4; ++Text) {
        if (P + 3 > Size) return;
        const int64_t Chars = R.ReadWord(P);
        P += 3 + Chars * ((R.ReadByte(P + 2) & 1) ? 2 : 1);
    }
    for (int Formula = 0; Formula < 2; ++Formula) {
        if (P + 4 > Size) return;
        const int64_t Cce = R.ReadWord(P);
        P += 4;
        if (P + Cce > Size) return;
        Work(R.MutableDataSpan(0, int(P + Cce)).data(), P, P + Cce);
        P += Cce;
    }
}

using TTokenWalk = std::function<void(uint8_t*, int64_t, int64_t)>;

// Every formula of a worksheet: the cells' (ForEachTokenArray), the conditional formats' rules
// and the data validations kept among the raw records.
void ForEachSheetFormula(const TCells& Cells, const TRangeList& Ranges,
                         std::initializer_list<const TBaseRecordList*> RawLists, const TTokenWalk& Work) {
    ForEachTokenArray(Cells, Work);
    for (int I = 0; I < Ranges.Count(); ++I) {
        auto* Format = dynamic_cast<const TCondFmt*>(Ranges.Items(I));
        if (!Format) continue;
        for (int K = 0; K < Format->CFs().Count(); ++K) {
            // The walk may change the rule's tokens: the format's list hands its rules out as const.
            TCFRecord* Rule = const_cast<TCFRecord*>(Format->CFs().Items(K));
            if (!Rule) continue;
            try {
                const int End1 = Rule->Formula1Start() + Rule->Cce1(), End2 = Rule->Formula2Start() + Rule->Cce2();
                Work(Rule->MutableDataSpan(0, End1).data(), Rule->Formula1Start(), End1);
                Work(Rule->MutableDataSpan(0, End2).data(), Rule->Formula2Start(), End2);
            } catch (const ETokenException& E) {
                throw Exception(ErrCondFormatToken, {E.Token});
            }
        }
    }
    for (const TBaseRecordList* List : RawLists)
        for (int I = 0; I < List->Count(); ++I)
            if (TBaseRecord* R = List->Items(I); R && R->Id == recid::DV) ForEachValidationFormula(*R, Work);
}

}  // namespace

void TWorkSheet::ArrangeCopySheet(const TSheetInfo& SheetInfo) {
    ForEachSheetFormula(*FCells, FRanges, {&FMiscRecords1, &FMiscAfterCells, &FMiscRecords2},
                        [&](uint8_t* Data, int64_t Start, int64_t End) {
                            ArrangeTokensCopySheet(Data, Start, End, SheetInfo, SheetInfo.Names);
                        });
    FDrawing->ArrangeCopySheet(SheetInfo);
}

void TWorkSheet::CheckCopySheet() const {
    FDrawing->CheckEditable();   // a kept drawing cannot be given new ids in a copy
    // A walk that matches no sheet and no name changes nothing but meets every token.
    TSheetInfo Nowhere;
    Nowhere.InsSheet = -3;
    Nowhere.FormulaSheet = -4;
    ForEachSheetFormula(*FCells, FRanges, {&FMiscRecords1, &FMiscAfterCells, &FMiscRecords2},
                        [&](uint8_t* Data, int64_t Start, int64_t End) {
                            ArrangeTokensCopySheet(Data, Start, End, Nowhere, nullptr);
                        });
}

void TWorkSheet::ArrangeNameIndexes(const TNameIndexMap& Map) {
    ForEachSheetFormula(*FCells, FRanges, {&FMiscRecords1, &FMiscAfterCells, &FMiscRecords2},
                        [&](uint8_t* Data, int64_t Start, int64_t End) {
                            ArrangeTokensNameIndexes(Data, Start, End, Map);
                        });
    FDrawing->ArrangeNameIndexes(Map);
}
