#pragma once
// The library's label: a windowless control whose caption is drawn with a 3D text style (a shadow,
// relief, outline or extrusion) over whatever its parent painted, aligned in nine positions,
// optionally sized to its text, optionally a jump to a web or mail address.
#include <functional>
#include <memory>
#include "panels/WendoBaseLabel.h"

enum TWendoJumpModes : uint8_t { jmInternet, jmApplication, jmNone, jmCustom };

// How a label opens its jump target; the default is the library's URL opener. Only http, https
// and mailto addresses ever reach it.
extern std::function<bool(const String&)> WendoLabelOpenURL;

class TWendoCustomSimpleLabel : public TWendoBaseLabel {
public:
    explicit TWendoCustomSimpleLabel(TComponent* AOwner);
    ~TWendoCustomSimpleLabel() override;

    TWendo3DCaption* Font3D() const { return FFont3D.get(); }
    void SetFont3D(TWendo3DCaption* Value) { FFont3D->Assign(Value); }

    // Jumps: a click opens Jump (or the caption when Jump is blank) as a web or mail address.
    const String& Jump() const { return FJump; }
    void SetJump(const String& Value) { FJump = Value; }
    TWendoJumpModes JumpMode() const { return FJumpMode; }
    void SetJumpMode(TWendoJumpModes Value);
    bool JumpUnderline() const { return FJumpUnderline; }
    void SetJumpUnderline(bool Value);
    TColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(TColor Value) { FActiveColor = Value; }
    TColor InActiveColor() const { return FInActiveColor; }
    void SetInActiveColor(TColor Value);
    bool ShowURLInHint() const { return FShowURLInHint; }
    void SetShowURLInHint(bool Value) { FShowURLInHint = Value; }
    // Whether a web jump without a popup menu of its own offers the URL menu on a right click.
    bool ShowURLMenu() const { return FShowURLMenu; }
    void SetShowURLMenu(bool Value) { FShowURLMenu = Value; }
    int Counter() const { return FCounter; }
    void ResetCounter();
    void Execute();
    void Click() override;
    // The jump target as text on the clipboard.
    void CopyURL();
    // The text a jump opens.
    String JumpTarget() const;

    void CorrectBounds() override;

protected:
    void Paint() override;
    void Loaded() override;
    // Also the legacy "UseAsJump", read only: set, the label becomes a web jump when loaded.
    void DefineProperties(TFiler* Filer) override;
    void FontChange(TObject* Sender) override;
    void DispatchMessage(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The assigned popup menu; without one, a web jump that shows its URL menu offers "Open URL"
    // and "Copy URL".
    TPopupMenu* GetPopupMenu() override;

private:
    TPopupMenu* FURLMenu = nullptr;   // made when first needed, owned by the label
    std::unique_ptr<TWendo3DCaption> FFont3D;
    String FJump;
    TColor FActiveColor = clPurple;
    TColor FInActiveColor = clBlue;
    bool FUseAsJump = false, FShowURLInHint = false, FShowURLMenu = false, FJumpUnderline = true;
    TWendoJumpModes FJumpMode = jmNone;
    int FCounter = 0;
};

class TWendoSimpleLabel : public TWendoCustomSimpleLabel {
public:
    explicit TWendoSimpleLabel(TComponent* AOwner) : TWendoCustomSimpleLabel(AOwner) {}
};
