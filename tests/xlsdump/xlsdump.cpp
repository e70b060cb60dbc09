// xlsdump FILE: prints every sheet of a workbook read through TXLSFile, for comparing what the
// engine reads with what spreadsheet programs show.
//
// Output (UTF-8, tab-separated, one record per line):
//   sheet <TAB> number <TAB> name <TAB> kind           for every sheet ("worksheet" or "other")
//   number <TAB> row <TAB> column <TAB> kind <TAB> raw value <TAB> shown text
//                                                      for every non-empty cell of a worksheet
// Rows and columns count from 1. The kind of a cell is number, text, boolean or error, with
// "formula-" in front for a formula's cached result. Raw numbers are written in the shortest form
// that reads back as the same double; tabs, line breaks and backslashes in texts are escaped (\t \n \r \\).
// The shown text is FormatCellValue's rendering through the cell's number format, with the
// English (United States) locale record.
//
// Exit status: 0 when the file was read, 1 with the engine's message on stderr when it was not,
// 2 for a wrong command line.
#include <charconv>
#include <cstdio>
#include <string>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include "xlsAdapter/qarnUXlsCellRecords.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

std::string Escaped(const String& Text) {
    std::string Result;
    for (char C : StringToUtf8(Text)) {
        switch (C) {
            case '\t': Result += "\\t"; break;
            case '\n': Result += "\\n"; break;
            case '\r': Result += "\\r"; break;
            case '\\': Result += "\\\\"; break;
            default: Result += C;
        }
    }
    return Result;
}

std::string NumberText(double Value) {
    char Buffer[64];
    auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
    return std::string(Buffer, End);
}

// The kind of a cell from its record.
std::string CellKind(const TCellRecord* Cell, const Variant& Value) {
    std::string Prefix;
    bool Error = false;
    if (auto* F = dynamic_cast<const TFormulaRecord*>(Cell)) {
        Prefix = "formula-";
        Error = GetWord(F->Data.get(), 12) == 0xFFFF && F->Data[6] == xlsr::FormulaResultError;
    } else if (auto* B = dynamic_cast<const TBoolErrRecord*>(Cell)) {
        Error = B->IsError();
    }
    if (Error) return Prefix + "error";
    if (Value.VType() == varBoolean) return Prefix + "boolean";
    if (Value.IsText()) return Prefix + "text";
    return Prefix + "number";
}

void DumpSheet(TXLSFile& Xls, int Sheet) {
    Xls.SetActiveSheet(Sheet);
    const bool IsWorksheet = Xls.IsWorksheet(Sheet);
    std::printf("sheet\t%d\t%s\t%s\n", Sheet, Escaped(Xls.GetActiveSheetName()).c_str(),
                IsWorksheet ? "worksheet" : "other");
    if (!IsWorksheet) return;
    const TCellList& Cells = Xls.GetTWorkbook()->WorkSheets(Sheet - 1).Cells().CellList();
    const bool Is1904 = Xls.GetOptions1904Dates();
    for (int Row = 1; Row <= Xls.MaxRow(); ++Row) {
        const int Count = Xls.ColIndexCount(Row);
        for (int I = 1; I <= Count; ++I) {
            const int Col = Xls.ColByIndex(Row, I);
            const TXlsCellValue V = Xls.GetCellValueX(Row, Col);
            if (V.Value.IsEmpty() || V.Value.IsNull()) continue;
            int32_t Color = 0;
            const String Shown = FormatCellValue(V.Value, Xls.GetFormatList(V.XF).Format, Is1904, Color);
            const std::string Kind = CellKind(Cells.Cell(Row - 1, Col - 1), V.Value);
            std::string Raw;
            if (V.Value.VType() == varBoolean) Raw = V.Value.AsBoolean() ? "TRUE" : "FALSE";
            else if (V.Value.IsText()) Raw = Escaped(V.Value.AsString());
            else Raw = NumberText(V.Value.AsDouble());
            // One write per line: formatting through printf would cost more than the reading.
            std::string Line = std::to_string(Sheet);
            Line.append("\t").append(std::to_string(Row)).append("\t").append(std::to_string(Col));
            Line.append("\t").append(Kind).append("\t").append(Raw).append("\t").append(Escaped(Shown)).append("\n");
            std::fwrite(Line.data(), 1, Line.size(), stdout);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xlsdump FILE\n");
        return 2;
    }
    FormatSettings = TFormatSettings::EnglishUS();
    DefaultFormatSettings() = TFormatSettings::EnglishUS();
    TXLSFile Xls(nullptr);
    try {
        Xls.Connect();
        Xls.OpenFile(Utf8ToString(argv[1]));
        for (int Sheet = 1; Sheet <= Xls.SheetCount(); ++Sheet) DumpSheet(Xls, Sheet);
    } catch (const Exception& E) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    return 0;
}
