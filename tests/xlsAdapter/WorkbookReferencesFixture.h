#pragma once
// Test support: the workbook globals as external references and defined names see them: sheet
// names, the NAME records and the external references, wired as the workbook model wires them.
#include <vector>
#include "tests/xlsAdapter/FormulaRecordBytes.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsReferences.h"

namespace xlsunits {

class TTestGlobals : public TReferencesGlobals {
public:
    std::vector<String> Sheets = {u"Sheet1", u"Sheet2", u"It's"};
    TNameRecordList Names;
    TReferences References;

    int SheetCount() const override { return static_cast<int>(Sheets.size()); }
    String GetSheetName(int Index) const override { return Sheets.at(static_cast<size_t>(Index)); }
    const TNameRecordList& NameList() const override { return Names; }

    // The sheet info of a change on sheet InsSheet, for the records of FormulaSheet.
    TSheetInfo Info(int InsSheet, int FormulaSheet) {
        TSheetInfo S;
        S.InsSheet = InsSheet;
        S.FormulaSheet = FormulaSheet;
        S.GetSheet = [this](Word Ref) { return References.GetSheet(Ref); };
        S.SetSheet = [this](Word Sheet) { return References.SetSheet(Sheet); };
        S.Names = &Names;
        return S;
    }
    // A name read through the framing and appended.
    TNameRecord* AddName(const Bytes& Data) {
        auto N = ReadAs<TNameRecord>(Frame(recid::Name, Data));
        TNameRecord* Result = N.get();
        Names.Add(std::move(N));
        return Result;
    }
};

// The formula context of one sheet; the ARRAY and TABLE records of cells are not needed here.
class TTestSheetReferences : public TSheetFormulaReferences {
public:
    using TSheetFormulaReferences::TSheetFormulaReferences;
    std::vector<uint8_t> ArrayFormula(int, int) override { throw Exception(ErrSharedFormulaNotFound); }
    std::vector<uint8_t> TableFormula(int, int) override { throw Exception(ErrSharedFormulaNotFound); }
};

}  // namespace xlsunits
