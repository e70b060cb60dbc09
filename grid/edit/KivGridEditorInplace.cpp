// The grid's default inplace edit: loading and placing it over the cell, its focus handling
// (validation when the focus leaves the grid, the edit-done notification), the key filter of
// each text kind of editor type, validation on its leaving keys, completion from the grid's
// lookup list and the grid's clipboard events.
#include "grid/edit/KivGridEditorInplace.h"
#include <algorithm>
#include "drawing/KivUtil.h"
#include "grid/edit/KivGridEditorKeys.h"
#include "host/rtl/SysUtils.h"
#include "host/vcl/ControlsMessages.h"

namespace {
bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }

int TextLength(TCustomEdit* E) { return int(E->Text().size()); }

// The selection as (start, end).
void GetSel(TCustomEdit* E, int& S, int& End) {
    S = E->SelStart();
    End = S + E->SelLength();
}
}  // namespace

TKivInplaceEdit::TKivInplaceEdit(TComponent* AOwner) : TInplaceEdit(AOwner) {
    FGrid = dynamic_cast<TKivStringGrid*>(AOwner);
    if (!FGrid) throw EKivGridError(u"The inplace edit's owner is not a grid");
}

void TKivInplaceEdit::SetVAlign(bool Value) {
    FValign = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TKivInplaceEdit::SetWordWrap(bool Value) {
    FWordWrap = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TKivInplaceEdit::CreateParams(TCreateParams& Params) {
    TInplaceEdit::CreateParams(Params);
    if (FValign) Params.Style |= ES_RIGHT;
    if (FGrid->EditControl == edPassword) {
        Params.Style |= ES_PASSWORD;
        Params.Style &= ~DWORD(ES_MULTILINE);
    }
    if (FWordWrap) Params.Style &= ~DWORD(ES_AUTOHSCROLL);
    Params.Style |= ES_WANTRETURN;
}

void TKivInplaceEdit::CreateWnd() {
    TInplaceEdit::CreateWnd();
    FLengthLimit = int16_t(FGrid->MaxEditLength());
    Workmode = true;
    GotKey = false;
    if (FGrid->EditControl == edPassword) SendMessageW(Handle(), EM_SETPASSWORDCHAR, WPARAM(FGrid->PasswordChar), 0);
}

void TKivInplaceEdit::ShowText(const String& Text) {
    // Shown, not typed: neither OnEditChange nor a write into the cell.
    const bool Saved = FGrid->NoEditChange();
    FGrid->SetNoEditChange(true);
    FQuiet = true;
    try {
        SetText(Text);
    } catch (...) {
        FQuiet = false;
        FGrid->SetNoEditChange(Saved);
        throw;
    }
    FQuiet = false;
    FGrid->SetNoEditChange(Saved);
}

void TKivInplaceEdit::ShowRefused(const String& OldText) {
    ShowText(FGrid->FNewCellText);
    if (FGrid->Navigation()->EditSelectAll) SelectAll();
    else SetSelStart(TextLength(this));
    // The next validation compares with the text from before the edit again.
    FGrid->FOldCellText = OldText;
}

// ---- loading and placing

void TKivInplaceEdit::UpdateContents() {
    // A password cell needs a window of its own style; any other cell one without it.
    const bool WantsPassword = FGrid->EditControl == edPassword;
    if (HandleAllocated() && WantsPassword != ((GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_PASSWORD) != 0)) RecreateWnd();
    FGrid->SetNoEditChange(true);
    try {
        TInplaceEdit::UpdateContents();
    } catch (...) {
        FGrid->SetNoEditChange(false);
        throw;
    }
    FGrid->SetNoEditChange(false);
    const int C = FGrid->Col(), R = FGrid->Row();
    TAlignment HA = taLeftJustify;
    TCanvas* Cv = FGrid->Canvas();
    FGrid->CellVisualProperties(C, R, Cv->Brush(), Cv->Font(), HA);
    SetColor(Cv->Brush()->Color());
    Font()->Assign(Cv->Font());
    SetAlignment(HA);
    FColE = C;
    FRowE = R;
    FGrid->GetEditorProp(C, R, nullptr);
}

void TKivInplaceEdit::BoundsChanged() {
    TRect R = FGrid->CellRect(FGrid->Col(), FGrid->Row());
    if (!R.IsEmpty() && HandleAllocated())
        SetWindowPos(Handle(), nullptr, R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1,
                     SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOZORDER);
    int Top = 3;
    if (FGrid->EditVCenter() && !FWordWrap && HandleAllocated()) {
        // A cell centred vertically keeps its single line in the middle while it is edited.
        TControlCanvas C(this);
        C.Font()->Assign(Font());
        Top = std::max(Top, (Height() - C.TextHeight(u"Wg")) / 2);
    }
    RECT Fmt(3, Top, Width() - 2, Height());
    SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&Fmt));
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

// ---- focus

void TKivInplaceEdit::WMSetFocus() {
    FGotFocus = true;
    FGrid->SetNoEditChange(false);
    FLengthLimit = int16_t(FGrid->MaxEditLength());
    SetMaxLength(FGrid->MaxEditLength());
    TNavigation* N = FGrid->Navigation();
    if (!EditMask().empty() && !FGrid->LButFlg && N->ImproveMaskSel) {
        SetSelStart(0);
        SetSelLength(1);
        return;
    }
    if (!N->EditSelectAll) SetSelStart(TextLength(this));
    if (FGrid->LButFlg) {
        POINT P;
        GetCursorPos(&P);
        ::ScreenToClient(Handle(), &P);
        if (P.X >= 0 && P.Y >= 0 && P.X < Width() && P.Y < Height()) {
            const LRESULT Pos = SendMessageW(Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(P.X, P.Y));
            SetSelStart(int(LOWORD(Pos)));
            SetSelLength(0);
        }
        FGrid->LButFlg = false;
    }
}

void TKivInplaceEdit::WMKillFocus(HWND NewFocus) {
    FGrid->SetStartEditChar(0);
    // Validation hides and shows the edit again itself: the edit goes on.
    if (FGrid->FValidating) return;
    // A password never becomes a completion offered in other cells.
    if (FGrid->LookupHistory && FGrid->EditControl != edPassword && !FGrid->IsPasswordCell(FGrid->RealCol(), FGrid->Row()) &&
        FGrid->LookupItems()->IndexOf(Text()) < 0)
        FGrid->LookupItems()->Add(Text());
    FGrid->EditorFormulaState(false);
    if (FAltBack) return;
    if (NewFocus != FGrid->Handle() && FGrid->EditMode) {
        try {
            FGrid->ValidateCell(Text());
            ShowText(FGrid->CurrentCell());
        } catch (...) {
            // The text that was not validated does not go into the cell with the closing edit.
            ShowText(FGrid->FOldCellText);
            FGrid->HideInplaceEdit();
            FGrid->FEditing = false;
            FGrid->EditMode = false;
            throw;
        }
        FGrid->HideInplaceEdit();
        FGrid->FEditing = false;
        FGrid->EditMode = false;
        FGrid->Select();
    }
    ShowText(FGrid->CurrentCell());
    FGrid->EditorCaretMoved(Text(), TPoint(-1, -1), -1);
    // A refusal reopens the edit: no edit-done while validation runs.
    if (FGotFocus && !FGrid->FValidating) {
        FGotFocus = false;
        FGrid->PostEditDone(FGrid->RealColIndex(FColE), FRowE);
    }
}

// ---- characters

bool TKivInplaceEdit::FilterChar(Char& Ch, bool Ctrl) {
    const TEditorType T = FGrid->EditControl;
    const bool Control = Ch == 8 || Ch == 9 || Ch == 13 || Ch == 27;
    int S, E;
    GetSel(this, S, E);
    const String Txt = Text();
    const String Sel = Txt.substr(size_t(S), size_t(E - S));
    auto Beep = [] {
        MessageBeep(0);
        return false;
    };
    switch (T) {
        case edNumeric:
            if (Control || IsDigit(Ch)) return true;
            if (Ch == u'-' && Txt.find(u'-') == String::npos && S == 0) return true;
            return Beep();
        case edPositiveNumeric: return Control || IsDigit(Ch) ? true : Beep();
        case edFloat: case edPositiveFloat: {
            const Char Dec = FormatSettings.DecimalSeparator, Thou = FormatSettings.ThousandSeparator;
            const bool Candidate = Control || IsDigit(Ch) || Ch == u',' || Ch == u'.' || (Ch == u'-' && T == edFloat);
            if (!Candidate) return Ctrl;
            if (Ch == Dec) {
                const String Outside = Txt.substr(0, size_t(S)) + Txt.substr(size_t(E));
                return Outside.find(Dec) == String::npos;
            }
            if (Ch == Thou) return false;
            if (Ch == u'-') {
                if (S == 0 && Txt.find(u'-') == String::npos) return true;
                return Sel.find(u'-') != String::npos ? true : Beep();
            }
            return true;
        }
        case edCapital: case edUpperCase: Ch = AnsiUpperCase(String(1, Ch))[0]; return true;
        case edLowerCase: Ch = AnsiLowerCase(String(1, Ch))[0]; return true;
        case edValidChars:
            if (Ch == 8 || Ch == 13) return true;
            if (!FGrid->ValidChars.empty()) return FGrid->ValidChars.find(Ch) != String::npos ? true : Beep();
            return Ch <= 255 && FGrid->ValidCharSet.test(size_t(Ch)) ? true : Beep();
        default: return true;
    }
}

bool TKivInplaceEdit::WMChar(TMessage& Message) {
    Char Ch = Char(Message.WParam);
    if (FDropReturnChar) {
        FDropReturnChar = false;
        if (Ch == 13) return true;
    }
    // Typing hides a refusal's balloon, as the edit control's own balloon goes.
    if (FGrid->LastBalloonWindow() == Handle()) FGrid->HideEntryBalloon();
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
    TNavigation* N = FGrid->Navigation();
    if (Ch == u'.' && (Message.LParam & 0x400000) && FGrid->ExcelStyleDecimalSeparator) Ch = FormatSettings.DecimalSeparator;
    if (Ch == 1 && Ctrl) return true;
    const bool MultiLine = MultiLineCell();
    if (Ch == 10 && Ctrl && !(N->AllowCtrlEnter && MultiLine)) return true;
    int S, E;
    GetSel(this, S, E);
    if (FLengthLimit > 0 && TextLength(this) == FLengthLimit && S == E && Ch != 8 && Ch != 27 && Ch != 13) return true;
    const TEditorType T = FGrid->EditControl;
    const bool FreeText = T == edNormal || T == edCapital || T == edMixedCase || T == edLowerCase || T == edUpperCase ||
                          T == edValidChars;
    if (!(Ch == 13 && N->LineFeedOnEnter && FreeText)) {
        if (!FilterChar(Ch, Ctrl)) return true;
    }
    Message.WParam = WPARAM(Ch);
    TInplaceEdit::WndProc(Message);
    if (T == edMixedCase && Ch >= 32) {
        const int Caret = SelStart();
        SetText(CapitalizeWords(Text()));
        SetSelStart(Caret);
    }
    const int Max = FGrid->MaxEditLength();
    if (N->AdvanceAuto && N->AdvanceOnEnter && Max > 0 && TextLength(this) == Max && SelLength() == 0 &&
        SelStart() == Max) {
        Char Ret = 13;
        FGrid->GridKeyPress(Ret);
    }
    return true;
}

// ---- keys

bool TKivInplaceEdit::MultiLineCell() {
    // Read without giving the cell properties (making them would re-place this edit).
    const TCellProperties* P = FGrid->PropertiesAt(FGrid->RealCol(), FGrid->Row());
    return (P ? P->WordWrap() : FGrid->WordWrap()) || FGrid->Multilinecells;
}

bool TKivInplaceEdit::CaretOnFirstLine() {
    return SendMessageW(Handle(), EM_LINEFROMCHAR, WPARAM(-1), 0) == 0;
}

bool TKivInplaceEdit::CaretOnLastLine() {
    const LRESULT Lines = SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0);
    return SendMessageW(Handle(), EM_LINEFROMCHAR, WPARAM(-1), 0) >= Lines - 1;
}

bool TKivInplaceEdit::WMKeyDown(TMessage& Message) {
    FGrid->EditorKeyMessage(Message);
    WORD Key = WORD(Message.WParam);
    FOldSelStart = SelStart();
    TShiftState Shift;
    if (GetKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) Shift.Include(ssAlt);
    TNavigation* N = FGrid->Navigation();
    const bool Ctrl = Shift.Contains(ssCtrl);
    if (Key == VK_ESCAPE) {
        ShowText(FGrid->CellCache());
        FGrid->HideInplaceEdit();
        return false;
    }
    if (Key == 'A' && Ctrl && GetKeyState(VK_RMENU) >= 0) {
        SelectAll();
        return true;
    }
    const bool MultiLine = MultiLineCell();
    if (Key == VK_RETURN && Ctrl && !(N->AllowCtrlEnter && MultiLine)) return true;
    const String T = Text();
    const String O = FGrid->FOldCellText;
    if (Key == VK_TAB && FGrid->EditorWantsTab()) {
        if (FGrid->ValidateCell(T)) {
            ShowText(FGrid->FNewCellText);
            FGrid->HideInplaceEdit();
            if (FGrid->Options().Contains(goTabs)) FGrid->NavigateOnEditKey(Shift.Contains(ssShift));
            else PostMessageW(FGrid->Handle(), WM_KEYDOWN, VK_TAB, 0);
        } else {
            ShowRefused(O);
        }
        return true;
    }
    const int Len = TextLength(this);
    if (N->CursorWalkEditor && Shift == TShiftState{ssShift} &&
        ((Key == VK_LEFT && SelStart() == 0) || (Key == VK_RIGHT && SelStart() + SelLength() == Len))) {
        {
            const bool Saved = FGrid->FValidating;
            FGrid->FValidating = true;
            FGrid->SetCurrentCell(T);
            FGrid->FValidating = Saved;
        }
        if (FGrid->ValidateCell(T)) {
            ShowText(FGrid->FNewCellText);
            FGrid->HideInplaceEdit();
            if (FGrid->CanFocus()) FGrid->SetFocus();
        } else {
            ShowRefused(O);
            Invalidate();
        }
        return true;
    }
    if ((Key == VK_UP && CaretOnFirstLine()) || (Key == VK_DOWN && CaretOnLastLine())) {
        {
            const bool Saved = FGrid->FValidating;
            FGrid->FValidating = true;
            FGrid->SetCurrentCell(T);
            FGrid->FValidating = Saved;
        }
        if (!FGrid->ValidateCell(T)) {
            ShowRefused(O);
            return true;
        }
        ShowText(FGrid->FNewCellText);
    }
    if (Key == VK_RETURN && !N->LineFeedOnEnter && !Ctrl) {
        if (!FGrid->ValidateCell(T)) {
            ShowRefused(O);
            FGrid->FNoAutoAdvance = true;
            FDropReturnChar = true;
            return true;
        }
        ShowText(FGrid->FNewCellText);
    }
    if (Key == VK_HOME && Shift.Empty()) SetSelStart(0);
    if (Key == VK_END && Shift.Empty()) SetSelStart(TextLength(this));
    if (Key == VK_RETURN && Ctrl && N->LineFeedOnEnter) {
        Char Ret = 13;
        FGrid->GridKeyPress(Ret);
        int S, E;
        GetSel(this, S, E);
        if (S == 0 && E == TextLength(this)) SetSelLength(0);
        else SelectAll();
        return true;
    }
    return false;
}

void TKivInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
    FSelKeyDown = SelStart();
    if (Key == VK_BACK || Key == VK_DELETE) Workmode = false;
    else Workmode = true;
    if ((Key == VK_UP && !CaretOnFirstLine()) || (Key == VK_DOWN && !CaretOnLastLine())) return;
    FGrid->EditorKeyDown(Key, Shift);
    if (Key != 0) TInplaceEdit::KeyDown(Key, Shift);
}

void TKivInplaceEdit::KeyUp(WORD& Key, TShiftState Shift) {
    TNavigation* N = FGrid->Navigation();
    const bool NoMods = !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    const int Len = TextLength(this);
    const bool WalkLeft = Key == VK_LEFT && SelLength() == 0 && SelStart() == 0 && FSelKeyDown == 0 && NoMods &&
                          N->CursorWalkEditor;
    const bool WalkRight = Key == VK_RIGHT && SelLength() == 0 && SelStart() == Len && FSelKeyDown == Len && NoMods &&
                           N->CursorWalkEditor;
    if (WalkLeft || WalkRight) {
        Key = 0;
        const int C = FGrid->Col();
        const int Target = WalkLeft ? C - 1 : C + FGrid->CellSpan(FGrid->RealCol(), FGrid->Row()).X + 1;
        const bool Exists = WalkLeft ? C > FGrid->FixedCols() : C < FGrid->ColCount() - FGrid->FixedRightCols() - 1;
        if (Exists && FGrid->IsControlCell(FGrid->RealColIndex(Target), FGrid->Row())) {
            if (FGrid->ValidateCell(Text())) {
                FGrid->HideInplaceEdit();
                FGrid->SetCol(Target);
            }
            return;
        }
        if (WalkLeft && FGrid->ValidateCell(Text())) FGrid->HideInplaceEdit();
        const TAdvanceDirection D = N->AdvanceDirection;
        N->AdvanceDirection = adLeftRight;
        try {
            FGrid->NavigateOnReturn(FGrid->Col(), FGrid->Row(), true, true, WalkRight, false, false);
        } catch (...) {
            N->AdvanceDirection = D;
            throw;
        }
        N->AdvanceDirection = D;
        if (N->CursorWalkAlwaysEdit) FGrid->ShowInplaceEdit();
        else FGrid->HideInplaceEdit();
        return;
    }
    if (Key == VK_LEFT || Key == VK_RIGHT) return;
    TInplaceEdit::KeyUp(Key, Shift);
    DoChange();
    if (FGrid->SizeWhileTyping()->Width) FGrid->AutoFitColumn(FGrid->Col(), false);
}

void TKivInplaceEdit::KeyPress(Char& Key) {
    if (Key == 13 && !FGrid->Navigation()->LineFeedOnEnter) {
        if (!FGrid->ValidateCell(Text())) {
            ShowText(FGrid->CurrentCell());
            Key = 0;
            return;
        }
    }
    TInplaceEdit::KeyPress(Key);
}

void TKivInplaceEdit::Change() {
    if (FQuiet) {
        TCustomEdit::Change();
        return;
    }
    TInplaceEdit::Change();
    if (!FGrid->NoEditChange() && FGrid->OnEditChange) {
        String V = Text();
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), V);
    }
}

void TKivInplaceEdit::DoChange() {
    if (!Workmode || SelLength() != 0) return;
    if (!FGrid->Lookup || FGrid->LookupItems()->Count() == 0) return;
    const int Caret = SelStart();
    const String Typed = Text().substr(0, size_t(Caret));
    if (Typed.empty()) return;
    const bool Case = FGrid->LookupCaseSensitive;
    const String P = Case ? Typed : AnsiUpperCase(Typed);
    TStringList* L = FGrid->LookupItems();
    for (int i = 0; i < L->Count(); ++i) {
        const String Item = L->Strings(i);
        const String Cmp = Case ? Item : AnsiUpperCase(Item);
        if (Cmp.size() >= P.size() && Cmp.compare(0, P.size(), P) == 0) {
            String Done = Typed + Item.substr(P.size(), 255);
            SetText(Done);
            SendMessageW(Handle(), EM_SETSEL, WPARAM(P.size()), LPARAM(Done.size()));
            GotKey = false;
            return;
        }
    }
}

// ---- clipboard

void TKivInplaceEdit::WMPaste() {
    String S;
    bool Allow = KivGridEdit::ClipboardText(Handle(), S);
    if (FGrid->OnClipboardPaste) FGrid->OnClipboardPaste(this, Allow);
    if (!Allow) return;
    const int C = FGrid->Col(), R = FGrid->Row();
    if (FGrid->OnClipboardBeforePasteCell) FGrid->OnClipboardBeforePasteCell(this, C, R, S, Allow);
    if (!Allow) return;
    if (FLengthLimit >= 1 && FLengthLimit < int(S.size())) return;
    const size_t First = S.find(u"\r\n");
    if (First != String::npos && First + 2 == S.size()) S.resize(First);
    int SS, SE;
    GetSel(this, SS, SE);
    const String Txt = Text();
    const String Combined = Txt.substr(0, size_t(SS)) + S + Txt.substr(size_t(SE));
    const bool HadSel = SE > SS;
    if (FLengthLimit < 1 || FLengthLimit >= int(Combined.size())) {
        String Put = Combined;
        bool Ok = true;
        const int Kind = NumberTextKind(Combined);
        switch (FGrid->EditControl) {
            case edNumeric: Ok = Kind == 0; break;
            case edPositiveNumeric: Ok = Kind == 0 && Combined.find(u'-') == String::npos; break;
            case edFloat: Ok = Kind == 0 || Kind == 1; break;
            case edPositiveFloat: Ok = (Kind == 0 || Kind == 1) && Combined.find(u'-') == String::npos; break;
            case edMixedCase: Put = CapitalizeWords(Combined); break;
            case edLowerCase: Put = AnsiLowerCase(Combined); break;
            case edUpperCase: Put = AnsiUpperCase(Combined); break;
            case edValidChars:
                for (Char Ch : Combined) Ok = Ok && FGrid->ValidChars.find(Ch) != String::npos;
                break;
            default: break;
        }
        if (Ok) SetText(Put);
    }
    FGrid->SetCurrentCellText(Text());
    if (HadSel) {
        SetSelStart(SS);
        SetSelLength(int(S.size()));
    } else {
        SetSelStart(SS + int(S.size()));
        SetSelLength(0);
    }
    if (FGrid->OnClipboardAfterPasteCell) FGrid->OnClipboardAfterPasteCell(this, C, R, Text());
}

// ---- messages

void TKivInplaceEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case WM_SYSKEYDOWN:
            if (Message.WParam == VK_BACK) FAltBack = true;
            break;
        case WM_SYSKEYUP:
            if (Message.WParam == VK_BACK) FAltBack = false;
            break;
        case WM_KEYDOWN:
            if (WMKeyDown(Message)) return;
            break;
        case WM_CHAR:
            if (WMChar(Message)) return;
            break;
        case WM_KEYUP:
            TInplaceEdit::WndProc(Message);
            ReportCaret();
            return;
        default: break;
    }
    TInplaceEdit::WndProc(Message);
}

// After a key: where the caret stands (the character before it) and whether a formula is typed.
void TKivInplaceEdit::ReportCaret() {
    if (!HandleAllocated()) return;
    const String T = Text();
    const int Sel = SelStart();
    if (Sel > 0) {
        const LRESULT P = SendMessageW(Handle(), EM_POSFROMCHAR, WPARAM(Sel - 1), 0);
        FGrid->EditorCaretMoved(T, TPoint(short(LOWORD(P)), short(HIWORD(P))), Sel);
    }
    FGrid->EditorFormulaState(!T.empty() && T[0] == u'=');
}

void TKivInplaceEdit::DispatchMessage(TMessage& Message) {
    switch (Message.Msg) {
        case WM_SETFOCUS:
            TInplaceEdit::DispatchMessage(Message);
            WMSetFocus();
            return;
        case WM_KILLFOCUS:
            TInplaceEdit::DispatchMessage(Message);
            WMKillFocus(reinterpret_cast<HWND>(Message.WParam));
            return;
        case WM_GETDLGCODE:
            TInplaceEdit::DispatchMessage(Message);
            if (FGrid->EditorWantsTab()) Message.Result |= DLGC_WANTTAB;
            return;
        case CM_WANTSPECIALKEY:
            TInplaceEdit::DispatchMessage(Message);
            if (Message.WParam == VK_TAB && FGrid->EditorWantsTab()) Message.Result = 1;
            return;
        case WM_COPY: case WM_CUT: {
            bool Allow = true;
            auto& Ev = Message.Msg == WM_COPY ? FGrid->OnClipboardCopy : FGrid->OnClipboardCut;
            if (Ev) Ev(this, Allow);
            if (Allow) TInplaceEdit::DispatchMessage(Message);
            return;
        }
        case WM_PASTE: WMPaste(); return;
        case WM_LBUTTONDBLCLK:
            TInplaceEdit::DispatchMessage(Message);
            if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
            return;
        default: TInplaceEdit::DispatchMessage(Message); return;
    }
}
