// Node glyph, modified-row and control-look settings.
#include "grid/render/RenderSettings.h"
#include "grid/core/KivGrid.h"

TCellNode::TCellNode(TKivStringGrid* AGrid)
    : FGrid(AGrid), FExpandGlyph(std::make_unique<TBitmap>()), FContractGlyph(std::make_unique<TBitmap>()) {}
TCellNode::~TCellNode() = default;

void TCellNode::Repaint() {
    if (FGrid && !FGrid->ComponentState().Contains(csDestroying)) FGrid->Repaint();
}

void TCellNode::SetNodeType(TNodeType Value) {
    if (NodeType == Value) return;
    NodeType = Value;
    Repaint();
}
void TCellNode::SetShowTree(bool Value) {
    if (FShowTree == Value) return;
    FShowTree = Value;
    Repaint();
}
void TCellNode::SetShowTreeFull(bool Value) {
    if (FShowTreeFull == Value) return;
    FShowTreeFull = Value;
    Repaint();
}
void TCellNode::SetTreeColor(TColor Value) {
    if (FTreeColor == Value) return;
    FTreeColor = Value;
    Repaint();
}
void TCellNode::SetNodeIndent(int Value) {
    if (NodeIndent == Value) return;
    NodeIndent = Value;
    Repaint();
}

void TCellNode::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TCellNode*>(Source);
    if (!S) return;   // another kind of settings: nothing to take
    Color = S->Color;
    ExpandOne = S->ExpandOne;
    NodeType = S->NodeType;
    NodeColor = S->NodeColor;
    NodeIndent = S->NodeIndent;
    FExpandGlyph->Assign(S->FExpandGlyph.get());
    FContractGlyph->Assign(S->FContractGlyph.get());
    FShowTree = S->FShowTree;
    FShowTreeFull = S->FShowTreeFull;
    FTreeColor = S->FTreeColor;
}

void TShowModified::SetColor(TColor Value) {
    FColor = Value;
    if (OnChange) OnChange(this);   // also for an unchanged colour
}

void TShowModified::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TShowModified*>(Source);
    if (!S) return;
    Enabled = S->Enabled;
    FColor = S->FColor;
}

namespace {
constexpr TColor GradientInitial[TControlLook::gcCount] = {
    clNone, clNone, clNone, clNone, clGray, clWhite, clNone, clNone, clSilver, clGray, clSilver, clNone, clNone, clGray};
}

TControlLook::TControlLook(TKivStringGrid* AGrid) : FGrid(AGrid) {
    for (auto& G : FGlyphs) G = std::make_unique<TBitmap>();
    for (int i = 0; i < gcCount; ++i) FGradient[i] = GradientInitial[i];
    Init();
    FDropDownHeader = std::make_unique<THeaderAppearance>(this);
    FDropDownFooter = std::make_unique<TFooterAppearance>(this);
}
TControlLook::~TControlLook() = default;

// Each default equals the constructor's value, so a colour is never lost on a form round trip.
TColor TControlLook::GradientDefault(TGradientColor Which) { return GradientInitial[Which]; }

void TControlLook::Init() {
    Color = clBlack;
    CommentColor = clRed;
    ProgressBorderColor = clGray;
    for (int i = 0; i < gcCount; ++i) FGradient[i] = GradientInitial[i];
    for (TGradientColor M : {gcHoverMirrorFrom, gcHoverMirrorTo, gcDownMirrorFrom, gcDownMirrorTo})
        SetGradient(M, GradientInitial[M]);
}

void TControlLook::SetGradient(TGradientColor Which, TColor Value) {
    FGradient[Which] = Value;
    if (!FGrid) return;
    TKivStringGrid& G = *FGrid;
    const bool Mirror = Which == gcMirrorFrom || Which == gcMirrorTo || Which == gcHoverMirrorFrom ||
                        Which == gcHoverMirrorTo || Which == gcDownMirrorFrom || Which == gcDownMirrorTo;
    if (Value == clNone && !Mirror) return;   // the grid keeps its colour
    switch (Which) {
        case gcFrom: G.SetQarnGradientFrom(Value); break;
        case gcTo: G.SetQarnGradientTo(Value); break;
        case gcMirrorFrom: G.SetQarnGradientMirrorFrom(Value); break;
        case gcMirrorTo: G.SetQarnGradientMirrorTo(Value); break;
        case gcHoverFrom: G.QarnGradientHoverFrom = Value; break;
        case gcHoverTo: G.QarnGradientHoverTo = Value; break;
        case gcHoverMirrorFrom: G.QarnGradientHoverMirrorFrom = Value; break;
        case gcHoverMirrorTo: G.QarnGradientHoverMirrorTo = Value; break;
        case gcHoverBorder: G.QarnGradientHoverBorder = Value; break;
        case gcDownFrom: G.QarnGradientDownFrom = Value; break;
        case gcDownTo: G.QarnGradientDownTo = Value; break;
        case gcDownMirrorFrom: G.QarnGradientDownMirrorFrom = Value; break;
        case gcDownMirrorTo: G.QarnGradientDownMirrorTo = Value; break;
        case gcDownBorder: G.QarnGradientDownBorder = Value; break;
        default: break;
    }
}

void TControlLook::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TControlLook*>(Source);
    if (!S) return;
    CheckSize = S->CheckSize;
    RadioSize = S->RadioSize;
    ControlStyle = S->ControlStyle;
    for (int i = 0; i < 4; ++i) FGlyphs[i]->Assign(S->FGlyphs[i].get());
    ProgressMarginX = S->ProgressMarginX;
    ProgressMarginY = S->ProgressMarginY;
    CommentColor = S->CommentColor;
    Color = S->Color;
    ProgressBorderColor = S->ProgressBorderColor;
    CheckAlwaysActive = S->CheckAlwaysActive;
    RadioAlwaysActive = S->RadioAlwaysActive;
    for (int i = 0; i < gcCount; ++i) FGradient[i] = S->FGradient[i];   // fields only: the grid keeps its twins
    DropDownAlwaysVisible = S->DropDownAlwaysVisible;
    SpinButtonsAlwaysVisible = S->SpinButtonsAlwaysVisible;
    DropDownCount = S->DropDownCount;
    FDropDownFooter->Assign(S->FDropDownFooter.get());
    FDropDownHeader->Assign(S->FDropDownHeader.get());
    HintMaxWidth = S->HintMaxWidth;
}
