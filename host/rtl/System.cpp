#include "host/rtl/System.h"

String Utf8ToString(std::string_view Text) {
    String R;
    R.reserve(Text.size());
    size_t I = 0, N = Text.size();
    auto Byte = [&](size_t K) { return static_cast<unsigned char>(Text[K]); };
    while (I < N) {
        unsigned char C = Byte(I);
        uint32_t Cp;
        size_t Len;
        if (C < 0x80) { Cp = C; Len = 1; }
        else if ((C & 0xE0) == 0xC0) { Cp = C & 0x1F; Len = 2; }
        else if ((C & 0xF0) == 0xE0) { Cp = C & 0x0F; Len = 3; }
        else if ((C & 0xF8) == 0xF0) { Cp = C & 0x07; Len = 4; }
        else { R.push_back(0xFFFD); ++I; continue; }
        if (I + Len > N) { R.push_back(0xFFFD); ++I; continue; }
        bool Ok = true;
        for (size_t K = 1; K < Len; ++K) {
            if ((Byte(I + K) & 0xC0) != 0x80) { Ok = false; break; }
            Cp = (Cp << 6) | (Byte(I + K) & 0x3F);
        }
        static const uint32_t MinForLen[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!Ok || Cp < MinForLen[Len] || Cp > 0x10FFFF || (Cp >= 0xD800 && Cp <= 0xDFFF)) {
            R.push_back(0xFFFD);
            ++I;
            continue;
        }
        if (Cp >= 0x10000) {
            Cp -= 0x10000;
            R.push_back(static_cast<char16_t>(0xD800 + (Cp >> 10)));
            R.push_back(static_cast<char16_t>(0xDC00 + (Cp & 0x3FF)));
        } else {
            R.push_back(static_cast<char16_t>(Cp));
        }
        I += Len;
    }
    return R;
}

std::string StringToUtf8(const String& Text) {
    std::string R;
    R.reserve(Text.size());
    for (size_t I = 0; I < Text.size(); ++I) {
        uint32_t Cp = Text[I];
        if (Cp >= 0xD800 && Cp <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) {
            Cp = 0x10000 + ((Cp - 0xD800) << 10) + (Text[I + 1] - 0xDC00);
            ++I;
        } else if (Cp >= 0xD800 && Cp <= 0xDFFF) {
            Cp = 0xFFFD;
        }
        if (Cp < 0x80) R.push_back(static_cast<char>(Cp));
        else if (Cp < 0x800) {
            R.push_back(static_cast<char>(0xC0 | (Cp >> 6)));
            R.push_back(static_cast<char>(0x80 | (Cp & 0x3F)));
        } else if (Cp < 0x10000) {
            R.push_back(static_cast<char>(0xE0 | (Cp >> 12)));
            R.push_back(static_cast<char>(0x80 | ((Cp >> 6) & 0x3F)));
            R.push_back(static_cast<char>(0x80 | (Cp & 0x3F)));
        } else {
            R.push_back(static_cast<char>(0xF0 | (Cp >> 18)));
            R.push_back(static_cast<char>(0x80 | ((Cp >> 12) & 0x3F)));
            R.push_back(static_cast<char>(0x80 | ((Cp >> 6) & 0x3F)));
            R.push_back(static_cast<char>(0x80 | (Cp & 0x3F)));
        }
    }
    return R;
}
