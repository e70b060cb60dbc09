// The import program on a real X server: the file is chosen through the desktop's real open
// dialog, the loaded workbook is photographed, "Importar" is clicked and the success message
// answered, all with xdotool; then the embedded database holds the catalogue.
#include <gtest/gtest.h>
#include <thread>
#include "tests/app/AppFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

using namespace AppTests;
using namespace TestSupport;

namespace {
std::string CountRows(const std::filesystem::path& Db, const std::string& Table) {
    TADOConnection C(nullptr);
    C.SetConnectionString(u"Provider=SQLite;Data Source=" + Str(Db));
    return QueryRows(C, "select count(*) from " + Table).at(0);
}
}  // namespace

TEST(RealImport, ACatalogueIsChosenInTheRealDialogShownAndImported) {
    const std::string Xvfb = FindProgram("Xvfb"), Xdotool = FindProgram("xdotool"), Xwd = FindProgram("xwd");
    if (Xvfb.empty() || Xdotool.empty() || Xwd.empty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed: the real-window import cannot run";
    TTempFolder Temp;
    TXServer Server(Xvfb, Temp.Path(), "1024x768x24");
    if (Server.Display().empty()) GTEST_SKIP() << "Xvfb did not start here: the real-window import cannot run";
    const std::string Display = Server.Display();

    // The program in a folder of its own, beside the data-link file of the embedded default.
    const auto Program = Temp / "CatalogueImporter";
    std::filesystem::copy_file(CATALOGUE_IMPORTER, Program);
    WriteDataLink(Temp / "Brelmo.udl", "Provider=SQLite;Data Source=Brelmo.db");
    const auto Catalogue = Temp / "catalogue.xls";
    WriteWorkbook(Catalogue, SampleCatalogue());

    TProcess App({Program.string()}, {Display, "QT_QPA_PLATFORM=xcb", "HOME=" + Temp.Path().string()});
    ASSERT_TRUE(App.Running());
    int X = 0, Y = 0;
    std::string Report;
    ASSERT_TRUE(WaitForWindowAt(Xdotool, Display, "Importador", X, Y, Report))
        << "the main window did not come up: " << Report;
    auto Run = [&](const std::vector<std::string>& Args) { return RunProgram(Args, {Display}); };
    auto Click = [&](int CX, int CY) {
        return Run({Xdotool, "mousemove", std::to_string(X + CX), std::to_string(Y + CY), "click", "1"});
    };

    // The file-name edit's button (the edit spans 146..665 at 53..74): the real open dialog.
    ASSERT_EQ(Click(656, 63), 0);
    ASSERT_TRUE(WaitForFocus(Xdotool, Display, "Open")) << "the open dialog did not come up";
    ASSERT_EQ(Run({Xdotool, "type", "--delay", "20", Catalogue.string()}), 0);
    ASSERT_EQ(Run({Xdotool, "key", "Return"}), 0);

    // The right part of cell (2, 2), holding "0", turns white once the workbook's grid shows.
    std::filesystem::create_directories("screenshots");
    const auto Shot = std::filesystem::absolute("screenshots/import-loaded.xwd");
    uint32_t Rgb = 0;
    EXPECT_TRUE(WaitUntil([&] {
        return Run({"/bin/sh", "-c", "exec \"$0\" -root -silent -out \"$1\"", Xwd, Shot.string()}) == 0 &&
               XwdPixel(Shot, X + 177, Y + 137, Rgb) && Rgb == 0xFFFFFFu;
    })) << "the workbook's grid is not showing: " << std::hex << Rgb;

    // "Importar": the rows are in the database when the success message shows; Return answers it.
    ASSERT_EQ(Click(582 + 41, 88 + 36), 0);
    ASSERT_TRUE(WaitForFocus(Xdotool, Display, "Aviso")) << "no message after the import";
    ASSERT_TRUE(std::filesystem::exists(Temp / "Brelmo.db"));
    EXPECT_EQ(CountRows(Temp / "Brelmo.db", "familias"), "2");
    EXPECT_EQ(CountRows(Temp / "Brelmo.db", "produtos"), "4");
    ASSERT_EQ(Run({Xdotool, "key", "Return"}), 0);
    App.Stop();
}
