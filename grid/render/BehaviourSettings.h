#pragma once
// Behaviour settings of the grid read where they take effect: OLE drag and drop, balloon tool
// tips; and the small types of per-cell borders and scroll hints.
#include "grid/core/GridTypes.h"

class TKivStringGrid;

enum TCellBorder : uint8_t { cbTop, cbLeft, cbRight, cbBottom };
using TCellBorders = Set<TCellBorder>;
enum TScrollHintType : uint8_t { shNone, shVertical, shHorizontal, shBoth };

// OLE drag and drop. Assign copies the fields only: it never registers a drop target.
class TDragDropSettings : public TPersistent {
public:
    explicit TDragDropSettings(TKivStringGrid* AGrid) : FGrid(AGrid) {}
    void Assign(TPersistent* Source) override;
    TKivStringGrid* Grid() const { return FGrid; }
    bool OleDropRTF() const { return FOleDropRTF; }
    void SetOleDropRTF(bool Value);
    bool OleAcceptText = true;
    bool OleEntireRows = false;
    bool OleDropSource = false;
    bool OleRemoveRows = false;
    bool OleAcceptFiles = true;
    bool OleAcceptURLs = true;
    // On registers the grid's window as a drop target once; off revokes the registration.
    bool OleDropTarget() const { return FOleDropTarget; }
    void SetOleDropTarget(bool Value);
    bool DropTargetRegistered() const { return FDropTargetAssigned; }
    bool OleInsertRows = false;
    bool OleAppendRows = false;
    bool OleCopyAlways = false;
    bool OleColumnDragDrop = false;
    bool OleColumnReorder = false;
    bool OleColumnsOnly = false;
    bool ShowCells = true;
    // Called by the setter of OleDropTarget: registers (true) or revokes (false); the answer
    // says whether the window is registered afterwards. Empty: nothing is registered.
    std::function<bool(bool Register)> OnRegisterDropTarget;
    std::function<void(bool Enable)> OnRichTextDrop;

private:
    TKivStringGrid* FGrid;
    bool FOleDropRTF = false;
    bool FOleDropTarget = false;
    bool FDropTargetAssigned = false;
};

// Balloon tool tips: colours (clNone: the tool tip's own), delays (-1: the tool tip's own).
class TBalloonSettings : public TPersistent {
public:
    void Assign(TPersistent* Source) override;
    TColor BackgroundColor = clNone;
    TColor TextColor = clNone;
    int ReshowDelay = -1;
    int InitialDelay = -1;
    int AutoHideDelay = -1;
    uint8_t Transparency = 0;
    bool Enable() const { return FEnable; }
    void SetEnable(bool Value);
    TNotifyEvent OnEnableChange;
    bool ToolTipCreated = false;

private:
    bool FEnable = false;
};
