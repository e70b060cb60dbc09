#include "panels/WendoBackground.h"

IWendoBackground* WendoFormBackgroundProvider(TCustomForm* Form) {
    if (!Form) return nullptr;
    for (int I = 0; I < Form->ComponentCount(); ++I) {
        TComponent* C = Form->Components(I);
        if (dynamic_cast<TControl*>(C)) continue;
        if (auto* B = dynamic_cast<IWendoBackground*>(C)) return B;
    }
    return nullptr;
}

TBitmap* WendoBackBitmap(TControl* K) {
    if (!K) return nullptr;
    TWinControl* P = K->Parent();
    if (auto* F = dynamic_cast<TCustomForm*>(P)) {
        IWendoBackground* B = WendoFormBackgroundProvider(F);
        return B ? B->BackBitmap() : nullptr;
    }
    if (auto* B = dynamic_cast<IWendoBackground*>(P)) return B->BackBitmap();
    return nullptr;
}

bool WendoBackBitmapCheck(TControl* K) {
    auto* Self = dynamic_cast<IWendoBackground*>(K);
    if (!Self) return false;
    TWinControl* P = K->Parent();
    if (auto* F = dynamic_cast<TCustomForm*>(P)) {
        IWendoBackground* B = WendoFormBackgroundProvider(F);
        return B && B->BackBitmapCheck();
    }
    auto* B = dynamic_cast<IWendoBackground*>(P);
    return B && Self->isTransparentSet() && B->BackBitmapCheck();
}

TPoint WendoBackMapPoint(TControl* K, const TPoint& A) {
    if (!K) return A;
    TWinControl* P = K->Parent();
    if (auto* F = dynamic_cast<TCustomForm*>(P)) {
        if (WendoFormBackgroundProvider(F)) return TPoint(A.X + K->Left(), A.Y + K->Top());
        return A;
    }
    if (auto* B = dynamic_cast<IWendoBackground*>(P)) {
        const TPoint M = B->BackMapPoint(TPoint(K->Left(), K->Top()));
        return TPoint(M.X + A.X, M.Y + A.Y);
    }
    return A;
}

HPALETTE WendoBackBitmapPalette(TControl* K) {
    if (!WendoBackBitmapCheck(K)) return nullptr;
    TBitmap* B = WendoBackBitmap(K);
    (void)B;   // the host's bitmaps carry no palette of their own
    return nullptr;
}

void WendoBackNotifyChildren(TControl* K) {
    auto* Self = dynamic_cast<IWendoBackground*>(K);
    if (!Self) return;
    const int N = Self->BackControlCount();
    for (int I = 0; I < N; ++I) {
        TControl* C = Self->BackControl(I);
        if (C == K) continue;
        if (auto* B = dynamic_cast<IWendoBackground*>(C)) B->BackUpdate();
    }
}
