// The page engine's layout: column widths, fitting to the page, column pages and row pages,
// repeated fixed rows and columns, reserved header and footer heights, page starts.
#include <algorithm>
#include <cmath>
#include "grid/exchange/KivGridPrint.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Printers.h"

namespace {
bool IsTop(TPrintPosition P) { return P == ppTopLeft || P == ppTopRight || P == ppTopCenter; }
bool IsBottom(TPrintPosition P) { return P == ppBottomLeft || P == ppBottomRight || P == ppBottomCenter; }
int RoundEven(double V) { return int(std::nearbyint(V)); }
}  // namespace

TGridPrintEngine::TGridPrintEngine(TKivStringGrid& Grid, TCanvas* Canvas, TGridPrintPass Pass, bool SelectedOnly,
                                   int TotalPages, TPrinter* Printer)
    : G(Grid), C(Canvas), FPass(Pass), FSelectedOnly(SelectedOnly), FTotal(TotalPages), FPrinter(Printer),
      PS(Grid.PrintSettings()) {
    // The canvas's objects come back as they were, also when a handler or the canvas raises.
    FSavedFont = std::make_unique<TFont>();
    FSavedFont->Assign(C->Font());
    FSavedPen = std::make_unique<TPen>();
    FSavedPen->Assign(C->Pen());
    FSavedBrush = std::make_unique<TBrush>();
    FSavedBrush->Assign(C->Brush());
}

TGridPrintEngine::~TGridPrintEngine() {
    G.Fontscalefactor = 1.0;
    C->Font()->Assign(FSavedFont.get());
    C->Pen()->Assign(FSavedPen.get());
    C->Brush()->Assign(FSavedBrush.get());
}

bool TGridPrintEngine::PageDrawn() const {
    return Drawing() && M + 1 >= G.FPrintPageFrom && M + 1 <= G.FPrintPageTo;
}

bool TGridPrintEngine::IsRowPrinted(int ARow) {
    if (!FSelectedOnly) return true;
    TMouseActions* MA = G.MouseActions();
    if (ARow < G.FixedRows() && PS->FixedCellsAlways) return true;
    if (MA->DisjunctRowSelect) return G.GetRowSelect(MA->RowSelectPersistent ? G.DisplToRealRow(ARow) : ARow);
    const TGridRect S = G.Selection();
    return ARow >= S.Top && ARow <= S.Bottom;
}

bool TGridPrintEngine::IsColPrinted(int ACol) {
    if (!FSelectedOnly) return true;
    TMouseActions* MA = G.MouseActions();
    if (MA->DisjunctRowSelect) return true;
    if (ACol < G.FixedCols() && PS->FixedCellsAlways) return true;
    if (MA->DisjunctColSelect) return G.GetColSelect(ACol);
    const TGridRect S = G.Selection();
    return ACol >= S.Left && ACol <= S.Right;
}

int TGridPrintEngine::FontLineHeight(TFont* Font) {
    C->Font()->Assign(Font);
    C->Font()->SetHeight(G.MapFontHeight(Font->Size()));
    return std::abs(C->TextHeight(u"gh"));
}

void TGridPrintEngine::SetupFonts() {
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(PS->BorderStyle);
    C->Pen()->SetWidth(PS->Borders == pbDouble ? 10 : 2);
    HeaderLineH = FontLineHeight(PS->HeaderFont());
    FooterLineH = FontLineHeight(PS->FooterFont());
    TFont* CellFont = PS->UseDisplayFont ? G.Font() : PS->Font();
    LineGap = FontLineHeight(CellFont) / 8;
    HalfG = std::abs(C->TextWidth(u"g")) / 2;
}

void TGridPrintEngine::CalcPrintColWidths() {
    for (int c = Left; c <= Right; ++c) G.MaxWidths[size_t(c)] = 0;
    if (PS->NoAutoSize) {
        for (int c = Left; c <= Right; ++c)
            if (IsColPrinted(c)) G.MaxWidths[size_t(c)] = RoundEven(G.ColWidths(c) * PixelToPrint);
        return;
    }
    const int FixedRows = G.FixedRows();
    int r = 0;
    while (r <= Bottom || (PS->RepeatFixedRows && r < FixedRows)) {
        const bool Inside = r >= Top && r <= Bottom;
        if (!Inside && !(PS->RepeatFixedRows && r < FixedRows)) {
            if (r < Top) r = Top;
            else break;
            continue;
        }
        for (int c = Left; c <= Right; ++c) {
            if (!IsColPrinted(c) || G.IsXMergedCell(c, r)) continue;
            const int Wc = PS->UseFixedWidth ? PS->FixedWidth : CalcPrintCellSize(c, r).X;
            G.MaxWidths[size_t(c)] = std::max(G.MaxWidths[size_t(c)], Wc);
        }
        ++r;
    }
}

void TGridPrintEngine::FitToPage() {
    int TotalW = 0;
    for (int c = Left; c <= Right; ++c)
        if (IsColPrinted(c)) TotalW += G.MaxWidths[size_t(c)] + ColSpacing;
    if (PS->FitToPage != fpNever) {
        const int SpacingW = (Right - Left + 1) * ColSpacing;
        if (TotalW != SpacingW) FitScale = double(W - PS->RightSize - PS->LeftSize - SpacingW) / double(TotalW - SpacingW);
        switch (PS->FitToPage) {
        case fpShrink: if (FitScale > 1) FitScale = 1.0; break;
        case fpGrow: if (FitScale < 1) FitScale = 1.0; break;
        case fpCustom:
            if (FitScale != 1.0) {
                bool Allow = true;
                if (G.OnFitToPage) G.OnFitToPage(&G, FitScale, Allow);
                if (!Allow) FitScale = 1.0;
            }
            break;
        default: break;
        }
        if (FitScale <= 0) FitScale = 1.0;   // a page narrower than its margins and spacing
        if (FitScale != 1.0)
            for (int c = Left; c <= Right; ++c)
                G.MaxWidths[size_t(c)] = int(std::trunc(G.MaxWidths[size_t(c)] * FitScale));
    }
    if (G.OnPrintSetColumnWidth)
        for (int c = Left; c <= Right; ++c) G.OnPrintSetColumnWidth(&G, c, G.MaxWidths[size_t(c)]);
}

void TGridPrintEngine::CalcReservedHeights(bool AtColumnPageStart) {
    const int Lines = PS->TitleLines()->Count();
    const bool AnyTop = IsTop(PS->Time) || IsTop(PS->Date) || IsTop(PS->PageNr) || IsTop(PS->Title);
    const bool AnyBottom = IsBottom(PS->Time) || IsBottom(PS->Date) || IsBottom(PS->PageNr) || IsBottom(PS->Title);
    int MarkupTitle = 0;
    // Measured only: the page's first row draws the frame.
    if (AtColumnPageStart) MarkupTitle = MarkupTitleHeight();
    if (AnyTop) {
        HeaderH = LineGap + HeaderLineH + PS->HeaderSize;
        if (MarkupTitle > 0) HeaderH += MarkupTitle + PS->HeaderSize;
        else if (Lines > 0 && IsTop(PS->Title)) HeaderH += (Lines - 1) * HeaderLineH;
    } else {
        HeaderH = PS->HeaderSize;
    }
    if (AnyBottom) {
        FooterH = 2 * LineGap + 2 * FooterLineH + PS->FooterSize;
        if (Lines > 0 && IsBottom(PS->Title)) FooterH += (Lines - 1) * FooterLineH;
    } else {
        FooterH = LineGap + FooterLineH + PS->FooterSize;
    }
}

int TGridPrintEngine::CalcPrintRowHeight(int ARow) {
    if (ARow == CachedRow) return CachedHeight;
    int H = 0;
    if (ARow < 0 || ARow >= G.RowCount()) {
        H = 0;
    } else if (PS->NoAutoSizeRow) {
        H = RoundEven(G.RowHeights(ARow) * PixelToPrint) - 4;
    } else if (PS->UseFixedHeight) {
        H = PS->FixedHeight;
    } else {
        // Measured while a row is being drawn too: the factor goes back to what it was.
        const double Keep = G.Fontscalefactor;
        G.Fontscalefactor = FitScale;
        int Last = 0;
        for (int c = Left; c <= Right; ++c) {
            if (G.IsYMergedCell(c, ARow)) continue;
            Last = CalcPrintCellSize(c, ARow).Y;
            H = std::max(H, Last);
        }
        if (H == 0) H = Last;
        G.Fontscalefactor = Keep;
        H += H / 8;
        if (G.OnPrintSetRowHeight) G.OnPrintSetRowHeight(&G, ARow, H);
    }
    CachedRow = ARow;
    CachedHeight = H;
    return H;
}

void TGridPrintEngine::PrintNextPage() {
    const int Next = M + 2;
    if (Next < G.FPrintPageFrom || Next > G.FPrintPageTo) return;
    if (FPass == gpPrint && FPrinter && M + 1 >= G.FPrintPageFrom) FPrinter->NewPage();
    SetMapMode(C->Handle(), MM_LOMETRIC);
    if (Drawing() && G.OnPrintPage) G.OnPrintPage(&G, C, Next, W, B);
}

int TGridPrintEngine::PrintRowWithFixed(int AY, int ARow) {
    if (RepeatCols) PrintPageCells(AY, 0, G.FixedCols() - 1, ARow);
    return PrintPageCells(AY, K, L, ARow);
}

void TGridPrintEngine::RowsOfColumnPage() {
    Y = 0;
    R = Top;
    N = 0;
    DataRowsOnPage = 0;
    const bool AllRows = !(Top > G.FixedRows() || Bottom < G.RowCount() - G.FixedFooters() - 1);
    while (R <= Bottom && !Cancel) {
        G.ExportNotification(AllRows ? esExportNewRow : esExportSelRow, R);
        if (N == 0) {
            Y = -HeaderH;
            const int T = PrintPageFrame();
            Y -= PS->TitleSpacing + T;
        }
        if (N == 0 && R > 0 && PS->RepeatFixedRows && G.FixedRows() > 0 && (M > 0 || Top >= G.FixedRows())) {
            for (int fr = 0; fr < G.FixedRows() && fr < G.RowCount(); ++fr) Y -= PrintRowWithFixed(Y, fr);
            ++N;
        }
        if (IsRowPrinted(R)) {
            const int H = CalcPrintRowHeight(R);
            // A row taller than an empty page is printed cut at the footer rather than pushed on
            // from page to page for ever.
            if (B + FooterH < Y - H || DataRowsOnPage == 0) {
                Y -= PrintRowWithFixed(Y, R);
                ++R;
                ++DataRowsOnPage;
            }
        } else {
            ++R;
        }
        ++N;
        bool NewPage = false;
        if (G.OnPrintNewPage) G.OnPrintNewPage(&G, R, NewPage);
        int NextR = R;
        while (NextR <= Bottom && !IsRowPrinted(NextR)) ++NextR;
        const int NextH = NextR <= Bottom ? CalcPrintRowHeight(NextR) : 0;
        // The complement of the fit test above: a row ending exactly on the footer's edge
        // neither fits nor breaks the page otherwise, and the loop would never end.
        const bool Full = !(B + FooterH < Y - NextH);
        if (Drawing() && (Full || R > Bottom || NewPage)) {
            if (G.OnPrintPageDone) G.OnPrintPageDone(&G, C, R, Y, M + 1, W, B);
            if (G.OnPrintCancel) G.OnPrintCancel(&G, M + 1, Cancel);
        }
        if (!Cancel && NextR <= Bottom && (Full || NewPage)) {
            PrintPageBorders(K, L, Y);
            N = 0;
            DataRowsOnPage = 0;
            LastBreakRow = R;
            PrintNextPage();
            if (G.FastPrint && G.FPrintPageTo < M + 1) R = Bottom + 1;
            ++M;
            ++RowPageNr;
            CalcReservedHeights(false);
        }
    }
}

void TGridPrintEngine::ColumnPage() {
    ++ColPageNr;
    RowPageNr = 0;
    const int StartCol = L;
    const int FixedCols = G.FixedCols();
    RepeatCols = FixedCols >= 1 && PS->RepeatFixedCols && !(L <= Left && Left <= FixedCols);
    RepeatCols = RepeatCols && L >= FixedCols;
    int FixedW = 0;
    if (RepeatCols)
        for (int c = 0; c < FixedCols; ++c) FixedW += G.MaxWidths[size_t(c)] + ColSpacing;
    // Greedy fit; a page always takes at least its first column, even when that one is wider
    // than the page (it is cut at the page's edge).
    const int Limit = W - PS->RightSize;
    int Used = FixedW;
    while (Used <= Limit && L <= Right) {
        Used += IsColPrinted(L) ? G.MaxWidths[size_t(L)] + ColSpacing : 0;
        if (Used <= Limit) ++L;
    }
    if (Used > Limit) {
        Used -= IsColPrinted(L) ? G.MaxWidths[size_t(L)] + ColSpacing : 0;
        --L;
    }
    if (L < StartCol) {
        L = StartCol;
        Used = FixedW + G.MaxWidths[size_t(L)] + ColSpacing;
    }
    L = std::min(L, Right);
    if (L < Right) SeveralColPages = true;
    G.PrintPageWidth = Used;
    G.PrintColStart = K;
    G.PrintColEnd = L;
    auto& I = G.Indents;
    I[size_t(K)] = PS->Centered ? 0 : PS->LeftSize;
    I[0] = I[size_t(K)];
    for (int c = K; c <= L; ++c)
        I[size_t(c) + 1] = I[size_t(c)] + (IsColPrinted(c) ? G.MaxWidths[size_t(c)] + ColSpacing : 0);
    if (RepeatCols)
        for (int c = 1; c <= FixedCols; ++c) I[size_t(c)] = I[size_t(c) - 1] + G.MaxWidths[size_t(c) - 1] + ColSpacing;
    if (PS->Centered && Used < W) {
        const int Offset = (W - Used) / 2;
        for (int c = K; c <= L + 1; ++c) I[size_t(c)] += Offset;
        if (RepeatCols)
            for (int c = 0; c <= FixedCols; ++c) I[size_t(c)] += Offset;
    }
    for (int c = K; c <= L + 1; ++c) I[size_t(c)] += FixedW;
    CalcReservedHeights(true);
    if (Drawing() && G.OnPrintPage) G.OnPrintPage(&G, C, M + 1, W, B);
    RowsOfColumnPage();
    if (LastBreakRow != R) PrintPageBorders(K, L, Y);
    K = L = L + 1;
    if (L <= Right && !Cancel) PrintNextPage();
    ++M;
}

int TGridPrintEngine::Run() {
    G.Fontscalefactor = 1.0;
    if (Screen && Screen->PixelsPerInch() > 0) PixelToPrint = 254.0 / Screen->PixelsPerInch();
    const TGridRect& PR = G.FPrintRect;
    Left = std::max(0, PR.Left);
    Top = std::max(0, PR.Top);
    Right = std::min(PR.Right, G.ColCount() - 1);
    Bottom = std::min(PR.Bottom, G.RowCount() - 1);
    if (Right < Left || Bottom < Top) return 0;
    const size_t Cols = size_t(std::max(G.ColCount(), Right + 1)) + 2;
    G.MaxWidths.assign(Cols, 0);
    G.Indents.assign(Cols, 0);
    ColSpacing = PS->UseFixedWidth ? 0 : PS->ColumnSpacing + 20;
    SetupFonts();
    HDC DC = C->Handle();
    switch (FPass) {
    case gpPreview:
    case gpPreviewCount: {
        POINT P[2] = {{G.PrevRect.Left, G.PrevRect.Top}, {G.PrevRect.Right, G.PrevRect.Bottom}};
        DPtoLP(DC, P, 2);
        W = P[1].X - P[0].X;
        B = P[1].Y - P[0].Y;
        break;
    }
    case gpPrint: {
        const TRect Clip = C->ClipRect();
        W = Clip.Right - Clip.Left;
        B = std::min(Clip.Top, Clip.Bottom);
        break;
    }
    case gpPrinterCount:
        W = G.PrevRect.Right - G.PrevRect.Left;
        B = -G.PrevRect.Bottom - G.PrevRect.Top;
        break;
    }
    G.PrintPageRect = TRect(0, 0, W, B);
    CalcPrintColWidths();
    FitToPage();
    if (FitScale != 1.0) {
        // Header and footer are drawn in fonts scaled with the columns: their room is too.
        G.Fontscalefactor = FitScale;
        HeaderLineH = FontLineHeight(PS->HeaderFont());
        FooterLineH = FontLineHeight(PS->FooterFont());
        G.Fontscalefactor = 1.0;
        FontLineHeight(PS->UseDisplayFont ? G.Font() : PS->Font());
    }
    K = L = Left;
    Cancel = false;
    LastBreakRow = -1;
    M = 0;
    while (L <= Right && !Cancel) ColumnPage();
    // The core's per-column print figures follow the last layout.
    for (int c = 0; c < 512 && size_t(c) + 1 < G.MaxWidths.size(); ++c) {
        G.FPrintColWidths[c] = G.MaxWidths[size_t(c)];
        G.FPrintColOffsets[c] = G.Indents[size_t(c)];
    }
    G.Fontscalefactor = 1.0;
    return M;
}
