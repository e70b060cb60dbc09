#pragma once
// Types of the grid's cell query hooks and their events, the scroll-bar looks, and the balloon
// tool-tip settings.
#include "grid/core/GridTypes.h"
#include "grid/exchange/ExchangeSettings.h"

class TKivHintInfo;
class TSearchPanel;
class TFooterPanel;

enum TSearchAction : uint8_t { saFindFirst, saFindPrevious, saFindNext };
enum TCellBorder : uint8_t { cbTop, cbLeft, cbBottom, cbRight };
using TCellBorders = Set<TCellBorder>;
// Which columns offer a filter drop-down: normal columns, or fixed ones too.
enum TFilterDropDownColumns : uint8_t { fdNormal, fdAll };
enum TScrollBarAlways : uint8_t { saNone, saVert, saHorz, saBoth };
enum TScrollType : uint8_t { ssNormal, ssFlat, ssEncarta, ssMetro };

using TCanEditCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& CanEdit)>;
using TSearchFooterActionEvent =
    std::function<void(TObject* Sender, const String& Value, int ACol, int ARow, TSearchAction SearchAction)>;
using TClickCellEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TExpandClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool Expanded)>;
using TCellCursorEvent = std::function<void(TObject* Sender, int ACol, int ARow, int X, int Y, TCursor& ACursor)>;
using TGridHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, String& HintStr)>;
using TGridWideHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, WideString& HintStr)>;
using TOfficeHintEvent = std::function<void(TObject* Sender, int ACol, int ARow, TKivHintInfo* OfficeHint)>;
using TGridBorderEvent = std::function<void(TObject* Sender, int ARow, int ACol, TPen* APen, TCellBorders& Borders)>;
using TGetEditorTypeEvent = std::function<void(TObject* Sender, int ACol, int ARow, TEditorType& AEditor)>;
using TIsFixedCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& IsFixed)>;
using TIsPasswordCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& IsPassword)>;
using TWordWrapEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& WordWrap)>;
using THasComboEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& HasComboBox)>;
using THasSpinEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& HasSpinEdit)>;
using TGetColumnFilterEvent = std::function<void(TObject* Sender, int Column, TStrings* Filter)>;
using TDateTimeChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, TDateTime ADateTime)>;
using TEditChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, String& Value)>;
using TUnitChangedEvent = std::function<void(TObject* Sender, int ACol, int ARow, const String& NewUnit)>;

// Cell hints shown as balloon tool-tips. Delays of -1 keep the system's values.
class TBalloonSettings : public TPersistent {
public:
    bool Enable = false;
    int InitialDelay = -1;
    int ReshowDelay = -1;
    int AutoHideDelay = -1;
    uint8_t Transparency = 0;
    TColor BackgroundColor = clNone;
    TColor TextColor = clNone;
    TNotifyEvent OnEnableChange;
    // Set and cleared by the grid only.
    bool Initialized = false;
    void SetEnable(bool Value) {
        if (Enable == Value) return;
        Enable = Value;
        if (OnEnableChange) OnEnableChange(this);
    }
    void Assign(TPersistent* Source) override {
        auto* S = dynamic_cast<TBalloonSettings*>(Source);
        if (!S) return TPersistent::Assign(Source);
        Enable = S->Enable;
        InitialDelay = S->InitialDelay;
        ReshowDelay = S->ReshowDelay;
        AutoHideDelay = S->AutoHideDelay;
        Transparency = S->Transparency;
        BackgroundColor = S->BackgroundColor;
        TextColor = S->TextColor;
    }
};

// The cell-object interface of interfaced cells: the object draws itself and tells its size; a
// true IsBackground asks for a second drawing one pixel larger on every side.
class IKivGridCell {
public:
    virtual ~IKivGridCell() = default;
    virtual void Draw(TCanvas* Canvas, const TRect& R, int Col, int Row, bool Selected, TStringGrid* Grid) = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual bool IsBackground() = 0;
};
