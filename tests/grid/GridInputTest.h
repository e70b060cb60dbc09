#pragma once
// A shown grid on a form for the input tests: real mouse and key messages go through the
// desktop layer's input translation to the grid.
#include "grid/core/KivGrid.h"
#include "host/vcl/Forms.h"
#include "host/win/HostWindows.h"
#include "tests/grid/GridTestUtil.h"
#include "tests/support/InputSim.h"

namespace GridTests {

// Records links instead of handing them to the desktop.
class TInputGrid : public TTestGrid {
public:
    explicit TInputGrid(TComponent* AOwner) : TTestGrid(AOwner) {}
    std::vector<std::string> Opened;
    std::vector<std::string> Hooks;   // the overridable hooks the input reached, in order
    using TKivStringGrid::MoveColumn;

protected:
    void UpdateColumnSize(int ACol, int& AWidth) override {
        Hooks.push_back("user " + std::to_string(ACol));
        TTestGrid::UpdateColumnSize(ACol, AWidth);
    }
    void UpdateAutoColumnSize(int ACol, int& AWidth) override {
        Hooks.push_back("auto " + std::to_string(ACol));
        TTestGrid::UpdateAutoColumnSize(ACol, AWidth);
    }
    void ImportNotification(TGridImportState State, int ARow) override {
        Hooks.push_back("import " + std::to_string(int(State)) + "," + std::to_string(ARow));
    }
    void EditorKeyMessage(TMessage& Message) override {
        if (Message.Msg == WM_KEYDOWN) Hooks.push_back("keymsg " + std::to_string(Message.WParam));
    }
    void EditorKeyDown(WORD& Key, TShiftState) override { Hooks.push_back("keydown " + std::to_string(Key)); }
    void EditorCaretMoved(const String& Text, TPoint, int SelStart) override {
        Hooks.push_back("caret " + StringToUtf8(Text) + " " + std::to_string(SelStart));
    }
    void EditorFormulaState(bool IsFormula) override { Hooks.push_back(IsFormula ? "formula" : "no formula"); }
    void InsertRowAt(int ARow) override {
        Hooks.push_back("insert " + std::to_string(ARow));
        TTestGrid::InsertRowAt(ARow);
    }
    void AutoDeleteRow(int ARow) override {
        Hooks.push_back("delete " + std::to_string(ARow));
        TTestGrid::AutoDeleteRow(ARow);
    }
    void GetFormat(int ACol, TSortStyle& AStyle, String& APrefix, String& ASuffix) override {
        Hooks.push_back("format " + std::to_string(ACol));
        TTestGrid::GetFormat(ACol, AStyle, APrefix, ASuffix);
    }
    void UpdateFooterAll() override {
        Hooks.push_back("footers");
        TTestGrid::UpdateFooterAll();
    }
    bool OpenLink(const String& URL) override {
        if (!URLOpenOnClick || !IsOpenableLink(URL)) return false;
        Opened.push_back(StringToUtf8(URL));
        return true;
    }
};

class GridInput : public TestSupport::HostTest {
protected:
    TForm* Form = nullptr;
    TInputGrid* Grid = nullptr;
    HWND Wnd = nullptr;

    void SetUp() override {
        TestSupport::HostTest::SetUp();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 520, 360);
        Grid = new TInputGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 320);
        Grid->SetColCount(6);
        Grid->SetRowCount(30);
        Grid->SetDefaultColWidth(64);
        Grid->SetDefaultRowHeight(24);
        Grid->SetLook(glStandard);
        for (int r = 0; r < Grid->RowCount(); ++r)
            for (int c = 0; c < Grid->ColCount(); ++c)
                Grid->SetCells(c, r, Utf8ToString(std::to_string(c) + "," + std::to_string(r)));
        Form->Show();
        TestSupport::PumpUntilIdle();
        Wnd = Grid->Handle();
        Grid->SetFocus();
        TestSupport::PumpUntilIdle();
    }
    void TearDown() override {
        delete Form;
        TestSupport::HostTest::TearDown();
    }
    // The middle of a cell, or a point inside it.
    POINT Mid(int c, int r) {
        const TRect R = Grid->CellRect(c, r);
        return POINT{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    POINT In(int c, int r, int dx, int dy) {
        const TRect R = Grid->CellRect(c, r);
        return POINT{R.Left + dx, R.Top + dy};
    }
    void Click(int c, int r, unsigned Mods = 0) { TestSupport::Click(Wnd, Mid(c, r), TestSupport::TMouseButtonKind::Left, Mods); }
    void Drag(POINT From, POINT To, unsigned Mods = 0) {
        TestSupport::MouseMove(Wnd, From, Mods);
        TestSupport::MouseDown(Wnd, From, TestSupport::TMouseButtonKind::Left, Mods);
        const int Steps = 4;
        for (int i = 1; i <= Steps; ++i)
            TestSupport::MouseMove(Wnd, POINT{From.X + (To.X - From.X) * i / Steps, From.Y + (To.Y - From.Y) * i / Steps}, Mods);
        TestSupport::MouseUp(Wnd, To, TestSupport::TMouseButtonKind::Left, Mods);
    }
    // Waits out the double-click time, so that the next click at the same place is a click.
    void Settle() { TestSupport::PumpFor(int(GetDoubleClickTime()) + 20); }
    void Key(WORD Vk, unsigned Mods = 0) { TestSupport::PressKey(Vk, Mods); }
    std::string Text(int c, int r) { return StringToUtf8(Grid->Cells(c, r)); }
    // Timer messages as the queue delivers them.
    void Tick(int Times = 1) {
        for (int i = 0; i < Times; ++i) SendMessageW(Wnd, WM_TIMER, TKivStringGrid::GridTimerID, 0);
    }
};

}  // namespace GridTests
