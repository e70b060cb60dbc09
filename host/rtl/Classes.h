#pragma once
// The class library's foundation: components with owners and free notification, collections,
// class references, and the lists, string lists and streams it is built on.
#include <type_traits>
#include <vector>
#include "host/rtl/ClassesBase.h"
#include "host/rtl/Lists.h"
#include "host/rtl/StringList.h"
#include "host/rtl/Streams.h"

// The class reference of T, made at the first request. T's public constructors decide how the
// reference constructs: T(TComponent*) for components, T(TCollection*) for collection items,
// T() for anything else; an abstract class has none.
template <class T>
TClass ClassOf() {
    static_assert(std::is_base_of_v<TObject, T>, "ClassOf needs a class derived from TObject");
    static const TClass Ref = [] {
        ClassesImpl::TMetaClassSpec S;
        S.Type = &typeid(T);
        S.IsInstance = [](const TObject* O) { return dynamic_cast<const T*>(O) != nullptr; };
        S.Throw = [] { throw static_cast<T*>(nullptr); };
        S.Catches = [](void (*Thrower)()) -> bool {
            try {
                Thrower();
            } catch (T*) {
                return true;
            } catch (...) {
                return false;
            }
            return false;
        };
        if constexpr (!std::is_abstract_v<T>) {
            if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*>) {
                S.Kind = ClassesImpl::fkComponent;
                S.Factory = [](void* Arg) -> TObject* { return new T(static_cast<TComponent*>(Arg)); };
            } else if constexpr (std::is_base_of_v<TCollectionItem, T> && std::is_constructible_v<T, TCollection*>) {
                S.Kind = ClassesImpl::fkCollectionItem;
                S.Factory = [](void* Arg) -> TObject* { return new T(static_cast<TCollection*>(Arg)); };
            } else if constexpr (std::is_default_constructible_v<T>) {
                S.Kind = ClassesImpl::fkDefault;
                S.Factory = [](void*) -> TObject* { return new T(); };
            }
        }
        return ClassesImpl::MetaClassFor(S);
    }();
    return Ref;
}

// Registers T (and each further class) for construction by name.
template <class... T>
void RegisterClass() { (RegisterClassRef(ClassOf<T>()), ...); }
template <class... T>
void UnRegisterClass() { (UnRegisterClassRef(ClassOf<T>()), ...); }

// ---------------------------------------------------------------------------------------------
// Components

enum TOperation : uint8_t { opInsert, opRemove };

enum TComponentStateFlag : uint8_t {
    csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups,
    csFreeNotification, csInline, csDesignInstance
};
using TComponentState = Set<TComponentStateFlag>;

enum TComponentStyleFlag : uint8_t { csInheritable, csCheckPropAvail, csSubComponent, csTransient };
using TComponentStyle = Set<TComponentStyleFlag>;

// Called for each child a component streams (GetChildren).
using TGetChildProc = std::function<void(TComponent* Child)>;

// A component belongs to its owner, which deletes it in its own destructor (the last owned
// component first). Deleting an owned component yourself takes it out of its owner first, so no
// component is ever deleted twice. Components that reference others ask for free notification
// and hear of their deletion through Notification(.., opRemove).
//
// C++ destroys the derived parts of an object before its base destructor runs: a derived class
// whose owned components need its own members while they die calls Destroying() and
// DestroyComponents() at the top of its destructor. In the same way the owner hears of a new
// component (opInsert) while only its TComponent part is built, and of a deleted one (opRemove)
// when only that part is left: compare the pointer, do not cast it.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // The owned component at Index; EListError "List index out of bounds (%d)" outside 0..Count-1.
    TComponent* Components(int Index) const;
    // Position in the owner's list, -1 without owner; the setter moves it (clamped to the list).
    int ComponentIndex() const;
    void SetComponentIndex(int Value);

    const String& Name() const { return FName; }
    // EComponentError "'%s' is not a valid component name" for a name that is not an identifier,
    // "A component named %s already exists" when a sibling has it (compared without case).
    virtual void SetName(const String& NewName);
    NativeInt Tag() const { return FTag; }
    void SetTag(NativeInt Value) { FTag = Value; }
    TComponentState ComponentState() const { return FComponentState; }
    TComponentStyle ComponentStyle() const { return FComponentStyle; }
    void SetSubComponent(bool IsSubComponent);

    // The owned component with that name (without case), or nullptr. An empty name finds nothing.
    TComponent* FindComponent(const String& AName) const;
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Deletes every owned component, the last first.
    void DestroyComponents();
    // Marks this component and everything it owns as being destroyed (csDestroying).
    void Destroying();

    // Asks AComponent to call this component's Notification(AComponent, opRemove) when it is
    // deleted (both directions are kept). Components with the same owner hear of each other
    // through the owner anyway, so no link is stored for them.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    TPersistent* GetOwner() const override { return FOwner; }
    String GetNamePath() const override { return FName; }
    // Streaming hooks: components with a parent (controls) stream under it.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* Value) { (void)Value; }
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root) { (void)Proc; (void)Root; }
    // The owner of the children a stream reader creates under this component; nullptr leaves them
    // to the component the reading started from.
    virtual TComponent* GetChildOwner() { return nullptr; }

    // Where a designer placed a non-visual component: its left in the low 16 bits, its top in the
    // high 16 bits. Streamed as the defined properties "Left" and "Top" when not zero.
    int32_t DesignInfo() const { return FDesignInfo; }
    void SetDesignInfo(int32_t Value) { FDesignInfo = Value; }

    // Sets or clears csDesigning on this component and, with SetChildren, on what it owns.
    void SetDesigning(bool Value, bool SetChildren = true);

protected:
    // Told of every component inserted into or removed from this one, and of the deletion of each
    // component it asked for free notification. The base passes the news on to every owned
    // component and forgets the link of a removed component.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Called once all properties have been read; the base clears csLoading.
    virtual void Loaded();
    virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
    void DefineProperties(TFiler* Filer) override;

    TComponentState FComponentState;
    TComponentStyle FComponentStyle{csInheritable};

    friend class TReader;
    friend class TWriter;

private:
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void RemoveNotification(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    String FName;
    NativeInt FTag = 0;
    int32_t FDesignInfo = 0;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
};

// ---------------------------------------------------------------------------------------------
// Collections

enum TCollectionNotification : uint8_t { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* Collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection (or out of any with nullptr).
    void SetCollection(TCollection* Value);
    int ID() const { return FID; }
    // Position in the collection, -1 without one. The setter moves the item there and reports a
    // change of all items.
    int Index() const;
    virtual void SetIndex(int Value);
    String DisplayName() const { return GetDisplayName(); }
    virtual void SetDisplayName(const String& Value);
    TPersistent* GetOwner() const override;

protected:
    // Tells the collection about a change of this item (or of all items) unless it is updating.
    void Changed(bool AllItems);
    virtual String GetDisplayName() const { return ClassName(); }

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

class TCollection : public TPersistent {
public:
    explicit TCollection(TClass ItemClass);
    ~TCollection() override;

    // Creates an item of the item class at the end.
    TCollectionItem* Add();
    // Creates an item and moves it to Index.
    TCollectionItem* Insert(int Index);
    // Deletes the item at Index (EListError outside the list).
    void Delete(int Index);
    // Deletes every item, the last first, with one change report.
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int Index) const;
    // Assigns Value to the item at Index.
    void SetItems(int Index, TCollectionItem* Value);
    TCollectionItem* FindItemID(int ID) const;
    TClass ItemClass() const { return FItemClass; }
    TPersistent* Owner() const { return GetOwner(); }

    void Assign(TPersistent* Source) override;
    virtual void BeginUpdate();
    virtual void EndUpdate();

protected:
    // Reports a change of Item (nullptr: of all items or of the list) unless updating.
    void Changed();
    // Called after a change; descendants repaint or relay. The base does nothing.
    virtual void Update(TCollectionItem* Item) { (void)Item; }
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action) { (void)Item; (void)Action; }
    int UpdateCount() const { return FUpdateCount; }

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);

    TClass FItemClass;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    int FNextID = 0;
};

// A collection that reports the object given to its constructor as its owner.
class TOwnedCollection : public TCollection {
public:
    TOwnedCollection(TPersistent* AOwner, TClass ItemClass) : TCollection(ItemClass), FOwner(AOwner) {}
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};
