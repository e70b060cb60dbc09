// Node glyph, modified-row and control-look settings.
#include "grid/render/RenderSettings.h"

TCellNode::TCellNode() : FExpandGlyph(new TBitmap) {}
TCellNode::~TCellNode() { delete FExpandGlyph; }

void TCellNode::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TCellNode*>(Source);
    if (!S) return TPersistent::Assign(Source);
    NodeType = S->NodeType;
    NodeIndent = S->NodeIndent;
    ExpandOne = S->ExpandOne;
    FExpandGlyph->Assign(S->FExpandGlyph);
}

void TShowModified::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TShowModified*>(Source);
    if (!S) return TPersistent::Assign(Source);
    Enabled = S->Enabled;
    if (OnChange) OnChange(this);
}

void TControlLook::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TControlLook*>(Source);
    if (!S) return TPersistent::Assign(Source);
    ControlStyle = S->ControlStyle;
    CommentColor = S->CommentColor;
    CheckSize = S->CheckSize;
    RadioSize = S->RadioSize;
    CheckAlwaysActive = S->CheckAlwaysActive;
    RadioAlwaysActive = S->RadioAlwaysActive;
}
