// The pieces of formula text: numbers, text constants, references and sheet prefixes.
#include <clocale>
#include <cwctype>
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"
#include "xlsAdapter/qarnXlsFormulaMessages.h"

namespace {

const TFormatSettings& FormulaNumberSettings() {
    static const TFormatSettings Settings = [] {
        TFormatSettings S = TFormatSettings::EnglishUS();
        S.DecimalSeparator = u'.';
        S.ThousandSeparator = u',';
        return S;
    }();
    return Settings;
}

bool IsAsciiLetter(char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }
bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

locale_t LetterLocale() {
    static locale_t L = [] {
        locale_t R = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (!R) R = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
        return R;
    }();
    return L;
}

// "A1", "iv65536": one to three letters and digits.
bool LooksLikeA1(const String& U) {
    size_t I = 0;
    while (I < U.size() && IsAsciiLetter(U[I])) ++I;
    if (I == 0 || I > 3 || I == U.size()) return false;
    for (size_t J = I; J < U.size(); ++J)
        if (!IsDigit(U[J])) return false;
    return true;
}

// "R", "C", "R1", "C2", "RC", "R1C1": the other notation's references.
bool LooksLikeR1C1(const String& U) {
    size_t I = 0;
    auto Digits = [&] {
        while (I < U.size() && IsDigit(U[I])) ++I;
    };
    if (I < U.size() && U[I] == u'R') {
        ++I;
        Digits();
    }
    if (I < U.size() && U[I] == u'C') {
        ++I;
        Digits();
    }
    return I > 0 && I == U.size();
}

bool PlainNameChars(const String& Name) {
    for (char16_t C : Name)
        if (!IsFormulaLetter(C) && !IsDigit(C) && C != u'_' && C != u'.') return false;
    return true;
}

String DoubledQuotes(const String& Text) {
    String R;
    for (char16_t C : Text) {
        R += C;
        if (C == u'\'') R += C;
    }
    return R;
}

}  // namespace

bool IsFormulaLetter(char16_t C) {
    if (C < 0x80) return IsAsciiLetter(C);
    if (C < 0x100) return C == 0xAA || C == 0xB5 || C == 0xBA || (C >= 0xC0 && C != 0xD7 && C != 0xF7);
    if (C >= 0xD800 && C <= 0xDFFF) return true;   // half of a character beyond the first plane
    locale_t L = LetterLocale();
    return L ? iswalpha_l(static_cast<wint_t>(C), L) != 0 : true;
}

String FloatToInvariantText(double Value) {
    String S = FloatToStr(static_cast<long double>(Value), FormulaNumberSettings());
    const int E = Pos(u"E", S);
    if (E > 0 && E < Length(S) && S[static_cast<size_t>(E)] != u'-') Insert(u"+", S, E + 1);
    return S;
}

double InvariantTextToFloat(const String& Text) { return StrToFloat(Text, FormulaNumberSettings()); }

String QuotedFormulaString(const String& Text) {
    String R = fmStr;
    for (char16_t C : Text) {
        R += C;
        if (C == u'"') R += C;
    }
    return R + fmStr;
}

String CellReferenceText(int Row, uint16_t ColWord) {
    String R;
    if ((ColWord & 0x4000) == 0) R += fmAbsoluteRef;
    R += ColumnToLetters((ColWord & 0xFF) + 1);
    if ((ColWord & 0x8000) == 0) R += fmAbsoluteRef;
    return R + IntToStr(Row + 1);
}

String AreaReferenceText(int Row1, int Row2, uint16_t Col1Word, uint16_t Col2Word) {
    auto ColText = [](uint16_t W) {
        return ((W & 0x4000) == 0 ? String(fmAbsoluteRef) : String()) + ColumnToLetters((W & 0xFF) + 1);
    };
    auto RowText = [](int Row, uint16_t W) {
        return ((W & 0x8000) == 0 ? String(fmAbsoluteRef) : String()) + IntToStr(Row + 1);
    };
    if (Row1 == 0 && Row2 == 0xFFFF) return ColText(Col1Word) + fmRangeSep + ColText(Col2Word);
    if ((Col1Word & 0xFF) == 0 && (Col2Word & 0xFF) == 0xFF)
        return RowText(Row1, Col1Word) + fmRangeSep + RowText(Row2, Col2Word);
    return CellReferenceText(Row1, Col1Word) + fmRangeSep + CellReferenceText(Row2, Col2Word);
}

bool SheetNameNeedsQuotes(const String& Name) {
    if (Name.empty() || !PlainNameChars(Name)) return true;
    if (IsDigit(Name[0]) || Name[0] == u'.') return true;
    const String U = UpperCase(Name);
    return LooksLikeA1(U) || LooksLikeR1C1(U) || U == fmTrue || U == fmFalse;
}

String ExternSheetPrefix(const TExternSheetNames& Names) {
    if (Names.Kind == ebAddIn) return String();
    if (Names.Kind == ebLocal && Names.Deleted) return String(fmErrRef);
    if (Names.Kind == ebLocal && Names.FirstSheet.empty()) return String();   // the workbook itself
    String Sheets = Names.FirstSheet;
    bool Quote = !Sheets.empty() && SheetNameNeedsQuotes(Names.FirstSheet);
    if (!Names.LastSheet.empty() && Names.LastSheet != Names.FirstSheet) {
        Sheets += fmRangeSep + Names.LastSheet;
        Quote = Quote || SheetNameNeedsQuotes(Names.LastSheet);
    }
    String Text = Sheets;
    if (Names.Kind == ebExternal) {
        const String& Book = Names.Book;
        int Cut = 0;   // characters of the folder part
        for (int I = Length(Book); I >= 1; --I)
            if (Book[static_cast<size_t>(I - 1)] == u'\\' || Book[static_cast<size_t>(I - 1)] == u':') {
                Cut = I;
                break;
            }
        const String Folder = Copy(Book, 1, Cut), FileName = Copy(Book, Cut + 1, Length(Book));
        Quote = Quote || !Folder.empty() || !PlainNameChars(FileName);
        if (Sheets.empty() && !Folder.empty()) Text = Book;
        else Text = Folder + u"[" + FileName + u"]" + Sheets;
    }
    if (Quote) Text = fmSingleQuote + DoubledQuotes(Text) + fmSingleQuote;
    return Text + fmExternalRef;
}
