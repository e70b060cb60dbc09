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

class RealImport : public RealProgramFixture {
protected:
    // Chooses the catalogue in the real dialog, waits for its grid, imports it and answers the
    // success message; the rows are in the database by the time the message shows.
    void ImportThroughTheWindow(const std::vector<TSheetData>& Catalogue, const std::string& Name) {
        const auto File = Temp / (Name + ".xls");
        WriteWorkbook(File, Catalogue);
        // The "Importar" button is hidden until a workbook is loaded: its row of pixels as it
        // looks now, to see it change.
        const int ButtonLeft = 582, ButtonRight = 582 + 82, ButtonMiddle = 88 + 36;
        auto ButtonRow = [&](const TXwdImage& S) {
            std::vector<uint32_t> Row;
            for (int x = ButtonLeft; x < ButtonRight; ++x) {
                uint32_t P = 0;
                S.Pixel(X + x, Y + ButtonMiddle, P);
                Row.push_back(P);
            }
            return Row;
        };
        std::vector<uint32_t> Hidden;
        ASSERT_TRUE(WaitForScreen(Name + "-before", [&](const TXwdImage& S) {
            Hidden = ButtonRow(S);
            return true;
        }));
        ASSERT_NO_FATAL_FAILURE(ChooseInOpenDialog(File));

        // The right part of cell (2, 2), holding "0", turns white once the workbook's grid shows,
        // and the button shows beside it.
        uint32_t Rgb = 0;
        ASSERT_TRUE(WaitForScreen(Name + "-loaded", [&](const TXwdImage& S) {
            return S.Pixel(X + 177, Y + 137, Rgb) && Rgb == 0xFFFFFFu && ButtonRow(S) != Hidden;
        })) << "the workbook's grid or the import button is not showing: " << std::hex << Rgb;

        ASSERT_EQ(Click(ButtonLeft + 41, ButtonMiddle), 0);
        if (!WaitForFocus(Xdotool, Display, "Aviso")) {
            WaitForScreen(Name + "-no-message", [](const TXwdImage&) { return true; });   // for the reader
            FAIL() << "no message after the import: see screenshots/" << Name << "-no-message.xwd";
        }
        ASSERT_TRUE(std::filesystem::exists(Temp / "Brelmo.db"));
    }
};
}  // namespace

TEST_F(RealImport, ACatalogueIsChosenInTheRealDialogShownAndImported) {
    ASSERT_NO_FATAL_FAILURE(ImportThroughTheWindow(SampleCatalogue(), "import"));
    EXPECT_EQ(CountRows(Temp / "Brelmo.db", "familias"), "2");
    EXPECT_EQ(CountRows(Temp / "Brelmo.db", "produtos"), "4");
    ASSERT_EQ(Run({Xdotool, "key", "Return"}), 0);
}

// A real catalogue's size: 65,005 products, loaded and imported while the user waits.
TEST_F(RealImport, TheWholeCatalogueIsLoadedAndImported) {
    ASSERT_NO_FATAL_FAILURE(ImportThroughTheWindow(GeneratedCatalogue(65005), "import-whole"));
    EXPECT_EQ(CountRows(Temp / "Brelmo.db", "familias"), "20");
    EXPECT_EQ(CountRows(Temp / "Brelmo.db", "subfamilias"), "200");
    EXPECT_EQ(CountRows(Temp / "Brelmo.db", "produtos"), "65005");
    ASSERT_EQ(Run({Xdotool, "key", "Return"}), 0);
}
