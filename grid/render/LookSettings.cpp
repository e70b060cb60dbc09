// Look settings of the grid's paint pipeline.
#include "grid/render/LookSettings.h"

TBackGround::TBackGround() : FBitmap(new TBitmap) {}
TBackGround::~TBackGround() { delete FBitmap; }

void TBackGround::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TBackGround*>(Source);
    if (!S) return;   // another kind of settings: nothing to take
    FBitmap->Assign(S->FBitmap);
    Display = S->Display;
    Cells = S->Cells;
    Color = S->Color;
    ColorTo = S->ColorTo;
    Left = S->Left;
    Top = S->Top;
    Changed();
}

TColor TBands::ColorOf(int DataRow) const {
    const int Period = std::max(1, PrimaryLength + SecondaryLength);   // never a period of 0
    int Pos = DataRow % Period;
    if (Pos < 0) Pos += Period;
    return Pos < PrimaryLength ? PrimaryColor : SecondaryColor;
}

void TBands::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TBands*>(Source);
    if (!S) return TPersistent::Assign(Source);
    Active = S->Active;
    PrimaryColor = S->PrimaryColor;
    PrimaryLength = S->PrimaryLength;
    SecondaryColor = S->SecondaryColor;
    SecondaryLength = S->SecondaryLength;
    Print = S->Print;
    if (OnChange) OnChange(this);
}

void TGridProgressAppearance::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TGridProgressAppearance*>(Source);
    if (!S) return;   // another kind of settings: nothing to take
#define KIV_PROGRESS_COPY(Type, Name, Init) F##Name = S->F##Name;
    KIV_PROGRESS_PROPS(KIV_PROGRESS_COPY)
#undef KIV_PROGRESS_COPY
    DoChange();
}
