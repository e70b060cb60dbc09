// The grid's process-wide start-up and the small routines the grid family shares.
#include "grid/core/GridUnit.h"
#include "drawing/KivStyleIF.h"
#include "grid/core/GridFooterPanel.h"
#include "grid/core/GridOverlays.h"
#include "grid/core/GridSearchPanel.h"
#include "grid/edit/KivGridCombo.h"
#include "grid/edit/KivGridDropDownEditors.h"
#include "grid/edit/KivGridEditorControls.h"
#include "grid/edit/KivGridFixedEditors.h"
#include "grid/edit/KivGridFormControls.h"
#include "grid/edit/KivGridRichEditor.h"
#include "grid/exchange/KivGridFilterDrop.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/UnitRegistry.h"
#include "host/vcl/ExtCtrlsScrollBar.h"
#include "host/win/OleDragDrop.h"

namespace KivGridUnit {
namespace {
TEditorPlacer GPlacer = nullptr;

LRESULT CallWndHook(int Code, WPARAM WParam, LPARAM LParam) {
    TUnitState& S = UnitState();
    if (Code >= 0 && S.ActiveGrid && GPlacer && LParam) {
        const auto* M = reinterpret_cast<const CWPSTRUCT*>(LParam);
        if (M->message == WM_WINDOWPOSCHANGING || M->message == WM_WINDOWPOSCHANGED) GPlacer(S.ActiveGrid);
    }
    return CallNextHookEx(S.Hook, Code, WParam, LParam);
}

// Each class on its own: a name another unit took already keeps that unit's class.
template <class... T>
void RegisterEach() {
    auto One = [](TClass C) {
        try {
            RegisterClassRef(C);
        } catch (const Exception&) {
        }
    };
    (One(ClassOf<T>()), ...);
}

void FinishGridUnit() {
    TUnitState& S = UnitState();
    if (!S.Initialized) return;
    if (S.Hook) UnhookWindowsHookEx(S.Hook);
    S.Hook = nullptr;
    OleUninitialize();
    S.Initialized = false;
}

const TUnitRegistration Unit("KivGrid", 800, [] { InitGridUnit(); }, [] { FinishGridUnit(); });
}  // namespace

TUnitState& UnitState() {
    static TUnitState S;
    return S;
}

void SetEditorPlacer(TEditorPlacer Placer) { GPlacer = Placer; }

void InitGridUnit() {
    TUnitState& S = UnitState();
    if (S.Initialized) return;
    S.Initialized = true;
    OleInitialize(nullptr);
    S.ActiveGrid = nullptr;
    if (!S.Hook) S.Hook = SetWindowsHookEx(WH_CALLWNDPROC, CallWndHook, nullptr, GetCurrentThreadId());
    RegisterEach<TKivStringGrid, TDropList, TArrowWindow, TGridCombo, TGridSpin, TGridTransEdit, TGridTransCombo,
                 TGridCheckBox, TGridEditBtn, TGridDateTimePicker, TGridUnitEditBtn, TGridTrackbarDropDown,
                 TGridMemoDropDown, TGridCalculatorDropDown, TGridTimepickerDropDown, TGridDetailPickerDropDown,
                 TGridGridDropDown, TGridColorDropDown, TGridImageDropDown, TGridButton, TGridDatePicker,
                 THeaderDragButton, TControlEdit, TControlCombo, TScrollBar, TKivRichEdit, TFooterPanel,
                 TSearchPanel>();
    S.ComCtrl470 = GetFileVersion(u"comctl32.dll") >= 4 * 65536 + 70;
    S.ClipboardFormat = RegisterClipboardFormat(u"TKivStringGrid Cells");
    S.EditDoneMessage = RegisterWindowMessage(u"GridEditDone");
    S.PickerFocusMessage = RegisterWindowMessage(u"DTPShiftFocus");
}
}  // namespace KivGridUnit

Char GridTimeSeparator() { return FormatSettings.TimeSeparator; }
Char GridDateSeparator() { return FormatSettings.DateSeparator; }
Char GridThousandSeparator() { return FormatSettings.ThousandSeparator; }
Char GridDecimalSeparator() { return FormatSettings.DecimalSeparator; }
String GridShortDateFormat() { return FormatSettings.ShortDateFormat; }
String GridShortTimeFormat() { return FormatSettings.ShortTimeFormat; }
String GridLongTimeFormat() { return FormatSettings.LongTimeFormat; }

void SetWindowTransparent(HWND Window) {
    const LONG_PTR Ex = GetWindowLongPtr(Window, GWL_EXSTYLE);
    SetWindowLongPtr(Window, GWL_EXSTYLE, Ex | WS_EX_TRANSPARENT);
}

int GetFileVersion(const String& FileName) {
    // The common-controls library is the host layer's own, at the version its controls follow
    // (6.0 with visual styles); no other file carries version information on this platform.
    const String Name = AnsiLowerCase(ExtractFileName(FileName));
    if (Name == u"comctl32.dll" || Name == u"comctl32") return UsesComCtl6() ? 6 * 65536 : 5 * 65536 + 82;
    return -1;
}
