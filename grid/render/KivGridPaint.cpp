// The grid's paint pipeline: the paint pass, the layers of one cell in their fixed order, the
// background outside the cells and the XOR sizing lines.
#include "drawing/KivUtil.h"
#include "grid/core/KivGrid.h"
#include "host/vcl/Themes.h"

namespace {
// Vertical gradient of 128 steps; with a mirror colour the upper half runs Color to ColorTo and
// the lower half MirrorColor to MirrorColorTo; without ColorTo a plain fill.
void FixedGradient(TCanvas* Canvas, const TRect& R, TColor Color, TColor ColorTo, TColor Mirror, TColor MirrorTo) {
    if (Mirror == clNone) {
        GradientFillRect(Canvas, Color, ColorTo, false, R, 128);
        return;
    }
    TRect Upper = R, Lower = R;
    Upper.Bottom = R.Top + (R.Bottom - R.Top) / 2;
    Lower.Top = Upper.Bottom;
    GradientFillRect(Canvas, Color, ColorTo, false, Upper, 128);
    GradientFillRect(Canvas, Mirror, MirrorTo, false, Lower, 128);
}

bool HasFixedGradientLook(TGridLook Look) {
    return Look == glQarn || Look == glXP || Look == glVista || Look == glWin7 || Look == glOffice2007;
}
}  // namespace

void TKivStringGrid::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

bool TKivStringGrid::IsInFixedArea(int ACol, int ARow) const {
    return ACol < FixedCols() || ARow < FixedRows() || ACol >= ColCount() - FFixedRightCols ||
           ARow >= RowCount() - FFixedFooters;
}

void TKivStringGrid::Paint() {
    TCanvas* C = Canvas();
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetStyle(bsSolid);
    TBaseGrid::Paint();
    if (EditorMode()) {
        // The frame round the edited cell.
        TColor LineColor = GridLineWidthEx() < 1 ? Color() : GridLineColor();
        if (!Options().Contains(goHorzLine) && !Options().Contains(goVertLine)) LineColor = Color();
        C->Pen()->SetColor(LineColor);
        const TRect R = CellRect(Col(), Row());
        C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    }
    C->Pen()->SetColor(clBlack);
    if (!FBackGround->Bitmap()->Empty() || FBackGround->ColorTo != clNone) PaintOutsideCells();
    DrawDesignHelper();
    if (OnPainted) OnPainted(this);
}

void TKivStringGrid::DrawFixedBackground(TCanvas* Canvas, int ACol, int ARow, const TRect& R, bool Fixed) {
    if (!Fixed || !HasFixedGradientLook(FLook)) return;
    const bool ActiveHeader = FActiveCellShow && ((ACol == FixedCols() - 1 && ARow == Row()) ||
                                                  (ARow == FixedRows() - 1 && ACol == Col()));
    if (ActiveHeader) {
        FixedGradient(Canvas, R, ActiveCellColor, ActiveCellColorTo, clNone, clNone);
    } else if (!FFlat) {
        // The base cell painter has already filled this gradient when the cell has no colour of its own.
        if (Canvas->Brush()->Color() != QarnGradientFrom)
            FixedGradient(Canvas, R, Canvas->Brush()->Color(), QarnGradientTo, QarnGradientMirrorFrom,
                          QarnGradientMirrorTo);
        if (FLook == glVista) {
            Canvas->Pen()->SetColor(clWhite);
            Canvas->MoveTo(R.Left, R.Top);
            Canvas->LineTo(R.Left, R.Bottom);
            Canvas->MoveTo(R.Right - 1, R.Top);
            Canvas->LineTo(R.Right - 1, R.Bottom);
        }
    }
}

void TKivStringGrid::DrawFixedEdges(TCanvas* Canvas, TRect& R) {
    const TGridOptions O = Options();
    const TColor Half = HalveColor(FixedColor());
    auto Line = [Canvas](TColor Color, std::initializer_list<TPoint> Points) {
        Canvas->Pen()->SetColor(Color);
        auto P = Points.begin();
        Canvas->MoveTo(P->X, P->Y);
        for (++P; P != Points.end(); ++P) Canvas->LineTo(P->X, P->Y);
    };
    switch (FLook) {
        case glClassic: {
            R.Left += 1;
            R.Top += 1;
            R.Bottom += 1;
            RECT E = R;
            DrawEdge(Canvas->Handle(), &E, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
            DrawEdge(Canvas->Handle(), &E, BDR_RAISEDINNER | BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
            Line(clBlack, {{R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}, {R.Left - 1, R.Bottom - 1}});
            break;
        }
        case glQarn:
        case glXP:
            R.Bottom += 1;
            if (O.Contains(goFixedHorzLine)) {
                Line(Half, {{R.Left, R.Bottom - 1}, {R.Right - 1, R.Bottom - 1}});
                Line(clWhite, {{R.Right - 2, R.Top + 1}, {R.Left + 1, R.Top + 1}, {R.Left + 1, R.Bottom - 1}});
            }
            break;
        case glSoft:
            R.Right += 1;
            R.Bottom += 1;
            if (O.Contains(goFixedHorzLine)) {
                Line(Half, {{R.Left, R.Bottom - 1}, {R.Right - 1, R.Bottom - 1}});
                Line(clWhite, {{R.Right, R.Top + 1}, {R.Left + 1, R.Top + 1}, {R.Left + 1, R.Bottom - 1}});
            }
            if (O.Contains(goFixedVertLine)) {
                Line(Half, {{R.Right - 2, R.Top}, {R.Right - 2, R.Bottom - 1}});
                Line(clWhite, {{R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}});
            }
            break;
        default:
            break;
    }
}

void TKivStringGrid::DrawCellBody(TCanvas* Canvas, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    const int RCol = RealColIndex(ACol);
    TGridDrawState VS = State;
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment HA = FDefaultAlignment;
    TVAlignment VA = FVAlignment;
    bool WW = FWordWrapEx;
    TCellGradientDirection GD = GradientVertical;
    GetVisualProperties(ACol, ARow, VS, false, true, true, Canvas->Brush(), ColorTo, Mirror, MirrorTo,
                        Canvas->Font(), HA, VA, WW, GD);
    if (State.Contains(gdSelected) && !State.Contains(gdFocused) && SelectionColor == clNone)
        Canvas->Brush()->SetColor(clHighlight);
    if (FZoomFactor != 0) Canvas->Font()->SetSize(Canvas->Font()->Size() + FZoomFactor);
    const TColor BrushColor = Canvas->Brush()->Color(), FontColor = Canvas->Font()->Color();
    bool Fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    if (Fixed && ARow == FHoverRowIdx && FHoverRow && FHoverRowCells.Contains(hcFixed)) Fixed = false;

    // The application's style paints fixed and selected cells in place of the looks' gradients
    // and edges.
    bool Styled = false;
    if (IsStyled() && (Fixed || State.Contains(gdSelected))) {
        Styled = true;
        if (Fixed) StyleServices()->DrawElement(Canvas, tgFixedCellNormal, TRect(Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 2));
        else StyleServices()->DrawElement(Canvas, tgCellSelected, TRect(Rect.Left - 1, Rect.Top - 1, Rect.Right + 1, Rect.Bottom + 1));
        Canvas->Brush()->SetStyle(bsClear);
    }
    // Fixed-cell gradients of the looks.
    if (!Styled) DrawFixedBackground(Canvas, ACol, ARow, Rect, Fixed);
    if (Fixed) PaintSortHeader(Canvas, ACol, ARow, Rect);   // gdata1: sorted header colours and indicator
    const int HeaderButtonRoom = DrawHeaderButtons(Canvas, ACol, ARow, Rect, Fixed);  // integ: filter button
    const TRect CellArea = Rect;
    Rect.Left += DrawRowIndicator(Canvas, ACol, ARow, Rect);
    if (FLook == glListView && Fixed && !FFlat && !Styled) DrawListViewHeader(Canvas, ACol, ARow, Rect);
    // Modified rows: a bar at the right of the first column.
    if (ACol == 0 && FShowModified->Enabled && GetRowModified(RealRowIndex(ARow))) {
        Canvas->Brush()->SetColor(FShowModified->Color());
        Canvas->FillRect(TRect(Rect.Right - 4, Rect.Top, Rect.Right, Rect.Bottom));
        Canvas->Brush()->SetColor(BrushColor);
    }
    if (OnCustomCellBkgDraw) OnCustomCellBkgDraw(this, Canvas, RCol, ARow, State, Rect, false);
    if (!Fixed) Rect.Right -= DrawEditorButtons(Canvas, ACol, ARow, Rect);

    // Text, unless the application draws the cell itself or the graphic stands for it; then the
    // cell's graphic object.
    int GW = 0, GH = 0;
    bool ShowText = true;
    TCellHAlign GHA = haLeft;
    TCellVAlign GVA = vaTop;
    TCellGraphic* Graphic = GetCellGraphicLayout(ACol, ARow, GW, GH, ShowText, GHA, GVA);
    if (Graphic && ACol == 0 && Graphic->CellType == ctNode) GW = GetNodeLevel(ARow) * FCellNode->NodeIndent + 4;
    int ScrollPos = 0;
    if (Graphic && Graphic->CellType == ctScrollbar) {
        const int BarWidth = DrawCellScrollBar(Canvas, ACol, ARow, Rect);
        Rect.Right -= BarWidth;
        if (BarWidth > 0) ScrollPos = std::max(0, GetScrollPosition(ACol, ARow));
    }
    const bool OwnDraw = NoDefaultDraw && (OnDrawCell || OnCustomCellDraw);
    FDrawnTextWidth = 0;
    if (!OwnDraw) {
        DrawCellBackground(Canvas, ACol, ARow, Rect, VS, Fixed);
        if (FSelectionRectangle && !Fixed) DrawSelectionFrame(Canvas, ACol, ARow, Rect);
    }
    if (!OwnDraw && ShowText) {
        TRect T = Rect;
        T.Right -= HeaderButtonRoom;  // integ: filter button
        // The sort indicator keeps its place beside a header's text.
        if (Fixed && FSortSettings->Show && IsSortedHeader(ACol, ARow)) {
            if (CellTextKind(GetFormattedCell(ACol, ARow), EnableHTML) == 1) T.Right -= 10;
            else if (HA == taCenter) T.Left += 10;
        }
        if (Graphic) {
            if (GHA == haBeforeText) T.Left += GW;
            else if (GHA == haAfterText) T.Right -= GW;
            if (GVA == vaAboveText) T.Top += GH;
            else if (GVA == vaUnderText) T.Bottom -= GH;
        }
        FMeasureText = Graphic != nullptr;
        // A scrolled text is clipped to its cell and drawn higher by the scroll position.
        const int Saved = ScrollPos > 0 ? SaveDC(Canvas->Handle()) : 0;
        if (ScrollPos > 0) {
            IntersectClipRect(Canvas->Handle(), T.Left, T.Top, T.Right, T.Bottom);
            T.Top -= ScrollPos;
        }
        DrawCellText(Canvas, ACol, ARow, T, VS, HA, VA, WW);
        if (Saved) RestoreDC(Canvas->Handle(), Saved);
        FMeasureText = false;
        if (Graphic) DrawErrorMarker(Canvas, ACol, ARow, Graphic, T);
        Canvas->Brush()->SetColor(BrushColor);
        Canvas->Font()->SetColor(FontColor);
    }
    {
        // Borders run over the cell's own area, grid lines included, grown by one pixel.
        Rect.Left = CellArea.Left;
        Rect.Right = CellArea.Right;
        const int LW = GridLineWidthEx();
        const TRect Cell = Fixed ? TRect(Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 2)
                                 : TRect(Rect.Left - LW, Rect.Top - LW, Rect.Right + LW, Rect.Bottom + LW);
        DrawCellBorders(Canvas, ACol, ARow, TRect(Cell.Left - 1, Cell.Top - 1, Cell.Right + 1, Cell.Bottom + 1));
    }
    if (RCol == 0 && ARow >= FixedRows() && ARow < RowCount() - FFixedFooters && HasNodes() && FCellNode->ShowTree())
        DrawCellTreeLines(Canvas, ARow, Rect);
    if (Graphic && Graphic->CellType != ctRotated) {
        DrawCellGraphic(Canvas, ACol, ARow, Rect, Graphic, VS, HA, VA, GW, GH, FDrawnTextWidth);
        Canvas->Brush()->SetColor(BrushColor);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Font()->SetColor(FontColor);
    }
    // Fixed cells' 3D edges.
    TRect Edges = Rect;
    if (Fixed && !FFlat && !Styled) DrawFixedEdges(Canvas, Edges);
    // Fixed right columns in flat looks.
    if (ACol >= ColCount() - FFixedRightCols && FLook != glClassic && FFlat) {
        Canvas->Pen()->SetColor(TColor(0x808080));
        if (Options().Contains(goFixedHorzLine)) {
            Canvas->MoveTo(Rect.Left - 1, Rect.Top - 1);
            Canvas->LineTo(Rect.Right + 1, Rect.Top - 1);
            Canvas->MoveTo(Rect.Left - 1, Rect.Bottom);
            Canvas->LineTo(Rect.Right + 1, Rect.Bottom);
        }
        if (Options().Contains(goFixedVertLine)) {
            Canvas->MoveTo(Rect.Left - 1, Rect.Top - 1);
            Canvas->LineTo(Rect.Left - 1, Rect.Bottom + 1);
            Canvas->MoveTo(Rect.Right, Rect.Top - 1);
            Canvas->LineTo(Rect.Right, Rect.Bottom + 1);
        }
    }
    // Application drawing.
    if (OnDrawCell) {
        TRect E = Rect;
        E.Left -= 1;
        E.Top -= 1;
        E.Right += GridLineWidthEx();
        E.Bottom += GridLineWidthEx();
        OnDrawCell(this, RCol, ARow, E, State);
    }
    if (OnCustomCellDraw) OnCustomCellDraw(this, Canvas, RCol, ARow, State, Rect, false);
    // Focus rectangle on the current cell (the base cell of a merged area).
    const TGridCoord B = FindBaseCell(Col(), Row());
    if (!HideFocusRect && B.X == ACol && B.Y == ARow && Focused() && !Options().Contains(goRowSelect) &&
        !(IsFixed(Col(), Row()) || Col() < FixedCols() || Row() < FixedRows())) {
        TRect F = Rect;
        const int Grow = GridLineWidthEx() - 1;
        F.Left -= Grow;
        F.Top -= Grow;
        F.Right += Grow - 1;
        F.Bottom += Grow - 1;
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->DrawFocusRect(F);
    }
}

// The lines of the tree in the first column: the row's branch to the right, its link up to the
// row above (and on down when a sibling follows), and the lines of the levels it lies in.
// Positions count from the grid's left edge; the glyph painter places the node glyph itself.
void TKivStringGrid::DrawCellTreeLines(TCanvas* Canvas, int ARow, const TRect& R) {
    const int NI = FCellNode->NodeIndent;
    const TCellProperties* P = PropertiesAt(0, ARow);
    const int Level = P ? P->NodeLevel : 0;
    const int Indent = GetNodeIndent(ARow);
    const int X = Indent - NI + NI / 2 + 2;
    const int Mid = (R.Top + R.Bottom) / 2;
    Canvas->Pen()->SetColor(FCellNode->TreeColor());
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetStyle(psSolid);
    auto Line = [Canvas](int X1, int Y1, int X2, int Y2) {
        Canvas->MoveTo(X1, Y1);
        Canvas->LineTo(X2, Y2);
    };
    if (Level > 0) Line(X, Mid, FCellNode->ShowTreeFull() ? R.Right : Indent + 4, Mid);
    switch (GetNodeSpanType(ARow)) {
        case 1: Line(X, R.Top, X, Mid); break;
        case 2: Line(X, R.Top, X, R.Bottom + 4); break;
        default: break;
    }
    const bool Last = ARow + 1 >= RowCount();
    const TCellProperties* Next = Last ? nullptr : PropertiesAt(0, ARow + 1);
    const bool NextInTree = Next && Next->NodeLevel != 0;
    for (int i = 1; i <= Level; ++i) {
        const int XI = X - NI * i;
        Line(XI, R.Top, XI, NextInTree ? R.Bottom + 4 : Mid);
        if (!NextInTree && i < Level) Line(XI, Mid, X - NI * (i - 1), Mid);
    }
}

void TKivStringGrid::PaintOutsideCells() {
    if (TopRow() + VisibleRowCount() < RowCount() && LeftCol() + VisibleColCount() < ColCount()) return;
    const bool Gradient = FBackGround->Display == bdGradientHorz || FBackGround->Display == bdGradientVert;
    if (Gradient && FBackGround->ColorTo == clNone) return;
    TRect Client = ClientRect();
    HRGN Rgn = CreateRectRgn(0, 0, 0, 0);
    const TRect LastCol = CellRect(ColCount() - 1, TopRow());
    const TRect LastRow = CellRect(LeftCol(), RowCount() - 1);
    bool Any = false;
    // rtl: right to left the room beyond the last column lies left of it.
    const bool RTL = UseRightToLeftAlignment();
    if (!LastCol.IsEmpty() && (RTL ? LastCol.Left - GridLineWidthEx() > Client.Left
                                   : LastCol.Right + GridLineWidthEx() < Client.Right)) {
        HRGN R = RTL ? CreateRectRgn(Client.Left, 0, LastCol.Left - GridLineWidthEx(), Client.Bottom)
                     : CreateRectRgn(LastCol.Right + GridLineWidthEx(), 0, Client.Right, Client.Bottom);
        CombineRgn(Rgn, Rgn, R, RGN_OR);
        DeleteObject(R);
        Any = true;
    }
    if (!LastRow.IsEmpty() && LastRow.Bottom + GridLineWidthEx() < Client.Bottom) {
        HRGN R = CreateRectRgn(0, LastRow.Bottom + GridLineWidthEx(), Client.Right, Client.Bottom);
        CombineRgn(Rgn, Rgn, R, RGN_OR);
        DeleteObject(R);
        Any = true;
    }
    // Neither footer is painted over.
    if (FSearchFooter->Visible) Client.Bottom -= 32;
    if (FloatingFooter()->Visible) Client.Bottom -= FloatingFooterHeight();
    if (Any) {
        TCanvas* C = Canvas();
        SelectClipRgn(C->Handle(), Rgn);
        IntersectClipRect(C->Handle(), Client.Left, Client.Top, Client.Right, Client.Bottom);
        TBitmap* Bmp = FBackGround->Bitmap();
        if (Bmp->Empty() && Gradient) {
            GradientFillRect(C, FBackGround->Color, FBackGround->ColorTo, FBackGround->Display == bdGradientHorz,
                             Client, 128);
        } else if (!Bmp->Empty() && FBackGround->Display != bdTile) {
            C->Draw(FBackGround->Left, FBackGround->Top, Bmp);
        } else if (!Bmp->Empty() && FBackGround->Cells != bcFixed) {
            // The tiles start where the cells' own tiling starts: at the first scrollable cell
            // (at the client's corner when the fixed cells show the picture too).
            TPoint Origin(Client.Left, Client.Top);
            if (FBackGround->Cells == bcNormal) {
                const TRect First = CellRect(LeftCol(), TopRow());
                Origin = TPoint(First.Left, First.Top);
            }
            Origin.X += FXYOffset.X;
            Origin.Y += FXYOffset.Y;
            for (int y = Origin.Y - 1; y < Client.Bottom; y += Bmp->Height())
                for (int x = Origin.X - 1; x < Client.Right; x += Bmp->Width()) C->Draw(x, y, Bmp);
        }
        SelectClipRgn(C->Handle(), nullptr);
    }
    DeleteObject(Rgn);
}

namespace {
void XorLine(TCanvas* C, int X1, int Y1, int X2, int Y2) {
    TPen Saved;
    Saved.Assign(C->Pen());
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(psDot);
    C->Pen()->SetMode(pmXor);
    C->Pen()->SetWidth(1);
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
    C->Pen()->Assign(&Saved);
}
}  // namespace

void TKivStringGrid::DrawColSizingLine(int X) {
    const TRect Last = CellRect(LeftCol(), RowCount() - 1);
    XorLine(Canvas(), X, 0, X, std::max(Height(), int(Last.Bottom)));
}

void TKivStringGrid::DrawRowSizingLine(int Y) {
    const TRect Last = CellRect(ColCount() - 1, TopRow());
    XorLine(Canvas(), 0, Y, std::max(Width(), int(Last.Right)), Y);
}

