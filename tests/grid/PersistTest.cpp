// Settings persistence: the column state line, column sizes and positions in an INI file and in
// the registry, the visual properties file and the print settings, each written and read back,
// and damaged settings refused without changing the grid.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "host/rtl/FileUtils.h"
#include "host/rtl/Registry.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/TempFolder.h"

using namespace GridTests;

namespace {
std::string ReadAll(const std::filesystem::path& P) {
    std::ifstream In(P, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

class Persist : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        FOldStore = TRegistry::StoreFileName();
        TRegistry::SetStoreFileName(Name("registry.store"));
    }
    void TearDown() override {
        TRegistry::SetStoreFileName(FOldStore);
        GridTest::TearDown();
    }
    String Name(const std::string& N) { return Utf8ToString((Temp / N).string()); }
    // Five columns whose header texts name them, with distinct widths.
    void Columns(TKivStringGrid* Grid) {
        Grid->SetColCount(5);
        Grid->SetRowCount(3);
        for (int c = 0; c < 5; ++c) {
            Grid->SetCells(c, 0, Utf8ToString("h" + std::to_string(c)));
            Grid->SetColWidths(c, 40 + 10 * c);
        }
    }
    static std::string Headers(TKivStringGrid* Grid) {
        std::string S;
        for (int c = 0; c < Grid->ColCount(); ++c) S += StringToUtf8(Grid->Cells(c, 0)) + " ";
        return S;
    }
    static std::string Widths(TKivStringGrid* Grid) {
        std::string S;
        for (int c = 0; c < Grid->ColCount(); ++c) S += std::to_string(Grid->ColWidths(c)) + " ";
        return S;
    }
    TestSupport::TTempFolder Temp;
    String FOldStore;
};

// ---- the column state line

TEST_F(Persist, ColumnStateLineOfPlainColumnsAndItsNoOpApplication) {
    G->SetColCount(3);
    G->SetColWidths(0, 64);
    G->SetColWidths(1, 80);
    G->SetColWidths(2, 100);
    const String Line = G->ColumnStatesToString();
    EXPECT_EQ(StringToUtf8(Line), "3#64,80,100#0,1,2#1,1,1");
    G->StringToColumnStates(Line);
    EXPECT_EQ(G->ColCount(), 3);
    EXPECT_EQ(Widths(G.get()), "64 80 100 ");
    EXPECT_EQ(G->ColumnStatesToString(), Line);
    G->StringToColumnStates(u"no separator at all");
    EXPECT_EQ(G->ColumnStatesToString(), Line);
}

TEST_F(Persist, ColumnStateLineBringsBackOrderHidingAndWidths) {
    Columns(G.get());
    G->MoveColumn(4, 1);   // h0 h4 h1 h2 h3
    G->HideColumn(3);      // the column now at real index 3 (h2)
    G->SetColWidths(0, 33);
    const String Line = G->ColumnStatesToString();
    const std::string Shown = Headers(G.get()), Sizes = Widths(G.get());

    auto Other = std::make_unique<TTestGrid>();
    Columns(Other.get());
    Other->StringToColumnStates(Line);
    EXPECT_EQ(Headers(Other.get()), Shown);
    EXPECT_EQ(Widths(Other.get()), Sizes);
    EXPECT_EQ(Other->NumHiddenColumns(), 1);
    EXPECT_TRUE(Other->IsHiddenColumn(3));
    EXPECT_EQ(StringToUtf8(Other->ColumnStatesToString()), StringToUtf8(Line));
}

TEST_F(Persist, DamagedColumnStateLinesAreRefusedWithoutChange) {
    struct TCase {
        const char* Line;
        bool IndexError;   // else a conversion error
    };
    const std::vector<TCase> Cases = {
        {"x#64,80,100#0,1,2#1,1,1", false},        // count not a number
        {"0#64#0#1", false},                       // no columns
        {"3#64,80#0,1,2#1,1,1", true},             // fewer widths than columns
        {"3#64,80,100#0,1,2#1,1", true},           // fewer visibility flags
        {"3#64,abc,100#0,1,2#1,1,1", false},       // a width that is no number
        {"3#64,80,99999999#0,1,2#1,1,1", false},   // a width out of range
        {"3#64,80,100#0,0,2#1,1,1", false},        // a column twice in the order
        {"3#64,80,100#0,1,7#1,1,1", false},        // an order entry past the columns
        {"3#64,80,100#0,1,2#1,2,1", false},        // a visibility flag that is neither 0 nor 1
        {"3#64,80,100#0,1,2#0,0,0", false},        // every column hidden
        {"2000000000#1#0#1", true},                // a huge count the lists do not back
    };
    Columns(G.get());
    G->MoveColumn(0, 2);
    const String Before = G->ColumnStatesToString();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Line);
        if (C.IndexError)
            EXPECT_THROW(G->StringToColumnStates(Utf8ToString(C.Line)), EStringListError);
        else
            EXPECT_THROW(G->StringToColumnStates(Utf8ToString(C.Line)), EConvertError);
        EXPECT_EQ(StringToUtf8(G->ColumnStatesToString()), StringToUtf8(Before));
    }
}

// ---- column sizes and positions in each store

TEST_F(Persist, SizesAndPositionsRoundTripThroughEachStore) {
    for (TColumnSizeLocation Loc : {clIniFile, clRegistry}) {
        SCOPED_TRACE(Loc == clIniFile ? "ini file" : "registry");
        auto Setup = [&](TKivStringGrid* Grid) {
            Columns(Grid);
            Grid->ColumnSize()->Location = Loc;
            Grid->ColumnSize()->Key = Loc == clIniFile ? Name("cols.ini") : String(u"Software\\GridTest");
            Grid->ColumnSize()->Section = u"Main";
        };
        auto A = std::make_unique<TTestGrid>();
        Setup(A.get());
        A->MoveColumn(0, 3);   // h1 h2 h3 h0 h4
        A->SetColWidths(1, 77);
        A->SaveColSizes();
        A->SaveColPositions();
        const std::string Shown = Headers(A.get()), Sizes = Widths(A.get());

        auto B = std::make_unique<TTestGrid>();
        Setup(B.get());
        B->LoadColPositions();
        EXPECT_EQ(Headers(B.get()), Shown);
        B->LoadColSizes();
        EXPECT_EQ(Widths(B.get()), Sizes);
        EXPECT_EQ(StringToUtf8(B->ColumnOrder()->StrValue()), StringToUtf8(A->ColumnOrder()->StrValue()));
    }
}

TEST_F(Persist, PositionsKeepHiddenColumnsHidden) {
    auto Setup = [&](TKivStringGrid* Grid) {
        Columns(Grid);
        Grid->ColumnSize()->Location = clIniFile;
        Grid->ColumnSize()->Key = Name("pos.ini");
        Grid->ColumnSize()->Section = u"S";
    };
    Setup(G.get());
    G->MoveColumn(4, 0);
    G->SaveColPositions();
    auto B = std::make_unique<TTestGrid>();
    Setup(B.get());
    B->HideColumn(2);
    B->LoadColPositions();
    EXPECT_TRUE(B->IsHiddenColumn(2));
    EXPECT_EQ(B->NumHiddenColumns(), 1);
    EXPECT_EQ(StringToUtf8(B->ColumnOrder()->StrValue()), StringToUtf8(G->ColumnOrder()->StrValue()));
}

TEST_F(Persist, NothingHappensWithoutKeyAndSection) {
    Columns(G.get());
    G->ColumnSize()->Location = clIniFile;
    G->ColumnSize()->Key = Name("never.ini");
    G->SaveColSizes();   // no section
    EXPECT_FALSE(FileExists(Name("never.ini")));
    G->ColumnSize()->Key = u"";
    G->ColumnSize()->Section = u"S";
    G->SaveColSizes();
    G->LoadColSizes();
    EXPECT_EQ(Widths(G.get()), "40 50 60 70 80 ");
}

TEST_F(Persist, LoadingFromAnIniFileNeverRewritesIt) {
    const std::string Text = "; kept as it is\n[Main]\nCol0 = 91\nCol2=93\nPos0=1\nPos1=0\nPos2=2\nPos3=3\nPos4=4\n";
    const auto Path = Temp.WriteFile("ro.ini", Text);
    std::filesystem::permissions(Path, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    Columns(G.get());
    G->ColumnSize()->Location = clIniFile;
    G->ColumnSize()->Key = Name("ro.ini");
    G->ColumnSize()->Section = u"Main";
    G->LoadColSizes();
    G->LoadColPositions();
    EXPECT_EQ(Widths(G.get()), "50 91 93 70 80 ") << "the stored widths move with their columns";
    EXPECT_EQ(Headers(G.get()), "h1 h0 h2 h3 h4 ");
    EXPECT_EQ(ReadAll(Path), Text);
}

TEST_F(Persist, DamagedStoredSizesAndPositionsAreRefused) {
    struct TCase {
        const char* Name;
        std::string Ini;
        bool Positions;
        bool IndexError;
    };
    const std::vector<TCase> Cases = {
        {"width not a number", "[S]\nCol1=wide\n", false, false},
        {"width out of range", "[S]\nCol1=5000000\n", false, false},
        {"position twice", "[S]\nPos0=1\nPos1=1\nPos2=2\nPos3=3\nPos4=4\n", true, false},
        {"position past the columns", "[S]\nPos0=9\nPos1=1\nPos2=2\nPos3=3\nPos4=4\n", true, false},
        {"fewer positions than columns", "[S]\nPos0=1\nPos1=0\n", true, true},
        {"position not a number", "[S]\nPos0=1\nPos1=zero\n", true, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        G = std::make_unique<TTestGrid>();
        Columns(G.get());
        Temp.WriteFile("bad.ini", C.Ini);
        G->ColumnSize()->Location = clIniFile;
        G->ColumnSize()->Key = Name("bad.ini");
        G->ColumnSize()->Section = u"S";
        const String Before = G->ColumnStatesToString();
        auto Load = [&] { C.Positions ? G->LoadColPositions() : G->LoadColSizes(); };
        if (C.IndexError) EXPECT_THROW(Load(), EStringListError);
        else EXPECT_THROW(Load(), EConvertError);
        EXPECT_EQ(StringToUtf8(G->ColumnStatesToString()), StringToUtf8(Before));
    }
    // A registry value of the wrong type.
    {
        TRegistry R;
        R.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(R.OpenKey(u"Software\\GridBad\\S", true));
        R.WriteString(u"Col0", u"80");
    }
    Columns(G.get());
    G->ColumnSize()->Location = clRegistry;
    G->ColumnSize()->Key = u"Software\\GridBad";
    EXPECT_THROW(G->LoadColSizes(), EConvertError);
    EXPECT_EQ(G->ColWidths(0), 40);
}

TEST_F(Persist, OversizedSettingsFilesAreRefusedUnread) {
    Temp.WriteFile("big.ini", "[S]\n" + std::string(size_t(2) << 20, ';'));
    Temp.WriteFile("big.txt", std::string(size_t(2) << 20, 'x'));
    Columns(G.get());
    G->ColumnSize()->Location = clIniFile;
    G->ColumnSize()->Key = Name("big.ini");
    G->ColumnSize()->Section = u"S";
    EXPECT_THROW(G->LoadColSizes(), EKivGridError);
    EXPECT_THROW(G->LoadPrintSettings(Name("big.ini"), u"S"), EKivGridError);
    EXPECT_THROW(G->LoadVisualProps(Name("big.txt")), EKivGridError);
}

// ---- visual properties

namespace {
void MakeDistinct(TKivStringGrid* Grid) {
    Grid->SetLook(glClassic);   // first: a look recolours the grid
    Grid->SetColor(TColor(0x010203));
    Grid->HintColor = TColor(0x020304);
    Grid->SetSelectionColor(TColor(0x030405));
    Grid->SetSelectionColorTo(TColor(0x040506));
    Grid->SetSelectionMirrorColor(TColor(0x050607));
    Grid->SetSelectionMirrorColorTo(TColor(0x060708));
    Grid->SetSelectionTextColor(clRed);
    Grid->URLColor = TColor(0x070809);
    Grid->URLShow = true;
    Grid->URLShowInText = true;
    Grid->SetScrollColor(TColor(0x08090A));
    Grid->SetActiveRowColor(TColor(0x090A0B));
    Grid->SetActiveRowShow(true);
    Grid->SetActiveCellShowEx(true);
    Grid->Font()->SetName(u"Serif Test");
    Grid->Font()->SetSize(13);
    Grid->Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
    Grid->Font()->SetColor(TColor(0x0A0B0C));
    Grid->SetActiveCellColor(TColor(0x0B0C0D));
    Grid->SetActiveCellColorTo(TColor(0x0C0D0E));
    Grid->ActiveCellFont()->SetStyle(TFontStyles{fsItalic, fsStrikeOut});
    Grid->FixedFont()->SetSize(17);
    Grid->Balloon()->BackgroundColor = TColor(0x0D0E0F);
    Grid->Balloon()->TextColor = TColor(0x0E0F10);
    Grid->Balloon()->Transparency = 77;
    Grid->Bands()->SetActive(true);
    Grid->Bands()->SetPrimaryColor(TColor(0x0F1011));
    Grid->Bands()->SetSecondaryColor(TColor(0x101112));
    Grid->SortSettings()->IndexColor = TColor(0x111213);
    Grid->FloatingFooter()->SetColor(TColor(0x121314));
    Grid->ControlLook()->CheckSize = 21;
    Grid->ControlLook()->Color = TColor(0x131415);
    Grid->ControlLook()->CommentColor = TColor(0x141516);
    Grid->ControlLook()->ControlStyle = KivGridLook::csGlyph;
    Grid->ControlLook()->SetFixedGradientFrom(TColor(0x151617));
    Grid->ControlLook()->SetFixedGradientTo(TColor(0x161718));
    Grid->ControlLook()->RadioSize = 12;
    Grid->ControlLook()->FlatButton = true;
    Grid->ControlLook()->ProgressBorderColor = TColor(0x171819);
    Grid->ControlLook()->ProgressXP = true;
    Grid->SearchFooter()->SetColor(TColor(0x18191A));
    Grid->SearchFooter()->SetColorTo(TColor(0x191A1B));
    TGrouping* Gr = Grid->Grouping();
    Gr->HeaderColor = TColor(0x1A1B1C);
    Gr->HeaderColorTo = TColor(0x1B1C1D);
    Gr->HeaderTextColor = TColor(0x1C1D1E);
    Gr->HeaderUnderline = true;
    Gr->HeaderLineColor = TColor(0x1D1E1F);
    Gr->HeaderLineWidth = 5;
    Gr->SummaryColor = TColor(0x1E1F20);
    Gr->SummaryColorTo = TColor(0x1F2021);
    Gr->SummaryTextColor = TColor(0x202122);
    Gr->SummaryLine = true;
    Gr->SummaryLineColor = TColor(0x212223);
    Gr->SummaryLineWidth = 6;
    Grid->SetGridLineColor(TColor(0x222324));
    Grid->SetGridFixedLineColor(TColor(0x232425));
    Grid->BackGround()->Top = 7;
    Grid->BackGround()->Left = 8;
    Grid->BackGround()->Display = bdGradientVert;
    Grid->BackGround()->Cells = bcAll;
    Grid->BackGround()->Color = TColor(0x242526);
    Grid->BackGround()->ColorTo = TColor(0x252627);
}
}  // namespace

TEST_F(Persist, VisualPropertiesRoundTripEveryEntry) {
    MakeDistinct(G.get());
    G->SaveVisualProps(Name("a.props"));
    const std::string Saved = ReadAll(Temp / "a.props");
    EXPECT_NE(Saved.find("Font.Style=fsBold,fsUnderline"), std::string::npos);
    EXPECT_NE(Saved.find("Look=glClassic"), std::string::npos);
    EXPECT_NE(Saved.find("ControlLook.ControlStyle=csGlyph"), std::string::npos);
    EXPECT_NE(Saved.find("SelectionTextColor=clRed"), std::string::npos);

    auto B = std::make_unique<TTestGrid>();
    B->SaveVisualProps(Name("fresh.props"));
    EXPECT_NE(ReadAll(Temp / "fresh.props"), Saved) << "the distinct values differ from a fresh grid's";
    B->LoadVisualProps(Name("a.props"));
    B->SaveVisualProps(Name("b.props"));
    EXPECT_EQ(ReadAll(Temp / "b.props"), Saved);
    EXPECT_EQ(B->Look(), glClassic);
    EXPECT_EQ(B->SelectionColor, TColor(0x030405));
    EXPECT_EQ(B->Font()->Size(), 13);
    EXPECT_EQ(B->ActiveCellFont()->Style(), (TFontStyles{fsItalic, fsStrikeOut}));
    EXPECT_EQ(B->Grouping()->SummaryLineWidth, 6);
    EXPECT_EQ(B->BackGround()->Display, bdGradientVert);
    EXPECT_EQ(int(B->Balloon()->Transparency), 77);
}

TEST_F(Persist, VisualPropertiesFileRules) {
    MakeDistinct(G.get());
    G->SaveVisualProps(Name("a.props"));
    std::string Text = ReadAll(Temp / "a.props");
    auto Without = [&](const std::string& Key) {
        std::string T = Text;
        const size_t P = T.find("\n" + Key + "=");
        const size_t E = T.find('\n', P + 1);
        return T.erase(P, E - P);
    };
    // No look line: the look stays.
    auto B = std::make_unique<TTestGrid>();
    B->SetLook(glVista);
    Temp.WriteFile("nolook.props", Without("Look"));
    B->LoadVisualProps(Name("nolook.props"));
    EXPECT_EQ(B->Look(), glVista);
    EXPECT_EQ(B->Grouping()->HeaderLineWidth, 5);
    // Names compare without case, the first line of a name counts, unknown names are skipped.
    Temp.WriteFile("case.props", "urlcolor=clLime\nURLColor=clRed\nSomethingElse=1\n" + Text);
    B->LoadVisualProps(Name("case.props"));
    EXPECT_EQ(B->URLColor, clLime);

    // Damaged entries refuse the whole file: nothing of it is applied.
    const std::vector<std::pair<const char*, std::string>> Damaged = {
        {"missing check size", Without("ControlLook.CheckSize")},
        {"check size not a number", Text + "\n"},   // replaced below
        {"colour that is no colour", "Color=notacolour\n" + Text},
        {"font size missing", Without("Font.Size")},
        {"transparency out of range", "Balloon.Transparency=300\n" + Text},
    };
    for (size_t i = 0; i < Damaged.size(); ++i) {
        SCOPED_TRACE(Damaged[i].first);
        std::string Body = Damaged[i].second;
        if (i == 1) Body = "ControlLook.CheckSize=big\n" + Text;
        auto C = std::make_unique<TTestGrid>();
        const TColor Colour = C->Color();
        C->SaveVisualProps(Name("before.props"));
        Temp.WriteFile("damaged.props", Body);
        EXPECT_THROW(C->LoadVisualProps(Name("damaged.props")), EConvertError);
        C->SaveVisualProps(Name("after.props"));
        EXPECT_EQ(ReadAll(Temp / "after.props"), ReadAll(Temp / "before.props"));
        EXPECT_EQ(C->Color(), Colour);
    }
    try {
        G->LoadVisualProps(Name("absent.props"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(StringToUtf8(E.Message()), "Cannot open file " + StringToUtf8(Name("absent.props")));
    }
    try {
        G->SaveVisualProps(Name("no/such/folder/x.props"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(StringToUtf8(E.Message()), "Cannot Create " + StringToUtf8(Name("no/such/folder/x.props")));
    }
}

// ---- print settings

TEST_F(Persist, PrintSettingsRoundTripEveryKey) {
    TPrintSettings* P = G->PrintSettings();
    P->ColumnSpacing = 1, P->RowSpacing = 2, P->TitleSpacing = 3, P->FixedHeight = 4, P->FixedWidth = 5;
    P->Centered = false, P->NoAutoSize = true, P->UseFixedHeight = true, P->UseFixedWidth = true;
    P->RepeatFixedRows = true, P->RepeatFixedCols = true, P->UseDisplayFont = true, P->UseDefaultOrientation = true;
    P->Borders = pbAroundVertical, P->BorderColor = TColor(0x123456), P->BorderStyle = psDashDot;
    P->Date = ppTopRight, P->PageNr = ppBottomCenter, P->Title = ppTopCenter, P->Time = ppBottomLeft;
    P->DateFormat = u"yyyy-mm-dd", P->TitleText = u"Stock \u00e9t\u00e9";
    P->FooterSize = 11, P->HeaderSize = 12, P->LeftSize = 13, P->RightSize = 14, P->FitToPage = fpShrink;
    P->Font()->SetName(u"Mono"), P->Font()->SetSize(9), P->Font()->SetStyle(TFontStyles{fsBold, fsStrikeOut});
    P->Font()->SetColor(TColor(0x0000FF));
    P->HeaderFont()->SetSize(14), P->HeaderFont()->SetStyle(TFontStyles{fsItalic});
    P->FooterFont()->SetName(u"Sans"), P->FooterFont()->SetStyle(TFontStyles{fsUnderline});
    P->PageNumSep = u" of ", P->PageSuffix = u")", P->PagePrefix = u"(";
    P->Orientation = poLandscape;
    P->TitleLines()->Add(u"First line");
    P->TitleLines()->Add(u"Second line");
    P->PrintGraphics = true;
    G->SavePrintSettings(Name("print.ini"), u"Print");
    const std::string Saved = ReadAll(Temp / "print.ini");
    EXPECT_NE(Saved.find("TitleLines=First line\\nSecond line\\n"), std::string::npos);
    EXPECT_NE(Saved.find("FontStyle=9"), std::string::npos);
    EXPECT_NE(Saved.find("Centered=N"), std::string::npos);

    auto B = std::make_unique<TTestGrid>();
    B->PrintSettings()->Font()->SetStyle(TFontStyles{fsItalic});
    B->LoadPrintSettings(Name("print.ini"), u"Print");
    EXPECT_EQ(ReadAll(Temp / "print.ini"), Saved) << "loading does not rewrite the file";
    B->SavePrintSettings(Name("again.ini"), u"Print");
    EXPECT_EQ(ReadAll(Temp / "again.ini"), Saved);
    TPrintSettings* Q = B->PrintSettings();
    EXPECT_EQ(Q->Borders, pbAroundVertical);
    EXPECT_EQ(Q->Font()->Style(), (TFontStyles{fsBold, fsStrikeOut})) << "the stored style replaces the old one";
    ASSERT_EQ(Q->TitleLines()->Count(), 2);
    EXPECT_EQ(StringToUtf8(Q->TitleLines()->Strings(1)), "Second line");
    EXPECT_EQ(StringToUtf8(Q->TitleText), "Stock \xc3\xa9t\xc3\xa9");
}

TEST_F(Persist, PrintSettingsDefaultsAndOutOfRangeValues) {
    TPrintSettings* P = G->PrintSettings();
    P->Centered = false, P->ColumnSpacing = 1, P->Borders = pbDouble, P->FitToPage = fpGrow;
    P->Font()->SetStyle(TFontStyles{fsBold});
    G->LoadPrintSettings(Name("missing.ini"), u"Print");
    EXPECT_FALSE(FileExists(Name("missing.ini")));
    EXPECT_TRUE(P->Centered);
    EXPECT_EQ(P->ColumnSpacing, 20);
    EXPECT_EQ(P->RowSpacing, 20);
    EXPECT_EQ(P->LeftSize, 100);
    EXPECT_EQ(P->FooterSize, 100);
    EXPECT_EQ(StringToUtf8(P->Font()->Name()), "Arial");
    EXPECT_EQ(P->Font()->Size(), 10);
    EXPECT_EQ(P->Font()->Style(), TFontStyles{fsBold}) << "no stored style: the style stays";
    EXPECT_EQ(P->Borders, pbNoborder);

    struct TCase {
        const char* Line;
        std::function<bool(TPrintSettings*)> Check;
    };
    const std::vector<TCase> Cases = {
        {"Borders=9", [](TPrintSettings* S) { return S->Borders == pbDouble; }},
        {"BorderStyle=7", [](TPrintSettings* S) { return S->BorderStyle == psDot; }},
        {"FitToPage=5", [](TPrintSettings* S) { return S->FitToPage == fpGrow; }},
        {"Orientation=2", [](TPrintSettings* S) { return S->Orientation == poLandscape; }},
        {"Date=7", [](TPrintSettings* S) { return S->Date == ppNone; }},
        {"Centered=y", [](TPrintSettings* S) { return !S->Centered; }},
        {"ColumnSpacing=wide", [](TPrintSettings* S) { return S->ColumnSpacing == 20; }},
        {"FontSize=100000", [](TPrintSettings* S) { return S->Font()->Size() == 10; }},
        {"FontStyle=99", [](TPrintSettings* S) { return S->Font()->Style() == TFontStyles{fsItalic}; }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Line);
        auto B = std::make_unique<TTestGrid>();
        TPrintSettings* S = B->PrintSettings();
        S->Borders = pbDouble, S->BorderStyle = psDot, S->FitToPage = fpGrow, S->Orientation = poLandscape;
        S->Date = ppTopLeft;
        S->Font()->SetStyle(TFontStyles{fsItalic});
        Temp.WriteFile("case.ini", std::string("[Print]\n") + C.Line + "\n");
        B->LoadPrintSettings(Name("case.ini"), u"Print");
        EXPECT_TRUE(C.Check(S));
    }
}

TEST_F(Persist, ColumnSizesFollowTheSaveSwitch) {
    Columns(G.get());
    G->ColumnSize()->Location = clIniFile;
    G->ColumnSize()->Key = Name("auto.ini");
    G->ColumnSize()->Section = u"Grid";
    G->ColumnSize()->Save = true;
    G->SetColWidths(2, 99);
    G.reset();   // the grid saves its widths as it goes
    const std::string Saved = ReadAll(Temp / "auto.ini");
    EXPECT_NE(Saved.find("Col2=99"), std::string::npos);
    auto B = std::make_unique<TTestGrid>();
    Columns(B.get());
    B->ColumnSize()->Location = clIniFile;
    B->ColumnSize()->Key = Name("auto.ini");
    B->ColumnSize()->Section = u"Grid";
    B->ColumnSize()->Save = true;
    B->Loaded();   // as after loading from a form
    EXPECT_EQ(B->ColWidths(2), 99);
}
}  // namespace
