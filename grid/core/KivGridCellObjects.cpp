// Comments, pictures and rotated text in cells, and the appearance settings the cell model reads.
#include "grid/core/KivGrid.h"

void TKivStringGrid::AddComment(int ACol, int ARow, const String& Comment) {
    AddColorComment(ACol, ARow, Comment, ControlLook()->CommentColor);
}

void TKivStringGrid::AddColorComment(int ACol, int ARow, const String& Comment, TColor AColor) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctComment;
    G->CellText = Comment;
    G->CellIndex = int32_t(AColor);
    G->CellHAlign = haLeft;
    G->CellVAlign = vaTop;
    RepaintCell(DisplColIndex(ACol), ARow);
}

bool TKivStringGrid::IsComment(int ACol, int ARow, String& Comment) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType != ctComment) return false;
    Comment = G->CellText;
    return true;
}

String TKivStringGrid::GetComment(int ACol, int ARow) {
    String C;
    return IsComment(ACol, ARow, C) ? C : String();
}

void TKivStringGrid::SetComment(int ACol, int ARow, const String& Value) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) {
        AddComment(ACol, ARow, Value);
    } else if (G->CellType == ctComment) {
        G->CellText = Value;
        RepaintCell(DisplColIndex(ACol), ARow);
    }
}

void TKivStringGrid::RemoveAllComments() {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) RemoveComment(c, r);
}

TPicture* TKivStringGrid::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                        TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    auto* P = new TPicture;
    G->SetPicture(P, Transparent, StretchMode, Padding, hal, val);
    G->CellCreated = true;   // the record frees it
    return P;
}

void TKivStringGrid::AddPicture(int ACol, int ARow, TPicture* APicture, bool Transparent, TStretchMode StretchMode,
                                int Padding, TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->SetPicture(APicture, Transparent, StretchMode, Padding, hal, val);
    G->CellCreated = false;   // the caller keeps it
}

TPicture* TKivStringGrid::GetPicture(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    return G && G->CellType == ctPicture ? dynamic_cast<TPicture*>(G->CellBitmap()) : nullptr;
}

void TKivStringGrid::SetRotated(int ACol, int ARow, int AAngle) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    G->CellType = ctRotated;
    G->SetAngle(int16_t(AAngle));
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TKivStringGrid::AddRotated(int ACol, int ARow, int AAngle, const String& s) {
    SetRotated(ACol, ARow, AAngle);
    SetCellEx(ACol, ARow, s);
}

bool TKivStringGrid::IsRotated(int ACol, int ARow, int& aAngle) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType != ctRotated) return false;
    aAngle = G->CellAngle;
    return true;
}

void TKivStringGrid::SetVAlignment(TVAlignment Value) {
    if (FVAlignment == Value) return;
    FVAlignment = Value;
    Invalidate();
}

void TKivStringGrid::SetXYOffset(TPoint Value) {
    FXYOffset = Value;
    Invalidate();
}

TPrintSettings* TKivStringGrid::PrintSettings() {
    if (!FPrintSettings) FPrintSettings = std::make_unique<TPrintSettings>();
    return FPrintSettings.get();
}
