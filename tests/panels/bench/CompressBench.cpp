// Throughput of the compressed-stream codecs on text-like data (the form and list payloads
// they carry) and on random bytes (stored pieces).
#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include "panels/WendoCompress.h"

namespace {
std::vector<uint8_t> TextLike(size_t N) {
    std::vector<uint8_t> V;
    for (int I = 0; V.size() < N; ++I)
        for (char C : "Item " + std::to_string(I % 313) + "=value of the item, " + std::to_string(I) + "\r\n") V.push_back(uint8_t(C));
    V.resize(N);
    return V;
}

std::vector<uint8_t> Random(size_t N) {
    std::mt19937 G(7);
    std::vector<uint8_t> V(N);
    for (auto& B : V) B = uint8_t(G());
    return V;
}

void Compress(benchmark::State& State, const std::vector<uint8_t>& Data, int Mode) {
    for (auto _ : State) {
        TBytesStream Src(Data);
        TMemoryStream Dst;
        WendoCompressStream(Src, Dst, int64_t(Data.size()), Mode);
        benchmark::DoNotOptimize(Dst.Size());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Data.size()));
    TBytesStream Src(Data);
    TMemoryStream Dst;
    WendoCompressStream(Src, Dst, int64_t(Data.size()), Mode);
    State.counters["packed%"] = 100.0 * double(Dst.Size()) / double(Data.size());
}

void Decompress(benchmark::State& State, const std::vector<uint8_t>& Data, int Mode) {
    TBytesStream Src(Data);
    TMemoryStream Packed;
    WendoCompressStream(Src, Packed, int64_t(Data.size()), Mode);
    for (auto _ : State) {
        TBytesStream In(Packed.Bytes());
        TMemoryStream Out;
        WendoDecompressStream(In, Out, Mode);
        benchmark::DoNotOptimize(Out.Size());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Data.size()));
}

const std::vector<uint8_t> Text = TextLike(1 << 20);
const std::vector<uint8_t> Noise = Random(1 << 20);
}  // namespace

BENCHMARK_CAPTURE(Compress, LZRWText, Text, 0);
BENCHMARK_CAPTURE(Compress, ZlibText, Text, 1);
BENCHMARK_CAPTURE(Compress, LZRWRandom, Noise, 0);
BENCHMARK_CAPTURE(Decompress, LZRWText, Text, 0);
BENCHMARK_CAPTURE(Decompress, ZlibText, Text, 1);
BENCHMARK_MAIN();
