#pragma once
// The grid's print settings as the cell model and the workbook exchange read them.
#include "host/rtl/Classes.h"

enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

class TPrintSettings : public TPersistent {
public:
    TPrinterOrientation Orientation = poPortrait;
    bool RepeatFixedRows = false;
    bool RepeatFixedCols = false;
    void Assign(TPersistent* Source) override {
        auto* S = dynamic_cast<TPrintSettings*>(Source);
        if (!S) return TPersistent::Assign(Source);
        Orientation = S->Orientation;
        RepeatFixedRows = S->RepeatFixedRows;
        RepeatFixedCols = S->RepeatFixedCols;
    }
};
