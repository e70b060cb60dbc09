// Cells written and read as dates and times in the locale's short date and long time formats.
#include "grid/core/KivGrid.h"
#include "host/rtl/DateFormat.h"

void TKivStringGrid::SetDates(int ACol, int ARow, TDateTime Value) {
    if (Value > 0 || ShowNullDates)
        SetCellEx(ACol, ARow, DateToStr(Value));
    else
        SetCellEx(ACol, ARow, String());
}

TDateTime TKivStringGrid::GetDates(int ACol, int ARow) { return StrToDate(GetCellEx(ACol, ARow)); }

void TKivStringGrid::SetTimes(int ACol, int ARow, TDateTime Value) { SetCellEx(ACol, ARow, TimeToStr(Value)); }

TDateTime TKivStringGrid::GetTimes(int ACol, int ARow) { return StrToTime(GetCellEx(ACol, ARow)); }
