// Column stretching (one column fills the client width) and the hints beside the pointer while
// a scroll bar's thumb is dragged.
#include <cmath>
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"

namespace {
// Pos of 127 mapped onto Span, rounded as the platform's multiply-divide rounds.
int MulDiv(int Pos, int Span, int Scale) {
    const long long P = (long long)Pos * Span;
    return int(P >= 0 ? (P + Scale / 2) / Scale : (P - Scale / 2) / Scale);
}
}  // namespace

void TKivStringGrid::StretchColumn(int ACol) {
    if (ComponentState().Contains(csLoading) || IsDestroying()) return;
    if (ACol == -1) ACol = ColCount() - 1;
    if (ACol >= ColCount()) throw Exception(u"Stretch column index out of range");
    if (ColCount() <= 0 || !FColumnSize->Stretch() || FIsColChanging || ACol < 0) return;
    FIsColChanging = true;
    const int Client = ClientWidth();
    if (ColCount() == 1) {
        SetColWidths(ACol, Client);
    } else {
        int Others = 0;
        for (int i = 0; i < ColCount(); ++i)
            if (i != ACol) Others += ColWidths(i);
        if (Others < Client) SetColWidths(ACol, Client - Others - 1);
        else if (LeftCol() == FixedCols()) SetColWidths(ACol, DefaultColWidth());
    }
    FIsColChanging = false;
    FColchgFlg = true;
}

void TKivStringGrid::ColWidthsChanged() {
    // Later width changes keep the stretch column filling the client width.
    if (FColchgFlg && !FIsColChanging && FColumnSize->Stretch()) StretchColumn(FColumnSize->StretchColumn);
    TBaseGrid::ColWidthsChanged();
    if (ColSized) {
        // The sizes set here are no user sizing of their own.
        ColSized = false;
        const int Sized = Colclicked;
        if (Sized >= 0 && Sized < ColCount()) {
            if (FMouseActions->AllColumnSize && Colclickedsize > 0) {
                const double Factor = double(ColWidths(Sized)) / Colclickedsize;
                for (int c = FixedCols(); c < ColCount() - FFixedRightCols; ++c)
                    if (c != Sized) SetColWidths(c, int(std::lround(ColWidths(c) * Factor)));
            }
            if (OnEndColumnSize) OnEndColumnSize(this, Sized);
            int W = ColWidths(Sized);
            UpdateColumnSize(Sized, W);
            if (W != ColWidths(Sized)) SetColWidths(Sized, W);
        }
        Colclicked = Rowclicked = -1;
    }
    if (FColumnSize->Stretch() && ScrollProportional) UpdateVertScrollBar();
}

void TKivStringGrid::RowHeightsChanged() {
    TBaseGrid::RowHeightsChanged();
    if (!Rowsized) return;
    Rowsized = false;
    const int Sized = Rowclicked;
    if (Sized >= 0 && Sized < RowCount()) {
        if (FMouseActions->AllRowSize && Rowclickedsize > 0) {
            const double Factor = double(RowHeights(Sized)) / Rowclickedsize;
            for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r)
                if (r != Sized) SetRowHeights(r, int(std::lround(RowHeights(r) * Factor)));
        }
        if (OnEndRowSize) OnEndRowSize(this, Sized);
    }
    Colclicked = Rowclicked = -1;
}

String TKivStringGrid::ScrollHintText(int Bar, int Pos) {
    if (Bar == SB_HORZ) {
        if (ScrollHints != shHorizontal && ScrollHints != shBoth) return String();
        const int Target = MulDiv(Pos, ColCount() - VisibleColCount() - FixedCols(), 127) + FixedCols();
        String S = u"Col : " + IntToStr(Target);
        if (OnScrollHint) OnScrollHint(this, Target, S);
        return S;
    }
    if (ScrollHints != shVertical && ScrollHints != shBoth) return String();
    const int Target = MulDiv(Pos, RowCount() - VisibleRowCount() - FixedRows(), 127) + FixedRows();
    String S = u"Row : " + IntToStr(Target);
    if (OnScrollHint) OnScrollHint(this, Target, S);
    return S;
}

void TKivStringGrid::ScrollMessageHints(TMessage& Message) {
    const bool Horz = Message.Msg == WM_HSCROLL;
    const int Code = LOWORD(Message.WParam);
    const int Pos = HIWORD(Message.WParam);
    const bool Wanted = Horz ? (ScrollHints == shHorizontal || ScrollHints == shBoth)
                             : (ScrollHints == shVertical || ScrollHints == shBoth);
    if (Wanted && Code == SB_ENDSCROLL) {
        if (FThumbHintWnd) FThumbHintWnd->ReleaseHandle();
        FThumbHintShow = false;
    } else if (Wanted && Code == SB_THUMBTRACK) {
        const String Text = ScrollHintText(Horz ? SB_HORZ : SB_VERT, Pos);
        if (!FThumbHintWnd) FThumbHintWnd = new THintWindow(this);
        TRect R = FThumbHintWnd->CalcHintRect(100, Text);
        FThumbHintWnd->SetColor(HintColor);
        POINT Cursor{0, 0};
        GetCursorPos(&Cursor);
        OffsetRect(R, Cursor.X + 10, Cursor.Y);
        FThumbHintWnd->ActivateHint(R, Text);
        FThumbHintShow = true;
    }
    if (Code == SB_THUMBTRACK && ScrollSynch) {
        if (Horz) SetLeftCol(MulDiv(Pos, ColCount() - VisibleColCount() - FixedCols(), 127) + FixedCols());
        else SetTopRow(MulDiv(Pos, RowCount() - VisibleRowCount() - FixedRows(), 127) + FixedRows());
    }
}
