// The library's PNG codec against libpng: files of every colour type, bit depth, palette and
// transparency form and interlacing decode to the same pixels; what the encoder writes libpng
// reads back to the same pixels (16-bit samples with both bytes).
#include <gtest/gtest.h>
#include <zlib.h>
#include <random>
#include "PngRef.h"
#include "panels/WendoPNGImage.h"

namespace {
using pngref::TImage;

struct TCase {
    int ColorType, BitDepth;
    bool Interlace;
    int Transparency;   // 0 none, 1 palette partial alphas / grey or RGB key, 2 palette with one clear entry
    int Width, Height;
};

TImage MakeImage(const TCase& C, unsigned Seed) {
    std::mt19937 Rng(Seed);
    TImage I;
    I.Width = C.Width; I.Height = C.Height; I.ColorType = C.ColorType; I.BitDepth = C.BitDepth;
    I.Interlace = C.Interlace;
    const int Channels = C.ColorType == 0 || C.ColorType == 3 ? 1 : C.ColorType == 2 ? 3 : C.ColorType == 4 ? 2 : 4;
    const size_t RowBytes = (size_t(C.Width) * size_t(Channels * C.BitDepth) + 7) / 8;
    for (int Y = 0; Y < C.Height; ++Y) {
        std::vector<uint8_t> R(RowBytes);
        for (auto& B : R) B = uint8_t(Rng());
        // Runs of equal bytes give the filters something to choose between.
        if (Y % 3 == 1) for (size_t X = 0; X < RowBytes / 2; ++X) R[X] = uint8_t(X);
        I.Rows.push_back(R);
    }
    if (C.ColorType == 3) {
        const int N = 1 << C.BitDepth;
        for (int K = 0; K < N; ++K) I.Palette.push_back(png_color{uint8_t(Rng()), uint8_t(Rng()), uint8_t(Rng())});
        if (C.Transparency == 1)
            for (int K = 0; K < N / 2 + 1; ++K) I.PaletteAlpha.push_back(uint8_t(Rng()));
        if (C.Transparency == 2) I.PaletteAlpha = {255, 0};
    }
    if (C.Transparency == 1 && (C.ColorType == 0 || C.ColorType == 2)) {
        // The key is the first pixel's value, so at least one pixel is transparent.
        I.HasKey = true;
        const auto& R = I.Rows[0];
        auto Sample = [&](int Index) -> uint16_t {
            if (C.BitDepth == 16) return uint16_t(R[size_t(Index) * 2] << 8 | R[size_t(Index) * 2 + 1]);
            if (C.BitDepth == 8) return R[size_t(Index)];
            return uint16_t(R[0] >> (8 - C.BitDepth));
        };
        if (C.ColorType == 0) I.Key.gray = Sample(0);
        else { I.Key.red = Sample(0); I.Key.green = Sample(1); I.Key.blue = Sample(2); }
    }
    return I;
}

unsigned StoreIndex(const uint8_t* Row, int X, int Bits) {
    if (Bits == 8) return Row[X];
    const int PerByte = 8 / Bits;
    return (Row[X / PerByte] >> ((PerByte - 1 - X % PerByte) * Bits)) & ((1u << Bits) - 1);
}

// The image's pixels in libpng's expanded RGBA layout.
std::vector<uint8_t> OurRgba(TWendoPNGObject& P, int Depth) {
    TWendoPNGChunkIHDR* H = P.Header();
    const int W = P.Width(), Ht = P.Height(), Type = H->ColorType();
    auto* T = P.Chunks().FindChunk<TWendoPNGChunktRNS>();
    std::vector<uint8_t> Out;
    for (int Y = 0; Y < Ht; ++Y) {
        const uint8_t* Low = H->LowRow(Y);
        for (int X = 0; X < W; ++X) {
            const TColor C = P.GetPixels(X, Y);
            uint16_t V[4] = {uint16_t(C & 0xFF), uint16_t(C >> 8 & 0xFF), uint16_t(C >> 16 & 0xFF), 255};
            const uint8_t* A = P.AlphaScanline(Y);
            if (A) V[3] = A[X];
            if (Type == 3 && T) V[3] = T->PaletteValues[StoreIndex(P.Scanline(Y), X, H->StoreBits())];
            if (Depth == 16) {
                for (auto& S : V) S = uint16_t(S << 8);
                if (!A && Type != 3) V[3] = 0xFFFF;
                if (Low) {
                    const int N = H->LowBytesPerPixel();
                    const uint8_t* L = Low + X * N;
                    if (Type == 0) { V[0] |= L[0]; V[1] |= L[0]; V[2] |= L[0]; }
                    if (Type == 2 || Type == 6) { V[0] |= L[0]; V[1] |= L[1]; V[2] |= L[2]; }
                    if (Type == 4) { V[0] |= L[0]; V[1] |= L[0]; V[2] |= L[0]; V[3] |= L[1]; }
                    if (Type == 6) V[3] |= L[3];
                }
            }
            if (T && (Type == 0 || Type == 2)) {
                const uint8_t* K = T->Data();
                bool Match;
                if (Depth == 16) {
                    Match = Type == 0 ? V[0] == (K[0] << 8 | K[1])
                                      : V[0] == (K[0] << 8 | K[1]) && V[1] == (K[2] << 8 | K[3]) &&
                                            V[2] == (K[4] << 8 | K[5]);
                } else if (Type == 0) {
                    const int Max = (1 << H->BitDepth()) - 1;
                    Match = V[0] == (K[0] << 8 | K[1]) * 255 / Max;
                } else {
                    Match = V[0] == K[1] && V[1] == K[3] && V[2] == K[5];
                }
                V[3] = Match ? 0 : (Depth == 16 ? 0xFFFF : 255);
            }
            for (uint16_t S : V) {
                if (Depth == 16) Out.push_back(uint8_t(S >> 8));
                Out.push_back(uint8_t(S));
            }
        }
    }
    return Out;
}

std::vector<uint8_t> Save(TWendoPNGObject& P) {
    TMemoryStream S;
    P.SaveToStream(S);
    return S.Bytes();
}

void Load(TWendoPNGObject& P, const std::vector<uint8_t>& File) {
    TBytesStream S(File);
    P.LoadFromStream(S);
}

std::vector<TCase> AllCases() {
    std::vector<TCase> Cases;
    const std::pair<int, int> Pairs[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1}, {3, 2},
                                         {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    for (auto [Type, Depth] : Pairs)
        for (bool Interlace : {false, true}) {
            const int Forms = Type == 3 ? 3 : (Type == 0 || Type == 2) ? 2 : 1;
            for (int T = 0; T < Forms; ++T) {
                Cases.push_back({Type, Depth, Interlace, T, 13, 11});
                if (T == 0) Cases.push_back({Type, Depth, Interlace, T, 1, 1});
            }
        }
    return Cases;
}

std::string Name(const TCase& C) {
    return "type " + std::to_string(C.ColorType) + " depth " + std::to_string(C.BitDepth) +
           (C.Interlace ? " Adam7" : "") + " transparency " + std::to_string(C.Transparency) + " size " +
           std::to_string(C.Width) + "x" + std::to_string(C.Height);
}
}  // namespace

TEST(PngCodec, DecodesEveryFormLikeLibpng) {
    unsigned Seed = 1;
    for (const TCase& C : AllCases()) {
        SCOPED_TRACE(Name(C));
        const std::vector<uint8_t> File = pngref::Write(MakeImage(C, Seed++));
        const pngref::TDecoded Ref = pngref::Read(File);
        TWendoPNGObject P;
        Load(P, File);
        ASSERT_EQ(P.Width(), C.Width);
        ASSERT_EQ(P.Height(), C.Height);
        EXPECT_EQ(P.InterlaceMethod(), C.Interlace ? imAdam7 : imNone);
        EXPECT_EQ(OurRgba(P, Ref.Depth), Ref.Rgba);
    }
}

TEST(PngCodec, EncodedFilesReadBackByLibpngWithTheSamePixels) {
    unsigned Seed = 100;
    const TWendoPNGFilters FilterSets[] = {TWendoPNGFilters{pfSub}, TWendoPNGFilters{pfNone},
                                           TWendoPNGFilters{pfPaeth},
                                           TWendoPNGFilters{pfNone, pfSub, pfUp, pfAverage, pfPaeth}};
    int N = 0;
    for (const TCase& C : AllCases()) {
        SCOPED_TRACE(Name(C));
        const std::vector<uint8_t> File = pngref::Write(MakeImage(C, Seed++));
        const pngref::TDecoded Ref = pngref::Read(File);
        TWendoPNGObject P;
        Load(P, File);
        // Every other case is written interlaced the other way round.
        if (N % 2) P.SetInterlaceMethod(C.Interlace ? imNone : imAdam7);
        P.SetFilters(FilterSets[N % 4]);
        ++N;
        const std::vector<uint8_t> Again = Save(P);
        const pngref::TDecoded Back = pngref::Read(Again);
        EXPECT_EQ(Back.Rgba, Ref.Rgba);
        EXPECT_EQ(Back.Interlace, P.InterlaceMethod() == imAdam7 ? 1 : 0);
        EXPECT_EQ(Back.BitDepth, C.BitDepth == 2 ? 4 : C.BitDepth);
        // And our own decoder reads what it wrote to the same pixels.
        TWendoPNGObject Q;
        Load(Q, Again);
        EXPECT_EQ(OurRgba(Q, Ref.Depth), OurRgba(P, Ref.Depth));
    }
}

TEST(PngCodec, FilterChoiceWritesTheChosenFilterBytes) {
    TWendoPNGObject P(6, 8, 40, 6);
    for (int Y = 0; Y < 6; ++Y)
        for (int X = 0; X < 40; ++X) P.SetPixels(X, Y, TColor((X * 7 + Y) & 0xFF));
    struct TWant {
        TWendoPNGFilters Filters;
        int Byte;
    };
    for (const TWant& W : {TWant{TWendoPNGFilters{pfNone}, 0}, TWant{TWendoPNGFilters{pfPaeth}, 4},
                           TWant{TWendoPNGFilters{pfSub}, 1}, TWant{TWendoPNGFilters{}, 0}}) {
        P.SetFilters(W.Filters);
        const std::vector<uint8_t> File = Save(P);
        // Inflate the single IDAT and look at each row's filter byte.
        TWendoPNGObject Probe;
        Load(Probe, File);
        size_t Pos = 8;
        std::vector<uint8_t> Packed;
        while (Pos + 8 <= File.size()) {
            const uint32_t Len = WendoPNG::ReadBE32(File.data() + Pos);
            if (std::memcmp(File.data() + Pos + 4, "IDAT", 4) == 0)
                Packed.insert(Packed.end(), File.begin() + long(Pos) + 8, File.begin() + long(Pos) + 8 + Len);
            Pos += 12 + Len;
        }
        std::vector<uint8_t> Raw(6 * (40 * 4 + 1));
        uLongf RawSize = uLongf(Raw.size());
        ASSERT_EQ(uncompress(Raw.data(), &RawSize, Packed.data(), uLong(Packed.size())), Z_OK);
        for (int Y = 0; Y < 6; ++Y) EXPECT_EQ(Raw[size_t(Y) * 161], W.Byte) << "row " << Y;
    }
}

TEST(PngCodec, IdatChunksAreSplitAtMaxIdatSize) {
    TWendoPNGObject P(2, 8, 600, 600);
    std::mt19937 Rng(7);
    for (int Y = 0; Y < 600; ++Y)
        for (int X = 0; X < 600; ++X) P.SetPixels(X, Y, TColor(Rng() & 0xFFFFFF));
    for (int Max : {1000, 100000}) {
        P.SetMaxIdatSize(Max);
        const int Want = Max < 65535 ? 65535 : Max;
        EXPECT_EQ(P.MaxIdatSize(), Want);
        const std::vector<uint8_t> File = Save(P);
        std::vector<uint32_t> Sizes;
        for (size_t Pos = 8; Pos + 8 <= File.size();) {
            const uint32_t Len = WendoPNG::ReadBE32(File.data() + Pos);
            if (std::memcmp(File.data() + Pos + 4, "IDAT", 4) == 0) Sizes.push_back(Len);
            Pos += 12 + Len;
        }
        ASSERT_GT(Sizes.size(), 2u);
        for (size_t I = 0; I + 1 < Sizes.size(); ++I) EXPECT_EQ(Sizes[I], uint32_t(Want));
        EXPECT_LE(Sizes.back(), uint32_t(Want));
    }
}
