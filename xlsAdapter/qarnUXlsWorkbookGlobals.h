#pragma once
// The workbook globals substream: what all sheets share. The shared string table, the cell
// formats, fonts and number formats, the palette, the sheet directory with the sheet names, the
// workbook options; every record the engine does not interpret stays in file order and is
// written back unchanged.
//
// Defined names (NAME) and external references (SUPBOOK with its EXTERNNAME records, EXTERNSHEET)
// are read into their own lists, which formulas consult, and written back at their places
// (references and names after the sheet directory, then the drawing group, then the string
// table); the drawing group is read into TDrawingGroup. Inserted, copied and deleted sheets keep them in
// step: the EXTERNSHEET table follows the sheets, a copied sheet gets copies of its names, and the
// names of a deleted sheet go (formulas that used them then read #REF!).
#include <cstdint>
#include <memory>
#include "xlsAdapter/qarnUVeskMessages.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecordListsSheets.h"
#include "xlsAdapter/qarnUXlsFormula.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsReferences.h"
#include "xlsAdapter/qarnUXlsSections.h"


class TSheetNameList;
class TSST;
class TXFRecordList;
class TFontRecordList;
class TFormatRecordList;
class TWindow1Record;
class T1904Record;
class TBookBoolRecord;
class TPrecisionRecord;
class TPaletteRecord;
class TDrawingGroup;

// The sheet directory: the BOUNDSHEET records and the index of their names, kept in step.
class TBoundSheetList {
public:
    TBoundSheetList();
    ~TBoundSheetList();
    TBoundSheetList(const TBoundSheetList&) = delete;
    TBoundSheetList& operator=(const TBoundSheetList&) = delete;

    const TBoundSheetRecordList& BoundSheets() const { return FBoundSheets; }
    int Count() const { return FBoundSheets.Count(); }
    // Adds the record's name (a name already present fails) and appends the record.
    void Add(std::unique_ptr<TBoundSheetRecord> Record);
    // A new BOUNDSHEET record with a unique name built from SheetName, inserted at BeforeSheet.
    void InsertSheet(int BeforeSheet, Word OptionFlags, const String& SheetName);
    void DeleteSheet(int SheetIndex);
    void Clear();
    // Renames the sheet; a name another sheet has fails and changes nothing.
    void Rename(int SheetIndex, const String& Value);

    void SaveToStream(TOle2File& DataStream) const;
    void SaveRangeToStream(TOle2File& DataStream, int SheetIndex) const;
    int64_t TotalSize() const { return FBoundSheets.TotalSize(); }
    int64_t TotalRangeSize(int SheetIndex) const;

private:
    void CheckIndex(int SheetIndex) const;

    std::unique_ptr<TSheetNameList> FSheetNames;
    TBoundSheetRecordList FBoundSheets;
};

class TWorkbookGlobals : public TBaseSection, public TReferencesGlobals {
public:
    TWorkbookGlobals();
    ~TWorkbookGlobals() override;

    void Clear() override;
    int64_t TotalSize() override;
    int64_t TotalRangeSize(int SheetIndex, const TXlsCellRange& CellRange) override;
    void LoadFromStream(TOle2File& DataStream, TRecordHeader& RecordHeader, std::unique_ptr<TBOFRecord> First,
                        TSST* SST) override;
    void SaveToStream(TOle2File& DataStream) override;
    void SaveRangeToStream(TOle2File& DataStream, int SheetIndex, const TXlsCellRange& CellRange) override;

    TSST& SST() { return *FSST; }
    TXFRecordList& XF() { return *FXF; }
    TFontRecordList& Fonts() { return *FFonts; }
    TFormatRecordList& Formats() { return *FFormats; }
    // The defined names and the external references (books, their names, the EXTERNSHEET table).
    const TNameRecordList& Names() const { return *FNames; }
    TNameRecordList& Names() { return *FNames; }
    const TReferences& References() const { return FReferences; }
    TReferences& References() { return FReferences; }
    const TNameRecordList& NameList() const override { return *FNames; }
    // The workbook's drawing group (pictures, shape-id clusters); without a tree until a workbook
    // with drawings is read or the first object is added.
    TDrawingGroup& DrawingGroup() const { return *FDrawingGroup; }
    bool HasMacro() const { return FHasMacro; }
    // The code page of the CODEPAGE record (1200 without one); 8-bit texts of drawing objects are
    // read in it (defined in qarnUXlsSheetNotes.cpp).
    Word CodePage() const;
    const String& CodeName() const { return FCodeName; }
    bool IsXltTemplate() const { return FIsXltTemplate; }
    void SetIsXltTemplate(bool Value) { FIsXltTemplate = Value; }

    // The sheet directory
    int SheetCount() const override { return FBoundSheets.Count(); }
    String GetSheetName(int Index) const override;
    // Makes the name valid (cut to 31 characters, forbidden characters replaced) and renames.
    void SetSheetName(int Index, const String& Value);
    TXlsSheetVisible GetSheetVisible(int Index) const;
    void SetSheetVisible(int Index, TXlsSheetVisible Value);
    Word GetSheetOptionFlags(int Index) const;
    void SheetSetOffset(int Index, uint32_t Offset);
    // Sheet entries for inserted or deleted sheets (the sheets themselves are the workbook's); the
    // defined names and the EXTERNSHEET table follow. When the sheets are copies of sheet CopyFrom
    // (0 or more; its index before the insertion), each new sheet gets copies of the names local
    // to the source and of the global names that refer to it, local to the new sheet and appended
    // to the list (the positions formulas use stay). A failure changes nothing.
    void InsertSheets(int CopyFrom, int BeforeSheet, Word OptionFlags, const String& Name, int SheetCount);
    // The names local to the deleted sheets go and the others follow; the names' own formulas
    // follow the positions the names take (NameIndexesWithoutSheets). A workbook with macros fails
    // with "Can't delete a sheet on a file containing macros" and nothing changes.
    void DeleteSheets(int SheetIndex, int SheetCount);
    // The positions the names take once the names local to sheets SheetIndex..SheetIndex+SheetCount-1
    // are gone (the map is the identity when no name moves).
    TNameIndexMap NameIndexesWithoutSheets(int SheetIndex, int SheetCount);
    // The names' own formulas take Map; a token the walker cannot handle fails with "Error in
    // Worksheet name: "%s". Token Id: 0x%2x".
    void ArrangeNameIndexes(const TNameIndexMap& Map);
    // Named ranges. Whether Name can be a defined name; a built-in name (one character of code 13
    // or below) gets the built-in bit 0x0020 in OptionFlags.
    static bool IsValidRangeName(const String& Name, int& OptionFlags);
    // Adds the name (or replaces the name of the same sheet that equals it ignoring case), its
    // formula parsed with CellList as context and plain references made references to the sheet
    // SheetName. Range.OptionFlags receives the flags the check gave. An invalid new name fails
    // with "Invalid named range: "%s"".
    void AddName(TXlsNamedRange& Range, TFormulaReferences* CellList, const String& SheetName);

    // What the formula code needs to move references of sheet Sheet: the EXTERNSHEET lookups and
    // the defined names.
    TSheetInfo FormulaSheetInfo(int Sheet);

    // The WINDOW1 active tab (0 without WINDOW1); writing also makes it the only selected tab.
    int ActiveSheet() const;
    void SetActiveSheet(int Value);
    void SetFirstSheetVisible(int Index);

    // Workbook options: false without their record; writing without the record does nothing.
    bool Is1904() const;
    void SetIs1904(bool Value);
    bool PrecisionAsDisplayed() const;
    void SetPrecisionAsDisplayed(bool Value);
    bool SaveExternalLinkValues() const;
    void SetSaveExternalLinkValues(bool Value);

    // Palette entry Index (0..55): the PALETTE record's, else the standard colour. Setting an
    // entry creates the PALETTE record first when there is none.
    uint32_t GetColorPalette(int Index) const;
    void SetColorPalette(int Index, uint32_t Value);

private:
    // Where a record read from the globals goes.
    void RouteRecord(std::unique_ptr<TBaseRecord> R);
    // "Sheet number "%d" invalid. Must be between %d and %d" outside 0..SheetCount-1.
    void CheckLoadedSheet(int SheetIndex) const;
    void WriteCommon(TOle2File& DataStream, bool OneSheet, int SheetIndex);
    // Removes the last COUNTRY record, when there is one.
    void DeleteCountry();

    std::unique_ptr<TSST> FSST;
    TReferences FReferences;
    TBoundSheetList FBoundSheets;
    TBaseRecordList FMiscRecords;
    std::unique_ptr<TNameRecordList> FNames;
    std::unique_ptr<TDrawingGroup> FDrawingGroup;
    TWindow1Record* FWindow1 = nullptr;
    T1904Record* F1904 = nullptr;
    TBookBoolRecord* FBookBool = nullptr;
    TPrecisionRecord* FPrecision = nullptr;
    std::unique_ptr<TXFRecordList> FXF;
    std::unique_ptr<TFontRecordList> FFonts;
    std::unique_ptr<TFormatRecordList> FFormats;
    TPaletteRecord* FPaletteCache = nullptr;
    int FPaletteIndex = 0;
    bool FHasMacro = false;
    bool FIsXltTemplate = false;
    String FCodeName;
};
