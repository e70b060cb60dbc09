#include "tests/app/AppFixtures.h"
#include <fstream>
#include "xlsAdapter/qarnXLSAdapter.h"

namespace AppTests {

String Str(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

void WriteWorkbook(const std::filesystem::path& File, const std::vector<TSheetData>& Sheets) {
    TXLSFile Xls(nullptr);
    Xls.Connect();
    Xls.NewFile(int(Sheets.size()));
    for (size_t s = 0; s < Sheets.size(); ++s) {
        Xls.SetActiveSheet(int(s + 1));
        Xls.SetActiveSheetName(Sheets[s].Name);
        for (size_t r = 0; r < Sheets[s].Rows.size(); ++r)
            for (size_t c = 0; c < Sheets[s].Rows[r].size(); ++c)
                if (!Sheets[s].Rows[r][c].IsEmpty()) Xls.SetCellValue(int(r + 1), int(c + 1), Sheets[s].Rows[r][c]);
    }
    Xls.SetActiveSheet(1);
    Xls.Save(true, Str(File), nullptr, nullptr, nullptr);
    Xls.Disconnect();
}

std::vector<TSheetData> SampleCatalogue() {
    const Variant E;
    TSheetData Families{u"Familias",
                        {{u"Codigo", u"Nome", u"FamiliaPai"},
                         {1.0, u"Bebidas", 0.0},
                         {2.0, u"Comida", 0.0},
                         {10.0, u"Cervejas", 1.0},
                         {11.0, u"Vinhos d'Ouro", 1.0},
                         {12.0, u"Sopas", 2.0},
                         {20.0, u"Avulsos", u"00"}}};
    // Headers in another order and case; no IVA2 column.
    TSheetData Products{u"Produtos",
                        {{u"nome", u"CODIGO", u"TextoBotao", u"Familias", u"IVA1", u"CodigoBarras", u"CodComando",
                          u"Tara", u"Preco1", u"Preco2", u"Preco3", u"Preco4", u"Preco5"},
                         {u"Super Bock", 100.0, u"SB", 10.0, 13.0, u"5601234", 7.0, u"5", u"1.25", 2.0, E, u"abc", 3.5},
                         {u"Tinto; drop table produtos", 101.0, u"0", 11.0, E, E, E, u"x", 1.5},
                         {u"Canja", 102.0, E, 12.0, 6.0},
                         {u"Avulso", 103.0, u"", 99.0}}};
    return {Families, Products};
}

std::vector<std::string> QueryRows(TADOConnection& Db, const std::string& Sql) {
    TADOQuery Q(nullptr);
    Q.SetConnection(&Db);
    Q.SQL()->SetText(Utf8ToString(Sql));
    Q.Open();
    std::vector<std::string> R;
    for (; !Q.Eof(); Q.Next()) {
        std::string Line;
        for (int i = 0; i < Q.FieldCount(); ++i) Line += (i ? "|" : "") + StringToUtf8(Q.Fields()->Fields(i)->AsString());
        R.push_back(Line);
    }
    return R;
}

void WriteDataLink(const std::filesystem::path& File, const std::string& ConnectionString) {
    std::ofstream Out(File, std::ios::binary);
    Out << "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" << ConnectionString << "\r\n";
}

}  // namespace AppTests
