#pragma once
// The date-time picker with a painting of its own over the platform's: a border colour and the
// Metro look, whose drop button is a flat fill in custom colours, the visual style's combo button
// or a flat classic combo arrow.
#include "host/vcl/ComCtrlsDateTime.h"

class TKsgDateTimePicker : public TDateTimePicker {
public:
    explicit TKsgDateTimePicker(TComponent* AOwner);
    String Version() const { return u"1.0.0.0"; }
    bool MetroStyle() const { return FMetroStyle; }
    void SetMetroStyle(bool Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    virtual void SetBorderStyle(TBorderStyle Value);
    int ButtonWidth() const { return FButtonWidth; }
    bool ButtonHover() const { return FButtonHover; }

    TColor ButtonColorDown = clNone, ButtonBorderColor = clNone, ButtonTextColor = clNone, ButtonTextColorHot = clNone,
           ButtonColor = clNone, ButtonColorHot = clNone, ButtonTextColorDown = clNone;

protected:
    void DispatchMessage(TMessage& Message) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // Whether the Metro drop button and the flat border are painted now.
    virtual bool Metro() const;
    bool ThemeActiveNow() const;
    void DrawFlatBorder();
    void DrawMetroButton(HDC DC);
    bool MouseInControl() const { return FMouseInControl; }
    void SetMouseInControl(bool Value) { FMouseInControl = Value; }
    void SetButtonHover(bool Value) { FButtonHover = Value; }

private:
    TBorderStyle FBorderStyle = bsNone;
    TColor FBorderColor = clNone;
    int FButtonWidth = 19;
    bool FButtonHover = false, FMouseInControl = false, FMetroStyle = false, FHasFocus = false;
};
