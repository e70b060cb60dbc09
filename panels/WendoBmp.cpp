#include "panels/WendoBmp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
// The part of a W x H area at (SX, SY) in a source that lies inside the source and, placed at
// (TX, TY), inside the target; all four positions and the size move together.
struct TArea {
    int SX, SY, TX, TY, W, H;
};

TArea Clamp(const TRect& R, const TPoint& P, int SW, int SH, int TW, int TH) {
    TArea A{R.Left, R.Top, P.X, P.Y, R.Width(), R.Height()};
    auto Cut = [&](int& S, int& T, int& Len, int SLimit, int TLimit) {
        const int Lo = std::max(-S, -T);
        if (Lo > 0) { S += Lo; T += Lo; Len -= Lo; }
        Len = std::min({Len, SLimit - S, TLimit - T});
        if (Len < 0) Len = 0;
    };
    Cut(A.SX, A.TX, A.W, SW, TW);
    Cut(A.SY, A.TY, A.H, SH, TH);
    return A;
}

uint8_t* Pixel(TBitmap* B, int X, int Y, int N) { return static_cast<uint8_t*>(B->ScanLine(Y)) + X * N; }

// The common start: false when the source is not true-colour (the target then copies it whole).
bool Prepare(TBitmap* Source, TBitmap* Target, int& N) {
    if (!WendoBmpBytesPerPixel(Source, N)) {
        if (Target != Source) Target->Assign(Source);
        return false;
    }
    if (Target->PixelFormat() != Source->PixelFormat()) Target->SetPixelFormat(Source->PixelFormat());
    return true;
}

template <class F>
void ForEachColourByte(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P, F Map) {
    int N;
    if (!Prepare(Source, Target, N)) return;
    const TArea A = Clamp(R, P, Source->Width(), Source->Height(), Target->Width(), Target->Height());
    if (A.W <= 0) return;   // nothing of the rectangle on both bitmaps
    std::vector<uint8_t> Row(size_t(std::max(0, A.W)) * size_t(N));
    for (int I = 0; I < A.H; ++I) {
        std::memcpy(Row.data(), Pixel(Source, A.SX, A.SY + I, N), Row.size());
        uint8_t* T = Pixel(Target, A.TX, A.TY + I, N);
        for (int J = 0; J < A.W; ++J) Map(Row.data() + J * N, T + J * N);
    }
}
}  // namespace

bool WendoBmpBytesPerPixel(TBitmap* Bitmap, int& N) {
    N = Bitmap->PixelFormat() == pf24bit ? 3 : Bitmap->PixelFormat() == pf32bit ? 4 : 0;
    return N != 0;
}

bool WendoBmpCheckPixelFormat(TBitmap* Bitmap, const String& Name) {
    int N;
    if (!WendoBmpBytesPerPixel(Bitmap, N)) throw EWendoWrongPixelFormat(u"Wrong PixelFormat in " + Name + u" bitmap!");
    return true;
}

void WendoBmpGrayScale(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P) {
    uint8_t Rt[256], Gt[256], Bt[256];
    for (int I = 0; I < 256; ++I) {
        Rt[I] = uint8_t(std::nearbyint(I * 0.3));
        Gt[I] = uint8_t(std::nearbyint(I * 0.59));
        Bt[I] = uint8_t(std::nearbyint(I * 0.11));
    }
    ForEachColourByte(Source, R, Target, P, [&](const uint8_t* S, uint8_t* T) {
        const uint8_t G = uint8_t(Rt[S[2]] + Gt[S[1]] + Bt[S[0]]);
        T[0] = T[1] = T[2] = G;
    });
}

void WendoBmpInvert(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P) {
    ForEachColourByte(Source, R, Target, P, [](const uint8_t* S, uint8_t* T) {
        for (int C = 0; C < 3; ++C) T[C] = uint8_t(255 - S[C]);
    });
}

void WendoBmpBrightness(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P, int16_t Value) {
    ForEachColourByte(Source, R, Target, P, [Value](const uint8_t* S, uint8_t* T) {
        for (int C = 0; C < 3; ++C) T[C] = uint8_t(std::clamp(int(S[C]) + Value, 0, 255));
    });
}

void WendoBmpFlipVertical(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P) {
    int N;
    if (!Prepare(Source, Target, N)) return;
    const TArea A = Clamp(R, P, Source->Width(), Source->Height(), Target->Width(), Target->Height());
    const size_t Bytes = size_t(std::max(0, A.W)) * size_t(N);
    std::vector<uint8_t> Top(Bytes), Bottom(Bytes);
    for (int I = 0; I <= (A.H - 1) / 2 && A.H > 0; ++I) {
        const int J = A.H - 1 - I;
        std::memcpy(Top.data(), Pixel(Source, A.SX, A.SY + I, N), Bytes);
        std::memcpy(Bottom.data(), Pixel(Source, A.SX, A.SY + J, N), Bytes);
        std::memcpy(Pixel(Target, A.TX, A.TY + I, N), Bottom.data(), Bytes);
        std::memcpy(Pixel(Target, A.TX, A.TY + J, N), Top.data(), Bytes);
    }
}

void WendoBmpFlipHorizontal(TBitmap* Source, const TRect& R, TBitmap* Target, const TPoint& P) {
    int N;
    if (!Prepare(Source, Target, N)) return;
    const TArea A = Clamp(R, P, Source->Width(), Source->Height(), Target->Width(), Target->Height());
    uint8_t Left[4], Right[4];
    for (int I = 0; I < A.H; ++I) {
        for (int J = 0; J <= (A.W - 1) / 2 && A.W > 0; ++J) {
            const int K = A.W - 1 - J;
            std::memcpy(Left, Pixel(Source, A.SX + J, A.SY + I, N), size_t(N));
            std::memcpy(Right, Pixel(Source, A.SX + K, A.SY + I, N), size_t(N));
            std::memcpy(Pixel(Target, A.TX + J, A.TY + I, N), Right, size_t(N));
            std::memcpy(Pixel(Target, A.TX + K, A.TY + I, N), Left, size_t(N));
        }
    }
}

void WendoBmpAlphaBlend(TBitmap* Source1, TBitmap* Source2, const TRect& R, const TPoint& P2, TBitmap* Target,
                        float Alpha, const TPoint& PT) {
    WendoBmpCheckPixelFormat(Source1, u"Source 1");
    WendoBmpCheckPixelFormat(Source2, u"Source 2");
    WendoBmpCheckPixelFormat(Target, u"Target");
    if (Target->PixelFormat() != Source1->PixelFormat()) Target->SetPixelFormat(Source1->PixelFormat());
    int N1, N2, NT;
    WendoBmpBytesPerPixel(Source1, N1);
    WendoBmpBytesPerPixel(Source2, N2);
    WendoBmpBytesPerPixel(Target, NT);
    int Table[511];
    for (int D = -255; D <= 255; ++D) Table[D + 255] = int(std::nearbyint(D * double(Alpha)));
    // clamp the area to all three bitmaps
    TArea A = Clamp(R, PT, Source1->Width(), Source1->Height(), Target->Width(), Target->Height());
    TPoint S2(P2.X + (A.SX - R.Left), P2.Y + (A.SY - R.Top));
    const TArea B = Clamp(TRect(S2.X, S2.Y, S2.X + A.W, S2.Y + A.H), TPoint(A.SX, A.SY), Source2->Width(),
                          Source2->Height(), Source1->Width(), Source1->Height());
    const int DX = B.TX - A.SX, DY = B.TY - A.SY;
    A = TArea{B.TX, B.TY, A.TX + DX, A.TY + DY, B.W, B.H};
    S2 = TPoint(B.SX, B.SY);
    std::vector<uint8_t> Row1(size_t(std::max(0, A.W)) * size_t(N1)), Row2(size_t(std::max(0, A.W)) * size_t(N2));
    for (int I = 0; I < A.H; ++I) {
        std::memcpy(Row1.data(), Pixel(Source1, A.SX, A.SY + I, N1), Row1.size());
        std::memcpy(Row2.data(), Pixel(Source2, S2.X, S2.Y + I, N2), Row2.size());
        uint8_t* T = Pixel(Target, A.TX, A.TY + I, NT);
        for (int J = 0; J < A.W; ++J)
            for (int C = 0; C < 3; ++C) {
                const int V1 = Row1[size_t(J * N1 + C)], V2 = Row2[size_t(J * N2 + C)];
                T[J * NT + C] = uint8_t(V2 + Table[V1 - V2 + 255]);
            }
    }
}
