#pragma once
// The search bar under the grid: a close button, the search edit, find-next, find-previous and
// highlight buttons and the match-case box, on a gradient. The grid configures it from its
// search-footer settings and binds its events to the grid's find handlers.
#include "grid/core/KivCheckBox.h"
#include "grid/core/KivGridButton.h"
#include "host/vcl/ExtCtrlsPanel.h"

class TKivStringGrid;

// A one-line edit that reports Enter and Ctrl+Enter and never takes a line break.
class TRetEdit : public TEdit {
public:
    explicit TRetEdit(TComponent* AOwner) : TEdit(AOwner) {}
    TNotifyEvent OnReturn;
    TNotifyEvent OnCtrlReturn;

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
};

class TSearchPanel : public TPanel {
public:
    // The owner must be a grid: EInvalidCast otherwise.
    explicit TSearchPanel(TComponent* AOwner);
    TRetEdit* EditControl() const { return FEdit; }
    TKivGridButton* ForwardButton() const { return FForward; }
    TKivGridButton* BackwardButton() const { return FBackward; }
    TKivGridButton* HiliteButton() const { return FHilite; }
    TKivGridButton* ExitButton() const { return FExit; }
    TKivCheckBox* MatchCase() const { return FMatchCase; }
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor Value);
    // Captions and hints, applied to the controls when the window is made.
    String FindNextCaption, FindPrevCaption, MatchCaseCaption, HighLightCaption;
    String HintFindNext, HintFindPrev, HintClose, HintHighlight;
    // Fired with the panel as sender.
    TNotifyEvent OnForwardClick, OnBackwardClick, OnEditChange, OnExitClick, OnHighlightClick;
    // Places the controls (mirrored with right-to-left alignment) and applies captions and hints.
    void LayoutControls();
    // Right-to-left alignment: the edit and the four buttons are placed from the right edge (the
    // check box stays where it is).
    bool RightToLeft() const { return FRightToLeft; }
    void SetRightToLeft(bool Value);

protected:
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;

private:
    void EditChanged(TObject* Sender);
    TKivStringGrid* FGrid;
    TRetEdit* FEdit;
    TKivGridButton* FForward;
    TKivGridButton* FBackward;
    TKivGridButton* FHilite;
    TKivGridButton* FExit;
    TKivCheckBox* FMatchCase;
    TColor FColorTo = clNone;
    bool FRightToLeft = false;
};
