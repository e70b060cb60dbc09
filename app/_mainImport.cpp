// "Importar": empties the family, family-zone, sub-family and product tables of the point-of-sale
// database and refills them from the two sheets of the loaded catalogue. The whole run is one
// transaction: a failure rolls everything back, so the database is as it was before the click.
// Cell texts only ever travel as parameter values, never as part of a statement's text. Rows go
// to the database in multi-row inserts (CatalogueInserts.h), and each sub-family's family is
// asked once per run.
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include "app/_main.h"
#include "app/CatalogueInserts.h"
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

// The inserts of the import, each for one row: the statement is Head + Row.
const CatalogueImport::TRowInsert FamilyInsert{
    u"insert into familias(id, codigo, descricao, letra,fundo, frontoffice, posicaofront, posicaoprint) values ",
    u"(0, :codigo, :descricao, 0, 12632256,1,0,0)"};
const CatalogueImport::TRowInsert FamilyZoneInsert{u"insert into famzonas(familia, zona) values ", u"(:familia,0)"};
const CatalogueImport::TRowInsert SubFamilyInsert{
    u"insert into subfamilias(id, codigo, descricao, familia, letra, fundo, posicao) values ",
    u"(0, :codigo, :descricao, :familia, 0, 12632256,0)"};
const CatalogueImport::TRowInsert ProductInsert{
    u"insert into produtos(id, codigo, descricao, descricaocurta, familia, subfam, unidade, iva, iva2, ivacompra, "
    u"balanca, stocks, prodstock, qtdstock, ordem, ordemtop, ordemlocal,codbarras, armazem, prepagamento, promocao, "
    u"codigopp, retalho, composto, topo, cozinha, tara, fundo, letra, fornecedor, precocompra,precovenda, pvp2, pvp3, "
    u"pvp4, pvp5, pvp6, pvp7, pvp8, pvp9, pvp10, meiadose, precomeia, pvpmeia2, pvpmeia3, pvpmeia4, pvpmeia5, "
    u"pvpmeia6, pvpmeia7, pvpmeia8, pvpmeia9, pvpmeia10) values ",
    u"(0, :codigo, :descricao, :descricaocurta, :familia, "
    u":subfam, 1, :iva, :iva2, :ivacompra, 0, 0, :prodstock, 1, 0, 0, 0,:codbarras, 0, 0, 0, :codigopp, 1, 4, 0, 0, "
    u":tara, :fundo, :letra, 0, 0,:precovenda, :pvp2, :pvp3, :pvp4, :pvp5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
    u"0, 0)"};

// Families (with their zone) and sub-families in sheet order: a run of rows of one kind is sent
// before the row of the other kind that ends it.
void ImportFamilies(CatalogueImport::TInsertRun& Run, TKivStringGrid& Grid, const THeaderList& H) {
    CatalogueImport::TBatch Families(Run, {&FamilyInsert, &FamilyZoneInsert});
    CatalogueImport::TBatch SubFamilies(Run, {&SubFamilyInsert});
    try {
        for (int r = 1; r < Grid.RowCount(); ++r) {
            const String Pai = H.Cell(Grid, u"FamiliaPai", r);
            const Variant Codigo = StrToInt(H.Cell(Grid, u"Codigo", r));
            const Variant Nome = H.Cell(Grid, u"Nome", r);
            if (Pai == u"0") {
                const Variant Family[] = {Codigo, Nome};
                SubFamilies.Send();
                Families.Add({Family, {&Codigo, 1}});
            } else {
                const Variant SubFamily[] = {Codigo, Nome, StrToInt(Pai)};
                Families.Send();
                SubFamilies.Add({SubFamily});
            }
        }
    } catch (const EConvertError&) {
        // The rows before a cell that is no number reach the database first, as they would one by one.
        Families.Send();
        SubFamilies.Send();
        throw;
    }
    Families.Send();
    SubFamilies.Send();
}

// The columns of the product sheet the import reads, found once by their headers.
enum TProductColumn { pcCodigo, pcNome, pcTextoBotao, pcFamilias, pcIVA1, pcIVA2, pcCodigoBarras, pcCodComando, pcTara, pcPreco1 };
const char16_t* const ProductHeaders[] = {u"Codigo", u"Nome", u"TextoBotao", u"Familias", u"IVA1", u"IVA2", u"CodigoBarras",
                                          u"CodComando", u"Tara", u"Preco1", u"Preco2", u"Preco3", u"Preco4", u"Preco5"};
constexpr int ProductColumnCount = int(std::size(ProductHeaders));

// The family of a sub-family, as the look-up query answers it: 1 for a sub-family not found.
// Within the import's transaction the answer cannot change (the run itself wrote the
// sub-families), so each code is asked once, unless every row goes its own way.
class TFamilyOfSubFamily {
public:
    TFamilyOfSubFamily(TADOQuery& Lookup, bool AskEveryTime)
        : FLookup(Lookup), FCode(Lookup.Parameters()->ParamByName(u"codigo")), FAskEveryTime(AskEveryTime) {}
    int operator()(int SubFamily) {
        if (!FAskEveryTime)
            if (const auto Known = FAnswers.find(SubFamily); Known != FAnswers.end()) return Known->second;
        FCode->SetValue(SubFamily);
        FLookup.Open();
        const String FamiliaText = FLookup.IsEmpty() ? String() : FLookup.FieldByName(u"familia")->AsString();
        FLookup.Close();
        return FAnswers[SubFamily] = StrToIntDef(FamiliaText, 1);
    }

private:
    TADOQuery& FLookup;
    TParameter* FCode;
    bool FAskEveryTime;
    std::unordered_map<int, int> FAnswers;
};

void ImportProducts(CatalogueImport::TInsertRun& Run, TADOQuery& Lookup, TKivStringGrid& Grid, const THeaderList& H) {
    int Columns[ProductColumnCount];
    for (int i = 0; i < ProductColumnCount; ++i) Columns[i] = H.Column(ProductHeaders[i]);
    TFamilyOfSubFamily FamilyOf(Lookup, Run.OneStatementPerRow());
    CatalogueImport::TBatch Products(Run, {&ProductInsert});
    // The values of the insert's parameters, in their order in the statement.
    enum { vCodigo, vDescricao, vDescricaoCurta, vFamilia, vSubFam, vIva, vIva2, vIvaCompra, vProdStock, vCodBarras,
           vCodigoPP, vTara, vFundo, vLetra, vPrecoVenda, vCount = vPrecoVenda + 5 };
    Variant Values[vCount];
    try {
        for (int r = 1; r < Grid.RowCount(); ++r) {
            auto Cell = [&](int Column) { return THeaderList::Cell(Grid, Columns[Column], r); };
            const String Nome = Cell(pcNome);
            const String Botao = Cell(pcTextoBotao);
            const int SubFamily = StrToIntDef(Cell(pcFamilias), 0);
            const String Vat = Cell(pcIVA1);
            Values[vCodigo] = StrToInt(Cell(pcCodigo));
            Values[vDescricao] = Nome;
            Values[vDescricaoCurta] = !Botao.empty() && Botao != u"0" ? Botao : Nome;
            Values[vFamilia] = FamilyOf(SubFamily);
            Values[vSubFam] = SubFamily;
            Values[vIva] = StrToIntDef(Vat, 23);
            Values[vIva2] = StrToIntDef(Cell(pcIVA2), 23);
            Values[vIvaCompra] = StrToIntDef(Vat, 23);
            Values[vProdStock] = Values[vCodigo];
            Values[vCodBarras] = Cell(pcCodigoBarras);
            Values[vCodigoPP] = StrToIntDef(Cell(pcCodComando), 0);
            Values[vTara] = StrToIntDef(DecSep(Cell(pcTara)), 23);
            Values[vFundo] = Silver;
            Values[vLetra] = 0;
            for (int i = 0; i < 5; ++i)
                Values[vPrecoVenda + i] = StrToCurrDef(DecSep(Cell(pcPreco1 + i)), Currency(), FormatSettings);
            Products.Add({Values});
        }
    } catch (const EConvertError&) {
        Products.Send();   // the rows before the one that failed, as above
        throw;
    }
    Products.Send();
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
    // The connection's plain statements are the reference the batches are compared against:
    // with them every row is sent on its own, its sub-family looked up each time.
    CatalogueImport::RunInBatches(*cn, cn->PlainStatements(), [&](CatalogueImport::TInsertRun& Run) {
        Exec(*Query, u"delete from familias");
        Exec(*Query, u"delete from famzonas");
        Exec(*Query, u"delete from subfamilias");
        lista->SetActiveSheet(0);
        TKivStringGrid& Grid = *lista->Grid();
        Headers.Build(Grid);
        ImportFamilies(Run, Grid, Headers);
        Exec(*Query, u"delete from produtos");
        Lookup.reset(new TADOQuery(this));
        Lookup->SetConnection(cn);
        Lookup->SQL()->SetText(u"select familia from subfamilias where codigo=:codigo");
        Headers.Clear();
        lista->SetActiveSheet(1);
        Headers.Build(Grid);
        ImportProducts(Run, *Lookup, Grid, Headers);
    });
    // A failure reaches the application, which shows its message; everything was rolled back, and
    // the button and workbook stay for another try.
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
