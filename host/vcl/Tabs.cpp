// TTabSet: the tabs' layout from FirstIndex on, their drawing in the standard, soft, modern and
// owner-drawn looks, choosing a tab with the mouse (OnChange may refuse), and the scroll buttons
// that appear when the tabs do not all fit.
#include "host/vcl/Tabs.h"
#include "host/win/UxTheme.h"

namespace {
constexpr int EdgeWidth = 9;        // the room of a tab's two slanted edges
constexpr int ScrollButton = 16;    // each scroll button is this wide and high
constexpr int ScrollerWidth = 2 * ScrollButton;

COLORREF Rgb(TColor C) { return COLORREF(ColorToRGB(C)); }

void FillSolid(HDC DC, const TRect& R, TColor Color) {
    HBRUSH B = CreateSolidBrush(Rgb(Color));
    RECT Box = R;
    FillRect(DC, &Box, B);
    DeleteObject(B);
}

void Line(HDC DC, std::initializer_list<POINT> Points, TColor Color) {
    HPEN P = CreatePen(PS_SOLID, 1, Rgb(Color));
    HGDIOBJ Old = SelectObject(DC, P);
    const std::vector<POINT> V(Points);
    Polyline(DC, V.data(), int(V.size()));
    SelectObject(DC, Old);
    DeleteObject(P);
}
}  // namespace

// The tab captions: every change lays the tabs out again.
class TTabList : public TStringList {
public:
    explicit TTabList(TTabSet* Owner) : FOwner(Owner) {}
    void Delete(int Index) override {
        TStringList::Delete(Index);
        FOwner->TabsChanged(true, Index);
    }
    void Clear() override {
        TStringList::Clear();
        FOwner->TabsChanged(true, -1);
    }

protected:
    void Changed() override {
        TStringList::Changed();
        if (UpdateCount() == 0) FOwner->TabsChanged(false, -1);
    }

private:
    TTabSet* FOwner;
};

TTabSet::TTabSet(TComponent* AOwner) : TCustomControl(AOwner), FTabs(std::make_unique<TTabList>(this)) {
    FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque};
    FWidth = 185;
    FHeight = 21;
}

TTabSet::~TTabSet() = default;

TStrings* TTabSet::Tabs() const { return FTabs.get(); }

void TTabSet::SetTabs(TStrings* Value) { FTabs->Assign(Value); }

void TTabSet::TabsChanged(bool Deleted, int) {
    const int Count = FTabs->Count();
    // A deleted tab leaves the index where it was, as far as there are tabs.
    if (Deleted && FTabIndex >= Count) FTabIndex = Count - 1;
    if (FFirstIndex >= Count) FFirstIndex = std::max(Count - 1, 0);
    Invalidate();
}

bool TTabSet::CanChange(int NewIndex) {
    bool Allow = true;
    if (OnChange) OnChange(this, NewIndex, Allow);
    return Allow;
}

void TTabSet::SetTabIndex(int Value) {
    if (Value == FTabIndex) return;
    if (Value < -1 || Value >= FTabs->Count()) throw EInvalidOperation(u"Tab index out of bounds");
    if (!CanChange(Value)) return;
    FTabIndex = Value;
    // The chosen tab comes into view.
    if (Value >= 0) {
        if (Value < FFirstIndex) {
            FFirstIndex = Value;
        } else {
            while (FFirstIndex < Value && Value >= FFirstIndex + VisibleTabs()) ++FFirstIndex;
        }
    }
    Click();
    Invalidate();
}

void TTabSet::SetFirstIndex(int Value) {
    if (Value < 0 || Value >= FTabs->Count() || Value == FFirstIndex) return;
    FFirstIndex = Value;
    Invalidate();
}

void TTabSet::SelectNext(bool GoForward) {
    const int Count = FTabs->Count();
    if (Count <= 1) return;
    int Next = FTabIndex + (GoForward ? 1 : -1);
    if (Next >= Count) Next = 0;
    else if (Next < 0) Next = Count - 1;
    SetTabIndex(Next);
}

#define TABSET_SETTER(Name, Type, Field) \
    void TTabSet::Set##Name(Type Value) { \
        if (Field == Value) return;       \
        Field = Value;                    \
        Invalidate();                     \
    }
TABSET_SETTER(AutoScroll, bool, FAutoScroll)
TABSET_SETTER(BackgroundColor, TColor, FBackgroundColor)
TABSET_SETTER(DitherBackground, bool, FDitherBackground)
TABSET_SETTER(SelectedColor, TColor, FSelectedColor)
TABSET_SETTER(UnselectedColor, TColor, FUnselectedColor)
TABSET_SETTER(SoftTop, bool, FSoftTop)
TABSET_SETTER(Style, TTabStyle, FStyle)
TABSET_SETTER(TabHeight, int, FTabHeight)
TABSET_SETTER(StartMargin, int, FStartMargin)
TABSET_SETTER(EndMargin, int, FEndMargin)
TABSET_SETTER(TabPosition, TTabPosition, FTabPosition)
#undef TABSET_SETTER

// ---- layout

int TTabSet::ItemWidth(int Index) {
    HDC DC = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(DC, Font()->Handle());
    RECT R(0, 0, 0, 0);
    const String S = FTabs->Strings(Index);
    DrawText(DC, S.c_str(), int(S.size()), &R, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(DC, Old);
    DeleteDC(DC);
    int W = R.Right - R.Left;
    if (FStyle == tsOwnerDraw) MeasureTab(Index, W);
    else W += 2 * ThemedTabPadding();   // themed tabs keep their captions off their edges
    return W;
}

void TTabSet::MeasureTab(int Index, int& TabWidth) {
    if (OnMeasureTab) OnMeasureTab(this, Index, TabWidth);
}

void TTabSet::Layout() {
    const int Count = FTabs->Count();
    const int Stop = ClientWidth() - FEndMargin;
    std::vector<int> Widths;
    auto Fill = [&](int StopAt) {
        FPositions.clear();
        int Start = FStartMargin;
        for (int I = FFirstIndex; I < Count; ++I) {
            const int W = Widths[size_t(I - FFirstIndex)];
            if (Start + W + EdgeWidth > StopAt) break;
            FPositions.push_back(TTabPos{Start, W});
            Start += W + EdgeWidth;
        }
    };
    for (int I = FFirstIndex; I < Count; ++I) Widths.push_back(ItemWidth(I));
    Fill(Stop);
    FScrollerShown = FAutoScroll && (FFirstIndex > 0 || FFirstIndex + int(FPositions.size()) < Count);
    if (FScrollerShown) Fill(Stop - ScrollerWidth);
}

int TTabSet::VisibleTabs() {
    Layout();
    return int(FPositions.size());
}

TRect TTabSet::ScrollerRect() {
    Layout();
    if (!FScrollerShown) return TRect();
    const int Right = ClientWidth() - FEndMargin;
    const int H = std::min(ScrollButton, ClientHeight());
    const int Top = FTabPosition == tpBottom ? 2 : std::max(ClientHeight() - 2 - H, 0);
    return TRect(Right - ScrollerWidth, Top, Right, Top + H);
}

TRect TTabSet::ItemRect(int Index) {
    Layout();
    const int I = Index - FFirstIndex;
    if (I < 0 || I >= int(FPositions.size())) return TRect();
    const TTabPos& P = FPositions[size_t(I)];
    const int Top = FTabPosition == tpBottom ? 0 : ClientHeight() - FTabHeight;
    return TRect(P.StartPos, Top, P.StartPos + P.Size + EdgeWidth, Top + FTabHeight);
}

int TTabSet::ItemAtPos(const TPoint& Pos) {
    Layout();
    for (size_t I = 0; I < FPositions.size(); ++I)
        if (ItemRect(FFirstIndex + int(I)).Contains(Pos)) return FFirstIndex + int(I);
    return -1;
}

// ---- painting

void TTabSet::DrawTab(TCanvas* TabCanvas, const TRect& R, int Index, bool Selected) {
    if (OnDrawTab) OnDrawTab(this, TabCanvas, R, Index, Selected);
}

int TTabSet::ThemedTabPadding() const {
    HTHEME Theme = FStyle == tsOwnerDraw ? nullptr : OpenThemeData(FHandle, u"TAB");
    if (!Theme) return 0;
    RECT Sample(0, 0, 100, 20), Content;
    GetThemeBackgroundContentRect(Theme, nullptr, TABP_TABITEM, TIS_NORMAL, &Sample, &Content);
    CloseThemeData(Theme);
    return std::max(0, int(Content.Left - Sample.Left));
}

// A tab as the theme's tab item, turned upside down when the tabs hang from the top edge.
bool TTabSet::DrawThemedTab(HDC DC, const TRect& R, int Index, bool Selected) {
    HTHEME Theme = OpenThemeData(FHandle, u"TAB");
    if (!Theme) return false;
    const int W = R.Width(), H = R.Height();
    HDC Mem = CreateCompatibleDC(DC);
    HBITMAP Bitmap = CreateCompatibleBitmap(DC, W, H);
    HGDIOBJ Old = SelectObject(Mem, Bitmap);
    RECT All(0, 0, W, H);
    HBRUSH Back = CreateSolidBrush(Rgb(FBackgroundColor));
    FillRect(Mem, &All, Back);
    DeleteObject(Back);
    const int State = !Enabled() ? TIS_DISABLED : Selected ? TIS_SELECTED : TIS_NORMAL;
    DrawThemeBackground(Theme, Mem, TABP_TABITEM, State, &All, nullptr);
    if (FTabPosition == tpBottom) StretchBlt(DC, R.Left, R.Bottom - 1, W, -H, Mem, 0, 0, W, H, SRCCOPY);
    else BitBlt(DC, R.Left, R.Top, W, H, Mem, 0, 0, SRCCOPY);
    SelectObject(Mem, Old);
    DeleteObject(Bitmap);
    DeleteDC(Mem);
    RECT Text = R;
    HGDIOBJ OldFont = SelectObject(DC, Font()->Handle());
    const String S = FTabs->Strings(Index);
    DrawThemeText(Theme, DC, TABP_TABITEM, State, S.c_str(), int(S.size()), DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, &Text);
    SelectObject(DC, OldFont);
    CloseThemeData(Theme);
    return true;
}

void TTabSet::DrawOneTab(HDC DC, const TTabPos& Pos, int Index, bool Selected) {
    const bool Bottom = FTabPosition == tpBottom;
    if (FStyle != tsOwnerDraw) {
        const int Depth = (FStyle == tsModernPopout && Selected) ? FTabHeight : FTabHeight - (Selected ? 0 : 2);
        const int Span = ClientHeight();
        const TRect Tab(Pos.StartPos, Bottom ? 0 : Span - Depth, Pos.StartPos + Pos.Size + EdgeWidth,
                        Bottom ? Depth : Span);
        if (DrawThemedTab(DC, Tab, Index, Selected)) return;
    }
    const int H = FTabHeight, W = ClientHeight();
    // Y from the edge the tabs hang from.
    auto Y = [&](int Along) { return Bottom ? Along : W - 1 - Along; };
    const int X0 = Pos.StartPos, X1 = Pos.StartPos + Pos.Size + EdgeWidth - 1;
    const TColor Fill = Selected ? FSelectedColor : FUnselectedColor;
    const bool Modern = FStyle == tsModernTabs || FStyle == tsModernPopout;
    const TColor Outline = (FStyle == tsSoftTabs || Modern) ? clBtnShadow : clWindowFrame;
    const int Depth = (FStyle == tsModernPopout && Selected) ? H : (Modern ? H - 2 : H);
    HBRUSH Brush = CreateSolidBrush(Rgb(Fill));
    HPEN Pen = CreatePen(PS_SOLID, 1, Rgb(Outline));
    HGDIOBJ OldBrush = SelectObject(DC, Brush), OldPen = SelectObject(DC, Pen);
    if (Modern) {
        const POINT Shape[] = {{X0, Y(0)}, {X0, Y(Depth - 1)}, {X1, Y(Depth - 1)}, {X1, Y(0)}};
        Polygon(DC, Shape, 4);
    } else {
        const POINT Shape[] = {{X0, Y(0)}, {X0 + 4, Y(Depth - 1)}, {X1 - 4, Y(Depth - 1)}, {X1, Y(0)}};
        Polygon(DC, Shape, 4);
    }
    SelectObject(DC, OldBrush);
    SelectObject(DC, OldPen);
    DeleteObject(Brush);
    DeleteObject(Pen);
    // The chosen tab opens onto the area it belongs to: no line between them.
    if (Selected) Line(DC, {POINT{X0 + 1, Y(0)}, POINT{X1, Y(0)}}, Fill);
    else if (!Modern) Line(DC, {POINT{X0, Y(0)}, POINT{X1 + 1, Y(0)}}, FSoftTop ? clBtnShadow : clWindowFrame);
    else Line(DC, {POINT{X0, Y(0)}, POINT{X1 + 1, Y(0)}}, clBtnShadow);

    const TRect Text(X0 + EdgeWidth / 2, Bottom ? 0 : W - Depth, X0 + EdgeWidth / 2 + Pos.Size, Bottom ? Depth : W);
    if (FStyle == tsOwnerDraw) {
        Canvas()->SetFont(Font());
        Canvas()->Brush()->SetColor(Fill);
        DrawTab(Canvas(), Text, Index, Selected);
        return;
    }
    HGDIOBJ OldFont = SelectObject(DC, Font()->Handle());
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, Rgb(Font()->Color()));
    RECT R = Text;
    const String S = FTabs->Strings(Index);
    DrawText(DC, S.c_str(), int(S.size()), &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(DC, OldFont);
}

void TTabSet::PaintScroller(HDC DC) {
    const TRect S = ScrollerRect();
    if (S.IsEmpty()) return;
    const bool CanLeft = FFirstIndex > 0;
    const bool CanRight = FFirstIndex + int(FPositions.size()) < FTabs->Count();
    RECT L(S.Left, S.Top, S.Left + ScrollButton, S.Bottom);
    RECT R(S.Left + ScrollButton, S.Top, S.Right, S.Bottom);
    DrawFrameControl(DC, &L, DFC_SCROLL, DFCS_SCROLLLEFT | (CanLeft ? 0 : DFCS_INACTIVE));
    DrawFrameControl(DC, &R, DFC_SCROLL, DFCS_SCROLLRIGHT | (CanRight ? 0 : DFCS_INACTIVE));
}

void TTabSet::Paint() {
    Layout();
    TCanvas* C = Canvas();
    HDC DC = C->Handle();
    const TRect Client = ClientRect();
    // The background, dithered with white when asked.
    if (FDitherBackground) {
        const COLORREF Back = Rgb(FBackgroundColor), White = Rgb(clBtnHighlight);
        HDC Mem = CreateCompatibleDC(DC);
        HBITMAP Pattern = CreateCompatibleBitmap(DC, 8, 8);
        HGDIOBJ Old = SelectObject(Mem, Pattern);
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X) SetPixelV(Mem, X, Y, ((X + Y) & 1) ? White : Back);
        SelectObject(Mem, Old);
        DeleteDC(Mem);
        HBRUSH B = CreatePatternBrush(Pattern);
        RECT R = Client;
        FillRect(DC, &R, B);
        DeleteObject(B);
        DeleteObject(Pattern);
    } else {
        FillSolid(DC, Client, FBackgroundColor);
    }
    // The edge the tabs hang from.
    const bool Bottom = FTabPosition == tpBottom;
    const int EdgeY = Bottom ? 0 : Client.Bottom - 1;
    const bool Modern = FStyle == tsModernTabs || FStyle == tsModernPopout;
    Line(DC, {POINT{0, EdgeY}, POINT{Client.Right, EdgeY}}, (FSoftTop || Modern) ? clBtnShadow : clWindowFrame);
    int SelectedAt = -1;
    for (size_t I = 0; I < FPositions.size(); ++I) {
        const int Index = FFirstIndex + int(I);
        if (Index == FTabIndex) SelectedAt = int(I);
        else DrawOneTab(DC, FPositions[I], Index, false);
    }
    if (SelectedAt >= 0) DrawOneTab(DC, FPositions[size_t(SelectedAt)], FTabIndex, true);
    PaintScroller(DC);
}

// ---- input

void TTabSet::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        const TRect S = ScrollerRect();
        if (S.Contains(TPoint(X, Y))) {
            if (X < S.Left + ScrollButton) {
                if (FFirstIndex > 0) SetFirstIndex(FFirstIndex - 1);
            } else if (FFirstIndex + VisibleTabs() < FTabs->Count()) {
                SetFirstIndex(FFirstIndex + 1);
            }
        } else {
            const int Index = ItemAtPos(TPoint(X, Y));
            if (Index >= 0) SetTabIndex(Index);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TTabSet::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_SIZE) {
        TCustomControl::DispatchMessage(Message);
        Invalidate();
        return;
    }
    TCustomControl::DispatchMessage(Message);
}
