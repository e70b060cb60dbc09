#pragma once
// The search bar under the grid: a close button, the search edit, find-previous, find-next and
// highlight buttons and the match-case box, on a gradient. The grid configures it from its
// search-footer settings; searching itself lives with the grid's find operations.
#include "grid/core/KivCheckBox.h"
#include "grid/core/KivGridButton.h"
#include "host/vcl/ExtCtrlsPanel.h"

class TGridSearchPanel : public TPanel {
public:
    explicit TGridSearchPanel(TComponent* AOwner);
    TColor ColorTo = clBtnFace;
    TKivGridButton* CloseButton = nullptr;
    TEdit* SearchEdit = nullptr;
    TKivGridButton* FindPrevButton = nullptr;
    TKivGridButton* FindNextButton = nullptr;
    TKivGridButton* HighlightButton = nullptr;
    TKivCheckBox* MatchCase = nullptr;
    // Copies of the footer's texts.
    String FindNextCaption, FindPrevCaption, MatchCaseCaption, HighLightCaption;
    String HintClose, HintFindNext, HintFindPrev, HintHighlight;

protected:
    void Paint() override;
};
