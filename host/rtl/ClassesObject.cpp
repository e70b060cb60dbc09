#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include "host/rtl/Classes.h"
#include "host/rtl/Strings.h"

namespace {

struct TRegistryState {
    std::recursive_mutex Lock;   // TypeName is called with it held
    std::map<std::type_index, std::unique_ptr<TMetaClass>> ByType;
    std::map<std::type_index, String> Names;
    std::map<String, TClass> ByName;   // key: upper-case class name
};

TRegistryState& State() {
    static TRegistryState S;   // never destroyed before the last object that asks for its name
    return S;
}

String Unqualified(const std::string& Full) {
    // Drop namespace qualifiers outside template arguments: "ns::TFoo<ns::TBar>" -> "TFoo<ns::TBar>".
    size_t Start = 0;
    int Depth = 0;
    for (size_t I = 0; I + 1 < Full.size(); ++I) {
        char C = Full[I];
        if (C == '<') ++Depth;
        else if (C == '>') --Depth;
        else if (Depth == 0 && C == ':' && Full[I + 1] == ':') Start = I + 2;
    }
    return Utf8ToString(std::string_view(Full).substr(Start));
}

}  // namespace

namespace ClassesImpl {

String TypeName(const std::type_info& Type) {
    TRegistryState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    auto It = S.Names.find(std::type_index(Type));
    if (It != S.Names.end()) return It->second;
    int Status = 0;
    char* Demangled = abi::__cxa_demangle(Type.name(), nullptr, nullptr, &Status);
    String Name = Unqualified(Status == 0 && Demangled ? std::string(Demangled) : std::string(Type.name()));
    std::free(Demangled);
    S.Names.emplace(std::type_index(Type), Name);
    return Name;
}

TClass MetaClassFor(const TMetaClassSpec& Spec) {
    TRegistryState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    auto& Slot = S.ByType[std::type_index(*Spec.Type)];
    if (!Slot) Slot = std::make_unique<TMetaClass>(Spec);
    // A full description completes the name-only one that ClassType() may have handed out
    // earlier; the reference itself stays the same.
    else if (!Slot->FIsInstance && Spec.IsInstance) *Slot = TMetaClass(Spec);
    return Slot.get();
}

}  // namespace ClassesImpl

TMetaClass::TMetaClass(const ClassesImpl::TMetaClassSpec& Spec)
    : FName(ClassesImpl::TypeName(*Spec.Type)), FType(Spec.Type), FIsInstance(Spec.IsInstance),
      FThrow(Spec.Throw), FCatches(Spec.Catches), FKind(Spec.Kind), FFactory(Spec.Factory) {}

bool TMetaClass::InheritsFrom(TClass AClass) const {
    if (!AClass) return false;
    if (AClass == this || *AClass->FType == *FType) return true;
    // The language knows the derivation: a handler for a base pointer catches a derived pointer.
    if (!FThrow || !AClass->FCatches) return false;
    return AClass->FCatches(FThrow);
}

TObject* TMetaClass::Create() const {
    if (FKind != ClassesImpl::fkDefault) throw EAbstractError(u"Cannot create an instance of %s", {FName});
    return FFactory(nullptr);
}

TComponent* TMetaClass::CreateComponent(TComponent* AOwner) const {
    if (FKind != ClassesImpl::fkComponent) throw EAbstractError(u"Cannot create an instance of %s", {FName});
    return static_cast<TComponent*>(FFactory(AOwner));
}

TCollectionItem* TMetaClass::CreateItem(TCollection* Collection) const {
    if (FKind != ClassesImpl::fkCollectionItem) throw EAbstractError(u"Cannot create an instance of %s", {FName});
    return static_cast<TCollectionItem*>(FFactory(Collection));
}

String TObject::ClassName() const { return ClassesImpl::TypeName(typeid(*this)); }

TClass TObject::ClassType() const {
    const std::type_info& Type = typeid(*this);
    {
        TRegistryState& S = State();
        std::lock_guard<std::recursive_mutex> G(S.Lock);
        auto It = S.ByType.find(std::type_index(Type));
        if (It != S.ByType.end()) return It->second.get();
    }
    ClassesImpl::TMetaClassSpec Spec;
    Spec.Type = &Type;
    return ClassesImpl::MetaClassFor(Spec);
}

bool TObject::InheritsFrom(TClass AClass) const { return AClass && AClass->IsInstance(this); }

void RegisterClassRef(TClass AClass) {
    if (!AClass) return;
    TRegistryState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    String Key = AnsiUpperCase(AClass->ClassName());
    auto It = S.ByName.find(Key);
    if (It != S.ByName.end()) {
        if (It->second == AClass) return;
        throw EFilerError(u"A class named %s already exists", {AClass->ClassName()});
    }
    S.ByName.emplace(Key, AClass);
}

void UnRegisterClassRef(TClass AClass) {
    if (!AClass) return;
    TRegistryState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    auto It = S.ByName.find(AnsiUpperCase(AClass->ClassName()));
    if (It != S.ByName.end() && It->second == AClass) S.ByName.erase(It);
}

TClass GetClass(const String& ClassName) {
    TRegistryState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    auto It = S.ByName.find(AnsiUpperCase(ClassName));
    return It == S.ByName.end() ? nullptr : It->second;
}

TClass FindClass(const String& ClassName) {
    TClass C = GetClass(ClassName);
    if (!C) throw EClassNotFound(u"Class %s not found", {ClassName});
    return C;
}

void TPersistent::Assign(TPersistent* Source) {
    if (Source) Source->AssignTo(this);
    else AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
    String SourceName = Source ? Source->ClassName() : String(u"nil");
    throw EConvertError(u"Cannot assign a %s to a %s", {SourceName, ClassName()});
}

String TPersistent::GetNamePath() const { return ClassName(); }
