// The spin editor of integer, float, time and date cells: its keys (paging inside the limits,
// committing keys that write and validate), its spin-button events, and its opening over a cell
// and its value written back.
#include "drawing/KivUtil.h"
#include "grid/edit/KivGridEditorControls.h"
#include "grid/edit/KivGridEditorKeys.h"
#include "grid/edit/KivGridEditorKinds.h"
#include "host/rtl/DateFormat.h"
#include "host/rtl/FloatFormat.h"

using namespace KivGridEdit;

TKivStringGrid* EditorGridOf(TComponent* AOwner) {
    auto* G = dynamic_cast<TKivStringGrid*>(AOwner);
    if (!G) throw EKivGridError(u"A grid editor's owner must be a grid");
    return G;
}

TGridSpin::TGridSpin(TComponent* AOwner) : TKsgSpinEdit(AOwner), FGrid(EditorGridOf(AOwner)) {
    MaxValue = 100;
    MinValue = 0;
    Increment = 1;
}

void TGridSpin::SpinClicked(bool Up) {
    TKivStringGrid& G = *FGrid;
    const int C = G.Col(), R = G.Row();
    switch (SpinType()) {
        case sptNormal:
            if (G.OnSpinClick) G.OnSpinClick(&G, C, R, GetValue(), Up);
            break;
        case sptFloat:
            if (G.OnFloatSpinClick) G.OnFloatSpinClick(&G, C, R, GetFloatValue(), Up);
            break;
        case sptDate:
            if (G.OnDateSpinClick) G.OnDateSpinClick(&G, C, R, GetDateValue(), Up);
            break;
        case sptTime:
            if (G.OnTimeSpinClick) G.OnTimeSpinClick(&G, C, R, GetTimeValue(), Up);
            break;
    }
}

void TGridSpin::UpClick(TObject* Sender) {
    TKsgSpinEdit::UpClick(Sender);
    SpinClicked(true);
}

void TGridSpin::DownClick(TObject* Sender) {
    TKsgSpinEdit::DownClick(Sender);
    SpinClicked(false);
}

void TGridSpin::KeyDown(WORD& Key, TShiftState Shift) {
    TKivStringGrid& G = *FGrid;
    // Paging and the limits, inside the editor.
    if (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END) {
        if (SpinType() == sptNormal) {
            const int V = GetValue();
            if (Key == VK_PRIOR && V + Increment <= MaxValue) SetValue(V + Increment);
            if (Key == VK_NEXT && V - Increment >= MinValue) SetValue(V - Increment);
            if (Key == VK_END) SetValue(MinValue);
            if (Key == VK_HOME) SetValue(MaxValue);
        } else if (SpinType() == sptFloat) {
            const double V = GetFloatValue();
            if (Key == VK_PRIOR && V + IncrementFloat <= MaxFloatValue) SetFloatValue(V + IncrementFloat);
            if (Key == VK_NEXT && V - IncrementFloat >= MinFloatValue) SetFloatValue(V - IncrementFloat);
            if (Key == VK_END) SetFloatValue(MinFloatValue);
            if (Key == VK_HOME) SetFloatValue(MaxFloatValue);
        }
        if (G.OnSpinClick) G.OnSpinClick(&G, G.Col(), G.Row(), GetValue(), Key == VK_PRIOR || Key == VK_HOME);
        Key = 0;
        return;
    }
    if (Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE && Key != VK_UP && Key != VK_DOWN) {
        TKsgSpinEdit::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        G.FEditCancelled = true;   // the cell keeps its text (a date spin would not read it back)
        SetText(G.CellCache());
        if (SpinType() == sptNormal) SetValue(ReadLeadingInt(G.CellCache()));
        else if (SpinType() == sptFloat) SetFloatValue(StrToFloatDef(NormalizeNumberText(G.CellCache()), 0));
    } else {
        // Tab, Return, Up and Down write and validate.
        if (!CommitText(G, Text())) {
            SetText(G.CurrentCell());
            SetSelStart(int(Text().size()));
            Key = 0;
            G.FNoAutoAdvance = true;
            Invalidate();
            return;
        }
        SetText(G.CurrentCell());
        if (Key == VK_TAB && G.Options().Contains(goTabs)) {
            TabAfterCommit(G, Shift);
            Key = 0;
            return;
        }
    }
    const WORD K = Key;
    Key = 0;
    LeaveByKey(G, K, Shift);
    TKsgSpinEdit::KeyDown(Key, Shift);
}

void TGridSpin::KeyPress(Char& Key) {
    if (Key == 27) Key = 0;
    if (Key == 13) {
        Key = 0;
        return;
    }
    TKsgSpinEdit::KeyPress(Key);
}

void TGridSpin::Change() {
    TKsgSpinEdit::Change();
    if (FGrid->OnEditChange && FGrid->EditMode && Visible()) {
        String V = Text();
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), V);
    }
}

void TGridSpin::DoExit() {
    FGrid->HideInplaceEdit();
    TKsgSpinEdit::DoExit();
}

void TGridSpin::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_KEYDOWN: {
            // The keys of the protocol reach KeyDown before the spin edit steps with them.
            const WORD K0 = WORD(Message.WParam);
            if (K0 == VK_PRIOR || K0 == VK_NEXT || K0 == VK_UP || K0 == VK_DOWN) {
                WORD K = K0;
                KeyDown(K, KeyShift());
                Message.Result = 0;
                return;
            }
            break;
        }
        case WM_CHAR:
            if (Message.WParam == VK_TAB || Message.WParam == VK_RETURN) return;
            break;
        case CM_WANTSPECIALKEY: {
            if (IsEditorSpecialKey(Message.WParam, FGrid->Options().Contains(goTabs))) {
                Message.Result = 1;
                return;
            }
            break;
        }
        default: break;
    }
    TKsgSpinEdit::DispatchMessage(Message);
}

// ---- the grid's side

TGridSpin* TKivStringGrid::SpinEdit() {
    if (!FEditSpin) {
        FEditSpin = new TGridSpin(this);
        FEditSpin->SetVisible(false);
        FEditSpin->SetEnabled(false);
        FEditSpin->SetBorderStyle(bsNone);
        FEditSpin->SetIsWinXP(IsWinXP());
        FEditSpin->SetParent(this);
    }
    return FEditSpin;
}

namespace KivGridEdit {

void OpenSpin(TKivStringGrid& G, const TOpenContext& C) {
    TGridSpin* S = G.SpinEdit();
    G.EditMode = true;
    S->ReCreate();
    PlaceEditor(S, C);
    S->SetVisible(true);
    S->SetEnabled(true);
    S->SetColor(C.Clr);
    S->ExcelStyleDecimalSeparator = G.ExcelStyleDecimalSeparator;
    G.GetEditorProp(C.RC, C.ARow, nullptr);
    switch (G.EditControl) {
        case edSpinEdit:
            S->SetSpinType(sptNormal);
            S->SetValue(ReadLeadingInt(C.Text));
            break;
        case edFloatSpinEdit: {
            S->SetSpinType(sptFloat);
            double V = 0;
            TFormatSettings FS = FormatSettings;
            FS.DecimalSeparator = u'.';
            if (!TryStrToFloat(NormalizeNumberText(C.Text), V, FS)) V = 0;
            S->SetFloatValue(V);
            break;
        }
        case edTimeSpinEdit:
            S->SetSpinType(sptTime);
            S->SetText(C.Text);
            break;
        default:
            S->SetSpinType(sptDate);
            S->SetDateValue(ReadDateTime(C.Text, Now()));
            break;
    }
    S->OpenedText = S->Text();
    S->SetFocus();
    G.PostStartEditChar(S);
    if (G.FSpinUpClick) S->IncrementValue(false);
    if (G.FSpinDnClick) S->DecrementValue(false);
    G.FSpinUpClick = G.FSpinDnClick = false;
    G.EditCtrl = S;
}

void StoreSpin(TKivStringGrid& G, int RC, int ARow) {
    TGridSpin* S = G.SpinEdit();
    G.EditMode = false;
    const String T = S->Text();
    if (G.FStoringCancelled) {
        // Escape: nothing is written.
    } else if (S->AllowEmptyValue && Trim(T).empty()) {
        G.SetCellEx(RC, ARow, String());
    } else if (T != S->OpenedText) {
        // A spin left as it opened (or put back by Escape) writes nothing: a cell text that is no
        // number is not turned into one by an edit that changed nothing.
        switch (G.EditControl) {
            case edSpinEdit: G.SetInts(RC, ARow, S->GetValue()); break;
            case edFloatSpinEdit: G.SetFloats(RC, ARow, S->GetFloatValue()); break;
            case edTimeSpinEdit: G.WriteEditText(RC, ARow, T); break;
            default: {
                // A typed text that is no date is kept as it was validated, not emptied.
                TDateTime D = 0;
                const String Typed = Trim(T);
                if (Typed.empty() || Typed == u"0" || TryStrToDate(Typed, D)) G.SetDates(RC, ARow, S->GetDateValue());
                else G.WriteEditText(RC, ARow, T);
                break;
            }
        }
    }
    S->SetEnabled(false);
    S->SetVisible(false);
}

}  // namespace KivGridEdit
