#pragma once
// Formula text in A1 notation ("=IF(A1>0,SUM(Sheet2!B1:B9)*2%,"none")") parsed by recursive
// descent into a BIFF8 token array, with the built-in functions' argument counts checked and the
// operand classes set. After parsing, the result is rendered back to text, so a token array the
// parser hands out can always be shown.
//
// Precedence, loosest first: comparison (= < > <= >= <>), &, + -, * /, ^, postfix %, prefix
// signs, union (,), intersection (a space), range (:), then the operands: numbers, "text",
// TRUE and FALSE, error constants, array constants {1,2;3,4}, parenthesised expressions, cell and
// area references (A1, $A$1, A1:B2, A:A, 1:3), sheet references (Sheet2!A1, 'My sheet'!A1:B2,
// Sheet1:Sheet3!A1, [Book.xls]Sheet1!A1), defined and external names, and calls of built-in
// and add-in functions.
#include <cstdint>
#include <memory>
#include <vector>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskStack.h"
#include "xlsAdapter/qarnUXlsReferencesIntf.h"
#include "xlsAdapter/qarnXlsFormulaMessages.h"

class TParseString {
public:
    // CellList resolves sheets, names and add-in functions; it may be null for formulas that
    // mention none of them. InitialRefMode is the class the formula's result takes.
    TParseString(const String& Text, TFormulaReferences* CellList, TFmReturnType InitialRefMode);
    // With Force3d every reference is written as an absolute 3-D reference, plain ones to the
    // sheet named Default3DExternSheet.
    TParseString(const String& Text, TFormulaReferences* CellList, bool Force3d, const String& Default3DExternSheet,
                 TFmReturnType InitialRefMode);
    ~TParseString();
    TParseString(const TParseString&) = delete;
    TParseString& operator=(const TParseString&) = delete;

    // Parses the whole text or raises the engine's formula messages.
    void Parse();
    // Token bytes + extra bytes + 2.
    int TotalSize() const;
    // The token count cce (u16, the tokens only) at Pos, then the tokens and the extra data.
    void CopyToPtr(uint8_t* Buffer, int64_t Pos) const;
    // The tokens and the extra data only.
    void CopyToPtrNoLen(uint8_t* Buffer, int64_t Pos) const;
    // The tokens and the extra data (array constants' values) produced.
    const std::vector<uint8_t>& ParsedData() const { return FParsedData; }
    const std::vector<uint8_t>& ParsedArrayData() const { return FParsedArrayData; }

private:
    int ParsePos = 1;                    // 1-based position of the next character
    String Fw;                           // the formula text
    std::vector<uint8_t> FParsedData;
    std::vector<uint8_t> FParsedArrayData;
    int MaxErrorLen = 0;
    String DirectlyInFormula;            // nesting marks: '1' in an argument list, '0' in parentheses
    int LastRefOp = -1;                  // index of the last token that is not 0x15 or 0x19
    TFormulaReferences* FCellList = nullptr;
    std::unique_ptr<TWhiteSpaceStack> StackWs;
    String Default3DExternSheet;
    bool Force3d = false;
    TFmReturnType InitialRefMode = fmValue;

    // A scanned cell reference part (1-based column and row).
    struct TRefPart {
        bool HasCol = false, HasRow = false;
        bool ColAbs = false, RowAbs = false;
        int Col = 0, Row = 0;
    };
    // The sheet prefix of a 3-D reference or external name.
    struct TSheetPrefix {
        bool External = false;
        String Book, FirstSheet, LastSheet;
    };

    // Characters
    bool AtEnd(int Pos) const { return Pos > Length(Fw); }
    char16_t CharAt(int Pos) const { return AtEnd(Pos) ? char16_t(0) : Fw[static_cast<size_t>(Pos - 1)]; }
    char16_t Current() const { return CharAt(ParsePos); }
    void MoveTo(int Pos);
    void Advance() { MoveTo(ParsePos + 1); }
    int CountSpaces(int From) const;
    void SkipSpaces(TWhiteSpace& Ws, uint8_t Kind);
    bool IsIdentifierChar(char16_t C) const;

    // Failures
    [[noreturn]] void UnexpectedChar(int Pos) const;
    [[noreturn]] void UnexpectedEnd() const;
    [[noreturn]] void UnexpectedIdentifier(const String& Ident) const;

    // Writing
    void WriteToken(std::initializer_list<uint8_t> Bytes, int PopWs);
    void WriteBytes(const std::vector<uint8_t>& Bytes, int PopWs);
    void SetClass(int TokenIndex, TFmReturnType Class, bool KeepArray);
    void SetLastClass(TFmReturnType Class, bool KeepArray);
    void WriteOperator(uint8_t Id, bool ValueOperands);

    // Grammar
    void BinaryLevel(void (TParseString::*Next)(), uint8_t (*Match)(char16_t C, char16_t D, int& Len));
    void Expression();
    void Comparison();
    void Concatenation();
    void Additive();
    void Multiplicative();
    void Power();
    void Percent();
    void Signs();
    void Union();
    void Intersection();
    void RangeOp();
    void Factor();
    bool StartsOperand(char16_t C) const;
    bool LastIsReference() const;

    // Operands
    void StringConstant(String& Text);
    void WriteString();
    void ErrorConstant(uint8_t& Code);
    void Number();
    void Identifier();
    void FunctionCall(const String& Name);
    void ArrayConstant();
    bool TryReference(bool ThreeD, int ExternSheet);
    bool ScanPart(int& Pos, TRefPart& Part) const;
    bool ReferenceEnds(int Pos) const;
    void WriteCell(const TRefPart& P, bool ThreeD, int ExternSheet);
    void WriteArea(const TRefPart& P1, const TRefPart& P2, bool ThreeD, int ExternSheet);
    uint16_t ColumnWord(int Col, bool ColAbs, bool RowAbs) const;
    int ForcedExternSheet();

    // Sheet prefixes
    String QuotedSheet();
    TSheetPrefix SplitSheetText(const String& Text, bool Quoted) const;
    int ResolveSheets(const TSheetPrefix& Prefix);
    void AfterSheet(const TSheetPrefix& Prefix);
    TFormulaReferences& References() const;
};
