#pragma once
// One entry point for themed drawing and theme metrics. Every call names a theme mode: none
// (draw without themes), platform (the desktop's visual styles) or native (a renderer of the
// library's own, registered by name; without one the native mode falls back to the platform).
#include <vector>
#include "host/vcl/Graphics.h"
#include "host/vcl/Themes.h"
#include "host/win/UxTheme.h"
#include "panels/WendoApplication.h"
#include "panels/WendoClasses.h"

enum TWendoFormThemeProviderOption : uint8_t { ftpShowSysButton, ftpThemedNCArea };
using TWendoFormThemeProviderOptions = Set<TWendoFormThemeProviderOption>;

class TWendoThemesControllerBase;

// A theme renderer of the library's own: the interface a concrete theme engine implements. The
// operations a renderer must give raise EAbstractError until it does.
class TWendoThemeRenderer : public TObject {
public:
    TWendoThemeRenderer() = default;
    virtual bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value) { FEnabled = Value; }
    virtual TWendoString ActiveThemeName() const;
    virtual TWendoString ActiveColorSchemeName() const;
    virtual TWendoFormThemeProviderOptions FormThemeProviderOptions() const { return {}; }
    virtual bool FormThemeProvidersEnabled() const { return false; }
    virtual void SetFormThemeProviderOptions(TWendoFormThemeProviderOptions) {}
    virtual void SetFormThemeProvidersEnabled(bool) {}
    // Placeholders of the base: both raise.
    virtual TWendoThemesControllerBase* Controller();
    virtual void Init();
    virtual TWendoString GetThemeRendererName() const { return TWendoString(); }
    virtual bool ActivateColorScheme(const String& AColorScheme, bool ADoApply);
    virtual bool ActivateTheme(const String& AFileName, const String& AColorScheme);
    virtual bool ActivateDefaultTheme(const String& AColorScheme, bool aDoApply);
    virtual void DeactivateTheme();

    virtual TRect ContentRect(HDC DC, const TThemedElementDetails& Details, const TRect& BoundingRect);
    virtual bool GetThemeBackgroundExtent(HDC DC, TThemedElement Detail, int iPartID, int iStateID,
                                          const TRect& ContentRect, TRect& ExtentRect);
    virtual Cardinal GetThemeColor(const TThemedElementDetails& Details, int iPropId);
    virtual bool GetThemeFont(HDC DC, TThemedElement Detail, int iPartId, int iStateId, int iPropId, LOGFONTW& Font);
    virtual bool GetThemePartSize(HDC DC, TThemedElement Detail, int iPartId, int iStateId, SIZE& Size);
    virtual Cardinal GetThemeSysColor(TThemedElement Detail, int ColorID);
    virtual int GetThemeSysSize(TThemedElement Detail, int iSizeId);
    virtual bool GetThemeTextExtent(HDC DC, TThemedElement Detail, int iPartId, int iStateId, const String& Text,
                                    int CharCount, DWORD dwTextFlags, const TRect* BoundingRect, TRect& ExtentRect);
    int GetCurrentThemeHandle() const { return Enabled() ? 1 : 0; }
    virtual void RegisterFormThemeProvider(TObject*) {}
    virtual void UnregisterFormThemeProvider(TObject*) {}

#define WENDO_RENDERER_DRAW_TYPED(Type, Element)                                  \
    virtual void DrawElement(HDC DC, Type Detail, const TRect& R) { DrawElement(DC, Detail, R, nullptr); } \
    virtual void DrawElement(HDC DC, Type Detail, const TRect& R, const TRect* ClipRect);
    HOST_THEMED_DETAIL_TYPES(WENDO_RENDERER_DRAW_TYPED)
#undef WENDO_RENDERER_DRAW_TYPED
    virtual void DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R, const TRect* ClipRect);
    virtual void DrawThemeParentBackground(HWND Wnd, HDC DC, const TRect* ARect);
    virtual bool DrawThemeEdge(HDC DC, const TThemedElementDetails& Details, const TRect& R, UINT uEdge, UINT uFlags,
                               TRect* pContentRect);
    virtual void DrawThemeText(HDC DC, const TThemedElementDetails& Details, const String& Text, int CharCount,
                               DWORD dwTextFlags, DWORD dwTextFlags2, const TRect& R);

private:
    bool FEnabled = true;
};

// The component through which a concrete theme engine plugs its renderer in. The base has no
// renderer: its placeholders raise.
class TWendoThemesControllerBase : public TWendoCustomComponent {
public:
    explicit TWendoThemesControllerBase(TComponent* AOwner);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TWendoThemeRenderer* ThemeRenderer() { return GetThemeRenderer(); }
    virtual TWendoFormThemeProviderOptions GetFormThemeProviderOptions() const { return FFormThemeProviderOptions; }
    virtual bool GetFormThemeProvidersEnabled() const { return FFormThemeProvidersEnabled; }
    virtual void SetFormThemeProviderOptions(TWendoFormThemeProviderOptions Value) { FFormThemeProviderOptions = Value; }
    virtual void SetFormThemeProvidersEnabled(bool Value) { FFormThemeProvidersEnabled = Value; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void RegisterController();
    virtual void UnregisterController();
    virtual TWendoThemeRenderer* GetThemeRenderer();

private:
    bool FEnabled = true;
    bool FFormThemeProvidersEnabled = false;
    TWendoFormThemeProviderOptions FFormThemeProviderOptions;
};

class TWendoThemeServices : public TObject {
public:
    TWendoThemeServices();
    ~TWendoThemeServices() override;

    // None: always; platform: whether the desktop's visual styles were in use when the services
    // were made; native: a current renderer that is enabled.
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
    Cardinal GetThemeSysColor(TWendoThemeMode Theme, TThemedElement Detail, int ColorID);
    bool GetThemeFont(TWendoThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId, int iStateId, int iPropId,
                      LOGFONTW& Font);
    bool GetThemeTextExtent(TWendoThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId, int iStateId,
                            const String& Text, int CharCount, DWORD dwTextFlags, const TRect* BoundingRect,
                            TRect& ExtentRect);
    bool GetThemeTextExtent(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, const String& Text,
                            int CharCount, DWORD dwTextFlags, const TRect* BoundingRect, TRect& ExtentRect);
    bool GetThemeBackgroundExtent(TWendoThemeMode Theme, HDC DC, TThemedElement Detail, int iPartID, int iStateID,
                                  const TRect& ContentRect, TRect& ExtentRect);
    bool GetThemeBackgroundExtent(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D,
                                  const TRect& ContentRect, TRect& ExtentRect);
    bool GetThemePartSize(TWendoThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId, int iStateId, SIZE& Size);
    bool GetThemePartSize(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, SIZE& Size);
    int GetThemeSysSize(TWendoThemeMode Theme, TThemedElement Detail, int iSizeId);
    TRect ContentRect(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, const TRect& BoundingRect);
    void DrawElement(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, const TRect& R,
                     const TRect* ClipRect = nullptr);
#define WENDO_SERVICES_DRAW_TYPED(Type, Element) \
    void DrawElement(TWendoThemeMode Theme, HDC DC, Type Detail, const TRect& R, const TRect* ClipRect = nullptr);
    HOST_THEMED_DETAIL_TYPES(WENDO_SERVICES_DRAW_TYPED)
#undef WENDO_SERVICES_DRAW_TYPED
    void DrawThemeParentBackground(TWendoThemeMode Theme, HWND Wnd, HDC DC, const TRect* ARect);
    bool DrawThemeEdge(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, const TRect& R, UINT uEdge,
                       UINT uFlags, TRect* pContentRect);
    void DrawThemeText(TWendoThemeMode Theme, HDC DC, TThemedElementDetails D, const String& Text, int CharCount,
                       DWORD Flags, DWORD Flags2, const TRect& R);
    // The application style's details of the typed detail with ordinal aDetail of aElement.
    static TThemedElementDetails GetDetails(TThemedElement aElement, int aDetail);
    // The ordinal of the typed detail the details stand for (0 for elements without a table).
    static int GetDetailOrd(const TThemedElementDetails& Details);

    TNotifyEvent OnThemeChange;

private:
    HTHEME Handle(TThemedElement E);
    bool FSystemThemeIsChanging = false;
    bool FUseThemes;
    TWendoThemeRenderer* FCurrentRenderer = nullptr;
    std::vector<std::pair<String, TWendoThemeRenderer*>> FRenderers;
    bool FSubstToolBarToButton = true;
    HTHEME FHandles[teWindow + 1] = {};
};

// The single services object, made on first use.
TWendoThemeServices* WendoThemeServices();
void WendoFreeThemeServices();
