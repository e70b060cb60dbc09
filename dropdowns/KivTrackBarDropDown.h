#pragma once
// Two small dropdowns: a number chosen on a track bar, and a multi-line text edited in a memo.
#include "dropdowns/KivDropDown.h"
#include "host/vcl/ComCtrlsTrackBar.h"

class TKivTrackBarDropDown : public TKivCustomDropDown {
public:
    explicit TKivTrackBarDropDown(TComponent* AOwner);
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int Value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    TTrackBar* TrackBar() const { return FTrackBar; }
    TNotifyEvent OnTrackChange;

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void Change() override;
    void DispatchMessage(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void TrackBarChanged();
    TTrackBar* FTrackBar = nullptr;
    int FMin = 0, FMax = 10, FPosition = 0, FFrequency = 1, FPageSize = 2;
    bool FMouseDraging = false;
    int FMouseX = 0;
};

class TKivMemoDropDown : public TKivCustomDropDown {
public:
    explicit TKivMemoDropDown(TComponent* AOwner);
    ~TKivMemoDropDown() override;
    TStringList* MemoText() const { return FMemoText.get(); }
    void SetMemoText(TStrings* Value);
    TScrollStyle MemoScrollBars = ssNone;
    bool MemoReadOnly() const { return FMemoReadOnly; }
    void SetMemoReadOnly(bool Value);
    bool AutoDrop = false;
    TMemo* Memo() const { return FMemo; }
    TNotifyEvent OnMemoChange;
    // Rebuilds what the edit shows from MemoText.
    void UpdateDisplayText();

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormHide() override;
    void DropDownControlKeyDown(WORD& Key, TShiftState Shift) override;
    void DropDownControlKeyUp(WORD& Key, TShiftState Shift) override;
    void DropDownControlKeyPress(Char& Key) override;
    void DoEnter() override;
    void Change() override;

private:
    std::unique_ptr<TStringList> FMemoText;
    TMemo* FMemo = nullptr;
    bool FMemoReadOnly = false;
    bool FInternalUpdate = false;
};
