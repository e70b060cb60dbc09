// TCustomGrid: the window's messages, the mouse (selecting, sizing lines, moving columns and
// rows, scrolling while the pointer is beyond the cells) and the keyboard.
#include "host/vcl/GridsInternal.h"

using namespace GridsImpl;

void TCustomGrid::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style |= WS_TABSTOP;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
    Params.WindowClassStyle = CS_DBLCLKS;
    if (FBorderStyle == bsSingle) {
        Params.Style &= ~WS_BORDER;
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
}

void TCustomGrid::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_GETDLGCODE:
            Message.Result = DLGC_WANTARROWS;
            if (FOptions.Contains(goRowSelect)) return;
            if (FOptions.Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
            if (FOptions.Contains(goEditing)) Message.Result |= DLGC_WANTCHARS;
            return;
        case WM_SETCURSOR:
            if (HandleSetCursor(Message)) return;
            TCustomControl::DispatchMessage(Message);
            return;
        case WM_CHAR: {
            const Char Ch = Char(Message.WParam);
            if (FOptions.Contains(goEditing) && (Ch == 8 || Ch >= 32)) ShowEditorChar(Ch);
            else TCustomControl::DispatchMessage(Message);
            return;
        }
        case WM_HSCROLL: case WM_VSCROLL:
            if (Message.LParam == 0) HandleScroll(Message.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, Message);
            else TCustomControl::DispatchMessage(Message);
            return;
        case WM_SIZE:
            TCustomControl::DispatchMessage(Message);
            UpdateScrollRange();
            return;
        case CM_SHOWINGCHANGED:
            TCustomControl::DispatchMessage(Message);
            if (Showing()) UpdateScrollRange();
            return;
        case WM_SETFOCUS:
            TCustomControl::DispatchMessage(Message);
            if (!FInplaceEdit || !FInplaceEdit->HandleAllocated() ||
                reinterpret_cast<HWND>(Message.WParam) != FInplaceEdit->Handle()) {
                InvalidateRect(Selection());
                UpdateEdit();
            }
            return;
        case WM_KILLFOCUS:
            TCustomControl::DispatchMessage(Message);
            InvalidateRect(Selection());
            if (FInplaceEdit && FInplaceEdit->HandleAllocated() &&
                reinterpret_cast<HWND>(Message.WParam) != FInplaceEdit->Handle())
                HideEdit();
            return;
        case WM_LBUTTONDOWN:
            TCustomControl::DispatchMessage(Message);
            // A second click that lands in the editor makes a double-click there.
            if (FInplaceEdit && FInplaceEdit->Visible()) FInplaceEdit->FClickTime = GetMessageTime();
            return;
        case WM_TIMER:
            if (Message.WParam == ScrollTimer) TimedScroll();
            return;
        case WM_CANCELMODE: case CM_CANCELMODE:
            CancelMode();
            TCustomControl::DispatchMessage(Message);
            return;
        case CM_FONTCHANGED:
            if (FInplaceEdit) FInplaceEdit->SetFont(Font());
            TCustomControl::DispatchMessage(Message);
            return;
        default: TCustomControl::DispatchMessage(Message); return;
    }
}

bool TCustomGrid::HandleSetCursor(TMessage& Message) {
    if (reinterpret_cast<HWND>(Message.WParam) != FHandle || LOWORD(Message.LParam) != HTCLIENT) return false;
    TGridState State = FGridState;
    if (State == gsNormal) {
        POINT P;
        GetCursorPos(&P);
        ::ScreenToClient(FHandle, &P);
        int Index = 0, Pos = 0, Ofs = 0;
        bool Fixed = false;
        CalcSizingState(P.X, P.Y, State, Index, Pos, Ofs, Fixed);
    }
    TCursor Cur = crDefault;
    if (State == gsRowSizing) Cur = crVSplit;
    else if (State == gsColSizing) Cur = crHSplit;
    if (Cur == crDefault || !Screen) return false;
    ::SetCursor(Screen->Cursors(Cur));
    Message.Result = TRUE;
    return true;
}

void TCustomGrid::CancelMode() {
    const TGridState State = FGridState;
    FGridState = gsNormal;
    switch (State) {
        case gsSelecting: KillTimer(FHandle, ScrollTimer); break;
        case gsRowSizing: case gsColSizing: {
            TGridDrawInfo D;
            CalcDrawInfo(D);
            FGridState = State;
            DrawSizingLine(D);
            FGridState = gsNormal;
            break;
        }
        case gsColMoving: case gsRowMoving:
            FGridState = State;
            DrawMove();
            FGridState = gsNormal;
            KillTimer(FHandle, ScrollTimer);
            break;
        default: break;
    }
}

// ---- sizing

void TCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                                  bool& FixedSizing) {
    State = gsNormal;
    Index = -1;
    FixedSizing = false;
    if (!FOptions.Contains(goColSizing) && !FOptions.Contains(goRowSizing)) return;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    X = LayoutX(X);
    auto AxisState = [&](const TGridAxisDrawInfo& A, int Pos, TGridState NewState) {
        // A line can be taken a few pixels to either side of it.
        int Range = A.EffectiveLineWidth, Back = 0;
        if (Range < 7) {
            Range = 7;
            Back = (Range - A.EffectiveLineWidth) >> 1;
        }
        auto Hit = [&](int Line, int I, bool Fixed) {
            if (Pos < Line - Back || Pos > Line - Back + Range) return false;
            State = NewState;
            SizingPos = Line;
            SizingOfs = Line - Pos;
            Index = I;
            FixedSizing = Fixed;
            return true;
        };
        int Line = 0;
        for (int I = 0; I < A.FixedCellCount; ++I) {
            const int E = A.GetExtent(I);
            if (E < 0) continue;
            Line += E;
            if (Hit(Line, I, true)) return;
            Line += A.EffectiveLineWidth;
        }
        Line = A.FixedBoundary;
        for (int I = A.FirstGridCell; I < A.GridCellCount; ++I) {
            const int E = A.GetExtent(I);
            if (E < 0) continue;
            Line += E;
            if (Line > A.GridBoundary) break;
            if (Hit(Line, I, false)) return;
            Line += A.EffectiveLineWidth;
        }
        // The edge of a partly shown last cell sizes that cell.
        if (A.GridBoundary == A.GridExtent && Pos >= A.GridExtent - Back && Pos <= A.GridExtent) {
            State = NewState;
            SizingPos = A.GridExtent;
            SizingOfs = A.GridExtent - Pos;
            Index = A.LastFullVisibleCell + 1;
        }
    };
    // Columns are sized in the fixed rows, rows in the fixed columns.
    if (Y < D.Vert.FixedBoundary && FOptions.Contains(goColSizing)) AxisState(D.Horz, X, gsColSizing);
    if (State == gsNormal && X < D.Horz.FixedBoundary && FOptions.Contains(goRowSizing)) AxisState(D.Vert, Y, gsRowSizing);
}

void TCustomGrid::ResizeLine(const TGridDrawInfo& DrawInfo) {
    const bool Cols = FGridState == gsColSizing;
    const TGridAxisDrawInfo& A = Cols ? DrawInfo.Horz : DrawInfo.Vert;
    const int Count = Cols ? FColCount : FRowCount;
    if (FSizingIndex < 0 || FSizingIndex >= Count) return;
    int Start = 0;
    if (FSizingIndex < A.FixedCellCount) {
        for (int I = 0; I < FSizingIndex; ++I) Start += Advance(A, I);
    } else {
        Start = A.FixedBoundary;
        for (int I = A.FirstGridCell; I < FSizingIndex; ++I) Start += Advance(A, I);
    }
    const int NewSize = FSizingPos - Start;
    if (NewSize <= 1) return;
    if (Cols) SetColWidths(FSizingIndex, NewSize);
    else SetRowHeights(FSizingIndex, NewSize);
}

// ---- the mouse

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    bool MoveDrawn = false;
    HideEdit();
    if (CanFocus() || !GetParentForm(this)) {
        SetFocus();
        if (!IsActiveControl()) {
            if (GetCaptureControl() == this) SetCaptureControl(nullptr);
            return;
        }
    }
    if (Button == mbLeft && Shift.Contains(ssDouble)) {
        DblClick();
    } else if (Button == mbLeft) {
        TGridDrawInfo D;
        CalcDrawInfo(D);
        CalcSizingState(X, Y, FGridState, FSizingIndex, FSizingPos, FSizingOfs, FSizingFixed);
        if (FGridState != gsNormal) {
            DrawSizingLine(D);
            return;
        }
        const TGridCoord Hit = CalcCoordFromPoint(X, Y, D);
        if (Hit.X >= FFixedCols && Hit.Y >= FFixedRows) {
            if (FOptions.Contains(goEditing)) {
                if (Hit == FCurrent) {
                    ShowEditor();
                } else {
                    MoveCurrent(Hit.X, Hit.Y, true, true);
                    UpdateEdit();
                }
                Click();
            } else {
                FGridState = gsSelecting;
                SetTimer(FHandle, ScrollTimer, 60, nullptr);
                if (Shift.Contains(ssShift)) MoveAnchor(Hit);
                else MoveCurrent(Hit.X, Hit.Y, true, true);
            }
        } else if (FOptions.Contains(goRowMoving) && Hit.X >= 0 && Hit.X < FFixedCols && Hit.Y >= FFixedRows) {
            FMoveIndex = Hit.Y;
            FMovePos = FMoveIndex;
            FGridState = gsRowMoving;
            TCustomControl::Update();
            DrawMove();
            MoveDrawn = true;
            SetTimer(FHandle, ScrollTimer, 60, nullptr);
        } else if (FOptions.Contains(goColMoving) && Hit.Y >= 0 && Hit.Y < FFixedRows && Hit.X >= FFixedCols) {
            FMoveIndex = Hit.X;
            FMovePos = FMoveIndex;
            FGridState = gsColMoving;
            TCustomControl::Update();
            DrawMove();
            MoveDrawn = true;
            SetTimer(FHandle, ScrollTimer, 60, nullptr);
        }
    }
    try {
        TCustomControl::MouseDown(Button, Shift, X, Y);
    } catch (...) {
        if (MoveDrawn) DrawMove();
        throw;
    }
}

void TCustomGrid::MoveAndScroll(int Mouse, int CellHit, TGridDrawInfo& DrawInfo, bool Horz) {
    TGridAxisDrawInfo* A = Horz ? &DrawInfo.Horz : &DrawInfo.Vert;
    if (CellHit == FMovePos || (FMovePos == A->FixedCellCount && Mouse < A->FixedBoundary) ||
        (FMovePos == A->GridCellCount - 1 && Mouse > A->GridBoundary))
        return;
    DrawMove();   // away with the old line
    if (Mouse < A->FixedBoundary) {
        if (FMovePos > A->FixedCellCount) {
            ModifyScrollBar(Horz ? SB_HORZ : SB_VERT, SB_LINEUP, 0);
            TCustomControl::Update();
            CalcDrawInfo(DrawInfo);
        }
        CellHit = A->FirstGridCell;
    } else if (Mouse >= A->FullVisBoundary) {
        if (FMovePos == A->LastFullVisibleCell && FMovePos < A->GridCellCount - 1) {
            ModifyScrollBar(Horz ? SB_HORZ : SB_VERT, SB_LINEDOWN, 0);
            TCustomControl::Update();
            CalcDrawInfo(DrawInfo);
        }
        CellHit = A->LastFullVisibleCell;
    } else if (CellHit < 0) {
        CellHit = FMovePos;
    }
    FMovePos = CellHit;
    DrawMove();
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    switch (FGridState) {
        case gsSelecting: case gsColMoving: case gsRowMoving: {
            const TGridCoord Hit = CalcCoordFromPoint(X, Y, D);
            const bool InCols = Hit.X >= FFixedCols && Hit.X <= D.Horz.LastFullVisibleCell + 1;
            const bool InRows = Hit.Y >= FFixedRows && Hit.Y <= D.Vert.LastFullVisibleCell + 1;
            // A moved column follows the pointer along the header; a moved row down the fixed column.
            if (FGridState == gsSelecting) {
                if (InCols && InRows && !(Hit == FAnchor)) MoveAnchor(Hit);
            } else if (FGridState == gsColMoving) {
                if (InCols) MoveAndScroll(LayoutX(X), Hit.X, D, true);
            } else if (InRows) {
                MoveAndScroll(Y, Hit.Y, D, false);
            }
            break;
        }
        case gsRowSizing: case gsColSizing:
            DrawSizingLine(D);   // XOR away
            FSizingPos = (FGridState == gsRowSizing ? Y : LayoutX(X)) + FSizingOfs;
            DrawSizingLine(D);
            break;
        default: break;
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    try {
        switch (FGridState) {
            case gsSelecting:
                MouseMove(Shift, X, Y);
                KillTimer(FHandle, ScrollTimer);
                UpdateEdit();
                Click();
                break;
            case gsRowSizing: case gsColSizing: {
                TGridDrawInfo D;
                CalcDrawInfo(D);
                DrawSizingLine(D);
                ResizeLine(D);
                break;
            }
            case gsColMoving: case gsRowMoving: {
                DrawMove();
                KillTimer(FHandle, ScrollTimer);
                const bool Cols = FGridState == gsColMoving;
                FGridState = gsNormal;
                if (FMoveIndex != FMovePos) {
                    if (Cols) MoveColumn(FMoveIndex, FMovePos);
                    else MoveRow(FMoveIndex, FMovePos);
                }
                UpdateEdit();
                break;
            }
            default: UpdateEdit(); break;
        }
        TCustomControl::MouseUp(Button, Shift, X, Y);
    } catch (...) {
        FGridState = gsNormal;
        throw;
    }
    FGridState = gsNormal;
}

void TCustomGrid::TimedScroll() {
    if (FGridState != gsSelecting && FGridState != gsRowMoving && FGridState != gsColMoving) return;
    POINT P;
    GetCursorPos(&P);
    ::ScreenToClient(FHandle, &P);
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const TGridCoord Hit = CalcCoordFromPoint(P.X, P.Y, D);
    P.X = LayoutX(P.X);
    if (FGridState == gsColMoving) {
        MoveAndScroll(P.X, Hit.X, D, true);
        return;
    }
    if (FGridState == gsRowMoving) {
        MoveAndScroll(P.Y, Hit.Y, D, false);
        return;
    }
    // Beyond the cells the selection grows by one cell each tick, scrolling as it goes.
    TGridCoord NewAnchor = FAnchor;
    if (P.X < D.Horz.FixedBoundary && FAnchor.X > FFixedCols) --NewAnchor.X;
    else if (P.X > D.Horz.FullVisBoundary && FAnchor.X < FColCount - 1) ++NewAnchor.X;
    if (P.Y < D.Vert.FixedBoundary && FAnchor.Y > FFixedRows) --NewAnchor.Y;
    else if (P.Y > D.Vert.FullVisBoundary && FAnchor.Y < FRowCount - 1) ++NewAnchor.Y;
    if (!(NewAnchor == FAnchor)) MoveAnchor(NewAnchor);
}

bool TCustomGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Every whole notch is one step; what is left waits for the next turn.
    FWheelAccumulator += WheelDelta;
    bool Result = false;
    while (std::abs(FWheelAccumulator) >= WHEEL_DELTA) {
        const bool Down = FWheelAccumulator < 0;
        FWheelAccumulator += Down ? WHEEL_DELTA : -WHEEL_DELTA;
        Result = (Down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos)) || Result;
    }
    return Result;
}

bool TCustomGrid::DoMouseWheelDown(TShiftState, TPoint) {
    if (FCurrent.Y < FRowCount - 1) SetRow(FCurrent.Y + 1);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState, TPoint) {
    if (FCurrent.Y > FFixedRows) SetRow(FCurrent.Y - 1);
    return true;
}

// ---- the keyboard

void TCustomGrid::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    TGridCoord NewCurrent = FCurrent, NewTopLeft = FTopLeft;
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const int PageWidth = std::max(D.Horz.LastFullVisibleCell - FTopLeft.X, 1);
    const int PageHeight = std::max(D.Vert.LastFullVisibleCell - FTopLeft.Y, 1);
    const bool RowSelect = FOptions.Contains(goRowSelect);
    // Right to left the arrows go the way they point on the screen: Left to the next column.
    WORD Move = Key;
    if (UseRightToLeftAlignment() && (Move == VK_LEFT || Move == VK_RIGHT)) Move = Move == VK_LEFT ? VK_RIGHT : VK_LEFT;
    if (Shift.Contains(ssCtrl)) {
        switch (Move) {
            case VK_UP: --NewTopLeft.Y; break;
            case VK_DOWN: ++NewTopLeft.Y; break;
            case VK_LEFT:
                if (!RowSelect) {
                    NewCurrent.X -= PageWidth;
                    NewTopLeft.X -= PageWidth;
                }
                break;
            case VK_RIGHT:
                if (!RowSelect) {
                    NewCurrent.X += PageWidth;
                    NewTopLeft.X += PageWidth;
                }
                break;
            case VK_PRIOR: NewCurrent.Y = FTopLeft.Y; break;
            case VK_NEXT: NewCurrent.Y = D.Vert.LastFullVisibleCell; break;
            case VK_HOME: NewCurrent = TGridCoord{FFixedCols, FFixedRows}; break;
            case VK_END: NewCurrent = TGridCoord{FColCount - 1, FRowCount - 1}; break;
            default: break;
        }
    } else {
        switch (Move) {
            case VK_UP: --NewCurrent.Y; break;
            case VK_DOWN: ++NewCurrent.Y; break;
            case VK_LEFT:
                if (RowSelect) --NewTopLeft.X;
                else --NewCurrent.X;
                break;
            case VK_RIGHT:
                if (RowSelect) ++NewTopLeft.X;
                else ++NewCurrent.X;
                break;
            case VK_NEXT:
                NewCurrent.Y += PageHeight;
                NewTopLeft.Y += PageHeight;
                break;
            case VK_PRIOR:
                NewCurrent.Y -= PageHeight;
                NewTopLeft.Y -= PageHeight;
                break;
            case VK_HOME:
                if (RowSelect) NewCurrent.Y = FFixedRows;
                else NewCurrent.X = FFixedCols;
                break;
            case VK_END:
                if (RowSelect) NewCurrent.Y = FRowCount - 1;
                else NewCurrent.X = FColCount - 1;
                break;
            case VK_TAB:
                if (!Shift.Contains(ssAlt)) {
                    if (Shift.Contains(ssShift)) {
                        // Backwards; the selection does not grow.
                        if (--NewCurrent.X < FFixedCols) {
                            NewCurrent.X = FColCount - 1;
                            if (--NewCurrent.Y < FFixedRows) NewCurrent.Y = FRowCount - 1;
                        }
                        Shift = TShiftState();
                    } else if (++NewCurrent.X >= FColCount) {
                        NewCurrent.X = FFixedCols;
                        if (++NewCurrent.Y >= FRowCount) NewCurrent.Y = FFixedRows;
                    }
                }
                break;
            case VK_F2: SetEditorMode(true); break;
            default: break;
        }
    }
    const TGridCoord Max = CalcMaxTopLeft(TGridCoord{FColCount - 1, FRowCount - 1}, D);
    NewTopLeft.X = std::clamp(NewTopLeft.X, FFixedCols, std::max(FFixedCols, Max.X));
    NewTopLeft.Y = std::clamp(NewTopLeft.Y, FFixedRows, std::max(FFixedRows, Max.Y));
    if (!(NewTopLeft == FTopLeft)) MoveTopLeft(NewTopLeft.X, NewTopLeft.Y);
    NewCurrent.X = std::clamp(NewCurrent.X, FFixedCols, FColCount - 1);
    NewCurrent.Y = std::clamp(NewCurrent.Y, FFixedRows, FRowCount - 1);
    if (!(NewCurrent == FCurrent)) FocusCell(NewCurrent.X, NewCurrent.Y, !Shift.Contains(ssShift));
}

void TCustomGrid::KeyPress(Char& Key) {
    TCustomControl::KeyPress(Key);
    if (Key == 27 && FEditorMode && FInplaceEdit && FInplaceCol != -1) {
        // Escape: the cell gets back the text it had when editing began.
        FInplaceEdit->SetText(FInplaceEdit->FOriginalText);
        if (FOptions.Contains(goAlwaysShowEditor)) FInplaceEdit->SelectAll();
        else HideEditor();
        Key = 0;
        return;
    }
    if (!FOptions.Contains(goAlwaysShowEditor) && Key == u'\r') {
        if (FEditorMode) HideEditor();
        else ShowEditor();
        Key = 0;
    }
}
