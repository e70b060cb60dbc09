#pragma once
// Small pieces of the grid's look that live beside the grid: the arrow popups shown around the
// insertion line while a row or column is dragged, the image of the dragged header cell, the
// popup holding the translucent focus frame, a 32-bit bitmap with per-pixel alpha for layered
// windows, the soft rounded-rectangle mask with its Gaussian blur, and the platform checks the
// grid's controls share.
#include "host/vcl/ExtCtrlsPanel.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Graphics.h"

class TKivStringGrid;

enum TArrowDirection : uint8_t { arrUp, arrDown, arrLeft, arrRight };

// A tiny arrow-shaped popup in the panel's colour.
class TArrowWindow : public TPanel {
public:
    explicit TArrowWindow(TComponent* AOwner);
    // Creates the arrow for Direction, lime, with AOwner as its parent, hidden.
    static TArrowWindow* Init(TWinControl* AOwner, TArrowDirection Direction);
    TArrowDirection Dir = arrUp;
    // The seven corners of the outline for the direction.
    static void ArrowPoints(TArrowDirection Direction, TPoint (&Points)[7]);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Paint() override;
};

// The image of a dragged header cell: a borderless popup in the fixed cells' colour and font with
// the cell's text, for the grid that owns it (plain when the owner is no grid).
class THeaderDragButton : public THintWindow {
public:
    explicit THeaderDragButton(TComponent* AOwner);

protected:
    void Paint() override;

private:
    TKivStringGrid* FGrid;
};

// The disabled, topmost tool popup that shows the focus frame around an edited cell.
class TGridFocusWindow : public TCustomControl {
public:
    explicit TGridFocusWindow(TComponent* AOwner);

protected:
    void CreateParams(TCreateParams& Params) override;
};

// A 32-bit bitmap whose alpha channel is given to a layered window with Opacity on top.
class TGridAlphaMask : public TBitmap {
public:
    TGridAlphaMask();
    uint8_t Opacity = 255;
    void Assign(TPersistent* Source) override;
    // Takes Bitmap's size and pixels premultiplied by the red channel of Mask as alpha. Nothing
    // happens unless Bitmap is 24-bit; a mask of another size or depth is ignored as well.
    void MergeMask(TBitmap* Mask, TBitmap* Bitmap, TColor Color);
};

// A W x H 24-bit mask: a white rounded rectangle (an outline of PenWidth, or filled when
// PenWidth is 0) on black, blurred with Radius when Radius is above 0.
void DrawRoundRectMask(TBitmap* Bitmap, int W, int H, int PenWidth, int Corner, int Radius);
// Gaussian blur in place of a 24-bit bitmap whose interior is uniform: only the band within 20
// pixels of the edges is computed, the interior copies row and column 15. Raises Exception for
// any other pixel format.
void BlurBitmap(TBitmap* Bitmap, int Radius);

namespace GridBlur {
struct TKernel {
    int Size = 10;          // half-size: weights -Size..Size are used
    float Weights[21] = {}; // index j + 10
    float Weight(int j) const { return Weights[j + 10]; }
};
TKernel BuildBlurKernel(double Radius);
// One line of n pixels of 3 bytes, Stride bytes apart.
void BlurLine(const TKernel& K, uint8_t* Line, int n, int Stride);
}  // namespace GridBlur

int ClampToRange(int Lower, int Upper, int X);
// The fraction of X cut off; Upper from Upper up, Lower below Lower.
int ClampRealToRange(double Lower, double Upper, double X);

// The platform counts as a later Windows: this host layer's common controls are the themed kind.
bool IsWinXPOrLater();   // the drawing foundation's (drawing/KivStyleIF.cpp)
// The later common controls with visual styles in use.
bool IsThemedComCtl6();
// 1 "NormalColor", 2 "HomeStead", 3 "Metallic", 0 for any other scheme or without visual styles.
int GetThemeScheme();
