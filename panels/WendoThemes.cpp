// Theme services: the effective mode, renderer registration and selection, and the dispatch of
// drawing and metric calls to the desktop's visual styles, a renderer, or nothing.
#include "panels/WendoThemes.h"
#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<TWendoThemeServices> Services;

const char16_t* const ClassNames[] = {
    u"BUTTON", u"CLOCK", u"COMBOBOX", u"EDIT", u"EXPLORERBAR", u"HEADER", u"LISTVIEW", u"MENU", u"PAGE",
    u"PROGRESS", u"REBAR", u"SCROLLBAR", u"SPIN", u"STARTPANEL", u"STATUS", u"TAB", u"TASKBAND", u"TASKBAR",
    u"TOOLBAR", u"TOOLTIP", u"TRACKBAR", u"TRAYNOTIFY", u"TREEVIEW", u"WINDOW"};

bool UseXPThemes() { return WendoApplication ? WendoApplication->UseXPThemes() : IsThemeActive() != FALSE; }
}  // namespace

TWendoThemeServices* WendoThemeServices() {
    if (!Services) Services = std::make_unique<TWendoThemeServices>();
    return Services.get();
}

void WendoFreeThemeServices() { Services.reset(); }

// ---------------------------------------------------------------------------------------------
// The renderer interface: what a concrete engine must give raises until it does.

namespace {
[[noreturn]] void Abstract() { throw EAbstractError(u"Abstract Error"); }
}  // namespace

TWendoString TWendoThemeRenderer::ActiveThemeName() const { Abstract(); }
TWendoString TWendoThemeRenderer::ActiveColorSchemeName() const { Abstract(); }
TWendoThemesControllerBase* TWendoThemeRenderer::Controller() {
    throw Exception(u"TWendoThemesRenderer.Controller method is not implemented!");
}
void TWendoThemeRenderer::Init() { throw Exception(u"TWendoThemesRenderer.Init method is not implemented!"); }
bool TWendoThemeRenderer::ActivateColorScheme(const String&, bool) { Abstract(); }
bool TWendoThemeRenderer::ActivateTheme(const String&, const String&) { Abstract(); }
bool TWendoThemeRenderer::ActivateDefaultTheme(const String&, bool) { Abstract(); }
void TWendoThemeRenderer::DeactivateTheme() { Abstract(); }
TRect TWendoThemeRenderer::ContentRect(HDC, const TThemedElementDetails&, const TRect&) { Abstract(); }
bool TWendoThemeRenderer::GetThemeBackgroundExtent(HDC, TThemedElement, int, int, const TRect&, TRect&) { Abstract(); }
Cardinal TWendoThemeRenderer::GetThemeColor(const TThemedElementDetails&, int) { Abstract(); }
bool TWendoThemeRenderer::GetThemeFont(HDC, TThemedElement, int, int, int, LOGFONTW&) { Abstract(); }
bool TWendoThemeRenderer::GetThemePartSize(HDC, TThemedElement, int, int, SIZE&) { Abstract(); }
Cardinal TWendoThemeRenderer::GetThemeSysColor(TThemedElement, int) { Abstract(); }
int TWendoThemeRenderer::GetThemeSysSize(TThemedElement, int) { Abstract(); }
bool TWendoThemeRenderer::GetThemeTextExtent(HDC, TThemedElement, int, int, const String&, int, DWORD, const TRect*,
                                             TRect&) {
    Abstract();
}
#define WENDO_RENDERER_DRAW_TYPED(Type, Element) \
    void TWendoThemeRenderer::DrawElement(HDC, Type, const TRect&, const TRect*) { Abstract(); }
HOST_THEMED_DETAIL_TYPES(WENDO_RENDERER_DRAW_TYPED)
#undef WENDO_RENDERER_DRAW_TYPED
void TWendoThemeRenderer::DrawElement(HDC, const TThemedElementDetails&, const TRect&, const TRect*) { Abstract(); }
void TWendoThemeRenderer::DrawThemeParentBackground(HWND, HDC, const TRect*) { Abstract(); }
bool TWendoThemeRenderer::DrawThemeEdge(HDC, const TThemedElementDetails&, const TRect&, UINT, UINT, TRect*) {
    Abstract();
}
void TWendoThemeRenderer::DrawThemeText(HDC, const TThemedElementDetails&, const String&, int, DWORD, DWORD,
                                        const TRect&) {
    Abstract();
}

TWendoThemesControllerBase::TWendoThemesControllerBase(TComponent* AOwner) : TWendoCustomComponent(AOwner) {}

void TWendoThemesControllerBase::SetEnabled(bool Value) {
    FEnabled = Value;
    TWendoThemeRenderer* R = ThemeRenderer();
    if (!R) return;
    R->SetEnabled(Value);
    if (Value && !ComponentState().Contains(csDesigning))
        WendoThemeServices()->SelectThemeRenderer(R->GetThemeRendererName());
}

void TWendoThemesControllerBase::Notification(TComponent* AComponent, TOperation Operation) {
    TWendoCustomComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == this) UnregisterController();
    else if (Operation == opInsert) RegisterController();
}

void TWendoThemesControllerBase::RegisterController() {
    throw Exception(ClassName() + u".RegisterController method undefined!");
}

void TWendoThemesControllerBase::UnregisterController() {
    throw Exception(ClassName() + u".UnregisterController method undefined!");
}

TWendoThemeRenderer* TWendoThemesControllerBase::GetThemeRenderer() {
    throw Exception(u"TWendoThemesControllerBase.GetThemeRenderer method is not implemented!");
}

// ---------------------------------------------------------------------------------------------

TWendoThemeServices::TWendoThemeServices() : FUseThemes(IsThemeActive() != FALSE) {}

TWendoThemeServices::~TWendoThemeServices() {
    for (HTHEME& H : FHandles)
        if (H) CloseThemeData(H);
}

HTHEME TWendoThemeServices::Handle(TThemedElement E) {
    if (!FHandles[E]) FHandles[E] = OpenThemeData(nullptr, reinterpret_cast<LPCWSTR>(ClassNames[E]));
    return FHandles[E];
}

TWendoThemeMode TWendoThemeServices::UseTheme(TWendoThemeMode Value) const {
    if (Value == ttmNative && FCurrentRenderer && FCurrentRenderer->Enabled()) return ttmNative;
    if (Value == ttmNone) return ttmNone;
    return UseXPThemes() ? ttmPlatform : ttmNone;
}

bool TWendoThemeServices::ThemesEnabled(TWendoThemeMode Value) const {
    switch (Value) {
        case ttmNone: return true;
        case ttmPlatform: return FUseThemes;
        default: return FCurrentRenderer && FCurrentRenderer->Enabled();
    }
}

void TWendoThemeServices::RegisterThemeRenderer(TWendoThemeRenderer* aThemeRenderer) {
    if (!aThemeRenderer) return;
    FRenderers.emplace_back(aThemeRenderer->GetThemeRendererName(), aThemeRenderer);
    if (FRenderers.size() == 1) SelectThemeRenderer(0);
}

void TWendoThemeServices::SelectThemeRenderer(const String& aRendererName) {
    for (size_t I = 0; I < FRenderers.size(); ++I)
        if (FRenderers[I].first == aRendererName) {
            SelectThemeRenderer(int(I));
            return;
        }
}

void TWendoThemeServices::SelectThemeRenderer(int aRendererIndex) {
    if (aRendererIndex < 0 || aRendererIndex >= int(FRenderers.size()) || !FRenderers[size_t(aRendererIndex)].second)
        return;
    FCurrentRenderer = FRenderers[size_t(aRendererIndex)].second;
    FCurrentRenderer->ActivateDefaultTheme(String(), true);
    ApplyThemeChange();
}

bool TWendoThemeServices::ActivateColorScheme(const String& AColorScheme) {
    return FCurrentRenderer && FCurrentRenderer->ActivateColorScheme(AColorScheme, true);
}

bool TWendoThemeServices::ActivateTheme(const String& AFileName, const String& AColorScheme) {
    return FCurrentRenderer && FCurrentRenderer->ActivateTheme(AFileName, AColorScheme);
}

void TWendoThemeServices::DeactivateTheme() {
    if (!FCurrentRenderer) return;
    FCurrentRenderer->DeactivateTheme();
    ApplyThemeChange();
}

void TWendoThemeServices::ApplyThemeChange() {
    if (WendoApplication) WendoApplication->DoThemeChange();
    if (OnThemeChange) OnThemeChange(this);
}

void TWendoThemeServices::SetSubstToolBarToButton(bool Value) {
    if (FSubstToolBarToButton == Value) return;
    FSubstToolBarToButton = Value;
    ApplyThemeChange();
}

void TWendoThemeServices::SystemThemeChanged() {
    if (!UseXPThemes()) return;
    FSystemThemeIsChanging = true;
    for (HTHEME& H : FHandles) {
        if (H) CloseThemeData(H);
        H = nullptr;
    }
    ApplyThemeChange();
    FSystemThemeIsChanging = false;
}

Cardinal TWendoThemeServices::GetThemeColor(TWendoThemeMode Theme, const TThemedElementDetails& D, int iPropId) {
    switch (UseTheme(Theme)) {
        case ttmPlatform: {
            COLORREF C = 0;
            HTHEME H = Handle(D.Element);
            return H && (::GetThemeColor(H, D.Part, D.State, iPropId, &C) >= 0) ? Cardinal(C) : Cardinal(clNone);
        }
        case ttmNative: return FCurrentRenderer->GetThemeColor(D, iPropId);
        default: return Cardinal(clNone);
    }
}

Cardinal TWendoThemeServices::GetThemeSysColor(TWendoThemeMode Theme, TThemedElement Detail, int ColorID) {
    switch (UseTheme(Theme)) {
        case ttmPlatform: return Handle(Detail) ? Cardinal(::GetThemeSysColor(Handle(Detail), ColorID)) : Cardinal(clNone);
        case ttmNative: return FCurrentRenderer->GetThemeSysColor(Detail, ColorID);
        default: return Cardinal(clNone);
    }
}

bool TWendoThemeServices::GetThemeFont(TWendoThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId,
                                       int iStateId, int iPropId, LOGFONTW& Font) {
    switch (UseTheme(Theme)) {
        case ttmPlatform:
            return Handle(Detail) && ::GetThemeFont(Handle(Detail), DC, iPartId, iStateId, iPropId, &Font) >= 0;
        case ttmNative: return FCurrentRenderer->GetThemeFont(DC, Detail, iPartId, iStateId, iPropId, Font);
        default: return false;
    }
}

// Measured under every application style: a made-up extent would be reported as a measurement.
bool TWendoThemeServices::GetThemeTextExtent(TWendoThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId,
                                             int iStateId, const String& Text, int CharCount, DWORD dwTextFlags,
                                             const TRect* BoundingRect, TRect& ExtentRect) {
    switch (UseTheme(Theme)) {
        case ttmPlatform: {
            RECT Bounds = BoundingRect ? RECT(*BoundingRect) : RECT{}, Extent{};
            if (!Handle(Detail) ||
                ::GetThemeTextExtent(Handle(Detail), DC, iPartId, iStateId, reinterpret_cast<LPCWSTR>(Text.c_str()),
                                     CharCount, dwTextFlags, BoundingRect ? &Bounds : nullptr, &Extent) < 0)
                return false;
            ExtentRect = TRect(Extent);
            return true;
        }
        case ttmNative:
            return FCurrentRenderer->GetThemeTextExtent(DC, Detail, iPartId, iStateId, Text, CharCount, dwTextFlags,
                                                        BoundingRect, ExtentRect);
        default: return false;
    }
}

bool TWendoThemeServices::GetThemeTextExtent(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D,
                                             const String& Text, int CharCount, DWORD dwTextFlags,
                                             const TRect* BoundingRect, TRect& ExtentRect) {
    return GetThemeTextExtent(Theme, DC, D.Element, D.Part, D.State, Text, CharCount, dwTextFlags, BoundingRect,
                              ExtentRect);
}

bool TWendoThemeServices::GetThemeBackgroundExtent(TWendoThemeMode Theme, HDC DC, TThemedElement Detail, int iPartID,
                                                   int iStateID, const TRect& ContentRect, TRect& ExtentRect) {
    switch (UseTheme(Theme)) {
        case ttmPlatform: {
            const RECT Content = ContentRect;
            RECT Extent{};
            if (!Handle(Detail) ||
                ::GetThemeBackgroundExtent(Handle(Detail), DC, iPartID, iStateID, &Content, &Extent) < 0)
                return false;
            ExtentRect = TRect(Extent);
            return true;
        }
        case ttmNative:
            return FCurrentRenderer->GetThemeBackgroundExtent(DC, Detail, iPartID, iStateID, ContentRect, ExtentRect);
        default: return false;
    }
}

bool TWendoThemeServices::GetThemeBackgroundExtent(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D,
                                                   const TRect& ContentRect, TRect& ExtentRect) {
    return GetThemeBackgroundExtent(Theme, DC, D.Element, D.Part, D.State, ContentRect, ExtentRect);
}

bool TWendoThemeServices::GetThemePartSize(TWendoThemeMode Theme, HDC DC, TThemedElement Detail, int iPartId,
                                           int iStateId, SIZE& Size) {
    switch (UseTheme(Theme)) {
        case ttmPlatform:
            return Handle(Detail) &&
                   ::GetThemePartSize(Handle(Detail), DC, iPartId, iStateId, nullptr, TS_TRUE, &Size) >= 0;
        case ttmNative: return FCurrentRenderer->GetThemePartSize(DC, Detail, iPartId, iStateId, Size);
        default: return false;
    }
}

bool TWendoThemeServices::GetThemePartSize(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, SIZE& Size) {
    return GetThemePartSize(Theme, DC, D.Element, D.Part, D.State, Size);
}

int TWendoThemeServices::GetThemeSysSize(TWendoThemeMode Theme, TThemedElement Detail, int iSizeId) {
    switch (UseTheme(Theme)) {
        case ttmPlatform: return Handle(Detail) ? ::GetThemeSysSize(Handle(Detail), iSizeId) : 0;
        case ttmNative: return FCurrentRenderer->GetThemeSysSize(Detail, iSizeId);
        default: return 0;
    }
}

TRect TWendoThemeServices::ContentRect(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D,
                                       const TRect& BoundingRect) {
    switch (UseTheme(Theme)) {
        case ttmPlatform: {
            RECT In = BoundingRect, Out = BoundingRect;
            HTHEME H = Handle(D.Element);
            if (H) GetThemeBackgroundContentRect(H, DC, D.Part, D.State, &In, &Out);
            return TRect(Out);
        }
        case ttmNative: return FCurrentRenderer->ContentRect(DC, D, BoundingRect);
        default: return BoundingRect;
    }
}

void TWendoThemeServices::DrawElement(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, const TRect& R,
                                      const TRect* ClipRect) {
    switch (UseTheme(Theme)) {
        case ttmPlatform: {
            HTHEME H = Handle(D.Element);
            const RECT Rc = R;
            RECT Clip = ClipRect ? RECT(*ClipRect) : Rc;
            if (H) DrawThemeBackground(H, DC, D.Part, D.State, &Rc, ClipRect ? &Clip : nullptr);
            break;
        }
        case ttmNative: FCurrentRenderer->DrawElement(DC, D, R, ClipRect); break;
        default: break;
    }
}

#define WENDO_SERVICES_DRAW_TYPED(Type, Element)                                                               \
    void TWendoThemeServices::DrawElement(TWendoThemeMode Theme, HDC DC, Type Detail, const TRect& R,                \
                                          const TRect* ClipRect) {                                                   \
        switch (UseTheme(Theme)) {                                                                                    \
            case ttmPlatform: DrawElement(ttmPlatform, DC, StyleServices()->GetElementDetails(Detail), R, ClipRect); break; \
            case ttmNative: FCurrentRenderer->DrawElement(DC, Detail, R, ClipRect); break;                            \
            default: break;                                                                                           \
        }                                                                                                             \
    }
HOST_THEMED_DETAIL_TYPES(WENDO_SERVICES_DRAW_TYPED)
#undef WENDO_SERVICES_DRAW_TYPED

void TWendoThemeServices::DrawThemeParentBackground(TWendoThemeMode Theme, HWND Wnd, HDC DC, const TRect* ARect) {
    switch (UseTheme(Theme)) {
        case ttmPlatform: {
            RECT Rc = ARect ? RECT(*ARect) : RECT{};
            ::DrawThemeParentBackground(Wnd, DC, ARect ? &Rc : nullptr);
            break;
        }
        case ttmNative: FCurrentRenderer->DrawThemeParentBackground(Wnd, DC, ARect); break;
        default: break;
    }
}

bool TWendoThemeServices::DrawThemeEdge(TWendoThemeMode Theme, HDC DC, const TThemedElementDetails& D, const TRect& R,
                                        UINT uEdge, UINT uFlags, TRect* pContentRect) {
    switch (UseTheme(Theme)) {
        case ttmPlatform: {
            HTHEME H = Handle(D.Element);
            RECT Rc = R, Content{};
            const bool Ok = H && (::DrawThemeEdge(H, DC, D.Part, D.State, &Rc, uEdge, uFlags, &Content) >= 0);
            if (Ok && pContentRect) *pContentRect = TRect(Content);
            return Ok;
        }
        case ttmNative: return FCurrentRenderer->DrawThemeEdge(DC, D, R, uEdge, uFlags, pContentRect);
        default: return false;
    }
}

void TWendoThemeServices::DrawThemeText(TWendoThemeMode Theme, HDC DC, TThemedElementDetails D, const String& Text,
                                        int CharCount, DWORD Flags, DWORD Flags2, const TRect& R) {
    if (FSubstToolBarToButton && D == TThemedElementDetails{teToolBar, 1, 4}) D.Element = teButton;
    switch (UseTheme(Theme)) {
        case ttmPlatform: {
            HTHEME H = Handle(D.Element);
            const RECT Rc = R;
            if (H) ::DrawThemeText(H, DC, D.Part, D.State, reinterpret_cast<LPCWSTR>(Text.c_str()), CharCount, Flags, Flags2, &Rc);
            break;
        }
        case ttmNative: FCurrentRenderer->DrawThemeText(DC, D, Text, CharCount, Flags, Flags2, R); break;
        default: break;
    }
}

TThemedElementDetails TWendoThemeServices::GetDetails(TThemedElement aElement, int aDetail) {
    return ThemedElementDetails(aElement, aDetail);
}

int TWendoThemeServices::GetDetailOrd(const TThemedElementDetails& Details) {
    if (Details.Element == teComboBox && Details.Part == 0 && Details.State == 4) return 5;
    if (Details.Element == teHeader && Details.Part == 0 && Details.State == 0) return 2;
    return ThemedDetailOrdinal(Details);
}
