// Per-cell borders: the lines the cell's border query gives (grouping's lines under node rows
// and over summary rows, the application's border event), each side with its own pen.
#include "grid/core/KivGrid.h"

void TKivStringGrid::DrawCellBorders(TCanvas* C, int ACol, int ARow, TRect R) {
    TCellBorders Borders;
    TPen Pen;
    Pen.Assign(C->Pen());
    Pen.SetWidth(1);
    GetCellBorder(ACol, ARow, &Pen, Borders);
    if (Borders.Empty()) return;
    TPen Saved;
    Saved.Assign(C->Pen());
    TPen Left, Top, Right, Bottom;
    for (TPen* P : {&Left, &Top, &Right, &Bottom}) P->Assign(&Pen);
    if (OnGetCellBorderProp) OnGetCellBorderProp(this, ARow, ACol, &Left, &Top, &Right, &Bottom);
    const int h = (Pen.Width() + 1) / 2;
    const int dx = Options().Contains(goVertLine) ? h : 0;
    const int dy = Options().Contains(goHorzLine) ? h : 0;
    const int LW = GridLineWidth();
    R.Left += dx;
    R.Bottom -= dy;
    if (Borders.Contains(cbLeft)) {
        C->Pen()->Assign(&Left);
        C->MoveTo(std::max(0, int(R.Left)), R.Top);
        C->LineTo(std::max(0, int(R.Left)), R.Bottom);
    }
    R.Right -= dx;
    if (Borders.Contains(cbRight)) {
        C->Pen()->Assign(&Right);
        C->MoveTo(R.Right - 1, R.Top);
        C->LineTo(R.Right - 1, R.Bottom);
    }
    if (Borders.Contains(cbTop)) {
        C->Pen()->Assign(&Top);
        R.Top += dy;
        const int Y = LW == 0 ? R.Top + 1 : std::max(0, int(R.Top) - LW);
        C->MoveTo(R.Left, Y);
        C->LineTo(R.Right, Y);
    }
    if (Borders.Contains(cbBottom)) {
        C->Pen()->Assign(&Bottom);
        C->MoveTo(R.Left - LW - 1, R.Bottom - 1);
        C->LineTo(R.Right, R.Bottom - 1);
    }
    C->Pen()->Assign(&Saved);
}
