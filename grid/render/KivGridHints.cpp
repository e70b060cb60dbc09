// Hints: the sizing hint, the text, place and window of the cell hint the application asks for
// before it shows one, and what a change of the top-left cell repaints, closes and re-places.
#include "grid/core/KivGrid.h"
#include "drawing/KivUtil.h"
#include "grid/render/HTMLHintWindow.h"
#include "grid/render/ScrollControl.h"
#include "host/vcl/Forms.h"
#include "host/vcl/HintWindowClass.h"

namespace {
THintWindow* MakeHTMLHintWindow(TComponent* AOwner) { return new THTMLHintWindow(AOwner); }
}  // namespace

void TKivStringGrid::SetUseHTMLHints(bool Value) {
    FUseHTMLHints = Value;
    SetHintWindowClass(Value ? THintWindowClass(MakeHTMLHintWindow) : THintWindowClass());
}

void TKivStringGrid::ShowSizingHint(int X, int Y) {
    (void)Y;
    if (!FScrollHintWnd) FScrollHintWnd = new THTMLHintWindow(this);
    auto* H = static_cast<THTMLHintWindow*>(FScrollHintWnd);
    String Text;
    TRect Anchor;
    const bool Cols = GridState() == gsColSizing || FFixedColSizing;
    if (FFixedColSizing || FFixedRowSizing) {
        Text = IntToStr(Cols ? FSizingFixedPos : FSizingFixedRowPos);
        Anchor = CellRect(0, 0);
    } else {
        const int C = Colclicked >= 0 ? Colclicked : ColCount() - 1, R = Rowclicked >= 0 ? Rowclicked : 0;
        const TRect CR = CellRect(C, R);
        Text = IntToStr(Cols ? X - CR.Left - Clickposdx : Y - CR.Top - Clickposdy);
        Anchor = CR;
    }
    Text = String(Cols ? u"cw=<b>" : u"rh=<b>") + Text + u"</b>";
    TRect HR = H->CalcHintRect(200, Text);
    const TPoint P = ClientToScreen(TPoint(Anchor.Left, Anchor.Top));
    OffsetRect(HR, P.X, P.Y);
    H->SetColor(HintColor);
    H->ActivateHint(HR, Text);
    FScrollHintShow = true;
}

// The hint of the cell under the pointer: a comment, an anchor's title, the cell's text when asked
// or when it does not fit, or what OnGridHint makes of it; on no cell the grid's own hint.
void TKivStringGrid::CellHint(String& HintStr, bool& CanShow, THintInfo& HintInfo) {
    (void)CanShow;
    if (ControlLook()->HintMaxWidth > 0) HintInfo.HintMaxWidth = ControlLook()->HintMaxWidth;
    THTMLHintWindow::WideHintFontName() = Font()->Name();
    const TPoint P = HintInfo.CursorPos;
    int ACol = -1, ARow = -1;
    MouseToCell(P.X, P.Y, ACol, ARow);
    if (ACol >= 0 && ARow >= 0) {
        const TGridCoord B = FindBaseCell(ACol, ARow);
        ACol = B.X;
        ARow = B.Y;
        FLastHintPos = TPoint(ACol, ARow);
        const TRect R = CellRect(ACol, ARow);
        const int RCol = DisplToRealCol(ACol);
        TPoint HintPos(P.X, R.Bottom + 6);
        String Comment;
        if (IsComment(RCol, ARow, Comment)) {
            HintStr = Comment;
            HintPos = TPoint(R.Right, R.Top);
        }
        // A password cell's hint shows its text masked, as the cell does.
        const bool Password = IsPasswordCell(RCol, ARow);
        const String Text = MaskedForDisplay(RCol, ARow, Cells(RCol, ARow));
        const int Kind = CellTextKind(Text, EnableHTML);
        const bool Markup = Kind == 1, Wide = Kind == 5;
        auto Shown = [&](bool KeepMarkup) { return Wide || Password || KeepMarkup ? Text : StrippedCells(RCol, ARow); };
        if (AnchorHint && Markup) {
            String Anchor, Title;
            if (AnchorAt(ACol, ARow, P.X, P.Y, Anchor, Title)) {
                String H = Title.empty() ? Anchor : Title;
                if (OnAnchorHint) OnAnchorHint(this, ARow, RCol, H);
                FLastAnchorHint = H;
                HintStr = H;
                HintPos = TPoint(P.X + 8, P.Y - 16);
            }
        }
        if (HintShowCells && !IsInFixedArea(ACol, ARow)) {
            HintPos.Y = R.Top;
            HintStr = Shown(HTMLHint);
        }
        if (HintShowLargeText) {
            const bool Enh = EnhTextSize;
            EnhTextSize = false;
            const TSize S = GetCellTextSize(RCol, ARow, false, false);
            EnhTextSize = Enh;
            if (S.cx > R.Width() || S.cy > R.Height()) {
                HintStr = Shown(HTMLHint || !Markup);
                if (HintShowLargeTextPos == hpCell) HintPos = TPoint(R.Left, R.Top);
            }
        }
        if (!(FloatingFooter()->Visible && ARow == RowCount() - 1)) {
            WideString WideHint;
            GridHint(ACol, ARow, HintStr, WideHint);
        }
        HintInfo.HintPos = ClientToScreen(HintPos);
    }
    const int HintKind = CellTextKind(HintStr, true);
    if ((HintKind == 1 || HintKind == 5) && UseInternalHintClass) {
        HintInfo.HintWindowClass = MakeHTMLHintWindow;
        HintInfo.HintData = static_cast<TObject*>(this);
    }
    HintInfo.HintColor = HintColor;
}

void TKivStringGrid::CMHintShow(TMessage& Message) {
    auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (!Info) return;
    bool CanShow = true;
    CellHint(Info->HintStr, CanShow, *Info);
    Message.Result = CanShow ? 0 : 1;
}

void TKivStringGrid::TopLeftChanged() {
    TBaseGrid::TopLeftChanged();
    const TGridRect S = Selection();
    if (SelectionRectangle() && S.Bottom > S.Top) Invalidate();
    if (FNumCellControls > 0 || FControlList->Count() > 0) CellControlsUpdate(false);
    else PlaceCellScrollBar();
    if (auto* Other = dynamic_cast<TKivStringGrid*>(SyncGrid()->Grid); Other && Other != this) {
        if (SyncGrid()->ScrollVertical && Other->TopRow() != TopRow() && TopRow() < Other->RowCount()) Other->SetTopRow(TopRow());
        if (SyncGrid()->ScrollHorizontal && Other->LeftCol() != LeftCol() && LeftCol() < Other->ColCount())
            Other->SetLeftCol(LeftCol());
    }
    if (FFocusWindow && FFocusWindow->HandleAllocated() && IsWindowVisible(FFocusWindow->Handle())) MoveFocusWindow();
    RepaintSlimScrollBars(this);
}
