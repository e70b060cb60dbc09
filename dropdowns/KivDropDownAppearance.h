#pragma once
// Settings objects of the popup's strips and their push buttons: the button colours shared by
// all buttons of a dropdown, the header and footer button collections, and the header and footer
// appearances.
#include <memory>
#include <vector>
#include "dropdowns/KivDropDownUtil.h"
#include "host/vcl/Forms.h"

enum TButtonAlignment : uint8_t { baLeft, baRight };

class TKivButtonAppearance : public TPersistent {
public:
    TKivButtonAppearance();
    ~TKivButtonAppearance() override;
    void Assign(TPersistent* Source) override;

#define KIV_COLOR_PROP(Name, Init)                         \
    TColor Name() const { return F##Name; }                \
    void Set##Name(TColor V) {                             \
        if (F##Name == V) return;                          \
        F##Name = V;                                       \
        if (OnChange) OnChange(this);                      \
    }                                                      \
    TColor F##Name = Init;
    KIV_COLOR_PROP(Color, clNone)
    KIV_COLOR_PROP(ColorTo, clNone)
    KIV_COLOR_PROP(ColorHot, 0xF5F0E1)
    KIV_COLOR_PROP(ColorHotTo, 0xF9D2B2)
    KIV_COLOR_PROP(ColorDown, 0xF5D8CA)
    KIV_COLOR_PROP(ColorDownTo, 0xF9BDA0)
    KIV_COLOR_PROP(ColorDisabled, 0xF2F2F2)
    KIV_COLOR_PROP(ColorDisabledTo, clNone)
    KIV_COLOR_PROP(BorderColor, clNone)
    KIV_COLOR_PROP(BorderColorHot, 0x808080)
    KIV_COLOR_PROP(BorderColorDown, 0x800000)
    KIV_COLOR_PROP(BorderColorDisabled, 0x808080)
    KIV_COLOR_PROP(ColorChecked, clNone)
    KIV_COLOR_PROP(ColorCheckedTo, clNone)
    KIV_COLOR_PROP(BorderColorChecked, 0xFF0000)
#undef KIV_COLOR_PROP
    TGradientDirection Gradient() const { return FGradient; }
    void SetGradient(TGradientDirection V);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* V) { FFont->Assign(V); }
    TNotifyEvent OnChange;

private:
    TGradientDirection FGradient = gdVertical;
    std::unique_ptr<TFont> FFont;
};

// One button of a header or footer; the footer's also closes the popup by its modal result.
class THeaderButton {
public:
    String Caption() const { return FCaption; }
    void SetCaption(const String& V);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool V);
    int Width() const { return FWidth; }
    void SetWidth(int V);
    int Height() const { return FHeight; }
    void SetHeight(int V) { FHeight = V; }   // stored without a change notification
    int ImageIndex = -1;
    TModalResult ModalResult = mrNone;       // footer buttons only
    void Assign(const THeaderButton& Source);

private:
    friend class THeaderButtons;
    void Changed();
    class THeaderButtons* FCollection = nullptr;
    String FCaption;
    bool FEnabled = true;
    int FWidth = 0, FHeight = 0;
};
using TFooterButton = THeaderButton;

class THeaderButtons {
public:
    THeaderButton* Add();
    int Count() const { return int(FItems.size()); }
    THeaderButton* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
    void Delete(int Index);
    void Clear() { FItems.clear(); }
    void Assign(const THeaderButtons& Source);
    // Fired by the items' setters (adding and removing items fire nothing).
    TNotifyEvent OnChange;

private:
    friend class THeaderButton;
    std::vector<std::unique_ptr<THeaderButton>> FItems;
};
using TFooterButtons = THeaderButtons;

class THeaderAppearance : public TPersistent {
public:
    explicit THeaderAppearance(TPersistent* AOwner, bool Footer = false);
    ~THeaderAppearance() override;
    void Assign(TPersistent* Source) override;
    void AssignColors(THeaderAppearance* Source);
    bool IsFooter() const { return FFooter; }

    TColor Color = 0xC0C0C0;
    TColor ColorTo = 0xFFFFFF;
    String Caption;
    TFont* Font() const { return FFont.get(); }
    TGradientDirection GradientDirection = gdVertical;
    bool Visible() const { return FVisible; }
    void SetVisible(bool V);
    int Height = 22;
    TColor BorderColor = 0x000000;
    int BorderWidth = 1;
    int ImageIndex = -1;
    bool SizeGrip = true;   // footer only
    THeaderButtons* Buttons() const { return FButtons.get(); }
    TButtonAlignment ButtonAlignment = baRight;

    TNotifyEvent OnChange;
    TNotifyEvent OnButtonsChanged;

    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
    bool FFooter;
    bool FVisible = true;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<THeaderButtons> FButtons;
};

class TFooterAppearance : public THeaderAppearance {
public:
    explicit TFooterAppearance(TPersistent* AOwner) : THeaderAppearance(AOwner, true) {}
};
