// TCustomGrid: the first visible cell (LeftCol, TopRow), keeping a cell in view, and the scroll
// bars, whose thumbs run from 0 to 127 whatever the number of columns and rows.
#include <cmath>
#include "host/vcl/GridsInternal.h"

using namespace GridsImpl;

namespace {
// A * B / C rounded to the nearest, as the platform's MulDiv; 0 for a zero divisor.
int MulDivRound(int A, int B, int C) { return C == 0 ? 0 : int(std::llround(double(A) * B / C)); }

bool HasBar(TScrollStyle Style, int Bar) {
    return Style == ssBoth || (Bar == SB_HORZ && Style == ssHorizontal) || (Bar == SB_VERT && Style == ssVertical);
}
}  // namespace

void TCustomGrid::SetLeftCol(int Value) {
    Value = std::clamp(Value, FFixedCols, std::max(FFixedCols, FColCount - 1));
    if (FTopLeft.X != Value) MoveTopLeft(Value, FTopLeft.Y);
}

void TCustomGrid::SetTopRow(int Value) {
    Value = std::clamp(Value, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    if (FTopLeft.Y != Value) MoveTopLeft(FTopLeft.X, Value);
}

void TCustomGrid::TopLeftChanged() {
    if (FEditorMode && FInplaceEdit) FInplaceEdit->UpdateLoc(CellRect(FCurrent.X, FCurrent.Y));
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y) return;
    TCustomControl::Update();
    const TGridCoord Old = FTopLeft;
    FTopLeft = TGridCoord{ALeft, ATop};
    TopLeftMoved(Old);
}

void TCustomGrid::TopLeftMoved(const TGridCoord& OldTopLeft) {
    UpdateScrollPos();
    TGridDrawInfo DrawInfo;
    CalcDrawInfo(DrawInfo);
    // The distance the cells moved; a move past the visible part repaints everything.
    auto CalcScroll = [this](const TGridAxisDrawInfo& A, int OldPos, int CurrentPos, int& Amount) {
        const int Start = std::min(OldPos, CurrentPos), Stop = std::max(OldPos, CurrentPos);
        Amount = 0;
        for (int I = Start; I < Stop; ++I) {
            Amount += Advance(A, I);
            if (Amount > A.GridBoundary - A.FixedBoundary) {
                InvalidateGrid();
                return false;
            }
        }
        if (OldPos < CurrentPos) Amount = -Amount;
        return true;
    };
    int DX = 0, DY = 0;
    if (CalcScroll(DrawInfo.Horz, OldTopLeft.X, FTopLeft.X, DX) && CalcScroll(DrawInfo.Vert, OldTopLeft.Y, FTopLeft.Y, DY))
        ScrollData(DX, DY);
    TopLeftChanged();
}

void TCustomGrid::ScrollData(int DX, int DY) {
    if (!HandleAllocated()) return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const UINT Flags = SW_INVALIDATE | (FDefaultDrawing ? 0 : SW_ERASE);
    auto Scroll = [&](int X, int Y, RECT Area) {
        if (UseRightToLeftAlignment()) {
            Area = MirrorRect(Area);
            X = -X;
        }
        ScrollWindowEx(FHandle, X, Y, &Area, &Area, nullptr, nullptr, Flags);
    };
    if (DY == 0) {
        // The column titles move with the data.
        Scroll(DX, 0, RECT(D.Horz.FixedBoundary, 0, D.Horz.GridExtent, D.Vert.GridExtent));
    } else if (DX == 0) {
        Scroll(0, DY, RECT(0, D.Vert.FixedBoundary, D.Horz.GridExtent, D.Vert.GridExtent));
    } else {
        Scroll(DX, 0, RECT(D.Horz.FixedBoundary, 0, D.Horz.GridExtent, D.Vert.FixedBoundary));
        Scroll(0, DY, RECT(0, D.Vert.FixedBoundary, D.Horz.FixedBoundary, D.Vert.GridExtent));
        Scroll(DX, DY, RECT(D.Horz.FixedBoundary, D.Vert.FixedBoundary, D.Horz.GridExtent, D.Vert.GridExtent));
    }
    if (FOptions.Contains(goRowSelect)) InvalidateRect(Selection());
}

void TCustomGrid::ClampInView(const TGridCoord& Coord) {
    if (!HandleAllocated()) return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    if (Coord.X <= D.Horz.LastFullVisibleCell && Coord.Y <= D.Vert.LastFullVisibleCell && Coord.X >= FTopLeft.X &&
        Coord.Y >= FTopLeft.Y)
        return;
    const TGridCoord Old = FTopLeft;
    const TGridCoord Max = CalcMaxTopLeft(Coord, D);
    TCustomControl::Update();
    if (Coord.X < FTopLeft.X) FTopLeft.X = Coord.X;
    else if (Coord.X > D.Horz.LastFullVisibleCell) FTopLeft.X = Max.X;
    if (Coord.Y < FTopLeft.Y) FTopLeft.Y = Coord.Y;
    else if (Coord.Y > D.Vert.LastFullVisibleCell) FTopLeft.Y = Max.Y;
    // A fixed cell never becomes the first scrollable one.
    FTopLeft.X = std::max(FTopLeft.X, FFixedCols);
    FTopLeft.Y = std::max(FTopLeft.Y, FFixedRows);
    if (!(FTopLeft == Old)) TopLeftMoved(Old);
}

// ---- scroll bars

void TCustomGrid::UpdateScrollPos() {
    if (!HandleAllocated() || FScrollBars == ssNone) return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const TGridCoord Max = CalcMaxTopLeft(TGridCoord{FColCount - 1, FRowCount - 1}, D);
    auto SetScroll = [this](int Bar, int Value) {
        if (GetScrollPos(FHandle, Bar) != Value) SetScrollPos(FHandle, Bar, Value, TRUE);
    };
    if (HasBar(FScrollBars, SB_HORZ))
        SetScroll(SB_HORZ, MulDivRound(FTopLeft.X - FFixedCols, ThumbRange, Max.X - FFixedCols));
    if (HasBar(FScrollBars, SB_VERT))
        SetScroll(SB_VERT, MulDivRound(FTopLeft.Y - FFixedRows, ThumbRange, Max.Y - FFixedRows));
}

void TCustomGrid::UpdateScrollRange() {
    if (FScrollBars == ssNone || !HandleAllocated() || !Showing()) return;
    TGridDrawInfo D;
    const TRect Client = ClientRect();
    int Width = Client.Width(), Height = Client.Height();
    // The first pass counts as if no bar took room.
    auto BarShown = [this](int Bar) {
        if (!HasBar(FScrollBars, Bar)) return false;
        int Min = 0, Max = 0;
        GetScrollRange(FHandle, Bar, &Min, &Max);
        return Min != Max;
    };
    if (BarShown(SB_HORZ)) Height += GetSystemMetrics(SM_CYHSCROLL);
    if (BarShown(SB_VERT)) Width += GetSystemMetrics(SM_CXVSCROLL);
    const TGridCoord OldTopLeft = FTopLeft;
    const TScrollStyle OldScrollBars = FScrollBars;
    FScrollBars = ssNone;   // no recursion through the size changes the bars make
    bool Updated = false;
    TGridCoord Max;
    auto SetAxisRange = [&](bool Horz) {
        CalcDrawInfoXY(D, Width, Height);
        Max = CalcMaxTopLeft(TGridCoord{FColCount - 1, FRowCount - 1}, D);
        const int Fixeds = Horz ? FFixedCols : FFixedRows;
        const int AxisMax = Horz ? Max.X : Max.Y;
        SetScrollRange(FHandle, Horz ? SB_HORZ : SB_VERT, 0, Fixeds < AxisMax ? ThumbRange : 0, TRUE);
        int& Current = Horz ? FTopLeft.X : FTopLeft.Y;
        if ((Horz ? OldTopLeft.X : OldTopLeft.Y) > AxisMax) {
            if (!Updated) {
                TCustomControl::Update();
                Updated = true;
            }
            Current = std::max(AxisMax, Fixeds);
        }
    };
    try {
        if (HasBar(OldScrollBars, SB_HORZ)) SetAxisRange(true);
        Height = ClientRect().Height();
        if (HasBar(OldScrollBars, SB_VERT)) SetAxisRange(false);
        if (Width != ClientRect().Width()) {
            Width = ClientRect().Width();
            if (HasBar(OldScrollBars, SB_HORZ)) SetAxisRange(true);
        }
    } catch (...) {
        FScrollBars = OldScrollBars;
        throw;
    }
    FScrollBars = OldScrollBars;
    UpdateScrollPos();
    if (!(FTopLeft == OldTopLeft)) TopLeftMoved(OldTopLeft);
}

void TCustomGrid::ModifyScrollBar(int ScrollBar, int ScrollCode, int Pos) {
    if (Visible() && CanFocus() && TabStop()) SetFocus();
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const TGridCoord Max = CalcMaxTopLeft(TGridCoord{FColCount - 1, FRowCount - 1}, D);
    const bool Horz = ScrollBar == SB_HORZ;
    const int Min = Horz ? FFixedCols : FFixedRows;
    const int AxisMax = Horz ? Max.X : Max.Y;
    auto PageUp = [&] {
        const TGridCoord M = CalcMaxTopLeft(FTopLeft, D);
        return std::max(Horz ? FTopLeft.X - M.X : FTopLeft.Y - M.Y, 1);
    };
    auto PageDown = [&] {
        return std::max(Horz ? D.Horz.LastFullVisibleCell - FTopLeft.X : D.Vert.LastFullVisibleCell - FTopLeft.Y, 1);
    };
    auto Next = [&](int Value) {
        switch (ScrollCode) {
            case SB_LINEUP: return Value - 1;
            case SB_LINEDOWN: return Value + 1;
            case SB_PAGEUP: return Value - PageUp();
            case SB_PAGEDOWN: return Value + PageDown();
            case SB_THUMBPOSITION: case SB_THUMBTRACK:
                if (FOptions.Contains(goThumbTracking) || ScrollCode == SB_THUMBPOSITION)
                    return Min + MulDivRound(Pos, AxisMax - Min, ThumbRange);
                return Value;
            case SB_BOTTOM: return AxisMax;
            case SB_TOP: return Min;
            default: return Value;
        }
    };
    TGridCoord NewTopLeft = FTopLeft;
    int& V = Horz ? NewTopLeft.X : NewTopLeft.Y;
    // Hidden columns and rows are stepped over.
    const int Limit = Horz ? FColCount : FRowCount;
    for (int Guard = 0; Guard <= Limit; ++Guard) {
        const int Before = V;
        V = Next(V);
        if (V <= Min || V >= AxisMax || (Horz ? ColWidths(V) : RowHeights(V)) > 0 || V == Before) break;
    }
    NewTopLeft.X = std::max(FFixedCols, std::min(Max.X, NewTopLeft.X));
    NewTopLeft.Y = std::max(FFixedRows, std::min(Max.Y, NewTopLeft.Y));
    if (!(NewTopLeft == FTopLeft)) MoveTopLeft(NewTopLeft.X, NewTopLeft.Y);
}

void TCustomGrid::HandleScroll(int Bar, TMessage& Message) {
    ModifyScrollBar(Bar, LOWORD(Message.WParam), HIWORD(Message.WParam));
    Message.Result = 0;
}
