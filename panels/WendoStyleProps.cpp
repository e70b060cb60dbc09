// The published-property tables of the classes a style can be applied to.
#include "panels/WendoStyleProps.h"
#include <algorithm>
#include "host/rtl/FloatFormat.h"
#include "host/rtl/Strings.h"
#include "host/vcl/Controls.h"
#include "host/vcl/Graphics.h"
#include "panels/WendoCFCSettings.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoSimpleLabel.h"

namespace {
using K = TWendoPropKind;

struct TClassTable {
    String Name;
    std::function<bool(TObject*)> IsInstance;
    std::vector<TWendoStyleProp> Props;
};

template <class T>
std::function<bool(TObject*)> Is() {
    return [](TObject* O) { return dynamic_cast<T*>(O) != nullptr; };
}

template <class T, class G, class F>
TWendoStyleProp Ordinal(const char16_t* Name, const char16_t* Type, G Get, F Set, bool Look = true,
                        std::optional<int> Default = {}) {
    return {Name, Type, K::pkOrdinal, Look,
            [Set](TObject* O, const String& V) { Set(dynamic_cast<T*>(O), StrToIntDef(V, 0)); }, nullptr,
            [Get](TObject* O) { return IntToStr(int(Get(dynamic_cast<T*>(O)))); }, Default};
}
template <class T, class G, class F>
TWendoStyleProp Textual(const char16_t* Name, const char16_t* Type, G Get, F Set, bool Look = true) {
    return {Name, Type, K::pkString, Look, [Set](TObject* O, const String& V) { Set(dynamic_cast<T*>(O), V); }, nullptr,
            [Get](TObject* O) { return String(Get(dynamic_cast<T*>(O))); }, std::nullopt};
}
template <class T, class F>
TWendoStyleProp Object(const char16_t* Name, const char16_t* Type, F Get) {
    return {Name, Type, K::pkClass, true, nullptr, [Get](TObject* O) -> TObject* { return Get(dynamic_cast<T*>(O)); },
            nullptr, std::nullopt};
}

// Most derived classes first: the chain of an object lists the tables it is an instance of in
// this order.
std::vector<TClassTable> MakeTables() {
    std::vector<TClassTable> T;
    T.push_back({u"TWendoPanelFill", Is<TWendoPanelFill>(),
                 {Ordinal<TWendoPanelFill>(u"Alignment", u"TWendoAlignment", [](TWendoPanelFill* C) { return C->Alignment(); },
                                           [](TWendoPanelFill* C, int V) { C->SetAlignment(TWendoAlignment(std::clamp(V, 0, 8))); }),
                  Ordinal<TWendoPanelFill>(u"TransparentBorder", u"Boolean", [](TWendoPanelFill* C) { return C->TransparentBorder(); },
                                           [](TWendoPanelFill* C, int V) { C->SetTransparentBorder(V != 0); }),
                  Object<TWendoPanelFill>(u"FillObject", u"TWendoFillObject", [](TWendoPanelFill* C) { return C->FillObject(); }),
                  Object<TWendoPanelFill>(u"FontFX", u"TWendoFxCaption", [](TWendoPanelFill* C) { return C->FontFX(); }),
                  Object<TWendoPanelFill>(u"Bevel", u"TWendoBevel", [](TWendoPanelFill* C) { return C->Bevel(); })}});
    T.push_back({u"TWendoSimpleLabel", Is<TWendoSimpleLabel>(),
                 {Ordinal<TWendoSimpleLabel>(u"Alignment", u"TWendoAlignment", [](TWendoSimpleLabel* C) { return C->Alignment(); },
                                             [](TWendoSimpleLabel* C, int V) { C->SetAlignment(TWendoAlignment(std::clamp(V, 0, 8))); }),
                  Ordinal<TWendoSimpleLabel>(u"AutoSize", u"Boolean", [](TWendoSimpleLabel* C) { return C->AutoSize(); }, [](TWendoSimpleLabel* C, int V) { C->SetAutoSize(V != 0); }),
                  Ordinal<TWendoSimpleLabel>(u"MultiLine", u"Boolean", [](TWendoSimpleLabel* C) { return C->MultiLine(); }, [](TWendoSimpleLabel* C, int V) { C->SetMultiLine(V != 0); }),
                  Ordinal<TWendoSimpleLabel>(u"ShowAccelChar", u"Boolean", [](TWendoSimpleLabel* C) { return C->ShowAccelChar(); },
                                             [](TWendoSimpleLabel* C, int V) { C->SetShowAccelChar(V != 0); }),
                  Ordinal<TWendoSimpleLabel>(u"Transparent", u"Boolean", [](TWendoSimpleLabel* C) { return C->Transparent(); },
                                             [](TWendoSimpleLabel* C, int V) { C->SetTransparent(V != 0); }),
                  Ordinal<TWendoSimpleLabel>(u"TwinkleColor", u"TColor", [](TWendoSimpleLabel* C) { return C->TwinkleColor(); },
                                             [](TWendoSimpleLabel* C, int V) { C->SetTwinkleColor(TColor(V)); }),
                  Ordinal<TWendoSimpleLabel>(u"ActiveColor", u"TColor", [](TWendoSimpleLabel* C) { return C->ActiveColor(); },
                                             [](TWendoSimpleLabel* C, int V) { C->SetActiveColor(TColor(V)); }),
                  Ordinal<TWendoSimpleLabel>(u"InActiveColor", u"TColor", [](TWendoSimpleLabel* C) { return C->InActiveColor(); },
                                             [](TWendoSimpleLabel* C, int V) { C->SetInActiveColor(TColor(V)); }),
                  Ordinal<TWendoSimpleLabel>(u"JumpUnderline", u"Boolean", [](TWendoSimpleLabel* C) { return C->JumpUnderline(); },
                                             [](TWendoSimpleLabel* C, int V) { C->SetJumpUnderline(V != 0); }),
                  // What a click opens is the label's own business, never a style's.
                  Textual<TWendoSimpleLabel>(u"Jump", u"string", [](TWendoSimpleLabel* C) { return C->Jump(); }, [](TWendoSimpleLabel* C, const String& V) { C->SetJump(V); },
                                             false),
                  Ordinal<TWendoSimpleLabel>(u"JumpMode", u"TWendoJumpModes", [](TWendoSimpleLabel* C) { return C->JumpMode(); },
                                             [](TWendoSimpleLabel* C, int V) { C->SetJumpMode(TWendoJumpModes(std::clamp(V, 0, 3))); },
                                             false),
                  Object<TWendoSimpleLabel>(u"Font3D", u"TWendo3DCaption", [](TWendoSimpleLabel* C) { return C->Font3D(); })}});
    T.push_back({u"TCustomControl", Is<TCustomControl>(), {}});
    T.push_back({u"TGraphicControl", Is<TGraphicControl>(), {}});
    T.push_back({u"TWinControl", Is<TWinControl>(), {}});
    T.push_back({u"TControl", Is<TControl>(),
                 {Ordinal<TControl>(u"Color", u"TColor", [](TControl* C) { return C->Color(); }, [](TControl* C, int V) { C->SetColor(TColor(V)); }),
                  Ordinal<TControl>(u"Width", u"Integer", [](TControl* C) { return C->Width(); }, [](TControl* C, int V) { C->SetWidth(V); }),
                  Ordinal<TControl>(u"Height", u"Integer", [](TControl* C) { return C->Height(); }, [](TControl* C, int V) { C->SetHeight(V); }),
                  Ordinal<TControl>(u"Visible", u"Boolean", [](TControl* C) { return C->Visible(); }, [](TControl* C, int V) { C->SetVisible(V != 0); }, false, 1),
                  Ordinal<TControl>(u"Enabled", u"Boolean", [](TControl* C) { return C->Enabled(); }, [](TControl* C, int V) { C->SetEnabled(V != 0); }, false, 1),
                  Textual<TControl>(u"Hint", u"string", [](TControl* C) { return C->Hint(); }, [](TControl* C, const String& V) { C->SetHint(V); }, false),
                  Object<TControl>(u"Font", u"TFont", [](TControl* C) { return C->Font(); })}});
    T.push_back({u"TFont", Is<TFont>(),
                 {Ordinal<TFont>(u"Color", u"TColor", [](TFont* C) { return C->Color(); }, [](TFont* F, int V) { F->SetColor(TColor(V)); }),
                  Ordinal<TFont>(u"Size", u"Integer", [](TFont* C) { return C->Size(); }, [](TFont* F, int V) { F->SetSize(V); }),
                  Ordinal<TFont>(u"Height", u"Integer", [](TFont* C) { return C->Height(); }, [](TFont* F, int V) { F->SetHeight(V); }),
                  Textual<TFont>(u"Name", u"TFontName", [](TFont* C) { return C->Name(); }, [](TFont* F, const String& V) { F->SetName(V); }),
                  {u"Style", u"TFontStyles", K::pkSet, true,
                   [](TObject* O, const String& V) {
                       TFontStyles Styles;
                       for (int I = 0; I < 4; ++I)
                           if (StrToIntDef(V, 0) & (1 << I)) Styles.Include(TFontStyle(I));
                       dynamic_cast<TFont*>(O)->SetStyle(Styles);
                   },
                   nullptr,
                   [](TObject* O) {
                       int Bits = 0;
                       for (int I = 0; I < 4; ++I)
                           if (dynamic_cast<TFont*>(O)->Style().Contains(TFontStyle(I))) Bits |= 1 << I;
                       return IntToStr(Bits);
                   },
                   std::nullopt}}});
    T.push_back({u"TWendoFxCaption", Is<TWendoFxCaption>(),
                 {Ordinal<TWendoFxCaption>(u"Angle", u"Integer", [](TWendoFxCaption* C) { return C->Angle(); }, [](TWendoFxCaption* C, int V) { C->SetAngle(V); })}});
    T.push_back({u"TWendo3DCaption", Is<TWendo3DCaption>(),
                 {Ordinal<TWendo3DCaption>(u"Style", u"TWendoThreeDStyle", [](TWendo3DCaption* C) { return C->Style(); },
                                           [](TWendo3DCaption* C, int V) { C->SetStyle(TWendoThreeDStyle(std::max(V, 0))); }),
                  Ordinal<TWendo3DCaption>(u"ShadowColor", u"TColor", [](TWendo3DCaption* C) { return C->ShadowColor(); }, [](TWendo3DCaption* C, int V) { C->SetShadowColor(TColor(V)); }),
                  Ordinal<TWendo3DCaption>(u"LightColor", u"TColor", [](TWendo3DCaption* C) { return C->LightColor(); }, [](TWendo3DCaption* C, int V) { C->SetLightColor(TColor(V)); }),
                  Ordinal<TWendo3DCaption>(u"ShadowDepth", u"Byte", [](TWendo3DCaption* C) { return C->ShadowDepth(); }, [](TWendo3DCaption* C, int V) { C->SetShadowDepth(Byte(std::clamp(V, 0, 255))); }),
                  Ordinal<TWendo3DCaption>(u"LightDepth", u"Byte", [](TWendo3DCaption* C) { return C->LightDepth(); }, [](TWendo3DCaption* C, int V) { C->SetLightDepth(Byte(std::clamp(V, 0, 255))); })}});
    T.push_back({u"TWendoFillObject", Is<TWendoFillObject>(),
                 {Ordinal<TWendoFillObject>(u"Style", u"TWendoFillStyle", [](TWendoFillObject* C) { return C->Style(); },
                                            [](TWendoFillObject* F, int V) { F->SetStyle(TWendoFillStyle(std::clamp(V, 0, 6))); }),
                  Ordinal<TWendoFillObject>(u"TileMode", u"TWendoTileMode", [](TWendoFillObject* C) { return C->TileMode(); },
                                            [](TWendoFillObject* F, int V) { F->SetTileMode(TWendoTileMode(std::clamp(V, 0, 5))); }),
                  Ordinal<TWendoFillObject>(u"AlphaLevel", u"Byte", [](TWendoFillObject* C) { return C->AlphaLevel(); },
                                            [](TWendoFillObject* F, int V) { F->SetAlphaLevel(Byte(std::clamp(V, 0, 255))); }),
                  Object<TWendoFillObject>(u"Bitmap", u"TBitmap", [](TWendoFillObject* F) { return F->Bitmap(); }),
                  Object<TWendoFillObject>(u"Gradient", u"TWendoGradient", [](TWendoFillObject* F) { return F->Gradient(); })}});
    T.push_back({u"TWendoBevel", Is<TWendoBevel>(),
                 {Ordinal<TWendoBevel>(u"Mode", u"TWendoBevelMode", [](TWendoBevel* C) { return C->Mode(); }, [](TWendoBevel* B, int V) { B->SetMode(TWendoBevelMode(std::clamp(V, 0, 3))); }),
                  Ordinal<TWendoBevel>(u"BorderColor", u"TColor", [](TWendoBevel* C) { return C->BorderColor(); }, [](TWendoBevel* B, int V) { B->SetBorderColor(TColor(V)); }),
                  Ordinal<TWendoBevel>(u"BorderWidth", u"Integer", [](TWendoBevel* C) { return C->BorderWidth(); }, [](TWendoBevel* B, int V) { B->SetBorderWidth(V); }),
                  Ordinal<TWendoBevel>(u"LightColor", u"TColor", [](TWendoBevel* C) { return C->LightColor(); }, [](TWendoBevel* B, int V) { B->SetLightColor(TColor(V)); }),
                  Ordinal<TWendoBevel>(u"ShadowColor", u"TColor", [](TWendoBevel* C) { return C->ShadowColor(); }, [](TWendoBevel* B, int V) { B->SetShadowColor(TColor(V)); })}});
    T.push_back({u"TWendoColorObject", Is<TWendoColorObject>(),
                 {Ordinal<TWendoColorObject>(u"Color", u"TColor", [](TWendoColorObject* C) { return C->Color(); }, [](TWendoColorObject* C, int V) { C->SetColor(TColor(V)); })}});
    T.push_back({u"TWendoObject", Is<TWendoObject>(), {}});
    T.push_back({u"TComponent", Is<TComponent>(), {}});
    T.push_back({u"TPersistent", Is<TPersistent>(), {}});
    return T;
}

const std::vector<TClassTable>& Tables() {
    static const std::vector<TClassTable> T = MakeTables();
    return T;
}
}  // namespace

const TWendoStyleProp* WendoFindPublishedProp(TObject* O, const String& Name) {
    if (!O) return nullptr;
    for (const TClassTable& C : Tables())
        if (C.IsInstance(O))
            for (const TWendoStyleProp& P : C.Props)
                if (SameText(P.Name, Name)) return &P;
    return nullptr;
}

std::vector<const TWendoStyleProp*> WendoPublishedSimpleProps(TObject* O) {
    std::vector<const TWendoStyleProp*> Props;
    if (!O) return Props;
    const auto& T = Tables();
    for (auto C = T.rbegin(); C != T.rend(); ++C) {
        if (!C->IsInstance(O)) continue;
        for (const TWendoStyleProp& P : C->Props) {
            if (P.Kind == K::pkClass) continue;
            auto Same = std::find_if(Props.begin(), Props.end(), [&](const TWendoStyleProp* Q) { return SameText(Q->Name, P.Name); });
            if (Same != Props.end()) *Same = &P;
            else Props.push_back(&P);
        }
    }
    return Props;
}

std::vector<String> WendoClassChain(TObject* O) {
    std::vector<String> Chain;
    if (!O) return Chain;
    const String Own = O->ClassName();
    Chain.push_back(Own);
    const bool Control = dynamic_cast<TControl*>(O) != nullptr;
    for (const TClassTable& C : Tables()) {
        if (!C.IsInstance(O) || C.Name == Own) continue;
        Chain.push_back(C.Name);
        if (Control && C.Name == u"TControl") return Chain;
    }
    if (!Control) Chain.push_back(u"TObject");
    return Chain;
}

bool WendoApplyPropText(TObject* O, const TWendoStyleProp& P, const String& Text) {
    switch (P.Kind) {
        case K::pkOrdinal: {
            if (!SameText(P.TypeName, u"TColor")) {
                P.SetText(O, Text);
                return true;
            }
            TColor C = clBlack;
            int N = 0;
            if (TryStrToInt(Text, N)) C = TColor(N);
            else if (!IdentToColor(Text, C)) return false;
            P.SetText(O, IntToStr(int(C)));
            return true;
        }
        case K::pkFloat: {
            double V = 0;
            if (!TryStrToFloat(Text, V)) V = 0;
            P.SetText(O, FloatToStr(V));
            return true;
        }
        case K::pkString: P.SetText(O, Text); return true;
        case K::pkSet: {
            auto* F = dynamic_cast<TFont*>(O);
            if (!F) return false;
            String S = Trim(Text);
            if (S.size() < 2 || S.front() != u'[' || S.back() != u']') return false;
            S = S.substr(1, S.size() - 2);
            TFontStyles Styles;
            static const char16_t* const Names[] = {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"};
            size_t Start = 0;
            while (Start <= S.size()) {
                size_t End = S.find(u',', Start);
                if (End == String::npos) End = S.size();
                const String M = Trim(S.substr(Start, End - Start));
                if (!M.empty()) {
                    int Found = -1;
                    for (int I = 0; I < 4; ++I)
                        if (SameText(M, Names[I])) Found = I;
                    if (Found < 0) return false;
                    Styles.Include(TFontStyle(Found));
                }
                Start = End + 1;
            }
            F->SetStyle(Styles);
            return true;
        }
        case K::pkClass: return false;
    }
    return false;
}
