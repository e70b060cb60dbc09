#pragma once
// The grid's print settings: positions of the title, date, time and page number, fonts, borders,
// margins and spacing, orientation, fitting to the page and the job's name.
#include <memory>
#include "host/rtl/Classes.h"
#include "host/rtl/StringList.h"
#include "host/vcl/Graphics.h"
#include "host/vcl/Printers.h"   // TPrinterOrientation

enum TPrintPosition : uint8_t { ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter };
enum TPrintBorders : uint8_t {
    pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical, pbAroundHorizontal, pbCustom
};
enum TFitToPage : uint8_t { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };

class TPrintSettings : public TPersistent {
public:
    explicit TPrintSettings(TPersistent* AOwner = nullptr);
    ~TPrintSettings() override;
    // Only from other print settings: any other source raises EInvalidCast before anything is copied.
    void Assign(TPersistent* Source) override;

    TPrintPosition Title = ppNone, Time = ppNone, Date = ppNone, PageNr = ppNone;
    String TitleText;
    TStringList* TitleLines() const { return FTitleLines.get(); }
    void SetTitleLines(TStrings* Value) { FTitleLines->Assign(Value); }
    String DateFormat = u"dd/mm/yyyy";
    String PagePrefix, PageSuffix;
    String PageNumSep = u"/";
    int PageNumberOffset = 0, MaxPagesOffset = 0;
    TFont* Font() const { return FFonts[0].get(); }
    TFont* FixedFont() const { return FFonts[1].get(); }
    TFont* HeaderFont() const { return FFonts[2].get(); }
    TFont* FooterFont() const { return FFonts[3].get(); }
    void SetFont(TFont* V) { FFonts[0]->Assign(V); }
    void SetFixedFont(TFont* V) { FFonts[1]->Assign(V); }
    void SetHeaderFont(TFont* V) { FFonts[2]->Assign(V); }
    void SetFooterFont(TFont* V) { FFonts[3]->Assign(V); }
    bool UseDisplayFont = true;
    TPrintBorders Borders = pbSingle;
    TPenStyle BorderStyle = psSolid;
    TColor BorderColor = clBlack;
    bool Centered = true;
    bool RepeatFixedRows = false;
    bool RepeatFixedCols = false;
    int HeaderSize = 0, FooterSize = 0, LeftSize = 0, RightSize = 0;
    int ColumnSpacing = 0, RowSpacing = 0, TitleSpacing = 0;
    TPrinterOrientation Orientation = poPortrait;
    bool UseDefaultOrientation = false;
    int FixedWidth = 0, FixedHeight = 0;
    bool UseFixedWidth = false, UseFixedHeight = false;
    TFitToPage FitToPage = fpNever;
    bool NoAutoSize = false, NoAutoSizeRow = false;
    bool PrintGraphics = false;
    String JobName;
    bool FixedCellsAlways = false;

private:
    TPersistent* FOwner;
    std::unique_ptr<TStringList> FTitleLines;
    std::unique_ptr<TFont> FFonts[4];
};
