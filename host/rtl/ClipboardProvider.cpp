// The installed clipboard provider.
#include "host/rtl/ClipboardProvider.h"

namespace {
TClipboardProvider* Installed = nullptr;
}  // namespace

TClipboardProvider* ClipboardProvider() { return Installed; }

void SetClipboardProvider(TClipboardProvider* Provider) { Installed = Provider; }
