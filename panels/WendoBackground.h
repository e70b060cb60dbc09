#pragma once
// How transparent controls of the library take their background: every container that has
// something to show keeps (or can produce) a bitmap of it, and a transparent child copies the
// piece under itself. IWendoBackground is the contract; the routines below answer for a
// control by asking its parent (or, on a form, the form's background provider component).
#include "host/vcl/Controls.h"
#include "host/vcl/Forms.h"

class IWendoBackground {
public:
    virtual ~IWendoBackground() = default;
    virtual TBitmap* BackBitmap() = 0;
    virtual bool BackBitmapCheck() = 0;
    virtual bool BackDrawArea(TCanvas* Canvas, TRect& dest, TPoint& src, Word flags) = 0;
    virtual bool isTransparentSet() = 0;
    virtual TPoint BackMapPoint(const TPoint& aValue) = 0;
    virtual HPALETTE BackBitmapPalette() = 0;
    virtual void BackUpdate() = 0;
    virtual TControl* BackControl(int index) = 0;
    virtual int BackControlCount() = 0;
};

// The first component the form owns that is not a control and implements the interface.
IWendoBackground* WendoFormBackgroundProvider(TCustomForm* Form);
TBitmap* WendoBackBitmap(TControl* K);
bool WendoBackBitmapCheck(TControl* K);
TPoint WendoBackMapPoint(TControl* K, const TPoint& A);
HPALETTE WendoBackBitmapPalette(TControl* K);
// Tells every child of K that implements the interface (K itself excepted) to update.
void WendoBackNotifyChildren(TControl* K);
