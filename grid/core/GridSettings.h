#pragma once
// Settings objects of the grid core that the cell model reads: mouse actions, navigation,
// grouping display, the search footer's visibility and grid synchronisation. Each holds the
// fields the grid core uses; their panels and full behaviour live with the parts that paint and
// handle them.
#include <memory>
#include "grid/core/GridTypes.h"
#include "host/rtl/StringList.h"

class TKivStringGrid;

enum TAdvanceDirection : uint8_t { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum TInsertPosition : uint8_t { pInsertBefore, pInsertAfter };
enum TClipboardPasteAction : uint8_t { paReplace, paInsert };
enum TCursorAdvance : uint8_t { caDefault, caSnake, caLoop };
enum THomeEndAction : uint8_t { heFirstLastColumn, heFirstLastRow, heFirstLastCell };
enum TGridFixedCellEdit : uint8_t { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum TGridFixedCellEditor : uint8_t { fceEdit, fceComboEdit, fceComboList };
enum TWheelAction : uint8_t { waMoveSelection, waScroll };
using TIsDesigningEvent = std::function<void(TObject* Sender, bool& IsDesigning)>;

// How the grid reacts to the mouse. Plain fields are stored directly; the setters below apply
// their side effects. Assign copies without events and without those side effects.
class TMouseActions : public TPersistent {
public:
    bool AllColumnSize = false;
    bool AllRowSize = false;
    bool AllSelect = false;
    bool AutoSizeColOnDblClick = true;
    bool CaretPositioning = false;
    bool CheckAllCheck = false;
    bool ColSelect = false;
    bool DirectComboClose = false;
    bool DirectComboDrop = false;
    bool DirectDateClose = false;
    bool DirectDateDrop = false;
    bool DirectEdit = false;
    bool DisjunctRowSelectNoCtrl = false;
    bool MoveRowOnNodeClick = false;
    bool NoAutoRangeScroll = false;
    bool NodeAllExpandContract = false;
    bool NoScrollOnPartialRow = false;
    bool PreciseCheckBoxCheck = false;
    bool PreciseNodeClick = true;
    bool RangeSelectAndEdit = false;
    bool RowSelect = false;
    bool RowSelectPersistent = false;
    bool SelectOnRightClick = false;
    bool SizeFixedCol = false;
    bool SizeFixedRow = false;
    // Written directly these three skip the design-time exclusivity of their setters.
    bool DisjunctRowSelect = false;
    bool DisjunctColSelect = false;
    bool DisjunctCellSelect = false;
    bool HotmailRowSelect = false;
    bool EditOnDblClickOnly = false;
    TGridFixedCellEdit FixedRowsEdit = fceNone;
    TGridFixedCellEditor FixedRowsEditor = fceEdit;
    TGridFixedCellEditor FixedColsEditor = fceEdit;
    TGridFixedCellEdit FixedColsEdit = fceNone;
    int WheelIncrement = 0;
    TWheelAction WheelAction = waMoveSelection;
    TNotifyEvent OnChange;
    TNotifyEvent OnInvalidate;
    TIsDesigningEvent OnIsDesigning;
    TNotifyEvent OnDisableEdit;

    TMouseActions();
    ~TMouseActions() override;
    void Assign(TPersistent* Source) override;
    bool IsDesigning();
    // At design time only one disjunct selection mode may be on.
    void SetDisjunctRowSelect(bool Value);
    void SetDisjunctColSelect(bool Value);
    void SetDisjunctCellSelect(bool Value);
    bool DisjunctRowSelectDirect() const { return DisjunctRowSelect; }
    void SetDisjunctRowSelectDirect(bool Value) { DisjunctRowSelect = Value; }
    // On also turns disjunct row selection and the fixed-row check box on; repaints either way.
    void SetHotmailRowSelect(bool Value);
    void SetEditOnDblClickOnly(bool Value);
    void SetWheelAction(TWheelAction Value);
    TStringList* FixedComboValues() const { return FFixedComboValues.get(); }
    void SetFixedComboValues(TStrings* Value) { FFixedComboValues->Assign(Value); }

private:
    std::unique_ptr<TStringList> FFixedComboValues;
};

// How the grid reacts to the keyboard and where the current cell goes.
class TNavigation : public TPersistent {
public:
    bool AllowInsertRow = false;
    bool AllowDeleteRow = false;
    bool AlwaysEdit = false;
    bool AdvanceOnEnter = false;
    bool AdvanceOnEnterLoop = true;
    bool AdvanceAutoEdit = true;
    bool AdvanceSkipReadOnlyCells = true;
    bool AutoGotoWhenSorted = false;
    bool AutoGotoIncremental = false;
    bool AutoComboDropSize = false;
    bool AllowClipboardShortCuts = false;
    bool AllowCtrlEnter = true;
    bool AllowSmartClipboard = false;
    bool AllowRTFClipboard = false;
    bool AllowFmtClipboard = false;
    bool AllowClipboardAlways = false;
    bool AllowClipboardRowGrow = true;
    bool AllowClipboardColGrow = true;
    bool AppendOnArrowDown = false;
    bool EditSelectAll = true;
    bool ComboGetUpDown = true;
    bool CursorWalkEditor = false;
    bool CursorWalkAlwaysEdit = true;
    bool CursorMoveRows = false;
    bool MoveRowOnSort = false;
    bool KeepScrollOnSort = false;
    bool MoveScrollOnly = false;
    bool ImproveMaskSel = false;
    bool LeftRightRowSelect = true;
    bool CopyHTMLTagsToClipboard = true;
    bool KeepHorizScroll = false;
    bool LineFeedOnEnter = false;
    bool SkipFixedCells = true;
    bool SkipDisabledRows = true;
    bool TabToNextAtEnd = false;
    // Written through their setters these fire OnChange or switch AdvanceOnEnter on.
    bool AdvanceInsert = false;
    bool AdvanceAuto = false;
    TAdvanceDirection AdvanceDirection = adLeftRight;
    TInsertPosition InsertPosition = pInsertBefore;
    TClipboardPasteAction ClipboardPasteAction = paReplace;
    TCursorAdvance CursorAdvance = caDefault;
    THomeEndAction HomeEndKey = heFirstLastColumn;
    TAdvanceDirection TabAdvanceDirection = adLeftRight;
    TNotifyEvent OnChange;
    void Assign(TPersistent* Source) override;
    void SetAdvanceDirection(TAdvanceDirection Value);
    void SetAdvanceInsert(bool Value);
    void SetAdvanceAuto(bool Value);
};

class TGrouping : public TPersistent {
public:
    bool ShowGroupCount = false;
    String GroupCountFormat;
    bool AutoCheckGroup = false;   // a node's check box follows its children and leads them
    // A line under group header rows and over summary rows.
    bool HeaderUnderline = false;
    TColor HeaderLineColor = clBlack;
    int HeaderLineWidth = 2;
    bool SummaryLine = false;
    TColor SummaryLineColor = clBlack;
    int SummaryLineWidth = 2;
    // Header and summary rows of grouping; a colour of clNone is not applied.
    bool MergeHeader = false;
    bool MergeSummary = false;
    bool Summary = false;
    TColor HeaderColor = clNone;
    TColor HeaderColorTo = clNone;
    TColor HeaderTextColor = clNone;
    TColor SummaryColor = clNone;
    TColor SummaryColorTo = clNone;
    TColor SummaryTextColor = clNone;
    bool AutoSelectGroup = false;   // a click on an expanded node row selects its group
    void Assign(TPersistent* Source) override;
};

// The search bar's settings, the grid that follows this one and the focus frame: in their own header.
#include "grid/core/SearchFooterSettings.h"
