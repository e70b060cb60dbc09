#pragma once
// Test helpers: the bytes of FORMULA, ARRAY, TABLE, SHRFMLA and NAME records and of the formula
// tokens they hold.
#include <cstring>
#include "tests/xlsAdapter/RecordUnitsTestKit.h"

namespace xlsunits {

// A cell reference token: value class, both parts relative unless said otherwise.
inline Bytes RefToken(int Row, int Col, bool RelRow = true, bool RelCol = true, uint8_t Id = 0x44) {
    Bytes B = {Id};
    PutWord(B, static_cast<uint32_t>(Row));
    PutWord(B, static_cast<uint32_t>(Col | (RelRow ? 0x8000 : 0) | (RelCol ? 0x4000 : 0)));
    return B;
}
inline Bytes AreaToken(int R1, int R2, int C1, int C2, bool Rel = true, uint8_t Id = 0x25) {
    Bytes B = {Id};
    PutWord(B, static_cast<uint32_t>(R1));
    PutWord(B, static_cast<uint32_t>(R2));
    PutWord(B, static_cast<uint32_t>(C1 | (Rel ? 0xC000 : 0)));
    PutWord(B, static_cast<uint32_t>(C2 | (Rel ? 0xC000 : 0)));
    return B;
}
// A 3-D cell or area reference through EXTERNSHEET entry Ixti, absolute.
inline Bytes Ref3dToken(int Ixti, int Row, int Col) {
    Bytes B = {0x3A};
    PutWord(B, static_cast<uint32_t>(Ixti));
    PutWord(B, static_cast<uint32_t>(Row));
    PutWord(B, static_cast<uint32_t>(Col));
    return B;
}
inline Bytes Area3dToken(int Ixti, int R1, int R2, int C1, int C2) {
    Bytes B = {0x3B};
    PutWord(B, static_cast<uint32_t>(Ixti));
    for (int V : {R1, R2, C1, C2}) PutWord(B, static_cast<uint32_t>(V));
    return B;
}
inline Bytes IntToken(int Value) {
    Bytes B = {0x1E};
    PutWord(B, static_cast<uint32_t>(Value));
    return B;
}

// The 8 cached-result bytes of a formula.
inline Bytes NumberResult(double V) {
    Bytes B(8);
    std::memcpy(B.data(), &V, 8);
    return B;
}
inline Bytes TypedResult(uint8_t Type, uint8_t Value = 0) { return Bytes{Type, 0, Value, 0, 0, 0, 0xFF, 0xFF}; }

// FORMULA data: row, column, XF, result, options, chain 0, token count, tokens (and extra data).
inline Bytes FormulaData(int Row, int Col, int XF, const Bytes& Result, int Options, const Bytes& Tokens,
                         const Bytes& Extra = Bytes()) {
    Bytes B = Words({uint32_t(Row), uint32_t(Col), uint32_t(XF)});
    B.insert(B.end(), Result.begin(), Result.end());
    PutWord(B, static_cast<uint32_t>(Options));
    PutCardinal(B, 0);
    PutWord(B, static_cast<uint32_t>(Tokens.size()));
    B.insert(B.end(), Tokens.begin(), Tokens.end());
    B.insert(B.end(), Extra.begin(), Extra.end());
    return B;
}
inline Bytes FormulaFrame(int Row, int Col, const Bytes& Result, const Bytes& Tokens, int Options = 0x0002) {
    return Frame(0x0006, FormulaData(Row, Col, 15, Result, Options, Tokens));
}

// ARRAY data: range, options, reserved, token count, tokens.
inline Bytes ArrayData(int R1, int R2, int C1, int C2, const Bytes& Tokens) {
    Bytes B = Words({uint32_t(R1), uint32_t(R2)});
    B.push_back(static_cast<uint8_t>(C1));
    B.push_back(static_cast<uint8_t>(C2));
    PutWord(B, 0x0003);
    PutCardinal(B, 0);
    PutWord(B, static_cast<uint32_t>(Tokens.size()));
    B.insert(B.end(), Tokens.begin(), Tokens.end());
    return B;
}

// TABLE data: range, options, row-input cell, column-input cell.
inline Bytes TableData(int R1, int R2, int C1, int C2, int Options, int InRow1, int InCol1, int InRow2, int InCol2) {
    Bytes B = Words({uint32_t(R1), uint32_t(R2)});
    B.push_back(static_cast<uint8_t>(C1));
    B.push_back(static_cast<uint8_t>(C2));
    for (int V : {Options, InRow1, InCol1, InRow2, InCol2}) PutWord(B, static_cast<uint32_t>(V));
    return B;
}

// SHRFMLA data: range, reserved, use count, token count, tokens.
inline Bytes ShrFmlaData(int R1, int R2, int C1, int C2, const Bytes& Tokens) {
    Bytes B = Words({uint32_t(R1), uint32_t(R2)});
    B.push_back(static_cast<uint8_t>(C1));
    B.push_back(static_cast<uint8_t>(C2));
    B.push_back(0);
    B.push_back(static_cast<uint8_t>(R2 - R1 + 1));
    PutWord(B, static_cast<uint32_t>(Tokens.size()));
    B.insert(B.end(), Tokens.begin(), Tokens.end());
    return B;
}

// NAME data: options, name, token count, sheet (1-based, 0 global), an 8-bit name, tokens.
inline Bytes NameData(int Options, const String& Name, int Sheet, const Bytes& Tokens, bool Wide = false) {
    Bytes B;
    PutWord(B, static_cast<uint32_t>(Options));
    B.push_back(0);
    B.push_back(static_cast<uint8_t>(Name.size()));
    PutWord(B, static_cast<uint32_t>(Tokens.size()));
    PutWord(B, static_cast<uint32_t>(Sheet));
    PutWord(B, static_cast<uint32_t>(Sheet));
    for (int I = 0; I < 4; ++I) B.push_back(0);
    B.push_back(Wide ? 1 : 0);
    for (char16_t C : Name) {
        B.push_back(static_cast<uint8_t>(C));
        if (Wide) B.push_back(static_cast<uint8_t>(C >> 8));
    }
    B.insert(B.end(), Tokens.begin(), Tokens.end());
    return B;
}

}  // namespace xlsunits
