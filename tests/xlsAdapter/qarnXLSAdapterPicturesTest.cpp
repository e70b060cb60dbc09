// Pictures through the access class: read from workbooks a spreadsheet program made, kept by a
// round trip, added, replaced and deleted, the per-row index, the index checks, the pixel anchor
// routines, and pictures following column widths; files the engine saves open in LibreOffice with
// their pictures (skipped without LibreOffice).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include "tests/xlsAdapter/EscherTestSupport.h"
#include "tests/xlsAdapter/LibreOfficeSupport.h"
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnUExcelRecords.h"
#include "xlsAdapter/qarnUVeskRowComments.h"
#include "xlsAdapter/qarnXLSAdapter.h"

using escher_test::FixtureFolder;
using escher_test::InflateMetafile;
using escher_test::ReadFile;
using escher_test::Slice;
using xlstest::Bytes;
using xlstest::MessageOf;
using xlstest::Msg;

namespace {

struct TPictureOut {
    Bytes Data;
    TXlsImgTypes Kind = xli_Unknown;
    // The anchor is the file's packed record: on a word boundary its fields can be compared.
    alignas(alignof(Word)) TClientAnchor Anchor;
    std::string Name;
};

// Every picture of the active sheet as GetPicture gives it.
std::vector<TPictureOut> Pictures(TXLSFile& Xls) {
    std::vector<TPictureOut> Result;
    for (int I = 0; I < Xls.GetPicturesCount(-1); ++I) {
        TPictureOut P;
        TMemoryStream S;
        Xls.GetPicture(-1, I, &S, P.Kind, P.Anchor);
        P.Data = S.Bytes();
        P.Name = StringToUtf8(Xls.GetPictureName(-1, I));
        Result.push_back(P);
    }
    return Result;
}

bool SameAnchor(const TClientAnchor& A, const TClientAnchor& B) { return std::memcmp(&A, &B, sizeof A) == 0; }

// The picture the fixture holds for each kind, as GetPicture gives it back.
Bytes Expected(TXlsImgTypes Kind) {
    switch (Kind) {
        case xli_Png: return ReadFile(FixtureFolder() / "px.png");
        case xli_Jpeg: return ReadFile(FixtureFolder() / "px.jpg");
        default: return {};
    }
}

TImageProperties Cells(int Row1, int Col1, int Row2, int Col2, const char16_t* FileName = u"") {
    TImageProperties P;
    P.Row1 = Row1;
    P.Col1 = Col1;
    P.Row2 = Row2;
    P.Col2 = Col2;
    P.dx2 = 512;
    P.dy2 = 128;
    P.FileName = FileName;
    return P;
}

ByteArray ToByteArray(const Bytes& B) { return ByteArray(B.begin(), B.end()); }

std::unique_ptr<TXLSFile> NewBook() {
    auto Xls = std::make_unique<TXLSFile>(nullptr);
    Xls->Connect();
    Xls->NewFile(1);
    Xls->SetActiveSheet(1);
    return Xls;
}

}  // namespace

TEST(PicturesTest, PicturesOfASpreadsheetProgramComeOutWithTheirBytesAndAnchors) {
    auto Xls = xlsbooktest::OpenFile(FixtureFolder() / "pictures_and_comments.xls");
    Xls->SetActiveSheet(1);
    const std::vector<TPictureOut> Read = Pictures(*Xls);
    ASSERT_EQ(Read.size(), 5u);
    std::map<TXlsImgTypes, int> Kinds;
    for (const TPictureOut& P : Read) ++Kinds[P.Kind];
    // LibreOffice keeps PNG, JPEG and the metafiles, and stores the bitmap as a PNG.
    EXPECT_EQ(Kinds[xli_Png], 2);
    EXPECT_EQ(Kinds[xli_Jpeg], 1);
    EXPECT_EQ(Kinds[xli_Emf], 1);
    EXPECT_EQ(Kinds[xli_Wmf], 1);
    for (size_t I = 0; I < Read.size(); ++I) {
        SCOPED_TRACE(I);
        const TPictureOut& P = Read[I];
        // Placed from row 2 + 4i, column 2 (1-based) to three columns right, as the fixture says.
        EXPECT_EQ(P.Anchor.Row1, 2 + 4 * I);
        EXPECT_EQ(P.Anchor.Col1, 2);
        EXPECT_EQ(P.Anchor.Col2, 4);
        EXPECT_EQ(P.Anchor.Row2, 4 + 4 * I);
        if (P.Kind == xli_Jpeg) { EXPECT_EQ(P.Data, Expected(xli_Jpeg)); }
        if (P.Kind == xli_Emf) { EXPECT_EQ(InflateMetafile(P.Data), ReadFile(FixtureFolder() / "shape.emf")); }
        if (P.Kind == xli_Wmf) { EXPECT_EQ(InflateMetafile(P.Data), Slice(ReadFile(FixtureFolder() / "shape.wmf"), 22, 102)); }
    }
    EXPECT_EQ(Read[0].Data, Expected(xli_Png));
    EXPECT_EQ(Read[0].Name, "PicPng");
    EXPECT_EQ(Read[4].Name, "PicWmf");
    // The second sheet: one PNG, the same picture.
    Xls->SetActiveSheet(2);
    const std::vector<TPictureOut> Second = Pictures(*Xls);
    ASSERT_EQ(Second.size(), 1u);
    EXPECT_EQ(Second[0].Data, Expected(xli_Png));

    // Saved and read again: the same pictures with the same anchors and names.
    auto Again = xlsbooktest::OpenBytes(xlsbooktest::SaveBytes(*Xls));
    Again->SetActiveSheet(1);
    const std::vector<TPictureOut> After = Pictures(*Again);
    ASSERT_EQ(After.size(), Read.size());
    for (size_t I = 0; I < Read.size(); ++I) {
        EXPECT_EQ(After[I].Data, Read[I].Data);
        EXPECT_EQ(After[I].Kind, Read[I].Kind);
        EXPECT_TRUE(SameAnchor(After[I].Anchor, Read[I].Anchor));
        EXPECT_EQ(After[I].Name, Read[I].Name);
    }
}

TEST(PicturesTest, RowIndexAndIndexChecks) {
    auto Xls = NewBook();
    // Before any BeginSheet every row has no pictures.
    EXPECT_EQ(Xls->GetPicturesCount(3), 0);
    const ByteArray Png = ToByteArray(ReadFile(FixtureFolder() / "px.png"));
    for (int Row : {3, 7, 3}) Xls->AddImage(Png, xli_Png, Cells(Row, 2, Row + 1, 3), at_MoveAndResize);
    Xls->BeginSheet();
    EXPECT_EQ(Xls->GetPicturesCount(-1), 3);
    EXPECT_EQ(Xls->GetPicturesCount(3), 2);
    EXPECT_EQ(Xls->GetPicturesCount(7), 1);
    EXPECT_EQ(Xls->GetPicturesCount(5), 0);
    TClientAnchor A;
    TXlsImgTypes Kind = xli_Unknown;
    Xls->GetPicture(3, 1, nullptr, Kind, A);   // the third picture added
    EXPECT_EQ(A.Row1, 3);
    EXPECT_EQ(Kind, xli_Unknown);              // no stream: the kind is left alone
    Xls->GetPicture(7, 0, nullptr, Kind, A);
    EXPECT_EQ(A.Row1, 7);
    EXPECT_THROW(Xls->GetPicture(7, 1, nullptr, Kind, A), EListError);
    EXPECT_EQ(MessageOf([&] { Xls->GetPictureName(-1, 3); }), "Index out of range");

    // Index checks of deleting and clearing.
    const std::string Range = Msg(SVeskIndexOutOfRange, {3, String(u"ImageIndex"), 0, 2});
    EXPECT_EQ(MessageOf([&] { Xls->DeleteImage(3); }), Range);
    EXPECT_EQ(MessageOf([&] { Xls->ClearImage(3); }), Range);
    EXPECT_EQ(MessageOf([&] { Xls->DeleteImage(-1); }), Msg(SVeskIndexOutOfRange, {-1, String(u"ImageIndex"), 0, 2}));
}

TEST(PicturesTest, RowCommentsIndex) {
    TRowComments Index;
    Index.Add(7, 0);
    Index.Add(3, 1);
    Index.Add(3, 2);
    Index.Add(5, 3);
    EXPECT_EQ(Index.Count(), 3);
    EXPECT_EQ(Index[3].Count(), 2);
    EXPECT_EQ(Index[3].Row, 3);
    EXPECT_EQ(Index[4].Count(), 0);   // the empty slot
    // Deleting drawing number 1 (row 3, position 0) lowers the numbers above it in every row.
    Index.Delete(3, 0);
    EXPECT_EQ(Index[3].Count(), 1);
    EXPECT_EQ(Index[3][0], 1);
    EXPECT_EQ(Index[5][0], 2);
    EXPECT_EQ(Index[7][0], 0);
    Index.Delete(4, 0);   // no item: nothing
    EXPECT_THROW(Index.Delete(7, 5), EListError);
}

TEST(PicturesTest, AddedReplacedAndDeletedPicturesSurviveSaving) {
    auto Xls = NewBook();
    const Bytes Png = ReadFile(FixtureFolder() / "px.png");
    const Bytes Jpeg = ReadFile(FixtureFolder() / "px.jpg");
    const Bytes Bmp = ReadFile(FixtureFolder() / "px.bmp");
    const Bytes Emf = ReadFile(FixtureFolder() / "shape.emf");
    const Bytes Wmf = ReadFile(FixtureFolder() / "shape.wmf");
    Xls->AddImage(ToByteArray(Png), xli_Png, Cells(2, 2, 4, 4, u"first.png"), at_MoveAndResize);
    Xls->AddImage(ToByteArray(Jpeg), xli_Jpeg, Cells(6, 2, 8, 4), at_MoveAndDontResize);
    Xls->AddImage(ToByteArray(Bmp), xli_Bmp, Cells(10, 2, 12, 4), at_DontMoveAndDontResize);
    Xls->AddImage(ToByteArray(Emf), xli_Emf, Cells(14, 2, 16, 4), at_MoveAndResize);
    Xls->AddImage(ToByteArray(Wmf), xli_Wmf, Cells(18, 2, 20, 4), at_MoveAndResize);
    Xls->AddImage(ByteArray(), xli_Png, Cells(22, 2, 23, 3), at_MoveAndResize);   // the empty picture
    ASSERT_EQ(Xls->GetPicturesCount(-1), 6);
    // Replaced, cleared, deleted.
    Xls->AssignPicture(-1, 0, ToByteArray(Jpeg), xli_Jpeg, Cells(3, 3, 5, 5), at_MoveAndDontResize);
    Xls->ClearImage(3);
    Xls->DeleteImage(4);
    ASSERT_EQ(Xls->GetPicturesCount(-1), 5);

    auto Again = xlsbooktest::OpenBytes(xlsbooktest::SaveBytes(*Xls));
    Again->SetActiveSheet(1);
    const std::vector<TPictureOut> P = Pictures(*Again);
    ASSERT_EQ(P.size(), 5u);
    EXPECT_EQ(P[0].Kind, xli_Jpeg);
    EXPECT_EQ(P[0].Data, Jpeg);
    EXPECT_EQ(P[0].Anchor.Flag, 2);
    EXPECT_EQ(P[0].Anchor.Row1, 3);
    EXPECT_EQ(P[0].Anchor.Col2, 5);
    EXPECT_EQ(P[1].Data, Jpeg);
    EXPECT_EQ(P[1].Anchor.Flag, 2);
    // A bitmap file goes in with its file header and comes out the same.
    EXPECT_EQ(P[2].Kind, xli_Bmp);
    EXPECT_EQ(P[2].Data, Bmp);
    EXPECT_EQ(P[2].Anchor.Flag, 3);
    EXPECT_EQ(P[2].Anchor.Row1, 10);
    EXPECT_EQ(P[2].Anchor.Dx2, 512);
    EXPECT_EQ(P[2].Anchor.Dy2, 128);
    // The cleared picture and the empty one: the 1 by 1 bitmap, a valid file.
    for (int I : {3, 4}) {
        SCOPED_TRACE(I);
        EXPECT_EQ(P[I].Kind, xli_Bmp);
        ASSERT_EQ(P[I].Data.size(), 66u);
        EXPECT_EQ(P[I].Data[0], 'B');
        EXPECT_EQ(P[I].Data[1], 'M');
        EXPECT_EQ(GetCardinal(P[I].Data.data(), 2), 66u);    // file size
        EXPECT_EQ(GetCardinal(P[I].Data.data(), 10), 62u);   // pixels after header and palette
    }
    EXPECT_EQ(P[3].Anchor.Row1, 14);   // the EMF's place, cleared
    EXPECT_EQ(P[4].Anchor.Row1, 22);   // the WMF was deleted
}

// ---------------------------------------------------------------------------------------------
// Pixel anchors
// ---------------------------------------------------------------------------------------------
TEST(PicturesTest, CalcImageAnchorAndSizeEdgeCases) {
    auto Xls = NewBook();
    // Columns 2048 units wide (56 pixels), rows 255 twips (17 pixels).
    for (int C = 1; C <= 256; ++C) Xls->SetColumnWidth(C, 2048);
    ASSERT_EQ(Xls->GetDefaultRowHeight(), 255);
    struct TCase {
        const char* Name;
        int Row, Col, YOffset, XOffset;
        Extended Height, Width;
        int Row1, Col1, Dy1, Dx1, Row2, Col2, Dy2, Dx2;
    };
    const TCase Cases[] = {
        {"one whole cell", 1, 1, 0, 0, 17, 56, 1, 1, 0, 0, 1, 1, 255, 1024},
        {"one pixel more each way", 1, 1, 0, 0, 18, 57, 1, 1, 0, 0, 2, 2, 15, 18},
        {"offsets beyond the first cell", 1, 1, 20, 60, 17, 56, 2, 2, 45, 73, 3, 3, 45, 73},
        {"a box ending beyond the last row moves up", 65535, 1, 0, 0, 17 * 4, 56, 65533, 1, 0, 0, 65536, 1, 255, 1024},
        // (the columns beyond the sheet count with the default width: Dx2 is not checked, -1)
        {"a box ending beyond the last column moves left", 1, 255, 0, 0, 17, 56 * 3, 1, 254, 0, 0, 1, 256, 255, -1},
        {"start before the sheet", 0, 0, 0, 0, 17, 56, 1, 1, 0, 0, 1, 1, 255, 1024},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TImageProperties P;
        CalcImageAnchor(Xls.get(), C.Row, C.Col, C.YOffset, C.XOffset, C.Height, C.Width, P);
        EXPECT_EQ(P.Row1, C.Row1);
        EXPECT_EQ(P.Col1, C.Col1);
        EXPECT_EQ(P.dy1, C.Dy1);
        EXPECT_EQ(P.dx1, C.Dx1);
        EXPECT_EQ(P.Row2, C.Row2);
        EXPECT_EQ(P.Col2, C.Col2);
        EXPECT_EQ(P.dy2, C.Dy2);
        if (C.Dx2 >= 0) { EXPECT_EQ(P.dx2, C.Dx2); }
        EXPECT_TRUE(P.FileName.empty());
    }
    TClientAnchor A{0, 1, 0, 1, 0, 1, 1024, 1, 255};
    int W = 0, H = 0;
    CalcImageSize(Xls.get(), A, W, H);
    EXPECT_EQ(W, 56);
    EXPECT_EQ(H, 17);
    A = TClientAnchor{0, 1, 0, 1, 0, 2, 18, 2, 15};
    CalcImageSize(Xls.get(), A, W, H);
    EXPECT_EQ(W, 57);
    EXPECT_EQ(H, 18);

    // A hidden start column (0 pixels) is passed over: no offset in a cell without inside.
    Xls->SetColumnHidden(3, true);
    TImageProperties P;
    CalcImageAnchor(Xls.get(), 1, 3, 0, 0, 17, 56, P);
    EXPECT_EQ(P.Col1, 4);
    EXPECT_EQ(P.dx1, 0);
    EXPECT_EQ(P.Col2, 4);
    EXPECT_EQ(P.dx2, 1024);
    // Rows of no height at the start are passed over the same way.
    for (int R = 1; R <= 2; ++R) {
        Xls->SetCellValue(R, 1, Variant(1.0));   // a row with cells counts with its own height
        Xls->SetRowHeight(R, 0);
    }
    CalcImageAnchor(Xls.get(), 1, 1, 0, 0, 17, 56, P);
    EXPECT_EQ(P.Row1, 3);
    EXPECT_EQ(P.dy1, 0);
    EXPECT_EQ(P.Row2, 3);
    CalcImageSize(Xls.get(), TClientAnchor{0, 3, 512, 1, 100, 3, 1024, 1, 255}, W, H);
    EXPECT_EQ(W, 0);
    EXPECT_EQ(H, 0);

    // Every column hidden: the walk ends at the sheet's edge instead of going on for ever.
    for (int C = 1; C <= 256; ++C) Xls->SetColumnHidden(C, true);
    const auto Start = std::chrono::steady_clock::now();
    CalcImageAnchor(Xls.get(), 5, 1, 0, 10, 17, 56, P);
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(2));
    EXPECT_EQ(P.Col2, 256);
    EXPECT_EQ(P.dx1, 0);

    EXPECT_EQ(MessageOf([&] { CalcImageAnchor(nullptr, 1, 1, 0, 0, 1, 1, P); }), Msg(SVeskNoOpenFile));
}

TEST(PicturesTest, PicturesFollowColumnWidthsAndRowHeights) {
    auto Xls = NewBook();
    const ByteArray Png = ToByteArray(ReadFile(FixtureFolder() / "px.png"));
    Xls->AddImage(Png, xli_Png, Cells(2, 3, 4, 5), at_MoveAndResize);
    Xls->AddImage(Png, xli_Png, Cells(2, 3, 4, 5), at_DontMoveAndDontResize);
    Xls->AddImage(Png, xli_Png, Cells(2, 3, 4, 5), at_MoveAndDontResize);
    TClientAnchor Before[3], After[3];
    TXlsImgTypes Kind;
    for (int I = 0; I < 3; ++I) Xls->GetPicture(-1, I, nullptr, Kind, Before[I]);
    // Column 1 twice as wide: what keeps its place moves left in cells; what keeps its size
    // keeps it.
    Xls->SetColumnWidth(1, 2 * Xls->GetColumnWidth(1));
    Xls->SetRowHeight(3, 3 * Xls->GetRowHeight(3));
    for (int I = 0; I < 3; ++I) Xls->GetPicture(-1, I, nullptr, Kind, After[I]);
    EXPECT_TRUE(SameAnchor(After[0], Before[0]));
    EXPECT_LT(After[1].Col1 * 1024 + After[1].Dx1, Before[1].Col1 * 1024 + Before[1].Dx1);
    EXPECT_EQ(After[2].Col1, Before[2].Col1);
    EXPECT_EQ(After[2].Row1, Before[2].Row1);
    EXPECT_LT(After[2].Row2 * 256 + After[2].Dy2, Before[2].Row2 * 256 + Before[2].Dy2);
}

TEST(PicturesTest, PicturesFollowRowsAndColumnsDeletedInsertedAndCopied) {
    const ByteArray Png = ToByteArray(ReadFile(FixtureFolder() / "px.png"));
    auto Anchors = [](TXLSFile& Xls) {
        std::vector<TClientAnchor> Result;
        TXlsImgTypes Kind;
        for (int I = 0; I < Xls.GetPicturesCount(-1); ++I) {
            Result.emplace_back();
            Xls.GetPicture(-1, I, nullptr, Kind, Result.back());
        }
        return Result;
    };
    {
        SCOPED_TRACE("rows 6 to 10 deleted");
        auto Xls = NewBook();
        Xls->AddImage(Png, xli_Png, Cells(7, 2, 9, 3), at_MoveAndResize);       // wholly inside: goes
        Xls->AddImage(Png, xli_Png, Cells(7, 2, 9, 3), at_MoveAndDontResize);   // keeps its size, moves up
        Xls->AddImage(Png, xli_Png, Cells(7, 2, 11, 3), at_MoveAndResize);      // reaches row 11: stays
        Xls->DeleteRows(6, 5);
        const std::vector<TClientAnchor> A = Anchors(*Xls);
        ASSERT_EQ(A.size(), 2u);
        EXPECT_EQ(A[0].Flag, 2);
        EXPECT_EQ(A[0].Row1, 6);
        EXPECT_EQ(A[0].Row2, 8);
        EXPECT_EQ(A[1].Flag, 0);
        EXPECT_EQ(A[1].Row1, 6);
        EXPECT_EQ(A[1].Dy1, 0);
        EXPECT_EQ(A[1].Row2, 6);
    }
    {
        SCOPED_TRACE("rows 1 and 2 copied twice to row 11");
        auto Xls = NewBook();
        Xls->AddImage(Png, xli_Png, Cells(1, 2, 2, 3), at_MoveAndDontResize);      // copied
        Xls->AddImage(Png, xli_Png, Cells(1, 2, 2, 3), at_DontMoveAndDontResize);  // not copied
        Xls->AddImage(Png, xli_Png, Cells(14, 2, 15, 3), at_MoveAndResize);        // moved down 4 rows
        Xls->InsertAndCopyRows(1, 2, 11, 2, false);
        const std::vector<TClientAnchor> A = Anchors(*Xls);
        ASSERT_EQ(A.size(), 5u);
        EXPECT_EQ(A[0].Row1, 1);
        EXPECT_EQ(A[1].Row1, 1);
        EXPECT_EQ(A[2].Row1, 18);
        EXPECT_EQ(A[2].Row2, 19);
        EXPECT_EQ(A[3].Row1, 11);
        EXPECT_EQ(A[3].Flag, 2);
        EXPECT_EQ(A[4].Row1, 13);
        // The copies are shapes of their own, with pictures of their own, and are saved.
        auto Again = xlsbooktest::OpenBytes(xlsbooktest::SaveBytes(*Xls));
        Again->SetActiveSheet(1);
        const std::vector<TPictureOut> P = Pictures(*Again);
        ASSERT_EQ(P.size(), 5u);
        EXPECT_EQ(P[4].Data, ReadFile(FixtureFolder() / "px.png"));
        EXPECT_TRUE(SameAnchor(P[4].Anchor, A[4]));
    }
    {
        SCOPED_TRACE("column 2 deleted");
        auto Xls = NewBook();
        Xls->AddImage(Png, xli_Png, Cells(1, 2, 2, 2), at_MoveAndResize);   // inside column 2: goes
        Xls->AddImage(Png, xli_Png, Cells(1, 3, 2, 4), at_MoveAndResize);   // moves left
        Xls->DeleteCols(2, 1);
        const std::vector<TClientAnchor> A = Anchors(*Xls);
        ASSERT_EQ(A.size(), 1u);
        EXPECT_EQ(A[0].Col1, 2);
        EXPECT_EQ(A[0].Col2, 3);
    }
}

// ---------------------------------------------------------------------------------------------
// LibreOffice
// ---------------------------------------------------------------------------------------------
namespace {

using lotest::HasLibreOffice;
using lotest::ReadText;

struct TTempFolder {
    std::filesystem::path Path;
    TTempFolder() {
        Path = std::filesystem::temp_directory_path() /
               ("xls-pictures-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(Path);
    }
    ~TTempFolder() {
        std::error_code E;
        std::filesystem::remove_all(Path, E);
    }
};

// Converts File (in Folder) to an OpenDocument spreadsheet and unpacks it into Folder/unpacked.
// Converts every Name.xls in Folder to Name.ods with one LibreOffice run (each start costs many
// seconds on a busy machine) and unpacks each into Folder/Name/unpacked.
void ConvertToOds(const std::filesystem::path& Folder, const std::vector<std::string>& Names) {
    std::vector<std::string> Files;
    for (const auto& Name : Names) Files.push_back(Name + ".xls");
    ASSERT_TRUE(lotest::Convert(Folder, Files, "ods"));
    for (const auto& Name : Names) {
        std::filesystem::create_directories(Folder / Name);
        const std::string Command = "cd '" + Folder.string() + "' && unzip -o -q -d '" + Name + "/unpacked' '" +
                                    Name + ".ods'";
        ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
    }
}

std::vector<Bytes> PackagePictures(const std::filesystem::path& Unpacked) {
    std::vector<Bytes> Result;
    const auto Folder = Unpacked / "Pictures";
    if (!std::filesystem::is_directory(Folder)) return Result;
    for (const auto& E : std::filesystem::directory_iterator(Folder)) Result.push_back(ReadFile(E.path()));
    return Result;
}

int Repeated(const std::string& Tag, const char* Attribute) {
    const size_t P = Tag.find(Attribute);
    return P == std::string::npos ? 1 : std::atoi(Tag.c_str() + P + std::strlen(Attribute) + 2);
}

// The cells (1-based row and column) of the frames of each sheet's table, in document order: a
// frame anchored to a cell stands inside that cell's element.
std::vector<std::vector<std::pair<int, int>>> FrameCellsBySheet(const std::string& Xml) {
    std::vector<std::vector<std::pair<int, int>>> Result;
    int NextRow = 1, Row = 0, NextCol = 1, Col = 0;
    for (size_t P = Xml.find('<'); P != std::string::npos; P = Xml.find('<', P + 1)) {
        const std::string Tag = Xml.substr(P, Xml.find('>', P) - P + 1);
        if (Tag.rfind("<table:table ", 0) == 0) {
            Result.emplace_back();
            NextRow = 1;
        } else if (Tag.rfind("<table:table-row", 0) == 0 && Tag.rfind("<table:table-rows", 0) != 0) {
            Row = NextRow;
            NextRow += Repeated(Tag, "table:number-rows-repeated");
            NextCol = 1;
        } else if (Tag.rfind("<table:table-cell", 0) == 0 || Tag.rfind("<table:covered-table-cell", 0) == 0) {
            Col = NextCol;
            NextCol += Repeated(Tag, "table:number-columns-repeated");
        } else if (Tag.rfind("<draw:frame", 0) == 0 && !Result.empty()) {
            Result.back().emplace_back(Row, Col);
        }
    }
    return Result;
}

std::vector<std::pair<int, int>> FrameCells(const std::string& Xml) {
    const auto BySheet = FrameCellsBySheet(Xml);
    return BySheet.empty() ? std::vector<std::pair<int, int>>() : BySheet.front();
}

size_t CountOf(const std::string& Text, const std::string& What) {
    size_t N = 0;
    for (size_t P = Text.find(What); P != std::string::npos; P = Text.find(What, P + 1)) ++N;
    return N;
}

bool HasPictureOfKind(const std::filesystem::path& Unpacked, const std::string& Extension) {
    for (const auto& E : std::filesystem::directory_iterator(Unpacked / "Pictures"))
        if (E.path().extension() == Extension) return true;
    return false;
}

}  // namespace

TEST(PicturesTest, SavedPicturesOpenInLibreOffice) {
    if (!HasLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TTempFolder Temp;
    // A workbook LibreOffice wrote, round tripped; a new one with pictures added, replaced and
    // deleted.
    auto Kept = xlsbooktest::OpenFile(FixtureFolder() / "pictures_and_comments.xls");
    auto Changed = NewBook();
    const Bytes Png = ReadFile(FixtureFolder() / "px.png");
    const Bytes Jpeg = ReadFile(FixtureFolder() / "px.jpg");
    Changed->AddImage(ToByteArray(Png), xli_Png, Cells(2, 2, 4, 4), at_MoveAndResize);
    Changed->AddImage(ToByteArray(ReadFile(FixtureFolder() / "px.bmp")), xli_Bmp, Cells(6, 2, 8, 4), at_MoveAndResize);
    Changed->AddImage(ToByteArray(ReadFile(FixtureFolder() / "shape.emf")), xli_Emf, Cells(10, 2, 12, 4), at_MoveAndResize);
    Changed->AddImage(ToByteArray(ReadFile(FixtureFolder() / "shape.wmf")), xli_Wmf, Cells(14, 2, 16, 4), at_MoveAndResize);
    Changed->AddImage(ToByteArray(Png), xli_Png, Cells(18, 2, 20, 4), at_MoveAndResize);
    Changed->AssignPicture(-1, 4, ToByteArray(Jpeg), xli_Jpeg);
    Changed->DeleteImage(0);
    // Pictures moved by rows copied and deleted, on a sheet that is then copied.
    auto Moved = NewBook();
    Moved->AddImage(ToByteArray(Png), xli_Png, Cells(1, 2, 2, 3), at_MoveAndResize);
    Moved->AddImage(ToByteArray(Jpeg), xli_Jpeg, Cells(6, 4, 7, 5), at_MoveAndResize);
    Moved->InsertAndCopyRows(1, 2, 4, 1, false);   // the PNG copied to row 4, the JPEG moved to row 8
    Moved->DeleteRows(1, 1);                       // everything one row up
    Moved->InsertAndCopySheets(1, 2, 1);
    for (auto& [Name, Xls] : {std::pair<std::string, TXLSFile*>{"kept.xls", Kept.get()}, {"changed.xls", Changed.get()},
                              {"moved.xls", Moved.get()}})
        lotest::WriteFile(Temp.Path / Name, xlsbooktest::SaveBytes(*Xls));

    ConvertToOds(Temp.Path, {"kept", "changed", "moved"});
    const auto KeptFolder = Temp.Path / "kept";
    const auto ChangedFolder = Temp.Path / "changed";
    const auto MovedFolder = Temp.Path / "moved";

    // Six pictures over two sheets: the PNG and the metafiles with their own bytes (LibreOffice
    // writes a WMF without its placeable header), the JPEG as a JPEG.
    const std::vector<Bytes> KeptPictures = PackagePictures(KeptFolder / "unpacked");
    const Bytes Emf = ReadFile(FixtureFolder() / "shape.emf");
    const Bytes Wmf = Slice(ReadFile(FixtureFolder() / "shape.wmf"), 22, 102);
    for (const Bytes& B : {Png, Emf, Wmf})
        EXPECT_NE(std::find(KeptPictures.begin(), KeptPictures.end(), B), KeptPictures.end());
    EXPECT_TRUE(HasPictureOfKind(KeptFolder / "unpacked", ".jpg"));
    EXPECT_EQ(CountOf(ReadText(KeptFolder / "unpacked" / "content.xml"), "<draw:frame"), 6u);

    // Four pictures, each in the cell of its anchor: the bitmap, the metafiles and the JPEG that
    // replaced the second PNG; the first PNG was deleted.
    const std::vector<Bytes> ChangedPictures = PackagePictures(ChangedFolder / "unpacked");
    for (const Bytes& B : {Emf, Wmf})
        EXPECT_NE(std::find(ChangedPictures.begin(), ChangedPictures.end(), B), ChangedPictures.end());
    EXPECT_EQ(std::find(ChangedPictures.begin(), ChangedPictures.end(), Png), ChangedPictures.end());
    EXPECT_TRUE(HasPictureOfKind(ChangedFolder / "unpacked", ".jpg"));
    const std::vector<std::pair<int, int>> Expected = {{6, 2}, {10, 2}, {14, 2}, {18, 2}};
    EXPECT_EQ(FrameCells(ReadText(ChangedFolder / "unpacked" / "content.xml")), Expected);

    // Both sheets, in document order: the PNG at B1 (its first row was deleted), its copy at B3,
    // the JPEG at D7.
    const std::vector<std::pair<int, int>> Sheet = {{1, 2}, {3, 2}, {7, 4}};
    const auto MovedFrames = FrameCellsBySheet(ReadText(MovedFolder / "unpacked" / "content.xml"));
    ASSERT_EQ(MovedFrames.size(), 2u);
    EXPECT_EQ(MovedFrames[0], Sheet);
    EXPECT_EQ(MovedFrames[1], Sheet);
}
