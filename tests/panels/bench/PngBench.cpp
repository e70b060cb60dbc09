// Decoding and encoding a 2000 x 2000 RGBA PNG with the library's codec and with libpng in the
// same run. The image is a smooth gradient with noise, so the filters and deflate have work to do.
#include <benchmark/benchmark.h>
#include <random>
#include "../PngRef.h"
#include "panels/WendoPNGImage.h"

namespace {
const int Side = 2000;

const pngref::TImage& Source() {
    static const pngref::TImage I = [] {
        pngref::TImage R;
        R.Width = R.Height = Side;
        R.ColorType = 6;
        R.BitDepth = 8;
        std::mt19937 Rng(3);
        for (int Y = 0; Y < Side; ++Y) {
            std::vector<uint8_t> Row(size_t(Side) * 4);
            for (int X = 0; X < Side; ++X) {
                Row[size_t(X) * 4] = uint8_t(X / 8 + (Rng() & 3));
                Row[size_t(X) * 4 + 1] = uint8_t(Y / 8 + (Rng() & 3));
                Row[size_t(X) * 4 + 2] = uint8_t((X + Y) / 16);
                Row[size_t(X) * 4 + 3] = uint8_t(255 - (X % 64));
            }
            R.Rows.push_back(std::move(Row));
        }
        return R;
    }();
    return I;
}

const std::vector<uint8_t>& File() {
    static const std::vector<uint8_t> F = pngref::Write(Source());
    return F;
}

void BM_DecodeWendo(benchmark::State& State) {
    File();   // made once, outside the timing
    for (auto _ : State) {
        TWendoPNGObject P;
        TBytesStream S(File());
        P.LoadFromStream(S);
        benchmark::DoNotOptimize(P.Scanline(0));
    }
    State.counters["file_bytes"] = double(File().size());
}

void BM_DecodeLibpng(benchmark::State& State) {
    File();
    for (auto _ : State) {
        // RGBA 8-bit without transforms: the plain decoding work.
        pngref::TDecoded D = pngref::Read(File());
        benchmark::DoNotOptimize(D.Rgba.data());
    }
}

void BM_EncodeWendo(benchmark::State& State) {
    TWendoPNGObject P;
    TBytesStream S(File());
    P.LoadFromStream(S);
    size_t Bytes = 0;
    for (auto _ : State) {
        TMemoryStream Out;
        P.SaveToStream(Out);
        Bytes = size_t(Out.Size());
    }
    State.counters["file_bytes"] = double(Bytes);
}

void BM_EncodeLibpng(benchmark::State& State) {
    Source();
    size_t Bytes = 0;
    for (auto _ : State) Bytes = pngref::Write(Source()).size();
    State.counters["file_bytes"] = double(Bytes);
}
}  // namespace

BENCHMARK(BM_DecodeWendo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeWendo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
