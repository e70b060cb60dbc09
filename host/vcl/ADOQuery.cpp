#include "host/vcl/ADODB.h"

#include <algorithm>
#include "host/vcl/data/Provider.h"

namespace {

TFieldType FieldTypeOf(Data::TColumnKind Kind) {
    switch (Kind) {
        case Data::ckText: return ftWideString;
        case Data::ckInteger: return ftInteger;
        case Data::ckLargeInt: return ftLargeint;
        case Data::ckFloat: return ftFloat;
        case Data::ckCurrency: return ftBCD;
        case Data::ckDateTime: return ftDateTime;
        case Data::ckBoolean: return ftBoolean;
        case Data::ckBinary: return ftBlob;
        default: return ftVariant;
    }
}

}  // namespace

TADOQuery::TADOQuery(TComponent* AOwner)
    : TDataSet(AOwner), FSQL(std::make_unique<TStringList>()), FParameters(std::make_unique<TParameters>()) {
    FSQL->OnChange = [this](TObject* Sender) { SQLChanged(Sender); };
}

TADOQuery::~TADOQuery() {
    Close();
    ReleaseStatement();
    if (FConnection) FConnection->DetachDataSet(this);
}

void TADOQuery::SetConnection(TADOConnection* Value) {
    if (Value == FConnection) return;
    Close();
    ReleaseStatement();
    if (FConnection) {
        FConnection->DetachDataSet(this);
        FConnection->RemoveFreeNotification(this);
    }
    FConnection = Value;
    if (FConnection) {
        FConnection->AttachDataSet(this);
        FConnection->FreeNotification(this);
    }
}

void TADOQuery::Notification(TComponent* AComponent, TOperation Operation) {
    TDataSet::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FConnection) {
        Close();
        ReleaseStatement();
        FConnection = nullptr;
    }
}

void TADOQuery::SQLChanged(TObject* Sender) {
    (void)Sender;
    Close();
    ReleaseStatement();
    FParsed = Data::ParseSqlParameters(FSQL->Text());
    FParameters->Clear();
    for (const String& Name : FParsed.Names) FParameters->AddParameter(Name);
}

void TADOQuery::ReleaseStatement() {
    FStatement.reset();
    FPrepared = false;
}

TADOConnection& TADOQuery::RequiredConnection() const {
    if (!FConnection) throw EADOError(u"Missing Connection or ConnectionString");
    return *FConnection;
}

Data::TDbStatement& TADOQuery::Statement() {
    if (!FStatement) FStatement = RequiredConnection().DbConnection().Prepare(FParsed.Text);
    return *FStatement;
}

void TADOQuery::SetPrepared(bool Value) {
    if (Value) Statement();
    else FStatement.reset();
    FPrepared = Value;
}

const TParameter& TADOQuery::ParameterOf(int NameIndex) const {
    // The parameters were made from the names in order; one renamed or replaced since is looked up.
    const String& Name = FParsed.Names[static_cast<size_t>(NameIndex)];
    if (NameIndex < FParameters->Count() && !(FConnection && FConnection->PlainStatements())) {
        const TParameter* P = FParameters->Items(NameIndex);
        if (P->Name() == Name) return *P;
    }
    return *FParameters->ParamByName(Name);
}

void TADOQuery::BindValues() {
    FValues.resize(FParsed.Slots.size());
    for (size_t I = 0; I < FParsed.Slots.size(); ++I) {
        const TParameter& P = ParameterOf(FParsed.Slots[I]);
        if (P.Value().IsEmpty()) throw EADOError(u"No value given for parameter '%s'", {P.Name()});
        FValues[I] = P.BoundValue();
    }
}

int64_t TADOQuery::Run() {
    if (FConnection && FConnection->PlainStatements()) FStatement.reset();
    BindValues();
    ++RequiredConnection().FRequestsSent;
    const int64_t Rows = RequiredConnection().RunStatementStep([this] { return Statement().Execute(FValues); });
    FRowsAffected = static_cast<int>(Rows);
    return Rows;
}

int TADOQuery::ExecSQL() {
    const int64_t Rows = Run();
    FStatement->CloseResult();
    return static_cast<int>(Rows);
}

void TADOQuery::InternalOpen() {
    Run();
    Data::TDbStatement& S = *FStatement;
    if (S.Columns().empty()) {
        S.CloseResult();
        throw EADOError(u"CommandText does not return a result set");
    }
    for (const Data::TColumn& Col : S.Columns()) {
        const TFieldType Type = FieldTypeOf(Col.Kind);
        AddField(Col.Name, Type, Type == ftBCD ? std::max(Col.Scale, 0) : Col.Size);   // a BCD field's size is its scale
    }
    // Rows are read as the data set moves, unless the connection runs one result at a time:
    // then the whole result is read now, so that other statements can run while the set is open.
    if (FConnection->DbConnection().AllowsOpenResults() && !FConnection->PlainStatements()) return;
    std::vector<Variant> Row;
    while (FetchRow(Row)) AddRow(Row);
    S.CloseResult();
}

bool TADOQuery::FetchRow(std::vector<Variant>& Row) {
    return FStatement && FConnection && FConnection->RunStatementStep([&] { return FStatement->Fetch(Row); });
}

void TADOQuery::InternalClose() {
    if (FStatement) FStatement->CloseResult();
}
