// A cell's graphic record: finding, creating and removing it, and the kind queries.
#include "grid/core/KivGrid.h"

TCellGraphic* TKivStringGrid::GetCellGraphic(int ACol, int ARow) {
    TCellGraphic* G = nullptr;
    if (const TCellProperties* P = PropertiesAt(ACol, ARow)) G = dynamic_cast<TCellGraphic*>(P->GraphicObject);
    const bool Foreign = PropertiesAt(ACol, ARow) && PropertiesAt(ACol, ARow)->GraphicObject && !G;
    if (ACol == 0 && FMouseActions->HotmailRowSelect && !Foreign && ARow >= 0) {
        int Selected = 0;
        for (bool B : FRowSelect) Selected += B ? 1 : 0;
        const int DataRows = RowCount() - FixedRows();
        FCellGraphic->CellType = ctRowCheckBox;
        if (ARow == 0) {
            FCellGraphic->CellAngle = Selected > 0 && Selected < DataRows ? 1 : 0;
            FCellGraphic->CellBoolean = Selected >= DataRows;
        } else {
            const int Real = RealRowIndex(ARow);
            FCellGraphic->CellAngle = 0;
            FCellGraphic->CellBoolean = Real >= 0 && Real < int(FRowSelect.size()) && FRowSelect[size_t(Real)];
        }
        FCellGraphic->CellTransparent = FControlLook->ControlStyle == KivGridLook::csFlat;
        return FCellGraphic.get();
    }
    return G;
}

TCellType TKivStringGrid::GetCellType(int ACol, int ARow) {
    if (ACol < 0 || ARow < 0) return ctEmpty;
    const TCellProperties* P = PropertiesAt(ACol, ARow);
    const bool Foreign = P && P->GraphicObject && !dynamic_cast<TCellGraphic*>(P->GraphicObject);
    if (Foreign) return ctEmpty;
    if (ACol == 0 && FMouseActions->HotmailRowSelect) return ctRowCheckBox;
    const TCellGraphic* G = GraphicObjectOf(P);
    return G ? G->CellType : ctEmpty;
}

bool TKivStringGrid::HasCellType(int ACol, int ARow, TCellTypes Types) {
    if (ACol < 0 || ARow < 0) return false;
    const TGridCoord B = FindBaseCell(ACol, ARow);
    const TCellGraphic* G = GetCellGraphic(B.X, B.Y);
    return G && Types.Contains(G->CellType);
}

TCellGraphic* TKivStringGrid::CreateCellGraphic(int ACol, int ARow) {
    if (TCellProperties* P = PropertiesAt(ACol, ARow))
        if (auto* Old = dynamic_cast<TCellGraphic*>(P->GraphicObject); Old && Old != FCellGraphic.get()) {
            P->GraphicObject = nullptr;
            delete Old;
        }
    auto* G = new TCellGraphic;
    SetGraphicObjects(ACol, ARow, G);
    if (FNumHidden > 0 && DisplColIndex(ACol) != ACol) RepaintCell(DisplColIndex(ACol), ARow);
    return G;
}

bool TKivStringGrid::RemoveCellGraphic(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return false;
    if (TCellProperties* P = PropertiesAt(ACol, ARow); P && P->GraphicObject == G) P->GraphicObject = nullptr;
    if (G != FCellGraphic.get() && G->CellType != ctVirtCheckBox && G->CellType != ctRowCheckBox) delete G;
    if (!IsDestroying()) RepaintCell(ACol, ARow);
    return true;
}

bool TKivStringGrid::RemoveCellGraphicOfType(int ACol, int ARow, TCellType Kind) {
    if (GetCellType(ACol, ARow) != Kind) return false;
    return RemoveCellGraphic(ACol, ARow);
}

bool TKivStringGrid::IsControlCell(int ACol, int ARow) {
    return HasCellType(ACol, ARow,
                       TCellTypes{ctCheckBox, ctDataCheckBox, ctRadio, ctButton, ctVirtCheckBox, ctRowCheckBox,
                                  ctRadioButton, ctTriStateCheckBox});
}

bool TKivStringGrid::IsDataGraphicCell(int ACol, int ARow) {
    return HasCellType(ACol, ARow, TCellTypes{ctDataCheckBox, ctDataImage, ctVirtCheckBox, ctRowCheckBox});
}

TIntList* TKivStringGrid::GetCellImages(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    return G && G->CellType == ctImages ? dynamic_cast<TIntList*>(G->CellBitmap()) : nullptr;
}

int TKivStringGrid::GetCellImageKey(int ACol, int ARow) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return -1;
    switch (G->CellType) {
        case ctBitmap:
            return int(reinterpret_cast<uintptr_t>(G->CellBitmap()));
        case ctIcon:
            return int(reinterpret_cast<uintptr_t>(G->CellIcon()));
        case ctImageList:
            return G->CellIndex;
        default:
            return -1;
    }
}
