#pragma once
// The class library's scroll bar control: a horizontal or vertical bar with arrow buttons, a
// track and a thumb, worked by the mouse (with repeat while an arrow or the track is held) and by
// the arrow, page, Home and End keys. The control draws itself.
#include <functional>
#include "host/vcl/Controls.h"

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
enum TScrollCode : uint8_t { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* AOwner);
    ~TScrollBar() override;

    // Changing the kind turns the control: width and height swap.
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    int Min() const { return FMin; }
    void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
    int Position() const { return FPosition; }
    void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value) { FSmallChange = Value; }
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value) { FLargeChange = Value; }
    // The part of the range one view shows; the thumb is that long in proportion.
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    // Position clamped into Min..Max; EInvalidOperation "Scrollbar property out of range" when
    // Max is below Min or below PageSize. OnChange when the position changes.
    void SetParams(int APosition, int AMin, int AMax);

    TNotifyEvent OnChange;
    // Before each move; the handler may change the position the bar goes to.
    TScrollEvent OnScroll;

protected:
    virtual void Change();
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
    // A request of the platform's kind (SB_LINEUP ...): the new position, OnScroll, then the move.
    void DoScroll(WORD Request, int TrackPos = 0);
    void PaintWindow(HDC DC) override;
    void DispatchMessage(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    enum TPart : uint8_t { ptNone, ptLineUp, ptLineDown, ptPageUp, ptPageDown, ptThumb };
    struct TLayout {
        int Length = 0;       // along the bar
        int Arrow = 0;        // each arrow button
        int ThumbStart = 0;
        int ThumbLength = 0;
    };
    TLayout Layout() const;
    TPart PartAt(int Along) const;
    int Along(int X, int Y) const { return FKind == sbHorizontal ? X : Y; }
    void RequestFor(TPart Part);
    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
    int FPageSize = 0;
    TPart FPressed = ptNone;     // the part held down
    bool FOverPressed = false;   // the pointer is still over it
    int FGrab = 0;               // where the thumb was taken, from its start
    int FTrackPos = 0;
};
