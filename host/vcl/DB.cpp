#include "host/vcl/DB.h"

#include "host/rtl/Strings.h"
#include "host/vcl/data/ValueText.h"

// ---------------------------------------------------------------------------------------------
// TField

TField::TField(TDataSet* ADataSet, const String& AFieldName, TFieldType ADataType, int ASize, int AFieldNo)
    : FDataSet(ADataSet), FFieldName(AFieldName), FDataType(ADataType), FSize(ASize), FFieldNo(AFieldNo) {}

Variant TField::Value() const { return FDataSet->CurrentValue(Index()); }

bool TField::IsNull() const {
    const Variant V = Value();
    return V.IsNull() || V.IsEmpty();
}

String TField::AsString() const {
    const Variant V = Value();
    return V.IsNull() ? String() : V.AsString();
}

int TField::AsInteger() const {
    const Variant V = Value();
    return V.IsNull() ? 0 : V.AsInteger();
}

int64_t TField::AsLargeInt() const {
    const Variant V = Value();
    return V.IsNull() ? 0 : V.AsInt64();
}

bool TField::AsBoolean() const {
    const Variant V = Value();
    if (V.IsNull()) return false;
    if (V.IsText()) {
        const String T = Trim(V.AsString());
        if (T == u"1") return true;
        if (T == u"0") return false;
    }
    return V.AsBoolean();
}

double TField::AsFloat() const {
    const Variant V = Value();
    return V.IsNull() ? 0.0 : V.AsDouble();
}

Currency TField::AsCurrency() const {
    const Variant V = Value();
    return V.IsNull() ? Currency() : V.AsCurrency();
}

TDateTime TField::AsDateTime() const {
    const Variant V = Value();
    if (V.IsNull()) return 0;
    TDateTime D = 0;
    if (V.IsText() && Data::TryIsoTextToDateTime(V.AsString(), D)) return D;
    return V.AsDateTime();
}

// ---------------------------------------------------------------------------------------------
// TFields

TField* TFields::Fields(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FList[static_cast<size_t>(Index)].get();
}

TField* TFields::FindField(const String& FieldName) const {
    for (const auto& F : FList)
        if (AnsiSameText(F->FieldName(), FieldName)) return F.get();
    return nullptr;
}

TField* TFields::FieldByName(const String& FieldName) const {
    TField* F = FindField(FieldName);
    if (!F) throw EDatabaseError(u"Field '%s' not found", {FieldName});
    return F;
}

// ---------------------------------------------------------------------------------------------
// TDataSet

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), FFields(std::make_unique<TFields>(this)) {}

TDataSet::~TDataSet() { ClearData(); }

void TDataSet::SetActive(bool Value) {
    if (Value == FActive) return;
    if (Value) {
        ClearData();
        try {
            InternalOpen();
            FFetchedAll = false;
            if (FRows.empty()) FetchMore();
        } catch (...) {
            ClearData();
            InternalClose();
            throw;
        }
        FActive = true;
        FCurrent = FRows.empty() ? -1 : 0;
        FBof = true;
        FEof = FRows.empty();
        if (AfterOpen) AfterOpen(this);
    } else {
        if (BeforeClose) BeforeClose(this);
        FActive = false;
        InternalClose();
        ClearData();
    }
}

bool TDataSet::FetchMore() {
    if (FFetchedAll) return false;
    TRow Row;
    try {
        FFetchedAll = !FetchRow(Row);
    } catch (...) {
        FFetchedAll = true;
        throw;
    }
    if (FFetchedAll) return false;
    FRows.push_back(std::move(Row));
    return true;
}

void TDataSet::ClearData() {
    FRows.clear();
    FFetchedAll = true;
    FFields->Clear();
    FCurrent = -1;
    FEof = FBof = true;
}

void TDataSet::CheckActive() const {
    if (!FActive) throw EDatabaseError(u"Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const {
    if (FActive) throw EDatabaseError(u"Cannot perform this operation on an open dataset");
}

void TDataSet::First() {
    CheckActive();
    FCurrent = FRows.empty() ? -1 : 0;
    FBof = true;
    FEof = FRows.empty();
}

void TDataSet::Next() {
    CheckActive();
    if (FCurrent + 1 < static_cast<int>(FRows.size()) || FetchMore()) {
        ++FCurrent;
        FBof = false;
    } else {
        FEof = true;
    }
}

int TDataSet::RecordCount() const {
    CheckActive();
    // The rows not read yet belong to the result already: counting them reads them.
    auto* Self = const_cast<TDataSet*>(this);
    while (Self->FetchMore()) {
    }
    return static_cast<int>(FRows.size());
}

bool TDataSet::IsEmpty() const {
    CheckActive();
    return FRows.empty();   // opening read the first row when there is one
}

int TDataSet::RecNo() const {
    CheckActive();
    return FCurrent + 1;
}

Variant TDataSet::CurrentValue(int Index) const {
    CheckActive();
    if (FCurrent < 0) return Variant::NullValue();
    const TRow& Row = FRows[static_cast<size_t>(FCurrent)];
    if (Index < 0 || Index >= static_cast<int>(Row.size())) throw EListError(u"List index out of bounds (%d)", {Index});
    return Row[static_cast<size_t>(Index)];
}

void TDataSet::AddField(const String& Name, TFieldType DataType, int Size) {
    FFields->Add(std::make_unique<TField>(this, Name, DataType, Size, FFields->Count() + 1));
}
