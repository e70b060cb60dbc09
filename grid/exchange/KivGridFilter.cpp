// Filtering: the row test over the filter collection, filters applied and removed in stacked
// levels of the hidden-row store, and the narrowing filter that follows typing.
#include <cmath>
#include <cstdlib>
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/Strings.h"

namespace {
String AsciiUpper(String S) {
    for (Char& C : S)
        if (C >= u'a' && C <= u'z') C = Char(C - 32);
    return S;
}

// Quotes paired, parentheses (outside quotes) balanced: anything else is refused before use.
bool ConditionParses(const String& C) {
    bool Quoted = false;
    int Depth = 0;
    for (Char Ch : C) {
        if (Ch == u'"') Quoted = !Quoted;
        else if (!Quoted && Ch == u'(') ++Depth;
        else if (!Quoted && Ch == u')' && --Depth < 0) return false;
    }
    return !Quoted && Depth == 0;
}
// The typed text inside a narrowing condition: the enclosing quotes and stars taken off.
String TypedTextOf(String C) {
    if (C.size() >= 2 && C.front() == u'"' && C.back() == u'"') C = C.substr(1, C.size() - 2);
    if (C.size() >= 2 && C.front() == u'*' && C.back() == u'*') C = C.substr(1, C.size() - 2);
    return C;
}
// A cell text that is a plain number: an optional minus, digits, and a decimal point with digits.
bool PlainNumber(const String& S, double& Value) {
    if (S.empty() || S.size() > 40) return false;
    char Buf[48];
    size_t n = 0, i = 0;
    if (S[0] == u'-') Buf[n++] = '-', ++i;
    size_t Digits = 0, Point = 0, After = 0;
    for (; i < S.size(); ++i) {
        const Char C = S[i];
        if (C >= u'0' && C <= u'9') (Point ? ++After : ++Digits);
        else if (C == u'.' && !Point && Digits > 0) Point = i;
        else return false;
        Buf[n++] = char(C);
    }
    if (Digits == 0 || (Point && After == 0)) return false;
    Buf[n] = 0;
    Value = std::strtod(Buf, nullptr);
    return true;
}
}  // namespace

// A condition made only of number comparisons (">", ">=", "<", "<=" and a plain number) joined
// by the and and or operators, read once. For a cell holding a plain number it gives what the
// condition language gives (such a cell is no date, so both compare as numbers, and a failed
// comparison never matches as a pattern); other conditions and cells go the general way.
struct TKivStringGrid::TFilterPlan {
    struct TTerm {
        Char Joint;   // the operator before the term; 0 for the first
        bool Greater, OrEqual;
        double Value;
    };
    std::vector<std::vector<TTerm>> Items;   // per filter item; empty: the general way

    static std::vector<TTerm> Compile(const String& Condition) {
        std::vector<TTerm> Terms;
        if (LocaleDecimalSeparator() != u'.') return Terms;
        String C = RemoveSpacesOutsideQuotes(Trim(Condition));
        if (!C.empty() && C[0] == u'=') C.erase(0, 1);
        for (Char Ch : C)
            if (Ch == u'"' || Ch == u'(' || Ch == u')' || Ch == u'!' || Ch == u'*' || Ch == u'?') return Terms;
        Char Joint = 0;
        size_t From = 0;
        for (;;) {
            size_t To = From;
            while (To < C.size() && C[To] != u'&' && C[To] != u'|' && C[To] != u'^' && C[To] != u';') ++To;
            const String T = C.substr(From, To - From);
            TTerm Term{Joint, false, false, 0};
            if (T.empty() || (T[0] != u'>' && T[0] != u'<')) return {};
            Term.Greater = T[0] == u'>';
            Term.OrEqual = T.size() > 1 && T[1] == u'=';
            if (!PlainNumber(T.substr(Term.OrEqual ? 2 : 1), Term.Value)) return {};
            Terms.push_back(Term);
            if (To >= C.size()) break;
            Joint = C[To];
            From = To + 1;
        }
        return Terms;
    }

    static bool Match(const std::vector<TTerm>& Terms, double V) {
        bool Result = true;
        for (const TTerm& T : Terms) {
            const int Cmp = V < T.Value ? -1 : (V > T.Value ? 1 : 0);
            const bool R = T.Greater ? (T.OrEqual ? Cmp >= 0 : Cmp > 0) : (T.OrEqual ? Cmp <= 0 : Cmp < 0);
            Result = T.Joint == u'&' ? R && Result : (T.Joint == 0 ? R : R || Result);
        }
        return Result;
    }
};

TFilter* TKivStringGrid::Filter() {
    if (!FFilter) {
        FFilter = std::make_unique<TFilter>(this);
        FFilter->OnColumnRemoved = [this](int Col) {
            if (Col >= 0 && Col < ColCount() && RowCount() > 0) InvalidateCell(Col, 0);
        };
    }
    return FFilter.get();
}

String TKivStringGrid::FilterText(const TFilterData* Item, int ARow) {
    const int Col = Item->Column;
    switch (Item->Data) {
    case fcNormal: return TStringGrid::Cells(Col, ARow);
    case fcStripHTML: return StripMarkup(GetCellEx(Col, ARow));
    case fcRow: {
        String S;
        for (int c = 0; c < ColCount(); ++c) {
            if (c > 0) S += u"\r\n";
            S += GetCellEx(c, ARow);
        }
        return S;
    }
    case fcCalculated:
    case fcVirtual:
    default: return GetCellEx(Col, ARow);
    }
}

bool TKivStringGrid::MatchFilter(int ARow) {
    bool Result = true;
    TFilter* F = Filter();
    for (int i = 0; i < F->Count(); ++i) {
        const TFilterData* Item = F->Items(i);
        if (Item->Operation > foOR) continue;
        String S = Trim(FilterText(Item, ARow));
        if (S.find(u"|\\") != String::npos) S = DecodeWideCellText(S);
        bool Match = false;
        try {
            if (Item->Data == fcRow) {
                Match = AsciiUpper(S).find(AsciiUpper(Item->Condition)) != String::npos;
            } else {
                if (!Item->Prefix.empty() && S.starts_with(Item->Prefix)) S.erase(0, Item->Prefix.size());
                if (!Item->Suffix.empty()) {
                    const size_t P = S.find(Item->Suffix);
                    if (P != String::npos && P + Item->Suffix.size() == S.size()) S.erase(P);
                }
                if (Item->Condition.empty())
                    Match = true;
                else if (Item->TypedText)
                    Match = AnsiUpperCase(S).find(AnsiUpperCase(TypedTextOf(Item->Condition))) != String::npos;
                else if (Item->Method == fmLiteral)
                    Match = S == Item->Condition;
                else if (double V = 0; FFilterPlan && size_t(i) < FFilterPlan->Items.size() &&
                                       !FFilterPlan->Items[size_t(i)].empty() && PlainNumber(S, V))
                    Match = TFilterPlan::Match(FFilterPlan->Items[size_t(i)], V);
                else
                    Match = MatchFilterExpression(Item->Condition, S, Item->CaseSensitive);
            }
        } catch (const Exception&) {
            Match = false;   // a condition that fails to evaluate passes nothing
        }
        switch (Item->Operation) {
        case foSHORT:
            Result = Match;
            if (!Match) i = F->Count();
            break;
        case foNONE: Result = Match; break;
        case foAND: Result = Result && Match; break;
        case foXOR: Result = Result != Match; break;
        case foOR: Result = Result || Match; break;
        }
    }
    if (OnCustomFilter) OnCustomFilter(this, ARow, Result);
    return Result;
}

void TKivStringGrid::FilterRow(int ARow) {
    if (ARow < FixedRows() || ARow >= RowCount() || MatchFilter(ARow)) return;
    HideRow(DisplToRealRow(ARow));
}

void TKivStringGrid::CheckFilterConditions() {
    TFilter* F = Filter();
    for (int i = 0; i < F->Count(); ++i) {
        const TFilterData* Item = F->Items(i);
        if (Item->Method == fmExpression && Item->Data != fcRow && !Item->TypedText && !ConditionParses(Item->Condition))
            throw EKivGridError(u"Invalid filter condition: " + Item->Condition);
    }
}

void TKivStringGrid::ApplyFilter() {
    CheckFilterConditions();
    TFilterPlan Plan;
    for (int i = 0; i < Filter()->Count(); ++i) {
        const TFilterData* Item = Filter()->Items(i);
        const bool Expression = Item->Method == fmExpression && Item->Data != fcRow && !Item->TypedText;
        Plan.Items.push_back(Expression ? TFilterPlan::Compile(Item->Condition) : std::vector<TFilterPlan::TTerm>{});
    }
    FFilterPlan = &Plan;
    struct TPlanEnd {
        const TFilterPlan*& P;
        ~TPlanEnd() { P = nullptr; }
    } End{FFilterPlan};
    FFilterFixedRows = FixedRows();
    const int First = FixedRows(), Last = RowCount() - FFixedFooters - 1;
    const int Total = Last - First + 1;
    TIntList Failing(0, 0);
    int Progress = 0;
    for (int r = First; r <= Last; ++r) {
        const bool Skip = FilterNormalCellsOnly && HasNodes() && (IsNode(r) || IsSummary(r));
        if (!Skip && !MatchFilter(r)) Failing.Insert(Failing.Count(), r);
        if (OnFilterProgress && Total > 0) {
            Progress = int(std::nearbyint(double(r - First + 1) / Total * 100.0));
            OnFilterProgress(this, int16_t(Progress));
        }
    }
    // A level that hides nothing is a level too, so that removing levels peels them in order.
    HideRowList(&Failing);
    FFilterLevels.emplace_back();
    if (OnFilterProgress) OnFilterProgress(this, int16_t(Progress));
}

void TKivStringGrid::PeelFilterLevel() {
    if (FFilterLevels.empty()) return;
    FFilterLevels.pop_back();
    UnHideRowList();
    if (FFilterLevel > 0) --FFilterLevel;
}

bool TKivStringGrid::RemoveLastFilter() {
    if (FFilterLevels.empty()) return false;
    PeelFilterLevel();
    if (FFilterFixedRows > 0 && FFilterFixedRows < RowCount()) SetFixedRows(FFilterFixedRows);
    if (SelectionHidden()) UnHideSelection();
    CalcFooter(-1);
    return FFilterLevels.size() > 1;
}

void TKivStringGrid::RemoveAllFilters() {
    if (FFilterLevels.empty()) {
        Filter()->Clear();
        return;
    }
    while (!FFilterLevels.empty()) RemoveLastFilter();
    FFilterActive = false;
}

void TKivStringGrid::SetFilterActive(bool Value) {
    if (Value != FFilterActive) {
        if (Value) {
            if (Row() >= RowCount() || Col() >= ColCount()) FocusCell(FixedCols(), FixedRows(), true);
            BeginUpdate();
            try {
                ApplyFilter();
            } catch (...) {
                EndUpdate();
                throw;
            }
            EndUpdate();
        } else {
            PeelFilterLevel();
            if (FFilterFixedRows > 0 && FFilterFixedRows < RowCount()) SetFixedRows(FFilterFixedRows);
            if (SelectionHidden()) UnHideSelection();
        }
        FFilterActive = Value;
        if (FixedRows() < RowCount()) SetTopRow(FixedRows());
    }
    CalcFooter(-1);
}

// The typed text is looked for as plain text: operator characters, blanks and "!" typed by the
// user do not change what the filter means.
void TKivStringGrid::ApplyNarrowItem(const String& ACondition, int AColumn) {
    TFilter* F = Filter();
    F->Clear();
    TFilterData* Item = F->Add();
    Item->CaseSensitive = false;
    if (AColumn == -1) {
        Item->Data = fcRow;
        Item->Condition = ACondition;
    } else {
        Item->Data = fcNormal;
        Item->Column = int16_t(AColumn);
        Item->Condition = ACondition.find(u' ') != String::npos ? u"\"*" + ACondition + u"*\"" : u"*" + ACondition + u"*";
        Item->TypedText = true;
    }
    ApplyFilter();
    FFilterLevels.back() = ACondition;
}

void TKivStringGrid::NarrowDown(const String& ACondition, int AColumn) {
    FFixedRowAlways = true;
    const String& Last = FLastFilter;
    const size_t N = FFilterLevels.size();
    // Backspace peels the last level only when the level under it was applied for the shorter
    // text; otherwise the shorter text is applied afresh.
    const bool LevelBelowIsShorter = N >= 2 && FFilterLevels[N - 1] == Last && FFilterLevels[N - 2] == ACondition;
    if (!ACondition.empty() && ACondition.size() == Last.size() + 1 && ACondition.starts_with(Last) && N > 0) {
        ApplyNarrowItem(ACondition, AColumn);
    } else if (!ACondition.empty() && ACondition.size() + 1 == Last.size() && Last.starts_with(ACondition) &&
               LevelBelowIsShorter) {
        RemoveLastFilter();
    } else {
        RemoveAllFilters();
        if (!ACondition.empty()) ApplyNarrowItem(ACondition, AColumn);
    }
    FLastFilter = ACondition;
    if (ACondition.empty()) UnHideRowsAll();
}
