// Defined properties in component-stream records: the writer encodes each value in the
// record's value forms; the reader walks values the stream reader has already bounded.
#include "host/rtl/Filer.h"
#include <memory>
#include "host/rtl/Classes.h"

namespace {
const char16_t* const SInvalidPropertyValue = u"Invalid property value";

void PutLE32(std::vector<uint8_t>& Out, uint32_t V) {
    for (int i = 0; i < 4; ++i) Out.push_back(uint8_t(V >> (8 * i)));
}

void PutType(std::vector<uint8_t>& Out, TStreamValueType T) { Out.push_back(uint8_t(T)); }
}  // namespace

// ---- writer

void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    FValue.clear();
    FValues = 0;
    FInList = false;
    WriteData(*this);
    // Exactly one value per property: a list counts as one, and an open list is closed.
    if (FInList) WriteListEnd();
    if (FValues != 1) throw EWriteError(SInvalidPropertyValue);
    std::vector<uint8_t> Out;
    TComponentStreamWriter::EncodeShortString(Out, Name);
    Out.insert(Out.end(), FValue.begin(), FValue.end());
    FStream.WriteBuffer(Out.data(), int64_t(Out.size()));
}

void TWriter::DefineBinaryProperty(const String& Name, const TStreamProc&, const TStreamProc& WriteData,
                                   bool HasData) {
    if (!HasData || !WriteData) return;
    TMemoryStream Data;
    WriteData(Data);
    std::vector<uint8_t> Out;
    TComponentStreamWriter::EncodeShortString(Out, Name);
    PutType(Out, TStreamValueType::vaBinary);
    PutLE32(Out, uint32_t(Data.Size()));
    const std::vector<uint8_t> Bytes = Data.Bytes();
    Out.insert(Out.end(), Bytes.begin(), Bytes.end());
    FStream.WriteBuffer(Out.data(), int64_t(Out.size()));
}

void TWriter::WriteComponent(TComponent* Root) { WriteTree(Root, Root, true); }

void TWriter::WriteTree(TComponent* Instance, TComponent* Root, bool IsRoot) {
    TComponentStreamWriter W(FStream);
    if (IsRoot) W.BeginRecord(Instance->ClassName(), Instance->Name());
    else W.BeginChildRecord(Instance->ClassName(), Instance->Name());
    WriteProperties(Instance);
    W.EndProperties();
    Instance->GetChildren([&](TComponent* Child) { WriteTree(Child, Root, false); }, Root);
    W.EndChildren();
}

void TWriter::BeginValue() {
    if (!FInList) ++FValues;
}

void TWriter::WriteInteger(int32_t Value) {
    BeginValue();
    TComponentStreamWriter::EncodeInteger(FValue, Value);
}

void TWriter::WriteBoolean(bool Value) {
    BeginValue();
    PutType(FValue, Value ? TStreamValueType::vaTrue : TStreamValueType::vaFalse);
}

void TWriter::WriteString(const String& Value) {
    BeginValue();
    TComponentStreamWriter::EncodeString(FValue, Value);
}

void TWriter::WriteIdent(const String& Value) {
    BeginValue();
    PutType(FValue, TStreamValueType::vaIdent);
    TComponentStreamWriter::EncodeShortString(FValue, Value);
}

void TWriter::WriteFloat(double Value) {
    BeginValue();
    PutType(FValue, TStreamValueType::vaExtended);
    uint8_t X[10];
    DoubleToExtended(Value, X);
    FValue.insert(FValue.end(), X, X + 10);
}

void TWriter::WriteListBegin() {
    // the record form holds lists of plain values only
    if (FInList) throw EWriteError(SInvalidPropertyValue);
    BeginValue();
    FInList = true;
    PutType(FValue, TStreamValueType::vaList);
}

void TWriter::WriteListEnd() {
    if (!FInList) throw EWriteError(SInvalidPropertyValue);
    FInList = false;
    FValue.push_back(0);
}

// ---- reader

void TReader::DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&, bool) {
    const TStreamProperty* P = FRecord.Find(Name);
    if (!P || !ReadData) return;
    FValue = &P->Value;
    FTaken = false;
    FInList = false;
    FItem = 0;
    ReadData(*this);
    FValue = nullptr;
}

void TReader::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc&, bool) {
    const TStreamProperty* P = FRecord.Find(Name);
    if (!P || !ReadData) return;
    if (P->Value.Type != TStreamValueType::vaBinary) throw EReadError(SInvalidPropertyValue);
    TBytesStream Data(P->Value.Bytes);
    ReadData(Data);
}

void TReader::ReadComponent(TComponent* Instance) {
    std::vector<TComponent*> Read;
    try {
        ReadTree(Instance, Instance, Read);
    } catch (...) {
        // What was read before the damage stays, and leaves the loading state as it would.
        for (TComponent* C : Read) {
            C->FComponentState.Exclude(csReading);
            C->Loaded();
        }
        throw;
    }
    for (TComponent* C : Read) C->Loaded();
}

void TReader::ReadTree(TComponent* Instance, TComponent* Root, std::vector<TComponent*>& Read) {
    Instance->FComponentState.Include(csLoading);
    Instance->FComponentState.Include(csReading);
    Read.push_back(Instance);
    ReadProperties(Instance);
    for (const TStreamRecord& ChildRecord : FRecord.Children) {
        const TClass Class = FindClass(ChildRecord.ClassName);
        if (Class->FactoryKind() != ClassesImpl::fkComponent) throw EReadError(u"Invalid stream format");
        TComponent* Owner = Instance->GetChildOwner();
        TComponent* Child = Class->CreateComponent(Owner ? Owner : Root);
        const size_t Before = Read.size();
        try {
            if (!ChildRecord.Name.empty()) Child->SetName(ChildRecord.Name);
            Child->SetParentComponent(Instance);
            TReader(ChildRecord).ReadTree(Child, Root, Read);
        } catch (...) {
            // The child and what was read under it go; deleting takes them out of their owners.
            Read.resize(Before);
            delete Child;
            throw;
        }
    }
    Instance->FComponentState.Exclude(csReading);
}

const TStreamValue& TReader::Next() {
    if (!FValue) throw EReadError(SInvalidPropertyValue);
    if (FInList) {
        if (FItem >= FValue->Items.size()) throw EReadError(SInvalidPropertyValue);
        return FValue->Items[FItem++];
    }
    if (FTaken) throw EReadError(SInvalidPropertyValue);
    FTaken = true;
    return *FValue;
}

int32_t TReader::ReadInteger() {
    const TStreamValue& V = Next();
    if (!V.IsInteger()) throw EReadError(SInvalidPropertyValue);
    return V.Int;
}

bool TReader::ReadBoolean() {
    const TStreamValue& V = Next();
    if (!V.IsBoolean()) throw EReadError(SInvalidPropertyValue);
    return V.Type == TStreamValueType::vaTrue;
}

String TReader::ReadString() {
    const TStreamValue& V = Next();
    if (!V.IsString() && V.Type != TStreamValueType::vaIdent) throw EReadError(SInvalidPropertyValue);
    return V.Text;
}

double TReader::ReadFloat() {
    const TStreamValue& V = Next();
    if (V.IsInteger()) return V.Int;
    if (V.Type != TStreamValueType::vaExtended) throw EReadError(SInvalidPropertyValue);
    return V.Float;
}

void TReader::ReadListBegin() {
    if (!FValue || FInList || FTaken || FValue->Type != TStreamValueType::vaList)
        throw EReadError(SInvalidPropertyValue);
    FTaken = true;
    FInList = true;
    FItem = 0;
}

bool TReader::EndOfList() const { return !FInList || !FValue || FItem >= FValue->Items.size(); }

void TReader::ReadListEnd() {
    if (!FInList || !EndOfList()) throw EReadError(SInvalidPropertyValue);
    FInList = false;
}
