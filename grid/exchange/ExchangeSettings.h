#pragma once
// Settings of the grid's data and exchange part that the cell model reads: the floating footer,
// the sort settings and the change-notifier component.
#include "grid/core/GridTypes.h"
#include <functional>
#include "host/rtl/Classes.h"

enum TFooterStyle : uint8_t { fsFixedLastRow, fsColumnPreview };

class TFloatingFooter : public TPersistent {
public:
    bool Visible = false;
    TFooterStyle FooterStyle = fsFixedLastRow;
    bool CalculateHiddenRows = true;
    bool EnableCalculation = true;
    TCalcFooterEvent OnCalcFooter;
    // Called when Visible changes, so the grid can show or hide its last row.
    TNotifyEvent OnChange;
    void SetVisible(bool Value);
    void Assign(TPersistent* Source) override;
};

// How two cells of a column compare when rows are sorted.
enum TSortStyle : uint8_t {
    ssAutomatic, ssAlphabetic, ssNumeric, ssDate, ssAlphaNoCase, ssAlphaCase, ssShortDateEU, ssShortDateUS,
    ssCustom, ssFinancial, ssAnsiAlphaCase, ssAnsiAlphaNoCase, ssRaw, ssHTML, ssImages, ssCheckBox, ssDateTime,
    ssTime, ssAlphaNumeric, ssAlphaNumericNoCase
};
enum TSortBlankPosition : uint8_t { blFirst, blLast };
enum TSortDirection : uint8_t { sdAscending, sdDescending };
enum TIndexSortKey : uint8_t { ikShift, ikCtrl };

using TGetFormatEvent =
    std::function<void(TObject* Sender, int ACol, TSortStyle& AStyle, String& aPrefix, String& aSuffix)>;
using TCustomCompareEvent = std::function<void(TObject* Sender, const String& Str1, const String& Str2, int& Res)>;
using TRawCompareEvent = std::function<void(TObject* Sender, int ACol, int Row1, int Row2, int& Res)>;

// Options of a find.
enum TFindParameter : uint8_t {
    fnMatchCase, fnMatchFull, fnMatchRegular, fnDirectionLeftRight, fnMatchStart, fnFindInCurrentRow,
    fnFindInCurrentCol, fnIncludeFixed, fnAutoGoto, fnIgnoreHTMLTags, fnBackward, fnIncludeHiddenColumns,
    fnFindInPresetCol, fnFindInPresetRow, fnSelectedCells, fnIncludeHiddenRows
};
using TFindParameters = Set<TFindParameter>;

class TSortSettings : public TPersistent {
public:
    int Column = -1;
    int Row = 0;
    bool Show = false;
    bool AutoSortForGrouping = true;
    bool SingleColumn = false;
    TSortDirection Direction = sdAscending;
    TSortDirection InitSortDirection = sdAscending;
    bool IndexShow = false;
    TIndexSortKey IndexSortKey = ikShift;
    bool Full = true;
    bool IgnoreBlanks = false;
    TSortBlankPosition BlankPos = blFirst;
    bool AutoFormat = true;
    bool IgnoreCase = false;
    bool NormalCellsOnly = false;
    bool UndoSort = false;
    bool SortOnVirtualCells = true;
    void ToggleDirection() { Direction = Direction == sdAscending ? sdDescending : sdAscending; }
    void Assign(TPersistent* Source) override;
};

// A component that hears about changed cell ranges of the grids it is registered with.
class TGridChangeNotifier : public TComponent {
public:
    explicit TGridChangeNotifier(TComponent* AOwner) : TComponent(AOwner) {}
    virtual void CellsChanged(const TRect& R) { (void)R; }
};
