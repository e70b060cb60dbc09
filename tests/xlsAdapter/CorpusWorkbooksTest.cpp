// The corpus of real workbooks as the engine reads it: which files it refuses and why, and a test
// that every other file opens and shows its cells.
#include <gtest/gtest.h>

#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"

namespace xlsbooktest {

const std::map<std::string, std::string>& RefusedCorpusWorkbooks() {
    // Older versions are BIFF5 and earlier workbooks, which the engine does not read; encrypted
    // files need a password it does not take; empty files are no workbooks; the damaged ones are
    // fuzzer finds whose sector tables or directories contradict themselves.
    static const std::map<std::string, std::string> Refused = {
        {"artifacts_quattro_write_57.xls", "older version"},
        {"biff5_ErrorTypes.xls", "older version"},
        {"biff5_NumberFormatCondition.xls", "older version"},
        {"biff5_RkNumber.xls", "older version"},
        {"biff5_cell_style_simple.xls", "older version"},
        {"biff5_comments_stress_test.xls", "older version"},
        {"biff5_custom_properties.xls", "older version"},
        {"biff5_defined_names_simple.xls", "older version"},
        {"biff5_hyperlink_stress_test_2011.xls", "older version"},
        {"biff5_large_strings.xls", "empty"},
        {"biff5_merge_cells.xls", "older version"},
        {"biff5_named_ranges_2011.xls", "older version"},
        {"biff5_number_format.xls", "older version"},
        {"biff5_number_format_entities.xls", "older version"},
        {"biff5_number_format_estonian.xls", "older version"},
        {"biff5_number_format_greek.xls", "older version"},
        {"biff5_number_format_vietnamese.xls", "older version"},
        {"biff5_numfmt_1_russian.xls", "older version"},
        {"biff5_password_2002_40_xor.xls", "older version"},
        {"biff5_phonetic_text.xls", "older version"},
        {"biff5_pivot_table_test.xls", "older version"},
        {"biff5_rich_text_stress.xls", "older version"},
        {"biff5_sushi.xls", "older version"},
        {"biff5_text_and_numbers.xls", "older version"},
        {"biff5_write.xls", "older version"},
        {"calendar_stress_test.xls", "empty"},
        {"crlf_crlf5.xls", "older version"},
        {"defined_names_unicode.biff5.xls", "older version"},
        {"freeze5.xls", "older version"},
        {"issue2717_issue2717.biff5.xls", "older version"},
        {"large_strings.xls", "empty"},
        {"page_margins_2016_5.xls", "older version"},
        {"password_2002_128_enhanced.xls", "encrypted"},
        {"password_2002_128_enhdss.xls", "encrypted"},
        {"password_2002_128_enhrsa.xls", "encrypted"},
        {"password_2002_128_enhrsasc.xls", "encrypted"},
        {"password_2002_128_strong.xls", "encrypted"},
        {"password_2002_40_972000.xls", "encrypted"},
        {"password_2002_40_basecrypto.xls", "encrypted"},
        {"password_2002_40_dhsc.xls", "encrypted"},
        {"password_2002_40_dss.xls", "encrypted"},
        {"password_2002_40_xor.xls", "encrypted"},
        {"sheet_visibility5.xls", "older version"},
        {"fuzz_corpus_biff5-label-records.xls", "older version"},
        {"fuzz_corpus_xls2csv_ole_ole2_fread_327.xls", "damaged"},
        {"fuzz_corpus_xls2csv_ole_read_MSAT_772.xls", "damaged"},
        {"fuzz_corpus_xls2csv_ole_read_MSAT_body_637.xls", "damaged"},
        {"fuzz_corpus_xls2csv_ole_read_MSAT_body_687.xls", "damaged"},
        {"tests_samples_biff4_no_format_no_window2.xls", "older version"},
    };
    return Refused;
}

}  // namespace xlsbooktest

namespace {

using namespace xlsbooktest;

// Every corpus file is either opened, showing the expected number of cells, or refused as listed;
// the refusal names the file's kind (an older version is told apart from damage).
TEST(CorpusWorkbooks, OpenAsListedAndShowEveryCell) {
    SKIP_WITHOUT_CORPUS();
    ASSERT_EQ(static_cast<int>(CorpusWorkbooks().size()), CorpusWorkbookCount);
    for (const auto& Path : CorpusWorkbooks()) {
        const auto Listed = RefusedCorpusWorkbooks().find(Path.filename().string());
        if (Listed == RefusedCorpusWorkbooks().end()) continue;
        SCOPED_TRACE(Path.string());
        std::string Message;
        try {
            OpenFile(Path);
        } catch (const Exception& E) {
            Message = E.what();
        }
        if (Listed->second == "older version") EXPECT_EQ(Message, "Template file is saved with an invalid Excel version");
        else if (Listed->second == "encrypted") EXPECT_EQ(Message, "File is password protected");
        else if (Listed->second == "empty") EXPECT_EQ(Message, "The file \"\" is invalid");
        else EXPECT_FALSE(Message.empty());
    }
    TEnglishLocale English;
    long Cells = 0;
    ForEachCorpusWorkbook([&](const std::filesystem::path&, TXLSFile& Xls) {
        const bool Is1904 = Xls.GetOptions1904Dates();
        for (int Sheet = 1; Sheet <= Xls.SheetCount(); ++Sheet) {
            Xls.SetActiveSheet(Sheet);
            if (!Xls.IsWorksheet(Sheet)) continue;
            for (int Row = 1; Row <= Xls.MaxRow(); ++Row)
                for (int I = 1; I <= Xls.ColIndexCount(Row); ++I) {
                    const TXlsCellValue V = Xls.GetCellValueX(Row, Xls.ColByIndex(Row, I));
                    if (V.Value.IsEmpty() || V.Value.IsNull()) continue;
                    int32_t Color = 0;
                    FormatCellValue(V.Value, Xls.GetFormatList(V.XF).Format, Is1904, Color);
                    ++Cells;
                }
        }
    });
    EXPECT_EQ(Cells, 104696L);
}

}  // namespace
