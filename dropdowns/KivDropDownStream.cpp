// The dropdowns' published properties in component records: one table per class says each
// property's path, kind and how it is read from and written to the dropdown; the same table gives
// the class library's stream table that every record is checked against before it is applied.
#include "dropdowns/KivDropDownStream.h"
#include <functional>
#include <memory>
#include "dropdowns/KivDropDownAppearance.h"
#include "dropdowns/KivTrackBarDropDown.h"
#include "host/rtl/ComponentStream.h"
#include "host/rtl/ComponentStreamTables.h"
#include "host/vcl/Graphics.h"

namespace {
using K = TStreamPropKind;
using Names = std::vector<String>;

// A property value between the dropdown and the stream: Int for integers, Booleans, enumerations
// and colours, Text for strings, List for font styles and string lists, Bitmap for bitmaps (a
// copy, so that a bitmap read from a record is whole before anything of the record is applied).
struct TValue {
    int32_t Int = 0;
    String Text;
    std::vector<String> List;
    std::shared_ptr<TBitmap> Bitmap;
};

struct TProp {
    String Path;
    K Kind;
    const Names* EnumNames = nullptr;
    std::function<TValue(TKivCustomDropDown&)> Get;
    std::function<void(TKivCustomDropDown&, const TValue&)> Set;
};
using TProps = std::vector<TProp>;

const Names& EditTypeNames() {
    static const Names N = {u"etString", u"etNumeric", u"etFloat", u"etUppercase", u"etMixedCase", u"etLowerCase",
                            u"etPassword", u"etMoney", u"etRange", u"etHex", u"etAlphaNumeric", u"etValidChars"};
    return N;
}
const Names& LabelPositionNames() {
    static const Names N = {u"lpLeftTop",        u"lpLeftCenter",    u"lpLeftBottom", u"lpTopLeft",
                            u"lpBottomLeft",     u"lpLeftTopLeft",   u"lpLeftCenterLeft", u"lpLeftBottomLeft",
                            u"lpTopCenter",      u"lpBottomCenter",  u"lpRightTop",   u"lpRightCenter",
                            u"lpRighBottom",     u"lpTopRight",      u"lpBottomRight"};
    return N;
}
const Names& DropPositionNames() {
    static const Names N = {u"dpAuto", u"dpDown", u"dpUp"};
    return N;
}
const Names& GradientNames() {
    static const Names N = {u"gdHorizontal", u"gdVertical"};
    return N;
}
const Names& QarnStyleNames() {
    static const Names N = {u"tsOffice2003Blue", u"tsOffice2003Silver", u"tsOffice2003Olive", u"tsOffice2003Classic",
                            u"tsOffice2007Luna", u"tsOffice2007Obsidian", u"tsWindowsXP",  u"tsWhidbey",
                            u"tsCustom",         u"tsOffice2007Silver",  u"tsWindowsVista",   u"tsWindows7",
                            u"tsTerminal",       u"tsOffice2010Blue",    u"tsOffice2010Silver", u"tsOffice2010Black"};
    return N;
}
const Names& SelectionStyleNames() {
    static const Names N = {u"scCustom", u"scOffice2007", u"scWindowsVista", u"scWindows7"};
    return N;
}

TValue IntValue(int32_t V) {
    TValue R;
    R.Int = V;
    return R;
}
TValue TextValue(const String& S) {
    TValue R;
    R.Text = S;
    return R;
}

// Property makers over a member of the dropdown (or of something reached from it).
template <class G, class S>
TProp Int(const char16_t* Path, G Get, S Set, K Kind = K::pkInteger, const Names* Enum = nullptr) {
    return {Path, Kind, Enum, [Get](TKivCustomDropDown& D) { return IntValue(int32_t(Get(D))); },
            [Set](TKivCustomDropDown& D, const TValue& V) { Set(D, V.Int); }};
}
template <class G, class S>
TProp Bool(const char16_t* Path, G Get, S Set) {
    return Int(Path, [Get](TKivCustomDropDown& D) { return Get(D) ? 1 : 0; },
               [Set](TKivCustomDropDown& D, int32_t V) { Set(D, V != 0); }, K::pkBoolean);
}
template <class G, class S>
TProp Color(const char16_t* Path, G Get, S Set) {
    return Int(Path, Get, [Set](TKivCustomDropDown& D, int32_t V) { Set(D, TColor(V)); }, K::pkColor);
}
template <class E, class G, class S>
TProp Enum(const char16_t* Path, const Names& N, G Get, S Set) {
    return Int(Path, Get, [Set, Count = int32_t(N.size())](TKivCustomDropDown& D, int32_t V) {
        if (V >= 0 && V < Count) Set(D, E(V));
    }, K::pkEnum, &N);
}
template <class G, class S>
TProp Text(const char16_t* Path, G Get, S Set) {
    return {Path, K::pkString, nullptr, [Get](TKivCustomDropDown& D) { return TextValue(Get(D)); },
            [Set](TKivCustomDropDown& D, const TValue& V) { Set(D, V.Text); }};
}

// A bitmap property, held in the record as its "Data" (the bitmap's form data) and written only
// while the bitmap is not empty.
template <class G, class S>
TProp Bitmap(const char16_t* Path, G Get, S Set) {
    return {String(Path) + u".Data", K::pkBinary, nullptr,
            [Get](TKivCustomDropDown& D) {
                TValue R;
                R.Bitmap = std::make_shared<TBitmap>();
                R.Bitmap->Assign(Get(D));
                return R;
            },
            [Set](TKivCustomDropDown& D, const TValue& V) { Set(D, V.Bitmap.get()); }};
}

// The four font properties under Prefix ("Font", "DropDownHeader.Font" ...).
void AddFont(TProps& P, const String& Prefix, std::function<TFont*(TKivCustomDropDown&)> F) {
    P.push_back({Prefix + u".Name", K::pkString, nullptr, [F](TKivCustomDropDown& D) { return TextValue(F(D)->Name()); },
                 [F](TKivCustomDropDown& D, const TValue& V) { F(D)->SetName(V.Text); }});
    P.push_back({Prefix + u".Height", K::pkInteger, nullptr,
                 [F](TKivCustomDropDown& D) { return IntValue(F(D)->Height()); },
                 [F](TKivCustomDropDown& D, const TValue& V) { F(D)->SetHeight(V.Int); }});
    P.push_back({Prefix + u".Color", K::pkColor, nullptr,
                 [F](TKivCustomDropDown& D) { return IntValue(int32_t(F(D)->Color())); },
                 [F](TKivCustomDropDown& D, const TValue& V) { F(D)->SetColor(TColor(V.Int)); }});
    P.push_back({Prefix + u".Style", K::pkFontStyles, nullptr,
                 [F](TKivCustomDropDown& D) {
                     TValue R;
                     const TFontStyles S = F(D)->Style();
                     for (int I = fsBold; I <= fsStrikeOut; ++I)
                         if (S.Contains(TFontStyle(I))) R.List.push_back(FontStyleNames()[size_t(I)]);
                     return R;
                 },
                 [F](TKivCustomDropDown& D, const TValue& V) {
                     TFontStyles S;
                     for (const String& M : V.List)
                         if (int I = IndexOfName(FontStyleNames(), M); I >= 0) S.Include(TFontStyle(I));
                     F(D)->SetStyle(S);
                 }});
}

// The header's or the footer's appearance under Prefix.
void AddStrip(TProps& P, const String& Prefix, bool Footer) {
    auto A = [Footer](TKivCustomDropDown& D) -> THeaderAppearance* {
        return Footer ? static_cast<THeaderAppearance*>(D.DropDownFooter()) : D.DropDownHeader();
    };
    auto Path = [&](const char16_t* Name) { return Prefix + u"." + Name; };
    auto IntOf = [&](const char16_t* Name, K Kind, int THeaderAppearance::*Field) {
        P.push_back({Path(Name), Kind, nullptr, [A, Field](TKivCustomDropDown& D) { return IntValue((A(D)->*Field)); },
                     [A, Field](TKivCustomDropDown& D, const TValue& V) { A(D)->*Field = V.Int; }});
    };
    auto ColorOf = [&](const char16_t* Name, TColor THeaderAppearance::*Field) {
        P.push_back({Path(Name), K::pkColor, nullptr,
                     [A, Field](TKivCustomDropDown& D) { return IntValue(int32_t(A(D)->*Field)); },
                     [A, Field](TKivCustomDropDown& D, const TValue& V) { A(D)->*Field = TColor(V.Int); }});
    };
    P.push_back({Path(u"Visible"), K::pkBoolean, nullptr,
                 [A](TKivCustomDropDown& D) { return IntValue(A(D)->Visible() ? 1 : 0); },
                 [A](TKivCustomDropDown& D, const TValue& V) { A(D)->SetVisible(V.Int != 0); }});
    P.push_back({Path(u"Caption"), K::pkString, nullptr, [A](TKivCustomDropDown& D) { return TextValue(A(D)->Caption); },
                 [A](TKivCustomDropDown& D, const TValue& V) { A(D)->Caption = V.Text; }});
    ColorOf(u"Color", &THeaderAppearance::Color);
    ColorOf(u"ColorTo", &THeaderAppearance::ColorTo);
    ColorOf(u"BorderColor", &THeaderAppearance::BorderColor);
    IntOf(u"BorderWidth", K::pkInteger, &THeaderAppearance::BorderWidth);
    IntOf(u"Height", K::pkInteger, &THeaderAppearance::Height);
    IntOf(u"ImageIndex", K::pkInteger, &THeaderAppearance::ImageIndex);
    P.push_back({Path(u"GradientDirection"), K::pkEnum, &GradientNames(),
                 [A](TKivCustomDropDown& D) { return IntValue(A(D)->GradientDirection); },
                 [A](TKivCustomDropDown& D, const TValue& V) {
                     if (V.Int == gdHorizontal || V.Int == gdVertical) A(D)->GradientDirection = TGradientDirection(V.Int);
                 }});
    if (Footer)
        P.push_back({Path(u"SizeGrip"), K::pkBoolean, nullptr,
                     [A](TKivCustomDropDown& D) { return IntValue(A(D)->SizeGrip ? 1 : 0); },
                     [A](TKivCustomDropDown& D, const TValue& V) { A(D)->SizeGrip = V.Int != 0; }});
    AddFont(P, Path(u"Font"), [A](TKivCustomDropDown& D) { return A(D)->Font(); });
}

void AddButtonAppearance(TProps& P) {
#define KIV_BUTTON_COLOR(Name)                                                                    \
    P.push_back(Color(u"ButtonAppearance." #Name, [](TKivCustomDropDown& D) { return D.ButtonAppearance()->Name(); }, \
                      [](TKivCustomDropDown& D, TColor V) { D.ButtonAppearance()->Set##Name(V); }));
    KIV_BUTTON_COLOR(Color)
    KIV_BUTTON_COLOR(ColorTo)
    KIV_BUTTON_COLOR(ColorHot)
    KIV_BUTTON_COLOR(ColorHotTo)
    KIV_BUTTON_COLOR(ColorDown)
    KIV_BUTTON_COLOR(ColorDownTo)
    KIV_BUTTON_COLOR(ColorDisabled)
    KIV_BUTTON_COLOR(ColorDisabledTo)
    KIV_BUTTON_COLOR(BorderColor)
    KIV_BUTTON_COLOR(BorderColorHot)
    KIV_BUTTON_COLOR(BorderColorDown)
    KIV_BUTTON_COLOR(BorderColorDisabled)
    KIV_BUTTON_COLOR(ColorChecked)
    KIV_BUTTON_COLOR(ColorCheckedTo)
    KIV_BUTTON_COLOR(BorderColorChecked)
#undef KIV_BUTTON_COLOR
    P.push_back(Enum<TGradientDirection>(u"ButtonAppearance.Gradient", GradientNames(),
                                         [](TKivCustomDropDown& D) { return D.ButtonAppearance()->Gradient(); },
                                         [](TKivCustomDropDown& D, TGradientDirection V) { D.ButtonAppearance()->SetGradient(V); }));
}

// The properties of every dropdown, in the order they are applied: the component style and the
// selection style first, since each writes colours that the colour properties after them refine.
TProps BaseProps() {
    using D_ = TKivCustomDropDown;
    TProps P;
    P.push_back(Enum<TQarnStyle>(u"QarnStyle", QarnStyleNames(), [](D_& D) { return D.GetComponentStyle(); },
                                 [](D_& D, TQarnStyle V) { D.SetComponentStyle(V); }));
    P.push_back(Enum<TSelectionColorStyle>(u"SelectionColorStyle", SelectionStyleNames(),
                                           [](D_& D) { return D.SelectionColorStyle(); },
                                           [](D_& D, TSelectionColorStyle V) { D.SetSelectionColorStyle(V); }));
    P.push_back(Int(u"Left", [](D_& D) { return D.Left(); }, [](D_& D, int V) { D.SetLeft(V); }));
    P.push_back(Int(u"Top", [](D_& D) { return D.Top(); }, [](D_& D, int V) { D.SetTop(V); }));
    P.push_back(Int(u"Width", [](D_& D) { return D.Width(); }, [](D_& D, int V) { D.SetWidth(V); }));
    P.push_back(Int(u"Height", [](D_& D) { return D.Height(); }, [](D_& D, int V) { D.SetHeight(V); }));
    P.push_back(Bool(u"Enabled", [](D_& D) { return D.Enabled(); }, [](D_& D, bool V) { D.SetEnabled(V); }));
    P.push_back(Bool(u"Visible", [](D_& D) { return D.Visible(); }, [](D_& D, bool V) { D.SetVisible(V); }));
    P.push_back(Bool(u"ReadOnly", [](D_& D) { return D.ReadOnly(); }, [](D_& D, bool V) { D.SetReadOnly(V); }));
    P.push_back(Bool(u"TabStop", [](D_& D) { return D.TabStop(); }, [](D_& D, bool V) { D.SetTabStop(V); }));
    P.push_back(Bool(u"ShowHint", [](D_& D) { return D.ShowHint(); }, [](D_& D, bool V) { D.SetShowHint(V); }));
    P.push_back(Text(u"Hint", [](D_& D) { return D.Hint(); }, [](D_& D, const String& V) { D.SetHint(V); }));
    P.push_back(Int(u"MaxLength", [](D_& D) { return D.MaxLength(); }, [](D_& D, int V) { D.SetMaxLength(V); }));
    P.push_back(Color(u"Color", [](D_& D) { return D.Color(); }, [](D_& D, TColor V) { D.SetColor(V); }));
    AddFont(P, u"Font", [](D_& D) { return D.Font(); });
    P.push_back(Bool(u"EditorEnabled", [](D_& D) { return D.EditorEnabled(); },
                     [](D_& D, bool V) { D.SetEditorEnabled(V); }));
    P.push_back(Enum<TDropDownEditType>(u"EditType", EditTypeNames(), [](D_& D) { return D.EditType(); },
                                        [](D_& D, TDropDownEditType V) { D.SetEditType(V); }));
    P.push_back(Int(u"Precision", [](D_& D) { return D.Precision(); }, [](D_& D, int V) { D.SetPrecision(V); }));
    P.push_back(Text(u"Prefix", [](D_& D) { return D.Prefix(); }, [](D_& D, const String& V) { D.SetPrefix(V); }));
    P.push_back(Text(u"Suffix", [](D_& D) { return D.Suffix(); }, [](D_& D, const String& V) { D.SetSuffix(V); }));
    P.push_back(Bool(u"Signed", [](D_& D) { return D.Signed; }, [](D_& D, bool V) { D.Signed = V; }));
    P.push_back(Int(u"LengthLimit", [](D_& D) { return D.LengthLimit; }, [](D_& D, int V) { D.LengthLimit = V; }));
    P.push_back(Text(u"ValidChars", [](D_& D) { return D.ValidChars; }, [](D_& D, const String& V) { D.ValidChars = V; }));
    P.push_back(Bool(u"AllowNumericNullValue", [](D_& D) { return D.AllowNumericNullValue; },
                     [](D_& D, bool V) { D.AllowNumericNullValue = V; }));
    P.push_back(Bool(u"AutoThousandSeparator", [](D_& D) { return D.AutoThousandSeparator; },
                     [](D_& D, bool V) { D.AutoThousandSeparator = V; }));
    P.push_back(Bool(u"ReturnIsTab", [](D_& D) { return D.ReturnIsTab; }, [](D_& D, bool V) { D.ReturnIsTab = V; }));
    P.push_back(Text(u"LabelCaption", [](D_& D) { return D.LabelCaption(); },
                     [](D_& D, const String& V) { D.SetLabelCaption(V); }));
    P.push_back(Enum<TLabelPosition>(u"LabelPosition", LabelPositionNames(), [](D_& D) { return D.LabelPosition(); },
                                     [](D_& D, TLabelPosition V) { D.SetLabelPosition(V); }));
    P.push_back(Int(u"LabelMargin", [](D_& D) { return D.LabelMargin(); }, [](D_& D, int V) { D.SetLabelMargin(V); }));
    P.push_back(Color(u"BorderColor", [](D_& D) { return D.BorderColor(); }, [](D_& D, TColor V) { D.SetBorderColor(V); }));
    P.push_back(Color(u"FocusBorderColor", [](D_& D) { return D.FocusBorderColor; },
                      [](D_& D, TColor V) { D.FocusBorderColor = V; }));
    P.push_back(Bool(u"DisabledBorder", [](D_& D) { return D.DisabledBorder; }, [](D_& D, bool V) { D.DisabledBorder = V; }));
    P.push_back(Color(u"SelectionColor", [](D_& D) { return D.SelectionColor; }, [](D_& D, TColor V) { D.SelectionColor = V; }));
    P.push_back(Color(u"SelectionColorTo", [](D_& D) { return D.SelectionColorTo; },
                      [](D_& D, TColor V) { D.SelectionColorTo = V; }));
    P.push_back(Int(u"DropDownWidth", [](D_& D) { return D.DropDownWidth(); }, [](D_& D, int V) { D.SetDropDownWidth(V); }));
    P.push_back(Int(u"DropDownHeight", [](D_& D) { return D.DropDownHeight(); },
                    [](D_& D, int V) { D.SetDropDownHeight(V); }));
    P.push_back(Int(u"DropDownButtonWidth", [](D_& D) { return D.DropDownButtonWidth(); },
                    [](D_& D, int V) { D.SetDropDownButtonWidth(V); }));
    P.push_back(Bitmap(u"DropDownButtonGlyph", [](D_& D) { return D.DropDownButtonGlyph(); },
                       [](D_& D, TBitmap* V) { D.SetDropDownButtonGlyph(V); }));
    P.push_back(Text(u"DropDownButtonHint", [](D_& D) { return D.DropDownButtonHint(); },
                     [](D_& D, const String& V) { D.SetDropDownButtonHint(V); }));
    P.push_back(Enum<TDropPosition>(u"DropPosition", DropPositionNames(), [](D_& D) { return D.DropPosition; },
                                    [](D_& D, TDropPosition V) { D.DropPosition = V; }));
    P.push_back(Bool(u"DropDownShadow", [](D_& D) { return D.DropDownShadow; }, [](D_& D, bool V) { D.DropDownShadow = V; }));
    P.push_back(Bool(u"DropDownSizeable", [](D_& D) { return D.DropDownSizeable; },
                     [](D_& D, bool V) { D.DropDownSizeable = V; }));
    P.push_back(Int(u"DropDownBorderWidth", [](D_& D) { return D.DropDownBorderWidth; },
                    [](D_& D, int V) { D.DropDownBorderWidth = V < 0 ? 0 : V; }));
    P.push_back(Color(u"DropDownBorderColor", [](D_& D) { return D.DropDownBorderColor; },
                      [](D_& D, TColor V) { D.DropDownBorderColor = V; }));
    P.push_back(Color(u"DropDownColor", [](D_& D) { return D.DropDownColor; }, [](D_& D, TColor V) { D.DropDownColor = V; }));
    P.push_back(Color(u"DropDownColorTo", [](D_& D) { return D.DropDownColorTo; },
                      [](D_& D, TColor V) { D.DropDownColorTo = V; }));
    P.push_back(Enum<TGradientDirection>(u"DropDownGradient", GradientNames(), [](D_& D) { return D.DropDownGradient; },
                                         [](D_& D, TGradientDirection V) { D.DropDownGradient = V; }));
    P.push_back(Bool(u"DropDownEnabled", [](D_& D) { return D.DropDownEnabled; },
                     [](D_& D, bool V) { D.DropDownEnabled = V; }));
    AddStrip(P, u"DropDownHeader", false);
    AddStrip(P, u"DropDownFooter", true);
    AddButtonAppearance(P);
    return P;
}

TKivTrackBarDropDown& TrackBar(TKivCustomDropDown& D) { return static_cast<TKivTrackBarDropDown&>(D); }
TKivMemoDropDown& Memo(TKivCustomDropDown& D) { return static_cast<TKivMemoDropDown&>(D); }

TProps TrackBarProps() {
    TProps P = BaseProps();
    using D_ = TKivCustomDropDown;
    // The range before the position, which it clamps.
    P.push_back(Int(u"Min", [](D_& D) { return TrackBar(D).Min(); }, [](D_& D, int V) { TrackBar(D).SetMin(V); }));
    P.push_back(Int(u"Max", [](D_& D) { return TrackBar(D).Max(); }, [](D_& D, int V) { TrackBar(D).SetMax(V); }));
    P.push_back(Int(u"Position", [](D_& D) { return TrackBar(D).Position(); },
                    [](D_& D, int V) { TrackBar(D).SetPosition(V); }));
    P.push_back(Int(u"Frequency", [](D_& D) { return TrackBar(D).Frequency(); },
                    [](D_& D, int V) { TrackBar(D).SetFrequency(V); }));
    P.push_back(Int(u"PageSize", [](D_& D) { return TrackBar(D).PageSize(); },
                    [](D_& D, int V) { TrackBar(D).SetPageSize(V); }));
    return P;
}

TProps MemoProps() {
    TProps P = BaseProps();
    using D_ = TKivCustomDropDown;
    P.push_back({u"MemoText.Strings", K::pkStrings, nullptr,
                 [](D_& D) {
                     TValue R;
                     TStringList* L = Memo(D).MemoText();
                     for (int I = 0; I < L->Count(); ++I) R.List.push_back(L->Strings(I));
                     return R;
                 },
                 [](D_& D, const TValue& V) {
                     TStringList L;
                     for (const String& S : V.List) L.Add(S);
                     Memo(D).SetMemoText(&L);
                 }});
    P.push_back(Bool(u"MemoReadOnly", [](D_& D) { return Memo(D).MemoReadOnly(); },
                     [](D_& D, bool V) { Memo(D).SetMemoReadOnly(V); }));
    P.push_back(Bool(u"AutoDrop", [](D_& D) { return Memo(D).AutoDrop; }, [](D_& D, bool V) { Memo(D).AutoDrop = V; }));
    return P;
}

// The table of a class, registered with the class library's stream tables on first use.
const TProps& PropsOf(const String& ClassName) {
    static const TProps Base = BaseProps(), Track = TrackBarProps(), MemoP = MemoProps();
    static const bool Registered = [] {
        for (auto [Name, Props] : {std::pair<const char16_t*, const TProps*>{u"TKivCustomDropDown", &Base},
                                   {u"TKivTrackBarDropDown", &Track},
                                   {u"TKivMemoDropDown", &MemoP}}) {
            TStreamClassInfo Info{Name, {}};
            for (const TProp& P : *Props) Info.Properties.push_back({P.Path, P.Kind, P.EnumNames});
            RegisterStreamClass(Info);
        }
        return true;
    }();
    (void)Registered;
    if (ClassName == u"TKivTrackBarDropDown") return Track;
    if (ClassName == u"TKivMemoDropDown") return MemoP;
    return Base;
}

void WriteValue(TComponentStreamWriter& W, const TProp& P, const TValue& V) {
    switch (P.Kind) {
        case K::pkBoolean: W.WriteBoolean(P.Path, V.Int != 0); break;
        case K::pkEnum: W.WriteIdent(P.Path, (*P.EnumNames)[size_t(V.Int)]); break;
        case K::pkColor: {
            String Ident;
            if (StreamColorToIdent(V.Int, Ident)) W.WriteIdent(P.Path, Ident);
            else W.WriteInteger(P.Path, V.Int);
            break;
        }
        case K::pkFontStyles: W.WriteSet(P.Path, V.List); break;
        case K::pkString: W.WriteString(P.Path, V.Text); break;
        case K::pkStrings: W.WriteStringList(P.Path, V.List); break;
        case K::pkBinary:
            if (V.Bitmap && !V.Bitmap->Empty()) {
                TMemoryStream Data;
                V.Bitmap->WriteData(Data);
                W.WriteBinary(P.Path, Data.Bytes());
            }
            break;
        default: W.WriteInteger(P.Path, V.Int); break;
    }
}

// A bitmap from its form data, which must be one whole valid bitmap (or the empty one): a size
// beyond the value or bytes after the bitmap are refused as damage.
std::shared_ptr<TBitmap> BitmapOfData(const std::vector<uint8_t>& Bytes) {
    auto B = std::make_shared<TBitmap>();
    TBytesStream Data(Bytes);
    B->ReadData(Data);
    if (Data.Position() != Data.Size()) throw EReadError(u"Invalid property value");
    return B;
}

// The value of a checked record property in the table's terms.
TValue ReadValue(const TProp& P, const TStreamValue& S) {
    TValue V;
    switch (P.Kind) {
        case K::pkBoolean: V.Int = S.Type == TStreamValueType::vaTrue ? 1 : 0; break;
        case K::pkEnum: V.Int = IndexOfName(*P.EnumNames, S.Text); break;
        case K::pkColor:
            if (S.Type == TStreamValueType::vaIdent) StreamIdentToColor(S.Text, V.Int);
            else V.Int = S.Int;
            break;
        case K::pkFontStyles: V.List = S.Members; break;
        case K::pkString: V.Text = S.Text; break;
        case K::pkStrings:
            for (const TStreamValue& Item : S.Items) V.List.push_back(Item.Text);
            break;
        case K::pkBinary: V.Bitmap = BitmapOfData(S.Bytes); break;
        default: V.Int = S.Int; break;
    }
    return V;
}
}  // namespace

String DropDownStreamClassName(TKivCustomDropDown* DropDown) {
    if (dynamic_cast<TKivTrackBarDropDown*>(DropDown)) return u"TKivTrackBarDropDown";
    if (dynamic_cast<TKivMemoDropDown*>(DropDown)) return u"TKivMemoDropDown";
    return u"TKivCustomDropDown";
}

void WriteDropDownComponent(TStream& Stream, TKivCustomDropDown* DropDown) {
    if (!DropDown) return;
    const String ClassName = DropDownStreamClassName(DropDown);
    TComponentStreamWriter W(Stream);
    W.BeginRecord(ClassName);
    for (const TProp& P : PropsOf(ClassName)) WriteValue(W, P, P.Get(*DropDown));
    W.EndRecord();
}

void ReadDropDownComponent(TStream& Stream, TKivCustomDropDown* DropDown) {
    if (!DropDown) return;
    const String ClassName = DropDownStreamClassName(DropDown);
    const TProps& Props = PropsOf(ClassName);
    TComponentStreamReader R(Stream);
    const TStreamRecord Record = R.ReadRecord();
    CheckStreamRecord(Record, ClassName);
    // Every value is taken from the record before any is applied (a damaged bitmap leaves the
    // dropdown as it was), then applied in the table's order, whatever order the record has.
    std::vector<std::pair<const TProp*, TValue>> Values;
    for (const TProp& P : Props)
        if (const TStreamProperty* S = Record.Find(P.Path)) Values.emplace_back(&P, ReadValue(P, S->Value));
    for (const auto& [P, V] : Values) P->Set(*DropDown, V);
}
