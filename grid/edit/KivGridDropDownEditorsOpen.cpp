// The dropdown editors over a cell: made on first use with the grid's style and colour tones,
// opened with the cell's value, and their value written back (text, colour or image index).
#include "grid/core/KivGrid.h"
#include "grid/edit/KivGridDropDownEditors.h"
#include "grid/edit/KivGridEditorKeys.h"
#include "grid/edit/KivGridEditorKinds.h"

namespace {
template <class T>
T* MakeDropDown(TKivStringGrid* G, T*& Field) {
    if (!Field) {
        Field = new T(G);
        Field->SetVisible(false);
        Field->SetParent(G);
        Field->SetComponentStyle(G->ComponentStyle());
        TColorTones Tones = G->ColorTones();
        Field->SetColorTones(Tones);
    }
    return Field;
}
}  // namespace

TGridTrackbarDropDown* TKivStringGrid::TrackbarDropDown() {
    if (!FEditTrackBar) MakeDropDown(this, FEditTrackBar)->SetEditorEnabled(true);
    return FEditTrackBar;
}

TGridMemoDropDown* TKivStringGrid::MemoDropDown() {
    if (!FEditMemo) {
        MakeDropDown(this, FEditMemo);
        // The memo's lines go into the current cell as they change.
        FEditMemo->OnMemoChange = [this](TObject*) {
            // What the user edits is the popup's memo; the stored lines follow it on close.
            if (EditMode && EditControl == edMemoDropDown && FEditMemo->Memo())
                SetCurrentCellText(FEditMemo->Memo()->Text());
        };
    }
    return FEditMemo;
}

TGridCalculatorDropDown* TKivStringGrid::CalculatorDropDown() {
    if (!FEditCalculator) MakeDropDown(this, FEditCalculator)->SetEditorEnabled(true);
    return FEditCalculator;
}

TGridTimepickerDropDown* TKivStringGrid::TimePickerDropDown() { return MakeDropDown(this, FEditTimePicker); }
TGridDetailPickerDropDown* TKivStringGrid::DetailPickerDropDown() { return MakeDropDown(this, FEditDetailPicker); }
TGridGridDropDown* TKivStringGrid::GridDropDown() { return MakeDropDown(this, FEditGridPicker); }
TGridKivGridDropDown* TKivStringGrid::KivGridDropDown() { return MakeDropDown(this, FEditKivGridPicker); }

TGridColorDropDown* TKivStringGrid::ColorPickerDropDown() {
    if (!FEditColorPicker) {
        MakeDropDown(this, FEditColorPicker)->AddDefaultColors();
        FEditColorPicker->OnSelect = [this](TObject*) {
            if (OnColorSelect) OnColorSelect(this, Col(), Row(), FEditColorPicker->SelectedColor());
        };
    }
    return FEditColorPicker;
}

TGridImageDropDown* TKivStringGrid::ImagePickerDropDown() {
    if (!FEditImagePicker) {
        MakeDropDown(this, FEditImagePicker);
        FEditImagePicker->OnSelect = [this](TObject*) {
            if (OnImageSelect) OnImageSelect(this, Col(), Row(), FEditImagePicker->ImageIndex());
        };
    }
    return FEditImagePicker;
}

TKivCustomDropDown* TKivStringGrid::DropDownEditor(TEditorType Kind) {
    switch (Kind) {
    case edTrackbarDropDown: return TrackbarDropDown();
    case edMemoDropDown: return MemoDropDown();
    case edCalculatorDropDown: return CalculatorDropDown();
    case edTimePickerDropDown: return TimePickerDropDown();
    case edDetailDropDown: return DetailPickerDropDown();
    case edGridDropDown: return GridDropDown();
    case edColorPickerDropDown: return ColorPickerDropDown();
    case edImagePickerDropDown: return ImagePickerDropDown();
    case edKivGridDropDown: return KivGridDropDown();
    default: return nullptr;
    }
}

namespace KivGridEdit {
namespace {
// The text shown in the edit, written as the masked edit writes it.
void ShowText(TKivCustomDropDown* D, const String& Text) { D->TControl::SetText(Text); }

// The value of the cell put into the dropdown of Kind (steps between placing and colouring).
void FillValue(TKivStringGrid& G, TEditorType Kind, TKivCustomDropDown* D, const TOpenContext& C) {
    switch (Kind) {
    case edTrackbarDropDown: G.TrackbarDropDown()->SetPosition(ReadLeadingInt(C.Text)); break;
    case edMemoDropDown:
        // The memo's lines are the value; the edit shows the cell's text as it is.
        G.MemoDropDown()->MemoText()->SetText(C.Text);
        ShowText(D, C.Text);
        break;
    case edCalculatorDropDown: case edDetailDropDown: ShowText(D, C.Text); break;
    case edTimePickerDropDown:
        ShowText(D, C.Text);
        D->SetEditorEnabled(true);
        break;
    case edGridDropDown: {
        TGridGridDropDown* M = G.GridDropDown();
        M->BeginUpdate();
        M->EndUpdate();
        M->SetItemIndex(C.Text.empty() ? 0 : M->GetItemIndex(C.Text));
        ShowText(D, C.Text);
        break;
    }
    case edKivGridDropDown: {
        TGridKivGridDropDown* K = G.KivGridDropDown();
        K->BeginUpdate();
        K->EndUpdate();
        if (K->UseItems) {
            String Found;
            int Index = -1;
            if (C.Text.empty()) Index = 0;
            else if (!K->FindLookupMatch(C.Text, Found, Index)) Index = -1;
            K->SetItemIndex(Index);
        }
        ShowText(D, C.Text);
        break;
    }
    case edColorPickerDropDown: {
        const TColor Colour = G.GetCellType(C.RC, C.ARow) == ctShape ? G.GetShapeColor(C.RC, C.ARow)
                                                                      : G.Colors(C.RC, C.ARow);
        G.ColorPickerDropDown()->SetSelectedColor(Colour);
        break;
    }
    case edImagePickerDropDown: {
        TGridImageDropDown* P = G.ImagePickerDropDown();
        const TCellType T = G.GetCellType(C.RC, C.ARow);
        if (T == ctImageList || T == ctDataImage) {
            P->Images = G.GridImages();
            if (P->Items()->Count() == 0) P->AddImagesFromImageList();
            int Index = -1;
            if (T == ctImageList) {
                G.GetImageIdx(C.RC, C.ARow, Index);
            } else {
                const String S = G.Cells(C.RC, C.ARow);
                int V = 0;
                if (!TryStrToInt(S, V)) throw EKivGridError(u"Cell does not contain integer value");
                Index = V;
            }
            P->SetImageIndex(Index);
            // The caption of the item at that position (none beyond the list).
            const int I = P->ImageIndex();
            ShowText(D, I == -1 || I >= P->Items()->Count() ? String() : P->Items()->Items(I)->Caption());
        }
        break;
    }
    default: break;
    }
}
}  // namespace

void OpenDropDown(TKivStringGrid& G, const TOpenContext& C) {
    const TEditorType Kind = G.EditControl;
    TKivCustomDropDown* D = G.DropDownEditor(Kind);
    if (!D) return;
    G.EditMode = true;
    D->DropDownFooter()->Assign(G.ControlLook()->DropDownFooter());
    D->DropDownHeader()->Assign(G.ControlLook()->DropDownHeader());
    D->SetComponentStyle(G.ComponentStyle());
    TKivStringGrid* Grid = &G;
    D->OnDropDownHeaderButtonClick = [Grid](TObject*, int Button) {
        if (Grid->OnDropDownHeaderButtonClick) Grid->OnDropDownHeaderButtonClick(Grid, Grid->Col(), Grid->Row(), Button);
    };
    D->OnDropDownFooterButtonClick = [Grid](TObject*, int Button) {
        if (Grid->OnDropDownFooterButtonClick) Grid->OnDropDownFooterButtonClick(Grid, Grid->Col(), Grid->Row(), Button);
    };
    const bool ColourBeforeProp = Kind == edGridDropDown || Kind == edKivGridDropDown;
    if (ColourBeforeProp) {
        D->SetColor(C.Clr);
        D->SetEditorEnabled(true);
    }
    if (Kind == edKivGridDropDown) {
        if (TKivStringGrid* Hosted = G.KivGridDropDown()->Grid()) Hosted->SetFixedRowAlways(true);
    }
    if (Kind == edDetailDropDown) D->SetEditorEnabled(true);
    G.GetEditorProp(C.RC, C.ARow, G.EditLink);
    D->SetBounds(C.R.Left, C.R.Top, 0, 0);
    D->SetEnabled(true);
    D->SetBorderStyle(bsNone);
    D->SetBounds(C.R.Left, C.R.Top, C.W, C.H);
    FillValue(G, Kind, D, C);
    if (!ColourBeforeProp && Kind != edColorPickerDropDown && Kind != edImagePickerDropDown) D->SetColor(C.Clr);
    D->SetVisible(true);
    D->SetFocus();
    if (Kind == edDetailDropDown) {
        TGridDetailPickerDropDown* P = G.DetailPickerDropDown();
        const int I = P->Items()->IndexOf(P->Text());
        if (I >= 0) P->SetItemIndex(I);
    }
    const bool Started = G.StartEditChar() != 0;
    if (Kind == edMemoDropDown && G.MouseActions()->DirectComboDrop) {
        // The popup's memo has the focus once open: the typed start character goes there and
        // replaces its text (in the edit below it would be lost when the popup closes).
        D->ShowDropDown();
        TMemo* M = G.MemoDropDown()->Memo();
        if (Started && M && M->HandleAllocated() && G.MemoDropDown()->DroppedDown()) {
            M->SelectAll();
            PostMessageW(M->Handle(), WM_CHAR, WPARAM(G.StartEditChar()), 0);
        } else {
            G.PostStartEditChar(D);
        }
    } else {
        G.PostStartEditChar(D);
        if (G.MouseActions()->DirectComboDrop) D->ShowDropDown();
    }
    if (Kind == edMemoDropDown) {
        // The caret at the start; a typed start character replaces the whole text instead,
        // as in every other editor (put before the old text it would join the two).
        D->SetSelStart(0);
        D->SetSelLength(Started ? int(D->Text().size()) : 0);
    }
    G.EditCtrl = D;
}

void StoreDropDown(TKivStringGrid& G, int RC, int ARow) {
    const TEditorType Kind = G.EditControl;
    TKivCustomDropDown* D = G.DropDownEditor(Kind);
    if (!D) return;
    if (G.EditMode && G.FStoringCancelled) G.EditMode = false;
    if (G.EditMode) {
        G.EditMode = false;
        switch (Kind) {
        case edMemoDropDown: {
            // The memo's lines joined with CR LF.
            G.WriteEditText(RC, ARow, G.MemoDropDown()->LinesText());
            break;
        }
        case edColorPickerDropDown: {
            TGridColorDropDown* P = G.ColorPickerDropDown();
            TColor Colour = P->SelectedColor();
            String Value = P->SelectedColorText();
            if (G.OnColorSelected) G.OnColorSelected(&G, RC, ARow, Colour, Value);
            G.WriteEditText(RC, ARow, Value);
            if (G.GetCellType(RC, ARow) == ctShape) G.SetShapeColor(RC, ARow, Colour);
            else G.SetColors(RC, ARow, Colour);
            break;
        }
        case edImagePickerDropDown: {
            int I = G.ImagePickerDropDown()->ImageIndex();
            if (G.OnImageSelected) G.OnImageSelected(&G, RC, ARow, I);
            const TCellType T = G.GetCellType(RC, ARow);
            if (T == ctImageList) G.SetImageIdx(RC, ARow, I);
            else if (T == ctDataImage) G.WriteEditText(RC, ARow, IntToStr(I));
            break;
        }
        default:
            // The text without prefix and suffix.
            G.WriteEditText(RC, ARow, D->Text());
            break;
        }
    }
    D->SetVisible(false);
    D->SetEnabled(false);
}
}  // namespace KivGridEdit
