// The search bar's settings, the synchronised grid, the focus frame switch and the band setters.
#include "grid/core/SearchFooterSettings.h"
#include "grid/render/LookSettings.h"
#include "host/vcl/Grids.h"

TSearchFooter::TSearchFooter(bool InitDesign) : FFont(std::make_unique<TFont>()) {
    if (!InitDesign) return;
    FindPrevCaption = u"Find &previous";
    FindNextCaption = u"Find &next";
    MatchCaseCaption = u"Match case";
    HighLightCaption = u"Highlight";
    HintClose = u"Close";
    HintFindNext = u"Find next occurrence";
    HintFindPrev = u"Find previous occurrence";
    HintHighlight = u"Highlight occurrences";
}

TSearchFooter::~TSearchFooter() = default;

void TSearchFooter::Changed() {
    if (OnChange) OnChange(this);
}

void TSearchFooter::SetAutoThemeAdapt(bool Value) { AutoThemeAdapt = Value; Changed(); }
void TSearchFooter::SetColor(TColor Value) { Color = Value; Changed(); }
void TSearchFooter::SetColorTo(TColor Value) { ColorTo = Value; Changed(); }
void TSearchFooter::SetFont(TFont* Value) { FFont->Assign(Value); Changed(); }
void TSearchFooter::SetFindNextCaption(const String& Value) { FindNextCaption = Value; Changed(); }
void TSearchFooter::SetFindPrevCaption(const String& Value) { FindPrevCaption = Value; Changed(); }
void TSearchFooter::SetHighLightCaption(const String& Value) { HighLightCaption = Value; Changed(); }
void TSearchFooter::SetMatchCaseCaption(const String& Value) { MatchCaseCaption = Value; Changed(); }
void TSearchFooter::SetHintClose(const String& Value) { HintClose = Value; Changed(); }
void TSearchFooter::SetHintFindNext(const String& Value) { HintFindNext = Value; Changed(); }
void TSearchFooter::SetHintFindPrev(const String& Value) { HintFindPrev = Value; Changed(); }
void TSearchFooter::SetHintHighlight(const String& Value) { HintHighlight = Value; Changed(); }
void TSearchFooter::SetShowClose(bool Value) { ShowClose = Value; Changed(); }

namespace {
void SetIfChanged(bool& Field, bool Value, const std::function<void()>& Changed) {
    if (Field == Value) return;
    Field = Value;
    Changed();
}
}  // namespace

void TSearchFooter::SetShowFindNext(bool Value) { SetIfChanged(ShowFindNext, Value, [this] { Changed(); }); }
void TSearchFooter::SetShowFindPrev(bool Value) { SetIfChanged(ShowFindPrev, Value, [this] { Changed(); }); }
void TSearchFooter::SetShowHighLight(bool Value) { SetIfChanged(ShowHighLight, Value, [this] { Changed(); }); }
void TSearchFooter::SetShowMatchCase(bool Value) { SetIfChanged(ShowMatchCase, Value, [this] { Changed(); }); }
void TSearchFooter::SetVisible(bool Value) { SetIfChanged(Visible, Value, [this] { Changed(); }); }

void TSearchFooter::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TSearchFooter*>(Source);
    if (!S) return;
    AlwaysHighLight = S->AlwaysHighLight;
    Color = S->Color;
    ColorTo = S->ColorTo;
    FindNextCaption = S->FindNextCaption;
    FindPrevCaption = S->FindPrevCaption;
    MatchCaseCaption = S->MatchCaseCaption;
    HighLightCaption = S->HighLightCaption;
    HintClose = S->HintClose;
    HintFindNext = S->HintFindNext;
    HintFindPrev = S->HintFindPrev;
    HintHighlight = S->HintHighlight;
    ShowClose = S->ShowClose;
    ShowFindNext = S->ShowFindNext;
    ShowFindPrev = S->ShowFindPrev;
    ShowHighLight = S->ShowHighLight;
    ShowMatchCase = S->ShowMatchCase;
    SearchActiveColumnOnly = S->SearchActiveColumnOnly;
    SearchMatchStart = S->SearchMatchStart;
    SearchColumn = S->SearchColumn;
    SearchDirection = S->SearchDirection;
    SearchHiddenRows = S->SearchHiddenRows;
    Visible = S->Visible;
    FFont->Assign(S->FFont.get());
}

void TSyncGrid::SetGrid(TStringGrid* Value) {
    if (Owner && Value == Owner) return;
    Grid = Value;
}

void TSyncGrid::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TSyncGrid*>(Source);
    if (!S) return;
    SetGrid(S->Grid);
    ScrollVertical = S->ScrollVertical;
    ScrollHorizontal = S->ScrollHorizontal;
    SelectionColumn = S->SelectionColumn;
    SelectionRow = S->SelectionRow;
    MoveColumn = S->MoveColumn;
    MoveRow = S->MoveRow;
}

void TFocusHelper::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TFocusHelper*>(Source)) Enabled = S->Enabled;
}

// ---- bands

void TBands::SetActive(bool Value) {
    if (Active == Value) return;
    Active = Value;
    if (OnChange) OnChange(this);
}

void TBands::SetPrimaryColor(TColor Value) {
    if (PrimaryColor == Value) return;
    PrimaryColor = Value;
    if (Active && OnChange) OnChange(this);
}

void TBands::SetSecondaryColor(TColor Value) {
    if (SecondaryColor == Value) return;
    SecondaryColor = Value;
    if (Active && OnChange) OnChange(this);
}

void TBands::SetPrimaryLength(int Value) {
    if (PrimaryLength == Value) return;
    PrimaryLength = Value;
    if (Active && OnChange) OnChange(this);
}

void TBands::SetSecondaryLength(int Value) {
    if (SecondaryLength == Value) return;
    SecondaryLength = Value;
    if (Active && OnChange) OnChange(this);
}
