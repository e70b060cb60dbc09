// One grid cell into one sheet cell: the format built from the cell's looks, its text or formula,
// merged ranges, borders carried to the neighbours, pictures and comments.
#include "grid/core/KivGrid.h"
#include "grid/core/IntList.h"
#include "app/qarnKivGridExcel.h"
#include "app/qarnKivGridExcelExportState.h"
#include <cmath>
#include "host/rtl/SysUtils.h"
#include "host/vcl/ImgList.h"
#include "host/vcl/Jpeg.h"
#include "host/vcl/PngImage.h"
#include "drawing/KsgHTMLE.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {
String ReplaceNoCase(const String& Text, const String& From, const String& To) {
    return StringReplace(Text, From, To, TReplaceFlags{rfReplaceAll, rfIgnoreCase});
}

// Merged cells of the sheet all take the base cell's format.
void FormatMergedRange(TExcelFile& Reader, const TCellProperties* P, const TVeskFormat& Fmt, int c, int r) {
    if (!P || (P->CellSpanX <= 0 && P->CellSpanY <= 0)) return;
    const int XF = Reader.AddFormat(Fmt);
    for (int y = r; y <= r + std::max(P->CellSpanY, 0); ++y)
        for (int x = c; x <= c + std::max(P->CellSpanX, 0); ++x) Reader.SetCellFormat(y, x, XF);
}
}  // namespace

void TKivGridExcelIO::ExportCell(TExcelFile& Reader, TKivStringGrid& Grid, TExportState& St, int q, int rc, int dr,
                                 int r, int c) {
    // 1. Merges: only the base cell is written; it spans the sheet cells of the area.
    const TCellProperties* P = Grid.PropertiesAt(rc, dr);
    if (P && !P->IsBaseCell) return;
    const int SpanX = P ? std::max(P->CellSpanX, 0) : 0;
    const int SpanY = P ? std::max(P->CellSpanY, 0) : 0;
    if (SpanX > 0 || SpanY > 0) Reader.MergeCells(r, c, r + SpanY, c + SpanX);

    // 2-3. The sheet's format of the cell, then the grid's looks of it.
    TVeskFormat Fmt = Reader.GetFormatList(KivGridExcel::EffectiveXF(Reader, r, c));
    TFont Font;
    TBrush Brush;
    Brush.SetColor(Grid.Color());
    TGridDrawState State;
    if (dr < Grid.FixedRows() || rc < Grid.FixedCols()) State.Include(gdFixed);
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = false;
    TCellGradientDirection GD = GradientVertical;
    static_cast<TBaseGrid&>(Grid).GetVisualProperties(rc, dr, State, false, false, false, &Brush, ColorTo, Mirror,
                                                      MirrorTo, &Font, HA, VA, WW, GD);
    if (Grid.IsFixed(rc, dr)) Brush.SetColor(Grid.FixedColor());

    // 4. Font.
    Fmt.Font.ColorIndex = KivGridExcel::NearestPaletteIndex(Reader, ColorToRGB(Font.Color()), St.Used());
    Fmt.Font.Size20 = Word(std::trunc(-Font.Height() * 72.0 / Font.PixelsPerInch() * 20));
    Fmt.Font.Name = Font.Name();
    const TFontStyles FS = Font.Style();
    auto Flag = [&](bool On, TVeskFontStyle S) { On ? Fmt.Font.Style.Include(S) : Fmt.Font.Style.Exclude(S); };
    Flag(FS.Contains(fsBold), flsBold);
    Flag(FS.Contains(fsItalic), flsItalic);
    Flag(FS.Contains(fsStrikeOut), flsStrikeOut);
    Fmt.Font.Underline = FS.Contains(fsUnderline) ? fu_Single : fu_None;

    // 5-7. Borders, fill, rotation.
    ExportCellBorders(Reader, Grid, St, rc, dr, c, SpanX, Fmt);
    const uint32_t Fill = ColorToRGB(Brush.Color());
    if ((Fill & 0xFFFFFF) == 0xFFFFFF) {
        Fmt.FillPattern.Pattern = 1;
    } else {
        Fmt.FillPattern.Pattern = 2;
        Fmt.FillPattern.FgColorIndex = KivGridExcel::NearestPaletteIndex(Reader, Fill, St.Used());
    }
    int Angle = 0;
    if (Grid.IsRotated(rc, dr, Angle)) {
        const int Rot = KivGridExcel::RotationOfAngle(Angle);
        if (Rot >= 0) Fmt.Rotation = Byte(Rot);
    }

    // 8-12. Text.
    String Text = PrepareExportText(Grid, FUseUnicode ? Grid.WideCells(rc, dr) : Grid.Cells(rc, dr));
    WideString Formula = Text;
    if (OnGetCellFormula) OnGetCellFormula(&Grid, rc, dr, Text, Formula);
    if (FOptions->ExportReadonlyCellsAsLocked) Fmt.Locked = Grid.ReadOnly(rc, dr);
    if (!FOptions->ExportHTMLTags) Text = KivGridExcel::BreakTagsToCRLF(Text);
    Fmt.WrapText = Text.find(u'\n') != String::npos || (Grid.WordWrap() && FOptions->ExportWordWrapped);
    if (Text.find(u"</") != String::npos && !FOptions->ExportHTMLTags) {
        Text = StripMarkup(Text);
        Text = ReplaceNoCase(Text, u"&nbsp;", u" ");
        Text = ReplaceNoCase(Text, u"&amp;", u"&");
        Text = ReplaceNoCase(Text, u"&quot;", u"\"");
    }

    // 13-15. Alignment, the events.
    switch (HA) {
        case taLeftJustify: Fmt.HAlignment = fha_left; break;
        case taRightJustify: Fmt.HAlignment = fha_right; break;
        case taCenter: Fmt.HAlignment = fha_center; break;
        default: Fmt.HAlignment = fha_general;
    }
    Fmt.VAlignment = VA == vtaTop ? fva_top : VA == vtaCenter ? fva_center : fva_bottom;
    if (OnCellFormat) OnCellFormat(&Grid, rc, dr, c, r, Text, Fmt);
    bool AsString = !FOptions->ExportCellFormats;
    if (OnExportColumnFormat) OnExportColumnFormat(&Grid, rc, dr, c, r, Text, AsString);

    // 16. Writing.
    const bool IsFormula = !Formula.empty() && Formula[0] == u'=' && FOptions->ExportFormulas;
    const bool Props = FOptions->ExportCellProperties;
    if (AsString) {
        if (IsFormula) Reader.SetCellFormula(r, c, Formula);
        else Reader.SetCellValue(r, c, Variant(Text));
        if (Props) {
            Reader.SetCellFormat(r, c, Reader.AddFormat(Fmt));
            FormatMergedRange(Reader, P, Fmt, c, r);
        }
    } else {
        WideString DateFmt = FDateFormat, TimeFmt = FTimeFormat;
        if (OnDateTimeFormat) OnDateTimeFormat(&Grid, rc, dr, c, r, Text, DateFmt, TimeFmt);
        if (IsFormula) {
            Reader.SetCellFormula(r, c, Formula);
            if (Props) Reader.SetCellFormat(r, c, Reader.AddFormat(Fmt));
        } else {
            const TVeskFormat Written = Props ? Fmt : Reader.GetFormatList(KivGridExcel::EffectiveXF(Reader, r, c));
            Reader.SetCellString(r, c, Text, Written, DateFmt, TimeFmt);
        }
        if (Props) FormatMergedRange(Reader, P, Fmt, c, r);
    }

    // 17. Pictures.
    TCellGraphic* G = Grid.GetCellGraphic(rc, dr);
    if (FOptions->ExportImages && G) {
        switch (G->CellType) {
            case ctBitmap:
                if (auto* B = dynamic_cast<TBitmap*>(G->CellBitmap()); B && !B->Empty())
                    ExportCellPicture(Reader, Grid, *B, *G, dr, rc, c, r);
                break;
            case ctPicture:
                if (auto* Pic = dynamic_cast<TPicture*>(G->CellBitmap()); Pic && Pic->Graphic() && !Pic->Graphic()->Empty())
                    ExportCellPicture(Reader, Grid, *Pic->Graphic(), *G, dr, rc, c, r);
                break;
            case ctImageList:
            case ctImages: {
                int Index = G->CellIndex;
                if (G->CellType == ctImages) {
                    auto* L = dynamic_cast<TIntList*>(G->CellBitmap());
                    if (!L || L->Count() == 0) break;
                    Index = L->Items()[0];
                }
                if (TCustomImageList* Images = Grid.GridImages(); Images && Index >= 0 && Index < Images->Count()) {
                    TBitmap B;
                    Images->GetBitmap(Index, &B);
                    ExportCellPicture(Reader, Grid, B, *G, dr, rc, c, r);
                }
                break;
            }
            default: break;
        }
    }

    // 18. Comment, in a box right of the cell's merged range.
    String Comment;
    if (Grid.IsComment(rc, dr, Comment)) {
        int Height = 75, Width = 130;
        if (OnGetCommentBoxSize) OnGetCommentBoxSize(&Grid, Comment, Height, Width);
        const String Note = PrepareExportText(Grid, Comment);
        const TXlsCellRange M = Reader.GetCellMergedBounds(r, c);
        TImageProperties Anchor;
        CalcImageAnchor(&Reader, std::max(r - 1, 1), c + M.Right - M.Left + 1, 8, 14, Height, Width, Anchor);
        Reader.SetCellComment(r, c, Note, Anchor);
    }
    (void)q;
}

void TKivGridExcelIO::ExportCellBorders(TExcelFile& Reader, TKivStringGrid& Grid, TExportState& St, int ACol,
                                        int ARow, int XlsCol, int Span, TVeskFormat& Fmt) {
    // The sides the grid draws for the cell (grouping lines, its border event); then the grid's
    // hard lines when asked for: vertical lines are a cell's left and right sides, horizontal
    // lines its top and bottom.
    TPen Pen;
    TCellBorders Sides;
    Grid.GetCellBorder(ACol, ARow, &Pen, Sides);
    const int PenC = KivGridExcel::NearestPaletteIndex(Reader, ColorToRGB(Pen.Color()), St.Used());
    bool Top = Sides.Contains(cbTop), Left = Sides.Contains(cbLeft), Right = Sides.Contains(cbRight),
         Bottom = Sides.Contains(cbBottom);
    int TopC = PenC, LeftC = PenC, RightC = PenC, BottomC = PenC;
    if (FOptions->ExportHardBorders && Grid.GridLineWidthEx() > 0) {
        const int LineC = KivGridExcel::NearestPaletteIndex(Reader, ColorToRGB(Grid.GridLineColor()), St.Used());
        if (Grid.Options().Contains(goVertLine)) {
            if (!Left) Left = true, LeftC = LineC;
            if (!Right) Right = true, RightC = LineC;
        }
        if (Grid.Options().Contains(goHorzLine)) {
            if (!Top) Top = true, TopC = LineC;
            if (!Bottom) Bottom = true, BottomC = LineC;
        }
    }
    const size_t Col = size_t(XlsCol - FXlsStartCol);
    auto Entry = [&](size_t i) -> TExportState::TCarry& {
        if (i >= St.Carry.size()) St.Carry.resize(i + 1);
        return St.Carry[i];
    };
    if (Top) Fmt.Borders.Top = {fbs_Thin, TopC};
    else if (Entry(Col).Bottom) Fmt.Borders.Top = {fbs_Thin, Entry(Col).BottomColor};
    if (Left) Fmt.Borders.Left = {fbs_Thin, LeftC};
    else if (Entry(Col + size_t(Span)).Right) Fmt.Borders.Left = {fbs_Thin, Entry(Col + size_t(Span)).RightColor};
    for (size_t i = Col; i <= Col + size_t(Span); ++i) {
        Entry(i).Bottom = Bottom;
        Entry(i).BottomColor = BottomC;
    }
    if (Bottom) Fmt.Borders.Bottom = {fbs_Thin, BottomC};
    Entry(Col + size_t(Span) + 1).Right = Right;
    Entry(Col + size_t(Span) + 1).RightColor = RightC;
    if (Right) Fmt.Borders.Right = {fbs_Thin, RightC};
}

void TKivGridExcelIO::ExportCellPicture(TExcelFile& Reader, TKivStringGrid& Grid, TGraphic& Graphic,
                                        const TCellGraphic& CG, int GridRow, int GridCol, int XlsCol, int XlsRow) {
    // 1. PNG stays PNG, anything else becomes JPEG.
    TMemoryStream Data;
    TXlsImgTypes Type = xli_Jpeg;
    if (auto* Png = dynamic_cast<TPngImage*>(&Graphic)) {
        Png->SaveToStream(Data);
        Type = xli_Png;
    } else if (auto* Jpg = dynamic_cast<TJPEGImage*>(&Graphic)) {
        Jpg->SaveToStream(Data);
    } else {
        TBitmap B;
        B.SetSize(Graphic.Width(), Graphic.Height());
        B.Canvas()->Draw(0, 0, &Graphic);
        TJPEGImage J;
        J.Assign(&B);
        J.SaveToStream(Data);
    }
    ByteArray Bytes(size_t(Data.Size()));
    Data.Seek(0, soBeginning);
    if (!Bytes.empty()) Data.Read(Bytes.data(), int(Bytes.size()));

    // 2-3. Size, and the offset inside the cell by the picture's alignment.
    const TPoint Cell = Grid.CellSize(GridCol, GridRow);
    TPoint Size = Grid.CalcPrintGraphicSize(GridCol, GridRow, Grid.ColWidths(GridCol), Grid.RowHeights(GridRow), 1.0);
    if (Size.X <= 0 || Size.Y <= 0) Size = TPoint(Graphic.Width(), Graphic.Height());
    const int PW = Size.X, PH = Size.Y;
    auto Offset = [](int CellSide, int Side, bool Far, bool Centre) {
        if (Far) return std::max(CellSide - Side, 0);
        if (Centre) return Side < CellSide ? (CellSide - Side) / 2 : 1;
        return 1;
    };
    const int DX = Offset(Cell.X, PW, CG.CellHAlign == haRight, CG.CellHAlign == haCenter);
    const int DY = Offset(Cell.Y, PH, CG.CellVAlign == vaBottom, CG.CellVAlign == vaCenter);
    TImageProperties Anchor;
    CalcImageAnchor(&Reader, XlsRow, XlsCol, DY, DX, PH, PW, Anchor);
    Reader.AddImage(Bytes, Type, Anchor, at_MoveAndDontResize);
}
