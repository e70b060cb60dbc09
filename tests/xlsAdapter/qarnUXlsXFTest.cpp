// Cell formats: XF, FONT and FORMAT records read and written back, their conversion to and from
// TVeskFormat and TVeskFont, finding or adding equal ones, built-in format texts and the palette.
#include <gtest/gtest.h>

#include "tests/xlsAdapter/RecordClassTestKit.h"
#include "xlsAdapter/qarnUXlsPalette.h"
#include "xlsAdapter/qarnUXlsXF.h"

using namespace xlstest;

namespace {

// A FONT record as Excel writes Arial 10: height 200, no flags, automatic colour, weight 400.
Bytes ArialData() { return Concat({Words({200, 0, 0x7FFF, 400, 0}), {0, 0, 0, 0}, {5, 0, 'A', 'r', 'i', 'a', 'l'}}); }

// An XF of a cell: font 5, format 164, locked, parent 0, centred and wrapped, bottom aligned,
// rotation 45, indent 2, thin left and medium bottom borders, solid fill.
Bytes CellXFData() {
    Bytes B = Words({5, 164, 0x0001});
    B.push_back(0x02 | 0x08 | 0x20);
    B.push_back(45);
    const Bytes Rest = Words({0x0002 | 0xFC00, 0x2001, (10 + 7) | ((12 + 7) << 7) | (2 << 14)});
    B.insert(B.end(), Rest.begin(), Rest.end());
    PutCardinal(B, (3 + 7) | ((4 + 7) << 7) | ((5 + 7) << 14) | (0u << 21) | (1u << 26));
    PutWord(B, (20 + 7) | ((30 + 7) << 7));
    return B;
}

struct TFormats {
    TFontRecordList Fonts;
    TFormatRecordList Formats;
    TXFRecordList XFs;
    TFormats() {
        for (int I = 0; I < 5; ++I) Fonts.Add(ReadAs<TFontRecord>(Frame(0x0031, ArialData())));
        Fonts.Items(4)->WriteByte(6, 0xBC);   // position 4 (font index 5) bold
        Fonts.Items(4)->WriteByte(7, 0x02);
        Formats.Add(TFormatRecord::CreateFromData(u"0.000", 164));
    }
};

TVeskFormat SampleFormat() {
    TVeskFormat F;
    F.Font.Name = u"Times New Roman";
    F.Font.Size20 = 240;
    F.Font.ColorIndex = 3;
    F.Font.Style = {flsItalic, flsBold};
    F.Font.Underline = fu_Double;
    F.Format = u"0.00";
    F.Borders.Left = {fbs_Thin, 9};
    F.Borders.Right = {fbs_Dashed, 10};
    F.Borders.Top = {fbs_Double, 11};
    F.Borders.Bottom = {fbs_Thick, 12};
    F.Borders.Diagonal = {fbs_Hair, 13};
    F.Borders.DiagonalStyle = fdb_Both;
    F.FillPattern = {2, 14, 15};
    F.HAlignment = fha_right;
    F.VAlignment = fva_center;
    F.Locked = true;
    F.Hidden = true;
    F.WrapText = true;
    F.ShrinkToFit = true;
    F.Rotation = 90;
    F.Indent = 3;
    return F;
}

void ExpectSameFormat(const TVeskFormat& A, const TVeskFormat& B) {
    EXPECT_EQ(A.Font.Name, B.Font.Name);
    EXPECT_EQ(A.Font.Size20, B.Font.Size20);
    EXPECT_EQ(A.Font.ColorIndex, B.Font.ColorIndex);
    EXPECT_TRUE(A.Font.Style == B.Font.Style);
    EXPECT_EQ(A.Font.Underline, B.Font.Underline);
    EXPECT_EQ(A.Format, B.Format);
    for (const auto& [X, Y] : {std::pair{A.Borders.Left, B.Borders.Left}, std::pair{A.Borders.Right, B.Borders.Right},
                               std::pair{A.Borders.Top, B.Borders.Top}, std::pair{A.Borders.Bottom, B.Borders.Bottom},
                               std::pair{A.Borders.Diagonal, B.Borders.Diagonal}}) {
        EXPECT_EQ(X.Style, Y.Style);
        EXPECT_EQ(X.ColorIndex, Y.ColorIndex);
    }
    EXPECT_EQ(A.Borders.DiagonalStyle, B.Borders.DiagonalStyle);
    EXPECT_EQ(A.FillPattern.Pattern, B.FillPattern.Pattern);
    EXPECT_EQ(A.FillPattern.FgColorIndex, B.FillPattern.FgColorIndex);
    EXPECT_EQ(A.FillPattern.BgColorIndex, B.FillPattern.BgColorIndex);
    EXPECT_EQ(A.HAlignment, B.HAlignment);
    EXPECT_EQ(A.VAlignment, B.VAlignment);
    EXPECT_EQ(A.Locked, B.Locked);
    EXPECT_EQ(A.Hidden, B.Hidden);
    EXPECT_EQ(A.WrapText, B.WrapText);
    EXPECT_EQ(A.ShrinkToFit, B.ShrinkToFit);
    EXPECT_EQ(A.Rotation, B.Rotation);
    EXPECT_EQ(A.Indent, B.Indent);
}

}  // namespace

TEST(CellFormats, RecordsAreReadForTheirIdsAndWrittenBackUnchanged) {
    const std::pair<Bytes, const std::type_info&> Cases[] = {
        {Frame(0x00E0, CellXFData()), typeid(TXFRecord)},
        {Frame(0x0031, ArialData()), typeid(TFontRecord)},
        {Frame(0x041E, Concat({Words({164}), Words({5}), {0, '0', '.', '0', '0', '0'}})), typeid(TFormatRecord)},
        {Frame(0x0293, Concat({Words({0x8000}), {3, 0xFF}})), typeid(TStyleRecord)},
        {Frame(0x0092, Concat({Words({56}), Filler(224)})), typeid(TPaletteRecord)},
    };
    for (const auto& [F, Class] : Cases) {
        auto Records = ReadFrames(F);
        ASSERT_EQ(Records.size(), 1u);
        EXPECT_EQ(ClassOf(Records[0]), Class);
        EXPECT_EQ(SavedBytes(*Records[0]), F);
    }
    for (const auto& [Id, Size] : {std::pair<Word, int>{0x00E0, 19}, std::pair<Word, int>{0x0031, 13},
                                   std::pair<Word, int>{0x041E, 1}, std::pair<Word, int>{0x0092, 1}})
        EXPECT_EQ(MessageOf([Id = Id, Size = Size] { ReadFrames(Frame(Id, Bytes(Size, 0))); }), Msg(ErrRecordIdInvalid, {int(Id)}));
}

TEST(CellFormats, AnXFReadsIntoTheInterfaceFormat) {
    TFormats L;
    auto XF = ReadAs<TXFRecord>(Frame(0x00E0, CellXFData()));
    EXPECT_EQ(XF->FontIndex(), 5);
    EXPECT_EQ(XF->GetActualFontIndex(L.Fonts), 4);
    const TVeskFormat F = XF->VeskFormat(L.Fonts, L.Formats);
    EXPECT_EQ(F.Font.Name, u"Arial");
    EXPECT_TRUE(F.Font.Style.Contains(flsBold));
    EXPECT_EQ(F.Font.ColorIndex, 0x7FFF - 7);
    EXPECT_EQ(F.Format, u"0.000");
    EXPECT_TRUE(F.Locked);
    EXPECT_FALSE(F.Hidden);
    EXPECT_EQ(F.Parent, 0);
    EXPECT_EQ(F.HAlignment, fha_center);
    EXPECT_TRUE(F.WrapText);
    EXPECT_EQ(F.VAlignment, fva_bottom);
    EXPECT_EQ(F.Rotation, 45);
    EXPECT_EQ(F.Indent, 2);
    EXPECT_EQ(F.Borders.Left.Style, fbs_Thin);
    EXPECT_EQ(F.Borders.Bottom.Style, fbs_Medium);
    EXPECT_EQ(F.Borders.Left.ColorIndex, 10);
    EXPECT_EQ(F.Borders.Right.ColorIndex, 12);
    EXPECT_EQ(F.Borders.DiagonalStyle, fdb_DiagUp);
    EXPECT_EQ(F.Borders.Top.ColorIndex, 3);
    EXPECT_EQ(F.Borders.Bottom.ColorIndex, 4);
    EXPECT_EQ(F.Borders.Diagonal.ColorIndex, 5);
    EXPECT_EQ(F.FillPattern.Pattern, 2);
    EXPECT_EQ(F.FillPattern.FgColorIndex, 20);
    EXPECT_EQ(F.FillPattern.BgColorIndex, 30);

    // Border colours 7 and below read as 1; fill colours read as stored less 7 (64 gives 57).
    Bytes Plain(20, 0);
    SetWord(Plain.data(), 18, 64 | (65 << 7));
    SetWord(Plain.data(), 12, 3);
    const TVeskFormat P = ReadAs<TXFRecord>(Frame(0x00E0, Plain))->VeskFormat(L.Fonts, L.Formats);
    EXPECT_EQ(P.Borders.Left.ColorIndex, 1);
    EXPECT_EQ(P.FillPattern.FgColorIndex, 57);
    EXPECT_EQ(P.FillPattern.BgColorIndex, 58);
    EXPECT_EQ(P.FillPattern.Pattern, 1);
    EXPECT_EQ(P.Format, u"");   // format 0: General
}

TEST(CellFormats, InterfaceFormatsConvertToXFsAndBack) {
    TFormats L;
    const TVeskFormat F = SampleFormat();
    auto XF = TXFRecord::CreateFromFormat(F, L.Fonts, L.Formats);
    EXPECT_EQ(L.Fonts.Count(), 6);                         // the font was added ...
    EXPECT_EQ(XF->FontIndex(), 6);                         // ... at position 5, index 6
    EXPECT_EQ(XF->FormatIndex(), 2);                       // "0.00" is built-in format 2
    EXPECT_EQ(XF->ReadWord(4), 0x0003);         // locked, hidden, parent 0, no style
    EXPECT_EQ(XF->ReadWord(8) & 0xFC00, 0xFC00);   // every used-attribute flag
    ExpectSameFormat(XF->VeskFormat(L.Fonts, L.Formats), F);

    // Equal formats give equal XFs; any change, even the indent alone, a different one.
    L.XFs.Add(std::move(XF));
    int Index = -2;
    EXPECT_TRUE(L.XFs.FindFormat(*TXFRecord::CreateFromFormat(F, L.Fonts, L.Formats), Index));
    EXPECT_EQ(Index, 0);
    EXPECT_EQ(L.Fonts.Count(), 6);
    TVeskFormat G = F;
    G.Indent = 4;
    EXPECT_FALSE(L.XFs.FindFormat(*TXFRecord::CreateFromFormat(G, L.Fonts, L.Formats), Index));
    EXPECT_EQ(Index, -1);

    // Border colours are kept within the palette: 0 is written 8, 100 as 64.
    TVeskFormat Edge = F;
    Edge.Borders.Left.ColorIndex = -7;
    Edge.Borders.Right.ColorIndex = 100;
    auto E = TXFRecord::CreateFromFormat(Edge, L.Fonts, L.Formats);
    EXPECT_EQ(E->ReadWord(12) & 0x7F, 8);
    EXPECT_EQ((E->ReadWord(12) >> 7) & 0x7F, 64);

    // A default interface format has pattern 0, which the file cannot store: written as no fill.
    const TVeskFormat Default;
    auto D = TXFRecord::CreateFromFormat(Default, L.Fonts, L.Formats);
    EXPECT_EQ(D->CellPattern(), 0);
    EXPECT_EQ(D->VeskFormat(L.Fonts, L.Formats).FillPattern.Pattern, 1);
}

TEST(CellFormats, FontsConvertAndAreFoundByTheirBytes) {
    TVeskFont Font;
    Font.Name = u"Courier";
    Font.Size20 = 180;
    Font.ColorIndex = 5;
    Font.Style = {flsStrikeOut, flsSubscript, flsSuperscript};
    Font.Underline = fu_SingleAccounting;
    Font.Family = 3;
    Font.CharSet = 161;
    auto R = TFontRecord::CreateFromVeskFont(Font);
    // Subscript wins over superscript; the name is written 16-bit.
    EXPECT_EQ(SavedBytes(*R), Frame(0x0031, Concat({Words({180, 0x0008, 12, 400, 2}), {0x21, 3, 161, 0},
                                                    {7, 1}, Words({'C', 'o', 'u', 'r', 'i', 'e', 'r'})})));
    const TVeskFont Back = R->VeskFont();
    EXPECT_EQ(Back.Name, u"Courier");
    EXPECT_EQ(Back.ColorIndex, 5);
    EXPECT_TRUE(Back.Style == (SetOfTVeskFontStyle{flsStrikeOut, flsSubscript}));
    EXPECT_EQ(Back.Underline, fu_SingleAccounting);
    EXPECT_EQ(R->ColorIndex(), 4);   // stored index less 8
    EXPECT_EQ(R->Height(), 180);

    // A weight other than 700 is not bold; unknown underline values read as none.
    auto Heavy = ReadAs<TFontRecord>(Frame(0x0031, Concat({Words({200, 0, 8, 800, 1}), {0x05, 0, 0, 0}, {1, 0, 'x'}})));
    EXPECT_FALSE(Heavy->VeskFont().Style.Contains(flsBold));
    EXPECT_TRUE(Heavy->Style().Contains(flsSuperscript));
    EXPECT_EQ(Heavy->Underline(), fu_None);

    // Font indexes skip 4: the fifth font added gets index 5.
    TFontRecordList Fonts;
    for (int I = 0; I < 5; ++I) {
        Font.Size20 = static_cast<Word>(100 + 20 * I);
        EXPECT_EQ(Fonts.AddFont(Font), I < 4 ? I : 5);
    }
    Font.Size20 = 100;
    EXPECT_EQ(Fonts.AddFont(Font), 0);
    EXPECT_EQ(Fonts.Count(), 5);
    EXPECT_EQ(Fonts.PositionOfIndex(5), 4);
    EXPECT_EQ(Fonts.PositionOfIndex(4), 3);
    EXPECT_EQ(Fonts.PositionOfIndex(6), -1);

    Font.Name = String(256, u'n');
    EXPECT_EQ(MessageOf([&] { Fonts.AddFont(Font); }), Msg(ErrInvalidStringRecord));
    EXPECT_EQ(Fonts.Count(), 5);
}

TEST(CellFormats, FontIndexesOutsideTheListReadAsTheFirstFont) {
    TFormats L;
    Bytes Data = CellXFData();
    SetWord(Data.data(), 0, 40);
    auto XF = ReadAs<TXFRecord>(Frame(0x00E0, Data));
    EXPECT_EQ(XF->GetActualFontIndex(L.Fonts), 0);
    EXPECT_EQ(XF->VeskFormat(L.Fonts, L.Formats).Font.Name, u"Arial");
    // A workbook without fonts: the format reads with an empty font instead of failing.
    TFontRecordList NoFonts;
    EXPECT_EQ(XF->GetActualFontIndex(NoFonts), -1);
    EXPECT_EQ(XF->VeskFormat(NoFonts, L.Formats).Font.Name, u"");
}

TEST(CellFormats, NumberFormatsAreFoundOrAdded) {
    TFormatRecordList Formats;
    EXPECT_EQ(Formats.AddFormat(u"0.00"), 2);
    EXPECT_EQ(Formats.AddFormat(u"@"), 49);
    EXPECT_EQ(Formats.AddFormat(u""), 0);
    EXPECT_EQ(Formats.AddFormat(u"0.000"), 164);
    EXPECT_EQ(Formats.AddFormat(u"0.0000"), 165);
    EXPECT_EQ(Formats.AddFormat(u"0.000"), 164);
    EXPECT_EQ(Formats.Count(), 2);
    Formats.Add(TFormatRecord::CreateFromData(u"[Red]0", 300));
    EXPECT_FALSE(Formats.Sorted());
    EXPECT_EQ(Formats.AddFormat(u"#,##0.0"), 301);
    EXPECT_EQ(Formats.GetFormat(165), u"0.0000");
    EXPECT_EQ(Formats.GetFormat(3), u"#,##0");
    EXPECT_EQ(Formats.GetFormat(5), u"");
    EXPECT_EQ(Formats.GetFormat(200), u"");
    int Index = -1;
    EXPECT_FALSE(Formats.Find(200, Index));
    EXPECT_EQ(Index, 2);
    EXPECT_TRUE(Formats.Sorted());

    // Ids are 16-bit: after 65535 no format is added.
    Formats.Add(TFormatRecord::CreateFromData(u"last", 0xFFFF));
    EXPECT_EQ(MessageOf([&] { Formats.AddFormat(u"one more"); }), Msg(ErrTooManyEntries, {65536, 65535}));
}

TEST(CellFormats, BuiltInDateFormatsFollowTheLocale) {
    TFormatSettings& S = DefaultFormatSettings();
    const TFormatSettings Saved = S;
    struct TCase {
        const char16_t* ShortDate;
        char16_t DateSep, TimeSep;
        const char16_t* Id14;
        const char16_t* Id22;
    };
    const TCase Cases[] = {
        {u"dd/MM/yyyy", u'/', u':', u"dd/mm/YYYY", u"dd/mm/YYYY hh:mm"},
        {u"M/d/yyyy", u'/', u':', u"mm/dd/YYYY", u"mm/dd/YYYY hh:mm"},
        {u"yyyy-MM-dd", u'-', u'.', u"YYYY-mm-dd", u"YYYY-mm-dd hh.mm"},
        {u"ggee", u'/', u':', u"mm/dd/YYYY", u"mm/dd/YYYY hh:mm"},
    };
    for (const TCase& C : Cases) {
        S.ShortDateFormat = C.ShortDate;
        S.DateSeparator = C.DateSep;
        S.TimeSeparator = C.TimeSep;
        EXPECT_EQ(BuiltInFormatText(14), C.Id14);
        EXPECT_EQ(BuiltInFormatText(22), C.Id22);
    }
    S = Saved;
    EXPECT_EQ(BuiltInFormatText(13), u"# ?\?/??");
    EXPECT_EQ(BuiltInFormatText(47), u"mm:ss,0");
    EXPECT_EQ(BuiltInFormatText(50), u"");
}

TEST(CellFormats, UsedColorsCoverBordersFillsAndFonts) {
    TFormats L;
    L.XFs.Add(ReadAs<TXFRecord>(Frame(0x00E0, CellXFData())));
    const BooleanArray Used = L.XFs.GetUsedColors(57, L.Fonts);
    ASSERT_EQ(Used.size(), 57u);
    std::vector<int> Marked;
    for (int I = 0; I < 57; ++I)
        if (Used[I]) Marked.push_back(I);
    // Left border 10 and bottom border 4 (styled), fill 20 (solid: no background); the fonts'
    // automatic colour lies outside the palette. Right, top and diagonal have no style.
    EXPECT_EQ(Marked, (std::vector<int>{4, 10, 20}));
}

TEST(CellFormats, ThePaletteHoldsFiftySixColours) {
    auto P = TPaletteRecord::CreateStandard();
    EXPECT_EQ(P->Count(), 56);
    EXPECT_EQ(P->DataSize(), 226);
    EXPECT_EQ(P->GetColor(2), 0x0000FFu);    // red, host layout 0x00BBGGRR
    EXPECT_EQ(P->GetColor(22), 0xCC6600u);   // #0066CC
    EXPECT_EQ(StandardPaletteColor(55), 0x333333u);
    EXPECT_EQ(MessageOf([&] { P->GetColor(56); }), Msg(ErrPropertyIndexRange, {56, u"Palette Color Index", 0, 55}));
    EXPECT_EQ(MessageOf([&] { P->SetColor(-1, 0); }), Msg(ErrTooManyEntries, {-1, 55}));
    EXPECT_EQ(MessageOf([] { StandardPaletteColor(56); }), Msg(ErrPropertyIndexRange, {56, u"Palette index", 0, 55}));
    P->SetColor(0, 0x1F123456);
    EXPECT_EQ(P->GetColor(0), 0x123456u);
    EXPECT_EQ(GetCardinal(SavedBytes(*P).data(), 6), 0x123456u);
    // A count larger than the data is held to what the data carries.
    auto Short = ReadAs<TPaletteRecord>(Frame(0x0092, Concat({Words({56}), Filler(8)})));
    EXPECT_EQ(Short->Count(), 2);
    EXPECT_EQ(MessageOf([&] { Short->GetColor(2); }), Msg(ErrPropertyIndexRange, {2, u"Palette Color Index", 0, 1}));
}
