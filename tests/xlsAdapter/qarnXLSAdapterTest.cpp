// The access class: life cycle, files that are not workbooks, protected or damaged, the cell
// store's rules through the interface, sheets, saving and its refusals.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include "XlsRecordStreams.h"
#include "XlsWorkbookTestSupport.h"
#include "host/rtl/FileUtils.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "host/rtl/HeapMemory.h"

namespace {

using namespace xlsbooktest;
using namespace xlstest;

Bytes NewWorkbookBytes(const std::function<void(TXLSFile&)>& Fill = nullptr) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    if (Fill) Fill(Xls);
    return SaveBytes(Xls);
}

// A temporary file name that is removed at the end of the test.
class TTempName {
public:
    explicit TTempName(const char* Suffix) {
        Name = std::filesystem::temp_directory_path() /
               ("xlsadapter_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + Suffix);
        std::filesystem::remove(Name);
    }
    ~TTempName() { std::filesystem::remove(Name); }
    String Str() const { return Utf8ToString(Name.string()); }
    std::filesystem::path Name;
};

std::string ExceptionMessage(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const Exception& E) {
        return E.what();
    }
    return "<no exception>";
}

// ---------------------------------------------------------------------------------------------
// Files that cannot be read
// ---------------------------------------------------------------------------------------------
struct RefusedCase {
    const char* Name;
    std::function<Bytes()> Make;
    const char* Message;   // the start of the engine's message
};

class RefusedFileTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFileTest, RaisesTheEnginesErrorAndKeepsThePreviousWorkbook) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheet(2);
    Xls.SetCellValue(1, 1, Variant(7));
    const Bytes Bad = GetParam().Make();
    TBytesStream Stream(Bad);
    const std::string Message = ExceptionMessage([&] { Xls.LoadFromStream(&Stream); });
    EXPECT_EQ(Message.rfind(GetParam().Message, 0), 0u) << Message;
    // The workbook that was open stays as it was.
    EXPECT_EQ(Xls.SheetCount(), 2);
    EXPECT_EQ(Xls.GetActiveSheet(), 2);
    EXPECT_EQ(Xls.GetCellValue(1, 1).AsInteger(), 7);
}

Bytes WithRecordAfterFirstBof(Word Id, const Bytes& Data) {
    Bytes Stream = WorkbookStream(NewWorkbookBytes());
    const size_t BofEnd = 4 + GetWord(Stream.data(), 2);
    const Bytes Record = Frame(Id, Data);
    Stream.insert(Stream.begin() + BofEnd, Record.begin(), Record.end());
    return BuildCompoundFile(Stream);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"text", [] { return Bytes{'n', 'o', 't', ' ', 'x', 'l', 's', '\n'}; },
                    "The file \"\" is invalid"},
        RefusedCase{"no workbook stream",
                    [] {
                        Bytes C = BuildCompoundFile(Bytes(100, 0));
                        // rename the stream: "Workbook" -> "Workbooc"
                        for (size_t I = 0; I + 16 < C.size(); ++I)
                            if (C[I] == 'W' && C[I + 2] == 'o' && C[I + 14] == 'k') C[I + 14] = 'c';
                        return C;
                    },
                    "The file \"\" is invalid"},
        RefusedCase{"password", [] { return WithRecordAfterFirstBof(0x002F, Bytes(54, 0)); }, "File is password protected"},
        RefusedCase{"BIFF5",
                    [] {
                        Bytes S = WorkbookStream(NewWorkbookBytes());
                        S[4] = 0x00;
                        S[5] = 0x05;   // BIFF version 0x0500 in the first BOF
                        return BuildCompoundFile(S);
                    },
                    "Template file is saved with an invalid Excel version"},
        RefusedCase{"record outside substream",
                    [] { return BuildCompoundFile(Concat({Frame(0x0203, Bytes(14, 0)), WorkbookStream(NewWorkbookBytes())})); },
                    "Error reading Excel records. File invalid"},
        RefusedCase{"truncated", [] {
                        Bytes S = WorkbookStream(NewWorkbookBytes([](TXLSFile& X) { X.SetCellValue(1, 1, Variant(1)); }));
                        // the stream ends in the middle of the sheet's WINDOW2 record
                        for (size_t I = 0; I + 4 <= S.size(); I += 4 + GetWord(&S[I], 2))
                            if (GetWord(&S[I], 0) == 0x023E) {
                                S.resize(I + 10);
                                break;
                            }
                        return BuildCompoundFile(S);
                    },
                    "End of stream reached"},
        RefusedCase{"string index beyond the table", [] {
                        Bytes S = WorkbookStream(NewWorkbookBytes([](TXLSFile& X) { X.SetCellValue(1, 1, Variant(u"x")); }));
                        // the LABELSST cell's string index (u32 at data offset 6)
                        for (size_t I = 0; I + 14 < S.size(); ++I)
                            if (GetWord(&S[I], 0) == 0x00FD && GetWord(&S[I], 2) == 10) S[I + 4 + 6] = 9;
                        return BuildCompoundFile(S);
                    },
                    "Error reading Excel records. File invalid"}),
    [](const ::testing::TestParamInfo<RefusedCase>& Info) {
        std::string N = Info.param.Name;
        for (char& C : N)
            if (!isalnum(static_cast<unsigned char>(C))) C = '_';
        return N;
    });

TEST(XLSFileTest, MissingFileFailsWithTheOpenError) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    EXPECT_THROW(Xls.OpenFile(u"/nonexistent/folder/book.xls"), EFOpenError);
    TXLSAdapter Adapter(nullptr);
    Adapter.BasePathToOpen = u"/nonexistent/folder/";
    std::unique_ptr<TExcelFile> Searching(Adapter.GetWorkbook());
    Searching->Connect();
    EXPECT_EQ(ExceptionMessage([&] { Searching->OpenFileAndSearch(u"book.xls"); }).rfind("Can't find the file", 0), 0u);
}

TEST(XLSFileTest, OperationsBeforeConnectRaise) {
    TXLSFile Xls(nullptr);
    EXPECT_EQ(ExceptionMessage([&] { Xls.SheetCount(); }), "There is no workbook: call Connect first");
}

// A template store that serves one workbook by name.
class TOneFileStore : public TXlsBaseTemplateStore {
public:
    using TXlsBaseTemplateStore::TXlsBaseTemplateStore;
    ByteArray GetStoredFile(const String& Name) override {
        Asked = Name;
        return NewWorkbookBytes([](TXLSFile& X) { X.SetCellValue(2, 2, Variant(u"from store")); });
    }
    bool IsUpToDate() override { return true; }
    void Refresh() override {}
    String Asked;
};

TEST(XLSFileTest, AdapterWithTemplateStoreOpensTheStoredBytes) {
    TComponent Owner(nullptr);
    auto* Adapter = new TXLSAdapter(&Owner);
    auto* Store = new TOneFileStore(&Owner);
    Adapter->SetTemplateStore(Store);
    std::unique_ptr<TExcelFile> Xls(Adapter->GetWorkbook());
    Xls->Connect();
    Xls->OpenFile(u"no such file on disk.xls");
    EXPECT_EQ(Store->Asked, u"no such file on disk.xls");
    EXPECT_EQ(Xls->GetCellValue(2, 2).AsString(), u"from store");
    delete Store;   // the adapter forgets a store that goes away
    EXPECT_EQ(Adapter->TemplateStore(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------------------------
class CellTest : public ::testing::Test {
protected:
    void SetUp() override {
        Xls.Connect();
        Xls.NewFile(1);
    }
    TEnglishLocale Locale;
    TXLSFile Xls{nullptr};
};

TEST_F(CellTest, CoordinatesOutsideTheSheetAreRefused) {
    EXPECT_EQ(ExceptionMessage([&] { Xls.SetCellValue(65537, 1, Variant(1)); }), "Invalid Row (65536)");
    EXPECT_EQ(ExceptionMessage([&] { Xls.SetCellValue(1, 257, Variant(1)); }), "Invalid Column (256)");
    Xls.SetCellValue(65536, 256, Variant(1));
    EXPECT_EQ(Xls.MaxRow(), 65536);
    EXPECT_EQ(Xls.MaxCol(), 256);
}

TEST_F(CellTest, ErrorValuesBecomeErrorCellsAndUnknownValuesAreRefused) {
    Xls.SetCellValue(1, 1, Variant(5));
    Xls.SetCellValue(1, 1, VarAsError(2007));
    EXPECT_EQ(Xls.GetCellValue(1, 1).AsString(), u"#DIV/0!");
    EXPECT_EQ(ExceptionMessage([&] { Xls.SetCellValue(1, 1, VarAsError(12345)); }), "Invalid cell value: \"12345\"");
    // The refused value leaves the cell as it was.
    EXPECT_EQ(Xls.GetCellValue(1, 1).AsString(), u"#DIV/0!");
    auto Again = OpenBytes(SaveBytes(Xls));
    EXPECT_EQ(Again->GetCellValue(1, 1).AsString(), u"#DIV/0!");
}

TEST_F(CellTest, EmptyValuesRemoveCellsAndTrimRows) {
    Xls.SetCellValue(3, 3, Variant(1));
    Xls.SetCellValue(5, 2, Variant(u"x"));
    EXPECT_EQ(Xls.MaxRow(), 5);
    Xls.SetCellValue(5, 2, Variant());
    EXPECT_EQ(Xls.MaxRow(), 3);
    EXPECT_TRUE(Xls.GetCellValue(5, 2).IsEmpty());
    EXPECT_EQ(Xls.GetCellFormat(5, 2), -1);
    // A format that differs from the default leaves a blank cell.
    Xls.SetCellFormat(4, 1, 16);
    EXPECT_EQ(Xls.GetCellFormat(4, 1), 16);
    EXPECT_TRUE(Xls.GetCellValue(4, 1).IsEmpty());
    EXPECT_EQ(Xls.MaxRow(), 4);
}

TEST_F(CellTest, SparseReading) {
    Xls.SetCellValue(5, 3, Variant(1));
    Xls.SetCellValue(5, 7, Variant(2));
    EXPECT_EQ(Xls.MaxCol(), 7);
    EXPECT_EQ(Xls.ColIndexCount(5), 2);
    EXPECT_EQ(Xls.ColByIndex(5, 2), 7);
    EXPECT_EQ(Xls.ColByIndex(5, 3), 0);
    EXPECT_EQ(Xls.ColIndex(5, 5), 2);   // between the two cells: the later one's position
    EXPECT_TRUE(Xls.IsEmptyRow(4));
    EXPECT_FALSE(Xls.IsEmptyRow(5));
    EXPECT_EQ(Xls.CellCount(5), 1);
    EXPECT_EQ(Xls.GetCellData(5, 2).AsInteger(), 1);   // offset 2 in the window 0..0 reads column C
}

// A reader done with rows frees them: they read as rows never written and their blocks go back,
// while the other rows and the sheet's extent stay.
TEST(XLSFileTest, ReleasedRowsReadEmptyAndGiveTheirMemoryBack) {
    TEnglishLocale Locale;
    constexpr int Rows = 40000;   // records enough for several blocks
    auto Xls = OpenBytes(NewWorkbookBytes([](TXLSFile& W) {
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= 5; ++c)
                W.SetCellValue(r, c, c % 2 ? Variant(u"text " + IntToStr(r)) : Variant(r * 1.5));
        W.SetRowHeight(2, 600);
        W.SetRowHeight(Rows, 700);
    }));
    Xls->SetActiveSheet(1);
    const size_t HeldBefore = CarvedBytesHeld();
    for (int r : {0, -4, Rows + 10}) Xls->ReleaseRow(r);   // outside the sheet: nothing happens
    for (int r = 1; r < Rows; ++r) Xls->ReleaseRow(r);
    // An emptied row keeps nothing. Builds with the address sanitizer take every
    // record from the ordinary heap and hold no blocks.
    if (HeldBefore > 0) {
        EXPECT_LT(CarvedBytesHeld() * 2, HeldBefore);
    }
    if (CarvedInBlocks) {
        EXPECT_GT(HeldBefore, 0u);
    }
    EXPECT_TRUE(Xls->GetCellValue(1, 1).IsEmpty());
    EXPECT_TRUE(Xls->GetCellValue(Rows - 1, 2).IsEmpty());
    EXPECT_EQ(Xls->GetCellValue(Rows, 1).AsString(), u"text " + IntToStr(Rows));
    EXPECT_EQ(Xls->GetCellValue(Rows, 2).AsDouble(), Rows * 1.5);
    EXPECT_EQ(Xls->GetRowHeight(2), Xls->GetRowHeight(3));   // the default now
    EXPECT_EQ(Xls->GetRowHeight(Rows), 700);
    EXPECT_EQ(Xls->MaxRow(), Rows);
    Xls->ReleaseRow(1);   // twice
    EXPECT_EQ(Xls->GetCellFormat(1, 3), -1);
    Xls->SetCellValue(1, 3, Variant(u"again"));
    EXPECT_EQ(Xls->GetCellValue(1, 3).AsString(), u"again");
    auto Saved = OpenBytes(SaveBytes(*Xls));
    Saved->SetActiveSheet(1);
    EXPECT_EQ(Saved->GetCellValue(1, 3).AsString(), u"again");
    EXPECT_TRUE(Saved->GetCellValue(2, 3).IsEmpty());
    EXPECT_EQ(Saved->GetCellValue(Rows, 1).AsString(), u"text " + IntToStr(Rows));
}

TEST_F(CellTest, RichTextRunsCountFromOneAtTheInterface) {
    TXlsCellValue V;
    V.Value = Variant(u"bold start");
    V.XF = -1;
    const TRTFRunList Runs = {{1, 0}, {5, 1}};
    Xls.AssignCellValueX2(1, 1, V, Runs);
    TXlsCellValue Read;
    TRTFRunList ReadRuns;
    Xls.GetCellValueX2(1, 1, Read, ReadRuns);
    ASSERT_EQ(ReadRuns.size(), 2u);
    EXPECT_EQ(ReadRuns[0].FirstChar, 1);
    EXPECT_EQ(ReadRuns[1].FirstChar, 5);
    Xls.GetCellDataX2(1, 0, Read, ReadRuns);
    EXPECT_EQ(ReadRuns[0].FirstChar, 0);
}

TEST_F(CellTest, FormatsAndFontsAreAddedOnce) {
    EXPECT_EQ(Xls.FontListCount(), 6);   // five FONT records and the missing number 4
    TVeskFormat F = Xls.GetFormatList(15);
    F.Format = u"0.000";
    const int Count = Xls.FormatListCount();
    const int Index = Xls.AddFormat(F);
    EXPECT_EQ(Index, Count);
    EXPECT_EQ(Xls.AddFormat(F), Index);
    EXPECT_EQ(Xls.GetFormatList(Index).Format, u"0.000");
    EXPECT_EQ(Xls.GetFormatList(Index).Font.Name, Xls.GetFontList(0).Name);
}

TEST_F(CellTest, RowAndColumnSizesAndFormats) {
    Xls.SetCellValue(2, 3, Variant(1));
    Xls.SetColumnWidth(3, 5000);
    Xls.SetColumnFormat(3, 16);
    Xls.SetColumnHidden(5, true);
    Xls.SetRowHeight(2, 600);
    Xls.SetRowFormat(4, 17);
    Xls.SetRowHidden(6, true);
    auto Again = OpenBytes(SaveBytes(Xls));
    EXPECT_EQ(Again->GetColumnWidth(3), 5000);
    EXPECT_EQ(Again->GetColumnWidth(4), Again->GetDefaultColWidth());
    EXPECT_EQ(Again->GetColumnFormat(3), 16);
    EXPECT_EQ(Again->GetCellFormat(2, 3), 16);   // the existing cell took the column's format
    EXPECT_TRUE(Again->GetColumnHidden(5));
    EXPECT_EQ(Again->GetColumnWidthHiddenIsZero(5), 0);
    EXPECT_EQ(Again->GetRowHeight(2), 600);
    EXPECT_FALSE(Again->GetAutoRowHeight(2));
    EXPECT_EQ(Again->GetRowFormat(4), 17);
    EXPECT_TRUE(Again->GetRowHidden(6));
    EXPECT_EQ(Again->GetRowHeightHiddenIsZero(6), 0);
    // A new cell in a formatted row takes the row's format.
    Again->SetCellValue(4, 1, Variant(2));
    EXPECT_EQ(Again->GetCellFormat(4, 1), 17);
}

// The records of the saved cell block: numbers in RK form where they have one, runs joined into
// MULRK records, ROW records ahead of the cells of each block of 32 rows, DIMENSIONS from column 0.
TEST_F(CellTest, SavedCellBlock) {
    Xls.SetCellValue(1, 3, Variant(1.5));       // RK
    Xls.SetCellValue(1, 4, Variant(0.01));      // RK with the divide-by-100 flag
    Xls.SetCellValue(1, 5, Variant(7654321));   // RK integer
    Xls.SetCellValue(1, 7, Variant(1.0 / 3));   // NUMBER
    for (int R = 2; R <= 70; ++R) Xls.SetCellValue(R, 3, Variant(u"row"));
    const auto Records = WorkbookRecords(SaveBytes(Xls));
    ASSERT_EQ(Records.size(), 2u);
    std::string Kinds;   // R row, M MULRK, N NUMBER, L LABELSST, D DIMENSIONS
    for (const TRawRecord& R : Records[1]) {
        switch (R.Id) {
            case 0x0208: Kinds += 'R'; break;
            case 0x00BD: Kinds += 'M'; break;
            case 0x0203: Kinds += 'N'; break;
            case 0x00FD: Kinds += 'L'; break;
            case 0x027E: Kinds += 'K'; break;
            case 0x0200:
                Kinds += 'D';
                EXPECT_EQ(GetCardinal(R.Bytes.data(), 0), 0u);    // first row
                EXPECT_EQ(GetCardinal(R.Bytes.data(), 4), 70u);   // last row + 1
                EXPECT_EQ(GetWord(R.Bytes.data(), 8), 0);         // first column: always 0
                EXPECT_EQ(GetWord(R.Bytes.data(), 10), 7);        // last column + 1
                break;
            default: break;
        }
    }
    EXPECT_EQ(Kinds, "D" + std::string(32, 'R') + "MN" + std::string(31, 'L') + std::string(32, 'R') +
                         std::string(32, 'L') + std::string(6, 'R') + std::string(6, 'L'));
    auto Again = OpenBytes(SaveBytes(Xls));
    EXPECT_EQ(Again->GetCellValue(1, 4).AsDouble(), 0.01);
    EXPECT_EQ(Again->GetCellValue(1, 5).AsDouble(), 7654321);
    EXPECT_EQ(Again->GetCellValue(1, 7).AsDouble(), 1.0 / 3);
}

// ---------------------------------------------------------------------------------------------
// Sheets
// ---------------------------------------------------------------------------------------------
TEST(SheetTest, DeletingSheetsPastTheEndChangesNothing) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(3);
    Xls.SetActiveSheet(2);
    EXPECT_THROW(Xls.DeleteSheet(3), Exception);   // not fewer than the sheet count
    EXPECT_THROW(Xls.GetTWorkbook()->DeleteSheets(2, 5), Exception);
    EXPECT_EQ(Xls.SheetCount(), 3);
    EXPECT_EQ(Xls.GetTWorkbook()->Sheets().Count(), 3);
    // The last sheet active: deleting it leaves the new last one active.
    Xls.SetActiveSheet(3);
    Xls.DeleteSheet(1);
    EXPECT_EQ(Xls.SheetCount(), 2);
    EXPECT_EQ(Xls.GetActiveSheet(), 2);
    auto Again = OpenBytes(SaveBytes(Xls));
    EXPECT_EQ(Again->SheetCount(), 2);
}

TEST(SheetTest, CopiedSheets) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetCellValue(2, 2, Variant(u"copied"));
    Xls.MergeCells(3, 1, 4, 2);
    Xls.InsertAndCopySheets(1, 2, 2);
    ASSERT_EQ(Xls.SheetCount(), 3);
    auto Again = OpenBytes(SaveBytes(Xls));
    for (int S = 1; S <= 3; ++S) {
        Again->SetActiveSheet(S);
        EXPECT_EQ(Again->GetCellValue(2, 2).AsString(), u"copied");
        EXPECT_EQ(Again->CellMergedListCount(), 1);
    }
    Again->SetActiveSheet(1);
    EXPECT_EQ(Again->GetActiveSheet(), 1);
}

TEST(SheetTest, NamesCodeNamesVisibilityAndSelection) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheet(2);
    Xls.SetActiveSheetName(u"A:b/c[d]*e?f\\g with a very long tail that is cut");
    EXPECT_EQ(Xls.GetActiveSheetName(), u"A.b_c_d__e_f_g with a very long");
    Xls.SetActiveSheet(1);
    EXPECT_EQ(ExceptionMessage([&] { Xls.SetActiveSheetName(u"A.b_c_d__e_f_g with a very long"); }),
              "Sheet name already exists: A.b_c_d__e_f_g with a very long");
    EXPECT_EQ(Xls.GetActiveSheetName(), u"Sheet1");
    Xls.SetActiveSheetCodeName(u"First");
    EXPECT_THROW(Xls.SetActiveSheetCodeName(u"First"), Exception);
    Xls.SelectSheet(2);
    Xls.SetActiveSheetVisible(sv_Hidden);
    auto Again = OpenBytes(SaveBytes(Xls));
    EXPECT_EQ(Again->GetActiveSheet(), 2);   // the selected tab
    EXPECT_EQ(Again->GetActiveSheetName(), u"A.b_c_d__e_f_g with a very long");
    Again->SetActiveSheet(1);
    EXPECT_EQ(Again->GetActiveSheetVisible(), sv_Hidden);
    EXPECT_EQ(Again->GetActiveSheetCodeName(), u"First");
}

TEST(SheetTest, SavingWithTheSelectedSheetHiddenFailsBeforeWriting) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SelectSheet(1);
    Xls.SetActiveSheet(1);
    Xls.SetActiveSheetVisible(sv_Hidden);
    TMemoryStream Out;
    EXPECT_EQ(ExceptionMessage([&] { Xls.Save(false, u"", nullptr, nullptr, &Out); }),
              "To save this file, you must select a visible sheet");
    EXPECT_EQ(Out.Size(), 0);
}

TEST(SheetTest, ClearSheetAndPageBreaks) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetCellValue(3, 1, Variant(u"break"));
    Xls.SetCellValue(6, 1, Variant(u"break"));
    Xls.MakePageBreaks(u"break");
    EXPECT_TRUE(Xls.HasHPageBreak(2));
    EXPECT_TRUE(Xls.HasHPageBreak(5));
    EXPECT_TRUE(Xls.GetCellValue(3, 1).IsEmpty());
    auto Again = OpenBytes(SaveBytes(Xls));
    EXPECT_TRUE(Again->HasHPageBreak(5));
    Again->SetCellValue(1, 1, Variant(1));
    Again->ClearSheet();
    EXPECT_EQ(Again->MaxRow(), 0);
}

// ---------------------------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------------------------
TEST(SaveTest, ExistingFileIsRefusedUnlessOverwritingIsAllowed) {
    TTempName File(".xls");
    { std::ofstream(File.Name) << "old contents"; }
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    EXPECT_EQ(ExceptionMessage([&] { Xls.Save(false, File.Str(), nullptr, nullptr, nullptr); }),
              "Can't write to file \"" + File.Name.string() + "\". Check it is not in use by another user");
    EXPECT_EQ(ReadBytes(File.Name).size(), 12u);
    Xls.AllowOverwritingFiles = true;
    Xls.SetCellValue(1, 1, Variant(3));
    Xls.Save(false, File.Str(), nullptr, nullptr, nullptr);
    EXPECT_EQ(OpenFile(File.Name)->GetCellValue(1, 1).AsInteger(), 3);
}

TEST(SaveTest, AFailedSaveLeavesTheExistingFile) {
    TTempName File(".xls");
    { std::ofstream(File.Name) << "old contents"; }
    TXLSFile Xls(nullptr, true);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetActiveSheetVisible(sv_Hidden);
    EXPECT_THROW(Xls.Save(false, File.Str(), nullptr, nullptr, nullptr), Exception);
    EXPECT_EQ(ReadBytes(File.Name).size(), 12u);
}

TEST(SaveTest, TextFormatsWriteTheActiveSheetAsShown) {
    TEnglishLocale Locale;
    TXLSAdapter Adapter(nullptr);
    Adapter.SetSaveFormat(TSetOfExcelSaveFormatNative{snXLS, snCSVComma, snCSVSemiColon, snTabDelimited});
    std::unique_ptr<TExcelFile> Xls(Adapter.GetWorkbook());
    Xls->Connect();
    Xls->NewFile(1);
    Xls->SetCellValue(1, 1, Variant(u"a,b"));
    Xls->SetCellValue(1, 3, Variant(1.5));
    Xls->SetCellString(2, 2, u"25%", u"", u"");
    Xls->SetCellValue(3, 1, Variant(u"say \"hi\""));
    std::vector<TMemoryStream> Outs(4);
    Xls->Save(false, u"", nullptr, [&](TObject*, int Format, TStream*& Out) { Out = &Outs[Format]; }, nullptr);
    auto Text = [&](int F) { return std::string(Outs[F].Bytes().begin(), Outs[F].Bytes().end()); };
    EXPECT_EQ(Text(snCSVComma), "\"a,b\",,1.5\r\n,25%,\r\n\"say \"\"hi\"\"\",,\r\n");
    EXPECT_EQ(Text(snCSVSemiColon), "a,b;;1.5\r\n;25%;\r\n\"say \"\"hi\"\"\";;\r\n");
    EXPECT_EQ(Text(snTabDelimited), "a,b\t\t1.5\r\n\t25%\t\r\n\"say \"\"hi\"\"\"\t\t\r\n");
    EXPECT_EQ(OpenBytes(Outs[snXLS].Bytes())->GetCellValue(1, 3).AsDouble(), 1.5);
}

TEST(SaveTest, EachFormatAsksForItsFileName) {
    TTempName Base("");
    TXLSAdapter Adapter(nullptr);
    Adapter.SetSaveFormat(TSetOfExcelSaveFormatNative{snXLS, snCSVComma});
    std::unique_ptr<TExcelFile> Xls(Adapter.GetWorkbook());
    Xls->Connect();
    Xls->NewFile(1);
    Xls->SetCellValue(1, 1, Variant(9));
    std::vector<int> Asked;
    Xls->Save(false, Base.Str(),
              [&](TObject*, int Format, TFileName& Name) {
                  Asked.push_back(Format);
                  Name += Format == snXLS ? u".xls" : u".csv";
              },
              nullptr, nullptr);
    EXPECT_EQ(Asked, (std::vector<int>{snXLS, snCSVComma}));
    const auto Csv = ReadBytes(Base.Name.string() + ".csv");
    EXPECT_EQ(std::string(Csv.begin(), Csv.end()), "9\r\n");
    EXPECT_EQ(OpenFile(Base.Name.string() + ".xls")->GetCellValue(1, 1).AsInteger(), 9);
    std::filesystem::remove(Base.Name.string() + ".csv");
    std::filesystem::remove(Base.Name.string() + ".xls");
}

TEST(SaveTest, SlotsNotBuiltYetSayWhat) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    // Answers already known are given: the sheet has no comments, pictures or hyperlinks.
    EXPECT_EQ(Xls.GetCommentsCount(1), 0);
    EXPECT_EQ(Xls.GetPicturesCount(-1), 0);
    EXPECT_EQ(Xls.HyperLinkCount(), 0);
    EXPECT_EQ(Xls.GetExcelNameCount(), 0);
}

}  // namespace
