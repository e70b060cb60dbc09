#pragma once
// External references: the workbooks formulas reach (SUPBOOK records, each with the names defined
// in it as EXTERNNAME records) and the EXTERNSHEET table of (book, first sheet, last sheet)
// triples that 3-D references and external names point to by index.
//
// TReferences keeps them for the workbook globals: it is filled while the globals load, keeps the
// sheet indices in step when sheets are inserted or deleted, adds entries when a formula needs a
// 3-D reference, and names the sheets and books of an entry. TSheetFormulaReferences answers the
// formula code's questions (qarnUXlsReferencesIntf.h) from these, the defined names and the sheet
// names; the cell store derives from it and adds the ARRAY and TABLE records of its cells.
//
// Record classes of this unit: EXTERNSHEET 0x0017 -> TExternSheetRecord, EXTERNNAME 0x0023 and
// 0x0223 -> TExternNameRecord, SUPBOOK 0x01AE -> TSupBookRecord. They are registered when this
// unit's code is linked in; RegisterReferencesRecordClasses() registers them explicitly (the
// engine is a static library).
#include <cstdint>
#include <memory>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecords.h"
#include "xlsAdapter/qarnUXlsReferencesIntf.h"

class TOle2File;
class TNameRecordList;

// Registers the classes of EXTERNSHEET, EXTERNNAME and SUPBOOK.
void RegisterReferencesRecordClasses();

// What external references read from the workbook globals: the sheet directory and the defined
// names. The globals implement it.
class TReferencesGlobals {
public:
    virtual ~TReferencesGlobals() = default;
    virtual int SheetCount() const = 0;
    virtual String GetSheetName(int Index) const = 0;
    virtual const TNameRecordList& NameList() const = 0;
};

// Sheet values of an EXTERNSHEET entry that are no sheet.
constexpr Word DeletedSheet = 0xFFFF;   // the sheet was deleted
constexpr Word BookItself = 0xFFFE;     // the entry refers to the book, not to a sheet

// One EXTERNSHEET entry.
class TExternRef {
public:
    TExternRef(Word aSupBookRecord, Word aFirstSheet, Word aLastSheet)
        : SupBookRecord(aSupBookRecord), FirstSheet(aFirstSheet), LastSheet(aLastSheet) {}
    Word SupBookRecord;
    Word FirstSheet;
    Word LastSheet;
};

// The EXTERNSHEET entries in order: an entry's position is the index formulas use.
class TExternRefList : public TBaseList<TExternRef> {
public:
    // Fails with "Too many entries ..." past 65535 entries.
    int Add(std::unique_ptr<TExternRef> aEntry);
    // Appends the entries of an EXTERNSHEET record (count, then count triples), read across its
    // CONTINUE pieces; a count the record cannot hold fails with "Error reading record".
    void Load(const TBaseRecord& Record);
    // One EXTERNSHEET record (with CONTINUE records past 1370 entries); without entries nothing,
    // or with WhenEmpty a record with the count 0.
    void SaveToStream(TOle2File& DataStream, bool WhenEmpty = false) const;
    int64_t TotalSize(bool WhenEmpty = false) const;
};

// EXTERNNAME (0x0023, 0x0223): a name defined in a SUPBOOK's book (or an add-in function).
class TExternNameRecord : public TBaseRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" when the data cannot hold the name.
    TExternNameRecord(Word aId, Word aDataSize, TRecordData aData);
    TBaseRecordClass ClassType() const override;
    int NameLength() const { return ReadByte(6); }
    String Name() const;
};

class TExternNameRecordList : public TTypedRecordList<TExternNameRecord> {};

// SUPBOOK (0x01AE): a book formulas reach: this workbook ("local"), the add-in functions, or an
// external file with its sheet names; it owns the EXTERNNAME records that followed it.
class TSupBookRecord : public TBaseRecord {
public:
    // Fails with "Record with ID 0x%x is invalid" below 4 data bytes.
    TSupBookRecord(Word aId, Word aDataSize, TRecordData aData);
    ~TSupBookRecord() override;
    TBaseRecordClass ClassType() const override;
    // A local SUPBOOK for SheetCount sheets.
    static std::unique_ptr<TSupBookRecord> CreateEmpty(int SheetCount);
    // An external book: the path (as BookName gives it) and its sheet names.
    static std::unique_ptr<TSupBookRecord> CreateExternal(const String& Book, const std::vector<String>& Sheets);
    std::unique_ptr<TBaseRecord> DoCopyTo() const override;

    void AddExternName(std::unique_ptr<TExternNameRecord> aName) { FExternNameList.Add(std::move(aName)); }
    const TExternNameRecordList& ExternNames() const { return FExternNameList; }
    bool IsLocal() const;
    bool IsAddIn() const;
    int SheetCount() const { return ReadWord(0); }
    // The book's path as the user sees it; empty for the local and add-in books and for a book
    // that refers to itself.
    String BookName() const;
    // The name of sheet SheetIndex: of the workbook for the local book, else as stored; empty
    // outside 0..SheetCount-1.
    String SheetName(int SheetIndex, const TReferencesGlobals& Globals) const;
    // The index of the stored sheet named Name (compared upper-cased), -1 when none.
    int FindSheetName(const String& Name) const;
    // Adds SheetCount to the sheet count (limit 65000).
    void InsertSheets(int SheetCount);

    // The record with its CONTINUE records, then its EXTERNNAME records.
    void SaveToStream(TOle2File& Workbook) const override;
    int64_t TotalSize() const override;
    int64_t TotalSizeNoHeaders() const override;

private:
    // The stored strings: the path first, then the sheet names.
    std::vector<String> Strings(int Count) const;

    TExternNameRecordList FExternNameList;
};

class TSupBookRecordList : public TTypedRecordList<TSupBookRecord> {};

// EXTERNSHEET (0x0017): read into the entries, never kept.
class TExternSheetRecord : public TBaseRecord {
public:
    using TBaseRecord::TBaseRecord;
    TBaseRecordClass ClassType() const override;
};

class TReferences {
public:
    TReferences() = default;
    TReferences(const TReferences&) = delete;
    TReferences& operator=(const TReferences&) = delete;

    void Clear();

    // ---- Loading, in the order the globals meet the records ----
    // Appends the SUPBOOK; a local one becomes LocalSupBook (the last one read wins).
    void AddSupBook(std::unique_ptr<TSupBookRecord> Record);
    // Appends the EXTERNNAME to the last SUPBOOK; before any fails with "Error reading Excel
    // records. File invalid".
    void AddExternName(std::unique_ptr<TExternNameRecord> Record);
    // Appends the entries of an EXTERNSHEET record.
    void AddExternRef(const TBaseRecord& Record);

    // ---- Sheets of entries (the callbacks of TSheetInfo) ----
    // The sheet a single-sheet entry of this workbook stands for; -1 for other books, sheet ranges
    // and deleted sheets. An index outside the entries fails with "The index "%d" of the property
    // "%s" is not in the range %d-%d" ("Sheet Reference").
    int GetSheet(int SheetRef) const;
    // The index of the entry for the single sheet Sheet of this workbook, appended when missing.
    int SetSheet(int Sheet);
    // The index of the entry for sheets FirstSheet..LastSheet of this workbook, appended when
    // missing; a workbook without a local SUPBOOK gets one for SheetCount sheets first.
    int AddSheet(int SheetCount, int FirstSheet, int LastSheet);

    // ---- Texts ----
    // The text of name NameIndex (0-based) of the book of entry SheetRef (this workbook when
    // SheetRef < 0): a defined name of the workbook, or an EXTERNNAME of another book.
    String GetName(int SheetRef, int NameIndex, const TReferencesGlobals& Globals) const;
    // The sheets and book of entry SheetRef.
    TExternSheetNames ExternSheetNames(int SheetRef, const TReferencesGlobals& Globals) const;
    // The prefix of a 3-D reference through entry SheetRef ("Sheet1!", "'It''s'!",
    // "'C:\dir\[Book.xls]Sheet1'!").
    String GetSheetName(int SheetRef, const TReferencesGlobals& Globals) const;

    // ---- Sheets inserted (deleted with a negative count) at BeforeSheet ----
    // Entries of this workbook follow: deleted single sheets become 0xFFFF, sheet ranges shrink,
    // later sheets move; the local book's sheet count follows. Beyond 65000 fails with "Too many
    // entries ...".
    void InsertSheets(int BeforeSheet, int SheetCount);

    // Every SUPBOOK with its EXTERNNAME records, then the EXTERNSHEET record (with no entries only
    // when there are SUPBOOK records, which workbooks always write it with).
    void SaveToStream(TOle2File& DataStream) const;
    int64_t TotalSize() const;

    const TSupBookRecordList& SupBooks() const { return FSupBooks; }
    TSupBookRecordList& SupBooks() { return FSupBooks; }
    const TExternRefList& ExternRefs() const { return FExternRefs; }
    TExternRefList& ExternRefs() { return FExternRefs; }
    int LocalSupBook() const { return FLocalSupBook; }

    // The entry SheetRef and its book (failing as GetSheet does).
    const TExternRef& Entry(int SheetRef) const;
    const TSupBookRecord& Book(int Index) const;
    // Whether entry SheetRef (or SheetRef < 0) reaches this workbook's defined names.
    bool IsLocalEntry(int SheetRef) const;

private:
    TSupBookRecordList FSupBooks;
    TExternRefList FExternRefs;
    int FLocalSupBook = -1;
};

// The formula code's view of a workbook, for the formulas of one sheet (FormulaSheet, 0-based).
// The cell store derives from it and answers the ARRAY and TABLE records of its cells.
class TSheetFormulaReferences : public TFormulaReferences {
public:
    TSheetFormulaReferences(TReferences& aReferences, const TReferencesGlobals& aGlobals, int aFormulaSheet = 0)
        : FReferences(aReferences), FGlobals(aGlobals), FFormulaSheet(aFormulaSheet) {}

    int FormulaSheet() const { return FFormulaSheet; }
    void SetFormulaSheet(int Value) { FFormulaSheet = Value; }

    TExternSheetNames GetExternSheet(int ExternSheet) override;
    // Built-in names read as the file format names them ("Print_Area" ...).
    String GetName(int ExternSheet, int NameIndex) override;
    bool FindSheet(const String& SheetName, int& SheetIndex) override;
    int AddExternSheet(int FirstSheet, int LastSheet) override;
    // A book already referenced (its path compared upper-cased) or a new external SUPBOOK; a
    // sheet the referenced book does not list fails with "Invalid sheet: %s".
    int AddExternBookSheet(const String& Book, const String& FirstSheet, const String& LastSheet) override;
    // A name of this sheet first, then a global one.
    bool FindName(const String& Name, int& NameIndex) override;
    bool FindExternName(int ExternSheet, const String& Name, int& NameIndex) override;
    // A name of the add-in book, then a defined name marked as a function.
    bool FindAddInFunction(const String& Name, TAddInFunctionRef& Ref) override;

private:
    // The defined name Index as formula text shows it.
    String DefinedName(int Index) const;
    bool FindDefinedName(const String& Name, int Sheet, int& NameIndex) const;

    TReferences& FReferences;
    const TReferencesGlobals& FGlobals;
    int FFormulaSheet;
};

// The text of a built-in name (one character, code 0 to 13: "Consolidate_Area" ...
// "_FilterDatabase"); other names unchanged.
String BuiltInNameText(const String& Name);
