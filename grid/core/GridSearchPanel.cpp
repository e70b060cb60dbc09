// The search bar's controls, their layout and the bar's gradient.
#include "grid/core/GridSearchPanel.h"
#include "dropdowns/KivDropDownUtil.h"
#include "grid/core/KivGrid.h"
#include "host/win/WinUser.h"

void TRetEdit::CreateParams(TCreateParams& Params) {
    TEdit::CreateParams(Params);
    Params.Style |= ES_MULTILINE;
}

// Enter is a command here, never a line break.
void TRetEdit::WndProc(TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_RETURN) {
        if (GetKeyState(VK_CONTROL) < 0) {
            if (OnCtrlReturn) OnCtrlReturn(this);
        } else if (OnReturn) {
            OnReturn(this);
        }
        return;
    }
    if (Message.Msg == WM_CHAR && (Message.WParam == 10 || Message.WParam == 13)) {
        Char Key = Char(Message.WParam);
        if (OnKeyPress) OnKeyPress(this, Key);
        Message.Result = 0;
        return;
    }
    TEdit::WndProc(Message);
}

namespace {
void LoadGlyph(TBitmap* Target, const char16_t* Name) {
    try {
        Target->LoadFromResourceName(nullptr, Name);
    } catch (const Exception&) {
        // A glyph that cannot be found leaves the button with its caption only.
    }
}
}  // namespace

TSearchPanel::TSearchPanel(TComponent* AOwner) : TPanel(AOwner) {
    FGrid = dynamic_cast<TKivStringGrid*>(AOwner);
    if (!FGrid) throw EInvalidCast(u"Invalid class typecast");
    SetBevelOuter(bvNone);
    FEdit = new TRetEdit(this);
    FForward = new TKivGridButton(this);
    FBackward = new TKivGridButton(this);
    FHilite = new TKivGridButton(this);
    FExit = new TKivGridButton(this);
    FMatchCase = new TKivCheckBox(this);
    FEdit->OnChange = [this](TObject* S) { EditChanged(S); };
    FEdit->OnReturn = [this](TObject*) {
        if (OnForwardClick) OnForwardClick(this);
    };
    FEdit->OnCtrlReturn = [this](TObject*) {
        if (OnBackwardClick) OnBackwardClick(this);
    };
    FEdit->OnKeyDown = [](TObject*, Word&, TShiftState) {};
    FForward->OnClick = [this](TObject*) {
        if (OnForwardClick) OnForwardClick(this);
    };
    FBackward->OnClick = [this](TObject*) {
        if (OnBackwardClick) OnBackwardClick(this);
    };
    FExit->OnClick = [this](TObject*) {
        if (OnExitClick) OnExitClick(this);
    };
    FHilite->OnClick = [this](TObject*) {
        if (OnHighlightClick) OnHighlightClick(this);
    };
    FHilite->SetStyle(tasCheck);
    LoadGlyph(FForward->Glyph(), u"KSGARDOWN");
    LoadGlyph(FForward->GlyphDisabled(), u"KSGARDOWND");
    LoadGlyph(FBackward->Glyph(), u"KSGARUP");
    LoadGlyph(FBackward->GlyphDisabled(), u"KSGARUPD");
    LoadGlyph(FExit->Glyph(), u"KSGCLOSE");
    LoadGlyph(FExit->GlyphHot(), u"KSGCLOSEH");
    LoadGlyph(FExit->GlyphDown(), u"KSGCLOSED");
    LoadGlyph(FHilite->Glyph(), u"KSGHI");
    LoadGlyph(FHilite->GlyphDisabled(), u"KSGHID");
    for (TKivGridButton* B : {FForward, FBackward, FHilite}) B->SetEnabled(false);
    LayoutControls();
}

void TSearchPanel::SetColorTo(TColor Value) {
    FColorTo = Value;
    Invalidate();
}

void TSearchPanel::LayoutControls() {
    for (TControl* C : std::initializer_list<TControl*>{FEdit, FForward, FBackward, FExit, FHilite, FMatchCase})
        C->SetParent(this);
    FEdit->SetBounds(25, 6, 110, FEdit->Height());
    FForward->SetBounds(140, 5, 90, 23);
    FBackward->SetBounds(235, 5, 90, 23);
    FExit->SetBounds(5, 7, 14, 14);
    FHilite->SetBounds(330, 5, 90, 23);
    FMatchCase->SetBounds(FHilite->Visible() ? 425 : 330, 8, FMatchCase->Width(), FMatchCase->Height());
    if (FRightToLeft)
        for (TControl* C : std::initializer_list<TControl*>{FEdit, FForward, FBackward, FExit, FHilite})
            C->SetLeft(Width() - C->Width() - C->Left());
    auto Hint = [](TControl* C, const String& H) {
        C->SetHint(H);
        C->SetShowHint(!H.empty());
    };
    Hint(FForward, HintFindNext);
    Hint(FBackward, HintFindPrev);
    Hint(FExit, HintClose);
    Hint(FHilite, HintHighlight);
    FForward->SetCaption(FindNextCaption);
    FBackward->SetCaption(FindPrevCaption);
    FExit->SetCaption(String());
    FHilite->SetCaption(HighLightCaption);
    FMatchCase->SetCaption(MatchCaseCaption);
    FHilite->Font()->SetStyle(TFontStyles{});
    for (TControl* C : std::initializer_list<TControl*>{FForward, FBackward, FExit, FHilite}) C->SetParentFont(true);
}

void TSearchPanel::SetRightToLeft(bool Value) {
    if (FRightToLeft == Value) return;
    FRightToLeft = Value;
    LayoutControls();
    Invalidate();
}

void TSearchPanel::Resize() {
    TPanel::Resize();
    if (FRightToLeft) LayoutControls();   // placed from the right edge, which moved
}

void TSearchPanel::CreateWnd() {
    TPanel::CreateWnd();
    LayoutControls();
    if (FGrid->OnCreatedSearchFooter) FGrid->OnCreatedSearchFooter(FGrid);
}

void TSearchPanel::EditChanged(TObject*) {
    const bool HasText = !FEdit->Text().empty();
    for (TKivGridButton* B : {FForward, FBackward, FHilite}) B->SetEnabled(HasText);
    if (OnEditChange) OnEditChange(this);
}

void TSearchPanel::Paint() {
    TPanel::Paint();
    const TRect R = ClientRect();
    TCanvas* C = Canvas();
    C->Brush()->SetColor(Color());
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetColor(Color());
    if (FColorTo == clNone) C->FillRect(R);
    else DrawGradient(C, Color(), FColorTo, 32, R, false);
    C->Pen()->SetColor(FGrid->GridLineColor());
    C->MoveTo(0, 0);
    C->LineTo(Width(), 0);
}
