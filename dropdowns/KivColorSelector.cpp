// The colour cube, the spectrum picture and the colour box selector.
#include "dropdowns/KivColorSelector.h"
#include <algorithm>
#include <cmath>
#include "host/rtl/Format.h"
#include "host/vcl/Forms.h"
#include "host/win/Windows.h"

// ---- the colour cube

namespace {
const TColor CubeColors[127] = {
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000,
    0x666600, 0x996600, 0xCC9900, 0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333,
    0x808000, 0x999900, 0xCCCC33, 0xFFCC00, 0xFF9900, 0xFF6600, 0xFF6633, 0xCC3333, 0x996666,
    0x669933, 0x99CC00, 0xCCFF00, 0xFFFF00, 0xFFCC33, 0xFF9933, 0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066,
    0x339933, 0x66CC00, 0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xFF0099,
    0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF00CC, 0xCC0099,
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF, 0xCC00CC, 0x660066,
    0x006633, 0x009900, 0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF, 0x9900CC, 0x800080,
    0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9933CC, 0x990099,
    0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF, 0x807CFF, 0x6600FF, 0x9300D6, 0x663399,
    0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF, 0x0066FF, 0x5050FF, 0x6600CC, 0x330066,
    0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF, 0x0000FF, 0x0000CC, 0x330099,
    0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080, 0x2100A5,
};

std::vector<TPoint> Hexagon(int Cx, int Cy, int B, int A) {
    return {TPoint(Cx - B, Cy - A), TPoint(Cx, Cy - 2 * A), TPoint(Cx + B, Cy - A),
            TPoint(Cx + B, Cy + A), TPoint(Cx, Cy + 2 * A), TPoint(Cx - B, Cy + A)};
}

void FillBackground(TCustomControl* C) {
    C->Canvas()->Brush()->SetStyle(bsSolid);
    C->Canvas()->Brush()->SetColor(C->Color());
    C->Canvas()->FillRect(C->ClientRect());
}
}  // namespace

TKivColorCubePanel::TKivColorCubePanel(TComponent* AOwner) : TKivCustomColorSelectorPanel(AOwner) {
    InitCells();
    SetShowRGBHint(true);
    SetDoubleBuffered(true);
}

void TKivColorCubePanel::InitCells() {
    FCubeSize = TPoint(6, 3);
    int N = 1;
    for (int J = 1; J <= 13; ++J) {
        const int Count = J <= 7 ? J + 6 : 20 - J;
        const int X0 = J <= 7 ? 55 - 6 * (J - 1) : 6 * (J - 7) + 19;
        for (int K = 0; K < Count; ++K, ++N) {
            FCubeCells[N].Centre = TPoint(X0 + K * 2 * FCubeSize.X, 20 + 10 * (J - 1));
            FCubeCells[N].Color = CubeColors[N - 1];
        }
    }
}

void TKivColorCubePanel::ResetCube() {
    FHotIndex = -1;
    SetCubeSize(182, 160);
    Invalidate();
}

void TKivColorCubePanel::SetShowRGBHint(bool Value) {
    FShowRGBHint = Value;
    SetShowHint(Value);
}

void TKivColorCubePanel::SetSelectedColor(TColor Value) {
    FSelectedColor = Value;
    FSelectedIndex = -1;
    for (int I = 1; I <= 127; ++I)
        if (FCubeCells[I].Color == Value) {
            FSelectedIndex = I;
            break;
        }
}

int TKivColorCubePanel::CellAtPos(int X, int Y) const {
    for (int I = 1; I <= 127; ++I) {
        const int Dx = X - FCubeCells[I].Centre.X, Dy = Y - FCubeCells[I].Centre.Y;
        if (Dx * Dx + Dy * Dy <= FCubeSize.X * FCubeSize.X) return I;
    }
    return -1;
}

void TKivColorCubePanel::DrawCell(TCanvas* C, int I) {
    if (I < 1 || I > 127) return;
    const TPoint P = FCubeCells[I].Centre;
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetColor(FCubeCells[I].Color);
    C->Brush()->SetColor(FCubeCells[I].Color);
    C->Polygon(Hexagon(P.X, P.Y, FCubeSize.X, FCubeSize.Y));
    auto Outline = [&](TColor Outer) {
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetColor(Outer);
        C->Polygon(Hexagon(P.X, P.Y, 5, 3));
        C->Pen()->SetColor(clWhite);
        C->Polygon(Hexagon(P.X, P.Y, 4, 2));
    };
    if (I == FHotIndex) Outline(0x0000FF);
    if (I == FSelectedIndex) Outline(clBlack);
}

void TKivColorCubePanel::InvalidateCell(int I) {
    if (I < 1 || I > 127 || !HandleAllocated()) return;
    const TPoint P = FCubeCells[I].Centre;
    RECT R{P.X - 7, P.Y - 7, P.X + 8, P.Y + 8};
    InvalidateRect(FHandle, &R, TRUE);
}

void TKivColorCubePanel::Paint() {
    FillBackground(this);
    for (int I = 1; I <= 127; ++I) DrawCell(Canvas(), I);
}

void TKivColorCubePanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
    const int I = CellAtPos(X, Y);
    if (I < 0) return;
    InvalidateCell(FSelectedIndex);
    FSelectedColor = FCubeCells[I].Color;
    FSelectedIndex = I;
    InvalidateCell(I);
    if (OnSelect) OnSelect(this);
}

void TKivColorCubePanel::MouseMove(TShiftState Shift, int X, int Y) {
    TKivCustomColorSelectorPanel::MouseMove(Shift, X, Y);
    const int I = CellAtPos(X, Y);
    if (I < 0) {
        // Between cells the hot cell stays marked; only its hint goes.
        if (FShowRGBHint) {
            SetHint(u"");
            if (Application) Application->CancelHint();
        }
        return;
    }
    if (I == FHotIndex) return;
    const int Old = FHotIndex;
    FHotIndex = I;
    InvalidateCell(Old);
    InvalidateCell(I);
    if (FShowRGBHint) {
        // The components of the colour as shown (a system colour resolved).
        const uint32_t C = uint32_t(ColorToRGB(FCubeCells[I].Color));
        SetHint(Format(u"Red: %d,  Green: %d,  Blue: %d", {int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF)}));
        if (Application) Application->CancelHint();
    }
}

void TKivColorCubePanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivCustomColorSelectorPanel::MouseUp(Button, Shift, X, Y);
    if (FOnShouldHide) FOnShouldHide(this);
}

// ---- the spectrum

namespace {
// Hue from red through yellow, green, cyan, blue and magenta back to red left to right; white at
// the top, the full hues in the middle rows, black at the bottom.
TBitmap* MakeSpectrum() {
    auto* B = new TBitmap(128, 128);
    B->SetPixelFormat(pf24bit);
    for (int Y = 0; Y < 128; ++Y) {
        const double L = 1.0 - Y / 127.0;
        for (int X = 0; X < 128; ++X) {
            const double H = X * 6.0 / 128.0;
            const double Cc = (1 - std::fabs(2 * L - 1));
            const double Xc = Cc * (1 - std::fabs(std::fmod(H, 2.0) - 1));
            double R = 0, G = 0, Bl = 0;
            switch (int(H)) {
                case 0: R = Cc; G = Xc; break;
                case 1: R = Xc; G = Cc; break;
                case 2: G = Cc; Bl = Xc; break;
                case 3: G = Xc; Bl = Cc; break;
                case 4: R = Xc; Bl = Cc; break;
                default: R = Cc; Bl = Xc; break;
            }
            const double M = L - Cc / 2;
            auto Byte = [](double V) { return int(std::lround(std::clamp(V, 0.0, 1.0) * 255)); };
            B->Canvas()->SetPixels(X, Y, TColor(Byte(R + M) | (Byte(G + M) << 8) | (Byte(Bl + M) << 16)));
        }
    }
    return B;
}
}  // namespace

TKivColorSpectrumPanel::TKivColorSpectrumPanel(TComponent* AOwner) : TKivCustomColorSelectorPanel(AOwner) {
    FSpectrumImage = new TImage(this);
    FSpectrumImage->SetParent(this);
    FSpectrumImage->SetBounds(0, 0, 128, 128);
    std::unique_ptr<TBitmap> Spectrum(MakeSpectrum());
    FSpectrumImage->Picture()->Assign(Spectrum.get());
    FSpectrumImage->SetCursor(crCross);
    FSpectrumImage->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { ImageMouseMove(X, Y); };
    FSpectrumImage->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ImageMouseDown(); };
    FSpectrumImage->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
        if (FOnShouldHide) FOnShouldHide(this);
    };
    SetDoubleBuffered(true);
}

void TKivColorSpectrumPanel::ArrangeSpectrum() {
    SetBounds(Left(), Top(), 150, 174);
    const int L = (150 - FSpectrumImage->Width()) / 2;
    FSpectrumImage->SetBounds(L, 10, FSpectrumImage->Width(), FSpectrumImage->Height());
    const int P = FSpectrumImage->Top() + FSpectrumImage->Height();
    FSelectedRect = TRect(L - 1, P + 8, L + FSpectrumImage->Width() / 2 - 2, P + 28);
    FHotRect = TRect(FSelectedRect.Right + 4, FSelectedRect.Top, L + FSpectrumImage->Width() + 1, FSelectedRect.Bottom);
    FHotColor = clNone;
    Invalidate();
}

void TKivColorSpectrumPanel::Paint() {
    FillBackground(this);
    TCanvas* C = Canvas();
    const TRect I = FSpectrumImage->BoundsRect();
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(clWhite);
    C->Rectangle(I.Left - 1, I.Top - 1, I.Right + 1, I.Bottom + 1);
    C->Pen()->SetColor(0x808080);
    C->Rectangle(I.Left - 2, I.Top - 2, I.Right + 2, I.Bottom + 2);
    for (const auto& [R, Colour] : {std::pair{FSelectedRect, FSelectedColor}, std::pair{FHotRect, FHotColor}}) {
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetColor(0x808080);
        C->Rectangle(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
        C->Pen()->SetColor(clWhite);
        if (Colour != clNone) {
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(Colour);
        }
        C->Rectangle(R);
    }
}

void TKivColorSpectrumPanel::ImageMouseMove(int X, int Y) {
    if (X < 0 || Y < 0 || X >= FSpectrumImage->Width() || Y >= FSpectrumImage->Height()) return;
    FHotColor = FSpectrumImage->Picture()->Bitmap()->Canvas()->Pixels(X, Y);
    if (HandleAllocated()) InvalidateRect(FHandle, &FHotRect, TRUE);
}

void TKivColorSpectrumPanel::ImageMouseDown() {
    // The colour last read under the pointer, not a new reading.
    FSelectedColor = FHotColor;
    if (HandleAllocated()) InvalidateRect(FHandle, &FSelectedRect, TRUE);
    if (OnSelect) OnSelect(this);
}

void TKivColorSpectrumPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivCustomColorSelectorPanel::MouseUp(Button, Shift, X, Y);
    if (FOnShouldHide) FOnShouldHide(this);
}

// ---- colour boxes

void TColorBoxItem::SetColor(TColor V) {
    if (FColor == V) return;
    FColor = V;
    if (FCollection && FCollection->OnChange) FCollection->OnChange(nullptr);
}

TColorBoxItem* TColorBoxItems::Add() { return Insert(Count()); }
TColorBoxItem* TColorBoxItems::Insert(int Index) {
    auto It = FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), std::make_unique<TColorBoxItem>());
    (*It)->FCollection = this;
    return It->get();
}
void TColorBoxItems::Assign(const TColorBoxItems& Source) {
    if (&Source == this) return;
    FItems.clear();
    for (const auto& I : Source.FItems) Add()->Assign(*I);
}

void TColorBoxAppearance::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TColorBoxAppearance*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    BorderColor = S->BorderColor;
    OuterBorderColorHot = S->OuterBorderColorHot;
    InnerBorderColorHot = S->InnerBorderColorHot;
    OuterBorderColorSelected = S->OuterBorderColorSelected;
    InnerBorderColorSelected = S->InnerBorderColorSelected;
}

TCustomColorSelector::TCustomColorSelector(TComponent* AOwner)
    : TKivCustomColorSelectorPanel(AOwner),
      FItems(std::make_unique<TColorBoxItems>()),
      FAppearance(std::make_unique<TColorBoxAppearance>()) {
    SetParentColor(true);
    SetDoubleBuffered(true);
}

TCustomColorSelector::~TCustomColorSelector() = default;

void TCustomColorSelector::SetColumns(int V) {
    if (V == FColumns || V < 1) return;
    FColumns = V;
    ArrangeItems();
}
void TCustomColorSelector::SetColumnGap(int V) {
    if (V == FColumnGap) return;
    FColumnGap = V;
    ArrangeItems();
}
void TCustomColorSelector::SetColorBoxSize(int W, int H) {
    if (W == FColorBoxWidth && H == FColorBoxHeight) return;
    FColorBoxWidth = W;
    FColorBoxHeight = H;
    ArrangeItems();
}

void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle V) {
    if (V == FItemColorStyle) return;
    FItemColorStyle = V;
    if (V == scCustom) return;
    FAppearance->OuterBorderColorSelected = 0x0000FF;
    FAppearance->InnerBorderColorSelected = 0x94E2FF;
    FAppearance->OuterBorderColorHot = 0x3694F2;
    FAppearance->InnerBorderColorHot = 0x94E2FF;
    FAppearance->BorderColor = 0xC5C5C5;
}

void TCustomColorSelector::GetItemArea(TRect& R) {
    R = ClientRect();
    R = TRect(R.Left + FOffSetX, R.Top + FOffSetY, R.Right - FOffSetX, R.Bottom - FOffSetY);
}

void TCustomColorSelector::GetItemSize(TSize& Size) { Size = TSize{FColorBoxWidth, FColorBoxHeight}; }

void TCustomColorSelector::ArrangeItems() {
    if (FItems->Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    FItemHot = -1;
    TSize S;
    GetItemSize(S);
    TRect A;
    GetItemArea(A);
    int X = A.Left, Y = A.Top, C = 0, M = 0;
    bool Gap = false;
    for (int I = 0; I < FItems->Count(); ++I) {
        TColorBoxItem* It = FItems->Items(I);
        It->FRect = TRect(X, Y, X + S.cx, Y + S.cy);
        ++C;
        if (I == FItems->Count() - 1) break;
        if (It->ColorBoxPos == ipStandAlone) Gap = true;
        if (C == FColumns) {
            M = std::max(M, X);
            X = A.Left;
            Y += S.cy + (Gap ? FColumnGap : 0);
            C = 0;
            Gap = false;
        } else {
            X += S.cx + FColumnGap;
        }
    }
    SetBounds(Left(), Top(), std::max(M, X) + S.cx + A.Left + 1, Y + S.cy + A.Top);
    Invalidate();
}

void TCustomColorSelector::InvalidateItem(int Index) {
    if (Index < 0 || Index >= FItems->Count() || !HandleAllocated()) return;
    const TRect R = FItems->Items(Index)->FRect;
    RECT Rc{R.Left, R.Top, R.Right + 2, R.Bottom + 2};
    InvalidateRect(FHandle, &Rc, TRUE);
}

void TCustomColorSelector::DrawItem(int Index, TCanvas* C) {
    if (Index < 0 || Index >= FItems->Count() || !C) return;
    TColorBoxItem* It = FItems->Items(Index);
    const TRect R = It->FRect;
    if (R.Left < 0 && R.Right < 0) return;
    if (It->Color() != clNone) {
        C->Brush()->SetStyle(bsSolid);
        C->Pen()->SetColor(It->Color());
        C->Brush()->SetColor(It->Color());
        C->Rectangle(R);
    }
    TColor Outer = clNone, Inner = clNone;
    bool Framed = false;
    if (Index == FItemIndex) {
        Outer = FAppearance->OuterBorderColorSelected;
        Inner = FAppearance->InnerBorderColorSelected;
        Framed = true;
    } else if (Index == FItemHot) {
        Outer = FAppearance->OuterBorderColorHot;
        Inner = FAppearance->InnerBorderColorHot;
        Framed = true;
    }
    if (Framed) {
        C->Brush()->SetStyle(bsClear);
        if (Outer != clNone) {
            C->Pen()->SetColor(Outer);
            C->Rectangle(R);
        }
        if (Inner != clNone) {
            C->Pen()->SetColor(Inner);
            C->Rectangle(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
        }
        return;
    }
    C->Pen()->SetColor(FAppearance->BorderColor);
    const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    switch (It->ColorBoxPos) {
        case ipStandAlone: C->Polyline({TPoint(L, B), TPoint(L, T), TPoint(Rt, T), TPoint(Rt, B), TPoint(L, B)}); break;
        case ipTop: C->Polyline({TPoint(L, B), TPoint(L, T), TPoint(Rt, T), TPoint(Rt, B)}); break;
        case ipMiddle:
            C->Polyline({TPoint(L, T), TPoint(L, B)});
            C->Polyline({TPoint(Rt, T), TPoint(Rt, B)});
            break;
        case ipBottom:
            C->Polyline({TPoint(L, T), TPoint(L, B), TPoint(Rt, B)});
            C->Polyline({TPoint(Rt, T), TPoint(Rt, B + 1)});
            break;
    }
}

void TCustomColorSelector::Paint() {
    FillBackground(this);
    for (int I = 0; I < FItems->Count(); ++I) DrawItem(I, Canvas());
}

void TCustomColorSelector::SetItemIndex(int Index) {
    if (Index >= FItems->Count()) return;
    if (Index >= 0 && !FItems->Items(Index)->Enabled) return;
    if (FItemIndex != Index && FItemIndex >= 0) {
        const int Old = FItemIndex;
        FItemIndex = -1;
        InvalidateItem(Old);
    }
    FItemIndex = Index;
    if (Index < 0) return;
    FSelectedColor = FItems->Items(Index)->Color();
    InvalidateItem(Index);
    if (OnItemSelect) OnItemSelect(this);
}

void TCustomColorSelector::SetSelectedColor(TColor Value) {
    if (Value == FSelectedColor) return;
    FSelectedColor = Value;
    if (Value == clNone) SetItemIndex(-1);
    for (int I = 0; I < FItems->Count(); ++I)
        if (FItems->Items(I)->Color() == Value) {
            SetItemIndex(I);
            return;
        }
    const int Old = FItemIndex;
    FItemIndex = -1;
    InvalidateItem(Old);
}

int TCustomColorSelector::ItemAtPos(int X, int Y) const {
    for (int I = 0; I < FItems->Count(); ++I)
        if (FItems->Items(I)->FRect.Contains(TPoint(X, Y))) return I;
    return -1;
}

void TCustomColorSelector::SetItemHot(int Index) {
    if (Index == FItemHot) return;
    if (Index >= 0 && (Index >= FItems->Count() || !FItems->Items(Index)->Enabled)) return;
    const int Old = FItemHot;
    FItemHot = Index;
    InvalidateItem(Old);
    InvalidateItem(Index);
}

void TCustomColorSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKivCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
    const int I = ItemAtPos(X, Y);
    if (I >= 0 && FItems->Items(I)->Enabled) SetItemIndex(I);
}

void TCustomColorSelector::MouseMove(TShiftState Shift, int X, int Y) {
    TKivCustomColorSelectorPanel::MouseMove(Shift, X, Y);
    int I = ItemAtPos(X, Y);
    if (I >= 0 && !FItems->Items(I)->Enabled) I = -1;
    SetItemHot(I);
}

void TCustomColorSelector::MouseLeave() {
    TKivCustomColorSelectorPanel::MouseLeave();
    SetItemHot(-1);
}

void TCustomColorSelector::SelectFirst() {
    if (FItems->Count() > 0) SetItemIndex(0);
}
void TCustomColorSelector::SelectLast() {
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}
void TCustomColorSelector::SelectNext() {
    if (FItemIndex + 1 < FItems->Count()) SetItemIndex(FItemIndex + 1);
}
void TCustomColorSelector::SelectPrevious() {
    if (FItemIndex > 0) SetItemIndex(FItemIndex - 1);
}
void TCustomColorSelector::HotNext() {
    if (FItemHot + 1 < FItems->Count()) SetItemHot(FItemHot + 1);
}
void TCustomColorSelector::HotPrevious() {
    if (FItemHot > 0) SetItemHot(FItemHot - 1);
}

void TCustomColorSelector::KeyNavigate(WORD Key, bool EditorEnabled, bool DroppedDown) {
    if (!Enabled() || Key < VK_PRIOR || Key > VK_DOWN) return;
    switch (Key) {
        case VK_PRIOR: case VK_HOME: SelectFirst(); break;
        case VK_NEXT: case VK_END: SelectLast(); break;
        case VK_LEFT:
            if (!(EditorEnabled && !DroppedDown)) SelectPrevious();
            break;
        case VK_RIGHT:
            if (!(EditorEnabled && !DroppedDown)) SelectNext();
            break;
        case VK_UP: case VK_DOWN:
            if (DroppedDown) {
                const int Target = FItemIndex < 0 ? 0 : FItemIndex + (Key == VK_UP ? -FColumns : FColumns);
                if (Target >= 0 && Target < FItems->Count()) SetItemIndex(Target);
            } else if (Key == VK_UP) {
                SelectPrevious();
            } else {
                SelectNext();
            }
            break;
        default: break;
    }
}

void TCustomColorSelector::FillThemeColors() {
    static const TColor Theme[60] = {
        0xFFFFFF, 0x000000, 0xE1ECEE, 0x7D491F, 0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7,
        0xF2F2F2, 0x7F7F7F, 0xC3D9DD, 0xDACEC2, 0xF1E5DB, 0xDBDCF2, 0xDDF1EB, 0xECE0E5, 0xF3EEDB, 0xDAEAFD,
        0xD8D8D8, 0x595959, 0x97BDC4, 0xE2B38D, 0xE4CCB8, 0xB7B9E5, 0xBCE3D7, 0xD9C1CC, 0xE8DDB7, 0xB5D5FB,
        0xBFBFBF, 0x3F3F3F, 0x538993, 0xD48D54, 0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA,
        0xA5A5A5, 0x262626, 0x294449, 0x5D3617, 0x926036, 0x343795, 0x3C9276, 0x7A495F, 0x9B8531, 0x096CE3,
        0x7F7F7F, 0x0C0C0C, 0x101B1D, 0x3E240F, 0x614024, 0x232463, 0x28614F, 0x51313F, 0x675820, 0x064897,
    };
    static const TItemPos Rows[6] = {ipStandAlone, ipTop, ipMiddle, ipMiddle, ipMiddle, ipBottom};
    FItems->Clear();
    for (int I = 0; I < 60; ++I) {
        TColorBoxItem* It = FItems->Add();
        It->SetColor(Theme[I]);
        It->ColorBoxPos = Rows[I / 10];
    }
}
