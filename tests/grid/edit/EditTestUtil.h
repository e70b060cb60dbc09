#pragma once
// A shown grid on a form for the in-place editing tests: every data cell gets the editor type
// the test names, and the grid's editing events are recorded in order. Keys, characters and
// clicks go through the desktop layer's input translation, as a user's would.
#include <optional>
#include <string>
#include <vector>
#include "grid/core/KivGrid.h"
#include "grid/core/UndoRedo.h"
#include "grid/edit/KivGridEditorControls.h"
#include "grid/edit/KivGridEditorInplace.h"
#include "host/vcl/Forms.h"
#include "tests/support/HostTest.h"
#include "tests/support/InputSim.h"

namespace EditTests {

class EditFixture : public TestSupport::HostTest {
protected:
    TForm* Form = nullptr;
    TKivStringGrid* Grid = nullptr;
    TKivGridUndoRedo* Undo = nullptr;
    HWND Wnd = nullptr;
    TEditorType Kind = edNormal;
    std::vector<std::string> Events;

    void SetUp() override {
        TestSupport::HostTest::SetUp();
        // Messages go through the application's loop, as in the program: a key the focused
        // control does not want (Tab in a check box) reaches the form's dialog-key handling.
        TestSupport::SetMessageHandler([] {
            MSG M;
            return Application->ProcessMessage(M);
        });
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 560, 380);
        Grid = new TKivStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 540, 340);
        Grid->SetColCount(6);
        Grid->SetRowCount(12);
        Grid->SetDefaultColWidth(80);
        Grid->SetDefaultRowHeight(24);
        Grid->SetLook(glStandard);
        Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
        for (int r = 0; r < Grid->RowCount(); ++r)
            for (int c = 0; c < Grid->ColCount(); ++c)
                Grid->SetCells(c, r, Utf8ToString(std::to_string(c) + "," + std::to_string(r)));
        Undo = new TKivGridUndoRedo(Form);
        Undo->SetMaxLevel(100);
        Grid->SetUndoRedo(Undo);
        Undo->SetGrid(Grid);
        Grid->OnGetEditorType = [this](TObject*, int, int, TEditorType& E) { E = Kind; };
        Grid->OnCellValidate = [this](TObject*, int C, int R, String& V, bool& Valid) {
            Events.push_back("validate " + std::to_string(C) + "," + std::to_string(R) + " " + StringToUtf8(V));
            if (Refuse && V == Refuse.value()) Valid = false;
            if (Correct) V = Correct.value();
        };
        Grid->OnCellsChanged = [this](TObject*, const TRect& R) {
            Events.push_back("changed " + std::to_string(R.Left) + "," + std::to_string(R.Top));
        };
        Grid->OnEditingDone = [this](TObject*) { Events.push_back("editingdone"); };
        Grid->OnEditCellDone = [this](TObject*, int C, int R) {
            Events.push_back("editcelldone " + std::to_string(C) + "," + std::to_string(R));
        };
        Form->Show();
        TestSupport::PumpUntilIdle();
        Wnd = Grid->Handle();
        Grid->SetFocus();
        TestSupport::PumpUntilIdle();
        // A modifier whose release an earlier test sent to a window that was gone is still
        // down in the key state: release it.
        for (WORD Vk : {WORD(VK_SHIFT), WORD(VK_CONTROL), WORD(VK_MENU)})
            if (GetKeyState(Vk) < 0) TestSupport::KeyUp(Vk);
    }
    void TearDown() override {
        delete Form;
        TestSupport::SetMessageHandler(nullptr);
        TestSupport::HostTest::TearDown();
    }

    // The validation handler refuses this value, or replaces every value by Correct.
    std::optional<String> Refuse;
    std::optional<String> Correct;

    POINT Mid(int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        return POINT{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    void Go(int c, int r) {
        Grid->FocusCell(c, r, true);
        TestSupport::PumpUntilIdle();
    }
    void Key(WORD Vk, unsigned Mods = 0) { TestSupport::PressKey(Vk, Mods); }
    // A key with Shift, each event handled before the next is delivered (as a user's are): a
    // release delivered while the key's own handling re-creates the focused editor would go
    // to a window that is gone, and Shift would stay down.
    void KeyApart(WORD Vk, unsigned Mods = 0) {
        if (Mods & TestSupport::Shift) TestSupport::KeyDown(VK_SHIFT, TestSupport::Shift);
        TestSupport::KeyDown(Vk, Mods);
        TestSupport::KeyUp(Vk, Mods);
        if (Mods & TestSupport::Shift) TestSupport::KeyUp(VK_SHIFT, 0);
    }
    void Type(const char16_t* T) { TestSupport::TypeText(T); }
    void Click(int c, int r) { TestSupport::Click(Wnd, Mid(c, r)); }
    void DoubleClick(int c, int r) { TestSupport::DoubleClick(Wnd, Mid(c, r)); }
    void Settle() { TestSupport::PumpFor(int(GetDoubleClickTime()) + 20); }
    std::string Text(int c, int r) { return StringToUtf8(Grid->Cells(c, r)); }
    // The window that has the keyboard focus, as the control that owns it.
    TWinControl* FocusControl() { return FindControl(GetFocus()); }
    std::string Joined() {
        std::string S;
        for (const auto& E : Events) S += (S.empty() ? "" : " | ") + E;
        return S;
    }
};

}  // namespace EditTests
