#pragma once
// Small persistent settings of the grid: the search bar under the grid, the grid that follows
// this one, and the translucent frame around the focused editor. They hold values and report
// changes; the grid applies them. Fields are readable directly; the setters fire OnChange.
#include <memory>
#include "grid/core/GridTypes.h"

class TKivStringGrid;

enum TSearchDirection : uint8_t { sdTopBottom, sdLeftRight };

class TSearchFooter : public TPersistent {
public:
    // With InitDesign the captions and hints get their texts; otherwise they stay empty (a loaded
    // form supplies them).
    explicit TSearchFooter(bool InitDesign = false);
    ~TSearchFooter() override;
    void Assign(TPersistent* Source) override;

    bool Visible = false;
    TColor Color = clWhite;
    TColor ColorTo = clBtnFace;
    String FindNextCaption, FindPrevCaption, MatchCaseCaption, HighLightCaption;
    String HintClose, HintFindNext, HintFindPrev, HintHighlight;
    bool ShowClose = true, ShowFindNext = true, ShowFindPrev = true, ShowHighLight = true, ShowMatchCase = true;
    bool AutoSearch = true;
    bool AlwaysHighLight = false;
    int SearchColumn = -1;   // -1: every column
    bool SearchActiveColumnOnly = false;
    bool SearchMatchStart = false;
    bool SearchFixedCells = false;
    bool SearchHiddenRows = false;
    TSearchDirection SearchDirection = sdTopBottom;
    bool AutoThemeAdapt = false;
    String LastSearch;
    TFont* Font() const { return FFont.get(); }
    TNotifyEvent OnChange;

    // Fire OnChange every time.
    void SetAutoThemeAdapt(bool Value);
    void SetColor(TColor Value);
    void SetColorTo(TColor Value);
    void SetFont(TFont* Value);
    void SetFindNextCaption(const String& Value);
    void SetFindPrevCaption(const String& Value);
    void SetHighLightCaption(const String& Value);
    void SetMatchCaseCaption(const String& Value);
    void SetHintClose(const String& Value);
    void SetHintFindNext(const String& Value);
    void SetHintFindPrev(const String& Value);
    void SetHintHighlight(const String& Value);
    void SetShowClose(bool Value);
    // Fire OnChange only on a change.
    void SetShowFindNext(bool Value);
    void SetShowFindPrev(bool Value);
    void SetShowHighLight(bool Value);
    void SetShowMatchCase(bool Value);
    void SetVisible(bool Value);

private:
    void Changed();
    std::unique_ptr<TFont> FFont;
};

// A second string grid that scrolls, selects and moves lines along with its owner.
class TSyncGrid : public TPersistent {
public:
    explicit TSyncGrid(TStringGrid* AOwner = nullptr) : Owner(AOwner) {}
    void Assign(TPersistent* Source) override;
    TStringGrid* Grid = nullptr;
    // The owner grid itself is refused.
    void SetGrid(TStringGrid* Value);
    bool ScrollVertical = false, ScrollHorizontal = false;
    bool SelectionColumn = false, SelectionRow = false;
    bool MoveColumn = false, MoveRow = false;
    TStringGrid* Owner = nullptr;   // the grid that made it
};

// Shows the translucent frame around the edited cell.
class TFocusHelper : public TPersistent {
public:
    bool Enabled = false;
    void Assign(TPersistent* Source) override;
};
