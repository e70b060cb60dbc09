#pragma once
// The grid's page engine: lays a rectangle of cells out on pages in 0.1 mm (MM_LOMETRIC, y
// growing upwards from the page's top edge, so the page lies at y <= 0), splits it into column
// pages and row pages, repeats fixed rows and columns, and in its drawing passes draws every page
// of the wanted range with header, footer, cells and borders. One engine object lives for one
// call; the grid keeps the layout's results (column widths, indents, page rectangle).
#include <memory>
#include "grid/core/KivGrid.h"

class TPrinter;

// Moves (L, T) to the start of a line of text turned by Angle degrees (0..360) in the rectangle
// (L, T, R, B), aligned horizontally and vertically; hc, ws, hs, wc are the extents of the turned
// line (|cos a| x line height, |sin a| x width, |sin a| x line height, |cos a| x width), hc and ws
// negated where y grows upwards.
void RotatedTextQuadrant(int& L, int& T, int R, int B, TAlignment HA, TVAlignment VA, int hc, int ws, int hs, int wc,
                         int Angle);

enum TGridPrintPass : uint8_t {
    gpPreview,        // draws onto a preview canvas; the page is the display rectangle
    gpPrint,          // draws onto the printer (or a given canvas); the page is its clip box
    gpPrinterCount,   // counts the printer's pages, drawing nothing
    gpPreviewCount    // counts the preview's pages, drawing nothing
};

class TGridPrintEngine {
public:
    // Printer: the printer whose sheets the print pass starts; null when drawing onto a canvas.
    TGridPrintEngine(TKivStringGrid& Grid, TCanvas* Canvas, TGridPrintPass Pass, bool SelectedOnly, int TotalPages,
                     TPrinter* Printer);
    ~TGridPrintEngine();
    // Lays out (and in the drawing passes draws) every page; the number of pages.
    int Run();

    // The size of a cell's content in print units (display column).
    TPoint CalcPrintCellSize(int ACol, int ARow);

private:
    bool Drawing() const { return FPass == gpPreview || FPass == gpPrint; }
    bool PageDrawn() const;
    bool IsRowPrinted(int ARow);
    bool IsColPrinted(int ACol);
    void SetupFonts();
    void CalcPrintColWidths();
    void FitToPage();
    void CalcReservedHeights(bool AtColumnPageStart);
    void ColumnPage();
    void RowsOfColumnPage();
    int CalcPrintRowHeight(int ARow);
    void PrintNextPage();
    // Draws the cells FromCol..ToCol of ARow with their top at Y; the row's height.
    int PrintPageCells(int Y, int FromCol, int ToCol, int ARow);
    // Draws cells and the repeated fixed columns before them; the row's height.
    int PrintRowWithFixed(int Y, int ARow);
    void PrintCell(int Y, int c, int ARow, int RowH, int FromCol);
    // Draws a cell's graphic into Box, narrowing TextBox to what the text may use; Back is the
    // cell's colour under graphics painted as the screen paints them.
    void PrintCellGraphic(TCellGraphic* Graphic, int c, int ARow, TRect& Box, TRect& TextBox, TColor Back);
    // OnCustomCellDraw with the row's box of the cell (print units) in device units, the canvas
    // in MM_TEXT meanwhile.
    void PrintCustomCellDraw(int c, int ARow, const TRect& Box);
    // The text of a cell (already in the cell's print font) in TextBox; Box is the whole cell.
    void PrintCellText(int c, int ARow, int AY, int RowH, const TRect& Box, const TRect& TextBox, const TPoint& Ext,
                       TAlignment HA, TVAlignment VA, bool WW);
    // Markup and rich text laid out in print units; drawn into Box when Draw. Their size. Rich
    // text breaks its lines to WrapWidth when that is above 0.
    TPoint PrintMarkup(const String& S, const TRect& Box, TVAlignment VA, bool WW, bool Draw);
    TPoint PrintRichText(const String& S, const TRect& Box, TAlignment HA, TVAlignment VA, int WrapWidth, bool Draw);
    void PrintRotatedText(const std::vector<String>& Lines, const TRect& Rect, const TRect& Clip, int Angle, TAlignment HA,
                          TVAlignment VA);
    void PrintEllipsisText(const String& Line, const TRect& Box, TAlignment HA);
    // Device pixels per inch of the canvas under the print mapping.
    int DeviceDpi();
    int PrintPageFrame();
    // The height PrintPageFrame gives for a markup title at the top, drawing nothing.
    int MarkupTitleHeight();
    String PrintPageNumberText();
    void PrintPageBorders(int FirstCol, int LastCol, int Y);
    // The print font of a cell (print flag of the visual properties, print font settings and the
    // print colour event) at its mapped height; returns the text's alignment and word wrap.
    void CellPrintLook(int ACol, int ARow, TFont* Font, TBrush* Brush, TColor& ColorTo, TAlignment& HA,
                       TVAlignment& VA, bool& WW);
    // The text printed for a cell and its kind: 0 plain (a formula's value included), 1 markup,
    // 2 rich text; markup and rich text come as they are stored.
    String CellPrintText(int ACol, int ARow, int& Kind);
    int FontLineHeight(TFont* Font);

    TKivStringGrid& G;
    TCanvas* C;
    TGridPrintPass FPass;
    bool FSelectedOnly;
    int FTotal;
    TPrinter* FPrinter;
    TPrintSettings* PS;
    std::unique_ptr<TFont> FSavedFont;
    std::unique_ptr<TPen> FSavedPen;
    std::unique_ptr<TBrush> FSavedBrush;
    double PixelToPrint = 254.0 / 96.0;
    int W = 0, B = 0;
    double FitScale = 1.0;
    int ColSpacing = 0, LineGap = 0, HeaderLineH = 0, FooterLineH = 0, HalfG = 0;
    int HeaderH = 0, FooterH = 0;
    int M = 0;                    // page index, from 0
    int ColPageNr = 0;            // column page, from 1
    int RowPageNr = 0;            // row page within the column page, from 0
    int Y = 0, R = 0, N = 0;
    int DataRowsOnPage = 0;
    int K = 0, L = 0;
    bool RepeatCols = false;
    bool SeveralColPages = false;
    bool Cancel = false;
    int LastBreakRow = -1;
    int CachedRow = -1, CachedHeight = 0;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;   // the print rectangle, clipped to the grid
};
