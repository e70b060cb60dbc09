// The grid's companion settings: wiring them at creation, the search bar made from the search
// footer's settings, the bands, the balloon switch and the active-cell font.
#include "grid/core/KivGrid.h"
#include "grid/core/GridSearchPanel.h"

void TKivStringGrid::InitCompanions() {
    FSyncGrid->Owner = this;
    FFocusHelper = std::make_unique<TFocusHelper>();
    FBalloon = std::make_unique<TBalloonSettings>();
    FOfficeHint = std::make_unique<TKivHintInfo>();
    FActiveCellFont = std::make_unique<TFont>();
    FActiveCellFont->SetStyle(TFontStyles{fsBold});
    FColumnFilter = std::make_unique<TStringList>();
    FRowIndicator = std::make_unique<TBitmap>();
    FSearchFooter->OnChange = [this](TObject*) { ApplySearchFooter(); };
    FBands->OnChange = [this](TObject*) { Invalidate(); };
    FBalloon->OnEnableChange = [this](TObject*) {
        if (ComponentState().Contains(csLoading)) return;
        if (FBalloon->Enable) BalloonInit();
        else BalloonDone();
    };
}

void TKivStringGrid::SetBands(TBands* Value) {
    FBands->Assign(Value);
    Invalidate();
}

void TKivStringGrid::SetBalloon(TBalloonSettings* Value) { FBalloon->Assign(Value); }

void TKivStringGrid::SetActiveCellFont(TFont* Value) {
    FActiveCellFont->Assign(Value);
    Invalidate();
}

TSearchPanel* TKivStringGrid::CreateSearchPanel() {
    if (!FSearchPanel) {
        FSearchPanel = new TSearchPanel(this);
        FSearchPanel->OnEditChange = [this](TObject* S) { SearchFooterEditChange(S); };
        FSearchPanel->OnForwardClick = [this](TObject* S) { SearchFooterFindNext(S); };
        FSearchPanel->OnBackwardClick = [this](TObject* S) { SearchFooterFindPrevious(S); };
        FSearchPanel->OnExitClick = [this](TObject* S) { SearchFooterClose(S); };
        FSearchPanel->OnHighlightClick = [this](TObject* S) { SearchFooterHighlight(S); };
        FSearchPanel->SetParent(this);
        FSearchPanel->SetBounds(0, Height(), Width(), 0);
        FSearchPanel->SetAlign(alBottom);
        ApplySearchFooter();
    }
    return FSearchPanel;
}

void TKivStringGrid::ApplySearchFooter() {
    if (ComponentState().Contains(csLoading) || !FSearchPanel) return;
    TSearchFooter* F = FSearchFooter.get();
    TSearchPanel* P = FSearchPanel;
    if ((P->HiliteButton()->Down() && P->Visible() && !F->Visible) || F->AlwaysHighLight) UnHilightInGrid(true);
    P->SetColor(F->Color);
    P->SetColorTo(F->ColorTo);
    P->SetVisible(F->Visible);
    P->SetFont(F->Font());
    P->FindNextCaption = F->FindNextCaption;
    P->FindPrevCaption = F->FindPrevCaption;
    P->MatchCaseCaption = F->MatchCaseCaption;
    P->HighLightCaption = F->HighLightCaption;
    P->HintClose = F->HintClose;
    P->HintFindNext = F->HintFindNext;
    P->HintFindPrev = F->HintFindPrev;
    P->HintHighlight = F->HintHighlight;
    P->ForwardButton()->SetCaption(F->FindNextCaption);
    P->BackwardButton()->SetCaption(F->FindPrevCaption);
    P->HiliteButton()->SetCaption(F->HighLightCaption);
    P->MatchCase()->SetCaption(F->MatchCaseCaption);
    TKivGridButton* Buttons[3] = {P->BackwardButton(), P->ForwardButton(), P->HiliteButton()};
    for (TKivGridButton* B : Buttons) {
        switch (FControlLook->ControlStyle) {
            case KivGridLook::csFlat: B->SetFlat(true); break;
            case KivGridLook::csWinXP:
            case KivGridLook::csTheme:
                if (!FAutoThemeAdapt) {
                    B->AutoXPStyle = true;
                    B->SetFlat(false);
                }
                break;
            case KivGridLook::csClassic:
                B->AutoXPStyle = false;
                B->SetFlat(false);
                break;
            default: break;
        }
        if (FAutoThemeAdapt) {
            B->SetAutoThemeAdapt(true);
            B->SetFlat(true);
        }
    }
    P->HiliteButton()->SetVisible(F->ShowHighLight);
    P->ExitButton()->SetVisible(F->ShowClose);
    P->MatchCase()->SetVisible(F->ShowMatchCase);
    P->MatchCase()->SetTransparent(true);
    P->BackwardButton()->SetVisible(F->ShowFindPrev);
    P->ForwardButton()->SetVisible(F->ShowFindNext);
    auto Hint = [](TControl* C, const String& H) {
        C->SetHint(H);
        C->SetShowHint(!H.empty());
    };
    Hint(P->ExitButton(), F->HintClose);
    Hint(P->ForwardButton(), F->HintFindNext);
    Hint(P->BackwardButton(), F->HintFindPrev);
    Hint(P->HiliteButton(), F->HintHighlight);
    P->MatchCase()->SetLeft(P->HiliteButton()->Visible() ? 425 : 330);
    for (TKivGridButton* B : Buttons) B->SetHeight(B->Visible() ? 23 : 0);
    P->MatchCase()->SetHeight(P->MatchCase()->Visible() ? 18 : 0);
    if (F->Visible) {
        P->SetBounds(0, Height() - 32, Width(), 32);
    } else {
        P->SetHeight(0);
    }
}
