// The typed edit's mouse facets: values that look like addresses shown and opened as links, the
// selected text dragged out, text dropped in at a drop caret; and the clipboard events.
#include <cstdlib>
#include "editors/KivEddd.h"
#include "editors/KivEdit.h"
#include "host/platform/Platform.h"
#include "host/platform/PlatformClipboard.h"
#include "host/rtl/Strings.h"

// The drop target of a typed edit: dropped text goes in at the drop point.
class TEditDropTarget final : public KivEddd::TKEDropTarget {
public:
    explicit TEditDropTarget(TKivEdit* Edit) : FKivEdit(Edit) {}
    TKivEdit* FKivEdit;

protected:
    void DropText(TPoint Pt, const String& S) override;
    void DragMouseMove(TPoint Pt, bool& Allow) override;
    bool AcceptsFiles() const override { return false; }

public:
    HRESULT Drop(IDataObject* Data, DWORD KeyState, POINTL Point, DWORD* Effect) override {
        if (!FKivEdit) {   // the edit is gone: nothing is taken
            if (Effect) *Effect = DROPEFFECT_NONE;
            return S_OK;
        }
        return KivEddd::TKEDropTarget::Drop(Data, KeyState, Point, Effect);
    }
    HRESULT DragLeave() override {
        if (FKivEdit) FKivEdit->HideDropCaret();
        return KivEddd::TKEDropTarget::DragLeave();
    }
};

void TEditDropTarget::DragMouseMove(TPoint Pt, bool& Allow) {
    KivEddd::TKEDropTarget::DragMouseMove(Pt, Allow);
    if (!FKivEdit) {
        Allow = false;
        return;
    }
    const TPoint C = FKivEdit->ScreenToClient(Pt);
    const int Index = FKivEdit->CharFromPos(C);
    const TPoint At = FKivEdit->PosFromChar(Index);
    if (At != FKivEdit->FCaretPos) {
        FKivEdit->HideDropCaret();
        FKivEdit->FCaretPos = At;
        FKivEdit->Invalidate();
    }
}

void TEditDropTarget::DropText(TPoint Pt, const String& S) {
    TKivEdit* E = FKivEdit;
    if (!E) return;
    String Text = S;
    if (size_t P = Text.find(u'\r'); P != String::npos) Text.resize(P);
    if (size_t P = Text.find(u'\n'); P != String::npos) Text.resize(P);
    const TPoint C = E->ScreenToClient(Pt);
    const int Index = E->CharFromPos(C);
    const int Start = E->SelStart(), End = Start + E->SelLength();
    if (E->FIsDragSource && Index >= Start && Index <= End) {
        E->FDroppedOnSelection = true;   // nothing moves: the source keeps its selection
        E->HideDropCaret();
        return;
    }
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
    if (E->FIsDragSource && !Ctrl) SendMessageW(E->Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u""));
    E->HideDropCaret();
    const int At = E->CharFromPos(C);
    SendMessageW(E->Handle(), EM_SETSEL, WPARAM(At), At);
    SendMessageW(E->Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Text.c_str()));
    E->Invalidate();
}

// ---- links

bool TKivEdit::IsURL() {
    const String V = Text();
    if (Pos(u"://", V) > 0) return true;
    if (Pos(u"@", V) > 1) return true;
    return Pos(u"www.", AnsiLowerCase(V)) == 1;
}

bool TKivEdit::IsOpenableLink(const String& Value) {
    const String L = AnsiLowerCase(Trim(Value));
    if (L.empty() || L.find_first_of(u" \t\r\n\"'<>") != String::npos) return false;
    return L.rfind(u"http://", 0) == 0 || L.rfind(u"https://", 0) == 0 || L.rfind(u"mailto:", 0) == 0;
}

String TKivEdit::LinkTarget() {
    const String V = Trim(Text());
    const String L = AnsiLowerCase(V);
    if (L.rfind(u"www.", 0) == 0) return u"http://" + V;
    if (Pos(u"://", V) == 0 && Pos(u"@", V) > 1 && L.rfind(u"mailto:", 0) != 0) return u"mailto:" + V;
    return V;
}

void TKivEdit::SetURLLook(bool On) {
    if (On) {
        Font()->SetStyle(Font()->Style() + TFontStyles{fsUnderline});
        Font()->SetColor(FURLColor);
        FIsUrl = true;
        SetCursor(crHandPoint);
        Invalidate();
    } else {
        Font()->SetStyle(Font()->Style() - TFontStyles{fsUnderline});
        Font()->SetColor(FFontColor);
        FIsUrl = false;
        SetCursor(crDefault);
    }
}

void TKivEdit::UpdateURLLook() {
    const bool Is = IsURL();
    if (Is && !FIsUrl) SetURLLook(true);
    else if (!Is && FIsUrl) SetURLLook(false);
}

void TKivEdit::SetShowURL(bool Value) {
    if (Value == FShowURL) return;
    FShowURL = Value;
    if (Value) UpdateURLLook();
    else if (FIsUrl) SetURLLook(false);
}

// ---- the drop caret

void TKivEdit::ShowDropCaret() {
    POINT P;
    GetCursorPos(&P);
    const TPoint At = PosFromChar(CharFromPos(ScreenToClient(P)));
    if (At != FCaretPos) {
        HideDropCaret();
        FCaretPos = At;
        Invalidate();
    }
}

void TKivEdit::HideDropCaret() {
    if (FCaretPos.X < 0) return;
    FCaretPos = TPoint(-1, -1);
    Invalidate();
}

void TKivEdit::CaretToMouse() {
    POINT P;
    GetCursorPos(&P);
    const int At = CharFromPos(ScreenToClient(P));
    SendMessageW(Handle(), EM_SETSEL, WPARAM(At), At);
}

void TKivEdit::DropTextAt(const String& Text) {
    SendMessageW(Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Text.c_str()));
    Invalidate();
}

void TKivEdit::ReleaseDropTarget() {
    if (!FDropTarget) return;
    static_cast<TEditDropTarget*>(FDropTarget)->FKivEdit = nullptr;
    FDropTarget->Release();
    FDropTarget = nullptr;
}

void TKivEdit::SetOleDropTarget(bool Value) {
    FOleDropTarget = Value;
    if (FComponentState.Contains(csDesigning)) return;
    if (Value) {
        if (!FDropTarget) FDropTarget = new TEditDropTarget(this);
        if (HandleAllocated() && !FOleDropTargetAssigned)
            FOleDropTargetAssigned = RegisterDragDrop(FHandle, FDropTarget) == S_OK;
    } else if (FOleDropTargetAssigned) {
        RevokeDragDrop(FHandle);
        FOleDropTargetAssigned = false;
    }
}

// ---- mouse

void TKivEdit::WMMouse(TMessage& Message) {
    const TPoint At(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
    switch (Message.Msg) {
        case WM_LBUTTONDOWN: {
            if (Focused() && SelLength() > 0) {
                const int Index = CharFromPos(At), Start = SelStart(), End = Start + SelLength();
                if (Index >= Start && Index <= End) {
                    FButtonDown = true;   // the selection stays: it may be dragged
                    FPressPoint = At;
                    SetCapture(FHandle);   // the moves that start the drag come here wherever they go
                    return;
                }
            }
            TCustomEdit::DispatchMessage(Message);
            return;
        }
        case WM_LBUTTONUP: {
            TCustomEdit::DispatchMessage(Message);
            const bool WasDown = FButtonDown;
            FButtonDown = false;
            if (WasDown && GetCapture() == FHandle) ReleaseCapture();
            if (FIsUrl && Focused() && FShowURL) {
                bool Show = true;
                if (OnURLClick) OnURLClick(this, Text(), Show);
                // Only web and mail addresses go to the desktop's opener; never a program or a file.
                const String Target = LinkTarget();
                if (Show && IsOpenableLink(Target)) Platform::OpenWithDesktop(Target);
                return;
            }
            if (WasDown) {
                const int Index = CharFromPos(At);
                SendMessageW(FHandle, EM_SETSEL, WPARAM(Index), Index);
                Click();
            }
            return;
        }
        default: {   // WM_MOUSEMOVE
            TCustomEdit::DispatchMessage(Message);
            if (!FButtonDown) return;
            if (!(Message.WParam & MK_LBUTTON)) {   // released somewhere else
                FButtonDown = false;
                if (GetCapture() == FHandle) ReleaseCapture();
                return;
            }
            // A drag starts once the pointer has left the place it was pressed at.
            if (std::abs(At.X - FPressPoint.X) < GetSystemMetrics(SM_CXDRAG) &&
                std::abs(At.Y - FPressPoint.Y) < GetSystemMetrics(SM_CYDRAG))
                return;
            if (SelLength() > 0 && FOleDropSource && FEditType != etPassword) {
                const String Selected = SelText();
                FIsDragSource = true;
                FDroppedOnSelection = false;
                DWORD Effect = DROPEFFECT_NONE;
                HRESULT R;
                try {
                    R = KivEddd::DragTextAndRTF(Selected, String(), DROPEFFECT_COPY | DROPEFFECT_MOVE, Effect);
                } catch (...) {
                    FIsDragSource = false;
                    FButtonDown = false;
                    throw;
                }
                FIsDragSource = false;
                if (R == DRAGDROP_S_DROP && Effect == DROPEFFECT_MOVE && GetKeyState(VK_CONTROL) >= 0 &&
                    !FDroppedOnSelection) {
                    SendMessageW(FHandle, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u""));
                    HideDropCaret();
                    Invalidate();
                }
            }
            FButtonDown = false;
            return;
        }
    }
}

// ---- clipboard

void TKivEdit::WMClipboard(TMessage& Message) {
    // A password never leaves its edit.
    if (FEditType == etPassword && (Message.Msg == WM_COPY || Message.Msg == WM_CUT)) return;
    if (Message.Msg == WM_PASTE) {
        PasteFiltered();
        return;
    }
    bool Allow = true;
    if (Message.Msg == WM_CUT) {
        FBlockCopy = true;
        if (OnClipboardCut) OnClipboardCut(this, SelText(), Allow);
    } else if (!FBlockCopy) {
        if (OnClipboardCopy) OnClipboardCopy(this, SelText(), Allow);
    }
    if (Allow) TCustomEdit::DispatchMessage(Message);
    FBlockCopy = false;
    if (Allow && Message.Msg == WM_CUT) {
        SetModified(true);
        Change();
    }
}
