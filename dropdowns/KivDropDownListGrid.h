#pragma once
// The list grid of the list dropdowns, on the grid each of them uses (the host library's plain
// string grid for the multi-column dropdown, the grid component for the grid dropdown): the
// columns and look it takes from its dropdown, the measuring of columns and rows from the
// dropdown's items, and the keys, clicks and wheel turns that choose a row.
#include <algorithm>
#include <cmath>
#include "dropdowns/KivColumnListDropDown.h"
#include "host/vcl/Grids.h"
#include "host/win/Windows.h"

namespace KivDropDownList {

template <class BaseGrid>
class TDropDownListGrid : public BaseGrid, public IDropDownListGrid {
public:
    TDropDownColumns* Columns() const { return FColumns.get(); }
    TColor HeaderColor = clWhite, HeaderColorTo = clGray;
    int HeaderHeight = 25;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    TColor LineColor = clGray, FixedLineColor = clBlack;
    int GridLineWidth() const { return FGridLineWidth; }
    // Stores the width and leaves the grid with no lines of its own.
    void SetGridLineWidth(int Value) {
        FGridLineWidth = Value;
        BaseGrid::SetGridLineWidth(0);
        this->Invalidate();
    }
    TCustomImageList* Images = nullptr;
    TNotifyEvent OnSelect;
    TDrawCellEvent OnDrawCell;
    TGetCellPropEvent OnGetCellProp;
    TGetCellTextEvent OnGetCellText;

    bool ConfirmSelection() const { return FConfirmSelection; }
    bool MouseWheelSelection() const { return FMouseWheelSelection; }

    TWinControl* ListControl() override { return this; }
    int GetTotalWidth() override {
        int W = 0;   // the list grid has no border of its own
        for (int I = 0; I < this->ColCount(); ++I) W += this->ColWidths(I);
        if (this->VisibleRowCount() + this->FixedRows() != this->RowCount()) W += GetSystemMetrics(SM_CXVSCROLL);
        return W;
    }
    void ScaleColumns(int Width, const TDropDownColumns* Source) override {
        this->SetScrollBars(ssVertical);
        if (Source->Count() == 0) return;
        int Total = 1;
        for (int I = 0; I < Source->Count(); ++I) Total += Source->Items(I)->Width;
        int Avail = Width;
        if (this->VisibleRowCount() < this->RowCount() - this->FixedRows()) Avail -= GetSystemMetrics(SM_CXVSCROLL);
        const double F = double(Avail) / Total;
        double Err = 0;
        for (int I = 0; I < this->ColCount() && I < Source->Count(); ++I) {
            const double X = Source->Items(I)->Width * F;
            const double R = std::nearbyint(X);   // halves to even
            Err += X - R;
            if (Err > 1.0) {
                this->SetColWidths(I, int(R) + 1);
                Err -= 1.0;
            } else {
                this->SetColWidths(I, int(R));
            }
        }
    }

protected:
    explicit TDropDownListGrid(TComponent* AOwner)
        : BaseGrid(AOwner), FColumns(std::make_unique<TDropDownColumns>(this)), FHeaderFont(std::make_unique<TFont>()) {}

    // One row at a time, the whole row selected, no frame of its own.
    void SetListLook() {
        TGridOptions O = this->Options();
        O.Include(goHorzLine);
        O.Include(goRowSelect);
        O.Exclude(goRangeSelect);
        this->SetOptions(O);
        this->SetBorderStyle(bsNone);
        this->SetTabStop(true);
    }

    // The colours, header and images of the dropdown, and its column widths.
    void TakeLook(TKivColumnListDropDown* D) {
        FColumns->Assign(D->Columns());
        LineColor = D->LineColor;
        FixedLineColor = D->FixedLineColor;
        HeaderColor = D->HeaderColor;
        HeaderColorTo = D->HeaderColorTo;
        HeaderHeight = D->HeaderHeight;
        FHeaderFont->Assign(D->HeaderFont());
        Images = D->Images;
    }

    virtual void DoSelect() {
        if (OnSelect) OnSelect(this);
    }

    void Notification(TComponent* AComponent, TOperation Operation) override {
        BaseGrid::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == Images) Images = nullptr;
    }

    void KeyDown(WORD& Key, TShiftState Shift) override {
        FConfirmSelection = true;
        if ((Key == VK_UP || Key == VK_DOWN) && (Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0)) {
            // Alt+Up and Alt+Down close the popup through the dropdown's own keys.
            if (FKivDropDown && FKivDropDown->HandleAllocated()) SendMessageW(FKivDropDown->Handle(), WM_KEYDOWN, Key, 0);
            return;
        }
        BaseGrid::KeyDown(Key, Shift);
    }

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        FConfirmSelection = true;
        BaseGrid::MouseDown(Button, Shift, X, Y);
    }

    // A wheel turn moves the row without choosing it.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override {
        FMouseWheelSelection = true;
        FConfirmSelection = false;
        const bool R = BaseGrid::DoMouseWheelDown(Shift, MousePos);
        FMouseWheelSelection = false;
        return R;
    }

    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override {
        FMouseWheelSelection = true;
        FConfirmSelection = false;
        const bool R = BaseGrid::DoMouseWheelUp(Shift, MousePos);
        FMouseWheelSelection = false;
        return R;
    }

    void DispatchMessage(TMessage& Message) override {
        if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_TAB) return;
        if (Message.Msg == WM_GETDLGCODE) {
            Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB;
            return;
        }
        BaseGrid::DispatchMessage(Message);
    }

    // An AutoSize column as wide as its widest item text (and image); without a dropdown the
    // grid's own cells are measured.
    void AutoSizeColumn(int ACol) {
        if (ACol < 0 || ACol >= FColumns->Count() || !FColumns->Items(ACol)->AutoSize) return;
        auto* Form = dynamic_cast<TDropDownForm*>(this->Parent());
        if (!Form) return;
        TDropDownColumn* Column = FColumns->Items(ACol);
        TControlCanvas Measure(Form);
        TCanvas* C = &Measure;
        C->Font()->Assign(Column->Font());
        int Widest = 0;
        auto Take = [&](const String& Text, int ImagePart) {
            int TextPart = 0;
            if (!Text.empty()) {
                RECT Box{0, 0, 1000, 500};
                DrawText(C->Handle(), Text.c_str(), int(Text.size()), &Box, DT_CALCRECT | DT_SINGLELINE);
                TextPart = Box.Right - Box.Left + 6;
            }
            Widest = std::max(Widest, ImagePart + TextPart);
        };
        if (FKivDropDown) {
            TDropDownItemCollection* Items = FKivDropDown->Items();
            for (int I = 0; I < Items->Count(); ++I) {
                TDropDownItem* It = Items->Items(I);
                Take(It->Line(ACol), ImageShown(Column, It, ACol) ? Images->Width() + 4 : 0);
            }
        } else {
            for (int R = this->FixedRows(); R < this->RowCount(); ++R) Take(this->Cells(ACol, R), 0);
        }
        Column->Width = Widest;
        this->SetColWidths(ACol, Widest);
    }

    // Rows high enough for the word-wrapped columns of their items (at least 24 pixels).
    void UpdateWordWrapHeights() {
        bool Any = false;
        for (int I = 0; I < FColumns->Count(); ++I) Any = Any || FColumns->Items(I)->Wordwrap;
        auto* Form = dynamic_cast<TDropDownForm*>(this->Parent());
        if (!Any || !Form || !FKivDropDown) return;
        TControlCanvas Measure(Form);
        TCanvas* C = &Measure;
        TDropDownItemCollection* Items = FKivDropDown->Items();
        for (int R = this->FixedRows(); R < this->RowCount(); ++R) {
            const int Item = R - this->FixedRows();
            if (Item >= Items->Count()) break;
            TDropDownItem* It = Items->Items(Item);
            int H = 24;
            for (int Col = 0; Col < FColumns->Count(); ++Col) {
                TDropDownColumn* Column = FColumns->Items(Col);
                if (!Column->Wordwrap) continue;
                int H1 = ImageShown(Column, It, Col) ? Images->Height() + 6 : 0;
                const String Text = It->Line(Col);
                if (!Text.empty()) {
                    C->Font()->Assign(Column->Font());
                    RECT Box{0, 0, this->ColWidths(Col), 500};
                    DrawText(C->Handle(), Text.c_str(), int(Text.size()), &Box, DT_CALCRECT | DT_WORDBREAK);
                    H1 = std::max(H1, int(Box.Bottom - Box.Top) + 6);
                }
                H = std::max(H, H1);
            }
            this->SetRowHeights(R, H);
        }
    }

    TKivColumnListDropDown* FKivDropDown = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TFont> FHeaderFont;
    int FGridLineWidth = 1;
    bool FMouseWheelSelection = false;
    bool FConfirmSelection = false;

private:
    bool ImageShown(const TDropDownColumn* Column, const TDropDownItem* It, int ACol) const {
        return Column->ColumnType == ctImage && It->HasLine(ACol) && It->ImageIndex >= 0 && Images;
    }
};

}  // namespace KivDropDownList
