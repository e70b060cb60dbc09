// Runs a fuzz target's entry point once on every file named on the command line, or found in the
// folders named there, in name order: the ordinary test build replays each target's seeds this way,
// without the fuzzing engine. Exits non-zero when there was nothing to run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* Argc, char*** Argv);

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& Arg) {
    std::vector<std::filesystem::path> Files;
    if (std::filesystem::is_directory(Arg)) {
        for (const auto& Entry : std::filesystem::recursive_directory_iterator(Arg))
            if (Entry.is_regular_file()) Files.push_back(Entry.path());
        std::sort(Files.begin(), Files.end());
    } else if (std::filesystem::is_regular_file(Arg)) {
        Files.push_back(Arg);
    }
    return Files;
}

}  // namespace

int main(int Argc, char** Argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&Argc, &Argv);
    size_t Ran = 0;
    for (int I = 1; I < Argc; ++I) {
        for (const auto& File : InputsOf(Argv[I])) {
            std::printf("%s\n", File.c_str());
            std::fflush(stdout);   // the input being run is shown when it crashes
            std::ifstream In(File, std::ios::binary);
            const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
            // An empty vector's data() may be null; the engine always passes a valid pointer.
            static const uint8_t None = 0;
            LLVMFuzzerTestOneInput(Bytes.empty() ? &None : Bytes.data(), Bytes.size());
            ++Ran;
        }
    }
    std::printf("replayed %zu inputs\n", Ran);
    if (Ran == 0) std::fprintf(stderr, "no inputs found\n");
    return Ran == 0 ? 1 : 0;
}
