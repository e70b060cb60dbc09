#pragma once
// One entry point for themed drawing and theme metrics. Every call names a theme mode: none
// (draw without themes), platform (the desktop's visual styles) or native (a renderer of the
// library's own, registered by name; without one the native mode falls back to the platform).
#include <vector>
#include "host/vcl/Graphics.h"
#include "host/win/UxTheme.h"
#include "panels/WendoApplication.h"

enum TThemedElement : uint8_t {
    teButton, teClock, teComboBox, teEdit, teExplorerBar, teHeader, teListView, teMenu, tePage, teProgress, teRebar,
    teScrollBar, teSpin, teStartPanel, teStatus, teTab, teTaskBand, teTaskBar, teToolBar, teToolTip, teTrackBar,
    teTrayNotify, teTreeview, teWindow
};

struct TThemedElementDetails {
    TThemedElement Element = teButton;
    int Part = 0;
    int State = 0;
    bool operator==(const TThemedElementDetails&) const = default;
};

// A theme renderer of the library's own. The base draws nothing; a concrete engine overrides it.
class TWendoThemeRenderer : public TObject {
public:
    virtual bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value) { FEnabled = Value; }
    virtual String GetThemeRendererName() const { return String(); }
    virtual bool ActivateColorScheme(const String&, bool) { return false; }
    virtual bool ActivateTheme(const String&, const String&) { return false; }
    virtual bool ActivateDefaultTheme(const String&, bool) { return false; }
    virtual void DeactivateTheme() {}
    virtual Cardinal GetThemeColor(const TThemedElementDetails&, int) { return Cardinal(clNone); }
    virtual int GetThemeSysSize(TThemedElement, int) { return 0; }
    virtual TRect ContentRect(HDC, const TThemedElementDetails&, const TRect& R) { return R; }
    virtual void DrawElement(HDC, const TThemedElementDetails&, const TRect&, const TRect*) {}
    virtual void DrawThemeParentBackground(HWND, HDC, const TRect*) {}
    virtual bool DrawThemeEdge(HDC, const TThemedElementDetails&, const TRect&, UINT, UINT, TRect*) { return false; }
    virtual void DrawThemeText(HDC, const TThemedElementDetails&, const String&, int, DWORD, DWORD, const TRect&) {}
    int GetCurrentThemeHandle() const { return Enabled() ? 1 : 0; }

private:
    bool FEnabled = true;
};

class TWendoThemeServices : public TObject {
public:
    TWendoThemeServices();
    ~TWendoThemeServices() override;

    bool ThemesEnabled(TWendoThemeMode Value) const;
    TWendoThemeMode UseTheme(TWendoThemeMode Value) const;
    // Renderers are not owned; the first one registered becomes current.
    void RegisterThemeRenderer(TWendoThemeRenderer* aThemeRenderer);
    void SelectThemeRenderer(const String& aRendererName);
    void SelectThemeRenderer(int aRendererIndex);
    TWendoThemeRenderer* CurrentRenderer() const { return FCurrentRenderer; }
    int RendererCount() const { return int(FRenderers.size()); }
    bool ActivateColorScheme(const String& AColorScheme);
    bool ActivateTheme(const String& AFileName, const String& AColorScheme);
    void DeactivateTheme();
    // The application object's theme-change broadcast.
    void ApplyThemeChange();
    bool SubstToolBarToButton() const { return FSubstToolBarToButton; }
    void SetSubstToolBarToButton(bool Value);
    bool SystemThemeIsChanging() const { return FSystemThemeIsChanging; }
    // The desktop's theme changed (message 794 of the hidden window).
    void SystemThemeChanged();

    Cardinal GetThemeColor(TWendoThemeMode Theme, const TThemedElementDetails& D, int iPropId);
    int GetThemeSysSize(TWendoThemeMode Theme, TThemedElement Detail, int iSizeId);
    TRect ContentRect(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, const TRect& BoundingRect);
    void DrawElement(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, const TRect& R,
                     const TRect* ClipRect = nullptr);
    void DrawThemeParentBackground(TWendoThemeMode Theme, HWND Wnd, HDC DC, const TRect* ARect);
    bool DrawThemeEdge(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, const TRect& R, UINT uEdge,
                       UINT uFlags, TRect* pContentRect);
    void DrawThemeText(TWendoThemeMode Theme, HDC DC, TThemedElementDetails D, const String& Text, int CharCount,
                       DWORD Flags, DWORD Flags2, const TRect& R);
    // The ordinal of the typed detail the details stand for (0 for elements without a table).
    static int GetDetailOrd(const TThemedElementDetails& Details);

    TNotifyEvent OnThemeChange;

private:
    HTHEME Handle(TThemedElement E);
    bool FSystemThemeIsChanging = false;
    TWendoThemeRenderer* FCurrentRenderer = nullptr;
    std::vector<std::pair<String, TWendoThemeRenderer*>> FRenderers;
    bool FSubstToolBarToButton = true;
    HTHEME FHandles[teWindow + 1] = {};
};

// The single services object, made on first use.
TWendoThemeServices* WendoThemeServices();
void WendoFreeThemeServices();
