#pragma once
// What the standard controls' .cpp files share.
#include "host/rtl/Strings.h"
#include "host/vcl/StdCtrls.h"

namespace StdCtrlsImpl {
// Makes the class library's window Parent hand the notifications of its child controls back to
// them: WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_HSCROLL/WM_VSCROLL from a control's window reach
// that control as CN_ messages (CN_COMMAND ...), as the class library's parents do. Installed
// once per parent window, as a subclass of its window procedure.
void EnsureReflection(HWND Parent);
// The screen font metrics of a font (a memory DC measures).
TEXTMETRIC FontMetrics(TFont* Font);
}  // namespace StdCtrlsImpl
