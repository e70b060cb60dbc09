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
