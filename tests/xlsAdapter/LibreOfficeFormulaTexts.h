#pragma once
// The formula texts LibreOffice shows for a workbook: it converts .xls files to .xlsx in one
// headless run, and the formulas are read back from the sheets' XML. The comparison of those
// texts with the engine's formula texts, with the few differences that are only LibreOffice's own
// notation taken out (see NormaliseLibreOfficeFormula).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include "tests/xlsAdapter/LibreOfficeSupport.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace loformula {

using lotest::HasLibreOffice;

// Converts every file of Sources (.xls or .fods) to .xlsx in OutFolder with Runs LibreOffice runs
// side by side (their profiles lie in ProfileFolder); the result of Sources[i] is
// OutFolder/<stem of Sources[i]>.xlsx. False when LibreOffice failed.
bool ConvertToXlsx(const std::vector<std::filesystem::path>& Sources, const std::filesystem::path& OutFolder,
                   const std::filesystem::path& ProfileFolder, int Runs = 1);

// The members of a zip archive by name (stored or deflated members only).
std::map<std::string, std::string> ReadZip(const std::filesystem::path& File);

// A cell's position: sheet name (UTF-8), row and column (1-based).
using TCellKey = std::tuple<std::string, int, int>;

// One formula as LibreOffice wrote it into the .xlsx: the text of the <f> element (XML entities
// resolved, no leading "="), whether it is an array formula and the array's range (1-based).
struct TLoFormula {
    std::string Text;
    bool IsArray = false;
    bool IsShared = false;   // a shared-formula member without text of its own
    int Row2 = 0, Col2 = 0;
};

// Every formula of every sheet of an .xlsx written by LibreOffice.
std::map<TCellKey, TLoFormula> XlsxFormulas(const std::filesystem::path& File);

// Every formula of every worksheet of the workbook as the engine renders it (UTF-8), and the
// cells that hold a Boolean or error value; formulas the engine refuses to render carry the text
// "ERROR: " + the engine's message.
struct TEngineBook {
    std::map<TCellKey, std::string> Formulas;
    std::set<TCellKey> BooleanOrError;
};
TEngineBook EngineFormulas(TXLSFile& Xls);

// The two texts in one notation. Only differences of notation are taken out, never of meaning:
//  1. the "=" the engine shows first is added to LibreOffice's text (array formulas: "{=" ...
//     "}", as the engine shows every cell of the array);
//  2. Boolean constants: LibreOffice writes them as the functions TRUE() and FALSE(), which the
//     file format also has; both read TRUE and FALSE on both sides;
//  3. spaces and line breaks between tokens: the file keeps them and the engine shows them as
//     typed, LibreOffice drops them; they are taken out of the engine's text (outside text
//     constants and quoted sheet names);
//  4. LibreOffice's union operator "~" reads ",";
//  5. the "_xlfn." prefix LibreOffice puts before some functions newer than the file format;
//  6. whole columns and rows: LibreOffice may write the area of all 65536 rows of the file
//     format as "A1:A65536" and of all 256 columns as "A1:IV1", where the engine shows "A:A" and
//     "1:1";
//  7. numbers: LibreOffice writes exponents with leading zeros ("1E+020" for 1E+20).
std::string NormaliseLibreOfficeFormula(const TLoFormula& F);
std::string NormaliseEngineFormula(const std::string& Text);

// Why a formula reads differently, when the difference is LibreOffice's and not the engine's.
enum TExplained : uint8_t {
    exNone,
    exLoValueAsFormula,   // LibreOffice writes a Boolean or error value cell as a formula (TRUE(), NA(), empty)
    exLoUnreadable,       // LibreOffice shows #NAME? or #NAME! where the file names a function or name
    exLoDropsErrors,      // LibreOffice leaves error constants out of the formulas it writes
    exKnown,              // one of the listed cases (KnownDifferences)
};

// Cells whose difference is known and not the engine's fault: file (relative to the corpus),
// sheet, cell and the reason.
struct TKnownDifference {
    const char* File;
    const char* Sheet;
    const char* Cell;
    const char* Reason;
};

// The outcome of comparing the engine's formulas with LibreOffice's for one or more workbooks.
struct TComparison {
    int Compared = 0;       // cells with a formula on both sides, array members included
    int Equal = 0;
    int ArrayMembers = 0;   // cells of an array range other than its anchor (compared with the anchor's text)
    int OnlyEngine = 0;     // formula cells LibreOffice shows as values
    int OnlyLibreOffice = 0;
    int SharedWithoutText = 0;
    std::map<TExplained, int> ExplainedCount;
    std::vector<std::string> Explained;     // "file sheet!cell: engine | LibreOffice"
    std::vector<std::string> Unexplained;
    std::vector<TKnownDifference> Known;
    void Add(const std::string& File, const TEngineBook& Engine, const std::map<TCellKey, TLoFormula>& Lo);
};

// "B3" for row 3, column 2.
std::string CellName(int Row, int Col);

}  // namespace loformula
