// Typed and indexed views of the cells: integers and floats with their errors, real
// coordinates that reach hidden rows, unsorted rows, stripped texts, form-control values in
// markup, the current cell, column widths by real index, zooming and headers.
#include <charconv>
#include <cmath>
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Format.h"
#include "host/rtl/Strings.h"

namespace {
const char16_t* const SNoInteger = u"Cell does not contain integer value";
const char16_t* const SNoFloat = u"Cell does not contain a float value";
const char16_t* const SColumnRange = u"Columns is not in valid range";
}  // namespace

namespace {
// The part of a text that Trim keeps.
void TrimBounds(const String& S, size_t& B, size_t& E) {
    B = 0;
    E = S.size();
    while (B < E && S[B] <= u' ') ++B;
    while (E > B && S[E - 1] <= u' ') --E;
}

// A plain number as typed setters write it: an optional minus, digits, and with Decimal (a
// character that is neither a digit, a minus nor the thousand separator) one separator between
// digits. Copied as ASCII with a point into Buf; false for any other text (and too long ones).
bool PlainNumberText(const String& S, size_t B, size_t E, Char Decimal, char* Buf, size_t BufSize, size_t& Len) {
    Len = 0;
    if (E - B >= BufSize) return false;
    size_t I = B;
    if (I < E && S[I] == u'-') Buf[Len++] = '-', ++I;
    bool Digits = false, Point = false, DigitsAfterPoint = false;
    for (; I < E; ++I) {
        const Char C = S[I];
        if (C >= u'0' && C <= u'9') {
            Buf[Len++] = char(C);
            Digits = true;
            if (Point) DigitsAfterPoint = true;
        } else if (Decimal && C == Decimal && Digits && !Point) {
            Buf[Len++] = '.';
            Point = true;
        } else {
            return false;
        }
    }
    return Digits && (!Point || DigitsAfterPoint);
}
}  // namespace

bool TKivStringGrid::ParseInt(const String& Text, int& Value) const {
    size_t B, E;
    TrimBounds(Text, B, E);
    if (B == E || (E - B == 1 && Text[B] == u'-')) {
        Value = 0;
        return true;
    }
    // Whole decimal integers only (no hexadecimal forms in a cell); out of range is no integer.
    size_t I = Text[B] == u'-' || Text[B] == u'+' ? B + 1 : B;
    if (I >= E) return false;
    char Buf[24];
    size_t Len = 0;
    if (Text[B] == u'-') Buf[Len++] = '-';
    for (size_t K = I; K < E; ++K) {
        if (Text[K] < u'0' || Text[K] > u'9') return false;
        if (Len < sizeof Buf) Buf[Len++] = char(Text[K]);
    }
    if (Len < sizeof Buf) {
        int V = 0;
        const auto R = std::from_chars(Buf, Buf + Len, V);
        if (R.ec != std::errc() || R.ptr != Buf + Len) return false;
        Value = V;
        return true;
    }
    return TryStrToInt(Text.substr(B, E - B), Value);   // a long run of digits, leading zeros perhaps
}

bool TKivStringGrid::ParseFloat(const String& Text, double& Value) const {
    size_t B, E;
    TrimBounds(Text, B, E);
    if (B == E || (E - B == 1 && Text[B] == u'-')) {
        Value = 0;
        return true;
    }
    // The common case without allocations: a plain number in the current decimal separator.
    const Char Decimal = FormatSettings.DecimalSeparator, Thousand = FormatSettings.ThousandSeparator;
    const bool DecimalUsable = Decimal != Thousand && Decimal != u'-' && !(Decimal >= u'0' && Decimal <= u'9');
    char Buf[64];
    size_t Len;
    if (PlainNumberText(Text, B, E, DecimalUsable ? Decimal : Char(0), Buf, sizeof Buf, Len)) {
        double V = 0;
        const auto R = std::from_chars(Buf, Buf + Len, V);
        if (R.ec == std::errc() && R.ptr == Buf + Len) {
            Value = V;
            return true;
        }
    }
    const String N = NormalizeNumberText(Text.substr(B, E - B));
    if (N.empty() || N == u"-" || N == u".") return false;
    static const TFormatSettings Machine = [] {
        TFormatSettings FS;
        FS.DecimalSeparator = u'.';
        FS.ThousandSeparator = u',';
        return FS;
    }();
    return TryStrToFloat(N, Value, Machine);
}

int TKivStringGrid::Ints(int c, int r) {
    int V;
    if (!ParseInt(StrippedCells(c, r), V)) throw EKivGridError(SNoInteger);
    return V;
}

void TKivStringGrid::SetInts(int c, int r, int Value) {
    SetCellEx(c, r, IntToStr(Value));
    if (FNumHidden > 0) RepaintCell(DisplColIndex(c), r);
}

int TKivStringGrid::AllInts(int c, int r) {
    int V;
    if (!ParseInt(AllCells(c, r), V)) throw EKivGridError(SNoInteger);
    return V;
}

void TKivStringGrid::SetAllInts(int c, int r, int Value) { SetAllCells(c, r, IntToStr(Value)); }

double TKivStringGrid::Floats(int c, int r) {
    double V;
    if (!ParseFloat(StrippedCells(c, r), V)) throw EKivGridError(SNoFloat);
    return V;
}

String TKivStringGrid::GetFloatFormat(int ACol, int ARow) {
    (void)ACol, (void)ARow;
    return FFloatFormat;
}

void TKivStringGrid::SetFloats(int c, int r, double Value) {
    // The format string is a setting: the checked formatter takes exactly one float argument.
    SetCellEx(c, r, Format(GetFloatFormat(c, r), {Value}));
}

double TKivStringGrid::AllFloats(int c, int r) {
    double V;
    if (!ParseFloat(AllCells(c, r), V)) throw EKivGridError(SNoFloat);
    return V;
}

void TKivStringGrid::SetAllFloats(int c, int r, double Value) { SetAllCells(c, r, Format(FFloatFormat, {Value})); }

// ---- real coordinates

namespace {
TGridItem* FindItem(const std::vector<std::unique_ptr<TGridItem>>& Items, int Idx) {
    for (const auto& I : Items)
        if (I->Idx == Idx) return I.get();
    return nullptr;
}
}  // namespace

String TKivStringGrid::AllCells(int c, int r) {
    if (c < 0 || r < 0) return String();
    if (TGridItem* I = FindItem(FGridItems, r)) {
        String S = c < int(I->Items.size()) ? I->Items[size_t(c)].first : String();
        GetDisplText(c, r, S);
        return S;
    }
    return Cells(c, RealToDisplRow(r));
}

void TKivStringGrid::SetAllCells(int c, int r, const String& Value) {
    if (c < 0 || r < 0) return;
    if (TGridItem* I = FindItem(FGridItems, r)) {
        if (c >= int(I->Items.size())) I->Items.resize(size_t(c) + 1);
        I->Items[size_t(c)].first = Value;
        return;
    }
    SetCellEx(c, RealToDisplRow(r), Value);
    if (DisplColIndex(c) != c) RepaintCell(DisplColIndex(c), RealToDisplRow(r));
}

String TKivStringGrid::AllGridCells(int c, int r) {
    if (c < 0 || r < 0) return String();
    if (TGridItem* I = FindItem(FGridItems, r)) return c < int(I->Items.size()) ? I->Items[size_t(c)].first : String();
    return GridCells(c, RealToDisplRow(r));
}

void TKivStringGrid::SetAllGridCells(int c, int r, const String& Value) {
    if (c < 0 || r < 0) return;
    if (TGridItem* I = FindItem(FGridItems, r)) {
        if (c >= int(I->Items.size())) throw EStringListError(u"List index out of bounds (%d)", {c});
        I->Items[size_t(c)].first = Value;
        return;
    }
    SetGridCells(c, RealToDisplRow(r), Value);
}

TObject* TKivStringGrid::AllObjects(int c, int r) {
    if (c < 0 || r < 0) return nullptr;
    if (TGridItem* I = FindItem(FGridItems, r)) {
        if (c >= int(I->Items.size())) return nullptr;
        TObject* O = I->Items[size_t(c)].second;
        if (auto* P = dynamic_cast<TCellProperties*>(O)) return reinterpret_cast<TObject*>(P->CellObject);
        return O;
    }
    return Objects(c, RealToDisplRow(r));
}

void TKivStringGrid::SetAllObjects(int c, int r, TObject* Value) {
    if (c < 0 || r < 0) return;
    if (TGridItem* I = FindItem(FGridItems, r)) {
        if (c >= int(I->Items.size())) I->Items.resize(size_t(c) + 1);
        if (auto* P = dynamic_cast<TCellProperties*>(I->Items[size_t(c)].second))
            P->CellObject = reinterpret_cast<uintptr_t>(Value);
        else
            I->Items[size_t(c)].second = Value;
        return;
    }
    SetObjects(c, RealToDisplRow(r), Value);
}

int TKivStringGrid::SortedRowIndex(int ARow) const {
    const int R = ARow >= 0 && ARow < FSortRowXRef->Count() ? FSortRowXRef->GetInteger(ARow) : ARow;
    return DisplToRealRow(R);
}

int TKivStringGrid::UnSortedRowIndex(int ARow) const {
    if (FSortRowXRef->Count() == 0) return ARow;
    const int I = FSortRowXRef->IndexOf(ARow);
    return I >= 0 ? I : FSortRowXRef->Count();
}

String TKivStringGrid::UnSortedCells(int c, int r) {
    const int R = FSortRowXRef->Count() >= r ? UnSortedRowIndex(r) : r;
    return Cells(c, R);
}

void TKivStringGrid::SetUnSortedCells(int c, int r, const String& Value) {
    const int R = FSortRowXRef->Count() >= r ? UnSortedRowIndex(r) : r;
    SetCellEx(c, R, Value);
}

String TKivStringGrid::StrippedCells(int c, int r) {
    String S = Cells(c, r);
    // Text without a tag is its own stripped form.
    return S.find(u'<') == String::npos ? S : StripMarkup(S);
}

int TKivStringGrid::LinesInCell(int c, int r) { return TextLineCount(Cells(c, r), true); }

String TKivStringGrid::ControlValues(int c, int r, const String& ID) {
    String V;
    return GetControlValue(Cells(c, r), ID, V) ? V : String();
}

void TKivStringGrid::SetControlValues(int c, int r, const String& ID, const String& Value) {
    String S = Cells(c, r);
    if (SetControlValue(S, ID, Value)) SetCellEx(c, r, S);
}

String TKivStringGrid::CurrentCell() {
    const TGridCoord B = FindBaseCell(RealCol(), Row());
    return GridCells(B.X, B.Y);
}

void TKivStringGrid::SetCurrentCell(const String& Value) {
    const TGridCoord B = FindBaseCell(RealCol(), Row());
    SetCellEx(B.X, B.Y, Value);
}

int TKivStringGrid::AllColWidths(int c) const {
    if (IsHiddenColumn(c)) return FAllColWidths[size_t(c)];
    return ColWidths(RealToDisplCol(c));
}

void TKivStringGrid::SetAllColWidths(int c, int Value) {
    if (c >= 0 && c <= MaxHiddenCols) FAllColWidths[size_t(c)] = int16_t(Value);
    if (!IsHiddenColumn(c)) SetColWidths(RealToDisplCol(c), Value);
}

int TKivStringGrid::PrintColWidth(int c) const {
    if (c < 0 || c >= 512) throw EKivGridError(SColumnRange);
    return FPrintColWidths[c];
}

int TKivStringGrid::PrintColOffset(int c) const {
    if (c < 0 || c >= 512) throw EKivGridError(SColumnRange);
    return FPrintColOffsets[c];
}

void TKivStringGrid::Zoom(int x) {
    const int z = FZoomFactor + x;
    if (z < -10 || z > 10) return;
    FZoomFactor = z;
    BeginUpdate();
    for (int c = 0; c < ColCount(); ++c)
        if (ColWidths(c) > 0 && ColWidths(c) + x > 0) SetColWidths(c, ColWidths(c) + x);
    for (int r = 0; r < RowCount(); ++r)
        if (RowHeights(r) > 0 && RowHeights(r) + x > 0) SetRowHeights(r, RowHeights(r) + x);
    EndUpdate();
}

// ---- headers

void TKivStringGrid::ShowColumnHeaders() {
    if (TBaseGrid::FixedRows() == 0) return;
    for (int i = 0; i < FColumnHeaders->Count() && i < TotalColCount(); ++i)
        SetCellEx(i, 0, EscapedNewlinesToCR(FColumnHeaders->Strings(i)));
}

void TKivStringGrid::ClearColumnHeaders() {
    for (int c = 0; c < ColCount(); ++c) SetCellEx(c, 0, String());
}

void TKivStringGrid::ShowRowHeaders() {
    if (TBaseGrid::FixedCols() == 0) return;
    for (int i = 0; i < FRowHeaders->Count() && i < RowCount(); ++i)
        SetCellEx(0, i, EscapedNewlinesToCR(FRowHeaders->Strings(i)));
}

void TKivStringGrid::ClearRowHeaders() {
    for (int r = 0; r < RowCount(); ++r) SetCellEx(0, r, String());
}

void TKivStringGrid::SetColumnHeaders(TStrings* Value) {
    auto Keep = FColumnHeaders->OnChange;
    FColumnHeaders->OnChange = nullptr;
    FColumnHeaders->Assign(Value);
    FColumnHeaders->OnChange = Keep;
    if (TBaseGrid::FixedRows() > 0) ClearColumnHeaders();
    ShowColumnHeaders();
}

void TKivStringGrid::SetRowHeaders(TStrings* Value) {
    auto Keep = FRowHeaders->OnChange;
    FRowHeaders->OnChange = nullptr;
    FRowHeaders->Assign(Value);
    FRowHeaders->OnChange = Keep;
    ShowRowHeaders();
}
