// "Importar": empties the family, family-zone, sub-family and product tables of the point-of-sale
// database and refills them from the two sheets of the loaded catalogue. The whole run is one
// transaction: a failure rolls everything back, so the database is as it was before the click.
// Cell texts only ever travel as parameter values, never as part of a statement's text.
#include <iterator>
#include <memory>
#include <optional>
#include "app/_main.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Resources.h"
#include "host/rtl/StringList.h"
#include "host/rtl/SysUtils.h"
#include "host/vcl/data/DataLink.h"
#include "host/vcl/WaitCursor.h"
#include "host/vcl/data/Provider.h"
#include "host/win/WinConstants.h"

namespace {
constexpr int Silver = 12632256;   // $C0C0C0, the background colour of every item

// The header row of a sheet: column of a header text, compared without letter case.
class THeaderList {
public:
    void Build(TKivStringGrid& Grid) {
        FNames.Clear();
        for (int c = 0; c < Grid.ColCount(); ++c) FNames.Add(Grid.GetCellEx(c, 0));
    }
    void Clear() { FNames.Clear(); }
    // The column of the header Name; -1 when no header matches.
    int Column(const String& Name) const { return FNames.IndexOf(Name); }
    // The text in column Column (from Column) of row Row; empty for no column.
    static String Cell(TKivStringGrid& Grid, int Column, int Row) {
        return Column < 0 ? String() : Grid.GetCellEx(Column, Row);
    }
    // The text under the header Name in row Row; empty when no header matches.
    String Cell(TKivStringGrid& Grid, const String& Name, int Row) const { return Cell(Grid, Column(Name), Row); }

    THeaderList() { FNames.SetCaseSensitive(false); }

private:
    TStringList FNames;
};

// The first "." becomes the locale's decimal separator.
String DecSep(const String& Text) {
    String R = Text;
    const size_t P = R.find(u'.');
    if (P != String::npos) R[P] = FormatSettings.DecimalSeparator;
    return R;
}

int CountOf(TADOQuery& Q, const String& Table) {
    Q.SQL()->SetText(u"select count(codigo) as nrecs from " + Table);
    Q.Open();
    const int N = Q.FieldByName(u"nrecs")->AsInteger();
    Q.Close();
    return N;
}

void Exec(TADOQuery& Q, const String& Sql) {
    Q.SQL()->SetText(Sql);
    Q.ExecSQL();
}

void SetParam(TADOQuery& Q, const String& Name, const Variant& Value) { Q.Parameters()->ParamByName(Name)->SetValue(Value); }

const char16_t ProductInsert[] =
    u"insert into produtos(id, codigo, descricao, descricaocurta, familia, subfam, unidade, iva, iva2, ivacompra, "
    u"balanca, stocks, prodstock, qtdstock, ordem, ordemtop, ordemlocal,codbarras, armazem, prepagamento, promocao, "
    u"codigopp, retalho, composto, topo, cozinha, tara, fundo, letra, fornecedor, precocompra,precovenda, pvp2, pvp3, "
    u"pvp4, pvp5, pvp6, pvp7, pvp8, pvp9, pvp10, meiadose, precomeia, pvpmeia2, pvpmeia3, pvpmeia4, pvpmeia5, "
    u"pvpmeia6, pvpmeia7, pvpmeia8, pvpmeia9, pvpmeia10) values (0, :codigo, :descricao, :descricaocurta, :familia, "
    u":subfam, 1, :iva, :iva2, :ivacompra, 0, 0, :prodstock, 1, 0, 0, 0,:codbarras, 0, 0, 0, :codigopp, 1, 4, 0, 0, "
    u":tara, :fundo, :letra, 0, 0,:precovenda, :pvp2, :pvp3, :pvp4, :pvp5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
    u"0, 0)";

void ImportFamilies(TADOQuery& Q, TKivStringGrid& Grid, const THeaderList& H) {
    for (int r = 1; r < Grid.RowCount(); ++r) {
        const String Pai = H.Cell(Grid, u"FamiliaPai", r);
        const Variant Codigo = StrToInt(H.Cell(Grid, u"Codigo", r));
        const Variant Nome = H.Cell(Grid, u"Nome", r);
        if (Pai == u"0") {
            Q.SQL()->SetText(
                u"insert into familias(id, codigo, descricao, letra,fundo, frontoffice, posicaofront, posicaoprint) "
                u"values (0, :codigo, :descricao, 0, 12632256,1,0,0)");
            SetParam(Q, u"codigo", Codigo);
            SetParam(Q, u"descricao", Nome);
            Q.ExecSQL();
            Q.SQL()->SetText(u"insert into famzonas(familia, zona) values (:familia,0)");
            SetParam(Q, u"familia", Codigo);
            Q.ExecSQL();
        } else {
            Q.SQL()->SetText(
                u"insert into subfamilias(id, codigo, descricao, familia, letra, fundo, posicao) "
                u"values (0, :codigo, :descricao, :familia, 0, 12632256,0)");
            SetParam(Q, u"codigo", Codigo);
            SetParam(Q, u"descricao", Nome);
            SetParam(Q, u"familia", StrToInt(Pai));
            Q.ExecSQL();
        }
    }
}

// The columns of the product sheet the import reads, found once by their headers.
enum TProductColumn { pcCodigo, pcNome, pcTextoBotao, pcFamilias, pcIVA1, pcIVA2, pcCodigoBarras, pcCodComando, pcTara, pcPreco1 };
const char16_t* const ProductHeaders[] = {u"Codigo", u"Nome", u"TextoBotao", u"Familias", u"IVA1", u"IVA2", u"CodigoBarras",
                                          u"CodComando", u"Tara", u"Preco1", u"Preco2", u"Preco3", u"Preco4", u"Preco5"};
constexpr int ProductColumnCount = int(std::size(ProductHeaders));

void ImportProducts(TADOQuery& Insert, TADOQuery& Lookup, TKivStringGrid& Grid, const THeaderList& H) {
    Insert.SQL()->SetText(ProductInsert);
    int Columns[ProductColumnCount];
    for (int i = 0; i < ProductColumnCount; ++i) Columns[i] = H.Column(ProductHeaders[i]);
    // The parameters by name once; their values change for every row.
    auto InsertParam = [&](const char16_t* Name) { return Insert.Parameters()->ParamByName(Name); };
    TParameter* const Codigo = InsertParam(u"codigo");
    TParameter* const Descricao = InsertParam(u"descricao");
    TParameter* const DescricaoCurta = InsertParam(u"descricaocurta");
    TParameter* const Familia = InsertParam(u"familia");
    TParameter* const SubFam = InsertParam(u"subfam");
    TParameter* const Iva = InsertParam(u"iva");
    TParameter* const Iva2 = InsertParam(u"iva2");
    TParameter* const IvaCompra = InsertParam(u"ivacompra");
    TParameter* const ProdStock = InsertParam(u"prodstock");
    TParameter* const CodBarras = InsertParam(u"codbarras");
    TParameter* const CodigoPP = InsertParam(u"codigopp");
    TParameter* const Tara = InsertParam(u"tara");
    TParameter* const Fundo = InsertParam(u"fundo");
    TParameter* const Letra = InsertParam(u"letra");
    TParameter* const Prices[] = {InsertParam(u"precovenda"), InsertParam(u"pvp2"), InsertParam(u"pvp3"),
                                  InsertParam(u"pvp4"), InsertParam(u"pvp5")};
    TParameter* const SubFamilyCode = Lookup.Parameters()->ParamByName(u"codigo");
    for (int r = 1; r < Grid.RowCount(); ++r) {
        auto Cell = [&](int Column) { return THeaderList::Cell(Grid, Columns[Column], r); };
        const String Nome = Cell(pcNome);
        const String Botao = Cell(pcTextoBotao);
        const String SubFamily = Cell(pcFamilias);
        const String Vat = Cell(pcIVA1);
        Codigo->SetValue(StrToInt(Cell(pcCodigo)));
        Descricao->SetValue(Nome);
        DescricaoCurta->SetValue(!Botao.empty() && Botao != u"0" ? Botao : Nome);
        SubFamilyCode->SetValue(StrToIntDef(SubFamily, 0));
        Lookup.Open();
        const String FamiliaText = Lookup.IsEmpty() ? String() : Lookup.FieldByName(u"familia")->AsString();
        Lookup.Close();
        Familia->SetValue(StrToIntDef(FamiliaText, 1));
        SubFam->SetValue(StrToIntDef(SubFamily, 0));
        Iva->SetValue(StrToIntDef(Vat, 23));
        Iva2->SetValue(StrToIntDef(Cell(pcIVA2), 23));
        IvaCompra->SetValue(StrToIntDef(Vat, 23));
        ProdStock->SetValue(StrToInt(Cell(pcCodigo)));
        CodBarras->SetValue(Cell(pcCodigoBarras));
        CodigoPP->SetValue(StrToIntDef(Cell(pcCodComando), 0));
        Tara->SetValue(StrToIntDef(DecSep(Cell(pcTara)), 23));
        Fundo->SetValue(Silver);
        Letra->SetValue(0);
        for (int i = 0; i < 5; ++i)
            Prices[i]->SetValue(StrToCurrDef(DecSep(Cell(pcPreco1 + i)), Currency(), FormatSettings));
        Insert.ExecSQL();
    }
}
}  // namespace

void Tmain::ImportarClick(TObject*) {
    // The products are on the second sheet: a source without one (a workbook of one sheet, a
    // delimited-text file) would refill the product table with something else.
    if (lista->Sheets()->Count() < 2) {
        Application->MessageBox(
            u"O ficheiro não tem a folha dos produtos! A primeira folha deve ter as famílias e a segunda os produtos",
            u"Erro", MB_OK | MB_ICONERROR);
        return;
    }
    const String Path = IncludeTrailingPathDelimiter(DataLinkFolder) + DataLinkFileName;
    if (!FileExists(Path)) {
        Application->MessageBox(
            u"Não foi encontrado o ficheiro \"Brelmo.udl\"! Verifique se está na pasta do programa Brelmo", u"Erro",
            MB_OK | MB_ICONERROR);
        return;
    }
    cn->Close();
    try {
        PrepareEmbeddedDatabase(Path);
        cn->SetConnectionString(u"FILE NAME=" + Path);
        // Any failure rolls the whole import back: no statement needs a rollback of its own.
        cn->SetStatementRollback(false);
        cn->Open();
    } catch (const std::exception&) {
        Application->MessageBox(u"Erro na ligação à base de dados do Brelmo", u"Erro", MB_OK | MB_ICONERROR);
        return;
    }
    std::unique_ptr<TADOQuery> Query(new TADOQuery(this));
    Query->SetConnection(cn);
    const int Existing = CountOf(*Query, u"produtos") + CountOf(*Query, u"familias") + CountOf(*Query, u"subfamilias");
    if (Existing > 0 &&
        Application->MessageBox(u"Esta base de dados já tem registos nas tabelas, tem a certeza?", u"Confirmação",
                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;

    THeaderList Headers;
    std::unique_ptr<TADOQuery> Lookup;
    std::optional<TWaitCursor> Busy(std::in_place);
    cn->BeginTrans();
    try {
        Exec(*Query, u"delete from familias");
        Exec(*Query, u"delete from famzonas");
        Exec(*Query, u"delete from subfamilias");
        lista->SetActiveSheet(0);
        TKivStringGrid& Grid = *lista->Grid();
        Headers.Build(Grid);
        ImportFamilies(*Query, Grid, Headers);
        Exec(*Query, u"delete from produtos");
        Lookup.reset(new TADOQuery(this));
        Lookup->SetConnection(cn);
        Lookup->SQL()->SetText(u"select familia from subfamilias where codigo=:codigo");
        Headers.Clear();
        lista->SetActiveSheet(1);
        Headers.Build(Grid);
        ImportProducts(*Query, *Lookup, Grid, Headers);
        cn->CommitTrans();
    } catch (...) {
        if (cn->InTransaction()) cn->RollbackTrans();
        throw;   // the application shows the message; the button and workbook stay for another try
    }
    Query.reset();
    Lookup.reset();
    Busy.reset();
    Application->MessageBox(u"Conversão efectuada com sucesso!", u"Aviso", MB_OK | MB_ICONINFORMATION);
    Importar->SetVisible(false);
    lista->SetVisible(false);
    ficheiro->SetFileName(String());
    ficheiro->SetText(String());
    // The next catalogue is chosen in the file field.
    if (ficheiro->CanFocus()) ficheiro->SetFocus();
}

// ---------------------------------------------------------------------------------------------

void PrepareEmbeddedDatabase(const String& DataLinkPath) {
    const Data::TResolvedConnection R = Data::ResolveConnectionString(u"FILE NAME=" + DataLinkPath);
    if (Data::ProviderKindOf(R.Params.Value(u"Provider")) != Data::pkSqlite) return;
    const String Source = Data::LocalPath(R.Params.Value(u"Data Source"), R.BaseFolder);
    if (Source.empty() || FileExists(Source)) return;
    TADOConnection Db(nullptr);
    Db.SetConnectionString(u"Provider=SQLite;Data Source=" + Source + u";Create If Missing=True");
    Db.Open();
    try {
        Db.BeginTrans();
        RunSchemaScript(Db);
        Db.CommitTrans();
    } catch (...) {
        Db.Close();
        DeleteFile(Source);   // no half-made database is left behind to be mistaken for a real one
        throw;
    }
    Db.Close();
}

String EmbeddedSchemaScript() {
    TResourceStream Schema(nullptr, u"BRELMOSCHEMA", u"RCDATA");
    std::string Bytes(size_t(Schema.Size()), '\0');
    Schema.ReadBuffer(Bytes.data(), Schema.Size());
    return Utf8ToString(Bytes);
}

void RunSchemaScript(TADOConnection& Db) {
    const String Script = EmbeddedSchemaScript();
    for (size_t Start = 0; Start < Script.size();) {
        size_t End = Script.find(u';', Start);
        if (End == String::npos) End = Script.size();
        const String Statement = Trim(Script.substr(Start, End - Start));
        if (!Statement.empty()) Db.Execute(Statement);
        Start = End + 1;
    }
}
