// Opens whole workbooks through TXLSFile. The first byte chooses what the rest is: odd, a
// compound file; even, the "Workbook" stream itself, put into a compound file first. A workbook
// that opens has every cell of every sheet read and rendered through its number format, is saved,
// and the saved file must open again with the same cells. A file that cannot be read must end in
// the engine's exception, nothing else.
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include "xlsAdapter/qarnXLSAdapter.h"

using namespace xlstest;

namespace {

// Every cell's value and shown text, sheet by sheet.
std::vector<String> ReadAll(TXLSFile& Xls) {
    std::vector<String> Cells;
    for (int S = 1; S <= Xls.SheetCount(); ++S) {
        Xls.SetActiveSheet(S);
        Cells.push_back(Xls.GetActiveSheetName());
        if (!Xls.IsWorksheet(S)) continue;
        for (int R = 1; R <= Xls.MaxRow(); ++R)
            for (int I = 1; I <= Xls.ColIndexCount(R); ++I) {
                const TXlsCellValue V = Xls.GetCellValueX(R, Xls.ColByIndex(R, I));
                int32_t Color = 0;
                Cells.push_back(VarToStr(V.Value) + u"|" +
                                FormatCellValue(V.Value, Xls.GetFormatList(V.XF).Format, Xls.GetOptions1904Dates(), Color));
            }
        for (int M = 0; M < Xls.CellMergedListCount(); ++M) Xls.GetCellMergedList(M);
    }
    return Cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    Bytes Input(Data + 1, Data + Size);
    if ((Data[0] & 1) == 0) Input = BuildCompoundFile(Input);
    TXLSFile Xls(nullptr);
    Xls.Connect();
    std::vector<String> Before;
    try {
        TBytesStream Stream(Input);
        Xls.LoadFromStream(&Stream);
        Before = ReadAll(Xls);
    } catch (const Exception&) {
        return 0;   // refused with the engine's message
    }
    // A workbook that opened saves, unless the saving rules refuse it, and reopens the same.
    TMemoryStream Saved;
    try {
        Xls.Save(false, u"", nullptr, nullptr, &Saved);
    } catch (const Exception&) {
        return 0;
    }
    TXLSFile Again(nullptr);
    Again.Connect();
    Saved.SetPosition(0);
    Again.LoadFromStream(&Saved);
    if (ReadAll(Again) != Before) std::abort();
    return 0;
}
