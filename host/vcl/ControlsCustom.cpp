// TCustomControl and TGraphicControl (painting on a canvas), the control canvas, the mouse, the
// hidden utility windows, and finding controls and forms.
#include <map>
#include "host/vcl/Controls.h"
#include "host/vcl/Forms.h"

// ---- TCustomControl

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC DC) {
    FCanvas->Lock();
    FCanvas->SetHandle(DC);
    Paint();
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
}

// ---- TGraphicControl

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::DispatchMessage(TMessage& Message) {
    if (Message.Msg == WM_PAINT) {
        HDC DC = reinterpret_cast<HDC>(Message.WParam);
        if (DC && !FComponentState.Contains(csDestroying)) {
            FCanvas->Lock();
            FCanvas->SetHandle(DC);
            Paint();
            FCanvas->SetHandle(nullptr);
            FCanvas->Unlock();
        }
        return;
    }
    TControl::DispatchMessage(Message);
}

// ---- TControlCanvas

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::CreateHandle() {
    if (!FControl) return;
    HWND Wnd = nullptr;
    HDC DC = nullptr;
    if (auto* W = dynamic_cast<TWinControl*>(FControl)) {
        Wnd = W->Handle();
        DC = GetDC(Wnd);
    } else if (FControl->Parent()) {
        // A graphic control draws on its parent's window, moved to its own corner and clipped to it.
        Wnd = FControl->Parent()->Handle();
        DC = GetDC(Wnd);
        SetWindowOrgEx(DC, -FControl->Left(), -FControl->Top(), nullptr);
        IntersectClipRect(DC, 0, 0, FControl->Width(), FControl->Height());
    }
    if (!DC) return;
    FWindow = Wnd;
    FOwnDC = DC;
    SetHandle(DC);
}

void TControlCanvas::FreeHandle() {
    if (!FOwnDC) return;
    SetHandle(nullptr);
    ReleaseDC(FWindow, FOwnDC);
    FOwnDC = nullptr;
    FWindow = nullptr;
}

// ---- the mouse

namespace {
TMouse TheMouse;
}
TMouse* Mouse = &TheMouse;

TPoint TMouse::CursorPos() const {
    POINT P;
    GetCursorPos(&P);
    return P;
}

void TMouse::SetCursorPos(const TPoint& P) { ::SetCursorPos(P.X, P.Y); }

void TMouse::SetCapture(HWND Wnd) {
    if (Wnd) ::SetCapture(Wnd);
    else ReleaseCapture();
}

int TMouse::WheelScrollLines() const {
    UINT Lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    return int(Lines);
}

// ---- finding controls and forms

TWinControl* FindVCLWindow(const TPoint& Pos) {
    HWND W = WindowFromPoint(Pos);
    while (W) {
        if (TWinControl* C = FindControl(W)) return C;
        W = GetParent(W);
    }
    return nullptr;
}

TCustomForm* GetParentForm(TControl* Control, bool TopForm) {
    if (!Control) return nullptr;
    TControl* C = Control;
    if (TopForm) {
        while (C->Parent()) C = C->Parent();
        return dynamic_cast<TCustomForm*>(C);
    }
    while (C && !dynamic_cast<TCustomForm*>(C)) C = C->Parent();
    return dynamic_cast<TCustomForm*>(C);
}

// ---- hidden utility windows

namespace {
std::map<HWND, TWndMethod>& UtilityMethods() {
    static std::map<HWND, TWndMethod> M;
    return M;
}

LRESULT UtilityWndProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
    auto It = UtilityMethods().find(Wnd);
    if (It == UtilityMethods().end() || !It->second) return DefWindowProcW(Wnd, Msg, W, L);
    TMessage M;
    M.Msg = Msg;
    M.WParam = W;
    M.LParam = L;
    const TWndMethod Method = It->second;   // the method may deallocate the window
    try {
        Method(M);
    } catch (std::exception&) {
        if (Application) Application->HandleException(nullptr);
        else throw;
    }
    return M.Result;
}
}  // namespace

HWND AllocateHWnd(TWndMethod Method) {
    WNDCLASSEXW C;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), u"TPUtilWindow", &C)) {
        C = WNDCLASSEXW();
        C.lpfnWndProc = &UtilityWndProc;
        C.hInstance = GetModuleHandleW(nullptr);
        C.lpszClassName = u"TPUtilWindow";
        RegisterClassExW(&C);
    }
    HWND W = CreateWindowExW(WS_EX_TOOLWINDOW, u"TPUtilWindow", u"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (W) UtilityMethods()[W] = std::move(Method);
    return W;
}

void DeallocateHWnd(HWND Wnd) {
    UtilityMethods().erase(Wnd);
    DestroyWindow(Wnd);
}
