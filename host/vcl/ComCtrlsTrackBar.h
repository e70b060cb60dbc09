#pragma once
// The class library's track bar: a horizontal slider over an integer range with tick marks,
// moved with the arrow, page, Home and End keys, by clicking beside the thumb (a page toward the
// click) and by dragging the thumb.
#include "host/vcl/Controls.h"

class TTrackBar : public TCustomControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return FPosition; }
    // Kept inside Min..Max; OnChange fires when the position changes.
    void SetPosition(int Value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int Value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value) { FPageSize = Value; }
    int LineSize() const { return FLineSize; }
    void SetLineSize(int Value) { FLineSize = Value; }
    // The thumb's rectangle and the channel's, in client coordinates.
    TRect ThumbRect() const;
    TRect ChannelRect() const;
    // The position a client X coordinate stands for.
    int PositionAt(int X) const;
    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DispatchMessage(TMessage& Message) override;

private:
    int XOf(int Position) const;
    int FMin = 0, FMax = 10, FPosition = 0, FFrequency = 1, FPageSize = 2, FLineSize = 1;
    bool FDragging = false;
};
