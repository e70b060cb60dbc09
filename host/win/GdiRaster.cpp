// Pixel access for every depth, bitmap storage and filling areas with brushes.
#include <cstring>
#include "host/win/GdiInternal.h"

namespace Gdi {

namespace {

int MaskShift(uint32_t M) {
    int S = 0;
    while (M && !(M & 1)) { M >>= 1; ++S; }
    return S;
}

int MaskBits(uint32_t M) {
    M >>= MaskShift(M);
    int B = 0;
    while (M & 1) { M >>= 1; ++B; }
    return B;
}

// A channel of Bits bits widened to 8 bits by repeating its top bits (31 of 5 bits becomes 255).
uint32_t Widen(uint32_t V, int Bits) {
    if (Bits <= 0) return 0;
    if (Bits >= 8) return V >> (Bits - 8);
    uint32_t R = V << (8 - Bits);
    for (int Have = Bits; Have < 8; Have += Bits) R |= (V << 8 >> Have) >> Bits;
    return R & 0xFF;
}

bool StandardMasks32(const uint32_t* M) { return M[0] == 0xFF0000 && M[1] == 0xFF00 && M[2] == 0xFF; }

}  // namespace

uint32_t TRaster::GetRaw(int X, int Y) const {
    const uint8_t* P = Row(Y);
    switch (BitCount) {
    case 1: return (P[X >> 3] >> (7 - (X & 7))) & 1;
    case 4: return (X & 1) ? (P[X >> 1] & 0x0F) : (P[X >> 1] >> 4);
    case 8: return P[X];
    case 16: { uint16_t V; std::memcpy(&V, P + X * 2, 2); return V; }
    case 24: P += X * 3; return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16);
    default: {
        uint32_t V;
        std::memcpy(&V, P + X * 4, 4);
        if (StandardMasks32(Masks)) return V & 0xFFFFFF;
        return V;
    }
    }
}

void TRaster::PutRaw(int X, int Y, uint32_t Raw) const {
    uint8_t* P = Row(Y);
    switch (BitCount) {
    case 1: {
        const uint8_t Bit = uint8_t(0x80 >> (X & 7));
        if (Raw & 1) P[X >> 3] |= Bit; else P[X >> 3] &= uint8_t(~Bit);
        return;
    }
    case 4:
        if (X & 1) P[X >> 1] = uint8_t((P[X >> 1] & 0xF0) | (Raw & 0x0F));
        else P[X >> 1] = uint8_t((P[X >> 1] & 0x0F) | ((Raw & 0x0F) << 4));
        return;
    case 8: P[X] = uint8_t(Raw); return;
    case 16: { const uint16_t V = uint16_t(Raw); std::memcpy(P + X * 2, &V, 2); return; }
    case 24: P += X * 3; P[0] = uint8_t(Raw); P[1] = uint8_t(Raw >> 8); P[2] = uint8_t(Raw >> 16); return;
    default: {
        uint32_t V = Raw;
        if (StandardMasks32(Masks)) V = (Raw & 0xFFFFFF) | (OpaqueAlpha ? 0xFF000000u : 0u);
        std::memcpy(P + X * 4, &V, 4);
        return;
    }
    }
}

void TRaster::FillRaw(int X0, int X1, int Y, uint32_t Raw) const {
    if (X1 <= X0) return;
    if (BitCount == 32) {
        uint32_t V = Raw;
        if (StandardMasks32(Masks)) V = (Raw & 0xFFFFFF) | (OpaqueAlpha ? 0xFF000000u : 0u);
        // Two pixels a store: long rows of cell backgrounds are most of a grid's filling.
        uint8_t* P = Row(Y) + size_t(X0) * 4;
        uint8_t* const End = P + size_t(X1 - X0) * 4;
        const uint64_t Pair = uint64_t(V) | (uint64_t(V) << 32);
        for (; P + 8 <= End; P += 8) std::memcpy(P, &Pair, 8);
        if (P < End) std::memcpy(P, &V, 4);
        return;
    }
    if (BitCount == 8) {
        std::memset(Row(Y) + X0, int(Raw & 0xFF), size_t(X1 - X0));
        return;
    }
    for (int X = X0; X < X1; ++X) PutRaw(X, Y, Raw);
}

uint32_t TRaster::RawToRgb(uint32_t Raw) const {
    switch (BitCount) {
    case 1:
    case 4:
    case 8: {
        if (int(Raw) >= NumColors || !Colors) return 0;
        const RGBQUAD& C = Colors[Raw];
        return (uint32_t(C.rgbRed) << 16) | (uint32_t(C.rgbGreen) << 8) | C.rgbBlue;
    }
    case 24: return Raw & 0xFFFFFF;
    default: {
        if (BitCount == 32 && StandardMasks32(Masks)) return Raw & 0xFFFFFF;
        uint32_t Out = 0;
        for (int C = 0; C < 3; ++C) {
            const uint32_t M = Masks[C];
            const uint32_t V = (Raw & M) >> MaskShift(M);
            Out |= Widen(V, MaskBits(M)) << (16 - 8 * C);
        }
        return Out;
    }
    }
}

uint32_t TRaster::RgbToRaw(uint32_t Rgb) const {
    switch (BitCount) {
    case 1:
    case 4:
    case 8: {
        if (!Colors || NumColors <= 0) return 0;
        const int R = int((Rgb >> 16) & 0xFF), G = int((Rgb >> 8) & 0xFF), B = int(Rgb & 0xFF);
        int Best = 0, BestD = 1 << 30;
        for (int I = 0; I < NumColors; ++I) {
            const int DR = Colors[I].rgbRed - R, DG = Colors[I].rgbGreen - G, DB = Colors[I].rgbBlue - B;
            const int D = DR * DR + DG * DG + DB * DB;
            if (D < BestD) { BestD = D; Best = I; if (D == 0) break; }
        }
        return uint32_t(Best);
    }
    case 24: return Rgb & 0xFFFFFF;
    default: {
        if (BitCount == 32 && StandardMasks32(Masks)) return Rgb & 0xFFFFFF;
        uint32_t Out = 0;
        for (int C = 0; C < 3; ++C) {
            const uint32_t M = Masks[C];
            const int Bits = MaskBits(M);
            const uint32_t V = (Rgb >> (16 - 8 * C)) & 0xFF;
            const uint32_t Narrow = Bits >= 8 ? V << (Bits - 8) : V >> (8 - Bits);
            Out |= (Narrow << MaskShift(M)) & M;
        }
        return Out;
    }
    }
}

uint32_t TRaster::GetArgb(int X, int Y) const {
    if (BitCount == 32 && StandardMasks32(Masks)) {
        uint32_t V;
        std::memcpy(&V, Row(Y) + X * 4, 4);
        return OpaqueAlpha ? (V | 0xFF000000u) : V;
    }
    return GetRgb(X, Y) | 0xFF000000u;
}

void TRaster::PutArgb(int X, int Y, uint32_t Argb) const {
    if (BitCount == 32 && StandardMasks32(Masks)) {
        const uint32_t V = OpaqueAlpha ? (Argb | 0xFF000000u) : Argb;
        std::memcpy(Row(Y) + X * 4, &V, 4);
        return;
    }
    PutRaw(X, Y, RgbToRaw(Argb & 0xFFFFFF));
}

// ---- bitmap storage ------------------------------------------------------------------------------

std::shared_ptr<TBitmapObj> TBitmapObj::Make(int W, int H, int BitCount, bool TopDown,
                                             const std::vector<RGBQUAD>* Colors, const uint32_t* Masks) {
    auto B = std::make_shared<TBitmapObj>();
    B->Width = std::max(W, 0);
    B->Height = std::max(H, 0);
    B->BitCount = BitCount;
    B->TopDown = TopDown;
    B->Stride = ((B->Width * BitCount + 31) / 32) * 4;
    B->Bits.assign(size_t(B->Stride) * size_t(B->Height), 0);
    if (BitCount <= 8) {
        B->Colors = Colors && !Colors->empty() ? *Colors : DefaultColors(BitCount);
        if (B->Colors.size() > (size_t(1) << BitCount)) B->Colors.resize(size_t(1) << BitCount);
    }
    if (BitCount == 16) {
        const uint32_t D[3] = {0x7C00, 0x03E0, 0x001F};
        const uint32_t* M = Masks ? Masks : D;
        for (int I = 0; I < 3; ++I) B->Masks[I] = M[I];
        if (Masks) B->Compression = BI_BITFIELDS;
    } else if (BitCount == 32) {
        const uint32_t D[3] = {0xFF0000, 0xFF00, 0xFF};
        const uint32_t* M = Masks ? Masks : D;
        for (int I = 0; I < 3; ++I) B->Masks[I] = M[I];
        if (Masks) B->Compression = BI_BITFIELDS;
    }
    return B;
}

std::shared_ptr<TBitmapObj> TBitmapObj::Clone() const {
    auto B = std::make_shared<TBitmapObj>(*this);
    B->SelectedInto = nullptr;
    B->Permanent = false;
    B->DIBSection = false;
    return B;
}

TRaster TBitmapObj::Raster() {
    TRaster R;
    if (Width <= 0 || Height <= 0 || Bits.empty()) return R;
    R.Width = Width;
    R.Height = Height;
    R.BitCount = BitCount;
    R.Stride = TopDown ? Stride : -Stride;
    R.Top = TopDown ? Bits.data() : Bits.data() + size_t(Height - 1) * size_t(Stride);
    R.Colors = Colors.data();
    R.NumColors = int(Colors.size());
    for (int I = 0; I < 3; ++I) R.Masks[I] = Masks[I];
    return R;
}

// ---- fills ---------------------------------------------------------------------------------------

TFill SolidFill(const TRaster& R, COLORREF Color) {
    TFill F;
    F.None = false;
    F.Solid = true;
    F.Raw = R.RgbToRaw(ToRgb(Color));
    return F;
}

namespace {

bool HatchBit(int Hatch, int X, int Y) {
    switch (Hatch) {
    case HS_HORIZONTAL: return Y == 3;
    case HS_VERTICAL: return X == 3;
    case HS_FDIAGONAL: return X == Y;
    case HS_BDIAGONAL: return X + Y == 7;
    case HS_CROSS: return X == 3 || Y == 3;
    case HS_DIAGCROSS: return X == Y || X + Y == 7;
    default: return false;
    }
}

}  // namespace

TFill BrushFill(const TDC& DC, const TRaster& R, const TBrushObj* Brush) {
    TFill F;
    if (!Brush || Brush->Style == BS_NULL) return F;
    const COLORREF Color = Brush->DCBrush ? DC.S.DCBrushColor : Brush->Color;
    if (Brush->Style == BS_SOLID || (Brush->Style != BS_HATCHED && !Brush->Pattern)) return SolidFill(R, Color);
    F.None = false;
    F.Solid = false;
    F.OrgX = DC.Origin.X + DC.S.BrushOrg.X;
    F.OrgY = DC.Origin.Y + DC.S.BrushOrg.Y;
    if (Brush->Style == BS_HATCHED) {
        F.W = F.H = 8;
        const uint32_t Fore = R.RgbToRaw(ToRgb(Color)), Back = R.RgbToRaw(ToRgb(DC.S.BkColor));
        const bool Opaque = DC.S.BkMode == OPAQUE;
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X) {
                const bool On = HatchBit(Brush->Hatch, X, Y);
                F.Pattern.push_back(On ? Fore : Back);
                F.Opaque.push_back(On || Opaque ? 1 : 0);
            }
        return F;
    }
    auto& P = *Brush->Pattern;
    TRaster PR = P.Raster();
    if (!PR.Valid()) return SolidFill(R, Color);
    F.W = PR.Width;
    F.H = PR.Height;
    const uint32_t Text = R.RgbToRaw(ToRgb(DC.S.TextColor)), Back = R.RgbToRaw(ToRgb(DC.S.BkColor));
    for (int Y = 0; Y < PR.Height; ++Y)
        for (int X = 0; X < PR.Width; ++X) {
            if (PR.BitCount == 1) F.Pattern.push_back(PR.GetRaw(X, Y) ? Back : Text);
            else F.Pattern.push_back(R.RgbToRaw(PR.GetRgb(X, Y)));
            F.Opaque.push_back(1);
        }
    return F;
}

void FillRect(const TRaster& R, const TRegion& Clip, const TRect& Area, const TFill& Fill, int Mix) {
    if (Fill.None || !R.Valid() || Area.IsEmpty()) return;
    FillRegion(R, Clip, TRegion(Area), Fill, Mix);
}

void FillRegion(const TRaster& R, const TRegion& Clip, const TRegion& Area, const TFill& Fill, int Mix) {
    if (Fill.None || !R.Valid() || Mix == R2_NOP) return;
    const uint32_t Mask = R.RawMask();
    auto FillBox = [&](const TRect& Box) {
        const int X0 = std::max(Box.Left, 0), X1 = std::min(Box.Right, R.Width);
        const int Y0 = std::max(Box.Top, 0), Y1 = std::min(Box.Bottom, R.Height);
        for (int Y = Y0; Y < Y1; ++Y) {
            if (Fill.Solid && Mix == R2_COPYPEN) {
                R.FillRaw(X0, X1, Y, Fill.Raw);
                continue;
            }
            for (int X = X0; X < X1; ++X) {
                uint32_t P;
                if (!Fill.At(X, Y, P)) continue;
                R.PutRaw(X, Y, Mix == R2_COPYPEN ? P : (Rop2(Mix, P, R.GetRaw(X, Y)) & Mask));
            }
        }
    };
    if (Area.Rects().size() == 1 && Clip.Rects().size() == 1) {
        // A rectangle inside a rectangular clip: their intersection, without building a region.
        TRect Box;
        if (IntersectRect(Box, Area.Rects().front(), Clip.Rects().front())) FillBox(Box);
        return;
    }
    const TRegion Paint = TRegion::Combine(Area, Clip, RGN_AND);
    for (const TRect& Box : Paint.Rects()) {
        const int X0 = std::max(Box.Left, 0), X1 = std::min(Box.Right, R.Width);
        const int Y0 = std::max(Box.Top, 0), Y1 = std::min(Box.Bottom, R.Height);
        for (int Y = Y0; Y < Y1; ++Y) {
            if (Fill.Solid && Mix == R2_COPYPEN) {
                R.FillRaw(X0, X1, Y, Fill.Raw);
                continue;
            }
            for (int X = X0; X < X1; ++X) {
                uint32_t P;
                if (!Fill.At(X, Y, P)) continue;
                R.PutRaw(X, Y, Mix == R2_COPYPEN ? P : (Rop2(Mix, P, R.GetRaw(X, Y)) & Mask));
            }
        }
    }
}

}  // namespace Gdi
