#pragma once
// The popup's header and footer strips (background, border, image, markup caption, a row of push
// buttons, and the footer's size grip) and their push button.
#include "dropdowns/KivDropDown.h"

class TKivButton : public TCustomControl {
public:
    explicit TKivButton(TComponent* AOwner);
    ~TKivButton() override;
    TKivButtonAppearance* Appearance = nullptr;   // shared, not owned
    TCustomImageList* Images = nullptr;
    int ImageIndex = -1;
    TModalResult ModalResult = mrNone;
    void SetDropDown(TKivCustomDropDown* Value) { FDropDown = Value; }
    void SizeToContent();
    void Click() override;
    bool MouseInControl() const { return FMouseIn; }
    bool MouseDownInControl() const { return FMouseDown; }

protected:
    void Paint() override;
    virtual void DrawButton(TCanvas* Canvas);
    void DispatchMessage(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    TKivCustomDropDown* FDropDown = nullptr;
    bool FMouseIn = false;
    bool FMouseDown = false;
    bool FInternalClick = false;
};

// A list whose reads and writes past its end raise an error that names the access.
class TDbgList : public TList {
public:
    // Raises Exception "Index out of bounds in list read access" at or past the end.
    void* GetItemsEx(int Index) const;
    // Raises Exception "Index out of bounds in list write access" at or past the end.
    void SetItemsEx(int Index, void* Value);
    // Empties the list, then appends every item of ListA in order.
    void AssignList(const TList* ListA);
};

// What the header and the footer share.
class TKivStrip : public TCustomControl {
public:
    TKivStrip(TComponent* AOwner, bool Footer);
    ~TKivStrip() override;
    THeaderAppearance* Appearance() const { return FAppearance.get(); }
    TCustomImageList* Images = nullptr;
    TKivCustomDropDown* DropDown() const { return FDropDown; }
    void SetDropDown(TKivCustomDropDown* Value);
    // The dropdown's collection (not the strip's copy); null without a dropdown.
    THeaderButtons* Buttons() const;
    void RebuildButtons();
    int ButtonCount() const { return FButtons.Count(); }
    TKivButton* ButtonAt(int Index) const { return static_cast<TKivButton*>(FButtons.GetItemsEx(Index)); }
    TRect ButtonArea() const;
    bool SizeGripVisible() const;
    TDrawBackGroundEvent OnDrawBackGround;
    TGetTextEvent OnGetText;
    // Everything the strip paints of its own (its buttons paint themselves over it).
    void PaintOn(TCanvas* Canvas);

protected:
    virtual void CreateButtons();
    virtual void ClearButtons();
    virtual void ArrangeButtons();
    // Gives the buttons there are the dropdown's button look, the strip's images and, where the
    // collection has an item of the same index, its caption, image and enabled state.
    virtual void UpdateButtons();
    void Paint() override;
    void DispatchMessage(TMessage& Message) override;
    void ButtonClick(TObject* Sender);
    bool FFooter;
    std::unique_ptr<THeaderAppearance> FAppearance;
    TKivCustomDropDown* FDropDown = nullptr;
    TDbgList FButtons;
};

class TKivHeader : public TKivStrip {
public:
    explicit TKivHeader(TComponent* AOwner) : TKivStrip(AOwner, false) {}
};

class TKivFooter : public TKivStrip {
public:
    explicit TKivFooter(TComponent* AOwner) : TKivStrip(AOwner, true) {}
    // The grip zone: the rightmost 11 columns of the lowest 14 rows.
    bool InGrip(int X, int Y) const { return SizeGripVisible() && X > Width() - 12 && Y > Height() - 15; }

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    // A drag of the grip sizes the popup: where it started and the popup's size then.
    bool FSizing = false;
    TPoint FSizeStart;
    TSize FStartSize;
};
