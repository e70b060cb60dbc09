#pragma once
// The platform interface the components are written against: basic types, windowing and GDI.
#include "host/win/WinDef.h"
#if __has_include("host/win/WinUser.h")
#include "host/win/WinUser.h"
#endif
#if __has_include("host/win/WinGdi.h")
#include "host/win/WinGdi.h"
#endif
