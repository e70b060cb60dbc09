#pragma once
// The states of a shared look: each state object names the setting objects that apply while a
// control is in one state (Focused, Hot, Disabled ...), described by its state list.
#include "host/rtl/Classes.h"
#include "host/rtl/StringList.h"
#include "host/vcl/Controls.h"
#include "panels/WendoCFCSettings.h"

class TWendoCFCStateObjects;

class TWendoCFCStateObject : public TCollectionItem {
public:
    explicit TWendoCFCStateObject(TCollection* Collection);
    ~TWendoCFCStateObject() override;
    void Assign(TPersistent* Source) override;

    // The names of the setting objects, each carrying its object (nil until synchronised).
    TStringList* Settings() const { return FSettings.get(); }
    void SetSettings(TStrings* Value);
    const TWendoStateList& getKind() const { return FKind; }
    void setKind(const TWendoStateList& Value) { FKind = Value; }

    // The first entry whose object is of the kind's class or a descendant; -1 for none.
    int IndexOfSetting(TWendoCFCSettingObjectKind aValue) const;
    // Adds a setting object of the collection's setting objects; an entry of the same class is
    // replaced only with replace set. False when nothing was added.
    bool Add(TPersistent* aSettingObject, bool replace);
    // Entries whose name the setting objects no longer hold are dropped; the others take the
    // object of that name.
    void Synchronize();
    // Entries whose object was renamed take its new name; entries of vanished objects are dropped.
    void SynchronizeName();
    // Whether the state paints the control itself: never in this library.
    bool Paint(TControl* aControl) const;

    // The streamed "Kind": the seven bytes. A list that is not one of the named states reads
    // as the "Normal" list.
    std::vector<int> KindValues() const;
    void ReadKind(const std::vector<int>& Values);

private:
    TWendoCFCSettingObjects* Objects() const;
    TWendoStateList FKind{};
    std::unique_ptr<TStringList> FSettings;
    int FLinkIndex = -1;
};

class TWendoCFCStateObjects : public TOwnedCollection {
public:
    explicit TWendoCFCStateObjects(TPersistent* AOwner);
    TWendoCFCSettingObjects* SettingsObjects() const { return FObjects; }
    void SetSettingsObjects(TWendoCFCSettingObjects* Value) { FObjects = Value; }
    TWendoCFCStateObject* Items(int Index) const { return static_cast<TWendoCFCStateObject*>(TCollection::Items(Index)); }
    TWendoCFCStateObject* Add() { return static_cast<TWendoCFCStateObject*>(TCollection::Add()); }
    // The first state whose list equals Index in all seven bytes; -1 for none.
    int ItemByKind(const TWendoStateList& Index) const;
    void Synchronize();
    void SynchronizeNames();

private:
    TWendoCFCSettingObjects* FObjects = nullptr;
};

// The state list of the named-state table equal to L, or the "Normal" list.
TWendoStateList WendoNamedStateList(const TWendoStateList& L);
