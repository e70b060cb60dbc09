#pragma once
// The class library's controls: TControl (position, visibility, colour and font with parent
// inheritance, mouse, hints, cursor, messages), TWinControl (a window of its own, children, focus
// and tab order, keys, alignment and anchors), TCustomControl and TGraphicControl (painting on a
// canvas), and the mouse.
#include <functional>
#include <memory>
#include <vector>
#include "host/rtl/Classes.h"
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/Graphics.h"

class TWinControl;
class TCustomForm;
class TBasicAction;
class TControlActionLink;
class TPopupMenu;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = Set<TAnchorKind>;
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateItem>;
enum TControlStyleItem : uint8_t {
    csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption, csOpaque,
    csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable, csNoStdEvents,
    csDisplayDragImage, csReflector, csActionClient, csMenuEvents, csNeedsBorderPaint, csParentBackground
};
using TControlStyle = Set<TControlStyleItem>;
enum TControlStateItem : uint8_t {
    csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating, csPaintCopy,
    csCustomPaint, csDestroyingHandle, csDocking
};
using TControlState = Set<TControlStateItem>;
enum TBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// Cursors by number: 0 is the class's own, negative numbers are the standard shapes, positive
// numbers are the program's (Screen->SetCursors).
using TCursor = int16_t;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSize = -22,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
                  crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
                  crHandPoint = -21, crSizeAll = -22;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TWndMethod = std::function<void(TMessage& Message)>;
// Before a context menu shows: MousePos in client coordinates, (-1, -1) when asked from the
// keyboard; Handled set keeps the menu from showing.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

TShiftState KeysToShiftState(WPARAM Keys);        // MK_ flags of mouse messages
TShiftState KeyDataToShiftState(LPARAM KeyData);  // key messages: from the key state
TShiftState KeyboardStateToShiftState();

// What a control is asked with CM_HINTSHOW before its hint shows (a non-zero result cancels it).
struct THintInfo {
    class TControl* HintControl = nullptr;
    TPoint HintPos;              // screen position of the hint window
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect;            // the hint stays while the pointer stays in here (client coordinates)
    TPoint CursorPos;            // client coordinates
    String HintStr;
    int ReshowTimeout = 0;
    int HideTimeout = 0;
    // The kind of window the hint shows in (empty: the application's kind) and what that window
    // is given with the text.
    std::function<class THintWindow*(TComponent* AOwner)> HintWindowClass;
    void* HintData = nullptr;
};

// The parameters CreateWnd passes to the window it makes.
struct TCreateParams {
    String Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    UINT WindowClassStyle = 0;   // class styles
    HCURSOR ClassCursor = nullptr;
    HBRUSH ClassBackground = nullptr;
    String WinClassName;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // ---- place
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    virtual TPoint ClientOrigin() const;      // screen position of the client area's corner
    TPoint ClientToScreen(const TPoint& P) const;
    TPoint ScreenToClient(const TPoint& P) const;
    TPoint ClientToParent(const TPoint& P, TWinControl* AParent = nullptr) const;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    void BringToFront();
    void SendToBack();

    // ---- state
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    virtual bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    // True when this control and every parent are visible (and the top one is showing).
    virtual bool IsVisibleOnScreen() const;
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    // ---- text, colour, font, hint, cursor
    String Caption() const { return GetText(); }
    void SetCaption(const String& Value) { SetText(Value); }
    String Text() const { return GetText(); }
    void SetText(const String& Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    String Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    bool MouseInClient() const { return FMouseInClient; }

    // ---- messages
    TWndMethod WindowProc;   // replaceable; starts as WndProc
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    void Dispatch(TMessage& Message) { DispatchMessage(Message); }

    // ---- painting
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }

    // ---- events
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TContextPopupEvent OnContextPopup;

    // ---- context menu: shown by a right click, the menu key or Shift+F10 over the control
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    bool HasParent() const override { return FParent != nullptr; }
    TComponent* GetParentComponent() const override;
    // OnClick when set, else the action's command.
    virtual void Click();
    virtual void DblClick();

    // ---- action: its caption, enabled state and hint shown by the control (host/vcl/ActnList.h)
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    TControlActionLink* ActionLink() const { return FActionLink.get(); }

protected:
    // The link kind of this control, made when an action is first set.
    virtual std::unique_ptr<TControlActionLink> CreateActionLink();
    // Takes the action's values; with CheckDefaults only into properties still at their defaults.
    virtual void ActionChange(TBasicAction* Sender, bool CheckDefaults);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void WndProc(TMessage& Message);
    // The menu a context-menu request shows: PopupMenu unless a control offers one of its own.
    virtual TPopupMenu* GetPopupMenu() { return FPopupMenu; }
    virtual void DoContextPopup(const TPoint& MousePos, bool& Handled);
    // The message handlers of this class and its descendants: each class handles the ids it knows
    // and passes the rest to its base; what nobody handles goes to DefaultHandler.
    virtual void DispatchMessage(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    virtual String GetText() const;
    virtual void SetTextValue(const String& Value);   // stores the text (a window control keeps it in its window)
    virtual void Resize();
    virtual void Changed();
    virtual void VisibleChanging() {}
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void FontChanged();
    virtual void RequestAlign();
    virtual void UpdateAnchorRules();
    virtual void AdjustSize() {}
    // Paint parts of the control that the parent draws (graphic controls).
    virtual void PaintToParentDC(HDC) {}
    void InvalidateControl(bool IsVisible, bool IsOpaque);

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    TPoint FAnchorOrigin;        // the parent's client size when the anchor distances were taken
    TRect FAnchorRules;          // distances kept for anchoring (right and bottom from the parent's edges)
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    String FText;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState FControlState;
    bool FMouseInClient = false;

private:
    std::unique_ptr<TControlActionLink> FActionLink;
    TPopupMenu* FPopupMenu = nullptr;
    void HandleMouse(TMessage& Message);
    void HandleContextMenu(TMessage& Message);
    void FontChangedHandler(TObject*);
    void SetParentFontPropagation();
    friend class TWinControl;
    friend class TApplication;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // ---- the window
    HWND Handle();                       // made when first asked for
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    void RecreateWnd();
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND Value);
    bool Showing() const { return FShowing; }
    static TWinControl* FromHandle(HWND Wnd);   // the control that made the window, or null

    // ---- children
    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(size_t(Index)); }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(TControl* Control) const;
    // The child control at a client point (topmost first); with AllowDisabled, disabled ones too.
    TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false) const;
    void Broadcast(TMessage& Message);
    void NotifyControls(UINT Msg);
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign() { AlignControls(nullptr); }

    // ---- focus and tab order
    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    int TabOrder() const;
    void SetTabOrder(int Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // ---- painting
    TBrush* Brush() const { return FBrush.get(); }
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
    void PaintTo(HDC DC, int X, int Y);
    void Invalidate() override;
    void Update() override;
    void Repaint() override;

    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;
    bool IsVisibleOnScreen() const override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    void WndProc(TMessage& Message) override;
    void DispatchMessage(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    String GetText() const override;
    void SetTextValue(const String& Value) override;

    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& Params);
    virtual void CreateHandle();
    virtual void DestroyWnd();
    virtual void DestroyHandle();
    virtual void CreateParentedControl() {}
    void UpdateShowing();
    void UpdateControlState();
    virtual void ShowControl(TControl* AControl) { (void)AControl; }

    virtual void AlignControls(TControl* AControl, TRect& Rect);
    void AlignControls(TControl* AControl);
    void RequestAlign() override;

    virtual void PaintWindow(HDC DC);
    void PaintHandler(HDC DC);
    void PaintControls(HDC DC, TControl* First);

    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyPress(Char& Key);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    bool DoKeyDown(TMessage& Message);
    bool DoKeyPress(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    virtual void DoEnter();
    virtual void DoExit();

    // Mouse messages over a graphic child go to that child; true when one took it.
    bool IsControlMouseMsg(TMessage& Message);

    HWND FHandle = nullptr;
    WNDPROC FDefWndProc = nullptr;
    HWND FParentWindow = nullptr;
    std::vector<TControl*> FControls;       // every child, z-order bottom first
    std::vector<TWinControl*> FTabList;     // windowed children in tab order
    std::unique_ptr<TBrush> FBrush;
    bool FTabStop = false;
    bool FShowing = false;
    bool FDoubleBuffered = false;
    int FAlignLevel = 0;

private:
    static LRESULT InitialWndProc(HWND, UINT, WPARAM, LPARAM);
    void MainWndProc(TMessage& Message);
    void SyncBrushColor();
    friend class TControl;
    friend class TCustomForm;
    friend class TApplication;
};

// A window control that paints itself on its canvas in Paint.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC DC) override;

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A control without a window of its own: it paints on its parent's window.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void DispatchMessage(TMessage& Message) override;

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A canvas that gets a device context of its control's window when it needs one.
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* Control) : FControl(Control) {}
    ~TControlCanvas() override;
    TControl* Control() const { return FControl; }
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    TControl* FControl;
    HWND FWindow = nullptr;
    HDC FOwnDC = nullptr;
};

// The mouse: where it is and what it is doing.
class TMouse {
public:
    TPoint CursorPos() const;
    void SetCursorPos(const TPoint& P);
    HWND Capture() const { return GetCapture(); }
    void SetCapture(HWND Wnd);
    int WheelScrollLines() const;
    bool MousePresent() const { return true; }
};
extern TMouse* Mouse;

// The control holding the mouse capture (a graphic control holds it through its parent), and
// giving it to a control (null releases it).
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);

// The control owning a window (TWinControl::FromHandle), and the one under a screen point.
TWinControl* FindControl(HWND Wnd);
TWinControl* FindVCLWindow(const TPoint& Pos);
// The form a control sits on (its top parent when that is a form), or null.
TCustomForm* GetParentForm(TControl* Control, bool TopForm = true);

// A hidden window that passes its messages to Method (timers and other background work).
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND Wnd);
