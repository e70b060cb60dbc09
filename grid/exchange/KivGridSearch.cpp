// The search bar's handlers: find as the user types, find next and previous, highlight every
// occurrence and close the bar. The options come from the search footer's settings and the
// bar's own highlight button and match-case box.
#include "grid/core/GridSearchPanel.h"
#include "grid/core/KivGrid.h"

namespace {
// The edit's colour; widening the edit by a pixel and back makes it repaint at once.
void SetEditColour(TRetEdit* E, TColor C) {
    E->SetColor(C);
    E->SetWidth(E->Width() + 1);
    E->SetWidth(E->Width() - 1);
}

// The options every search of the bar shares: highlighting ignores tags, the match-case box,
// the active column, the start of a cell and the column the footer names.
TFindParameters SharedOptions(TKivStringGrid* G, TSearchPanel* P, TFindParameters Start) {
    TSearchFooter* F = G->SearchFooter();
    TFindParameters R = Start;
    if (P->HiliteButton()->Down()) R.Include(fnIgnoreHTMLTags);
    if (P->MatchCase()->Checked()) R.Include(fnMatchCase);
    if (F->SearchActiveColumnOnly) R.Include(fnFindInCurrentCol);
    if (F->SearchMatchStart) R.Include(fnMatchStart);
    if (F->SearchColumn >= 0 && F->SearchColumn < G->ColCount()) {
        G->FindCol = F->SearchColumn;
        R.Include(fnFindInPresetCol);
    }
    return R;
}

bool OneColumn(TKivStringGrid* G) {
    const int C = G->SearchFooter()->SearchColumn;
    return C >= 0 && C < G->ColCount();
}
}  // namespace

void TKivStringGrid::SearchFooterEditChange(TObject*) {
    TSearchPanel* P = FSearchPanel;
    if (!P) return;
    TSearchFooter* F = FSearchFooter.get();
    const String Text = P->EditControl()->Text();
    bool DefaultSearch = true;
    if (OnSearchEditChange) OnSearchEditChange(this, Text, DefaultSearch);
    if (!DefaultSearch || !F->AutoSearch) return;
    TFindParameters Opts = SharedOptions(this, P, TFindParameters{fnAutoGoto});
    if (F->SearchFixedCells) Opts.Include(fnIncludeFixed);
    if (F->SearchHiddenRows) Opts.Include(fnIncludeHiddenRows);
    if (F->SearchDirection == sdLeftRight) Opts.Include(fnDirectionLeftRight);
    FFindParams = Opts;
    const bool Hilite = P->HiliteButton()->Down() || F->AlwaysHighLight;
    auto Unhighlight = [&] {
        if (OneColumn(this)) UnHilightInCol(false, F->SearchColumn);
        else UnHilightInGrid(false);
    };
    if (Hilite) Unhighlight();
    if (Text.empty()) {
        SetEditColour(P->EditControl(), clWindow);
        if (P->HiliteButton()->Down()) Unhighlight();
        return;
    }
    SearchCell = Find(TPoint{-1, -1}, Text, FFindParams);
    SearchFooterAction(Text, SearchCell.X, SearchCell.Y, saFindFirst);
    if (SearchCell.X < 0) {
        SetEditColour(P->EditControl(), clRed);
        return;
    }
    SetEditColour(P->EditControl(), clWindow);
    ScrollInView(SearchCell.X, SearchCell.Y);
    if (Hilite) {
        const bool DoCase = P->MatchCase()->Checked();
        if (OneColumn(this)) HilightInCol(false, DoCase, F->SearchColumn, Text);
        else HilightInGrid(false, DoCase, Text);
    }
}

namespace {
// Find next and previous: a changed text (without find-as-you-type) starts from the first cell.
void StepSearch(TKivStringGrid* G, TSearchPanel* P, bool Backward) {
    TSearchFooter* F = G->SearchFooter();
    const String Text = P->EditControl()->Text();
    if (!F->AutoSearch) {
        if (Text != F->LastSearch) G->SearchCell = TPoint{-1, -1};
        F->LastSearch = Text;
    }
    TFindParameters Start{fnAutoGoto};
    if (Backward) Start.Include(fnBackward);
    else if (F->SearchDirection == sdLeftRight) Start.Include(fnDirectionLeftRight);
    G->SearchCell = G->Find(G->SearchCell, Text, SharedOptions(G, P, Start));
    const bool Found = G->SearchCell.X >= 0;
    if (Found && !Backward) G->ScrollInView(G->SearchCell.X, G->SearchCell.Y);
    // Keep the found row clear of the floating footer.
    const int FooterRow = G->FloatingFooter()->Visible ? 1 : 0;
    if (G->TopRow() + G->VisibleRowCount() - FooterRow - 2 < G->Row() &&
        G->VisibleRowCount() + G->FixedRows() + FooterRow < G->RowCount())
        G->SetTopRow(G->TopRow() + 2);
    if (Found && Backward) G->ScrollInView(G->SearchCell.X, G->SearchCell.Y);
    G->SearchFooterAction(Text, G->SearchCell.X, G->SearchCell.Y, Backward ? saFindPrevious : saFindNext);
    P->Invalidate();
}
}  // namespace

void TKivStringGrid::SearchFooterFindNext(TObject*) {
    if (FSearchPanel) StepSearch(this, FSearchPanel, false);
}

void TKivStringGrid::SearchFooterFindPrevious(TObject*) {
    if (FSearchPanel) StepSearch(this, FSearchPanel, true);
}

void TKivStringGrid::SearchFooterHighlight(TObject*) {
    TSearchPanel* P = FSearchPanel;
    if (!P) return;
    TSearchFooter* F = FSearchFooter.get();
    if (P->HiliteButton()->Down()) {
        const String Text = P->EditControl()->Text();
        const bool DoCase = P->MatchCase()->Checked();
        if (OneColumn(this)) HilightInCol(false, DoCase, F->SearchColumn, Text);
        else HilightInGrid(false, DoCase, Text);
    } else {
        if (OneColumn(this)) UnHilightInCol(false, F->SearchColumn);
        else UnHilightInGrid(false);
    }
}

void TKivStringGrid::SearchFooterClose(TObject*) {
    if (OnSearchFooterClose) OnSearchFooterClose(this);
    FSearchFooter->SetVisible(false);
}
