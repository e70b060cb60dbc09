// Opens whole workbooks through TXLSFile and reads what lies beside the cells: pictures with their
// bytes and anchors, cell comments, hyperlinks, the sheet view and the page setup, panes, outline
// levels and the autofilter. The first byte chooses what the rest is (bit 0: odd, a compound file;
// even, the "Workbook" stream put into a compound file first) and which edits follow (bits 1-7).
// A workbook that opens is saved and must open again showing the same; then the chosen edits (rows
// and columns inserted, copied and deleted, a sheet copied, a picture and a comment added, cells
// copied and pasted as a workbook block, panes, filter and zoom set, sheets cleared and deleted) are made
// on it and it must still save and open again. A file that cannot be read, and an edit refused,
// must end in the engine's exception, nothing else.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnXLSAdapter.h"

using namespace xlstest;

namespace {

struct TLog {
    std::vector<std::string> Lines;
    void Add(const std::string& S) { Lines.push_back(S); }
    void Add(const String& S) { Lines.push_back(std::string(S.begin(), S.end())); }
    void Add(long long N) { Lines.push_back(std::to_string(N)); }
};

void ReadPictures(TXLSFile& Xls, TLog& Log) {
    Xls.BeginSheet();
    const int All = Xls.GetPicturesCount(0);
    Log.Add(All);
    for (int I = 0; I < All; ++I) {
        TMemoryStream Pic;
        TXlsImgTypes Type = xli_Unknown;
        TClientAnchor A;
        Xls.GetPicture(0, I, &Pic, Type, A);
        Log.Add(Xls.GetPictureName(0, I));
        Log.Add(static_cast<long long>(Pic.Size()) * 10 + Type);
        Log.Add(std::to_string(A.Flag) + "," + std::to_string(A.Col1) + "," + std::to_string(A.Dx1) + "," +
                std::to_string(A.Row1) + "," + std::to_string(A.Dy1) + "," + std::to_string(A.Col2) + "," +
                std::to_string(A.Dx2) + "," + std::to_string(A.Row2) + "," + std::to_string(A.Dy2));
        int W = 0, H = 0;
        CalcImageSize(&Xls, A, W, H);
        Log.Add(static_cast<long long>(W) * 100000 + H);
        if (A.Row1 >= 1) Log.Add(Xls.GetPicturesCount(A.Row1));
    }
}

void ReadComments(TXLSFile& Xls, TLog& Log) {
    const int Last = std::min(Xls.MaxRow() + 2, 65536);
    for (int R = 1; R <= Last; ++R) {
        const int N = Xls.GetCommentsCount(R);
        for (int P = 0; P < N; ++P) {
            Log.Add(std::to_string(R) + ":" + std::to_string(Xls.GetCommentColumn(R, P)));
            Log.Add(Xls.GetCommentText(R, P));
            Log.Add(Xls.GetCellComment(R, Xls.GetCommentColumn(R, P)));
        }
    }
}

// Links are saved ordered by their first cell, so a file that had them in another order reads
// them in that order only until it is saved: they are compared as a sorted list.
void ReadLinks(TXLSFile& Xls, TLog& Log) {
    TLog Links;
    for (int I = 1; I <= Xls.HyperLinkCount(); ++I) {
        const THyperLink L = Xls.GetHyperLink(I);
        const TXlsCellRange R = Xls.GetHyperLinkCellRange(I);
        Links.Add(std::to_string(L.LinkType) + ":" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," +
                  std::to_string(R.Right) + "," + std::to_string(R.Bottom) + "|" +
                  std::string(L.Description.begin(), L.Description.end()) + "|" +
                  std::string(L.TargetFrame.begin(), L.TargetFrame.end()) + "|" +
                  std::string(L.TextMark.begin(), L.TextMark.end()) + "|" + std::string(L.Text.begin(), L.Text.end()) +
                  "|" + std::string(L.Hint.begin(), L.Hint.end()));
    }
    std::sort(Links.Lines.begin(), Links.Lines.end());
    Log.Lines.insert(Log.Lines.end(), Links.Lines.begin(), Links.Lines.end());
}

void ReadSettings(TXLSFile& Xls, TLog& Log) {
    Log.Add(Xls.GetPageHeader() + u"|" + Xls.GetPageFooter());
    Log.Add(Xls.GetShowGridLines() * 1 + Xls.GetShowGridHeaders() * 2 + Xls.GetPrintGridLines() * 4 +
            Xls.GetPrintToFit() * 8 + Xls.GetPrintHCentered() * 16 + Xls.GetPrintVCentered() * 32);
    Log.Add(Xls.GetSheetZoom());
    const TXlsMargins M = Xls.GetMargins();
    Log.Add(FloatToStr(M.Left) + u"," + FloatToStr(M.Top) + u"," + FloatToStr(M.Right) + u"," +
            FloatToStr(M.Bottom) + u"," + FloatToStr(M.Header) + u"," + FloatToStr(M.Footer));
    Log.Add(std::to_string(Xls.GetPrintNumberOfHorizontalPages()) + "," +
            std::to_string(Xls.GetPrintNumberOfVerticalPages()) + "," + std::to_string(Xls.GetPrintScale()) + "," +
            std::to_string(Xls.GetPrintOptions()) + "," + std::to_string(Xls.GetPrintCopies()) + "," +
            std::to_string(Xls.GetPrintPaperSize()) + "," + std::to_string(Xls.GetPrintXResolution()) + "," +
            std::to_string(Xls.GetPrintYResolution()));
    const TPrinterDriverSettings P = Xls.GetPrinterDriverSettings();
    Log.Add(static_cast<long long>(P.OperatingEnviroment) * 1000000 + static_cast<long long>(P.Data.size()));
    int R = 0, C = 0;
    Xls.GetFrozenPanes(R, C);
    Log.Add(std::to_string(R) + "," + std::to_string(C));
    Xls.GetSplitWindow(R, C);
    Log.Add(std::to_string(R) + "," + std::to_string(C));
    for (int I = 1; I <= 8; ++I) Log.Add(Xls.GetRowOutlineLevel(I) * 10 + Xls.GetColOutlineLevel(I));
    Log.Add(Xls.HasAutoFilter());
    if (Xls.HasAutoFilter()) {
        const TXlsCellRange F = Xls.GetAutoFilterRange();
        Log.Add(std::to_string(F.Left) + "," + std::to_string(F.Top) + "," + std::to_string(F.Right) + "," +
                std::to_string(F.Bottom));
        Log.Add(Xls.HasAutoFilter(F.Top, F.Left));
    }
    for (int I = 1; I <= 8; ++I) Log.Add(Xls.HasHPageBreak(I) * 2 + Xls.HasVPageBreak(I));
}

// Everything readable, sheet by sheet.
std::vector<std::string> ReadAll(TXLSFile& Xls) {
    TLog Log;
    Log.Add(Xls.GetOutlineSummaryColsRightOfDetail() * 1 + Xls.GetOutlineSummaryRowsBelowDetail() * 2 +
            Xls.GetOutlineAutomaticStyles() * 4 + Xls.GetOptionsR1C1() * 8);
    for (int S = 1; S <= Xls.SheetCount(); ++S) {
        Xls.SetActiveSheet(S);
        Log.Add(Xls.GetActiveSheetName());
        Log.Add(Xls.GetActiveSheetVisible());
        if (!Xls.IsWorksheet(S)) continue;
        for (int Row = 1; Row <= Xls.MaxRow(); ++Row)
            for (int I = 1; I <= Xls.ColIndexCount(Row); ++I)
                Log.Add(VarToStr(Xls.GetCellValueX(Row, Xls.ColByIndex(Row, I)).Value));
        ReadPictures(Xls, Log);
        ReadComments(Xls, Log);
        ReadLinks(Xls, Log);
        ReadSettings(Xls, Log);
    }
    return Log.Lines;
}

// Saves Xls and opens the result; a saving refusal ends the run (false).
bool SaveAndOpen(TXLSFile& Xls, TXLSFile& Again) {
    TMemoryStream Saved;
    try {
        Xls.Save(false, u"", nullptr, nullptr, &Saved);
    } catch (const Exception&) {
        return false;
    }
    Again.Connect();
    Saved.SetPosition(0);
    Again.LoadFromStream(&Saved);
    return true;
}

// A small PNG (1 x 1 pixel) for the picture edit.
const ByteArray Png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
                       0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90,
                       0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8,
                       0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xDD, 0x8D, 0xB0, 0x00, 0x00, 0x00,
                       0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The edits the choice bits ask for, on every worksheet; each may be refused with the engine's
// exception.
void Edit(TXLSFile& Xls, uint8_t Choice) {
    for (int S = 1; S <= Xls.SheetCount(); ++S) {
        Xls.SetActiveSheet(S);
        const auto Try = [](auto&& Step) {
            try {
                Step();
            } catch (const Exception&) {
            }
        };
        if (Choice & 0x02) Try([&] { Xls.InsertAndCopyRows(1, 2, 3, 2, false); });
        if (Choice & 0x04) Try([&] { Xls.DeleteRows(2, 2); });
        if (Choice & 0x08) Try([&] { Xls.InsertAndCopyCols(1, 2, 2, 1, false); });
        if (Choice & 0x10) Try([&] { Xls.DeleteCols(1, 1); });
        if (Choice & 0x20) {
            TImageProperties Props;
            Props.Col1 = 2;
            Props.Row1 = 2;
            Props.Col2 = 3;
            Props.Row2 = 4;
            Try([&] { Xls.AddImage(Png, xli_Png, Props, at_MoveAndResize); });
            Try([&] { Xls.SetCellComment(1, 1, u"note", Props); });
            Try([&] {
                if (Xls.GetPicturesCount(0) > 0) Xls.DeleteImage(0);
            });
        }
    }
    const auto Try = [](auto&& Step) {
        try {
            Step();
        } catch (const Exception&) {
        }
    };
    if (Choice & 0x40) Try([&] { Xls.InsertAndCopySheets(1, 1, 1); });
    if (Choice & 0x80) {
        Xls.SetActiveSheet(1);
        Try([&] {
            TMemoryStream Block;
            Xls.CopyToClipboardFormat(TXlsCellRange{1, 1, 4, 6}, nullptr, &Block);
            Block.SetPosition(0);
            Xls.PasteFromXlsClipboardFormat(3, 2, &Block);
        });
        Try([&] {
            if (Xls.GetCommentsCount(1) > 0) Xls.AssignComment(1, 0, u"changed");
        });
        Try([&] {
            if (Xls.HyperLinkCount() > 0) Xls.DeleteHyperLink(1);
        });
        Try([&] { Xls.FreezePanes(2, 2); });
        Try([&] { Xls.SetAutoFilter(1, 1, 3); });
        Try([&] { Xls.SetSheetZoom(150); });
        if (Xls.SheetCount() > 1) {
            Xls.SetActiveSheet(Xls.SheetCount());
            Try([&] { Xls.ClearSheet(); });
            Xls.SetActiveSheet(1);
            Try([&] { Xls.DeleteSheet(1); });
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    Bytes Input(Data + 1, Data + Size);
    if ((Data[0] & 1) == 0) Input = BuildCompoundFile(Input);
    TXLSFile Xls(nullptr);
    Xls.Connect();
    std::vector<std::string> Before;
    try {
        TBytesStream Stream(Input);
        Xls.LoadFromStream(&Stream);
        Before = ReadAll(Xls);
    } catch (const Exception&) {
        return 0;   // refused with the engine's message
    }
    {
        TXLSFile Again(nullptr);
        if (!SaveAndOpen(Xls, Again)) return 0;
        if (ReadAll(Again) != Before) std::abort();
    }
    if ((Data[0] & 0xFE) == 0) return 0;
    Edit(Xls, Data[0]);
    TXLSFile Edited(nullptr);
    if (SaveAndOpen(Xls, Edited)) ReadAll(Edited);
    return 0;
}
