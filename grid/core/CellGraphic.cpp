// Cell graphic records: their setters, picture sizing and what each kind owns.
#include "grid/core/CellGraphic.h"
#include <cmath>
#include "grid/core/ControlList.h"
#include "grid/core/IntList.h"

TCellGraphic::~TCellGraphic() { FreeOwned(); }

void TCellGraphic::FreeOwned() {
    TObject* Bmp = CellBitmap();
    TObject* Ico = CellIcon();
    switch (CellType) {
        case ctBitmap:
        case ctRadio:
        case ctPicture:
        case ctFilePicture:
        case ctBitButton:
            if (CellCreated) delete Bmp;
            break;
        case ctIcon:
            if (CellCreated) delete Ico;
            break;
        case ctImages:
        case ctBalloon:
            delete Bmp;
            break;
        case ctCheckBox:
        case ctDataCheckBox:
        case ctRadioButton:
            if (CellAngle == 1) delete Bmp;
            break;
        default:
            break;   // colour numbers, an object it does not own, or nothing
    }
    FCellBitmap = FCellIcon = 0;
    FBitmapIsObject = FIconIsObject = false;
}

void TCellGraphic::SetCellBitmap(TObject* Value) {
    FCellBitmap = reinterpret_cast<uintptr_t>(Value);
    FBitmapIsObject = Value != nullptr;
}

void TCellGraphic::SetCellIcon(TObject* Value) {
    FCellIcon = reinterpret_cast<uintptr_t>(Value);
    FIconIsObject = Value != nullptr;
}

void TCellGraphic::SetCellBitmapColor(TColor Value) {
    FCellBitmap = uint32_t(Value);
    FBitmapIsObject = false;
}

void TCellGraphic::SetCellIconColor(TColor Value) {
    FCellIcon = uint32_t(Value);
    FIconIsObject = false;
}

void TCellGraphic::SetBitmap(TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val) {
    CellType = ctBitmap;
    SetCellBitmap(ABmp);
    CellTransparent = Transparent;
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetIcon(TIcon* AIcon, TCellHAlign hal, TCellVAlign val) {
    CellType = ctIcon;
    SetCellIcon(AIcon);
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetPicture(TPicture* APicture, bool Transparent, TStretchMode StretchMode, int Padding,
                              TCellHAlign hal, TCellVAlign val) {
    CellType = ctPicture;
    SetCellBitmap(APicture);
    CellTransparent = Transparent;
    CellAngle = StretchMode;
    CellIndex = Padding;
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetFilePicture(TFilePicture* APicture, bool Transparent, TStretchMode StretchMode, int Padding,
                                  TCellHAlign hal, TCellVAlign val) {
    SetPicture(nullptr, Transparent, StretchMode, Padding, hal, val);
    CellType = ctFilePicture;
    SetCellBitmap(APicture);
}

void TCellGraphic::SetImageIdx(int Idx, TCellHAlign hal, TCellVAlign val) {
    CellType = ctImageList;
    CellIndex = Idx;
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetDataImage(int Idx, TCellHAlign hal, TCellVAlign val) {
    SetImageIdx(Idx, hal, val);
    CellType = ctDataImage;
}

void TCellGraphic::SetMultiImage(int Col, int Row, int Dir, TCellHAlign hal, TCellVAlign val,
                                 std::function<void(TObject*, int, int)> Notifier) {
    CellType = ctImages;
    CellHAlign = hal;
    CellVAlign = val;
    CellBoolean = Dir == 0;
    auto* L = new TIntList(Col, Row);
    L->OnChange = std::move(Notifier);
    SetCellBitmap(L);
    CellCreated = true;
}

void TCellGraphic::SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val) {
    CellType = Data ? ctDataCheckBox : ctCheckBox;
    CellAngle = 0;
    CellBoolean = Value;
    CellTransparent = Flat;
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetCheckBox(TCheckBoxState Value, bool Flat, TCellHAlign hal, TCellVAlign val) {
    CellType = ctTriStateCheckBox;
    CellCheckBoxState = Value;
    CellBoolean = false;
    CellTransparent = Flat;
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetRadioButton(bool Value, bool Flat, TCellHAlign hal, TCellVAlign val) {
    CellType = ctRadioButton;
    CellAngle = 0;
    CellBoolean = Value;
    CellTransparent = Flat;
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetButton(int bw, int bh, const String& Caption, TCellHAlign hal, TCellVAlign val) {
    CellType = ctButton;
    CellIndex = int32_t((uint32_t(bh) & 0xFFFF) << 16 | (uint32_t(bw) & 0xFFFF));
    CellBoolean = false;
    CellText = Caption;
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetBitButton(int bw, int bh, const String& Caption, TBitmap* Glyph, TCellHAlign hal,
                                TCellVAlign val) {
    SetButton(bw, bh, Caption, hal, val);
    CellType = ctBitButton;
    SetCellBitmap(Glyph);
}

void TCellGraphic::SetInterfacedCell(TObject* AObject) {
    CellType = ctInterface;
    SetCellBitmap(AObject);
}

void TCellGraphic::SetAngle(int16_t AAngle) {
    int A = AAngle;
    while (A < 0) A += 360;
    while (A > 360) A -= 360;
    CellType = ctRotated;
    CellAngle = A;
}

void TCellGraphic::GetPictureSize(int cw, int rh, bool HasText, TPoint& Result) const {
    (void)HasText;
    if (CellType != ctPicture && CellType != ctFilePicture) return;
    int pw = 0, ph = 0;
    if (CellType == ctPicture) {
        if (auto* P = dynamic_cast<TPicture*>(CellBitmap())) {
            pw = P->Width();
            ph = P->Height();
        }
    } else if (auto* F = dynamic_cast<TFilePicture*>(CellBitmap())) {
        pw = F->Width();
        ph = F->Height();
    }
    cw -= CellIndex;
    rh -= CellIndex;
    auto Round = [](double V) { return int(std::nearbyint(V)); };   // halves to even
    auto Ratios = [&](double& rx, double& ry) {
        rx = pw < 1 ? 1.0 : double(cw) / pw;
        ry = ph < 1 ? 1.0 : double(rh) / ph;
    };
    double rx, ry;
    switch (CellAngle & 0xFF) {
        case Stretch:
            Result = TPoint{cw, rh};
            break;
        case StretchWithAspectRatio:
            Ratios(rx, ry);
            Result = rx < ry ? TPoint{cw, Round(ph * rx)} : TPoint{Round(pw * ry), rh};
            break;
        case Shrink:
            Result = (pw > cw || ph > rh) ? TPoint{cw, rh} : TPoint{pw, ph};
            break;
        case ShrinkWithAspectRatio:
            if (pw > cw || ph > rh) {
                Ratios(rx, ry);
                rx = std::min(rx, 1.0);
                ry = std::min(ry, 1.0);
                Result = rx < ry ? TPoint{cw, Round(ph * rx)} : TPoint{Round(pw * ry), rh};
            } else {
                Result = TPoint{pw, ph};
            }
            break;
        default:
            Result = TPoint{pw, ph};
            break;
    }
}

void TCellGraphic::Assign(TPersistent* Source) {
    auto* S = dynamic_cast<TCellGraphic*>(Source);
    if (!S) {
        TPersistent::Assign(Source);
        return;
    }
    CellType = S->CellType;
    CellVAlign = S->CellVAlign;
    CellHAlign = S->CellHAlign;
    CellIndex = S->CellIndex;
    CellTransparent = S->CellTransparent;
    CellValue = S->CellValue;
    CellAngle = S->CellAngle;
    CellBoolean = S->CellBoolean;
    CellErrFrom = S->CellErrFrom;
    CellErrLen = S->CellErrLen;
    CellText = S->CellText;
    CellCreated = S->CellCreated;
    CellCheckBoxState = S->CellCheckBoxState;
}
