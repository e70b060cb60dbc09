// Damaged records: records of every class, cut short, lengthened with garbage or with bytes
// changed at random, are read and every field of them is asked for. Each either works or ends in
// the engine's exception; nothing reads or writes outside the record's data (run under the
// address sanitizer to see that).
#include <gtest/gtest.h>

#include <random>
#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsBaseRecordLists.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"
#include "xlsAdapter/qarnUXlsCellRecords.h"
#include "xlsAdapter/qarnUXlsOtherRecords.h"
#include "xlsAdapter/qarnUXlsPageBreaks.h"
#include "xlsAdapter/qarnUXlsPalette.h"
#include "xlsAdapter/qarnUXlsRangeRecords.h"
#include "xlsAdapter/qarnUXlsSST.h"
#include "xlsAdapter/qarnUXlsXF.h"

using namespace xlstest;

namespace {

// One sound record of every class.
std::vector<std::pair<Word, Bytes>> Samples() {
    return {
        {0x0809, Concat({Words({0x0600, 0x0010}), Filler(12)})},
        {0x0085, Concat({Words({0x10, 0, 0}), {5, 0, 'S', 'h', 'e', 'e', 't'}})},
        {0x01BA, Concat({Words({2}), {1}, Words({'a', 0x0416})})},
        {0x00FC, Concat({Words({3, 0, 3, 0}), Words({2}), {0x08}, Words({1}), {'a', 'b'}, Words({0, 1}), Words({1}), {0x05},
                         Words({2, 0}), Words({0x0416}), {7, 7}, Words({0}), {0}})},
        {0x005D, Concat({Words({0x15, 0x12, 0x19, 1}), Filler(14)})},
        {0x0080, Words({29, 0, 2, 0})},
        {0x0041, Words({2, 3, 3, 2, 0})},
        {0x00E5, Concat({Words({2}), Words({0, 1, 0, 1, 4, 8, 2, 2})})},
        {0x00FD, Words({1, 2, 15, 0, 0})},
        {0x0204, Concat({Words({1, 2, 15}), Words({3}), {0, 'a', 'b', 'c'}})},
        {0x00D6, Concat({Words({1, 2, 15}), Words({2}), {0, 'a', 'b'}, Words({1, 0, 5})})},
        {0x0201, Words({1, 2, 15})},
        {0x0203, Concat({Words({1, 2, 15}), Filler(8)})},
        {0x0205, Concat({Words({1, 2, 15}), {1, 0}})},
        {0x027E, Concat({Words({1, 2, 15}), Words({0, 0x3FF0})})},
        {0x00BD, Concat({Words({1, 2, 15, 0, 0x3FF0, 16, 6, 0, 3})})},
        {0x00BE, Words({1, 2, 15, 16, 17, 4})},
        {0x0208, Words({7, 1, 5, 300, 0, 0, 0x01C0, 0x0010})},
        {0x0200, Words({0, 0, 9, 0, 0, 4, 0})},
        {0x003D, Words({0, 0, 0x4000, 0x2000, 0x38, 2, 0, 1, 600})},
        {0x023E, Words({0x06B6, 0, 0, 64, 0, 0, 0, 0, 0})},
        {0x00A0, Words({3, 4})},
        {0x0055, Words({8})},
        {0x0099, Words({2340})},
        {0x0225, Words({0, 255})},
        {0x0014, Concat({Words({2}), {0, '&', 'C'}})},
        {0x002B, Words({1})},
        {0x0083, Words({1})},
        {0x0026, Filler(8)},
        {0x00A1, Concat({Words({9, 85, 1, 2, 3, 0x44, 600, 300}), Filler(16), Words({4})})},
        {0x004D, Concat({Words({1}), Filler(30)})},
        {0x0081, Words({0x04C1})},
        {0x0022, Words({1})},
        {0x000F, Words({1})},
        {0x000E, Words({1})},
        {0x00DA, Words({0})},
        {0x009D, Words({3})},
        {0x00E0, Concat({Words({5, 164, 1, 0x2D22, 0xFC02, 0x2001, 0x4891}), Words({0x188A, 0x0400}), Words({0x129B})})},
        {0x0031, Concat({Words({200, 0, 0x7FFF, 400, 0}), {0, 0, 0, 0}, {5, 0, 'A', 'r', 'i', 'a', 'l'}})},
        {0x041E, Concat({Words({164}), Words({5}), {0, '0', '.', '0', '0', '0'}})},
        {0x0092, Concat({Words({56}), Filler(224)})},
        {0x001B, Concat({Words({2}), Words({5, 0, 255, 9, 0, 255})})},
        {0x001A, Concat({Words({1}), Words({5, 0, 0xFFFF})})},
    };
}

// Asks a record for everything its class offers. The engine's exception is a refusal; any other
// failure is a fault.
void Exercise(TBaseRecord& R, TSST& SST, TFontRecordList& Fonts, TFormatRecordList& Formats) {
    auto Try = [](auto&& Fn) {
        try {
            Fn();
        } catch (const Exception&) {
        }
    };
    Try([&] { SavedBytes(R); });
    Try([&] { R.DoCopyTo(); });
    if (auto* C = dynamic_cast<TCellRecord*>(&R)) Try([&] { C->GetValue(); });
    if (auto* B = dynamic_cast<TBOFRecord*>(&R)) Try([&] { B->BOFType(); });
    if (auto* B = dynamic_cast<TBoundSheetRecord*>(&R)) {
        Try([&] { B->SheetName(); });
        Try([&] { B->SetSheetName(u"renamed"); });
        Try([&] { B->OptionFlags(); });
    }
    if (auto* C = dynamic_cast<TCodeNameRecord*>(&R)) Try([&] { C->SheetName(); });
    if (auto* S = dynamic_cast<TSSTRecord*>(&R)) {
        Try([&] {
            TSST Table;
            Table.Load(*S);
            for (int I = 0; I < Table.Count(); ++I) {
                Table.AddRef(Table.Items(I));
                Table.EntryValue(Table.Items(I));
            }
            Table.Sort();
            Table.TotalSize();
            SavedBytes(*S);
        });
    }
    if (auto* G = dynamic_cast<TGutsRecord*>(&R)) Try([&] { G->SetRowLevel(G->RowLevel()); });
    if (auto* P = dynamic_cast<TPaneRecord*>(&R)) Try([&] { P->EnsureSelectedVisible(); });
    if (auto* L = dynamic_cast<TLabelSSTRecord*>(&R)) Try([&] {
        L->AttachToSST(&SST);
        L->AsRichString();
    });
    if (auto* S = dynamic_cast<TRStringRecord*>(&R)) Try([&] { S->AsRichString(); });
    if (auto* M = dynamic_cast<TMultipleValueRecord*>(&R)) Try([&] {
        while (!M->Eof()) M->ExtractOneRecord()->GetValue();
    });
    if (auto* Row = dynamic_cast<TRowRecord*>(&R)) Try([&] {
        Row->XF();
        Row->IsModified();
        Written([&](TOle2File& F) { Row->SaveRangeToStream(F, 1, 3); }, 20);
    });
    if (auto* D = dynamic_cast<TDimensionsRecord*>(&R)) Try([&] { D->Dim(); });
    if (auto* W = dynamic_cast<TWindow1Record*>(&R)) Try([&] {
        W->ActiveSheet();
        W->SetActiveSheet(1);
    });
    if (auto* W = dynamic_cast<TWindow2Record*>(&R)) Try([&] {
        W->SetSelected(W->Selected());
        W->SetSheetZoom(W->SheetZoom());
    });
    if (auto* S = dynamic_cast<TSCLRecord*>(&R)) Try([&] { S->SetZoom(S->Zoom()); });
    if (auto* D = dynamic_cast<TDefColWidthRecord*>(&R)) Try([&] { D->Width(); });
    if (auto* D = dynamic_cast<TStandardWidthRecord*>(&R)) Try([&] { D->Width(); });
    if (auto* D = dynamic_cast<TDefRowHeightRecord*>(&R)) Try([&] { D->Height(); });
    if (auto* H = dynamic_cast<TPageHeaderFooterRecord*>(&R)) Try([&] { H->SetText(H->Text()); });
    if (auto* G = dynamic_cast<TPrintGridLinesRecord*>(&R)) Try([&] { G->SetValue(G->Value()); });
    if (auto* C = dynamic_cast<TPrintCenteredRecord*>(&R)) Try([&] { C->SetCentered(C->Centered()); });
    if (auto* M = dynamic_cast<TMarginRecord*>(&R)) Try([&] { M->SetValue(M->Value()); });
    if (auto* S = dynamic_cast<TSetupRecord*>(&R)) {
        Try([&] { S->SetValue(S->Value()); });
        Try([&] { S->SetScale(S->Scale()); });
        Try([&] { S->PrintCopies(); });
        Try([&] { S->FooterMargin(); });
    }
    if (auto* P = dynamic_cast<TPlsRecord*>(&R)) Try([&] { P->SetPrinterData(P->PrinterData()); });
    if (auto* W = dynamic_cast<TWsBoolRecord*>(&R)) Try([&] { W->SetFitToPage(!W->FitToPage()); });
    if (auto* O = dynamic_cast<T1904Record*>(&R)) Try([&] { O->Is1904(); });
    if (auto* O = dynamic_cast<TRefModeRecord*>(&R)) Try([&] { O->IsR1C1(); });
    if (auto* O = dynamic_cast<TPrecisionRecord*>(&R)) Try([&] { O->PrecisionAsDisplayed(); });
    if (auto* O = dynamic_cast<TBookBoolRecord*>(&R)) Try([&] { O->SaveExternalLinkValues(); });
    if (auto* O = dynamic_cast<TAutoFilterInfoRecord*>(&R)) Try([&] { O->DropDownCount(); });
    if (auto* X = dynamic_cast<TXFRecord*>(&R)) Try([&] {
        const TVeskFormat F = X->VeskFormat(Fonts, Formats);
        BooleanArray Used(57);
        X->FillUsedColors(Used, Fonts);
        TXFRecord::CreateFromFormat(F, Fonts, Formats);
    });
    if (auto* F = dynamic_cast<TFontRecord*>(&R)) Try([&] { Fonts.AddFont(F->VeskFont()); });
    if (auto* F = dynamic_cast<TFormatRecord*>(&R)) Try([&] {
        F->Value();
        F->FormatId();
    });
    if (auto* P = dynamic_cast<TPaletteRecord*>(&R)) Try([&] {
        for (int I = 0; I < P->Count(); ++I) P->SetColor(I, P->GetColor(I));
    });
    if (dynamic_cast<THPageBreakRecord*>(&R)) Try([&] {
        THPageBreakList L;
        L.AddRecord(std::unique_ptr<THPageBreakRecord>(static_cast<THPageBreakRecord*>(R.DoCopyTo().release())));
        L.InsertRows(0, 3);
        L.TotalSize();
    });
    if (dynamic_cast<TVPageBreakRecord*>(&R)) Try([&] {
        TVPageBreakList L;
        L.AddRecord(std::unique_ptr<TVPageBreakRecord>(static_cast<TVPageBreakRecord*>(R.DoCopyTo().release())));
        L.DeleteCols(0, 3);
    });
    if (dynamic_cast<TCellMergingRecord*>(&R)) Try([&] {
        TMergedCells M;
        TOpenWorkbook W = OpenStream(Bytes());
        TRecordHeader Header;
        M.LoadFromStream(*W.File, Header, R.DoCopyTo());
        M.DeleteRowsOrCols(0, 1, TSheetInfo(), false);
        M.TotalSize();
    });
}

}  // namespace

TEST(DamagedRecords, EveryClassRefusesOrCopesWithDamagedData) {
    // While the framing's own tests read BOF records with filler versions, BOF is registered here.
    const TBaseRecordClass Previous = RegisterRecordClass(0x0809, &CreateRecord<TBOFRecord>);
    std::mt19937 Random(20261212);
    const auto Sound = Samples();
    TSST SST;
    SST.AddString(u"only", {});
    TFontRecordList Fonts;
    TFormatRecordList Formats;
    int Refused = 0, Read = 0;
    for (int Round = 0; Round < 10000; ++Round) {
        const auto& [Id, Original] = Sound[Random() % Sound.size()];
        Bytes Data = Original;
        switch (Random() % 4) {
            case 0: Data.resize(Random() % (Data.size() + 1)); break;                  // cut short
            case 1: Data.resize(Data.size() + Random() % 40, uint8_t(Random())); break;   // lengthened
            default:                                                                      // changed bytes
                for (int K = 0; K < 1 + int(Random() % 4) && !Data.empty(); ++K) Data[Random() % Data.size()] = uint8_t(Random());
        }
        Bytes Frames = Frame(Id, Data);
        if (Random() % 5 == 0) Frames = Concat({Frames, Frame(recid::Continue, Filler(Random() % 20, uint8_t(Round)))});
        std::vector<std::unique_ptr<TBaseRecord>> Records;
        try {
            Records = ReadFrames(Frames);
        } catch (const Exception&) {
            ++Refused;
            continue;
        }
        ++Read;
        for (auto& R : Records) Exercise(*R, SST, Fonts, Formats);
    }
    RegisterRecordClass(0x0809, Previous);
    EXPECT_GT(Refused, 100);
    EXPECT_GT(Read, 1000);
}
