// The page engine's drawing: measuring a cell in print units, drawing a row of cells with their
// backgrounds, texts, graphics and borders, the header and footer with title, date, time and
// page number, and the borders of a finished page. Coordinates are 0.1 mm with y growing upwards.
#include <algorithm>
#include <cmath>
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "grid/exchange/KivGridPrint.h"
#include "host/rtl/DateFormat.h"

namespace {
int RoundEven(double V) { return int(std::nearbyint(V)); }

std::vector<String> SplitLines(const String& Text) {
    std::vector<String> Lines;
    size_t P = 0;
    while (true) {
        size_t E = P;
        while (E < Text.size() && Text[E] != u'\r' && Text[E] != u'\n') ++E;
        Lines.push_back(Text.substr(P, E - P));
        if (E >= Text.size()) break;
        P = E + ((Text[E] == u'\r' && E + 1 < Text.size() && Text[E + 1] == u'\n') ? 2 : 1);
    }
    return Lines;
}

// Word-wrapped lines of Text in Width print units (breaking at blanks, a word wider than the
// line broken where it must).
std::vector<String> WrapLines(TCanvas* C, const String& Text, int Width) {
    std::vector<String> Out;
    for (const String& Para : SplitLines(Text)) {
        String Line;
        size_t P = 0;
        if (Para.empty()) {
            Out.push_back(String());
            continue;
        }
        while (P < Para.size()) {
            size_t E = P;
            while (E < Para.size() && Para[E] != u' ') ++E;
            const String Word = Para.substr(P, E - P);
            const String Try = Line.empty() ? Word : Line + u" " + Word;
            if (Line.empty() || std::abs(C->TextWidth(Try)) <= Width) {
                Line = Try;
            } else {
                Out.push_back(Line);
                Line = Word;
            }
            while (std::abs(C->TextWidth(Line)) > Width && Line.size() > 1) {
                size_t Fit = Line.size() - 1;
                while (Fit > 1 && std::abs(C->TextWidth(Line.substr(0, Fit))) > Width) --Fit;
                Out.push_back(Line.substr(0, Fit));
                Line = Line.substr(Fit);
            }
            P = E < Para.size() ? E + 1 : E;
        }
        Out.push_back(Line);
    }
    return Out;
}

String JoinWithSpace(const String& A, const String& B) {
    if (A.empty()) return B;
    if (B.empty()) return A;
    return A + u" " + B;
}
}  // namespace

int TKivStringGrid::MapFontHeight(int PointSize) const {
    return -int(std::trunc(double(PointSize * 254) / 72.0 * Fontscalefactor));
}

int TKivStringGrid::MapFontSize(int Height) { return int(std::trunc(Height * 72.0 / 254.0)); }

void TKivStringGrid::PrintGetPageNum(int PageNum, int PageColNum, String& PageNumString) {
    if (OnPrintGetPageNum) OnPrintGetPageNum(this, PageNum, PageColNum, PageNumString);
}

// ---- cells

String TGridPrintEngine::CellPrintText(int ACol, int ARow, int& Kind) {
    Kind = 0;
    if (G.IsDataGraphicCell(ACol, ARow)) return String();
    String S = G.MaskedForDisplay(G.DisplToRealCol(ACol), ARow, G.GetFormattedCell(ACol, ARow));
    switch (CellTextKind(S, G.EnableHTML)) {
    case 1: Kind = 1; return S;
    case 2: Kind = 2; return S;
    case 3: S = G.GetCellValue(ACol, ARow); break;
    default: break;
    }
    if (G.URLShow && !G.URLFull && IsURLText(S)) StripURLProtocol(S);
    return S;
}

void TGridPrintEngine::CellPrintLook(int ACol, int ARow, TFont* Font, TBrush* Brush, TColor& ColorTo, TAlignment& HA,
                                     TVAlignment& VA, bool& WW) {
    TGridDrawState State;
    TColor Mirror = clNone, MirrorTo = clNone;
    TCellGradientDirection GD = GradientVertical;
    bool CellWW = G.WordWrap();
    G.GetVisualProperties(ACol, ARow, State, true, false, true, Brush, ColorTo, Mirror, MirrorTo, Font, HA, VA, CellWW,
                          GD);
    if (!PS->UseDisplayFont) {
        const bool Fixed = ACol < G.FixedCols() || ARow < G.FixedRows();
        TFont* P = Fixed ? PS->FixedFont() : PS->Font();
        Font->SetName(P->Name());
        Font->SetSize(P->Size());
        if (Font->Color() == G.Font()->Color() || Font->Color() == G.FixedFont()->Color()) Font->SetColor(P->Color());
    }
    G.GetCellPrintColor(G.DisplToRealCol(ACol), ARow, State, Brush, Font);
    WW = G.WordWrap();
    G.QueryWordWrap(ACol, ARow, WW);
    const int Size = Font->Size();
    Font->SetHeight(G.MapFontHeight(Size));
    if (ColorTo == clNone) ColorTo = Brush->Color();
}

TPoint TGridPrintEngine::CalcPrintCellSize(int ACol, int ARow) {
    int Kind = 0;
    String Text = CellPrintText(ACol, ARow, Kind);
    TBrush Brush;
    TColor ColorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = false;
    CellPrintLook(ACol, ARow, C->Font(), &Brush, ColorTo, HA, VA, WW);
    TPoint Graphic(0, 0);
    if (PS->PrintGraphics) {
        const TPoint S = G.GetCellGraphicSize(ACol, ARow);
        Graphic = TPoint(RoundEven(S.X * PixelToPrint), RoundEven(S.Y * PixelToPrint));
    }
    int Angle = 0;
    const bool Rotated = Kind == 0 && G.IsRotated(G.DisplToRealCol(ACol), ARow, Angle);
    if (Text.empty()) Text = u"gh", Kind = 0;
    TPoint Size;
    const int LineH = std::abs(C->TextHeight(u"gh"));
    if (Kind == 1) {
        const int Width = std::max(1, G.MaxWidths[size_t(ACol)]);
        Size = PrintMarkup(Text, TRect(0, 0, Width, -65535), VA, WW, false);
        Size.X += Graphic.X;
    } else if (Kind == 2) {
        const bool Wrap = WW && PS->NoAutoSize && !G.IsXMergedCell(ACol, ARow);
        Size = PrintRichText(Text, TRect(), HA, VA, Wrap ? std::max(1, G.MaxWidths[size_t(ACol)] - 2 * HalfG) : 0, false);
        Size.X += Graphic.X;
    } else if (WW && PS->NoAutoSize && !Rotated) {
        const int Width = G.IsXMergedCell(ACol, ARow) ? 65535 : std::max(1, G.MaxWidths[size_t(ACol)]);
        Size = TPoint(Width, LineH * int(WrapLines(C, Text, Width).size()));
    } else {
        int Widest = 0;
        const std::vector<String> Lines = SplitLines(Text);
        for (const String& Line : Lines) Widest = std::max(Widest, std::abs(C->TextWidth(Line)) + Graphic.X);
        Size = TPoint(Widest, LineH * int(Lines.size()));
        if (Rotated) {
            const double A = Angle * M_PI / 180.0;
            const int W0 = Size.X, H0 = Size.Y;
            Size.X = std::abs(RoundEven(std::cos(A) * W0)) + std::abs(RoundEven(std::sin(A) * H0));
            Size.Y = std::abs(RoundEven(std::sin(A) * Widest)) + std::abs(RoundEven(std::cos(A) * H0));
        }
    }
    Size.X = std::max(Size.X, Graphic.X);
    Size.Y = std::max(Size.Y, Graphic.Y);
    if (G.OnCustomCellSize) G.OnCustomCellSize(&G, C, G.DisplToRealCol(ACol), ARow, Size, true);
    return Size;
}

int TGridPrintEngine::PrintPageCells(int AY, int FromCol, int ToCol, int ARow) {
    G.Fontscalefactor = FitScale;
    const int RowH = 2 * LineGap + CalcPrintRowHeight(ARow) + PS->RowSpacing;
    if (PageDrawn() && FromCol <= ToCol) {
        for (int c = FromCol; c <= ToCol; ++c)
            if (IsColPrinted(c)) PrintCell(AY, c, ARow, RowH, FromCol);
    }
    G.Fontscalefactor = 1.0;
    return RowH;
}

void TGridPrintEngine::PrintCell(int AY, int c, int ARow, int RowH, int FromCol) {
    const TPoint Ext = G.CellExt(c, ARow);
    int CW = 0;
    for (int i = 0; i <= Ext.X && size_t(c + i) < G.MaxWidths.size(); ++i) CW += G.MaxWidths[size_t(c + i)] + ColSpacing;
    int CH = RowH;
    for (int r = ARow + 1; r <= ARow + Ext.Y && r < G.RowCount(); ++r) CH += 2 * LineGap + CalcPrintRowHeight(r) + PS->RowSpacing;
    // CalcPrintRowHeight caches one row; the row being drawn is asked again by the next cell.
    const int X0 = G.Indents[size_t(c)];
    TRect Box(X0, AY, X0 + CW, AY - CH);
    const int PageRight = G.Indents[size_t(L) + 1];
    if (Box.Right > W) Box.Right = std::max(Box.Left, std::min(Box.Right, PageRight));

    // Border bits and pen.
    int Bits = 0;
    switch (PS->Borders) {
    case pbSingle: case pbDouble: Bits = 15; break;
    case pbHorizontal: case pbAroundHorizontal: Bits = 9; break;
    case pbVertical: case pbAroundVertical: Bits = 6; break;
    default: Bits = 0; break;
    }
    TPen Pen;
    Pen.SetWidth(1);
    Pen.SetColor(PS->BorderColor);
    TCellBorders Borders;
    if (Bits & 1) Borders.Include(cbTop);
    if (Bits & 2) Borders.Include(cbLeft);
    if (Bits & 4) Borders.Include(cbRight);
    if (Bits & 8) Borders.Include(cbBottom);
    G.GetCellPrintBorder(G.DisplToRealCol(c), ARow, &Pen, Borders);

    if (G.IsBaseCell(c, ARow)) {
        TBrush Brush;
        TColor ColorTo = clNone;
        TAlignment HA = taLeftJustify;
        TVAlignment VA = vtaTop;
        bool WW = false;
        CellPrintLook(c, ARow, C->Font(), &Brush, ColorTo, HA, VA, WW);
        SetTextColor(C->Handle(), ColorToRGB(C->Font()->Color()));
        // Background, kept off the lines that are drawn.
        const int PW = Pen.Width();
        TRect Back = Box;
        if (!Borders.Contains(cbLeft)) Back.Left += 2 * PW;
        if (!Borders.Contains(cbTop)) Back.Top -= 2 * PW;
        // White needs no paint on paper.
        const bool Plain = ColorToRGB(ColorTo) == ColorToRGB(Brush.Color());
        if (Brush.Color() != clNone && !(Plain && ColorToRGB(Brush.Color()) == TColor(0xFFFFFF))) {
            C->Brush()->SetStyle(bsSolid);
            if (Plain) {
                C->Brush()->SetColor(Brush.Color());
                C->FillRect(Back);
            } else {
                GradientFillRect(C, ColorTo, Brush.Color(), false, Back, 64);
            }
        }
        TRect TextBox = Box;
        if (PS->PrintGraphics)
            if (TCellGraphic* Graphic = G.GetCellGraphic(G.DisplToRealCol(c), ARow))
                PrintCellGraphic(Graphic, c, ARow, Box, TextBox, Brush.Color());
        if (TextBox.Right > TextBox.Left && TextBox.Top > TextBox.Bottom)
            PrintCellText(c, ARow, AY, RowH, Box, TextBox, Ext, HA, VA, WW);
        C->Brush()->SetStyle(bsSolid);
        if (G.OnCustomCellDraw) PrintCustomCellDraw(c, ARow, TRect(Box.Left, AY, Box.Right, AY - RowH));
    }

    // Borders of every printed cell.
    if (!Borders.Empty()) {
        const int PenW = FPass == gpPrint ? std::max(1, RoundEven(Pen.Width() * PixelToPrint)) : Pen.Width();
        C->Pen()->SetColor(Pen.Color());
        C->Pen()->SetStyle(Pen.Style());
        C->Pen()->SetWidth(PenW);
        const TPoint Span = G.CellSpan(c, ARow);
        if (!G.IsBaseCell(c, ARow)) {
            if (Ext.X > 0) Borders = Borders - TCellBorders{cbLeft, cbRight};
            if (Ext.Y > 0) Borders = Borders - TCellBorders{cbTop, cbBottom};
            if (Span.Y != 0 && Ext.Y == 0) Borders.Exclude(cbTop);
            if (Span.X != 0 && Ext.X == 0) Borders.Exclude(cbLeft);
        }
        if (Box.Bottom < B + PS->FooterSize) {
            Box.Bottom = AY - RowH;
            Borders.Exclude(cbBottom);
        }
        const int LX = c > FromCol ? Box.Left - PenW : Box.Left;
        if (Borders.Contains(cbLeft)) { C->MoveTo(LX, Box.Top); C->LineTo(LX, Box.Bottom); }
        if (Borders.Contains(cbRight)) { C->MoveTo(Box.Right, Box.Top); C->LineTo(Box.Right, Box.Bottom); }
        if (Borders.Contains(cbTop)) { C->MoveTo(Box.Left, Box.Top); C->LineTo(Box.Right, Box.Top); }
        if (Borders.Contains(cbBottom)) { C->MoveTo(Box.Left, Box.Bottom); C->LineTo(Box.Right, Box.Bottom); }
        C->Pen()->SetColor(clBlack);
        C->Pen()->SetStyle(PS->BorderStyle);
        C->Pen()->SetWidth(PS->Borders == pbDouble ? 10 : 2);
    }
}

void TGridPrintEngine::PrintCustomCellDraw(int c, int ARow, const TRect& Box) {
    // The handler draws in the canvas's device units, with the print font at its point size.
    HDC DC = C->Handle();
    POINT P[2] = {{Box.Left, Box.Top}, {Box.Right, Box.Bottom}};
    LPtoDP(DC, P, 2);
    const TRect Device(std::min(P[0].X, P[1].X), std::min(P[0].Y, P[1].Y), std::max(P[0].X, P[1].X),
                       std::max(P[0].Y, P[1].Y));
    const int Dpi = DeviceDpi();
    TFont Saved;
    Saved.Assign(C->Font());
    const int Level = SaveDC(DC);
    SetMapMode(DC, MM_TEXT);
    SetViewportOrgEx(DC, 0, 0, nullptr);
    SetWindowOrgEx(DC, 0, 0, nullptr);
    C->Font()->SetPixelsPerInch(Dpi);
    C->Font()->SetSize(PS->Font()->Size());
    auto Restore = [&] {
        RestoreDC(DC, Level);
        C->Font()->Assign(&Saved);
    };
    try {
        TGridDrawState State;
        G.OnCustomCellDraw(&G, C, G.DisplToRealCol(c), ARow, State, Device, true);
    } catch (...) {
        Restore();
        throw;
    }
    Restore();
}

void TGridPrintEngine::PrintCellText(int c, int ARow, int AY, int RowH, const TRect& Box, const TRect& TextBox,
                                     const TPoint& Ext, TAlignment HA, TVAlignment VA, bool WW) {
    (void)Box;
    int Kind = 0;
    const String Text = CellPrintText(c, ARow, Kind);
    if (Text.empty()) return;
    C->Brush()->SetStyle(bsClear);
    const int PageRight = G.Indents[size_t(L) + 1];
    const TRect Clip(TextBox.Left, TextBox.Top, std::min(TextBox.Right, std::max(TextBox.Left, PageRight)), TextBox.Bottom);
    if (Kind == 1) {
        PrintMarkup(Text, Clip, VA, WW, true);
        return;
    }
    if (Kind == 2) {
        PrintRichText(Text, Clip, HA, VA, WW && PS->NoAutoSize ? std::max(1, Clip.Right - Clip.Left - 2 * HalfG) : 0, true);
        return;
    }
    std::vector<String> Lines = SplitLines(Text);
    int Angle = 0;
    if (G.IsRotated(G.DisplToRealCol(c), ARow, Angle)) {
        PrintRotatedText(Lines, Clip, Clip, Angle, HA, VA);
        return;
    }
    if (G.EnhTextSize && PS->NoAutoSize && Lines.size() == 1) {
        PrintEllipsisText(Lines.front(), Clip, HA);
        return;
    }
    const int LineH = std::abs(C->TextHeight(u"gh"));
    if (WW && PS->NoAutoSize) Lines = WrapLines(C, Text, std::max(1, TextBox.Right - TextBox.Left - 2 * HalfG));
    const int TextH = LineH * int(Lines.size());
    const int Avail = TextBox.Top - TextBox.Bottom - 2 * LineGap;
    int TY = TextBox.Top - LineGap;
    if (Ext.Y == 0) {
        if (VA == vtaCenter) TY -= std::max(0, (Avail - TextH) / 2);
        else if (VA == vtaBottom) TY -= std::max(0, Avail - TextH);
    }
    (void)AY, (void)RowH;
    for (const String& Line : Lines) {
        const int TW = std::abs(C->TextWidth(Line));
        int TX = TextBox.Left + HalfG;
        if (HA == taRightJustify) TX = TextBox.Right - HalfG - TW;
        else if (HA == taCenter) TX = TextBox.Left + (TextBox.Right - TextBox.Left - TW) / 2;
        C->TextRect(Clip, TX, TY, Line);
        TY -= LineH;
    }
}

// ---- header, footer, page number, borders

String TGridPrintEngine::PrintPageNumberText() {
    String S;
    if (SeveralColPages) {
        S = IntToStr(RowPageNr + 1) + u"-" + IntToStr(ColPageNr);
        G.PrintGetPageNum(RowPageNr + 1, ColPageNr, S);
    } else {
        S = IntToStr(M + PS->PageNumberOffset + 1);
        if (!PS->PageNumSep.empty() && FTotal > 1) S += PS->PageNumSep + IntToStr(FTotal + PS->MaxPagesOffset);
        G.PrintGetPageNum(M + 1, ColPageNr, S);
    }
    return S;
}

int TGridPrintEngine::MarkupTitleHeight() {
    TStringList* TL = PS->TitleLines();
    if (!PS->TitleText.empty() || TL->Count() == 0) return 0;
    const TPrintPosition T = PS->Title;
    if (T != ppTopLeft && T != ppTopRight && T != ppTopCenter) return 0;
    String Joined;
    for (int i = 0; i < TL->Count(); ++i) Joined += TL->Strings(i);
    if (CellTextKind(Joined, G.EnableHTML) != 1) return 0;
    const double Keep = G.Fontscalefactor;
    G.Fontscalefactor = FitScale;
    TFont Saved;
    Saved.Assign(C->Font());
    C->Font()->Assign(PS->HeaderFont());
    C->Font()->SetHeight(G.MapFontHeight(PS->HeaderFont()->Size()));
    const TPoint Size = PrintMarkup(Joined, TRect(PS->LeftSize, -PS->HeaderSize, W, -PS->HeaderSize - 65535), vtaTop, false, false);
    C->Font()->Assign(&Saved);
    G.Fontscalefactor = Keep;
    // The height in screen pixels at 96 per inch, as the page layout reserves it.
    return RoundEven(Size.Y * 96.0 / 254.0);
}

int TGridPrintEngine::PrintPageFrame() {
    // The layout reserves the title's room on every page, drawn or not, so that page breaks do
    // not depend on which pages are drawn.
    if (!PageDrawn()) return MarkupTitleHeight();
    G.Fontscalefactor = FitScale;
    String Texts[7];
    auto Add = [&](TPrintPosition P, const String& Item) {
        if (P == ppNone) return;
        String& T = Texts[P];
        if (P == ppTopLeft || P == ppBottomLeft) T = Item + u" " + T;
        else T = T + u" " + Item;
    };
    Add(PS->Time, FormatDateTime(u"hh:nn", Now()));
    Add(PS->Date, FormatDateTime(PS->DateFormat, Now()));
    Add(PS->PageNr, PS->PagePrefix + u" " + PrintPageNumberText() + u" " + PS->PageSuffix);
    TStringList* TL = PS->TitleLines();
    // Title lines written in markup form one markup title, drawn by the markup renderer below.
    String MarkupTitle;
    if (PS->TitleText.empty() && TL->Count() > 0) {
        String Joined;
        for (int i = 0; i < TL->Count(); ++i) Joined += TL->Strings(i);
        if (CellTextKind(Joined, G.EnableHTML) == 1) MarkupTitle = Joined;
    }
    if (PS->Title != ppNone && MarkupTitle.empty()) {
        if (!PS->TitleText.empty()) Add(PS->Title, PS->TitleText);
        else if (TL->Count() > 0) {
            String& T = Texts[PS->Title];
            const String First = StripMarkup(TL->Strings(0));
            T = PS->Title == ppTopLeft || PS->Title == ppBottomLeft ? JoinWithSpace(First, T) : JoinWithSpace(T, First);
        }
    }
    const TColor OldBrushColor = C->Brush()->Color();
    const TBrushStyle OldBrushStyle = C->Brush()->Style();
    C->Brush()->SetStyle(bsClear);
    auto Place = [&](TPrintPosition P, const String& Text, int AY) {
        const int TW = std::abs(C->TextWidth(Text));
        int X = PS->LeftSize;
        if (P == ppTopRight || P == ppBottomRight) X = W - TW - PS->RightSize - 20;
        else if (P == ppTopCenter || P == ppBottomCenter) X = (W - TW) / 2;
        C->TextOut(X, AY, Text);
    };
    auto DrawBlock = [&](TFont* Font, TPrintPosition P0, TPrintPosition P1, TPrintPosition P2, int AY) {
        C->Font()->Assign(Font);
        C->Font()->SetHeight(G.MapFontHeight(Font->Size()));
        SetTextColor(C->Handle(), ColorToRGB(Font->Color()));
        for (TPrintPosition P : {P0, P1, P2})
            if (!Texts[P].empty()) Place(P, Texts[P], AY);
        const TPrintPosition T = PS->Title;
        if ((T == P0 || T == P1 || T == P2) && PS->TitleText.empty() && MarkupTitle.empty() && TL->Count() > 1) {
            const int LH = std::abs(C->TextHeight(u"gh"));
            for (int i = 1; i < TL->Count(); ++i) Place(T, StripMarkup(TL->Strings(i)), AY - i * LH);
        }
    };
    DrawBlock(PS->HeaderFont(), ppTopLeft, ppTopRight, ppTopCenter, -PS->HeaderSize);
    DrawBlock(PS->FooterFont(), ppBottomLeft, ppBottomRight, ppBottomCenter, B + PS->FooterSize + LineGap + FooterLineH);
    int TitleHeight = 0;
    if (!MarkupTitle.empty()) {
        const TPrintPosition T = PS->Title;
        const bool AtTop = T == ppTopLeft || T == ppTopRight || T == ppTopCenter;
        C->Font()->Assign(AtTop ? PS->HeaderFont() : PS->FooterFont());
        C->Font()->SetSize(PS->HeaderFont()->Size());
        C->Font()->SetHeight(G.MapFontHeight(PS->HeaderFont()->Size()));
        if (AtTop) {
            const TPoint Size = PrintMarkup(MarkupTitle, TRect(PS->LeftSize, -PS->HeaderSize, W, -PS->HeaderSize - 65535), vtaTop, false, false);
            PrintMarkup(MarkupTitle, TRect(PS->LeftSize, -PS->HeaderSize, W, -PS->HeaderSize - Size.Y - LineGap), vtaTop, false, true);
            // The height in screen pixels at 96 per inch, as the page layout reserves it.
            TitleHeight = RoundEven(Size.Y * 96.0 / 254.0);
        } else {
            // The footer's room, and at least the title's own height above the page bottom.
            const TPoint Size = PrintMarkup(MarkupTitle, TRect(PS->LeftSize, B + PS->FooterSize, W, B), vtaTop, false, false);
            const int Room = std::max(PS->FooterSize, Size.Y + LineGap);
            PrintMarkup(MarkupTitle, TRect(PS->LeftSize, B + Room, W, B), vtaTop, false, true);
        }
    }
    C->Brush()->SetColor(OldBrushColor);
    C->Brush()->SetStyle(OldBrushStyle);
    G.Fontscalefactor = 1.0;
    return TitleHeight;
}

void TGridPrintEngine::PrintPageBorders(int FirstCol, int LastCol, int AY) {
    if (!PageDrawn()) return;
    const int First = RepeatCols ? 0 : FirstCol;
    const int YT = -HeaderH - PS->TitleSpacing;
    const int YB = AY + LineGap / 2;
    const int XL = G.Indents[size_t(First)], XR = G.Indents[size_t(LastCol) + 1];
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(PS->BorderStyle);
    C->Pen()->SetWidth(PS->Borders == pbDouble ? 10 : 2);
    const TPrintBorders Bd = PS->Borders;
    if (Bd == pbAround || Bd == pbAroundVertical || Bd == pbAroundHorizontal) {
        C->MoveTo(XL, YT);
        C->LineTo(XR, YT);
        C->LineTo(XR, YB);
        C->LineTo(XL, YB);
        C->LineTo(XL, YT);
    }
    if (Bd == pbDouble || Bd == pbHorizontal || Bd == pbAroundHorizontal) {
        C->MoveTo(XL, YB);
        C->LineTo(XR, YB);
    }
    if ((Bd == pbDouble || Bd == pbVertical || Bd == pbAroundVertical) && RepeatCols) {
        for (int c = 0; c < G.FixedCols(); ++c) {
            C->MoveTo(G.Indents[size_t(c)], YT);
            C->LineTo(G.Indents[size_t(c)], YB);
        }
    }
}
