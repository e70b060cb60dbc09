// The application's visual style and the notice every control gets when it changes.
#include "host/vcl/Themes.h"
#include "host/vcl/ControlsMessages.h"
#include "host/vcl/Forms.h"

bool TCustomStyleServices::GetElementColor(TThemedGrid Part, TElementColor Kind, TColor& Color) const {
    const auto It = FColors.find({Part, Kind});
    if (It == FColors.end()) return false;
    Color = It->second;
    return true;
}

void TCustomStyleServices::DrawElement(TCanvas* Canvas, TThemedGrid Part, const TRect& R) const {
    TColor Fill = clNone, Border = clNone;
    const TColor OldBrush = Canvas->Brush()->Color();
    const TBrushStyle OldStyle = Canvas->Brush()->Style();
    if (GetElementColor(Part, ecFillColor, Fill)) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Fill);
        Canvas->FillRect(R);
    }
    if (GetElementColor(Part, ecBorderColor, Border)) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Border);
        Canvas->FrameRect(R);
    }
    Canvas->Brush()->SetColor(OldBrush);
    Canvas->Brush()->SetStyle(OldStyle);
}

void TCustomStyleServices::SetElementColor(TThemedGrid Part, TElementColor Kind, TColor Color) {
    FColors[{Part, Kind}] = Color;
}

namespace {
std::shared_ptr<TCustomStyleServices>& Active() {
    static std::shared_ptr<TCustomStyleServices> S = std::make_shared<TCustomStyleServices>(u"Windows");
    return S;
}

void Notify(TControl* C) {
    C->Perform(CM_STYLECHANGED);
    if (auto* W = dynamic_cast<TWinControl*>(C)) {
        std::vector<TControl*> Kids;
        for (int I = 0; I < W->ControlCount(); ++I) Kids.push_back(W->Controls(I));
        for (TControl* K : Kids) Notify(K);
    }
}
}  // namespace

namespace TStyleManager {
TCustomStyleServices* ActiveStyle() { return Active().get(); }

void SetStyle(std::shared_ptr<TCustomStyleServices> Style) {
    Active() = Style ? std::move(Style) : std::make_shared<TCustomStyleServices>(u"Windows");
    if (!Screen) return;
    for (int I = 0; I < Screen->FormCount(); ++I) Notify(Screen->Forms(I));
}
}  // namespace TStyleManager
