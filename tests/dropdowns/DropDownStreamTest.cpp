// The dropdowns in component records: published properties written and read back into a new
// dropdown of the same class, and damaged or foreign records refused without touching it.
#include "dropdowns/KivDropDownStream.h"
#include <functional>
#include <memory>
#include "dropdowns/KivTrackBarDropDown.h"
#include "host/rtl/ComponentStream.h"
#include "tests/dropdowns/DropDownTestUtil.h"

using namespace DropDownTests;

namespace {

std::vector<uint8_t> Bytes(TMemoryStream& S) {
    const auto* P = static_cast<const uint8_t*>(S.Memory());
    return std::vector<uint8_t>(P, P + S.Size());
}

// Writes D, reads the bytes into E, and gives the bytes E writes in turn.
template <class T>
std::vector<uint8_t> RoundTrip(T* D, T* E) {
    TMemoryStream S;
    WriteDropDownComponent(S, D);
    S.SetPosition(0);
    ReadDropDownComponent(S, E);
    EXPECT_EQ(S.Position(), S.Size()) << "the whole record is read";
    TMemoryStream Again;
    WriteDropDownComponent(Again, E);
    EXPECT_EQ(Bytes(S), Bytes(Again)) << "the copy writes the same record";
    return Bytes(S);
}

// A glyph whose every pixel differs from its neighbours, so a pixel out of place shows.
std::unique_ptr<TBitmap> PatternGlyph(int W, int H) {
    auto G = std::make_unique<TBitmap>(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) G->Canvas()->SetPixels(X, Y, TColor(RGB(X * 20, Y * 25, 200 - X - Y)));
    return G;
}

void ExpectSamePixels(TBitmap* Want, TBitmap* Got) {
    ASSERT_EQ(Got->Width(), Want->Width());
    ASSERT_EQ(Got->Height(), Want->Height());
    for (int Y = 0; Y < Want->Height(); ++Y)
        for (int X = 0; X < Want->Width(); ++X)
            ASSERT_EQ(Got->Canvas()->Pixels(X, Y), Want->Canvas()->Pixels(X, Y)) << X << "," << Y;
}

TStreamRecord RecordOf(TKivCustomDropDown* D) {
    TMemoryStream S;
    WriteDropDownComponent(S, D);
    S.SetPosition(0);
    return TComponentStreamReader(S).ReadRecord();
}

// The glyph's form data as the record holds it.
std::vector<uint8_t> GlyphData(TBitmap* Glyph) {
    TMemoryStream S;
    Glyph->WriteData(S);
    return Bytes(S);
}

void PutLE32(std::vector<uint8_t>& B, size_t At, uint32_t V) {
    for (int I = 0; I < 4; ++I) B[At + size_t(I)] = uint8_t(V >> (8 * I));
}

}  // namespace

TEST_F(DropDownTest, PublishedPropertiesOfADropdownComeBackFromItsRecord) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    D->SetComponentStyle(tsWindows7);
    D->SetSelectionColorStyle(scCustom);
    D->SelectionColor = 0x123456;
    D->SetBounds(12, 34, 180, 24);
    D->SetEditType(etMoney);
    D->SetPrecision(2);
    D->SetPrefix(u"€ ");
    D->SetSuffix(u" EUR");
    D->Signed = true;
    D->SetEditorEnabled(false);
    D->SetLabelCaption(u"Preço");
    D->SetLabelPosition(lpTopLeft);
    D->SetLabelMargin(7);
    D->SetBorderColor(clRed);
    D->FocusBorderColor = 0x00AA00;
    D->DropPosition = dpUp;
    D->DropDownShadow = false;
    D->DropDownBorderWidth = 3;
    D->DropDownColor = 0xEEDDCC;
    D->DropDownGradient = gdVertical;
    D->SetDropDownButtonWidth(21);
    D->SetDropDownButtonHint(u"Abrir");
    D->DropDownHeader()->Caption = u"Cabeçalho";
    D->DropDownHeader()->Height = 30;
    D->DropDownFooter()->SetVisible(false);
    D->DropDownFooter()->SizeGrip = false;
    D->DropDownFooter()->Font()->SetStyle(TFontStyles{fsBold, fsItalic});
    D->ButtonAppearance()->SetColorHot(0x0102FE);
    D->Font()->SetName(u"Tahoma");
    D->Font()->SetHeight(-15);
    D->SetHint(u"Escolha");

    auto* E = Place<TProbeDropDown>(F, 200, 100);
    RoundTrip<TKivCustomDropDown>(D, E);
    EXPECT_EQ(E->GetComponentStyle(), tsWindows7);
    EXPECT_EQ(E->SelectionColorStyle(), scCustom);
    EXPECT_EQ(E->SelectionColor, TColor(0x123456));
    EXPECT_EQ(E->Left(), 12);
    EXPECT_EQ(E->Top(), 34);
    EXPECT_EQ(E->Width(), 180);
    EXPECT_EQ(E->EditType(), etMoney);
    EXPECT_EQ(E->Precision(), 2);
    EXPECT_EQ(E->Prefix(), u"€ ");
    EXPECT_EQ(E->Suffix(), u" EUR");
    EXPECT_TRUE(E->Signed);
    EXPECT_FALSE(E->EditorEnabled());
    EXPECT_EQ(E->LabelCaption(), u"Preço");
    EXPECT_EQ(E->LabelPosition(), lpTopLeft);
    EXPECT_EQ(E->LabelMargin(), 7);
    EXPECT_EQ(E->BorderColor(), clRed);
    EXPECT_EQ(E->FocusBorderColor, TColor(0x00AA00));
    EXPECT_EQ(E->DropPosition, dpUp);
    EXPECT_FALSE(E->DropDownShadow);
    EXPECT_EQ(E->DropDownBorderWidth, 3);
    EXPECT_EQ(E->DropDownColor, TColor(0xEEDDCC));
    EXPECT_EQ(E->DropDownColorTo, D->DropDownColorTo) << "the Windows 7 style's colour";
    EXPECT_EQ(E->DropDownGradient, gdVertical);
    EXPECT_EQ(E->DropDownButtonWidth(), 21);
    EXPECT_EQ(E->DropDownButtonHint(), u"Abrir");
    EXPECT_TRUE(E->Button()->ShowHint()) << "the streamed hint shows";
    EXPECT_EQ(E->DropDownHeader()->Caption, u"Cabeçalho");
    EXPECT_EQ(E->DropDownHeader()->Height, 30);
    EXPECT_EQ(E->DropDownHeader()->Color, D->DropDownHeader()->Color);
    EXPECT_FALSE(E->DropDownFooter()->Visible());
    EXPECT_FALSE(E->DropDownFooter()->SizeGrip);
    EXPECT_EQ(E->DropDownFooter()->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(E->ButtonAppearance()->ColorHot(), TColor(0x0102FE));
    EXPECT_EQ(E->Font()->Name(), u"Tahoma");
    EXPECT_EQ(E->Font()->Height(), -15);
    EXPECT_EQ(E->Hint(), u"Escolha");
}

TEST_F(DropDownTest, TrackBarAndMemoDropdownsStreamTheirOwnProperties) {
    TForm* F = ShownForm();
    auto* T = Place<TKivTrackBarDropDown>(F, 10, 10);
    T->SetMin(-5);
    T->SetMax(50);
    T->SetPosition(42);
    T->SetFrequency(5);
    T->SetPageSize(7);
    auto* T2 = Place<TKivTrackBarDropDown>(F, 10, 40);
    const std::vector<uint8_t> Record = RoundTrip<TKivCustomDropDown>(T, T2);
    EXPECT_EQ(std::string(Record.begin() + 4, Record.begin() + 5 + 20).substr(1, 20), "TKivTrackBarDropDown");
    EXPECT_EQ(T2->Min(), -5);
    EXPECT_EQ(T2->Max(), 50);
    EXPECT_EQ(T2->Position(), 42) << "the range is read before the position it bounds";
    EXPECT_EQ(T2->Frequency(), 5);
    EXPECT_EQ(T2->PageSize(), 7);

    auto* M = Place<TKivMemoDropDown>(F, 10, 70);
    TStringList Lines;
    Lines.Add(u"primeira linha");
    Lines.Add(u"");
    Lines.Add(u"terceira");
    M->SetMemoText(&Lines);
    M->SetMemoReadOnly(true);
    M->AutoDrop = true;
    auto* M2 = Place<TKivMemoDropDown>(F, 10, 100);
    RoundTrip<TKivCustomDropDown>(M, M2);
    ASSERT_EQ(M2->MemoText()->Count(), 3);
    EXPECT_EQ(M2->MemoText()->Strings(0), u"primeira linha");
    EXPECT_EQ(M2->MemoText()->Strings(2), u"terceira");
    EXPECT_TRUE(M2->MemoReadOnly());
    EXPECT_TRUE(M2->AutoDrop);
}

// Records that are not this dropdown's, or that carry a property or value it does not have, are
// refused before anything is applied.
TEST_F(DropDownTest, ForeignOrDamagedRecordsAreRefusedAndLeaveTheDropdownAlone) {
    TForm* F = ShownForm();
    auto* D = Place<TKivTrackBarDropDown>(F, 10, 10);
    D->SetPosition(3);
    struct TCase {
        const char* What;
        std::function<void(TComponentStreamWriter&)> Body;
        String ClassName;
    };
    const std::vector<TCase> Cases = {
        {"another class", [](TComponentStreamWriter& W) { W.WriteInteger(u"Position", 7); }, u"TKivMemoDropDown"},
        {"unknown property", [](TComponentStreamWriter& W) {
             W.WriteInteger(u"Position", 7);
             W.WriteString(u"Jump", u"x");
         }, u"TKivTrackBarDropDown"},
        {"string for an integer", [](TComponentStreamWriter& W) {
             W.WriteInteger(u"Position", 7);
             W.WriteString(u"Max", u"9");
         }, u"TKivTrackBarDropDown"},
        {"enumeration name outside its list", [](TComponentStreamWriter& W) {
             W.WriteInteger(u"Position", 7);
             W.WriteIdent(u"DropPosition", u"dpSideways");
         }, u"TKivTrackBarDropDown"},
        {"unknown colour name", [](TComponentStreamWriter& W) {
             W.WriteInteger(u"Position", 7);
             W.WriteIdent(u"BorderColor", u"clMauve");
         }, u"TKivTrackBarDropDown"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TMemoryStream S;
        TComponentStreamWriter W(S);
        W.BeginRecord(C.ClassName);
        C.Body(W);
        W.EndRecord();
        S.SetPosition(0);
        EXPECT_THROW(ReadDropDownComponent(S, D), Exception);
        EXPECT_EQ(D->Position(), 3) << "nothing of a refused record is applied";
    }
    TMemoryStream Cut;
    WriteDropDownComponent(Cut, D);
    Cut.SetSize(Cut.Size() / 2);
    Cut.SetPosition(0);
    EXPECT_THROW(ReadDropDownComponent(Cut, D), Exception) << "a record cut short";
    EXPECT_EQ(D->Position(), 3);
}

TEST_F(DropDownTest, DropButtonGlyphComesBackFromTheRecordPixelForPixel) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    auto Glyph = PatternGlyph(12, 9);
    D->SetDropDownButtonGlyph(Glyph.get());
    const TStreamRecord Record = RecordOf(D);
    const TStreamProperty* P = Record.Find(u"DropDownButtonGlyph.Data");
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->Value.Type, TStreamValueType::vaBinary);
    EXPECT_EQ(P->Value.Bytes, GlyphData(Glyph.get())) << "the bitmap's own form data";

    auto* E = Place<TProbeDropDown>(F, 10, 60);
    RoundTrip<TKivCustomDropDown>(D, E);
    ExpectSamePixels(Glyph.get(), E->DropDownButtonGlyph());

    auto* T = Place<TKivTrackBarDropDown>(F, 10, 110);
    auto* U = Place<TKivTrackBarDropDown>(F, 10, 160);
    T->SetDropDownButtonGlyph(Glyph.get());
    RoundTrip(T, U);
    ExpectSamePixels(Glyph.get(), U->DropDownButtonGlyph());
}

TEST_F(DropDownTest, AnEmptyDropButtonGlyphIsNotWritten) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    ASSERT_TRUE(D->DropDownButtonGlyph()->Empty());
    EXPECT_EQ(RecordOf(D).Find(u"DropDownButtonGlyph.Data"), nullptr);
    // A record without a glyph leaves the glyph a dropdown has.
    auto* E = Place<TProbeDropDown>(F, 10, 60);
    auto Glyph = PatternGlyph(5, 5);
    E->SetDropDownButtonGlyph(Glyph.get());
    TMemoryStream S;
    WriteDropDownComponent(S, D);
    S.SetPosition(0);
    ReadDropDownComponent(S, E);
    ExpectSamePixels(Glyph.get(), E->DropDownButtonGlyph());
}

TEST_F(DropDownTest, DamagedDropButtonGlyphIsRefusedAndLeavesTheDropdownAlone) {
    TForm* F = ShownForm();
    auto* D = Place<TProbeDropDown>(F, 10, 10);
    auto Glyph = PatternGlyph(6, 4);
    D->SetDropDownButtonGlyph(Glyph.get());
    const int Width = D->Width();
    const std::vector<uint8_t> Good = GlyphData(Glyph.get());
    // The form data: a 4-byte size, then the bitmap file (14-byte file header, then the info
    // header with the width at 4 and the height at 8).
    const size_t Info = 4 + 14;
    struct TCase {
        const char* What;
        std::function<void(std::vector<uint8_t>&)> Damage;
    };
    const std::vector<TCase> Cases = {
        {"size beyond the value", [](std::vector<uint8_t>& B) { PutLE32(B, 0, uint32_t(B.size())); }},
        {"size of 4 GB", [](std::vector<uint8_t>& B) { PutLE32(B, 0, 0xFFFFFFF0u); }},
        {"bytes after the bitmap", [](std::vector<uint8_t>& B) { B.insert(B.end(), {1, 2, 3}); }},
        {"shorter than its size field", [](std::vector<uint8_t>& B) { B.resize(2); }},
        {"not a bitmap", [](std::vector<uint8_t>& B) { B[4] = 'X'; }},
        {"bitmap cut short", [](std::vector<uint8_t>& B) {
             B.resize(B.size() - 10);
             PutLE32(B, 0, uint32_t(B.size() - 4));
         }},
        {"width beyond any image", [Info](std::vector<uint8_t>& B) { PutLE32(B, Info + 4, 0x7FFFFFFFu); }},
        {"height beyond any image", [Info](std::vector<uint8_t>& B) { PutLE32(B, Info + 8, 0x40000000u); }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        std::vector<uint8_t> Data = Good;
        C.Damage(Data);
        TMemoryStream S;
        TComponentStreamWriter W(S);
        W.BeginRecord(u"TKivCustomDropDown");
        W.WriteInteger(u"Width", Width + 40);   // applied before the glyph, were anything applied
        W.WriteBinary(u"DropDownButtonGlyph.Data", Data);
        W.WriteString(u"DropDownButtonHint", u"Abrir");
        W.EndRecord();
        S.SetPosition(0);
        EXPECT_THROW(ReadDropDownComponent(S, D), Exception);
        EXPECT_EQ(D->Width(), Width) << "nothing of a refused record is applied";
        EXPECT_EQ(D->DropDownButtonHint(), u"");
        ExpectSamePixels(Glyph.get(), D->DropDownButtonGlyph());
    }
    // A binary value claiming more bytes than any record may hold, and a glyph of the wrong kind.
    const std::vector<std::pair<const char*, std::function<void(TMemoryStream&)>>> Values = {
        {"binary value beyond the reader's bound", [](TMemoryStream& S) {
             std::vector<uint8_t> B;
             TComponentStreamWriter::EncodeShortString(B, u"DropDownButtonGlyph.Data");
             B.insert(B.end(), {uint8_t(TStreamValueType::vaBinary), 0xF0, 0xFF, 0xFF, 0xFF, 'B', 'M', 0, 0});
             S.WriteBuffer(B.data(), int64_t(B.size()));
         }},
        {"string for the glyph", [](TMemoryStream& S) {
             TComponentStreamWriter(S).WriteString(u"DropDownButtonGlyph.Data", u"BM");
         }},
    };
    for (const auto& [What, Put] : Values) {
        SCOPED_TRACE(What);
        TMemoryStream S;
        TComponentStreamWriter W(S);
        W.BeginRecord(u"TKivCustomDropDown");
        W.WriteInteger(u"Width", Width + 40);
        Put(S);
        W.EndRecord();
        S.SetPosition(0);
        EXPECT_THROW(ReadDropDownComponent(S, D), Exception);
        EXPECT_EQ(D->Width(), Width);
        ExpectSamePixels(Glyph.get(), D->DropDownButtonGlyph());
    }
}
