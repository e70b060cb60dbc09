// Cell comments through the access class: comments LibreOffice wrote open with their text, author
// and place; they survive a round trip; comments added, replaced and deleted are saved so that
// LibreOffice opens them (checked by converting the saved files to flat documents with a headless
// LibreOffice, skipped without it); comments follow rows, columns and sheet copies.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "LibreOfficeSupport.h"
#include "XlsWorkbookTestSupport.h"
#include "tests/xlsAdapter/XlsRecordStreams.h"
#include "xlsAdapter/qarnUEscherRecords.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUXlsClientData.h"
#include "xlsAdapter/qarnUXlsNotes.h"

namespace {

using namespace xlsbooktest;
using xlstest::MessageOf;

const String LongText = [] {
    String S;
    for (int I = 0; I < 900; ++I) S += u"0123456789";
    return S;
}();

// A comment as the access class and the sheet show it.
struct TComment {
    int Row = 0, Col = 0;   // 1-based
    std::string Author, Text;
    bool operator==(const TComment&) const = default;
};

std::ostream& operator<<(std::ostream& O, const TComment& C) {
    return O << C.Row << "," << C.Col << " [" << C.Author << "] " << C.Text.substr(0, 60);
}

// Every comment of the active sheet, row by row, through GetCommentsCount, GetCommentColumn and
// GetCommentText; the author from the sheet's notes.
std::vector<TComment> CommentsOf(TXLSFile& Xls, int LastRow = 100) {
    std::vector<TComment> Result;
    for (int Row = 1; Row <= LastRow; ++Row)
        for (int P = 0; P < Xls.GetCommentsCount(Row); ++P) {
            TComment C;
            C.Row = Row;
            C.Col = Xls.GetCommentColumn(Row, P);
            C.Text = StringToUtf8(Xls.GetCommentText(Row, P));
            int Index = 0;
            auto* Sheet = dynamic_cast<TWorkSheet*>(Xls.GetTWorkbook()->Sheets().Items(Xls.ActiveSheet() - 1));
            if (const TNoteRecord* N = Sheet ? Sheet->Notes().Find(Row - 1, C.Col - 1, Index) : nullptr)
                C.Author = StringToUtf8(N->Author());
            Result.push_back(C);
        }
    return Result;
}

TWorkSheet& ActiveSheetOf(TXLSFile& Xls) {
    return *dynamic_cast<TWorkSheet*>(Xls.GetTWorkbook()->Sheets().Items(Xls.ActiveSheet() - 1));
}

// Where each comment's box lies against its cell: "row,col: rows below, columns right" of the
// box's first corner, row by row; and the number of comment boxes in the drawing.
std::vector<std::string> BoxPlaces(TXLSFile& Xls) {
    std::vector<std::string> Result;
    TWorkSheet& W = ActiveSheetOf(Xls);
    for (int R = 0; R < W.Notes().Count(); ++R)
        for (int J = 0; J < W.Notes().Items(R)->Count(); ++J) {
            const TNoteRecord* N = W.Notes().Items(R)->Items(J);
            auto* Shape = N->Dwg() ? dynamic_cast<TEscherSpContainerRecord*>(N->Dwg()->FindRoot()) : nullptr;
            if (!Shape || !Shape->ClientAnchor) {
                Result.push_back("no box");
                continue;
            }
            const TClientAnchor A = Shape->ClientAnchor->GetAnchor();
            Result.push_back(std::to_string(N->Row() + 1) + "," + std::to_string(N->Column() + 1) + ": " +
                             std::to_string(A.Row1 - N->Row()) + " " + std::to_string(A.Col1 - N->Column()));
        }
    int Boxes = 0;
    const TEscherDwgCache& Cache = W.Drawing().RecordCache();
    for (int I = 0; Cache.Obj && I < Cache.Obj->Count(); ++I)
        if (auto* O = dynamic_cast<ZEzObj*>(Cache.Obj->Items(I)->ClientData()); O && O->ObjectType() == xlsobj::Comment)
            ++Boxes;
    Result.push_back(std::to_string(Boxes) + " boxes");
    return Result;
}

const std::vector<TComment> FixtureComments = {
    {1, 1, "Ann", "First note"},
    {1, 3, "Bob", "Second in row one"},
    {4, 2, "Ann", "\xc3\x9cn\xc3\xaf\x63\xc3\xb8\x64\xc3\xa9 \xd0\xb6 \xe6\xbc\xa2\xe5\xad\x97"},
    {10, 4, "Bob", "Line one\nLine two"},
    {20, 5, "Ann", StringToUtf8(LongText)},
};

// The offsets of the boxes against their cells, as LibreOffice wrote them.
const std::vector<std::string> FixturePlaces = {"1,1: 0 1", "1,3: 0 1", "4,2: -3 1", "10,4: -4 1", "20,5: -4 1",
                                                "5 boxes"};

// Where a comment box goes: from the cell right of the comment's, 3 columns by 4 rows (1-based).
TImageProperties BoxBeside(int Row, int Col) {
    TImageProperties P;
    P.Row1 = Row;
    P.Col1 = Col + 1;
    P.Row2 = Row + 4;
    P.Col2 = Col + 3;
    return P;
}

// ---------------------------------------------------------------------------------------------
// LibreOffice
// ---------------------------------------------------------------------------------------------
using lotest::TempFolder;
using lotest::WriteFile;

bool HasLibreOffice() { return lotest::HasLibreOffice() && std::system("command -v unzip >/dev/null 2>&1") == 0; }

std::string Unescape(std::string S) {
    const std::pair<const char*, const char*> Entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [From, To] : Entities)
        for (size_t P = S.find(From); P != std::string::npos; P = S.find(From, P + 1)) S.replace(P, strlen(From), To);
    return S;
}

// The text of an element's content with its tags left out.
std::string TextOf(const std::string& Xml) {
    std::string S;
    bool InTag = false;
    for (char C : Xml) {
        if (C == '<') InTag = true;
        else if (C == '>') InTag = false;
        else if (!InTag) S += C;
    }
    return Unescape(S);
}

int RepeatOf(const std::string& Tag, const char* Attribute) {
    const size_t P = Tag.find(Attribute);
    return P == std::string::npos ? 1 : std::atoi(Tag.c_str() + P + strlen(Attribute) + 2);
}

// The comments LibreOffice found in a workbook, per sheet name: read cell by cell from the
// spreadsheet document it converted the workbook File into (in Folder).
std::map<std::string, std::vector<TComment>> LibreOfficeComments(const std::filesystem::path& Folder,
                                                                 const std::string& File) {
    const std::string Command = "cd '" + Folder.string() + "' && unzip -p '" +
                                std::filesystem::path(File).stem().string() + ".ods' content.xml > content.xml";
    EXPECT_EQ(std::system(Command.c_str()), 0) << Command;
    const std::string Xml = lotest::ReadText(Folder / "content.xml");

    std::map<std::string, std::vector<TComment>> Result;
    std::string Sheet;
    int Row = 0, NextRow = 0, Col = 0, NextCol = 0;
    for (size_t P = Xml.find('<'); P != std::string::npos; P = Xml.find('<', P + 1)) {
        const size_t End = Xml.find('>', P);
        const std::string Tag = Xml.substr(P, End - P + 1);
        if (Tag.rfind("<table:table ", 0) == 0) {
            const size_t N = Tag.find("table:name=\"");
            Sheet = Tag.substr(N + 12, Tag.find('"', N + 12) - N - 12);
            NextRow = 0;
        } else if (Tag.rfind("<table:table-row", 0) == 0 && Tag.rfind("<table:table-rows", 0) != 0) {
            Row = NextRow;
            NextRow += RepeatOf(Tag, "table:number-rows-repeated");
            NextCol = 0;
        } else if (Tag.rfind("<table:table-cell", 0) == 0 || Tag.rfind("<table:covered-table-cell", 0) == 0) {
            Col = NextCol;
            NextCol += RepeatOf(Tag, "table:number-columns-repeated");
        } else if (Tag.rfind("<office:annotation", 0) == 0 && Tag.rfind("<office:annotation-end", 0) != 0) {
            const size_t Close = Xml.find("</office:annotation>", P);
            const std::string Body = Xml.substr(P, Close - P);
            TComment C;
            C.Row = Row + 1;
            C.Col = Col + 1;
            if (size_t A = Body.find("<dc:creator>"); A != std::string::npos)
                C.Author = TextOf(Body.substr(A, Body.find("</dc:creator>", A) - A));
            for (size_t T = Body.find("<text:p"); T != std::string::npos; T = Body.find("<text:p", T + 1)) {
                const size_t TagEnd = Body.find('>', T);
                std::string Paragraph;
                if (Body[TagEnd - 1] != '/') Paragraph = TextOf(Body.substr(TagEnd + 1, Body.find("</text:p>", T) - TagEnd - 1));
                C.Text += (T == Body.find("<text:p") ? "" : "\n") + Paragraph;
            }
            Result[Sheet].push_back(C);
            P = Close;
        }
    }
    return Result;
}

// Comments compared without authors (LibreOffice does not show the authors of the comments of an
// .xls file).
std::vector<TComment> WithoutAuthors(std::vector<TComment> V) {
    for (TComment& C : V) C.Author.clear();
    return V;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------------
TEST(AccessComments, CommentsOfASpreadsheetProgramOpenWithTextAuthorAndPlace) {
    auto Xls = OpenFile(DataFolder() / "comments.xls");
    Xls->SetActiveSheet(1);
    EXPECT_EQ(CommentsOf(*Xls), FixtureComments);
    EXPECT_EQ(Xls->GetCellComment(4, 2), Utf8ToString(FixtureComments[2].Text));
    EXPECT_EQ(Xls->GetCellComment(20, 5), LongText);
    EXPECT_EQ(Xls->GetCellComment(4, 3), u"");
    Xls->SetActiveSheet(2);
    EXPECT_TRUE(CommentsOf(*Xls).empty());
}

TEST(AccessComments, EdgeCases) {
    auto Xls = OpenFile(DataFolder() / "comments.xls");
    Xls->SetActiveSheet(1);
    const std::vector<uint8_t> Before = SaveBytes(*Xls);
    struct Case {
        const char* Name;
        std::function<std::string()> Run;
        std::string Expected;
    };
    const Case Cases[] = {
        {"empty text on a cell without comment changes nothing",
         [&] {
             Xls->SetCellComment(2, 2, u"", BoxBeside(2, 2));
             return std::string(SaveBytes(*Xls) == Before ? "same" : "changed");
         },
         "same"},
        {"column of a row beyond the notes list", [&] { return std::to_string(Xls->GetCommentColumn(500, 0)); }, "1"},
        {"column of a row without notes", [&] { return std::to_string(Xls->GetCommentColumn(2, 0)); }, "1"},
        {"text of a row beyond the notes list", [&] { return StringToUtf8(Xls->GetCommentText(500, 0)); }, ""},
        {"count of row 0", [&] { return std::to_string(Xls->GetCommentsCount(0)); }, "0"},
        {"count of a row beyond the notes list", [&] { return std::to_string(Xls->GetCommentsCount(70000)); }, "0"},
        {"comment of a cell left of the sheet", [&] { return StringToUtf8(Xls->GetCellComment(1, 0)); }, ""},
        {"position beyond a row's notes", [&] { return MessageOf([&] { Xls->GetCommentText(1, 2); }); },
         "List index out of bounds (2)"},
        {"assigning to a row without notes", [&] { return MessageOf([&] { Xls->AssignComment(2, 0, u"x"); }); },
         "List index out of bounds (0)"},
        {"comment in column 257", [&] { return MessageOf([&] { Xls->SetCellComment(1, 257, u"x", BoxBeside(1, 1)); }); },
         xlstest::Msg(ErrPropertyIndexRange, {256, String(u"Column"), 0, 255})},
    };
    for (const Case& C : Cases) EXPECT_EQ(C.Run(), C.Expected) << C.Name;
    EXPECT_EQ(CommentsOf(*Xls), FixtureComments);
}

TEST(AccessComments, ACommentTooLongIsRefusedAndLeavesNoBox) {
    auto Xls = OpenFile(DataFolder() / "comments.xls");
    Xls->SetActiveSheet(1);
    EXPECT_EQ(MessageOf([&] { Xls->SetCellComment(30, 1, String(65536, u'x'), BoxBeside(30, 1)); }),
              xlstest::Msg(ErrInvalidStringRecord));
    EXPECT_EQ(MessageOf([&] { Xls->SetCellComment(1, 1, String(70000, u'x'), BoxBeside(1, 1)); }),
              xlstest::Msg(ErrInvalidStringRecord));
    EXPECT_EQ(CommentsOf(*Xls), FixtureComments);
    EXPECT_EQ(BoxPlaces(*Xls), FixturePlaces);
    // The longest text a comment holds.
    Xls->SetCellComment(30, 1, String(65535, u'\u0416'), BoxBeside(30, 1));
    EXPECT_EQ(OpenBytes(SaveBytes(*Xls))->GetCellComment(30, 1), String(65535, u'\u0416'));
}

TEST(AccessComments, OtherSheetKindsHaveNoComments) {
    auto Xls = OpenFile(DataFolder() / "chart_sheet.xls");
    for (int S = 1; S <= Xls->SheetCount(); ++S) {
        Xls->SetActiveSheet(S);
        if (dynamic_cast<TWorkSheet*>(Xls->GetTWorkbook()->Sheets().Items(S - 1))) continue;
        EXPECT_EQ(Xls->GetCommentsCount(1), 0);
        EXPECT_EQ(Xls->GetCommentText(1, 0), u"");
        EXPECT_EQ(Xls->GetCommentColumn(1, 0), 1);
        EXPECT_EQ(Xls->GetCellComment(1, 1), u"");
        Xls->SetCellComment(1, 1, u"ignored", BoxBeside(1, 1));
        Xls->AssignComment(1, 0, u"ignored");
        return;
    }
    GTEST_SKIP() << "the fixture has no chart sheet";
}

// ---------------------------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------------------------
TEST(AccessComments, CommentsSurviveARoundTrip) {
    auto Xls = OpenFile(DataFolder() / "comments.xls");
    auto Back = OpenBytes(SaveBytes(*Xls));
    Back->SetActiveSheet(1);
    EXPECT_EQ(CommentsOf(*Back), FixtureComments);
    Back->SetActiveSheet(2);
    EXPECT_EQ(Back->GetCellValue(1, 1).AsString(), u"R1C1");
}

TEST(AccessComments, AddedReplacedAndDeletedCommentsAreSaved) {
    auto Xls = OpenFile(DataFolder() / "comments.xls");
    Xls->SetActiveSheet(1);
    Xls->SetCellComment(1, 3, u"Replaced", BoxBeside(1, 3));          // replaces Bob's
    Xls->AssignComment(1, 0, u"First, changed");                      // A1
    Xls->SetCellComment(10, 4, u"", BoxBeside(10, 4));                // deleted
    Xls->AssignComment(20, 0, u"");                                   // deleted
    Xls->SetCellComment(7, 6, u"New \u20ac comment", BoxBeside(7, 6));
    Xls->SetCellComment(1, 2, u"Between", BoxBeside(1, 2));
    const std::vector<TComment> Expected = {{1, 1, "Ann", "First, changed"},
                                            {1, 2, "", "Between"},
                                            {1, 3, "Bob", "Replaced"},
                                            {4, 2, "Ann", FixtureComments[2].Text},
                                            {7, 6, "", "New \xe2\x82\xac comment"}};
    EXPECT_EQ(CommentsOf(*Xls), Expected);
    auto Back = OpenBytes(SaveBytes(*Xls));
    Back->SetActiveSheet(1);
    EXPECT_EQ(CommentsOf(*Back), Expected);
}

TEST(AccessComments, ANewWorkbookGetsCommentsWithBoxes) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    Xls.SetActiveSheet(2);
    Xls.SetCellValue(3, 2, Variant(u"value"));
    Xls.SetCellComment(3, 2, u"On a value", BoxBeside(3, 2));
    Xls.SetCellComment(1, 1, u"Corner", BoxBeside(1, 1));
    TImageProperties Unplaced;   // no place given: the box starts at the first cell
    Xls.SetCellComment(9, 9, u"Unplaced", Unplaced);
    const std::vector<TComment> Expected = {{1, 1, "", "Corner"}, {3, 2, "", "On a value"}, {9, 9, "", "Unplaced"}};
    EXPECT_EQ(CommentsOf(Xls), Expected);
    auto Back = OpenBytes(SaveBytes(Xls));
    Back->SetActiveSheet(2);
    EXPECT_EQ(CommentsOf(*Back), Expected);
    EXPECT_EQ(Back->GetCellValue(3, 2).AsString(), u"value");
}

// Rows and columns copied and deleted: the comments go with their cells, their boxes with them.
void EditRowsAndColumns(TXLSFile& Xls) {
    Xls.InsertAndCopyRows(1, 1, 3, 1, false);   // row 1 (two comments) copied before row 3
    Xls.DeleteRows(2, 1);                       // an empty row: rows 3 on move up
    Xls.DeleteCols(3, 1);                       // C: its two comments go
    Xls.InsertAndCopyCols(2, 2, 6, 2, false);   // B (one comment) copied twice before F
}

const std::vector<TComment> EditedComments = {
    {1, 1, "Ann", "First note"},
    {2, 1, "Ann", "First note"},
    {4, 2, "Ann", FixtureComments[2].Text},
    {4, 6, "Ann", FixtureComments[2].Text},
    {4, 7, "Ann", FixtureComments[2].Text},
    {10, 3, "Bob", "Line one\nLine two"},
    {20, 4, "Ann", StringToUtf8(LongText)},
};

TEST(AccessComments, CommentsFollowRowsAndColumns) {
    auto Xls = OpenFile(DataFolder() / "comments.xls");
    Xls->SetActiveSheet(1);
    EXPECT_EQ(BoxPlaces(*Xls), FixturePlaces);
    EditRowsAndColumns(*Xls);
    EXPECT_EQ(CommentsOf(*Xls), EditedComments);
    // Every box keeps its place against its cell; the drawing's own copies of boxes are gone.
    const std::vector<std::string> Places = {"1,1: 0 1", "2,1: 0 1", "4,2: -3 1",  "4,6: -3 1",
                                             "4,7: -3 1", "10,3: -4 1", "20,4: -4 1", "7 boxes"};
    EXPECT_EQ(BoxPlaces(*Xls), Places);
    auto Back = OpenBytes(SaveBytes(*Xls));
    Back->SetActiveSheet(1);
    EXPECT_EQ(CommentsOf(*Back), EditedComments);
    EXPECT_EQ(BoxPlaces(*Back), Places);
}

TEST(AccessComments, BoxesThatStayPutByTheirAnchorMoveWithTheirComments) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetCellComment(5, 2, u"Made here", BoxBeside(5, 2));
    Xls.SetCellComment(1, 4, u"Above", BoxBeside(1, 4));
    EXPECT_EQ(BoxPlaces(Xls), (std::vector<std::string>{"1,4: 0 1", "5,2: 0 1", "2 boxes"}));
    Xls.InsertAndCopyRows(1, 1, 2, 3, false);   // three copies of row 1
    Xls.DeleteCols(1, 1);
    EXPECT_EQ(BoxPlaces(Xls), (std::vector<std::string>{"1,3: 0 1", "2,3: 0 1", "3,3: 0 1", "4,3: 0 1", "8,1: 0 1",
                                                        "5 boxes"}));
    Xls.DeleteRows(1, 4);
    EXPECT_EQ(CommentsOf(Xls), (std::vector<TComment>{{4, 1, "", "Made here"}}));
    EXPECT_EQ(BoxPlaces(Xls), (std::vector<std::string>{"4,1: 0 1", "1 boxes"}));
}

TEST(AccessComments, CommentsAndTheirBoxesGoWithTheirSheetCopy) {
    auto Xls = OpenFile(DataFolder() / "comments.xls");
    Xls->InsertAndCopySheets(1, 3, 1);
    Xls->SetActiveSheet(3);
    EXPECT_EQ(CommentsOf(*Xls), FixtureComments);
    EXPECT_EQ(BoxPlaces(*Xls), FixturePlaces);
    Xls->SetCellComment(1, 1, u"Only in the copy", BoxBeside(1, 1));
    Xls->SetActiveSheet(1);
    EXPECT_EQ(Xls->GetCellComment(1, 1), u"First note");
    auto Back = OpenBytes(SaveBytes(*Xls));
    Back->SetActiveSheet(3);
    EXPECT_EQ(Back->GetCellComment(1, 1), u"Only in the copy");
    EXPECT_EQ(Back->GetCellComment(10, 4), u"Line one\nLine two");
    Back->SetActiveSheet(1);
    EXPECT_EQ(CommentsOf(*Back), FixtureComments);
}

TEST(AccessComments, ANotePointingAtAPictureLeavesThePictureAlone) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    TImageProperties Place = BoxBeside(3, 3);
    Xls.AddImage(ByteArray(), xli_Bmp, Place, at_MoveAndResize);   // object 1
    Xls.SetCellComment(1, 1, u"Note", BoxBeside(1, 1));            // object 2
    std::vector<uint8_t> Bytes = SaveBytes(Xls);
    // The NOTE record (12 bytes at A1) made to point at the picture's object.
    const std::vector<uint8_t> Note{0x1C, 0x00, 0x0C, 0x00, 0, 0, 0, 0, 0, 0, 0x02, 0x00};
    auto At = std::search(Bytes.begin(), Bytes.end(), Note.begin(), Note.end());
    ASSERT_NE(At, Bytes.end());
    At[10] = 0x01;
    auto Damaged = OpenBytes(Bytes);
    EXPECT_EQ(Damaged->GetCommentsCount(1), 1);
    EXPECT_EQ(Damaged->GetCellComment(1, 1), u"");
    Damaged->AssignComment(1, 0, u"");
    EXPECT_EQ(Damaged->GetCommentsCount(1), 0);
    EXPECT_EQ(Damaged->GetPicturesCount(-1), 1);
    EXPECT_EQ(OpenBytes(SaveBytes(*Damaged))->GetPicturesCount(-1), 1);
}

TEST(AccessComments, EightBitTextsAreReadInTheWorkbooksCodePage) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetCellComment(1, 1, u"caf\u00e9", BoxBeside(1, 1));   // written as 8-bit characters
    std::vector<uint8_t> Bytes = SaveBytes(Xls);
    // The same file, its CODEPAGE record saying Windows Cyrillic instead of the format's own.
    const std::vector<uint8_t> Utf16{0x42, 0x00, 0x02, 0x00, 0xB0, 0x04};
    EXPECT_EQ(OpenBytes(Bytes)->GetCellComment(1, 1), u"caf\u00e9");
    int Found = 0;
    for (auto At = Bytes.begin(); (At = std::search(At, Bytes.end(), Utf16.begin(), Utf16.end())) != Bytes.end(); ++At) {
        At[4] = 0xE3;   // 1251
        ++Found;
    }
    ASSERT_GT(Found, 0);
    auto Cyrillic = OpenBytes(Bytes);
    EXPECT_EQ(Cyrillic->GetCellComment(1, 1), u"caf\u0439");
    // A text written there that the code page cannot carry is written as 16-bit characters.
    Cyrillic->SetCellComment(1, 2, u"\u00e9t\u00e9", BoxBeside(1, 2));
    EXPECT_EQ(OpenBytes(SaveBytes(*Cyrillic))->GetCellComment(1, 2), u"\u00e9t\u00e9");
}

TEST(AccessComments, ClearedAndDeletedSheetsTakeTheirComments) {
    auto Xls = OpenFile(DataFolder() / "comments.xls");
    Xls->SetActiveSheet(1);
    Xls->ClearSheet();
    EXPECT_TRUE(CommentsOf(*Xls).empty());
    EXPECT_EQ(BoxPlaces(*Xls), std::vector<std::string>{"0 boxes"});
    Xls->SetCellComment(2, 2, u"After clearing", BoxBeside(2, 2));
    auto Back = OpenBytes(SaveBytes(*Xls));
    Back->SetActiveSheet(1);
    EXPECT_EQ(CommentsOf(*Back), (std::vector<TComment>{{2, 2, "", "After clearing"}}));
    EXPECT_EQ(BoxPlaces(*Back), (std::vector<std::string>{"2,2: 0 1", "1 boxes"}));

    auto Deleting = OpenFile(DataFolder() / "comments.xls");
    Deleting->SetActiveSheet(1);
    Deleting->DeleteSheet(1);
    auto Left = OpenBytes(SaveBytes(*Deleting));
    ASSERT_EQ(Left->SheetCount(), 1);
    Left->SetActiveSheet(1);
    EXPECT_TRUE(CommentsOf(*Left).empty());
    EXPECT_EQ(Left->GetCellValue(1, 1).AsString(), u"R1C1");
}

TEST(AccessComments, LibreOfficeOpensSavedComments) {
    if (!HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const auto Folder = TempFolder("xlsadapter_comments");
    // The fixture saved as it was read.
    auto Xls = OpenFile(DataFolder() / "comments.xls");
    WriteFile(Folder / "roundtrip.xls", SaveBytes(*Xls));
    // Changed through the access class.
    Xls->SetActiveSheet(1);
    Xls->SetCellComment(1, 3, u"Replaced", BoxBeside(1, 3));
    Xls->SetCellComment(10, 4, u"", BoxBeside(10, 4));
    Xls->SetCellComment(7, 6, u"New \u20ac comment", BoxBeside(7, 6));
    Xls->AssignComment(20, 0, u"Short now");
    WriteFile(Folder / "changed.xls", SaveBytes(*Xls));
    // A new workbook.
    TXLSFile New(nullptr);
    New.Connect();
    New.NewFile(1);
    New.SetCellComment(2, 2, u"Made new", BoxBeside(2, 2));
    New.SetCellComment(2, 1, String(5000, u'\u0416'), BoxBeside(2, 1));
    WriteFile(Folder / "new.xls", SaveBytes(New));
    // Rows and columns edited.
    auto Edited = OpenFile(DataFolder() / "comments.xls");
    Edited->SetActiveSheet(1);
    EditRowsAndColumns(*Edited);
    WriteFile(Folder / "rows.xls", SaveBytes(*Edited));
    // The sheet copied, and a comment changed in the copy.
    auto Copied = OpenFile(DataFolder() / "comments.xls");
    Copied->InsertAndCopySheets(1, 3, 1);
    Copied->SetActiveSheet(3);
    Copied->SetCellComment(1, 1, u"Only in the copy", BoxBeside(1, 1));
    WriteFile(Folder / "copied.xls", SaveBytes(*Copied));

    // One LibreOffice run converts them all.
    ASSERT_TRUE(lotest::Convert(Folder, {"roundtrip.xls", "changed.xls", "new.xls", "rows.xls", "copied.xls"}, "ods"));
    auto Round = LibreOfficeComments(Folder, "roundtrip.xls");
    EXPECT_EQ(WithoutAuthors(Round["Notes"]), WithoutAuthors(FixtureComments));
    EXPECT_TRUE(Round["Plain"].empty());
    auto Changed = LibreOfficeComments(Folder, "changed.xls");
    const std::vector<TComment> ChangedExpected = {{1, 1, "", "First note"},
                                                   {1, 3, "", "Replaced"},
                                                   {4, 2, "", FixtureComments[2].Text},
                                                   {7, 6, "", "New \xe2\x82\xac comment"},
                                                   {20, 5, "", "Short now"}};
    EXPECT_EQ(WithoutAuthors(Changed["Notes"]), ChangedExpected);
    auto Made = LibreOfficeComments(Folder, "new.xls");
    ASSERT_EQ(Made.size(), 1u);
    const std::vector<TComment> NewExpected = {{2, 1, "", StringToUtf8(String(5000, u'\u0416'))}, {2, 2, "", "Made new"}};
    EXPECT_EQ(WithoutAuthors(Made.begin()->second), NewExpected);
    EXPECT_EQ(WithoutAuthors(LibreOfficeComments(Folder, "rows.xls")["Notes"]), WithoutAuthors(EditedComments));
    auto Sheets = LibreOfficeComments(Folder, "copied.xls");
    EXPECT_EQ(WithoutAuthors(Sheets["Notes"]), WithoutAuthors(FixtureComments));
    std::vector<TComment> InCopy = WithoutAuthors(FixtureComments);
    InCopy[0].Text = "Only in the copy";
    ASSERT_EQ(Sheets.size(), 2u);
    for (const auto& [Name, List] : Sheets)
        if (Name != "Notes") { EXPECT_EQ(WithoutAuthors(List), InCopy) << Name; }
    std::filesystem::remove_all(Folder);
}
