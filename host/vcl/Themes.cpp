// The application's visual style and the notice every control gets when it changes.
#include "host/vcl/Themes.h"
#include <algorithm>
#include <vector>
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
// The first ordinal of each numbered part of an element, in part order: {part, first ordinal}.
struct TPartBase {
    int Part;
    int First;
};

std::vector<TPartBase> PartBases(TThemedElement Element) {
    auto FromPart = [](int FirstPart, std::initializer_list<int> Firsts) {
        std::vector<TPartBase> R;
        for (int F : Firsts) R.push_back({FirstPart++, F});
        return R;
    };
    switch (Element) {
        case teButton: return FromPart(1, {2, 8, 16});
        case teComboBox: return FromPart(1, {2});
        case teEdit: return FromPart(1, {2, 9});
        case teHeader: return FromPart(1, {2, 5, 8, 11});
        case teProgress: return FromPart(1, {2, 3, 4, 5});
        case teScrollBar: return FromPart(1, {2, 22, 26, 30, 35, 40, 45, 50, 55, 60});
        case teSpin: return FromPart(1, {2, 6, 10, 14});
        case teStatus: return FromPart(1, {2, 3, 4});
        case teTab: return FromPart(1, {2, 7, 12, 17, 22, 27, 32, 37, 42, 43});
        case teToolBar: return FromPart(1, {2, 10, 18, 26, 34, 42});
        case teTrackBar: return FromPart(1, {2, 3, 4, 9, 14, 19, 24, 29, 34, 35});
        case teTreeview: return FromPart(0, {1, 2, 8, 10});
        case teWindow: return FromPart(19, {56});
        default: return {};
    }
}
}  // namespace

TThemedElementDetails ThemedElementDetails(TThemedElement Element, int Ordinal) {
    TThemedElementDetails D{Element, 0, 0};
    for (const TPartBase& B : PartBases(Element))
        if (B.First <= Ordinal) {
            D.Part = B.Part;
            D.State = Ordinal - B.First + 1;
        }
    return D;
}

int ThemedDetailOrdinal(const TThemedElementDetails& Details) {
    for (const TPartBase& B : PartBases(Details.Element))
        if (B.Part == Details.Part) return std::max(0, Details.State + B.First - 1);
    return 0;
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
