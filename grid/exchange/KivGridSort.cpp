// Row sorting: comparison of two rows on a column by its sort style, the column and indexed
// sorts, the grouped sort inside expanded nodes and the undoing of every sort.
//
// The rows of a range are ordered as a list of row indexes by a stable merge sort and then put in
// their new places in one pass. Whatever the comparison returns (an event handler or a style
// resolved pair by pair need not give a consistent order), the result is a permutation of the
// rows: none is lost or doubled, and equal rows keep their order.
//
// A sort reads each cell once and keeps what it derives from it (the number, the date, the
// upper-cased or tag-free text) for the whole run. When a column's style orders its cells by
// such a key alone, the rows are sorted on the keys directly, the following columns being asked
// only to break ties.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include "drawing/KivUtil.h"
#include "grid/exchange/BoundedStableSort.h"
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
bool ReadSortNumber(const String& Text, const String& Prefix, const String& Suffix, bool Financial, double& Value) {
    const TFormatSettings& FS = FormatSettings;
    const bool Plain = Prefix.empty() && Suffix.empty() && !Financial;
    String Work;
    const String* S = &Text;
    if (!Plain || FS.DecimalSeparator != u'.') {
        Work = Text;
        DeleteFirst(Work, Prefix);
        DeleteFirst(Work, Suffix);
        if (Financial && FS.ThousandSeparator != 0) std::erase(Work, FS.ThousandSeparator);
        if (FS.DecimalSeparator != u'.') {
            const size_t P = Work.find(FS.DecimalSeparator);
            if (P != String::npos) Work[P] = u'.';
        }
        S = &Work;
    }
    char Small[64];
    std::string Large;
    char* A = Small;
    if (S->size() >= sizeof(Small)) {
        Large.resize(S->size() + 1);
        A = Large.data();
    }
    size_t n = 0;
    for (Char C : *S) {
        if (C > 127) return false;
        A[n++] = char(C);
    }
    A[n] = 0;
    size_t First = 0;
    while (First < n && A[First] == ' ') ++First;
    if (First == n) return false;
    char* End = nullptr;
    Value = std::strtod(A + First, &End);
    while (End && *End == ' ') ++End;
    return End && *End == 0 && End != A + First;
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

namespace {
// The sort column alone: row MinRow + i takes the cell of row Source[i].
void MoveSortColumn(TKivStringGrid& G, int Col, int MinRow, const std::vector<int>& Source) {
    const size_t Span = Source.size();
    std::vector<String> Texts(Span);
    std::vector<TObject*> Objects(Span);
    for (size_t r = 0; r < Span; ++r) {
        Texts[r] = G.TStringGrid::Cells(Col, MinRow + int(r));
        Objects[r] = G.TStringGrid::Objects(Col, MinRow + int(r));
    }
    for (size_t r = 0; r < Span; ++r) {
        const size_t k = size_t(Source[r] - MinRow);
        if (k == r) continue;
        const int T = MinRow + int(r);
        if (Objects[k] != Objects[r]) G.TStringGrid::SetObjects(Col, T, Objects[k]);
        if (Texts[k] != Texts[r]) G.TStringGrid::SetCells(Col, T, Texts[k]);
        if (auto* P = dynamic_cast<TCellProperties*>(Objects[k])) P->OwnerRow = T;
    }
}
}  // namespace

// Settings of one sort run: the style, prefix and suffix of each column asked once, and what
// each cell of the run's rows gives, read once.
struct TKivStringGrid::TSortRun {
    explicit TSortRun(TKivStringGrid* AGrid) : G(AGrid) {}
    TKivStringGrid* G;
    // What a cell derives: kept per kind, computed on first use.
    enum TKeyKind : uint8_t { kkNumber, kkDate, kkTime, kkShortEU, kkShortUS, kkCount };
    struct TColumn {
        bool Asked = false;
        TSortStyle Style = ssAutomatic;
        String Prefix, Suffix;
        std::vector<String> Text;
        std::vector<uint8_t> Read;
        std::vector<double> Key[kkCount];
        std::vector<uint8_t> KeyState[kkCount];   // 0 not yet, 1 read, 2 no value (counts as 0)
        std::vector<String> Upper, Stripped;
        std::vector<uint8_t> UpperRead, StrippedRead;
        std::vector<uint8_t> NumberText;            // 0 not yet, 1 a number, 2 not
    };
    std::vector<std::unique_ptr<TColumn>> Columns;
    int FirstRow = 0;
    int RowSpan = 0;

    TColumn& Column(int ACol) {
        if (ACol >= int(Columns.size())) Columns.resize(size_t(ACol) + 1);
        auto& C = Columns[size_t(ACol)];
        if (!C) C = std::make_unique<TColumn>();
        return *C;
    }
    // The row's place in the caches; -1 for rows outside the run.
    int Slot(int r) const {
        const int i = r - FirstRow;
        return i >= 0 && i < RowSpan ? i : -1;
    }
    template <class T>
    static void Ensure(std::vector<T>& V, int N) {
        if (V.empty()) V.resize(size_t(N));
    }
    // The column's style, prefix and suffix (asked once).
    TColumn& Format(int ACol);
    const String& Text(int ACol, int r, String& Out);
    // The cell's text straight from the grid (or its virtual text), not kept.
    String ReadCell(int ACol, int r) const {
        return G->FSortSettings->SortOnVirtualCells ? G->GetCellEx(ACol, r) : G->TStringGrid::Cells(ACol, r);
    }
    // The cell's value of a kind of key; Has false when the text gives none (the value is 0).
    double Key(int ACol, int r, int Kind, bool& Has);
    // The upper-cased (ASCII) or the tag-free text.
    const String& Derived(int ACol, int r, bool Stripped, String& Out);
    bool IsNumberAt(int ACol, int r);
};

TKivStringGrid::TSortRun::TColumn& TKivStringGrid::TSortRun::Format(int ACol) {
    TColumn& C = Column(ACol);
    if (!C.Asked) {
        const TSortSettings* SS = G->FSortSettings.get();
        C.Style = SS->AutoFormat ? ssAutomatic : (SS->IgnoreCase ? ssAlphaNoCase : ssAlphabetic);
        G->GetFormat(ACol, C.Style, C.Prefix, C.Suffix);
        C.Asked = true;
    }
    return C;
}

const String& TKivStringGrid::TSortRun::Text(int ACol, int r, String& Out) {
    auto ReadNow = [&] { return ReadCell(ACol, r); };
    const int i = Slot(r);
    if (i < 0) return Out = ReadNow();
    TColumn& C = Column(ACol);
    Ensure(C.Text, RowSpan);
    Ensure(C.Read, RowSpan);
    if (!C.Read[size_t(i)]) {
        C.Text[size_t(i)] = ReadNow();
        C.Read[size_t(i)] = 1;
    }
    return C.Text[size_t(i)];
}

namespace {
// The value a cell's text gives for a kind of key (0 for a text that gives none).
double KeyOfText(const String& S, int Kind, const String& Prefix, const String& Suffix, bool Financial, bool& Has) {
    double V = 0;
    switch (Kind) {
    case 0: Has = ReadSortNumber(S, Prefix, Suffix, Financial, V); break;
    case 1: V = ReadDate(S, false), Has = true; break;
    case 2: V = ReadDate(S, true), Has = true; break;
    case 3: V = ReadShortDate(S, true), Has = true; break;
    default: V = ReadShortDate(S, false), Has = true; break;
    }
    return Has ? V : 0;
}
}  // namespace

double TKivStringGrid::TSortRun::Key(int ACol, int r, int Kind, bool& Has) {
    TColumn& C = Format(ACol);
    const bool Financial = C.Style == ssFinancial;
    String Out;
    const int i = Slot(r);
    if (i < 0) return KeyOfText(Text(ACol, r, Out), Kind, C.Prefix, C.Suffix, Financial, Has);
    Ensure(C.Key[Kind], RowSpan);
    Ensure(C.KeyState[Kind], RowSpan);
    uint8_t& State = C.KeyState[Kind][size_t(i)];
    if (State == 0) {
        bool H = false;
        C.Key[Kind][size_t(i)] = KeyOfText(Text(ACol, r, Out), Kind, C.Prefix, C.Suffix, Financial, H);
        State = H ? 1 : 2;
    }
    Has = State == 1;
    return C.Key[Kind][size_t(i)];
}

// The upper-cased (ASCII) or tag-free text of a cell.
const String& TKivStringGrid::TSortRun::Derived(int ACol, int r, bool Stripped, String& Out) {
    const int i = Slot(r);
    String Tmp;
    if (i < 0) return Out = Stripped ? StripMarkup(Text(ACol, r, Tmp)) : AsciiUpper(Text(ACol, r, Tmp));
    TColumn& C = Column(ACol);
    std::vector<String>& V = Stripped ? C.Stripped : C.Upper;
    std::vector<uint8_t>& Read = Stripped ? C.StrippedRead : C.UpperRead;
    Ensure(V, RowSpan);
    Ensure(Read, RowSpan);
    if (!Read[size_t(i)]) {
        V[size_t(i)] = Stripped ? StripMarkup(Text(ACol, r, Tmp)) : AsciiUpper(Text(ACol, r, Tmp));
        Read[size_t(i)] = 1;
    }
    return V[size_t(i)];
}

bool TKivStringGrid::TSortRun::IsNumberAt(int ACol, int r) {
    String Out;
    const int i = Slot(r);
    if (i < 0) return IsNumber(Text(ACol, r, Out));
    TColumn& C = Column(ACol);
    Ensure(C.NumberText, RowSpan);
    uint8_t& State = C.NumberText[size_t(i)];
    if (State == 0) State = IsNumber(Text(ACol, r, Out)) ? 1 : 2;
    return State == 1;
}

int TKivStringGrid::CompareTexts(TSortRun& Run, int ACol, int Row1, int Row2, TSortDirection Direction) {
    ++Compares;
    TSortSettings* SS = FSortSettings.get();
    const TSortRun::TColumn& Fmt = Run.Format(ACol);
    String Out1, Out2;   // texts of rows outside the run's range
    const String& S1 = Run.Text(ACol, Row1, Out1);
    const String& S2 = Run.Text(ACol, Row2, Out2);

    TSortStyle Style = Fmt.Style;
    if (Style == ssAutomatic) {
        const TCellType T = GetCellType(ACol, Row1);
        if (T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox)
            Style = ssCheckBox;
        else if (Run.IsNumberAt(ACol, Row1))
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
        if (Run.IsNumberAt(ACol, Row1) && Run.IsNumberAt(ACol, Row2))
            Style = ssNumeric;
        else
            Style = Style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase;
    }

    auto Keys = [&](int Kind) {
        bool H1 = false, H2 = false;
        const double V1 = Run.Key(ACol, Row1, Kind, H1);
        const double V2 = Run.Key(ACol, Row2, Kind, H2);
        return (H1 || H2) ? Sign(V1, V2) : 0;
    };
    int Res = 0;
    switch (Style) {
    case ssAlphabetic:
    case ssAlphaCase:
    case ssAutomatic: Res = Ordinal(S1, S2); break;
    case ssAlphaNoCase:
    case ssHTML: {
        const bool Strip = Style == ssHTML;
        Res = Ordinal(Run.Derived(ACol, Row1, Strip, Out1), Run.Derived(ACol, Row2, Strip, Out2));
        break;
    }
    case ssAnsiAlphaCase: Res = Sign(AnsiCompareStr(S1, S2)); break;
    case ssAnsiAlphaNoCase: Res = Sign(AnsiCompareText(S1, S2)); break;
    case ssNumeric:
    case ssFinancial: Res = Keys(TSortRun::kkNumber); break;
    case ssDate:
    case ssDateTime: Res = Keys(TSortRun::kkDate); break;
    case ssTime: Res = Keys(TSortRun::kkTime); break;
    case ssShortDateEU: Res = Keys(TSortRun::kkShortEU); break;
    case ssShortDateUS: Res = Keys(TSortRun::kkShortUS); break;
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
    TSortRun Run(this);
    return CompareTexts(Run, ACol, Row1, Row2, Direction);
}

bool TKivStringGrid::SortLine(int Col, int ARow1, int ARow2) {
    TSortRun Run(this);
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
// order that undoing a sort returns to. Whole rows change places in the cell store without a
// cell being copied; a single column is read out and written back in row order, only where a
// cell changes. The grid never frees a cell's object, so overwriting drops nothing.
void TKivStringGrid::MoveSortRows(const std::vector<int>& From, const std::vector<int>& To) {
    const bool Single = FSortSettings->SingleColumn;
    const int SortCol = FSortSettings->Column;
    if (Single && SortCol < 0) return;
    int MinRow = INT_MAX, MaxRow = -1;
    for (size_t i = 0; i < From.size(); ++i)
        if (From[i] != To[i]) {
            MinRow = std::min(MinRow, From[i]);
            MaxRow = std::max(MaxRow, From[i]);
        }
    if (MaxRow < 0) return;
    const size_t Span = size_t(MaxRow - MinRow + 1);
    std::vector<int> Source(Span);   // by target row: the row whose content comes there
    for (size_t r = 0; r < Span; ++r) Source[r] = MinRow + int(r);
    for (size_t i = 0; i < From.size(); ++i)
        if (From[i] != To[i]) Source[size_t(To[i] - MinRow)] = From[i];
    for (size_t r = 0; r < Span; ++r)
        if (Source[r] != MinRow + int(r)) ++Swaps;

    if (Single) {
        MoveSortColumn(*this, SortCol, MinRow, Source);
        return;
    }
    auto Owner = [](int Row, TObject* O) {
        if (auto* P = dynamic_cast<TCellProperties*>(O)) P->OwnerRow = Row;
    };
    if (!PermuteRowCells(MinRow, Source, Owner)) throw EKivGridError(u"Sort produced an invalid row order");
    // Heights, the reference order and selection flags follow their rows.
    const bool HasXRef = FSortRowXRef->Count() == RowCount();
    std::vector<int> Heights(Span), XRef(HasXRef ? Span : 0);
    std::vector<uint8_t> Sel(Span);
    bool SameHeight = true;
    for (size_t r = 0; r < Span; ++r) {
        const int F = MinRow + int(r);
        Heights[r] = RowHeights(F);
        SameHeight = SameHeight && Heights[r] == Heights[0];
        if (HasXRef) XRef[r] = FSortRowXRef->GetInteger(F);
        Sel[r] = F < int(FRowSelect.size()) && FRowSelect[size_t(F)];
    }
    for (size_t r = 0; r < Span; ++r) {
        const int T = MinRow + int(r);
        const size_t k = size_t(Source[r] - MinRow);
        if (k == r) continue;
        if (!SameHeight && Heights[r] != Heights[k]) SetRowHeights(T, Heights[k]);
        if (HasXRef) FSortRowXRef->SetInteger(T, XRef[k]);
        if (T < int(FRowSelect.size())) FRowSelect[size_t(T)] = Sel[k] != 0;
    }
}

void TKivStringGrid::SortRowRange(int Left, int Right, const std::function<int(int, int)>& Compare) {
    if (Right <= Left) return;
    std::vector<int> Order, Places;
    for (int r = Left; r <= Right; ++r) Order.push_back(r);
    Places = Order;
    BoundedStableSort(Order, [&](int a, int b) { return Compare(a, b) < 0; });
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

// Column sorts whose style orders the cells by one value each (a text, an upper-cased or
// tag-free text, a number or a date) sort on those values read once. Numbers that do not read
// count as 0, as in the general comparison; a value that is not a number at all (NaN) counts as
// 0 too, so that the order stays consistent. False for the other styles.
bool TKivStringGrid::KeySortRows(TSortRun& Run, int Col, int Left, int Right) {
    if (IsIgnoredColumn(Col)) return false;
    const TSortRun::TColumn& C = Run.Format(Col);
    int Kind = -1;
    const std::vector<String>* Texts = nullptr;
    bool Upper = false, Strip = false;
    switch (C.Style) {
    case ssAlphabetic:
    case ssAlphaCase: Texts = &C.Text; break;
    case ssAlphaNoCase: Texts = &C.Upper, Upper = true; break;
    case ssHTML: Texts = &C.Stripped, Strip = true; break;
    case ssNumeric:
    case ssFinancial: Kind = TSortRun::kkNumber; break;
    case ssDate:
    case ssDateTime: Kind = TSortRun::kkDate; break;
    case ssTime: Kind = TSortRun::kkTime; break;
    case ssShortDateEU: Kind = TSortRun::kkShortEU; break;
    case ssShortDateUS: Kind = TSortRun::kkShortUS; break;
    default: return false;
    }
    const TSortSettings* SS = FSortSettings.get();
    if (Kind >= 0) {
        // Numbers and dates: each cell read once straight from the grid into a small record.
        const bool Financial = C.Style == ssFinancial;
        const size_t N = size_t(Right - Left + 1);
        struct TItem {
            double Number;
            int Row;
            int8_t Group;   // with IgnoreBlanks: empty cells before (-1) or after (1) the others
        };
        std::vector<TItem> Items(N);
        const int8_t Blank = SS->BlankPos == blLast ? 1 : -1;
        for (size_t i = 0; i < N; ++i) {
            TItem& It = Items[i];
            It.Row = Left + int(i);
            const String T = Run.ReadCell(Col, It.Row);
            It.Group = SS->IgnoreBlanks && T.empty() ? Blank : 0;
            bool Has = false;
            const double V = KeyOfText(T, Kind, C.Prefix, C.Suffix, Financial, Has);
            It.Number = V == V ? V : 0;   // NaN counts as 0, keeping the order consistent
        }
        const bool Desc = SS->Direction == sdDescending;
        const bool Tie = SS->Full && Col <= TotalColCount() - 2;
        long long Count = 0;
        auto Less = [&](const TItem& a, const TItem& b) {
            ++Count;
            if (a.Group != b.Group) return a.Group < b.Group;   // blanks: no direction
            return Desc ? b.Number < a.Number : a.Number < b.Number;
        };
        if (Tie)
            BoundedStableSort(Items, [&](const TItem& a, const TItem& b) {
                if (Less(a, b)) return true;
                if (Less(b, a)) return false;
                for (int c = Col + 1;; ++c) {
                    const int Res = IsIgnoredColumn(c) ? 0 : CompareTexts(Run, c, a.Row, b.Row, SS->Direction);
                    if (Res != 0) return (Desc ? -Res : Res) < 0;
                    if (c > TotalColCount() - 2) return false;
                }
            });
        else
            BoundedStableSort(Items, Less);
        Compares += int(std::min<long long>(Count, INT_MAX - Compares));
        std::vector<int> Order(N), Places(N);
        for (size_t i = 0; i < N; ++i) {
            Order[i] = Items[i].Row;
            Places[i] = Left + int(i);
        }
        MoveSortRows(Order, Places);
        return true;
    }
    const int N = Right - Left + 1;
    // With IgnoreBlanks empty cells form a group before or after the others, in any direction.
    std::vector<int8_t> Group(static_cast<size_t>(N), 0);
    std::vector<double> Num;
    if (Kind >= 0) Num.resize(size_t(N));
    String Out;
    for (int i = 0; i < N; ++i) {
        const int r = Left + i;
        if (SS->IgnoreBlanks && Run.Text(Col, r, Out).empty()) Group[size_t(i)] = SS->BlankPos == blLast ? 1 : -1;
        if (Kind >= 0) {
            bool Has = false;
            const double V = Run.Key(Col, r, Kind, Has);
            Num[size_t(i)] = V == V ? V : 0;
        } else if (Upper || Strip) {
            Run.Derived(Col, r, Strip, Out);
        } else {
            Run.Text(Col, r, Out);
        }
    }
    const bool Desc = SS->Direction == sdDescending;
    const bool Tie = SS->Full && Col <= TotalColCount() - 2;
    auto TieBreak = [&](int a, int b) {
        for (int c = Col + 1;; ++c) {
            const int Res = IsIgnoredColumn(c) ? 0 : CompareTexts(Run, c, a, b, SS->Direction);
            if (Res != 0) return Desc ? -Res : Res;
            if (c > TotalColCount() - 2) return 0;
        }
    };
    // The rows are sorted as small records holding their key, so that comparing touches nothing
    // else: a number, or the first four characters of a text packed into one integer (a text
    // shorter than four is padded with 0, which keeps the ordinal order), the rest of the text
    // compared only when those agree.
    struct TItem {
        double Number;
        uint64_t Prefix;
        const String* Text;
        int Row;
        int8_t Group;
    };
    std::vector<TItem> Items(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) {
        TItem& It = Items[size_t(i)];
        It.Row = Left + i;
        It.Group = Group[size_t(i)];
        if (Kind >= 0) {
            It.Number = Num[size_t(i)];
            continue;
        }
        It.Text = &(*Texts)[size_t(i)];
        uint64_t P = 0;
        for (size_t k = 0; k < 4; ++k) P = (P << 16) | (k < It.Text->size() ? uint64_t((*It.Text)[k]) : 0);
        It.Prefix = P;
    }
    auto Order3 = [&](const TItem& a, const TItem& b) {
        ++Compares;
        if (a.Group != b.Group) return a.Group < b.Group ? -2 : 2;   // blanks: no direction
        int Res;
        if (Kind >= 0) Res = a.Number < b.Number ? -1 : (a.Number > b.Number ? 1 : 0);
        else if (a.Prefix != b.Prefix) Res = a.Prefix < b.Prefix ? -1 : 1;
        else Res = a.Text->size() <= 4 && b.Text->size() <= 4 ? int(a.Text->size()) - int(b.Text->size())
                                                                : a.Text->compare(*b.Text);
        return Desc ? -Res : Res;
    };
    if (Tie)
        BoundedStableSort(Items, [&](const TItem& a, const TItem& b) {
            const int Res = Order3(a, b);
            if (Res != 0) return Res < 0;
            return TieBreak(a.Row, b.Row) < 0;
        });
    else
        BoundedStableSort(Items, [&](const TItem& a, const TItem& b) { return Order3(a, b) < 0; });
    std::vector<int> Order(static_cast<size_t>(N)), Places(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) {
        Order[size_t(i)] = Items[size_t(i)].Row;
        Places[size_t(i)] = Left + i;
    }
    MoveSortRows(Order, Places);
    return true;
}

void TKivStringGrid::QuickSort(int Col, int Left, int Right) {
    if (Left < 0 || Right >= RowCount() || Right <= Left) return;
    TSortRun Run(this);
    Run.FirstRow = Left;
    Run.RowSpan = Right - Left + 1;
    if (!KeySortRows(Run, Col, Left, Right)) SortRowRange(Left, Right, ColumnComparer(Run, Col));
}

void TKivStringGrid::QuickSortIndexed(int Left, int Right) {
    if (Left < 0 || Right >= RowCount() || Right <= Left) return;
    TSortRun Run(this);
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
    CalcFooter(-1);   // footer values may follow the row order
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
        BoundedStableSort(Order, [&](int a, int b) { return X[size_t(a)] < X[size_t(b)]; });
        MoveSortRows(Order, Places);
    });
}
