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
// The last word on a cell's alignment.
using TGridAlignEvent = std::function<void(TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
