// Cells written and read as dates and times in the locale's short date and long time formats,
// cell checking through the grid's checker, and area fills.
#include "grid/core/KivGrid.h"
#include <random>
#include "drawing/KsgHTMLE.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/SysUtils.h"

void TKivStringGrid::SetDates(int ACol, int ARow, TDateTime Value) {
    if (Value > 0 || ShowNullDates)
        SetCellEx(ACol, ARow, DateToStr(Value));
    else
        SetCellEx(ACol, ARow, String());
}

TDateTime TKivStringGrid::GetDates(int ACol, int ARow) { return StrToDate(GetCellEx(ACol, ARow)); }

void TKivStringGrid::SetTimes(int ACol, int ARow, TDateTime Value) { SetCellEx(ACol, ARow, TimeToStr(Value)); }

TDateTime TKivStringGrid::GetTimes(int ACol, int ARow) { return StrToTime(GetCellEx(ACol, ARow)); }

// ---------------------------------------------------------------------------------------------
// Checking

void TKivStringGrid::SetCellChecker(TKivStringGridCheck* Value) {
    FCellChecker = Value;
    if (Value) Value->FreeNotification(this);
}

void TKivStringGrid::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent == FCellChecker) FCellChecker = nullptr;
    if (Operation == opRemove && AComponent == FGridImages) FGridImages = nullptr;
    if (Operation == opRemove) ForgetFixedDropDownMenu(AComponent);  // integ
    TBaseGrid::Notification(AComponent, Operation);
}

String TKivStringGrid::UnMarkText(const String& S) {
    String R;
    UnhighlightMarkup(S, u"e", R);
    return R;
}

bool TKivStringGrid::CheckCell(int Col, int Row) {
    if (!FCellChecker) return true;
    const String u = UnMarkText(GetCellEx(Col, Row));
    if (FCellChecker->GotoCell) FocusCell(Col, Row, true);
    String t = u;
    if (FCellChecker->UseCorrect) t = FCellChecker->Correct(Col, Row, u);
    if (FCellChecker->UseMarkError) t = FCellChecker->MarkError(Col, Row, u);
    SetCellEx(Col, Row, t);
    return t == u;
}

bool TKivStringGrid::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow) {
    if (!FCellChecker) return true;
    FCellChecker->StartCheck();
    const int OldRow = Row(), OldCol = Col();
    bool AllCorrect = true;
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) AllCorrect = CheckCell(c, r) && AllCorrect;
    FCellChecker->StopCheck();
    if (FCellChecker->GotoCell) FocusCell(OldCol, OldRow, true);
    return AllCorrect;
}

bool TKivStringGrid::CheckCol(bool DoFixed, int Col) {
    return DoFixed ? CheckCells(Col, 0, Col, RowCount() - 1)
                   : CheckCells(Col, FixedRows(), Col, RowCount() - FixedFooters() - 1);
}

bool TKivStringGrid::CheckRow(bool DoFixed, int Row) {
    return DoFixed ? CheckCells(0, Row, ColCount() - 1, Row)
                   : CheckCells(FixedCols(), Row, ColCount() - FixedRightCols() - 1, Row);
}

bool TKivStringGrid::CheckGrid(bool DoFixed) {
    return DoFixed ? CheckCells(0, 0, ColCount() - 1, RowCount() - 1)
                   : CheckCells(FixedCols(), FixedRows(), ColCount() - FixedRightCols() - 1,
                                RowCount() - FixedFooters() - 1);
}

// ---------------------------------------------------------------------------------------------
// Filling

void TKivStringGrid::FillArea(bool DoFixed, const std::function<void(int, int)>& Fill) {
    const int R0 = DoFixed ? 0 : FixedRows(), R1 = DoFixed ? RowCount() - 1 : RowCount() - FixedFooters() - 1;
    const int C0 = DoFixed ? 0 : FixedCols(), C1 = DoFixed ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
    for (int r = R0; r <= R1; ++r)
        for (int c = C0; c <= C1; ++c) Fill(c, r);
    CalcFooter(-1);
}

void TKivStringGrid::TextFill(bool DoFixed, const String& Txt) {
    FillArea(DoFixed, [&](int c, int r) { SetCellEx(c, r, Txt); });
}

void TKivStringGrid::FormatFill(bool DoFixed, const String& Fmt) {
    FillArea(DoFixed, [&](int c, int r) { SetCellEx(c, r, Format(Fmt, {c, r})); });
}

void TKivStringGrid::RandomFill(bool DoFixed, int Rnd) {
    static std::mt19937 Generator{std::random_device{}()};
    FillArea(DoFixed, [&](int c, int r) { SetInts(c, r, Rnd > 0 ? int(Generator() % unsigned(Rnd)) : 0); });
}

void TKivStringGrid::LinearFill(bool DoFixed) {
    FillArea(DoFixed, [&](int c, int r) { SetCellEx(c, r, IntToStr(c) + u":" + IntToStr(r)); });
}
