// The search bar's controls and its gradient.
#include "grid/core/GridSearchPanel.h"

TGridSearchPanel::TGridSearchPanel(TComponent* AOwner) : TPanel(AOwner) {
    SetBevelOuter(bvNone);
    SetHeight(0);
    auto Button = [this](int X, int W) {
        auto* B = new TKivGridButton(this);
        B->SetParent(this);
        B->SetBounds(X, 4, W, 23);
        return B;
    };
    CloseButton = Button(4, 20);
    CloseButton->SetCaption(u"x");
    SearchEdit = new TEdit(this);
    SearchEdit->SetParent(this);
    SearchEdit->SetBounds(28, 5, 140, 21);
    FindPrevButton = Button(172, 75);
    FindNextButton = Button(251, 75);
    HighlightButton = Button(330, 90);
    HighlightButton->SetStyle(tasCheck);
    MatchCase = new TKivCheckBox(this);
    MatchCase->SetParent(this);
    MatchCase->SetBounds(425, 6, 100, 18);
}

void TGridSearchPanel::Paint() {
    const TRect R = ClientRect();
    if (ColorTo == clNone || R.Height() <= 0) {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->FillRect(R);
        return;
    }
    DrawButtonGradient(Canvas(), Color(), ColorTo, clNone, R);
}
