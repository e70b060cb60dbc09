#pragma once
// The single-value records of the workbook globals and of a sheet: the row record, the sheet's
// dimensions, window and zoom settings, default sizes, page header and footer, margins, page
// setup and printer data, centring, sheet options and the workbook options. Each class reads and
// writes its fields in place in the record's data buffer (little-endian, BIFF8 offsets); a field
// that lies beyond the record's data fails with "Record with ID 0x%x is invalid".
#include <cstdint>
#include <memory>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"

class TOle2File;

// ROW (0x0208, 16 data bytes).
class TRowRecord : public TBaseRowColRecord {
public:
    // Fails below 16 data bytes; clears the u16 at 8, as every ROW record read.
    TRowRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    // Height 255, byte 13 = 1 and XF 15.
    static std::unique_ptr<TRowRecord> CreateStandard(Word aRow);

    Word GetRow() const { return Row(); }
    Word MinCol() const;
    void SetMinCol(Word Value);
    Word MaxCol() const;   // last column with a cell, plus 1
    void SetMaxCol(Word Value);
    Word Height() const;
    void SetHeight(Word Value);
    Word Options() const;
    void SetOptions(Word Value);

    // The row's XF when the row is formatted, else 15.
    Word XF() const;
    // Marks the row formatted and stores the XF.
    void SetXF(Word Value);

    void ManualHeight();
    void AutoHeight();
    bool IsAutoHeight() const;
    void Hide(bool Value);
    bool IsHidden() const;
    bool IsFormatted() const;
    void SetRowOutlineLevel(int Level);
    int RowOutlineLevel() const;
    bool IsModified() const;

    // Writes the record with MinCol raised to aMinCol and MaxCol lowered to aMaxCol + 1 for the
    // write only.
    void SaveRangeToStream(TOle2File& DataStream, int aMinCol, int aMaxCol) const;
};

// DIMENSIONS (0x0200).
struct TDimensionsRec {
    uint32_t FirstRow = 0;
    uint32_t LastRow = 0;    // last used row + 1
    Word FirstCol = 0;
    Word LastCol = 0;        // last used column + 1
    Word Extra = 0;
};

class TDimensionsRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    TDimensionsRec Dim() const;
};

// WINDOW1 (0x003D; globals).
class TWindow1Record : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    Word ActiveSheet() const;
    // Stores the tab, makes tab 0 the first visible one and one tab selected.
    void SetActiveSheet(Word Value);
    Word FirstSheetVisible() const;
    void SetFirstSheetVisible(Word Value);
    // A window width or height of 0 is written as 1.
    void SaveToStream(TOle2File& Workbook) const override;
};

// WINDOW2 (0x023E).
class TWindow2Record : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    // The copy is not selected.
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

    Word Options() const;
    bool ShowGridLines() const;
    void SetShowGridLines(bool Value);
    bool ShowGridHeaders() const;
    void SetShowGridHeaders(bool Value);
    bool IsFrozen() const;
    void SetIsFrozen(bool Value);
    bool IsFrozenButNoSplit() const;
    void SetIsFrozenButNoSplit(bool Value);
    // Reads bit 0x0200; writes 0x0200 (selected) and 0x0400 (displayed) together.
    bool Selected() const;
    void SetSelected(bool Value);
    Word SheetZoom() const;
    // Limited to 10..400.
    void SetSheetZoom(int Value);

private:
    bool Bit(Word Mask) const;
    void SetBit(Word Mask, bool Value);
};

// SCL (0x00A0): zoom as numerator (u16 at 0) over denominator (u16 at 2).
class TSCLRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TSCLRecord> CreateFromData(int aZoom);
    // Percent, rounded halves to even; 100 for a denominator of 0.
    int Zoom() const;
    // Limited to 10..400, over 100.
    void SetZoom(int Value);
};

// DEFCOLWIDTH (0x0055): width in characters; a width of 256 or more is saved as 255.
class TDefColWidthRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    Word Width() const;
    void SaveToStream(TOle2File& Workbook) const override;
};

// STANDARDWIDTH (0x0099): width in 1/256 of a character.
class TStandardWidthRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    Word Width() const;
};

// DEFAULTROWHEIGHT (0x0225): height in twips, u16 at 2.
class TDefRowHeightRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    Word Height() const;
};

// HEADER (0x0014) and FOOTER (0x0015): a string with a 2-byte count, or no data; a count of 0
// reads as an empty text whether or not the option byte follows.
class TPageHeaderFooterRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    String Text() const;
    // Replaces the data (and any CONTINUE pieces) with the string.
    void SetText(const String& Value);
};

class TPageHeaderRecord : public TPageHeaderFooterRecord {
public:
    using TPageHeaderFooterRecord::TPageHeaderFooterRecord;
    TBaseRecordClass ClassType() const override;
};

class TPageFooterRecord : public TPageHeaderFooterRecord {
public:
    using TPageHeaderFooterRecord::TPageHeaderFooterRecord;
    TBaseRecordClass ClassType() const override;
};

// PRINTGRIDLINES (0x002B): u16 at 0 = 1 when grid lines are printed.
class TPrintGridLinesRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    bool Value() const;
    void SetValue(bool Value);
};

// HCENTER (0x0083), VCENTER (0x0084): u16 at 0 = 1 when centred.
class TPrintCenteredRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    bool Centered() const;
    void SetCentered(bool Value);
};

// LEFTMARGIN .. BOTTOMMARGIN (0x0026 .. 0x0029): a double at 0, inches.
class TMarginRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    double Value() const;
    // Requires exactly 8 data bytes ("Error in Margin Record").
    void SetValue(double Value);
};

// SETUP (0x00A1), 34 data bytes.
struct TSetupRec {
    Word PaperSize = 0;
    Word Scale = 0;
    Word PageStart = 0;
    Word FitWidth = 0;
    Word FitHeight = 0;
    Word GrBit = 0;
    Word Resolution = 0;
    Word VResolution = 0;
    double HeaderMargin = 0;
    double FooterMargin = 0;
    Word Copies = 0;
};

class TSetupRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;

    // Option bit 0x0004: the printer-dependent fields are not valid.
    static constexpr Word NoPrinterData = 0x0004;

    Word PrintPaperSize() const;
    void SetPrintPaperSize(Word Value);
    Word Scale() const;
    void SetScale(Word Value);
    Word PrintXResolution() const;
    void SetPrintXResolution(Word Value);
    Word PrintYResolution() const;
    void SetPrintYResolution(Word Value);
    Word PrintCopies() const;
    void SetPrintCopies(Word Value);
    Word FitWidth() const;
    void SetFitWidth(Word Value);
    Word FitHeight() const;
    void SetFitHeight(Word Value);
    Word PrintOptions() const;
    // Only the low 8 bits are stored; bits 8 to 15 become 0.
    void SetPrintOptions(Word Value);
    double HeaderMargin() const;
    void SetHeaderMargin(double Value);
    double FooterMargin() const;
    void SetFooterMargin(double Value);
    TSetupRec Value() const;
    // Requires exactly 34 data bytes ("Error in Setup Record").
    void SetValue(const TSetupRec& Value);

private:
    bool PrinterDataValid() const;
    void SetPrinterField(int Pos, Word Value);
};

// PLS (0x004D): the printer driver's settings.
class TPlsRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    static std::unique_ptr<TPlsRecord> CreateFromData(const TPrinterDriverSettings& aPrinterData);
    // The operating environment and the data after it, across CONTINUE pieces.
    TPrinterDriverSettings PrinterData() const;
    // Settings longer than one record continue in CONTINUE pieces.
    void SetPrinterData(const TPrinterDriverSettings& Value);
};

// WSBOOL (0x0081): sheet options.
class TWsBoolRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    Word Value() const;
    void SetValue(Word Value);
    bool FitToPage() const;
    void SetFitToPage(bool Value);
    bool OutlineSummaryRowsBelowDetail() const;
    void SetOutlineSummaryRowsBelowDetail(bool Value);
    bool OutlineSummaryColsRightOfDetail() const;
    void SetOutlineSummaryColsRightOfDetail(bool Value);
    bool OutlineAutomaticStyles() const;
    void SetOutlineAutomaticStyles(bool Value);

private:
    bool Bit(Word Mask) const;
    void SetBit(Word Mask, bool Value);
};

// 1904 (0x0022): dates count from 1904.
class T1904Record : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    bool Is1904() const;
    void SetIs1904(bool Value);
};

// REFMODE (0x000F; a sheet record): 1 = A1 references.
class TRefModeRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    bool IsR1C1() const;
    void SetIsR1C1(bool Value);
};

// PRECISION (0x000E): 0 = precision as displayed.
class TPrecisionRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    bool PrecisionAsDisplayed() const;
    void SetPrecisionAsDisplayed(bool Value);
};

// BOOKBOOL (0x00DA): 1 = external link values are not saved.
class TBookBoolRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    bool SaveExternalLinkValues() const;
    void SetSaveExternalLinkValues(bool Value);
};

// AUTOFILTERINFO (0x009D): the number of drop-down arrows.
class TAutoFilterInfoRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
    Word DropDownCount() const;
    void SetDropDownCount(Word Value);
};
