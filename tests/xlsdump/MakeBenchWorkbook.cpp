// make_bench_workbook FILE: writes the benchmark workbook (65,000 rows by 10 columns), for timing
// the whole xlsdump process on it.
#include <cstdio>
#include "tests/xlsdump/BenchWorkbook.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bench_workbook FILE\n");
        return 2;
    }
    const std::vector<uint8_t>& Bytes = xlsbench::BenchWorkbookBytes();
    std::FILE* Out = std::fopen(argv[1], "wb");
    if (!Out || std::fwrite(Bytes.data(), 1, Bytes.size(), Out) != Bytes.size() || std::fclose(Out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
