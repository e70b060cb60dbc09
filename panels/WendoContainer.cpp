#include "panels/WendoContainer.h"
#include "panels/WendoImageList.h"

#include <algorithm>
#include "host/rtl/Filer.h"
#include "host/rtl/SysUtils.h"
#include "panels/WendoCompress.h"
#include "panels/WendoStartup.h"
#include "panels/WendoUtils.h"

TWendoContainer* WendoGlobalContainer = nullptr;

namespace {
const char* const Signatures[6] = {"WENIML30", "WENBML30", "WENWVL30", "WENSLL30", "WENGLL50", "WENIML30"};
const char16_t* const Extensions[6] = {u"iml", u"bmp", u"wav", u"txt", u"*", u"bmp"};

constexpr Byte FlagCompressed = 0x01, FlagDescription = 0x02, FlagIdent = 0x04, FlagPayload = 0x08;

int MatchSignature(const uint8_t* Sig) {
    for (int T = 0; T < 6; ++T)
        if (Sig[0] == 8 && std::equal(Sig + 1, Sig + 9, reinterpret_cast<const uint8_t*>(Signatures[T]))) return T;
    return 6;
}

int64_t Remaining(TStream& S) { return S.Size() - S.Position(); }

// A count read from outside: every record takes at least one byte (and four in the offset table).
int32_t CheckedCount(TStream& S, bool FileMode) {
    const int32_t Count = WendoReadInt(S);
    if (Count < 0 || int64_t(Count) * (FileMode ? 5 : 1) > Remaining(S)) throw EReadError(u"Stream read error");
    return Count;
}

String PathOf(const String& FileName) {
    const String Dir = ExtractFilePath(FileName);
    if (!Dir.empty() && (Dir.back() == u'/' || Dir.back() == u'\\')) return Dir;
    return WendoIncludeBackslash(Dir);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Items

TWendoListItem::TWendoListItem(TComponent* AOwner) : TWendoCustomComponent(AOwner) {}

TWendoItemCollection* TWendoListItem::Container() const { return dynamic_cast<TWendoItemCollection*>(Owner()); }

void TWendoListItem::SetParentComponent(TComponent* Value) {
    auto* List = dynamic_cast<TWendoItemCollection*>(Value);
    if (!List) return;
    // An item of another kind would break the list's typed access.
    if (!List->TakesItem(this)) throw EReadError(u"Invalid stream format");
    // The list owns its items, so that deleting one takes it out of the list.
    if (Owner() != Value) {
        if (Owner()) Owner()->RemoveComponent(this);
        Value->InsertComponent(this);
    }
    if (List->IndexOf(this) < 0) List->Add(this);
}

int TWendoListItem::ListIndex() const {
    TWendoItemCollection* C = Container();
    return C ? C->IndexOf(const_cast<TWendoListItem*>(this)) : -1;
}

void TWendoListItem::SetDescription(const String& Value) {
    if (Value == FDescription) return;
    FDescription = Value;
    Change();
}

void TWendoListItem::SetIdent(Word Value) {
    if (Value == FIdent) return;
    FIdent = Value;
    Change();
}

void TWendoListItem::Change() {
    TWendoCustomComponent::Change();
    if (IsUpdating()) return;
    if (TWendoItemCollection* C = Container()) C->ItemChanged(this);
}

void TWendoListItem::DefineProperties(TFiler* Filer) {
    TWendoCustomComponent::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        u"Internal", [this](TStream& S) { ReadItemData(S); }, [this](TStream& S) { WriteItemData(S); }, true);
}

Byte TWendoListItem::GetStreamFlags() const {
    Byte F = 0;
    if (FCompressed) F |= FlagCompressed;
    if (!FDescription.empty()) F |= FlagDescription;
    if (FIdent != 0) F |= FlagIdent;
    return F;
}

void TWendoListItem::WriteItemData(TStream& Stream) {
    const Byte F = GetStreamFlags();
    WendoWriteByte(Stream, F);
    if (F & FlagDescription) {
        // one byte per character in the ANSI code page; longer names keep their first 255
        AnsiString A = WendoStrToAnsi(FDescription);
        if (A.size() > 255) A.resize(255);
        WendoWriteByte(Stream, Byte(A.size()));
        WendoWriteAnsiString(A, Stream);
    }
    if (F & FlagIdent) WendoWriteInt(Stream, FIdent);
}

void TWendoListItem::ReadItemData(TStream& Stream) {
    const Byte F = WendoReadByte(Stream);
    FReadFlags = F;
    FCompressed = (F & FlagCompressed) != 0;
    FDescription = (F & FlagDescription) ? WendoAnsiToStr(WendoReadAnsiString(Stream, WendoReadByte(Stream))) : String();
    FIdent = (F & FlagIdent) ? Word(WendoReadInt(Stream)) : 0;
}

TWendoBitmapListItem::TWendoBitmapListItem(TComponent* AOwner)
    : TWendoListItem(AOwner), FBitmap(std::make_unique<TBitmap>()) {}

TWendoBitmapListItem::~TWendoBitmapListItem() = default;

TBitmap* TWendoBitmapListItem::Bitmap() {
    const TComponentState S = ComponentState();
    if (!S.Contains(csDesigning) && !S.Contains(csLoading) && FBitmap->Empty() && Container()) {
        BeginUpdate();
        try {
            ResolveSource();
        } catch (...) {
            EndUpdate(false);
            throw;
        }
        EndUpdate(false);
    }
    return FBitmap.get();
}

void TWendoBitmapListItem::ResolveSource() {
    TWendoItemCollection* C = Container();
    switch (C->Source()) {
        case sdComponent: break;
        case sdFile:
            WendoLoadBitmapFromListFile(WendoPathPrefixFolder(C->FilePrefix(), true) + C->FileName(), Ident(),
                                        FBitmap.get());
            break;
        case sdAppResource: FBitmap->LoadFromResourceID(nullptr, Ident()); break;
        case sdLibResource:
            // a module named by a file name is never loaded: that would run its code
            throw EResNotFound(u"Bitmap " + IntToStr(Ident()) + u" of module " + C->FileName() +
                               u" is not available: modules are not loaded");
        case sdPath: {
            const String Folder = C->FilePrefix() == ppFixed ? PathOf(C->FileName())
                                                             : WendoPathPrefixFolder(C->FilePrefix(), true);
            const String Name = ExtractFileName(C->FileName()).substr(0, 3);
            FBitmap->LoadFromFile(Folder + Name + IntToStr(Ident()) + u".bmp");
            break;
        }
    }
}

void TWendoBitmapListItem::SetBitmap(TBitmap* Value) {
    FBitmap->Assign(Value);
    Change();
}

void TWendoBitmapListItem::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoBitmapListItem*>(Source);
    if (!S) {
        TWendoListItem::Assign(Source);
        return;
    }
    SetCompressed(S->Compressed());
    SetDescription(S->Description());
    SetIdent(S->Ident());
    FStored = S->FStored;
    FBitmap->Assign(S->FBitmap.get());
    Change();
}

Byte TWendoBitmapListItem::GetStreamFlags() const {
    static const Byte Depth[] = {0, 0x10, 0x20, 0x40, 0x80};
    Byte F = TWendoListItem::GetStreamFlags() | Depth[FStored];
    if (!FBitmap->Empty()) F |= FlagPayload;
    return F;
}

void TWendoBitmapListItem::WriteItemData(TStream& Stream) {
    TWendoListItem::WriteItemData(Stream);
    if (FBitmap->Empty()) return;
    static const int Colors[] = {-1, 2, 16, 256, 65536};
    WendoWriteBitmap(Stream, FBitmap.get(), Compressed(), Colors[FStored]);
}

void TWendoBitmapListItem::ReadItemData(TStream& Stream) {
    TWendoListItem::ReadItemData(Stream);
    const Byte F = FReadFlags;
    FStored = (F & 0x80) ? spf16bit : (F & 0x40) ? spf8bit : (F & 0x20) ? spf4bit : (F & 0x10) ? spfMono : spfDefault;
    if (F & FlagPayload) WendoReadBitmap(Stream, FBitmap.get(), Compressed());
}

TWendoWaveListItem::TWendoWaveListItem(TComponent* AOwner)
    : TWendoListItem(AOwner), FWave(std::make_unique<TWendoWave>(nullptr)) {}

void TWendoWaveListItem::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoWaveListItem*>(Source);
    if (!S) {
        TWendoListItem::Assign(Source);
        return;
    }
    SetCompressed(S->Compressed());
    SetDescription(S->Description());
    SetIdent(S->Ident());
    FWave->Assign(S->FWave.get());
    Change();
}

Byte TWendoWaveListItem::GetStreamFlags() const {
    return Byte(TWendoListItem::GetStreamFlags() | (FWave->Empty() ? 0 : FlagPayload));
}

void TWendoWaveListItem::WriteItemData(TStream& Stream) {
    TWendoListItem::WriteItemData(Stream);
    if (!FWave->Empty()) WendoWriteWave(Stream, FWave.get(), Compressed());
}

void TWendoWaveListItem::ReadItemData(TStream& Stream) {
    TWendoListItem::ReadItemData(Stream);
    if (FReadFlags & FlagPayload) WendoReadWave(Stream, FWave.get(), Compressed());
    else FWave->FreeWave();
}

TWendoStringListItem::TWendoStringListItem(TComponent* AOwner)
    : TWendoListItem(AOwner), FStrList(std::make_unique<TStringList>()) {}

void TWendoStringListItem::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TWendoStringListItem*>(Source)) {
        SetCompressed(S->Compressed());
        SetDescription(S->Description());
        SetIdent(S->Ident());
        FStrList->Assign(S->FStrList.get());
        Change();
    } else if (auto* L = dynamic_cast<TStrings*>(Source)) {
        FStrList->Assign(L);
        Change();
    } else {
        TWendoListItem::Assign(Source);
    }
}

Byte TWendoStringListItem::GetStreamFlags() const {
    return Byte(TWendoListItem::GetStreamFlags() | (FStrList->Count() == 0 ? 0 : FlagPayload));
}

void TWendoStringListItem::WriteItemData(TStream& Stream) {
    TWendoListItem::WriteItemData(Stream);
    if (FStrList->Count() > 0) WendoWriteStringList(Stream, FStrList.get(), Compressed());
}

void TWendoStringListItem::ReadItemData(TStream& Stream) {
    TWendoListItem::ReadItemData(Stream);
    if (FReadFlags & FlagPayload) WendoReadStringList(Stream, FStrList.get(), Compressed());
    else FStrList->Clear();
}

// ---------------------------------------------------------------------------------------------
// Containers

TWendoItemCollection::TWendoItemCollection(Byte ListType, TClass ListClass) : FListClass(ListClass), FListType(ListType) {}

TWendoListItem* TWendoItemCollection::NewItem() {
    return static_cast<TWendoListItem*>(FListClass->CreateComponent(ItemOwner()));
}

void TWendoItemCollection::ForgetItem(TComponent* Item) {
    // Compared as components: the item may be only a component by now.
    const auto It = std::find_if(FList.begin(), FList.end(), [&](TWendoListItem* L) { return L == Item; });
    if (It != FList.end()) FList.erase(It);
}

void TWendoItemCollection::GetItemChildren(const TGetChildProc& Proc) const {
    for (TWendoListItem* Item : FList) Proc(Item);
}

void TWendoItemCollection::FreeItems() {
    std::vector<TWendoListItem*> Items;
    Items.swap(FList);
    for (auto It = Items.rbegin(); It != Items.rend(); ++It) delete *It;
}

void TWendoItemCollection::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

int TWendoItemCollection::Add(TWendoListItem* aValue) {
    if (!aValue) aValue = NewItem();
    FList.push_back(aValue);
    ItemsChanged();
    return Count() - 1;
}

void TWendoItemCollection::Insert(int Index, TWendoListItem* aValue) {
    if (Index < 0 || Index > Count()) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
    if (!aValue) aValue = NewItem();
    FList.insert(FList.begin() + Index, aValue);
    ItemsChanged();
}

void TWendoItemCollection::AddList(const TWendoItemCollection* aValue) {
    if (!aValue) return;
    BeginItemsUpdate();
    try {
        for (TWendoListItem* Src : std::vector<TWendoListItem*>(aValue->FList)) {
            TWendoListItem* Item = NewItem();
            FList.push_back(Item);
            Item->Assign(Src);
        }
    } catch (...) {
        EndItemsUpdate(false);
        throw;
    }
    EndItemsUpdate(true);
}

void TWendoItemCollection::Clear() {
    FreeItems();
    ItemsChanged();
}

void TWendoItemCollection::Delete(int Index) {
    CheckIndex(Index);
    TWendoListItem* Item = FList[size_t(Index)];
    FList.erase(FList.begin() + Index);
    delete Item;
    ItemsChanged();
}

int TWendoItemCollection::IndexOf(TWendoListItem* aValue) const {
    const auto It = std::find(FList.begin(), FList.end(), aValue);
    return It == FList.end() ? -1 : int(It - FList.begin());
}

void TWendoItemCollection::Move(int OldIndex, int NewIndex) {
    if (OldIndex == NewIndex) return;
    CheckIndex(OldIndex);
    CheckIndex(NewIndex);
    TWendoListItem* Item = FList[size_t(OldIndex)];
    FList.erase(FList.begin() + OldIndex);
    FList.insert(FList.begin() + NewIndex, Item);
    ItemsChanged();
}

TWendoListItem* TWendoItemCollection::GetItem(int index) const {
    CheckIndex(index);
    return FList[size_t(index)];
}

TWendoListItem* TWendoItemCollection::GetItemByName(const String& name) const {
    for (TWendoListItem* I : FList)
        if (I->Description() == name) return I;
    return nullptr;
}

void TWendoItemCollection::AssignItems(const TWendoItemCollection& Source) {
    BeginItemsUpdate();
    try {
        Clear();
        FDefault = Source.FDefault;
        AddList(&Source);
    } catch (...) {
        EndItemsUpdate(false);
        throw;
    }
    EndItemsUpdate(true);
}

void TWendoItemCollection::SetSource(TWendoContainerSource Value) {
    if (Value == FSource) return;
    if (!ItemsLoading())
        for (TWendoListItem* I : FList) I->FreeData();
    FSource = Value;
    ItemsChanged();
}

void TWendoItemCollection::SetFilePrefix(TWendoPathPrefix Value) {
    if (Value == FPrefix) return;
    FPrefix = Value;
    ItemsChanged();
}

TWendoCustomContainer::TWendoCustomContainer(TComponent* aOwner, Byte ListType, TClass ListClass)
    : TWendoBaseController(aOwner), TWendoItemCollection(ListType, ListClass) {}

void TWendoCustomContainer::Notification(TComponent* AComponent, TOperation Operation) {
    TWendoBaseController::Notification(AComponent, Operation);
    if (Operation == opRemove) ForgetItem(AComponent);
}

TWendoCustomContainer::~TWendoCustomContainer() {
    Destroying();
    OnChange = nullptr;
    FreeItems();
}

void TWendoCustomContainer::ItemChanged(TWendoListItem* Item) {
    if (OnChange) OnChange(Item);
}

void TWendoCustomContainer::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TWendoCustomContainer*>(Source);
    if (!S || !(S->ClassType() == ClassType() || InheritsFrom(S->ClassType()))) {
        TWendoBaseController::Assign(Source);
        return;
    }
    AssignItems(*S);
}

void WendoWriteListSignature(TStream& Stream, int ListType) {
    const Byte Len = 8;
    Stream.WriteBuffer(&Len, 1);
    Stream.WriteBuffer(Signatures[ListType], 8);
}

void WendoCheckListSignature(TStream& Stream, int ListType, const String& FileName, const String& ClassName) {
    uint8_t Sig[9] = {};
    if (Stream.Read(Sig, 9) != 9 || Sig[0] != 8 ||
        !std::equal(Sig + 1, Sig + 9, reinterpret_cast<const uint8_t*>(Signatures[ListType])))
        throw Exception(u"Cannot open file " + FileName + u": " + ClassName);
}

void TWendoItemCollection::SaveToFile(const String& Filename) {
    TWendoFileStream F(Filename, fmCreate);
    WendoWriteListSignature(F, FListType);
    SaveItems(F, true);
}

void TWendoItemCollection::LoadFromFile(const String& Filename) {
    TWendoFileStream F(Filename, fmOpenRead | fmShareDenyWrite);
    WendoCheckListSignature(F, FListType, Filename, ItemsClassName());
    LoadItems(F, true);
}

void TWendoItemCollection::SaveItems(TStream& Stream, bool FileMode) {
    const int N = Count();
    WendoWriteInt(Stream, N);
    if (!FileMode) {
        for (TWendoListItem* I : FList) I->SaveToStream(Stream);
        return;
    }
    if (N == 0) return;
    const int64_t P = Stream.Position();
    for (int I = 0; I < N; ++I) WendoWriteInt(Stream, 0);
    std::vector<int32_t> Offsets;
    for (TWendoListItem* I : FList) {
        Offsets.push_back(int32_t(Stream.Position()));
        I->SaveToStream(Stream);
    }
    const int64_t E = Stream.Position();
    Stream.SetPosition(P);
    for (int32_t O : Offsets) WendoWriteInt(Stream, O);
    Stream.SetPosition(E);
}

void TWendoItemCollection::LoadItems(TStream& Stream, bool FileMode) {
    // The items are read into a list of their own first, so a damaged stream leaves the
    // container as it was.
    const int32_t N = CheckedCount(Stream, FileMode);
    if (FileMode && N > 0) Stream.Seek(int64_t(N) * 4, soCurrent);
    std::vector<TWendoListItem*> Loaded;
    try {
        for (int32_t I = 0; I < N; ++I) {
            Loaded.push_back(NewItem());
            Loaded.back()->LoadFromStream(Stream);
        }
    } catch (...) {
        for (TWendoListItem* L : Loaded) delete L;
        throw;
    }
    BeginItemsUpdate();
    FreeItems();
    FList = std::move(Loaded);
    EndItemsUpdate(true);
}

TWendoWaveList::TWendoWaveList(TComponent* aOwner) : TWendoCustomContainer(aOwner, 2, WendoListItemClass<TWendoWaveListItem>()) {}
TWendoStringList::TWendoStringList(TComponent* aOwner)
    : TWendoCustomContainer(aOwner, 3, WendoListItemClass<TWendoStringListItem>()) {}

TWendoContainer::TWendoContainer(TComponent* aOwner) : TWendoBaseController(aOwner) {
    FBitmapList = new TWendoBitmapList(this);
    FImageList = new TWendoImageList(this);
    FStringList = new TWendoStringList(this);
    FWaveList = new TWendoWaveList(this);
    FBitmapList->OnChange = [this](TObject* S) { ListChanged(S); };
    FImageList->OnChange = [this](TObject* S) { ListChanged(S); };
    FStringList->OnChange = [this](TObject* S) { ListChanged(S); };
    FWaveList->OnChange = [this](TObject* S) { ListChanged(S); };
}

TWendoContainer::~TWendoContainer() {
    FBitmapList->OnChange = nullptr;
    FImageList->OnChange = nullptr;
    FStringList->OnChange = nullptr;
    FWaveList->OnChange = nullptr;
}

void TWendoContainer::SetImageList(TWendoImageList* Value) { FImageList->Assign(Value); }
void TWendoContainer::SetBitmapList(TWendoBitmapList* Value) { FBitmapList->Assign(Value); }

void TWendoContainer::ListChanged(TObject* Sender) {
    if (ComponentState().Contains(csDesigning) && this != WendoGlobalContainer && WendoGlobalContainer) {
        if (Sender == FBitmapList) WendoGlobalContainer->SetBitmapList(FBitmapList);
        if (Sender == FImageList) WendoGlobalContainer->SetImageList(FImageList);
        if (Sender == FStringList) WendoGlobalContainer->SetStringList(FStringList);
        if (Sender == FWaveList) WendoGlobalContainer->SetWaveList(FWaveList);
    }
    Change();
}

// ---------------------------------------------------------------------------------------------
// Module routines

String WendoListFileExt(int ListType, bool WithDot) {
    if (ListType < 0 || ListType > 5) return String();
    return (WithDot ? u"." : u"") + String(Extensions[ListType]);
}

int WendoReadListFileHeader(const String& FileName, int& Count, std::vector<int32_t>* Offsets) {
    TWendoFileStream F(FileName, fmOpenRead | fmShareDenyWrite);
    uint8_t Sig[9] = {};
    if (F.Read(Sig, 9) != 9) throw EReadError(u"Stream read error");
    const int Type = MatchSignature(Sig);
    Count = WendoReadInt(F);
    if (Type <= 5 && Offsets) {
        if (Count < 0 || int64_t(Count) * 4 > Remaining(F)) throw EReadError(u"Stream read error");
        Offsets->assign(size_t(Count), 0);
        for (int I = 0; I < Count; ++I) (*Offsets)[size_t(I)] = WendoReadInt(F);
    }
    return Type;
}

bool WendoLoadListFileItem(const String& FileName, int ExpectedType, const std::vector<int32_t>* Offsets,
                           TWendoListItem* Item, int Index) {
    std::vector<int32_t> Own;
    if (!Offsets) {
        int Count = 0;
        if (WendoReadListFileHeader(FileName, Count, &Own) != ExpectedType)
            throw Exception(u"Cannot open file " + FileName);
        Offsets = &Own;
    }
    if (Index < 0 || Index >= int(Offsets->size())) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
    TWendoFileStream F(FileName, fmOpenRead | fmShareDenyWrite);
    const int32_t At = (*Offsets)[size_t(Index)];
    if (At < 0 || At >= F.Size()) throw EReadError(u"Stream read error");
    F.SetPosition(At);
    Item->LoadFromStream(F);
    return true;
}

bool WendoLoadBitmapFromListFile(const String& FileName, int Index, TBitmap* Bitmap) {
    TWendoBitmapListItem Item(nullptr);
    const bool R = WendoLoadListFileItem(FileName, 1, nullptr, &Item, Index);
    Bitmap->Assign(Item.Bitmap());
    return R;
}

void WendoContainerStartup() {
    if (!WendoGlobalContainer) WendoGlobalContainer = new TWendoContainer(nullptr);
}

void WendoContainerShutdown() {
    delete WendoGlobalContainer;
    WendoGlobalContainer = nullptr;
}
