// Find and replace: one engine walks a range of cells in row or column order, forwards or
// backwards, and tests each cell's text against the search text.
#include <algorithm>
#include "drawing/KivUtil.h"
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "host/rtl/Strings.h"

namespace {
// Every occurrence of Find in S replaced by Repl, from left to right; each replacement is
// skipped over, so a replacement holding the search text is never searched again.
String ReplaceAllIn(const String& S, const String& Find, const String& Repl, bool MatchCase) {
    if (Find.empty()) return S;
    const String Hay = MatchCase ? S : AnsiUpperCase(S);
    const String Needle = MatchCase ? Find : AnsiUpperCase(Find);
    if (Hay.size() != S.size()) return S;   // a case mapping that changes lengths: left alone
    String R;
    size_t From = 0;
    for (;;) {
        const size_t P = Hay.find(Needle, From);
        if (P == String::npos) break;
        R.append(S, From, P - From);
        R += Repl;
        From = P + Needle.size();
    }
    R.append(S, From, String::npos);
    return R;
}
}  // namespace

bool TKivStringGrid::MatchCellText(int X, int Y, const String& Sought, TFindParameters P) {
    if (Sought.empty()) return false;   // an empty search text finds nothing
    if (!P.Contains(fnIncludeHiddenColumns)) X = DisplToRealCol(X);
    String S;
    if (FFindWide) S = GetWideCells(X, Y);   // the wide text as it is: no tags taken out, no hidden rows
    else S = P.Contains(fnIncludeHiddenRows) ? AllCells(X, Y) : GetCellEx(X, Y);
    if (!P.Contains(fnMatchCase)) S = AnsiUpperCase(S);
    if (P.Contains(fnIgnoreHTMLTags) && !FFindWide) S = StripMarkup(S);
    if (Sought == u"\"\"") return S.empty();
    if (P.Contains(fnMatchRegular)) {
        try {
            return MatchFilterExpression(Sought, S, P.Contains(fnMatchCase));
        } catch (const Exception&) {
            return false;
        }
    }
    const size_t Pos = S.find(Sought);
    if (Pos == String::npos) return false;
    if (P.Contains(fnMatchStart) && Pos != 0) return false;
    if (P.Contains(fnMatchFull) && S != Sought) return false;
    return true;
}

TPoint TKivStringGrid::FindCell(TPoint StartCell, const String& s, TFindParameters P) {
    TPoint Result{-1, -1};
    FFindParams = P;
    FFindBusy = true;
    SearchCache = P.Contains(fnMatchCase) ? s : AnsiUpperCase(s);
    if (ColCount() == 0 || ColCount() == FixedCols() || RowCount() == 0 ||
        RowCount() + NumHiddenRows() == FixedRows())
        return Result;
    int MinCol, MaxCol, MinRow, MaxRow;
    if (P.Contains(fnIncludeFixed)) {
        MinCol = 0, MaxCol = ColCount() - 1, MinRow = 0, MaxRow = RowCount() - 1;
    } else {
        MinCol = FixedCols(), MaxCol = ColCount() - 1 - FFixedRightCols;
        MinRow = FixedRows(), MaxRow = RowCount() - 1 - FFixedFooters;
    }
    if (P.Contains(fnSelectedCells)) {
        const TGridRect Sel = Selection();
        MinCol = Sel.Left, MaxCol = Sel.Right, MinRow = Sel.Top, MaxRow = Sel.Bottom;
    }
    if (P.Contains(fnIncludeHiddenColumns)) MaxCol += NumHiddenColumns();
    if (P.Contains(fnIncludeHiddenRows)) MaxRow += NumHiddenRows();
    const bool Back = P.Contains(fnBackward);
    const bool RowOrder = P.Contains(fnDirectionLeftRight);
    int X = StartCell.X, Y = StartCell.Y;
    if (X == -1 && Y == -1) {
        X = Back ? MaxCol : MinCol;
        Y = Back ? MaxRow : MinRow;
    } else if (!Back) {
        if (RowOrder) {
            if (X <= MaxCol) ++X;
            else if (Y <= MaxRow) ++Y;
            else X = MinCol, Y = MinRow;
        } else {
            if (Y <= MaxRow) ++Y;
            else if (X <= MaxCol) ++X;
            else X = MinCol, Y = MinRow;
        }
    } else {
        if (RowOrder) {
            if (X >= MinCol) --X;
            else if (Y >= MinRow) --Y;
            else X = MaxCol, Y = MaxRow;
        } else {
            if (Y >= MinRow) --Y;
            else if (X >= MinCol) --X;
            else X = MaxCol, Y = MaxRow;
        }
    }
    if (P.Contains(fnFindInCurrentRow)) Y = MinRow = MaxRow = Row();
    if (P.Contains(fnFindInPresetRow)) Y = MinRow = MaxRow = FindRow;
    if (P.Contains(fnFindInCurrentCol)) X = MinCol = MaxCol = Col();
    if (P.Contains(fnFindInPresetCol)) X = MinCol = MaxCol = FindCol;
    const int Step = Back ? -1 : 1;
    bool Found = false;
    if (RowOrder) {
        while (!Found && Y >= MinRow && Y <= MaxRow) {
            while (X >= MinCol && X <= MaxCol) {
                ExportNotification(esExportNewRow, Y);
                if (!IsIgnoredColumn(X) && MatchCellText(X, Y, SearchCache, P)) {
                    Found = true;
                    break;
                }
                X += Step;
            }
            if (Found) break;
            X = P.Contains(fnFindInCurrentCol) ? Col() : (Back ? MaxCol : MinCol);
            Y += Step;
        }
    } else {
        while (!Found && X >= MinCol && X <= MaxCol) {
            while (Y >= MinRow && Y <= MaxRow) {
                ExportNotification(esExportNewRow, Y);
                if (MatchCellText(X, Y, SearchCache, P)) {
                    Found = true;
                    break;
                }
                Y += Step;
            }
            if (Found) break;
            Y = P.Contains(fnFindInCurrentRow) ? Row() : (Back ? MaxRow : MinRow);
            X += Step;
        }
    }
    if (!Found) {
        FFindBusy = false;
        return Result;
    }
    SearchCell = TPoint{X, Y};
    Result = SearchCell;
    if (P.Contains(fnAutoGoto)) {
        int R = Y;
        if (P.Contains(fnIncludeHiddenRows)) {
            if (IsHiddenRow(Y) && HasNodes()) {
                const int Parent = GetParentRow(RealToDisplRow(Y));
                if (Parent >= 0) ExpandNode(DisplToRealRow(Parent));
            }
            R = RealToDisplRow(Y);
        }
        if (R >= 0 && R < RowCount()) {
            SetRow(R);
            if (!FMouseActions->DisjunctRowSelect && X >= 0 && X < ColCount()) SetCol(X);
        }
    }
    return Result;
}

TPoint TKivStringGrid::Find(TPoint StartCell, const String& s, TFindParameters FindParams) {
    ExportNotification(esExportStart, -1);
    FFindWide = false;
    const TPoint R = FindCell(StartCell, s, FindParams);
    SearchCacheWide.clear();
    ExportNotification(R.X >= 0 ? esExportFail : esExportDone, -1);
    // A found row is kept away from the bottom edge (and the floating footer).
    if (R.X >= 0 && FindParams.Contains(fnAutoGoto)) {
        const int F = FFloatingFooter->Visible ? 2 : 0;
        if (TopRow() + VisibleRowCount() - F - 2 < Row() && VisibleRowCount() + FixedRows() + F < RowCount())
            SetTopRow(std::min(TopRow() + F + 1, RowCount() - 1));
    }
    return R;
}

// The same search over the cells' wide texts. With fnMatchRegular the wide texts themselves are
// matched against the condition.
TPoint TKivStringGrid::FindWide(TPoint StartCell, const WideString& s, TFindParameters FindParams) {
    ExportNotification(esExportStart, -1);
    FFindWide = true;
    TPoint R{-1, -1};
    try {
        R = FindCell(StartCell, s, FindParams);
    } catch (...) {
        FFindWide = false;
        throw;
    }
    FFindWide = false;
    SearchCacheWide = SearchCache;
    SearchCache.clear();
    ExportNotification(R.X >= 0 ? esExportFail : esExportDone, -1);
    return R;
}

TPoint TKivStringGrid::FindFirst(const String& s, TFindParameters FindParams) {
    SearchCell = Find(TPoint{-1, -1}, s, FindParams);
    return SearchCell;
}

TPoint TKivStringGrid::FindNext() {
    // The search text is kept prepared (upper-cased without fnMatchCase): preparing it again
    // changes nothing.
    SearchCell = Find(SearchCell, SearchCache, FFindParams);
    return SearchCell;
}

int TKivStringGrid::Replace(const String& OrigStr, const String& NewStr, TFindParameters FindParams) {
    if (OrigStr.empty()) return 0;
    FindParams.Exclude(fnAutoGoto);
    TPoint Start{-1, -1};
    int Count = 0;
    for (;;) {
        const TPoint R = Find(Start, OrigStr, FindParams);
        if (R.X < 0) break;
        const int X = FindParams.Contains(fnIncludeHiddenColumns) ? R.X : DisplToRealCol(R.X);
        const String Old = GetCellEx(X, R.Y);
        const String New = ReplaceAllIn(Old, OrigStr, NewStr, FindParams.Contains(fnMatchCase));
        if (New != Old) {
            SetCellEx(X, R.Y, New);
            if (FShowModified->Enabled)
                SetRowModified(FindParams.Contains(fnIncludeHiddenRows) ? R.Y : RealRowIndex(R.Y), true);
            ++Count;
        }
        Start = R;
    }
    return Count;
}
