#pragma once
// One shared look for a group of the library's controls that changes with each control's state:
// setting objects (fonts, caption styles, fills, bevels, colours, switches, style names) and state
// objects naming those that apply in each state; optionally a style manager's style with a state
// variant applied to the registered controls.
#include <functional>
#include <memory>
#include <vector>
#include "host/vcl/Controls.h"
#include "panels/WendoCFCStateObject.h"
#include "panels/WendoBitmapEffect.h"
#include "panels/WendoStyleMan.h"
#include "panels/intfWendoFaceController.h"

using TWendoSetFaceControllerEvent = std::function<void(TObject* Sender, TControl* AControl, bool& ACanSetController)>;

class TWendoFaceController : public TWendoCustomComponent {
public:
    explicit TWendoFaceController(TComponent* aComponent);
    ~TWendoFaceController() override;
    void Assign(TPersistent* Source) override;

    TWendoCFCSettingObjects* Settings() const { return FSettingObjects; }
    void SetSettings(TWendoCFCSettingObjects* Value) { FSettingObjects->Assign(Value); }
    TWendoCFCStateObjects* States() const { return FDefinedStates.get(); }
    void SetStates(TWendoCFCStateObjects* Value) { FDefinedStates->Assign(Value); }
    TWendoStyleManager* StyleManager() const { return FStyleManager; }
    void SetStyleManager(TWendoStyleManager* Value);
    const String& StyleName() const { return FStyleName; }
    void SetStyleName(const String& Value);
    TWendoSetFaceControllerEvent OnSetFaceController;

    int AddSettingObject(TPersistent* aSettingObject);
    int AddSettingObject(TWendoCFCSettingObjectKind aKind);
    void RemoveSettingObject(TPersistent* aSettingObject);
    // Offers itself to every control its owner owns that can take a face controller.
    void FillControlList();
    // A control is held once however often it registers.
    void RegisterControl(TControl* aControl);
    void UnregisterControl(TControl* aControl);
    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(size_t(Index)); }
    void UpdateControls();

    // The control's state list (the first named state it matches).
    static TWendoStateList StateListOf(TControl* aControl);
    TWendoCFCStateObject* findState(TControl* aControl) const;
    bool Paint(TControl* aControl) const;
    void StateChanged(TControl* aControl);
    void UpdateStyle();

    // The look of the control's current state; nil or the control's own value where the state
    // defines none.
    TFont* GetFont(TControl* aControl) const;
    TWendo3DCaption* GetFont3D(TControl* aControl) const;
    TWendoFillObject* GetFillObject(TControl* aControl) const;
    TWendoBitmapEffectObject* GetBackFX(TControl* aControl) const;
    TWendoBevel* GetBevel(TControl* aControl) const;
    bool GetTransparent(TControl* aControl) const;
    bool GetBorderCtlXP(TControl* aControl) const;
    bool GetBackCtlXP(TControl* aControl) const;
    TColor GetBackColor(TControl* aControl) const;
    bool GetBorderCtl3D(TControl* aControl) const;

    void Loaded() override;

    // The setting objects, then the states, in the value-stream encoding. Loading adds the file's
    // setting objects to those present, replaces the states unless the file has none, and binds
    // the states to the objects by name; a damaged file is refused and changes nothing.
    void SaveToFile(const String& aFilename);
    void LoadFromFile(const String& aFilename);
    void SaveToStream(TStream& Stream);
    void LoadFromStream(TStream& Stream);
    // A form's streamed "Settings": the setting-object collection, written only when it holds any.
    bool HasSettingsData() const { return FSettingObjects->Count() > 0; }
    void WriteSettingsData(TStream& Stream);
    void ReadSettingsData(TStream& Stream);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    template <class T> T* FirstOf(TControl* aControl) const;
    void StyleManagerChanged(TObject* Sender);
    void ApplyPlainStyle(TControl* aControl);
    static bool Busy(TControl* C);

    std::unique_ptr<TWendoChangeLink> FStyleMgrLink;
    TWendoStyleManager* FStyleManager = nullptr;
    String FStyleName;
    bool FUpdatingStyle = false;
    bool FDestroying = false;
    TWendoCFCSettingObjects* FSettingObjects;   // owned as a component
    std::vector<TControl*> FControls;
    std::unique_ptr<TWendoCFCStateObjects> FDefinedStates;
};
