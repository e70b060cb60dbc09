// TCustomRichEdit over the platform's rich edit control (WinRichEdit.h).
#include "host/vcl/ComCtrlsRichEdit.h"
#include <cstring>
#include "host/rtl/Exceptions.h"
#include "host/vcl/ControlsMessages.h"

// ---- TTextAttributes

CHARFORMAT2W TTextAttributes::Get() {
    CHARFORMAT2W F;
    SendMessageW(FRichEdit->Handle(), EM_GETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT, reinterpret_cast<LPARAM>(&F));
    return F;
}

void TTextAttributes::Set(CHARFORMAT2W& Format) {
    SendMessageW(FRichEdit->Handle(), EM_SETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT, reinterpret_cast<LPARAM>(&Format));
}

String TTextAttributes::Name() { return String(Get().szFaceName); }

void TTextAttributes::SetName(const String& Value) {
    CHARFORMAT2W F;
    F.dwMask = CFM_FACE;
    std::memcpy(F.szFaceName, Value.data(), std::min<size_t>(Value.size(), LF_FACESIZE_RE - 1) * sizeof(WCHAR));
    Set(F);
}

int TTextAttributes::Size() { return Get().yHeight / 20; }

void TTextAttributes::SetSize(int Value) {
    CHARFORMAT2W F;
    F.dwMask = CFM_SIZE;
    F.yHeight = Value * 20;
    Set(F);
}

int TTextAttributes::Height() { return (Size() * 96 + 36) / 72; }

void TTextAttributes::SetHeight(int Value) { SetSize((Value * 72 + 48) / 96); }

TColor TTextAttributes::Color() {
    const CHARFORMAT2W F = Get();
    return (F.dwEffects & CFE_AUTOCOLOR) ? clWindowText : TColor(F.crTextColor);
}

void TTextAttributes::SetColor(TColor Value) {
    CHARFORMAT2W F;
    F.dwMask = CFM_COLOR;
    if (Value == clWindowText) F.dwEffects = CFE_AUTOCOLOR;
    else F.crTextColor = COLORREF(ColorToRGB(Value));
    Set(F);
}

TFontStyles TTextAttributes::Style() {
    const CHARFORMAT2W F = Get();
    TFontStyles S;
    if (F.dwEffects & CFE_BOLD) S.Include(fsBold);
    if (F.dwEffects & CFE_ITALIC) S.Include(fsItalic);
    if (F.dwEffects & CFE_UNDERLINE) S.Include(fsUnderline);
    if (F.dwEffects & CFE_STRIKEOUT) S.Include(fsStrikeOut);
    return S;
}

void TTextAttributes::SetStyle(TFontStyles Value) {
    CHARFORMAT2W F;
    F.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    F.dwEffects = (Value.Contains(fsBold) ? CFE_BOLD : 0) | (Value.Contains(fsItalic) ? CFE_ITALIC : 0) |
                  (Value.Contains(fsUnderline) ? CFE_UNDERLINE : 0) | (Value.Contains(fsStrikeOut) ? CFE_STRIKEOUT : 0);
    Set(F);
}

DWORD TTextAttributes::ConsistentAttributes() { return Get().dwMask; }

void TTextAttributes::Assign(TPersistent* Source) {
    if (auto* Font = dynamic_cast<TFont*>(Source)) {
        CHARFORMAT2W F;
        F.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
        const String Face = Font->Name();
        std::memcpy(F.szFaceName, Face.data(), std::min<size_t>(Face.size(), LF_FACESIZE_RE - 1) * sizeof(WCHAR));
        F.yHeight = Font->Size() * 20;
        if (Font->Color() == clWindowText) F.dwEffects |= CFE_AUTOCOLOR;
        else F.crTextColor = COLORREF(ColorToRGB(Font->Color()));
        const TFontStyles S = Font->Style();
        F.dwEffects |= (S.Contains(fsBold) ? CFE_BOLD : 0) | (S.Contains(fsItalic) ? CFE_ITALIC : 0) |
                       (S.Contains(fsUnderline) ? CFE_UNDERLINE : 0) | (S.Contains(fsStrikeOut) ? CFE_STRIKEOUT : 0);
        Set(F);
        return;
    }
    if (auto* Other = dynamic_cast<TTextAttributes*>(Source)) {
        CHARFORMAT2W F = Other->Get();
        Set(F);
        return;
    }
    TPersistent::Assign(Source);
}

// ---- TParaAttributes

PARAFORMAT TParaAttributes::Get() {
    PARAFORMAT F;
    SendMessageW(FRichEdit->Handle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&F));
    return F;
}

void TParaAttributes::Set(DWORD Mask, PARAFORMAT& Format) {
    Format.dwMask = Mask;
    SendMessageW(FRichEdit->Handle(), EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format));
}

TAlignment TParaAttributes::Alignment() {
    switch (Get().wAlignment) {
        case PFA_RIGHT: return taRightJustify;
        case PFA_CENTER: return taCenter;
        default: return taLeftJustify;
    }
}

void TParaAttributes::SetAlignment(TAlignment Value) {
    PARAFORMAT F;
    F.wAlignment = Value == taRightJustify ? PFA_RIGHT : Value == taCenter ? PFA_CENTER : PFA_LEFT;
    Set(PFM_ALIGNMENT, F);
}

int TParaAttributes::FirstIndent() { return Get().dxStartIndent / 20; }

void TParaAttributes::SetFirstIndent(int Value) {
    PARAFORMAT F;
    F.dxStartIndent = Value * 20;
    Set(PFM_STARTINDENT, F);
}

int TParaAttributes::LeftIndent() { return Get().dxOffset / 20; }

void TParaAttributes::SetLeftIndent(int Value) {
    PARAFORMAT F;
    F.dxOffset = Value * 20;
    Set(PFM_OFFSET, F);
}

int TParaAttributes::RightIndent() { return Get().dxRightIndent / 20; }

void TParaAttributes::SetRightIndent(int Value) {
    PARAFORMAT F;
    F.dxRightIndent = Value * 20;
    Set(PFM_RIGHTINDENT, F);
}

TNumberingStyle TParaAttributes::Numbering() { return Get().wNumbering == PFN_BULLET ? nsBullet : nsNone; }

void TParaAttributes::SetNumbering(TNumberingStyle Value) {
    PARAFORMAT F;
    F.wNumbering = Value == nsBullet ? PFN_BULLET : 0;
    Set(PFM_NUMBERING, F);
}

void TParaAttributes::Assign(TPersistent* Source) {
    if (auto* Other = dynamic_cast<TParaAttributes*>(Source)) {
        PARAFORMAT F = Other->Get();
        Set(PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_NUMBERING, F);
        return;
    }
    TPersistent::Assign(Source);
}

// ---- TCustomRichEdit

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner)
    : TCustomMemo(AOwner),
      FSelAttributes(std::make_unique<TTextAttributes>(this, atSelected)),
      FDefAttributes(std::make_unique<TTextAttributes>(this, atDefaultText)),
      FParagraph(std::make_unique<TParaAttributes>(this)) {}

TCustomRichEdit::~TCustomRichEdit() = default;

void TCustomRichEdit::CreateParams(TCreateParams& Params) {
    TCustomMemo::CreateParams(Params);
    EnsureRichEditClass();
}

void TCustomRichEdit::CreateWindowHandle(const TCreateParams& Params) {
    // What the control does not handle goes to the platform's rich edit.
    WNDCLASSEXW Rich;
    if (GetClassInfoExW(nullptr, RichEditClassName, &Rich)) FDefWndProc = Rich.lpfnWndProc;
    TWinControl::CreateWindowHandle(Params);
}

void TCustomRichEdit::CreateWnd() {
    TCustomMemo::CreateWnd();
    SendMessageW(Handle(), EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE | ENM_REQUESTRESIZE);
}

void TCustomRichEdit::DispatchMessage(TMessage& Message) {
    if (Message.Msg == CN_NOTIFY) {
        const auto* H = reinterpret_cast<const NMHDR*>(Message.LParam);
        if (H && H->code == EN_SELCHANGE) { SelectionChange(); return; }
        if (H && H->code == EN_REQUESTRESIZE) { RequestSize(reinterpret_cast<const REQRESIZE*>(Message.LParam)->rc); return; }
    }
    TCustomMemo::DispatchMessage(Message);
}

void TCustomRichEdit::SelectionChange() {
    if (OnSelectionChange) OnSelectionChange(this);
}

void TCustomRichEdit::RequestSize(const TRect& Rect) {
    if (OnResizeRequest) {
        TRect R = Rect;
        OnResizeRequest(this, R);
    }
}

namespace {
struct TStreamCookie {
    TStream* Stream;
};
DWORD CALLBACK_StreamRead(DWORD_PTR Cookie, BYTE* Buffer, LONG Cb, LONG* Pcb) {
    *Pcb = LONG(reinterpret_cast<TStreamCookie*>(Cookie)->Stream->Read(Buffer, Cb));
    return 0;
}
DWORD CALLBACK_StreamWrite(DWORD_PTR Cookie, BYTE* Buffer, LONG Cb, LONG* Pcb) {
    *Pcb = LONG(reinterpret_cast<TStreamCookie*>(Cookie)->Stream->Write(Buffer, Cb));
    return 0;
}
}  // namespace

void TCustomRichEdit::LoadFromStream(TStream* Stream) {
    TStreamCookie C{Stream};
    EDITSTREAM Es;
    Es.dwCookie = reinterpret_cast<DWORD_PTR>(&C);
    Es.pfnCallback = &CALLBACK_StreamRead;
    SendMessageW(Handle(), EM_STREAMIN, FPlainText ? SF_TEXT : SF_RTF, reinterpret_cast<LPARAM>(&Es));
    if (Es.dwError) throw EInvalidOperation(u"Failed to load stream");
}

void TCustomRichEdit::SaveToStream(TStream* Stream) {
    TStreamCookie C{Stream};
    EDITSTREAM Es;
    Es.dwCookie = reinterpret_cast<DWORD_PTR>(&C);
    Es.pfnCallback = &CALLBACK_StreamWrite;
    SendMessageW(Handle(), EM_STREAMOUT, FPlainText ? SF_TEXT : SF_RTF, reinterpret_cast<LPARAM>(&Es));
    if (Es.dwError) throw EInvalidOperation(u"Failed to save stream");
}
