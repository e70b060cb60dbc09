// The import program on a real X server: the file is chosen through the desktop's real open
// dialog, the loaded workbook is photographed, "Importar" is clicked and the success message
// answered, all with xdotool; then the embedded database holds the catalogue.
#include <gtest/gtest.h>
#include "tests/app/AppFixtures.h"

using namespace AppTests;
using namespace TestSupport;

namespace {
std::string CountRows(const std::filesystem::path& Db, const std::string& Table) {
    TADOConnection C(nullptr);
    C.SetConnectionString(u"Provider=SQLite;Data Source=" + Str(Db));
    return QueryRows(C, "select count(*) from " + Table).at(0);
}
using RealImport = RealProgramFixture;
}  // namespace

TEST_F(RealImport, ACatalogueIsChosenInTheRealDialogShownAndImported) {
    const auto Catalogue = Temp / "catalogue.xls";
    WriteWorkbook(Catalogue, SampleCatalogue());
    ASSERT_NO_FATAL_FAILURE(ChooseInOpenDialog(Catalogue));

    // The right part of cell (2, 2), holding "0", turns white once the workbook's grid shows.
    uint32_t Rgb = 0;
    EXPECT_TRUE(WaitForScreen("import-loaded", [&](const TXwdImage& S) {
        return S.Pixel(X + 177, Y + 137, Rgb) && Rgb == 0xFFFFFFu;
    })) << "the workbook's grid is not showing: " << std::hex << Rgb;

    // "Importar": the rows are in the database when the success message shows; Return answers it.
    ASSERT_EQ(Click(582 + 41, 88 + 36), 0);
    ASSERT_TRUE(WaitForFocus(Xdotool, Display, "Aviso")) << "no message after the import";
    ASSERT_TRUE(std::filesystem::exists(Temp / "Brelmo.db"));
    EXPECT_EQ(CountRows(Temp / "Brelmo.db", "familias"), "2");
    EXPECT_EQ(CountRows(Temp / "Brelmo.db", "produtos"), "4");
    ASSERT_EQ(Run({Xdotool, "key", "Return"}), 0);
}
