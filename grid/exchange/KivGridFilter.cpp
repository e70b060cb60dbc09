// Filtering: the row test over the filter collection, filters applied and removed in stacked
// levels of the hidden-row store, and the narrowing filter that follows typing.
#include <cmath>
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
}  // namespace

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
    const int Before = FFilterLevel;
    HideRowList(&Failing);
    // A level that hid nothing still counts, so that removing levels peels them in order.
    FFilterLevels.push_back(FFilterLevel != Before);
    if (OnFilterProgress) OnFilterProgress(this, int16_t(Progress));
}

void TKivStringGrid::PeelFilterLevel() {
    if (FFilterLevels.empty()) return;
    const bool HadRows = FFilterLevels.back();
    FFilterLevels.pop_back();
    if (HadRows) UnHideRowList();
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
}

void TKivStringGrid::NarrowDown(const String& ACondition, int AColumn) {
    FFixedRowAlways = true;
    const String& Last = FLastFilter;
    if (!ACondition.empty() && ACondition.size() == Last.size() + 1 && ACondition.starts_with(Last) &&
        !FFilterLevels.empty()) {
        ApplyNarrowItem(ACondition, AColumn);
    } else if (!ACondition.empty() && ACondition.size() + 1 == Last.size() && Last.starts_with(ACondition)) {
        RemoveLastFilter();
    } else {
        RemoveAllFilters();
        if (!ACondition.empty()) ApplyNarrowItem(ACondition, AColumn);
    }
    FLastFilter = ACondition;
    if (ACondition.empty()) UnHideRowsAll();
}
