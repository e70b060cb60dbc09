// Arrow popups, the focus-frame popup, the alpha mask for layered windows, the blurred rounded
// mask, and the platform checks of the grid's controls.
#include "grid/core/GridOverlays.h"
#include "grid/core/KivGrid.h"
#include <cmath>
#include <cstring>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "host/win/UxTheme.h"
#include "host/win/WinLayered.h"

// ---- the dragged header image

THeaderDragButton::THeaderDragButton(TComponent* AOwner)
    : THintWindow(AOwner), FGrid(dynamic_cast<TKivStringGrid*>(AOwner)) {
    SetColor(clBtnFace);
}

void THeaderDragButton::Paint() {
    TCanvas* C = Canvas();
    RECT R = ClientRect();
    C->Brush()->SetColor(FGrid ? FGrid->FixedColor() : clBtnFace);
    FillRect(C->Handle(), &R, C->Brush()->Handle());
    TRect E = R;
    DrawEdge(C->Handle(), &E, BDR_RAISEDINNER, BF_RECT);
    if (FGrid) C->Font()->Assign(FGrid->FixedFont());
    SetBkMode(C->Handle(), TRANSPARENT);
    const String T = Caption();
    DrawText(C->Handle(), T.c_str(), int(T.size()), &R, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

// ---- arrow windows

TArrowWindow::TArrowWindow(TComponent* AOwner) : TPanel(AOwner) {}

TArrowWindow* TArrowWindow::Init(TWinControl* AOwner, TArrowDirection Direction) {
    auto* A = new TArrowWindow(AOwner);
    A->Dir = Direction;
    A->SetColor(TColor(0x00FF00));
    A->SetParentColor(false);
    A->SetVisible(false);
    A->SetParent(AOwner);
    return A;
}

void TArrowWindow::ArrowPoints(TArrowDirection Direction, TPoint (&P)[7]) {
    static const int Table[4][14] = {
        {5, 0, 10, 5, 7, 5, 7, 9, 3, 9, 3, 5, 0, 5},   // up
        {3, 0, 7, 0, 7, 4, 9, 4, 5, 8, 1, 4, 3, 4},    // down
        {0, 3, 0, 7, 4, 7, 4, 10, 8, 5, 4, 0, 4, 3},   // stands left of the line, points right
        {0, 5, 4, 10, 4, 7, 8, 7, 8, 3, 4, 3, 4, 0},   // stands right of the line, points left
    };
    for (int i = 0; i < 7; ++i) P[i] = TPoint(Table[Direction][2 * i], Table[Direction][2 * i + 1]);
}

void TArrowWindow::CreateParams(TCreateParams& Params) {
    TPanel::CreateParams(Params);
    Params.Style = WS_POPUP;
    Params.ExStyle = 0;
}

void TArrowWindow::CreateWnd() {
    TPanel::CreateWnd();
    TPoint P[7];
    ArrowPoints(Dir, P);
    POINT Pts[7];
    for (int i = 0; i < 7; ++i) Pts[i] = P[i];
    SetWindowRgn(FHandle, CreatePolygonRgn(Pts, 7, WINDING), TRUE);
}

void TArrowWindow::Paint() {
    Canvas()->Pen()->SetColor(Color());
    Canvas()->Brush()->SetColor(Color());
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->FillRect(ClientRect());
}

// ---- focus window

TGridFocusWindow::TGridFocusWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    FWidth = 0;
    FHeight = 0;
    SetColor(TColor(0x0000FF));
    SetParentColor(false);
}

void TGridFocusWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_DISABLED;
    Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}

// ---- alpha mask

TGridAlphaMask::TGridAlphaMask() { SetPixelFormat(pf32bit); }

void TGridAlphaMask::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TGridAlphaMask*>(Source)) {
        Opacity = S->Opacity;
        // The rows are copied as they are; a mask of another size is taken at its own size.
        if (Width() != S->Width() || Height() != S->Height()) {
            SetPixelFormat(pf32bit);
            SetSize(S->Width(), S->Height());
        }
        SetPixelFormat(pf32bit);
        for (int y = 0; y < Height(); ++y) std::memcpy(ScanLine(y), S->ScanLine(y), size_t(4) * size_t(Width()));
    } else {
        TBitmap::Assign(Source);
    }
    SetPixelFormat(pf32bit);
}

void TGridAlphaMask::MergeMask(TBitmap* Mask, TBitmap* Bitmap, TColor Color) {
    (void)Color;
    if (!Bitmap || Bitmap->PixelFormat() != pf24bit) return;
    const int W = Bitmap->Width(), H = Bitmap->Height();
    // A mask that does not match would be read past its rows.
    if (!Mask || Mask->PixelFormat() != pf24bit || Mask->Width() != W || Mask->Height() != H) return;
    SetPixelFormat(pf32bit);
    SetSize(W, H);
    for (int y = 0; y < H; ++y) {
        const auto* B = static_cast<const uint8_t*>(Bitmap->ScanLine(y));
        const auto* M = static_cast<const uint8_t*>(Mask->ScanLine(y));
        auto* D = static_cast<uint8_t*>(ScanLine(y));
        for (int x = 0; x < W; ++x) {
            const int m = M[3 * x + 2];
            for (int c = 0; c < 3; ++c) D[4 * x + c] = uint8_t(std::lround(B[3 * x + c] * m / 255.0));
            D[4 * x + 3] = uint8_t(m);
        }
    }
}

// ---- blur

int ClampToRange(int Lower, int Upper, int X) {
    if (X > Upper) return Upper;
    if (X < Lower) return Lower;
    return X;
}

int ClampRealToRange(double Lower, double Upper, double X) {
    if (X >= Upper) return int(Upper);
    if (X < Lower) return int(Lower);
    return int(std::trunc(X));
}

namespace GridBlur {
TKernel BuildBlurKernel(double Radius) {
    TKernel K;
    float Sum = 0;
    for (int j = -10; j <= 10; ++j) {
        const double t = j / Radius;
        K.Weights[j + 10] = float(std::exp(-t * t / 2));
        Sum += K.Weights[j + 10];
    }
    for (float& w : K.Weights) w /= Sum;
    // Tails that add up to less than half a grey level are dropped.
    double Tail = 0;
    K.Size = 10;
    while (Tail < 1.0 / (2 * 255) && K.Size > 1) {
        Tail += 2 * K.Weight(K.Size);
        --K.Size;
    }
    Sum = 0;
    for (int j = -K.Size; j <= K.Size; ++j) Sum += K.Weight(j);
    for (int j = -K.Size; j <= K.Size; ++j) K.Weights[j + 10] /= Sum;
    return K;
}

void BlurLine(const TKernel& K, uint8_t* Line, int n, int Stride) {
    std::vector<uint8_t> Out(size_t(n) * 3);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) {
            double Acc = 0;
            for (int j = -K.Size; j <= K.Size; ++j)
                Acc += K.Weight(j) * Line[size_t(ClampToRange(0, n - 1, i - j)) * size_t(Stride) + size_t(c)];
            Out[size_t(i) * 3 + size_t(c)] = uint8_t(ClampRealToRange(0, 255, Acc));
        }
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) Line[size_t(i) * size_t(Stride) + size_t(c)] = Out[size_t(i) * 3 + size_t(c)];
}
}  // namespace GridBlur

void BlurBitmap(TBitmap* Bitmap, int Radius) {
    if (!Bitmap || Bitmap->PixelFormat() != pf24bit || Bitmap->HandleType() != bmDIB)
        throw Exception(u"Blur only works for 24-bit bitmaps");
    const int W = Bitmap->Width(), H = Bitmap->Height();
    // A radius of 0 or less would divide by zero in the kernel: nothing to blur.
    if (W == 0 || H == 0 || Radius <= 0) return;
    const GridBlur::TKernel K = GridBlur::BuildBlurKernel(Radius);
    for (int r = 0; r < H; ++r) {
        auto* Row = static_cast<uint8_t*>(Bitmap->ScanLine(r));
        if (r > 20 && r < H - 20) std::memcpy(Row, Bitmap->ScanLine(15), size_t(W) * 3);
        else GridBlur::BlurLine(K, Row, W, 3);
    }
    std::vector<uint8_t> Column(size_t(H) * 3);
    for (int c = 0; c < W; ++c) {
        if (c > 20 && c < W - 20) {
            for (int r = 0; r < H; ++r) {
                auto* Row = static_cast<uint8_t*>(Bitmap->ScanLine(r));
                std::memcpy(Row + size_t(c) * 3, Row + 45, 3);
            }
            continue;
        }
        for (int r = 0; r < H; ++r) std::memcpy(&Column[size_t(r) * 3], static_cast<uint8_t*>(Bitmap->ScanLine(r)) + size_t(c) * 3, 3);
        GridBlur::BlurLine(K, Column.data(), H, 3);
        for (int r = 0; r < H; ++r) std::memcpy(static_cast<uint8_t*>(Bitmap->ScanLine(r)) + size_t(c) * 3, &Column[size_t(r) * 3], 3);
    }
}

void DrawRoundRectMask(TBitmap* Bitmap, int W, int H, int PenWidth, int Corner, int Radius) {
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(W, H);
    TCanvas* C = Bitmap->Canvas();
    C->Brush()->SetColor(clBlack);
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(TRect(0, 0, W, H));
    HDC DC = C->Handle();
    HPEN Pen = nullptr;
    HGDIOBJ OldPen, OldBrush;
    if (PenWidth > 0) {
        Pen = CreatePen(PS_SOLID, PenWidth, 0xFFFFFF);
        OldPen = SelectObject(DC, Pen);
        OldBrush = SelectObject(DC, GetStockObject(BLACK_BRUSH));
    } else {
        OldPen = SelectObject(DC, GetStockObject(WHITE_PEN));
        OldBrush = SelectObject(DC, GetStockObject(WHITE_BRUSH));
    }
    const int h = PenWidth / 2;
    RoundRect(DC, 2 + h, 2 + h, W - 2 - h, H - 2 - h, Corner, Corner);
    SelectObject(DC, OldPen);
    SelectObject(DC, OldBrush);
    if (Pen) DeleteObject(Pen);
    if (Radius > 0) BlurBitmap(Bitmap, Radius);
}

// ---- platform checks

bool IsThemedComCtl6() { return IsWinXPOrLater() && IsThemeActive() && IsAppThemed(); }

int GetThemeScheme() {
    if (!IsWinXPOrLater() || !IsThemeActive()) return 0;
    Char FileName[256] = {}, ColorName[256] = {}, SizeName[256] = {};
    if (GetCurrentThemeName(FileName, 255, ColorName, 255, SizeName, 255) != 0) return 0;
    const String Scheme(ColorName);
    if (Scheme == u"NormalColor") return 1;
    if (Scheme == u"HomeStead") return 2;
    if (Scheme == u"Metallic") return 3;
    return 0;
}
