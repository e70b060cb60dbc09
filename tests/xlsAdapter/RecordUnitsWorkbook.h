#pragma once
// Test support: a real workbook stream read through the framing into records, each with the bytes
// it came from, and the globals' sheet names, external references and defined names wired as the
// workbook model wires them, for checking the record units on workbooks spreadsheet programs wrote.
#include <filesystem>
#include <memory>
#include <vector>
#include "host/rtl/Streams.h"
#include "tests/xlsAdapter/WorkbookReferencesFixture.h"
#include "xlsAdapter/qarnUOle2Impl.h"
#include "xlsAdapter/qarnUXlsFormulaParser.h"
#include "xlsAdapter/qarnUXlsWorkbookStream.h"

namespace xlsunits {

// One record as the framing makes it, with the frames it was read from: its own, its CONTINUE
// pieces and the records it keeps (ARRAY, TABLE, tooltip) with theirs.
struct TReadRecord {
    std::unique_ptr<TBaseRecord> Record;
    Bytes Original;
    int Substream = 0;   // 0 the globals, 1 the first sheet ...
};

// The frames of Stream grouped as the framing groups them into records.
inline std::vector<Bytes> FrameGroups(const Bytes& Stream) {
    std::vector<Bytes> Groups;
    Word Owner = 0;
    for (size_t Pos = 0; Stream.size() - Pos >= 4;) {
        const Word Id = GetWord(Stream.data(), Pos);
        const size_t End = std::min(Stream.size(), Pos + 4 + GetWord(Stream.data(), Pos + 2));
        const bool Joins = !Groups.empty() && (Id == recid::Continue || ((Id == recid::Array || Id == recid::Table) && Owner == recid::Formula) ||
                                               (Id == recid::HLinkToolTip && Owner == recid::HLink));
        if (Joins) Groups.back().insert(Groups.back().end(), Stream.begin() + Pos, Stream.begin() + End);
        else Groups.emplace_back(Stream.begin() + Pos, Stream.begin() + End);
        if (!Joins) Owner = Id;
        Pos = End;
    }
    return Groups;
}

// The workbook stream of a compound file ("Workbook", or "Book" as older writers name it).
inline Bytes WorkbookStream(const std::filesystem::path& Path) {
    TMemoryStream Source;
    Source.LoadFromFile(Utf8ToString(Path.string()));
    TOle2File File(&Source);
    SelectWorkbookStream(File);
    Bytes Stream(static_cast<size_t>(File.Length()));
    if (!Stream.empty()) File.ReadMem(Stream.data(), static_cast<int64_t>(Stream.size()));
    return Stream;
}

// Every record of Stream with its bytes (fails as the framing fails on a damaged stream).
inline std::vector<TReadRecord> ReadWorkbook(const Bytes& Stream) {
    const std::vector<Bytes> Groups = FrameGroups(Stream);
    xlstest::TOpenWorkbook W = xlstest::OpenStream(Stream);
    TRecordHeader Header;
    auto Records = xlstest::ReadRecords(*W.File, static_cast<int>(Groups.size()), Header);
    std::vector<TReadRecord> Result;
    int Substream = -1;
    for (size_t I = 0; I < Records.size(); ++I) {
        if (Records[I]->Id == 0x0809) ++Substream;
        Result.push_back(TReadRecord{std::move(Records[I]), Groups[I], std::max(Substream, 0)});
    }
    return Result;
}

// The globals of a workbook as its external references and names see them: its sheet names from
// the BOUNDSHEET records, its SUPBOOK, EXTERNNAME and EXTERNSHEET records in TReferences and its
// NAME records in the name list (the records are taken from Records).
inline void LoadGlobals(std::vector<TReadRecord>& Records, TTestGlobals& G, Bytes& ReferenceBytes, Bytes& NameBytes) {
    G.Sheets.clear();
    for (TReadRecord& R : Records) {
        if (R.Substream != 0 || !R.Record) continue;
        TBaseRecord* Rec = R.Record.get();
        if (Rec->Id == 0x0085 && Rec->DataSize() >= 8) {
            String Name;
            int64_t Len = 0;
            ReadUnicodeString(false, Rec->DataSpan().data(), 6, Len, Name, 0, false, Rec->DataSize());
            G.Sheets.push_back(Name);
        } else if (auto* S = dynamic_cast<TSupBookRecord*>(Rec)) {
            R.Record.release();
            G.References.AddSupBook(std::unique_ptr<TSupBookRecord>(S));
            ReferenceBytes.insert(ReferenceBytes.end(), R.Original.begin(), R.Original.end());
        } else if (auto* E = dynamic_cast<TExternNameRecord*>(Rec)) {
            R.Record.release();
            G.References.AddExternName(std::unique_ptr<TExternNameRecord>(E));
            ReferenceBytes.insert(ReferenceBytes.end(), R.Original.begin(), R.Original.end());
        } else if (Rec->Id == recid::ExternSheet) {
            G.References.AddExternRef(*Rec);
            ReferenceBytes.insert(ReferenceBytes.end(), R.Original.begin(), R.Original.end());
            R.Record.reset();
        } else if (auto* N = dynamic_cast<TNameRecord*>(Rec)) {
            R.Record.release();
            G.Names.Add(std::unique_ptr<TNameRecord>(N));
            NameBytes.insert(NameBytes.end(), R.Original.begin(), R.Original.end());
        }
    }
}

// The formula text of a NAME record's tokens through Refs; empty for a name without tokens.
inline String NameFormulaText(const TNameRecord& N, TFormulaReferences& Refs) {
    if (N.Cce() == 0) return String();
    std::vector<uint8_t> B = Words({uint32_t(N.Cce())});
    B.insert(B.end(), N.DataSpan().begin() + N.TokenStart(), N.DataSpan().end());
    return TokensToFormulaText(B, 2, &Refs);
}

}  // namespace xlsunits
