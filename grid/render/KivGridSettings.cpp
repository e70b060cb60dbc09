// The grid's behaviour, export and drag-scroll settings objects and the grid's writers of its
// look settings.
#include "grid/core/KivGrid.h"

void TDragDropSettings::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TDragDropSettings*>(Source);
    if (!S) return;
    // Fields only: copying never registers a drop target nor switches rich-text dropping.
    FOleDropRTF = S->FOleDropRTF;
    OleAcceptText = S->OleAcceptText;
    OleEntireRows = S->OleEntireRows;
    OleDropSource = S->OleDropSource;
    OleRemoveRows = S->OleRemoveRows;
    OleAcceptFiles = S->OleAcceptFiles;
    OleAcceptURLs = S->OleAcceptURLs;
    FOleDropTarget = S->FOleDropTarget;
    OleInsertRows = S->OleInsertRows;
    OleAppendRows = S->OleAppendRows;
    OleCopyAlways = S->OleCopyAlways;
    OleColumnDragDrop = S->OleColumnDragDrop;
    OleColumnReorder = S->OleColumnReorder;
    OleColumnsOnly = S->OleColumnsOnly;
    ShowCells = S->ShowCells;
}

void TDragDropSettings::SetOleDropRTF(bool Value) {
    if (OnRichTextDrop) OnRichTextDrop(Value);
    FOleDropRTF = Value;
}

void TDragDropSettings::SetOleDropTarget(bool Value) {
    const bool Was = FOleDropTarget;
    FOleDropTarget = Value;
    if (FGrid && FGrid->IsDesigning()) return;
    if (Value) {
        // A second "on" keeps the one registration instead of leaking a target and losing the flag.
        if (Was && FDropTargetAssigned) return;
        FDropTargetAssigned = OnRegisterDropTarget && OnRegisterDropTarget(true);
    } else if (FDropTargetAssigned) {
        if (OnRegisterDropTarget) OnRegisterDropTarget(false);
        FDropTargetAssigned = false;
    }
}

void TColumnSize::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TColumnSize*>(Source);
    if (!S) return;
    Save = S->Save;
    Key = S->Key;
    Section = S->Section;
    Location = S->Location;
    FStretch = S->FStretch;
    StretchColumn = S->StretchColumn;
    SynchWithGrid = S->SynchWithGrid;
    SynchNormalCellsOnly = S->SynchNormalCellsOnly;
    Rows = S->Rows;
}

void TColumnSize::SetStretch(bool Value) {
    FStretch = Value;
    if (FOwner && FOwner->Parent()) FOwner->StretchColumn(StretchColumn);
}

void THTMLSettings::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<THTMLSettings*>(Source);
    if (!S) return;   // ExportImages and the column widths stay as they are
    BorderSize = S->BorderSize;
    CellSpacing = S->CellSpacing;
    CellPadding = S->CellPadding;
    SaveColor = S->SaveColor;
    SaveFonts = S->SaveFonts;
    FooterFile = S->FooterFile;
    HeaderFile = S->HeaderFile;
    TableStyle = S->TableStyle;
    PrefixTag = S->PrefixTag;
    SuffixTag = S->SuffixTag;
    Summary = S->Summary;
    Width = S->Width;
    XHTML = S->XHTML;
    ConvertSpecialChars = S->ConvertSpecialChars;
    AutoPreview = S->AutoPreview;
    NonBreakingText = S->NonBreakingText;
}

void TDragScrollDelays::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TDragScrollDelays*>(Source);
    if (!S) return;
    InitialDelay = S->InitialDelay;
    RepeatDelay = S->RepeatDelay;
}

void TDragScrollMargins::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TDragScrollMargins*>(Source);
    if (!S) return;
    TopMargin = S->TopMargin;
    BottomMargin = S->BottomMargin;
    LeftMargin = S->LeftMargin;
    RightMargin = S->RightMargin;
}

void TDragScrollOptions::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TDragScrollOptions*>(Source);
    if (!S) return;
    FMargins->Assign(S->FMargins.get());
    FDelays->Assign(S->FDelays.get());
    Active = S->Active;
}

std::unique_ptr<TGridProgressAppearance> TKivStringGrid::MakeProgressAppearance() {
    auto P = std::make_unique<TGridProgressAppearance>();
    P->OnChange = [this](TObject*) { Invalidate(); };
    return P;
}

void TKivStringGrid::SetQarnGradientFrom(TColor Value) {
    QarnGradientFrom = ColorToRGB(Value);
    Invalidate();
}
void TKivStringGrid::SetQarnGradientTo(TColor Value) {
    QarnGradientTo = ColorToRGB(Value);
    Invalidate();
}
void TKivStringGrid::SetQarnGradientMirrorFrom(TColor Value) {
    QarnGradientMirrorFrom = Value == clNone ? clNone : ColorToRGB(Value);
    Invalidate();
}
void TKivStringGrid::SetQarnGradientMirrorTo(TColor Value) {
    QarnGradientMirrorTo = Value == clNone ? clNone : ColorToRGB(Value);
    Invalidate();
}

TPrintSettings::TPrintSettings(TPersistent* AOwner) : FOwner(AOwner), FTitleLines(std::make_unique<TStringList>()) {
    for (auto& F : FFonts) F = std::make_unique<TFont>();
}
TPrintSettings::~TPrintSettings() = default;

void TPrintSettings::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TPrintSettings*>(Source);
    if (!S) throw EInvalidCast(u"Invalid class typecast");
    Title = S->Title, Time = S->Time, Date = S->Date, PageNr = S->PageNr;
    TitleText = S->TitleText;
    FTitleLines->Assign(S->FTitleLines.get());
    DateFormat = S->DateFormat;
    PagePrefix = S->PagePrefix, PageSuffix = S->PageSuffix, PageNumSep = S->PageNumSep;
    PageNumberOffset = S->PageNumberOffset, MaxPagesOffset = S->MaxPagesOffset;
    for (int i = 0; i < 4; ++i) FFonts[i]->Assign(S->FFonts[i].get());
    UseDisplayFont = S->UseDisplayFont;
    Borders = S->Borders, BorderStyle = S->BorderStyle, BorderColor = S->BorderColor;
    Centered = S->Centered;
    RepeatFixedRows = S->RepeatFixedRows, RepeatFixedCols = S->RepeatFixedCols;
    HeaderSize = S->HeaderSize, FooterSize = S->FooterSize, LeftSize = S->LeftSize, RightSize = S->RightSize;
    ColumnSpacing = S->ColumnSpacing, RowSpacing = S->RowSpacing, TitleSpacing = S->TitleSpacing;
    Orientation = S->Orientation, UseDefaultOrientation = S->UseDefaultOrientation;
    FixedWidth = S->FixedWidth, FixedHeight = S->FixedHeight;
    UseFixedWidth = S->UseFixedWidth, UseFixedHeight = S->UseFixedHeight;
    FitToPage = S->FitToPage;
    NoAutoSize = S->NoAutoSize, NoAutoSizeRow = S->NoAutoSizeRow;
    PrintGraphics = S->PrintGraphics;
    JobName = S->JobName;
}
