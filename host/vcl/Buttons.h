#pragma once
// Speed buttons: buttons without a window of their own, with a glyph and a caption, flat or
// raised, that stay down in groups.
#include <memory>
#include "host/vcl/Controls.h"

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// The state a speed button is drawn in; also the index of its image in a glyph of several.
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    // With AllowAllUp the button that is down in a group can be clicked up again.
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    // Buttons beside each other (the same parent) with the same non-zero GroupIndex: one is down.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    // Only a grouped button stays down.
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    // Flat buttons show their edge only under the pointer or when down.
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // NumGlyphs images side by side: up, disabled, clicked, down. The bottom-left pixel's colour
    // is transparent.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    // Pixels from the edge to the glyph; -1 centres glyph and caption.
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    // Pixels between glyph and caption; -1 spreads them evenly.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    // A transparent flat button leaves the parent's background.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    void Click() override;

protected:
    void Paint() override;
    void DispatchMessage(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // Tells the others of the group that this one went down.
    void UpdateExclusive();
    TButtonState FState = bsUp;
    bool FDragging = false;
    bool FMouseInControl = false;

private:
    // Draws the glyph image for State and the caption inside Client, moved by Offset.
    void DrawContents(const TRect& Client, TPoint Offset);
    void DrawGlyph(HDC DC, TPoint At, int Index, bool Embossed);
    bool FAllowAllUp = false;
    int FGroupIndex = 0;
    bool FDown = false;
    bool FFlat = false;
    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FTransparent = true;
};
