#pragma once
// The class library's menus (unit Menus): menu items with captions ("&" marks the accelerator,
// "-" is a separator), check marks, radio groups, shortcuts and OnClick; and the popup menu,
// shown at a point in a window of its own while a modal menu loop runs.
#include <functional>
#include <memory>
#include <vector>
#include "host/vcl/Controls.h"

// A key with its modifiers: the virtual-key code in the low byte.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift);
// "Ctrl+S", "Shift+Del", "F2" ...; empty for scNone.
String ShortCutToText(TShortCut ShortCut);
// The caption without its accelerator marks ("&&" stays one "&").
String StripHotkey(const String& Text);
// The accelerator character of a caption, or 0.
Char GetHotkey(const String& Text);

inline constexpr const char16_t* cLineCaption = u"-";

class TMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    // Takes its items with it; leaves its parent first.
    ~TMenuItem() override;

    String Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    // A radio item checked unchecks the radio items of its group (same parent, same GroupIndex).
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value);
    uint8_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(uint8_t Value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value) { FShortCut = Value; }
    // A separator line.
    bool IsLine() const { return FCaption == cLineCaption; }

    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int Index) const;
    TMenuItem* Parent() const { return FParent; }
    int MenuIndex() const;
    int IndexOf(TMenuItem* Item) const;
    // Adding an item that belongs to another parent raises EMenuError "Menu inserted twice".
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    // Takes the item out of this menu without freeing it.
    void Delete(int Index);
    void Remove(TMenuItem* Item);
    // Frees every item.
    void Clear();

    virtual void Click();
    TNotifyEvent OnClick;

private:
    void TurnSiblingsOff();
    String FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FRadioItem = false;
    uint8_t FGroupIndex = 0;
    TShortCut FShortCut = scNone;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};

RTL_DECLARE_EXCEPTION(EMenuError, Exception);

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    // The root item: its items are the menu's.
    TMenuItem* Items() const { return FItems.get(); }
    // Clicks the enabled, visible item (at any depth) whose shortcut is Key with Shift.
    bool IsShortCut(WORD Key, TShiftState Shift);

private:
    std::unique_ptr<TMenuItem> FItems;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Shows the menu with its top left corner at the screen point (moved inside the screen's
    // work area when needed) and returns once it is closed: by choosing an item (its OnClick
    // runs after the menu is gone), Escape, or a click outside.
    virtual void Popup(int X, int Y);
    // The component the menu was shown for.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    // The menu's window while it is shown, else null.
    HWND Window() const { return FWindow; }

    TNotifyEvent OnPopup;

protected:
    virtual void DoPopup(TObject* Sender);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend struct TMenuLoop;
    TComponent* FPopupComponent = nullptr;
    HWND FWindow = nullptr;
};
