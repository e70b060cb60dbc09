// The page engine's cell content beyond plain text: markup drawn by the markup renderer in the
// canvas's device units, rich text drawn run by run in its own fonts, turned text placed by its
// quadrant, one-line text cut with an ellipsis, and the cell graphics. Print coordinates are
// 0.1 mm with y growing upwards.
#include <algorithm>
#include <cmath>
#include <functional>
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "grid/exchange/KivGridPrint.h"
#include "host/win/RichText.h"

namespace {
int RoundEven(double V) { return int(std::nearbyint(V)); }
TColor Complement(TColor C) { return TColor(uint32_t(ColorToRGB(C)) ^ 0xFFFFFF); }

struct TMarkupOut {
    String HitHref, PlainText, FocusHref, HitTitle, ControlID, ControlValue, ControlType;
    int Width = 0, Height = 0, Anchors = 0, AnchorIndex = 0;
    TRect AnchorRect, ControlRect;
};

// Cell text holding rich text as the 7-bit bytes the rich text reader takes; characters past
// ASCII become \uN escapes instead of being cut to a byte.
std::string RtfBytesOf(const String& S) {
    std::string Out;
    Out.reserve(S.size());
    for (char16_t Ch : S) {
        if (Ch < 0x80) Out += char(Ch);
        else Out += "\\u" + std::to_string(int(int16_t(Ch))) + "?";
    }
    return Out;
}

// One run of equally formatted characters within a paragraph.
struct TRun {
    String Text;
    RichText::TFormat Format;
};
// Appends Ch in Format to Line, joining the last run when it has the same format.
void AddChar(std::vector<TRun>& Line, char16_t Ch, const RichText::TFormat& Format) {
    if (Line.empty() || !(Line.back().Format == Format)) Line.push_back({String(), Format});
    Line.back().Text += Ch;
}

// Paragraphs of runs broken into lines no wider than Limit: at blanks, and inside a word only
// when the word alone is wider. Width measures one run in its own format.
std::vector<std::vector<TRun>> WrapRuns(const std::vector<std::vector<TRun>>& Paragraphs, int Limit,
                                        const std::function<int(const TRun&)>& Width) {
    std::vector<std::vector<TRun>> Out;
    auto WidthOf = [&](const std::vector<TRun>& Runs) {
        int W = 0;
        for (const TRun& Run : Runs) W += Width(Run);
        return W;
    };
    auto Flush = [&](std::vector<TRun>& Line) {
        // Blanks where the line breaks take no room.
        while (!Line.empty() && !Line.back().Text.empty() && Line.back().Text.back() == u' ') {
            Line.back().Text.pop_back();
            if (Line.back().Text.empty()) Line.pop_back();
        }
        Out.push_back(std::move(Line));
        Line.clear();
    };
    for (const std::vector<TRun>& Para : Paragraphs) {
        // Words, each with the blanks that follow it.
        std::vector<std::vector<TRun>> Words(1);
        for (const TRun& Run : Para)
            for (size_t i = 0; i < Run.Text.size(); ++i) {
                const bool Blank = Run.Text[i] == u' ';
                if (!Blank && !Words.back().empty() && Words.back().back().Text.back() == u' ') Words.emplace_back();
                AddChar(Words.back(), Run.Text[i], Run.Format);
            }
        std::vector<TRun> Line;
        int LineW = 0;
        for (std::vector<TRun>& Word : Words) {
            if (Word.empty()) continue;
            std::vector<TRun> Bare = Word;
            while (!Bare.empty() && !Bare.back().Text.empty() && Bare.back().Text.back() == u' ') {
                Bare.back().Text.pop_back();
                if (Bare.back().Text.empty()) Bare.pop_back();
            }
            const int BareW = WidthOf(Bare);
            if (!Line.empty() && LineW + BareW > Limit) Flush(Line), LineW = 0;
            if (Line.empty() && BareW > Limit) {
                // A word wider than the line: as many characters as fit on each line.
                for (const TRun& Run : Word)
                    for (char16_t Ch : Run.Text) {
                        const int CW = Width({String(1, Ch), Run.Format});
                        if (!Line.empty() && Ch != u' ' && LineW + CW > Limit) Flush(Line), LineW = 0;
                        AddChar(Line, Ch, Run.Format);
                        LineW += CW;
                    }
                continue;
            }
            for (const TRun& Run : Word) {
                if (!Line.empty() && Line.back().Format == Run.Format) Line.back().Text += Run.Text;
                else Line.push_back(Run);
            }
            LineW += WidthOf(Word);
        }
        Flush(Line);
    }
    return Out;
}
}  // namespace

// y grows upwards: the table's top and bottom moves apply with hc and ws negated by the caller.
void RotatedTextQuadrant(int& L, int& T, int R, int B, TAlignment HA, TVAlignment VA, int hc, int ws, int hs, int wc,
                         int Angle) {
    int X = L, Y = T;
    if (Angle <= 90) {
        X = HA == taRightJustify ? R - wc - hs : HA == taCenter ? L + (R - L - hs - wc) / 2 : L;
        Y = VA == vtaBottom ? B - hc : VA == vtaCenter ? T + ws - (ws + T + hc - B) / 2 : T + ws;
    } else if (Angle <= 180) {
        X = HA == taRightJustify ? R - hs : HA == taCenter ? R - (hs + R - L - wc) / 2 : L + wc;
        Y = VA == vtaBottom ? B : VA == vtaCenter ? T + hc + ws - (ws + T + hc - B) / 2 : T + ws + hc;
    } else if (Angle <= 270) {
        X = HA == taRightJustify ? R : HA == taCenter ? R - (R - L - hs - wc) / 2 : L + hs + wc;
        Y = VA == vtaBottom ? B - ws : VA == vtaCenter ? T + hc - (ws + T + hc - B) / 2 : T + hc;
    } else {
        X = HA == taRightJustify ? R - wc : HA == taCenter ? L + (hs + R - L - wc) / 2 : L + hs;
        Y = VA == vtaBottom ? B - hc - ws : VA == vtaCenter ? T - (ws + T + hc - B) / 2 : T;
    }
    L = X;
    T = Y;
}

int TGridPrintEngine::DeviceDpi() {
    POINT P[2] = {{0, 0}, {254, 0}};
    LPtoDP(C->Handle(), P, 2);
    return std::max(1, int(std::abs(P[1].X - P[0].X)));
}

// ---- markup

TPoint TGridPrintEngine::PrintMarkup(const String& S, const TRect& Box, TVAlignment VA, bool WW, bool Draw) {
    HDC DC = C->Handle();
    POINT P[2] = {{Box.Left + HalfG, Box.Top - LineGap}, {Box.Right - HalfG, Box.Bottom}};
    LPtoDP(DC, P, 2);
    const int Dpi = DeviceDpi();
    const int FontH = std::abs(C->Font()->Height());
    TFont Saved;
    Saved.Assign(C->Font());
    const int Level = SaveDC(DC);
    SetMapMode(DC, MM_TEXT);
    SetViewportOrgEx(DC, 0, 0, nullptr);
    SetWindowOrgEx(DC, 0, 0, nullptr);
    C->Font()->SetPixelsPerInch(Dpi);
    C->Font()->SetHeight(-std::max(1, RoundEven(FontH * double(Dpi) / 254.0)));
    TRect R(P[0].X, P[0].Y, std::max(P[0].X + 1, int(P[1].X)), std::max(P[0].Y + 1, int(P[1].Y)));
    if (!Draw) R = TRect(0, 0, WW && PS->NoAutoSize ? R.Right - R.Left : 65535, 65535);
    auto Run = [&](const TRect& Where, bool MeasureOnly) {
        TMarkupOut O;
        DrawMarkup(C, S, Where, nullptr, -1, -1, -1, -1, 1, false, MeasureOnly, false, false, true, false,
                   WW && PS->NoAutoSize, false, Dpi / 96.0, G.URLColor, clNone, clNone, clGray, O.HitHref, O.PlainText,
                   O.FocusHref, O.HitTitle, O.Width, O.Height, O.Anchors, O.AnchorIndex, O.AnchorRect, O.ControlRect,
                   O.ControlID, O.ControlValue, O.ControlType, nullptr, G.PictureContainer, nullptr, bdLeftToRight);
        return O;
    };
    const TMarkupOut Size = Run(R, true);
    if (Draw) {
        TRect M = R;
        const int Free = (R.Bottom - R.Top) - Size.Height;
        if (Free > 0 && VA != vtaTop) M.Top += VA == vtaCenter ? Free / 2 : Free;
        HRGN Clip = CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
        ExtSelectClipRgn(DC, Clip, RGN_AND);
        DeleteObject(Clip);
        C->Brush()->SetStyle(bsClear);
        Run(M, false);
    }
    RestoreDC(DC, Level);
    C->Font()->Assign(&Saved);
    // Back to print units.
    return TPoint(RoundEven(Size.Width * 254.0 / Dpi) + 2 * HalfG, RoundEven(Size.Height * 254.0 / Dpi));
}

// ---- rich text

TPoint TGridPrintEngine::PrintRichText(const String& S, const TRect& Box, TAlignment HA, TVAlignment VA, int WrapWidth,
                                       bool Draw) {
    RichText::TFormat Default;
    Default.Face = C->Font()->Name();
    RichText::TDocument Doc;
    String Error;
    if (!RichText::ReadRtf(RtfBytesOf(S), Default, Doc, Error)) Doc.Text = S, Doc.Formats.assign(S.size(), Default);
    while (!Doc.Text.empty() && (Doc.Text.back() == u'\r' || Doc.Text.back() == u'\n')) {
        Doc.Text.pop_back();
        Doc.Formats.pop_back();
    }
    // Paragraphs of runs.
    std::vector<std::vector<TRun>> Lines(1);
    for (size_t i = 0; i < Doc.Text.size(); ++i) {
        const char16_t Ch = Doc.Text[i];
        if (Ch == u'\r' || Ch == u'\n') {
            if (Ch == u'\r' && i + 1 < Doc.Text.size() && Doc.Text[i + 1] == u'\n') ++i;
            Lines.emplace_back();
            continue;
        }
        std::vector<TRun>& Line = Lines.back();
        if (Line.empty() || !(Line.back().Format == Doc.Formats[i])) Line.push_back({String(), Doc.Formats[i]});
        Line.back().Text += Ch;
    }
    TFont Saved;
    Saved.Assign(C->Font());
    const TColor TextColor = Saved.Color();
    auto Select = [&](const RichText::TFormat& F) {
        C->Font()->SetName(F.Face.empty() ? Saved.Name() : F.Face);
        C->Font()->SetHeight(-std::max(1, int(std::trunc(F.Height * 254.0 / 1440.0 * G.Fontscalefactor))));
        TFontStyles St;
        if (F.Bold) St.Include(fsBold);
        if (F.Italic) St.Include(fsItalic);
        if (F.Underline) St.Include(fsUnderline);
        if (F.StrikeOut) St.Include(fsStrikeOut);
        C->Font()->SetStyle(St);
        C->Font()->SetColor(F.AutoColor ? TextColor : TColor(F.Color));
    };
    if (WrapWidth > 0) {
        auto Width = [&](const TRun& Run) {
            Select(Run.Format);
            return std::abs(C->TextWidth(Run.Text));
        };
        Lines = WrapRuns(Lines, WrapWidth, Width);
        C->Font()->Assign(&Saved);
    }
    // Measure: each line's width and height (its tallest run; an empty line the cell font's).
    std::vector<int> Widths, Heights;
    int Widest = 0, Total = 0;
    for (const auto& Line : Lines) {
        int LW = 0, LH = std::abs(Saved.Height());
        if (!Line.empty()) LH = 0;
        for (const TRun& Run : Line) {
            Select(Run.Format);
            LW += std::abs(C->TextWidth(Run.Text));
            LH = std::max(LH, std::abs(C->TextHeight(u"gh")));
        }
        C->Font()->Assign(&Saved);
        if (Line.empty()) LH = std::abs(C->TextHeight(u"gh"));
        Widths.push_back(LW);
        Heights.push_back(LH);
        Widest = std::max(Widest, LW);
        Total += LH;
    }
    if (Draw) {
        const int Avail = Box.Top - Box.Bottom - 2 * LineGap;
        int Y = Box.Top - LineGap;
        if (VA == vtaCenter) Y -= std::max(0, (Avail - Total) / 2);
        else if (VA == vtaBottom) Y -= std::max(0, Avail - Total);
        for (size_t l = 0; l < Lines.size(); ++l) {
            int X = Box.Left + HalfG;
            if (HA == taRightJustify) X = Box.Right - HalfG - Widths[l];
            else if (HA == taCenter) X = Box.Left + (Box.Right - Box.Left - Widths[l]) / 2;
            for (const TRun& Run : Lines[l]) {
                Select(Run.Format);
                const int RW = std::abs(C->TextWidth(Run.Text)), RH = std::abs(C->TextHeight(u"gh"));
                const int RY = Y - (Heights[l] - RH);   // runs share their bottom line
                if (!Run.Format.AutoBack) {
                    C->Brush()->SetStyle(bsSolid);
                    C->Brush()->SetColor(TColor(Run.Format.Back));
                    C->FillRect(TRect(X, RY, X + RW, RY - RH));
                }
                C->Brush()->SetStyle(bsClear);
                SetTextColor(C->Handle(), ColorToRGB(C->Font()->Color()));
                C->TextRect(Box, X, RY, Run.Text);
                X += RW;
            }
            Y -= Heights[l];
        }
        C->Font()->Assign(&Saved);
        SetTextColor(C->Handle(), ColorToRGB(TextColor));
    }
    C->Font()->Assign(&Saved);
    return TPoint(Widest + 2 * HalfG, Total);
}

// ---- turned text and one-line text

void TGridPrintEngine::PrintRotatedText(const std::vector<String>& Lines, const TRect& Rect, const TRect& Clip,
                                        int Angle, TAlignment HA, TVAlignment VA) {
    if (Lines.empty()) return;
    const int Escapement = Angle * 10;
    C->Font()->SetOrientation(Escapement);
    // The lines make one block, placed by its quadrant; each line stands one line height further
    // along the block's own downward direction, aligned within the block's width.
    const int LineH = std::abs(C->TextHeight(u"gh"));
    std::vector<int> Widths;
    for (const String& Line : Lines) Widths.push_back(std::abs(C->TextWidth(Line + u"w")));
    const int TW = *std::max_element(Widths.begin(), Widths.end()), TH = LineH * int(Lines.size());
    C->Font()->SetOrientation(0);
    const double A = std::fmod(std::fmod(double(Angle), 360.0) + 360.0, 360.0);
    const double Rad = A * M_PI / 180.0;
    const int hc = RoundEven(std::abs(std::cos(Rad) * TH)), ws = RoundEven(std::abs(std::sin(Rad) * TW));
    const int hs = RoundEven(std::abs(std::sin(Rad) * TH)), wc = RoundEven(std::abs(std::cos(Rad) * TW));
    int L = Rect.Left, T = Rect.Top - HalfG;
    RotatedTextQuadrant(L, T, Rect.Right, Rect.Bottom + HalfG, HA, VA, -hc, -ws, hs, wc, int(A));
    C->Font()->SetOrientation(Escapement);
    for (size_t i = 0; i < Lines.size(); ++i) {
        const int Along = HA == taRightJustify ? TW - Widths[i] : HA == taCenter ? (TW - Widths[i]) / 2 : 0;
        const double Down = double(LineH) * double(i);
        // y grows upwards: along the text is (cos, sin), down the block is (sin, -cos).
        const int X = L + RoundEven(std::cos(Rad) * Along + std::sin(Rad) * Down);
        const int Y = T + RoundEven(std::sin(Rad) * Along - std::cos(Rad) * Down);
        C->TextRect(Clip, X, Y, Lines[i]);
    }
    C->Font()->SetOrientation(0);
}

void TGridPrintEngine::PrintEllipsisText(const String& Line, const TRect& Box, TAlignment HA) {
    const TPoint Off = G.XYOffset();
    RECT R{Box.Left + RoundEven(Off.X * PixelToPrint), Box.Top - RoundEven(Off.Y * PixelToPrint), Box.Right - HalfG,
           Box.Bottom};
    const UINT Align = HA == taRightJustify ? DT_RIGHT : HA == taCenter ? DT_CENTER : DT_LEFT;
    SetBkMode(C->Handle(), TRANSPARENT);
    DrawText(C->Handle(), Line.c_str(), int(Line.size()), &R, DT_SINGLELINE | DT_NOPREFIX | DT_EDITCONTROL |
                                                                  DT_END_ELLIPSIS | Align);
}

// ---- graphics

namespace {
// Kinds whose screen painter fills the cell rather than a graphic of its own size.
bool CellWide(TCellType K) { return K == ctRadio || K == ctRangeIndicator || K == ctXPProgress; }
}  // namespace

void TGridPrintEngine::PrintCellGraphic(TCellGraphic* Graphic, int c, int ARow, TRect& Box, TRect& TextBox,
                                        TColor Back) {
    const TCellType Kind = Graphic->CellType;
    if (Kind == ctRotated || Kind == ctComment || Kind == ctExpand || Kind == ctBalloon || Kind == ctScrollbar ||
        Kind == ctNone || Kind == ctEmpty || Kind == ctValue || Kind == ctSummary)
        return;
    if (Kind == ctRadio) TextBox = TRect();
    // The graphic's size and whether its text shows are those of the screen.
    TPoint S;
    bool ShowText = true;
    TCellHAlign HAl = haLeft;
    TCellVAlign VAl = vaTop;
    G.GetCellGraphicLayout(G.DisplToRealCol(c), ARow, S.X, S.Y, ShowText, HAl, VAl);
    if (Kind == ctInterface && (S.X <= 0 || S.Y <= 0))
        S = G.CalcPrintGraphicSize(G.DisplToRealCol(c), ARow, G.ColWidths(c), G.RowHeights(ARow), 1.0);
    const int GW = RoundEven(S.X * PixelToPrint), GH = RoundEven(S.Y * PixelToPrint);
    if ((GW <= 0 || GH <= 0) && !CellWide(Kind) && Kind != ctProgress) return;
    int GX = Box.Left + RoundEven(PixelToPrint);
    switch (Graphic->CellHAlign) {
    case haRight: case haAfterText: GX = Box.Right - GW; TextBox.Right = GX; break;
    case haCenter: GX = Box.Left + (Box.Right - Box.Left - GW) / 2; break;
    case haFull: GX = Box.Left; break;
    default: TextBox.Left = GX + GW; break;
    }
    // A check box, or a radio button without text, follows the cell's own horizontal alignment.
    const bool CheckKind = Kind == ctCheckBox || Kind == ctDataCheckBox || Kind == ctVirtCheckBox || Kind == ctRowCheckBox;
    if (CheckKind || (Kind == ctRadioButton && G.Cells(c, ARow).empty())) {
        const int CellAlign = G.GetCellAlignment(c, ARow) & 0xFF;
        if (CellAlign == taRightJustify) GX = Box.Right - GW;
        else if (CellAlign == taCenter) GX = Box.Left + (Box.Right - Box.Left - GW) / 2;
    }
    int GY = Box.Top;
    switch (Graphic->CellVAlign) {
    case vaBottom: GY = Box.Bottom + GH; break;
    case vaUnderText: GY = Box.Bottom + GH; TextBox.Bottom = GY; break;
    case vaAboveText: TextBox.Top = Box.Top - GH; break;
    case vaCenter: GY = Box.Top - (Box.Top - Box.Bottom - GH) / 2; break;
    default: break;
    }
    if (!ShowText) TextBox = TRect();
    TRect GR(GX, GY, GX + GW, GY - GH);
    if (Graphic->CellHAlign == haFull) GR.Left = Box.Left, GR.Right = Box.Right;
    if (Graphic->CellVAlign == vaFull) GR.Top = Box.Top, GR.Bottom = Box.Bottom;
    const int RC = G.DisplToRealCol(c);
    switch (Kind) {
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: {
        bool Checked = false;
        G.GetCheckBoxState(RC, ARow, Checked);
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetColor(clBlack);
        C->Pen()->SetWidth(std::max(1, RoundEven(PixelToPrint)));
        C->Rectangle(GR.Left + 4, GR.Top - 4, GR.Right - 4, GR.Bottom + 4);
        if (Checked) {
            C->MoveTo(GR.Left + 10, GR.Top - GH / 2);
            C->LineTo(GR.Left + GW / 2 - 2, GR.Bottom + 10);
            C->LineTo(GR.Right - 8, GR.Top - 8);
        }
        break;
    }
    case ctProgress: {
        const TRect Bar(GX, Box.Top - RoundEven(2 * PixelToPrint), Box.Right - RoundEven(2 * PixelToPrint),
                        Box.Bottom + RoundEven(4 * PixelToPrint));
        const int Min = Graphic->CellErrFrom, Max = Graphic->CellErrLen;
        double Value = Min;
        try {
            if (Max != Min) Value = G.Floats(RC, ARow);
        } catch (...) {
        }
        const TColor Fill = Graphic->CellBitmapColor(), Rest = Graphic->CellIconColor();
        const TColor FillText = Graphic->CellBoolean ? TColor(Graphic->CellIndex) : Complement(Fill);
        const TColor RestText = Graphic->CellBoolean ? TColor(Graphic->CellAngle) : Complement(Rest);
        const TControlLook& Look = *G.FControlLook;
        DrawProgressBar(C, Bar, Fill, true, Look.ProgressBorderColor, Graphic->CellText, Max == Min ? Min + 1 : Max, Min,
                        RoundEven(Look.ProgressMarginY * PixelToPrint), RoundEven(Look.ProgressMarginX * PixelToPrint),
                        Value, RestText, Rest, FillText);
        TextBox = TRect();
        break;
    }
    case ctBitmap:
        if (auto* Bmp = dynamic_cast<TGraphic*>(Graphic->CellBitmap())) C->StretchDraw(GR, Bmp);
        break;
    case ctPicture:
        if (auto* Pic = dynamic_cast<TPicture*>(Graphic->CellBitmap()); Pic && Pic->Graphic()) C->StretchDraw(GR, Pic->Graphic());
        break;
    case ctIcon:
        // The mask clears, the image then sets its colours: transparent parts keep the cell's
        // colour under them.
        if (auto* Icon = dynamic_cast<TIcon*>(Graphic->CellIcon()); Icon && !Icon->Empty())
            DrawIconEx(C->Handle(), GR.Left, GR.Top, Icon->Handle(), GR.Right - GR.Left, GR.Bottom - GR.Top, 0, nullptr,
                       DI_NORMAL);
        break;
    case ctProgressPie:
        C->Brush()->SetStyle(bsClear);
        DrawProgressPie(C, GR, Graphic->CellBitmapColor(), true, Graphic->CellAngle);
        break;
    case ctInterface:
        if (auto* Cell = dynamic_cast<IKivGridCell*>(Graphic->CellBitmap())) {
            // The object paints at its own size (the graphic's where it gives none), stretched
            // onto the page.
            int IW = Cell->GetWidth(), IH = Cell->GetHeight();
            if (IW <= 0) IW = S.X;
            if (IH <= 0) IH = S.Y;
            if (IW <= 0 || IH <= 0 || IW > 4096 || IH > 4096) break;
            TBitmap Bmp(IW, IH);
            Bmp.Canvas()->Brush()->SetStyle(bsSolid);
            Bmp.Canvas()->Brush()->SetColor(Back == clNone ? clWhite : Back);
            Bmp.Canvas()->FillRect(TRect(0, 0, IW, IH));
            Bmp.Canvas()->Font()->Assign(G.Font());
            Cell->Draw(Bmp.Canvas(), TRect(0, 0, IW, IH), RC, ARow, false, &G);
            C->StretchDraw(GR, &Bmp);
        }
        break;
    case ctNode: {
        const int CX = GR.Left + GW / 2, CY = GR.Top - GH / 2;
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetColor(clBlack);
        C->Rectangle(CX - 10, CY + 10, CX + 10, CY - 10);
        C->MoveTo(CX - 6, CY);
        C->LineTo(CX + 6, CY);
        if (Graphic->CellBoolean) {
            C->MoveTo(CX, CY + 6);
            C->LineTo(CX, CY - 6);
        }
        break;
    }
    default: {
        // Everything else is painted as the screen shows it, on a bitmap of its screen size over
        // the cell's colour, and stretched onto the page.
        const TRect Target = CellWide(Kind) ? TRect(Box.Left, Box.Top, Box.Right, Box.Bottom) : GR;
        const int PW = std::max(1, RoundEven((Target.Right - Target.Left) / PixelToPrint));
        const int PH = std::max(1, RoundEven((Target.Top - Target.Bottom) / PixelToPrint));
        if (PW > 4096 || PH > 4096) break;
        TBitmap Bmp(PW, PH);
        TCanvas* BC = Bmp.Canvas();
        BC->Brush()->SetStyle(bsSolid);
        BC->Brush()->SetColor(Back == clNone ? clWhite : Back);
        BC->FillRect(TRect(0, 0, PW, PH));
        BC->Font()->Assign(G.Font());
        const TPoint Off = G.FXYOffset;
        TRect R = CellWide(Kind) ? TRect(0, 0, PW, PH) : TRect(-Off.X, -Off.Y, PW + Off.X, PH + Off.Y);
        if ((Kind == ctButton || Kind == ctBitButton) && !G.HandleAllocated()) {
            // A grid that never had a window has no button look: a framed caption stands in.
            C->StretchDraw(Target, &Bmp);
            C->Brush()->SetStyle(bsClear);
            C->Pen()->SetColor(clGray);
            C->Pen()->SetWidth(std::max(1, RoundEven(PixelToPrint)));
            C->Rectangle(Target);
            const int TW = std::abs(C->TextWidth(Graphic->CellText)), TH = std::abs(C->TextHeight(u"gh"));
            C->TextRect(Target, Target.Left + (Target.Right - Target.Left - TW) / 2,
                        Target.Top - (Target.Top - Target.Bottom - TH) / 2, Graphic->CellText);
            break;
        }
        // The screen painter notes where it drew a button; printing leaves that as it was. Themed
        // glyphs need the grid's window: without one they take the classic look.
        const double KeepValue = Graphic->CellValue;
        TControlLook& Look = *G.FControlLook;
        const KivGridLook::TControlStyle KeepStyle = Look.ControlStyle;
        if (KeepStyle == KivGridLook::csTheme && !G.HandleAllocated()) Look.ControlStyle = KivGridLook::csClassic;
        try {
            G.DrawCellGraphic(BC, c, ARow, R, Graphic, TGridDrawState(), taLeftJustify, G.FVAlignment,
                              CellWide(Kind) ? PW : std::max(1, int(S.X)), CellWide(Kind) ? PH : std::max(1, int(S.Y)), 0);
        } catch (...) {
            Look.ControlStyle = KeepStyle;
            Graphic->CellValue = KeepValue;
            throw;
        }
        Look.ControlStyle = KeepStyle;
        Graphic->CellValue = KeepValue;
        C->StretchDraw(Target, &Bmp);
        break;
    }
    }
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(PS->Borders == pbDouble ? 10 : 2);
}
