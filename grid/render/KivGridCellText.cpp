// A cell's text: plain, markup, URL and rotated text inside the text margin, aligned and
// wrapped; and the measuring of a cell's text with the same font and rules.
#include <cmath>
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridRichEditor.h"
#include "host/win/WinRichEdit.h"

namespace {
struct TMarkupResult {
    String HitHref, PlainText, FocusHref, HitTitle, ControlID, ControlValue, ControlType;
    int Width = 0, Height = 0, Anchors = 0, AnchorIndex = 0;
    TRect AnchorRect, ControlRect;
};

// Cell markup never reads files or fetches anything: there is no picture cache, so only the
// grid's own picture container can supply pictures.
// HoverIndex: the link under the mouse (-1 none); with HoverOnly only that link is underlined.
TMarkupResult RunMarkup(TCanvas* C, const String& Text, const TRect& R, bool MeasureOnly, bool WordWrap,
                        TColor URLColor, TPictureContainer* Container, HWND Window, TBiDiMode BiDi = bdLeftToRight,
                        int HoverIndex = -1, bool HoverOnly = false) {
    TMarkupResult O;
    DrawMarkup(C, Text, R, nullptr, -1, -1, -1, HoverIndex, 1, false, MeasureOnly, false, false, true, HoverOnly,
               WordWrap, false, 1.0, URLColor, clNone, clNone, clGray, O.HitHref, O.PlainText, O.FocusHref,
               O.HitTitle, O.Width, O.Height, O.Anchors, O.AnchorIndex, O.AnchorRect, O.ControlRect, O.ControlID,
               O.ControlValue, O.ControlType, nullptr, Container, Window, BiDi);
    return O;
}

UINT AlignFlags(TAlignment HA) {
    return HA == taRightJustify ? DT_RIGHT : HA == taCenter ? DT_CENTER : DT_LEFT;
}

// The bounding box of a W x H text turned by Angle degrees, with the cell's margin of 12.
TSize RotatedExtent(int W, int H, int Angle) {
    const double A = Angle * M_PI / 180.0;
    const int CW = int(std::lround(std::fabs(W * std::cos(A)))), SW = int(std::lround(std::fabs(W * std::sin(A))));
    const int CH = int(std::lround(std::fabs(H * std::cos(A)))), SH = int(std::lround(std::fabs(H * std::sin(A))));
    return TSize{SH + CW + 12, CH + SW + 12};
}
}  // namespace

void TKivStringGrid::DrawRichTextCell(int ACol, int ARow, TCanvas* Canvas, const TRect& ARect) {
    if (ComponentState().Contains(csDesigning)) return;
    TKivRichEdit* Rich = RichEdit();
    CellToRich(ACol, ARow, Rich);
    HDC DC = Canvas->Handle();
    const bool Current = ACol == Col() && ARow == Row() && Focused() && !Options().Contains(goDrawFocusSelected);
    if (IsSelected(ACol, ARow) && !Current && GetMapMode(DC) == MM_TEXT) {
        Rich->SetSelStart(0);
        Rich->SetSelLength(65535);
        if (SelectionTextColor != clNone) Rich->SelAttributes()->SetColor(SelectionTextColor);
    }
    // The cell's box in device pixels, less the text margin, given to the rich edit in twips.
    POINT Corners[2] = {{ARect.Left, ARect.Top}, {ARect.Right, ARect.Bottom}};
    LPtoDP(DC, Corners, 2);
    const int DpiX = std::max(1, GetDeviceCaps(DC, LOGPIXELSX)), DpiY = std::max(1, GetDeviceCaps(DC, LOGPIXELSY));
    const int Margin = int(std::lround(FXYOffset.X * double(DpiX) / 96));
    auto Twips = [](int Pixels, int Dpi) { return LONG(std::lround(Pixels * 1440.0 / Dpi)); };
    FORMATRANGE Range;
    Range.hdc = Range.hdcTarget = DC;
    Range.rc = RECT(Twips(Corners[0].X + Margin, DpiX), Twips(Corners[0].Y + Margin, DpiY),
                    Twips(Corners[1].X - Margin, DpiX), Twips(Corners[1].Y - Margin, DpiY));
    Range.rcPage = Range.rc;
    Range.chrg.cpMin = 0;
    Range.chrg.cpMax = -1;
    const int OldMode = SetMapMode(DC, MM_TEXT);
    SendMessageW(Rich->Handle(), EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&Range));
    SendMessageW(Rich->Handle(), EM_FORMATRANGE, FALSE, 0);
    SetMapMode(DC, OldMode);
}

void TKivStringGrid::DrawCellText(TCanvas* Canvas, int ACol, int ARow, TRect R, TGridDrawState AState, TAlignment HA,
                                  TVAlignment VA, bool WW) {
    String S = MaskedForDisplay(RealColIndex(ACol), ARow, GetFormattedCell(ACol, ARow));
    if (S.empty()) return;
    // Links in a selected cell take the selection's text colour.
    const bool ShownSelected = ShowSelection && AState.Contains(gdSelected) && !AState.Contains(gdFixed);
    const TColor LinkColor = ShownSelected && SelectionTextColor != clNone ? SelectionTextColor : URLColor;
    R.Left += FXYOffset.X;
    R.Top += FXYOffset.Y;
    if (!XYOffsetTopLeftOnly) {
        R.Right -= FXYOffset.X;
        R.Bottom -= FXYOffset.Y;
    }
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    // Right to left the text is drawn unmirrored into the cell's mirror image; plain text takes
    // the control's bidirectional alignment and reading order.
    TUnmirrored Unmirrored(this, Canvas);
    UINT BiDiFlags = 0;
    if (Unmirrored.Active()) {
        R = Unmirrored.Rect(R);
        BiDiFlags = DrawTextBiDiModeFlagsReadingOnly();
        if (UseRightToLeftAlignment() && HA != taCenter) HA = HA == taLeftJustify ? taRightJustify : taLeftJustify;
    }
    Canvas->Brush()->SetStyle(bsClear);
    HDC DC = Canvas->Handle();
    int Angle = 0;
    const bool Rotated = IsRotated(ACol, ARow, Angle);
    const int Kind = CellTextKind(S, EnableHTML);
    if (Kind == 2 && !Rotated) {
        DrawRichTextCell(ACol, ARow, Canvas, R);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Font()->SetColor(clBlack);
        return;
    }
    const bool Markup = !Rotated && Kind == 1;
    // Plain text is clipped by DrawText itself; markup and turned text get a clip region.
    int Saved = 0;
    if (Rotated || Markup) {
        HRGN Clip = CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
        Saved = SaveDC(DC);
        ExtSelectClipRgn(DC, Clip, RGN_AND);
        DeleteObject(Clip);
    }

    if (Rotated) {
        // Turned about the cell's centre.
        Canvas->Font()->SetOrientation(Angle * 10);
        const TSize E = Canvas->TextExtent(S);
        const double A = Angle * M_PI / 180.0;
        const int CX = (R.Left + R.Right) / 2, CY = (R.Top + R.Bottom) / 2;
        const int X = CX - int(std::lround(E.cx / 2.0 * std::cos(A) + E.cy / 2.0 * std::sin(A)));
        const int Y = CY + int(std::lround(E.cx / 2.0 * std::sin(A) - E.cy / 2.0 * std::cos(A)));
        Canvas->TextOut(X, Y, S);
        Canvas->Font()->SetOrientation(0);
    } else if (Markup) {
        TRect M = R;
        if (VA != vtaTop) {
            const TMarkupResult Size = RunMarkup(Canvas, S, R, true, WW, LinkColor, PictureContainer, Handle(), BiDiMode());
            const int Free = (R.Bottom - R.Top) - Size.Height;
            if (Free > 0) M.Top += VA == vtaCenter ? Free / 2 : Free;
        }
        const int Hovered = FHoverAnchorCell == TPoint(ACol, ARow) ? FHoverAnchorIndex : -1;
        const TMarkupResult Drawn = RunMarkup(Canvas, S, M, false, WW, LinkColor, PictureContainer, Handle(), BiDiMode(),
                                              Hovered, URLUnderlineOnHover);
        if (FMeasureText) FDrawnTextWidth = Drawn.Width + 2;
    } else {
        if (URLShow && IsURLText(S)) {
            if (!URLFull) StripURLProtocol(S);
            Canvas->Font()->SetColor(LinkColor);
            Canvas->Font()->SetStyle(Canvas->Font()->Style() + TFontStyles{fsUnderline});
            DC = Canvas->Handle();   // selects the changed font into the device context
        }
        // Without word wrap a text of one line (lines count only with Multilinecells) shows up to
        // its first line break, on a single line.
        const size_t Break = S.find_first_of(u"\r\n");
        const bool SingleLine = !WW && (!Multilinecells || Break == String::npos);
        if (SingleLine && Break != String::npos) S.erase(Break);
        RECT T = R;
        SetBkMode(DC, TRANSPARENT);
        SIZE Size{0, 0};
        const bool OneLine = S.find_first_of(u"\t\r\n") == String::npos && !EnhTextSize;
        if (OneLine && (WW || HA != taLeftJustify || FMeasureText))
            GetTextExtentPoint32(DC, S.c_str(), int(S.size()), &Size);
        if (OneLine && (!WW || Size.cx <= T.Right - T.Left)) {
            // One line without tabs (a wrapped text that fits its cell is one line too): placed
            // here as DrawText places it and drawn in one clipped call.
            TEXTMETRIC TM;
            GetTextMetrics(DC, &TM);
            if (FMeasureText) FDrawnTextWidth = Size.cx + 2;
            const int Free = (T.Bottom - T.Top) - TM.tmHeight;
            const int X = HA == taRightJustify ? T.Right - Size.cx
                          : HA == taCenter     ? T.Left + (std::max(0, int(T.Right - T.Left)) - Size.cx) / 2
                                               : T.Left;
            int Y = T.Top;
            if (VA == vtaCenter && (!WW || Free > 0)) Y = T.Top + Free / 2;
            else if (VA == vtaBottom && (!WW || Free > 0)) Y = T.Top + Free;
            const UINT Align = GetTextAlign(DC);
            SetTextAlign(DC, TA_LEFT | TA_TOP);
            ExtTextOut(DC, X, Y, ETO_CLIPPED | (BiDiFlags & DT_RTLREADING ? ETO_RTLREADING : 0), &T, S.c_str(),
                       UINT(S.size()), nullptr);
            SetTextAlign(DC, Align);
            if (Saved) RestoreDC(DC, Saved);
            Canvas->Brush()->SetStyle(bsSolid);
            return;
        }
        UINT Flags = DT_NOPREFIX | DT_EXPANDTABS | AlignFlags(HA) | BiDiFlags;
        if (EnhTextSize && (SingleLine || (WW && !Multilinecells))) Flags |= DT_END_ELLIPSIS;
        if (!SingleLine) {
            Flags |= DT_WORDBREAK | DT_EDITCONTROL;
            if (VA != vtaTop) {
                RECT Calc = T;
                DrawText(DC, S.c_str(), int(S.size()), &Calc, Flags | DT_CALCRECT);
                const int Free = (T.Bottom - T.Top) - (Calc.Bottom - Calc.Top);
                if (Free > 0) T.Top += VA == vtaCenter ? Free / 2 : Free;
            }
        } else {
            Flags |= DT_SINGLELINE | (VA == vtaCenter ? DT_VCENTER : VA == vtaBottom ? DT_BOTTOM : DT_TOP);
        }
        if (FMeasureText) {
            // The graphic beside the text needs the width the text takes.
            RECT Calc = T;
            DrawText(DC, S.c_str(), int(S.size()), &Calc, Flags | DT_CALCRECT);
            FDrawnTextWidth = Calc.Right - Calc.Left + 2;
        }
        DrawText(DC, S.c_str(), int(S.size()), &T, Flags);
    }
    if (Saved) RestoreDC(DC, Saved);
    Canvas->Brush()->SetStyle(bsSolid);
}

TSize TKivStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB) {
    return MeasureCellText(ACol, RealToDisplCol(ACol), VS, SB, ARow);
}

TSize TKivStringGrid::MeasureCellText(int ACol, int DisplayCol, bool VS, bool SB, int ARow) {
    (void)ACol;
    TCanvas* C = Canvas();
    String S = MaskedForDisplay(RealColIndex(DisplayCol), ARow, GetFormattedCell(DisplayCol, ARow));
    TGridDrawState State;
    TBrush Brush;
    GetFontProperties(DisplayCol, DisplayCol, ARow, State, C->Font(), &Brush, true);
    // Headers are measured bold when the active header's font is: they may become active.
    const bool FixedLine = DisplayCol < FixedCols() || ARow < FixedRows();
    if (FixedLine && FActiveCellShow && FActiveCellFont->Style().Contains(fsBold))
        C->Font()->SetStyle(C->Font()->Style() + TFontStyles{fsBold});
    if (FZoomFactor != 0) C->Font()->SetSize(C->Font()->Size() + FZoomFactor);
    TRect R = CellRect(DisplayCol, ARow);
    R.Left += FXYOffset.X;
    R.Top += FXYOffset.Y;
    if (!XYOffsetTopLeftOnly) {
        R.Right -= FXYOffset.X;
        R.Bottom -= FXYOffset.Y;
    }
    if (SB) R.Right -= 17;
    if (CellTextKind(S, EnableHTML) == 1) {
        TRect Big = R;
        if (!VS) Big.Right = 65535;
        Big.Bottom = 65535;
        const TMarkupResult O = RunMarkup(C, S, Big, true, VS, URLColor, PictureContainer, Handle());
        return TSize{O.Width + 2, O.Height + 2};
    }
    int Angle = 0;
    const bool Rotated = IsRotated(DisplayCol, ARow, Angle);
    TSize E{0, 0};
    if (VS) {
        RECT T{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
        const UINT Flags = DT_CALCRECT | DT_NOPREFIX | DT_EDITCONTROL | DT_EXPANDTABS |
                           (Rotated ? DT_SINGLELINE : DT_WORDBREAK);
        E.cy = DrawText(C->Handle(), S.c_str(), int(S.size()), &T, Flags);
        E.cx = T.Right - T.Left;
    } else {
        if (URLShow && !URLFull && IsURLText(S)) StripURLProtocol(S);
        const int LineHeight = C->TextHeight(u"gh");
        int Lines = 0;
        size_t Start = 0;
        while (true) {
            size_t End = S.find(u'\r', Start);
            const String Line = S.substr(Start, End == String::npos ? String::npos : End - Start);
            E.cx = std::max(E.cx, int(C->TextWidth(Line)));
            ++Lines;
            if (End == String::npos) break;
            Start = End + 1;
            if (Start < S.size() && S[Start] == u'\n') ++Start;
        }
        E.cy = Lines * LineHeight;
    }
    // A turned text takes the box of its corners (the sum of both projections).
    if (Rotated) E = RotatedExtent(E.cx, E.cy, Angle);
    return E;
}
