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

Data::TDbStatement& TADOQuery::Statement() {
    if (!FConnection) throw EADOError(u"Missing Connection or ConnectionString");
    if (!FStatement) FStatement = FConnection->DbConnection().Prepare(FParsed.Text);
    return *FStatement;
}

void TADOQuery::SetPrepared(bool Value) {
    if (Value) Statement();
    else FStatement.reset();
    FPrepared = Value;
}

std::vector<Variant> TADOQuery::BoundValues() const {
    std::vector<Variant> Values;
    Values.reserve(FParsed.Slots.size());
    for (int Slot : FParsed.Slots) {
        const TParameter* P = FParameters->ParamByName(FParsed.Names[static_cast<size_t>(Slot)]);
        if (P->Value().IsEmpty()) throw EADOError(u"No value given for parameter '%s'", {P->Name()});
        Values.push_back(P->BoundValue());
    }
    return Values;
}

int64_t TADOQuery::Run() {
    const std::vector<Variant> Values = BoundValues();
    Data::TDbStatement& S = Statement();
    const int64_t Rows = S.Execute(Values);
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
    std::vector<Variant> Row;
    while (S.Fetch(Row)) AddRow(Row);
    S.CloseResult();
}

void TADOQuery::InternalClose() {
    if (FStatement) FStatement->CloseResult();
}
