#pragma once
// Named items (bitmaps, waves, string lists) kept in ordered containers that read and write
// themselves as list files (signature, count, offset table, item records) or plain streams.
#include <functional>
#include <memory>
#include <vector>
#include "host/vcl/Graphics.h"
#include "panels/WendoBaseController.h"
#include "panels/WendoFileUtils.h"
#include "panels/WendoWave.h"

enum TWendoContainerSource : uint8_t { sdComponent, sdFile, sdAppResource, sdLibResource, sdPath };
enum TWendoStoredPixelFormat : uint8_t { spfDefault, spfMono, spf4bit, spf8bit, spf16bit };

class TWendoItemCollection;

class TWendoListItem : public TWendoCustomComponent {
public:
    explicit TWendoListItem(TComponent* AOwner);
    // Position in the owning container, -1 without one.
    int ListIndex() const;
    bool Empty() const { return GetEmpty(); }
    bool Compressed() const { return FCompressed; }
    void SetCompressed(bool Value) { FCompressed = Value; }
    const String& Description() const { return FDescription; }
    void SetDescription(const String& Value);
    Word Ident() const { return FIdent; }
    void SetIdent(Word Value);
    void Change() override;

    virtual bool GetEmpty() const { return false; }
    // The item record: flag byte, description, identifier, then the payload of the class.
    virtual void ReadItemData(TStream& Stream);
    virtual void WriteItemData(TStream& Stream);
    virtual Byte GetStreamFlags() const;
    virtual void FreeData() {}
    void LoadFromStream(TStream& Stream) { ReadItemData(Stream); }
    void SaveToStream(TStream& Stream) { WriteItemData(Stream); }
    // The container or image list that owns the item, or nil.
    TWendoItemCollection* Container() const;
    // In form streams an item is a child of its list; read as a child, it joins the list when the
    // list takes items of its class.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return Container() ? Owner() : nullptr; }
    void SetParentComponent(TComponent* Value) override;

protected:
    // "Internal": the item record, in form files.
    void DefineProperties(TFiler* Filer) override;
    Byte FReadFlags = 0;   // the flags of the record being read

private:
    String FDescription;
    Word FIdent = 0;
    bool FCompressed = false;
};

class TWendoBitmapListItem : public TWendoListItem {
public:
    explicit TWendoBitmapListItem(TComponent* AOwner);
    ~TWendoBitmapListItem() override;
    // The bitmap; an empty one is fetched from the owning container's source first. A module
    // (sdLibResource) is never loaded as code: that source raises EResNotFound.
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* Value);
    TWendoStoredPixelFormat StoredFormat() const { return FStored; }
    void SetStoredFormat(TWendoStoredPixelFormat Value) { FStored = Value; }
    void Assign(TPersistent* Source) override;
    bool GetEmpty() const override { return FBitmap->Empty(); }
    void ReadItemData(TStream& Stream) override;
    void WriteItemData(TStream& Stream) override;
    Byte GetStreamFlags() const override;
    void FreeData() override { FBitmap->SetSize(0, 0); }

private:
    void ResolveSource();
    std::unique_ptr<TBitmap> FBitmap;
    TWendoStoredPixelFormat FStored = spfDefault;
};

class TWendoWaveListItem : public TWendoListItem {
public:
    explicit TWendoWaveListItem(TComponent* AOwner);
    TWendoWave* Wave() const { return FWave.get(); }
    void SetWave(TWendoWave* Value) { FWave->Assign(Value); }
    void Assign(TPersistent* Source) override;
    bool GetEmpty() const override { return FWave->Empty(); }
    void ReadItemData(TStream& Stream) override;
    void WriteItemData(TStream& Stream) override;
    Byte GetStreamFlags() const override;
    void FreeData() override { FWave->FreeWave(); }

private:
    std::unique_ptr<TWendoWave> FWave;
};

class TWendoStringListItem : public TWendoListItem {
public:
    explicit TWendoStringListItem(TComponent* AOwner);
    TStrings* Items() const { return FStrList.get(); }
    void SetItems(TStrings* Value) { FStrList->Assign(Value); }
    void Assign(TPersistent* Source) override;
    bool GetEmpty() const override { return FStrList->Count() == 0; }
    void ReadItemData(TStream& Stream) override;
    void WriteItemData(TStream& Stream) override;
    Byte GetStreamFlags() const override;
    void FreeData() override { FStrList->Clear(); }

private:
    std::unique_ptr<TStringList> FStrList;
};

// The ordered items of a container or an image list, owned by the component behind it, with
// their list-file and stream forms. The component supplies ownership, notification and updates.
class TWendoItemCollection {
public:
    // ListClass: the class of the items, a TWendoListItem registered with the class registry.
    TWendoItemCollection(Byte ListType, TClass ListClass);
    virtual ~TWendoItemCollection() = default;
    TWendoItemCollection(const TWendoItemCollection&) = delete;
    TWendoItemCollection& operator=(const TWendoItemCollection&) = delete;

    int Count() const { return int(FList.size()); }
    bool Empty() const { return FList.empty(); }
    bool DefaultCompressed() const { return FDefault; }
    void SetDefaultCompressed(bool Value) { FDefault = Value; }
    TWendoContainerSource Source() const { return FSource; }
    void SetSource(TWendoContainerSource Value);
    const String& FileName() const { return FFileName; }
    void SetFileName(const String& Value) { FFileName = Value; }
    TWendoPathPrefix FilePrefix() const { return FPrefix; }
    void SetFilePrefix(TWendoPathPrefix Value);
    Byte ListType() const { return FListType; }

    int Add(TWendoListItem* aValue = nullptr);
    void Insert(int Index, TWendoListItem* aValue = nullptr);
    // A copy of every item of the other collection, appended in order; one notification.
    void AddList(const TWendoItemCollection* aValue);
    void Clear();
    void Delete(int Index);
    int IndexOf(TWendoListItem* aValue) const;
    void Move(int OldIndex, int NewIndex);
    // EListError "List index out of bounds (%d)" outside the list.
    TWendoListItem* GetItem(int index) const;
    TWendoListItem* GetItemByName(const String& name) const;
    // A list file whose signature is not this list's raises "Cannot open file <name>: <class>"
    // and keeps the items; damaged contents raise and keep them too.
    void LoadFromFile(const String& Filename);
    void SaveToFile(const String& Filename);
    void LoadFromStream(TStream& Stream) { LoadItems(Stream, false); }
    void SaveToStream(TStream& Stream) { SaveItems(Stream, false); }
    virtual void LoadItems(TStream& Stream, bool FileMode);
    virtual void SaveItems(TStream& Stream, bool FileMode);
    TWendoListItem* NewItem();
    // Whether an item of this class can join the list (one read as a child of the list).
    bool TakesItem(const TWendoListItem* Item) const { return Item->InheritsFrom(FListClass); }
    // A change made to one item: the owner's OnChange with the item as sender.
    virtual void ItemChanged(TWendoListItem* Item) = 0;

protected:
    virtual TComponent* ItemOwner() = 0;
    virtual void ItemsChanged() = 0;
    virtual void BeginItemsUpdate() = 0;
    virtual void EndItemsUpdate(bool Notify) = 0;
    virtual bool ItemsLoading() const = 0;
    virtual String ItemsClassName() const = 0;
    // The items of Source replace these, with its DefaultCompressed; one notification.
    void AssignItems(const TWendoItemCollection& Source);
    // For the owner's destructor: the items go before the component does.
    void FreeItems();
    // An item deleted by someone else leaves the list (the owner's Notification of its removal).
    void ForgetItem(TComponent* Item);
    // The items as the children of the owner in form streams.
    void GetItemChildren(const TGetChildProc& Proc) const;

private:
    void CheckIndex(int Index) const;
    bool FDefault = false;
    TWendoPathPrefix FPrefix = ppProgram;
    TWendoContainerSource FSource = sdComponent;
    String FFileName;
    std::vector<TWendoListItem*> FList;
    TClass FListClass;
    Byte FListType;
};

class TWendoCustomContainer : public TWendoBaseController, public TWendoItemCollection {
public:
    TWendoCustomContainer(TComponent* aOwner, Byte ListType, TClass ListClass);
    ~TWendoCustomContainer() override;
    void Assign(TPersistent* Source) override;
    void ItemChanged(TWendoListItem* Item) override;
    // In form streams the items are the container's children, and it owns the ones read.
    void GetChildren(const TGetChildProc& Proc, TComponent*) override { GetItemChildren(Proc); }
    TComponent* GetChildOwner() override { return this; }

protected:
    TComponent* ItemOwner() override { return this; }
    void ItemsChanged() override { Change(); }
    void BeginItemsUpdate() override { BeginUpdate(); }
    void EndItemsUpdate(bool Notify) override { EndUpdate(Notify); }
    bool ItemsLoading() const override { return IsLoading(); }
    String ItemsClassName() const override { return ClassName(); }
    void Notification(TComponent* AComponent, TOperation Operation) override;
};

class TWendoWaveList : public TWendoCustomContainer {
public:
    explicit TWendoWaveList(TComponent* aOwner);
    TWendoWaveListItem* GetArrayItem(int index) const { return static_cast<TWendoWaveListItem*>(GetItem(index)); }
    TWendoWaveListItem* GetArrayNameItem(const String& name) const {
        return static_cast<TWendoWaveListItem*>(GetItemByName(name));
    }
};

class TWendoStringList : public TWendoCustomContainer {
public:
    explicit TWendoStringList(TComponent* aOwner);
    TWendoStringListItem* GetArrayItem(int index) const { return static_cast<TWendoStringListItem*>(GetItem(index)); }
    TWendoStringListItem* GetArrayNameItem(const String& name) const {
        return static_cast<TWendoStringListItem*>(GetItemByName(name));
    }
};

// The item class of a list class, registered with the class registry once, so that form streams
// can create its items.
template <class T>
TClass WendoListItemClass() {
    static const bool Registered = [] {
        RegisterClass<T>();
        return true;
    }();
    (void)Registered;
    return ClassOf<T>();
}

class TWendoBitmapList;
class TWendoImageList;

// The bitmap list, image list, string list and wave list of the library in one component (the
// global container is one).
class TWendoContainer : public TWendoBaseController {
public:
    explicit TWendoContainer(TComponent* aOwner);
    ~TWendoContainer() override;
    TWendoBitmapList* BitmapList() const { return FBitmapList; }
    void SetBitmapList(TWendoBitmapList* Value);
    TWendoImageList* ImageList() const { return FImageList; }
    void SetImageList(TWendoImageList* Value);
    TWendoStringList* StringList() const { return FStringList; }
    void SetStringList(TWendoStringList* Value) { FStringList->Assign(Value); }
    TWendoWaveList* WaveList() const { return FWaveList; }
    void SetWaveList(TWendoWaveList* Value) { FWaveList->Assign(Value); }

private:
    void ListChanged(TObject* Sender);
    TWendoBitmapList* FBitmapList;
    TWendoImageList* FImageList;
    TWendoStringList* FStringList;
    TWendoWaveList* FWaveList;
};

// The global container, from the library's start-up to its shut-down.
extern TWendoContainer* WendoGlobalContainer;

String WendoListFileExt(int ListType, bool WithDot);
// The signature of a list file of ListType, and its check: a file whose first nine bytes are not
// that signature raises "Cannot open file <FileName>: <ClassName>".
void WendoWriteListSignature(TStream& Stream, int ListType);
void WendoCheckListSignature(TStream& Stream, int ListType, const String& FileName, const String& ClassName);
// The list type of a file by its signature (6 for none), its count, and optionally its offsets.
// Counts and offsets beyond the file raise EReadError.
int WendoReadListFileHeader(const String& FileName, int& Count, std::vector<int32_t>* Offsets);
bool WendoLoadListFileItem(const String& FileName, int ExpectedType, const std::vector<int32_t>* Offsets,
                           TWendoListItem* Item, int Index);
bool WendoLoadBitmapFromListFile(const String& FileName, int Index, TBitmap* Bitmap);
