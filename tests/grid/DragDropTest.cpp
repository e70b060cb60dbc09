// Drag and drop of grid data through the host's drag and drop: cells moved and copied between two
// grids with the mouse, text dragged from an edit into the grid and from the grid into an edit,
// the formats a grid's drag offers, and data dropped from other programs (text, URLs, files,
// grid cells) taken as data, with damaged blocks refused and the grid left as it was.
#include <gtest/gtest.h>
#include <cstring>
#include "editors/KivEdit.h"
#include "grid/core/GridOverlays.h"
#include "grid/exchange/KivGridDragDrop.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Streams.h"
#include "host/vcl/Forms.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/InputSim.h"
#include "tests/support/TempFolder.h"

using namespace GridTests;
using namespace TestSupport;
using namespace Ksgdd;

namespace {

std::string U8(const String& S) { return StringToUtf8(S); }

// Two grids side by side on a shown form, both taking drops, the left one also dragging.
class DragDropTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 760, 320);
        A = MakeGrid(10);
        B = MakeGrid(380);
        A->DragDropSettings()->OleDropSource = true;
        for (int r = 0; r < A->RowCount(); ++r)
            for (int c = 0; c < A->ColCount(); ++c) A->SetCells(c, r, Utf8ToString("a" + std::to_string(c) + std::to_string(r)));
        Form->Show();
        PumpUntilIdle();
    }
    void TearDown() override {
        Form.reset();
        HostTest::TearDown();
    }
    TKivStringGrid* MakeGrid(int X) {
        auto* G = new TKivStringGrid(Form.get());
        G->SetParent(Form.get());
        G->SetBounds(X, 10, 360, 280);
        G->SetColCount(5);
        G->SetRowCount(8);
        G->DragDropSettings()->SetOleDropTarget(true);
        G->Navigation()->AllowClipboardAlways = true;   // dropped text is pasted as the clipboard pastes
        return G;
    }
    static POINT CellPoint(TKivStringGrid* G, int c, int r) {
        const TRect R = G->CellRect(c, r);
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    static POINTL ScreenPoint(TKivStringGrid* G, int c, int r) {
        const TPoint P = G->ClientToScreen(TPoint(CellPoint(G, c, r).X, CellPoint(G, c, r).Y));
        return POINTL{P.X, P.Y};
    }
    // Presses on a cell of From, moves past the drag threshold, then to a cell of To and releases.
    void Drag(TKivStringGrid* From, int c0, int r0, TWinControl* To, POINT Target, unsigned Modifiers = 0) {
        const POINT P = CellPoint(From, c0, r0);
        MouseDown(From->Handle(), P, TMouseButtonKind::Left, Modifiers);
        MouseMove(From->Handle(), {P.X + 8, P.Y}, Modifiers, false);
        // Entered, then over: Shift on the first move keeps the queue from folding the two.
        MouseMove(To->Handle(), {Target.X - 1, Target.Y}, Modifiers | Shift, false);
        MouseMove(To->Handle(), Target, Modifiers, false);
        MouseUp(To->Handle(), Target, TMouseButtonKind::Left, Modifiers, false);
        PumpUntilIdle();
    }
    // Drops a data object onto a grid's cell through its registered target; the effect taken.
    DWORD DropOn(TKivStringGrid* G, int c, int r, IDataObject* D, DWORD Keys = 0) {
        IDropTarget* T = DropTargetOfWindow(G->Handle());
        EXPECT_NE(T, nullptr);
        if (!T) return DROPEFFECT_NONE;
        const POINTL P = ScreenPoint(G, c, r);
        DWORD E = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        T->DragEnter(D, Keys | DWORD(MK_LBUTTON), P, &E);
        if (E == DROPEFFECT_NONE) {
            T->DragLeave();
            return E;
        }
        E = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        T->DragOver(Keys | DWORD(MK_LBUTTON), P, &E);
        if (E == DROPEFFECT_NONE) {   // the drag's loop drops only where the target said yes
            T->DragLeave();
            return E;
        }
        E = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        T->Drop(D, Keys, P, &E);
        return E;
    }
    std::string Snapshot(TKivStringGrid* G) {
        std::string S = std::to_string(G->ColCount()) + "x" + std::to_string(G->RowCount()) + ":";
        for (int r = 0; r < G->RowCount(); ++r)
            for (int c = 0; c < G->ColCount(); ++c) S += U8(G->Cells(c, r)) + "|";
        return S;
    }
    std::unique_ptr<TForm> Form;
    TKivStringGrid* A = nullptr;
    TKivStringGrid* B = nullptr;
};

}  // namespace

TEST_F(DragDropTest, CellsMoveOrCopyFromOneGridToTheOtherWithTheMouse) {
    struct TCase {
        const char* Name;
        bool Copy;   // Ctrl held
        bool CellFormat;   // the binary grid stream travels with the text
        bool ShowCells = true;   // the drag shows the cells, else the move button
    };
    for (const TCase& C : std::vector<TCase>{{"move with cells", false, true}, {"copy with cells", true, true},
                                             {"move as text", false, false}, {"copy as text", true, false, false}}) {
        SCOPED_TRACE(C.Name);
        for (int r = 1; r < 8; ++r)
            for (int c = 1; c < 5; ++c) {
                A->SetCells(c, r, Utf8ToString("a" + std::to_string(c) + std::to_string(r)));
                B->SetCells(c, r, String());
            }
        A->SetColors(2, 3, clRed);
        B->SetColors(3, 5, clNone);
        A->Navigation()->AllowFmtClipboard = C.CellFormat;
        A->SetSelection(TGridRect{1, 2, 2, 3});
        A->DragDropSettings()->ShowCells = C.ShowCells;
        TGridRect Dropped{};
        B->OnOleDropped = [&Dropped](TObject*, TGridRect R) { Dropped = R; };
        // While the pointer is over B the dragged cells' picture follows it, 4 pixels off.
        RECT ImageAt{};
        bool ImageShown = false;
        POINT Pointer{};
        B->OnOleDragOver = [&](TObject*, int, int, bool&) {
            HWND I = A->OleDragImageWindow();
            ImageShown = I && IsWindowVisible(I);
            if (I) GetWindowRect(I, &ImageAt);
            GetCursorPos(&Pointer);
        };
        // The drag is told where it starts and how it ended; focus changes are blocked meanwhile.
        std::string Told;
        bool BlockedWhileOver = false;
        A->OnOleDragStart = [&](TObject*, int ARow, int ACol) { Told += "start " + std::to_string(ARow) + "," + std::to_string(ACol); };
        A->OnOleDragStop = [&](TObject*, int Effect) { Told += " stop " + std::to_string(Effect); };
        A->OnStartBlockFocus = [&](TObject*) { Told += " block"; };
        A->OnEndBlockFocus = [&](TObject*) { Told += " unblock"; };
        auto Over = B->OnOleDragOver;
        B->OnOleDragOver = [&](TObject* S, int r, int c, bool& Allow) {
            BlockedWhileOver = Told.find("block") != std::string::npos && Told.find("unblock") == std::string::npos;
            Over(S, r, c, Allow);
        };
        const unsigned Mods = C.Copy ? Ctrl : 0;
        if (C.Copy) KeyDown(VK_CONTROL);
        Drag(A, 1, 2, B, CellPoint(B, 2, 4), Mods);
        if (C.Copy) KeyUp(VK_CONTROL);
        B->OnOleDragOver = nullptr;
        EXPECT_TRUE(BlockedWhileOver);
        EXPECT_EQ(Told, "start 2,1 block unblock stop " + std::to_string(C.Copy ? DROPEFFECT_COPY : DROPEFFECT_MOVE));
        EXPECT_TRUE(ImageShown);
        if (C.ShowCells) {
            EXPECT_EQ(ImageAt.Left, Pointer.X + 4);
            EXPECT_EQ(ImageAt.Top, Pointer.Y + 4);
            // The snapshot covers the two dragged columns.
            EXPECT_EQ(ImageAt.Right - ImageAt.Left, A->ColWidths(1) + A->ColWidths(2) + A->GridLineWidth());
        } else {
            // The move button stands on the pointer with its bottom-left corner.
            EXPECT_EQ(ImageAt.Left, Pointer.X + 1);
            EXPECT_EQ(ImageAt.Bottom, Pointer.Y);
            EXPECT_LT(ImageAt.Right - ImageAt.Left, 40);
        }
        EXPECT_EQ(A->OleDragImageWindow(), nullptr);   // gone with the drag
        EXPECT_EQ(U8(B->Cells(2, 4)), "a12");
        EXPECT_EQ(U8(B->Cells(3, 4)), "a22");
        EXPECT_EQ(U8(B->Cells(2, 5)), "a13");
        EXPECT_EQ(U8(B->Cells(3, 5)), "a23");
        EXPECT_EQ(U8(B->Cells(4, 4)), "");
        EXPECT_EQ(Dropped, (TGridRect{2, 4, 3, 5}));   // the dropped block is selected
        EXPECT_EQ(B->Selection(), (TGridRect{2, 4, 3, 5}));
        // Only the grid's own format carries the cell's colour.
        EXPECT_EQ(B->Colors(3, 5) == clRed, C.CellFormat);
        EXPECT_EQ(U8(A->Cells(1, 2)), C.Copy ? "a12" : "");
        EXPECT_EQ(U8(A->Cells(2, 3)), C.Copy ? "a23" : "");
        EXPECT_EQ(U8(A->Cells(3, 3)), "a33");   // outside the dragged block
    }
}

// Right to left the dragged block's last column stands left of its first: the picture still
// covers both columns.
TEST_F(DragDropTest, TheDraggedCellsPictureCoversTheBlockRightToLeft) {
    A->SetBiDiMode(bdRightToLeft);
    A->SetSelection(TGridRect{1, 2, 2, 3});
    A->DragDropSettings()->ShowCells = true;
    PumpUntilIdle();
    RECT ImageAt{};
    B->OnOleDragOver = [&](TObject*, int, int, bool&) {
        if (HWND I = A->OleDragImageWindow()) GetWindowRect(I, &ImageAt);
    };
    Drag(A, 1, 2, B, CellPoint(B, 2, 4));
    B->OnOleDragOver = nullptr;
    EXPECT_EQ(ImageAt.Right - ImageAt.Left, A->ColWidths(1) + A->ColWidths(2) + A->GridLineWidth());
    EXPECT_EQ(ImageAt.Bottom - ImageAt.Top, A->RowHeights(2) + A->RowHeights(3) + A->GridLineWidth());
    EXPECT_EQ(U8(B->Cells(3, 5)), "a23");
}

TEST_F(DragDropTest, TextTravelsFromAnEditIntoTheGridAndFromTheGridIntoAnEdit) {
    auto* E = new TKivEdit(Form.get());
    E->SetParent(Form.get());
    E->SetBounds(10, 292, 300, 24);
    E->SetOleDropSource(true);
    E->SetOleDropTarget(true);
    E->SetText(u"Grüße 東京");
    PumpUntilIdle();
    E->SetFocus();
    PumpUntilIdle();
    SendMessageW(E->Handle(), EM_SETSEL, 0, 10);
    // From the edit into the grid: the text lands in the cell under the pointer.
    const TPoint InEdit(20, 12);
    MouseDown(E->Handle(), {InEdit.X, InEdit.Y});
    MouseMove(E->Handle(), {InEdit.X + 8, InEdit.Y}, 0, false);
    MouseMove(B->Handle(), CellPoint(B, 3, 2), 0, false);
    MouseUp(B->Handle(), CellPoint(B, 3, 2), TMouseButtonKind::Left, 0, false);
    PumpUntilIdle();
    EXPECT_EQ(U8(B->Cells(3, 2)), "Grüße 東京");
    // From the grid into the edit: the selected cell's text, copied with Ctrl.
    A->SetCells(1, 1, u"Ærø 42");
    A->SetSelection(TGridRect{1, 1, 1, 1});
    E->SetText(u"");
    KeyDown(VK_CONTROL);
    Drag(A, 1, 1, E, {10, 12}, Ctrl);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(U8(E->Text()), "Ærø 42");
    EXPECT_EQ(U8(A->Cells(1, 1)), "Ærø 42");
}

TEST_F(DragDropTest, DataFromOtherProgramsIsTakenAsDataAndDamagedBlocksAreRefused) {
    TTempFolder Tmp;
    // A workbook to drop, written through the grid's own export.
    auto Source = std::make_unique<TKivStringGrid>(nullptr);
    Source->SetColCount(2);
    Source->SetRowCount(2);
    Source->SetCells(0, 0, u"from");
    Source->SetCells(1, 1, u"workbook");
    const String Book = String((Tmp / "data.xls").u16string());
    Source->SaveToXLS(Book);
    const String NotABook = String((Tmp / "data.xls.sh").u16string());
    Tmp.WriteFile("data.xls.sh", "#!/bin/sh\ntouch /tmp/never\n");
    Tmp.WriteFile("other.xlsx", "PK not a workbook");
    const String BookX = String((Tmp / "book.xlsx").u16string());
    std::filesystem::copy_file(Tmp / "data.xls", Tmp / "book.xlsx");
    std::vector<std::string> Asked;   // the files the grid asks to load
    B->OnOleDrop = [&Asked](TObject*, int ARow, int ACol, const String& Data, bool&) {
        if (ARow == -1 && ACol == -1) Asked.push_back(StringToUtf8(ExtractFileName(Data)));
    };
    const String Csv = String(Tmp.WriteFile("prices.csv", "one,two\r\nthree,four\r\n").u16string());
    auto Holds = [this](const char* Text) {
        for (int r = 0; r < B->RowCount(); ++r)
            for (int c = 0; c < B->ColCount(); ++c)
                if (U8(B->Cells(c, r)) == Text) return true;
        return false;
    };

    IDataObject* Cells = CreateBlockDataObject();
    {
        // A grid-cells block whose size field claims more than the block holds.
        std::string Block(8, '\0');
        const uint32_t Claimed = 1u << 30;
        std::memcpy(Block.data(), &Claimed, 4);
        Block += "garbage";
        SetBlockData(Cells, CF_GRIDCELLS(), Block.data(), Block.size());
    }
    IDataObject* Garbage = CreateBlockDataObject();
    {
        // A size that fits, over bytes that are no grid stream.
        std::string Block(8, '\0');
        const uint32_t Size = 16;
        std::memcpy(Block.data(), &Size, 4);
        Block += std::string(16, '\x7f');
        SetBlockData(Garbage, CF_GRIDCELLS(), Block.data(), Block.size());
    }
    struct TCase {
        const char* Name;
        std::function<IDataObject*()> Make;
        DWORD Effect;
        std::function<void()> Check;
    };
    const std::string Before = Snapshot(B);
    const std::vector<TCase> Cases = {
        {"two lines of three fields select a 3 x 2 block",
         [] {
             IDataObject* D = CreateBlockDataObject();
             SetBlockText(D, CF_UNICODETEXT, u"x\ty\tz\r\n1\t2\t3\r\n");
             return D;
         },
         DROPEFFECT_MOVE,
         [this] {
             EXPECT_EQ(U8(B->Cells(1, 2)), "x");
             EXPECT_EQ(U8(B->Cells(3, 3)), "3");
             EXPECT_EQ(B->Selection(), (TGridRect{1, 2, 3, 3}));
         }},
        {"a URL becomes the cell's text",
         [] {
             IDataObject* D = CreateBlockDataObject();
             SetBlockText(D, CF_UNICODETEXT, u"https://example.org/a?b=1");
             SetBlockData(D, CF_URL(), "x", 1);
             return D;
         },
         DROPEFFECT_MOVE, [this] { EXPECT_EQ(U8(B->Cells(1, 2)), "https://example.org/a?b=1"); }},
        {"a workbook file loads as data",
         [Book] {
             IDataObject* D = CreateBlockDataObject();
             SetBlockFiles(D, {Book});
             return D;
         },
         DROPEFFECT_MOVE,
         [this] {
             EXPECT_EQ(U8(B->Cells(0, 0)), "from");
             EXPECT_EQ(U8(B->Cells(1, 1)), "workbook");
         }},
        {"a CSV file loads as data",
         [Csv] {
             IDataObject* D = CreateBlockDataObject();
             SetBlockFiles(D, {Csv});
             return D;
         },
         DROPEFFECT_MOVE,
         [Holds] {
             EXPECT_TRUE(Holds("one"));
             EXPECT_TRUE(Holds("four"));
         }},
        {"an extension that contains .xls loads as a workbook",
         [BookX] {
             IDataObject* D = CreateBlockDataObject();
             SetBlockFiles(D, {BookX});
             return D;
         },
         DROPEFFECT_MOVE,
         [this, &Asked] {
             EXPECT_EQ(U8(B->Cells(1, 1)), "workbook");
             EXPECT_EQ(Asked, std::vector<std::string>{"book.xlsx"});
         }},
        {"a name that only contains .xls is not loaded",
         [NotABook] {
             IDataObject* D = CreateBlockDataObject();
             SetBlockFiles(D, {NotABook});
             return D;
         },
         DROPEFFECT_MOVE, nullptr},
        {"two files at once are ignored",
         [Book] {
             IDataObject* D = CreateBlockDataObject();
             SetBlockFiles(D, {Book, Book});
             return D;
         },
         DROPEFFECT_MOVE, nullptr},
        {"grid cells whose size overruns the block", [Cells] { Cells->AddRef(); return Cells; }, DROPEFFECT_NONE, nullptr},
        {"grid cells that are no grid stream", [Garbage] { Garbage->AddRef(); return Garbage; }, DROPEFFECT_NONE, nullptr},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        B->SetColCount(5);
        B->SetRowCount(8);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 5; ++c) B->SetCells(c, r, String());
        const std::string Empty = Snapshot(B);
        Asked.clear();
        IDataObject* D = C.Make();
        EXPECT_EQ(DropOn(B, 1, 2, D), C.Effect);
        D->Release();
        if (C.Check) C.Check();
        else EXPECT_EQ(Snapshot(B), Empty);
    }
    (void)Before;
    Cells->Release();
    Garbage->Release();
    EXPECT_FALSE(std::filesystem::exists("/tmp/never"));
}

TEST_F(DragDropTest, TheDragOffersItsFormatsAsBlocksOfTheRightSize) {
    auto* D = new TSourceDataObject(u"tab\there", u"{\\rtf1 x}", -1, std::string("STREAM"));
    FORMATETC F;
    STGMEDIUM M;
    struct TCase {
        UINT Format;
        size_t Size;
    };
    EnableRtfDrop(true);
    for (const TCase& C : std::vector<TCase>{{CF_TEXT, 9}, {CF_UNICODETEXT, 18}, {CF_RTF(), 10}, {CF_GRIDCELLS(), 14}}) {
        F.cfFormat = CLIPFORMAT(C.Format);
        ASSERT_EQ(D->GetData(&F, &M), S_OK) << C.Format;
        EXPECT_EQ(GlobalSize(M.hGlobal), C.Size) << C.Format;
        if (C.Format == CF_GRIDCELLS()) {
            uint32_t S = 0;
            std::memcpy(&S, GlobalLock(M.hGlobal), 4);
            GlobalUnlock(M.hGlobal);
            EXPECT_EQ(S, 6u);
        }
        ReleaseStgMedium(&M);
    }
    F.cfFormat = CLIPFORMAT(CF_GRIDCOL());
    EXPECT_EQ(D->QueryGetData(&F), DV_E_FORMATETC);
    F.cfFormat = CF_TEXT;
    F.tymed = TYMED_ISTREAM;
    EXPECT_EQ(D->QueryGetData(&F), DV_E_FORMATETC);
    IEnumFORMATETC* E = nullptr;
    ASSERT_EQ(D->EnumFormatEtc(DATADIR_GET, &E), S_OK);
    FORMATETC Got[6];
    ULONG N = 0;
    EXPECT_EQ(E->Next(6, Got, &N), S_FALSE);
    EXPECT_EQ(N, 4u);
    EXPECT_NE(Got[3].cfFormat, 0);
    E->Release();
    EnableRtfDrop(false);
    ASSERT_EQ(D->EnumFormatEtc(DATADIR_GET, &E), S_OK);
    EXPECT_EQ(E->Next(6, Got, &N), S_FALSE);
    EXPECT_EQ(N, 3u);   // no rich text while it is switched off
    E->Release();
    D->Release();
    // A drag released where nothing takes it, and one cancelled with Escape.
    for (bool Escape : {false, true}) {
        auto* Src = new TKSGDropSource;
        MouseDown(Form->Handle(), {5, 300});
        MouseMove(Form->Handle(), {15, 300}, 0, false);
        if (Escape) KeyDown(VK_ESCAPE, 0, String(), false);
        MouseUp(Form->Handle(), {15, 300}, TMouseButtonKind::Left, 0, false);
        DWORD Effect = 0;
        EXPECT_EQ(DragTextAndCells(Src, u"nobody", u"", Effect, DROPEFFECT_COPY | DROPEFFECT_MOVE, std::string()), DRAGDROP_S_CANCEL);
        EXPECT_EQ(Effect, DROPEFFECT_NONE);
        if (Escape) KeyUp(VK_ESCAPE);
        PumpUntilIdle();
        Src->Release();
    }
}

TEST_F(DragDropTest, AColumnDraggedByItsHeaderMovesWhereItIsDropped) {
    A->DragDropSettings()->OleColumnDragDrop = true;
    A->DragDropSettings()->OleColumnReorder = true;
    int DroppedAt = -1;
    A->OnOleDropCol = [&DroppedAt](TObject*, int, int, int At) { DroppedAt = At; };
    std::string Told;
    A->OnOleDragStart = [&](TObject*, int ARow, int ACol) { Told += "start " + std::to_string(ARow) + "," + std::to_string(ACol); };
    A->OnOleDragStop = [&](TObject*, int Effect) { Told += " stop " + std::to_string(Effect); };
    Drag(A, 1, 0, A, CellPoint(A, 3, 0));
    EXPECT_EQ(DroppedAt, 3);
    EXPECT_EQ(Told, "start 0,1 stop " + std::to_string(DROPEFFECT_MOVE));
    EXPECT_EQ(U8(A->Cells(3, 1)), "a11");
    EXPECT_EQ(U8(A->Cells(1, 1)), "a21");
    // Dropped on a data row, a column is refused.
    IDataObject* D = CreateBlockDataObject();
    const int32_t Col = 2;
    SetBlockData(D, CF_GRIDCOL(), &Col, 4);
    EXPECT_EQ(DropOn(A, 2, 3, D), DROPEFFECT_NONE);
    D->Release();
}

TEST_F(DragDropTest, ArrowsShowWhereTheDropGoesAndTheGridScrollsAtItsEdges) {
    IDropTarget* T = DropTargetOfWindow(B->Handle());
    ASSERT_NE(T, nullptr);
    IDataObject* D = CreateBlockDataObject();
    SetBlockText(D, CF_UNICODETEXT, u"x\ty");
    auto Visible = [](TArrowWindow* W) { return W && W->HandleAllocated() && IsWindowVisible(W->Handle()); };
    auto Over = [&](int c, int r) {
        DWORD E = DROPEFFECT_COPY;
        T->DragOver(DWORD(MK_LBUTTON), ScreenPoint(B, c, r), &E);
        return E;
    };
    DWORD E = DROPEFFECT_COPY;
    T->DragEnter(D, DWORD(MK_LBUTTON), ScreenPoint(B, 2, 3), &E);
    ASSERT_NE(Over(2, 3), DWORD(DROPEFFECT_NONE));
    // A text drag: the left arrow stands 10 pixels left of the row's cell, mid-row.
    TArrowWindow* Left = B->ArrowWindow(arrLeft);
    ASSERT_TRUE(Visible(Left));
    RECT R;
    GetWindowRect(Left->Handle(), &R);
    const TRect Cell = B->CellRect(2, 3);
    const TPoint CellAt = B->ClientToScreen(TPoint(Cell.Left, (Cell.Top + Cell.Bottom) / 2));
    EXPECT_EQ(R.Left, CellAt.X - 10);
    EXPECT_NEAR((R.Top + R.Bottom) / 2, CellAt.Y, 1);
    EXPECT_FALSE(Visible(B->ArrowWindow(arrDown)));
    // Over the fixed row the drop is refused and the arrow goes away; leaving hides it too.
    EXPECT_EQ(Over(2, 0), DWORD(DROPEFFECT_NONE));
    EXPECT_FALSE(Visible(Left));
    Over(2, 3);
    EXPECT_TRUE(Visible(Left));
    T->DragLeave();
    EXPECT_FALSE(Visible(Left));

    // At the edges of a long, wide grid: the partly shown row and column bring the next ones in,
    // the fixed row and column the previous ones; columns move on every second step.
    B->SetRowCount(200);
    B->SetColCount(40);
    E = DROPEFFECT_COPY;
    T->DragEnter(D, DWORD(MK_LBUTTON), ScreenPoint(B, 1, 1), &E);
    const int Top = B->TopRow();
    Over(1, B->TopRow() + B->VisibleRowCount());
    EXPECT_EQ(B->TopRow(), Top + 1);
    Over(1, B->TopRow() + B->VisibleRowCount());
    EXPECT_EQ(B->TopRow(), Top + 2);
    Over(1, 0);
    EXPECT_EQ(B->TopRow(), Top + 1);
    const int LeftCol = B->LeftCol();
    for (int i = 0; i < 4; ++i) Over(B->LeftCol() + B->VisibleColCount(), 2);
    EXPECT_EQ(B->LeftCol(), LeftCol + 2);
    for (int i = 0; i < 2; ++i) Over(0, 2);
    EXPECT_EQ(B->LeftCol(), LeftCol + 1);
    // Dropped: the arrows go, the text lands where the pointer is, and is selected.
    E = DROPEFFECT_COPY;
    T->Drop(D, 0, ScreenPoint(B, B->LeftCol(), B->TopRow()), &E);
    EXPECT_FALSE(Visible(Left));
    EXPECT_EQ(U8(B->Cells(B->LeftCol(), B->TopRow())), "x");
    EXPECT_EQ(B->Selection(), (TGridRect{B->LeftCol(), B->TopRow(), B->LeftCol() + 1, B->TopRow()}));
    D->Release();
}

TEST_F(DragDropTest, AColumnDragShowsTheArrowsAboveAndBelowTheTargetTitle) {
    B->DragDropSettings()->OleColumnDragDrop = true;
    IDropTarget* T = DropTargetOfWindow(B->Handle());
    ASSERT_NE(T, nullptr);
    IDataObject* D = CreateBlockDataObject();
    const int32_t Col = 2;
    SetBlockData(D, CF_GRIDCOL(), &Col, 4);
    DWORD E = DROPEFFECT_COPY;
    T->DragEnter(D, DWORD(MK_LBUTTON), ScreenPoint(B, 3, 0), &E);
    E = DROPEFFECT_COPY;
    T->DragOver(DWORD(MK_LBUTTON), ScreenPoint(B, 3, 0), &E);
    ASSERT_NE(E, DWORD(DROPEFFECT_NONE));
    TArrowWindow* Down = B->ArrowWindow(arrDown);
    TArrowWindow* Up = B->ArrowWindow(arrUp);
    ASSERT_TRUE(Down && Down->HandleAllocated() && IsWindowVisible(Down->Handle()));
    ASSERT_TRUE(Up && Up->HandleAllocated() && IsWindowVisible(Up->Handle()));
    RECT RD, RU;
    GetWindowRect(Down->Handle(), &RD);
    GetWindowRect(Up->Handle(), &RU);
    const TRect Title = B->CellRect(3, 0);
    const TPoint TL = B->ClientToScreen(TPoint(Title.Left, Title.Top));
    const TPoint BL = B->ClientToScreen(TPoint(Title.Left, Title.Bottom));
    EXPECT_EQ(RD.Top, TL.Y - 8);
    EXPECT_EQ(RU.Top, BL.Y);
    EXPECT_NEAR((RD.Left + RD.Right) / 2, TL.X, 1);
    EXPECT_NEAR((RU.Left + RU.Right) / 2, TL.X, 1);
    T->DragLeave();
    EXPECT_FALSE(IsWindowVisible(Down->Handle()));
    EXPECT_FALSE(IsWindowVisible(Up->Handle()));
    D->Release();
}
