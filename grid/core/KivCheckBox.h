#pragma once
// The grid family's owner-drawn check box: a focusable window with a caption, drawn with the
// visual style when one is in use and as a classic frame control otherwise; it can be
// transparent over its parent (optionally with a cached copy of the background), read-only, and
// can turn Enter into Tab. The search bar under the grid uses one for its match-case option.
#include <memory>
#include "host/vcl/Controls.h"
#include "host/vcl/StdCtrls.h"

class TKivCheckBox : public TCustomControl {
public:
    explicit TKivCheckBox(TComponent* AOwner);
    ~TKivCheckBox() override;

    void SetCaption(const String& Value);
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value);
    // taRightJustify puts the box at the right edge; any other value at the left.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout ButtonVertAlign() const { return FButtonVertAlign; }
    void SetButtonVertAlign(TTextLayout Value);
    bool Ellipsis() const { return FEllipsis; }
    void SetEllipsis(bool Value);
    bool ReadOnly = false;
    bool ReturnIsTab = false;
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // Keep a copy of the parent's background instead of painting it each time.
    bool TransparentChaching = false;
    bool Down() const { return FDown; }
    void SetDown(bool Value) { FDown = Value; }
    bool Hot() const { return FHot; }

    // Checks or unchecks unless read-only; a grayed box becomes checked.
    virtual void Toggle();
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Paint() override;
    void DispatchMessage(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    void PaintParentBackground(HDC DC);
    void InvalidateCorner(bool Erase);
    TRect CaptionRect() const;
    TCheckBoxState FState = cbUnchecked;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FButtonVertAlign = tlTop;
    bool FEllipsis = false;
    bool FTransparent = false;
    bool FDown = false;
    bool FFocused = false;
    bool FHot = false;
    bool FMouseDown = false;
    bool FClicksDisabled = false;
    bool FIsWinXP = false;
    std::unique_ptr<TBitmap> FBackground;
    bool FBackgroundValid = false;
};
