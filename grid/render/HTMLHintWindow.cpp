// The markup hint window: measures its text, sizes itself to it and stays on its monitor; draws
// markup with the grid's images and picture container, and wide-encoded texts as one line.
#include "grid/render/HTMLHintWindow.h"
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "host/vcl/ImgList.h"

namespace {
// The widest a hint's text is laid out when the window sizes itself.
constexpr int ActivateMeasureWidth = 1008;

// A grid's image list as the markup renderer draws from it.
class TGridMarkupImages : public TMarkupImageList {
public:
    explicit TGridMarkupImages(TCustomImageList* List) : FList(List) {}
    int Count() const override { return FList->Count(); }
    int Width() const override { return FList->Width(); }
    int Height() const override { return FList->Height(); }
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) override { FList->Draw(Canvas, X, Y, Index, Enabled); }
    void GetBitmap(int Index, TBitmap* Image) override { FList->GetBitmap(Index, Image); }

private:
    TCustomImageList* FList;
};

bool IsWideHint(const String& Hint) { return CellTextKind(Hint, true) == 5; }
}  // namespace

String& THTMLHintWindow::WideHintFontName() {
    static String Name;
    return Name;
}

THTMLHintWindow::THTMLHintWindow(TComponent* AOwner) : THintWindow(AOwner) {}

void THTMLHintWindow::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    Params.Style &= ~DWORD(WS_BORDER);
    Params.WindowClassStyle |= CS_DROPSHADOW;
}

// Markup through the renderer (no picture cache: a hint never fetches anything); a wide text as
// one line in the font of the grid that asked for the hint.
void THTMLHintWindow::DrawHintText(TCanvas* C, const String& Hint, const TRect& R, bool MeasureOnly, int& W, int& H) {
    C->Font()->Assign(Font());
    if (IsWideHint(Hint)) {
        const WideString Wide = DecodeWideCellText(Hint);
        if (!WideHintFontName().empty()) C->Font()->SetName(WideHintFontName());
        RECT T = R;
        SetBkMode(C->Handle(), TRANSPARENT);
        const UINT Flags = DT_NOPREFIX | DT_SINGLELINE;
        DrawTextEx(C->Handle(), const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(Wide.c_str())), int(Wide.size()), &T,
                   Flags | (MeasureOnly ? DT_CALCRECT : 0), nullptr);
        W = T.Right - T.Left;
        H = T.Bottom - T.Top;
        return;
    }
    TGridMarkupImages Images(FImages);
    String HitHref, Plain, Focus, Title, CID, CVal, CType;
    int Count = 0, Idx = 0;
    TRect AR, CR;
    DrawMarkup(C, Hint, R, FImages ? &Images : nullptr, -1, -1, -1, -1, 1, false, MeasureOnly, false, false, true,
               false, true, false, 1.0, clBlue, clNone, clNone, TColor(0x808080), HitHref, Plain, Focus, Title, W, H,
               Count, Idx, AR, CR, CID, CVal, CType, nullptr, FPictureContainer, nullptr, bdLeftToRight);
}

TSize THTMLHintWindow::MeasureText(const String& Hint, int MaxWidth) {
    HDC DC = GetDC(nullptr);
    TCanvas C;
    C.SetHandle(DC);
    int W = 0, H = 0;
    DrawHintText(&C, Hint, TRect(0, 0, MaxWidth, 4096), true, W, H);
    C.SetHandle(nullptr);
    ReleaseDC(nullptr, DC);
    return TSize{W, H};
}

TRect THTMLHintWindow::CalcHintRect(int MaxWidth, const String& Hint) {
    const TSize S = MeasureText(Hint, MaxWidth);
    return TRect(0, 0, S.cx, S.cy);
}

void THTMLHintWindow::ActivateHint(const TRect& Rect, const String& Hint) {
    const bool Wide = IsWideHint(Hint);
    FWideCaption = Wide ? DecodeWideCellText(Hint) : WideString();
    const TSize S = MeasureText(Hint, ActivateMeasureWidth);
    FTextWidth = S.cx;
    FTextHeight = S.cy;
    TRect R(Rect.Left, Rect.Top, Rect.Left + FTextWidth + (Wide ? 8 : 16), Rect.Top + FTextHeight + 4);
    if (Screen) {
        if (TMonitor* M = Screen->MonitorFromPoint(TPoint(R.Left, R.Top))) {
            const TRect B = M->BoundsRect();
            if (R.Right > B.Left + B.Width()) OffsetRect(R, B.Right - 2 - R.Right, 0);
            if (R.Bottom > B.Top + B.Height()) OffsetRect(R, 0, B.Bottom - 2 - R.Bottom);
        }
    }
    THintWindow::ActivateHint(R, Hint);
}

void THTMLHintWindow::ActivateHintData(const TRect& Rect, const String& Hint, void* AData) {
    if (auto* Grid = dynamic_cast<TKivStringGrid*>(static_cast<TObject*>(AData))) {
        FImages = Grid->GridImages();
        FPictureContainer = Grid->PictureContainer;
    }
    THintWindow::ActivateHintData(Rect, Hint, AData);
}

void THTMLHintWindow::Paint() {
    TCanvas* C = Canvas();
    const TRect R = ClientRect();
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    C->Pen()->SetColor(cl3DLight);
    C->MoveTo(R.Left, R.Bottom - 2);
    C->LineTo(R.Left, R.Top);
    C->LineTo(R.Right, R.Top);
    C->Pen()->SetColor(cl3DDkShadow);
    C->MoveTo(R.Left, R.Bottom - 1);
    C->LineTo(R.Right - 1, R.Bottom - 1);
    C->LineTo(R.Right - 1, R.Top - 1);
    const int Top = R.Top + (R.Height() - FTextHeight) / 2;
    const TRect T(R.Left + 4, Top, R.Right - 4, Top + FTextHeight + 8);
    C->Brush()->SetStyle(bsClear);
    int W = 0, H = 0;
    DrawHintText(C, Caption(), T, false, W, H);
    C->Brush()->SetStyle(bsSolid);
}
