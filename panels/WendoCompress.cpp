#include "panels/WendoCompress.h"

#include <zlib.h>
#include <cstring>
#include "host/rtl/SysUtils.h"

namespace {
constexpr int LZRWMaxChunk = WendoLZRWPieceSize + 1;   // a stored full piece

[[noreturn]] void Damaged() { throw EWendoCompressError(u"Compression error: damaged compressed data"); }

void WriteInt(TStream& S, int32_t V) {
    uint8_t B[4] = {uint8_t(V), uint8_t(V >> 8), uint8_t(V >> 16), uint8_t(V >> 24)};
    S.WriteBuffer(B, 4);
}

int32_t ReadInt(TStream& S) {
    uint8_t B[4];
    S.ReadBuffer(B, 4);
    return int32_t(uint32_t(B[0]) | (uint32_t(B[1]) << 8) | (uint32_t(B[2]) << 16) | (uint32_t(B[3]) << 24));
}
}  // namespace

Word WendoLZRWCompress(const uint8_t* Source, uint8_t* Dest, int n) {
    // The hash reads two bytes past the piece for its last positions: give it zeros there.
    std::vector<uint8_t> In(size_t(n) + 2, 0);
    std::memcpy(In.data(), Source, size_t(n));
    std::vector<uint16_t> Table(4096, 0xFFFF);
    Dest[0] = 64;
    int CtrlPos = 1, Out = 3, Items = 0, X = 0;
    uint32_t Control = 0;
    while (X < n && Out <= n) {
        if (Items == 16) {
            Dest[CtrlPos] = uint8_t(Control >> 8);
            Dest[CtrlPos + 1] = uint8_t(Control);
            Control = 0;
            CtrlPos = Out;
            Out += 2;
            Items = 0;
        }
        int R = 1;
        while (X + R < n && R < 4095 && In[X + R] == In[X]) ++R;
        if (R >= 16) {
            Dest[Out++] = 0;
            Dest[Out++] = uint8_t((R - 16) >> 8);
            Dest[Out++] = uint8_t((R - 16) & 255);
            Dest[Out++] = In[X];
            X += R;
            Control = (Control << 1) | 1;
        } else {
            const unsigned H = ((((((unsigned(In[X]) << 4) ^ In[X + 1]) << 4) ^ In[X + 2]) * 40543u) >> 4) & 4095u;
            const uint16_t Old = Table[H];
            const int P = int16_t(Old);   // positions from 32768 on never qualify
            Table[H] = uint16_t(X);
            int Len = 0;
            if (Old != 0xFFFF && P >= 0 && X - P < 4096) {
                while (Len < 18 && X + Len < n && In[P + Len] == In[X + Len]) ++Len;
            }
            if (Len >= 3) {
                const unsigned Code = (unsigned(X - P) << 4) + unsigned(Len - 3);
                Dest[Out++] = uint8_t(Code >> 8);
                Dest[Out++] = uint8_t(Code);
                X += Len;
                Control = (Control << 1) | 1;
            } else {
                Dest[Out++] = In[X];
                X += 1;
                Control <<= 1;
            }
        }
        ++Items;
    }
    Control <<= (16 - Items);
    Dest[CtrlPos] = uint8_t(Control >> 8);
    Dest[CtrlPos + 1] = uint8_t(Control);
    if (Out > n) {
        Dest[0] = 128;
        std::memcpy(Dest + 1, Source, size_t(n));
        Out = n + 1;
    }
    return Word(Out);
}

int WendoLZRWDecompress(const uint8_t* Source, uint8_t* Dest, int ChunkSize, int DestSize) {
    if (ChunkSize < 1) Damaged();
    if (Source[0] == 128) {
        const int N = ChunkSize - 1;
        if (N > DestSize) Damaged();
        std::memcpy(Dest, Source + 1, size_t(N));
        return N;
    }
    if (ChunkSize < 3) Damaged();
    int In = 3, Out = 0, Bits = 16;
    uint32_t Control = (uint32_t(Source[1]) << 8) | Source[2];
    Bits = 16;
    while (In < ChunkSize) {
        if (Bits == 0) {
            if (In + 2 > ChunkSize) Damaged();
            Control = (uint32_t(Source[In]) << 8) | Source[In + 1];
            In += 2;
            Bits = 16;
            if (In >= ChunkSize) break;
        }
        const bool IsCode = (Control & 0x8000) != 0;
        Control = (Control << 1) & 0xFFFF;
        --Bits;
        if (!IsCode) {
            if (Out >= DestSize) Damaged();
            Dest[Out++] = Source[In++];
            continue;
        }
        if (In + 2 > ChunkSize) Damaged();
        const int Offset = int(Source[In]) * 16 + (Source[In + 1] >> 4);
        if (Offset == 0) {
            if (In + 4 > ChunkSize) Damaged();
            const int Count = int(Source[In + 1]) * 256 + Source[In + 2] + 16;
            if (Count > DestSize - Out) Damaged();
            std::memset(Dest + Out, Source[In + 3], size_t(Count));
            Out += Count;
            In += 4;
        } else {
            const int Len = (Source[In + 1] & 15) + 3;
            if (Offset > Out || Len > DestSize - Out) Damaged();
            for (int I = 0; I < Len; ++I, ++Out) Dest[Out] = Dest[Out - Offset];
            In += 2;
        }
    }
    return Out;
}

int WendoZCheck(int Code) {
    if (Code < 0) throw Exception(u"Compression error " + IntToStr(Code));
    return Code;
}

std::vector<uint8_t> WendoZCompressBuf(const uint8_t* InBuf, int InBytes) {
    std::vector<uint8_t> Out(size_t(((InBytes + InBytes / 10 + 12) + 255) / 256 * 256));
    z_stream Z{};
    WendoZCheck(deflateInit(&Z, 9));
    Z.next_in = const_cast<Bytef*>(InBuf);
    Z.avail_in = uInt(InBytes);
    int Code;
    try {
        for (;;) {
            Z.next_out = Out.data() + Z.total_out;
            Z.avail_out = uInt(Out.size() - Z.total_out);
            Code = deflate(&Z, Z_FINISH);
            if (Code == Z_STREAM_END) break;
            if (!(Code == Z_BUF_ERROR && Z.avail_out == 0)) WendoZCheck(Code);
            Out.resize(Out.size() + 256);
        }
    } catch (...) {
        deflateEnd(&Z);
        throw;
    }
    Out.resize(Z.total_out);
    deflateEnd(&Z);
    return Out;
}

std::vector<uint8_t> WendoZDecompressBuf(const uint8_t* InBuf, int InBytes, int MaxOut) {
    const size_t Step = size_t((InBytes + 255) / 256 * 256);
    std::vector<uint8_t> Out(std::max<size_t>(Step, 256));
    z_stream Z{};
    WendoZCheck(inflateInit(&Z));
    Z.next_in = const_cast<Bytef*>(InBuf);
    Z.avail_in = uInt(InBytes);
    try {
        for (;;) {
            Z.next_out = Out.data() + Z.total_out;
            Z.avail_out = uInt(Out.size() - Z.total_out);
            const int Code = inflate(&Z, Z_FINISH);
            if (Code == Z_STREAM_END) break;
            // Z_BUF_ERROR with a full buffer only asks for more room; otherwise it is an error
            if (!(Code == Z_BUF_ERROR && Z.avail_out == 0)) WendoZCheck(Code == Z_OK ? Z_DATA_ERROR : Code);
            if (Z.total_out > size_t(MaxOut)) Damaged();
            Out.resize(Out.size() + std::max<size_t>(Step, 256));
        }
    } catch (...) {
        inflateEnd(&Z);
        throw;
    }
    inflateEnd(&Z);
    if (Z.total_out > size_t(MaxOut)) Damaged();
    Out.resize(Z.total_out);
    return Out;
}

void WendoCompressStream(TStream& Source, TStream& Dest, int64_t Count, int Mode) {
    const int Piece = Mode == 0 ? WendoLZRWPieceSize : WendoZlibPieceSize;
    const int64_t Start = Dest.Position();
    WriteInt(Dest, 0);
    int64_t Total = 0;
    std::vector<uint8_t> In(static_cast<size_t>(Piece)), Enc(static_cast<size_t>(Piece) + 16);
    while (Count > 0) {
        const int Got = int(Source.Read(In.data(), Piece));
        if (Got <= 0) break;   // the source ended early
        if (Mode == 0) {
            const int Size = WendoLZRWCompress(In.data(), Enc.data(), Got);
            WriteInt(Dest, Size);
            Dest.WriteBuffer(Enc.data(), Size);
            Total += Size + 4;
        } else {
            const std::vector<uint8_t> Z = WendoZCompressBuf(In.data(), Got);
            WriteInt(Dest, int32_t(Z.size()));
            Dest.WriteBuffer(Z.data(), int64_t(Z.size()));
            Total += int64_t(Z.size()) + 4;
        }
        Count -= Got;
    }
    const int64_t End = Dest.Position();
    Dest.SetPosition(Start);
    WriteInt(Dest, int32_t(Total));
    Dest.SetPosition(End);
}

void WendoDecompressStream(TStream& Source, TStream& Dest, int Mode) {
    int64_t Total = ReadInt(Source);
    if (Total < 0 || Total > Source.Size() - Source.Position()) Damaged();
    std::vector<uint8_t> In, Out(static_cast<size_t>(WendoLZRWPieceSize));
    while (Total > 0) {
        if (Total < 4) Damaged();
        const int32_t Size = ReadInt(Source);
        // a chunk never exceeds a stored piece (LZRW) or the worst zlib expansion of one
        const int32_t Limit = Mode == 1 ? WendoZlibPieceSize + WendoZlibPieceSize / 10 + 64 : LZRWMaxChunk;
        if (Size <= 0 || Size > Limit || int64_t(Size) + 4 > Total) Damaged();
        In.resize(size_t(Size));
        Source.ReadBuffer(In.data(), Size);
        if (Mode == 1) {
            const std::vector<uint8_t> Z = WendoZDecompressBuf(In.data(), Size, WendoZlibPieceSize);
            if (!Z.empty()) Dest.WriteBuffer(Z.data(), int64_t(Z.size()));
        } else {
            const int N = WendoLZRWDecompress(In.data(), Out.data(), Size, WendoLZRWPieceSize);
            if (N > 0) Dest.WriteBuffer(Out.data(), N);
        }
        Total -= int64_t(Size) + 4;
    }
}
