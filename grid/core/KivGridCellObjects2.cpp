// Per-cell objects besides comments and check boxes: bitmaps, icons, file pictures, image-list
// images, interfaced cells, progress kinds, range indicators, shapes, ratings, scroll bars,
// buttons, balloons and error markers.
#include <cmath>
#include "grid/core/KivGrid.h"

String TKivStringGrid::GetCheckTrue(int ACol, int ARow) {
    String V = CheckTrue;
    if (OnGetCheckTrue) OnGetCheckTrue(this, ACol, ARow, V);
    return V;
}

String TKivStringGrid::GetCheckFalse(int ACol, int ARow) {
    String V = CheckFalse;
    if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, V);
    return V;
}

void TKivStringGrid::SetGridImages(TCustomImageList* Value) {
    if (FGridImages == Value) return;
    FGridImages = Value;
    if (Value) Value->FreeNotification(this);
    Invalidate();
}

// ---- bitmaps, icons, file pictures

TBitmap* TKivStringGrid::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    auto* B = new TBitmap;
    G->SetBitmap(B, Transparent, hal, val);
    G->CellCreated = true;
    return B;
}

void TKivStringGrid::AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                               TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->SetBitmap(ABmp, Transparent, hal, val);
    G->CellCreated = false;
}

TBitmap* TKivStringGrid::GetBitmap(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    return G && G->CellType == ctBitmap ? dynamic_cast<TBitmap*>(G->CellBitmap()) : nullptr;
}

TIcon* TKivStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    auto* I = new TIcon;
    G->SetIcon(I, hal, val);
    G->CellCreated = true;
    return I;
}

void TKivStringGrid::AddIcon(int ACol, int ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->SetIcon(AIcon, hal, val);
    G->CellCreated = false;
}

TFilePicture* TKivStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                                int Padding, TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    auto* P = new TFilePicture;
    G->SetFilePicture(P, Transparent, StretchMode, Padding, hal, val);
    G->CellCreated = true;
    return P;
}

void TKivStringGrid::AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent,
                                    TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->SetFilePicture(AFilePicture, Transparent, StretchMode, Padding, hal, val);
    G->CellCreated = false;
}

TFilePicture* TKivStringGrid::GetFilePicture(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    return G && G->CellType == ctFilePicture ? dynamic_cast<TFilePicture*>(G->CellBitmap()) : nullptr;
}

// ---- image-list images

void TKivStringGrid::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val) {
    if (!FGridImages) return;
    CreateCellGraphic(ACol, ARow)->SetImageIdx(Aidx, hal, val);
    RepaintDisplCell(ACol, ARow);
}

bool TKivStringGrid::GetImageIdx(int ACol, int ARow, int& idx) {
    if (!FGridImages) return false;
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType != ctImageList) return false;
    idx = G->CellIndex;
    return true;
}

void TKivStringGrid::SetImageIdx(int ACol, int ARow, int Idx) {
    if (!FGridImages) return;
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType != ctImageList) return;
    G->CellIndex = Idx;
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::RemoveImageIdx(int ACol, int ARow) {
    if (FGridImages) RemoveCellGraphicOfType(ACol, ARow, ctImageList);
}

void TKivStringGrid::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val) {
    if (!FGridImages) return;
    CreateCellGraphic(ACol, ARow)->SetDataImage(Aidx, hal, val);
    if (GetCellEx(ACol, ARow).empty()) SetInts(ACol, ARow, Aidx);
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::RemoveDataImage(int ACol, int ARow) {
    if (!FGridImages) return;
    RemoveCellGraphicOfType(ACol, ARow, ctDataImage);
    SetCellEx(ACol, ARow, String());
}

void TKivStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val) {
    if (!FGridImages) return;
    CreateCellGraphic(ACol, ARow)->SetMultiImage(ACol, ARow, Dir, hal, val, [this](TObject*, int c, int r) {
        RepaintDisplCell(c, r);
    });
}

void TKivStringGrid::RemoveMultiImage(int ACol, int ARow) {
    if (FGridImages) RemoveCellGraphicOfType(ACol, ARow, ctImages);
}

void TKivStringGrid::AddInterfacedCell(int ACol, int ARow, TObject* AObject) {
    CreateCellGraphic(ACol, ARow)->SetInterfacedCell(AObject);
    RepaintDisplCell(ACol, ARow);
}

TObject* TKivStringGrid::GetInterfacedCell(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    return G && G->CellType == ctInterface ? G->CellBitmap() : nullptr;
}

// ---- progress kinds, range indicators, shapes, ratings

void TKivStringGrid::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                          TColor BKTextColor, const String& Fmt, int Min, int Max) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctProgress;
    G->CellHAlign = haLeft;
    G->CellVAlign = vaTop;
    G->SetCellBitmapColor(FGColor);
    G->SetCellIconColor(BKColor);
    G->CellIndex = int32_t(FGTextColor);
    G->CellAngle = int32_t(BKTextColor);
    G->CellBoolean = true;
    G->CellErrFrom = Min;
    G->CellErrLen = Max;
    G->CellText = Fmt;
    if (AutoNumAlign) SetAlignments(ACol, ARow, taRightJustify);
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                   TColor BKTextColor) {
    AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, String(), 0, 100);
}

void TKivStringGrid::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor) {
    AddProgressEx(ACol, ARow, FGColor, clNone, BKColor, clNone);
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    G->CellBoolean = false;   // no text colours of its own
    G->CellIndex = 0;
    G->CellAngle = 0;
}

void TKivStringGrid::AddKivProgress(int ACol, int ARow, int Min, int Max) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctXPProgress;
    G->CellHAlign = haLeft;
    G->CellVAlign = vaTop;
    G->CellBoolean = false;
    G->CellText = String();
    G->CellErrFrom = Min;
    G->CellErrLen = Max;
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctProgressPie;
    G->CellHAlign = haBeforeText;
    G->CellVAlign = vaTop;
    G->SetCellBitmapColor(Color);
    G->CellAngle = Value;
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::SetProgressPie(int ACol, int ARow, int Value) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType != ctProgressPie) return;
    G->CellAngle = Value;
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                       bool ShowValue) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctRangeIndicator;
    G->CellHAlign = haLeft;
    G->CellVAlign = vaTop;
    G->CellIndex = Range;
    G->SetCellBitmapColor(NegColor);
    G->SetCellIconColor(PosColor);
    G->CellBoolean = ShowValue;
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                              TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctShape;
    G->CellAngle = Shape;
    G->CellIndex = int32_t(FillColor);
    G->SetCellBitmapColor(LineColor);
    G->CellHAlign = hal;
    G->CellVAlign = val;
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::SetShapeColor(int ACol, int ARow, TColor FillColor) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType != ctShape) return;
    G->CellIndex = int32_t(FillColor);
    RepaintDisplCell(ACol, ARow);
}

TColor TKivStringGrid::GetShapeColor(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    return G && G->CellType == ctShape ? TColor(G->CellIndex) : clNone;
}

void TKivStringGrid::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctRating;
    G->CellAngle = Scale;
    G->CellIndex = int32_t(FillColor);
    G->SetCellBitmapColor(EmptyColor);
    G->CellHAlign = haFull;
    RepaintDisplCell(ACol, ARow);
}

// ---- scroll bars

void TKivStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctScrollbar;
    G->CellIndex = 0;      // position
    G->CellAngle = 0;      // page size
    G->CellErrFrom = 100;  // range
    G->CellBoolean = AutoRange;
    if (AutoRange) CellTextChanged(ACol, ARow);
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::CellTextChanged(int ACol, int ARow) {
    TBaseGrid::CellTextChanged(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType != ctScrollbar || !G->CellBoolean) return;
    // The page is the row; the range is the height the cell's lines take in the grid's font.
    G->CellAngle = ARow < RowCount() ? RowHeights(ARow) : DefaultRowHeight();
    // Measured on a bitmap: the grid may have no window yet.
    TBitmap Measure;
    Measure.Canvas()->Font()->Assign(Font());
    G->CellErrFrom = LinesInCell(ACol, ARow) * Measure.Canvas()->TextHeight(u"gh");
}

bool TKivStringGrid::HasAutoRangeScrollBar(int ACol, int ARow) {
    const TGridCoord B = FindBaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(B.X, B.Y);
    return G && G->CellType == ctScrollbar && G->CellBoolean;
}

namespace {
TCellGraphic* BaseScrollBar(TKivStringGrid* Grid, int ACol, int ARow) {
    if (ACol < 0 || ARow < 0) return nullptr;
    const TGridCoord B = Grid->FindBaseCell(ACol, ARow);
    TCellGraphic* G = Grid->GetCellGraphic(B.X, B.Y);
    return G && G->CellType == ctScrollbar ? G : nullptr;
}
}  // namespace

void TKivStringGrid::SetScrollPosition(int ACol, int ARow, int Pos) {
    if (TCellGraphic* G = BaseScrollBar(this, ACol, ARow)) {
        G->CellIndex = Pos;
        RepaintDisplCell(ACol, ARow);
    }
}

int TKivStringGrid::GetScrollPosition(int ACol, int ARow) {
    TCellGraphic* G = BaseScrollBar(this, ACol, ARow);
    return G ? G->CellIndex : -1;
}

void TKivStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop) {
    if (TCellGraphic* G = BaseScrollBar(this, ACol, ARow)) {
        G->CellAngle = Prop.PageSize;
        G->CellErrFrom = Prop.Range;
        RepaintDisplCell(ACol, ARow);
    }
}

TScrollProp TKivStringGrid::GetScrollProp(int ACol, int ARow) {
    TCellGraphic* G = BaseScrollBar(this, ACol, ARow);
    return G ? TScrollProp{G->CellAngle, G->CellErrFrom} : TScrollProp{-1, -1};
}

// ---- buttons

void TKivStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const String& Caption, TCellHAlign hal,
                               TCellVAlign val) {
    CreateCellGraphic(ACol, ARow)->SetButton(bw, bh, Caption, hal, val);
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const String& Caption, TBitmap* Glyph,
                                  TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->SetBitButton(bw, bh, Caption, Glyph, hal, val);
    G->CellCreated = false;
    RepaintDisplCell(ACol, ARow);
}

TBitmap* TKivStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const String& Caption,
                                         TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    auto* Glyph = new TBitmap;
    G->SetBitButton(bw, bh, Caption, Glyph, hal, val);
    G->CellCreated = true;
    return Glyph;
}

void TKivStringGrid::SetButtonText(int ACol, int ARow, const String& Caption) {
    if (TCellGraphic* G = GetCellGraphic(DisplToRealCol(ACol), ARow)) {
        G->CellText = Caption;
        RepaintCell(ACol, ARow);
    }
}

String TKivStringGrid::GetButtonText(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(DisplToRealCol(ACol), ARow);
    return G ? G->CellText : String();
}

void TKivStringGrid::PushButton(int ACol, int ARow, bool Push) {
    TCellGraphic* G = GetCellGraphic(DisplToRealCol(ACol), ARow);
    if (!G || G->CellType == ctNode) return;   // a node keeps its contracted flag
    G->CellBoolean = Push;
    RepaintCell(ACol, ARow);
}

void TKivStringGrid::RemoveButton(int ACol, int ARow) {
    RemoveCellGraphicOfType(ACol, ARow, ctButton);
    RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

void TKivStringGrid::RemoveAllButtons() {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) RemoveButton(c, r);
}

TRect TKivStringGrid::GetCellGraphicRect(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(DisplToRealCol(ACol), ARow);
    if (!G) return TRect{};
    const TRect R = CellRect(ACol, ARow);
    const uint32_t Ofs = uint32_t(int64_t(std::nearbyint(G->CellValue)));
    const int x = R.Left + int(Ofs & 0xFFFF), y = R.Top + int(Ofs >> 16);
    const int w = G->CellIndex & 0xFFFF, h = int(uint32_t(G->CellIndex) >> 16);
    TRect B{x, y, x + w, y + h};
    if (G->CellVAlign == vaFull) {
        B.Top = R.Top;
        B.Bottom = R.Bottom;
    }
    if (G->CellHAlign == haFull) {
        B.Left = R.Left;
        B.Right = R.Right;
    }
    return B;
}

// ---- balloons

void TKivStringGrid::AddBalloon(int ACol, int ARow, const String& Title, const String& Text, TBalloonIcon Icon) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    const bool Control = G && (G->CellType == ctCheckBox || G->CellType == ctDataCheckBox ||
                               G->CellType == ctRadioButton);
    if (G && !Control) return;   // another decoration keeps its record
    if (!G) {
        G = CreateCellGraphic(ACol, ARow);
        G->CellType = ctBalloon;
        G->CellAngle = 0;
    } else {
        // A balloon list already attached to the control is replaced.
        if (G->CellAngle == 1) delete G->CellBitmap();
        G->CellAngle = 1;
    }
    auto* L = new TStringList;
    L->Add(Title);
    L->Add(Text);
    G->CellIndex = Icon;
    G->SetCellBitmap(L);
}

void TKivStringGrid::RemoveBalloon(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return;
    const bool Control = G->CellType == ctCheckBox || G->CellType == ctDataCheckBox || G->CellType == ctRadioButton;
    if (Control && G->CellAngle == 1) {
        delete G->CellBitmap();
        G->SetCellBitmap(nullptr);
        G->CellAngle = 0;
    } else {
        RemoveCellGraphicOfType(ACol, ARow, ctBalloon);
    }
}

bool TKivStringGrid::IsBalloon(int ACol, int ARow, String& Title, String& Text, TBalloonIcon& Icon) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return false;
    const bool Attached = (G->CellType == ctCheckBox || G->CellType == ctDataCheckBox ||
                           G->CellType == ctRadioButton) && G->CellAngle == 1;
    if (G->CellType != ctBalloon && !Attached) return false;
    auto* L = dynamic_cast<TStrings*>(G->CellBitmap());
    Title = L && L->Count() > 0 ? L->Strings(0) : String();
    Text = L && L->Count() > 1 ? L->Strings(1) : String();
    Icon = TBalloonIcon(G->CellIndex);
    return true;
}

// ---- error markers

void TKivStringGrid::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) {
        G = CreateCellGraphic(ACol, ARow);
        G->CellType = ctEmpty;
    }
    G->CellErrFrom = ErrPos;
    G->CellErrLen = ErrLen;
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::RemoveMarker(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return;
    if (G->CellType == ctEmpty) {
        RemoveCellGraphic(ACol, ARow);
        return;
    }
    G->CellErrFrom = 0;
    G->CellErrLen = 0;
    RepaintDisplCell(ACol, ARow);
}

void TKivStringGrid::RemoveAllMarkers() {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) RemoveMarker(c, r);
}

void TKivStringGrid::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    ErrPos = G ? G->CellErrFrom : 0;
    ErrLen = G ? G->CellErrLen : 0;
}

// ---- events

bool TKivStringGrid::RatingChange(int ACol, int ARow, double& NewRate) {
    bool Allow = true;
    if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, Allow);
    return Allow;
}

void TKivStringGrid::CanAddRow(bool& CanAdd) {
    if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

void TKivStringGrid::CanInsertRow(int ARow, bool& CanInsert) {
    if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert);
}
