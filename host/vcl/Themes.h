#pragma once
// The application's visual style: a style an application may choose for its controls instead
// of the desktop's own, named and giving colours for the parts of the standard controls. The
// plain style, named "Windows", follows the desktop and gives no colours of its own. Choosing a
// style tells every control of every form with CM_STYLECHANGED.
#include <map>
#include <memory>
#include "host/vcl/Graphics.h"

// The grid parts a style gives colours for.
enum TThemedGrid : uint8_t { tgCellNormal, tgCellSelected, tgFixedCellNormal, tgFixedCellHot, tgFixedCellPressed };
enum TElementColor : uint8_t { ecFillColor, ecBorderColor, ecTextColor };

// The elements of the desktop's visual styles, and one part and state of one of them.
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

// Typed details: one ordinal type per element, numbering the element's parts and states in
// order (0 any part, then each part's states from its first one). The class library names
// every value; code here passes them by ordinal.
#define HOST_THEMED_DETAIL_TYPES(X)                                                                           \
    X(TThemedButton, teButton) X(TThemedClock, teClock) X(TThemedComboBox, teComboBox) X(TThemedEdit, teEdit) \
    X(TThemedExplorerBar, teExplorerBar) X(TThemedHeader, teHeader) X(TThemedListView, teListView)           \
    X(TThemedMenu, teMenu) X(TThemedPage, tePage) X(TThemedProgress, teProgress) X(TThemedRebar, teRebar)     \
    X(TThemedScrollBar, teScrollBar) X(TThemedSpin, teSpin) X(TThemedStartPanel, teStartPanel)               \
    X(TThemedStatus, teStatus) X(TThemedTab, teTab) X(TThemedTaskBand, teTaskBand) X(TThemedTaskBar, teTaskBar) \
    X(TThemedToolBar, teToolBar) X(TThemedToolTip, teToolTip) X(TThemedTrackBar, teTrackBar)                 \
    X(TThemedTrayNotify, teTrayNotify) X(TThemedTreeview, teTreeview) X(TThemedWindow, teWindow)
#define HOST_DECLARE_THEMED_DETAIL(Type, Element) enum Type : int {};
HOST_THEMED_DETAIL_TYPES(HOST_DECLARE_THEMED_DETAIL)
#undef HOST_DECLARE_THEMED_DETAIL

// The part and state a typed detail of Element stands for; ordinals before the element's first
// part (and of elements whose parts are not numbered here) give part 0, state 0.
TThemedElementDetails ThemedElementDetails(TThemedElement Element, int Ordinal);
// The inverse: the ordinal of a part and state (State + the part's first ordinal - 1, at least
// 0); 0 for parts not numbered here.
int ThemedDetailOrdinal(const TThemedElementDetails& Details);

class TCustomStyleServices {
public:
    explicit TCustomStyleServices(const String& Name) : FName(Name) {}
    String Name() const { return FName; }
    // Whether the style is in use; a style that cannot draw (none is loaded) is not.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool IsSystemStyle() const { return FName == u"Windows"; }
    // The style's colour of a part; false (and Color untouched) when it gives none.
    bool GetElementColor(TThemedGrid Part, TElementColor Kind, TColor& Color) const;
    void SetElementColor(TThemedGrid Part, TElementColor Kind, TColor Color);
    // Paints a part into R: its fill, then its border, each where the style gives a colour.
    void DrawElement(TCanvas* Canvas, TThemedGrid Part, const TRect& R) const;
#define HOST_THEMED_DETAILS_OF(Type, Element) \
    TThemedElementDetails GetElementDetails(Type Detail) const { return ThemedElementDetails(Element, int(Detail)); }
    HOST_THEMED_DETAIL_TYPES(HOST_THEMED_DETAILS_OF)
#undef HOST_THEMED_DETAILS_OF

private:
    String FName;
    bool FEnabled = true;
    std::map<std::pair<TThemedGrid, TElementColor>, TColor> FColors;
};

namespace TStyleManager {
// The style in use: the plain "Windows" style until another is chosen.
TCustomStyleServices* ActiveStyle();
// Makes Style the application's style (nullptr: back to the plain one) and sends
// CM_STYLECHANGED to every form and every control on it.
void SetStyle(std::shared_ptr<TCustomStyleServices> Style);
}  // namespace TStyleManager

inline TCustomStyleServices* StyleServices() { return TStyleManager::ActiveStyle(); }
