#pragma once
// Appearance settings the grid's painting owns and the cell model reads: node glyphs, the
// marks of modified rows and the control look.
#include "grid/core/GridTypes.h"

enum TNodeType : uint8_t { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };
// The class library has its own TControlStyle: the grid's look styles live in their unit's namespace.
namespace KivGridLook {
enum TControlStyle : uint8_t { csClassic, csFlat, csWinXP, csBorland, csTMS, csGlyph, csTheme };
}

class TCellNode : public TPersistent {
public:
    TCellNode();
    ~TCellNode() override;
    TNodeType NodeType = cnXP;
    int NodeIndent = 12;
    bool ExpandOne = false;
    TBitmap* ExpandGlyph() const { return FExpandGlyph; }
    void Assign(TPersistent* Source) override;

private:
    TBitmap* FExpandGlyph;
};

class TShowModified : public TPersistent {
public:
    bool Enabled = false;
    TNotifyEvent OnChange;
    void Assign(TPersistent* Source) override;
};

class TControlLook : public TPersistent {
public:
    KivGridLook::TControlStyle ControlStyle = KivGridLook::csWinXP;
    TColor CommentColor = clRed;   // the mark of a cell with a comment
    int CheckSize = 15;
    int RadioSize = 10;
    // Check boxes and radio groups toggle even in cells that cannot be edited.
    bool CheckAlwaysActive = false;
    bool RadioAlwaysActive = false;
    // Combo and spin buttons drawn in every cell that has such an editor, not only while editing.
    bool DropDownAlwaysVisible = false;
    bool SpinButtonsAlwaysVisible = false;
    void Assign(TPersistent* Source) override;
};
