#pragma once
// What the formula code needs from the workbook around a formula: the sheet names behind an
// EXTERNSHEET index, the texts of defined and external names, the ARRAY and TABLE records of a
// cell, and, while formula text is parsed, the sheets, names and add-in functions it mentions.
//
// The cell store of a sheet answers these (through the workbook globals and their external
// references) for the formulas of that sheet: it derives from TFormulaReferences, or hands the
// formula code an object that does. Indices follow the file format:
// - an EXTERNSHEET index is a position in the workbook's EXTERNSHEET table;
// - name indices here are 0-based (a token's 1-based name index minus 1): for a defined name the
//   position in the workbook's NAME records, for an external name the position among the
//   EXTERNNAME records of the book the EXTERNSHEET entry points to (for the workbook itself, the
//   position in its NAME records).
// Every operation may raise the engine's messages for indices it does not know.
#include <cstdint>
#include <vector>
#include "host/rtl/SysUtils.h"

// The book an EXTERNSHEET entry points to.
enum TExternBookKind : uint8_t {
    ebLocal,     // this workbook
    ebAddIn,     // the add-in functions' pseudo-book: its names are function names, shown bare
    ebExternal,  // another workbook
};

// An EXTERNSHEET entry as formula text shows it.
struct TExternSheetNames {
    TExternBookKind Kind = ebLocal;
    String Book;         // ebExternal: the book's path as the user sees it ("C:\dir\Book.xls")
    String FirstSheet;   // empty when the entry refers to the book itself (its global names)
    String LastSheet;    // equal to FirstSheet for a single sheet
    bool Deleted = false;  // ebLocal: the sheet the entry pointed to was deleted
};

// How a parsed call of a function that is not built in reaches its name.
struct TAddInFunctionRef {
    bool IsExternName = true;  // true: an external name (token 0x39); false: a defined name (0x23)
    int ExternSheet = 0;       // the EXTERNSHEET index of an external name
    int NameIndex = 0;         // 0-based
};

class TFormulaReferences {
public:
    virtual ~TFormulaReferences() = default;

    // ---- Rendering ----
    // The sheets and book of EXTERNSHEET entry ExternSheet.
    virtual TExternSheetNames GetExternSheet(int ExternSheet) = 0;
    // The text of a name: ExternSheet -1 for the defined name NameIndex of this workbook, else
    // the name NameIndex of the book of that EXTERNSHEET entry.
    virtual String GetName(int ExternSheet, int NameIndex) = 0;
    // The data of the ARRAY record (tokens from offset 14, their count at 12) and of the TABLE
    // record owned by the formula at (Row, Col), 0-based.
    virtual std::vector<uint8_t> ArrayFormula(int Row, int Col) = 0;
    virtual std::vector<uint8_t> TableFormula(int Row, int Col) = 0;

    // ---- Parsing ----
    // The 0-based index of the sheet whose name equals SheetName when both are upper-cased.
    virtual bool FindSheet(const String& SheetName, int& SheetIndex) = 0;
    // The EXTERNSHEET index for the sheets FirstSheet to LastSheet of this workbook, added when
    // missing.
    virtual int AddExternSheet(int FirstSheet, int LastSheet) = 0;
    // The EXTERNSHEET index for sheets of another workbook (Book as GetExternSheet gives it;
    // empty sheet names for the book itself). An implementation that cannot reach other
    // workbooks raises an engine message.
    virtual int AddExternBookSheet(const String& Book, const String& FirstSheet, const String& LastSheet) = 0;
    // The defined name a formula of this sheet means by Name (compared without regard to case).
    virtual bool FindName(const String& Name, int& NameIndex) = 0;
    // The name Name of the book (or sheet) of EXTERNSHEET entry ExternSheet.
    virtual bool FindExternName(int ExternSheet, const String& Name, int& NameIndex) = 0;
    // A function that is not built in (an add-in or user-defined function) called Name.
    virtual bool FindAddInFunction(const String& Name, TAddInFunctionRef& Ref) = 0;
};
