// TCustomMemo: the multi-line edit, with its lines as a TStrings that reads and changes the
// edit's text through the platform's line messages.
#include "host/vcl/StdCtrlsInternal.h"

namespace {

constexpr DWORD ScrollBarStyles[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
constexpr DWORD AlignmentStyles[] = {ES_LEFT, ES_RIGHT, ES_CENTER};

// The memo's display lines. A last empty line (after a final line break) is not counted.
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}

    void Clear() override { FMemo->Clear(); }

    void Delete(int Index) override {
        const HWND H = FMemo->Handle();
        const LRESULT Start = SendMessageW(H, EM_LINEINDEX, WPARAM(Index), 0);
        if (Index < 0 || Start < 0) Error(u"List index out of bounds (%d)", Index);
        LRESULT End = SendMessageW(H, EM_LINEINDEX, WPARAM(Index + 1), 0);
        if (End < 0) End = Start + SendMessageW(H, EM_LINELENGTH, WPARAM(Start), 0);
        SendMessageW(H, EM_SETSEL, WPARAM(Start), End);
        SendMessageW(H, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u""));
    }

    void Insert(int Index, const String& S) override {
        if (Index < 0 || Index > GetCount()) Error(u"List index out of bounds (%d)", Index);
        const HWND H = FMemo->Handle();
        LRESULT Start = SendMessageW(H, EM_LINEINDEX, WPARAM(Index), 0);
        String Line;
        if (Start >= 0) {
            Line = S + u"\r\n";
        } else {
            // After the last line, which has no line break yet.
            Start = SendMessageW(H, EM_LINEINDEX, WPARAM(Index - 1), 0);
            Start += SendMessageW(H, EM_LINELENGTH, WPARAM(Start), 0);
            Line = u"\r\n" + S;
        }
        SendMessageW(H, EM_SETSEL, WPARAM(Start), Start);
        SendMessageW(H, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Line.c_str()));
    }

protected:
    String Get(int Index) const override {
        const HWND H = FMemo->Handle();
        const LRESULT Start = SendMessageW(H, EM_LINEINDEX, WPARAM(Index), 0);
        if (Index < 0 || Start < 0) Error(u"List index out of bounds (%d)", Index);
        const LRESULT Length = SendMessageW(H, EM_LINELENGTH, WPARAM(Start), 0);
        String Buffer(size_t(std::max<LRESULT>(Length, 1)), u'\0');
        Buffer[0] = Char(std::min<LRESULT>(Length, 0xFFFF));   // the buffer's size, in its first character
        const LRESULT Got = SendMessageW(H, EM_GETLINE, WPARAM(Index), reinterpret_cast<LPARAM>(Buffer.data()));
        Buffer.resize(size_t(std::max<LRESULT>(Got, 0)));
        return Buffer;
    }

    int GetCount() const override {
        if (!FMemo->HandleAllocated() && FMemo->Text().empty()) return 0;
        const HWND H = FMemo->Handle();
        int Result = int(SendMessageW(H, EM_GETLINECOUNT, 0, 0));
        if (SendMessageW(H, EM_LINELENGTH, WPARAM(SendMessageW(H, EM_LINEINDEX, WPARAM(Result - 1), 0)), 0) == 0) --Result;
        return Result;
    }

    void Put(int Index, const String& S) override {
        const HWND H = FMemo->Handle();
        const LRESULT Start = SendMessageW(H, EM_LINEINDEX, WPARAM(Index), 0);
        if (Index < 0 || Start < 0) Error(u"List index out of bounds (%d)", Index);
        SendMessageW(H, EM_SETSEL, WPARAM(Start), Start + SendMessageW(H, EM_LINELENGTH, WPARAM(Start), 0));
        SendMessageW(H, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(S.c_str()));
    }

    String GetTextStr() const override { return FMemo->Text(); }

    void SetTextStr(const String& Value) override {
        const String Adjusted = AdjustLineBreaks(Value);
        if (Adjusted != FMemo->Text()) SetWindowTextW(FMemo->Handle(), Adjusted.c_str());
    }

    void SetUpdateState(bool Updating) override {
        if (!FMemo->HandleAllocated()) return;
        SendMessageW(FMemo->Handle(), WM_SETREDRAW, Updating ? FALSE : TRUE, 0);
        if (!Updating) FMemo->Refresh();
    }

private:
    TCustomMemo* FMemo;
};
}  // namespace

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
    FWidth = 185;
    FHeight = 89;
    SetAutoSize(false);
    FControlStyle.Exclude(csFixedHeight);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::CreateParams(TCreateParams& Params) {
    TCustomEdit::CreateParams(Params);
    if (FWordWrap) Params.Style &= ~ES_AUTOHSCROLL;
    Params.Style |= ES_MULTILINE | ScrollBarStyles[FScrollBars] | AlignmentStyles[Alignment()];
}

void TCustomMemo::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        TCustomEdit::DispatchMessage(Message);
        if (FWantTabs) Message.Result |= DLGC_WANTTAB;
        else Message.Result &= ~DLGC_WANTTAB;
        if (!FWantReturns) Message.Result &= ~DLGC_WANTALLKEYS;
        return;
    }
    TCustomEdit::DispatchMessage(Message);
}

void TCustomMemo::KeyPress(Char& Key) {
    TCustomEdit::KeyPress(Key);
    if (Key == Char(VK_RETURN) && !FWantReturns) Key = 0;
}

void TCustomMemo::SetLines(TStrings* Value) { FLines->Assign(Value); }

TPoint TCustomMemo::CaretPos() {
    const HWND H = Handle();
    DWORD Start = 0, End = 0;
    SendMessageW(H, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    const int Line = int(SendMessageW(H, EM_LINEFROMCHAR, WPARAM(End), 0));
    return TPoint(int(End) - int(SendMessageW(H, EM_LINEINDEX, WPARAM(Line), 0)), Line);
}

void TCustomMemo::SetCaretPos(const TPoint& Value) {
    const HWND H = Handle();
    const LRESULT Start = SendMessageW(H, EM_LINEINDEX, WPARAM(Value.Y), 0);
    if (Start < 0) return;
    const LRESULT Pos = Start + std::min<LRESULT>(Value.X, SendMessageW(H, EM_LINELENGTH, WPARAM(Start), 0));
    SendMessageW(H, EM_SETSEL, WPARAM(Pos), Pos);
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    RecreateKeepingFocus();
}

void TCustomMemo::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    RecreateKeepingFocus();
}
