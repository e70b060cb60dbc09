// Toolkit key codes to the platform's virtual-key codes. Shifted symbols map back to the key that
// carries them on a US keyboard, as the virtual-key code names the key, not the character.
#include "host/platform/PlatformInternal.h"
#include <Qt>
#include <unordered_map>

namespace Platform {
namespace {
// Virtual-key codes used below (the windowing layer's values).
enum : uint16_t {
    vkBack = 0x08, vkTab = 0x09, vkClear = 0x0C, vkReturn = 0x0D, vkShift = 0x10, vkControl = 0x11, vkMenu = 0x12,
    vkPause = 0x13, vkCapital = 0x14, vkEscape = 0x1B, vkSpace = 0x20, vkPrior = 0x21, vkNext = 0x22, vkEnd = 0x23,
    vkHome = 0x24, vkLeft = 0x25, vkUp = 0x26, vkRight = 0x27, vkDown = 0x28, vkSnapshot = 0x2C, vkInsert = 0x2D,
    vkDelete = 0x2E, vkHelp = 0x2F, vkLWin = 0x5B, vkApps = 0x5D, vkNumpad0 = 0x60, vkMultiply = 0x6A, vkAdd = 0x6B,
    vkSubtract = 0x6D, vkDecimal = 0x6E, vkDivide = 0x6F, vkF1 = 0x70, vkNumLock = 0x90, vkScroll = 0x91,
    vkOem1 = 0xBA, vkOemPlus = 0xBB, vkOemComma = 0xBC, vkOemMinus = 0xBD, vkOemPeriod = 0xBE, vkOem2 = 0xBF,
    vkOem3 = 0xC0, vkOem4 = 0xDB, vkOem5 = 0xDC, vkOem6 = 0xDD, vkOem7 = 0xDE, vkPacket = 0xE7
};

struct TKeyInfo {
    uint16_t Vk;
    bool Extended;
};

const std::unordered_map<int, TKeyInfo>& KeyTable() {
    static const std::unordered_map<int, TKeyInfo> Table = {
        {Qt::Key_Escape, {vkEscape, false}}, {Qt::Key_Tab, {vkTab, false}}, {Qt::Key_Backtab, {vkTab, false}},
        {Qt::Key_Backspace, {vkBack, false}}, {Qt::Key_Return, {vkReturn, false}}, {Qt::Key_Enter, {vkReturn, true}},
        {Qt::Key_Insert, {vkInsert, true}}, {Qt::Key_Delete, {vkDelete, true}}, {Qt::Key_Pause, {vkPause, false}},
        {Qt::Key_Print, {vkSnapshot, true}}, {Qt::Key_Clear, {vkClear, false}}, {Qt::Key_Home, {vkHome, true}},
        {Qt::Key_End, {vkEnd, true}}, {Qt::Key_Left, {vkLeft, true}}, {Qt::Key_Up, {vkUp, true}},
        {Qt::Key_Right, {vkRight, true}}, {Qt::Key_Down, {vkDown, true}}, {Qt::Key_PageUp, {vkPrior, true}},
        {Qt::Key_PageDown, {vkNext, true}}, {Qt::Key_Shift, {vkShift, false}}, {Qt::Key_Control, {vkControl, false}},
        {Qt::Key_Alt, {vkMenu, false}}, {Qt::Key_AltGr, {vkMenu, true}}, {Qt::Key_Meta, {vkLWin, true}},
        {Qt::Key_CapsLock, {vkCapital, false}}, {Qt::Key_NumLock, {vkNumLock, true}},
        {Qt::Key_ScrollLock, {vkScroll, false}}, {Qt::Key_Menu, {vkApps, true}}, {Qt::Key_Help, {vkHelp, false}},
        {Qt::Key_Space, {vkSpace, false}},
        // shifted digits of a US keyboard
        {Qt::Key_Exclam, {'1', false}}, {Qt::Key_At, {'2', false}}, {Qt::Key_NumberSign, {'3', false}},
        {Qt::Key_Dollar, {'4', false}}, {Qt::Key_Percent, {'5', false}}, {Qt::Key_AsciiCircum, {'6', false}},
        {Qt::Key_Ampersand, {'7', false}}, {Qt::Key_Asterisk, {'8', false}}, {Qt::Key_ParenLeft, {'9', false}},
        {Qt::Key_ParenRight, {'0', false}},
        // punctuation keys, plain and shifted
        {Qt::Key_Minus, {vkOemMinus, false}}, {Qt::Key_Underscore, {vkOemMinus, false}},
        {Qt::Key_Equal, {vkOemPlus, false}}, {Qt::Key_Plus, {vkOemPlus, false}},
        {Qt::Key_BracketLeft, {vkOem4, false}}, {Qt::Key_BraceLeft, {vkOem4, false}},
        {Qt::Key_BracketRight, {vkOem6, false}}, {Qt::Key_BraceRight, {vkOem6, false}},
        {Qt::Key_Backslash, {vkOem5, false}}, {Qt::Key_Bar, {vkOem5, false}},
        {Qt::Key_Semicolon, {vkOem1, false}}, {Qt::Key_Colon, {vkOem1, false}},
        {Qt::Key_Apostrophe, {vkOem7, false}}, {Qt::Key_QuoteDbl, {vkOem7, false}},
        {Qt::Key_Comma, {vkOemComma, false}}, {Qt::Key_Less, {vkOemComma, false}},
        {Qt::Key_Period, {vkOemPeriod, false}}, {Qt::Key_Greater, {vkOemPeriod, false}},
        {Qt::Key_Slash, {vkOem2, false}}, {Qt::Key_Question, {vkOem2, false}},
        {Qt::Key_QuoteLeft, {vkOem3, false}}, {Qt::Key_AsciiTilde, {vkOem3, false}},
    };
    return Table;
}

// Keys of the numeric keypad keep their own codes.
bool KeypadKey(int Key, uint16_t& Vk, bool& Extended) {
    Extended = false;
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) { Vk = uint16_t(vkNumpad0 + (Key - Qt::Key_0)); return true; }
    switch (Key) {
        case Qt::Key_Asterisk: Vk = vkMultiply; return true;
        case Qt::Key_Plus: Vk = vkAdd; return true;
        case Qt::Key_Minus: Vk = vkSubtract; return true;
        case Qt::Key_Period: case Qt::Key_Comma: Vk = vkDecimal; return true;
        case Qt::Key_Slash: Vk = vkDivide; Extended = true; return true;
        case Qt::Key_Enter: Vk = vkReturn; Extended = true; return true;
        default: return false;
    }
}
}  // namespace

uint16_t VirtualKeyFromToolkitKey(int Key, unsigned ToolkitModifiers, bool& Extended) {
    Extended = false;
    uint16_t Vk = 0;
    if ((ToolkitModifiers & Qt::KeypadModifier) && KeypadKey(Key, Vk, Extended)) return Vk;
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return uint16_t(Key);   // letters are their upper-case codes
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return uint16_t(Key);
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return uint16_t(vkF1 + (Key - Qt::Key_F1));
    const auto& Table = KeyTable();
    auto It = Table.find(Key);
    if (It != Table.end()) {
        Extended = It->second.Extended;
        return It->second.Vk;
    }
    return vkPacket;   // a character without a key code of its own (accented letters, other scripts)
}

}  // namespace Platform
