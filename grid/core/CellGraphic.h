#pragma once
// The one decoration a cell can carry (check box, picture, node glyph, progress bar ...): a
// record whose kind says which of its fields mean something.
#include "grid/core/GridTypes.h"
#include "host/rtl/Variants.h"

class TIntList;
class TFilePicture;

class TCellGraphic : public TPersistent {
public:
    TCellGraphic() = default;
    ~TCellGraphic() override;

    // Published fields, in the order the binary grid stream writes them.
    TCellType CellType = ctNone;
    TCellVAlign CellVAlign = vaTop;
    TCellHAlign CellHAlign = haLeft;
    int32_t CellIndex = 0;
    bool CellTransparent = false;
    bool CellCreated = false;
    bool CellBoolean = false;
    TCheckBoxState CellCheckBoxState = cbUnchecked;
    int32_t CellAngle = 0;
    double CellValue = 0;
    int32_t CellErrFrom = 0;
    int32_t CellErrLen = 0;
    String CellText;
    // Public only.
    Variant CellVar;

    // The two object slots hold an object or, for the colour kinds, a plain colour number.
    TObject* CellBitmap() const { return FBitmapIsObject ? reinterpret_cast<TObject*>(FCellBitmap) : nullptr; }
    TObject* CellIcon() const { return FIconIsObject ? reinterpret_cast<TObject*>(FCellIcon) : nullptr; }
    void SetCellBitmap(TObject* Value);
    void SetCellIcon(TObject* Value);
    TColor CellBitmapColor() const { return FBitmapIsObject ? 0 : TColor(FCellBitmap); }
    TColor CellIconColor() const { return FIconIsObject ? 0 : TColor(FCellIcon); }
    void SetCellBitmapColor(TColor Value);
    void SetCellIconColor(TColor Value);

    void SetBitmap(TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
    void SetIcon(TIcon* AIcon, TCellHAlign hal, TCellVAlign val);
    void SetPicture(TPicture* APicture, bool Transparent, TStretchMode StretchMode, int Padding, TCellHAlign hal,
                    TCellVAlign val);
    void SetFilePicture(TFilePicture* APicture, bool Transparent, TStretchMode StretchMode, int Padding,
                        TCellHAlign hal, TCellVAlign val);
    void SetImageIdx(int Idx, TCellHAlign hal, TCellVAlign val);
    void SetDataImage(int Idx, TCellHAlign hal, TCellVAlign val);
    void SetMultiImage(int Col, int Row, int Dir, TCellHAlign hal, TCellVAlign val,
                       std::function<void(TObject*, int, int)> Notifier);
    void SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val);
    void SetCheckBox(TCheckBoxState Value, bool Flat, TCellHAlign hal, TCellVAlign val);
    void SetRadioButton(bool Value, bool Flat, TCellHAlign hal, TCellVAlign val);
    void SetButton(int bw, int bh, const String& Caption, TCellHAlign hal, TCellVAlign val);
    void SetBitButton(int bw, int bh, const String& Caption, TBitmap* Glyph, TCellHAlign hal, TCellVAlign val);
    void SetInterfacedCell(TObject* AObject);
    // Text drawn at an angle, brought into 0..360.
    void SetAngle(int16_t AAngle);
    // The size a picture kind is drawn at in cw x rh (the padding taken off both); other kinds
    // leave Result as it was.
    void GetPictureSize(int cw, int rh, bool HasText, TPoint& Result) const;

    // Copies the published fields, neither the object slots nor CellVar.
    void Assign(TPersistent* Source) override;

private:
    // Frees what the record owns in its slots (by its kind) and empties them.
    void FreeOwned();
    uintptr_t FCellBitmap = 0;
    uintptr_t FCellIcon = 0;
    bool FBitmapIsObject = false;
    bool FIconIsObject = false;
};
