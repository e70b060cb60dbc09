#pragma once
// Look settings the grid's paint pipeline reads: the picture or gradient behind the cells and
// the banding of data rows.
#include "grid/core/GridTypes.h"

class TPictureContainer;

// How the background picture is placed, and which cells it shows behind.
enum TBackgroundDisplay : uint8_t { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackgroundCells : uint8_t { bcNormal, bcFixed, bcAll };

// The grid's looks: fixed-cell gradients and edges follow the look.
enum TGridLook : uint8_t {
    glStandard, glSoft, glClassic, glQarn, glXP, glListView, glVista, glWin7, glOffice2007, glCustom
};

class TBackGround : public TPersistent {
public:
    TBackGround();
    ~TBackGround() override;
    TBitmap* Bitmap() const { return FBitmap; }
    TBackgroundDisplay Display = bdTile;
    TBackgroundCells Cells = bcNormal;
    TColor Color = clWindow;
    TColor ColorTo = clBtnFace;
    int Left = 0;
    int Top = 0;
    TNotifyEvent OnChange;
    void Changed() {
        if (OnChange) OnChange(this);
    }
    void Assign(TPersistent* Source) override;

private:
    TBitmap* FBitmap;
};

enum TProgressStyle : uint8_t { psXP, psClassic };

// The look of level progress-bar cells. Every writer fires OnChange when the value changes;
// Assign copies everything and fires it once.
class TGridProgressAppearance : public TPersistent {
public:
    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChange;
#define KIV_PROGRESS_PROP(Type, Name, Init)    \
    Type Name() const { return F##Name; }      \
    void Set##Name(Type V) {                   \
        if (F##Name == V) return;              \
        F##Name = V;                           \
        DoChange();                            \
    }
#define KIV_PROGRESS_PROPS(X)                              \
    X(TColor, CompleteColor, clRed)                        \
    X(TColor, CompleteFontColor, clBlue)                   \
    X(TColor, UnCompleteColor, clNone)                     \
    X(TColor, UnCompleteFontColor, clWindowText)           \
    X(TColor, Level0Color, TColor(0x00FF00))               \
    X(TColor, Level0ColorTo, TColor(0xE1FFE1))             \
    X(TColor, Level1Color, TColor(0x00FFFF))               \
    X(TColor, Level1ColorTo, TColor(0xCAFFFF))             \
    X(TColor, Level2Color, TColor(0x53A9FF))               \
    X(TColor, Level2ColorTo, TColor(0xA8D3FF))             \
    X(TColor, Level3Color, TColor(0x0000FF))               \
    X(TColor, Level3ColorTo, TColor(0xCACAFF))             \
    X(int, Level1Perc, 70)                                 \
    X(int, Level2Perc, 90)                                 \
    X(TColor, BorderColor, clBlack)                        \
    X(bool, ShowBorder, false)                             \
    X(bool, Stacked, false)                                \
    X(bool, ShowPercentage, true)                          \
    X(bool, CompletionSmooth, true)                        \
    X(bool, ShowGradient, true)                            \
    X(int, Steps, 11)                                      \
    X(TProgressStyle, Style, psXP)
    KIV_PROGRESS_PROPS(KIV_PROGRESS_PROP)
#undef KIV_PROGRESS_PROP

private:
    void DoChange() {
        if (OnChange) OnChange(this);
    }
#define KIV_PROGRESS_FIELD(Type, Name, Init) Type F##Name = Init;
    KIV_PROGRESS_PROPS(KIV_PROGRESS_FIELD)
#undef KIV_PROGRESS_FIELD
};

// The in-place editor grows the row height or the column width while its text outgrows the cell.
class TSizeWhileTyping : public TPersistent {
public:
    bool Height = false;
    bool Width = false;
};

// Alternating colours of data rows: PrimaryLength rows in PrimaryColor, then SecondaryLength
// rows in SecondaryColor, counted from the first data row.
class TBands : public TPersistent {
public:
    bool Active = false;
    TColor PrimaryColor = clInfoBk;
    int PrimaryLength = 1;
    TColor SecondaryColor = clWindow;
    int SecondaryLength = 1;
    bool Print = false;
    TNotifyEvent OnChange;
    // The band colour of a data row counted from the first data row.
    TColor ColorOf(int DataRow) const;
    // Setters: Active fires OnChange on a change; colours and lengths only while Active.
    void SetActive(bool Value);
    void SetPrimaryColor(TColor Value);
    void SetPrimaryLength(int Value);
    void SetSecondaryColor(TColor Value);
    void SetSecondaryLength(int Value);
    int TotalLength() const { return PrimaryLength + SecondaryLength; }
    void Assign(TPersistent* Source) override;
};

// Drawing over a cell: after its background and after its default content (Printing false on
// the screen; ACol is the real column).
using TCustomCellDrawEvent = std::function<void(TObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                                                TGridDrawState AState, TRect ARect, bool Printing)>;
// The last word on a cell's brush and font.
using TGridColorEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TGridDrawState AState, TBrush* ABrush, TFont* AFont)>;
// The last word on a cell's gradient: Color becomes the brush; mirror colours paint the lower half.
using TCellGradientEvent = std::function<void(TObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo,
                                              TColor& ColorMirror, TColor& ColorMirrorTo,
                                              TCellGradientDirection& GD)>;
// The format a number cell is shown with; IsFloat false shows the cell's text as it is.
using TFloatFormatEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& IsFloat, String& FloatFormat)>;
// The text of a cell with a scroll bar was scrolled to Position (between ScrollMin and ScrollMax).
using TScrollCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax)>;
// The last word on a cell's alignment.
using TGridAlignEvent = std::function<void(TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
