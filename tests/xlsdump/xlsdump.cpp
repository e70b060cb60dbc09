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
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>
#include <string>
#include "host/rtl/ShortestDigits.h"
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include "xlsAdapter/qarnUXlsCellRecords.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

void AppendEscapedChar(std::string& Out, char C) {
    switch (C) {
        case '\t': Out += "\\t"; break;
        case '\n': Out += "\\n"; break;
        case '\r': Out += "\\r"; break;
        case '\\': Out += "\\\\"; break;
        default: Out += C;
    }
}

// Appends Text as UTF-8 with tabs, line breaks and backslashes escaped. Most texts are plain
// ASCII and are copied as they stand.
void AppendEscaped(std::string& Out, const String& Text) {
    // Printable ASCII other than the backslash is copied as it stands, checked while copying.
    const size_t Start = Out.size();
    Out.resize(Start + Text.size());
    char* P = Out.data() + Start;
    bool Plain = true;
    for (Char C : Text) {
        Plain = Plain && C >= 0x20 && C < 0x80 && C != u'\\';
        *P++ = static_cast<char>(C);
    }
    if (Plain) return;
    Out.resize(Start);
    bool Ascii = true;
    for (Char C : Text) Ascii = Ascii && C < 0x80;
    if (Ascii) {
        const size_t Start = Out.size();
        Out.resize(Start + 2 * Text.size());   // room for every character escaped
        char* P = Out.data() + Start;
        for (Char C : Text) {
            switch (C) {
                case u'\t': *P++ = '\\'; *P++ = 't'; break;
                case u'\n': *P++ = '\\'; *P++ = 'n'; break;
                case u'\r': *P++ = '\\'; *P++ = 'r'; break;
                case u'\\': *P++ = '\\'; *P++ = '\\'; break;
                default: *P++ = static_cast<char>(C);
            }
        }
        Out.resize(static_cast<size_t>(P - Out.data()));
        return;
    }
    for (char C : StringToUtf8(Text)) AppendEscapedChar(Out, C);
}

std::string Escaped(const String& Text) {
    std::string Result;
    AppendEscaped(Result, Text);
    return Result;
}

void AppendNumber(std::string& Out, double Value) {
    char Buffer[64];
    const char* End = ShortestToChars(Buffer, Value);
    Out.append(Buffer, static_cast<size_t>(End - Buffer));
}

void AppendInt(std::string& Out, int Value) {
    char Buffer[16];
    const char* End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
    Out.append(Buffer, static_cast<size_t>(End - Buffer));
}

// The kind of a cell from its record. Cells that are neither formulas nor texts (which may be
// error values) are told by their value alone.
const char* CellKind(const TCellList& Cells, int Row, int Col, const TXlsCellValue& V) {
    const Variant& Value = V.Value;
    const TCellRecord* Cell = V.IsFormula || Value.IsText() ? Cells.Cell(Row - 1, Col - 1) : nullptr;
    bool Formula = false;
    bool Error = false;
    if (Cell && Cell->ClassType() == &CreateRecord<TFormulaRecord>) {
        const auto* F = static_cast<const TFormulaRecord*>(Cell);
        Formula = true;
        Error = F->ReadWord(12) == 0xFFFF && F->ReadByte(6) == formularesult::Error;
    } else if (Cell && Cell->ClassType() == &CreateRecord<TBoolErrRecord>) {
        Error = static_cast<const TBoolErrRecord*>(Cell)->IsError();
    }
    if (Error) return Formula ? "formula-error" : "error";
    if (Value.VType() == varBoolean) return Formula ? "formula-boolean" : "boolean";
    if (Value.IsText()) return Formula ? "formula-text" : "text";
    return Formula ? "formula-number" : "number";
}

void DumpSheet(TXLSFile& Xls, int Sheet) {
    Xls.SetActiveSheet(Sheet);
    const bool IsWorksheet = Xls.IsWorksheet(Sheet);
    std::printf("sheet\t%d\t%s\t%s\n", Sheet, Escaped(Xls.GetActiveSheetName()).c_str(),
                IsWorksheet ? "worksheet" : "other");
    if (!IsWorksheet) return;
    const TCellList& Cells = Xls.GetTWorkbook()->WorkSheets(Sheet - 1).Cells().CellList();
    const bool Is1904 = Xls.GetOptions1904Dates();
    // A sheet uses few cell formats: each one's format text is looked up once.
    std::vector<std::optional<String>> FormatOfXF;
    std::string Line;   // lines of several cells, written in large pieces
    std::string RowPrefix;
    // Lines read before a failure are written all the same.
    struct TFlush {
        std::string& Text;
        ~TFlush() { std::fwrite(Text.data(), 1, Text.size(), stdout); }
    } Flush{Line};
    for (int Row = 1; Row <= Xls.MaxRow(); ++Row) {
        const int Count = Xls.ColIndexCount(Row);
        RowPrefix.clear();
        AppendInt(RowPrefix, Sheet);
        RowPrefix += '\t';
        AppendInt(RowPrefix, Row);
        RowPrefix += '\t';
        for (int I = 1; I <= Count; ++I) {
            const int Col = Xls.ColByIndex(Row, I);
            const TXlsCellValue V = Xls.GetCellValueX(Row, Col);
            if (V.Value.IsEmpty() || V.Value.IsNull()) continue;
            const size_t XF = V.XF < 0 ? 0 : static_cast<size_t>(V.XF);
            if (XF >= FormatOfXF.size()) FormatOfXF.resize(XF + 1);
            if (!FormatOfXF[XF]) FormatOfXF[XF] = Xls.GetFormatList(V.XF).Format;
            int32_t Color = 0;
            const String Shown = FormatCellValue(V.Value, *FormatOfXF[XF], Is1904, Color);
            Line += RowPrefix;
            AppendInt(Line, Col);
            Line += '\t';
            Line += CellKind(Cells, Row, Col, V);
            Line += '\t';
            if (V.Value.VType() == varBoolean) Line += V.Value.AsBoolean() ? "TRUE" : "FALSE";
            else if (V.Value.IsText()) AppendEscaped(Line, V.Value.AsString());
            else AppendNumber(Line, V.Value.AsDouble());
            Line += '\t';
            AppendEscaped(Line, Shown);
            Line += '\n';
            if (Line.size() >= 1 << 16) {
                std::fwrite(Line.data(), 1, Line.size(), stdout);
                Line.clear();
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xlsdump FILE\n");
        return 2;
    }
    static char OutBuffer[1 << 16];
    std::setvbuf(stdout, OutBuffer, _IOFBF, sizeof OutBuffer);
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
