// The markup renderer: line layout in two passes, text pieces and the text tags.
#include "drawing/KsgHTMLEInternal.h"
#include "drawing/KivStyleIF.h"
#include "drawing/KivXPVS.h"

namespace Markup {
namespace {

TColor HiBackground = clHighlight;
TColor HiTextColor = clHighlightText;

void SetStyle(TCanvas* C, TFontStyle Style, bool On) {
    TFontStyles S = C->Font()->Style();
    if (On) S.Include(Style);
    else S.Exclude(Style);
    C->Font()->SetStyle(S);
}

void SetTextColor(TState& S, TColor Color) { S.Canvas->Font()->SetColor(Color); }

// Selects the current font, text colour and background into the canvas's device context.
HDC PrepareText(TState& S, TColor Color) {
    HDC DC = S.Canvas->Handle();
    SelectObject(DC, S.Canvas->Font()->Handle());
    ::SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(Color)));
    if (S.BrushColor != clNone) {
        SetBkMode(DC, OPAQUE);
        SetBkColor(DC, static_cast<COLORREF>(ColorToRGB(S.BrushColor)));
    } else {
        SetBkMode(DC, TRANSPARENT);
    }
    return DC;
}

int PieceWidth(TState& S, const String& Piece) {
    HDC DC = S.Canvas->Handle();
    SelectObject(DC, S.Canvas->Font()->Handle());
    RECT R{S.XL, S.YT, S.XR, S.YB};
    String Copy = Piece;
    DrawTextEx(DC, Copy.data(), Length(Copy), &R, S.TextFlags | DT_CALCRECT, nullptr);
    return R.Right - R.Left;
}

void DrawPiece(TState& S, const String& Piece) {
    TRect R(S.RunLeft, S.YT, S.RunRight, S.YB);
    if (S.Sup) R.Bottom -= S.SupRoom;
    if (S.Sub) R.Bottom += S.SubRoom;
    R.Bottom -= S.TextShift;
    String Copy = Piece;
    if (S.Shadow) {
        TRect Sh = R;
        OffsetRect(Sh, S.ShadowOffset, S.ShadowOffset);
        HDC DC = PrepareText(S, S.ShadowColor);
        DrawTextEx(DC, Copy.data(), Length(Copy), &Sh, S.TextFlags, nullptr);
    }
    HDC DC = PrepareText(S, S.Canvas->Font()->Color());
    DrawTextEx(DC, Copy.data(), Length(Copy), &R, S.TextFlags, nullptr);
    TRect Calc = R;
    DrawTextEx(DC, Copy.data(), Length(Copy), &Calc, S.TextFlags | DT_CALCRECT, nullptr);
    const int Width = Calc.Right - Calc.Left;
    const int Right = R.Left + Width;
    if (S.InAnchor && S.CurrentAnchor == S.FocusAnchorIndex + 1) S.FocusHref = S.Href;
    if (S.ErrorLine) {
        TPen* Pen = S.Canvas->Pen();
        const TColor OldColor = Pen->Color();
        const int OldWidth = Pen->Width();
        Pen->SetColor(clRed);
        Pen->SetWidth(1);
        int X = (R.Left / 2) * 2;
        bool Up = X % 4 != 0;
        S.Canvas->MoveTo(X, Up ? S.YB - 1 : S.YB + 1);
        while (X < Right) {
            X += 2;
            Up = !Up;
            S.Canvas->LineTo(X, Up ? S.YB - 1 : S.YB + 1);
        }
        Pen->SetColor(OldColor);
        Pen->SetWidth(OldWidth);
    }
    if (S.TextFlags & DT_RTLREADING) S.RunRight -= Width;
    else S.RunLeft = Right;
}

// One text piece: up to the next tag (with word wrap, up to and including the next space).
void TextPiece(TState& S, String& Text, String& LineMarkup, bool& FirstPiece) {
    size_t End = Text.find(u'<');
    if (End == String::npos) End = Text.size();
    if (S.WordWrap) {
        const size_t Space = Text.find(u' ');
        if (Space != String::npos && Space < End) End = Space + 1;
    }
    const String Raw = Text.substr(0, End);
    String Piece = StringReplace(Raw, u"&nbsp;", u" ", TReplaceFlags{rfReplaceAll});
    Piece = StringReplace(Piece, u"&lt;", u"<", TReplaceFlags{rfReplaceAll});
    Piece = StringReplace(Piece, u"&gt;", u">", TReplaceFlags{rfReplaceAll});
    const bool HeldEntity = Piece != Raw;
    auto Take = [&] {
        Text.erase(0, End);
        LineMarkup += Raw;
    };
    const int H = S.Canvas->TextHeight(Piece);
    if (S.Sub) S.SubRoom = std::max(S.SubRoom, H / 4);
    if (S.Sup) S.SupRoom = std::max(S.SupRoom, H / 4);
    S.LineHeight = std::max(S.LineHeight, H);
    if (S.Hidden) {
        if (S.Pass == pMeasure) S.PlainText += Piece;
        Take();
        return;
    }
    int W = 0;
    if (S.Measuring()) {
        W = PieceWidth(S, Piece);
        S.LineWidth += W;
        if (S.InAnchor) {
            const int Rel = S.HitX - S.XL;
            const int Upper = (S.TextFlags & DT_RTLREADING) ? S.XR - S.HitX - S.XL : S.LineWidth;
            if (Rel >= S.LineWidth - W && Rel <= Upper) {
                S.AnchorTextHit = true;
                if (S.YT < S.HitY) {
                    S.HitHref = S.Href;
                    S.HitTitle = S.Title;
                    S.HoverAnchorFound = true;
                }
            }
        }
    }
    const int Avail = S.XR - S.XL;
    const bool Fits = S.LineWidth < Avail || W >= Avail;
    bool DropRest = false;
    if (!Fits) {
        if (S.WordWrap) {
            // A piece that continues a word stays with it; any other ends the line.
            if (S.LineText.empty() || S.LineText.back() == u' ') {
                S.LineWidth -= W;
                S.LineFull = true;
                return;
            }
        } else if (S.Pass == pMeasure && !FirstPiece) {
            DropRest = true;   // drawn cut off with an ellipsis; the rest of the text is not shown
        }
    }
    S.LineText += Piece;
    if (S.Pass == pMeasure) S.PlainText += Piece;
    Take();
    S.TrailingSpace = (!Piece.empty() && Piece.back() == u' ' && !HeldEntity) ? S.Canvas->TextWidth(u" ") : 0;
    if (S.Drawing()) DrawPiece(S, Piece);
    FirstPiece = false;
    if (DropRest) Text.clear();
}

void DrawFocus(TState& S) {
    TRect R = S.FocusRect;
    InflateRect(R, 1, 0);
    S.Canvas->DrawFocusRect(R);
}

void OpenAnchor(TState& S, const String& Tag, const String& U) {
    const int Number = S.AnchorCount + 1;
    if (S.Drawing() && Number == S.FocusAnchorIndex + 1) {
        S.FocusRect.Left = S.RunLeft;
        S.FocusRect.Top = S.YT;
    }
    S.AnchorCount = Number;
    S.CurrentAnchor = Number;
    const bool Hovered = !S.HoverOnly || Number == S.HoverAnchorIndex;
    if (Hovered && S.Drawing()) {
        SetStyle(S.Canvas, fsUnderline, true);
        if (S.HoverBrushColor != clNone) {
            S.AnchorBrushSave = S.BrushColor;
            S.BrushColor = S.HoverBrushColor;
        }
        if (S.HoverTextColor != clNone) {
            S.AnchorTextSave = S.Canvas->Font()->Color();
            SetTextColor(S, S.HoverTextColor);
        }
    }
    const bool HoverColoured = S.HoverOnly && Number == S.HoverAnchorIndex && S.HoverTextColor != clNone;
    if (!S.KeepTextColor && !HoverColoured) SetTextColor(S, S.AnchorColor);
    if (U.find(u"HREF") != String::npos) {
        S.Href = QuotedAfter(Tag, U, u"HREF");
        S.InAnchor = true;
    }
    S.Title = QuotedAfter(Tag, U, u"TITLE");
    S.HoverAnchorStart = TPoint(S.XL + S.LineWidth, S.YT);
    S.AnchorStartLine = S.LineIndex;
}

void CloseAnchor(TState& S) {
    const bool Hovered = !S.HoverOnly || S.CurrentAnchor == S.HoverAnchorIndex;
    if (Hovered && S.Drawing()) {
        SetStyle(S.Canvas, fsUnderline, false);
        if (S.HoverBrushColor != clNone) S.BrushColor = S.AnchorBrushSave;
        if (S.HoverTextColor != clNone) SetTextColor(S, S.AnchorTextSave);
    }
    if (!S.KeepTextColor) SetTextColor(S, S.BaseFont.Color());
    S.InAnchor = false;
    if (S.HoverAnchorFound) {
        const TPoint Start = S.AnchorStartLine == S.LineIndex ? S.HoverAnchorStart : TPoint(S.XL, S.YT);
        S.HitAnchorRect = TRect(Start.X, Start.Y, S.XL + S.LineWidth, S.YB);
        S.HitAnchorIndex = S.CurrentAnchor;
        S.HoverAnchorFound = false;
    }
    if (S.CurrentAnchor == S.FocusAnchorIndex + 1 && S.Drawing()) {
        S.FocusRect.Right = S.RunLeft;
        S.FocusRect.Bottom = S.YB - S.TextShift;
        S.FocusRect.Top = S.FocusRect.Bottom - S.GhHeight();
        DrawFocus(S);
    }
}

void OpenFont(TState& S, const String& Tag, const String& U) {
    const String Face = QuotedAfter(U, U, u"FACE");
    if (!Face.empty()) S.Canvas->Font()->SetName(Face);
    if (U.find(u" COLOR") != String::npos && !S.KeepTextColor)
        SetTextColor(S, AttributeColor(QuotedAfter(Tag, U, u" COLOR")));
    if (U.find(u"BGCOLOR") != String::npos && S.Drawing() && !S.KeepTextColor) {
        S.FontBrushSave = S.BrushColor;
        S.BrushColor = AttributeColor(QuotedAfter(Tag, U, u"BGCOLOR"));
    }
    const size_t SizeAt = U.find(u"SIZE");
    if (SizeAt != String::npos) {
        const size_t Eq = U.find(u'=', SizeAt);
        const size_t Quote = Eq == String::npos ? String::npos : U.find(u'"', Eq);
        if (Quote != String::npos) {
            const int N = IntOfText(U.substr(Quote + 1));
            static const int Points[] = {8, 10, 12, 14, 16};
            const int Size = N >= 1 && N <= 5 ? Points[N - 1] : N;
            if (Size > 0) S.Canvas->Font()->SetSize(Size);
        }
    }
}

void ListItem(TState& S) {
    if (S.ListItemSeen) {
        S.ItemWraps = true;
        return;
    }
    S.ListItemSeen = true;
    S.LineWidth += S.ListLevel * 12;
    S.RunLeft += (S.ListLevel - 1) * 12;
    if (S.Drawing()) {
        const String OldName = S.Canvas->Font()->Name();
        S.Canvas->Font()->SetName(u"Symbol");
        String Bullet = S.ListLevel % 2 == 1 ? String(1, u'\u00B7') : String(u"o");
        RECT R{S.RunLeft, S.YT, S.RunRight, S.YB};
        HDC DC = PrepareText(S, S.Canvas->Font()->Color());
        DrawText(DC, Bullet.data(), Length(Bullet), &R, 0);
        S.Canvas->Font()->SetName(OldName);
    }
    S.RunLeft += 12;
}

void Paragraph(TState& S, const String& Tag, const String& U) {
    const String Align = QuotedAfter(U, U, u"ALIGN");
    if (!Align.empty()) {
        if (Align.find(u"RIGHT") != String::npos) S.Alignment = 1;
        if (Align.find(u"LEFT") != String::npos) S.Alignment = 0;
        if (Align.find(u"CENTER") != String::npos) S.Alignment = 2;
    }
    if (U.find(u"INDENT") != String::npos) S.Indent = IntOfText(QuotedAfter(U, U, u"INDENT"));
    if (U.find(u"BGCOLOR") != String::npos) {
        const String Value = QuotedAfter(Tag, U, u"BGCOLOR");
        const TColor Color = Value.empty() ? clNone : AttributeColor(UpperCase(Value));
        if (S.Drawing()) {
            S.ParaBackground = true;
            S.ParaBrushSave = S.BrushColor;
            S.BrushColor = Color;
            FillBand(S, TRect(S.Rect.Left, S.YT, S.Rect.Right, S.YB), Color);
        }
    }
}

void ApplyOpeningTag(TState& S, const String& Tag, const String& U) {
    const Char L = U.size() > 1 ? U[1] : 0;
    const Char N = U.size() > 2 ? U[2] : 0;
    switch (L) {
        case u'A': OpenAnchor(S, Tag, U); break;
        case u'B':
            if (N == u'>') SetStyle(S.Canvas, fsBold, true);
            else if (N == u'R') {
                S.LineFull = true;
                if (S.Pass == pMeasure) S.PlainText += u'\r';
            } else if (N == u'L') {
                if (!S.BlinkPhaseOn) SetTextColor(S, S.EntryBrushColor);
            } else if (N == u'O') {
                ApplyBodyTag(S, Tag);
            }
            break;
        case u'C': ApplyControlTag(S, Tag); break;
        case u'E':
            if (S.Drawing()) S.ErrorLine = true;
            break;
        case u'F': OpenFont(S, Tag, U); break;
        case u'H':
            if (N == u'I' && S.Drawing()) {
                S.HiTextSave = S.Canvas->Font()->Color();
                S.HiBrushSave = S.BrushColor;
                S.BrushColor = HiBackground;
                SetTextColor(S, HiTextColor);
            } else if (N == u'R') {
                S.LineFull = true;
                if (S.Drawing()) {
                    const TColor Old = S.Canvas->Pen()->Color();
                    S.Canvas->Pen()->SetColor(clBlack);
                    S.Canvas->MoveTo(S.XL, S.YB + 1);
                    S.Canvas->LineTo(S.XR, S.YB + 1);
                    S.Canvas->Pen()->SetColor(Old);
                }
            }
            break;
        case u'I':
            if (N == u'>') SetStyle(S.Canvas, fsItalic, true);
            else if (N == u'N') {
                int X = 0;
                if (TryStrToInt(QuotedAfter(U, U, u"X"), X) && X > S.LineWidth) {
                    S.LineWidth = X;
                    S.RunLeft = S.Rect.Left + X;
                }
            } else if (N == u'M') {
                ApplyImageTag(S, Tag);
            }
            break;
        case u'L': ListItem(S); break;
        case u'P': Paragraph(S, Tag, U); break;
        case u'R': {
            S.Canvas->Font()->SetOrientation(IntOfText(QuotedAfter(U, U, u"A")) * 10);
            S.Rotated = true;
            break;
        }
        case u'S':
            if (StartsStr(u"<SUB>", U)) S.Sub = true;
            else if (StartsStr(u"<SUP>", U)) S.Sup = true;
            else if (N == u'>') SetStyle(S.Canvas, fsStrikeOut, true);
            else if (N == u'H') S.Shadow = true;
            break;
        case u'U':
            if (N == u'>') SetStyle(S.Canvas, fsUnderline, true);
            else {
                ++S.ListLevel;
                S.LineFull = true;
            }
            break;
        case u'Z': S.Hidden = true; break;
        default: break;   // unknown tags have no effect
    }
}

void ApplyClosingTag(TState& S, const String& U) {
    const Char L = U.size() > 2 ? U[2] : 0;
    const Char N = U.size() > 3 ? U[3] : 0;
    switch (L) {
        case u'A': CloseAnchor(S); break;
        case u'B':
            if (N == u'>') SetStyle(S.Canvas, fsBold, false);
            else SetTextColor(S, S.BaseFont.Color());
            break;
        case u'E': S.ErrorLine = false; break;
        case u'F':
            S.Canvas->Font()->SetName(S.BaseFont.Name());
            S.Canvas->Font()->SetSize(S.BaseFont.Size());
            if (S.Drawing() && !S.KeepTextColor) {
                SetTextColor(S, S.BaseFont.Color());
                S.BrushColor = S.FontBrushSave;
            }
            break;
        case u'H':
            if (S.Drawing()) {
                SetTextColor(S, S.HiTextSave);
                S.BrushColor = S.HiBrushSave;
            }
            break;
        case u'I': SetStyle(S.Canvas, fsItalic, false); break;
        case u'L': S.LineFull = true; break;
        case u'P':
            S.LineFull = true;
            if (S.Drawing()) {
                S.BrushColor = S.ParaBrushSave;
                S.ParaBackground = false;
            }
            break;
        case u'R':
            S.Canvas->Font()->SetOrientation(0);
            S.Rotated = false;
            break;
        case u'S':
            if (N == u'U') S.Sub = S.Sup = false;
            else if (N == u'H') S.Shadow = false;
            else SetStyle(S.Canvas, fsStrikeOut, false);
            break;
        case u'U':
            if (N == u'>' || S.ListLevel == 0) SetStyle(S.Canvas, fsUnderline, false);
            else --S.ListLevel;
            break;
        case u'Z': S.Hidden = false; break;
        default: break;
    }
}

// One pass over one line: consumes the line's markup from Text and appends it to LineMarkup.
void DrawMarkupLine(TState& S, String& Text, String& LineMarkup) {
    S.YB -= S.SubRoom;
    S.LineWidth = 0;
    S.TrailingSpace = 0;
    S.LineFull = S.ItemWraps = S.ListItemSeen = false;
    S.LineText.clear();
    S.RunLeft = S.XL;
    S.RunRight = S.XR;
    if (S.ParaBackground && S.Drawing())
        FillBand(S, TRect(S.Rect.Left, S.YT, S.Rect.Right, S.YT + S.LineHeight), S.BrushColor);
    bool FirstPiece = true;
    while (!Text.empty() && !S.LineFull && !S.ItemWraps) {
        if (Text[0] != u'<') {
            TextPiece(S, Text, LineMarkup, FirstPiece);
            continue;
        }
        if (Text.size() < 3) {
            Text.clear();
            break;
        }
        const size_t Close = Text.find(u'>');
        if (Close == String::npos) {
            Text.clear();
            break;
        }
        const String Tag = Text.substr(0, Close + 1);
        const String U = UpperCase(Tag);
        if (U[1] == u'/') ApplyClosingTag(S, U);
        else ApplyOpeningTag(S, Tag, U);
        if (S.ItemWraps) break;
        Text.erase(0, Close + 1);
        LineMarkup += Tag;
    }
    S.LineWidth -= S.TrailingSpace;
    S.ExtentWidth = std::max(S.ExtentWidth, S.LineWidth);
    if (S.Drawing() && S.InAnchor && S.CurrentAnchor == S.FocusAnchorIndex + 1) {
        S.FocusRect.Right = S.RunLeft;
        S.FocusRect.Bottom = S.YB;
        DrawFocus(S);
        S.FocusRect.Left = S.XL + 1;
        S.FocusRect.Top = S.FocusRect.Bottom;
    }
}

// The character entities that may be replaced before layout ("&lt;", "&gt;" and "&nbsp;" wait
// for the text pieces, so they never form tags).
void ReplaceEntities(String& Text) {
    static const std::pair<const char16_t*, const char16_t*> Entities[] = {
        {u"&amp;", u"&&"}, {u"&quot;", u"\""}, {u"&sect;", u"\u00A7"}, {u"&permil;", u"\u2030"},
        {u"&reg;", u"\u00AE"}, {u"&copy;", u"\u00A9"}, {u"&para;", u"\u00B6"}, {u"&trade;", u"\u2122"},
        {u"&euro;", u"\u20AC"}};
    if (Text.find(u'&') == String::npos) return;
    bool Changed = true;
    while (Changed) {
        Changed = false;
        for (auto [Entity, Ch] : Entities) Changed = ReplaceFirstNoCase(Entity, Ch, Text) || Changed;
    }
}

// "<#name>" becomes "#name".
void RemoveFieldMarkers(String& Text) {
    size_t At = 0;
    while ((At = Text.find(u"<#", At)) != String::npos) {
        Text.erase(At, 1);
        const size_t Close = Text.find(u'>', At);
        if (Close != String::npos) Text.erase(Close, 1);
    }
}

void LinesToBRTags(String& Text) {
    if (Text.find(u'\r') == String::npos && Text.find(u'\n') == String::npos) return;
    String R;
    for (Char C : Text) {
        if (C == u'\r') R += u"<BR>";
        else if (C != u'\n') R += C;
    }
    Text = R;
}

}  // namespace

String QuotedAfter(const String& Tag, const String& Upper, const String& Name) {
    const size_t At = Upper.find(Name);
    if (At == String::npos) return String();
    const size_t Open = Tag.find(u'"', At + Name.size());
    if (Open == String::npos) return String();
    const size_t Close = Tag.find(u'"', Open + 1);
    if (Close == String::npos) return String();
    return Tag.substr(Open + 1, Close - Open - 1);
}

void FillBand(TState& S, const TRect& R, TColor Color) {
    if (Color == clNone) return;
    TBrush* B = S.Canvas->Brush();
    TPen* P = S.Canvas->Pen();
    const TColor OldBrush = B->Color(), OldPen = P->Color();
    const TBrushStyle OldStyle = B->Style();
    B->SetColor(Color);
    P->SetColor(Color);
    S.Canvas->Rectangle(R);
    B->SetColor(OldBrush);
    B->SetStyle(OldStyle);
    P->SetColor(OldPen);
    SetBkMode(S.Canvas->Handle(), TRANSPARENT);
}

}  // namespace Markup

void SetMarkupHighlightColors(TColor Background, TColor TextColor) {
    Markup::HiBackground = Background;
    Markup::HiTextColor = TextColor;
}

UINT BiDiTextFlags(UINT Flags, TBiDiMode BiDiMode) {
    // The host's locales read left to right unless the process says otherwise.
    const bool MiddleEast = false;
    if (!MiddleEast) return Flags;
    if (BiDiMode == bdRightToLeft) {
        if (Flags & DT_RIGHT) Flags &= ~DT_RIGHT;
        else if (!(Flags & DT_CENTER)) Flags |= DT_RIGHT;
    }
    if (BiDiMode != bdLeftToRight) Flags |= DT_RTLREADING;
    return Flags;
}

bool DrawMarkup(TCanvas* Canvas, String Text, const TRect& Rect, TMarkupImageList* ImageList, int HitX, int HitY,
                int FocusAnchorIndex, int HoverAnchorIndex, int ShadowOffset, bool HitTestOnly, bool MeasureOnly,
                bool ScaleIcons, bool KeepTextColor, bool BlinkPhaseOn, bool HoverOnly, bool WordWrap, bool MouseDown,
                double ScaleFactor, TColor AnchorColor, TColor HoverBrushColor, TColor HoverTextColor,
                TColor ShadowColor, String& HitHref, String& PlainText, String& FocusHref, String& HitTitle,
                int& ExtentWidth, int& ExtentHeight, int& AnchorCount, int& HitAnchorIndex, TRect& HitAnchorRect,
                TRect& HitControlRect, String& HitControlID, String& HitControlValue, String& HitControlType,
                THTMLPictureCache* Cache, TPictureContainer* Container, HWND ThemeWindow, TBiDiMode BiDiMode) {
    using namespace Markup;
    if (!Canvas) return false;
    TState S;
    S.Canvas = Canvas;
    S.Rect = Rect;
    S.ImageList = ImageList;
    S.HitX = HitX;
    S.HitY = HitY;
    S.FocusAnchorIndex = FocusAnchorIndex;
    S.HoverAnchorIndex = HoverAnchorIndex;
    S.ShadowOffset = ShadowOffset;
    S.HitTestOnly = HitTestOnly;
    S.MeasureOnly = MeasureOnly;
    S.ScaleIcons = ScaleIcons;
    S.KeepTextColor = KeepTextColor;
    S.BlinkPhaseOn = BlinkPhaseOn;
    S.HoverOnly = HoverOnly;
    S.WordWrap = WordWrap;
    S.MouseDown = MouseDown;
    S.ScaleFactor = ScaleFactor;
    S.AnchorColor = AnchorColor;
    S.HoverBrushColor = HoverBrushColor;
    S.HoverTextColor = HoverTextColor;
    S.ShadowColor = ShadowColor;
    S.Cache = Cache;
    S.Container = Container;
    S.ThemeWindow = ThemeWindow;
    S.HitHref = HitHref;   // not cleared on entry
    S.HitControlID = HitTestOnly ? HitControlID : String();

    // 1. What the call changes and restores.
    const TColor OldPenColor = Canvas->Pen()->Color();
    const int OldPenWidth = Canvas->Pen()->Width();
    const TColor OldBrushColor = Canvas->Brush()->Color();
    const TBrushStyle OldBrushStyle = Canvas->Brush()->Style();
    S.BaseFont.Assign(Canvas->Font());
    TFont MeasureFont, DrawFont;
    MeasureFont.Assign(Canvas->Font());
    DrawFont.Assign(Canvas->Font());
    S.EntryBrushColor = OldBrushStyle == bsClear ? clNone : OldBrushColor;
    S.Themed = IsWinXPOrLater() && KivXPVS::IsThemeActive && KivXPVS::IsThemeActive();

    // 2. Outputs and flags.
    bool Result = false;
    SetBkMode(Canvas->Handle(), TRANSPARENT);
    S.TextFlags = BiDiTextFlags(DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING, BiDiMode);
    if (!WordWrap) S.TextFlags |= DT_END_ELLIPSIS;

    // 3.-5. Entities, field markers, line breaks.
    ReplaceEntities(Text);
    RemoveFieldMarkers(Text);
    LinesToBRTags(Text);

    int ExtentH = 0;
    int Top = Rect.Top;
    while (!Text.empty()) {
        // a. The line's start.
        Canvas->Font()->Assign(&MeasureFont);
        S.SupRoom = S.SubRoom = S.TextShift = 0;
        S.Sub = S.Sup = false;
        const bool StartInAnchor = S.InAnchor, StartHidden = S.Hidden, StartShadow = S.Shadow;
        const String StartHref = S.Href, StartTitle = S.Title;
        const int StartAnchors = S.AnchorCount, StartList = S.ListLevel, StartPictures = S.PictureCount;
        const int StartCurrentAnchor = S.CurrentAnchor;
        S.LineHeight = S.GhHeight();
        const int H0 = S.LineHeight;
        // b. Measuring pass.
        S.Pass = pMeasure;
        S.XL = Rect.Left + 1;
        S.YT = Top;
        S.XR = Rect.Right;
        S.YB = Rect.Bottom;
        S.AnchorTextHit = S.ItemHit = false;
        String LineMarkup;
        DrawMarkupLine(S, Text, LineMarkup);
        const bool MeasureItemHit = S.ItemHit;
        // c. The anchor state of the line's start; the font as the measuring pass left it.
        S.InAnchor = StartInAnchor;
        S.Href = StartHref;
        S.Title = StartTitle;
        MeasureFont.Assign(Canvas->Font());
        // d. The line's rectangle.
        int Left = Rect.Left + 1;
        const int Right = Rect.Right;
        if (S.Alignment == 1 && Right - S.LineWidth > Left) Left = Right - S.LineWidth;
        else if (S.Alignment == 2 && Right - Left - S.LineWidth > 0) Left += (Right - Left - S.LineWidth) / 2;
        Left += S.Indent;
        const int Bottom = Top + S.LineHeight + S.SubRoom + S.SupRoom;
        // e. Second pass.
        if (!MeasureOnly) {
            Canvas->Font()->Assign(&DrawFont);
            S.Hidden = StartHidden;
            S.Shadow = StartShadow;
            S.Sub = S.Sup = false;
            S.AnchorCount = StartAnchors;
            S.ListLevel = StartList;
            S.PictureCount = StartPictures;
            S.CurrentAnchor = StartCurrentAnchor;
            S.Pass = HitTestOnly ? pHitTest : pDraw;
            S.XL = Left;
            S.YT = Top;
            S.XR = Right;
            S.YB = Bottom;
            S.AnchorTextHit = S.ItemHit = false;
            String Line = LineMarkup, Unused;
            DrawMarkupLine(S, Line, Unused);
            DrawFont.Assign(Canvas->Font());
            const int Gh = S.GhHeight();
            if (S.AnchorTextHit && HitY > S.YB - S.TextShift - Gh && HitY < S.YB - S.TextShift) Result = true;
            if (S.ItemHit || MeasureItemHit) Result = true;
        }
        // f. The next line.
        const int Advance = S.LineHeight + S.SubRoom + S.SupRoom;
        Top += Advance;
        ExtentH += Advance;
        ++S.LineIndex;
        if (!MeasureOnly && Top + H0 > Rect.Bottom) break;
    }
    // 7. Restore the canvas.
    Canvas->Font()->Assign(&S.BaseFont);
    if (ExtentH == 0) ExtentH = Canvas->TextHeight(u"gh");
    Canvas->Pen()->SetColor(OldPenColor);
    Canvas->Pen()->SetWidth(OldPenWidth);
    Canvas->Brush()->SetColor(OldBrushColor);
    Canvas->Brush()->SetStyle(OldBrushStyle);
    SetBkMode(Canvas->Handle(), TRANSPARENT);

    HitHref = S.HitHref;
    PlainText = S.PlainText;
    FocusHref = S.FocusHref;
    HitTitle = S.HitTitle;
    ExtentWidth = S.ExtentWidth;
    ExtentHeight = ExtentH;
    AnchorCount = S.AnchorCount;
    HitAnchorIndex = S.HitAnchorIndex;
    HitAnchorRect = S.HitAnchorRect;
    HitControlRect = S.HitControlRect;
    HitControlID = S.HitControlID;
    HitControlValue = S.HitControlValue;
    HitControlType = S.HitControlType;
    return MeasureOnly ? false : Result;
}
