#pragma once
// Settings of the grid's data and exchange part that the cell model reads: the floating footer,
// the sort settings and the change-notifier component.
#include "grid/core/GridTypes.h"
#include <functional>
#include <memory>
#include "host/rtl/Classes.h"

class TKivStringGrid;

enum TFooterStyle : uint8_t { fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint };

class TFloatingFooter : public TPersistent {
public:
    explicit TFloatingFooter(TKivStringGrid* AGrid = nullptr) : FGrid(AGrid) {}
    bool Visible = false;
    TFooterStyle FooterStyle = fsFixedLastRow;
    bool CalculateHiddenRows = true;
    bool EnableCalculation = true;
    TColor Color = clBtnFace;
    TColor BorderColor = clNone;   // not clNone: a line along the panel's top edge
    int Height = 0;                // 0: the grid's default row height
    int Column = 0;                // the column previewed, and the one the paint event gets
    String CustomTemplate;         // "<#n>" stands for the focused row's text of column n
    bool ShowHint = false;
    TCalcFooterEvent OnCalcFooter;
    // Called when a setting changes, so the grid can show or hide its last row and repaint.
    TNotifyEvent OnChange;
    void SetVisible(bool Value);
    void SetColor(TColor Value);
    void SetFooterStyle(TFooterStyle Value);
    void SetBorderColor(TColor Value);
    void SetHeight(int Value);
    void SetColumn(int Value);
    void SetCustomTemplate(const String& Value);
    void SetShowHint(bool Value);
    // The calculation a column's footer cell shows: held by that column's cell in the grid's last
    // row (acNONE when the cell has no properties). Writing it recalculates that footer cell.
    TColumnCalcType ColumnCalc(int Col) const;
    void SetColumnCalc(int Col, TColumnCalcType Value);
    void Assign(TPersistent* Source) override;

private:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    TKivStringGrid* FGrid;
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

// Which column is sorted and how, how the header shows it and what a header click does; with a
// one-line text form of the current sort. Fields are readable directly; the setters below
// repaint the grid.
class TSortSettings : public TPersistent {
public:
    explicit TSortSettings(TKivStringGrid* AGrid = nullptr);
    ~TSortSettings() override;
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
    TColor IndexColor = clYellow;
    bool FixedCols = false;
    bool AutoColumnMerge = false;
    TColor HeaderColor = clNone, HeaderColorTo = clNone, HeaderMirrorColor = clNone, HeaderMirrorColorTo = clNone;
    TKivStringGrid* Grid() const { return FGrid; }

    void SetShow(bool Value);
    // The sort row must be one of the fixed rows: "Sort row should be smaller than number of
    // fixed rows" otherwise.
    void SetRow(int Value);
    void SetHeaderColor(TColor Value);
    void SetHeaderColorTo(TColor Value);
    void SetHeaderMirrorColor(TColor Value);
    void SetHeaderMirrorColorTo(TColor Value);
    TBitmap* UpGlyph() const { return FGlyphs[0].get(); }
    TBitmap* DownGlyph() const { return FGlyphs[1].get(); }
    TBitmap* IndexUpGlyph() const { return FGlyphs[2].get(); }
    TBitmap* IndexDownGlyph() const { return FGlyphs[3].get(); }
    void SetUpGlyph(TBitmap* Value) { FGlyphs[0]->Assign(Value); }
    void SetDownGlyph(TBitmap* Value) { FGlyphs[1]->Assign(Value); }
    void SetIndexUpGlyph(TBitmap* Value) { FGlyphs[2]->Assign(Value); }
    void SetIndexDownGlyph(TBitmap* Value) { FGlyphs[3]->Assign(Value); }
    void ToggleDirection() { Direction = Direction == sdAscending ? sdDescending : sdAscending; }
    // No column sorted and no index list.
    void Remove();
    // Copies everything but IgnoreCase and SortOnVirtualCells.
    void Assign(TPersistent* Source) override;
    // "u" or "d" and the column, or "i;" and the index list; loading sorts the grid by it.
    String SaveToString() const;
    void LoadFromString(const String& Value);

private:
    void RepaintHeader();
    TKivStringGrid* FGrid;
    std::unique_ptr<TBitmap> FGlyphs[4];
};

// A component that hears about changed cell ranges of the grids it is registered with.
class TGridChangeNotifier : public TComponent {
public:
    explicit TGridChangeNotifier(TComponent* AOwner) : TComponent(AOwner) {}
    virtual void CellsChanged(const TRect& R) { (void)R; }
};
