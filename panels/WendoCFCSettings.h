#pragma once
// The data of shared looks: named setting objects (fonts, 3D and FX caption styles, fills, bevels,
// colours, control switches, style names) and the table of named control states.
#include <array>
#include <vector>
#include "panels/WendoBevel.h"
#include "panels/WendoBitmapEffect.h"
#include "panels/WendoFillObject.h"

enum TWendoCFCSettingObjectKind : uint8_t {
    cfcUnknown, cfcFont, cfcFont3D, cfcFontFX, cfcFillObject, cfcBitmapEffect, cfcBevel, cfcColor, cfcCtlSettings,
    cfcStyle
};

class TWendoColorObject : public TWendoObject {
public:
    explicit TWendoColorObject(TPersistent* AOwner) : TWendoObject(AOwner) {}
    void Assign(TPersistent* Source) override;
    String GetSetStr() const override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

private:
    TColor FColor = clBtnFace;
};

class TWendoCtlSettings : public TWendoObject {
public:
    explicit TWendoCtlSettings(TPersistent* AOwner) : TWendoObject(AOwner) {}
    void Assign(TPersistent* Source) override;
    String GetSetStr() const override;
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool CtlXP() const { return FCtlXP; }
    void SetCtlXP(bool Value);

private:
    bool FTransparent = false;
    bool FCtlXP = true;
};

class TWendoStyleObject : public TWendoObject {
public:
    explicit TWendoStyleObject(TPersistent* AOwner) : TWendoObject(AOwner) {}
    void Assign(TPersistent* Source) override;
    String GetSetStr() const override { return FStyleName; }
    const String& StyleName() const { return FStyleName; }
    void SetStyleName(const String& Value);

private:
    String FStyleName;
};

// Named setting objects; the collection owns them.
class TWendoCFCSettingObjects : public TComponent {
public:
    explicit TWendoCFCSettingObjects(TComponent* aOwner) : TComponent(aOwner) {}
    ~TWendoCFCSettingObjects() override { Clear(); }
    // A new setting object of the kind (nil for cfcUnknown).
    static TPersistent* CreateCFCObject(TWendoCFCSettingObjectKind Kind);
    // From another collection: copies of its objects under their names (objects of classes that
    // are no setting kind are dropped); other sources: the inherited conversion error.
    void Assign(TPersistent* Source) override;
    int Count() const { return int(FList.size()); }
    TPersistent* Items(int Index) const { return FList.at(size_t(Index)).second; }
    const String& Names(int Index) const { return FList.at(size_t(Index)).first; }
    void SetNames(int Index, const String& Value);
    int Add(TPersistent* aObject, const String& aName);
    int Add(TWendoCFCSettingObjectKind aKind);
    void Insert(int Index, TPersistent* aObject, const String& aName);
    int Remove(TPersistent* aObject);
    // Takes the entry out without freeing its object (the caller then owns it).
    void Extract(int Index) { FList.erase(FList.begin() + Index); }
    void Clear();
    int IndexOf(const String& aName) const;
    int IndexOfObject(TPersistent* aObject) const;
    // The entry's name; EListError "List index out of bounds (-1)" for an object not held.
    const String& NameOfObject(TPersistent* aObject) const;
    template <class T>
    int FindInstanceOf(bool AExact, int AStartAt) const {
        for (int I = std::max(AStartAt, 0); I < Count(); ++I) {
            TPersistent* O = Items(I);
            if (AExact ? typeid(*O) == typeid(T) : dynamic_cast<T*>(O) != nullptr) return I;
        }
        return -1;
    }
    String UniqueName(const String& BaseName) const;

    // The collection as a component record of the value-stream encoding. Loading adds the
    // streamed objects to those present; a damaged stream is refused (EFilerError, EReadError)
    // before anything is added.
    void SaveToStream(TStream& Stream);
    void LoadFromStream(TStream& Stream);
    void SaveToFile(const String& aFilename);
    void LoadFromFile(const String& aFilename);

private:
    std::vector<std::pair<String, TPersistent*>> FList;
};

// The kind of setting object an object is (cfcUnknown for others; an FX caption is cfcFontFX).
TWendoCFCSettingObjectKind WendoSettingKindOf(TPersistent* O);

// One byte per state flag (Focused, MouseAbove, Down, Modified, ReadOnly, WrongData, Disabled):
// 0 the flag does not matter, 1 it must be set, 2 it must be clear.
using TWendoStateList = std::array<Byte, 7>;
struct TWendoStateEntry {
    TWendoStateList Kind;
    String Name;
};
extern const char16_t* const WendoStateFlagNames[7];
// The named states: Disabled, Error, Focused, ReadOnly, Hot, Pressed, Modified, Normal.
const std::vector<TWendoStateEntry>& WendoStateNames();
