// Check-box and radio glyphs in the grid's control styles: frame controls (classic, flat), the
// visual style's button parts, the bitmaps of the XP and Qarn styles, the pen-drawn style and
// the application's own glyphs.
#include "grid/core/KivGrid.h"
#include "grid/render/GridBitmaps.h"
#include "host/win/UxTheme.h"

using namespace KivGridLook;

namespace {
// The resource for (style, checked, enabled): XP 05..08, Qarn 01..04.
String StyleResource(const char16_t* Prefix, KivGridLook::TControlStyle Style, bool Checked, bool Enabled) {
    const int Base = Style == csWinXP ? 5 : 1;
    const int Offset = Checked ? (Enabled ? 0 : 2) : (Enabled ? 1 : 3);
    return String(Prefix) + u"0" + IntToStr(Base + Offset);
}

void DrawTransparent(TCanvas* C, int X, int Y, TBitmap* B) {
    if (!B || B->Empty()) return;
    B->SetTransparent(true);
    C->Draw(X, Y, B);
}

bool DrawThemedButton(TCanvas* C, HWND Window, int Part, int State, const TRect& R) {
    HTHEME Theme = OpenThemeData(Window, u"button");
    if (!Theme) return false;
    RECT Box = R;
    DrawThemeBackground(Theme, C->Handle(), Part, State, &Box, nullptr);
    CloseThemeData(Theme);
    return true;
}

void Polyline(TCanvas* C, TColor Color, std::initializer_list<TPoint> Points) {
    C->Pen()->SetColor(Color);
    auto P = Points.begin();
    C->MoveTo(P->X, P->Y);
    for (++P; P != Points.end(); ++P) C->LineTo(P->X, P->Y);
}
}  // namespace

void TKivStringGrid::DrawCheckGlyph(TCanvas* C, TRect R, bool Checked, bool Enabled, bool Mixed, KivGridLook::TControlStyle Style,
                                    bool IsTriState, TCheckBoxState TriState) {
    if (IsTriState) {
        Checked = TriState == cbChecked;
        Mixed = Mixed || TriState == cbGrayed;
    }
    const TControlLook& L = *FControlLook;
    if (L.NoDisabledCheckRadioLook || L.CheckAlwaysActive) Enabled = true;
    const int S = L.CheckSize;
    // Right to left the glyph is drawn unmirrored at its box's mirror image.
    TUnmirrored Unmirrored(this, C);
    R = Unmirrored.Rect(R);
    switch (Style) {
        case csWinXP:
        case csQarn:
            if (TBitmap* B = GridBitmapResource(StyleResource(u"KSGCHK", Style, Checked, Enabled))) {
                DrawTransparent(C, R.Left, R.Top, B);
                return;
            }
            break;
        case csTorvel: {
            const TRect Box(R.Left, R.Top, R.Left + S, R.Top + S);
            C->Brush()->SetColor(Enabled ? clBtnFace : clBtnShadow);
            C->Pen()->SetColor(clBtnFace);
            C->FillRect(Box);
            Polyline(C, clBtnHighlight, {{Box.Left, Box.Bottom - 1}, {Box.Left, Box.Top}, {Box.Right - 1, Box.Top}});
            Polyline(C, clBtnShadow, {{Box.Right - 1, Box.Top}, {Box.Right - 1, Box.Bottom - 1}, {Box.Left, Box.Bottom - 1}});
            if (Checked) {
                const int T0 = Box.Top, T = Box.Top - 1, B = Box.Bottom - 1, Half = S / 2;
                C->Pen()->SetWidth(1);
                const TColor Ink = Enabled ? L.Color : TColor(0x808080);
                Polyline(C, Ink, {{Box.Left + 2, T0 + Half}, {Box.Left + 2, B - 1}});
                Polyline(C, Ink, {{Box.Left + 3, T + Half}, {Box.Left + 3, B - 2}});
                Polyline(C, Ink, {{Box.Left + 2, B - 1}, {Box.Right - 2, T + 3}});
                Polyline(C, Ink, {{Box.Left + 3, B - 1}, {Box.Right - 1, T + 3}});
            }
            return;
        }
        case csGlyph:
            DrawTransparent(C, R.Left, R.Top, Checked ? L.CheckedGlyph() : L.UnCheckedGlyph());
            return;
        case csTheme: {
            const int State = Mixed ? (Enabled ? 9 : 12) : Checked ? (Enabled ? 5 : 8) : (Enabled ? 1 : 4);
            if (DrawThemedButton(C, Handle(), 3, State, TRect(R.Left, R.Top, R.Left + S, R.Top + S))) return;
            break;
        }
        default:
            break;
    }
    // Classic and flat frame controls, centred; also the stand-in for a missing style.
    const int X = R.Left + std::max(0, (R.Right - R.Left - S) / 2);
    const int Y = R.Top + std::max(0, (R.Bottom - R.Top - S) / 2);
    RECT Box{X, Y, X + S, Y + S};
    UINT Flags = DFCS_BUTTONCHECK;
    if (Checked || Mixed) Flags |= DFCS_CHECKED;
    if (Mixed) Flags |= DFCS_BUTTON3STATE;
    if (Style == csFlat) Flags |= DFCS_FLAT;
    if (!Enabled) Flags |= DFCS_INACTIVE;
    DrawFrameControl(C->Handle(), &Box, DFC_BUTTON, Flags);
}

void TKivStringGrid::DrawRadioGlyph(TCanvas* C, TRect R, int Count, int Index, bool Horizontal, bool Disabled,
                                    TStrings* Items, bool Selected, int ACol, int ARow, KivGridLook::TControlStyle Style, int Scale,
                                    bool Upward) {
    const TControlLook& L = *FControlLook;
    if (L.NoDisabledCheckRadioLook || L.RadioAlwaysActive) Disabled = false;
    SetBkMode(C->Handle(), TRANSPARENT);
    if (Count <= 0) return;
    const String CellText = Count > 0 && Index == -1 ? Cells(ACol, ARow) : String();
    const int H = C->TextHeight(u"gh");
    const int M = Upward ? -1 : 1;
    const bool Classic = Style == csClassic || Style == csFlat;
    const int Glyph = Classic ? L.RadioSize * Scale + (Style == csFlat ? 2 * Scale : 0) : 16;
    const int Step = Classic ? L.RadioSize : 16;
    int Sum = 0;
    for (int i = 0; i < Count; ++i) {
        const String Text = Items && i < Items->Count() ? Items->Strings(i) : String();
        if (Selected && ShowSelection && SelectionTextColor != clNone) C->Font()->SetColor(SelectionTextColor);
        const bool Checked = Index == i || (Index == -1 && !Text.empty() && Text == CellText);
        int A, B;
        if (Horizontal) {
            A = R.Left + 2 + i * Step + Sum;
            B = R.Top + (R.Bottom - R.Top - Step) / 2;
        } else {
            const bool HasText = Items && Items->Count() > 0;
            A = HasText ? R.Left + 2 : R.Left + (R.Right - R.Left - (Classic ? Step * Scale : 16)) / 2;
            B = R.Top + 2 + i * (Classic ? H : std::max(16, H)) * M;
        }
        // The glyph.
        bool Drawn = false;
        if (Style == csTorvel) {
            const TColor Saved = C->Brush()->Color();
            C->Brush()->SetColor(clBtnFace);
            C->Pen()->SetColor(clBtnFace);
            C->Polygon({{A + 2, B + 8}, {A + 8, B + 2}, {A + 14, B + 8}, {A + 8, B + 14}});
            Polyline(C, Checked ? TColor(0x808080) : clWhite, {{A + 8, B + 14}, {A + 2, B + 8}, {A + 8, B + 2}});
            Polyline(C, Checked ? clWhite : TColor(0x808080), {{A + 8, B + 2}, {A + 14, B + 8}, {A + 8, B + 14}});
            if (Checked) {
                C->Brush()->SetColor(L.Color);
                C->Pen()->SetColor(L.Color);
                C->Polygon({{A + 6, B + 8}, {A + 8, B + 6}, {A + 10, B + 8}, {A + 8, B + 10}});
            }
            C->Brush()->SetColor(Saved);
            Drawn = true;
        } else if (Style == csTheme) {
            Drawn = DrawThemedButton(C, Handle(), 2, Checked ? (Disabled ? 8 : 5) : (Disabled ? 4 : 1),
                                     TRect(A, B, A + 16, B + 16));
        } else if (Style == csWinXP || Style == csQarn) {
            if (TBitmap* Bmp = GridBitmapResource(StyleResource(u"KSGRAD", Style, Checked, !Disabled))) {
                DrawTransparent(C, A, B, Bmp);
                Drawn = true;
            }
        } else if (Style == csGlyph) {
            DrawTransparent(C, A, B, Checked ? L.RadioOnGlyph() : L.RadioOffGlyph());
            Drawn = true;
        }
        if (!Drawn) {
            RECT Box{A, B, A + Glyph, B + Glyph};
            UINT Flags = DFCS_BUTTONRADIO;
            if (Checked) Flags |= DFCS_CHECKED;
            if (Style == csFlat) Flags |= DFCS_FLAT;
            if (Disabled) Flags |= DFCS_INACTIVE;
            DrawFrameControl(C->Handle(), &Box, DFC_BUTTON, Flags);
        }
        // The item text.
        if (!Text.empty()) {
            int TX, TY;
            if (Classic) {
                TX = Horizontal ? A + L.RadioSize * Scale : A + (L.RadioSize + 4) * Scale;
                TY = B - 2;
            } else if (Style == csTorvel || Style == csTheme) {
                TX = Horizontal ? A + 16 : R.Left + 20;
                TY = B - 2;
            } else {
                TX = Horizontal ? A + 16 : R.Left + 18;
                TY = B + 1;
            }
            C->TextOut(TX, TY, Text);
            if (Horizontal) Sum += C->TextWidth(Text);
        }
    }
}
