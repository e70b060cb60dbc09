#include "tests/xlsdump/BenchWorkbook.h"
#include <map>
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnXLSAdapter.h"

namespace xlsbench {

namespace {

std::vector<uint8_t> MakeWorkbook(int RowCount) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(1);
    TVeskFormat Money = Xls.GetFormatList(15);
    Money.Format = u"#,##0.00";
    const int MoneyXF = Xls.AddFormat(Money);
    TVeskFormat Date = Xls.GetFormatList(15);
    Date.Format = u"dd/mm/yyyy";
    const int DateXF = Xls.AddFormat(Date);
    for (int R = 1; R <= RowCount; ++R)
        for (int C = 1; C <= Cols; ++C) {
            TXlsCellValue V;
            switch (C % 5) {
                case 0: V.Value = Variant(R * 1.25); break;
                case 1: V.Value = Variant(String(u"Product ") + IntToStr(R)); break;
                case 2: V.Value = Variant(R * 3.14159); V.XF = MoneyXF; break;
                case 3: V.Value = Variant(40000.0 + R % 3000); V.XF = DateXF; break;
                default: V.Value = Variant(String(u"Family ") + IntToStr(R % 100)); break;
            }
            Xls.SetCellValueX(R, C, V);
        }
    TMemoryStream Out;
    Xls.Save(false, u"", nullptr, nullptr, &Out);
    return Out.Bytes();
}

}  // namespace

const std::vector<uint8_t>& BenchWorkbookBytes(int RowCount) {
    static std::map<int, std::vector<uint8_t>> Made;
    auto It = Made.find(RowCount);
    if (It == Made.end()) It = Made.emplace(RowCount, MakeWorkbook(RowCount)).first;
    return It->second;
}

}  // namespace xlsbench
