// The multi-column dropdown's list grid (filled from the dropdown's columns and items at each
// opening, every cell drawn by the grid itself) and the dropdown's colour styles.
#include <algorithm>
#include "dropdowns/KivDropDownUtil.h"
#include "dropdowns/KivMultiColumnDropDown.h"
#include "host/win/Windows.h"

using namespace KivMultiColumnDropDown;

TKivColGrid::TKivColGrid(TComponent* AOwner)
    : TStringGrid(AOwner),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FHeaderFont(std::make_unique<TFont>()) {
    SetFixedRows(1);
    SetFixedCols(0);
    TGridOptions O = Options();
    O.Include(goHorzLine);
    O.Include(goRowSelect);
    O.Exclude(goRangeSelect);
    O.Exclude(goDrawFocusSelected);
    SetOptions(O);
    SetDefaultDrawing(false);
    SetBorderStyle(bsNone);
    // The grid draws 1-pixel lines of its own; the host grid draws none.
    SetGridLineWidth(0);
    FGridLineWidth = 1;
    SetTabStop(true);
}

TKivColGrid::~TKivColGrid() = default;

void TKivColGrid::SetGridLineWidth(int Value) {
    FGridLineWidth = Value;
    TCustomGrid::SetGridLineWidth(0);
    Invalidate();
}

void TKivColGrid::Notification(TComponent* AComponent, TOperation Operation) {
    TStringGrid::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Images) Images = nullptr;
}

void TKivColGrid::DoSelect() {
    if (OnSelect) OnSelect(this);
}

void TKivColGrid::FillFromDropDown(TKivMultiColumnDropDown* D) {
    if (!D) return;
    FKivDropDown = D;
    FColumns->Assign(D->Columns());
    SetColCount(std::max(1, FColumns->Count()));
    SetRowCount(D->Items()->Count() + 1);
    if (RowCount() > 1) {
        SetFixedRows(1);
        SetRow(1);
        SetRowCount(D->Items()->Count() + 1);
    }
    for (int I = 0; I < D->Columns()->Count(); ++I) SetColWidths(I, D->Columns()->Items(I)->Width);
    LineColor = D->LineColor;
    FixedLineColor = D->FixedLineColor;
    HeaderColor = D->HeaderColor;
    HeaderColorTo = D->HeaderColorTo;
    HeaderHeight = D->HeaderHeight;
    FHeaderFont->Assign(D->HeaderFont());
    Images = D->Images;
    if (D->DropDownRowHeight > 0) SetDefaultRowHeight(D->DropDownRowHeight);
    SetRowHeights(0, D->HeaderHeight);
    TGridOptions O = Options();
    if (D->ColumnSizing) O.Include(goColSizing);
    else O.Exclude(goColSizing);
    SetOptions(O);
    for (int I = 0; I < FColumns->Count(); ++I) AutoSizeColumn(I);
    UpdateWordWrapHeights();
}

void TKivColGrid::AutoSizeColumn(int ACol) {
    if (ACol < 0 || ACol >= FColumns->Count() || !FColumns->Items(ACol)->AutoSize) return;
    auto* Form = dynamic_cast<TDropDownForm*>(Parent());
    if (!Form) return;
    TDropDownColumn* Column = FColumns->Items(ACol);
    TControlCanvas Measure(Form);
    TCanvas* C = &Measure;
    C->Font()->Assign(Column->Font());
    int Widest = 0;
    for (int R = FixedRows(); R < RowCount(); ++R) {
        String Text;
        int ImagePart = 0;
        if (FKivDropDown) {
            const int Item = R - 1;
            if (Item < 0 || Item >= FKivDropDown->Items()->Count()) continue;
            TDropDownItem* It = FKivDropDown->Items()->Items(Item);
            if (Column->ColumnType == ctImage && It->HasLine(ACol) && It->ImageIndex >= 0 && Images)
                ImagePart = Images->Width() + 4;
            Text = It->Line(ACol);
        } else {
            Text = Cells(ACol, R);
        }
        int TextPart = 0;
        if (!Text.empty()) {
            RECT Box{0, 0, 1000, 500};
            DrawText(C->Handle(), Text.c_str(), int(Text.size()), &Box, DT_CALCRECT | DT_SINGLELINE);
            TextPart = Box.Right - Box.Left + 6;
        }
        Widest = std::max(Widest, ImagePart + TextPart);
    }
    Column->Width = Widest;
    SetColWidths(ACol, Widest);
}

void TKivColGrid::UpdateWordWrapHeights() {
    bool Any = false;
    for (int I = 0; I < FColumns->Count(); ++I) Any = Any || FColumns->Items(I)->Wordwrap;
    auto* Form = dynamic_cast<TDropDownForm*>(Parent());
    if (!Any || !Form || !FKivDropDown) return;
    TControlCanvas Measure(Form);
    TCanvas* C = &Measure;
    for (int R = FixedRows(); R < RowCount(); ++R) {
        const int Item = R - 1;
        if (Item < 0 || Item >= FKivDropDown->Items()->Count()) continue;
        TDropDownItem* It = FKivDropDown->Items()->Items(Item);
        int H = 24;
        for (int Col = 0; Col < FColumns->Count(); ++Col) {
            TDropDownColumn* Column = FColumns->Items(Col);
            if (!Column->Wordwrap) continue;
            int H1 = 0;
            if (Column->ColumnType == ctImage && It->HasLine(Col) && It->ImageIndex >= 0 && Images)
                H1 = Images->Height() + 6;
            const String Text = It->Line(Col);
            if (!Text.empty()) {
                C->Font()->Assign(Column->Font());
                RECT Box{0, 0, ColWidths(Col), 500};
                DrawText(C->Handle(), Text.c_str(), int(Text.size()), &Box, DT_CALCRECT | DT_WORDBREAK);
                H1 = std::max(H1, int(Box.Bottom - Box.Top) + 6);
            }
            H = std::max(H, H1);
        }
        SetRowHeights(R, H);
    }
}

int TKivColGrid::GetTotalWidth() {
    int W = 0;
    for (int I = 0; I < ColCount(); ++I) W += ColWidths(I);
    if (VisibleRowCount() + FixedRows() != RowCount()) W += GetSystemMetrics(SM_CXVSCROLL);
    return W;
}

TRect TKivColGrid::CellRectFull(int ACol, int ARow) const {
    TRect R = CellRect(ACol, ARow);
    R.Right = R.Left + ColWidths(ACol);
    R.Bottom = R.Top + RowHeights(ARow);
    return R;
}

void TKivColGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    TCanvas* C = Canvas();
    TKivMultiColumnDropDown* D = FKivDropDown;
    if (D && D->OnDropDownDrawItem) {
        D->OnDropDownDrawItem(D, ACol, ARow, C, ARect);
        return;
    }
    TRect R = CellRectFull(ACol, ARow);
    int Kind = 3;
    if (ACol == FixedCols()) Kind = 1;
    if (ACol == ColCount() - 1) Kind = Kind == 1 ? 0 : 2;
    String Text = ARow >= 0 ? Cells(ACol, ARow) : String();
    int ImageIndex = -1;
    TColor CellColor = Color();
    TAlignment Align = taLeftJustify;
    bool Wrap = false, Ellipsis = false;
    if (ACol >= FixedCols() && ACol < FColumns->Count()) {
        TDropDownColumn* Column = FColumns->Items(ACol);
        CellColor = Column->Color;
        Align = Column->Alignment;
        Wrap = Column->Wordwrap;
        Ellipsis = Column->Ellipsis;
        C->Font()->Assign(Column->Font());
        if (D && ARow > 0 && ARow - 1 < D->Items()->Count()) {
            TDropDownItem* It = D->Items()->Items(ARow - 1);
            if (Column->ColumnType == ctImage) ImageIndex = It->ImageIndex;
            if (It->HasLine(ACol)) Text = It->Line(ACol);
        }
    } else {
        C->Font()->Assign(FHeaderFont.get());
    }
    if (D && D->OnDropDownGetItemText) D->OnDropDownGetItemText(D, ACol, ARow, Text);
    const bool Fixed = AState.Contains(gdFixed);
    if (Fixed) {
        Text = (D && ACol < FColumns->Count()) ? FColumns->Items(ACol)->Header : String();
        ImageIndex = -1;
        if (HeaderColor == clNone || HeaderColorTo == clNone) {
            C->Brush()->SetColor(HeaderColor == clNone ? Color() : HeaderColor);
            C->FillRect(R);
        } else {
            DrawGradient(C, HeaderColor, HeaderColorTo, 80, R, false);
        }
    } else if (AState.Contains(gdSelected)) {
        if (D) {
            D->DrawSelectionBackground(C, R, CellColor, Kind);
        } else {
            C->Brush()->SetColor(clActiveCaption);
            C->FillRect(R);
        }
    } else {
        C->Brush()->SetColor(CellColor);
        C->Pen()->SetColor(CellColor);
        C->Pen()->SetWidth(1);
        C->Rectangle(R);
    }
    // Lines: the bottom and right edges of the cell.
    int O;
    if (Fixed) {
        C->Pen()->SetColor(FixedLineColor);
        C->Pen()->SetWidth(1);
        O = 1;
    } else {
        if (FGridLineWidth > 0) C->Pen()->SetColor(LineColor);
        C->Pen()->SetWidth(std::max(1, FGridLineWidth));
        O = (FGridLineWidth + 1) / 2;
    }
    const bool Bottom = Fixed ? Options().Contains(goFixedHorzLine) : Options().Contains(goHorzLine);
    const bool Right = Fixed ? Options().Contains(goFixedVertLine) : Options().Contains(goVertLine);
    if ((Fixed || FGridLineWidth > 0) && Bottom) {
        C->MoveTo(R.Left - O + 1, R.Bottom - O);
        C->LineTo(R.Right - O + 1, R.Bottom - O);
    }
    if ((Fixed || FGridLineWidth > 0) && Right) {
        C->MoveTo(R.Right - O, R.Bottom - O);
        C->LineTo(R.Right - O, R.Top - O);
    }
    R = TRect(R.Left + FGridLineWidth, R.Top + FGridLineWidth, R.Right - FGridLineWidth, R.Bottom - FGridLineWidth);
    int TextLeft = R.Left + 2;
    if (D && D->Images && ImageIndex >= 0) {
        TCustomImageList* L = D->Images;
        const int Y = L->Height() < R.Height() ? R.Top + (R.Height() - L->Height()) / 2 : R.Top;
        L->Draw(C, R.Left + 2, Y, ImageIndex, true);
        TextLeft = R.Left + L->Width() + 4;
    }
    if (Text.empty()) return;
    C->Brush()->SetStyle(bsClear);
    if (AState.Contains(gdSelected) && !Fixed) C->Font()->SetColor(D ? D->SelectionTextColor : clHighlightText);
    if (Fixed) C->Font()->Assign(FHeaderFont.get());
    UINT Flags = DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER;
    Flags |= Wrap ? (DT_WORDBREAK | DT_EDITCONTROL) : DT_SINGLELINE;
    if (Align == taRightJustify) Flags |= DT_RIGHT;
    else if (Align == taCenter) Flags |= DT_CENTER;
    if (Ellipsis) Flags |= DT_END_ELLIPSIS;
    RECT TR{TextLeft, R.Top, R.Right, R.Bottom};
    DrawText(C->Handle(), Text.c_str(), int(Text.size()), &TR, Flags);
    C->Brush()->SetStyle(bsSolid);
}

void TKivColGrid::KeyDown(WORD& Key, TShiftState Shift) {
    FConfirmSelection = true;
    if ((Key == VK_UP || Key == VK_DOWN) && (Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0)) {
        // Alt+Up and Alt+Down close the popup through the dropdown's own keys.
        if (FKivDropDown && FKivDropDown->HandleAllocated()) SendMessageW(FKivDropDown->Handle(), WM_KEYDOWN, Key, 0);
        return;
    }
    TStringGrid::KeyDown(Key, Shift);
    if (Key == VK_RETURN) DoSelect();
}

void TKivColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FConfirmSelection = true;
    TStringGrid::MouseDown(Button, Shift, X, Y);
}

void TKivColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TStringGrid::MouseUp(Button, Shift, X, Y);
    const TGridCoord Cell = MouseCoord(X, Y);
    if (Cell.Y >= FixedRows() && Cell.Y < RowCount()) DoSelect();
}

bool TKivColGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool R = TStringGrid::DoMouseWheelDown(Shift, MousePos);
    FMouseWheelSelection = false;
    return R;
}

bool TKivColGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool R = TStringGrid::DoMouseWheelUp(Shift, MousePos);
    FMouseWheelSelection = false;
    return R;
}

void TKivColGrid::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_TAB) return;
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB;
        return;
    }
    TStringGrid::DispatchMessage(Message);
}

// ---- colour styles

void TKivMultiColumnDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
    switch (Value) {
        case scOffice2007:
            LineColor = TColor(0xF1EDEB);
            FixedLineColor = TColor(0xD1BBA4);
            break;
        case scWindowsVista: case scWindows7:
            LineColor = TColor(0xECECF0);
            FixedLineColor = TColor(0xD4D2D1);
            break;
        case scCustom: break;
    }
    TKivCustomDropDown::SetSelectionColorStyle(Value);
}

namespace {
constexpr TColor Keep = 0x7FFFFFFE;
struct TListStyle {
    TColor Header, HeaderTo, HeaderFont;
    TSelectionColorStyle Selection;
    TColor Sel, SelTo;   // Keep: the selection style's own
    TColor SelText, Line, FixedLine;
};
// By TQarnStyle; tsCustom changes nothing.
const TListStyle ListStyles[16] = {
    {0xD68759, 0x933803, clWhite, scOffice2007, Keep, Keep, clBlack, 0x962D00, 0x962D00},
    {0xBDA4A5, 0x957475, Keep, scOffice2007, Keep, Keep, clBlack, 0x947C7C, 0x947C7C},
    {0x82C0AF, 0x447A63, Keep, scOffice2007, Keep, Keep, clBlack, 0x588060, 0x588060},
    {0x808080, 0x808080, Keep, scOffice2007, Keep, Keep, clBlack, 0x808080, 0x808080},
    {0xFFEFE3, 0xFFD2AF, 0x723708, scOffice2007, Keep, Keep, clBlack, 0xFFD2AF, 0xFFD2AF},
    {0xF2F1F0, 0xC9C2BD, 0x433C37, scOffice2007, Keep, Keep, clBlack, 0x5C534C, 0x5C534C},
    {clBtnFace, clBtnFace, clBlack, scCustom, clHighlight, clHighlight, clHighlightText, 0xC0C0C0, clBlack},
    {0xEBEEEF, 0x7E9898, clWhite, scOffice2007, Keep, Keep, clBlack, 0x962D00, 0x962D00},
    {Keep, Keep, Keep, scCustom, Keep, Keep, Keep, Keep, Keep},
    {0xF8F7F6, 0xE8E0DB, 0x8B4215, scOffice2007, Keep, Keep, clBlack, 0x74706F, 0x74706F},
    {0xFFFDF9, 0xFFFAF0, clBlack, scWindowsVista, Keep, Keep, clBlack, 0xFCF2DA, 0xFCF2DA},
    {0xFDFBFA, 0xFDF3EB, clBlack, scWindows7, Keep, Keep, clBlack, 0xFBD6B8, 0xFBD6B8},
    {clBtnFace, clBtnFace, clBlack, scCustom, clHighlight, clHighlight, clHighlightText, 0x808080, 0x808080},
    {0xEDDBCD, clNone, 0x5B391E, scCustom, 0x6CD0FF, 0x6CD0FF, clBlack, 0xEEDDCF, 0xEEDDCF},
    {0xEDE9E5, clNone, 0x5B391E, scCustom, 0x6CD0FF, 0x6CD0FF, clBlack, 0xEEDDCF, 0xEEDDCF},
    {0x828282, clNone, 0xD7D7D6, scCustom, 0x6CD0FF, 0x6CD0FF, clBlack, 0xEEDDCF, 0xEEDDCF},
};
}  // namespace

// The header, selection and line colours of a component style (shared with the grid dropdown).
void ApplyListStyle(TQarnStyle AStyle, TColor& HeaderColor, TColor& HeaderColorTo, TFont* HeaderFont,
                    TKivCustomDropDown* D, const std::function<void(TSelectionColorStyle)>& SetSelectionStyle,
                    TColor& SelectionTextColor, TColor& LineColor, TColor& FixedLineColor) {
    if (AStyle == tsCustom || AStyle > tsOffice2010Black) return;
    const TListStyle& S = ListStyles[AStyle];
    HeaderColor = S.Header;
    HeaderColorTo = S.HeaderTo;
    if (S.HeaderFont != Keep) HeaderFont->SetColor(S.HeaderFont);
    SetSelectionStyle(S.Selection);
    if (S.Sel != Keep) {
        D->SelectionColor = S.Sel;
        D->SelectionColorTo = S.SelTo;
    }
    SelectionTextColor = S.SelText;
    LineColor = S.Line;
    FixedLineColor = S.FixedLine;
}

void TKivMultiColumnDropDown::SetComponentStyle(TQarnStyle AStyle) {
    TKivCustomDropDown::SetComponentStyle(AStyle);
    if (!FHeaderFont) return;   // the base's call, before this class is made
    ApplyListStyle(AStyle, HeaderColor, HeaderColorTo, FHeaderFont.get(), this,
                   [this](TSelectionColorStyle S) { SetSelectionColorStyle(S); }, SelectionTextColor, LineColor,
                   FixedLineColor);
}
