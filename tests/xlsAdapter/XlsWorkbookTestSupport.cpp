// Helpers of the workbook tests.
#include "XlsWorkbookTestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsWorkbookStream.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"

namespace xlsbooktest {

std::filesystem::path DataFolder() { return std::filesystem::path(XLS_TEST_DIR) / "data"; }

std::vector<uint8_t> ReadBytes(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

std::unique_ptr<TXLSFile> OpenBytes(const std::vector<uint8_t>& Bytes) {
    auto Xls = std::make_unique<TXLSFile>(nullptr);
    Xls->Connect();
    TBytesStream Stream(Bytes);
    Xls->LoadFromStream(&Stream);
    return Xls;
}

std::unique_ptr<TXLSFile> OpenFile(const std::filesystem::path& File) { return OpenBytes(ReadBytes(File)); }

std::vector<uint8_t> SaveBytes(TXLSFile& Xls) {
    TMemoryStream Out;
    Xls.Save(false, u"", nullptr, nullptr, &Out);
    return Out.Bytes();
}

std::vector<std::filesystem::path> CorpusWorkbooks() {
    std::vector<std::filesystem::path> Files;
    if (!std::filesystem::is_directory(CorpusFolder)) return Files;
    for (const auto& E : std::filesystem::recursive_directory_iterator(CorpusFolder))
        if (E.is_regular_file() && E.path().extension() == ".xls") Files.push_back(E.path());
    std::sort(Files.begin(), Files.end());
    return Files;
}

bool InContinuousIntegration() {
    const char* Ci = std::getenv("CI");
    return Ci && *Ci && std::string(Ci) != "false" && std::string(Ci) != "0";
}

int ForEachCorpusWorkbook(const std::function<void(const std::filesystem::path&, TXLSFile&)>& Visit) {
    if (!std::filesystem::is_directory(CorpusFolder)) {
        if (InContinuousIntegration()) ADD_FAILURE() << "no corpus at " << CorpusFolder;
        return 0;
    }
    int Visited = 0;
    for (const auto& Path : CorpusWorkbooks()) {
        std::unique_ptr<TXLSFile> Xls;
        try {
            Xls = OpenFile(Path);
        } catch (const Exception& E) {
            // Only the files listed as refused may be refused.
            if (!RefusedCorpusWorkbooks().count(Path.filename().string()))
                ADD_FAILURE() << Path.string() << " is refused: " << E.what();
            continue;
        }
        SCOPED_TRACE(Path.string());
        Visit(Path, *Xls);
        ++Visited;
    }
    EXPECT_EQ(Visited, OpenedCorpusWorkbookCount);
    return Visited;
}

namespace {

std::string NumberText(double Value) {
    char Buffer[64];
    auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
    return std::string(Buffer, End);
}

}  // namespace

std::vector<std::string> DumpCells(TXLSFile& Xls) {
    std::vector<std::string> Lines;
    const int Saved = Xls.GetActiveSheet();
    for (int S = 1; S <= Xls.SheetCount(); ++S) {
        Xls.SetActiveSheet(S);
        Lines.push_back("sheet " + std::to_string(S) + " " + StringToUtf8(Xls.GetActiveSheetName()));
        if (!Xls.IsWorksheet(S)) continue;
        for (int R = 1; R <= Xls.MaxRow(); ++R)
            for (int I = 1; I <= Xls.ColIndexCount(R); ++I) {
                const int C = Xls.ColByIndex(R, I);
                const TXlsCellValue V = Xls.GetCellValueX(R, C);
                std::string Value;
                if (V.Value.IsEmpty()) Value = "<empty>";
                else if (V.Value.VType() == varBoolean) Value = V.Value.AsBoolean() ? "TRUE" : "FALSE";
                else if (V.Value.IsText()) Value = "'" + StringToUtf8(V.Value.AsString());
                else Value = NumberText(V.Value.AsDouble());
                int32_t Color = 0;
                const TVeskFormat F = Xls.GetFormatList(V.XF);
                const String Shown = FormatCellValue(V.Value, F.Format, Xls.GetOptions1904Dates(), Color);
                Lines.push_back(std::to_string(R) + "," + std::to_string(C) + " xf" + std::to_string(V.XF) +
                                (V.IsFormula ? " formula " : " ") + Value + " [" + StringToUtf8(F.Format) + "] " +
                                StringToUtf8(Shown));
            }
        for (int C = 1; C <= Xls.MaxCol(); ++C)
            Lines.push_back("column " + std::to_string(C) + " width " + std::to_string(Xls.GetColumnWidth(C)) +
                            " xf " + std::to_string(Xls.GetColumnFormat(C)) + (Xls.GetColumnHidden(C) ? " hidden" : ""));
        for (int R = 1; R <= Xls.MaxRow(); ++R)
            if (!Xls.IsEmptyRow(R))
                Lines.push_back("row " + std::to_string(R) + " height " + std::to_string(Xls.GetRowHeight(R)) +
                                " xf " + std::to_string(Xls.GetRowFormat(R)) + (Xls.GetRowHidden(R) ? " hidden" : ""));
        for (int M = 0; M < Xls.CellMergedListCount(); ++M) {
            const TXlsCellRange Range = Xls.GetCellMergedList(M);
            Lines.push_back("merged " + std::to_string(Range.Top) + "," + std::to_string(Range.Left) + ":" +
                            std::to_string(Range.Bottom) + "," + std::to_string(Range.Right));
        }
    }
    Xls.SetActiveSheet(Saved);
    return Lines;
}

std::vector<uint8_t> WorkbookStream(const std::vector<uint8_t>& CompoundFile) {
    TBytesStream Stream(CompoundFile);
    TOle2File Ole(&Stream);
    SelectWorkbookStream(Ole);
    std::vector<uint8_t> Result(static_cast<size_t>(Ole.Length()));
    if (!Result.empty()) Ole.ReadMem(Result.data(), Ole.Length());
    return Result;
}

std::vector<std::vector<TRawRecord>> WorkbookRecords(const std::vector<uint8_t>& CompoundFile) {
    TBytesStream Stream(CompoundFile);
    TOle2File Ole(&Stream);
    SelectWorkbookStream(Ole);
    std::vector<std::vector<TRawRecord>> Result;
    std::vector<uint8_t> Data;
    while (!Ole.NextEof(3)) {
        uint8_t Head[4];
        Ole.ReadMem(Head, 4);
        const uint16_t Id = GetWord(Head, 0);
        const uint16_t Size = GetWord(Head, 2);
        Data.assign(Size, 0);
        if (Size) Ole.ReadMem(Data.data(), Size);
        if (Id == 0x0809) Result.emplace_back();
        if (Result.empty()) Result.emplace_back();
        if (Id == 0x003C && !Result.back().empty()) {
            Result.back().back().Bytes.insert(Result.back().back().Bytes.end(), Data.begin(), Data.end());
            continue;
        }
        Result.back().push_back(TRawRecord{Id, Data});
    }
    return Result;
}

bool IsInterpreted(uint16_t Id) {
    switch (Id) {
        case 0x0006: case 0x0207: case 0x04BC:           // formulas, their text results, shared formulas
        case 0x0201: case 0x0203: case 0x0204: case 0x0205: case 0x027E: case 0x00BD: case 0x00BE:
        case 0x00D6: case 0x00FD:                        // cells
        case 0x0208: case 0x0200: case 0x020B: case 0x00D7:   // rows, dimensions, index records
        case 0x00FC: case 0x00FF:                        // string table
        case 0x0085: case 0x0809:                        // sheet entries (stream positions), BOF
        case 0x003D:                                     // WINDOW1 (first visible tab)
        case 0x00E5: case 0x001A: case 0x001B:           // merged cells and page breaks (regrouped)
        case 0x007D:                                     // column information (rewritten as runs)
        case 0x01BA:                                     // code names (given to every sheet of a workbook with macros)
        case 0x00EC: case 0x005D:                        // drawing data that followed an OBJ in CONTINUE records is written as MSODRAWING
        case 0x0000:                                     // zero padding after the last sheet
        case 0x013D: case 0x01C1: case 0x0059: case 0x005A: case 0x00ED: case 0x1060:   // dropped
            return true;
        default: return false;
    }
}

TEnglishLocale::TEnglishLocale() : FSaved(FormatSettings), FSavedDefault(DefaultFormatSettings()) {
    FormatSettings = TFormatSettings::EnglishUS();
    DefaultFormatSettings() = TFormatSettings::EnglishUS();
}

TEnglishLocale::~TEnglishLocale() {
    FormatSettings = FSaved;
    DefaultFormatSettings() = FSavedDefault;
}

}  // namespace xlsbooktest
