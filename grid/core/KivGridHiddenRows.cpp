// Hiding and showing rows: ranges by real index, sets of display rows as filter levels, and
// bringing them back in their real order.
#include <algorithm>
#include "grid/core/KivGrid.h"

void TKivStringGrid::HideRows(int FromRow, int ToRow) {
    if (ToRow < FromRow) return;
    int p = 0;
    std::vector<int> Already;
    for (const auto& I : FGridItems) {
        if (I->Idx < FromRow) ++p;
        if (I->Idx >= FromRow && I->Idx <= ToRow) Already.push_back(I->Idx);
    }
    if (int(Already.size()) == ToRow - FromRow + 1) return;
    const int d = FromRow - p;
    int Hidden = 0;
    for (int i = FromRow; i <= ToRow; ++i) {
        if (std::find(Already.begin(), Already.end(), i) != Already.end()) continue;
        const int DisplayRow = d + Hidden;
        if (DisplayRow >= RowCount()) break;
        auto Item = std::make_unique<TGridItem>();
        Item->Items = TakeRowCells(DisplayRow);
        Item->Idx = i;
        Item->Height = RowHeights(DisplayRow);
        FGridItems.insert(FGridItems.begin() + p, std::move(Item));
        ++p;
        ++Hidden;
    }
    if (TControl* C = CellControls(1, d)) C->SetVisible(false);
    // The rows' cells now live in the store: take them out without freeing anything.
    for (int r = d; r < d + Hidden; ++r)
        for (int c = 0; c < TotalColCount(); ++c) TStringGrid::SetObjects(c, r, nullptr);
    DeleteRowBlock(d, Hidden, false);
    CellControlsUpdate(false);
}

void TKivStringGrid::HideRowsEx(int FromRow, int ToRow) {
    if (ToRow < FromRow) return;
    int Below = 0;
    for (const auto& I : FGridItems) {
        if (I->Idx == FromRow) return;
        if (I->Idx < FromRow) ++Below;
    }
    const int d = FromRow - Below;
    const int Count = std::min(ToRow - FromRow + 1, RowCount() - d);
    if (Count <= 0) return;
    for (int i = 0; i < Count; ++i) {
        auto Item = std::make_unique<TGridItem>();
        Item->Items = TakeRowCells(d + i);
        Item->Idx = FromRow + i;
        // Unlike the plain form, keep the row's height so that it comes back as it was.
        Item->Height = RowHeights(d + i);
        FGridItems.push_back(std::move(Item));
        for (int c = 0; c < TotalColCount(); ++c) TStringGrid::SetObjects(c, d + i, nullptr);
    }
    // Hiding removes no real row: every stored row keeps its real index across the removal.
    std::vector<int> Idx;
    for (const auto& I : FGridItems) Idx.push_back(I->Idx);
    RemoveRowsEx(d, Count);
    for (size_t i = 0; i < FGridItems.size() && i < Idx.size(); ++i) FGridItems[i]->Idx = Idx[i];
    CellControlsUpdate(false);
}

void TKivStringGrid::HideRowList(TIntList* RowList) {
    if (!RowList) return;
    const int Level = ++FFilterLevel;
    if (RowList->Count() == 0) return;
    const int N = RowCount();
    std::vector<int> Heights(static_cast<size_t>(N), 0);
    for (int r = 0; r < N; ++r) Heights[size_t(r)] = RowHeights(r);
    std::vector<char> Hide(static_cast<size_t>(N), 0);
    int Count = 0;
    for (int i = 0; i < RowList->Count(); ++i) {
        const int r = RowList->GetInteger(i);
        if (r < 0 || r >= N || Hide[size_t(r)]) continue;   // rows outside the grid or twice are skipped
        Hide[size_t(r)] = 1;
        auto Item = std::make_unique<TGridItem>();
        Item->Items = TakeRowCells(r);
        Item->Idx = r;
        Item->Height = Heights[size_t(r)];
        Item->Level = Level;
        FGridItems.push_back(std::move(Item));
        ++Count;
    }
    if (Count == 0) return;
    int w = 0;
    for (int r = 0; r < N; ++r) {
        if (Hide[size_t(r)]) continue;
        if (r != w) {
            CopyRow(r, w);
            SetRowHeights(w, Heights[size_t(r)]);
        }
        ++w;
    }
    // The positions past the new end held moved or stored cells: emptied without freeing.
    for (int r = w; r < N; ++r)
        for (int c = 0; c < TotalColCount(); ++c) {
            TStringGrid::SetObjects(c, r, nullptr);
            TStringGrid::SetCells(c, r, String());
        }
    BeginUpdate();
    const bool Visible = FFloatingFooter->Visible;
    FFloatingFooter->Visible = false;   // rows were compacted already: no footer move
    SetRowCount(std::max(1, N - Count));
    FFloatingFooter->Visible = Visible;
    EndUpdate();
    CellControlsUpdate(false);
}

void TKivStringGrid::UnHideRowList() {
    if (FFilterLevel <= 0) return;
    const int L = FFilterLevel;
    int n = 0;
    for (const auto& I : FGridItems)
        if (I->Level == L) ++n;
    if (n == 0) return;
    const int f = FFloatingFooter->Visible ? 2 : 1;
    if (Row() >= RowCount()) FocusCell(FixedCols(), FixedRows(), true);
    int s = RowCount() - f;
    const int OldCount = RowCount();
    // The floating footer's row stays the last row: its cells move to the new end.
    std::vector<std::pair<String, TObject*>> Footer;
    if (f == 2) {
        Footer = TakeRowCells(OldCount - 1);
        for (int c = 0; c < TotalColCount(); ++c) TStringGrid::SetObjects(c, OldCount - 1, nullptr);
    }
    BeginUpdate();
    const bool Visible = FFloatingFooter->Visible;
    FFloatingFooter->Visible = false;   // the footer row is moved here, not by the count setter
    SetRowCount(OldCount + n);
    FFloatingFooter->Visible = Visible;
    int k = int(FGridItems.size()) - 1;
    for (int t = RowCount() - f; t >= 0; --t) {
        while (k >= 0 && FGridItems[size_t(k)]->Level != L) --k;   // other levels and rows hidden otherwise stay
        if (k >= 0 && FGridItems[size_t(k)]->Idx == t) {
            PutRowCells(t, FGridItems[size_t(k)]->Items);
            SetRowHeights(t, FGridItems[size_t(k)]->Height);
            --k;
        } else if (t > s && s >= 0) {
            CopyRow(s, t);
            SetRowHeights(t, RowHeights(s));
            --s;
        }
    }
    if (f == 2) PutRowCells(RowCount() - 1, Footer);
    std::erase_if(FGridItems, [L](const std::unique_ptr<TGridItem>& I) { return I->Level == L; });
    EndUpdate();
    CellControlsUpdate(false);
}

void TKivStringGrid::UnHideRow(int RowIndex) { UnHideRows(RowIndex, RowIndex); }

void TKivStringGrid::UnHideRows(int FromRow, int ToRow) {
    const bool Modified = FShowModified->Enabled;
    FShowModified->Enabled = false;
    bool FirstHidden = false;
    for (const auto& I : FGridItems) FirstHidden = FirstHidden || I->Idx == FromRow;
    if (FirstHidden) {
        // The items of the range, in real order.
        std::vector<size_t> Range;
        for (size_t i = 0; i < FGridItems.size(); ++i)
            if (FGridItems[i]->Idx >= FromRow && FGridItems[i]->Idx <= ToRow) Range.push_back(i);
        std::sort(Range.begin(), Range.end(),
                  [&](size_t a, size_t b) { return FGridItems[a]->Idx < FGridItems[b]->Idx; });
        // Each comes back at the display position its real index gives, in ascending order,
        // so the rows restored before it are counted as visible.
        std::vector<TGridItem*> Done;
        for (size_t i : Range) {
            TGridItem* Item = FGridItems[i].get();
            int Below = 0;
            for (const auto& J : FGridItems)
                if (J->Idx < Item->Idx && std::find(Done.begin(), Done.end(), J.get()) == Done.end()) ++Below;
            const int d = Item->Idx - Below;
            InsertRowRange(d, 1, false);
            PutRowCells(d, Item->Items);
            SetRowHeights(d, Item->Height);
            Done.push_back(Item);
        }
        for (TGridItem* Item : Done) {
            for (size_t i = 0; i < FGridItems.size(); ++i)
                if (FGridItems[i].get() == Item) {
                    FGridItems.erase(FGridItems.begin() + long(i));
                    break;
                }
        }
        for (int i = 0; i < FControlList->Count(); ++i) {
            TControlItem* C = FControlList->GetControl(i);
            if (C->Y >= FromRow && C->Y <= ToRow && C->Control) C->Control->SetVisible(true);
        }
    }
    FShowModified->Enabled = Modified;
    CellControlsUpdate(false);
}

void TKivStringGrid::UnHideRowsAll() {
    while (!FGridItems.empty()) {
        const int First = FGridItems[0]->Idx;
        int Last = First;
        for (size_t i = 1; i < FGridItems.size() && FGridItems[i]->Idx == Last + 1; ++i) Last = FGridItems[i]->Idx;
        const size_t Before = FGridItems.size();
        UnHideRows(First, Last);
        if (FGridItems.size() == Before) FGridItems.erase(FGridItems.begin());   // never loop on a stuck item
    }
}
