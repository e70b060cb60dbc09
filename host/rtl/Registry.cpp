#include "host/rtl/Registry.h"
#include <atomic>
#include <cstring>
#include "host/rtl/RegistryStore.h"
#include "host/rtl/Strings.h"

using namespace RegistryStore;

namespace {

HKEY NextHandle() {
    static std::atomic<HKEY> Next{1};
    return Next++;
}

bool IsRelative(const String& S) { return S.empty() || S[0] != u'\\'; }

[[noreturn]] void SetDataFailed(const String& Name) { throw ERegistryException(u"Failed to set data for '%s'", {Name}); }
[[noreturn]] void GetDataFailed(const String& Name) { throw ERegistryException(u"Failed to get data for '%s'", {Name}); }
[[noreturn]] void ReadError(const String& Name) { throw ERegistryException(u"Invalid data type for '%s'", {Name}); }

std::vector<uint8_t> Bytes(const void* Data, size_t Size) {
    const uint8_t* P = static_cast<const uint8_t*>(Data);
    return std::vector<uint8_t>(P, P + Size);
}

// Holds the store's lock for the length of one registry call.
struct TLocked {
    TStore& Store = TStore::Instance();
    std::lock_guard<std::recursive_mutex> Guard{Store.Lock()};
};

}  // namespace

TRegistry::TRegistry(LongWord AAccess) : FHandle(NextHandle()), FAccess(AAccess) {}

TRegistry::~TRegistry() {
    try {
        CloseKey();
        FlushStore();
    } catch (...) {
        // a destructor cannot report it; the changes stay pending for the next write
    }
}

void TRegistry::SetRootKey(HKEY Value) {
    if (FRootKey == Value) return;
    FRootKey = Value;
    CloseKey();
}

namespace {

// The key named by Key, from the open key when it is relative and one is open.
bool ResolvePath(const String& Key, bool Open, const String& CurrentPath, TPath& Path) {
    String S = IsRelative(Key) ? Key : Key.substr(1);
    TPath Base, Tail;
    if (Open && IsRelative(Key)) SplitPath(CurrentPath, Base);
    if (!SplitPath(S, Tail)) return false;
    Path = Base;
    Path.insert(Path.end(), Tail.begin(), Tail.end());
    return true;
}

}  // namespace

bool TRegistry::OpenKey(const String& Key, bool CanCreate) {
    TLocked L;
    bool Relative = IsRelative(Key);
    String S = Relative ? Key : Key.substr(1);
    TPath Path;
    if (!ResolvePath(Key, FOpen, FCurrentPath, Path) || RootName(FRootKey).empty()) return false;
    bool Result;
    if (!CanCreate || S.empty()) {
        Result = L.Store.Current().Find(FRootKey, Path) != nullptr;
    } else {
        HKEY Root = FRootKey;
        L.Store.Change([Root, Path](TTree& T) { T.Create(Root, Path); });
        if (!FLazyWrite) L.Store.Flush();
        Result = true;
    }
    if (Result) {
        String NewPath = FOpen && Relative ? FCurrentPath + u"\\" + S : S;
        CloseKey();
        FOpen = true;
        FCurrentPath = NewPath;
    }
    return Result;
}

bool TRegistry::OpenKeyReadOnly(const String& Key) {
    TLocked L;
    bool Relative = IsRelative(Key);
    String S = Relative ? Key : Key.substr(1);
    TPath Path;
    if (!ResolvePath(Key, FOpen, FCurrentPath, Path) || !L.Store.Current().Find(FRootKey, Path)) return false;
    FAccess = KEY_READ;
    String NewPath = FOpen && Relative ? FCurrentPath + u"\\" + S : S;
    CloseKey();
    FOpen = true;
    FCurrentPath = NewPath;
    return true;
}

bool TRegistry::CreateKey(const String& Key) {
    TLocked L;
    TPath Path;
    if (!ResolvePath(Key, FOpen, FCurrentPath, Path) || RootName(FRootKey).empty())
        throw ERegistryException(u"Failed to create key %s", {Key});
    HKEY Root = FRootKey;
    L.Store.Change([Root, Path](TTree& T) { T.Create(Root, Path); });
    if (!FLazyWrite) L.Store.Flush();
    return true;
}

void TRegistry::CloseKey() {
    if (!FOpen) return;
    FOpen = false;
    FCurrentPath.clear();
    TStore::Instance().Flush();
}

bool TRegistry::KeyExists(const String& Key) {
    TLocked L;
    TPath Path;
    return ResolvePath(Key, FOpen, FCurrentPath, Path) && L.Store.Current().Find(FRootKey, Path) != nullptr;
}

bool TRegistry::DeleteKey(const String& Key) {
    TLocked L;
    TPath Path;
    if (!(FAccess & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY))) return false;
    String S = IsRelative(Key) ? Key : Key.substr(1);
    TPath Tail;
    if (!SplitPath(S, Tail) || Tail.empty() || !ResolvePath(Key, FOpen, FCurrentPath, Path)) return false;
    if (!L.Store.Current().Find(FRootKey, Path)) return false;
    HKEY Root = FRootKey;
    L.Store.Change([Root, Path](TTree& T) { T.Delete(Root, Path); });
    if (!FLazyWrite) L.Store.Flush();
    return true;
}

bool TRegistry::GetKeyInfo(TRegKeyInfo& Value) {
    Value = TRegKeyInfo();
    TLocked L;
    TPath Path;
    if (!FOpen || !SplitPath(FCurrentPath, Path)) return false;
    TKey* K = L.Store.Current().Find(FRootKey, Path);
    if (!K) return false;
    Value.NumSubKeys = static_cast<int>(K->Children.size());
    for (const auto& [Upper, Child] : K->Children) Value.MaxSubKeyLen = std::max(Value.MaxSubKeyLen, Length(Child->Name));
    Value.NumValues = static_cast<int>(K->Values.size());
    for (const TValue& V : K->Values) {
        Value.MaxValueLen = std::max(Value.MaxValueLen, Length(V.Name));
        Value.MaxDataLen = std::max(Value.MaxDataLen, static_cast<int>(V.Data.size()));
    }
    return true;
}

bool TRegistry::HasSubKeys() {
    TRegKeyInfo Info;
    return GetKeyInfo(Info) && Info.NumSubKeys > 0;
}

void TRegistry::GetKeyNames(TStrings* Strings) {
    Strings->Clear();
    TLocked L;
    TPath Path;
    if (!FOpen || !SplitPath(FCurrentPath, Path)) return;
    if (TKey* K = L.Store.Current().Find(FRootKey, Path))
        for (const auto& [Upper, Child] : K->Children) Strings->Add(Child->Name);
}

void TRegistry::GetValueNames(TStrings* Strings) {
    Strings->Clear();
    TLocked L;
    TPath Path;
    if (!FOpen || !SplitPath(FCurrentPath, Path)) return;
    if (TKey* K = L.Store.Current().Find(FRootKey, Path))
        for (const TValue& V : K->Values) Strings->Add(V.Name);
}

bool TRegistry::GetValue(const String& Name, TRegDataType& Type, std::vector<uint8_t>& Data) {
    TLocked L;
    TPath Path;
    if (!FOpen || !SplitPath(FCurrentPath, Path)) return false;
    TKey* K = L.Store.Current().Find(FRootKey, Path);
    TValue* V = K ? K->Value(Name) : nullptr;
    if (!V) return false;
    Type = V->Type;
    Data = V->Data;
    return true;
}

void TRegistry::PutValue(const String& Name, TRegDataType Type, const std::vector<uint8_t>& Data) {
    TLocked L;
    TPath Path;
    if (!FOpen || !(FAccess & KEY_SET_VALUE) || !SplitPath(FCurrentPath, Path) || !L.Store.Current().Find(FRootKey, Path))
        SetDataFailed(Name);
    HKEY Root = FRootKey;
    L.Store.Change([Root, Path, Name, Type, Data](TTree& T) {
        TKey* K = T.Create(Root, Path);
        if (TValue* V = K->Value(Name)) {
            V->Type = Type;
            V->Data = Data;
        } else {
            K->Values.push_back(TValue{Name, Type, Data});
        }
    });
    if (!FLazyWrite) L.Store.Flush();
}

bool TRegistry::ValueExists(const String& Name) {
    TRegDataInfo Info;
    return GetDataInfo(Name, Info);
}

bool TRegistry::DeleteValue(const String& Name) {
    TLocked L;
    TPath Path;
    if (!FOpen || !(FAccess & KEY_SET_VALUE) || !SplitPath(FCurrentPath, Path)) return false;
    TKey* K = L.Store.Current().Find(FRootKey, Path);
    if (!K || !K->Value(Name)) return false;
    HKEY Root = FRootKey;
    L.Store.Change([Root, Path, Name](TTree& T) {
        if (TKey* Key = T.Find(Root, Path))
            std::erase_if(Key->Values, [&](const TValue& V) { return AnsiSameText(V.Name, Name); });
    });
    if (!FLazyWrite) L.Store.Flush();
    return true;
}

bool TRegistry::GetDataInfo(const String& ValueName, TRegDataInfo& Value) {
    TRegDataType Type;
    std::vector<uint8_t> Data;
    Value = TRegDataInfo();
    if (!GetValue(ValueName, Type, Data)) return false;
    Value.RegData = Type;
    Value.DataSize = static_cast<int>(Data.size());
    return true;
}

TRegDataType TRegistry::GetDataType(const String& ValueName) {
    TRegDataInfo Info;
    return GetDataInfo(ValueName, Info) ? Info.RegData : rdUnknown;
}

int TRegistry::GetDataSize(const String& ValueName) {
    TRegDataInfo Info;
    return GetDataInfo(ValueName, Info) ? Info.DataSize : -1;
}

String TRegistry::ReadString(const String& Name) {
    TRegDataType Type;
    std::vector<uint8_t> Data;
    if (!GetValue(Name, Type, Data) || Data.empty()) return String();
    if (Type != rdString && Type != rdExpandString) ReadError(Name);
    String R;
    for (size_t I = 0; I + 1 < Data.size(); I += 2) {
        Char C = static_cast<Char>(Data[I] | (Data[I + 1] << 8));
        if (C == 0) break;   // the text ends at its zero
        R.push_back(C);
    }
    return R;
}

void TRegistry::WriteString(const String& Name, const String& Value) {
    std::vector<uint8_t> Data = TEncoding::Unicode()->GetBytes(Value);
    Data.push_back(0);
    Data.push_back(0);
    PutValue(Name, rdString, Data);
}

void TRegistry::WriteExpandString(const String& Name, const String& Value) {
    std::vector<uint8_t> Data = TEncoding::Unicode()->GetBytes(Value);
    Data.push_back(0);
    Data.push_back(0);
    PutValue(Name, rdExpandString, Data);
}

int TRegistry::ReadInteger(const String& Name) {
    TRegDataType Type;
    std::vector<uint8_t> Data;
    if (!GetValue(Name, Type, Data) || Data.size() > sizeof(int32_t)) GetDataFailed(Name);
    if (Type != rdInteger) ReadError(Name);
    uint32_t V = 0;
    for (size_t I = 0; I < Data.size(); ++I) V |= uint32_t(Data[I]) << (8 * I);
    return static_cast<int32_t>(V);
}

void TRegistry::WriteInteger(const String& Name, int Value) {
    uint32_t V = static_cast<uint32_t>(Value);
    PutValue(Name, rdInteger, {uint8_t(V), uint8_t(V >> 8), uint8_t(V >> 16), uint8_t(V >> 24)});
}

bool TRegistry::ReadBool(const String& Name) { return ReadInteger(Name) != 0; }

void TRegistry::WriteBool(const String& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

double TRegistry::ReadFloat(const String& Name) {
    TRegDataType Type;
    std::vector<uint8_t> Data;
    if (!GetValue(Name, Type, Data) || Data.size() > sizeof(double)) GetDataFailed(Name);
    if (Type != rdBinary || Data.size() != sizeof(double)) ReadError(Name);
    double D;
    std::memcpy(&D, Data.data(), sizeof D);   // stored little-endian, as the platform does
    return D;
}

void TRegistry::WriteFloat(const String& Name, double Value) { PutValue(Name, rdBinary, Bytes(&Value, sizeof Value)); }

int TRegistry::ReadBinaryData(const String& Name, void* Buffer, int BufSize) {
    TRegDataType Type;
    std::vector<uint8_t> Data;
    if (!GetValue(Name, Type, Data)) return 0;
    int Size = static_cast<int>(Data.size());
    if ((Type != rdBinary && Type != rdUnknown) || Size > BufSize) ReadError(Name);
    if (Size > 0) std::memcpy(Buffer, Data.data(), Data.size());
    return Size;
}

void TRegistry::WriteBinaryData(const String& Name, const void* Buffer, int BufSize) {
    PutValue(Name, rdBinary, BufSize > 0 ? Bytes(Buffer, static_cast<size_t>(BufSize)) : std::vector<uint8_t>());
}

String TRegistry::StoreFileName() { return TStore::Instance().FileName(); }

void TRegistry::SetStoreFileName(const String& FileName) { TStore::Instance().SetFileName(FileName); }

void TRegistry::FlushStore() { TStore::Instance().Flush(); }
