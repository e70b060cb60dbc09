// The print preview control: the sheet scaled into the client area, the grid's page drawn on it.
#include "grid/exchange/KivGridPreview.h"
#include <algorithm>
#include "grid/core/KivGrid.h"
#include "host/vcl/Graphics.h"

TKivGridPreview::TKivGridPreview(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 300, 400);
}

TKivGridPreview::~TKivGridPreview() = default;

void TKivGridPreview::SetGrid(TKivStringGrid* Value) {
    if (FGrid == Value) return;
    if (FGrid) FGrid->RemoveFreeNotification(this);
    FGrid = Value;
    if (FGrid) FGrid->FreeNotification(this);
    FPage = 1;
    FPageCount = 0;
    Invalidate();
}

void TKivGridPreview::SetPage(int Value) {
    Value = std::max(1, Value);
    if (FPageCount > 0) Value = std::min(Value, FPageCount);
    if (Value == FPage) return;
    FPage = Value;
    Invalidate();
}

void TKivGridPreview::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FGrid) {
        FGrid = nullptr;
        FPageCount = 0;
    }
}

TRect TKivGridPreview::PageRect() {
    int PW = std::max(1, PaperWidth), PH = std::max(1, PaperHeight);
    if (FGrid && FGrid->PrintSettings()->Orientation == poLandscape) std::swap(PW, PH);
    const int Margin = 8;
    const int AW = std::max(1, Width() - 2 * Margin), AH = std::max(1, Height() - 2 * Margin);
    int W = AW, H = int(int64_t(AW) * PH / PW);
    if (H > AH) {
        H = AH;
        W = int(int64_t(AH) * PW / PH);
    }
    const int X = (Width() - W) / 2, Y = (Height() - H) / 2;
    return TRect(X, Y, X + W, Y + H);
}

void TKivGridPreview::DrawPreview(TCanvas* ACanvas) {
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(BackColor);
    ACanvas->FillRect(TRect(0, 0, Width(), Height()));
    const TRect P = PageRect();
    ACanvas->Brush()->SetColor(TColor(0x404040));
    ACanvas->FillRect(TRect(P.Left + 3, P.Top + 3, P.Right + 3, P.Bottom + 3));
    ACanvas->Brush()->SetColor(clWhite);
    ACanvas->FillRect(P);
    if (!FGrid) return;
    std::unique_ptr<TBitmap> Sheet = RenderPage();
    ACanvas->StretchDraw(P, Sheet.get());
}

std::unique_ptr<TBitmap> TKivGridPreview::RenderPage() {
    int PW = std::max(1, PaperWidth), PH = std::max(1, PaperHeight);
    if (FGrid && FGrid->PrintSettings()->Orientation == poLandscape) std::swap(PW, PH);
    // The page is laid out on the whole paper at screen resolution, as the printer lays it out.
    auto Sheet = std::make_unique<TBitmap>();
    Sheet->SetPixelFormat(pf24bit);
    Sheet->SetSize(PW * 96 / 254, PH * 96 / 254);
    Sheet->Canvas()->Brush()->SetColor(clWhite);
    Sheet->Canvas()->FillRect(TRect(0, 0, Sheet->Width(), Sheet->Height()));
    if (FGrid) {
        FGrid->SetPreviewPage(FPage);
        FGrid->PrintPreview(Sheet->Canvas(), TRect(0, 0, Sheet->Width(), Sheet->Height()));
        FPageCount = FGrid->PrintNrOfPages();
    }
    return Sheet;
}

void TKivGridPreview::Paint() { DrawPreview(Canvas()); }
