// Setting records of rows, windows, sizes, page setup and workbook options: fields read in place
// from hand-built records, written back unchanged, and the edge cases of their setters.
#include <gtest/gtest.h>

#include <cstring>
#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsBaseRecordsSettings.h"

using namespace xlstest;

namespace {

Bytes DoubleBytes(double V) {
    uint64_t Bits;
    std::memcpy(&Bits, &V, 8);
    Bytes B;
    PutCardinal(B, static_cast<uint32_t>(Bits));
    PutCardinal(B, static_cast<uint32_t>(Bits >> 32));
    return B;
}

// A SETUP record: paper 9, scale 85, start 1, fit 2 x 3, options, resolutions 600 x 300,
// margins 0.5 and 0.25, 4 copies.
Bytes SetupData(Word Options) {
    return Concat({Words({9, 85, 1, 2, 3, Options, 600, 300}), DoubleBytes(0.5), DoubleBytes(0.25), Words({4})});
}

}  // namespace

TEST(SettingRecords, EveryClassIsReadForItsIdAndWrittenBackUnchanged) {
    struct TCase {
        Word Id;
        Bytes Data;
        const std::type_info& Class;
    };
    const TCase Cases[] = {
        {0x0208, Words({7, 1, 5, 300, 0, 0, 0x0140, 0x000F}), typeid(TRowRecord)},
        {0x0200, Concat({Words({0, 0, 9, 0}), Words({0, 4, 0})}), typeid(TDimensionsRecord)},
        {0x003D, Words({0, 0, 0x4000, 0x2000, 0x38, 2, 0, 1, 600}), typeid(TWindow1Record)},
        {0x023E, Words({0x06B6, 0, 0, 64, 0, 0, 0, 0, 0}), typeid(TWindow2Record)},
        {0x00A0, Words({3, 4}), typeid(TSCLRecord)},
        {0x0055, Words({8}), typeid(TDefColWidthRecord)},
        {0x0099, Words({2340}), typeid(TStandardWidthRecord)},
        {0x0225, Words({0, 255}), typeid(TDefRowHeightRecord)},
        {0x0014, Concat({Words({3}), {0, '&', 'C', 'x'}}), typeid(TPageHeaderRecord)},
        {0x0015, {}, typeid(TPageFooterRecord)},
        {0x002B, Words({1}), typeid(TPrintGridLinesRecord)},
        {0x0083, Words({1}), typeid(TPrintCenteredRecord)},
        {0x0084, Words({0}), typeid(TPrintCenteredRecord)},
        {0x0026, DoubleBytes(0.75), typeid(TMarginRecord)},
        {0x0029, DoubleBytes(1.0), typeid(TMarginRecord)},
        {0x00A1, SetupData(0x0040), typeid(TSetupRecord)},
        {0x004D, Concat({Words({1}), Filler(30)}), typeid(TPlsRecord)},
        {0x0081, Words({0x04C1}), typeid(TWsBoolRecord)},
        {0x0022, Words({1}), typeid(T1904Record)},
        {0x000F, Words({1}), typeid(TRefModeRecord)},
        {0x000E, Words({1}), typeid(TPrecisionRecord)},
        {0x00DA, Words({0}), typeid(TBookBoolRecord)},
        {0x009D, Words({3}), typeid(TAutoFilterInfoRecord)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Id);
        auto Records = ReadFrames(Frame(C.Id, C.Data));
        ASSERT_EQ(Records.size(), 1u);
        EXPECT_EQ(ClassOf(Records[0]), C.Class);
        EXPECT_EQ(SavedBytes(*Records[0]), Frame(C.Id, C.Data));
        EXPECT_EQ(ClassOf(Records[0]->DoCopyTo()), C.Class);
    }
}

TEST(SettingRecords, RowRecordsKeepTheirOptionsAndFormats) {
    auto R = ReadAs<TRowRecord>(Frame(0x0208, Words({7, 1, 5, 300, 0x1234, 0, 0x0140, 0x000F})));
    EXPECT_EQ(R->GetRow(), 7);
    EXPECT_EQ(R->MinCol(), 1);
    EXPECT_EQ(R->MaxCol(), 5);
    EXPECT_EQ(R->Height(), 300);
    EXPECT_EQ(R->ReadWord(8), 0);   // cleared whenever a ROW record is read
    EXPECT_FALSE(R->IsAutoHeight());
    EXPECT_FALSE(R->IsFormatted());
    EXPECT_EQ(R->XF(), 15);
    EXPECT_TRUE(R->IsModified());

    // Without the formatted bit the XF reads 15 whatever is stored.
    auto Unformatted = ReadAs<TRowRecord>(Frame(0x0208, Words({0, 0, 0, 255, 0, 0, 0x0100, 0x0042})));
    EXPECT_EQ(Unformatted->XF(), 15);
    EXPECT_FALSE(Unformatted->IsModified());
    Unformatted->SetXF(0x0042);
    EXPECT_EQ(Unformatted->XF(), 0x42);
    EXPECT_TRUE(Unformatted->IsFormatted());

    auto S = TRowRecord::CreateStandard(12);
    EXPECT_EQ(SavedBytes(*S), Frame(0x0208, Words({12, 0, 0, 255, 0, 0, 0x0100, 15})));
    EXPECT_FALSE(S->IsModified());
    S->Hide(true);
    S->SetRowOutlineLevel(9);   // the low three bits
    EXPECT_TRUE(S->IsHidden());
    EXPECT_EQ(S->RowOutlineLevel(), 1);
    S->ManualHeight();
    EXPECT_FALSE(S->IsAutoHeight());
    S->AutoHeight();
    S->Hide(false);
    EXPECT_EQ(S->Options(), 0x0101);

    // A range save limits the columns in the written bytes only.
    S->SetMinCol(0);
    S->SetMaxCol(40);
    const Bytes B = Written([&](TOle2File& F) { S->SaveRangeToStream(F, 3, 9); }, 20);
    EXPECT_EQ(GetWord(B.data(), 4 + 2), 3);
    EXPECT_EQ(GetWord(B.data(), 4 + 4), 10);
    EXPECT_EQ(S->MinCol(), 0);
    EXPECT_EQ(S->MaxCol(), 40);

    EXPECT_EQ(MessageOf([] { ReadFrames(Frame(0x0208, Bytes(14, 0))); }), Msg(ErrRecordIdInvalid, {0x208}));
}

TEST(SettingRecords, WindowsZoomAndDefaultSizes) {
    auto W1 = ReadAs<TWindow1Record>(Frame(0x003D, Words({0, 0, 0, 0, 0x38, 2, 3, 1, 600})));
    EXPECT_EQ(W1->ActiveSheet(), 2);
    EXPECT_EQ(W1->FirstSheetVisible(), 3);
    W1->SetActiveSheet(4);
    EXPECT_EQ(W1->FirstSheetVisible(), 0);
    EXPECT_EQ(W1->ReadWord(14), 1);
    // A window of width and height 0 is written 1 by 1.
    EXPECT_EQ(SavedBytes(*W1), Frame(0x003D, Words({0, 0, 1, 1, 0x38, 4, 0, 1, 600})));

    auto W2 = ReadAs<TWindow2Record>(Frame(0x023E, Words({0x06B6, 0, 0, 64, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(W2->ShowGridLines());
    EXPECT_TRUE(W2->ShowGridHeaders());
    EXPECT_FALSE(W2->IsFrozen());
    EXPECT_TRUE(W2->Selected());
    auto Copy = W2->DoCopyTo();
    EXPECT_FALSE(static_cast<TWindow2Record&>(*Copy).Selected());
    EXPECT_EQ(static_cast<TWindow2Record&>(*Copy).Options(), 0x00B6);
    W2->SetShowGridLines(false);
    W2->SetIsFrozen(true);
    W2->SetIsFrozenButNoSplit(true);
    EXPECT_EQ(W2->Options(), 0x07BC);
    for (const auto& [Set, Stored] : {std::pair{5, 10}, std::pair{1000, 400}, std::pair{150, 150}}) {
        W2->SetSheetZoom(Set);
        EXPECT_EQ(W2->SheetZoom(), Stored);
    }
    // A chart sheet's WINDOW2 of 10 bytes has no zoom field.
    auto Chart = ReadAs<TWindow2Record>(Frame(0x023E, Words({0x06B6, 0, 0, 0, 0})));
    EXPECT_EQ(MessageOf([&] { Chart->SheetZoom(); }), Msg(ErrRecordIdInvalid, {0x23E}));

    for (const auto& [Num, Den, Zoom] : {std::tuple{3, 4, 75}, std::tuple{1, 8, 12}, std::tuple{5, 0, 100}, std::tuple{3, 8, 38}})
        EXPECT_EQ(ReadAs<TSCLRecord>(Frame(0x00A0, Words({Word(Num), Word(Den)})))->Zoom(), Zoom);
    EXPECT_EQ(SavedBytes(*TSCLRecord::CreateFromData(5)), Frame(0x00A0, Words({10, 100})));
    EXPECT_EQ(SavedBytes(*TSCLRecord::CreateFromData(125)), Frame(0x00A0, Words({125, 100})));

    auto Def = ReadAs<TDefColWidthRecord>(Frame(0x0055, Words({300})));
    EXPECT_EQ(Def->Width(), 300);
    EXPECT_EQ(SavedBytes(*Def), Frame(0x0055, Words({255})));
    EXPECT_EQ(Def->Width(), 255);
    EXPECT_EQ(ReadAs<TStandardWidthRecord>(Frame(0x0099, Words({2340})))->Width(), 2340);
    EXPECT_EQ(ReadAs<TDefRowHeightRecord>(Frame(0x0225, Words({0, 315})))->Height(), 315);
    EXPECT_EQ(ReadAs<TDimensionsRecord>(Frame(0x0200, Concat({Words({2, 0, 9, 0}), Words({1, 4, 0})})))->Dim().LastRow, 9u);
}

TEST(SettingRecords, HeaderFooterTextsReplaceTheData) {
    auto H = ReadAs<TPageHeaderRecord>(Frame(0x0014, Concat({Words({3}), {0, '&', 'C', 'x'}})));
    EXPECT_EQ(H->Text(), u"&Cx");
    H->SetText(u"&L\u0416");
    EXPECT_EQ(H->DataSize(), 9);
    EXPECT_EQ(SavedBytes(*H), Frame(0x0014, Concat({Words({3}), {1}, Words({'&', 'L', 0x0416})})));
    EXPECT_EQ(ReadAs<TPageFooterRecord>(Frame(0x0015, {}))->Text(), u"");
    EXPECT_EQ(MessageOf([&] { H->SetText(String(5000, u'\u0416')); }), Msg(ErrInvalidStringRecord));
    EXPECT_EQ(H->Text(), u"&L\u0416");
}

TEST(SettingRecords, PageSetupRecords) {
    auto Valid = ReadAs<TSetupRecord>(Frame(0x00A1, SetupData(0x0040)));
    EXPECT_EQ(Valid->PrintPaperSize(), 9);
    EXPECT_EQ(Valid->Scale(), 85);
    EXPECT_EQ(Valid->PrintXResolution(), 600);
    EXPECT_EQ(Valid->PrintYResolution(), 300);
    EXPECT_EQ(Valid->PrintCopies(), 4);
    EXPECT_EQ(Valid->FitWidth(), 2);
    EXPECT_EQ(Valid->FitHeight(), 3);
    EXPECT_EQ(Valid->HeaderMargin(), 0.5);
    EXPECT_EQ(Valid->FooterMargin(), 0.25);
    EXPECT_EQ(Valid->Value().PageStart, 1);

    // Without printer data: scale 100, copies 1, paper 0; writing the scale makes it valid.
    auto NoPrinter = ReadAs<TSetupRecord>(Frame(0x00A1, SetupData(0x0044)));
    EXPECT_EQ(NoPrinter->Scale(), 100);
    EXPECT_EQ(NoPrinter->PrintCopies(), 1);
    EXPECT_EQ(NoPrinter->PrintPaperSize(), 0);
    EXPECT_EQ(NoPrinter->PrintXResolution(), 100);
    NoPrinter->SetScale(70);
    EXPECT_EQ(NoPrinter->Scale(), 70);
    EXPECT_EQ(NoPrinter->PrintOptions(), 0x0040);
    EXPECT_EQ(NoPrinter->PrintCopies(), 4);
    NoPrinter->SetPrintOptions(0x0123);
    EXPECT_EQ(NoPrinter->PrintOptions(), 0x0023);

    TSetupRec V = Valid->Value();
    V.Copies = 2;
    Valid->SetValue(V);
    EXPECT_EQ(Valid->PrintCopies(), 2);
    auto Short = ReadAs<TSetupRecord>(Frame(0x00A1, Bytes(20, 0)));
    EXPECT_EQ(MessageOf([&] { Short->SetValue(V); }), "Error in Setup Record");
    EXPECT_EQ(MessageOf([&] { Short->PrintCopies(); }), Msg(ErrRecordIdInvalid, {0xA1}));

    auto Left = ReadAs<TMarginRecord>(Frame(0x0026, DoubleBytes(0.75)));
    EXPECT_EQ(Left->Value(), 0.75);
    Left->SetValue(1.25);
    EXPECT_EQ(SavedBytes(*Left), Frame(0x0026, DoubleBytes(1.25)));
    auto Odd = ReadAs<TMarginRecord>(Frame(0x0027, Bytes(10, 0)));
    EXPECT_EQ(MessageOf([&] { Odd->SetValue(1); }), "Error in Margin Record");

    auto Grid = ReadAs<TPrintGridLinesRecord>(Frame(0x002B, Words({1})));
    EXPECT_TRUE(Grid->Value());
    Grid->SetValue(false);
    EXPECT_EQ(SavedBytes(*Grid), Frame(0x002B, Words({0})));
    EXPECT_TRUE(ReadAs<TPrintCenteredRecord>(Frame(0x0084, Words({1})))->Centered());

    auto Ws = ReadAs<TWsBoolRecord>(Frame(0x0081, Words({0x04C1})));
    EXPECT_FALSE(Ws->FitToPage());
    EXPECT_TRUE(Ws->OutlineSummaryRowsBelowDetail());
    EXPECT_TRUE(Ws->OutlineSummaryColsRightOfDetail());
    EXPECT_FALSE(Ws->OutlineAutomaticStyles());
    Ws->SetFitToPage(false);   // already clear: the rest of the byte stays
    EXPECT_EQ(Ws->Value(), 0x04C1);
    Ws->SetFitToPage(true);
    Ws->SetOutlineAutomaticStyles(true);
    EXPECT_EQ(Ws->Value(), 0x05E1);
}

TEST(SettingRecords, PrinterDataResizesAndContinuesWhenLong) {
    auto P = ReadAs<TPlsRecord>(Frame(0x004D, Concat({Words({1}), Filler(8)})));
    TPrinterDriverSettings S = P->PrinterData();
    EXPECT_EQ(S.OperatingEnviroment, 1);
    EXPECT_EQ(S.Data, Filler(8));
    S.Data = Filler(100, 5);
    P->SetPrinterData(S);
    EXPECT_EQ(P->DataSize(), 102);
    EXPECT_EQ(SavedBytes(*P), Frame(0x004D, Concat({Words({1}), Filler(100, 5)})));

    // Driver data longer than a record: CONTINUE pieces, read back whole.
    S.Data = Filler(20000, 9);
    auto Long = TPlsRecord::CreateFromData(S);
    ASSERT_NE(Long->Continue, nullptr);
    EXPECT_EQ(Long->DataSize(), MaxRecordDataSize);
    auto Back = ReadAs<TPlsRecord>(SavedBytes(*Long));
    EXPECT_EQ(Back->PrinterData().Data, S.Data);
}

TEST(SettingRecords, WorkbookOptions) {
    EXPECT_TRUE(ReadAs<T1904Record>(Frame(0x0022, Words({1})))->Is1904());
    EXPECT_FALSE(ReadAs<T1904Record>(Frame(0x0022, Words({2})))->Is1904());
    EXPECT_FALSE(ReadAs<TRefModeRecord>(Frame(0x000F, Words({1})))->IsR1C1());
    EXPECT_TRUE(ReadAs<TRefModeRecord>(Frame(0x000F, Words({0})))->IsR1C1());
    EXPECT_TRUE(ReadAs<TPrecisionRecord>(Frame(0x000E, Words({0})))->PrecisionAsDisplayed());
    EXPECT_TRUE(ReadAs<TBookBoolRecord>(Frame(0x00DA, Words({0})))->SaveExternalLinkValues());
    auto R = ReadAs<TRefModeRecord>(Frame(0x000F, Words({1})));
    R->SetIsR1C1(true);
    EXPECT_EQ(SavedBytes(*R), Frame(0x000F, Words({0})));
    auto B = ReadAs<TBookBoolRecord>(Frame(0x00DA, Words({0})));
    B->SetSaveExternalLinkValues(false);
    EXPECT_EQ(SavedBytes(*B), Frame(0x00DA, Words({1})));
    auto A = ReadAs<TAutoFilterInfoRecord>(Frame(0x009D, Words({3})));
    A->SetDropDownCount(5);
    EXPECT_EQ(A->DropDownCount(), 5);
    EXPECT_EQ(MessageOf([] { ReadAs<T1904Record>(Frame(0x0022, {}))->Is1904(); }), Msg(ErrRecordIdInvalid, {0x22}));
}
