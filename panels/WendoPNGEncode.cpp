// PNG encoding: the signature and every chunk in list order; the image data re-encoded from the
// pixel store (row conversion, a filter chosen per row, zlib deflate, "IDAT" chunks of MaxIdatSize).
#include <zlib.h>
#include <cstring>
#include "panels/WendoPNGImage.h"

using namespace WendoPNG;

namespace {
const int PassRowStart[7] = {0, 0, 4, 0, 2, 0, 1};
const int PassColStart[7] = {0, 4, 0, 2, 0, 1, 0};
const int PassRowInc[7] = {8, 8, 8, 4, 4, 2, 2};
const int PassColInc[7] = {8, 8, 4, 4, 2, 2, 1};

void WriteIdat(TStream& Stream, const uint8_t* Data, uint32_t Size) {
    uint8_t Head[8];
    WriteBE32(Head, Size);
    std::memcpy(Head + 4, "IDAT", 4);
    Stream.WriteBuffer(Head, 8);
    if (Size) Stream.WriteBuffer(Data, Size);
    uLong Sum = crc32(crc32(0, Head + 4, 4), Data, Size);
    uint8_t Crc[4];
    WriteBE32(Crc, uint32_t(Sum));
    Stream.WriteBuffer(Crc, 4);
}

inline unsigned GetIndex(const uint8_t* Row, int X, int Bits) {
    if (Bits == 8) return Row[X];
    const int PerByte = 8 / Bits;
    return (Row[X / PerByte] >> ((PerByte - 1 - X % PerByte) * Bits)) & ((1u << Bits) - 1);
}

// Builds PNG row of N pixels (columns X0 + k * XInc of store row Y) into Dst.
void EncodeRow(TWendoPNGChunkIHDR* H, uint8_t* Dst, int Y, int N, int X0, int XInc, const uint8_t* Inv) {
    const int Type = H->ColorType(), Depth = H->BitDepth(), Bits = H->StoreBits();
    const uint8_t* Row = H->StoreRow(Y);
    const uint8_t* Alpha = H->AlphaRow(Y);
    const uint8_t* Low = H->LowRow(Y);
    if (Type == 0 || Type == 3) {
        if (Depth == 16) {
            for (int K = 0, X = X0; K < N; ++K, X += XInc) {
                Dst[2 * K] = Row[X];
                Dst[2 * K + 1] = Low ? Low[X] : 0;
            }
        } else if (XInc == 1) {
            std::memcpy(Dst, Row, size_t(RowBytes(Type, Bits, N)));
        } else {
            std::memset(Dst, 0, size_t(RowBytes(Type, Bits, N)));
            const int PerByte = 8 / Bits;
            for (int K = 0, X = X0; K < N; ++K, X += XInc)
                Dst[K / PerByte] |= uint8_t(GetIndex(Row, X, Bits) << ((PerByte - 1 - K % PerByte) * Bits));
        }
    } else if (Type == 2 || Type == 6) {
        const bool HasA = Type == 6;
        const int Ch = HasA ? 4 : 3;
        for (int K = 0, X = X0; K < N; ++K, X += XInc) {
            const uint8_t* S = Row + 3 * X;
            if (Depth == 8) {
                uint8_t* D = Dst + K * Ch;
                D[0] = Inv[S[2]]; D[1] = Inv[S[1]]; D[2] = Inv[S[0]];
                if (HasA) D[3] = Alpha[X];
            } else {
                uint8_t* D = Dst + K * Ch * 2;
                const uint8_t* L = Low ? Low + Ch * X : nullptr;
                D[0] = Inv[S[2]]; D[2] = Inv[S[1]]; D[4] = Inv[S[0]];
                D[1] = L ? L[0] : 0; D[3] = L ? L[1] : 0; D[5] = L ? L[2] : 0;
                if (HasA) { D[6] = Alpha[X]; D[7] = L ? L[3] : 0; }
            }
        }
    } else if (Type == 4) {
        for (int K = 0, X = X0; K < N; ++K, X += XInc) {
            if (Depth == 8) {
                Dst[2 * K] = Row[X];
                Dst[2 * K + 1] = Alpha[X];
            } else {
                uint8_t* D = Dst + 4 * K;
                D[0] = Row[X]; D[1] = Low ? Low[2 * X] : 0;
                D[2] = Alpha[X]; D[3] = Low ? Low[2 * X + 1] : 0;
            }
        }
    }
}

class TIdatWriter {
public:
    TIdatWriter(TStream& Stream, int Level, int MaxSize) : FStream(Stream), FOut(size_t(MaxSize)) {
        if (deflateInit(&FZ, Level) != Z_OK) Raise(pekOutMemory);
        FZ.next_out = FOut.data();
        FZ.avail_out = uInt(FOut.size());
    }
    ~TIdatWriter() { deflateEnd(&FZ); }
    void Write(const uint8_t* Data, int N) {
        FZ.next_in = const_cast<uint8_t*>(Data);
        FZ.avail_in = uInt(N);
        while (FZ.avail_in > 0) {
            deflate(&FZ, Z_NO_FLUSH);
            if (FZ.avail_out == 0) Flush();
        }
    }
    void Finish() {
        while (deflate(&FZ, Z_FINISH) != Z_STREAM_END) Flush();
        if (FZ.avail_out < FOut.size()) Flush();
    }

private:
    void Flush() {
        WriteIdat(FStream, FOut.data(), uint32_t(FOut.size() - FZ.avail_out));
        FZ.next_out = FOut.data();
        FZ.avail_out = uInt(FOut.size());
    }
    TStream& FStream;
    std::vector<uint8_t> FOut;
    z_stream FZ{};
};

int Score(const uint8_t* B, int Bytes) {
    int S = 0;
    for (int J = 2; J < Bytes; ++J) S += B[J] == B[J - 1] || B[J] == B[J - 2];
    return S;
}
}  // namespace

bool TWendoPNGChunkIDAT::SaveToStream(TStream& Stream) {
    TWendoPNGChunkIHDR* H = Header();
    if (!H || !H->ImageData) return false;
    const int Type = H->ColorType(), Depth = H->BitDepth() == 2 ? 4 : H->BitDepth();
    const int Width = int(H->Width()), Height = int(H->Height());
    const int Offset = FilterOffset(Type, Depth);
    const size_t Full = size_t(RowBytes(Type, Depth, Width)) + size_t(Offset);
    const TWendoPNGFilters Filters = FOwner->Filters();
    // Buffers carry Offset zero bytes in front, so the left-hand values need no test.
    std::vector<uint8_t> Source(Full, 0), Prev(Full, 0), Cand[5];
    for (int F = 1; F < 5; ++F)
        if (Filters.Contains(TWendoPNGFilter(F))) Cand[F].assign(Full, 0);
    TIdatWriter Out(Stream, FOwner->CompressionLevel(), FOwner->MaxIdatSize());
    const uint8_t* Inv = FOwner->InverseGamma;
    auto EncodePass = [&](int Y0, int YInc, int X0, int XInc) {
        const int N = (Width + XInc - X0 - 1) / XInc;
        const int Bytes = RowBytes(Type, Depth, N);
        std::fill(Prev.begin(), Prev.end(), 0);
        if (Bytes == 0) return;
        for (int Y = Y0; Y < Height; Y += YInc) {
            uint8_t* S = Source.data() + Offset;
            const uint8_t* P = Prev.data() + Offset;
            EncodeRow(H, S, Y, N, X0, XInc, Inv);
            if (!Cand[1].empty())
                for (int I = 0; I < Bytes; ++I) Cand[1][size_t(Offset + I)] = uint8_t(S[I] - S[I - Offset]);
            if (!Cand[2].empty())
                for (int I = 0; I < Bytes; ++I) Cand[2][size_t(Offset + I)] = uint8_t(S[I] - P[I]);
            if (!Cand[3].empty())
                for (int I = 0; I < Bytes; ++I)
                    Cand[3][size_t(Offset + I)] = uint8_t(S[I] - ((unsigned(P[I]) + S[I - Offset]) >> 1));
            if (!Cand[4].empty())
                for (int I = 0; I < Bytes; ++I)
                    Cand[4][size_t(Offset + I)] = uint8_t(S[I] - Paeth(S[I - Offset], P[I], P[I - Offset]));
            std::memcpy(Prev.data() + Offset, S, size_t(Bytes));
            int Choice = 0;
            if (!(Filters.Empty() || Filters == TWendoPNGFilters{pfNone})) {
                int Best = 0;
                for (int F = 0; F < 5; ++F) {
                    if (!Filters.Contains(TWendoPNGFilter(F))) continue;
                    const uint8_t* B = F == 0 ? Prev.data() + Offset : Cand[F].data() + Offset;
                    if (Filters == TWendoPNGFilters{TWendoPNGFilter(F)}) { Choice = F; break; }
                    const int Sc = Score(B, Bytes);
                    if (Sc > Best) { Best = Sc; Choice = F; }
                }
            }
            const uint8_t FilterByte = uint8_t(Choice);
            Out.Write(&FilterByte, 1);
            Out.Write(Choice == 0 ? Prev.data() + Offset : Cand[Choice].data() + Offset, Bytes);
        }
    };
    if (FOwner->InterlaceMethod() == imAdam7) {
        for (int P = 0; P < 7; ++P) EncodePass(PassRowStart[P], PassRowInc[P], PassColStart[P], PassColInc[P]);
    } else {
        EncodePass(0, 1, 0, 1);
    }
    Out.Finish();
    return true;
}

void TWendoPNGObject::SaveToStream(TStream& Stream) {
    Stream.WriteBuffer(Signature, 8);
    for (int I = 0; I < fChunkList.Count(); ++I) fChunkList.Item(I)->SaveToStream(Stream);
}
