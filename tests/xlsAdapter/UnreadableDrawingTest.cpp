// A sheet whose drawing records cannot be read: the workbook still opens with every cell, the
// drawing block (and the notes whose boxes are in it) is written back byte for byte, and edits of
// that sheet's pictures, comments and shapes are refused with the engine's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include "XlsRecordStreams.h"
#include "XlsWorkbookTestSupport.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace {

using namespace xlsbooktest;
using namespace xlstest;

constexpr Word MsoDrawingId = 0x00EC;
const std::set<Word> DrawingBlockIds = {0x00EC, 0x005D, 0x01B6, 0x003C, 0x001C};   // with NOTE

TImageProperties Box(int Row, int Col) {
    TImageProperties P;
    P.Row1 = Row;
    P.Col1 = Col;
    P.Row2 = Row + 3;
    P.Col2 = Col + 2;
    return P;
}

// The workbook stream of a two-sheet workbook: cells on both, a picture and a comment on the
// first, a picture on the second.
Bytes DrawnWorkbookStream() {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    for (int Sheet : {1, 2}) {
        Xls.SetActiveSheet(Sheet);
        for (int R = 1; R <= 5; ++R) Xls.SetCellValue(R, 1, Variant(R * 10.0 + Sheet));
        Xls.AddImage(ByteArray(), xli_Bmp, Box(6, 1), at_MoveAndResize);
    }
    Xls.SetActiveSheet(1);
    Xls.SetCellComment(2, 3, u"A note", Box(1, 4));
    return WorkbookStream(SaveBytes(Xls));
}

// The record frames of the first worksheet substream (after the globals), in order.
std::vector<TRawRecord> FirstSheetFrames(const Bytes& Stream) {
    std::vector<TRawRecord> Frames;
    int Bofs = 0;
    for (size_t I = 0; I + 4 <= Stream.size(); I += 4 + GetWord(&Stream[I], 2)) {
        const Word Id = GetWord(&Stream[I], 0);
        if (Id == 0x0809) ++Bofs;
        if (Bofs != 2) continue;
        Frames.push_back({Id, Bytes(Stream.begin() + I + 4, Stream.begin() + I + 4 + GetWord(&Stream[I], 2))});
        if (Id == 0x000A) break;
    }
    return Frames;
}

std::vector<TRawRecord> DrawingBlock(const std::vector<TRawRecord>& Frames) {
    std::vector<TRawRecord> Block;
    for (const TRawRecord& F : Frames)
        if (DrawingBlockIds.count(F.Id)) Block.push_back(F);
    return Block;
}

// Damages the first sheet's drawing in the way Damage says, at the first MSODRAWING record.
Bytes DamagedStream(const std::function<void(uint8_t* DrawingData, Word Size)>& Damage,
                    Bytes Stream = DrawnWorkbookStream()) {
    int Bofs = 0;
    for (size_t I = 0; I + 4 <= Stream.size(); I += 4 + GetWord(&Stream[I], 2)) {
        if (GetWord(&Stream[I], 0) == 0x0809) ++Bofs;
        if (Bofs == 2 && GetWord(&Stream[I], 0) == MsoDrawingId) {
            Damage(&Stream[I + 4], GetWord(&Stream[I], 2));
            return Stream;
        }
    }
    ADD_FAILURE() << "no drawing on the first sheet";
    return Stream;
}

struct TDamage {
    const char* Kind;
    std::function<void(uint8_t*, Word)> Apply;
};

const TDamage Damages[] = {
    // The root is no drawing container.
    {"root of another type", [](uint8_t* D, Word) { D[2] = 0x0F; }},
    // The root claims far more data than the block holds: the reader runs into the OBJ and NOTE
    // records before it gives up.
    {"root longer than the block", [](uint8_t* D, Word) { D[7] = 0x40; }},
};

TEST(UnreadableDrawing, CellsAreReadAndTheBlockIsWrittenBackUnchanged) {
    for (const TDamage& Damage : Damages) {
        SCOPED_TRACE(Damage.Kind);
        const Bytes Stream = DamagedStream(Damage.Apply);
        auto Xls = OpenBytes(BuildCompoundFile(Stream));
        ASSERT_EQ(Xls->SheetCount(), 2);
        Xls->SetActiveSheet(1);
        for (int R = 1; R <= 5; ++R) EXPECT_EQ(Xls->GetCellValue(R, 1).AsDouble(), R * 10.0 + 1);
        Xls->SetActiveSheet(2);
        EXPECT_EQ(Xls->GetCellValue(5, 1).AsDouble(), 52.0);

        Xls->SetActiveSheet(1);
        Xls->SetCellValue(9, 1, Variant(99.0));   // the cells stay editable
        const Bytes Saved = WorkbookStream(SaveBytes(*Xls));
        const std::vector<TRawRecord> Block = DrawingBlock(FirstSheetFrames(Stream));
        ASSERT_GE(Block.size(), 4u);
        EXPECT_EQ(DrawingBlock(FirstSheetFrames(Saved)), Block);

        auto Again = OpenBytes(BuildCompoundFile(Saved));
        Again->SetActiveSheet(1);
        EXPECT_EQ(Again->GetCellValue(9, 1).AsDouble(), 99.0);
        EXPECT_EQ(Again->GetCellValue(3, 1).AsDouble(), 31.0);
        EXPECT_EQ(DrawingBlock(FirstSheetFrames(WorkbookStream(SaveBytes(*Again)))), Block);
    }
}

TEST(UnreadableDrawing, EditsOfTheKeptDrawingAreRefused) {
    const Bytes Stream = DamagedStream(Damages[0].Apply);
    auto Xls = OpenBytes(BuildCompoundFile(Stream));
    Xls->SetActiveSheet(1);
    const std::string Refused = Msg(ErrUnsupportedDrawing);
    const std::pair<const char*, std::function<void()>> Edits[] = {
        {"add a picture", [&] { Xls->AddImage(ByteArray(), xli_Bmp, Box(10, 1), at_MoveAndResize); }},
        {"add a comment", [&] { Xls->SetCellComment(8, 2, u"new", Box(8, 3)); }},
        {"insert rows", [&] { Xls->InsertAndCopyRows(1, 1, 2, 1, false); }},
        {"delete rows", [&] { Xls->DeleteRows(1, 1); }},
        {"copy the sheet", [&] { Xls->InsertAndCopySheets(1, 3, 1); }},
    };
    for (const auto& [Kind, Edit] : Edits) {
        SCOPED_TRACE(Kind);
        EXPECT_EQ(MessageOf(Edit), Refused);
    }
    // Nothing changed: the block is still written as read.
    EXPECT_EQ(DrawingBlock(FirstSheetFrames(WorkbookStream(SaveBytes(*Xls)))), DrawingBlock(FirstSheetFrames(Stream)));
    EXPECT_EQ(Xls->SheetCount(), 2);

    // The other sheet's drawing was read and stays editable; rows there move as usual.
    Xls->SetActiveSheet(2);
    Xls->AddImage(ByteArray(), xli_Bmp, Box(10, 1), at_MoveAndResize);
    Xls->InsertAndCopyRows(1, 1, 2, 1, false);
    EXPECT_EQ(Xls->GetCellValue(3, 1).AsDouble(), 22.0);
}

// A drawing read in part before it was found damaged is kept as read, and the blips, drawing id
// and shape ids its records hold stay theirs: the other sheet's picture, with a blip of its own,
// and its comment come back after saving.
TEST(UnreadableDrawing, TheOtherSheetsPictureAndCommentSurviveSaving) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(2);
    const ByteArray Pictures[] = {{0xFF, 0xD8, 0x01, 0x02}, {0xFF, 0xD8, 0x03, 0x04, 0x05}};
    for (int Sheet : {1, 2}) {
        Xls.SetActiveSheet(Sheet);
        Xls.AddImage(Pictures[Sheet - 1], xli_Jpeg, Box(6, 1), at_MoveAndResize);
    }
    Xls.SetCellComment(2, 3, u"On the second sheet", Box(1, 4));
    // The first picture's anchor claims more bytes than its record holds.
    const Bytes Stream = DamagedStream(
        [](uint8_t* D, Word Size) {
            const uint8_t AnchorHeader[] = {0x00, 0x00, 0x10, 0xF0, 0x12, 0x00, 0x00, 0x00};
            uint8_t* At = std::search(D, D + Size, std::begin(AnchorHeader), std::end(AnchorHeader));
            ASSERT_NE(At, D + Size) << "no anchor in the first sheet's drawing";
            At[4] = 0xEF;
        },
        WorkbookStream(SaveBytes(Xls)));

    auto Loaded = OpenBytes(BuildCompoundFile(Stream));
    Loaded->SetActiveSheet(1);
    ASSERT_EQ(Loaded->GetPicturesCount(-1), 0);   // the damaged drawing is kept unread
    auto Again = OpenBytes(SaveBytes(*Loaded));
    for (TXLSFile* Book : {Loaded.get(), Again.get()}) {
        Book->SetActiveSheet(2);
        ASSERT_EQ(Book->GetPicturesCount(-1), 1);
        TMemoryStream Data;
        TXlsImgTypes Kind = xli_Unknown;
        TClientAnchor Anchor;
        Book->GetPicture(-1, 0, &Data, Kind, Anchor);
        EXPECT_EQ(Kind, xli_Jpeg);
        EXPECT_EQ(Data.Bytes(), Bytes(Pictures[1].begin(), Pictures[1].end()));
        EXPECT_EQ(Book->GetCellComment(2, 3), u"On the second sheet");
    }
    EXPECT_EQ(DrawingBlock(FirstSheetFrames(WorkbookStream(SaveBytes(*Again)))),
              DrawingBlock(FirstSheetFrames(Stream)));
}

// The frames of the first sheet from its first MSODRAWING to its last NOTE: the drawing block with
// whatever lies inside it.
std::vector<TRawRecord> DrawingSpan(const std::vector<TRawRecord>& Frames) {
    const auto First = std::find_if(Frames.begin(), Frames.end(), [](const TRawRecord& F) { return F.Id == MsoDrawingId; });
    auto Last = Frames.end();
    for (auto I = First; I != Frames.end(); ++I)
        if (I->Id == 0x001C) Last = I + 1;
    return First < Last ? std::vector<TRawRecord>(First, Last) : std::vector<TRawRecord>();
}

// A record of a kind the engine does not know, where the first comment's text should be, makes the
// drawing unreadable. Saving keeps it in its place: taken out of the block, it would leave the
// records around it joined, and the saved drawing would read as another.
TEST(UnreadableDrawing, ARecordOfAnUnknownKindInsideTheBlockStaysInItsPlace) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    Xls.SetCellComment(2, 3, u"First", Box(1, 4));
    Xls.SetCellComment(4, 2, u"Second", Box(5, 4));
    Bytes Stream = WorkbookStream(SaveBytes(Xls));
    bool AfterTxo = false;
    for (size_t I = 0; I + 4 <= Stream.size(); I += 4 + GetWord(&Stream[I], 2)) {
        const Word Id = GetWord(&Stream[I], 0);
        if (AfterTxo && Id == 0x003C) {
            Stream[I + 1] = 0x01;   // CONTINUE becomes the unknown 0x013C
            break;
        }
        AfterTxo = Id == 0x01B6;
    }
    const std::vector<TRawRecord> Span = DrawingSpan(FirstSheetFrames(Stream));
    ASSERT_TRUE(std::any_of(Span.begin(), Span.end(), [](const TRawRecord& F) { return F.Id == 0x013C; }));

    auto Loaded = OpenBytes(BuildCompoundFile(Stream));
    const Bytes Saved = WorkbookStream(SaveBytes(*Loaded));
    EXPECT_EQ(DrawingSpan(FirstSheetFrames(Saved)), Span);
    auto Again = OpenBytes(BuildCompoundFile(Saved));
    for (const auto& [Row, Col] : {std::pair{2, 3}, std::pair{4, 2}}) {
        SCOPED_TRACE(Row);
        EXPECT_EQ(Again->GetCommentsCount(Row), Loaded->GetCommentsCount(Row));
        EXPECT_EQ(Again->GetCellComment(Row, Col), Loaded->GetCellComment(Row, Col));
    }
}

}  // namespace
