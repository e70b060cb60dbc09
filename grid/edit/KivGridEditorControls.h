#pragma once
// The grid's special editor controls built here: the spin edit, the edit with a button and the
// value-and-unit edit over the edit bases, the date and date-and-time pickers, the check box and
// the push button. Each is owned and parented by its grid (taken from the owner with a checked
// cast), hands its leaving keys back to the grid and closes the edit when it loses the focus.
#include "grid/core/KivGrid.h"
#include "editors/KivDateTimePicker.h"
#include "editors/KsgEdit.h"
#include "editors/KsgSpin.h"

// The owning grid of an editor; a programming error when the owner is no grid.
TKivStringGrid* EditorGridOf(TComponent* AOwner);

class TGridSpin : public TKsgSpinEdit {
public:
    explicit TGridSpin(TComponent* AOwner);
    void ReCreate() { RecreateWnd(); }
    void UpClick(TObject* Sender) override;
    void DownClick(TObject* Sender) override;
    TKivStringGrid* Grid() const { return FGrid; }
    // The text the spin showed when it opened over the cell.
    String OpenedText;

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void Change() override;
    void DoExit() override;
    void DispatchMessage(TMessage& Message) override;

private:
    void SpinClicked(bool Up);
    TKivStringGrid* FGrid = nullptr;
};

class TGridEditBtn : public ksgedit::TKsgEditBtn {
public:
    explicit TGridEditBtn(TComponent* AOwner);
    void ReCreate() { RecreateWnd(); }
    bool StopEditAfterClick = false;
    bool WorkMode = true;
    TKivStringGrid* Grid() const { return FGrid; }

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void Change() override;
    void DoExit() override;
    void DispatchMessage(TMessage& Message) override;

private:
    void BtnClick(TObject* Sender);
    void Paste();
    TKivStringGrid* FGrid = nullptr;
    int FSelKeyDown = 0;
};

class TGridUnitEditBtn : public ksgedit::TKsgUnitEditBtn {
public:
    explicit TGridUnitEditBtn(TComponent* AOwner);
    void ReCreate() { RecreateWnd(); }
    TKivStringGrid* Grid() const { return FGrid; }

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DoExit() override;
    void DispatchMessage(TMessage& Message) override;

private:
    void BtnClick(TObject* Sender);
    TKivStringGrid* FGrid = nullptr;
};

class TGridCheckBox : public TCheckBox {
public:
    explicit TGridCheckBox(TComponent* AOwner);
    void ReCreate() { RecreateWnd(); }
    TKivStringGrid* Grid() const { return FGrid; }

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DoExit() override;
    void DispatchMessage(TMessage& Message) override;

private:
    TKivStringGrid* FGrid = nullptr;
};

class TGridButton : public TButton {
public:
    explicit TGridButton(TComponent* AOwner);
    void ReCreate() { RecreateWnd(); }
    String Text() const { return Caption(); }
    TKivStringGrid* Grid() const { return FGrid; }

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void DoExit() override;
    void DispatchMessage(TMessage& Message) override;

private:
    // Hides the button and hands the focus back to the grid.
    void Leave();
    void TakeEllipsis();
    TKivStringGrid* FGrid = nullptr;
};

class TGridDatePicker : public TKsgDateTimePicker {
public:
    explicit TGridDatePicker(TComponent* AOwner);
    void ReCreate() { RecreateWnd(); }
    // The text the picker shows.
    String Text();
    bool Weeknumbers = false;
    bool ShowToday = true;
    bool ShowTodayCircle = true;
    TKivStringGrid* Grid() const { return FGrid; }
    bool OldDropped() const { return FOldDropped; }
    virtual void AutoAdvanceField();

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void DoExit() override;
    void WndProc(TMessage& Message) override;
    void DispatchMessage(TMessage& Message) override;

private:
    TKivStringGrid* FGrid = nullptr;
    bool FOldDropped = false;
};

class TGridDateTimePicker : public TKivDateTimePicker {
public:
    explicit TGridDateTimePicker(TComponent* AOwner);
    TKivStringGrid* Grid() const { return FGrid; }

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DoExit() override;
    void DispatchMessage(TMessage& Message) override;

private:
    TKivStringGrid* FGrid = nullptr;
};
