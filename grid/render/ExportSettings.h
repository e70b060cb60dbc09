#pragma once
// Settings of the grid's column-size persistence, HTML export and drag scrolling.
#include <memory>
#include "grid/core/GridTypes.h"
#include "grid/core/IntList.h"

class TKivStringGrid;

enum TColumnSizeLocation : uint8_t { clRegistry, clIniFile };
enum TAutoSizeRows : uint8_t { arAll, arNormal, arFixed };

// Column widths kept between runs, and the column that stretches to fill the client width.
class TColumnSize : public TPersistent {
public:
    explicit TColumnSize(TKivStringGrid* AOwner) : FOwner(AOwner) {}
    void Assign(TPersistent* Source) override;
    bool Save = false;
    String Key;
    String Section;
    TColumnSizeLocation Location = clRegistry;
    bool Stretch() const { return FStretch; }
    // Stores the value, then stretches at once when the grid has a parent window.
    void SetStretch(bool Value);
    int StretchColumn = -1;
    bool SynchWithGrid = false;
    bool SynchNormalCellsOnly = false;
    TAutoSizeRows Rows = arAll;

private:
    TKivStringGrid* FOwner;
    bool FStretch = false;
};

class THTMLSettings : public TPersistent {
public:
    void Assign(TPersistent* Source) override;
    int BorderSize = 1;
    int CellSpacing = 0;
    int CellPadding = 0;
    int Width = 100;
    String TableStyle, Summary, PrefixTag, SuffixTag, HeaderFile, FooterFile;
    bool SaveColor = true;
    bool SaveFonts = true;
    bool ExportImages = true;
    bool ConvertSpecialChars = false;
    bool NonBreakingText = false;
    bool XHTML = false;
    bool AutoPreview = false;
    TIntList* ColWidths() const { return FColWidths.get(); }

private:
    std::unique_ptr<TIntList> FColWidths = std::make_unique<TIntList>(0, 0);
};

class TDragScrollDelays : public TPersistent {
public:
    void Assign(TPersistent* Source) override;
    int InitialDelay = 1000;
    int RepeatDelay = 250;
};

class TDragScrollMargins : public TPersistent {
public:
    void Assign(TPersistent* Source) override;
    int TopMargin = 50, BottomMargin = 50, LeftMargin = 50, RightMargin = 50;
};

class TDragScrollOptions : public TPersistent {
public:
    void Assign(TPersistent* Source) override;
    bool Active = false;
    TDragScrollDelays* Delays() const { return FDelays.get(); }
    TDragScrollMargins* Margins() const { return FMargins.get(); }

private:
    std::unique_ptr<TDragScrollDelays> FDelays = std::make_unique<TDragScrollDelays>();
    std::unique_ptr<TDragScrollMargins> FMargins = std::make_unique<TDragScrollMargins>();
};
