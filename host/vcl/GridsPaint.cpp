// TCustomGrid: painting. The grid lines and the cells of the four areas (fixed corner, fixed
// rows, fixed columns, scrollable cells) are drawn from the first visible cell up to the window's
// edge only, so a grid of a million rows paints as fast as one of ten. Also the lines shown while
// a column or row is sized or moved.
#include "host/vcl/GridsInternal.h"
#include "host/win/ThemedParts.h"

using namespace GridsImpl;

namespace {
// Runs Draw on the control's canvas outside painting and gives the device context back after.
template <class F>
void OnCanvas(TCanvas* Canvas, F Draw) {
    Draw(Canvas);
    if (auto* C = dynamic_cast<TControlCanvas*>(Canvas)) C->FreeHandle();
}

void FillStrip(HDC DC, const TRect& R, TColor Color) {
    if (R.IsEmpty()) return;
    HBRUSH B = CreateSolidBrush(COLORREF(ColorToRGB(Color)));
    RECT Box = R;
    FillRect(DC, &Box, B);
    DeleteObject(B);
}
}  // namespace

void TCustomGrid::Paint() {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    TCanvas* C = Canvas();
    HDC DC = C->Handle();
    // Right to left the whole pass draws the left-to-right layout on a mirrored canvas.
    struct TOrientation {
        TCustomGrid* G;
        ~TOrientation() { G->ChangeGridOrientation(false); }
    } Orientation{this};
    if (UseRightToLeftAlignment()) ChangeGridOrientation(true);

    // The lines of one area: those whose option is off in the area's colour first, then the
    // others in the line colour, each GridLineWidth wide after its cell.
    auto DrawLines = [&](bool DoHorz, bool DoVert, int Col, int Row, const TRect& Bounds, TColor OnColor, TColor OffColor) {
        if (Bounds.Left == Bounds.Right || Bounds.Top == Bounds.Bottom) return;
        auto AxisLines = [&](const TGridAxisDrawInfo& A, int Cell, bool Vertical, bool UseOn) {
            if (A.EffectiveLineWidth == 0) return;
            const TColor Color = UseOn ? OnColor : OffColor;
            const int StartMajor = Vertical ? Bounds.Left : Bounds.Top;
            const int StopMajor = (Vertical ? Bounds.Right : Bounds.Bottom) + A.EffectiveLineWidth;
            int Line = StartMajor + std::max(A.GetExtent(Cell), 0);
            for (;;) {
                if (A.GetExtent(Cell) >= 0) {
                    const TRect Strip = Vertical ? TRect(Line, Bounds.Top, Line + A.EffectiveLineWidth, Bounds.Bottom)
                                                 : TRect(Bounds.Left, Line, Bounds.Right, Line + A.EffectiveLineWidth);
                    FillStrip(DC, Strip, Color);
                }
                // The next shown cell; hidden ones take no line.
                int Incr = 0;
                do {
                    ++Cell;
                    Incr = Advance(A, Cell);
                } while (Incr <= 0 && Cell <= A.LastFullVisibleCell && Cell < A.GridCellCount);
                Line += Incr;
                if (Line > StopMajor || Cell > A.LastFullVisibleCell || Cell >= A.GridCellCount) break;
            }
        };
        if (!DoHorz) {
            AxisLines(D.Vert, Row, false, DoHorz);
            AxisLines(D.Horz, Col, true, DoVert);
        } else {
            AxisLines(D.Horz, Col, true, DoVert);
            AxisLines(D.Vert, Row, false, DoHorz);
        }
    };

    if (D.Horz.EffectiveLineWidth > 0 || D.Vert.EffectiveLineWidth > 0) {
        const TColor LineColor = ColorToRGB(FColor) == clSilver ? clGray : clSilver;
        const bool FH = FOptions.Contains(goFixedHorzLine), FV = FOptions.Contains(goFixedVertLine);
        DrawLines(FH, FV, 0, 0, TRect(0, 0, D.Horz.FixedBoundary, D.Vert.FixedBoundary), clBlack, FFixedColor);
        DrawLines(FH, FV, FTopLeft.X, 0, TRect(D.Horz.FixedBoundary, 0, D.Horz.GridBoundary, D.Vert.FixedBoundary), clBlack,
                  FFixedColor);
        DrawLines(FH, FV, 0, FTopLeft.Y, TRect(0, D.Vert.FixedBoundary, D.Horz.FixedBoundary, D.Vert.GridBoundary), clBlack,
                  FFixedColor);
        DrawLines(FOptions.Contains(goHorzLine), FOptions.Contains(goVertLine), FTopLeft.X, FTopLeft.Y,
                  TRect(D.Horz.FixedBoundary, D.Vert.FixedBoundary, D.Horz.GridBoundary, D.Vert.GridBoundary), LineColor,
                  FColor);
    }

    const TGridRect Sel = Selection();
    const bool Active = IsActiveControl();
    UINT FrameFlags1 = 0, FrameFlags2 = 0;
    if (FOptions.Contains(goFixedVertLine)) {
        FrameFlags1 = BF_RIGHT;
        FrameFlags2 = BF_LEFT;
    }
    if (FOptions.Contains(goFixedHorzLine)) {
        FrameFlags1 |= BF_BOTTOM;
        FrameFlags2 |= BF_TOP;
    }
    auto DrawCells = [&](int ACol, int ARow, int StartX, int StartY, int StopX, int StopY, TColor Color,
                         TGridDrawState Include) {
        TRect Where;
        Where.Top = StartY;
        for (int CurRow = ARow; Where.Top < StopY && CurRow < FRowCount; ++CurRow) {
            const int Height = RowHeights(CurRow);
            Where.Bottom = Where.Top + Height;
            Where.Left = StartX;
            for (int CurCol = ACol; Where.Left < StopX && CurCol < FColCount; ++CurCol) {
                const int Width = ColWidths(CurCol);
                Where.Right = Where.Left + Width;
                RECT Box = Where;
                if (Width > 0 && Height > 0 && RectVisible(DC, &Box)) {
                    TGridDrawState State = Include;
                    if (Active && CurRow == FCurrent.Y && CurCol == FCurrent.X) State.Include(gdFocused);
                    if (PointInGridRect(CurCol, CurRow, Sel)) State.Include(gdSelected);
                    // The cell under an open editor is the editor's.
                    if (!State.Contains(gdFocused) || !FOptions.Contains(goEditing) || !FEditorMode) {
                        // Raised fixed cells take the theme's header item where themes are in use.
                        const bool ThemedFixed = FDefaultDrawing && State.Contains(gdFixed) &&
                                                 (FrameFlags1 | FrameFlags2) != 0 && ThemedControls();
                        RECT Raised = Where;
                        if (!(FrameFlags1 & BF_RIGHT)) Raised.Right += D.Horz.EffectiveLineWidth;
                        else if (!(FrameFlags1 & BF_BOTTOM)) Raised.Bottom += D.Vert.EffectiveLineWidth;
                        if (FDefaultDrawing) {
                            C->SetFont(Font());
                            if (State.Contains(gdSelected) &&
                                (!State.Contains(gdFocused) ||
                                 !(FOptions * TGridOptions{goDrawFocusSelected, goRowSelect}).Empty())) {
                                C->Brush()->SetColor(clHighlight);
                                C->Font()->SetColor(clHighlightText);
                            } else {
                                C->Brush()->SetColor(Color);
                            }
                            C->FillRect(Where);
                        }
                        if (ThemedFixed && DrawThemedPart(FHandle, C->Handle(), u"HEADER", HP_HEADERITEM, HIS_NORMAL, Raised)) {
                            C->Brush()->SetStyle(bsClear);   // the caption over the header item
                            DrawCell(CurCol, CurRow, Where, State);
                            C->Brush()->SetStyle(bsSolid);
                        } else if (FDefaultDrawing && State.Contains(gdFixed) && (FrameFlags1 | FrameFlags2) != 0) {
                            DrawCell(CurCol, CurRow, Where, State);
                            RECT R = Raised;
                            DrawEdge(C->Handle(), &R, BDR_RAISEDINNER, FrameFlags1);
                            DrawEdge(C->Handle(), &R, BDR_RAISEDINNER, FrameFlags2);
                        } else {
                            DrawCell(CurCol, CurRow, Where, State);
                        }
                        if (FDefaultDrawing && State.Contains(gdFocused) &&
                            !(FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor)) &&
                            !FOptions.Contains(goRowSelect)) {
                            RECT F = Where;
                            ::DrawFocusRect(C->Handle(), &F);
                        }
                    }
                }
                Where.Left = Where.Right + (Width < 0 ? -Width : D.Horz.EffectiveLineWidth);
            }
            Where.Top = Where.Bottom + (Height < 0 ? -Height : D.Vert.EffectiveLineWidth);
        }
    };
    DrawCells(0, 0, 0, 0, D.Horz.FixedBoundary, D.Vert.FixedBoundary, FFixedColor, TGridDrawState{gdFixed});
    DrawCells(FTopLeft.X, 0, D.Horz.FixedBoundary, 0, D.Horz.GridBoundary, D.Vert.FixedBoundary, FFixedColor,
              TGridDrawState{gdFixed});
    DrawCells(0, FTopLeft.Y, 0, D.Vert.FixedBoundary, D.Horz.FixedBoundary, D.Vert.GridBoundary, FFixedColor,
              TGridDrawState{gdFixed});
    DrawCells(FTopLeft.X, FTopLeft.Y, D.Horz.FixedBoundary, D.Vert.FixedBoundary, D.Horz.GridBoundary, D.Vert.GridBoundary,
              FColor, TGridDrawState());

    // A selected row shows one focus rectangle around the whole selection.
    if (FOptions.Contains(goRowSelect) && FDefaultDrawing && Focused()) {
        TRect FocRect;
        GridRectToScreenRect(Sel, FocRect, false);
        if (UseRightToLeftAlignment() && !FocRect.IsEmpty()) FocRect = MirrorRect(FocRect);
        if (!FocRect.IsEmpty()) C->DrawFocusRect(FocRect);
    }

    // What lies beyond the cells takes the grid's colour.
    C->Brush()->SetColor(FColor);
    if (D.Horz.GridBoundary < D.Horz.GridExtent)
        C->FillRect(TRect(D.Horz.GridBoundary, 0, D.Horz.GridExtent, D.Vert.GridBoundary));
    if (D.Vert.GridBoundary < D.Vert.GridExtent)
        C->FillRect(TRect(0, D.Vert.GridBoundary, D.Horz.GridExtent, D.Vert.GridExtent));
}

void TCustomGrid::DrawSizingLine(const TGridDrawInfo& DrawInfo) {
    if (!HandleAllocated()) return;
    OnCanvas(Canvas(), [&](TCanvas* C) {
        const bool Mirror = UseRightToLeftAlignment() && !FOrientationMirrored;
        if (Mirror) ChangeGridOrientation(true);
        auto Old = std::make_unique<TPen>();
        Old->Assign(C->Pen());
        C->Pen()->SetStyle(psDot);
        C->Pen()->SetMode(pmXor);
        C->Pen()->SetColor(clWhite);
        C->Pen()->SetWidth(1);
        if (FGridState == gsRowSizing) {
            C->MoveTo(0, FSizingPos);
            C->LineTo(DrawInfo.Horz.GridBoundary, FSizingPos);
        } else {
            C->MoveTo(FSizingPos, 0);
            C->LineTo(FSizingPos, DrawInfo.Vert.GridBoundary);
        }
        C->SetPen(Old.get());
        if (Mirror) ChangeGridOrientation(false);
    });
}

void TCustomGrid::DrawMove() {
    if (!HandleAllocated()) return;
    OnCanvas(Canvas(), [&](TCanvas* C) {
        auto Old = std::make_unique<TPen>();
        Old->Assign(C->Pen());
        C->Pen()->SetStyle(psDot);
        C->Pen()->SetMode(pmXor);
        C->Pen()->SetColor(clWhite);
        C->Pen()->SetWidth(5);
        const TRect Client = ClientRect();
        if (FGridState == gsRowMoving) {
            const TRect R = CellRect(0, FMovePos);
            const int Pos = FMovePos > FMoveIndex ? R.Bottom : R.Top;
            C->MoveTo(0, Pos);
            C->LineTo(Client.Width(), Pos);
        } else {
            // Right to left the cell's far side is its left edge on the screen.
            const TRect R = CellRect(FMovePos, 0);
            const bool After = FMovePos > FMoveIndex;
            const int Pos = UseRightToLeftAlignment() ? (After ? R.Left : R.Right) : (After ? R.Right : R.Left);
            C->MoveTo(Pos, 0);
            C->LineTo(Pos, Client.Height());
        }
        C->SetPen(Old.get());
    });
}
