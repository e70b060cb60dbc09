// A worksheet's formulas following sheet operations of the workbook: a copied sheet's formulas
// refer to the copy instead of the source, and name tokens follow names removed from the
// workbook's list.
#include <functional>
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
    const TCellList& List = Cells.CellList();
    for (int R = 0; R < List.Count(); ++R) {
        const TCellRecordList* Row = List.Items(R);
        if (!Row) continue;
        for (int C = 0; C < Row->Count(); ++C) {
            auto* F = dynamic_cast<TFormulaRecord*>(Row->Items(C));
            if (!F) continue;
            try {
                Work(F->Data.get(), TFormulaRecord::TokensOffset, TFormulaRecord::TokensOffset + F->Cce());
                if (TArrayRecord* A = F->ArrayRecord(); A && A->DataSize >= ArrayTokensOffset) {
                    const int Cce = GetWord(A->Data.get(), ArrayTokenCountOffset);
                    Work(A->Data.get(), ArrayTokensOffset, ArrayTokensOffset + Cce);
                }
            } catch (const ETokenException& E) {
                throw Exception(ErrFormulaAtCellUnsupported, {F->Row() + 1, F->Column() + 1, E.Token});
            }
        }
    }
}

}  // namespace

void TWorkSheet::ArrangeCopySheet(const TSheetInfo& SheetInfo) {
    ForEachTokenArray(*FCells, [&](uint8_t* Data, int64_t Start, int64_t End) {
        ArrangeTokensCopySheet(Data, Start, End, SheetInfo, SheetInfo.Names);
    });
    FDrawing->ArrangeCopySheet(SheetInfo);
}

void TWorkSheet::CheckCopySheet() const {
    // A walk that matches no sheet and no name changes nothing but meets every token.
    TSheetInfo Nowhere;
    Nowhere.InsSheet = -3;
    Nowhere.FormulaSheet = -4;
    ForEachTokenArray(*FCells, [&](uint8_t* Data, int64_t Start, int64_t End) {
        ArrangeTokensCopySheet(Data, Start, End, Nowhere, nullptr);
    });
}

void TWorkSheet::ArrangeNameIndexes(const TNameIndexMap& Map) {
    ForEachTokenArray(*FCells, [&](uint8_t* Data, int64_t Start, int64_t End) {
        ArrangeTokensNameIndexes(Data, Start, End, Map);
    });
}
