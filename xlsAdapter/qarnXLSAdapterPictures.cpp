// The access class: pictures of the active sheet, the per-row picture index, and the routines
// that turn a picture's size in pixels into its cell anchor and back.
#include <algorithm>
#include "host/rtl/RtlMath.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

constexpr int LastCol = 256;      // 1-based
constexpr int LastRow = 65536;    // 1-based

// A client anchor from 1-based picture properties.
TClientAnchor AnchorFromProperties(const TImageProperties& Props, TVeskAnchorType Anchor) {
    TClientAnchor A;
    A.Flag = AnchorFlagOf(Anchor);
    A.Col1 = static_cast<Word>(Props.Col1 - 1);
    A.Dx1 = static_cast<Word>(Props.dx1);
    A.Row1 = static_cast<Word>(Props.Row1 - 1);
    A.Dy1 = static_cast<Word>(Props.dy1);
    A.Col2 = static_cast<Word>(Props.Col2 - 1);
    A.Dx2 = static_cast<Word>(Props.dx2);
    A.Row2 = static_cast<Word>(Props.Row2 - 1);
    A.Dy2 = static_cast<Word>(Props.dy2);
    return A;
}

// Pixel sizes of the columns and rows of a workbook's active sheet: 7 pixels per character of a
// column, 15 twips per pixel of a row; hidden columns are 0 wide, hidden rows keep their height.
struct TPixelSizes {
    TExcelFile& Book;
    // Cells beyond the sheet's edges count with the default sizes.
    long double Col(int c) const {
        return (c >= 1 && c <= LastCol ? Book.GetColumnWidthHiddenIsZero(c) : Book.GetDefaultColWidth()) / (256.0L / 7);
    }
    long double Row(int r) const {
        const bool Default = r < 1 || r > LastRow || Book.IsEmptyRow(r);
        return (Default ? Book.GetDefaultRowHeight() : Book.GetRowHeight(r)) / 15.0L;
    }
};

// Offset in 1/Scale of a cell of Size pixels, within the cell; a cell of no size has no inside.
int Fraction(long double Part, long double Size, int Scale) {
    return Size > 0 ? static_cast<int>(std::clamp<int64_t>(Round(Part * Scale / Size), 0, Scale)) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pictures by row and position
// ---------------------------------------------------------------------------------------------
int TXLSFile::PictureNumber(int Row, int aPos) const { return Row > 0 ? FRowPictures->GetItems(Row)[aPos] : aPos; }

void TXLSFile::BeginSheet() {
    FRowPictures = std::make_unique<TRowComments>();
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    for (int I = 0; I < W->DrawingCount(); ++I) FRowPictures->Add(W->GetDrawingRow(I) + 1, I);
}

int TXLSFile::GetPicturesCount(int Row) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return 0;
    return Row > 0 ? FRowPictures->GetItems(Row).Count() : W->DrawingCount();
}

String TXLSFile::GetPictureName(int Row, int aPos) {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->GetDrawingName(PictureNumber(Row, aPos)) : String();
}

void TXLSFile::GetPicture(int Row, int aPos, TStream* Pic, TXlsImgTypes& PicType, TClientAnchor& Anchor) {
    Anchor = TClientAnchor();
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    const int N = PictureNumber(Row, aPos);
    if (Pic) W->GetDrawingFromStream(N, *Pic, PicType);
    Anchor = W->GetAnchor(N);
    ++Anchor.Col1;
    ++Anchor.Col2;
    ++Anchor.Row1;
    ++Anchor.Row2;
}

void TXLSFile::AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->AssignDrawing(PictureNumber(Row, aPos), Pic, PicType);
}

void TXLSFile::AssignPicture(int Row, int aPos, const ByteArray& Pic, TXlsImgTypes PicType,
                             const TImageProperties& Props, TVeskAnchorType Anchor) {
    if (!ActiveWorkSheet()) return;
    AssignPicture(Row, aPos, Pic, PicType);
    AssignPictureProperties(Row, aPos, Props, Anchor);
}

void TXLSFile::AssignPictureProperties(int Row, int aPos, const TImageProperties& Props, TVeskAnchorType Anchor) {
    if (TWorkSheet* W = ActiveWorkSheet()) W->SetAnchor(PictureNumber(Row, aPos), AnchorFromProperties(Props, Anchor));
}

void TXLSFile::AddImage(const ByteArray& Data, TXlsImgTypes DataType, const TImageProperties& Properties,
                        TVeskAnchorType Anchor) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    TImageProperties Cells = Properties;
    --Cells.Col1;
    --Cells.Row1;
    --Cells.Col2;
    --Cells.Row2;
    Book().Globals().DrawingGroup().EnsureDwgGroup();
    W->AddImage(Data, DataType, Cells, Anchor);
}

void TXLSFile::CheckImageIndex(const TWorkSheet& W, int Index) const {
    if (Index < 0 || Index >= W.DrawingCount())
        throw Exception(SVeskIndexOutOfRange, {Index, String(u"ImageIndex"), 0, W.DrawingCount() - 1});
}

void TXLSFile::DeleteImage(int Index) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    CheckImageIndex(*W, Index);
    W->DeleteImage(Index);
}

void TXLSFile::ClearImage(int Index) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    CheckImageIndex(*W, Index);
    W->ClearImage(Index);
}

// ---------------------------------------------------------------------------------------------
// Anchors in pixels
// ---------------------------------------------------------------------------------------------
void CalcImageAnchor(TExcelFile* Workbook, int Row, int Col, int YOffset, int XOffset, Extended Height,
                     Extended Width, TImageProperties& Props) {
    Props = TImageProperties();
    if (!Workbook) throw Exception(SVeskNoOpenFile);
    const TPixelSizes Size{*Workbook};
    int c = Col, r = Row;
    long double x = XOffset, y = YOffset;
    // The start cell: the offsets walk over whole cells, up to the sheet's edge; a start cell of
    // no size (a hidden column, a row of no height) is passed over, so that no offset is taken
    // in a cell that has no inside.
    while (c < LastCol && Size.Col(c) < x) {
        x -= Size.Col(c);
        ++c;
    }
    while (c >= 1 && c < LastCol && Size.Col(c) <= 0) {
        ++c;
        x = 0;
    }
    while (r < LastRow && Size.Row(r) < y) {
        y -= Size.Row(r);
        ++r;
    }
    while (r >= 1 && r < LastRow && Size.Row(r) <= 0) {
        ++r;
        y = 0;
    }
    if (r < 1) {
        r = 1;
        y = 0;
    }
    if (c < 1) {
        c = 1;
        x = 0;
    }
    Props.Row1 = r;
    Props.Col1 = c;
    Props.dx1 = Fraction(x, Size.Col(c), 1024);
    Props.dy1 = Fraction(y, Size.Row(r), 255);

    int r2 = r;
    long double a = Size.Row(r) - y;
    while (Height > Round(a) && r2 - r <= LastRow) {   // no endless walk over rows of no height
        ++r2;
        a += Size.Row(r2);
    }
    Props.Row2 = r2;
    Props.dy2 = Fraction(Size.Row(r2) - (a - Height), Size.Row(r2), 255);

    int c2 = c;
    long double b = Size.Col(c) - x;
    while (Width > Round(b) && c2 - c <= LastCol) {
        ++c2;
        b += Size.Col(c2);
    }
    Props.Col2 = c2;
    Props.dx2 = Fraction(Size.Col(c2) - (b - Width), Size.Col(c2), 1024);

    // A box that would end beyond the sheet is moved back inside, keeping its span.
    if (Props.Row2 > LastRow) {
        Props.Row1 = LastRow - (Props.Row2 - Props.Row1);
        Props.Row2 = LastRow;
    }
    if (Props.Col2 > LastCol) {
        Props.Col1 = LastCol - (Props.Col2 - Props.Col1);
        Props.Col2 = LastCol;
    }
    Props.Col1 = std::max(Props.Col1, 1);
    Props.Row1 = std::max(Props.Row1, 1);
}

void CalcImageSize(TExcelFile* Workbook, const TClientAnchor& Anchor, int& Width, int& Height) {
    Width = 0;
    Height = 0;
    if (!Workbook) throw Exception(SVeskNoOpenFile);
    const TPixelSizes Size{*Workbook};
    long double W = 0, H = 0;
    for (int c = Anchor.Col1; c < Anchor.Col2; ++c) W += Size.Col(c);
    W = W - Size.Col(Anchor.Col1) * Anchor.Dx1 / 1024 + Size.Col(Anchor.Col2) * Anchor.Dx2 / 1024;
    for (int r = Anchor.Row1; r < Anchor.Row2; ++r) H += Size.Row(r);
    H = H - Size.Row(Anchor.Row1) * Anchor.Dy1 / 255 + Size.Row(Anchor.Row2) * Anchor.Dy2 / 255;
    Width = static_cast<int>(Round(W));
    Height = static_cast<int>(Round(H));
}
