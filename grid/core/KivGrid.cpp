// The grid component's life cycle: creation with its companions and per-row lists, loading,
// assignment, invalidation, integral height and destruction.
#include "grid/core/KivGrid.h"
#include "grid/core/GridFooterPanel.h"
#include "grid/core/GridOverlays.h"
#include "grid/core/GridUnit.h"
#include "grid/core/UndoRedo.h"

TKivStringGrid::TKivStringGrid(TComponent* AOwner)
    : TBaseGrid(AOwner),
      FVisibleCol(MaxHiddenCols + 1, true),
      FAllColWidths(MaxHiddenCols + 1, 0),
      FColumnHeaders(std::make_unique<TStringList>()),
      FRowHeaders(std::make_unique<TStringList>()),
      FCellFont(std::make_unique<TFont>()),
      FMouseActions(std::make_unique<TMouseActions>()),
      FNavigation(std::make_unique<TNavigation>()),
      FGrouping(std::make_unique<TGrouping>()),
      FSearchFooter(std::make_unique<TSearchFooter>()),
      FSyncGrid(std::make_unique<TSyncGrid>()),
      FCellNode(std::make_unique<TCellNode>(this)),
      FShowModified(std::make_unique<TShowModified>()),
      FControlLook(std::make_unique<TControlLook>(this)),
      FFloatingFooter(std::make_unique<TFloatingFooter>(this)),
      FSortSettings(std::make_unique<TSortSettings>(this)),
      FControlList(std::make_unique<TControlList>()),
      FCellGraphic(std::make_unique<TCellGraphic>()),
      FSortRowXRef(std::make_unique<TIntList>(0, 0)),
      FUnSortRowXRef(std::make_unique<TIntList>(0, 0)),
      FMergedColumns(std::make_unique<TIntList>(0, 0)),
      FSelectedCells(std::make_unique<TIntList>(0, 0)),
      FSelectedRows(std::make_unique<TIntList>(0, 0)),
      FModifiedRows(std::make_unique<TIntList>(0, 0)),
      FEnabledRows(std::make_unique<TIntList>(0, 0)),
      FColumnOrder(std::make_unique<TIntList>(0, 0)),
      FIgnoreColumns(std::make_unique<TIntList>(0, 0)),
      FOrigColSizes(std::make_unique<TIntList>(-1, -1)),
      FSortIndexes(std::make_unique<TSortIndexList>(0, 0)) {
    FColumnHeaders->OnChange = [this](TObject*) { ShowColumnHeaders(); };
    FRowHeaders->OnChange = [this](TObject*) { ShowRowHeaders(); };
    FMergedColumns->OnChange = [this](TObject*, int, int) {
        // Every merged column is split, then the listed columns are merged again in order.
        for (int c = 0; c < TotalColCount(); ++c) SplitColumnCells(c);
        for (int i = 0; i < FMergedColumns->Count(); ++i) MergeColumnCells(FMergedColumns->GetInteger(i), i == 0);
    };
    FFloatingFooter->OnChange = [this](TObject*) {
        FHideLastRow = FFloatingFooter->Visible && FFloatingFooter->FooterStyle == fsFixedLastRow;
        FFixedFooters = FHideLastRow ? 1 : 0;   // gdata1: the footer row is a fixed footer
        UpdateFooterPanel();
        Invalidate();
    };
    FShowModified->OnChange = [this](TObject*) { InvalidateCol(0); };
    FMouseActions->OnInvalidate = [this](TObject*) { Invalidate(); };
    FMouseActions->OnIsDesigning = [this](TObject*, bool& D) { D = ComponentState().Contains(csDesigning); };
    InitCompanions();
    InitOleDragDrop();
    KivGridUnit::InitGridUnit();
    SetRowCount(10);
    SetBounds(Left(), Top(), 400, 250);
    SetDefaultRowHeight(22);
    FFixedRowHeight = 22;
    FFixedRowsMin = TBaseGrid::FixedRows();
    FFixedColsMin = TBaseGrid::FixedCols();
    InstallFormResize();
    // Platform facts: this host's common controls are the later, themed kind.
    FIsWinXP = FIsWin7 = IsWinXPOrLater();
    FIsComCtl6 = IsThemedComCtl6() || IsWinXPOrLater();
    FBorderColor = FIsWinXP ? TColor(0xB99D7F) : clGray;
    FScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    if (!ComponentState().Contains(csDesigning))
        for (int D = arrUp; D <= arrRight; ++D) FArrows[size_t(D)] = TArrowWindow::Init(this, TArrowDirection(D));
}

TKivStringGrid::~TKivStringGrid() {
    Destroying();
    if (FColumnSize->Save) {
        try {
            SaveColSizes();
        } catch (const Exception&) {
            // A store that cannot be written keeps the sizes it had.
        }
    }
    RemoveFormResize();
    if (HasNodes()) ExpandAll();
    UnHideColumnsAll();
    if (FHasCellProps) {
        const int Rows = NumHiddenRows() == 0 && !HasNodes() ? std::max(RowCount(), FMaxRowCount) : RowCount();
        const int Cols = std::max(TotalColCount(), FMaxColCount);
        FreeCellProperties(0, 0, Cols - 1, Rows - 1);
        FHasCellProps = false;
    }
    // Hidden rows keep their properties objects in the store.
    for (auto& Item : FGridItems)
        for (auto& Cell : Item->Items) delete dynamic_cast<TCellProperties*>(Cell.second);
    FGridItems.clear();
    // The window goes while the grid is whole: an editor or the search bar inside it that loses
    // the focus as it goes calls back into the grid.
    if (HandleAllocated()) DestroyWnd();
}

void TKivStringGrid::Loaded() {
    TBaseGrid::Loaded();
    FOldCursor = Cursor();
    ShowColumnHeaders();
    ShowRowHeaders();
    if (FLook == glQarn) {
        // The look's colours were skipped while loading: applied now.
        FLook = glCustom;
        SetLook(glQarn);
    }
    if (FAutoSizeEx) AutoSizeColumns(false, 4);
    LoadSavedColSizes();
    FFixedRowsMin = FixedRows();
    FFixedColsMin = FixedCols();
    MinRowHeight = DefaultRowHeight();
    MinColWidth = 10;
    FMaxRowCount = RowCount();
    FLoaded = true;
    if (Options().Contains(goAlwaysShowEditor)) {
        FNavigation->AlwaysEdit = true;
        TGridOptions O = Options();
        O.Exclude(goAlwaysShowEditor);
        SetOptions(O);
    }
    FSearchFooter->SetAutoThemeAdapt(FAutoThemeAdapt);
    ApplySearchFooter();
    UpdateScrollBarsAlways(false);
    if (FAutoThemeAdapt) FollowOfficeTheme();
    InitOrigColSizes();
    SetColumnOrder();
    if (FBalloon->Enable) BalloonInit();
    ApplyActiveStyleColors();
}

void TKivStringGrid::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TKivStringGrid*>(Source);
    if (!S) return;
    Font()->Assign(S->Font());
    SetActiveCellColor(S->ActiveCellColor);
    SetActiveCellColorTo(S->ActiveCellColorTo);
    SetActiveCellFont(S->ActiveCellFont());
    FActiveCellShow = S->FActiveCellShow;
    SetActiveRowShow(S->ActiveRowShow());
    SetAlign(S->Align());
    FFilterDropDown->Assign(S->FilterDropDown());
    AnchorHint = S->AnchorHint;
    AutoNumAlign = S->AutoNumAlign;
    SetAutoSizeEx(S->AutoSizeEx());
    SetAutoThemeAdapt(S->AutoThemeAdapt());
    AutoFilterUpdate = S->AutoFilterUpdate;
    const std::pair<TPersistent*, TPersistent*> Settings[] = {
        {MouseActions(), S->MouseActions()},         {Navigation(), S->Navigation()},
        {Grouping(), S->Grouping()},                 {SearchFooter(), S->SearchFooter()},
        {PrintSettings(), S->PrintSettings()},            {Filter(), S->Filter()},
        {HTMLSettings(), S->HTMLSettings()},              {Bands(), S->Bands()},
        {CellNode(), S->CellNode()},                 {SortSettings(), S->SortSettings()},
        {DragScrollOptions(), S->DragScrollOptions()},    {DragDropSettings(), S->DragDropSettings()},
        {ProgressAppearance(), S->ProgressAppearance()},  {ColumnSize(), S->ColumnSize()},
        {SyncGrid(), S->SyncGrid()},                 {FocusHelper(), S->FocusHelper()},
        {OfficeHint(), S->OfficeHint()},                  {FloatingFooter(), S->FloatingFooter()},
    };
    for (const auto& [Mine, Theirs] : Settings) Mine->Assign(Theirs);
    FFixedRowAlways = S->FFixedRowAlways;
    SetColCount(S->ColCount());
    SetRowCount(S->RowCount());
    SetFixedRows(S->FixedRows());
    SetFixedCols(S->FixedCols());
    SetDefaultColWidth(S->DefaultColWidth());
    SetDefaultRowHeight(S->DefaultRowHeight());
    SetFixedRowHeight(S->FixedRowHeight());
    SetFixedColWidth(S->FixedColWidth());
    InvalidEntryTitle = S->InvalidEntryTitle;
    InvalidEntryIcon = S->InvalidEntryIcon;
    InvalidEntryText = S->InvalidEntryText;
    SetOptions(S->Options());
    for (int c = 0; c < ColCount(); ++c) SetColWidths(c, S->ColWidths(c));
    SetColumnHeaders(S->ColumnHeaders());
    for (int r = 0; r < RowCount(); ++r) SetRowHeights(r, S->RowHeights(r));
    SetScrollProportional(S->ScrollProportional);
    ScrollSynch = S->ScrollSynch;
    ScrollHints = S->ScrollHints;
    SetScrollBarAlways(S->ScrollBarAlways());
    SetScrollBarsEx(S->ScrollBars());
    SetScrollColor(S->ScrollColor());
    SetScrollType(S->ScrollType());
    SetScrollWidth(S->ScrollWidth());
    AssignCells(S);
}

void TKivStringGrid::AssignCells(TPersistent* Source) {
    auto* S = dynamic_cast<TKivStringGrid*>(Source);
    if (!S) return;
    // The grid's own cell stream, written by one grid and read by this one in the same process.
    TMemoryStream M;
    S->SaveToBinStream(M);
    M.SetPosition(0);
    const bool Trusted = BinStreamTrusted;
    BinStreamTrusted = true;
    try {
        LoadFromBinStream(M);
    } catch (...) {
        BinStreamTrusted = Trusted;
        throw;
    }
    BinStreamTrusted = Trusted;
}

void TKivStringGrid::Invalidate() {
    if (IsDestroying()) return;
    if (FEditChange) {
        FEditChange = false;   // the next invalidation paints
        return;
    }
    TBaseGrid::Invalidate();
    // The floating footer is a window of its own: it shows the grid's state too.
    if (!ComponentState().Contains(csLoading) && FFooterPanel && FFloatingFooter->Visible) FFooterPanel->Invalidate();
}

void TKivStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (FIntegralHeight && FUpdateCount == 0 && DefaultRowHeight() > 0) {
        const int S = VisibleColCount() + TBaseGrid::FixedCols() < ColCount() ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        const int B = BorderStyle() == bsSingle ? 2 : 0;
        AHeight = ((AHeight - S - B) / DefaultRowHeight()) * DefaultRowHeight() + S + 2 * B;
    }
    TBaseGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TKivStringGrid::SetIntegralHeight(bool Value) {
    FIntegralHeight = Value;
    SetBounds(Left(), Top(), Width(), Height());
}
