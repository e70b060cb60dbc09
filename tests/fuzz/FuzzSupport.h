#pragma once
// What the fuzz targets share: the fuzzer's bytes as a file for readers that take a file name,
// and as text.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include "host/rtl/SysUtils.h"

namespace FuzzSupport {

// The bytes written to a file of this process (named with the extension given), removed again
// when it goes.
class TInputFile {
public:
    TInputFile(const uint8_t* Data, size_t Size, const std::string& Extension)
        : FPath("/tmp/fuzz_input_" + std::to_string(getpid()) + Extension) {
        if (FILE* F = std::fopen(FPath.c_str(), "wb")) {
            if (Size) std::fwrite(Data, 1, Size, F);
            std::fclose(F);
        }
    }
    ~TInputFile() { ::unlink(FPath.c_str()); }
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;
    String Name() const { return Utf8ToString(FPath); }

private:
    std::string FPath;
};

// The bytes as UTF-16 code units (little-endian pairs; an odd last byte is dropped).
inline String Utf16Of(const uint8_t* Data, size_t Size) {
    String S(Size / 2, u'\0');
    for (size_t I = 0; I < S.size(); ++I) S[I] = char16_t(Data[2 * I] | Data[2 * I + 1] << 8);
    return S;
}

// The bytes as UTF-8 text (invalid sequences replaced as the runtime does).
inline String Utf8Of(const uint8_t* Data, size_t Size) {
    return Utf8ToString(std::string(reinterpret_cast<const char*>(Data), Size));
}

}  // namespace FuzzSupport
