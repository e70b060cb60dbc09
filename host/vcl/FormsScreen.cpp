// TScreen (sizes, work area, monitors, cursors, the active form and control) and THintWindow.
#include "host/vcl/Forms.h"
#include "host/win/DesktopSettings.h"

TScreen* Screen = new TScreen(nullptr);   // lives for the whole program

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

TRect TScreen::WorkAreaRect() const {
    RECT R;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &R, 0);
    return R;
}

int TScreen::MonitorCount() const { return GetSystemMetrics(SM_CMONITORS); }

TMonitor* TScreen::Monitors(int Index) const {
    if (Index < 0 || Index >= MonitorCount()) return nullptr;
    while (int(FMonitors.size()) <= Index) {
        auto M = std::make_unique<TMonitor>();
        M->FNum = int(FMonitors.size());
        M->FHandle = reinterpret_cast<HMONITOR>(uintptr_t(FMonitors.size() + 1));
        FMonitors.push_back(std::move(M));
    }
    return FMonitors[size_t(Index)].get();
}

TMonitor* TScreen::MonitorFromPoint(const TPoint& P) const {
    const HMONITOR H = ::MonitorFromPoint(P, MONITOR_DEFAULTTONEAREST);
    return Monitors(int(reinterpret_cast<uintptr_t>(H)) - 1);
}

TMonitor* TScreen::MonitorFromWindow(HWND Wnd) const {
    const HMONITOR H = ::MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST);
    return Monitors(int(reinterpret_cast<uintptr_t>(H)) - 1);
}

TRect TMonitor::BoundsRect() const {
    MONITORINFO I;
    GetMonitorInfoW(FHandle, &I);
    return I.rcMonitor;
}

TRect TMonitor::WorkareaRect() const {
    MONITORINFO I;
    GetMonitorInfoW(FHandle, &I);
    return I.rcWork;
}

bool TMonitor::Primary() const {
    MONITORINFO I;
    GetMonitorInfoW(FHandle, &I);
    return (I.dwFlags & MONITORINFOF_PRIMARY) != 0;
}

HCURSOR TScreen::Cursors(int Index) const {
    auto It = FCursors.find(Index);
    if (It != FCursors.end()) return It->second;
    LPCWSTR Id = IDC_ARROW;
    switch (Index) {
        case crNone: return nullptr;
        case crCross: Id = IDC_CROSS; break;
        case crIBeam: Id = IDC_IBEAM; break;
        case crSizeNESW: Id = IDC_SIZENESW; break;
        case crSizeNS: case crVSplit: Id = IDC_SIZENS; break;
        case crSizeNWSE: Id = IDC_SIZENWSE; break;
        case crSizeWE: case crHSplit: Id = IDC_SIZEWE; break;
        case crUpArrow: Id = IDC_UPARROW; break;
        case crHourGlass: case crSQLWait: Id = IDC_WAIT; break;
        case crNoDrop: case crNo: Id = IDC_NO; break;
        case crAppStart: Id = IDC_APPSTARTING; break;
        case crHelp: Id = IDC_HELP; break;
        case crHandPoint: Id = IDC_HAND; break;
        case crSizeAll: Id = IDC_SIZEALL; break;
        default: break;
    }
    HCURSOR H = LoadCursorW(nullptr, Id);
    FCursors[Index] = H;
    return H;
}

void TScreen::SetCursors(int Index, HCURSOR Handle) {
    if (Index == crDefault) return;
    FCursors[Index] = Handle ? Handle : LoadCursorW(nullptr, IDC_ARROW);
}

void TScreen::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    if (Value != crDefault) {
        ::SetCursor(Cursors(Value));
        return;
    }
    // Back to the controls' own cursors: the window under the pointer chooses again.
    POINT P;
    GetCursorPos(&P);
    if (HWND W = WindowFromPoint(P)) SendMessageW(W, WM_SETCURSOR, reinterpret_cast<WPARAM>(W), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void TScreen::RemoveForm(TCustomForm* Form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
    if (FActiveCustomForm == Form) {
        FActiveCustomForm = nullptr;
        FActiveControl = nullptr;
    }
}

void TScreen::SetActive(TCustomForm* Form, TWinControl* Control) {
    const bool FormChanged = FActiveCustomForm != Form;
    const bool ControlChanged = FActiveControl != Control;
    FActiveCustomForm = Form;
    FActiveControl = Control;
    if (FormChanged && OnActiveFormChange) OnActiveFormChange(this);
    if (ControlChanged && OnActiveControlChange) OnActiveControlChange(this);
}

// ---- THintWindow

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    FVisible = false;
    SetColor(clInfoBk);
    Font()->SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& P) {
    TCustomControl::CreateParams(P);
    P.Style = WS_POPUP | WS_BORDER;
    // The pointer passes through a hint: showing one under the pointer does not take the pointer
    // from the control it hints at.
    P.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT;
    P.WndParent = nullptr;
    P.WindowClassStyle |= CS_SAVEBITS;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const String& Hint) {
    HDC DC = GetDC(nullptr);
    HGDIOBJ Old = SelectObject(DC, Font()->Handle());
    RECT R(0, 0, MaxWidth, 0);
    DrawText(DC, Hint.c_str(), int(Hint.size()), &R, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(DC, Old);
    ReleaseDC(nullptr, DC);
    return TRect(0, 0, R.Right + 6 + 2, R.Bottom + 2 + 2);
}

void THintWindow::ActivateHint(const TRect& Rect, const String& Hint) {
    SetCaption(Hint);
    TRect R = Rect;
    const TRect Work = Screen->WorkAreaRect();
    if (R.Right > Work.Right) OffsetRect(R, Work.Right - R.Right, 0);
    if (R.Bottom > Work.Bottom) OffsetRect(R, 0, Work.Bottom - R.Bottom);
    if (R.Left < Work.Left) OffsetRect(R, Work.Left - R.Left, 0);
    if (R.Top < Work.Top) OffsetRect(R, 0, Work.Top - R.Top);
    FVisible = true;
    HandleNeeded();
    SetBounds(R.Left, R.Top, R.Width(), R.Height());
    SetWindowPos(Handle(), HWND_TOPMOST, R.Left, R.Top, R.Width(), R.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    FShowing = true;
    Invalidate();
    Update();
}

void THintWindow::ActivateHintData(const TRect& Rect, const String& Hint, void*) { ActivateHint(Rect, Hint); }

void THintWindow::ReleaseHandle() {
    FVisible = false;
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
    FShowing = false;
}

void THintWindow::Paint() {
    TCanvas* C = Canvas();
    RECT R = ClientRect();
    FillRect(C->Handle(), &R, Brush()->Handle());
    InflateRect(R, -2, -2);
    R.Left += 1;
    HDC DC = C->Handle();
    HGDIOBJ Old = SelectObject(DC, Font()->Handle());
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, ColorToRGB(Font()->Color()));
    const String T = Caption();
    DrawText(DC, T.c_str(), int(T.size()), &R, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
    SelectObject(DC, Old);
}

int TScreen::PixelsPerInch() const { return ScreenLogicalDpi(); }
