// The access class: cell values, rich text, text entry and sparse reading of the active sheet.
#include <algorithm>
#include <cmath>
#include "host/rtl/FloatFormat.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

void ShiftRuns(TRTFRunList& Runs, int Delta) {
    for (TRTFRun& R : Runs) R.FirstChar = static_cast<Word>(R.FirstChar + Delta);
}

}  // namespace

Variant TXLSFile::GetCellValue(int aRow, int aCol) { return GetCellData(aRow, aCol - FirstColumn - 1); }
void TXLSFile::SetCellValue(int aRow, int aCol, const Variant& Value) {
    AssignCellData(aRow, aCol - FirstColumn - 1, Value);
}
TXlsCellValue TXLSFile::GetCellValueX(int aRow, int aCol) { return GetCellDataX(aRow, aCol - FirstColumn - 1); }
void TXLSFile::SetCellValueX(int aRow, int aCol, const TXlsCellValue& Value) {
    AssignCellDataX(aRow, aCol - FirstColumn - 1, Value);
}

String TXLSFile::GetCellFormula(int aRow, int aCol) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return String();
    return W->Cells().CellList().GetFormula(aRow - 1, aCol - 1, ActiveIndex());
}

void TXLSFile::SetCellFormula(int aRow, int aCol, const String& Value) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Cells().CellList().AssignFormulaX(aRow - 1, aCol - 1, Value, Variant(), false, ActiveIndex());
    IsFileModified = true;
}

void TXLSFile::SetCellFormulaX(int aRow, int aCol, const String& Formula, const Variant& Value) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Cells().CellList().AssignFormulaX(aRow - 1, aCol - 1, Formula, Value, GetOptions1904Dates(), ActiveIndex());
}

int TXLSFile::CellCount(int aRow) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return 0;
    return aRow - 1 >= 0 && aRow - 1 < W->Cells().CellList().Count() ? LastColumn - FirstColumn + 1 : 0;
}

Variant TXLSFile::GetCellData(int aRow, int aColOffset) {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->Cells().CellList().CellValue(aRow - 1, aColOffset + FirstColumn) : Variant();
}

TXlsCellValue TXLSFile::GetCellDataX(int aRow, int aColOffset) {
    TXlsCellValue V;
    TRTFRunList Runs;
    GetCellDataX2(aRow, aColOffset, V, Runs);
    return V;
}

void TXLSFile::GetCellDataX2(int aRow, int aColOffset, TXlsCellValue& v, TRTFRunList& RTFRuns) {
    v = TXlsCellValue();
    RTFRuns.clear();
    if (TWorkSheet* W = ActiveWorkSheet()) W->Cells().CellList().GetValueX2(aRow - 1, aColOffset + FirstColumn, v, RTFRuns);
}

void TXLSFile::AssignCellData(int aRow, int aColOffset, const Variant& Value) {
    TXlsCellValue V;
    V.Value = Value;
    V.XF = -1;
    AssignCellDataX2(aRow, aColOffset, V, TRTFRunList());
}

void TXLSFile::AssignCellDataX(int aRow, int aColOffset, const TXlsCellValue& Value) {
    AssignCellDataX2(aRow, aColOffset, Value, TRTFRunList());
}

void TXLSFile::AssignCellDataX2(int aRow, int aColOffset, const TXlsCellValue& Value, const TRTFRunList& RTFRuns) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Cells().CellList().SetValueX2(aRow - 1, aColOffset + FirstColumn, Value, RTFRuns, GetOptions1904Dates());
    IsFileModified = true;
}

void TXLSFile::GetCellValueX2(int aRow, int aCol, TXlsCellValue& v, TRTFRunList& RTFRuns) {
    v = TXlsCellValue();
    RTFRuns.clear();
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Cells().CellList().GetValueX2(aRow - 1, aCol - 1, v, RTFRuns);
    ShiftRuns(RTFRuns, 1);
}

void TXLSFile::AssignCellValueX2(int aRow, int aCol, const TXlsCellValue& Value, const TRTFRunList& RTFRuns) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    TRTFRunList Runs = RTFRuns;
    ShiftRuns(Runs, -1);
    W->Cells().CellList().SetValueX2(aRow - 1, aCol - 1, Value, Runs, GetOptions1904Dates());
    IsFileModified = true;
}

// ---------------------------------------------------------------------------------------------
// Extent and sparse reading
// ---------------------------------------------------------------------------------------------
int TXLSFile::MaxRow() {
    TWorkSheet* W = ActiveWorkSheet();
    return W ? W->Cells().RowList().Count() : 0;
}

int TXLSFile::MaxCol() {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return 0;
    int Result = 0;
    TCellList& Cells = W->Cells().CellList();
    for (int I = 0; I < Cells.Count(); ++I) {
        TCellRecordList* L = Cells.Items(I);
        if (L && L->Count() > 0) {
            int Index;
            L->Find(0, Index);   // sorts the row when it is not sorted
            Result = std::max(Result, L->Items(L->Count() - 1)->Column() + 1);
        }
    }
    return Result;
}

namespace {

// The cells of row aRow (counting from 1) of W, or none when the row holds nothing.
TCellRecordList* RowCells(TWorkSheet* W, int aRow) {
    const int R = aRow - 1;
    if (!W || R < 0 || R >= W->Cells().CellList().Count() || !W->Cells().RowList().HasRow(R)) return nullptr;
    return W->Cells().CellList().FindRow(R);
}

}  // namespace

bool TXLSFile::IsEmptyRow(int aRow) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return true;
    const int R = aRow - 1;
    return !(R >= 0 && R < W->Cells().CellList().Count() && W->Cells().RowList().HasRow(R));
}

void TXLSFile::ReleaseRow(int aRow) {
    TWorkSheet* W = ActiveWorkSheet();
    if (!W) return;
    W->Cells().CellList().ReleaseRow(aRow - 1);
    // The ROW records lie among the cells in the record blocks: a block goes back only when
    // both have gone.
    if (W->Cells().RowList().HasRow(aRow - 1)) W->Cells().RowList().SetItems(aRow - 1, nullptr);
}

int TXLSFile::ColIndexCount(int Row) {
    const TCellRecordList* L = RowCells(ActiveWorkSheet(), Row);
    return L ? L->Count() : 0;
}

int TXLSFile::ColByIndex(int Row, int ColIndex) {
    TCellRecordList* L = RowCells(ActiveWorkSheet(), Row);
    if (!L || ColIndex <= 0 || ColIndex > L->Count()) return 0;
    return L->Items(ColIndex - 1)->Column() + 1;
}

int TXLSFile::ColIndex(int Row, int Col) {
    TCellRecordList* L = RowCells(ActiveWorkSheet(), Row);
    if (!L) return 0;
    int Index;
    L->Find(Col - 1, Index);
    return Index + 1;
}

void TXLSFile::PrepareBlockData(int R1, int C1, int R2, int C2) {
    (void)R1;
    (void)C1;
    (void)R2;
    (void)C2;
}

// ---------------------------------------------------------------------------------------------
// Text entry
// ---------------------------------------------------------------------------------------------
void TXLSFile::SetCellString(int aRow, int aCol, const String& Text, const String& DateFormat,
                             const String& TimeFormat) {
    EnterText(aRow, aCol, Text, nullptr, DateFormat, TimeFormat);
}

void TXLSFile::SetCellString(int aRow, int aCol, const String& Text, const TVeskFormat& Fm, const String& DateFormat,
                             const String& TimeFormat) {
    EnterText(aRow, aCol, Text, &Fm, DateFormat, TimeFormat);
}

void TXLSFile::WriteWithFormat(int aRow, int aCol, const Variant& Value, const TVeskFormat* Fm) {
    if (!Fm) {
        SetCellValue(aRow, aCol, Value);
        return;
    }
    TXlsCellValue V;
    V.Value = Value;
    V.XF = AddFormat(*Fm);
    SetCellValueX(aRow, aCol, V);
}

namespace {

// The currency format of text entry, from the settings' currency string, decimals and formats.
String CurrencyFormat(const TFormatSettings& S, bool WithDecimals) {
    const String Cur = S.CurrencyString;
    String N = u"###,###";
    if (WithDecimals) N += u"." + String(S.CurrencyDecimals, u'0');
    String Pos;
    switch (S.CurrencyFormat) {
        case 1: Pos = N + Cur; break;
        case 2: Pos = Cur + u"\\ " + N; break;
        case 3: Pos = N + u"\\ " + Cur; break;
        default: Pos = Cur + N; break;
    }
    String Neg;
    switch (S.NegCurrFormat) {
        case 1: Neg = u";[Red]-" + Cur + N; break;
        case 2: Neg = u";[Red]" + Cur + u"-" + N; break;
        case 3: Neg = u";[Red]" + Cur + N + u"-"; break;
        case 4: Neg = u"_);[Red]\\(" + N + Cur + u"\\)"; break;
        case 5: Neg = u";[Red]-" + N + Cur; break;
        case 6: Neg = u";[Red]" + N + u"-" + Cur; break;
        case 7: Neg = u";[Red]" + N + Cur + u"-"; break;
        case 8: Neg = u";[Red]-" + N + u"\\ " + Cur; break;
        case 9: Neg = u";[Red]-" + Cur + u"\\ " + N; break;
        case 10: Neg = u";[Red]" + N + u"\\ " + Cur + u"-"; break;
        case 11: Neg = u";[Red]" + Cur + u"\\ " + N + u"-"; break;
        case 12: Neg = u";[Red]" + Cur + u"\\ -" + N; break;
        case 13: Neg = u";[Red]" + N + u"-\\ " + Cur; break;
        case 14: Neg = u"_);[Red]\\(" + Cur + u"\\ " + N + u"\\)"; break;
        case 15: Neg = u"_);[Red]\\(" + N + u"\\ " + Cur + u"\\)"; break;
        default: Neg = u"_);[Red]\\(" + Cur + N + u"\\)"; break;
    }
    return Pos + Neg;
}

}  // namespace

void TXLSFile::EnterText(int aRow, int aCol, const String& Text, const TVeskFormat* Fm, const String& DateFormat,
                         const String& TimeFormat) {
    const TFormatSettings& Settings = DefaultFormatSettings();
    const String T = Trim(Text);
    String S = T;
    bool IsPercent = false, HasCurrency = false;
    const bool HasExp = LowerCase(S).find(u'e', 1) != String::npos;
    const String Cur = Settings.CurrencyString;
    if (!S.empty() && S[0] == u'%') {
        S.erase(0, 1);
        IsPercent = true;
    } else if (S.size() > 1 && S.back() == u'%') {
        S.pop_back();
        IsPercent = true;
    } else if (!S.empty() && !Cur.empty() && S.compare(0, Cur.size(), Cur) == 0) {
        S.erase(0, Cur.size());
        HasCurrency = true;
    } else if (!S.empty() && !Cur.empty() && S.size() >= Cur.size() &&
               S.compare(S.size() - Cur.size(), Cur.size(), Cur) == 0) {
        S.erase(S.size() - Cur.size());
        HasCurrency = true;
    }

    // Thousands separators are dropped only where they stand every three digits.
    const char16_t Dec = Settings.DecimalSeparator;
    const char16_t Th = Settings.ThousandSeparator;
    const size_t P = S.find(Dec);
    const String IntPart = P == String::npos ? S : S.substr(0, P);
    bool Keep = (P != String::npos && S.find(Th, P) != String::npos) || (!S.empty() && S[0] == Th);
    for (size_t K = 3; !Keep && K < IntPart.size(); K += 4) {
        const char16_t C = IntPart[IntPart.size() - 1 - K];
        if (C != Th && C != u'-') Keep = true;
    }
    if (!Keep) S.erase(std::remove(S.begin(), S.end(), Th), S.end());
    const bool DecimalAfterFirst = P != String::npos && P >= 1;

    double Number;
    if (TryStrToFloat(S, Number)) {
        try {
            if (IsPercent) Number /= 100;
            TVeskFormat F = Fm ? *Fm : GetFormatList(GetCellFormat(aRow, aCol));
            if (HasExp) F.Format = u"0.00E+00";
            else if (IsPercent) F.Format = DecimalAfterFirst ? u"0.00%" : u"0%";
            else if (HasCurrency) F.Format = CurrencyFormat(Settings, DecimalAfterFirst);
            TXlsCellValue V;
            V.Value = Number;
            V.XF = AddFormat(F);
            SetCellValueX(aRow, aCol, V);
            return;
        } catch (const Exception&) {
            // Not written as a number: the text goes on as if it had not converted.
        }
    }
    const String Upper = UpperCase(T);
    if (Upper == SVeskFalse || Upper == SVeskTrue) {
        WriteWithFormat(aRow, aCol, Variant(Upper == SVeskTrue), Fm);
        return;
    }
    double Serial;
    String DateTimeFormat;
    bool HasTime = false, HasDate = false;
    if (TryTextToDateTime(T, Serial, DateTimeFormat, &Settings, TimeFormat, DateFormat, HasTime, HasDate)) {
        TVeskFormat F = Fm ? *Fm : GetFormatList(GetCellFormat(aRow, aCol));
        F.Format = DateTimeFormat;
        TXlsCellValue V;
        V.Value = Serial;
        V.XF = AddFormat(F);
        SetCellValueX(aRow, aCol, V);
        return;
    }
    WriteWithFormat(aRow, aCol, Variant(Text), Fm);
}
