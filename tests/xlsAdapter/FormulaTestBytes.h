#pragma once
// Helpers of the formula tests: a formula parsed to its buffer (cce, tokens, extra data), bytes
// written and shown as hex, and the message of the exception a call raises.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUXlsEncodeFormula.h"

namespace xlstest {

// The parser's buffer of Text: the token count, the tokens and the extra data.
inline std::vector<uint8_t> Parse(const String& Text, TFormulaReferences* Refs = nullptr, TFmReturnType Mode = fmValue) {
    TParseString P(Text, Refs, Mode);
    P.Parse();
    std::vector<uint8_t> B(static_cast<size_t>(P.TotalSize()));
    P.CopyToPtr(B.data(), 0);
    return B;
}

// Bytes written as pairs of hex digits, spaces between them ignored ("1b00 4a").
inline std::vector<uint8_t> Hex(const char* Text) {
    std::vector<uint8_t> B;
    for (const char* P = Text; *P;) {
        if (*P == ' ') {
            ++P;
            continue;
        }
        B.push_back(static_cast<uint8_t>(std::stoi(std::string(P, 2), nullptr, 16)));
        P += 2;
    }
    return B;
}

// The bytes as lower-case hex, each followed by a space.
inline std::string HexOf(const std::vector<uint8_t>& B) {
    std::string S;
    char Buf[4];
    for (uint8_t V : B) {
        std::snprintf(Buf, sizeof Buf, "%02x ", V);
        S += Buf;
    }
    return S;
}

// The message of the exception F raises, or "no exception".
inline std::string Msg(const std::function<void()>& F) {
    try {
        F();
    } catch (const Exception& E) {
        return E.what();
    }
    return "no exception";
}

}  // namespace xlstest
