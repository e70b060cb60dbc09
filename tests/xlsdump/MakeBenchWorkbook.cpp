// make_bench_workbook FILE [ROWS]: writes the benchmark workbook (65,000 rows by 10 columns, or
// ROWS rows), for timing the whole xlsdump process on it.
#include <cstdio>
#include <cstdlib>
#include "tests/xlsdump/BenchWorkbook.h"

int main(int argc, char** argv) {
    const int RowCount = argc == 3 ? std::atoi(argv[2]) : xlsbench::Rows;
    if (argc < 2 || argc > 3 || RowCount < 1 || RowCount > xlsbench::Rows) {
        std::fprintf(stderr, "usage: make_bench_workbook FILE [ROWS from 1 to %d]\n", xlsbench::Rows);
        return 2;
    }
    const std::vector<uint8_t>& Bytes = xlsbench::BenchWorkbookBytes(RowCount);
    std::FILE* Out = std::fopen(argv[1], "wb");
    if (!Out || std::fwrite(Bytes.data(), 1, Bytes.size(), Out) != Bytes.size() || std::fclose(Out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
