// Hints: the markup hint window the grid uses for its sizing hint, the text and place of the
// cell hint, and what a change of the top-left cell repaints, closes and re-places.
#include "grid/core/KivGrid.h"
#include "drawing/KsgHTMLE.h"
#include "host/vcl/Forms.h"
#include "host/vcl/HintWindowClass.h"

namespace {
// A hint window that draws its text as markup, with a light frame.
class THTMLHintWindow : public THintWindow {
public:
    explicit THTMLHintWindow(TComponent* AOwner) : THintWindow(AOwner) {}
    TRect CalcHintRect(int MaxWidth, const String& Hint) override {
        int W = 0, H = 0;
        Measure(Hint, MaxWidth, W, H);
        return TRect(0, 0, W + 16, H + 4);
    }

protected:
    void Measure(const String& Hint, int MaxWidth, int& W, int& H) {
        HDC DC = GetDC(nullptr);
        TCanvas C;
        C.SetHandle(DC);
        C.Font()->Assign(Font());
        Run(&C, Hint, TRect(0, 0, MaxWidth, 4096), true, W, H);
        C.SetHandle(nullptr);
        ReleaseDC(nullptr, DC);
    }
    static void Run(TCanvas* C, const String& Text, const TRect& R, bool MeasureOnly, int& W, int& H) {
        String HitHref, Plain, Focus, Title, CID, CVal, CType;
        int Count = 0, Idx = 0;
        TRect AR, CR;
        DrawMarkup(C, Text, R, nullptr, -1, -1, -1, -1, 1, false, MeasureOnly, false, false, true, false, true, false,
                   1.0, clBlue, clNone, clNone, clGray, HitHref, Plain, Focus, Title, W, H, Count, Idx, AR, CR, CID,
                   CVal, CType, nullptr, nullptr, nullptr, bdLeftToRight);
    }
    void Paint() override {
        TCanvas* C = Canvas();
        RECT R = ClientRect();
        C->Brush()->SetColor(Color());
        FillRect(C->Handle(), &R, C->Brush()->Handle());
        C->Pen()->SetColor(cl3DLight);
        C->MoveTo(0, R.Bottom - 2);
        C->LineTo(0, 0);
        C->LineTo(R.Right, 0);
        C->Pen()->SetColor(cl3DDkShadow);
        C->MoveTo(0, R.Bottom - 1);
        C->LineTo(R.Right - 1, R.Bottom - 1);
        C->LineTo(R.Right - 1, -1);
        C->Font()->Assign(Font());
        int W = 0, H = 0;
        Run(C, Caption(), TRect(4, 2, R.Right - 4, R.Bottom), false, W, H);
    }
};
}  // namespace

void TKivStringGrid::SetUseHTMLHints(bool Value) {
    FUseHTMLHints = Value;
    if (Value) SetHintWindowClass([](TComponent* AOwner) { return new THTMLHintWindow(AOwner); });
    else SetHintWindowClass(nullptr);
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

// The hint of the cell under P: a comment, an anchor's title, the cell's text when asked or
// when it does not fit, or what OnGridHint makes of it. False when the cell has none.
bool TKivStringGrid::CellHint(TPoint P, String& HintStr, TPoint& HintPos) {
    int ACol = -1, ARow = -1;
    MouseToCell(P.X, P.Y, ACol, ARow);
    HintStr.clear();
    if (ACol < 0 || ARow < 0) return false;
    const TGridCoord B = FindBaseCell(ACol, ARow);
    ACol = B.X;
    ARow = B.Y;
    FLastHintPos = TPoint(ACol, ARow);
    const TRect R = CellRect(ACol, ARow);
    const int RCol = DisplToRealCol(ACol);
    String Comment;
    if (IsComment(RCol, ARow, Comment)) {
        HintStr = Comment;
        HintPos = TPoint(R.Right, R.Top);
    } else {
        HintPos = TPoint(P.X, R.Bottom + 6);
    }
    // A password cell's hint shows its text masked, as the cell does.
    const bool Password = IsPasswordCell(RCol, ARow);
    const String Text = MaskedForDisplay(RCol, ARow, Cells(RCol, ARow));
    auto Stripped = [&] { return Password ? Text : StrippedCells(RCol, ARow); };
    const bool Markup = EnableHTML && Pos(u"</", Text) > 0;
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
    const bool DataCell = !IsFixed(ACol, ARow);
    if (HintShowCells && DataCell) {
        HintPos.Y = R.Top;
        HintStr = HTMLHint ? Text : Stripped();
    }
    if (HintShowLargeText) {
        const TSize S = GetCellTextSize(ACol, ARow, false, false);
        if (S.cx > R.Width() || S.cy > R.Height()) {
            HintStr = HTMLHint || !Markup ? Text : Stripped();
            HintPos = TPoint(R.Left, R.Top);
        }
    }
    if (!(FloatingFooter()->Visible && ARow == RowCount() - 1) && OnGridHint) OnGridHint(this, ARow, ACol, HintStr);
    HintPos = ClientToScreen(HintPos);
    return !HintStr.empty();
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
}
