#pragma once
// The grid family's push button: a windowless control with a glyph and a caption, flat,
// shaded, rounded or gradient-filled, a toggle (check) button or a member of a radio group,
// with an optional drop-down part. The search bar under the grid uses three of them.
#include <memory>
#include "host/vcl/ActnList.h"
#include "host/vcl/Buttons.h"
#include "host/vcl/Menus.h"

enum TKivGridButtonStyle : uint8_t { tasButton, tasCheck };

class TKivGridButton : public TGraphicControl {
public:
    explicit TKivGridButton(TComponent* AOwner);
    ~TKivGridButton() override;
    void Loaded() override;

    // The glyph's bottom-left pixel is its transparent colour. Hot, down and disabled glyphs fall
    // back to Glyph when empty; setting Glyph fills an empty disabled glyph with a grey copy.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    TBitmap* GlyphHot() const { return FGlyphHot.get(); }
    void SetGlyphHot(TBitmap* Value) { FGlyphHot->Assign(Value); }
    TBitmap* GlyphDown() const { return FGlyphDown.get(); }
    void SetGlyphDown(TBitmap* Value) { FGlyphDown->Assign(Value); }
    TBitmap* GlyphDisabled() const { return FGlyphDisabled.get(); }
    void SetGlyphDisabled(TBitmap* Value) { FGlyphDisabled->Assign(Value); }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    // -1 centres; values below -1 are refused.
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    // -1 spreads glyph and caption evenly.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // The hot glyph gets a grey drop shadow; the shadow is built here and when the button loads.
    bool Shaded() const { return FShaded; }
    void SetShaded(bool Value);
    bool Rounded() const { return FRounded; }
    void SetRounded(bool Value);
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor Value);
    TColor ColorHot = TColor(0xCAC7C7);
    TColor ColorHotTo = clNone;
    TColor ColorDown = TColor(0xD8D3D2);
    TColor ColorDownTo = clNone;
    TColor ColorChecked() const { return FColorChecked; }
    void SetColorChecked(TColor Value);
    TColor ColorCheckedTo() const { return FColorCheckedTo; }
    void SetColorCheckedTo(TColor Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TColor BorderHotColor = clNone;
    TColor BorderDownColor = clNone;
    TKivGridButtonStyle Style() const { return FStyle; }
    void SetStyle(TKivGridButtonStyle Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    // Buttons of one parent with the same non-zero index: one of them is down.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    // A 12-pixel part at the right with an arrow; pressing it fires OnDropDown and shows the menu.
    bool DropDownButton() const { return FDropDownButton; }
    void SetDropDownButton(bool Value);
    TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* Value);
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool Value);
    bool AutoXPStyle = false;
    // Colour presets 0..6; other values are ignored.
    int Look() const { return FLook; }
    void SetLook(int Value);
    TNotifyEvent OnDropDown;

    void Click() override;
    // The current state, for tests and descendants.
    TButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }
    TBitmap* Shade() const { return FShade.get(); }

protected:
    std::unique_ptr<TControlActionLink> CreateActionLink() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DispatchMessage(TMessage& Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    void UpdateExclusive();
    void UpdateTracking();
    void BuildShade();
    void ThemeAdapt();
    bool IsDesigning() const { return ComponentState().Contains(csDesigning); }
    bool Inside(int X, int Y) const { return X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight(); }
    void PaintFlatFace(TRect& R, bool Hot);
    void DrawGlyphAndCaption(const TRect& R, TPoint Offset, bool Hot);

    std::unique_ptr<TBitmap> FGlyph, FGlyphHot, FGlyphDown, FGlyphDisabled, FShade;
    bool FShowCaption = true;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FFlat = true;
    bool FShaded = true;
    bool FRounded = false;
    TColor FColorTo = clNone;
    TColor FColorChecked = TColor(0x808080);
    TColor FColorCheckedTo = clNone;
    TColor FBorderColor = clNone;
    TKivGridButtonStyle FStyle = tasButton;
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDropDownButton = false;
    TPopupMenu* FDropDownMenu = nullptr;
    bool FAutoThemeAdapt = false;
    int FLook = 0;
    TButtonState FState = bsUp;
    bool FMouseInControl = false;
    bool FDragging = false;
    bool FIsComCtl6 = false;
};

// The button's link to its action: the caption follows while the button shows the action's
// caption, the checked state (as Down) while the button is in a group that may be all up and
// shows the action's state, the group index while both indexes are the same.
class TKivGridButtonActionLink : public TControlActionLink {
public:
    explicit TKivGridButtonActionLink(TKivGridButton* AClient) : TControlActionLink(AClient), FClient(AClient) {}
    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsGroupIndexLinked() const override;
    void SetCaption(const String& Value) override;
    void SetChecked(bool Value) override;
    void SetGroupIndex(int Value) override;

protected:
    TKivGridButton* FClient;
};

// The vertical 16-band gradient of the button faces, outlined in Border unless it is clNone.
void DrawButtonGradient(TCanvas* Canvas, TColor From, TColor To, TColor Border, const TRect& R);
