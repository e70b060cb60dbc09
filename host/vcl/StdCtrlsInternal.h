#pragma once
// What the standard controls' .cpp files share.
#include "host/rtl/Strings.h"
#include "host/vcl/StdCtrls.h"

namespace StdCtrlsImpl {
// The screen font metrics of a font (a memory DC measures).
TEXTMETRIC FontMetrics(TFont* Font);
}  // namespace StdCtrlsImpl
