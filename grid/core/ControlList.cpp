// Cell control register, file pictures and line files.
#include "grid/core/ControlList.h"
#include <memory>

TControlList::~TControlList() {
    while (!FItems.empty()) RemoveControl(0);
}

void TControlList::AddControl(int X, int Y, TControl* AControl) { FItems.push_back(new TControlItem(X, Y, AControl)); }

int TControlList::ControlIndex(int X, int Y) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->X == X && FItems[i]->Y == Y) return int(i);
    return -1;
}

TControlItem* TControlList::GetControl(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FItems[size_t(Index)];
}

bool TControlList::HasHandle(HWND Handle) const {
    for (TControlItem* I : FItems)
        if (auto* W = dynamic_cast<TWinControl*>(I->Control))
            if (W->Handle() == Handle) return true;
    return false;
}

void TControlList::RemoveControl(int Index) {
    TControlItem* I = GetControl(Index);
    FItems.erase(FItems.begin() + Index);
    delete I;
}

void TFilePicture::SetFilename(const String& Value) {
    FFilename = Value;
    FTrusted = true;
    auto P = std::make_unique<TPicture>();
    P->LoadFromFile(Value);   // a missing or foreign file raises; the size stays as it was
    FWidth = P->Width();
    FHeight = P->Height();
}

void TFilePicture::SetUntrustedFilename(const String& Value) {
    FFilename = Value;
    FTrusted = false;
    FWidth = FHeight = 0;
}

void TFilePicture::DrawPicture(TCanvas* Canvas, const TRect& R) const {
    if (FFilename.empty() || !FTrusted) return;
    auto P = std::make_unique<TPicture>();
    P->LoadFromFile(FFilename);
    Canvas->StretchDraw(R, P->Graphic());
}

void TFilePicture::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TFilePicture*>(Source)) {
        FFilename = S->FFilename;
        FWidth = S->FWidth;
        FHeight = S->FHeight;
        FTrusted = S->FTrusted;
        return;
    }
    TPersistent::Assign(Source);
}

void TFileStringList::Reset() {
    FReadPos = 0;
    FPending.clear();
}

void TFileStringList::ReadLn(String& S) {
    S = Strings(FReadPos);
    ++FReadPos;
}

void TFileStringList::WriteLn(const String& S) {
    Add(FPending + S);
    FPending.clear();
}
