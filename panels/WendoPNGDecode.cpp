// PNG decoding: the walk over the chunks, the image-data reader over one or more "IDAT" chunks
// through zlib inflate, unfiltering, the Adam7 passes and the row decoders into the pixel store.
#include <zlib.h>
#include <algorithm>
#include <cstring>
#include <limits>
#include "panels/WendoPNGImage.h"

using namespace WendoPNG;

namespace {
const int PassRowStart[7] = {0, 0, 4, 0, 2, 0, 1};
const int PassColStart[7] = {0, 4, 0, 2, 0, 1, 0};
const int PassRowInc[7] = {8, 8, 8, 4, 4, 2, 2};
const int PassColInc[7] = {8, 8, 4, 4, 2, 2, 1};

TWendoPNGChunk* NewChunkFor(const char* Type, TWendoPNGObject* Owner) {
    auto Is = [&](const char* N) { return std::memcmp(Type, N, 4) == 0; };
    TWendoPNGChunk* C = nullptr;
    if (Is("IEND")) C = new TWendoPNGChunkIEND(Owner);
    else if (Is("IHDR")) C = new TWendoPNGChunkIHDR(Owner);
    else if (Is("IDAT")) C = new TWendoPNGChunkIDAT(Owner);
    else if (Is("PLTE")) C = new TWendoPNGChunkPLTE(Owner);
    else if (Is("gAMA")) C = new TWendoPNGChunkgAMA(Owner);
    else if (Is("tRNS")) C = new TWendoPNGChunktRNS(Owner);
    else if (Is("pHYs")) C = new TWendoPNGChunkpHYs(Owner);
    else if (Is("tIME")) C = new TWendoPNGChunktIME(Owner);
    else if (Is("tEXt")) C = new TWendoPNGChunkTEXT(Owner);
    else if (Is("zTXt")) C = new TWendoPNGChunkzTXT(Owner);
    else C = new TWendoPNGChunk(Owner);
    C->SetName(Type);
    return C;
}

// Pulls the image data out of consecutive "IDAT" chunks, checking each chunk's CRC.
class TIdatReader {
public:
    TIdatReader(TStream& Stream, int64_t Length) : FStream(Stream), FIn(65535) {
        FEndPos = Stream.Position() + Length;
        FCrc = crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4);
        if (inflateInit(&FZ) != Z_OK) Raise(pekOutMemory);
    }
    ~TIdatReader() { inflateEnd(&FZ); }

    // Fills N bytes; returns how many it could (fewer at the end of the compressed data).
    int Read(uint8_t* Buffer, int N) {
        FZ.next_out = Buffer;
        FZ.avail_out = uInt(N);
        while (FZ.avail_out > 0 && !FEnded) {
            if (FZ.avail_in == 0 && FStream.Position() >= FEndPos) NextChunk();
            if (FZ.avail_in == 0) {
                const int64_t Want = std::min<int64_t>(FEndPos - FStream.Position(), 65535);
                const int64_t Got = Want > 0 ? FStream.Read(FIn.data(), Want) : 0;
                if (Got <= 0) break;
                FCrc = crc32(FCrc, FIn.data(), uInt(Got));
                FZ.next_in = FIn.data();
                FZ.avail_in = uInt(Got);
            }
            const int R = inflate(&FZ, Z_NO_FLUSH);
            if (R == Z_STREAM_END) FEnded = true;
            else if (R == Z_NEED_DICT) Raise(pekZLIB, ZlibText(Z_DATA_ERROR));
            else if (R < 0 && R != Z_BUF_ERROR) Raise(pekZLIB, ZlibText(R));
        }
        return N - int(FZ.avail_out);
    }

    // Reads the rest of the current chunk and its CRC.
    void Finish() {
        std::vector<uint8_t> Rest(65535);
        while (FStream.Position() < FEndPos) {
            const int64_t Got = FStream.Read(Rest.data(), std::min<int64_t>(FEndPos - FStream.Position(), 65535));
            if (Got <= 0) Raise(pekUnexpectedEnd);
            FCrc = crc32(FCrc, Rest.data(), uInt(Got));
        }
        CheckCrc();
    }

private:
    static String ZlibText(int Code) {
        const char* T = Code == Z_DATA_ERROR ? "data error" : Code == Z_MEM_ERROR ? "insufficient memory"
                      : Code == Z_STREAM_ERROR ? "stream error" : "error";
        return Utf8ToString(std::string(T) + " (" + std::to_string(Code) + ")");
    }
    void CheckCrc() {
        uint8_t B[4];
        if (FStream.Read(B, 4) != 4) Raise(pekUnexpectedEnd);
        if (ReadBE32(B) != uint32_t(FCrc)) Raise(pekChecksum, u"IDAT");
    }
    void NextChunk() {
        CheckCrc();
        uint8_t B[8];
        if (FStream.Read(B, 8) != 8) Raise(pekUnexpectedEnd);
        if (std::memcmp(B + 4, "IDAT", 4) != 0) Raise(pekMissingMultipleIDAT);
        const uint32_t Len = ReadBE32(B);
        if (Len > uint32_t(std::numeric_limits<int32_t>::max()) || Len > FStream.Size() - FStream.Position())
            Raise(pekUnexpectedEnd);
        FEndPos = FStream.Position() + Len;
        FCrc = crc32(0, B + 4, 4);
    }

    TStream& FStream;
    std::vector<uint8_t> FIn;
    z_stream FZ{};
    int64_t FEndPos = 0;
    uLong FCrc = 0;
    bool FEnded = false;
};

void Unfilter(uint8_t* Row, const uint8_t* Prev, int Bytes, int Offset) {
    uint8_t* S = Row + 1;
    const uint8_t* P = Prev + 1;
    switch (Row[0]) {
        case 1:
            for (int I = Offset; I < Bytes; ++I) S[I] = uint8_t(S[I] + S[I - Offset]);
            break;
        case 2:
            for (int I = 0; I < Bytes; ++I) S[I] = uint8_t(S[I] + P[I]);
            break;
        case 3:
            for (int I = 0; I < Offset && I < Bytes; ++I) S[I] = uint8_t(S[I] + P[I] / 2);
            for (int I = Offset; I < Bytes; ++I) S[I] = uint8_t(S[I] + ((unsigned(P[I]) + S[I - Offset]) >> 1));
            break;
        case 4:
            for (int I = 0; I < Offset && I < Bytes; ++I) S[I] = uint8_t(S[I] + P[I]);
            for (int I = Offset; I < Bytes; ++I) S[I] = uint8_t(S[I] + Paeth(S[I - Offset], P[I], P[I - Offset]));
            break;
        default: break;
    }
}

inline void PutIndex(uint8_t* Row, int X, int Bits, unsigned V) {
    if (Bits == 8) { Row[X] = uint8_t(V); return; }
    const int PerByte = 8 / Bits;
    const int Shift = (PerByte - 1 - X % PerByte) * Bits;
    uint8_t& B = Row[X / PerByte];
    B = uint8_t((B & ~(((1u << Bits) - 1) << Shift)) | ((V & ((1u << Bits) - 1)) << Shift));
}

// Converts one PNG row (after its filter byte) of N pixels into store, alpha and low-byte rows;
// pixel k goes to column X0 + k * XInc.
void DecodeRow(TWendoPNGChunkIHDR* H, const uint8_t* Src, int Y, int N, int X0, int XInc, const uint8_t* G) {
    const int Type = H->ColorType(), Depth = H->BitDepth(), Bits = H->StoreBits();
    uint8_t* Row = H->StoreRow(Y);
    uint8_t* Alpha = H->AlphaRow(Y);
    uint8_t* Low = H->LowRow(Y);
    if (Type == 0 || Type == 3) {
        if (Depth == 16) {
            for (int K = 0, X = X0; K < N; ++K, X += XInc) {
                Row[X] = Src[2 * K];
                if (Low) Low[X] = Src[2 * K + 1];
            }
        } else if (XInc == 1 && Depth == Bits) {
            std::memcpy(Row, Src, size_t(RowBytes(Type, Depth, N)));
        } else {
            const int PerByte = 8 / Depth, Mask = (1 << Depth) - 1;
            for (int K = 0, X = X0; K < N; ++K, X += XInc) {
                const int Shift = (PerByte - 1 - K % PerByte) * Depth;
                unsigned V = (Src[K / PerByte] >> Shift) & unsigned(Mask);
                if (Depth == 2 && Type == 0) V *= 5;   // four grey levels onto sixteen: 0, 85, 170, 255
                PutIndex(Row, X, Bits, V);
            }
        }
    } else if (Type == 2) {
        const int S = Depth / 8 * 3;
        for (int K = 0, X = X0; K < N; ++K, X += XInc) {
            const uint8_t* P = Src + K * S;
            const int Step = Depth / 8;
            uint8_t* D = Row + 3 * X;
            D[0] = G[P[2 * Step]]; D[1] = G[P[Step]]; D[2] = G[P[0]];
            if (Low) { uint8_t* L = Low + 3 * X; L[0] = P[1]; L[1] = P[3]; L[2] = P[5]; }
        }
    } else if (Type == 4) {
        const int Step = Depth / 8;
        for (int K = 0, X = X0; K < N; ++K, X += XInc) {
            const uint8_t* P = Src + K * 2 * Step;
            Row[X] = P[0];
            Alpha[X] = P[Step];
            if (Low) { Low[2 * X] = P[1]; Low[2 * X + 1] = P[3]; }
        }
    } else if (Type == 6) {
        if (Depth == 8) {
            for (int K = 0, X = X0; K < N; ++K, X += XInc) {
                const uint8_t* P = Src + K * 4;
                uint8_t* D = Row + 3 * X;
                D[0] = G[P[2]]; D[1] = G[P[1]]; D[2] = G[P[0]];
                Alpha[X] = P[3];
            }
        } else {
            for (int K = 0, X = X0; K < N; ++K, X += XInc) {
                const uint8_t* P = Src + K * 8;
                uint8_t* D = Row + 3 * X;
                D[0] = G[P[4]]; D[1] = G[P[2]]; D[2] = G[P[0]];
                Alpha[X] = P[6];
                if (Low) { uint8_t* L = Low + 4 * X; L[0] = P[1]; L[1] = P[3]; L[2] = P[5]; L[3] = P[7]; }
            }
        }
    }
}
}  // namespace

bool TWendoPNGChunkIDAT::LoadFromStream(TStream& Stream, const char* ChunkName, int Size) {
    (void)ChunkName;
    TWendoPNGChunkIHDR* H = Header();
    if (!H || !H->ImageData) Raise(pekInvalidIHDR);
    const int Type = H->ColorType(), Depth = H->BitDepth();
    if (H->HasPalette && (Type == 0 || Type == 4)) {
        const int Levels = 1 << H->StoreBits();
        for (int I = 0; I < Levels; ++I) {
            const uint8_t V = FOwner->GammaTable[I * 255 / (Levels - 1)];
            H->BitmapInfo.bmiColors[I] = RGBQUAD{V, V, V, 0};
        }
        H->ApplyColorTable(Levels);
    }
    const int Width = int(H->Width()), Height = int(H->Height());
    const int Offset = FilterOffset(Type, Depth);
    const int FullBytes = RowBytes(Type, Depth, Width);
    TIdatReader Reader(Stream, Size);
    std::vector<uint8_t> Buf[2] = {std::vector<uint8_t>(size_t(FullBytes) + 1, 0),
                                   std::vector<uint8_t>(size_t(FullBytes) + 1, 0)};
    int Cur = 1;
    const uint8_t* G = FOwner->GammaTable;
    auto Pass = [&](int Y0, int YInc, int X0, int XInc) {
        const int N = (Width + XInc - X0 - 1) / XInc;
        const int Bytes = RowBytes(Type, Depth, N);
        std::fill(Buf[1 - Cur].begin(), Buf[1 - Cur].end(), 0);
        if (Bytes == 0) return true;
        for (int Y = Y0; Y < Height; Y += YInc) {
            uint8_t* Row = Buf[Cur].data();
            if (Reader.Read(Row, Bytes + 1) != Bytes + 1) return false;
            Unfilter(Row, Buf[1 - Cur].data(), Bytes, Offset);
            DecodeRow(H, Row + 1, Y, N, X0, XInc, G);
            Cur = 1 - Cur;
        }
        return true;
    };
    if (H->InterlaceMethod() == 1) {
        for (int P = 0; P < 7; ++P)
            if (!Pass(PassRowStart[P], PassRowInc[P], PassColStart[P], PassColInc[P])) break;
    } else {
        Pass(0, 1, 0, 1);
    }
    Reader.Finish();
    return true;
}

void TWendoPNGObject::LoadFromStream(TStream& Stream) {
    ClearChunks();
    uint8_t Sig[8];
    if (Stream.Read(Sig, 8) != 8 || std::memcmp(Sig, Signature, 8) != 0) RaiseError(pekInvalidFileHeader);
    bool HasIdat = false;
    for (int Count = 0;; ++Count) {
        uint8_t Head[8];
        const int64_t Got = Stream.Read(Head, 8);
        if (Got != 8) RaiseError(pekUnexpectedEnd);
        const uint32_t Len = ReadBE32(Head);
        const char* Type = reinterpret_cast<const char*>(Head + 4);
        if (Count == 0 && std::memcmp(Type, "IHDR", 4) != 0) RaiseError(pekIHDRNotFirst);
        // A length PNG does not allow, or longer than what is left, means a damaged file.
        if (Len > uint32_t(std::numeric_limits<int32_t>::max()) || int64_t(Len) + 4 > Stream.Size() - Stream.Position())
            RaiseError(pekUnexpectedEnd);
        const bool IsIdat = std::memcmp(Type, "IDAT", 4) == 0;
        if (std::memcmp(Type, "cHRM", 4) == 0 || (IsIdat && HasIdat)) {
            Stream.Seek(int64_t(Len) + 4, soCurrent);
            --Count;
            continue;
        }
        if (IsIdat) HasIdat = true;
        else if (Count > 0 && !HasHeader()) RaiseError(pekIHDRNotFirst);
        TWendoPNGChunk* C = NewChunkFor(Type, this);
        fChunkList.Append(C);
        if (!C->LoadFromStream(Stream, Type, int(Len))) break;
        if (std::memcmp(Type, "IEND", 4) == 0) break;
    }
    if (!HasIdat) RaiseError(pekNoImageData);
    Changed(this);
}
