// The dropdowns in component records: published properties written and read back into a new
// dropdown of the same class, and damaged or foreign records refused without touching it.
#include "dropdowns/KivDropDownStream.h"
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
