#pragma once
// TKivRichEdit: the grid's rich edit. The grid keeps two: the in-place editor of edRichEdit
// cells and a hidden control through which it measures rich text. Sub- and superscript of the
// selection are baseline offsets of 40 twips.
#include "host/vcl/ComCtrlsRichEdit.h"

class TKivStringGrid;

class TKivRichEdit : public TCustomRichEdit {
public:
    static constexpr int SubscriptOffset = -40;
    static constexpr int SuperscriptOffset = 40;

    // The owner must be a grid (EInvalidCast otherwise).
    explicit TKivRichEdit(TComponent* AOwner);

    // A fresh window for the next edit.
    void ReCreate() { RecreateWnd(); }
    void SelNormal() { SetSelOffset(0); }
    void SelSubscript() { SetSelOffset(SubscriptOffset); }
    void SelSuperscript() { SetSelOffset(SuperscriptOffset); }
    void SetSelOffset(int Offset);
    bool IsSelNormal() { return SelOffset() == 0; }
    bool IsSelSubscript() { return SelOffset() == SubscriptOffset; }
    bool IsSelSuperscript() { return SelOffset() == SuperscriptOffset; }
    // While locked, the in-place editor's size requests leave the row alone.
    void Lock() { FLocked = true; }
    void Unlock() { FLocked = false; }
    bool Locked() const { return FLocked; }
    // The size the content last asked for (kept by the measuring control only).
    int ReqWidth() const { return FReqWidth; }
    int ReqHeight() const { return FReqHeight; }
    TKivStringGrid* Grid() const { return FGrid; }
    // The content as the in-place edit opened, to tell an edit that changed nothing.
    String OpenedContent;

protected:
    void DispatchMessage(TMessage& Message) override;
    void RequestSize(const TRect& Rect) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    int SelOffset();
    TKivStringGrid* FGrid;
    int FReqWidth = 0;
    int FReqHeight = 0;
    bool FLocked = false;
};
