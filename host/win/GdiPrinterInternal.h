#pragma once
// What GDI's own files ask of printer device contexts (GdiPrinter.cpp): making them, their
// capabilities, the text they record for the printed document, and forgetting them.
#include <optional>
#include "host/platform/PlatformPrint.h"
#include "host/win/WinGdi.h"

namespace Gdi {
// A printer DC when Driver is "WINSPOOL" (or null) and Device names a printer; null otherwise.
HDC CreatePrinterDC(LPCWSTR Driver, LPCWSTR Device, LPCWSTR Output, const DEVMODE* InitData);
// A printer DC's answer to GetDeviceCaps; nothing for other DCs.
std::optional<int> PrinterDeviceCaps(HDC DC, int Index);
// Whether text drawn on DC goes to the printed document as text (printer DCs).
bool RecordsPrinterText(HDC DC);
void RecordPrinterText(HDC DC, Platform::TPrintText&& Text);
// DeleteDC of a printer DC: a job still open is dropped.
void ForgetPrinterDC(HDC DC);
}  // namespace Gdi
