// New workbooks through the access class: values, texts, dates and Booleans written, saved to a
// stream and read back with their formats.
#include <gtest/gtest.h>
#include <memory>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUVeskNumberFormat.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

class NewFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormatSettings = TFormatSettings::EnglishUS();
        DefaultFormatSettings() = TFormatSettings::EnglishUS();
        Xls = std::make_unique<TXLSFile>(nullptr);
        Xls->Connect();
        Xls->NewFile(1);
    }
    void TearDown() override {
        if (Xls) Xls->Disconnect();
    }

    // Saves into memory and opens the bytes in a second access object.
    std::unique_ptr<TXLSFile> SaveAndReopen() {
        TMemoryStream Out;
        Xls->Save(false, u"", nullptr, nullptr, &Out);
        auto Again = std::make_unique<TXLSFile>(nullptr);
        Again->Connect();
        Out.SetPosition(0);
        Again->LoadFromStream(&Out);
        return Again;
    }

    String Shown(TXLSFile& F, int Row, int Col) {
        const TXlsCellValue V = F.GetCellValueX(Row, Col);
        int32_t Color = 0;
        return FormatCellValue(V.Value, F.GetFormatList(V.XF).Format, F.GetOptions1904Dates(), Color);
    }

    std::unique_ptr<TXLSFile> Xls;
};

TEST_F(NewFileTest, TemplateHasOneEmptySheetNamedSheet1) {
    EXPECT_EQ(Xls->SheetCount(), 1);
    EXPECT_EQ(Xls->ActiveSheet(), 1);
    EXPECT_EQ(Xls->GetActiveSheetName(), u"Sheet1");
    EXPECT_EQ(Xls->MaxRow(), 0);
    EXPECT_EQ(Xls->MaxCol(), 0);
    EXPECT_TRUE(Xls->GetCellValue(1, 1).IsEmpty());
    EXPECT_EQ(Xls->GetCellFormat(1, 1), -1);
}

TEST_F(NewFileTest, ValuesOfEveryKindSurviveSaveAndReopen) {
    Xls->SetCellValue(1, 1, Variant(42));
    Xls->SetCellValue(1, 2, Variant(-3.25));
    Xls->SetCellValue(2, 1, Variant(u"Olá, açúcar"));
    Xls->SetCellValue(2, 2, Variant(u"中文"));
    Xls->SetCellValue(3, 1, Variant(true));
    Xls->SetCellValue(3, 2, Variant(false));
    Xls->SetCellValue(4, 3, Variant(1e300));
    auto Again = SaveAndReopen();
    EXPECT_EQ(Again->GetCellValue(1, 1).AsDouble(), 42);
    EXPECT_EQ(Again->GetCellValue(1, 2).AsDouble(), -3.25);
    EXPECT_EQ(Again->GetCellValue(2, 1).AsString(), u"Olá, açúcar");
    EXPECT_EQ(Again->GetCellValue(2, 2).AsString(), u"中文");
    EXPECT_EQ(Again->GetCellValue(3, 1).VType(), varBoolean);
    EXPECT_TRUE(Again->GetCellValue(3, 1).AsBoolean());
    EXPECT_FALSE(Again->GetCellValue(3, 2).AsBoolean());
    EXPECT_EQ(Again->GetCellValue(4, 3).AsDouble(), 1e300);
    EXPECT_EQ(Again->MaxRow(), 4);
    EXPECT_EQ(Again->MaxCol(), 3);
}

TEST_F(NewFileTest, TextEntryChoosesNumberFormats) {
    struct Case {
        const char16_t* Text;
        double Value;
        const char16_t* Shown;
    };
    const Case Cases[] = {
        {u"25%", 0.25, u"25%"},        {u"2.5%", 0.025, u"2.50%"},    {u"1e3", 1000, u"1.00E+03"},
        {u"1,234,567", 1234567, u"1234567"}, {u"12/31/2023", 45291, u"12/31/2023"},
    };
    int Row = 1;
    for (const Case& C : Cases) {
        Xls->SetCellString(Row, 1, C.Text, u"", u"");
        ++Row;
    }
    auto Again = SaveAndReopen();
    Row = 1;
    for (const Case& C : Cases) {
        SCOPED_TRACE(StringToUtf8(C.Text));
        EXPECT_DOUBLE_EQ(Again->GetCellValue(Row, 1).AsDouble(), C.Value);
        EXPECT_EQ(Shown(*Again, Row, 1), C.Shown);
        ++Row;
    }
}

TEST_F(NewFileTest, TextEntryBooleansAndPlainText) {
    Xls->SetCellString(1, 1, u"true", u"", u"");
    Xls->SetCellString(2, 1, u"  not a number  ", u"", u"");
    Xls->SetCellString(3, 1, u"e10", u"", u"");
    auto Again = SaveAndReopen();
    EXPECT_EQ(Again->GetCellValue(1, 1).VType(), varBoolean);
    EXPECT_EQ(Again->GetCellValue(2, 1).AsString(), u"  not a number  ");
    EXPECT_EQ(Again->GetCellValue(3, 1).AsString(), u"e10");
}

TEST_F(NewFileTest, NewFileWithThreeSheets) {
    Xls->NewFile(3);
    ASSERT_EQ(Xls->SheetCount(), 3);
    for (int S = 1; S <= 3; ++S) {
        Xls->SetActiveSheet(S);
        EXPECT_TRUE(Xls->IsWorksheet(S));
        Xls->SetCellValue(1, 1, Variant(S * 10));
    }
    auto Again = SaveAndReopen();
    ASSERT_EQ(Again->SheetCount(), 3);
    for (int S = 1; S <= 3; ++S) {
        Again->SetActiveSheet(S);
        EXPECT_EQ(Again->GetCellValue(1, 1).AsInteger(), S * 10);
    }
}

}  // namespace
