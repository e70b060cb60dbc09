#pragma once
// The dropdown cell editors: each puts one of the dropdown controls over a grid cell and adds
// the grid binding: the edit-key protocol that hands Tab, Return, Escape and the arrow keys back
// to the grid, change and key-press reports through the grid's events, and closing on exit.
#include "dropdowns/KivCalculatorDropDown.h"
#include "dropdowns/KivColorPickerDropDown.h"
#include "dropdowns/KivDetailDropDown.h"
#include "dropdowns/KivGridDropDown.h"
#include "dropdowns/KivImagePickerDropDown.h"
#include "dropdowns/KivMultiColumnDropDown.h"
#include "dropdowns/KivTimePickerDropDown.h"
#include "dropdowns/KivTrackBarDropDown.h"
#include "host/win/WinKeys.h"

class TKivStringGrid;

namespace KivGridDropDownEditing {
// What sets one dropdown editor apart from the others.
struct TKeyRules {
    bool ColorRules = false;       // Home handled; only Tab, Return, Escape while dropped down; Return commits alone
    bool ClaimReturnEscape = false;
    bool CaretAtClick = false;     // the click that opened the editor places the caret
};

class TDropDownEditorBinding {
public:
    TDropDownEditorBinding(TKivCustomDropDown* Editor, TComponent* AOwner, TKeyRules Rules);
    TKivStringGrid* Grid() const { return FGrid; }
    bool Forced = false;
    bool WorkMode = true;
    // The edit-key protocol. Before writing the value, Commit runs (the calculator's pending
    // operation); Value gives the text written. Returns true when the key still goes to the
    // dropdown's own key-down.
    bool KeyDown(WORD& Key, TShiftState Shift, const std::function<void()>& Commit,
                 const std::function<String()>& Value);
    // Fires the grid's OnKeyPress with the editor as Sender; Escape, Return and Tab become #0.
    void KeyPress(Char& Key);
    void WantSpecialKey(TMessage& Message);
    void Changed();
    void Exit();
    void SetFocusAtClick();

private:
    bool Committed(WORD& Key, bool TabKey, const String& Value);
    TKivCustomDropDown* FEditor;
    TKivStringGrid* FGrid;
    TKeyRules FRules;
};
}  // namespace KivGridDropDownEditing

// One dropdown editor class over the dropdown Base.
template <class Base>
class TGridDropDownEditor : public Base {
public:
    TGridDropDownEditor(TComponent* AOwner, KivGridDropDownEditing::TKeyRules Rules = {})
        : Base(AOwner), FBinding(this, AOwner, Rules) {}
    TKivStringGrid* GridOwner() const { return FBinding.Grid(); }
    bool Forced() const { return FBinding.Forced; }
    bool WorkMode() const { return FBinding.WorkMode; }

protected:
    virtual void CommitValue() {}
    // The text a committing key writes into the cell.
    virtual String EditorValue() { return this->Text(); }
    void KeyDown(WORD& Key, TShiftState Shift) override {
        if (FBinding.KeyDown(Key, Shift, [this] { CommitValue(); }, [this] { return EditorValue(); }))
            Base::KeyDown(Key, Shift);
    }
    void KeyPress(Char& Key) override {
        FBinding.KeyPress(Key);
        Base::KeyPress(Key);
    }
    void Change() override {
        Base::Change();
        FBinding.Changed();
    }
    void DoExit() override {
        FBinding.Exit();
        // Closed by the grid, which has stored the value: the mask's check on leaving could only
        // try to give the focus back to the hidden editor.
        if (!this->Visible()) this->SetModified(false);
        Base::DoExit();
    }
    void DispatchMessage(TMessage& Message) override {
        if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_ESCAPE && !this->DroppedDown()) {
            // Escape ends the edit with the cell's text before the dropdown's own undo takes it.
            WORD Key = VK_ESCAPE;
            KeyDown(Key, TShiftState());
            return;
        }
        if (Message.Msg == WM_KEYDOWN && ProtocolKeyOfPicker(WORD(Message.WParam))) {
            // A picker without an editable text uses its keys itself and never passes them on:
            // the keys of the edit protocol reach it first.
            WORD Key = WORD(Message.WParam);
            const TShiftState Shift = KeyDataToShiftState(Message.LParam);
            if (!FBinding.KeyDown(Key, Shift, [this] { CommitValue(); }, [this] { return EditorValue(); }) || Key == 0)
                return;
            Base::KeyDown(Key, Shift);
        }
        if (Message.Msg == CM_WANTSPECIALKEY) {
            Base::DispatchMessage(Message);
            FBinding.WantSpecialKey(Message);
            return;
        }
        Base::DispatchMessage(Message);
        if (Message.Msg == WM_SETFOCUS) FBinding.SetFocusAtClick();
    }
    KivGridDropDownEditing::TDropDownEditorBinding FBinding;

private:
    bool ProtocolKeyOfPicker(WORD Key) {
        if (this->EditorEnabled() || GetKeyState(VK_MENU) < 0) return false;
        if (Key == VK_TAB) return true;
        const bool Moving = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP ||
                            Key == VK_DOWN;
        return Moving && !this->DroppedDown();
    }
};

class TGridTrackbarDropDown : public TGridDropDownEditor<TKivTrackBarDropDown> {
public:
    explicit TGridTrackbarDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner, {false, true, true}) {}
    void DoChange() {}
};

class TGridMemoDropDown : public TGridDropDownEditor<TKivMemoDropDown> {
public:
    explicit TGridMemoDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner, {false, false, true}) {}
    // The memo's lines joined with CR LF: those of the open popup, else the stored ones.
    String LinesText() const;

protected:
    String EditorValue() override { return LinesText(); }
};

class TGridCalculatorDropDown : public TGridDropDownEditor<TKivCalculatorDropdown> {
public:
    explicit TGridCalculatorDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner, {false, false, true}) {}

protected:
    // Return writes the result of the pending operation, not the operand shown.
    void CommitValue() override { CalcResult(); }
};

class TGridTimepickerDropDown : public TGridDropDownEditor<TKivTimePickerDropDown> {
public:
    explicit TGridTimepickerDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner) {}
};

class TGridDetailPickerDropDown : public TGridDropDownEditor<TKivDetailDropDown> {
public:
    explicit TGridDetailPickerDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner) {}
};

class TGridGridDropDown : public TGridDropDownEditor<TKivMultiColumnDropDown> {
public:
    explicit TGridGridDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner) {}
};

class TGridKivGridDropDown : public TGridDropDownEditor<TCustomKivGridDropDown> {
public:
    explicit TGridKivGridDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner) {}
    // The grid hosted in the popup.
    TKivStringGrid* Grid() const;
};

class TGridColorDropDown : public TGridDropDownEditor<TKivColorPickerDropDown> {
public:
    explicit TGridColorDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner, {true, true, false}) {}

protected:
    // The text the store writes for the chosen colour (the picker's edit holds none).
    String EditorValue() override { return SelectedColorText(); }
};

class TGridImageDropDown : public TGridDropDownEditor<TKivImagePickerDropDown> {
public:
    explicit TGridImageDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner) {}

protected:
    // What the store will write: the chosen index in a data-image cell; any other cell keeps its
    // text (the picker's caption is no cell value).
    String EditorValue() override;
};
