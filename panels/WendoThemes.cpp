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

TWendoThemeServices::TWendoThemeServices() = default;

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
        case ttmPlatform: return IsThemeActive() != FALSE;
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

int TWendoThemeServices::GetDetailOrd(const TThemedElementDetails& Details) {
    const int P = Details.Part, S = Details.State;
    auto FromTable = [&](std::initializer_list<int> Bases, int FirstPart) {
        const int Index = P - FirstPart;
        const int Base = Index >= 0 && Index < int(Bases.size()) ? *(Bases.begin() + Index) : 0;
        return std::max(0, S + Base - 1);
    };
    switch (Details.Element) {
        case teButton: return FromTable({2, 8, 16}, 1);
        case teComboBox:
            if (P == 0 && S == 4) return 5;
            return FromTable({2}, 1);
        case teEdit: return FromTable({2, 9}, 1);
        case teHeader:
            if (P == 0 && S == 0) return 2;
            return FromTable({2, 5, 8, 11}, 1);
        case teProgress: return FromTable({2, 3, 4, 5}, 1);
        case teScrollBar: return FromTable({2, 22, 26, 30, 35, 40, 45, 50, 55, 60}, 1);
        case teSpin: return FromTable({2, 6, 10, 14}, 1);
        case teStatus: return FromTable({2, 3, 4}, 1);
        case teTab: return FromTable({2, 7, 12, 17, 22, 27, 32, 37, 42, 43}, 1);
        case teToolBar: return FromTable({2, 10, 18, 26, 34, 42}, 1);
        case teTrackBar: return FromTable({2, 3, 4, 9, 14, 19, 24, 29, 34, 35}, 1);
        case teTreeview: return FromTable({1, 2, 8, 10}, 0);
        case teWindow: return P == 19 ? std::max(0, S + 56 - 1) : 0;
        default: return 0;
    }
}
