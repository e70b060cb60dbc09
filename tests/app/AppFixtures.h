#pragma once
// Workbooks and data-link files the import program's tests make for themselves.
#include <filesystem>
#include <string>
#include <vector>
#include "host/rtl/Variants.h"
#include "host/vcl/ADODB.h"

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

}  // namespace AppTests
