// Proportional scroll bars: the thumb's size follows the visible fraction of the grid while its
// positions keep the host grid's scale of 0 to 127.
#include "grid/core/KivGrid.h"

namespace {
struct TAxisSums {
    double Fixed = 0, Data = 0, Before = 0;
};

// Fixed part, data part and the data part before the first visible line, grid lines included.
template <typename SizeOf>
TAxisSums AxisSums(int Count, int FixedCount, int First, int LW, SizeOf Size) {
    TAxisSums S;
    S.Fixed = S.Data = LW;
    S.Before = LW;
    for (int i = 0; i < FixedCount; ++i) S.Fixed += LW + Size(i);
    for (int i = FixedCount; i < Count; ++i) {
        const int W = LW + Size(i);
        S.Data += W;
        if (i < First) S.Before += W;
    }
    return S;
}

void SetProportional(HWND Wnd, int Bar, double E, double P) {
    const int Max = int((E + 127) / (1 - E));
    SCROLLINFO SI{};
    SI.cbSize = sizeof(SI);
    SI.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    SI.nMin = 0;
    SI.nMax = Max;
    SI.nPage = UINT(std::max(1, Max - 126));
    SI.nPos = std::clamp(int(P), 0, 127);
    SetScrollInfo(Wnd, Bar, &SI, TRUE);
}
}  // namespace

void TKivStringGrid::UpdateHorzScrollBar() {
    if (!ScrollProportional || !HandleAllocated() || ComponentState().Contains(csLoading)) return;
    const int LW = GridLineWidth();
    const TAxisSums S = AxisSums(ColCount(), FixedCols(), LeftCol(), LW, [this](int i) { return ColWidths(i); });
    if (S.Data <= 0) return;   // no data columns: nothing to scroll (and nothing to divide by)
    const double E = float((ClientWidth() - S.Fixed) / S.Data);
    if (E >= 0.9999 || E < 0) return;
    if (S.Fixed + S.Data - ClientWidth() < 5) return;
    SCROLLINFO Old{};
    Old.cbSize = sizeof(Old);
    Old.fMask = SIF_POS;
    GetScrollInfo(Handle(), SB_HORZ, &Old);
    const double P = ClientWidth() < S.Data ? S.Before / (S.Data - ClientWidth()) * 128 : Old.nPos;
    SetProportional(Handle(), SB_HORZ, E, P);
    UpdateFlatHorzScroll();
    // The bar stays only when asked to, or when the columns themselves are wider than the client
    // (what is hidden then is no more than grid lines).
    int Widths = 0;
    for (int i = 0; i < ColCount(); ++i) Widths += ColWidths(i);
    const bool Always = FScrollBarAlways == saHorz || FScrollBarAlways == saBoth;
    const bool Wanted = FScrollBarsEx == ssHorizontal || FScrollBarsEx == ssBoth;
    if (!Always && !(Widths >= ClientWidth() && Wanted)) ShowScrollBar(Handle(), SB_HORZ, FALSE);
}

void TKivStringGrid::UpdateVertScrollBar() {
    if (!ScrollProportional || !HandleAllocated() || ComponentState().Contains(csLoading)) return;
    if (VisibleRowCount() + FixedRows() >= RowCount()) return;
    const int LW = GridLineWidth();
    const TAxisSums S = AxisSums(RowCount(), FixedRows(), TopRow(), LW, [this](int i) { return RowHeights(i); });
    if (S.Data <= 0) return;
    const double E = float((ClientHeight() - S.Fixed) / S.Data);
    if (E >= 0.9999 || E < 0) return;
    const double P = ClientHeight() < S.Data ? S.Before / (S.Data - ClientHeight()) * 128 : 127;
    SetProportional(Handle(), SB_VERT, E, P);
    UpdateFlatVertScroll();
}
