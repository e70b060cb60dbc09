// Reads drawing record trees out of bytes. The first byte chooses what the rest is: with bit 0
// clear, a workbook stream whose first drawing group and the first sheet drawing after it are
// read; with bit 0 set, the drawing data of one tree, carried in a drawing group record (bit 1
// clear) or a sheet drawing record (bit 1 set) and CONTINUE records of a size the second byte
// chooses. A tree that reads must report the size it writes, write the same bytes again after
// being read back, and survive copying, row and column changes, picture extraction and removal
// of its shapes; every failure must be the engine's own exception.
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "tests/xlsAdapter/EscherTestSupport.h"

using namespace escher_test;
using xlstest::Bytes;

namespace {

const TRawClientDataRegistration Registration;

// The drawing data in carrier and CONTINUE records of Chunk bytes, then an EOF record.
Bytes Carried(const uint8_t* Data, size_t Size, Word Carrier, size_t Chunk) {
    Bytes Stream;
    size_t Pos = 0;
    do {
        const size_t N = std::min(Chunk, Size - Pos);
        Bytes Piece(Data + Pos, Data + Pos + N);
        const Bytes Frame = xlstest::Frame(Pos == 0 ? Carrier : recid::Continue, Piece);
        Stream.insert(Stream.end(), Frame.begin(), Frame.end());
        Pos += N;
    } while (Pos < Size);
    const Bytes Eof = xlstest::Frame(0x000A, {});
    Stream.insert(Stream.end(), Eof.begin(), Eof.end());
    return Stream;
}

// Writes the tree, checks its size, reads the bytes back and checks they write the same again.
void CheckWriteBack(TLoadedTree& Tree, TEscherDwgGroupCache& Group, Word Carrier) {
    const Bytes Saved = SaveTree(*Tree.Root, Carrier);
    if (static_cast<int64_t>(Saved.size()) != EscherTreeTotalSize(*Tree.Root, Carrier)) std::abort();
    Bytes Stream = Saved;
    const Bytes Eof = xlstest::Frame(0x000A, {});
    Stream.insert(Stream.end(), Eof.begin(), Eof.end());
    xlstest::TOpenWorkbook Open = xlstest::OpenStream(Stream);
    TRecordHeader Header;
    SeekRecord(*Open.File, 0, Header);
    TEscherDwgGroupCache OtherGroup;   // outlives the tree read into it
    TLoadedTree Again;
    // A group's tree is read into a group of its own: its records register with it.
    LoadTree(*Open.File, Header, Carrier, Carrier == recid::MsoDrawingGroup ? OtherGroup : Group, Again);
    if (SaveTree(*Again.Root, Carrier) != Saved) std::abort();
}

void Exercise(TLoadedTree& Tree, TEscherDwgGroupCache& Group) {
    TFakeSheet Sheet;
    Sheet.Heights = {255, 0, 300};
    Sheet.Widths = {1024, 0, 2000};
    const TSheetInfo Info{0, 0, nullptr, nullptr, nullptr};
    try {
        Tree.Root->ArrangeInsertRowsAndCols(2, 3, 1, -2, Info, false, &Sheet);
        for (int I = 0; I < Tree.Cache.Anchor->Count(); ++I) {
            Tree.Cache.Anchor->Items(I)->SaveObjectCoords(&Sheet);
            Tree.Cache.Anchor->Items(I)->RestoreObjectCoords(&Sheet);
        }
    } catch (const Exception&) {
    }
    for (int I = 0; I < Tree.Cache.Blip->Count(); ++I) {
        TMemoryStream S;
        TXlsImgTypes Kind;
        try {
            Tree.Cache.Blip->Items(I)->GetImageFromStream(S, Kind);
        } catch (const Exception&) {
        }
    }
    // Copies of the whole drawing, and of each top-level shape inside it.
    if (Group.Dgg) {
        try {
            Tree.Root->ClearCopiedTo();
            TLoadedTree Copy;
            Copy.Root.reset(static_cast<TEscherContainerRecord*>(
                TEscherRecord::CopyTo(Tree.Root.get(), &Copy.Cache, 1, 1, &Sheet).release()));
        } catch (const Exception&) {
        }
        if (TEscherSpgrContainerRecord* P = Tree.Cache.Patriarch) {
            const int Count = std::min(P->ContainedRecords().Count(), 8);
            for (int I = 0; I < Count; ++I) {
                try {
                    Tree.Root->ClearCopiedTo();
                    P->ContainedRecords().Items(I)->CopyDwg(2, 0, &Sheet);
                } catch (const Exception&) {
                }
            }
        }
    }
    // Every shape removed, the way a sheet deletes pictures and rows.
    if (TEscherSpgrContainerRecord* P = Tree.Cache.Patriarch) {
        while (P->ContainedRecords().Count() > 0) P->ContainedRecords().Delete(P->ContainedRecords().Count() - 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 2) return 0;
    const uint8_t Mode = Data[0];
    Bytes Stream;
    if (Mode & 1) {
        const Word Carrier = (Mode & 2) ? recid::MsoDrawing : recid::MsoDrawingGroup;
        Stream = Carried(Data + 2, Size - 2, Carrier, 1 + Data[1] * 33 % MaxRecordDataSize);
    } else {
        Stream.assign(Data + 1, Data + Size);
    }
    std::unique_ptr<xlstest::TOpenWorkbook> Open;
    try {
        Open = std::make_unique<xlstest::TOpenWorkbook>(xlstest::BuildCompoundFile(Stream));
    } catch (const Exception&) {
        return 0;
    }
    TEscherDwgGroupCache Group;
    TLoadedTree GroupTree;
    TLoadedTree Drawing;
    int64_t After = 0;
    const std::vector<int64_t> Groups = RecordPositions(Stream, recid::MsoDrawingGroup);
    if (!Groups.empty()) {
        try {
            TRecordHeader Header;
            SeekRecord(*Open->File, Groups[0], Header);
            LoadTree(*Open->File, Header, recid::MsoDrawingGroup, Group, GroupTree);
            After = GroupTree.End;
            CheckWriteBack(GroupTree, Group, recid::MsoDrawingGroup);
        } catch (const Exception&) {
            After = Groups[0] + 1;
        }
    }
    for (int64_t Pos : RecordPositions(Stream, recid::MsoDrawing)) {
        if (Pos < After) continue;
        try {
            TRecordHeader Header;
            SeekRecord(*Open->File, Pos, Header);
            LoadTree(*Open->File, Header, recid::MsoDrawing, Group, Drawing);
            CheckWriteBack(Drawing, Group, recid::MsoDrawing);
            Exercise(Drawing, Group);
        } catch (const Exception&) {
        }
        break;
    }
    // The sheet drawing goes first, as a sheet's does, letting its records leave the caches.
    Drawing.Cache.Destroying = false;
    Drawing.Root.reset();
    return 0;
}
