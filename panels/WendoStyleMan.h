#pragma once
// Named styles: each style is a set of property values kept as one section of an in-memory INI
// text ("Font.Color:TColor=clRed"), applied to a component property by property. Styles inherit
// from one another by name ("Base|Panel|Hot" from "Base|Panel", "Base" and "(Default)"), may have
// variants per component class and per control state, and travel as INI text in files and streams.
#include <memory>
#include "host/rtl/StringList.h"
#include "panels/WendoBaseController.h"
#include "panels/WendoIniCtrl.h"

class TWendoStyleManager : public TWendoBaseController {
public:
    explicit TWendoStyleManager(TComponent* AOwner);
    ~TWendoStyleManager() override;

    // Nesting count; the change notification runs when the last EndUpdate closes it. Each write
    // still notifies on its own.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    // Erases every style (no notification).
    void Clear();

    // Every section name in order, state styles and "(Default)" included.
    void GetStyleNames(TStrings* SL);
    // The keys of the style's section.
    void GetProperties(const String& AStyleName, TStrings* APropNames);
    // The style names used for resolving: sorted, without state styles.
    const TStringList* StyleNames() const { return FStyleNames.get(); }
    static bool IsStateStyle(const String& AStyleName);
    static bool IsValidStyleName(const String& AStyleName);

    // Key APropName + ":" + ATypeName; each write ends with the change notification.
    void WritePropValue(const String& AStyleName, const String& APropName, const String& ATypeName, int AValue);
    void WritePropValue(const String& AStyleName, const String& APropName, const String& ATypeName, double AValue);
    void WritePropValue(const String& AStyleName, const String& APropName, const String& ATypeName, const String& AValue);
    void WritePropValue(const String& AStyleName, const String& APropName, const String& ATypeName, TStream* AValue);
    void ReadPropValue(const String& AStyleName, const String& APropName, const String& ATypeName, int& AValue);
    void ReadPropValue(const String& AStyleName, const String& APropName, const String& ATypeName, double& AValue);
    void ReadPropValue(const String& AStyleName, const String& APropName, const String& ATypeName, String& AValue);
    void ReadPropValue(const String& AStyleName, const String& APropName, const String& ATypeName, TMemoryStream& AValue);
    bool PropValueExists(const String& AStyleName, const String& APropName, const String& ATypeName);
    void EraseProperty(const String& AStyleName, const String& APropName, const String& ATypeName);
    // The style and the styles derived from it ("Blue", "Blue|Panel", "Blue.hot"); an unrelated
    // style that merely starts with the same letters ("Bluegrass") and "(Default)" are left alone.
    void EraseStyle(const String& AStyleName);
    void RenameStyle(const String& AOldName, const String& ANewName);

    // Applies the style named by the qualifier to the component; with cascading the style is
    // resolved for the component's class, joined with the state style, and applied after its
    // ancestors, "(Default)" first.
    void ApplyStyle(TComponent* AComponent, const String& AStyleNameQualifier, bool ACascadeStyles,
                    const String& AStateStyleName);

    // The INI text: "[name]", the section's lines, an empty line, for each section.
    void SaveToStream(TStream& Stream);
    void LoadFromStream(TStream& Stream);
    void SaveToFile(const String& FileName);
    void LoadFromFile(const String& FileName);
    // The streamed "Style" data of a form: the same text, present only when there is any.
    bool HasStyleData();
    void ReadStyleData(TStream& Stream);

    void AssignTo(TPersistent* Dest) override;
    void Loaded() override;
    // The manager's change notification: the controller's (OnChange, then every link), then the
    // style names are rebuilt. Nothing while loading.
    virtual void StyleChange();

private:
    TWendoMemIniFile* Ini() const { return FStyles->MemIniFile(); }
    static String Key(const String& APropName, const String& ATypeName) { return APropName + u":" + ATypeName; }
    void RebuildStyleNames();
    // Sections other than "(Default)" that are AName or derived from it.
    std::vector<String> FamilyOf(const String& AName);
    void ApplySection(TComponent* AComponent, const String& ASection);
    void ApplyLine(TObject* Target, const String& AKey, const String& AValue);
    void CollectInto(const String& AStyleName, const String& ATarget);
    String ResolveStyleName(TComponent* AComponent, const String& Q);

    std::unique_ptr<TStringList> FStyleNames;
    std::unique_ptr<TWendoIniCtrl> FStyles;
    int FUpdateCount = 0;
    std::unique_ptr<TStringList> FUsesList;
    std::unique_ptr<TStringList> FValues;
};
