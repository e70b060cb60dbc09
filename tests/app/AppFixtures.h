#pragma once
// Workbooks and data-link files the import program's tests make for themselves, and the program
// itself on a real X server (the main window on the offscreen platform: AppFixturesWindow.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "host/rtl/Variants.h"
#include "host/vcl/ADODB.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XSession.h"

namespace AppTests {

struct TSheetData {
    String Name;
    std::vector<std::vector<Variant>> Rows;   // row 1 first; Empty variants leave the cell empty
};

// Writes a workbook of these sheets through the spreadsheet engine.
void WriteWorkbook(const std::filesystem::path& File, const std::vector<TSheetData>& Sheets);

// The catalogue of the end-to-end tests: families and sub-families on sheet 0, products on sheet 1.
std::vector<TSheetData> SampleCatalogue();

// A catalogue made up for volume: 20 families and 200 sub-families on sheet 0, and Products
// products on sheet 1 in the 14 columns the import reads, with the texts a real export holds
// (numbers and number texts, decimals with ".", quotes, empty cells, unknown sub-families,
// non-numeric VAT, tare and price texts) spread evenly over the rows.
std::vector<TSheetData> GeneratedCatalogue(int Products);

// A data-link file (UTF-8) holding one connection string.
void WriteDataLink(const std::filesystem::path& File, const std::string& ConnectionString);

String Str(const std::filesystem::path& P);

// The rows a query gives on a connection, each as its field texts joined by "|".
std::vector<std::string> QueryRows(TADOConnection& Db, const std::string& Sql);

// The program itself on a real X server (Xvfb, 1024 x 768), driven with xdotool and photographed
// with xwd: copied into the test's folder beside a data-link file naming the embedded SQLite
// database "Brelmo.db", started, and its main window found at (X, Y). The test is skipped where
// a tool is missing or the server does not come up.
class RealProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // Runs a program on the server's display to its end; its exit status.
    int Run(const std::vector<std::string>& Args) const;
    // A click at a point of the main window.
    int Click(int WindowX, int WindowY) const;
    // What a user does to load a workbook: the file-name edit's button, File typed into the real
    // open dialog, Return.
    void ChooseInOpenDialog(const std::filesystem::path& File) const;
    // Photographs the screen into screenshots/Name.xwd until Ready holds for it.
    bool WaitForScreen(const std::string& Name, const std::function<bool(const TestSupport::TXwdImage&)>& Ready) const;
    TestSupport::TTempFolder Temp;
    std::string Xdotool, Display;
    int X = 0, Y = 0;

private:
    std::string FXwd;
    std::unique_ptr<TestSupport::TXServer> FServer;
    std::unique_ptr<TestSupport::TProcess> FProgram;
};

}  // namespace AppTests
