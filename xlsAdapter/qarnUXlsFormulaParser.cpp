// Token arrays to formula text: a walk over the reverse-Polish tokens with a stack of texts.
#include "xlsAdapter/qarnUXlsFormulaParser.h"

#include <cstring>
#include "xlsAdapter/qarnUVeskStack.h"
#include "xlsAdapter/qarnXlsFormulaMessages.h"
#include "xlsAdapter/qarnXlsMessages.h"

namespace {

class TFormulaTextWriter {
public:
    TFormulaTextWriter(const uint8_t* Data, int64_t DataSize, int64_t P, TFormulaReferences* CellList)
        : FData(Data), FSize(DataSize), FPos(P), FCellList(CellList) {}

    String Run();

private:
    const uint8_t* FData;
    int64_t FSize;
    int64_t FPos;
    int64_t FArrayPos = 0;   // the extra data of array constants and memory areas
    TFormulaReferences* FCellList;
    TFormulaStack FStack;
    bool FHasAnchor = false;

    void Need(int64_t At, int64_t Count) const {
        if (At < 0 || Count < 0 || At + Count > FSize) throw Exception(ErrReadingRecord);
    }
    uint8_t Byte(int64_t At) const {
        Need(At, 1);
        return FData[At];
    }
    Word Word16(int64_t At) const {
        Need(At, 2);
        return GetWord(FData, At);
    }
    double Double(int64_t At) const {
        Need(At, 8);
        double D;
        std::memcpy(&D, FData + At, 8);
        return D;
    }
    TFormulaReferences& References() const {
        if (!FCellList) throw EAssertionFailed(ErrReferencesNil);
        return *FCellList;
    }
    [[noreturn]] static void Unsupported(int Id) { throw Exception(ErrFormulaTokenUnsupported, {Id}); }

    // Reads a string of Count characters at At (option byte first); returns its byte size.
    int64_t ReadChars(int64_t At, int Count, String& Text) const;
    void Binary(const String& Op);
    void Function(int Index, int ArgCount, const String& Spaces);
    void Attribute(int64_t At, int64_t& Size);
    String ArrayConstant();
    void Anchor(int BaseId, int64_t At);
    String Prefix(int ExternSheet) { return ExternSheetPrefix(References().GetExternSheet(ExternSheet)); }
};

int64_t TFormulaTextWriter::ReadChars(int64_t At, int Count, String& Text) const {
    const bool Wide = (Byte(At) & 1) != 0;
    const int64_t Bytes = Wide ? 2 * static_cast<int64_t>(Count) : Count;
    Need(At + 1, Bytes);
    Text.clear();
    Text.reserve(static_cast<size_t>(Count));
    for (int I = 0; I < Count; ++I)
        Text += Wide ? static_cast<char16_t>(GetWord(FData, At + 1 + 2 * I)) : static_cast<char16_t>(FData[At + 1 + I]);
    return 1 + Bytes;
}

void TFormulaTextWriter::Binary(const String& Op) {
    const String Spaces = FStack.FmSpaces;
    const String Right = FStack.Pop();
    const String Left = FStack.Pop();
    FStack.Push(Left + Spaces + Op + Right);
}

// Functions newer than the file format are stored as add-in calls named "_xlfn." + the name
// (worksheet functions "_xlfn._xlws." + the name); spreadsheet programs show them by their name
// alone.
String WithoutFuturePrefix(const String& Name) {
    size_t Start = 0;
    while (Start < Name.size() && (Name[Start] == u' ' || Name[Start] == u'\r')) ++Start;
    size_t End = Start;
    if (Name.compare(End, 6, u"_xlfn.") == 0) {
        End += 6;
        if (Name.compare(End, 6, u"_xlws.") == 0) End += 6;
    }
    return Name.substr(0, Start) + Name.substr(End);
}

void TFormulaTextWriter::Function(int Index, int ArgCount, const String& Spaces) {
    const bool AddIn = Index == 255 && ArgCount > 0;
    String Name;
    if (!AddIn) Name = FunctionByIndex(Index).Name;
    const String PostSpaces = FStack.FmPostSpaces;
    const int Joined = AddIn ? ArgCount - 1 : ArgCount;
    String Args;
    for (int I = 0; I < Joined; ++I) {
        const String Arg = FStack.Pop();
        Args = I == 0 ? Arg : Arg + fmFunctionSep + Args;
    }
    if (AddIn) Name = WithoutFuturePrefix(FStack.Pop());
    FStack.Push(Spaces + Name + fmOpenParen + Args + PostSpaces + fmCloseParen);
}

void TFormulaTextWriter::Attribute(int64_t At, int64_t& Size) {
    const uint8_t Options = Byte(At + 1);
    const Word Data = Word16(At + 2);
    Size = 4;
    if (Options & 0x04) {
        Size += 2 * (static_cast<int64_t>(Data) + 1);
        Need(At, Size);
    } else if (Options & 0x10) {
        const String Spaces = FStack.FmSpaces;
        const String Operand = FStack.Pop();
        FStack.Push(Spaces + FunctionByIndex(4).Name + fmOpenParen + Operand + fmCloseParen);
    } else if (Options & 0x40) {
        const uint8_t Kind = static_cast<uint8_t>(Data & 0xFF);
        const int Count = Data >> 8;
        const String Blank = StringOfChar(Kind % 2 == 0 ? u' ' : u'\r', Count);
        switch (Kind) {
            case 0: case 1: FStack.FmSpaces = Blank; break;
            case 2: case 3: FStack.FmPreSpaces = Blank; break;
            case 4: case 5: FStack.FmPostSpaces = Blank; break;
            default: break;
        }
    }
}

String TFormulaTextWriter::ArrayConstant() {
    const int Cols = Byte(FArrayPos) + 1;
    const int Rows = Word16(FArrayPos + 1) + 1;
    FArrayPos += 3;
    String R = fmOpenArray;
    for (int Row = 0; Row < Rows; ++Row) {
        if (Row > 0) R += fmArrayRowSep;
        for (int Col = 0; Col < Cols; ++Col) {
            if (Col > 0) R += fmArrayColSep;
            const uint8_t Type = Byte(FArrayPos);
            switch (Type) {
                case 1:
                    R += FloatToInvariantText(Double(FArrayPos + 1));
                    FArrayPos += 9;
                    break;
                case 2: {
                    String Text;
                    const int Count = Word16(FArrayPos + 1);
                    FArrayPos += 3 + ReadChars(FArrayPos + 3, Count, Text);
                    R += QuotedFormulaString(Text);
                    break;
                }
                case 4:
                    Need(FArrayPos, 9);
                    R += Byte(FArrayPos + 1) == 1 ? fmTrue : fmFalse;
                    FArrayPos += 9;
                    break;
                case 16:
                    Need(FArrayPos, 9);
                    R += ErrorCodeToText(Byte(FArrayPos + 1));
                    FArrayPos += 9;
                    break;
                default:
                    Unsupported(Type);
            }
        }
    }
    return R + fmCloseArray;
}

void TFormulaTextWriter::Anchor(int BaseId, int64_t At) {
    const int Row = Word16(At + 1), Col = Word16(At + 3);
    FHasAnchor = true;
    if (BaseId == 0x01) {
        const std::vector<uint8_t> Arr = References().ArrayFormula(Row, Col);
        FStack.Push(fmOpenArray + TokensToFormulaText(Arr, 14, FCellList) + fmCloseArray);
        return;
    }
    const std::vector<uint8_t> Table = References().TableFormula(Row, Col);
    if (Table.size() < 16) throw Exception(ErrReadingRecord);
    auto Cell = [&](int Offset) {
        const int R = GetWord(Table.data(), Offset), C = GetWord(Table.data(), Offset + 2);
        if (R == 0xFFFF || C >= 255) return String();
        return CellReferenceText(R, static_cast<uint16_t>(C | 0xC000));
    };
    const Word Options = GetWord(Table.data(), 6);
    String Inputs;
    if (Options & 0x08) Inputs = Cell(8) + fmFunctionSep + Cell(12);   // two input cells
    else if (Options & 0x04) Inputs = Cell(8) + fmFunctionSep;          // a row input cell
    else Inputs = fmFunctionSep + Cell(8);                               // a column input cell
    FStack.Push(String(fmOpenArray) + fmStartFormula + fmTable + fmOpenParen + Inputs + fmCloseParen + fmCloseArray);
}

String TFormulaTextWriter::Run() {
    const int64_t End = FPos + Word16(FPos - 2);
    Need(FPos, End - FPos);
    FArrayPos = End;
    while (FPos < End) {
        const int Id = FData[FPos];
        if (Id >= 0x80) Unsupported(Id);
        const int Base = (Id & 0x40) ? ((Id & 0x3F) | 0x20) : (Id & 0x3F);
        const String Spaces = FStack.FmSpaces;
        int64_t Size = 1;
        switch (Base) {
            case 0x01: case 0x02: Size = 5; Need(FPos, Size); Anchor(Base, FPos); break;
            case 0x03: Binary(fmPlus); break;
            case 0x04: Binary(fmMinus); break;
            case 0x05: Binary(fmMul); break;
            case 0x06: Binary(fmDiv); break;
            case 0x07: Binary(fmPower); break;
            case 0x08: Binary(fmAnd); break;
            case 0x09: Binary(u"<"); break;
            case 0x0A: Binary(u"<="); break;
            case 0x0B: Binary(u"="); break;
            case 0x0C: Binary(u">="); break;
            case 0x0D: Binary(u">"); break;
            case 0x0E: Binary(u"<>"); break;
            case 0x0F: Binary(fmIntersect); break;
            case 0x10: Binary(fmUnion); break;
            case 0x11: Binary(fmRangeSep); break;
            case 0x12: case 0x13: FStack.Push(Spaces + (Base == 0x12 ? fmPlus : fmMinus) + FStack.Pop()); break;
            case 0x14: FStack.Push(FStack.Pop() + Spaces + fmPercent); break;
            case 0x15: {
                const String Pre = FStack.FmPreSpaces, Post = FStack.FmPostSpaces;
                FStack.Push(Spaces + Pre + fmOpenParen + FStack.Pop() + Post + fmCloseParen);
                break;
            }
            case 0x16: FStack.Push(Spaces); break;
            case 0x17: {
                String Text;
                Size = 2 + ReadChars(FPos + 2, Byte(FPos + 1), Text);
                FStack.Push(Spaces + QuotedFormulaString(Text));
                break;
            }
            case 0x19: Attribute(FPos, Size); break;
            case 0x1C: Size = 2; FStack.Push(Spaces + ErrorCodeToText(Byte(FPos + 1))); break;
            case 0x1D: Size = 2; FStack.Push(Spaces + (Byte(FPos + 1) == 1 ? fmTrue : fmFalse)); break;
            case 0x1E: Size = 3; FStack.Push(Spaces + IntToStr(Word16(FPos + 1))); break;
            case 0x1F: Size = 9; FStack.Push(Spaces + FloatToInvariantText(Double(FPos + 1))); break;
            case 0x20: Size = 8; Need(FPos, Size); FStack.Push(Spaces + ArrayConstant()); break;
            case 0x21: {
                Size = 3;
                const int Index = Word16(FPos + 1);
                Function(Index, FunctionByIndex(Index).MaxArgCount, Spaces);
                break;
            }
            case 0x22: Size = 4; Function(Word16(FPos + 2), Byte(FPos + 1) & 0x7F, Spaces); break;
            case 0x23: Size = 5; FStack.Push(Spaces + References().GetName(-1, Word16(FPos + 1) - 1)); break;
            case 0x24: case 0x2C:
                Size = 5;
                FStack.Push(Spaces + CellReferenceText(Word16(FPos + 1), Word16(FPos + 3)));
                break;
            case 0x25: case 0x2D:
                Size = 9;
                FStack.Push(Spaces + AreaReferenceText(Word16(FPos + 1), Word16(FPos + 3), Word16(FPos + 5), Word16(FPos + 7)));
                break;
            case 0x26: case 0x2E:
                Size = 7;
                Need(FPos, Size);
                FArrayPos += 2 + 8 * static_cast<int64_t>(Word16(FArrayPos));
                break;
            case 0x27: Size = 7; break;
            case 0x28: case 0x2F: break;
            case 0x29: Size = 3; break;
            case 0x2A: Size = 5; FStack.Push(Spaces + fmErrRef); break;
            case 0x2B: Size = 9; FStack.Push(Spaces + fmErrRef); break;
            case 0x39: {
                Size = 7;
                const int Sheet = Word16(FPos + 1);
                const int Name = Word16(FPos + 3);
                FStack.Push(Spaces + Prefix(Sheet) + References().GetName(Sheet, Name - 1));
                break;
            }
            case 0x3A:
                Size = 7;
                FStack.Push(Spaces + Prefix(Word16(FPos + 1)) + CellReferenceText(Word16(FPos + 3), Word16(FPos + 5)));
                break;
            case 0x3B:
                Size = 11;
                FStack.Push(Spaces + Prefix(Word16(FPos + 1)) +
                            AreaReferenceText(Word16(FPos + 3), Word16(FPos + 5), Word16(FPos + 7), Word16(FPos + 9)));
                break;
            case 0x3C: Size = 7; FStack.Push(Spaces + fmErrRef); break;
            case 0x3D: Size = 11; FStack.Push(Spaces + fmErrRef); break;
            case 0x1A: case 0x1B: break;
            default: Unsupported(Id);
        }
        Need(FPos, Size);
        FPos += Size;
    }
    const String Result = FStack.Pop();
    return FHasAnchor ? Result : fmStartFormula + Result;
}

}  // namespace

String TokensToFormulaText(const uint8_t* Data, int64_t DataSize, int64_t P, TFormulaReferences* CellList) {
    return TFormulaTextWriter(Data, DataSize, P, CellList).Run();
}
