#pragma once
// Behaviour settings of the grid read where they take effect: OLE drag and drop; and the kinds
// of scroll hints.
#include "grid/core/GridTypes.h"

class TKivStringGrid;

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
