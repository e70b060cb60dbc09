// Floating footer and sort settings.
#include "grid/exchange/ExchangeSettings.h"
#include "grid/core/KivGrid.h"

void TFloatingFooter::SetVisible(bool Value) {
    if (Visible == Value) return;
    Visible = Value;
    Changed();
}

void TFloatingFooter::SetColor(TColor Value) {
    Color = Value;
    Changed();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value) {
    FooterStyle = Value;
    Changed();
}

void TFloatingFooter::SetBorderColor(TColor Value) {
    if (BorderColor == Value) return;
    BorderColor = Value;
    Changed();
}

void TFloatingFooter::SetHeight(int Value) {
    Height = Value;
    Changed();
}

void TFloatingFooter::SetColumn(int Value) {
    Column = Value;
    Changed();
}

void TFloatingFooter::SetCustomTemplate(const String& Value) {
    CustomTemplate = Value;
    Changed();
}

void TFloatingFooter::SetShowHint(bool Value) {
    ShowHint = Value;
    Changed();
}

TColumnCalcType TFloatingFooter::ColumnCalc(int Col) const {
    if (!FGrid || FGrid->RowCount() == 0) return acNONE;
    const TCellProperties* P = FGrid->PropertiesAt(Col, FGrid->RowCount() - 1);
    return P ? P->CalcType : acNONE;
}

void TFloatingFooter::SetColumnCalc(int Col, TColumnCalcType Value) {
    if (!FGrid || FGrid->RowCount() == 0 || Col < 0 || Col >= FGrid->AllColCount()) return;
    FGrid->CellProperties(Col, FGrid->RowCount() - 1)->CalcType = Value;
    FGrid->UpdateFooterColumn(Col);
}

void TFloatingFooter::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TFloatingFooter*>(Source);
    if (!S) return TPersistent::Assign(Source);
    FooterStyle = S->FooterStyle;
    CalculateHiddenRows = S->CalculateHiddenRows;
    EnableCalculation = S->EnableCalculation;
    Color = S->Color;
    Column = S->Column;
    CustomTemplate = S->CustomTemplate;
    ShowHint = S->ShowHint;
    SetVisible(S->Visible);
    Changed();
}

TSortSettings::TSortSettings(TKivStringGrid* AGrid) : FGrid(AGrid) {
    for (auto& G : FGlyphs) G = std::make_unique<TBitmap>();
}

TSortSettings::~TSortSettings() = default;

void TSortSettings::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TSortSettings*>(Source);
    if (!S) return;
    Column = S->Column;
    Row = S->Row;
    Show = S->Show;
    AutoSortForGrouping = S->AutoSortForGrouping;
    SingleColumn = S->SingleColumn;
    Direction = S->Direction;
    InitSortDirection = S->InitSortDirection;
    IndexShow = S->IndexShow;
    IndexSortKey = S->IndexSortKey;
    IndexColor = S->IndexColor;
    Full = S->Full;
    IgnoreBlanks = S->IgnoreBlanks;
    BlankPos = S->BlankPos;
    AutoFormat = S->AutoFormat;
    NormalCellsOnly = S->NormalCellsOnly;
    FixedCols = S->FixedCols;
    UndoSort = S->UndoSort;
    AutoColumnMerge = S->AutoColumnMerge;
    HeaderColor = S->HeaderColor;
    HeaderColorTo = S->HeaderColorTo;
    HeaderMirrorColor = S->HeaderMirrorColor;
    HeaderMirrorColorTo = S->HeaderMirrorColorTo;
    for (int i = 0; i < 4; ++i) FGlyphs[i]->Assign(S->FGlyphs[i].get());
    // IgnoreCase and SortOnVirtualCells belong to the grid that reads the texts: not copied.
}
