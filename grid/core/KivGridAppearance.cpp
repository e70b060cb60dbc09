// Appearance properties whose setters do more than store (selection, active cell, markup
// highlight, spreadsheet mode, automatic column sizing, theme link) and the flat scroll bars.
#include "grid/core/KivGrid.h"
#include "drawing/KsgHTMLE.h"
#include "host/win/UxTheme.h"
#include "grid/render/ScrollControl.h"
#include "host/win/WinLayered.h"

namespace {
template <typename T>
bool Store(T& Field, T Value) {
    if (Field == Value) return false;
    Field = Value;
    return true;
}
}  // namespace

void TKivStringGrid::SetSelectionColor(TColor Value) { if (Store(SelectionColor, Value)) Invalidate(); }
void TKivStringGrid::SetSelectionColorTo(TColor Value) { if (Store(SelectionColorTo, Value)) Invalidate(); }
void TKivStringGrid::SetSelectionMirrorColor(TColor Value) { if (Store(SelectionMirrorColor, Value)) Invalidate(); }
void TKivStringGrid::SetSelectionMirrorColorTo(TColor Value) {
    if (Store(SelectionMirrorColorTo, Value)) Invalidate();
}
void TKivStringGrid::SetSelectionTextColor(TColor Value) { if (Store(SelectionTextColor, Value)) Invalidate(); }
void TKivStringGrid::SetSelectionColorMixer(bool Value) { if (Store(SelectionColorMixer, Value)) Invalidate(); }
void TKivStringGrid::SetSelectionColorMixerFactor(int Value) {
    if (Value == SelectionColorMixerFactor) return;
    SelectionColorMixerFactor = std::clamp(Value, 0, 100);
    Invalidate();
}
void TKivStringGrid::SetSelectionRectangle(bool Value) { if (Store(FSelectionRectangle, Value)) Invalidate(); }
void TKivStringGrid::SetSelectionResizer(bool Value) { if (Store(FSelectionResizer, Value)) Invalidate(); }
void TKivStringGrid::SetShowSelection(bool Value) {
    if (!Store(ShowSelection, Value)) return;
    FShowSel = Value;
    Invalidate();
}
void TKivStringGrid::SetShowDesignHelper(bool Value) { if (Store(FShowDesignHelper, Value)) Invalidate(); }
void TKivStringGrid::SetActiveCellShowEx(bool Value) {
    FActiveCellShow = Value;
    Invalidate();
}
void TKivStringGrid::SetActiveCellColor(TColor Value) {
    ActiveCellColor = Value;
    Invalidate();
}
void TKivStringGrid::SetActiveCellColorTo(TColor Value) {
    ActiveCellColorTo = Value;
    Invalidate();
}
void TKivStringGrid::SetHighlightColor(TColor Value) {
    if (!Store(FHighlightColor, Value)) return;
    SetMarkupHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}
void TKivStringGrid::SetHighlightTextColor(TColor Value) {
    if (!Store(FHighlightTextColor, Value)) return;
    SetMarkupHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}

void TKivStringGrid::SetMaxEditLength(int Value) {
    FMaxEditLength = Value;
    if (TInplaceEdit* E = InplaceEditor()) E->SetMaxLength(Value);
}

void TKivStringGrid::SetSpreadSheet(bool Value) {
    FSpreadSheet = Value;
    // Whatever the value, the spreadsheet behaviours are switched on.
    SetSelectionRectangle(true);
    SetSelectionResizer(true);
    FNavigation->AllowSmartClipboard = true;
    TGridOptions O = Options();
    O.Include(goRangeSelect);
    O.Include(goEditing);
    SetOptions(O);
    FMouseActions->RangeSelectAndEdit = true;
}

void TKivStringGrid::SetAutoSizeEx(bool Value) {
    FAutoSizeEx = Value;
    if (!Value || ComponentState().Contains(csLoading)) return;
    // Every column to its widest text plus 10 pixels (the fixed columns left as they are).
    for (int c = FixedCols(); c < ColCount(); ++c) {
        int W = 0;
        for (int r = 0; r < RowCount(); ++r) W = std::max(W, GetCellTextSize(c, r, false, false).cx);
        if (W > 0) SetColWidths(c, W + 10);
    }
}

void TKivStringGrid::SetAutoThemeAdapt(bool Value) {
    if (FAutoThemeAdapt == Value) return;
    FAutoThemeAdapt = Value;
    FSearchFooter->SetAutoThemeAdapt(Value);
    if (Value) Invalidate();
}

void TKivStringGrid::SetRowIndicator(TBitmap* Value) {
    FRowIndicator->Assign(Value);
    if (ColCount() > 0) RepaintCell(0, Row());
}

void TKivStringGrid::SetBackGround(TBackGround* Value) {
    FBackGround->Assign(Value);
    Invalidate();
}

void TKivStringGrid::SetScrollBarsEx(TScrollStyle Value) {
    FScrollBarsEx = Value;
    SetScrollBars(Value);
}

void TKivStringGrid::SetScrollBarAlways(TScrollBarAlways Value) {
    FScrollBarAlways = Value;
    if (!HandleAllocated()) return;
    if (Value == saVert || Value == saBoth) ShowScrollBar(Handle(), SB_VERT, TRUE);
    if (Value == saHorz || Value == saBoth) ShowScrollBar(Handle(), SB_HORZ, TRUE);
}

// ---- flat scroll bars

void TKivStringGrid::InitFlatScrollBars() {
    if (!HandleAllocated()) return;
    FFlatInit = InitializeFlatSB(Handle()) != FALSE;
}

void TKivStringGrid::DoneFlatScrollBars() {
    FFlatInit = false;
    if (HandleAllocated()) UninitializeFlatSB(Handle());
}

void TKivStringGrid::FlatShowScrollBar(int Bar, bool Show) {
    if (!FFlatInit) return;
    const TScrollStyle S = FScrollBarsEx;
    if (Bar == SB_HORZ && (S == ssHorizontal || S == ssBoth)) FlatSB_ShowScrollBar(Handle(), SB_HORZ, Show);
    if (Bar == SB_VERT && (S == ssVertical || S == ssBoth)) FlatSB_ShowScrollBar(Handle(), SB_VERT, Show);
}

void TKivStringGrid::UpdateFlatVertScroll() {
    if (!FFlatInit || !(FScrollBarsEx == ssVertical || FScrollBarsEx == ssBoth)) return;
    SCROLLINFO Si{};
    Si.cbSize = sizeof(Si);
    Si.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, &Si);
    FlatSB_SetScrollInfo(Handle(), SB_VERT, &Si, TRUE);
}

void TKivStringGrid::UpdateFlatHorzScroll() {
    if (!FFlatInit || !(FScrollBarsEx == ssHorizontal || FScrollBarsEx == ssBoth)) return;
    SCROLLINFO Si{};
    Si.cbSize = sizeof(Si);
    Si.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_HORZ, &Si);
    FlatSB_SetScrollInfo(Handle(), SB_HORZ, &Si, TRUE);
}

void TKivStringGrid::ApplyFlatStyle() {
    if (!FFlatInit || FScrollType == ssMetro) return;
    const int Mode = FScrollType == ssFlat ? FSB_FLAT_MODE : FScrollType == ssEncarta ? FSB_ENCARTA_MODE : FSB_REGULAR_MODE;
    FlatSB_SetScrollProp(Handle(), WSB_PROP_VSTYLE, Mode, TRUE);
    FlatSB_SetScrollProp(Handle(), WSB_PROP_HSTYLE, Mode, TRUE);
}

void TKivStringGrid::ApplyFlatColor() {
    if (!FFlatInit || FScrollColor == clNone) return;
    FlatSB_SetScrollProp(Handle(), WSB_PROP_VBKGCOLOR, INT_PTR(ColorToRGB(FScrollColor)), TRUE);
    FlatSB_SetScrollProp(Handle(), WSB_PROP_HBKGCOLOR, INT_PTR(ColorToRGB(FScrollColor)), TRUE);
}

void TKivStringGrid::ApplyFlatWidth() {
    if (!FFlatInit) return;
    FlatSB_SetScrollProp(Handle(), WSB_PROP_CXVSCROLL, FScrollWidth, TRUE);
    FlatSB_SetScrollProp(Handle(), WSB_PROP_CYHSCROLL, FScrollWidth, TRUE);
}

void TKivStringGrid::UpdateFlatScrollBars() {
    if (!FFlatInit) return;
    ApplyFlatStyle();
    ApplyFlatColor();
    ApplyFlatWidth();
    const bool V = VisibleRowCount() + FixedRows() < RowCount();
    FlatShowScrollBar(SB_VERT, V);
    if (V) UpdateFlatVertScroll();
    const bool H = VisibleColCount() + FixedCols() < ColCount();
    FlatShowScrollBar(SB_HORZ, H);
    if (H) UpdateFlatHorzScroll();
}

void TKivStringGrid::SetScrollType(TScrollType Value) {
    if (FScrollType != Value) {
        FScrollType = Value;
        if (Value == ssFlat || Value == ssEncarta) {
            InitFlatScrollBars();
            UpdateFlatScrollBars();
        } else {
            DoneFlatScrollBars();
        }
        if (HandleAllocated() && Value == ssMetro) {
            CreateScrollControls();
            SetScrollBarsEx(ssNone);
        } else if (Value != ssMetro && FSlimVert) {
            delete FSlimVert;
            delete FSlimHorz;
            FSlimVert = FSlimHorz = nullptr;
            SetScrollBarsEx(ssBoth);
        }
    }
    ApplyFlatStyle();
}

void TKivStringGrid::CreateScrollControls() {
    // The slim bars of the Metro look: thin strips docked right and bottom.
    if (FSlimVert) return;
    auto Make = [this](TScrollDirection Direction) {
        auto* Bar = new TScrollControl(this);
        Bar->SetDirection(Direction);
        Bar->SetParent(this);
        Bar->SetDoubleBuffered(true);
        if (Direction == sdVertical) Bar->SetWidth(6);
        else Bar->SetHeight(6);
        Bar->SetAlign(Direction == sdVertical ? alRight : alBottom);
        Bar->SetVisible(true);
        return Bar;
    };
    FSlimVert = Make(sdVertical);
    FSlimHorz = Make(sdHorizontal);
}

void TKivStringGrid::SetScrollColor(TColor Value) {
    FScrollColor = Value;
    ApplyFlatColor();
}

void TKivStringGrid::SetScrollWidth(int Value) {
    FScrollWidth = Value;
    ApplyFlatWidth();
}

void TKivStringGrid::SetScrollProportional(bool Value) {
    ScrollProportional = Value;
    if (Value) {
        UpdateVertScrollBar();
        UpdateHorzScrollBar();
    } else if (FFlatInit && FScrollType == ssNormal) {
        DoneFlatScrollBars();
        if (HandleAllocated())
            for (int Bar : {SB_HORZ, SB_VERT}) {
                SCROLLINFO Si{};
                Si.cbSize = sizeof(Si);
                Si.fMask = SIF_PAGE;
                Si.nPage = 0;
                SetScrollInfo(Handle(), Bar, &Si, TRUE);
            }
    }
}
