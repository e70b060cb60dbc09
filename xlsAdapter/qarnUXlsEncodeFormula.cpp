// The formula parser: characters, token writing, operand classes and the operator grammar.
#include "xlsAdapter/qarnUXlsEncodeFormula.h"

#include <algorithm>
#include "xlsAdapter/qarnUXlsFormulaParser.h"
#include "xlsAdapter/qarnXlsMessages.h"

namespace {
constexpr int MaxFormulaPos = 1024;   // the parser never consumes the 1024th character

bool IsClassToken(uint8_t Id) { return Id >= 0x20 && Id < 0x80; }
int BaseOf(uint8_t Id) { return (Id & 0x40) ? ((Id & 0x3F) | 0x20) : (Id & 0x3F); }
}  // namespace

TParseString::TParseString(const String& Text, TFormulaReferences* CellList, TFmReturnType aInitialRefMode)
    : TParseString(Text, CellList, false, String(), aInitialRefMode) {}

TParseString::TParseString(const String& Text, TFormulaReferences* CellList, bool aForce3d,
                           const String& aDefault3DExternSheet, TFmReturnType aInitialRefMode)
    : Fw(Text),
      MaxErrorLen(MaxErrorTextLength()),
      FCellList(CellList),
      StackWs(std::make_unique<TWhiteSpaceStack>()),
      Default3DExternSheet(aDefault3DExternSheet),
      Force3d(aForce3d),
      InitialRefMode(aInitialRefMode) {}

TParseString::~TParseString() = default;

// ---------------------------------------------------------------------------------------------
// Characters and failures
// ---------------------------------------------------------------------------------------------
void TParseString::MoveTo(int Pos) {
    if (Pos > MaxFormulaPos) throw Exception(ErrFormulaTooLong, {Fw});
    ParsePos = Pos;
}

int TParseString::CountSpaces(int From) const {
    int Pos = From;
    while (CharAt(Pos) == u' ') ++Pos;
    return Pos - From;
}

void TParseString::SkipSpaces(TWhiteSpace& Ws, uint8_t Kind) {
    const int Count = CountSpaces(ParsePos);
    MoveTo(ParsePos + Count);
    Ws.Count = static_cast<uint8_t>(std::min(Count, 255));
    Ws.Kind = Kind;
}

bool TParseString::IsIdentifierChar(char16_t C) const {
    return IsFormulaLetter(C) || (C >= u'0' && C <= u'9') || C == u'_' || C == u'\\' || C == u'.';
}

void TParseString::UnexpectedChar(int Pos) const {
    throw Exception(ErrUnexpectedChar, {String(1, CharAt(Pos)), Pos, Fw});
}

void TParseString::UnexpectedEnd() const { throw Exception(ErrUnexpectedEndOfFormula, {Fw}); }

void TParseString::UnexpectedIdentifier(const String& Ident) const {
    throw Exception(ErrUnexpectedIdentifier, {Ident, Fw});
}

TFormulaReferences& TParseString::References() const {
    if (!FCellList) throw EAssertionFailed(ErrReferencesNil);
    return *FCellList;
}

// ---------------------------------------------------------------------------------------------
// Writing tokens
// ---------------------------------------------------------------------------------------------
void TParseString::WriteBytes(const std::vector<uint8_t>& Bytes, int PopWs) {
    std::vector<TWhiteSpace> Pending(static_cast<size_t>(PopWs));
    for (int I = PopWs - 1; I >= 0; --I) Pending[static_cast<size_t>(I)] = StackWs->Pop();
    for (const TWhiteSpace& W : Pending)
        if (W.Count > 0) FParsedData.insert(FParsedData.end(), {0x19, 0x40, W.Kind, W.Count});
    const uint8_t Id = Bytes.front();
    if (Id != 0x15 && Id != 0x19) LastRefOp = static_cast<int>(FParsedData.size());
    FParsedData.insert(FParsedData.end(), Bytes.begin(), Bytes.end());
}

void TParseString::WriteToken(std::initializer_list<uint8_t> Bytes, int PopWs) {
    WriteBytes(std::vector<uint8_t>(Bytes), PopWs);
}

void TParseString::SetClass(int TokenIndex, TFmReturnType Class, bool KeepArray) {
    if (TokenIndex < 0) throw Exception(ErrLogicalError);
    uint8_t& Id = FParsedData[static_cast<size_t>(TokenIndex)];
    if (!IsClassToken(Id)) return;
    if (KeepArray && (Id & 0x60) == 0x60) return;
    const uint8_t Bits = Class == fmRef ? 0x20 : Class == fmValue ? 0x40 : 0x60;
    Id = static_cast<uint8_t>((Id & 0x9F) | Bits);
}

void TParseString::SetLastClass(TFmReturnType Class, bool KeepArray) { SetClass(LastRefOp, Class, KeepArray); }

// Writes a one-byte operator whose operands are already written; the whitespace before the
// operator is on the stack.
void TParseString::WriteOperator(uint8_t Id, bool ValueOperands) {
    if (ValueOperands) SetLastClass(fmValue, true);
    WriteToken({Id}, 1);
}

// ---------------------------------------------------------------------------------------------
// Parse
// ---------------------------------------------------------------------------------------------
void TParseString::Parse() {
    DirectlyInFormula.clear();
    FParsedData.clear();
    FParsedArrayData.clear();
    LastRefOp = -1;
    ParsePos = 1;
    StackWs = std::make_unique<TWhiteSpaceStack>();
    if (CharAt(1) != u'=') throw Exception(ErrFormulaMustStartWithEqual, {Fw});
    Advance();
    Expression();
    if (InitialRefMode != fmRef) SetLastClass(InitialRefMode, false);
    if (!AtEnd(ParsePos)) UnexpectedChar(ParsePos);
    if (StackWs->Count() != 0) throw Exception(ErrLogicalError);
    if (FParsedData.size() > 0xFFFF) throw Exception(ErrFormulaTooLong, {Fw});
    std::vector<uint8_t> Check(static_cast<size_t>(TotalSize()));
    CopyToPtr(Check.data(), 0);
    try {
        TokensToFormulaText(Check, 2, FCellList);
    } catch (const std::exception&) {
        throw Exception(ErrFormulaNotEvaluable, {Fw});
    }
}

int TParseString::TotalSize() const { return static_cast<int>(FParsedData.size() + FParsedArrayData.size() + 2); }

void TParseString::CopyToPtr(uint8_t* Buffer, int64_t Pos) const {
    SetWord(Buffer, Pos, static_cast<uint32_t>(FParsedData.size()));
    CopyToPtrNoLen(Buffer, Pos + 2);
}

void TParseString::CopyToPtrNoLen(uint8_t* Buffer, int64_t Pos) const {
    std::copy(FParsedData.begin(), FParsedData.end(), Buffer + Pos);
    std::copy(FParsedArrayData.begin(), FParsedArrayData.end(), Buffer + Pos + static_cast<int64_t>(FParsedData.size()));
}

// ---------------------------------------------------------------------------------------------
// Operators
// ---------------------------------------------------------------------------------------------
void TParseString::Expression() { Comparison(); }

// A two-operand level: after each operand, spaces and one of the level's operators (Match gives
// its id and length from the characters C and D at its position, 0 for none) continue it.
void TParseString::BinaryLevel(void (TParseString::*Next)(), uint8_t (*Match)(char16_t C, char16_t D, int& Len)) {
    (this->*Next)();
    for (;;) {
        const int Spaces = CountSpaces(ParsePos);
        const int At = ParsePos + Spaces;
        int Len = 1;
        const uint8_t Id = Match(CharAt(At), CharAt(At + 1), Len);
        if (Id == 0) return;
        MoveTo(At + Len);
        SetLastClass(fmValue, true);
        StackWs->Push(TWhiteSpace{static_cast<uint8_t>(std::min(Spaces, 255)), 0});
        (this->*Next)();
        WriteOperator(Id, true);
    }
}

void TParseString::Comparison() {
    BinaryLevel(&TParseString::Concatenation, [](char16_t C, char16_t D, int& Len) -> uint8_t {
        if (C == u'=') return 0x0B;
        if (C == u'<' || C == u'>') {
            if (D == u'=' || (C == u'<' && D == u'>')) Len = 2;
            if (C == u'<') return D == u'=' ? 0x0A : D == u'>' ? 0x0E : 0x09;
            return D == u'=' ? 0x0C : 0x0D;
        }
        return 0;
    });
}

void TParseString::Concatenation() {
    BinaryLevel(&TParseString::Additive, [](char16_t C, char16_t, int&) -> uint8_t { return C == u'&' ? 0x08 : 0; });
}

void TParseString::Additive() {
    BinaryLevel(&TParseString::Multiplicative, [](char16_t C, char16_t, int&) -> uint8_t {
        return C == u'+' ? 0x03 : C == u'-' ? 0x04 : 0;
    });
}

void TParseString::Multiplicative() {
    BinaryLevel(&TParseString::Power, [](char16_t C, char16_t, int&) -> uint8_t {
        return C == u'*' ? 0x05 : C == u'/' ? 0x06 : 0;
    });
}

void TParseString::Power() {
    BinaryLevel(&TParseString::Percent, [](char16_t C, char16_t, int&) -> uint8_t { return C == u'^' ? 0x07 : 0; });
}

void TParseString::Percent() {
    Signs();
    for (;;) {
        const int Spaces = CountSpaces(ParsePos);
        if (CharAt(ParsePos + Spaces) != u'%') return;
        MoveTo(ParsePos + Spaces + 1);
        StackWs->Push(TWhiteSpace{static_cast<uint8_t>(std::min(Spaces, 255)), 0});
        WriteOperator(0x14, true);
    }
}

void TParseString::Signs() {
    String SignIds;   // one token id per sign, outermost first
    for (;;) {
        const int Spaces = CountSpaces(ParsePos);
        const char16_t C = CharAt(ParsePos + Spaces);
        if (C != u'-' && C != u'+') break;
        MoveTo(ParsePos + Spaces + 1);
        StackWs->Push(TWhiteSpace{static_cast<uint8_t>(std::min(Spaces, 255)), 0});
        SignIds += C == u'-' ? char16_t(0x13) : char16_t(0x12);
    }
    Union();
    // The innermost sign applies first: "-+1" is minus (plus 1).
    for (size_t I = SignIds.size(); I-- > 0;) WriteOperator(static_cast<uint8_t>(SignIds[I]), true);
}

void TParseString::Union() {
    Intersection();
    for (;;) {
        if (!DirectlyInFormula.empty() && DirectlyInFormula.back() == u'1') return;   // an argument separator
        const int Spaces = CountSpaces(ParsePos);
        if (CharAt(ParsePos + Spaces) != u',') return;
        MoveTo(ParsePos + Spaces + 1);
        StackWs->Push(TWhiteSpace{static_cast<uint8_t>(std::min(Spaces, 255)), 0});
        Intersection();
        WriteOperator(0x10, false);
    }
}

bool TParseString::StartsOperand(char16_t C) const {
    return IsFormulaLetter(C) || (C >= u'0' && C <= u'9') || C == u'$' || C == u'\'' || C == u'(' || C == u'_' ||
           C == u'\\' || C == u'[';
}

bool TParseString::LastIsReference() const {
    if (LastRefOp < 0) return false;
    const uint8_t Id = FParsedData[static_cast<size_t>(LastRefOp)];
    if (Id >= 0x0F && Id <= 0x11) return true;
    if (!IsClassToken(Id)) return false;
    const int Base = BaseOf(Id);
    return Base == 0x23 || Base == 0x24 || Base == 0x25 || Base == 0x2A || Base == 0x2B || (Base >= 0x39 && Base <= 0x3D);
}

// Two references with blanks between them: their intersection. One blank is the operator, the
// others are recorded as spaces before it.
void TParseString::Intersection() {
    RangeOp();
    for (;;) {
        const int Spaces = CountSpaces(ParsePos);
        if (Spaces == 0 || !StartsOperand(CharAt(ParsePos + Spaces)) || !LastIsReference()) return;
        MoveTo(ParsePos + Spaces);
        StackWs->Push(TWhiteSpace{static_cast<uint8_t>(std::min(Spaces - 1, 255)), 0});
        RangeOp();
        WriteOperator(0x0F, false);
    }
}

void TParseString::RangeOp() {
    Factor();
    for (;;) {
        const int Spaces = CountSpaces(ParsePos);
        if (CharAt(ParsePos + Spaces) != u':') return;
        MoveTo(ParsePos + Spaces + 1);
        StackWs->Push(TWhiteSpace{static_cast<uint8_t>(std::min(Spaces, 255)), 0});
        Factor();
        WriteOperator(0x11, false);
    }
}

void TParseString::Factor() {
    TWhiteSpace Ws;
    SkipSpaces(Ws, 0);
    if (AtEnd(ParsePos)) UnexpectedEnd();
    const char16_t C = Current();
    if (C >= 256 && !IsFormulaLetter(C)) UnexpectedChar(ParsePos);
    if (C == u'(') {
        Ws.Kind = 2;
        StackWs->Push(Ws);
        Advance();
        DirectlyInFormula += u'0';
        Expression();
        DirectlyInFormula.pop_back();
        TWhiteSpace Post;
        SkipSpaces(Post, 4);
        if (Current() != u')') throw Exception(ErrMissingParenthesis, {Fw});
        Advance();
        StackWs->Push(Post);
        WriteToken({0x15}, 2);
        return;
    }
    StackWs->Push(Ws);
    if (C == u'"') WriteString();
    else if (C == u'{') ArrayConstant();
    else if (C == u'#') {
        uint8_t Code = 0;
        ErrorConstant(Code);
        WriteToken({0x1C, Code}, 1);
    } else if (TryReference(false, -1)) {
    } else if ((C >= u'0' && C <= u'9') || C == u'.') Number();
    else if (IsFormulaLetter(C) || C == u'_' || C == u'\\') Identifier();
    else if (C == u'\'' || C == u'[') AfterSheet(SplitSheetText(QuotedSheet(), C == u'\''));
    else UnexpectedChar(ParsePos);
}
