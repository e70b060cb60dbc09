// The shared string table: reference counts, ordering, the CONTINUE splitting of the SST record
// with per-chunk character widths, EXTSST, and loading what was saved.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsSST.h"

using namespace xlstest;

namespace {

struct TFrame {
    Word Id;
    Bytes Data;
};

// The frames of a written stream.
std::vector<TFrame> Frames(const Bytes& B) {
    std::vector<TFrame> Result;
    size_t Pos = 0;
    while (B.size() - Pos >= 4) {
        const Word Id = GetWord(B.data(), Pos);
        const size_t Size = GetWord(B.data(), Pos + 2);
        Result.push_back({Id, Bytes(B.begin() + Pos + 4, B.begin() + Pos + 4 + Size)});
        Pos += 4 + Size;
    }
    return Result;
}

Bytes SaveTable(TSST& SST) {
    const int64_t Size = SST.TotalSize();
    const Bytes B = Written([&](TOle2File& F) { SST.SaveToStream(F); }, static_cast<size_t>(Size));
    EXPECT_EQ(static_cast<int64_t>(B.size()), Size);
    return B;
}

// A table loaded from saved bytes, each entry used once, in file order.
std::unique_ptr<TSST> Reload(const Bytes& Saved) {
    auto Records = ReadFrames(Saved);
    auto* Record = dynamic_cast<TSSTRecord*>(Records.at(0).get());
    if (!Record) throw std::runtime_error("no SST record");
    auto Result = std::make_unique<TSST>();
    Result->Load(*Record);
    for (int I = 0; I < Result->Count(); ++I) Result->AddRef(Result->Items(I));
    return Result;
}

std::vector<TRichString> Contents(const TSST& SST) {
    std::vector<TRichString> Result;
    for (int I = 0; I < SST.Count(); ++I) Result.push_back(SST.EntryValue(SST.Items(I)));
    return Result;
}

bool SameRuns(const TRTFRunList& A, const TRTFRunList& B) {
    if (A.size() != B.size()) return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (A[I].FirstChar != B[I].FirstChar || A[I].FontIndex != B[I].FontIndex) return false;
    return true;
}

String Letters(size_t Count, char16_t First) {
    String S(Count, First);
    for (size_t I = 0; I < Count; ++I) S[I] = static_cast<char16_t>(First + I % 20);
    return S;
}

}  // namespace

// Text cells name their table by handle: each live table has its own, a freed table's handle
// names none until every other handle has been given out, and cells of two tables at once keep
// their own texts. A text cell takes 8 bytes more than a number cell.
TEST(SharedStrings, TablesAreNamedByHandles) {
    EXPECT_EQ(TSST::FromHandle(0), nullptr);
    auto First = std::make_unique<TSST>();
    const uint32_t Freed = First->Handle();
    EXPECT_EQ(TSST::FromHandle(Freed), First.get());
    First.reset();
    EXPECT_EQ(TSST::FromHandle(Freed), nullptr);

    TSST One, Two;
    EXPECT_NE(One.Handle(), Two.Handle());
    EXPECT_NE(One.Handle(), Freed);
    EXPECT_NE(Two.Handle(), Freed);
    auto A = TLabelSSTRecord::CreateFromData(0, 0, 15, &One);
    auto B = TLabelSSTRecord::CreateFromData(0, 0, 15, &Two);
    EXPECT_EQ(A->SST(), &One);
    EXPECT_EQ(B->SST(), &Two);
    EXPECT_EQ(A->pSSTEntry(), -1);
    A->SetAsString(u"one");
    B->SetAsString(u"two");
    EXPECT_EQ(A->AsString(), u"one");
    EXPECT_EQ(B->AsString(), u"two");
    EXPECT_EQ(One.RefCount(A->pSSTEntry()), 1u);
    A.reset();
    EXPECT_EQ(One.RefCount(One.Items(0)), 0u);
    EXPECT_EQ(Two.RefCount(B->pSSTEntry()), 1u);

    auto Unbound = TLabelSSTRecord::CreateFromData(0, 0, 15, nullptr);
    EXPECT_EQ(Unbound->SST(), nullptr);
    EXPECT_EQ(Unbound->AsString(), u"");
    EXPECT_LE(sizeof(TLabelSSTRecord), sizeof(TCellRecord) + 8);
}

TEST(SharedStrings, CellsShareEntriesAndUnusedTextsDisappear) {
    TSST SST;
    auto A = TLabelSSTRecord::CreateFromData(0, 0, 15, &SST);
    auto B = TLabelSSTRecord::CreateFromData(0, 1, 15, &SST);
    A->SetAsString(u"same");
    B->SetValue(Variant(u"same"));
    ASSERT_EQ(SST.Count(), 1);
    EXPECT_EQ(A->pSSTEntry(), B->pSSTEntry());
    EXPECT_EQ(SST.RefCount(A->pSSTEntry()), 2u);

    B->SetAsString(u"other");
    EXPECT_EQ(SST.RefCount(A->pSSTEntry()), 1u);
    EXPECT_EQ(B->GetValue().AsString(), u"other");

    // A copy shares the entry and holds its own reference.
    std::unique_ptr<TBaseRecord> Copy = A->DoCopyTo();
    EXPECT_EQ(SST.RefCount(A->pSSTEntry()), 2u);
    EXPECT_EQ(static_cast<TLabelSSTRecord&>(*Copy).AsString(), u"same");
    Copy.reset();
    A.reset();
    SST.FixRefs();
    ASSERT_EQ(SST.Count(), 1);
    EXPECT_EQ(SST.EntryValue(SST.Items(0)).Value, u"other");
    B.reset();
    SST.FixRefs();
    EXPECT_EQ(SST.Count(), 0);
}

TEST(SharedStrings, RunsWidthAndOrderMakeDistinctEntries) {
    TSST SST;
    const int Plain = SST.AddString(u"text", {});
    EXPECT_EQ(SST.AddString(u"text", {TRTFRun{1, 5}}), 1);   // longer stored form: after the plain one
    EXPECT_EQ(SST.Count(), 2);
    EXPECT_EQ(Plain, 0);
    EXPECT_EQ(SST.AddString(u"abc", {}), 0);                  // shorter: first
    EXPECT_EQ(SST.AddString(u"text", {}), 1);                 // equal: found, not added
    EXPECT_EQ(SST.Count(), 3);
    EXPECT_EQ(SST.RefCount(SST.Items(1)), 2u);

    // All characters 255 or below: stored 8-bit; one above: 16-bit.
    SST.AddString(u"\u00FF\u00E9", {});
    SST.AddString(u"\u0100", {});
    for (int I = 0; I < SST.Count(); ++I) {
        const uint8_t* P = SST.GetEntry(SST.Items(I)) + TSST::EntryHeaderSize;
        const TRichString V = SST.EntryValue(SST.Items(I));
        EXPECT_EQ((P[2] & 0x01) != 0, V.Value == u"\u0100") << StringToUtf8(V.Value);
    }
    const TRichString Rich = SST.EntryValue(SST.Items(SST.AddString(u"text", {TRTFRun{1, 5}})));
    ASSERT_EQ(Rich.RTFRuns.size(), 1u);
    EXPECT_EQ(Rich.RTFRuns[0].FontIndex, 5);
    EXPECT_EQ(MessageOf([&] { SST.AddString(String(65536, u'x'), {}); }), Msg(ErrInvalidStringRecord));
}

TEST(SharedStrings, ReferenceCountsDoNotWrapAfter65535Uses) {
    TSST SST;
    for (int I = 0; I < 70000; ++I) SST.AddString(u"popular", {});
    const int64_t Entry = SST.Items(0);
    EXPECT_EQ(SST.RefCount(Entry), 70000u);
    for (int I = 0; I < 69999; ++I) SST.Release(Entry);
    SST.FixRefs();
    ASSERT_EQ(SST.Count(), 1);   // one cell still uses it
    EXPECT_EQ(SST.RefCount(Entry), 1u);
}

TEST(SharedStrings, AnEmptyTableWritesCountsOfZeroAndAnEmptyIndex) {
    TSST SST;
    const Bytes B = SaveTable(SST);
    const std::vector<TFrame> F = Frames(B);
    ASSERT_EQ(F.size(), 2u);
    EXPECT_EQ(F[0].Id, 0x00FC);
    EXPECT_EQ(F[0].Data, Bytes(8, 0));
    EXPECT_EQ(F[1].Id, 0x00FF);
    EXPECT_EQ(F[1].Data, Words({8}));
}

TEST(SharedStrings, ExtSSTBucketsFollowTheNumberOfStrings) {
    for (const auto& [N, PerBucket, Buckets] : {std::tuple{1000, 8, 125}, std::tuple{2000, 16, 125}, std::tuple{20, 8, 3}}) {
        TSST SST;
        for (int I = 0; I < N; ++I) SST.AddString(u"s" + IntToStr(I), {});
        const Bytes B = SaveTable(SST);
        const std::vector<TFrame> F = Frames(B);
        const TFrame& Ext = F.back();
        ASSERT_EQ(Ext.Id, 0x00FF);
        ASSERT_EQ(Ext.Data.size(), size_t(2 + 8 * Buckets));
        EXPECT_EQ(GetWord(Ext.Data.data(), 0), PerBucket);
        // Each bucket points at the stream position and record offset of its first string.
        for (int K = 0; K < Buckets; ++K) {
            const uint32_t Pos = GetCardinal(Ext.Data.data(), 2 + 8 * K);
            const Word Ofs = GetWord(Ext.Data.data(), 6 + 8 * K);
            const String Expected = SST.EntryValue(SST.Items(K * PerBucket)).Value;
            ASSERT_LT(Pos + 3 + Expected.size(), B.size());
            EXPECT_EQ(GetWord(B.data(), Pos), Expected.size());
            EXPECT_EQ(B[Pos + 3], uint8_t(Expected[0]));
            ASSERT_GE(Pos, Ofs);
            const Word RecordId = GetWord(B.data(), Pos - Ofs);   // the record the string starts in
            EXPECT_TRUE(RecordId == 0x00FC || RecordId == recid::Continue);
            EXPECT_EQ(GetWord(Ext.Data.data(), 8 + 8 * K), 0);
        }
    }
}

TEST(SharedStrings, SixteenBitStringsAreWrittenEightBitWhereTheirCharactersAllow) {
    // A 16-bit string of 1001 characters with one character above 255 after LeadingNarrow 8-bit
    // ones; fillers leave F bytes of the first record for its characters. A chunk is written
    // 8-bit when its leading 8-bit characters are at least as many as would fit 16-bit: at
    // exact equality (500 characters in 1000 bytes) it is 8-bit.
    struct TCase {
        int FreeForCharacters;
        int LeadingNarrow;
        int NarrowInFirst;   // characters written 8-bit in the first record (0: all 16-bit there)
    };
    for (const TCase C : {TCase{8000, 1000, 0}, TCase{600, 1000, 600}, TCase{1000, 500, 500}, TCase{1000, 499, 0}}) {
        SCOPED_TRACE(std::to_string(C.FreeForCharacters) + " " + std::to_string(C.LeadingNarrow));
        const String Test = String(C.LeadingNarrow, u'q') + u"\u0416" + String(1000 - C.LeadingNarrow, u'q');
        TSST SST;
        // Bytes before the string's header: 12 (SST header and counts) plus the fillers.
        int Before = 8228 - C.FreeForCharacters - 3 - 12;
        char16_t Letter = u'A';
        while (Before > 0) {
            const int Stored = std::min(Before, 2000);   // shorter than the test string: sorted before it
            SST.AddString(Letters(Stored - 3, Letter), {});
            Letter = static_cast<char16_t>(Letter + 20);
            Before -= Stored;
        }
        SST.AddString(Test, {});
        ASSERT_EQ(SST.EntryValue(SST.Items(SST.Count() - 1)).Value, Test);
        const std::vector<TFrame> F = Frames(SaveTable(SST));
        if (C.NarrowInFirst == 0) {
            // 16-bit from the start: as many characters as the first record holds.
            const Bytes& D = F[0].Data;
            const int InFirst = std::min(1001, C.FreeForCharacters / 2);
            ASSERT_EQ(F.size(), InFirst == 1001 ? 2u : 3u);   // SST, (CONTINUE,) EXTSST
            const size_t Start = D.size() - 2 * InFirst - 3;
            EXPECT_EQ(GetWord(D.data(), Start), 1001);
            EXPECT_EQ(D[Start + 2], 0x01);
            if (InFirst == 1001) EXPECT_EQ(GetWord(D.data(), D.size() - 2), 0x0416);
            else EXPECT_EQ(GetWord(D.data(), Start + 3 + 2 * C.LeadingNarrow), 0x0416);
        } else {
            ASSERT_EQ(F.size(), 3u);   // SST, CONTINUE, EXTSST
            const Bytes& D = F[0].Data;
            ASSERT_EQ(D.size(), size_t(8224 - C.FreeForCharacters + C.NarrowInFirst));
            const size_t Start = D.size() - C.NarrowInFirst - 3;
            EXPECT_EQ(GetWord(D.data(), Start), 1001);
            EXPECT_EQ(D[Start + 2], 0x00);   // the first chunk is 8-bit
            EXPECT_EQ(D.back(), 'q');
            const Bytes& Cont = F[1].Data;
            EXPECT_EQ(F[1].Id, recid::Continue);
            ASSERT_EQ(Cont.size(), 1u + 2 * (1001 - C.NarrowInFirst));
            EXPECT_EQ(Cont[0], 0x01);         // the rest 16-bit
            EXPECT_EQ(GetWord(Cont.data(), 1 + 2 * (C.LeadingNarrow - C.NarrowInFirst)), 0x0416);
        }
        // Whatever the chunks, the string reads back the same, and what was read saves to the
        // same bytes: a flag that switches from 8-bit to 16-bit at the CONTINUE boundary too.
        const Bytes Saved = SaveTable(SST);
        auto Loaded = Reload(Saved);
        EXPECT_EQ(Contents(*Loaded).back().Value, Test);
        EXPECT_EQ(SaveTable(*Loaded), Saved);
    }
}

TEST(SharedStrings, AStringDoesNotStartInTheLast31BytesOfARecord) {
    TSST SST;
    // Fillers leave 20 bytes free at the end of the first record.
    SST.AddString(Letters(2000 - 3, u'A'), {});
    SST.AddString(Letters(2000 - 3, u'B'), {});
    SST.AddString(Letters(2000 - 3, u'C'), {});
    SST.AddString(Letters(2000 - 3, u'D'), {});
    SST.AddString(Letters(8228 - 20 - 12 - 8000 - 3, u'E'), {});
    SST.AddString(String(3000, u'z'), {});
    const std::vector<TFrame> F = Frames(SaveTable(SST));
    ASSERT_GE(F.size(), 3u);
    EXPECT_EQ(F[0].Data.size(), 8224u - 20);
    EXPECT_EQ(F[1].Id, recid::Continue);
    EXPECT_EQ(GetWord(F[1].Data.data(), 0), 3000);   // the string's count opens the CONTINUE record
}

TEST(SharedStrings, SavedTablesLoadBackWithTextsRunsAndFarEastData) {
    TSST SST;
    SST.AddString(u"plain", {});
    SST.AddString(u"\u65E5\u672C\u8A9E", {});
    SST.AddString(u"rich text here", {TRTFRun{0, 6}, TRTFRun{5, 7}});
    // Enough long strings that texts, runs and their CONTINUE boundaries fall in every place.
    for (int I = 0; I < 40; ++I) {
        TRTFRunList Runs;
        for (int K = 0; K < I * 7; ++K) Runs.push_back(TRTFRun{Word(K), Word(K + 1)});
        SST.AddString(Letters(500 + 37 * I, static_cast<char16_t>(I % 2 ? 0x0400 + I : u'a' + I)), Runs);
    }
    const Bytes Saved = SaveTable(SST);
    auto Loaded = Reload(Saved);
    const std::vector<TRichString> A = Contents(SST), B = Contents(*Loaded);
    ASSERT_EQ(A.size(), B.size());
    for (size_t I = 0; I < A.size(); ++I) {
        EXPECT_EQ(A[I].Value, B[I].Value);
        EXPECT_TRUE(SameRuns(A[I].RTFRuns, B[I].RTFRuns));
    }
    // Saving what was loaded writes the same bytes.
    EXPECT_EQ(SaveTable(*Loaded), Saved);

    // Far-east data read from a file survives a save.
    const Bytes Phonetic = Concat({Words({1}), {0x04}, Words({6, 0}), {'k'}, {1, 2, 3, 4, 5, 6}});
    const Bytes Record = Frame(0x00FC, Concat({Words({1, 0, 1, 0}), Phonetic}));
    auto WithFarEast = Reload(Record);
    const Bytes Again = SaveTable(*WithFarEast);
    EXPECT_EQ(Bytes(Again.begin(), Again.begin() + Record.size()), Record);
}

// Files split the table into CONTINUE records wherever their writer chose: a string may open a
// CONTINUE record or have its header or its runs cut by one, and reads the same.
TEST(SharedStrings, StringsReadTheSameWhereverTheTableIsSplit) {
    const Bytes Counts = Words({3, 0, 3, 0});
    const Bytes Narrow = Concat({Words({2}), {0, 'a', 'b'}});
    const Bytes WideCount = Words({2});
    const Bytes WideRest = Concat({{1}, Words({0x0416, 'x'})});
    const Bytes RichText = Concat({Words({2}), {0x08}, Words({1}), {'c', 'd'}});
    const Bytes RichRuns = Words({1, 5});
    const Bytes Whole = Concat({Counts, Narrow, WideCount, WideRest, RichText, RichRuns});
    struct TCase {
        const char* Name;
        Bytes First, Continued;
    };
    const TCase Cases[] = {
        {"in one record", Whole, {}},
        {"a string opens the CONTINUE record", Concat({Counts, Narrow}), Concat({WideCount, WideRest, RichText, RichRuns})},
        {"a header cut after its count", Concat({Counts, Narrow, WideCount}), Concat({WideRest, RichText, RichRuns})},
        {"runs in the CONTINUE record", Concat({Counts, Narrow, WideCount, WideRest, RichText}), RichRuns},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Bytes File = C.Continued.empty() ? Frame(0x00FC, C.First)
                                               : Concat({Frame(0x00FC, C.First), Frame(recid::Continue, C.Continued)});
        const std::vector<TRichString> Read = Contents(*Reload(File));
        ASSERT_EQ(Read.size(), 3u);
        EXPECT_EQ(Read[0].Value, u"ab");
        EXPECT_EQ(Read[1].Value, u"\u0416x");
        EXPECT_EQ(Read[2].Value, u"cd");
        EXPECT_TRUE(SameRuns(Read[2].RTFRuns, {TRTFRun{1, 5}}));
        EXPECT_TRUE(Read[0].RTFRuns.empty() && Read[1].RTFRuns.empty());
    }
}

// A table read from a file keeps the file's order while its cells attach by index; once the
// workbook has opened, a text added finds its equal in the ordered table.
TEST(SharedStrings, ATableReadInFileOrderIsOrderedWhenATextIsAdded) {
    TSST SST;
    SST.Load(*ReadAs<TSSTRecord>(Frame(0x00FC, Concat({Words({2, 0, 2, 0}), Words({1}), {0, 'b'}, Words({1}), {0, 'a'}}))));
    EXPECT_EQ(SST.EntryText(SST.Items(0)), u"b");
    SST.Sort();
    EXPECT_EQ(SST.AddString(u"a", {}), 0);
    EXPECT_EQ(SST.Count(), 2);
    EXPECT_EQ(SST.RefCount(SST.Items(0)), 1u);   // the one added: the text read had no cell yet
    EXPECT_EQ(SST.AddString(u"c", {}), 2);
    const std::vector<TRichString> Ordered = Contents(SST);
    ASSERT_EQ(Ordered.size(), 3u);
    EXPECT_EQ(Ordered[0].Value, u"a");
    EXPECT_EQ(Ordered[1].Value, u"b");
    EXPECT_EQ(Ordered[2].Value, u"c");
}

TEST(SharedStrings, LabelSSTCellsAttachByIndexAndWriteTheIndexOfTheLastSave) {
    TSST SST;
    SST.Load(*ReadAs<TSSTRecord>(Frame(0x00FC, Concat({Words({2, 0, 2, 0}), Words({1}), {0, 'b'}, Words({1}), {0, 'a'}}))));
    auto Cell = ReadAs<TLabelSSTRecord>(Frame(0x00FD, Concat({Words({3, 4, 15}), Words({0, 0})})));
    Cell->AttachToSST(&SST);
    EXPECT_EQ(Cell->AsString(), u"b");
    EXPECT_EQ(SST.RefCount(Cell->pSSTEntry()), 1u);
    SST.Sort();   // "a" now comes first
    SST.AddRef(SST.Items(0));
    SaveTable(SST);
    EXPECT_EQ(SavedBytes(*Cell), Frame(0x00FD, Concat({Words({3, 4, 15}), Words({1, 0})})));
    EXPECT_EQ(Cell->AsRTF(), u"");

    auto Beyond = ReadAs<TLabelSSTRecord>(Frame(0x00FD, Concat({Words({0, 0, 15}), Words({2, 0})})));
    EXPECT_EQ(MessageOf([&] { Beyond->AttachToSST(&SST); }), Msg(ErrExcelRecordsInvalid));
    EXPECT_EQ(MessageOf([] { ReadAs<TLabelSSTRecord>(Frame(0x00FD, Words({0, 0, 15, 0}))); }), Msg(ErrRecordIdInvalid, {0xFD}));
}

TEST(SharedStrings, DamagedTablesAreRefused) {
    // More strings announced than the record holds; a string cut short.
    const Bytes Short = Frame(0x00FC, Concat({Words({9, 0, 1000, 0}), Words({1}), {0, 'a'}}));
    TSST SST;
    EXPECT_EQ(MessageOf([&] { SST.Load(*ReadAs<TSSTRecord>(Short)); }), Msg(ErrReadingRecord));
    const Bytes Cut = Frame(0x00FC, Concat({Words({1, 0, 1, 0}), Words({500}), {0, 'a'}}));
    EXPECT_EQ(MessageOf([&] { SST.Load(*ReadAs<TSSTRecord>(Cut)); }), Msg(ErrReadingRecord));
    EXPECT_EQ(MessageOf([] { ReadAs<TSSTRecord>(Frame(0x00FC, Words({1, 0, 1}))); }), Msg(ErrRecordIdInvalid, {0xFC}));

    // Saving needs every entry in use: the table's owner drops unused ones first.
    TSST Unused;
    Unused.AddString(u"x", {});
    Unused.Release(Unused.Items(0));
    EXPECT_EQ(MessageOf([&] { SaveTable(Unused); }), "Refs should be >0");
}

TEST(TextCells, LabelAndRichStringCellsReadTheirTexts) {
    auto Label = ReadAs<TLabelRecord>(Frame(0x0204, Concat({Words({1, 2, 15}), Words({2}), {0x00, 'h', 'i'}})));
    EXPECT_EQ(Label->GetValue().AsString(), u"hi");
    EXPECT_EQ(SavedBytes(*Label), Frame(0x0204, Concat({Words({1, 2, 15}), Words({2}), {0x00, 'h', 'i'}})));

    const Bytes RData = Concat({Words({1, 2, 15}), Words({3}), {0x01}, Words({'a', 0x0416, 'c'}), Words({2, 0, 5, 2, 6})});
    auto R = ReadAs<TRStringRecord>(Frame(0x00D6, RData));
    const TRichString V = R->AsRichString();
    EXPECT_EQ(V.Value, u"a\u0416c");
    ASSERT_EQ(V.RTFRuns.size(), 2u);
    EXPECT_EQ(V.RTFRuns[1].FirstChar, 2);
    EXPECT_EQ(V.RTFRuns[1].FontIndex, 6);
    EXPECT_EQ(R->GetValue().AsString(), u"a\u0416c");
    EXPECT_EQ(SavedBytes(*R), Frame(0x00D6, RData));

    auto Damaged = ReadAs<TRStringRecord>(Frame(0x00D6, Concat({Words({1, 2, 15}), Words({1}), {0x00, 'a'}, Words({9})})));
    EXPECT_EQ(MessageOf([&] { Damaged->AsRichString(); }), Msg(ErrReadingRecord));
}
