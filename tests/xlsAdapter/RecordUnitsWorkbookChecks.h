#pragma once
// Test support: the checks run on every real workbook: its external references and defined names
// are written back byte for byte and their formulas render and parse back; every hyperlink,
// formula (with its ARRAY, TABLE and STRING records) and conditional format is written back as
// read; column information keeps every column's width, format and options.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include "tests/xlsAdapter/RecordUnitsWorkbook.h"
#include "xlsAdapter/qarnUXlsColInfo.h"
#include "xlsAdapter/qarnUXlsCondFmt.h"
#include "xlsAdapter/qarnUXlsEncodeFormula.h"
#include "xlsAdapter/qarnUXlsHyperLink.h"

namespace xlsunits {

inline void RegisterAllRecordUnits() {
    RegisterColInfoRecordClasses();
    RegisterFormulaRecordClasses();
    RegisterReferencesRecordClasses();
    RegisterCondFmtRecordClasses();
    RegisterHyperLinkRecordClasses();
}
using TWithAllRecordUnits =
    TWithRecordClasses<&RegisterAllRecordUnits, 0x007D, 0x0006, 0x0221, 0x0236, 0x04BC, 0x0018, 0x0017, 0x0023, 0x0223,
                       0x01AE, 0x01B0, 0x01B1, 0x01B8, 0x0800>;

struct TWorkbookCounts {
    std::map<std::string, int> Checked;
};

// The frames of a group of frames, each with its start.
inline std::vector<std::pair<size_t, Word>> FramesOf(const Bytes& Group) {
    std::vector<std::pair<size_t, Word>> F;
    for (size_t Pos = 0; Pos + 4 <= Group.size(); Pos += 4 + GetWord(Group.data(), Pos + 2))
        F.emplace_back(Pos, GetWord(Group.data(), Pos));
    return F;
}

inline void CheckReferencesAndNames(TTestGlobals& G, const Bytes& ReferenceBytes, const Bytes& NameBytes,
                                    TWorkbookCounts& Counts) {
    if (!ReferenceBytes.empty()) {
        ++Counts.Checked["references"];
        EXPECT_EQ(G.References.TotalSize(), static_cast<int64_t>(ReferenceBytes.size()));
        EXPECT_EQ(Written([&](TOle2File& W) { G.References.SaveToStream(W); }, G.References.TotalSize()), ReferenceBytes);
        for (int I = 0; I < G.References.ExternRefs().Count(); ++I)
            EXPECT_NO_THROW(G.References.GetSheetName(I, G)) << "entry " << I;
    }
    if (G.Names.Count() == 0) return;
    EXPECT_EQ(Written([&](TOle2File& W) { G.Names.SaveToStream(W); }, G.Names.TotalSize()), NameBytes);
    TTestSheetReferences Refs(G.References, G, 0);
    for (int I = 0; I < G.Names.Count(); ++I) {
        const TNameRecord* N = G.Names.Items(I);
        ++Counts.Checked["names"];
        Refs.SetFormulaSheet(std::max(N->RangeSheet(), 0));
        String Text;
        try {
            Text = NameFormulaText(*N, Refs);
        } catch (const Exception& E) {
            ADD_FAILURE() << "name " << I << ": " << E.what();
            continue;
        }
        EXPECT_GE(N->GetR1(), -1);
        if (Text.empty()) continue;
        // What the name shows parses back to the same formula (names compare without regard to case).
        try {
            TParseString P(Text, &Refs, fmRef);
            P.Parse();
            std::vector<uint8_t> B(static_cast<size_t>(P.TotalSize()));
            P.CopyToPtr(B.data(), 0);
            EXPECT_EQ(UpperCaseUnicode(TokensToFormulaText(B, 2, &Refs)), UpperCaseUnicode(Text));
        } catch (const Exception& E) {
            ADD_FAILURE() << StringToUtf8(Text) << ": " << E.what();
        }
    }
}

inline void CheckHyperLink(const THLinkRecord& H, const Bytes& Original, TWorkbookCounts& Counts) {
    ++Counts.Checked["hyperlinks"];
    EXPECT_EQ(SavedBytes(H), Original);
    const THyperLink L = H.GetProperties();
    // Made again from what it says, the link says the same.
    const THyperLink Again = THLinkRecord::CreateNew(H.GetCellRange(), L)->GetProperties();
    EXPECT_EQ(Again.LinkType, L.LinkType);
    EXPECT_EQ(Again.Text, L.Text);
    EXPECT_EQ(Again.Description, L.Description);
    EXPECT_EQ(Again.TextMark, L.TextMark);
    EXPECT_EQ(Again.TargetFrame, L.TargetFrame);
    EXPECT_EQ(Again.Hint, L.Hint);
}

// A formula and the records after it: its own frames come back with "calculate on load" set (and
// an owned TABLE's calculation bits); the text of its STRING record comes back.
inline void CheckFormula(TFormulaRecord& F, const Bytes& Original, const TReadRecord* StringRecord, TWorkbookCounts& Counts) {
    ++Counts.Checked["formulas"];
    Bytes Expected = Original;
    for (auto [Pos, Id] : FramesOf(Expected)) {
        if (Id == recid::Formula) SetWord(Expected.data(), Pos + 4 + 14, GetWord(Expected.data(), Pos + 4 + 14) | 0x0002);
        if (Id == recid::Table) SetWord(Expected.data(), Pos + 4 + 6, GetWord(Expected.data(), Pos + 4 + 6) | 0x0003);
    }
    if (StringRecord) F.SetFormulaValue(static_cast<const TStringRecord&>(*StringRecord->Record).Value());
    const Bytes Out = SavedBytes(F);
    ASSERT_GE(Out.size(), Expected.size());
    EXPECT_EQ(Bytes(Out.begin(), Out.begin() + static_cast<long>(Expected.size())), Expected);
    if (!StringRecord) {
        EXPECT_EQ(Out.size(), Expected.size());
        return;
    }
    auto Records = ReadFrames(Bytes(Out.begin() + static_cast<long>(Expected.size()), Out.end()));
    ASSERT_EQ(Records.size(), 1u);
    EXPECT_EQ(static_cast<TStringRecord&>(*Records[0]).Value(), F.GetValue().AsString());
}

inline void CheckCondFmt(const Bytes& Group, TWorkbookCounts& Counts) {
    ++Counts.Checked["conditional formats"];
    xlstest::TOpenWorkbook W = xlstest::OpenStream(Group);
    uint8_t Head[4];
    W.File->ReadMem(Head, 4);
    TRecordHeader Header{GetWord(Head, 0), GetWord(Head, 2)};
    TCondFmt C;
    C.LoadFromStream(*W.File, Header, ReadRecordById(*W.File, Header));
    EXPECT_EQ(Written([&](TOle2File& Wr) { C.SaveToStream(Wr); }, C.TotalSize()), Group);
}

// The columns the COLINFO frames describe keep their width, format and options.
inline void CheckColumns(const TColInfoList& Cols, const Bytes& ColInfoFrames, TWorkbookCounts& Counts) {
    std::map<int, std::array<int, 3>> Expected;
    for (auto [Pos, Id] : FramesOf(ColInfoFrames)) {
        const uint8_t* D = ColInfoFrames.data() + Pos + 4;
        for (int C = GetWord(D, 0); C <= std::min<int>(GetWord(D, 2), 256); ++C)
            Expected.emplace(C, std::array<int, 3>{GetWord(D, 4), GetWord(D, 6), GetWord(D, 8)});
    }
    auto Entries = [](const TColInfoList& L) {
        std::map<int, std::array<int, 3>> M;
        for (int I = 0; I < L.Count(); ++I) M[L.Items(I)->Column] = {L.Items(I)->Width, L.Items(I)->XF, L.Items(I)->Options};
        return M;
    };
    ++Counts.Checked["column information"];
    EXPECT_EQ(Entries(Cols), Expected);
    // Written and read again, the columns are the same.
    TColInfoList Again;
    const Bytes Out = Written([&](TOle2File& W) { Cols.SaveToStream(W); }, Cols.TotalSize());
    for (auto& R : ReadFrames(Out)) {
        auto* C = dynamic_cast<TColInfoRecord*>(R.get());
        ASSERT_NE(C, nullptr);
        R.release();
        Again.AddRecord(std::unique_ptr<TColInfoRecord>(C));
    }
    EXPECT_EQ(Entries(Again), Entries(Cols));
}

inline void CheckSheet(std::vector<TReadRecord*>& List, TWorkbookCounts& Counts) {
    TColInfoList Cols;
    Bytes ColInfoFrames;
    for (size_t I = 0; I < List.size(); ++I) {
        TReadRecord& R = *List[I];
        if (!R.Record) continue;
        TBaseRecord* Rec = R.Record.get();
        if (auto* C = dynamic_cast<TColInfoRecord*>(Rec)) {
            ColInfoFrames.insert(ColInfoFrames.end(), R.Original.begin(), R.Original.end());
            R.Record.release();
            Cols.AddRecord(std::unique_ptr<TColInfoRecord>(C));
        } else if (auto* H = dynamic_cast<THLinkRecord*>(Rec)) {
            CheckHyperLink(*H, R.Original, Counts);
        } else if (auto* F = dynamic_cast<TFormulaRecord*>(Rec)) {
            size_t J = I + 1;
            if (J < List.size() && List[J]->Record && List[J]->Record->Id == recid::ShrFmla) ++J;
            const bool HasString = J < List.size() && List[J]->Record && List[J]->Record->Id == recid::String;
            CheckFormula(*F, R.Original, HasString ? List[J] : nullptr, Counts);
        } else if (Rec->Id == recid::CondFmt) {
            Bytes Group = R.Original;
            for (size_t J = I + 1; J < List.size() && List[J]->Record && List[J]->Record->Id == recid::CF; ++J)
                Group.insert(Group.end(), List[J]->Original.begin(), List[J]->Original.end());
            CheckCondFmt(Group, Counts);
        }
    }
    if (!ColInfoFrames.empty()) CheckColumns(Cols, ColInfoFrames, Counts);
}

// Every check on one workbook; a file that is no BIFF8 workbook the framing reads is left out.
inline void CheckWorkbook(const std::filesystem::path& Path, TWorkbookCounts& Counts) {
    std::vector<TReadRecord> Records;
    try {
        Records = ReadWorkbook(WorkbookStream(Path));
    } catch (const Exception&) {
        return;   // an older format, an encrypted or a damaged file
    }
    ++Counts.Checked["workbooks"];
    TTestGlobals G;
    Bytes ReferenceBytes, NameBytes;
    try {
        LoadGlobals(Records, G, ReferenceBytes, NameBytes);
    } catch (const Exception& E) {
        ADD_FAILURE() << "globals: " << E.what();
        return;
    }
    CheckReferencesAndNames(G, ReferenceBytes, NameBytes, Counts);
    std::map<int, std::vector<TReadRecord*>> Sheets;
    for (TReadRecord& R : Records)
        if (R.Substream > 0) Sheets[R.Substream].push_back(&R);
    for (auto& [Sheet, List] : Sheets) {
        SCOPED_TRACE("sheet " + std::to_string(Sheet));
        CheckSheet(List, Counts);
    }
}

}  // namespace xlsunits
