#pragma once
// The slim scroll bar of the Metro scroll type: a thin strip along the grid's right or bottom
// edge that shows the grid through it, draws a thumb where the visible rows or columns lie, and
// scrolls the grid when pressed before or after the thumb or when the thumb is dragged.
#include "host/vcl/Controls.h"

class TKivStringGrid;

enum TScrollDirection : uint8_t { sdVertical, sdHorizontal };

class TScrollControl : public TCustomControl {
public:
    explicit TScrollControl(TComponent* AOwner);

    int ScrollWidth() const { return FScrollWidth; }
    void SetScrollWidth(int Value);
    TScrollDirection Direction() const { return FDirection; }
    void SetDirection(TScrollDirection Value);

    // The grid this bar scrolls: its parent when that is a grid.
    TKivStringGrid* Grid() const;
    // The part of the strip the thumb moves along (beside the fixed rows or columns).
    int TrackLength() const;
    int TrackOffset() const;
    // Where the thumb starts along the strip and how long it is.
    void ThumbRect(int& Position, int& Size) const;
    // Whether some data rows (columns) are out of view, so that a thumb shows.
    bool HasThumb() const;

protected:
    void Paint() override;
    void DispatchMessage(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void WMPaint(TMessage& Message);
    bool Vertical() const { return FDirection == sdVertical; }
    int Extent() const { return Vertical() ? Height() : Width(); }
    int FScrollWidth = 4;
    TScrollDirection FDirection = sdVertical;
    bool FDownOnScroller = false;   // the thumb is being dragged
    int FDownPos = 0;               // the pointer's position along the strip at the press
    int FDownRow = 0;               // the grid's top row or left column at the press
};

// Repaints the grid's slim scroll bars, when it has them, after its view or size changed.
void RepaintSlimScrollBars(TKivStringGrid* Grid);
