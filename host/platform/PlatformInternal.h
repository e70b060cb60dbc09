#pragma once
// What the platform layer's own files share. No toolkit types here: key codes and modifier bits
// travel as plain integers.
#include <cstdint>
#include "host/platform/Platform.h"

class QWindow;   // the toolkit's window, known here by name only

namespace Platform {
// Hands a desktop event to the windowing layer's receiver.
void Deliver(const TEvent& Event);
// The platform virtual-key code for a toolkit key code and its modifier bits; Extended tells
// whether the key is one of the extended keys.
uint16_t VirtualKeyFromToolkitKey(int Key, unsigned ToolkitModifiers, bool& Extended);
// The toolkit window behind a native window (dialogs use it as their parent); null for null.
QWindow* ToolkitWindowOf(TNativeWindow* Window);
// Installs the toolkit's translations for the desktop's language (the application exists).
void LoadToolkitTranslations();

// One translation of a text the platform shows. Context null: one of the platform's own texts;
// otherwise a toolkit text (the toolkit's translation context) whose wording in Portugal differs
// from the toolkit's nearest translation, which is Brazil's.
struct TTextTranslation {
    const char* Context;
    const char16_t* English;
    const char16_t* Portuguese;
};
const std::vector<TTextTranslation>& TextTranslations();
}  // namespace Platform
