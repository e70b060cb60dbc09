// The grid's colours taken from the application's visual style: the cells' fill, lines and
// texts, which the in-place editors then take from the grid.
#include "grid/core/KivGrid.h"
#include "host/vcl/Themes.h"

void TKivStringGrid::ApplyActiveStyleColors() {
    FUseVCLStyles = false;
    const TCustomStyleServices* S = StyleServices();
    if (!S || !S->Enabled() || S->IsSystemStyle()) return;
    FUseVCLStyles = true;
    TColor C = clNone;
    if (S->GetElementColor(tgCellNormal, ecFillColor, C)) SetColor(C);
    if (S->GetElementColor(tgCellNormal, ecBorderColor, C)) SetGridLineColor(C);
    if (S->GetElementColor(tgFixedCellNormal, ecBorderColor, C)) SetGridFixedLineColor(C);
    SetOptions(Options() - TGridOptions{goFixedVertLine, goFixedHorzLine});
    // Text colours only where the style gives one.
    auto Text = [S](TThemedGrid Part, TColor& Out) {
        TColor T = clNone;
        if (!S->GetElementColor(Part, ecTextColor, T) || T == clNone) return false;
        Out = T;
        return true;
    };
    if (Text(tgCellNormal, C)) Font()->SetColor(C);
    if (Text(tgCellSelected, C)) SetSelectionTextColor(C);
    if (Text(tgFixedCellNormal, C)) FixedFont()->SetColor(C);
}

bool TKivStringGrid::IsStyled() {
    const TCustomStyleServices* Style = StyleServices();
    return Style && Style->Enabled() && !Style->IsSystemStyle();
}
