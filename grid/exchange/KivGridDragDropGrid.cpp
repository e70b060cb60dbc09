// The grid's drop target and drop source: dropped text becomes cells at the drop cell, dropped
// grid cells load through the binary grid stream (checked before anything changes), a dropped
// column moves or shows a column, a dropped URL or rich text becomes one cell's text, and a
// dropped file is loaded as data only when it is a .csv or .xls file; drags start from the grid
// with its selection as text and cells, or with a column.
#include <algorithm>
#include "grid/core/GridOverlays.h"
#include "grid/core/KivGrid.h"
#include "grid/exchange/KivGridDragDrop.h"
#include "host/rtl/ComponentStream.h"
#include "host/rtl/Streams.h"
#include "host/rtl/SysUtils.h"
#include "host/vcl/StdCtrlsLists.h"

using namespace Ksgdd;

class TGridDropTarget;

namespace {
// The picture that follows the pointer while the grid's cells are dragged: a snapshot of the
// dragged cells (the move form) or a small move button. It never takes the mouse.
class TGridDragImage : public TCustomControl {
public:
    explicit TGridDragImage(TComponent* AOwner) : TCustomControl(AOwner) {}
    TBitmap Picture;
    bool Button = false;

    void PaintButton(TCanvas* C, const TRect& R) {
        C->Brush()->SetColor(clBtnFace);
        C->FillRect(R);
        C->Pen()->SetColor(clBtnShadow);
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(R);
        // A dotted cell block on the button's face.
        C->Pen()->SetColor(clBtnText);
        C->Pen()->SetStyle(psDot);
        C->Rectangle(TRect(R.Left + 5, R.Top + 4, R.Right - 5, R.Bottom - 4));
        C->Pen()->SetStyle(psSolid);
        C->Brush()->SetStyle(bsSolid);
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TCustomControl::CreateParams(Params);
        Params.Style = WS_POPUP | WS_DISABLED;
        Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    }
    void Paint() override {
        TCanvas* C = Canvas();
        const TRect R = ClientRect();
        if (Button) return PaintButton(C, R);
        C->Draw(0, 0, &Picture);
        C->Pen()->SetColor(clHighlight);
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(R);
        C->Brush()->SetStyle(bsSolid);
    }
};

// 0xRRGGBB of a colour.
uint32_t RgbOf(TColor C) {
    const uint32_t V = uint32_t(ColorToRGB(C));
    return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}

// The block size a binary grid stream declares (its first record), or (0, 0) when it cannot be read.
TPoint StreamBlockSize(TMemoryStream& MS) {
    TPoint Size(0, 0);
    try {
        MS.Seek(0, soBeginning);
        TComponentStreamReader Reader(MS);
        const TStreamRecord R = Reader.ReadRecord();
        if (const TStreamProperty* P = R.Find(u"ColCount")) Size.X = int(P->Value.Int);
        if (const TStreamProperty* P = R.Find(u"RowCount")) Size.Y = int(P->Value.Int);
    } catch (const Exception&) {
        Size = TPoint(0, 0);
    }
    MS.Seek(0, soBeginning);
    return Size;
}
}  // namespace

struct TKivStringGrid::TGridOleState {
    TGridDropTarget* Target = nullptr;
    HWND Registered = nullptr;
    bool Down = false;
    TPoint DownPos;
    // A column dragged from a list box of hidden columns.
    int ChooserCol = -1, ChooserIndex = -1;
    TCustomListBox* ChooserList = nullptr;
    bool ColumnDrag = false;
    // A press inside a selection of several cells drags that selection, not the pressed cell.
    bool KeepSelection = false;
    TGridRect Pressed;
    // The picture following the pointer during a drag from this grid.
    TGridDragImage* Image = nullptr;
};

class TGridDropTarget : public TKSGDropTarget {
public:
    explicit TGridDropTarget(TKivStringGrid* Grid) : FGrid(Grid) {}
    TKivStringGrid* FGrid;

    HRESULT DragEnter(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) override {
        if (!FGrid) {
            *Effect = DROPEFFECT_NONE;
            return S_OK;
        }
        TDragDropSettings* S = FGrid->DragDropSettings();
        AcceptText = S->OleAcceptText;
        AcceptFiles = S->OleAcceptFiles;
        AcceptURLs = S->OleAcceptURLs;
        AcceptCols = S->OleColumnDragDrop;
        return TKSGDropTarget::DragEnter(Data, KeyState, Point, Effect);
    }
    HRESULT Drop(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) override {
        if (!FGrid) {
            *Effect = DROPEFFECT_NONE;
            return S_OK;
        }
        return TKSGDropTarget::Drop(Data, KeyState, Point, Effect);
    }

protected:
    // The cell under a screen point (-1 outside the cells), and whether the point lies below the
    // last row.
    void CellAt(TPoint Pt, int& c, int& r, bool& BelowLast) {
        const TPoint P = FGrid->ScreenToClient(Pt);
        c = r = -1;
        FGrid->MouseToCell(P.X, P.Y, c, r);
        const TRect Last = FGrid->CellRect(std::max(0, FGrid->LeftCol()), FGrid->RowCount() - 1);
        BelowLast = r < 0 && P.Y >= 0 && P.Y < FGrid->ClientHeight() && (Last.IsEmpty() || P.Y >= Last.Bottom);
        if (c < 0 && P.X >= 0 && P.X < FGrid->ClientWidth()) {
            int cc = -1, rr = -1;
            FGrid->MouseToCell(P.X, 0, cc, rr);
            c = cc;
        }
    }
    bool AppendMode(int r, bool BelowLast) {
        TDragDropSettings* S = FGrid->DragDropSettings();
        return r == -1 && !FDropFormats.Contains(dfCol) && S->OleEntireRows && S->OleAppendRows && BelowLast;
    }

    void DropText(TPoint Pt, const String& Text) override {
        TKivStringGrid& G = *FGrid;
        TDragDropSettings* S = G.DragDropSettings();
        int c, r;
        bool Below;
        CellAt(Pt, c, r, Below);
        const bool Append = AppendMode(r, Below);
        if (Append) {
            c = G.FixedCols();
            r = G.RowCount() - 1;
        }
        // The most fields on a line, and the non-empty lines less one.
        int w = 0, h = -1;
        for (size_t P = 0; P < Text.size();) {
            size_t E = Text.find_first_of(u"\r\n", P);
            if (E == String::npos) E = Text.size();
            if (E > P) {
                w = std::max(w, int(std::count(Text.begin() + P, Text.begin() + E, u'\t')) + 1);
                ++h;
            }
            P = E;
            if (P < Text.size() && Text[P] == u'\r') ++P;
            if (P < Text.size() && Text[P] == u'\n') ++P;
        }
        if (G.Options().Contains(goRowSelect)) c = S->OleEntireRows ? 0 : G.FixedCols();
        bool Allow = true;
        if (G.OnOleDrop) G.OnOleDrop(&G, r, c, Text, Allow);
        if (Allow && c >= 0 && r >= 0 && h >= 0) {
            if (G.FDropSelection.Top >= r && S->OleRemoveRows) {
                G.FDropSelection.Top += h + 1;
                G.FDropSelection.Bottom += h + 1;
            }
            if (r == 0 && G.FixedRowAlways() && G.RowCount() == 1) r = 1;
            if (S->OleInsertRows) {
                const int Top = G.TopRow();
                if (Append) {
                    G.SetRowCount(G.RowCount() + h + 1);
                    ++r;
                } else {
                    G.InsertRows(r, h + 1);
                }
                if (Top > 0) G.SetTopRow(std::min(Top, G.RowCount() - 1));
            }
            c = std::max(c, G.FixedCols());
            // The clipboard's text parser puts the cells in, growing the grid as pastes do.
            int Lines = 0, LastFields = 0;
            G.ParsePastedText(c, r, Text, Lines, LastFields);
            const int Right = std::min(G.ColCount() - 1, c + w - 1), Bottom = std::min(G.RowCount() - 1, r + h);
            G.SetSelection(TGridRect{c, r, Right, Bottom});
        }
        G.HideMoveArrows();
        if (G.OnOleDropped) G.OnOleDropped(&G, G.Selection());
    }

    void DropStream(TPoint Pt, TMemoryStream& MS) override {
        TKivStringGrid& G = *FGrid;
        int c, r;
        bool Below;
        CellAt(Pt, c, r, Below);
        if (c < 0 || r < 0) return;
        MS.Seek(0, soBeginning);
        // Another program's stream: checked whole before the grid changes, and no object in it
        // is restored.
        const TPoint Block = StreamBlockSize(MS);
        const bool Trusted = G.BinStreamTrusted;
        G.BinStreamTrusted = false;
        try {
            G.LoadAtPointFromBinStream(TPoint(c, r), MS);
        } catch (...) {
            G.BinStreamTrusted = Trusted;
            G.HideMoveArrows();
            throw;
        }
        G.BinStreamTrusted = Trusted;
        // The dropped block is selected, as far as it lies within the grid.
        if (Block.X > 0 && Block.Y > 0)
            G.SetSelection(TGridRect{c, r, std::min(G.ColCount() - 1, c + Block.X - 1), std::min(G.RowCount() - 1, r + Block.Y - 1)});
        G.HideMoveArrows();
        if (G.OnOleDropped) G.OnOleDropped(&G, G.Selection());
    }

    void DropRTF(TPoint Pt, const String& S) override {
        TKivStringGrid& G = *FGrid;
        int c, r;
        bool Below;
        CellAt(Pt, c, r, Below);
        if (c < 0 || r < 0) return;
        bool Allow = true;
        if (G.OnOleDrop) G.OnOleDrop(&G, r, c, S, Allow);
        if (Allow) G.SetCellEx(c, r, S);
        G.HideMoveArrows();
    }

    void DropURL(TPoint Pt, const String& S) override {
        TKivStringGrid& G = *FGrid;
        int c, r;
        bool Below;
        CellAt(Pt, c, r, Below);
        if (c < 0 || r < 0) return;
        bool Allow = true;
        if (G.OnOleDropURL) G.OnOleDropURL(&G, r, c, S, Allow);
        if (Allow) G.SetCellEx(c, r, S);   // the address is kept as text; nothing is fetched
        G.HideMoveArrows();
    }

    void DropFiles(TPoint Pt, TStrings* Files) override {
        TKivStringGrid& G = *FGrid;
        G.HideMoveArrows();
        if (Files->Count() != 1) return;
        const String Name = Files->Strings(0);
        int c, r;
        bool Below;
        CellAt(Pt, c, r, Below);
        bool Allow = true;
        if (G.OnOleDropFile) G.OnOleDropFile(&G, r, c, Name, Allow);
        if (!Allow) return;
        // The name's extension decides (.csv, .xls and their kin such as .xlsx); the file is
        // read as data by the grid's own readers, never opened by a program.
        const String Ext = UpperCase(ExtractFileExt(Name));
        for (const bool Workbook : {false, true}) {
            if (Pos(Workbook ? u".XLS" : u".CSV", Ext) == 0) continue;
            bool Load = true;
            if (G.OnOleDrop) G.OnOleDrop(&G, -1, -1, Name, Load);
            if (Load) G.OleLoadDroppedFile(Name, Workbook);
        }
    }

    void DropCol(TPoint Pt, int Col) override {
        TKivStringGrid& G = *FGrid;
        auto& O = G.OleState();
        int c, r;
        bool Below;
        CellAt(Pt, c, r, Below);
        const TPoint P = G.ScreenToClient(Pt);
        if (c < 0 && P.X >= G.GridWidth()) c = G.ColCount();
        G.HideMoveArrows();
        if (O.ChooserList) {
            if (O.ChooserIndex >= 0 && O.ChooserIndex < O.ChooserList->Items()->Count()) O.ChooserList->Items()->Delete(O.ChooserIndex);
            G.UnHideColumn(O.ChooserCol);
            if (c >= 0) {
                const int From = G.DisplColIndex(O.ChooserCol);
                if (From >= 0 && From != c) G.MoveColumn(From, std::min(c, G.ColCount() - 1));
            }
            O.ChooserList = nullptr;
            O.ChooserCol = O.ChooserIndex = -1;
        } else if (G.DragDropSettings()->OleColumnReorder && c >= 0) {
            c = std::min(c, G.ColCount() - 1);
            const int From = G.DisplColIndex(Col);
            if (From >= 0 && From < G.ColCount() && From != c) G.MoveColumn(From, c);
        }
        if (G.OnOleDropCol) G.OnOleDropCol(&G, r, Col, c);
    }

    void DragMouseMove(TPoint Pt, bool& Allow, TDropFormats Formats) override {
        TKivStringGrid& G = *FGrid;
        int c, r;
        bool Below;
        CellAt(Pt, c, r, Below);
        const bool ColDrag = Formats.Contains(dfCol);
        const bool Append = !ColDrag && AppendMode(r, Below);
        if (Append) {
            c = G.FixedCols();
            r = G.RowCount() - 1;
        }
        Allow = c >= 0 && r >= 0;
        const TPoint P = G.ScreenToClient(Pt);
        if (Allow && !ColDrag) AutoScroll(c, r, P);
        if (!ColDrag) {
            if (r >= 0 && r < G.FixedRows() && !(G.RowCount() == 1 && G.FixedRowAlways())) Allow = false;
        } else if (c < 0 && P.X >= G.GridWidth()) {
            c = G.ColCount();
            r = 0;
            Allow = true;
        } else {
            Allow = r >= 0 && r < G.FixedRows() && c >= G.FixedCols();
        }
        if (Formats.Contains(dfFile) || Formats.Contains(dfGridCells)) Allow = Allow || Formats.Contains(dfFile);
        if (G.OnOleDragOver) G.OnOleDragOver(&G, r, c, Allow);
        if (!Formats.Contains(dfFile)) Allow = Allow && c >= 0 && r >= 0;
        ShowIndicators(Allow, ColDrag, Append, c, r);
    }

    void DragMouseLeave() override {
        if (FGrid) FGrid->HideMoveArrows();
    }

private:
    // Rows and columns out of view come into it while the pointer rests at the grid's edges:
    // over the fixed row (or the top 8 pixels without one) and the row below the visible ones,
    // over the fixed column (or the left 8 pixels) and the column right of the visible ones; the
    // columns move on every second step.
    void AutoScroll(int c, int r, TPoint P) {
        TKivStringGrid& G = *FGrid;
        const int FR = G.FixedRows(), FC = G.FixedCols();
        if (G.TopRow() > FR && ((FR > 0 && r < FR) || (FR == 0 && P.Y < 8))) G.SetTopRow(G.TopRow() - 1);
        else if (r >= G.TopRow() + G.VisibleRowCount() && r < G.RowCount()) G.SetTopRow(G.TopRow() + 1);
        const bool Step = G.FTimerTicks % 2 == 0;
        ++G.FTimerTicks;
        if (!Step) return;
        if (G.LeftCol() > FC && ((FC > 0 && c < FC) || (FC == 0 && P.X < 8))) G.SetLeftCol(G.LeftCol() - 1);
        else if (c >= G.LeftCol() + G.VisibleColCount() && c < G.ColCount()) G.SetLeftCol(G.LeftCol() + 1);
    }

    // The arrows where the drop would go: down and up arrows around a column's place, a left
    // arrow before the row that takes the cells (one row lower when they are appended).
    void ShowIndicators(bool Allow, bool ColDrag, bool Append, int c, int r) {
        TKivStringGrid& G = *FGrid;
        if (!Allow || (!ColDrag && (c < 0 || r < 0))) {
            G.HideMoveArrows();
            return;
        }
        if (ColDrag) {
            G.HideMoveArrow(arrLeft);
            TRect R = c < G.ColCount() ? G.CellRect(c, 0) : G.CellRect(G.ColCount() - 1, 0);
            const int X = c < G.ColCount() ? R.Left : R.Right;
            const TPoint Top = G.ClientToScreen(TPoint(X - TKivStringGrid::MoveArrowSize / 2, R.Top - 8));
            const TPoint Bottom = G.ClientToScreen(TPoint(X - TKivStringGrid::MoveArrowSize / 2, R.Bottom));
            G.ShowMoveArrow(arrDown, Top);
            G.ShowMoveArrow(arrUp, Bottom);
            return;
        }
        G.HideMoveArrow(arrDown);
        G.HideMoveArrow(arrUp);
        const int First = G.DragDropSettings()->OleEntireRows ? G.FixedCols() : c;
        const int Row = r == 0 && G.FixedRowAlways() ? 1 : r;
        TRect R = G.CellRect(First, std::min(Row, G.RowCount() - 1));
        if (R.IsEmpty()) R = G.CellRect(c, std::min(Row, G.RowCount() - 1));
        int Y = (R.Top + R.Bottom) / 2 - TKivStringGrid::MoveArrowSize / 2;
        if (Append) Y += R.Bottom - R.Top;
        G.ShowMoveArrow(arrLeft, G.ClientToScreen(TPoint(R.Left - 10, Y)));
    }
private:
};

class TGridDropSource : public TKSGDropSource {
public:
    explicit TGridDropSource(TKivStringGrid* Grid) : FGrid(Grid) {}
    TKivStringGrid* FGrid;
    DWORD FLastEffect = DROPEFFECT_NONE;

protected:
    void CurrentEffect(DWORD Effect) override {
        if (Effect & DROPEFFECT_MOVE) FLastEffect = DROPEFFECT_MOVE;
        else if (Effect & DROPEFFECT_COPY) FLastEffect = DROPEFFECT_COPY;
    }
    // The drag image follows the pointer: the move form 4 pixels right of and below it, the move
    // button with its bottom-left corner at it.
    void QueryDrag() override {
        if (!FGrid) return;
        TGridDragImage* I = FGrid->OleState().Image;
        if (!I) return;
        POINT P{};
        GetCursorPos(&P);
        const int W = I->Width(), H = I->Height();
        const TPoint At = I->Button ? TPoint(P.X + 1, P.Y - H) : TPoint(P.X + 4, P.Y + 4);
        I->HandleNeeded();
        SetWindowPos(I->Handle(), HWND_TOPMOST, At.X, At.Y, W, H, SWP_NOACTIVATE);
        if (!IsWindowVisible(I->Handle())) ShowWindow(I->Handle(), SW_SHOWNOACTIVATE);
    }
    void DragStopped() override {
        if (FGrid) FGrid->OleEndDragImage();
    }
};

// ---- the grid's side

void TKivStringGrid::TGridOleStateDeleter::operator()(TGridOleState* S) const {
    if (!S) return;
    if (S->Target) {
        S->Target->FGrid = nullptr;   // a drag still holding the target finds no grid
        if (S->Registered && IsWindow(S->Registered)) RevokeDragDrop(S->Registered);
        S->Target->Release();
    }
    delete S;
}

TKivStringGrid::TGridOleState& TKivStringGrid::OleState() {
    if (!FOle) FOle.reset(new TGridOleState);
    return *FOle;
}

void TKivStringGrid::InitOleDragDrop() {
    FDragDropSettings->OnRichTextDrop = [](bool Enable) { EnableRtfDrop(Enable); };
    FDragDropSettings->OnRegisterDropTarget = [this](bool Register) -> bool {
        TGridOleState& O = OleState();
        if (!Register) {
            if (O.Target) {
                if (O.Registered && IsWindow(O.Registered)) RevokeDragDrop(O.Registered);
                O.Target->FGrid = nullptr;
                O.Target->Release();
                O.Target = nullptr;
                O.Registered = nullptr;
            }
            return false;
        }
        if (O.Target) return true;
        if (!HandleAllocated() && !Parent()) return false;
        auto* T = new TGridDropTarget(this);
        if (RegisterDragDrop(Handle(), T) != S_OK) {
            T->Release();
            return false;
        }
        O.Target = T;
        O.Registered = Handle();
        return true;
    };
}

void TKivStringGrid::OleColumnDragStart(int ACol, int AIndex, TCustomListBox* AList) {
    TGridOleState& O = OleState();
    O.ChooserCol = ACol;
    O.ChooserIndex = AIndex;
    O.ChooserList = AList;
}

bool TKivStringGrid::OleDragMouseDown(TMouseButton Button, int X, int Y) {
    if (!FDragDropSettings->OleDropSource) return false;
    TGridOleState& O = OleState();
    O.Down = Button == mbLeft;
    O.DownPos = TPoint(X, Y);
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    const TGridRect S = Selection();
    O.Pressed = S;
    O.KeepSelection = c >= S.Left && c <= S.Right && r >= S.Top && r <= S.Bottom && !(S.Left == S.Right && S.Top == S.Bottom);
    return false;
}

bool TKivStringGrid::OleDragMouseMove(TShiftState Shift, int X, int Y) {
    TGridOleState& O = OleState();
    if (!O.Down || !Shift.Contains(ssLeft)) {
        O.Down = false;
        return false;
    }
    if (std::abs(X - O.DownPos.X) <= 3 && std::abs(Y - O.DownPos.Y) <= 3) return false;
    O.Down = false;
    int c = -1, r = -1;
    MouseToCell(O.DownPos.X, O.DownPos.Y, c, r);
    if (c < 0 || r < 0) return false;
    bool Allow = true;
    const int RC = DisplToRealCol(c);
    if (OnOleDrag) OnOleDrag(this, r, RC, Allow);
    if (!Allow) return false;
    if (OnOleDragStart) OnOleDragStart(this, r, RC);
    StartBlockFocus();
    // The press started a selection: the drag takes over from it.
    FGridState = gsNormal;
    if (GetCapture() == Handle()) ReleaseCapture();
    auto* Source = new TGridDropSource(this);
    DWORD Effect = DROPEFFECT_NONE;
    const DWORD Allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    HRESULT Result = DRAGDROP_S_CANCEL;
    try {
        if (r < FixedRows() && FDragDropSettings->OleColumnDragDrop) {
            O.ColumnDrag = true;
            Result = DragGridColumn(Source, RC, Allowed, Effect);
            O.ColumnDrag = false;
        } else {
            if (O.KeepSelection) SetSelection(O.Pressed);
            const TGridRect S = Selection();
            FDropSelection = S;
            OleBeginDragImage(S);
            std::string CellStream;
            if (Navigation()->AllowFmtClipboard) {
                TMemoryStream MS;
                SaveRectToBinStream(S, MS);
                CellStream.assign(reinterpret_cast<const char*>(MS.Memory()), size_t(MS.Size()));
            }
            Result = DragTextAndCells(Source, GetSelectionAsText(), Cells(RC, r), Effect, Allowed, CellStream);
            if (Result == DRAGDROP_S_DROP && Effect == DROPEFFECT_MOVE && !FDragDropSettings->OleCopyAlways) {
                const TGridRect D = FDropSelection;
                if (FDragDropSettings->OleRemoveRows && Options().Contains(goRowSelect)) {
                    RemoveRows(D.Top, D.Bottom - D.Top + 1);
                } else {
                    for (int rr = D.Top; rr <= D.Bottom && rr < RowCount(); ++rr)
                        for (int cc = D.Left; cc <= D.Right && cc < ColCount(); ++cc) SetCellEx(cc, rr, String());
                }
            }
        }
    } catch (...) {
        O.ColumnDrag = false;
        OleEndDragImage();
        Source->Release();
        EndBlockFocus();
        throw;
    }
    OleEndDragImage();
    Source->Release();
    EndBlockFocus();
    if (Result == DRAGDROP_S_DROP && OnOleDragStop) OnOleDragStop(this, int(Effect));
    return true;
}

void TKivStringGrid::OleBeginDragImage(const TGridRect& S) {
    TGridOleState& O = OleState();
    OleEndDragImage();
    auto* I = new TGridDragImage(this);
    I->Button = !FDragDropSettings->ShowCells;
    if (I->Button) {
        I->SetBounds(0, 0, 28, 18);
    } else {
        // A snapshot of the dragged cells as they show, cut to the visible part and a size that
        // stays out of the way.
        TRect R = CellRect(S.Left, S.Top);
        const TRect R2 = CellRect(S.Right, S.Bottom);
        // rtl: the last column stands left of the first.
        if (!R2.IsEmpty()) UnionRect(R, R, R2);
        if (R.IsEmpty() || !HandleAllocated()) R = TRect(0, 0, 64, 20);
        R.Right = std::min<int>(R.Right, R.Left + 320);
        R.Bottom = std::min<int>(R.Bottom, R.Top + 200);
        I->Picture.SetSize(R.Width(), R.Height());
        I->Picture.Canvas()->Brush()->SetColor(Color());
        I->Picture.Canvas()->FillRect(TRect(0, 0, R.Width(), R.Height()));
        if (HandleAllocated()) PaintTo(I->Picture.Canvas()->Handle(), -R.Left, -R.Top);
        I->SetBounds(0, 0, R.Width(), R.Height());
    }
    // Drags through the desktop show the same picture under the pointer.
    const int W = I->Width(), H = I->Height();
    if (I->Button) {
        I->Picture.SetSize(W, H);
        I->PaintButton(I->Picture.Canvas(), TRect(0, 0, W, H));
    }
    std::vector<uint32_t> Pixels(size_t(W) * size_t(H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            Pixels[size_t(y) * size_t(W) + size_t(x)] = 0xFF000000u | RgbOf(I->Picture.Canvas()->Pixels(x, y));
    SetNextDragImage(W, H, Pixels.data(), I->Button ? POINT{-1, H} : POINT{-4, -4});
    O.Image = I;
}

void TKivStringGrid::OleEndDragImage() {
    if (!FOle || !FOle->Image) return;
    TGridDragImage* I = FOle->Image;
    FOle->Image = nullptr;
    delete I;
}

HWND TKivStringGrid::OleDragImageWindow() {
    return FOle && FOle->Image && FOle->Image->HandleAllocated() ? FOle->Image->Handle() : nullptr;
}

void TKivStringGrid::OleLoadDroppedFile(const String& FileName, bool Workbook) {
    if (Workbook) LoadFromXLS(FileName);
    else LoadFromCSV(FileName, -1);
}
