// Drawing trees of real workbooks: the drawing group and every sheet drawing read out of the
// workbook stream and written back byte for byte; the pictures they hold come out as they went in.
// The workbooks are this project's fixtures (made with LibreOffice, see fixtures/escher) and, when
// the shared corpus is there, the corpus.
#include <gtest/gtest.h>
#include "tests/xlsAdapter/XlsWorkbookTestSupport.h"

#include <map>
#include <set>
#include "tests/xlsAdapter/EscherTestSupport.h"

using namespace escher_test;
using xlstest::Bytes;

namespace {


struct TFileOutcome {
    int Groups = 0;
    int Drawings = 0;
    int Pictures = 0;
    int ClientData = 0;
    int Reframed = 0;
    std::vector<std::string> Mismatches;
};

// The drawings of one workbook stream: each read and written back.
struct TWorkbookDrawings {
    TEscherDwgGroupCache Group;
    std::vector<std::unique_ptr<TLoadedTree>> Sheets;   // freed before the group
    std::unique_ptr<TLoadedTree> GroupTree;

    ~TWorkbookDrawings() {
        Sheets.clear();
        GroupTree.reset();
    }

    // Reads and writes back every drawing of Stream; raises the engine's refusal.
    TFileOutcome RoundTrip(const Bytes& Stream) {
        TFileOutcome Outcome;
        xlstest::TOpenWorkbook Open = xlstest::OpenStream(Stream);
        TRecordHeader Header;
        for (int64_t Pos : RecordPositions(Stream, recid::MsoDrawingGroup)) {
            if (GroupTree) break;   // one drawing group per workbook
            SeekRecord(*Open.File, Pos, Header);
            GroupTree = std::make_unique<TLoadedTree>();
            LoadTree(*Open.File, Header, recid::MsoDrawingGroup, Group, *GroupTree);
            Check(*GroupTree, Stream, recid::MsoDrawingGroup, Outcome);
            ++Outcome.Groups;
        }
        int64_t Consumed = 0;
        for (int64_t Pos : RecordPositions(Stream, recid::MsoDrawing)) {
            if (Pos < Consumed) continue;   // a later part of a drawing already read
            SeekRecord(*Open.File, Pos, Header);
            auto Tree = std::make_unique<TLoadedTree>();
            LoadTree(*Open.File, Header, recid::MsoDrawing, Group, *Tree);
            Consumed = Tree->End;
            Check(*Tree, Stream, recid::MsoDrawing, Outcome);
            Outcome.Pictures += Tree->Cache.Blip->Count();
            Outcome.ClientData += Tree->Cache.Obj->Count();
            ++Outcome.Drawings;
            Sheets.push_back(std::move(Tree));
        }
        return Outcome;
    }

    // Identical bytes; or, for drawing data that the file continued in CONTINUE records after
    // client data, the same frames with drawing records there.
    static void Check(TLoadedTree& Tree, const Bytes& Stream, Word Carrier, TFileOutcome& Outcome) {
        const Bytes Original = Slice(Stream, Tree.Start, Tree.End);
        const Bytes Saved = SaveTree(*Tree.Root, Carrier);
        if (Saved == Original) return;
        size_t A = 0, B = 0;
        bool Reframed = Saved.size() == Original.size();
        while (Reframed && A + 4 <= Original.size()) {
            const Word IdA = GetWord(Original.data(), A), IdB = GetWord(Saved.data(), B);
            const size_t Size = GetWord(Original.data(), A + 2);
            Reframed = GetWord(Saved.data(), B + 2) == Size && (IdA == IdB || (IdA == recid::Continue && IdB == Carrier)) &&
                       std::equal(Original.begin() + A + 4, Original.begin() + A + 4 + Size, Saved.begin() + B + 4);
            A += 4 + Size;
            B += 4 + Size;
        }
        if (Reframed) ++Outcome.Reframed;
        else Outcome.Mismatches.push_back((Carrier == recid::MsoDrawingGroup ? "drawing group at " : "drawing at ") +
                                          std::to_string(Tree.Start));
    }
};

std::vector<TEscherBSERecord*> Entries(const TEscherDwgGroupCache& Group) {
    std::vector<TEscherBSERecord*> Result;
    if (!Group.BStore) return Result;
    for (int I = 0; I < Group.BStore->ContainedRecords().Count(); ++I)
        if (auto* E = dynamic_cast<TEscherBSERecord*>(Group.BStore->ContainedRecords().Items(I))) Result.push_back(E);
    return Result;
}

}  // namespace

TEST(EscherFile, FixtureDrawingsWriteBackByteForByte) {
    TRawClientDataRegistration Registration;
    struct TCase {
        const char* File;
        int Drawings, Pictures, ClientData;
    };
    // Sheet 1: five pictures and four comments (an OBJ and a TXO each); sheet 2: a picture and a
    // comment. The large drawing: a drawing group over several records and 40 comments.
    const TCase Cases[] = {{"pictures_and_comments.xls", 2, 6, 16}, {"large_drawing.xls", 1, 1, 81}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.File);
        TWorkbookDrawings W;
        const TFileOutcome Outcome = W.RoundTrip(ReadWorkbookStream(FixtureFolder() / C.File));
        EXPECT_EQ(Outcome.Groups, 1);
        EXPECT_EQ(Outcome.Drawings, C.Drawings);
        EXPECT_EQ(Outcome.Pictures, C.Pictures);
        EXPECT_EQ(Outcome.ClientData, C.ClientData);
        EXPECT_TRUE(Outcome.Mismatches.empty()) << Outcome.Mismatches.front();
        EXPECT_EQ(Outcome.Reframed, 0);
    }
}

TEST(EscherFile, FixturePicturesComeOutAsTheyWentIn) {
    TRawClientDataRegistration Registration;
    TWorkbookDrawings W;
    W.RoundTrip(ReadWorkbookStream(FixtureFolder() / "pictures_and_comments.xls"));
    std::multimap<TXlsImgTypes, Bytes> Out;
    uint32_t References = 0;
    for (TEscherBSERecord* E : Entries(W.Group)) {
        TMemoryStream S;
        TXlsImgTypes Kind = xli_Unknown;
        E->SaveGraphicToStream(S, Kind);
        Out.emplace(Kind, S.Bytes());
        References += E->References();
    }
    EXPECT_EQ(References, 6u);   // the PNG is placed on both sheets
    // LibreOffice keeps PNG, JPEG and the metafiles, and stores the bitmap as a PNG of its own.
    ASSERT_EQ(Out.size(), 5u);
    EXPECT_EQ(Out.count(xli_Png), 2u);
    auto Png = Out.equal_range(xli_Png);
    EXPECT_TRUE(std::any_of(Png.first, Png.second, [](const auto& P) { return P.second == ReadFile(FixtureFolder() / "px.png"); }));
    EXPECT_EQ(Out.find(xli_Jpeg)->second, ReadFile(FixtureFolder() / "px.jpg"));
    EXPECT_EQ(InflateMetafile(Out.find(xli_Emf)->second), ReadFile(FixtureFolder() / "shape.emf"));
    // A WMF is stored without its placeable header.
    EXPECT_EQ(InflateMetafile(Out.find(xli_Wmf)->second), Slice(ReadFile(FixtureFolder() / "shape.wmf"), 22, 102));
}

TEST(EscherFile, CorpusDrawingsWriteBackOrAreRefused) {
    SKIP_WITHOUT_CORPUS();
    TRawClientDataRegistration Registration;
    const std::vector<std::filesystem::path> Files = xlsbooktest::CorpusWorkbooks();
    int Workbooks = 0, Groups = 0, Drawings = 0, Pictures = 0, Refused = 0, Reframed = 0;
    std::set<std::string> Messages;
    for (const auto& Path : Files) {
        SCOPED_TRACE(Path.string());
        Bytes Stream;
        try {
            Stream = ReadWorkbookStream(Path);
        } catch (const Exception&) {
            continue;   // not a compound file with a workbook stream
        }
        if (RecordPositions(Stream, recid::MsoDrawingGroup).empty() && RecordPositions(Stream, recid::MsoDrawing).empty())
            continue;
        ++Workbooks;
        TWorkbookDrawings W;
        try {
            const TFileOutcome Outcome = W.RoundTrip(Stream);
            Groups += Outcome.Groups;
            Drawings += Outcome.Drawings;
            Pictures += Outcome.Pictures;
            Reframed += Outcome.Reframed;
            EXPECT_TRUE(Outcome.Mismatches.empty()) << Outcome.Mismatches.front();
            for (TEscherBSERecord* E : Entries(W.Group)) {
                TMemoryStream S;
                TXlsImgTypes Kind;
                try {
                    E->SaveGraphicToStream(S, Kind);
                } catch (const Exception& Ex) {
                    Messages.insert(Ex.what());
                }
            }
        } catch (const Exception& E) {
            ++Refused;
            Messages.insert(E.what());
            std::printf("refused %s: %s\n", Path.filename().string().c_str(), E.what());
        }
    }
    std::printf("%d workbooks with drawings: %d drawing groups and %d sheet drawings (%d pictures) written back "
                "(%d with drawing records for the file's CONTINUE records), %d refused\n",
                Workbooks, Groups, Drawings, Pictures, Reframed, Refused);
    for (const auto& M : Messages) std::printf("  refused: %s\n", M.c_str());
    EXPECT_EQ(Groups, 17);
    EXPECT_EQ(Drawings, 52);
}
