#pragma once
// The host layer's one door to the real desktop. Nothing here exposes Qt types.

namespace Platform {
// Creates the desktop application object once (Qt's "offscreen" platform when QT_QPA_PLATFORM
// says so, as in tests). Everything that measures or draws text calls this first.
void EnsureApplication();
}  // namespace Platform
