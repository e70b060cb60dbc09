// The cell store's formulas: rendering a FORMULA cell's tokens as text and writing a formula cell
// from text, with the workbook's sheets, names and external references as the formulas' context.
#include <cstring>
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsRecordIds.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"
#include "xlsAdapter/qarnUXlsReferences.h"
#include "xlsAdapter/qarnUXlsRowColEntries.h"
#include "xlsAdapter/qarnUXlsWorkbookGlobals.h"

namespace {

// The fixed part of a FORMULA record ahead of the token count.
constexpr int FormulaFixedSize = 20;

std::vector<uint8_t> RecordData(const TBaseRecord* R) {
    return std::vector<uint8_t>(R->DataSpan().begin(), R->DataSpan().end());
}

// The formula context of one sheet of the store's workbook; ARRAY and TABLE records come from the
// store's formula cells.
class TCellFormulaReferences : public TSheetFormulaReferences {
public:
    TCellFormulaReferences(const TCellList& aCells, TWorkbookGlobals& aGlobals, int aSheet)
        : TSheetFormulaReferences(aGlobals.References(), aGlobals, aSheet), FCells(aCells) {}

    std::vector<uint8_t> ArrayFormula(int Row, int Col) override { return RecordData(FCells.ArrayFormula(Row, Col)); }
    std::vector<uint8_t> TableFormula(int Row, int Col) override { return RecordData(FCells.TableFormula(Row, Col)); }

private:
    const TCellList& FCells;
};

}  // namespace

std::unique_ptr<TFormulaReferences> TCellList::FormulaContext(int Sheet) const {
    return std::make_unique<TCellFormulaReferences>(*this, *FGlobals, Sheet);
}

String TCellList::GetFormula(int Row, int Col, int Sheet) const {
    CheckRowAndCol(Row, Col);
    auto* F = dynamic_cast<const TFormulaRecord*>(Cell(Row, Col));
    if (!F) return String();
    TCellFormulaReferences References(*this, *FGlobals, Sheet);
    return TokensToFormulaText(F->DataSpan().data(), F->DataSize(), TFormulaRecord::TokensOffset, &References);
}

void TCellList::AssignFormulaX(int Row, int Col, const String& Formula, const Variant& Value, bool Options1904,
                               int Sheet) {
    CheckRowAndCol(Row, Col);
    const TCellRecord* Old = Cell(Row, Col);
    const Word XF = static_cast<Word>(Old ? Old->XF() : DefaultXF(Row, Col));
    std::unique_ptr<TCellRecord> New;
    if (!Formula.empty()) {
        TCellFormulaReferences References(*this, *FGlobals, Sheet);
        TParseString Parser(Formula, &References, fmValue);
        Parser.Parse();
        const int Size = FormulaFixedSize + Parser.TotalSize();
        // A FORMULA record has no CONTINUE pieces: its data must fit one record.
        if (Size > MaxRecordDataSize) throw Exception(ErrFormulaTooLong, {Formula});
        std::unique_ptr<TFormulaRecord> R =
            TFormulaRecord::CreateFromData(recid::Formula, Options1904, Value, XF, static_cast<Word>(Col),
                                           static_cast<Word>(Row), static_cast<Word>(Size));
        Parser.CopyToPtr(R->MutableDataSpan(0, Size).data(), FormulaFixedSize);
        New = std::move(R);
    }
    Replace(Row, Col, std::move(New));
}
