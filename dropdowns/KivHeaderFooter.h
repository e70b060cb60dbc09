#pragma once
// The popup's header and footer strips (background, border, image, markup caption, a row of push
// buttons, and the footer's size grip) and their push button.
#include <vector>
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
    int ButtonCount() const { return int(FButtons.size()); }
    TKivButton* ButtonAt(int Index) const { return FButtons.at(size_t(Index)); }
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
    void Paint() override;
    void DispatchMessage(TMessage& Message) override;
    void ButtonClick(TObject* Sender);
    bool FFooter;
    std::unique_ptr<THeaderAppearance> FAppearance;
    TKivCustomDropDown* FDropDown = nullptr;
    std::vector<TKivButton*> FButtons;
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
