// The formula parser's operands: constants, array constants, identifiers and function calls,
// references and sheet prefixes.
#include <cmath>
#include <cstring>
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"
#include "xlsAdapter/qarnXlsMessages.h"

namespace {
constexpr int MaxRows = 65536;
constexpr int MaxCols = 256;

bool IsAsciiLetter(char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }
bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

void PutWord(std::vector<uint8_t>& B, int V) {
    B.push_back(static_cast<uint8_t>(V));
    B.push_back(static_cast<uint8_t>(V >> 8));
}
void PutDouble(std::vector<uint8_t>& B, double V) {
    uint64_t Bits = 0;
    std::memcpy(&Bits, &V, 8);
    for (int I = 0; I < 8; ++I) B.push_back(static_cast<uint8_t>(Bits >> (8 * I)));
}
// Option byte and characters: 8-bit when every character fits.
void PutChars(std::vector<uint8_t>& B, const String& Text) {
    const bool Wide = IsWide(Text);
    B.push_back(Wide ? 1 : 0);
    for (char16_t C : Text) {
        if (Wide) PutWord(B, C);
        else B.push_back(static_cast<uint8_t>(C));
    }
}
uint8_t ClassBits(TFmReturnType Class) { return Class == fmRef ? 0x20 : Class == fmValue ? 0x40 : 0x60; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------------------------
void TParseString::StringConstant(String& Text) {
    Text.clear();
    Advance();
    for (;;) {
        if (AtEnd(ParsePos)) throw Exception(ErrUnterminatedString, {Fw});
        const char16_t C = Current();
        Advance();
        if (C == u'"') {
            if (Current() != u'"') return;
            Advance();
        }
        Text += C;
    }
}

void TParseString::WriteString() {
    String Text;
    StringConstant(Text);
    if (Length(Text) > 255) throw Exception(ErrTooManyEntries, {Length(Text), 255});
    std::vector<uint8_t> B = {0x17, static_cast<uint8_t>(Length(Text))};
    PutChars(B, Text);
    WriteBytes(B, 1);
}

void TParseString::ErrorConstant(uint8_t& Code) {
    String Text;
    for (;;) {
        if (AtEnd(ParsePos)) UnexpectedIdentifier(Text);
        Text += Current();
        Advance();
        const String Up = UpperCase(Text);
        for (const TFormulaErrorCode& E : FormulaErrorCodes)
            if (Up == E.Text) {
                Code = E.Code;
                return;
            }
        if (Length(Text) > MaxErrorLen) UnexpectedIdentifier(Text);
    }
}

void TParseString::Number() {
    const int Start = ParsePos;
    while (IsDigit(Current()) || Current() == u'.') Advance();
    if (Current() == u'e' || Current() == u'E') {
        int P = ParsePos + 1;
        if (CharAt(P) == u'+' || CharAt(P) == u'-') ++P;
        if (IsDigit(CharAt(P))) {
            MoveTo(P);
            while (IsDigit(Current())) Advance();
        }
    }
    const String Text = Copy(Fw, Start, ParsePos - Start);
    double Value = 0;
    try {
        Value = InvariantTextToFloat(Text);
    } catch (const EConvertError&) {
        UnexpectedIdentifier(Text);
    }
    if (Value >= 0 && Value <= 65535 && std::floor(Value) == Value) {
        const int N = static_cast<int>(Value);
        WriteToken({0x1E, static_cast<uint8_t>(N), static_cast<uint8_t>(N >> 8)}, 1);
        return;
    }
    std::vector<uint8_t> B = {0x1F};
    PutDouble(B, Value);
    WriteBytes(B, 1);
}

// {1,2;3,4}: rows separated by ";", columns by ","; numbers (with signs), texts, TRUE, FALSE and
// error constants. The values go to the extra data after the tokens.
void TParseString::ArrayConstant() {
    Advance();
    std::vector<uint8_t> Values;
    int Cols = -1, Col = 0, Rows = 0;
    for (;;) {
        TWhiteSpace Ignored;
        SkipSpaces(Ignored, 0);
        const char16_t C = Current();
        if (AtEnd(ParsePos)) UnexpectedEnd();
        if (C == u'"') {
            String Text;
            StringConstant(Text);
            Values.push_back(2);
            PutWord(Values, Length(Text));
            PutChars(Values, Text);
        } else if (C == u'#') {
            uint8_t Code = 0;
            ErrorConstant(Code);
            Values.insert(Values.end(), {16, Code, 0, 0, 0, 0, 0, 0, 0});
        } else if (IsFormulaLetter(C)) {
            const int Start = ParsePos;
            while (IsIdentifierChar(Current())) Advance();
            const String Ident = Copy(Fw, Start, ParsePos - Start);
            const String Up = UpperCase(Ident);
            if (Up != fmTrue && Up != fmFalse) UnexpectedIdentifier(Ident);
            Values.insert(Values.end(), {4, static_cast<uint8_t>(Up == fmTrue ? 1 : 0), 0, 0, 0, 0, 0, 0, 0});
        } else {
            bool Negative = false;
            while (Current() == u'-' || Current() == u'+') {
                if (Current() == u'-') Negative = !Negative;
                Advance();
            }
            const int Start = ParsePos;
            while (IsDigit(Current()) || Current() == u'.') Advance();
            if (Current() == u'e' || Current() == u'E') {
                int P = ParsePos + 1;
                if (CharAt(P) == u'+' || CharAt(P) == u'-') ++P;
                if (IsDigit(CharAt(P))) {
                    MoveTo(P);
                    while (IsDigit(Current())) Advance();
                }
            }
            if (ParsePos == Start) UnexpectedChar(ParsePos);
            const String Text = Copy(Fw, Start, ParsePos - Start);
            double Value = 0;
            try {
                Value = InvariantTextToFloat(Text);
            } catch (const EConvertError&) {
                UnexpectedIdentifier(Text);
            }
            Values.push_back(1);
            PutDouble(Values, Negative ? -Value : Value);
        }
        ++Col;
        SkipSpaces(Ignored, 0);
        const char16_t Sep = Current();
        if (AtEnd(ParsePos)) UnexpectedEnd();
        if (Sep == u',') {
            if (Col >= MaxCols) throw Exception(ErrTooManyEntries, {Col + 1, MaxCols});
            Advance();
            continue;
        }
        if (Sep != u';' && Sep != u'}') UnexpectedChar(ParsePos);
        if (Cols >= 0 && Col != Cols) UnexpectedChar(ParsePos);   // rows of different lengths
        Cols = Col;
        Col = 0;
        ++Rows;
        Advance();
        if (Sep == u'}') break;
        if (Rows >= MaxRows) throw Exception(ErrTooManyEntries, {Rows + 1, MaxRows});
    }
    WriteToken({0x60, 0, 0, 0, 0, 0, 0, 0}, 1);
    FParsedArrayData.push_back(static_cast<uint8_t>(Cols - 1));
    PutWord(FParsedArrayData, Rows - 1);
    FParsedArrayData.insert(FParsedArrayData.end(), Values.begin(), Values.end());
}

// ---------------------------------------------------------------------------------------------
// Identifiers and functions
// ---------------------------------------------------------------------------------------------
void TParseString::Identifier() {
    const int Start = ParsePos;
    while (IsIdentifierChar(Current())) Advance();
    // "Sheet1:Sheet3!": a colon belongs to the identifier only in a sheet range.
    if (Current() == u':') {
        int P = ParsePos + 1;
        while (IsIdentifierChar(CharAt(P))) ++P;
        if (P > ParsePos + 1 && CharAt(P) == u'!') MoveTo(P);
    }
    const String Ident = Copy(Fw, Start, ParsePos - Start);
    if (Current() == u'(') {
        FunctionCall(Ident);
        return;
    }
    if (Current() == u'!') {
        Advance();
        AfterSheet(SplitSheetText(Ident, false));
        return;
    }
    const String Up = UpperCase(Ident);
    if (Up == fmTrue || Up == fmFalse) {
        WriteToken({0x1D, static_cast<uint8_t>(Up == fmTrue ? 1 : 0)}, 1);
        return;
    }
    int NameIndex = -1;
    if (FCellList && FCellList->FindName(Ident, NameIndex)) {
        const int N = NameIndex + 1;
        WriteToken({0x23, static_cast<uint8_t>(N), static_cast<uint8_t>(N >> 8), 0, 0}, 1);
        return;
    }
    UnexpectedIdentifier(Ident);
}

void TParseString::FunctionCall(const String& Name) {
    const String Up = UpperCase(Name);
    const int Index = FindFunctionByName(Up);
    Advance();   // "("
    if (Index < 0) {
        TAddInFunctionRef Ref;
        // A function newer than the file format is shown without the "_xlfn." (or "_xlfn._xlws.")
        // its add-in name has.
        if (!FCellList || (!FCellList->FindAddInFunction(Name, Ref) && !FCellList->FindAddInFunction(u"_xlfn." + Name, Ref) &&
                           !FCellList->FindAddInFunction(u"_xlfn._xlws." + Name, Ref)))
            throw Exception(ErrFunctionNotFound, {Up, Fw});
        const int N = Ref.NameIndex + 1;
        if (Ref.IsExternName)
            WriteToken({0x39, static_cast<uint8_t>(Ref.ExternSheet), static_cast<uint8_t>(Ref.ExternSheet >> 8),
                        static_cast<uint8_t>(N), static_cast<uint8_t>(N >> 8), 0, 0},
                       0);
        else WriteToken({0x23, static_cast<uint8_t>(N), static_cast<uint8_t>(N >> 8), 0, 0}, 0);
    }
    DirectlyInFormula += u'1';
    int ArgCount = 0;
    bool SawComma = false;
    for (;;) {
        const int Spaces = CountSpaces(ParsePos);
        const int At = ParsePos + Spaces;
        if (AtEnd(At)) UnexpectedEnd();
        const char16_t C = CharAt(At);
        const uint8_t Count = static_cast<uint8_t>(std::min(Spaces, 255));
        if (C == u')' && ArgCount == 0 && !SawComma) {
            MoveTo(At + 1);
            StackWs->Push(TWhiteSpace{Count, 4});
            break;
        }
        if (C == u',' || C == u')') {   // a missing argument
            MoveTo(At + 1);
            StackWs->Push(TWhiteSpace{Count, 0});
            WriteToken({0x16}, 1);
            ++ArgCount;
            if (C == u')') {
                StackWs->Push(TWhiteSpace{0, 4});
                break;
            }
            SawComma = true;
            continue;
        }
        Expression();
        const char16_t Kind = Index >= 0 ? FunctionArgKind(FuncNameArray[Index], ArgCount) : u'R';
        const bool ArrayConst = (FParsedData[static_cast<size_t>(LastRefOp)] & 0x9F) == 0x00 &&
                                (FParsedData[static_cast<size_t>(LastRefOp)] & 0x60) != 0;
        if (!ArrayConst) SetLastClass(Kind == u'R' ? fmRef : Kind == u'A' ? fmArray : fmValue, false);
        ++ArgCount;
        TWhiteSpace Post;
        SkipSpaces(Post, 4);
        if (AtEnd(ParsePos)) UnexpectedEnd();
        if (Current() == u',') {
            Advance();
            SawComma = true;
            continue;
        }
        if (Current() != u')') UnexpectedChar(ParsePos);
        Advance();
        StackWs->Push(Post);
        break;
    }
    DirectlyInFormula.pop_back();
    if (Index < 0) {
        if (ArgCount + 1 > 30) throw Exception(ErrInvalidParameterCount, {Up, 29, ArgCount});
        WriteToken({0x42, static_cast<uint8_t>(ArgCount + 1), 0xFF, 0x00}, 2);
        return;
    }
    const TCellFunctionData& F = FuncNameArray[Index];
    if (ArgCount < F.MinArgCount || ArgCount > F.MaxArgCount)
        throw Exception(ErrInvalidParameterCount, {Up, static_cast<int>(F.MinArgCount), ArgCount});
    const uint8_t Class = ClassBits(FunctionReturnType(F));
    if (F.MinArgCount == F.MaxArgCount)
        WriteToken({static_cast<uint8_t>(Class | 0x01), static_cast<uint8_t>(Index), static_cast<uint8_t>(Index >> 8)}, 2);
    else
        WriteToken({static_cast<uint8_t>(Class | 0x02), static_cast<uint8_t>(ArgCount), static_cast<uint8_t>(Index),
                    static_cast<uint8_t>(Index >> 8)},
                   2);
}

// ---------------------------------------------------------------------------------------------
// References
// ---------------------------------------------------------------------------------------------
bool TParseString::ScanPart(int& Pos, TRefPart& Part) const {
    int P = Pos;
    Part = TRefPart();
    bool Dollar = false;
    if (CharAt(P) == u'$') {
        Dollar = true;
        ++P;
    }
    int Col = 0, Letters = 0;
    while (IsAsciiLetter(CharAt(P))) {
        const int Next = Col * 26 + (UpCase(CharAt(P)) - u'A' + 1);
        if (Next > MaxCols) break;
        Col = Next;
        ++Letters;
        ++P;
    }
    if (Letters > 0) {
        Part.HasCol = true;
        Part.Col = Col;
        Part.ColAbs = Dollar;
        Dollar = false;
        if (CharAt(P) == u'$') {
            Dollar = true;
            ++P;
        }
    }
    int Row = 0, Digits = 0;
    while (IsDigit(CharAt(P))) {
        const int Next = Row * 10 + (CharAt(P) - u'0');
        if (Next > MaxRows) break;
        Row = Next;
        ++Digits;
        ++P;
    }
    if (Digits > 0) {
        if (Row < 1) return false;
        Part.HasRow = true;
        Part.Row = Row;
        Part.RowAbs = Dollar;
    } else if (Dollar) {
        return false;   // a "$" with nothing after it
    }
    if (Letters == 0 && Digits == 0) return false;
    Pos = P;
    return true;
}

bool TParseString::ReferenceEnds(int Pos) const {
    const char16_t C = CharAt(Pos);
    return !(IsIdentifierChar(C) || C == u'(' || C == u'!' || C == u'[' || C == u'\'' || C == u'$');
}

bool TParseString::TryReference(bool ThreeD, int ExternSheet) {
    int Pos = ParsePos;
    TRefPart P1;
    if (!ScanPart(Pos, P1)) return false;
    if (CharAt(Pos) == u':') {
        int Pos2 = Pos + 1;
        TRefPart P2;
        if (ScanPart(Pos2, P2) && ReferenceEnds(Pos2)) {
            const bool Full = P1.HasCol && P1.HasRow && P2.HasCol && P2.HasRow;
            const bool WholeRows = !P1.HasCol && !P2.HasCol && P1.HasRow && P2.HasRow;
            const bool WholeCols = P1.HasCol && P2.HasCol && !P1.HasRow && !P2.HasRow;
            if (WholeRows) {   // every column: the columns are absolute
                P1.Col = 1;
                P2.Col = MaxCols;
                P1.ColAbs = P2.ColAbs = true;
            }
            if (WholeCols) {   // every row: the rows are absolute
                P1.Row = 1;
                P2.Row = MaxRows;
                P1.RowAbs = P2.RowAbs = true;
            }
            if (Full || WholeRows || WholeCols) {
                MoveTo(Pos2);
                WriteArea(P1, P2, ThreeD, ExternSheet);
                return true;
            }
        }
    }
    if (!P1.HasCol || !P1.HasRow || !ReferenceEnds(Pos)) return false;
    MoveTo(Pos);
    WriteCell(P1, ThreeD, ExternSheet);
    return true;
}

uint16_t TParseString::ColumnWord(int Col, bool ColAbs, bool RowAbs) const {
    uint16_t W = static_cast<uint16_t>(Col - 1);
    if (Force3d) return W;
    if (!RowAbs) W |= 0x8000;
    if (!ColAbs) W |= 0x4000;
    return W;
}

int TParseString::ForcedExternSheet() {
    int Sheet = -1;
    if (!References().FindSheet(Default3DExternSheet, Sheet)) throw Exception(ErrInvalidSheet, {Default3DExternSheet});
    return References().AddExternSheet(Sheet, Sheet);
}

void TParseString::WriteCell(const TRefPart& P, bool ThreeD, int ExternSheet) {
    if (Force3d && !ThreeD) {
        ThreeD = true;
        ExternSheet = ForcedExternSheet();
    }
    std::vector<uint8_t> B = {static_cast<uint8_t>(ThreeD ? 0x3A : 0x24)};
    if (ThreeD) PutWord(B, ExternSheet);
    PutWord(B, P.Row - 1);
    PutWord(B, ColumnWord(P.Col, P.ColAbs, P.RowAbs));
    WriteBytes(B, 1);
}

void TParseString::WriteArea(const TRefPart& P1, const TRefPart& P2, bool ThreeD, int ExternSheet) {
    if (Force3d && !ThreeD) {
        ThreeD = true;
        ExternSheet = ForcedExternSheet();
    }
    std::vector<uint8_t> B = {static_cast<uint8_t>(ThreeD ? 0x3B : 0x25)};
    if (ThreeD) PutWord(B, ExternSheet);
    PutWord(B, P1.Row - 1);
    PutWord(B, P2.Row - 1);
    PutWord(B, ColumnWord(P1.Col, P1.ColAbs, P1.RowAbs));
    PutWord(B, ColumnWord(P2.Col, P2.ColAbs, P2.RowAbs));
    WriteBytes(B, 1);
}

// ---------------------------------------------------------------------------------------------
// Sheet prefixes
// ---------------------------------------------------------------------------------------------
// 'My sheet'!, '[Book.xls]Sheet1'! or [Book.xls]Sheet1!: the text before the "!", which is passed.
String TParseString::QuotedSheet() {
    String Text;
    if (Current() == u'\'') {
        Advance();
        for (;;) {
            if (AtEnd(ParsePos)) throw Exception(ErrUnterminatedString, {Fw});
            const char16_t C = Current();
            Advance();
            if (C == u'\'') {
                if (Current() != u'\'') break;
                Advance();
            }
            Text += C;
        }
    } else {
        while (!AtEnd(ParsePos) && (IsIdentifierChar(Current()) || Current() == u'[' || Current() == u']' ||
                                    Current() == u':')) {
            Text += Current();
            Advance();
        }
    }
    if (AtEnd(ParsePos)) UnexpectedEnd();
    if (Current() != u'!') UnexpectedChar(ParsePos);
    Advance();
    return Text;
}

TParseString::TSheetPrefix TParseString::SplitSheetText(const String& Text, bool Quoted) const {
    (void)Quoted;
    TSheetPrefix R;
    String Sheets = Text;
    const int Open = Pos(u"[", Text);
    if (Open > 0) {
        const int Close = PosEx(u"]", Text, Open + 1);
        if (Close == 0) UnexpectedIdentifier(Text);
        R.External = true;
        R.Book = Copy(Text, 1, Open - 1) + Copy(Text, Open + 1, Close - Open - 1);
        Sheets = Copy(Text, Close + 1, Length(Text));
    } else if (Pos(u"\\", Text) > 0) {
        R.External = true;
        R.Book = Text;
        Sheets.clear();
    }
    const int Colon = Pos(u":", Sheets);
    R.FirstSheet = Colon > 0 ? Copy(Sheets, 1, Colon - 1) : Sheets;
    R.LastSheet = Colon > 0 ? Copy(Sheets, Colon + 1, Length(Sheets)) : Sheets;
    if (!R.External && R.FirstSheet.empty()) UnexpectedIdentifier(Text);
    return R;
}

int TParseString::ResolveSheets(const TSheetPrefix& Prefix) {
    TFormulaReferences& Refs = References();
    if (Prefix.External) return Refs.AddExternBookSheet(Prefix.Book, Prefix.FirstSheet, Prefix.LastSheet);
    int First = -1, Last = -1;
    if (!Refs.FindSheet(Prefix.FirstSheet, First)) throw Exception(ErrInvalidSheet, {Prefix.FirstSheet});
    if (!Refs.FindSheet(Prefix.LastSheet, Last)) throw Exception(ErrInvalidSheet, {Prefix.LastSheet});
    return Refs.AddExternSheet(First, Last);
}

// After "Sheet!": a reference, or a name of that sheet or book.
void TParseString::AfterSheet(const TSheetPrefix& Prefix) {
    const int ExternSheet = ResolveSheets(Prefix);
    if (TryReference(true, ExternSheet)) return;
    const int Start = ParsePos;
    while (IsIdentifierChar(Current())) Advance();
    const String Name = Copy(Fw, Start, ParsePos - Start);
    if (Name.empty()) {
        if (AtEnd(ParsePos)) UnexpectedEnd();
        UnexpectedChar(ParsePos);
    }
    int NameIndex = -1;
    if (!References().FindExternName(ExternSheet, Name, NameIndex)) UnexpectedIdentifier(Name);
    const int N = NameIndex + 1;
    WriteToken({0x39, static_cast<uint8_t>(ExternSheet), static_cast<uint8_t>(ExternSheet >> 8), static_cast<uint8_t>(N),
                static_cast<uint8_t>(N >> 8), 0, 0},
               1);
}
