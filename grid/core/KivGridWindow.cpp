// The grid's window side: the wheel settings read when the window is made, resizing with the
// owner form through a chained resize handler, the grid's own resizing, scroll bars shown
// always and the border colour. (The grid timer and the wheel itself belong to the input code.)
#include "grid/core/KivGrid.h"
#include "grid/core/GridOverlays.h"
#include "grid/core/GridSearchPanel.h"
#include "host/vcl/Forms.h"
#include "host/win/UxTheme.h"

// The handler the grid puts on its owner form; the grid and the handler it replaced are reached
// through it, so that a grid leaving the form can take itself out of a chain of several grids.
struct TGridFormResize {
    TKivStringGrid* Grid;
    void operator()(TObject* Sender) const { Grid->FormResized(Sender); }
};

void TKivStringGrid::InstallFormResize() {
    auto* Form = dynamic_cast<TCustomForm*>(Owner());
    if (!Form || ComponentState().Contains(csDesigning)) return;
    FResizeForm = Form;
    FOnResize = Form->OnResize;
    ResizeAssigned = bool(FOnResize);
    Form->OnResize = TGridFormResize{this};
    PrevSizeX = Form->Width();
    PrevSizeY = Form->Height();
}

void TKivStringGrid::RemoveFormResize() {
    TCustomForm* Form = FResizeForm;
    FResizeForm = nullptr;
    if (!Form || Form->ComponentState().Contains(csDestroying)) return;
    // At the head of the chain the form gets its earlier handler back; further down, the grid
    // that chained after this one calls that handler instead of this grid. A handler the program
    // set after the grid's is left alone: the grid's is no longer called anyway.
    TNotifyEvent* Link = &Form->OnResize;
    while (*Link) {
        const auto* H = Link->target<TGridFormResize>();
        if (!H) return;
        if (H->Grid == this) {
            *Link = FOnResize;
            return;
        }
        Link = &H->Grid->FOnResize;
    }
}

void TKivStringGrid::FormResized(TObject* Sender) {
    if (ComponentState().Contains(csDesigning) || IsDestroying() || !FResizeForm) return;
    const int FormW = FResizeForm->Width(), FormH = FResizeForm->Height();
    if (SizeWithForm) {
        const int W = Width() + FormW - PrevSizeX, H = Height() + FormH - PrevSizeY;
        if (W > 0 && H > 0) SetBounds(Left(), Top(), W, H);
    }
    PrevSizeX = FormW;
    PrevSizeY = FormH;
    if (FOnResize) {
        try {
            FOnResize(Sender);
        } catch (...) {
            // The form's own handler must not break the grid's resizing.
        }
    }
    if (FColumnSize->Stretch() && FColumnSize->StretchColumn < ColCount()) StretchColumn(FColumnSize->StretchColumn);
}

TCustomForm* TKivStringGrid::FindParentForm(TControl* Control) {
    for (TControl* C = Control; C; C = C->Parent())
        if (auto* F = dynamic_cast<TCustomForm*>(C)) return F;
    return nullptr;
}

void TKivStringGrid::CreateWnd() {
    if (IsDestroying()) return;
    TBaseGrid::CreateWnd();
    if (!Parent()) return;
    if (ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading) && !FLoaded)
        Font()->SetName(u"Tahoma");
    FIsWinXP = FIsWinXP && IsThemeActive();
    // The slim scroll bars of a Metro grid need the window: make them now when the type came first.
    if (FScrollType == ssMetro && !ComponentState().Contains(csDesigning)) {
        CreateScrollControls();
        SetScrollBarsEx(ssNone);
    }
    wheelmsg = WM_MOUSEWHEEL;
    UINT Lines = 3;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0)) Lines = 3;
    wheelscrl = Lines == UINT(-1) ? VisibleRowCount() : int(Lines);
    // The floating footer's panel and the search bar along the bottom edge.
    CreateFooterPanel();
    TSearchPanel* Search = CreateSearchPanel();
    const bool Shown = FSearchFooter->Visible;
    Search->SetVisible(Shown);
    Search->SetHeight(Shown ? 32 : 0);
    LoadSavedColSizes();
}

void TKivStringGrid::DrawWheelPanMarker() {
    const char16_t* Name = IntelliPan == ipVertical ? u"INTLI3" : IntelliPan == ipHorizontal ? u"INTLI2"
                           : IntelliPan == ipBoth   ? u"INTLI1"
                                                    : nullptr;
    if (!Name || !HandleAllocated()) return;
    TBitmap Marker;
    try {
        Marker.LoadFromResourceName(nullptr, Name);
    } catch (const EResNotFound&) {
        return;
    }
    // The marker's top-left colour is its transparent colour.
    Marker.SetTransparentColor(Marker.Canvas()->Pixels(0, 0));
    Marker.SetTransparent(true);
    Canvas()->Draw(FWheelPanPos.X, FWheelPanPos.Y, &Marker);
}

void TKivStringGrid::InvalidateWheelPanMarker() {
    if (!HandleAllocated()) return;
    const RECT R{FWheelPanPos.X, FWheelPanPos.Y, FWheelPanPos.X + 32, FWheelPanPos.Y + 32};
    ::InvalidateRect(Handle(), &R, FALSE);
}

void TKivStringGrid::Resize() {
    TBaseGrid::Resize();   // fires OnResize
    if ((FBackGround->Display == bdGradientHorz || FBackGround->Display == bdGradientVert) &&
        FBackGround->ColorTo != clNone)
        Invalidate();
    UpdateScrollBarsAlways(false);
    CellControlsUpdate(false);
    if (ComponentState().Contains(csDesigning)) Invalidate();
}

void TKivStringGrid::SetBorderColor(TColor Value) {
    if (FBorderColor == Value) return;
    FBorderColor = Value;
    if (Parent() && Parent()->HandleAllocated() && HandleAllocated())
        RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TKivStringGrid::UpdateScrollRange() {
    // The bars shown here change the client size, which brings the range update back.
    if (FInScrollBarsAlways) return;
    TBaseGrid::UpdateScrollRange();
    UpdateScrollBarsAlways(false);
}

void TKivStringGrid::UpdateScrollBarsAlways(bool Force) {
    if (!HandleAllocated() || FInScrollBarsAlways) return;
    const bool RowsFit = VisibleRowCount() + TBaseGrid::FixedRows() >= RowCount();
    const bool ColsFit = VisibleColCount() + TBaseGrid::FixedCols() >= ColCount();
    FInScrollBarsAlways = true;
    try {
        if (FScrollBarAlways != saNone) {
            auto Place = [this](int Bar, bool Fits, bool Wanted) {
                if (Fits) {
                    ShowScrollBar(FHandle, Bar, Wanted);
                    if (Wanted) EnableScrollBar(FHandle, UINT(Bar), ESB_DISABLE_BOTH);
                } else {
                    EnableScrollBar(FHandle, UINT(Bar), ESB_ENABLE_BOTH);
                }
            };
            Place(SB_VERT, RowsFit, FScrollBarAlways == saVert || FScrollBarAlways == saBoth);
            Place(SB_HORZ, ColsFit, FScrollBarAlways == saHorz || FScrollBarAlways == saBoth);
        } else if (Force) {
            if (RowsFit) ShowScrollBar(FHandle, SB_VERT, FALSE);
            if (ColsFit) ShowScrollBar(FHandle, SB_HORZ, FALSE);
        }
    } catch (...) {
        FInScrollBarsAlways = false;
        throw;
    }
    FInScrollBarsAlways = false;
}
