// Outline nodes over hidden rows (contract hides a node's rows, expand shows them) and expand
// cells that switch a row between two heights.
#include "grid/core/KivGrid.h"
#include "host/rtl/Format.h"
#include "host/rtl/Strings.h"

namespace {
TCellGraphic* NodeOf(TKivStringGrid* G, int Row) {
    if (Row < 0 || Row >= G->RowCount()) return nullptr;
    TCellGraphic* CG = G->GetCellGraphic(0, Row);
    return CG && CG->CellType == ctNode ? CG : nullptr;
}

// An expand cell read from a stream carries no state: it counts as collapsed.
bool StateOf(const Variant& V) {
    try {
        return V.AsBoolean();
    } catch (const Exception&) {
        return false;
    }
}
}  // namespace

void TKivStringGrid::AddNode(int ARow, int Span) {
    const int d = RealToDisplRow(ARow);
    if (d < 0 || d >= RowCount()) return;
    TCellGraphic* G = CreateCellGraphic(0, d);
    G->CellType = ctNode;
    G->CellIndex = Span;
    G->CellBoolean = false;
    G->CellErrFrom = 0;
    G->CellAngle = d;
    G->CellVar = Variant(-1);
    G->CellHAlign = haBeforeText;
    G->CellVAlign = vaCenter;
    for (int r = d; r < d + Span && r < RowCount(); ++r) CellProperties(0, r)->NodeLevel += 1;
    if (FNumNodes == 0) InvalidateCol(0);
    ++FNumNodes;
    if (Col() == 0 && ColCount() > 1) SetCol(1);
}

void TKivStringGrid::AddSummaryRow(int ARow) {
    const int d = RealToDisplRow(ARow);
    if (d < 0 || d >= RowCount()) return;
    CreateCellGraphic(0, d)->CellType = ctSummary;
}

void TKivStringGrid::RemoveNode(int ARow) {
    ExpandNode(ARow);
    const int d = RealToDisplRow(ARow);
    TCellGraphic* G = NodeOf(this, d);
    if (!G) return;
    const int Span = G->CellIndex;
    for (int r = d; r < d + Span && r < RowCount(); ++r)
        if (TCellProperties* P = PropertiesAt(0, r)) P->NodeLevel = std::max(0, P->NodeLevel - 1);
    RemoveCellGraphicOfType(0, d, ctNode);
    FNumNodes = std::max(0, FNumNodes - 1);
}

void TKivStringGrid::RemoveAllNodes() {
    for (int r = 0; r < RowCount(); ++r)
        if (IsNode(r)) RemoveNode(DisplToRealRow(r));
    Invalidate();
}

bool TKivStringGrid::IsNode(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctNode; }
bool TKivStringGrid::IsSummary(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctSummary; }

bool TKivStringGrid::GetNodeState(int ARow) {
    TCellGraphic* G = NodeOf(this, ARow);
    return G && G->CellBoolean;
}

void TKivStringGrid::SetNodeState(int ARow, bool Value) {
    TCellGraphic* G = NodeOf(this, ARow);
    if (!G || G->CellBoolean == Value) return;
    if (Value) ContractNode(DisplToRealRow(ARow));
    else ExpandNode(DisplToRealRow(ARow));
}

int TKivStringGrid::GetNodeLevel(int ARow) {
    if (!NodeOf(this, ARow)) return -1;
    const TCellProperties* P = PropertiesAt(0, ARow);
    return P ? P->NodeLevel : -1;
}

int TKivStringGrid::GetNodeSpan(int ARow) {
    TCellGraphic* G = NodeOf(this, ARow);
    return G ? G->CellIndex : -1;
}

void TKivStringGrid::SetNodeSpan(int ARow, int Span) {
    if (TCellGraphic* G = NodeOf(this, ARow)) G->CellIndex = Span;
}

void TKivStringGrid::UpdateNodeSpan(int ARow, int Delta) {
    if (TCellGraphic* G = NodeOf(this, ARow)) G->CellIndex += Delta;
}

int TKivStringGrid::GetSubNodeCount(int ARow) {
    TCellGraphic* G = NodeOf(this, ARow);
    return G ? G->CellErrFrom : 0;
}

void TKivStringGrid::UpdateSubNodeCount(int ARow, int Delta) {
    if (TCellGraphic* G = NodeOf(this, ARow)) G->CellErrFrom += Delta;
}

int TKivStringGrid::GetNodeSpanType(int ARow) {
    if (IsNode(ARow)) return 0;
    if (ARow >= RowCount() - FFixedFooters - 1) return 1;
    const TCellProperties* Next = PropertiesAt(0, ARow + 1);
    if (!Next) return 1;
    const TCellProperties* This = PropertiesAt(0, ARow);
    const int Level = This ? This->NodeLevel : 0;
    return Next->NodeLevel < Level ? 1 : 2;
}

namespace {
// The end (exclusive) of a node's rows on the display: its span, or up to the next node.
int NodeEnd(TKivStringGrid* G, int d, int Span) {
    if (Span > 0) return d + Span;
    int e = d + 1;
    while (e < G->RowCount() && !G->IsNode(e)) ++e;
    return e;
}
}  // namespace

void TKivStringGrid::ExpandNode(int ARow) {
    if (FCellNode->ExpandOne)
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (IsNode(r) && !GetNodeState(r) && r != RealToDisplRow(ARow)) ContractNode(RealRowIndex(r));
    const int d = RealToDisplRow(ARow);
    TCellGraphic* G = NodeOf(this, d);
    if (!G || !G->CellBoolean) return;
    G->CellBoolean = false;
    // The rows hidden between the node row and the next visible row come back.
    const int RealNode = DisplToRealRow(d);
    const int NextVisible = d + 1 < RowCount() ? DisplToRealRow(d + 1) : RealNode + 1 + NumHiddenRows();
    const bool Disjunct = FMouseActions->DisjunctRowSelect;
    FMouseActions->DisjunctRowSelect = false;
    const bool Update = FControlList->Count() == 0;
    if (Update) BeginUpdate();
    try {
        if (NextVisible - 1 >= RealNode + 1) UnHideRows(RealNode + 1, NextVisible - 1);
    } catch (...) {
        FMouseActions->DisjunctRowSelect = Disjunct;
        if (Update) EndUpdate();
        throw;
    }
    FMouseActions->DisjunctRowSelect = Disjunct;
    if (Update) EndUpdate();
    CalcFooter(-1);
}

void TKivStringGrid::ContractNode(int ARow) {
    HideInplaceEdit();
    FForceSel = true;
    const int d = RealToDisplRow(ARow);
    TCellGraphic* G = NodeOf(this, d);
    if (!G || G->CellBoolean) {
        FForceSel = false;
        return;
    }
    G->CellBoolean = true;
    int e = NodeEnd(this, d, G->CellIndex);
    e = std::min(e, RowCount());
    int i = d + 1, s = i;
    while (i < e) {
        TCellGraphic* Inner = NodeOf(this, i);
        if (Inner && Inner->CellBoolean) {
            // Its children are stored already and come back with the outer node's rows.
            Inner->CellBoolean = false;
            if (TControl* C = CellControls(1, i + 1)) C->SetVisible(false);
            HideRows(DisplToRealRow(s), DisplToRealRow(i));
            e = e - Inner->CellIndex - (i - s);
            e = std::min(e, RowCount());
            i = s;
        } else {
            ++i;
        }
    }
    if (i - 1 >= s) HideRows(DisplToRealRow(s), DisplToRealRow(i - 1));
    FForceSel = false;
    CalcFooter(-1);
}

void TKivStringGrid::ExpandAll() {
    BeginUpdate();
    for (int r = FixedRows(); r < AllRowCount() && r < RowCount(); ++r)
        if (IsNode(r)) ExpandNode(r);
    EndUpdate();
    CalcFooter(-1);
}

void TKivStringGrid::ContractAll() {
    BeginUpdate();
    try {
        ExpandAll();
        TIntList L(0, 0);
        int r = FixedRows();
        while (r < RowCount()) {
            if (TCellGraphic* G = NodeOf(this, r)) {
                const int Span = std::max(1, G->CellIndex);
                for (int k = r + 1; k < r + Span && k < RowCount(); ++k) L.Add(k);
                G->CellBoolean = true;
                r += Span;
            } else {
                ++r;
            }
        }
        HideRowList(&L);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    CellControlsUpdate(false);
    CalcFooter(-1);
}

int TKivStringGrid::GetParentRow(int ARow) {
    if (!HasNodes()) return -1;
    int L = 65535, Answer = -1;
    if (IsNode(ARow)) {
        L = GetNodeLevel(ARow);
        Answer = ARow;
    }
    int s = 0;
    for (int k = ARow; k >= FixedRows(); --k) {
        if (!IsNode(k) || GetNodeLevel(k) >= L) continue;
        const int Span = GetNodeSpan(k);
        if (GetNodeState(k)) s += Span - 1;
        if (k + Span - s > ARow) return k;
    }
    return Answer;
}

void TKivStringGrid::InsertChildRow(int ARow, int InsertAt) {
    const int d = DisplRowIndex(ARow);
    int p = GetParentRow(d);
    int Level = 1;
    if (p != -1) {
        UpdateNodeSpan(p, 1);
        UpdateSubNodeCount(p, 1);
        ExpandNode(RealRowIndex(p));
        Level = PropertiesAt(0, p) ? PropertiesAt(0, p)->NodeLevel : 1;
        int Compare = Level;
        int q = p;
        while (Compare > 1 && q >= FixedRows()) {
            const int Up = GetParentRow(q);
            if (Up == -1 || Up == q || GetNodeLevel(Up) >= Compare) break;
            q = Up;
            UpdateNodeSpan(q, 1);
            UpdateSubNodeCount(q, 1);
            ExpandNode(RealRowIndex(q));
            Compare = GetNodeLevel(q);
        }
    }
    const bool NodeRow = IsNode(d);
    if (NodeRow && InsertAt == 0) InsertAt = 1;
    InsertRows(d + InsertAt, 1, true);
    if (NodeRow && InsertAt == 1) {
        for (int c = 0; c < TotalColCount(); ++c) {
            TStringGrid::SetCells(c, d + 1, TStringGrid::Cells(c, d));
            TStringGrid::SetCells(c, d, String());
            if (c > 0) {
                TStringGrid::SetObjects(c, d + 1, TStringGrid::Objects(c, d));
                TStringGrid::SetObjects(c, d, nullptr);
            }
        }
    }
    if (p != -1) CellProperties(0, d + InsertAt)->NodeLevel = Level;
    const int RealP = p != -1 ? RealRowIndex(p) : -1;
    for (auto& I : FGridItems)
        if (I->Idx > RealP) ++I->Idx;
}

void TKivStringGrid::RemoveChildRow(int ARow) {
    const int d = DisplRowIndex(ARow);
    for (int i = 0; i < FControlList->Count(); ++i)
        if (FControlList->GetControl(i)->Y >= RealRowIndex(d)) --FControlList->GetControl(i)->Y;
    int p = GetParentRow(d);
    if (p != -1 && p != d) {
        const int L = GetNodeLevel(p);
        if (GetNodeSpan(p) > 1) {
            UpdateNodeSpan(p, -1);
            UpdateSubNodeCount(p, -1);
        }
        ExpandNode(RealRowIndex(p));
        while (GetNodeLevel(p) > 1) {
            const int Up = GetParentRow(p);
            if (Up == -1 || Up == p || GetNodeLevel(Up) >= L) break;
            p = Up;
            if (GetNodeSpan(p) > 1) {
                UpdateNodeSpan(p, -1);
                UpdateSubNodeCount(p, -1);
            }
            ExpandNode(RealRowIndex(p));
        }
    }
    DeleteRowRange(d, 1);
    FMaxRowCount = std::max(RowCount(), FMaxRowCount - 1);
}

void TKivStringGrid::InsertNormalRow(int ARow) {
    InsertRows(DisplRowIndex(ARow), 1, true);
    for (auto& I : FGridItems)
        if (I->Idx > ARow) ++I->Idx;
}

void TKivStringGrid::RemoveNormalRow(int ARow) {
    RemoveRows(ARow, 1);
}

bool TKivStringGrid::IsOnNodeGlyph(int ARow, int X) {
    if (!FMouseActions->PreciseNodeClick) return true;
    const int l = GetNodeLevel(ARow), n = FCellNode->NodeIndent;
    int w = 4, o = 4;
    switch (FCellNode->NodeType) {
        case cn3D: w = 6; o = 0; break;
        case cnGlyph:
            if (!FCellNode->ExpandGlyph()->Empty()) {
                w = FCellNode->ExpandGlyph()->Width() / 2;
                o = 2;
            } else {
                w = o = 0;
            }
            break;
        case cnLeaf: w = 8; o = 2; break;
        default: break;
    }
    return (l - 1) * n + o < X && X < l * n + w;
}

int TKivStringGrid::GetNodeIndent(int ARow) {
    if (!HasNodes() || ARow < 0) return 0;
    const TCellProperties* P = PropertiesAt(0, ARow);
    return P ? P->NodeLevel * FCellNode->NodeIndent : 0;
}

void TKivStringGrid::GetDisplText(int ACol, int ARow, String& Value) {
    TBaseGrid::GetDisplText(ACol, ARow, Value);
    LinkURLInText(Value);
    if (ACol != 1 || !FGrouping->ShowGroupCount || !HasNodes()) return;
    TCellGraphic* G = NodeOf(this, ARow);
    if (!G) return;
    const int Count = G->CellIndex - G->CellErrFrom - 1;
    if (!FGrouping->GroupCountFormat.empty()) Value += Format(FGrouping->GroupCountFormat, {Count});
    else Value += u" (" + IntToStr(Count) + u")";
}

// ---- expand cells

void TKivStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctExpand;
    G->CellAngle = ExpandedHeight;
    G->CellIndex = RowHeights(ARow);
    G->CellVar = Variant(false);
}

bool TKivStringGrid::ToggleExpand(int ACol, int ARow) {
    const TGridCoord B = FindBaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(B.X, B.Y);
    if (!G || G->CellType != ctExpand) return false;
    const bool State = !StateOf(G->CellVar);
    G->CellVar = Variant(State);
    return State;
}

bool TKivStringGrid::GetExpandState(int ACol, int ARow) {
    const TGridCoord B = FindBaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(B.X, B.Y);
    return G && G->CellType == ctExpand && StateOf(G->CellVar);
}

int TKivStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded) {
    const TGridCoord B = FindBaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(B.X, B.Y);
    if (!G || G->CellType != ctExpand) return DefaultRowHeight();
    return Expanded ? G->CellAngle : G->CellIndex;
}

TRect TKivStringGrid::GetExpandGlyphRect(int ACol, int ARow) {
    if (!HasExpand(ACol, ARow)) return TRect{};
    const TRect R = CellRect(ACol, ARow);
    return TRect{R.Right - 13, R.Top + 2, R.Right - 2, R.Top + 13};
}
