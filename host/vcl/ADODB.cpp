#include "host/vcl/ADODB.h"

#include <algorithm>
#include "host/rtl/Strings.h"
#include "host/vcl/data/DataLink.h"
#include "host/vcl/data/Provider.h"

namespace {
// The provider ADO falls back on when neither the string nor the Provider property names one.
const String DefaultProvider = u"MSDASQL";
constexpr int32_t XACT_E_NOTRANSACTION = static_cast<int32_t>(0x8004D00Eu);
constexpr int32_t XACT_E_XTIONEXISTS = static_cast<int32_t>(0x8004D013u);
constexpr int32_t XACT_E_COMMITFAILED = static_cast<int32_t>(0x8004D001u);
}  // namespace

// ---------------------------------------------------------------------------------------------
// TADOConnection

TADOConnection::TADOConnection(TComponent* AOwner) : TComponent(AOwner) {}

TADOConnection::~TADOConnection() {
    Close();
    for (TADOQuery* DataSet : FDataSets) DataSet->FConnection = nullptr;
}

void TADOConnection::SetConnectionString(const String& Value) {
    if (Connected()) throw EADOError(Data::EngineText(u"Operation is not allowed when the object is open."));
    FConnectionString = FShownConnectionString = Value;
    try {
        const Data::TConnectionParams Params = Data::TConnectionParams::Parse(Value);
        if (Params.Has(u"Provider")) FProvider = Params.Value(u"Provider");
    } catch (const EOleException&) {
        // A malformed string is reported when the connection opens.
    }
}

void TADOConnection::SetProvider(const String& Value) {
    if (Connected()) throw EADOError(Data::EngineText(u"Operation is not allowed when the object is open."));
    FProvider = Value;
}

void TADOConnection::SetConnectionTimeout(int Value) {
    if (Value < 0) throw EADOError(
            Data::EngineText(u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."));
    FConnectionTimeout = Value;
}

void TADOConnection::SetStatementRollback(bool Value) {
    if (Connected()) throw EADOError(Data::EngineText(u"Operation is not allowed when the object is open."));
    FStatementRollback = Value;
}

void TADOConnection::SetConnected(bool Value) {
    if (Value) Open();
    else Close();
}

void TADOConnection::Open() {
    if (Connected()) return;
    const Data::TResolvedConnection Resolved = Data::ResolveConnectionString(FConnectionString);
    const String Fallback = FProvider.empty() ? DefaultProvider : FProvider;
    FDb = Data::OpenConnection(Resolved, Fallback, FConnectionTimeout, FStatementRollback);
    FProvider = Resolved.Params.Value(u"Provider", Fallback);
    HidePasswords();
    if (AfterConnect) AfterConnect(this);
}

void TADOConnection::HidePasswords() {
    const Data::TConnectionParams Params = Data::TConnectionParams::Parse(FConnectionString);
    if (Data::IsTrueValue(Params.Value(u"Persist Security Info"))) return;
    const Data::TConnectionParams Odbc = Data::TConnectionParams::ParseOdbc(Params.Value(u"Extended Properties"));
    if (Params.Has(u"Password") || Params.Has(u"PWD") || Odbc.Has(u"PWD") || Odbc.Has(u"Password"))
        FShownConnectionString = Data::ConnectionStringWithoutPasswords(FConnectionString);
}

void TADOConnection::Close() {
    if (!Connected()) return;
    if (BeforeDisconnect) BeforeDisconnect(this);
    for (TADOQuery* DataSet : FDataSets) {
        DataSet->Close();
        DataSet->ReleaseStatement();
    }
    if (FInTransaction) {
        FInTransaction = false;
        try {
            FDb->Rollback();
        } catch (const EOleException&) {
            // Disconnecting ends the transaction anyway.
        }
    }
    FDb.reset();
}

Data::TDbConnection& TADOConnection::DbConnection() {
    Open();
    return *FDb;
}

int TADOConnection::BeginTrans() {
    if (FInTransaction) throw EOleException(Data::EngineText(u"Only one transaction can be active on this session."), XACT_E_XTIONEXISTS);
    DbConnection().BeginTransaction();
    ++FRequestsSent;
    FInTransaction = true;
    FTransactionFailed = false;
    return 1;
}

void TADOConnection::CommitTrans() {
    if (!FInTransaction) throw EOleException(Data::EngineText(u"No transaction is active."), XACT_E_NOTRANSACTION);
    FInTransaction = false;
    ++FRequestsSent;
    if (FTransactionFailed) {
        // The server may have given the transaction up already and would answer a commit with a
        // silent rollback: nothing of it is kept, and the caller hears so.
        FDb->Rollback();
        throw EOleException(Data::EngineText(u"The transaction cannot be committed because a statement in it failed; it was rolled back."),
                            XACT_E_COMMITFAILED);
    }
    FDb->Commit();
}

void TADOConnection::RollbackTrans() {
    if (!FInTransaction) throw EOleException(Data::EngineText(u"No transaction is active."), XACT_E_NOTRANSACTION);
    FInTransaction = false;
    ++FRequestsSent;
    FDb->Rollback();
}

int TADOConnection::Execute(const String& CommandText) {
    Data::TDbConnection& Db = DbConnection();
    ++FRequestsSent;
    return RunStatementStep([&] {
        std::unique_ptr<Data::TDbStatement> Statement = Db.Prepare(CommandText);
        const int64_t Rows = Statement->Execute({});
        Statement->CloseResult();
        return static_cast<int>(Rows);
    });
}

TADOQuery* TADOConnection::DataSets(int Index) const {
    if (Index < 0 || Index >= DataSetCount()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FDataSets[static_cast<size_t>(Index)];
}

void TADOConnection::AttachDataSet(TADOQuery* DataSet) {
    if (std::find(FDataSets.begin(), FDataSets.end(), DataSet) == FDataSets.end()) FDataSets.push_back(DataSet);
}

void TADOConnection::DetachDataSet(TADOQuery* DataSet) {
    FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), DataSet), FDataSets.end());
}

// ---------------------------------------------------------------------------------------------
// TParameter, TParameters

namespace {

TFieldType DataTypeOf(const Variant& V) {
    switch (V.VType()) {
        case varSmallint: case varShortInt: case varByte: return ftSmallint;
        case varInteger: return ftInteger;
        case varWord: return ftWord;
        case varLongWord: case varInt64: case varUInt64: return ftLargeint;
        case varSingle: case varDouble: return ftFloat;
        case varCurrency: return ftCurrency;
        case varDate: return ftDateTime;
        case varBoolean: return ftBoolean;
        case varOleStr: case varString: case varUString: return ftWideString;
        default: return ftUnknown;
    }
}

}  // namespace

void TParameter::SetValue(const Variant& Value) {
    FValue = Value;
    if (!Value.IsNull() && !Value.IsEmpty()) FDataType = DataTypeOf(Value);
}

Variant TParameter::BoundValue() const {
    if (FValue.IsNull() || FValue.IsEmpty()) return Variant::NullValue();
    switch (FDataType) {
        case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: return Variant(FValue.AsInteger());
        case ftLargeint: return Variant(static_cast<long long>(FValue.AsInt64()));
        case ftBoolean: return Variant(FValue.AsBoolean());
        case ftFloat: return Variant(FValue.AsDouble());
        case ftCurrency: case ftBCD: case ftFMTBcd: return Variant(FValue.AsCurrency());
        case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: return Variant::FromDateTime(FValue.AsDateTime());
        case ftString: case ftWideString: case ftFixedChar: case ftFixedWideChar: case ftMemo: case ftWideMemo:
            return Variant(FValue.AsString());
        default: return FValue;
    }
}

TParameter* TParameters::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FItems[static_cast<size_t>(Index)].get();
}

TParameter* TParameters::FindParam(const String& Name) const {
    for (const auto& P : FItems)
        if (AnsiSameText(P->Name(), Name)) return P.get();
    return nullptr;
}

TParameter* TParameters::ParamByName(const String& Name) const {
    TParameter* P = FindParam(Name);
    if (!P) throw EADOError(u"Parameter '%s' not found", {Name});
    return P;
}

TParameter* TParameters::AddParameter(const String& Name) {
    FItems.push_back(std::make_unique<TParameter>(this, Name));
    return FItems.back().get();
}
