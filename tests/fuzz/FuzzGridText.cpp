// The grid's text readers on outside data: the grid's text file and text stream, CSV files (with
// the delimiter detected or given) and streams, fixed-width files, XML files, and pasted text (the
// TAB / CR LF parser and a paste of the clipboard's text). The first byte chooses the reader and its
// switches, the rest is the input. A file refused with the grid's exception must leave the grid as
// it was (files are read whole and checked first); nothing may crash or run away.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "host/win/WinClipboard.h"
#include "tests/fuzz/FuzzGrid.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/HostTest.h"

namespace {

void PasteClipboardText(TKivStringGrid* G, const String& Text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    HGLOBAL H = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * 2);
    std::memcpy(GlobalLock(H), Text.c_str(), (Text.size() + 1) * 2);
    GlobalUnlock(H);
    SetClipboardData(CF_UNICODETEXT, H);
    CloseClipboard();
    G->SetSelection(TGridRect{1, 1, 2, 2});
    G->PasteSelectionFromClipboard();
}

void Read(TKivStringGrid* G, uint8_t Choice, const uint8_t* Data, size_t Size) {
    const bool Switch = (Choice & 0x10) != 0;
    switch (Choice % 8) {
        case 0: G->LoadFromFile(FuzzSupport::TInputFile(Data, Size, ".txt").Name()); break;
        case 1: {
            TBytesStream S(std::vector<uint8_t>(Data, Data + Size));
            G->LoadFromStream(S);
            break;
        }
        case 2: {
            G->Delimiter = Switch ? u';' : 0;
            G->JavaCSV = (Choice & 0x20) != 0;
            G->LoadFirstRow = (Choice & 0x40) == 0;
            const FuzzSupport::TInputFile File(Data, Size, ".csv");
            if (Choice & 0x80) G->InsertFromCSV(File.Name(), 1000);
            else G->LoadFromCSV(File.Name(), Switch ? 50 : -1);
            break;
        }
        case 3: {
            G->Delimiter = 0;
            TBytesStream S(std::vector<uint8_t>(Data, Data + Size));
            G->LoadFromCSVStream(S, -1);
            break;
        }
        case 4: {
            if (Size < 3) return;
            TIntList Positions(0, 0);
            for (size_t I = 0; I < 3; ++I) Positions.Add(1 + Data[I] % 40);
            G->LoadFromFixed(FuzzSupport::TInputFile(Data + 3, Size - 3, ".txt").Name(), &Positions, Switch, -1);
            break;
        }
        case 5:
            G->LoadFromXML(FuzzSupport::TInputFile(Data, Size, ".xml").Name(), Switch, (Choice & 0x20) != 0);
            break;
        case 6: {
            int Lines = 0, LastFields = 0;
            G->ParsePastedText(1, 1, FuzzSupport::Utf8Of(Data, Size), Lines, LastFields);
            break;
        }
        default: PasteClipboardText(G, FuzzSupport::Utf8Of(Data, Size)); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TestSupport::EnsureHostApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    TKivStringGrid* G = FuzzGrid::FreshGrid(5, 10);
    const String Before = FuzzGrid::Fingerprint(G);
    try {
        Read(G, Data[0], Data + 1, Size - 1);
    } catch (const EKivGridError&) {
        // Files are read whole and checked before the grid changes.
        const int Reader = Data[0] % 8;
        const bool WholeFile = Reader == 0 || Reader == 2 || Reader == 4 || Reader == 5;
        if (WholeFile && FuzzGrid::Fingerprint(G) != Before) std::abort();
    } catch (const Exception&) {
    }
    return 0;
}
