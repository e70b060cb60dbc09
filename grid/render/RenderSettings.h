#pragma once
// Appearance settings the grid's painting owns and the cell model reads: node glyphs and tree
// lines, the marks of modified rows and the control look (check boxes, radios, cell buttons,
// progress bars, comment marks, fixed-cell gradients, the dropdown editors' strips).
#include <memory>
#include "dropdowns/KivDropDownAppearance.h"
#include "grid/core/GridTypes.h"

class TKivStringGrid;

enum TNodeType : uint8_t { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };
// The class library has its own TControlStyle: the grid's look styles live in their unit's namespace.
namespace KivGridLook {
enum TControlStyle : uint8_t { csClassic, csFlat, csWinXP, csTorvel, csQarn, csGlyph, csTheme };
}

// Node buttons and tree lines of outline rows. The type, tree and indent writers repaint the
// grid at once when the value changes.
class TCellNode : public TPersistent {
public:
    explicit TCellNode(TKivStringGrid* AGrid = nullptr);
    ~TCellNode() override;
    TColor Color = clSilver;
    TColor NodeColor = clBlack;
    bool ExpandOne = false;
    // Written directly these two do not repaint; their setters do.
    TNodeType NodeType = cnXP;
    void SetNodeType(TNodeType Value);
    bool ShowTree() const { return FShowTree; }
    void SetShowTree(bool Value);
    bool ShowTreeFull() const { return FShowTreeFull; }
    void SetShowTreeFull(bool Value);
    TColor TreeColor() const { return FTreeColor; }
    void SetTreeColor(TColor Value);
    int NodeIndent = 12;
    void SetNodeIndent(int Value);
    TBitmap* ExpandGlyph() const { return FExpandGlyph.get(); }
    void SetExpandGlyph(TBitmap* Value) { FExpandGlyph->Assign(Value); }
    TBitmap* ContractGlyph() const { return FContractGlyph.get(); }
    void SetContractGlyph(TBitmap* Value) { FContractGlyph->Assign(Value); }
    void Assign(TPersistent* Source) override;

private:
    void Repaint();
    TKivStringGrid* FGrid;
    bool FShowTree = true;
    bool FShowTreeFull = true;
    TColor FTreeColor = clGray;
    std::unique_ptr<TBitmap> FExpandGlyph, FContractGlyph;
};

// Modified rows are marked in Color; every write of Color repaints column 0.
class TShowModified : public TPersistent {
public:
    bool Enabled = false;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TNotifyEvent OnChange;
    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clYellow;
};

// The look of the cell controls. Gradient colours of the fixed cells have twins on the grid (the
// painters read those): the writers keep them in step; Assign copies only the look's own fields.
class TControlLook : public TPersistent {
public:
    explicit TControlLook(TKivStringGrid* AGrid = nullptr);
    ~TControlLook() override;
    void Assign(TPersistent* Source) override;

    int CheckSize = 15;
    int RadioSize = 10;
    KivGridLook::TControlStyle ControlStyle = KivGridLook::csTheme;
    TColor Color = clBlack;   // ink of the pen-drawn style
    TBitmap* CheckedGlyph() const { return FGlyphs[0].get(); }
    TBitmap* UnCheckedGlyph() const { return FGlyphs[1].get(); }
    TBitmap* RadioOnGlyph() const { return FGlyphs[2].get(); }
    TBitmap* RadioOffGlyph() const { return FGlyphs[3].get(); }
    void SetCheckedGlyph(TBitmap* V) { FGlyphs[0]->Assign(V); }
    void SetUnCheckedGlyph(TBitmap* V) { FGlyphs[1]->Assign(V); }
    void SetRadioOnGlyph(TBitmap* V) { FGlyphs[2]->Assign(V); }
    void SetRadioOffGlyph(TBitmap* V) { FGlyphs[3]->Assign(V); }
    // Check boxes and radio groups toggle even in cells that cannot be edited.
    bool CheckAlwaysActive = false;
    bool RadioAlwaysActive = false;
    bool NoDisabledCheckRadioLook = false;
    bool NoDisabledButtonLook = false;
    bool FlatButton = false;
    TColor CommentColor = clRed;   // the mark of a cell with a comment
    bool ProgressXP = false;
    TColor ProgressBorderColor = clGray;
    int ProgressMarginX = 2;
    int ProgressMarginY = 2;
    bool FixedDropDownButton = false;
    bool DropDownAlwaysVisible = false;
    bool SpinButtonsAlwaysVisible = false;
    int DropDownCount = 8;
    int HintMaxWidth = 0;
    THeaderAppearance* DropDownHeader() const { return FDropDownHeader.get(); }
    TFooterAppearance* DropDownFooter() const { return FDropDownFooter.get(); }
    void SetDropDownHeader(THeaderAppearance* V) { FDropDownHeader->Assign(V); }
    void SetDropDownFooter(TFooterAppearance* V) { FDropDownFooter->Assign(V); }

    // The fourteen fixed-cell gradient colours.
    enum TGradientColor : uint8_t {
        gcFrom, gcTo, gcMirrorFrom, gcMirrorTo, gcHoverFrom, gcHoverTo, gcHoverMirrorFrom, gcHoverMirrorTo,
        gcHoverBorder, gcDownFrom, gcDownTo, gcDownMirrorFrom, gcDownMirrorTo, gcDownBorder, gcCount
    };
    TColor Gradient(TGradientColor Which) const { return FGradient[Which]; }
    void SetGradient(TGradientColor Which, TColor Value);
    // The value form streaming compares against (equal to the initial value for every colour).
    static TColor GradientDefault(TGradientColor Which);
    TColor FixedGradientFrom() const { return FGradient[gcFrom]; }
    void SetFixedGradientFrom(TColor V) { SetGradient(gcFrom, V); }
    TColor FixedGradientTo() const { return FGradient[gcTo]; }
    void SetFixedGradientTo(TColor V) { SetGradient(gcTo, V); }
    TColor FixedGradientMirrorFrom() const { return FGradient[gcMirrorFrom]; }
    void SetFixedGradientMirrorFrom(TColor V) { SetGradient(gcMirrorFrom, V); }
    TColor FixedGradientMirrorTo() const { return FGradient[gcMirrorTo]; }
    void SetFixedGradientMirrorTo(TColor V) { SetGradient(gcMirrorTo, V); }
    TColor FixedGradientHoverFrom() const { return FGradient[gcHoverFrom]; }
    void SetFixedGradientHoverFrom(TColor V) { SetGradient(gcHoverFrom, V); }
    TColor FixedGradientHoverTo() const { return FGradient[gcHoverTo]; }
    void SetFixedGradientHoverTo(TColor V) { SetGradient(gcHoverTo, V); }
    TColor FixedGradientDownFrom() const { return FGradient[gcDownFrom]; }
    void SetFixedGradientDownFrom(TColor V) { SetGradient(gcDownFrom, V); }
    TColor FixedGradientDownTo() const { return FGradient[gcDownTo]; }
    void SetFixedGradientDownTo(TColor V) { SetGradient(gcDownTo, V); }
    // Puts the initial gradient colours back through the writers.
    void Init();

private:
    TKivStringGrid* FGrid;
    TColor FGradient[gcCount];
    std::unique_ptr<TBitmap> FGlyphs[4];
    std::unique_ptr<THeaderAppearance> FDropDownHeader;
    std::unique_ptr<TFooterAppearance> FDropDownFooter;
};
