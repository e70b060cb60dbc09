// Keyboard translation: WM_CHAR from the text a key typed, and the key-code tables.
#include "host/win/WinInternal.h"

using namespace WinHost;

namespace {

struct TOemKey {
    WORD Vk;
    char16_t Plain;
    char16_t Shifted;
};

// The punctuation keys of a US keyboard.
constexpr TOemKey OemKeys[] = {
    {VK_OEM_1, u';', u':'}, {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
    {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'}, {VK_OEM_3, u'`', u'~'}, {VK_OEM_4, u'[', u'{'},
    {VK_OEM_5, u'\\', u'|'}, {VK_OEM_6, u']', u'}'}, {VK_OEM_7, u'\'', u'"'},
};

constexpr char16_t ShiftedDigits[] = u")!@#$%^&*(";

// What a key types without any text from the desktop (messages made up by the program or tests).
String CharsForKey(WORD Vk) {
    const bool Shift = KeyDownSync(VK_SHIFT);
    const bool Ctrl = KeyDownSync(VK_CONTROL);
    const bool Alt = KeyDownSync(VK_MENU);
    if (Ctrl && Alt) return String();
    if (Vk >= 'A' && Vk <= 'Z') {
        if (Ctrl) return String(1, char16_t(Vk - 'A' + 1));
        const bool Upper = Shift != KeyToggledSync(VK_CAPITAL);
        return String(1, char16_t(Upper ? Vk : Vk + 32));
    }
    if (Vk >= '0' && Vk <= '9') {
        if (Ctrl) return String();
        return String(1, Shift ? ShiftedDigits[Vk - '0'] : char16_t(Vk));
    }
    if (Vk >= VK_NUMPAD0 && Vk <= VK_NUMPAD9) return String(1, char16_t('0' + (Vk - VK_NUMPAD0)));
    switch (Vk) {
        case VK_SPACE: return u" ";
        case VK_RETURN: return Ctrl ? u"\n" : u"\r";
        case VK_BACK: return String(1, Ctrl ? char16_t(0x7F) : char16_t(8));
        case VK_TAB: return Ctrl ? String() : String(u"\t");
        case VK_ESCAPE: return String(1, char16_t(27));
        case VK_MULTIPLY: return u"*";
        case VK_ADD: return u"+";
        case VK_SUBTRACT: return u"-";
        case VK_DECIMAL: return u".";
        case VK_DIVIDE: return u"/";
        default: break;
    }
    if (Ctrl) return String();
    for (const TOemKey& K : OemKeys)
        if (K.Vk == Vk) return String(1, Shift ? K.Shifted : K.Plain);
    return String();
}

// Set-1 scan codes of the main keys.
struct TScan {
    WORD Vk;
    BYTE Scan;
};
constexpr TScan ScanCodes[] = {
    {VK_ESCAPE, 0x01}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07}, {'7', 0x08},
    {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}, {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D}, {VK_BACK, 0x0E},
    {VK_TAB, 0x0F}, {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14}, {'Y', 0x15}, {'U', 0x16},
    {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {VK_OEM_4, 0x1A}, {VK_OEM_6, 0x1B}, {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20}, {'F', 0x21}, {'G', 0x22}, {'H', 0x23},
    {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {VK_OEM_1, 0x27}, {VK_OEM_7, 0x28}, {VK_OEM_3, 0x29},
    {VK_SHIFT, 0x2A}, {VK_OEM_5, 0x2B}, {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30},
    {'N', 0x31}, {'M', 0x32}, {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35}, {VK_MULTIPLY, 0x37},
    {VK_MENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B}, {VK_F2, 0x3C}, {VK_F3, 0x3D},
    {VK_F4, 0x3E}, {VK_F5, 0x3F}, {VK_F6, 0x40}, {VK_F7, 0x41}, {VK_F8, 0x42}, {VK_F9, 0x43}, {VK_F10, 0x44},
    {VK_NUMLOCK, 0x45}, {VK_SCROLL, 0x46}, {VK_HOME, 0x47}, {VK_UP, 0x48}, {VK_PRIOR, 0x49},
    {VK_SUBTRACT, 0x4A}, {VK_LEFT, 0x4B}, {VK_RIGHT, 0x4D}, {VK_ADD, 0x4E}, {VK_END, 0x4F}, {VK_DOWN, 0x50},
    {VK_NEXT, 0x51}, {VK_INSERT, 0x52}, {VK_DELETE, 0x53}, {VK_F11, 0x57}, {VK_F12, 0x58},
};
}  // namespace

BOOL TranslateMessage(const MSG* Msg) {
    if (!Msg || (Msg->message != WM_KEYDOWN && Msg->message != WM_SYSKEYDOWN)) return FALSE;
    const WORD Vk = WORD(Msg->wParam);
    String Text = Msg->lPrivate ? TypedText(Msg->lPrivate) : CharsForKey(Vk);
    if (Vk == VK_DELETE) Text.clear();   // the Delete key types nothing
    if (Text.empty()) return FALSE;
    const UINT CharMsg = Msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // In order, ahead of anything posted later: each UTF-16 unit is one message.
    for (size_t I = Text.size(); I-- > 0;) {
        MSG C;
        C.hwnd = Msg->hwnd;
        C.message = CharMsg;
        C.wParam = WPARAM(Text[I]);
        C.lParam = Msg->lParam;
        C.time = Msg->time;
        C.pt = Msg->pt;
        PostFront(C);
    }
    return TRUE;
}

UINT MapVirtualKeyW(UINT Code, UINT MapType) {
    switch (MapType) {
        case 0:   // virtual key to scan code
            for (const TScan& S : ScanCodes)
                if (S.Vk == Code) return S.Scan;
            return 0;
        case 1:   // scan code to virtual key
            for (const TScan& S : ScanCodes)
                if (S.Scan == Code) return S.Vk;
            return 0;
        case 2:   // virtual key to unshifted character
            if (Code >= 'A' && Code <= 'Z') return Code;
            if (Code >= '0' && Code <= '9') return Code;
            if (Code == VK_SPACE) return ' ';
            for (const TOemKey& K : OemKeys)
                if (K.Vk == Code) return K.Plain;
            return 0;
        default: return 0;
    }
}

SHORT VkKeyScanW(WCHAR Ch) {
    if (Ch >= 'a' && Ch <= 'z') return SHORT(Ch - 32);
    if (Ch >= 'A' && Ch <= 'Z') return SHORT(0x100 | Ch);
    if (Ch >= '0' && Ch <= '9') return SHORT(Ch);
    for (int I = 0; I < 10; ++I)
        if (ShiftedDigits[I] == Ch) return SHORT(0x100 | ('0' + I));
    for (const TOemKey& K : OemKeys) {
        if (K.Plain == Ch) return SHORT(K.Vk);
        if (K.Shifted == Ch) return SHORT(0x100 | K.Vk);
    }
    switch (Ch) {
        case u' ': return VK_SPACE;
        case u'\r': return VK_RETURN;
        case u'\t': return VK_TAB;
        case u'\b': return VK_BACK;
        case 27: return VK_ESCAPE;
        default: return -1;
    }
}
