#pragma once
// The root of the class hierarchy: TObject with its class name and class reference, the class
// registry for construction by name, and TPersistent with Assign/AssignTo.
#include <functional>
#include <typeinfo>
#include "host/rtl/Exceptions.h"
#include "host/rtl/System.h"

class TObject;
class TPersistent;
class TComponent;
class TCollection;
class TCollectionItem;
class TFiler;
class TReader;
class TWriter;
class TMetaClass;

// A class reference ("class of TObject"): the metaclass of a class, or nullptr.
using TClass = const TMetaClass*;

// The event every component raises for a plain notification.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;              // objects live by reference, never by copy
    TObject& operator=(const TObject&) = delete;

    // The name of the object's class as written in its declaration ("TStringList"), without
    // namespace qualifiers.
    String ClassName() const;
    // The class reference of the object's class. Classes that were never used through ClassOf<T>()
    // or RegisterClass get a reference that knows the name only.
    TClass ClassType() const;
    // True when the object is an instance of AClass or of a class derived from it.
    bool InheritsFrom(TClass AClass) const;
};

namespace ClassesImpl {
enum TFactoryKind : uint8_t { fkNone, fkDefault, fkComponent, fkCollectionItem };
// How ClassOf<T>() describes T to the metaclass.
struct TMetaClassSpec {
    const std::type_info* Type = nullptr;
    bool (*IsInstance)(const TObject*) = nullptr;
    void (*Throw)() = nullptr;                      // throws a null T*
    bool (*Catches)(void (*Thrower)()) = nullptr;   // true when a T* handler catches what Thrower throws
    TFactoryKind Kind = fkNone;
    TObject* (*Factory)(void* Arg) = nullptr;
};
// The one metaclass of a type, created at the first request and kept for the process's life.
TClass MetaClassFor(const TMetaClassSpec& Spec);
// The demangled, unqualified name of a type.
String TypeName(const std::type_info& Type);
}  // namespace ClassesImpl

// The metaclass behind a class reference. Made by ClassOf<T>() (Classes.h), one per class.
class TMetaClass {
public:
    using TFactoryKind = ClassesImpl::TFactoryKind;

    const String& ClassName() const { return FName; }
    const std::type_info& TypeInfo() const { return *FType; }
    // True when Obj is an instance of this class or of a descendant.
    bool IsInstance(const TObject* Obj) const { return Obj && FIsInstance && FIsInstance(Obj); }
    // True when this class is AClass or derives from it.
    bool InheritsFrom(TClass AClass) const;
    TFactoryKind FactoryKind() const { return FKind; }

    // Virtual construction through the class reference. Each raises EAbstractError
    // "Cannot create an instance of %s" when the class has no constructor of that form.
    TObject* Create() const;                                    // a class with a default constructor
    TComponent* CreateComponent(TComponent* AOwner) const;      // a component: T(TComponent* AOwner)
    TCollectionItem* CreateItem(TCollection* Collection) const; // a collection item: T(TCollection*)

    explicit TMetaClass(const ClassesImpl::TMetaClassSpec& Spec);

private:
    friend TClass ClassesImpl::MetaClassFor(const ClassesImpl::TMetaClassSpec& Spec);
    String FName;
    const std::type_info* FType;
    bool (*FIsInstance)(const TObject*);
    void (*FThrow)();
    bool (*FCatches)(void (*)());
    TFactoryKind FKind;
    TObject* (*FFactory)(void*);
};

// The class registry used when component streams name their classes.
// RegisterClass adds a class under its name; registering another class under a name that is
// taken raises EFilerError "A class named %s already exists" (the same class again is ignored).
void RegisterClassRef(TClass AClass);
void UnRegisterClassRef(TClass AClass);
// The registered class of that name (case-insensitive), or nullptr.
TClass GetClass(const String& ClassName);
// As GetClass, raising EClassNotFound "Class %s not found" when there is none.
TClass FindClass(const String& ClassName);

class TPersistent : public TObject {
public:
    // Copies Source into this object. The base asks Source to copy itself here (AssignTo) and
    // raises EConvertError "Cannot assign a %s to a %s" when neither side knows the other.
    virtual void Assign(TPersistent* Source);
    // The object that owns this one in the streaming and naming sense, or nullptr.
    virtual TPersistent* GetOwner() const { return nullptr; }
    // The name designers show for the object; the base gives the class name.
    virtual String GetNamePath() const;

protected:
    virtual void AssignTo(TPersistent* Dest);
    // Declares the custom (non-published) properties a filer writes and reads.
    virtual void DefineProperties(TFiler* Filer) { (void)Filer; }
    [[noreturn]] void AssignError(TPersistent* Source);

    friend class TFiler;
    friend class TReader;
    friend class TWriter;
};
