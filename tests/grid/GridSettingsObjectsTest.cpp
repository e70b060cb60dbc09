// The grid's settings objects: control look with its gradient twins on the grid, progress
// appearance change events, node settings repaints, copying rules of every settings class, drag
// and drop registration, balloon switch; column stretching, scroll hints and the grid's hooks.
#include "tests/grid/GridPixelFixture.h"

using namespace GridTests;

namespace {
class GridSettings : public GridPixels {};
}  // namespace

TEST_F(GridSettings, ControlLookKeepsTheGridTwinsInStep) {
    TControlLook* L = G->ControlLook();
    EXPECT_EQ(L->ControlStyle, KivGridLook::csTheme);
    EXPECT_EQ(L->CheckSize, 15);
    const TColor Before = G->QarnGradientTo;
    L->SetFixedGradientTo(clNone);   // no colour: the grid keeps its own
    EXPECT_EQ(L->FixedGradientTo(), clNone);
    EXPECT_EQ(G->QarnGradientTo, Before);
    L->SetFixedGradientTo(clRed);
    EXPECT_EQ(G->QarnGradientTo, ColorToRGB(clRed));
    G->QarnGradientMirrorTo = clBlue;
    L->SetFixedGradientMirrorTo(clNone);   // mirror colours are always written
    EXPECT_EQ(G->QarnGradientMirrorTo, clNone);
    // Init writes the four hover and pressed mirrors through their writers only.
    G->QarnGradientHoverMirrorFrom = clRed;
    G->QarnGradientHoverFrom = clBlue;
    L->Init();
    EXPECT_EQ(G->QarnGradientHoverMirrorFrom, clNone);
    EXPECT_EQ(G->QarnGradientHoverFrom, clBlue);
    // Streaming defaults equal the initial values, so no value is lost on a round trip.
    for (int i = 0; i < TControlLook::gcCount; ++i) {
        TControlLook Fresh(nullptr);
        EXPECT_EQ(Fresh.Gradient(TControlLook::TGradientColor(i)), TControlLook::GradientDefault(TControlLook::TGradientColor(i)));
    }
}

TEST_F(GridSettings, ControlLookAssignCopiesTheLookButNotItsSwitches) {
    TControlLook A(nullptr), B(nullptr);
    A.CheckSize = 20;
    A.FlatButton = true;
    A.ProgressXP = true;
    A.DropDownHeader()->Caption = u"Head";
    A.SetFixedGradientFrom(clRed);
    B.Assign(&A);
    EXPECT_EQ(B.CheckSize, 20);
    EXPECT_FALSE(B.FlatButton);
    EXPECT_FALSE(B.ProgressXP);
    EXPECT_EQ(B.DropDownHeader()->Caption, u"Head");
    EXPECT_EQ(B.FixedGradientFrom(), clRed);
    TCellNode Node(nullptr);
    B.Assign(&Node);   // another class: nothing changes, nothing raised
    EXPECT_EQ(B.CheckSize, 20);
}

TEST_F(GridSettings, ProgressAppearanceFiresOnRealChangesAndOnceOnAssign) {
    TGridProgressAppearance A, B;
    int Fired = 0;
    A.OnChange = [&](TObject*) { ++Fired; };
    A.SetSteps(A.Steps());
    EXPECT_EQ(Fired, 0);
    A.SetSteps(20);
    EXPECT_EQ(Fired, 1);
    B.SetLevel1Perc(50);
    B.SetShowGradient(false);
    A.Assign(&B);
    EXPECT_EQ(Fired, 2);
    EXPECT_EQ(A.Level1Perc(), 50);
    EXPECT_FALSE(A.ShowGradient());
}

TEST_F(GridSettings, NodeIndentRepaintsOnlyWhenItChanges) {
    int Paints = 0;
    Grid->OnPainted = [&](TObject*) { ++Paints; };
    Grid->CellNode()->SetNodeIndent(12);
    EXPECT_EQ(Paints, 0);
    Grid->CellNode()->SetNodeIndent(16);
    EXPECT_EQ(Paints, 1);   // at once, not at the next idle moment
}

TEST_F(GridSettings, CopyingRulesOfTheSettingsClasses) {
    TGrouping GA, GB;
    GA.HeaderColor = clRed;
    GA.HeaderUnderline = true;
    GA.AutoSelectGroup = true;
    GB.Assign(&GA);
    EXPECT_EQ(GB.HeaderColor, clRed);
    EXPECT_TRUE(GB.HeaderUnderline);
    EXPECT_TRUE(GB.AutoSelectGroup);

    THTMLSettings HA, HB;
    HA.BorderSize = 3;
    HA.ExportImages = false;
    HA.ColWidths()->Add(40);
    HB.Assign(&HA);
    EXPECT_EQ(HB.BorderSize, 3);
    EXPECT_TRUE(HB.ExportImages);
    EXPECT_EQ(HB.ColWidths()->Count(), 0);

    TDragScrollOptions DA, DB;
    DA.Active = true;
    DA.Delays()->InitialDelay = 10;
    DA.Margins()->TopMargin = 7;
    DB.Assign(&DA);
    EXPECT_TRUE(DB.Active);
    EXPECT_EQ(DB.Delays()->InitialDelay, 10);
    EXPECT_EQ(DB.Margins()->TopMargin, 7);
    TColumnSize CS(nullptr);
    DB.Assign(&CS);   // another class: ignored
    EXPECT_TRUE(DB.Active);

    TShowModified MA;
    int Fired = 0;
    MA.OnChange = [&](TObject*) { ++Fired; };
    MA.SetColor(MA.Color());   // even an unchanged colour repaints
    EXPECT_EQ(Fired, 1);
}

TEST_F(GridSettings, DropTargetIsRegisteredOnceAndCopiesNeverRegister) {
    TDragDropSettings* D = G->DragDropSettings();
    int Registered = 0, Revoked = 0;
    D->OnRegisterDropTarget = [&](bool Register) {
        (Register ? Registered : Revoked)++;
        return Register;
    };
    D->SetOleDropTarget(true);
    D->SetOleDropTarget(true);   // a second "on" keeps the one registration
    EXPECT_EQ(Registered, 1);
    EXPECT_TRUE(D->DropTargetRegistered());
    TDragDropSettings Other(nullptr);
    Other.Assign(D);
    EXPECT_TRUE(Other.OleDropTarget());
    EXPECT_FALSE(Other.DropTargetRegistered());
    D->SetOleDropTarget(false);
    EXPECT_EQ(Revoked, 1);
    EXPECT_FALSE(D->DropTargetRegistered());
}

TEST_F(GridSettings, BalloonSwitchFiresOnlyOnChanges) {
    int Fired = 0;
    G->Balloon()->OnEnableChange = [&](TObject*) { ++Fired; };
    G->Balloon()->SetEnable(false);
    EXPECT_EQ(Fired, 0);
    G->Balloon()->SetEnable(true);
    EXPECT_EQ(Fired, 1);
}

TEST_F(GridSettings, StretchColumnFillsTheClientWidth) {
    Grid->SetDefaultColWidth(60);
    Grid->ColumnSize()->SetStretch(true);   // -1: the last column
    const int Client = Grid->ClientWidth();
    EXPECT_EQ(Grid->ColWidths(3), Client - 3 * 60 - 1);
    EXPECT_THROW(Grid->StretchColumn(Grid->ColCount()), Exception);
    // Other columns wider than the client: the stretch column falls back to the default width.
    Grid->SetColWidths(0, Client);
    Grid->StretchColumn(3);
    EXPECT_EQ(Grid->ColWidths(3), Grid->DefaultColWidth());
}

TEST_F(GridSettings, ScrollThumbHintsShowTheRowAndHide) {
    Grid->SetRowCount(1000);
    Grid->ScrollHints = shBoth;
    String Seen;
    Grid->OnScrollHint = [&](TObject*, int ARow, String& S) {
        Seen = S;
        if (ARow == 1) S = u"first";
    };
    EXPECT_EQ(StringToUtf8(Grid->ScrollHintText(SB_VERT, 0)), "first");
    EXPECT_EQ(StringToUtf8(Seen), "Row : 1");
    const String End = Grid->ScrollHintText(SB_VERT, 127);
    EXPECT_EQ(StringToUtf8(End), "Row : " + std::to_string(1000 - Grid->VisibleRowCount()));
    SendMessage(Grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 64), 0);
    EXPECT_TRUE(Grid->ScrollHintShowing());
    ASSERT_NE(Grid->ScrollHintWindow(), nullptr);
    SendMessage(Grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    EXPECT_FALSE(Grid->ScrollHintShowing());
    Grid->ScrollHints = shHorizontal;
    EXPECT_TRUE(Grid->ScrollHintText(SB_VERT, 5).empty());
}

TEST_F(GridSettings, BalloonTextsAreCutToTheToolTipLimits) {
    Grid->Balloon()->SetEnable(true);
    Grid->SetCells(1, 1, String(3000, u'x'));
    String Title, Text;
    TBalloonIcon Icon;
    Grid->OnCellBalloon = [](TObject*, int, int, String& T, String&, TBalloonIcon&) { T = String(120, u't'); };
    Grid->BalloonTextFor(1, 1, Title, Text, Icon);
    EXPECT_EQ(Text.size(), 2048u);
    EXPECT_EQ(StringToUtf8(Text.substr(2045)), "...");
    EXPECT_EQ(Title.size(), 100u);
    EXPECT_EQ(Grid->LastBalloonCell(), TPoint(1, 1));
    Grid->Balloon()->SetEnable(false);
    Grid->BalloonTextFor(1, 1, Title, Text, Icon);
    EXPECT_TRUE(Text.empty());
}

TEST_F(GridSettings, HooksDeleteClearAndSaveCells) {
    G->SetRowCount(2);   // one data row
    G->SetCells(1, 1, u"last");
    int Deleted = -1;
    G->OnAutoDeleteRow = [&](TObject*, int ARow) { Deleted = ARow; };
    G->AutoDeleteRow(1);
    EXPECT_EQ(G->RowCount(), 2);   // the only data row is cleared, not deleted
    EXPECT_TRUE(G->Cells(1, 1).empty());
    EXPECT_EQ(Deleted, 1);
    G->SetRowCount(3);
    G->AutoDeleteRow(1);
    EXPECT_EQ(G->RowCount(), 2);

    G->AddCheckBox(2, 1, true, false);
    EXPECT_EQ(G->SaveCell(2, 1), G->CheckTrue);
    G->SetCells(3, 1, u"<b>bold</b>");
    G->SaveWithHTML = false;
    EXPECT_EQ(StringToUtf8(G->SaveCell(3, 1)), "bold");
    G->OnLoadCell = [](TObject*, int, int, String& V) { V += u"!"; };
    G->LoadCell(3, 1, u"in");
    EXPECT_EQ(StringToUtf8(G->Cells(3, 1)), "in!");
    EXPECT_EQ(StringToUtf8(TKivStringGrid::LookDisplayName(glWin7)), "Windows 7");
}

TEST_F(GridSettings, PrintSettingsCopyTheirFontsAndRefuseOtherClasses) {
    TPrintSettings A, B;
    A.Font()->SetName(u"Courier New");
    A.TitleLines()->Add(u"Title");
    A.FitToPage = fpShrink;
    A.FixedCellsAlways = true;
    B.Assign(&A);
    EXPECT_EQ(StringToUtf8(B.Font()->Name()), "Courier New");
    EXPECT_NE(B.Font(), A.Font());
    EXPECT_EQ(B.TitleLines()->Count(), 1);
    EXPECT_EQ(B.FitToPage, fpShrink);
    EXPECT_FALSE(B.FixedCellsAlways);
    TColumnSize CS(nullptr);
    EXPECT_THROW(B.Assign(&CS), EInvalidCast);
    EXPECT_EQ(StringToUtf8(B.PageNumSep), "/");
}
