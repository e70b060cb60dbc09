// The grid's small virtual hooks called by editing, exchange and filtering, the balloon text of
// a cell, and the quick-configuration box drawn inside a form designer.
#include "drawing/KsgHTMLE.h"
#include "grid/core/KivGrid.h"
#include "grid/render/GridBitmaps.h"
#include "host/vcl/Menus.h"

void TKivStringGrid::FixedEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values) {
    if (OnFixedEdit) OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

void TKivStringGrid::InsertRowAt(int ARow) {
    if (!HasNodes()) InsertRows(ARow, 1);
    else if (GetParentRow(ARow) < 0) InsertNormalRow(ARow);
    else InsertChildRow(GetParentRow(ARow), ARow);
}

void TKivStringGrid::AutoDeleteRow(int ARow) {
    if (HasNodes()) {
        if (GetParentRow(ARow) < 0) RemoveNormalRow(ARow);
        else RemoveChildRow(ARow);
    } else if (RowCount() - FixedRows() - FFixedFooters <= 1 && !FFixedRowAlways) {
        ClearRows(ARow, 1);   // the only data row left is cleared, not deleted
    } else {
        RemoveRows(ARow, 1);
    }
    if (OnAutoDeleteRow) OnAutoDeleteRow(this, ARow);
}

void TKivStringGrid::FilterDone() {
    if (OnFilterDone) OnFilterDone(this);
}

String TKivStringGrid::GetCellValue(int ACol, int ARow) { return GetCellEx(ACol, ARow); }

void TKivStringGrid::LoadCell(int ACol, int ARow, String Value) {
    if (OnLoadCell) OnLoadCell(this, ACol, ARow, Value);
    SetCells(ACol, ARow, Value);
}

String TKivStringGrid::SaveCell(int ACol, int ARow) {
    String Value = SaveVirtCells ? GetFormattedCell(ACol, ARow) : Cells(ACol, ARow);
    if (Value.empty()) {
        if (TCellGraphic* G = GetCellGraphic(ACol, ARow)) {
            if (G->CellType == ctCheckBox)
                Value = G->CellBoolean ? GetCheckTrue(ACol, ARow) : GetCheckFalse(ACol, ARow);
            else if (G->CellType == ctTriStateCheckBox)
                Value = G->CellCheckBoxState == cbChecked ? GetCheckTrue(ACol, ARow) : GetCheckFalse(ACol, ARow);
        }
    }
    if (!SaveWithHTML && CellTextKind(Value, true) == 1) Value = StripMarkup(Value);
    if (OnSaveCell) OnSaveCell(this, ACol, ARow, Value);
    return Value;
}

void TKivStringGrid::BalloonTextFor(int ACol, int ARow, String& Title, String& Text, TBalloonIcon& Icon) {
    Text.clear();
    Title = u" ";
    Icon = biInfo;
    if (!Balloon()->Enable) return;
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
    const TGridCoord B = FindBaseCell(ACol, ARow);
    const int RCol = RealColIndex(B.X);
    String S = Cells(RCol, B.Y);
    if (CellTextKind(S, true) == 1) S = StripMarkup(S);
    else if (IsWideCell(RCol, B.Y)) S = AllWideCells(RCol, B.Y);
    for (auto& Ch : S)
        if (Ch == u'\t') Ch = u' ';
    size_t Start = 0;
    while (Start < S.size() && (S[Start] == u'\r' || S[Start] == u'\n' || S[Start] == u'\t')) ++Start;
    Text = S.substr(Start);
    if (Text.size() > 2048) Text = Text.substr(0, 2045) + u"...";
    String T2, X2;
    TBalloonIcon I2 = Icon;
    if (IsBalloon(RCol, B.Y, T2, X2, I2)) {
        Title = T2;
        Text = X2;
        Icon = I2;
    }
    if (OnCellBalloon) OnCellBalloon(this, RCol, B.Y, Title, Text, Icon);
    if (Title.size() > 100) Title = Title.substr(0, 97) + u"...";
    FLastBalloonCell = TPoint(ACol, ARow);
}

namespace {
struct TDesignBox {
    int R, B, L, T, h, H;
};
TDesignBox DesignBox(TKivStringGrid* G, TCanvas* C) {
    TDesignBox D;
    D.R = G->ClientWidth();
    D.B = G->ClientHeight();
    D.h = C->TextHeight(u"gh");
    D.H = D.h + 2;
    D.L = D.R - 150;
    D.T = D.B - 4 * D.h - 18;
    return D;
}
void UseDesignFont(TCanvas* C) {
    C->Font()->SetName(u"Tahoma");
    C->Font()->SetSize(8);
    C->Font()->SetStyle(TFontStyles{});
}
}  // namespace

void TKivStringGrid::DrawDesignHelper() {
    if (!IsDesigning() || !ShowDesignHelper()) return;
    TCanvas* C = Canvas();
    UseDesignFont(C);
    const TDesignBox D = DesignBox(this, C);
    C->Brush()->SetColor(clInfoBk);
    C->Pen()->SetColor(TColor(0x808080));
    C->Rectangle(D.L, D.T, D.R, D.B);
    SetBkMode(C->Handle(), TRANSPARENT);
    C->Font()->SetColor(TColor(0x800000));
    C->Font()->SetStyle(TFontStyles{fsUnderline});
    C->TextOut(D.L + 4, D.T + 4, u"Quick config [v1.0]");
    auto Entry = [&](int Index, int X, int Y, const String& Text) {
        C->Font()->SetStyle(FDesignHelperEntry == Index ? TFontStyles{fsUnderline} : TFontStyles{});
        C->TextOut(X, Y, Text);
    };
    DrawCheckGlyph(C, TRect(D.L + 4, D.T + D.H + 2, D.L + 20, D.T + D.H + 18), Options().Contains(goEditing), true,
                   false, KivGridLook::csClassic);
    Entry(1, D.L + 22, D.T + D.H + 4, u"Allow edit");
    DrawCheckGlyph(C, TRect(D.L + 4, D.T + 2 * D.H + 2, D.L + 20, D.T + 2 * D.H + 18), DesignColumnNumbers, true,
                   false, KivGridLook::csClassic);
    Entry(2, D.L + 22, D.T + 2 * D.H + 4, u"Column numbers");
    Entry(3, D.L + 4, D.T + 3 * D.H + 4, u"Set look: " + LookDisplayName(FLook));
    C->Font()->SetStyle(TFontStyles{});
    if (TBitmap* Close = GridBitmapResource(u"KSGCLOSE")) C->Draw(D.R - 16, D.T + 2, Close);
    else C->TextOut(D.R - 14, D.T + 2, u"x");
}

int TKivStringGrid::DesignHelperHitTest(int X, int Y) {
    TCanvas* C = Canvas();
    UseDesignFont(C);
    const TDesignBox D = DesignBox(this, C);
    const int h = D.h;
    if (X > D.R - 16 && D.B - 4 * h - 18 < Y && Y < D.B - 4 * h - 2) return 4;
    if (D.L < X && X < D.R - 132 + C->TextWidth(u"Allow edit") && D.B - 3 * h - 12 < Y && Y < D.B - 2 * h - 10)
        return 1;
    if (D.L < X && X < D.R - 132 + C->TextWidth(u"Column numbers") && D.B - 2 * h - 10 < Y && Y < D.B - h - 8)
        return 2;
    if (D.L < X && X < D.L + C->TextWidth(u"Set look: " + LookDisplayName(FLook)) && D.B - h - 8 < Y && Y < D.B - 6)
        return 3;
    return 255;
}

void TKivStringGrid::DesignHelperClick(int X, int Y) {
    if (!IsDesigning() || !ShowDesignHelper()) return;
    switch (DesignHelperHitTest(X, Y)) {
        case 1: {
            TGridOptions O = Options();
            if (O.Contains(goEditing)) O.Exclude(goEditing);
            else O.Include(goEditing);
            SetOptions(O);
            break;
        }
        case 2:
            DesignColumnNumbers = !DesignColumnNumbers;
            Invalidate();
            break;
        case 3: {
            // The look menu at the pointer, the current look checked; the choice is applied
            // once the menu has closed.
            static const std::pair<const char16_t*, TGridLook> Looks[] = {
                {u"Standard", glStandard}, {u"Soft", glSoft},          {u"Classic", glClassic},
                {u"Qarn", glQarn},         {u"ListView", glListView},  {u"Office 2007", glOffice2007},
                {u"Windows XP", glXP},     {u"Windows Vista", glVista}, {u"Windows 7", glWin7}};
            TPopupMenu Menu(nullptr);
            int Chosen = -1;
            for (const auto& [Caption, L] : Looks) {
                auto* Item = new TMenuItem(&Menu);
                Item->SetCaption(Caption);
                Item->SetChecked(L == FLook);
                Item->OnClick = [&Chosen, L = L](TObject*) { Chosen = int(L); };
                Menu.Items()->Add(Item);
            }
            const TPoint P = ClientToScreen(TPoint(X, Y));
            Menu.Popup(P.X, P.Y);
            if (Chosen >= 0) SetLook(TGridLook(Chosen));
            break;
        }
        case 4:
            SetShowDesignHelper(false);
            break;
        default:
            break;
    }
}
