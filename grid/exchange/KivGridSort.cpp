// Row sorting: comparison of two rows on a column by its sort style, the column and indexed
// sorts, the grouped sort inside expanded nodes and the undoing of every sort.
//
// The rows of a range are ordered as a list of row indexes by a stable merge sort and then put in
// their new places in one pass. Whatever the comparison returns (an event handler or a style
// resolved pair by pair need not give a consistent order), the result is a permutation of the
// rows: none is lost or doubled, and equal rows keep their order.
#include <algorithm>
#include <cstdlib>
#include <map>
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/FormatSettings.h"
#include "host/rtl/Strings.h"

namespace {
const char16_t* const SNoIndexes = u"No indexes specified for indexed sort";

int Sign(double a, double b) { return a > b ? 1 : (a < b ? -1 : 0); }

int Sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

String AsciiUpper(String S) {
    for (Char& C : S)
        if (C >= u'a' && C <= u'z') C = Char(C - 32);
    return S;
}

int Ordinal(const String& A, const String& B) { return Sign(A.compare(B)); }

bool IsNumber(const String& S) {
    const int K = NumberTextKind(S);
    return K == 0 || K == 1 || K == 5;
}

void DeleteFirst(String& S, const String& Part) {
    if (Part.empty()) return;
    const size_t P = S.find(Part);
    if (P != String::npos) S.erase(P, Part.size());
}

// The text as a number with "." as decimal point, after prefix, suffix and (for financial
// texts) thousands separators are taken out.
bool ReadSortNumber(String S, const String& Prefix, const String& Suffix, bool Financial, double& Value) {
    DeleteFirst(S, Prefix);
    DeleteFirst(S, Suffix);
    const TFormatSettings& FS = FormatSettings;
    if (Financial && FS.ThousandSeparator != 0) std::erase(S, FS.ThousandSeparator);
    if (FS.DecimalSeparator != u'.') {
        const size_t P = S.find(FS.DecimalSeparator);
        if (P != String::npos) S[P] = u'.';
    }
    std::string A;
    for (Char C : S) {
        if (C > 127) return false;
        A.push_back(char(C));
    }
    const size_t First = A.find_first_not_of(' ');
    if (First == std::string::npos) return false;
    char* End = nullptr;
    Value = std::strtod(A.c_str() + First, &End);
    while (End && *End == ' ') ++End;
    return End && *End == 0 && End != A.c_str() + First;
}

double ReadDate(const String& S, bool TimeOnly) {
    if (S.empty()) return 0;
    TDateTime D = 0;
    if (TimeOnly ? TryStrToTime(S, D) : TryStrToDateTime(S, D)) return double(D);
    return 0;
}

double ReadShortDate(const String& S, bool EU) {
    try {
        return double(EU ? ParseDMYDate(S) : ParseMDYDate(S));
    } catch (const Exception&) {
        return 0;
    }
}

bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }

// The separator found at a position that a date or time starts with (one to three characters
// before it), digits on both sides, and the other text holding the separator too.
bool SeparatorShape(const String& S1, const String& S2, Char Sep) {
    const size_t P0 = S1.find(Sep);
    if (P0 == String::npos) return false;
    const size_t p = P0 + 1;   // 1-based
    if (!(p > 1 && p < S1.size() && p < 4)) return false;
    return IsDigit(S1[P0 - 1]) && IsDigit(S1[P0 + 1]) && S2.find(Sep) != String::npos;
}
}  // namespace

// Settings of one sort run: the style, prefix and suffix of each column asked once, and the
// texts read once per cell.
struct TKivStringGrid::TSortRun {
    struct TColumnFormat {
        TSortStyle Style = ssAutomatic;
        String Prefix, Suffix;
    };
    std::map<int, TColumnFormat> Formats;
    std::map<int, std::pair<std::vector<String>, std::vector<bool>>> Texts;   // text, read
    int FirstRow = 0;
    int RowSpan = 0;
};

int TKivStringGrid::CompareTexts(TSortRun& Run, int ACol, int Row1, int Row2, TSortDirection Direction) {
    ++Compares;
    TSortSettings* SS = FSortSettings.get();
    auto FmtIt = Run.Formats.find(ACol);
    if (FmtIt == Run.Formats.end()) {
        TSortRun::TColumnFormat F;
        F.Style = SS->AutoFormat ? ssAutomatic : (SS->IgnoreCase ? ssAlphaNoCase : ssAlphabetic);
        if (OnGetFormat) OnGetFormat(this, ACol, F.Style, F.Prefix, F.Suffix);
        FmtIt = Run.Formats.emplace(ACol, F).first;
    }
    const TSortRun::TColumnFormat& Fmt = FmtIt->second;

    auto ReadNow = [&](int r) { return SS->SortOnVirtualCells ? GetCellEx(ACol, r) : TStringGrid::Cells(ACol, r); };
    String Out1, Out2;   // texts of rows outside the run's range
    auto Text = [&](int r, String& Out) -> const String& {
        const int i = r - Run.FirstRow;
        if (i < 0 || i >= Run.RowSpan) return Out = ReadNow(r);
        auto& [Col, Read] = Run.Texts[ACol];
        if (Col.empty()) {
            Col.resize(size_t(Run.RowSpan));
            Read.resize(size_t(Run.RowSpan), false);
        }
        if (!Read[size_t(i)]) {
            Col[size_t(i)] = ReadNow(r);
            Read[size_t(i)] = true;
        }
        return Col[size_t(i)];
    };
    const String& S1 = Text(Row1, Out1);
    const String& S2 = Text(Row2, Out2);

    TSortStyle Style = Fmt.Style;
    if (Style == ssAutomatic) {
        const TCellType T = GetCellType(ACol, Row1);
        if (T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox)
            Style = ssCheckBox;
        else if (IsNumber(S1))
            Style = ssNumeric;
        else {
            Style = SS->IgnoreCase ? ssAlphaNoCase : ssAlphabetic;
            const Char DateSep = FormatSettings.DateSeparator, TimeSep = FormatSettings.TimeSeparator;
            const size_t P0 = S1.find(DateSep);
            const size_t p = P0 == String::npos ? 0 : P0 + 1;
            if (p > 1 && p < S1.size() && p < 4) {
                if (SeparatorShape(S1, S2, DateSep))
                    Style = S1.find(TimeSep) != String::npos ? ssDateTime : ssDate;
            } else if (SeparatorShape(S1, S2, TimeSep)) {
                Style = ssTime;
            }
        }
    }
    if (Style == ssAlphaNumeric || Style == ssAlphaNumericNoCase) {
        if (IsNumber(S1) && IsNumber(S2))
            Style = ssNumeric;
        else
            Style = Style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase;
    }

    int Res = 0;
    switch (Style) {
    case ssAlphabetic:
    case ssAlphaCase:
    case ssAutomatic: Res = Ordinal(S1, S2); break;
    case ssAlphaNoCase: Res = Ordinal(AsciiUpper(S1), AsciiUpper(S2)); break;
    case ssHTML: Res = Ordinal(StripMarkup(S1), StripMarkup(S2)); break;
    case ssAnsiAlphaCase: Res = Sign(AnsiCompareStr(S1, S2)); break;
    case ssAnsiAlphaNoCase: Res = Sign(AnsiCompareText(S1, S2)); break;
    case ssNumeric:
    case ssFinancial: {
        double V1 = 0, V2 = 0;
        const bool Fin = Style == ssFinancial;
        const bool N1 = ReadSortNumber(S1, Fmt.Prefix, Fmt.Suffix, Fin, V1);
        const bool N2 = ReadSortNumber(S2, Fmt.Prefix, Fmt.Suffix, Fin, V2);
        if (!N1) V1 = 0;
        if (!N2) V2 = 0;
        Res = (N1 || N2) ? Sign(V1, V2) : 0;
        break;
    }
    case ssDate:
    case ssDateTime: Res = Sign(ReadDate(S1, false), ReadDate(S2, false)); break;
    case ssTime: Res = Sign(ReadDate(S1, true), ReadDate(S2, true)); break;
    case ssShortDateEU:
    case ssShortDateUS: {
        const bool EU = Style == ssShortDateEU;
        Res = Sign(ReadShortDate(S1, EU), ReadShortDate(S2, EU));
        break;
    }
    case ssCustom:
        if (OnCustomCompare) OnCustomCompare(this, S1, S2, Res);
        Res = Sign(Res);
        break;
    case ssRaw:
        if (OnRawCompare) OnRawCompare(this, ACol, Row1, Row2, Res);
        Res = Sign(Res);
        break;
    case ssImages: Res = Sign(GetCellImageKey(ACol, Row1) - GetCellImageKey(ACol, Row2)); break;
    case ssCheckBox: {
        bool B1 = false, B2 = false;
        GetCheckBoxState(ACol, DisplToRealRow(Row1), B1);
        GetCheckBoxState(ACol, DisplToRealRow(Row2), B2);
        Res = int(B1) - int(B2);
        break;
    }
    default: break;
    }

    if (SS->IgnoreBlanks && (S1.empty() != S2.empty())) {
        // The empty text goes to BlankPos in the final order whatever the direction.
        int Blank1 = SS->BlankPos == blLast ? 1 : -1;
        if (Direction == sdDescending) Blank1 = -Blank1;
        Res = S1.empty() ? Blank1 : -Blank1;
    }
    return Res;
}

int TKivStringGrid::CompareRows(int ACol, int Row1, TSortDirection Direction, int Row2) {
    TSortRun Run;
    return CompareTexts(Run, ACol, Row1, Row2, Direction);
}

bool TKivStringGrid::SortLine(int Col, int ARow1, int ARow2) {
    TSortRun Run;
    const int Dir = FSortSettings->Direction == sdDescending ? -1 : 1;
    for (;;) {
        const int Res = CompareTexts(Run, Col, ARow1, ARow2, FSortSettings->Direction);
        if (Res == Dir) {
            SortSwapRows(ARow1, ARow2);
            return true;
        }
        if (Res != 0 || Col >= ColCount() + NumHiddenColumns() - 1) return false;
        ++Col;
    }
}

void TKivStringGrid::InitSortXRef() {
    FSortRowXRef->Clear();
    for (int r = 0; r < RowCount(); ++r) FSortRowXRef->Insert(r, r);
}

void TKivStringGrid::SortSwapRows(int ARow1, int ARow2) {
    if (ARow1 != ARow2) MoveSortRows({ARow1, ARow2}, {ARow2, ARow1});
}

// Row From[i] goes to To[i] (both lists hold the same rows): cells and objects (whole rows, or
// only the sort column with SingleColumn), heights, disjunct selection flags and the reference
// order that undoing a sort returns to.
void TKivStringGrid::MoveSortRows(const std::vector<int>& From, const std::vector<int>& To) {
    const size_t N = From.size();
    const bool Single = FSortSettings->SingleColumn;
    const int SortCol = FSortSettings->Column;
    if (Single && SortCol < 0) return;
    std::vector<std::vector<std::pair<String, TObject*>>> Cells(N);
    std::vector<int> Heights(N), XRef(N);
    std::vector<bool> Sel(N);
    const bool HasXRef = FSortRowXRef->Count() == RowCount();
    for (size_t i = 0; i < N; ++i) {
        const int F = From[i];
        if (F == To[i]) continue;
        if (Single)
            Cells[i] = {{TStringGrid::Cells(SortCol, F), TStringGrid::Objects(SortCol, F)}};
        else
            Cells[i] = TakeRowCells(F);
        Heights[i] = RowHeights(F);
        XRef[i] = HasXRef ? FSortRowXRef->GetInteger(F) : F;
        Sel[i] = F < int(FRowSelect.size()) && FRowSelect[size_t(F)];
    }
    for (size_t i = 0; i < N; ++i) {
        const int T = To[i];
        if (From[i] == T) continue;
        ++Swaps;
        // The target's previous content was taken out above: overwrite it without freeing.
        if (Single) {
            TStringGrid::SetObjects(SortCol, T, Cells[i][0].second);
            TStringGrid::SetCells(SortCol, T, Cells[i][0].first);
            if (auto* P = dynamic_cast<TCellProperties*>(Cells[i][0].second)) P->OwnerRow = T;
            continue;
        }
        for (int c = 0; c < TotalColCount(); ++c) TStringGrid::SetObjects(c, T, nullptr);
        PutRowCells(T, Cells[i]);
        if (RowHeights(T) != Heights[i]) SetRowHeights(T, Heights[i]);
        if (HasXRef) FSortRowXRef->SetInteger(T, XRef[i]);
        if (T < int(FRowSelect.size())) FRowSelect[size_t(T)] = Sel[i];
    }
}

void TKivStringGrid::SortRowRange(int Left, int Right, const std::function<int(int, int)>& Compare) {
    if (Right <= Left) return;
    std::vector<int> Order, Places;
    for (int r = Left; r <= Right; ++r) Order.push_back(r);
    Places = Order;
    std::stable_sort(Order.begin(), Order.end(), [&](int a, int b) { return Compare(a, b) < 0; });
    MoveSortRows(Order, Places);
}

std::function<int(int, int)> TKivStringGrid::ColumnComparer(TSortRun& Run, int Col) {
    return [this, &Run, Col](int a, int b) {
        const TSortDirection Dir = FSortSettings->Direction;
        for (int c = Col; c < TotalColCount(); ++c) {
            int Res = IsIgnoredColumn(c) ? 0 : CompareTexts(Run, c, a, b, Dir);
            if (Res != 0) return Dir == sdDescending ? -Res : Res;
            if (!FSortSettings->Full || c > TotalColCount() - 2) break;
        }
        return 0;
    };
}

std::function<int(int, int)> TKivStringGrid::IndexComparer(TSortRun& Run) {
    return [this, &Run](int a, int b) {
        for (int i = 0; i < FSortIndexes->Count(); ++i) {
            const int c = FSortIndexes->GetSortColumns(i);
            const bool Asc = FSortIndexes->GetSortDirections(i);
            int Res = IsIgnoredColumn(c) ? 0 : CompareTexts(Run, c, a, b, Asc ? sdAscending : sdDescending);
            if (Res != 0) return Asc ? Res : -Res;
            if (!FSortSettings->Full) break;
        }
        return 0;
    };
}

void TKivStringGrid::QuickSort(int Col, int Left, int Right) {
    if (Left < 0 || Right >= RowCount() || Right <= Left) return;
    TSortRun Run;
    Run.FirstRow = Left;
    Run.RowSpan = Right - Left + 1;
    SortRowRange(Left, Right, ColumnComparer(Run, Col));
}

void TKivStringGrid::QuickSortIndexed(int Left, int Right) {
    if (Left < 0 || Right >= RowCount() || Right <= Left) return;
    TSortRun Run;
    Run.FirstRow = Left;
    Run.RowSpan = Right - Left + 1;
    SortRowRange(Left, Right, IndexComparer(Run));
}

// The steps every sort shares: the reference order, the update lock, column 0 kept in place for
// NormalCellsOnly, the focus row and the top row, all restored also when an event handler raises.
void TKivStringGrid::SortGuarded(const std::function<void()>& Work) {
    if (FSortRowXRef->Count() != RowCount()) InitSortXRef();
    const bool KeepCol0 = FSortSettings->NormalCellsOnly && FixedCols() > 0;
    std::vector<std::pair<String, TObject*>> Col0;
    if (KeepCol0)
        for (int r = 0; r < RowCount(); ++r) Col0.push_back({TStringGrid::Cells(0, r), TStringGrid::Objects(0, r)});
    const int OldTop = TopRow();
    const int OldRow = Row();
    BeginUpdate();
    auto Restore = [&] {
        if (KeepCol0)
            for (int r = 0; r < RowCount() && r < int(Col0.size()); ++r) {
                TStringGrid::SetObjects(0, r, Col0[size_t(r)].second);
                TStringGrid::SetCells(0, r, Col0[size_t(r)].first);
                if (auto* P = dynamic_cast<TCellProperties*>(Col0[size_t(r)].second)) P->OwnerRow = r;
            }
        if (OldTop < RowCount()) SetTopRow(OldTop);
        EndUpdate();
    };
    try {
        Work();
    } catch (...) {
        Restore();
        throw;
    }
    Restore();
    (void)OldRow;
}

void TKivStringGrid::QSort() {
    const int Col = FSortSettings->Column;
    if (Col < 0) return;
    FSortIndexes->Clear();
    const int OldRow = Row();
    SortGuarded([&] { QuickSort(Col, FixedRows(), RowCount() - FFixedFooters - 1); });
    if (OnRowChanged) OnRowChanged(this, OldRow, Row());
}

void TKivStringGrid::Sort(int Column, TSortDirection Direction) {
    FSortSettings->Column = Column;
    FSortSettings->Direction = Direction;
    QSort();
}

void TKivStringGrid::SortByColumn(int Col) {
    if (RowCount() <= 1) return;
    FSortSettings->Column = Col;
    QSort();
}

void TKivStringGrid::QSortIndexed() {
    if (FSortIndexes->Count() == 0) throw EKivGridError(SNoIndexes);
    SortGuarded([&] { QuickSortIndexed(FixedRows(), RowCount() - FFixedFooters - 1); });
}

// The child rows of every expanded node at the deepest node level are sorted among themselves.
void TKivStringGrid::SortGroups(bool Indexed) {
    const int Last = RowCount() - FFixedFooters - 1;
    int Deepest = -1;
    for (int r = FixedRows(); r <= Last; ++r)
        if (IsNode(r)) Deepest = std::max(Deepest, GetNodeLevel(r));
    if (Deepest < 0) return;
    for (int r = FixedRows(); r <= Last; ++r) {
        if (!IsNode(r) || GetNodeLevel(r) != Deepest || GetNodeState(r)) continue;
        const int Span = GetNodeSpan(r);
        if (Span <= 2) continue;
        const int To = std::min(Last, r + Span - 1);
        if (Indexed)
            QuickSortIndexed(r + 1, To);
        else
            QuickSort(FSortSettings->Column, r + 1, To);
    }
}

void TKivStringGrid::QSortGroup() {
    if (FSortSettings->Column < 0) return;
    SortGuarded([&] { SortGroups(false); });
}

void TKivStringGrid::QSortGroupIndexed() {
    if (FSortIndexes->Count() == 0) throw EKivGridError(SNoIndexes);
    SortGuarded([&] { SortGroups(true); });
}

// Every row goes back to the place it had when the reference order was last started.
void TKivStringGrid::QUnSort() {
    if (FSortRowXRef->Count() != RowCount()) return;
    SortGuarded([&] {
        std::vector<int> Order, Places;
        for (int r = 0; r < RowCount(); ++r) Order.push_back(r);
        Places = Order;
        const std::vector<int>& X = FSortRowXRef->Items();
        std::stable_sort(Order.begin(), Order.end(), [&](int a, int b) { return X[size_t(a)] < X[size_t(b)]; });
        MoveSortRows(Order, Places);
    });
}
