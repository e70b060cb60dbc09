#pragma once
// Forms, the application and the screen: TCustomForm/TForm (top-level windows with caption,
// borders, position, modal showing and the close protocol), TApplication (the message loop,
// exceptions, hints, idle time), TScreen (size, work area, monitors, cursors, active form) and
// THintWindow.
#include <map>
#include <vector>
#include "host/vcl/Controls.h"

enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = Set<TBorderIcon>;
using TFormBorderStyle = TBorderStyle;
enum TPosition : uint8_t {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
    poOwnerFormCenter
};
enum TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TFormStateItem : uint8_t { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = Set<TFormStateItem>;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY,
                       mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO, mrClose = IDCLOSE, mrHelp = IDHELP,
                       mrTryAgain = IDTRYAGAIN, mrContinue = IDCONTINUE, mrAll = mrContinue + 1,
                       mrNoToAll = mrAll + 1, mrYesToAll = mrNoToAll + 1;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;
    // Fires OnCreate; TApplication::CreateForm calls it once the form is made. A form made
    // with new calls it itself when it wants OnCreate.
    virtual void AfterConstruction();

    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);
    bool Active() const { return FActive; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool Value);
    Byte AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(Byte Value);
    TFormState FormState() const { return FFormState; }

    void Close();
    virtual bool CloseQuery();
    virtual TModalResult ShowModal();
    // Deletes the form once the messages already queued for it are handled.
    void Release();
    void SetFocus() override;
    void FocusControl(TWinControl* Control);
    // The control that now has the keyboard focus: OnExit and OnEnter run along the way.
    bool SetFocusedControl(TWinControl* Control);
    void DefocusControl(TWinControl* Control, bool Removing);
    bool IsVisibleOnScreen() const override { return FShowing; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DispatchMessage(TMessage& Message) override;
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();
    void SetWindowFocus();

private:
    void ApplyPosition();
    void CloseModal();
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    bool FActive = false;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TFormStyle FFormStyle = fsNormal;
    TWindowState FWindowState = wsNormal;
    bool FKeyPreview = false;
    TModalResult FModalResult = mrNone;
    bool FAlphaBlend = false;
    Byte FAlphaBlendValue = 255;
    TFormState FFormState;
    bool FCreated = false;
    bool FPositioned = false;
    friend class TApplication;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// A small window showing a hint near the pointer.
class THintWindow : public TCustomControl {
public:
    explicit THintWindow(TComponent* AOwner);
    // The size the hint needs for Hint, at most MaxWidth wide.
    virtual TRect CalcHintRect(int MaxWidth, const String& Hint);
    virtual void ActivateHint(const TRect& Rect, const String& Hint);
    // As ActivateHint, with what the hint's control handed over for the window (AData).
    virtual void ActivateHintData(const TRect& Rect, const String& Hint, void* AData);
    void ReleaseHandle();

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
};

using TExceptionEvent = std::function<void(TObject* Sender, Exception& E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TMessageEvent = std::function<void(MSG& Msg, bool& Handled)>;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize();
    // Makes a form owned by the application; the first one becomes the main form.
    template <class T>
    void CreateForm(T*& Reference) {
        T* Form = new T(this);
        Reference = Form;
        if (auto* F = dynamic_cast<TCustomForm*>(Form)) {
            if (!FMainForm) FMainForm = F;
            F->AfterConstruction();
        }
    }
    // Shows the main form and runs the message loop until Terminate (or the main form closes).
    void Run();
    void ProcessMessages();
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return FTerminate; }
    TCustomForm* MainForm() const { return FMainForm; }
    bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
    void SetMainFormOnTaskBar(bool Value) { FMainFormOnTaskBar = Value; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool Value) { FShowMainForm = Value; }
    String Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }
    HWND Handle();   // a hidden window of the application

    // The exception being handled goes to OnException, or is shown in a message box; EAbort is
    // silent. Call from a catch block.
    void HandleException(TObject* Sender);
    void ShowException(const Exception& E);
    int MessageBox(const String& Text, const String& Caption, int Flags = MB_OK);

    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    int HintPause() const { return FHintPause; }
    void SetHintPause(int Value) { FHintPause = Value; }
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int Value) { FHintHidePause = Value; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor Value) { FHintColor = Value; }
    void CancelHint();
    void ActivateHint(const TPoint& CursorPos);
    THintWindow* HintWindow() const { return FHintWindow; }

    TExceptionEvent OnException;
    TIdleEvent OnIdle;
    TMessageEvent OnMessage;

    // The control under the pointer (CM_MOUSEENTER / CM_MOUSELEAVE go out when it changes).
    TControl* MouseControl() const { return FMouseControl; }
    void SetMouseControl(TControl* Control);
    void HintMouseMessage(TControl* Control, TMessage& Message);
    void ControlDestroyed(TControl* Control);
    bool ProcessMessage(MSG& Msg);

protected:
    bool IsKeyMsg(MSG& Msg);
    void Idle(const MSG& Msg);

private:
    void WndProc(TMessage& Message);
    void ShowHintNow();
    void UseHintWindowOf(const std::function<THintWindow*(TComponent*)>& Kind);
    TCustomForm* FMainForm = nullptr;
    bool FTerminate = false;
    bool FMainFormOnTaskBar = false;
    bool FShowMainForm = true;
    String FTitle;
    HWND FHandle = nullptr;
    bool FShowHint = true;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    TColor FHintColor = clInfoBk;
    TControl* FHintControl = nullptr;
    THintWindow* FHintWindow = nullptr;
    bool FHintShowing = false;
    TControl* FMouseControl = nullptr;
    friend class TCustomForm;
};

class TMonitor {
public:
    int MonitorNum() const { return FNum; }
    HMONITOR Handle() const { return FHandle; }
    TRect BoundsRect() const;
    TRect WorkareaRect() const;
    bool Primary() const;
    int Left() const { return BoundsRect().Left; }
    int Top() const { return BoundsRect().Top; }
    int Width() const { return BoundsRect().Width(); }
    int Height() const { return BoundsRect().Height(); }

private:
    friend class TScreen;
    int FNum = 0;
    HMONITOR FHandle = nullptr;
};

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;

    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    int DesktopWidth() const { return GetSystemMetrics(SM_CXVIRTUALSCREEN); }
    int DesktopHeight() const { return GetSystemMetrics(SM_CYVIRTUALSCREEN); }
    TRect WorkAreaRect() const;
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }
    // The screen's logical resolution as the desktop reports it (96 unscaled).
    int PixelsPerInch() const;
    int MonitorCount() const;
    TMonitor* Monitors(int Index) const;
    TMonitor* MonitorFromPoint(const TPoint& P) const;
    TMonitor* MonitorFromWindow(HWND Wnd) const;

    HCURSOR Cursors(int Index) const;
    void SetCursors(int Index, HCURSOR Handle);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

    TCustomForm* ActiveCustomForm() const { return FActiveCustomForm; }
    TCustomForm* ActiveForm() const { return FActiveCustomForm; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    int FormCount() const { return int(FForms.size()); }
    TCustomForm* Forms(int Index) const { return FForms.at(size_t(Index)); }

    TNotifyEvent OnActiveControlChange;
    TNotifyEvent OnActiveFormChange;

private:
    friend class TCustomForm;
    void AddForm(TCustomForm* Form) { FForms.push_back(Form); }
    void RemoveForm(TCustomForm* Form);
    void SetActive(TCustomForm* Form, TWinControl* Control);
    std::vector<TCustomForm*> FForms;
    TCustomForm* FActiveCustomForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    TCursor FCursor = crDefault;
    mutable std::map<int, HCURSOR> FCursors;
    mutable std::vector<std::unique_ptr<TMonitor>> FMonitors;
};

extern TApplication* Application;
extern TScreen* Screen;
