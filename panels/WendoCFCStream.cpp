// Streaming of face-controller setting objects and states in the value-stream encoding.
#include "panels/WendoCFCStream.h"
#include <functional>
#include <memory>
#include "host/rtl/ComponentStream.h"
#include "host/rtl/Exceptions.h"
#include "panels/WendoBitmapEffect.h"

namespace {
const char16_t* const SInvalidStreamFormat = u"Invalid stream format";
const char16_t* const SReadError = u"Stream read error";
const char16_t* const SInvalidValue = u"Invalid property value";
constexpr uint8_t vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6,
                  vaIdent = 7, vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12,
                  vaCollection = 14, vaWString = 18, vaUTF8String = 20;
constexpr uint32_t MaxText = 1u << 20, MaxBinary = 64u << 20, MaxItems = 100000, MaxDepth = 16;

// ---- writing

class TOut {
public:
    void Byte(uint8_t B) { Bytes.push_back(B); }
    void Name(const String& N) { TComponentStreamWriter::EncodeShortString(Bytes, N); }
    void Int(int32_t V) { TComponentStreamWriter::EncodeInteger(Bytes, V); }
    void Str(const String& S) { TComponentStreamWriter::EncodeString(Bytes, S); }
    void Bool(bool V) { Byte(V ? vaTrue : vaFalse); }
    void Set(const std::vector<String>& Members) {
        Byte(vaSet);
        for (const String& M : Members) Name(M);
        Name(String());
    }
    void Binary(const std::vector<uint8_t>& Data) {
        Byte(vaBinary);
        const uint32_t N = uint32_t(Data.size());
        for (int I = 0; I < 4; ++I) Byte(uint8_t(N >> (8 * I)));
        Bytes.insert(Bytes.end(), Data.begin(), Data.end());
    }
    std::vector<uint8_t> Bytes;
};

// ---- reading: one value, whatever its type, bounded

struct TValue {
    uint8_t Type = vaNull;
    int32_t Int = 0;
    String Text;
    std::vector<String> Members;
    std::vector<uint8_t> Data;
    std::vector<TValue> Items;
};

class TIn {
public:
    explicit TIn(TStream& S) : FS(S) {}
    uint8_t Byte() {
        uint8_t B;
        Need(1);
        FS.ReadBuffer(&B, 1);
        return B;
    }
    uint8_t Peek() {
        const uint8_t B = Byte();
        FS.Seek(-1, soCurrent);
        return B;
    }
    String Short() {
        const uint8_t N = Byte();
        std::string S(N, '\0');
        Need(N);
        if (N) FS.ReadBuffer(S.data(), N);
        return Latin(S);
    }
    TValue Value(uint32_t Depth = 0) {
        if (Depth > MaxDepth) throw EReadError(SInvalidValue);
        TValue V;
        V.Type = Byte();
        switch (V.Type) {
            case vaInt8: V.Int = int8_t(Byte()); break;
            case vaInt16: V.Int = int16_t(uint16_t(Byte() | Byte() << 8)); break;
            case vaInt32: V.Int = int32_t(Count(UINT32_MAX)); break;
            case vaExtended: Skip(10); break;
            case vaString:
            case vaIdent: V.Text = Short(); break;
            case vaLString:
            case vaUTF8String: {
                std::string S(Count(MaxText), '\0');
                Need(S.size());
                if (!S.empty()) FS.ReadBuffer(S.data(), int64_t(S.size()));
                V.Text = V.Type == vaUTF8String ? Utf8ToString(S) : Latin(S);
                break;
            }
            case vaWString: {
                const uint32_t N = Count(MaxText / 2);
                Need(uint64_t(N) * 2);
                V.Text.resize(N);
                for (uint32_t I = 0; I < N; ++I) V.Text[I] = char16_t(Byte() | Byte() << 8);
                break;
            }
            case vaFalse:
            case vaTrue:
            case vaNull: break;
            case vaBinary:
                V.Data.resize(Count(MaxBinary));
                Need(V.Data.size());
                if (!V.Data.empty()) FS.ReadBuffer(V.Data.data(), int64_t(V.Data.size()));
                break;
            case vaSet:
                for (String M = Short(); !M.empty(); M = Short()) {
                    if (V.Members.size() >= 64) throw EReadError(SInvalidValue);
                    V.Members.push_back(M);
                }
                break;
            case vaList:
                while (Peek() != vaNull) {
                    if (V.Items.size() >= MaxItems) throw EReadError(SInvalidValue);
                    V.Items.push_back(Value(Depth + 1));
                }
                Byte();
                break;
            default: throw EReadError(SInvalidValue);
        }
        return V;
    }
    void Expect(uint8_t B) {
        if (Byte() != B) throw EReadError(SInvalidValue);
    }
    String Text() {
        TValue V = Value();
        if (V.Type != vaString && V.Type != vaLString && V.Type != vaWString && V.Type != vaUTF8String)
            throw EReadError(SInvalidValue);
        return V.Text;
    }

private:
    static String Latin(const std::string& S) {
        String R;
        for (unsigned char C : S) R += char16_t(C);
        return R;
    }
    uint32_t Count(uint32_t Limit) {
        uint32_t N = 0;
        for (int I = 0; I < 4; ++I) N |= uint32_t(Byte()) << (8 * I);
        if (N > Limit) throw EReadError(SInvalidValue);
        return N;
    }
    void Need(uint64_t N) {
        if (int64_t(N) > FS.Size() - FS.Position()) throw EReadError(SReadError);
    }
    void Skip(uint32_t N) {
        Need(N);
        FS.Seek(N, soCurrent);
    }
    TStream& FS;
};

// ---- the published properties of the setting classes

struct TProp {
    String Name;
    std::function<void(TObject*, TOut&)> Write;
    std::function<void(TObject*, const TValue&)> Read;
};
using TProps = std::vector<TProp>;

int AsInt(const TValue& V) {
    if (V.Type != vaInt8 && V.Type != vaInt16 && V.Type != vaInt32) throw EReadError(SInvalidValue);
    return V.Int;
}
bool AsBool(const TValue& V) {
    if (V.Type != vaTrue && V.Type != vaFalse) throw EReadError(SInvalidValue);
    return V.Type == vaTrue;
}

template <class T, class G, class S>
TProp Int(const char16_t* N, G Get, S Set) {
    return {N, [Get](TObject* O, TOut& W) { W.Int(int32_t(Get(static_cast<T*>(O)))); },
            [Set](TObject* O, const TValue& V) { Set(static_cast<T*>(O), AsInt(V)); }};
}
template <class T, class G, class S>
TProp Bool(const char16_t* N, G Get, S Set) {
    return {N, [Get](TObject* O, TOut& W) { W.Bool(Get(static_cast<T*>(O))); },
            [Set](TObject* O, const TValue& V) { Set(static_cast<T*>(O), AsBool(V)); }};
}
template <class T, class G, class S>
TProp Str(const char16_t* N, G Get, S Set) {
    return {N, [Get](TObject* O, TOut& W) { W.Str(Get(static_cast<T*>(O))); },
            [Set](TObject* O, const TValue& V) { Set(static_cast<T*>(O), V.Text); }};
}
// A set by member names; unknown members are ignored.
template <class T, class E, size_t K, class G, class S>
TProp SetOf(const char16_t* N, const char16_t* const (&Names)[K], G Get, S Put) {
    return {N,
            [Get, &Names](TObject* O, TOut& W) {
                std::vector<String> M;
                const auto V = Get(static_cast<T*>(O));
                for (size_t I = 0; I < K; ++I)
                    if (V.Contains(E(I))) M.push_back(Names[I]);
                W.Set(M);
            },
            [Put, &Names](TObject* O, const TValue& V) {
                if (V.Type != vaSet) throw EReadError(SInvalidValue);
                ::Set<E> R;
                for (const String& M : V.Members)
                    for (size_t I = 0; I < K; ++I)
                        if (M == Names[I]) R.Include(E(I));
                Put(static_cast<T*>(O), R);
            }};
}
// The properties of an owned object under Prefix + ".".
template <class T, class G>
void Nested(TProps& Into, const String& Prefix, const TProps& Inner, G Get) {
    for (const TProp& P : Inner)
        Into.push_back({Prefix + u"." + P.Name,
                        [Get, W = P.Write](TObject* O, TOut& Out) { W(Get(static_cast<T*>(O)), Out); },
                        [Get, R = P.Read](TObject* O, const TValue& V) { R(Get(static_cast<T*>(O)), V); }});
}

const char16_t* const FontStyleNames[] = {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"};
const char16_t* const FillOptionNames[] = {u"foFillInner", u"foQuickDraw", u"foGrUseBitmap"};
const char16_t* const FrameSideNames[] = {u"fsBottom", u"fsLeft", u"fsRight", u"fsTop"};

TProps FontProps() {
    return {Int<TFont>(u"Charset", [](TFont* F) { return F->Charset(); }, [](TFont* F, int V) { F->SetCharset(TFontCharset(V)); }),
            Int<TFont>(u"Color", [](TFont* F) { return F->Color(); }, [](TFont* F, int V) { F->SetColor(TColor(V)); }),
            Int<TFont>(u"Height", [](TFont* F) { return F->Height(); }, [](TFont* F, int V) { F->SetHeight(V); }),
            Str<TFont>(u"Name", [](TFont* F) { return F->Name(); }, [](TFont* F, const String& V) { F->SetName(V); }),
            SetOf<TFont, TFontStyle>(u"Style", FontStyleNames, [](TFont* F) { return F->Style(); },
                                     [](TFont* F, TFontStyles V) { F->SetStyle(V); })};
}

TProps Caption3DProps() {
    using C = TWendo3DCaption;
    return {Int<C>(u"DisabledStyle", [](C* O) { return O->DisabledStyle(); }, [](C* O, int V) { O->SetDisabledStyle(TWendoDisabledStyle(std::clamp(V, 0, 255))); }),
            Int<C>(u"LightDepth", [](C* O) { return O->LightDepth(); }, [](C* O, int V) { O->SetLightDepth(Byte(std::clamp(V, 0, 255))); }),
            Int<C>(u"ShadowDepth", [](C* O) { return O->ShadowDepth(); }, [](C* O, int V) { O->SetShadowDepth(Byte(std::clamp(V, 0, 255))); }),
            Int<C>(u"LightColor", [](C* O) { return O->LightColor(); }, [](C* O, int V) { O->SetLightColor(TColor(V)); }),
            Int<C>(u"ShadowColor", [](C* O) { return O->ShadowColor(); }, [](C* O, int V) { O->SetShadowColor(TColor(V)); }),
            Int<C>(u"Style", [](C* O) { return O->Style(); }, [](C* O, int V) { O->SetStyle(TWendoThreeDStyle(std::clamp(V, 0, 255))); }),
            Int<C>(u"Orientation", [](C* O) { return O->Orientation(); }, [](C* O, int V) { O->SetOrientation(TWendoThreeDOrientation(std::clamp(V, 0, 255))); }),
            Int<C>(u"Tracing", [](C* O) { return O->Tracing(); }, [](C* O, int V) { O->SetTracing(V); })};
}

TProps CaptionFxProps() {
    using C = TWendoFxCaption;
    TProps P = Caption3DProps();
    P.push_back(Int<C>(u"Angle", [](C* O) { return O->Angle(); }, [](C* O, int V) { O->SetAngle(V); }));
    P.push_back(Int<C>(u"PosX", [](C* O) { return O->PosX(); }, [](C* O, int V) { O->SetPosX(Word(std::clamp(V, 0, 65535))); }));
    P.push_back(Int<C>(u"PosY", [](C* O) { return O->PosY(); }, [](C* O, int V) { O->SetPosY(Word(std::clamp(V, 0, 65535))); }));
    return P;
}

TProps GradientProps() {
    using G = TWendoGradient;
    return {Int<G>(u"Color", [](G* O) { return O->Color(); }, [](G* O, int V) { O->SetColor(TColor(V)); }),
            Int<G>(u"ColorCount", [](G* O) { return O->ColorCount(); }, [](G* O, int V) { O->SetColorCount(V); }),
            Int<G>(u"EndColor", [](G* O) { return O->EndColor(); }, [](G* O, int V) { O->SetEndColor(TColor(V)); }),
            Bool<G>(u"PaletteRealize", [](G* O) { return O->PaletteRealize(); }, [](G* O, bool V) { O->SetPaletteRealize(V); }),
            Int<G>(u"Style", [](G* O) { return O->Style(); }, [](G* O, int V) { O->SetStyle(TWendoGradientStyle(std::clamp(V, 0, 255))); }),
            Bool<G>(u"TwoColors", [](G* O) { return O->TwoColors(); }, [](G* O, bool V) { O->SetTwoColors(V); })};
}

TProp BitmapData(std::function<TBitmap*(TObject*)> Get) {
    return {u"Bitmap.Data",
            [Get](TObject* O, TOut& W) {
                TMemoryStream M;
                Get(O)->WriteData(M);
                const auto* P = static_cast<const uint8_t*>(M.Memory());
                W.Binary(std::vector<uint8_t>(P, P + M.Size()));
            },
            [Get](TObject* O, const TValue& V) {
                if (V.Type != vaBinary) throw EReadError(SInvalidValue);
                TBytesStream M(V.Data);
                Get(O)->ReadData(M);
            }};
}

TProps FillProps() {
    using F = TWendoFillObject;
    TProps P{Int<F>(u"AlphaLevel", [](F* O) { return O->AlphaLevel(); }, [](F* O, int V) { O->SetAlphaLevel(Byte(std::clamp(V, 0, 255))); }),
             Int<F>(u"Alignment", [](F* O) { return O->Alignment(); }, [](F* O, int V) { O->SetAlignment(TWendoAlignment(std::clamp(V, 0, 8))); }),
             Int<F>(u"Brush.Color", [](F* O) { return O->Brush()->Color(); }, [](F* O, int V) { O->Brush()->SetColor(TColor(V)); }),
             Int<F>(u"Brush.Style", [](F* O) { return O->Brush()->Style(); }, [](F* O, int V) { O->Brush()->SetStyle(TBrushStyle(std::clamp(V, 0, 7))); }),
             SetOf<F, TWendoFillOption>(u"Options", FillOptionNames, [](F* O) { return O->Options(); },
                                        [](F* O, TWendoFillOptions V) { O->SetOptions(V); }),
             Int<F>(u"Style", [](F* O) { return O->Style(); }, [](F* O, int V) { O->SetStyle(TWendoFillStyle(std::clamp(V, 0, 6))); }),
             Int<F>(u"TileMode", [](F* O) { return O->TileMode(); }, [](F* O, int V) { O->SetTileMode(TWendoTileMode(std::clamp(V, 0, 5))); })};
    // The offsets apply only to an untiled bitmap: they follow the style and tile mode.
    P.push_back(Int<F>(u"OffsetX", [](F* O) { return O->OffsetX(); }, [](F* O, int V) { O->SetOffsetX(V); }));
    P.push_back(Int<F>(u"OffsetY", [](F* O) { return O->OffsetY(); }, [](F* O, int V) { O->SetOffsetY(V); }));
    P.push_back(BitmapData([](TObject* O) { return static_cast<F*>(O)->Bitmap(); }));
    Nested<F>(P, u"Gradient", GradientProps(), [](F* O) { return O->Gradient(); });
    return P;
}

TProps EffectProps() {
    using E = TWendoBitmapEffectObject;
    TProps P{Bool<E>(u"FlipVertical", [](E* O) { return O->FlipVertical(); }, [](E* O, bool V) { O->SetFlipVertical(V); }),
             Bool<E>(u"FlipHorizontal", [](E* O) { return O->FlipHorizontal(); }, [](E* O, bool V) { O->SetFlipHorizontal(V); }),
             Bool<E>(u"GrayScale", [](E* O) { return O->GrayScale(); }, [](E* O, bool V) { O->SetGrayScale(V); }),
             Bool<E>(u"Invert", [](E* O) { return O->Invert(); }, [](E* O, bool V) { O->SetInvert(V); }),
             Bool<E>(u"Buffered", [](E* O) { return O->Buffered(); }, [](E* O, bool V) { O->SetBuffered(V); }),
             Int<E>(u"Brightness", [](E* O) { return O->Brightness(); }, [](E* O, int V) { O->SetBrightness(V); }),
             // The strength in millionths: an integer keeps it exact through the stream.
             Int<E>(u"AlphaBlend.StrengthMillionths", [](E* O) { return int32_t(O->AlphaBlend()->Strength() * 1e6f); },
                    [](E* O, int V) { O->AlphaBlend()->SetStrength(float(std::clamp(V, 0, 1000000)) / 1e6f); })};
    Nested<E>(P, u"AlphaBlend.FillObject", FillProps(), [](E* O) { return O->AlphaBlend()->FillObject(); });
    return P;
}

TProps BevelProps() {
    using B = TWendoBevel;
    return {Int<B>(u"BevelStyleInner", [](B* O) { return O->StyleInner(); }, [](B* O, int V) { O->SetStyleInner(TWendoBevelStyle(std::clamp(V, 0, 255))); }),
            Int<B>(u"BevelStyleOuter", [](B* O) { return O->StyleOuter(); }, [](B* O, int V) { O->SetStyleOuter(TWendoBevelStyle(std::clamp(V, 0, 255))); }),
            Int<B>(u"BevelWidthInner", [](B* O) { return O->WidthInner(); }, [](B* O, int V) { O->SetWidthInner(V); }),
            Int<B>(u"BevelWidthOuter", [](B* O) { return O->WidthOuter(); }, [](B* O, int V) { O->SetWidthOuter(V); }),
            Int<B>(u"BorderColor", [](B* O) { return O->BorderColor(); }, [](B* O, int V) { O->SetBorderColor(TColor(V)); }),
            Int<B>(u"BorderInnerWidth", [](B* O) { return O->BorderInnerWidth(); }, [](B* O, int V) { O->SetBorderInnerWidth(V); }),
            Int<B>(u"BorderWidth", [](B* O) { return O->BorderWidth(); }, [](B* O, int V) { O->SetBorderWidth(V); }),
            SetOf<B, TWendoFrameSide>(u"BorderSides", FrameSideNames, [](B* O) { return O->BorderSides(); },
                                      [](B* O, TWendoFrameSides V) { O->SetBorderSides(V); }),
            Int<B>(u"EdgeStyle", [](B* O) { return O->EdgeStyle(); }, [](B* O, int V) { O->SetEdgeStyle(TWendoEdgeStyle(std::clamp(V, 0, 7))); }),
            Int<B>(u"LightColor", [](B* O) { return O->LightColor(); }, [](B* O, int V) { O->SetLightColor(TColor(V)); }),
            Int<B>(u"Mode", [](B* O) { return O->Mode(); }, [](B* O, int V) { O->SetMode(TWendoBevelMode(std::clamp(V, 0, 3))); }),
            Int<B>(u"ShadowColor", [](B* O) { return O->ShadowColor(); }, [](B* O, int V) { O->SetShadowColor(TColor(V)); }),
            Int<B>(u"StandardStyle", [](B* O) { return O->StandardStyle(); }, [](B* O, int V) { O->SetStandardStyle(TWendoBorderStyle(std::clamp(V, 0, 255))); })};
}

const TProps& PropsOf(TWendoCFCSettingObjectKind K) {
    static const TProps Font = FontProps(), C3D = Caption3DProps(), CFx = CaptionFxProps(), Fill = FillProps(),
                        Fx = EffectProps(), Bevel = BevelProps(),
                        Color{Int<TWendoColorObject>(u"Color", [](TWendoColorObject* O) { return O->Color(); },
                                                     [](TWendoColorObject* O, int V) { O->SetColor(TColor(V)); })},
                        Ctl{Bool<TWendoCtlSettings>(u"Transparent", [](TWendoCtlSettings* O) { return O->Transparent(); },
                                                    [](TWendoCtlSettings* O, bool V) { O->SetTransparent(V); }),
                            Bool<TWendoCtlSettings>(u"CtlXP", [](TWendoCtlSettings* O) { return O->CtlXP(); },
                                                    [](TWendoCtlSettings* O, bool V) { O->SetCtlXP(V); })},
                        Style{Str<TWendoStyleObject>(u"StyleName", [](TWendoStyleObject* O) { return O->StyleName(); },
                                                     [](TWendoStyleObject* O, const String& V) { O->SetStyleName(V); })},
                        None;
    switch (K) {
        case cfcFont: return Font;
        case cfcFont3D: return C3D;
        case cfcFontFX: return CFx;
        case cfcFillObject: return Fill;
        case cfcBitmapEffect: return Fx;
        case cfcBevel: return Bevel;
        case cfcColor: return Color;
        case cfcCtlSettings: return Ctl;
        case cfcStyle: return Style;
        default: return None;
    }
}

TWendoCFCSettingObjectKind KindOfClassName(const String& N) {
    static const std::pair<const char16_t*, TWendoCFCSettingObjectKind> Names[] = {
        {u"TFont", cfcFont}, {u"TWendo3DCaption", cfcFont3D}, {u"TWendoFxCaption", cfcFontFX},
        {u"TWendoFillObject", cfcFillObject}, {u"TWendoBitmapEffectObject", cfcBitmapEffect},
        {u"TWendoBevel", cfcBevel}, {u"TWendoColorObject", cfcColor}, {u"TWendoCtlSettings", cfcCtlSettings},
        {u"TWendoStyleObject", cfcStyle}};
    for (const auto& [Name, Kind] : Names)
        if (N == Name) return Kind;
    return cfcUnknown;
}

const char16_t* const CollectionClass = u"TWendoCFCSettingObjects";
}  // namespace

void WendoWriteSettingObjects(TWendoCFCSettingObjects* Objects, TStream& Stream) {
    TOut W;
    for (char C : std::string("TPF0")) W.Byte(uint8_t(C));
    W.Name(CollectionClass);
    W.Name(Objects->Name());
    if (Objects->Count() > 0) {
        W.Name(u"Settings");
        W.Byte(vaList);
        for (int I = 0; I < Objects->Count(); ++I) {
            TPersistent* O = Objects->Items(I);
            W.Byte(vaList);
            W.Str(O->ClassName());
            W.Str(Objects->Names(I));
            W.Byte(vaNull);
            const TProps& Props = PropsOf(WendoSettingKindOf(O));
            if (Props.empty()) continue;
            W.Byte(vaList);
            for (const TProp& P : Props) {
                W.Name(P.Name);
                P.Write(O, W);
            }
            W.Byte(vaNull);
        }
        W.Byte(vaNull);
    }
    W.Byte(vaNull);   // end of the properties
    W.Byte(vaNull);   // no child components
    Stream.WriteBuffer(W.Bytes.data(), int64_t(W.Bytes.size()));
}

void WendoReadSettingObjects(TWendoCFCSettingObjects* Objects, TStream& Stream) {
    TIn R(Stream);
    char Sig[4];
    for (char& C : Sig) C = char(R.Byte());
    if (std::string(Sig, 4) != "TPF0" || R.Short() != CollectionClass) throw EFilerError(SInvalidStreamFormat);
    R.Short();   // the component's name
    std::vector<std::pair<String, std::unique_ptr<TPersistent>>> Read;
    for (String Prop = R.Short(); !Prop.empty(); Prop = R.Short()) {
        if (Prop != u"Settings") {
            R.Value();
            continue;
        }
        R.Expect(vaList);
        while (R.Peek() != vaNull) {
            if (Read.size() >= MaxItems) throw EReadError(SInvalidValue);
            R.Expect(vaList);
            const String ClassName = R.Text();
            const String Name = R.Text();
            R.Expect(vaNull);
            const TWendoCFCSettingObjectKind Kind = KindOfClassName(ClassName);
            std::unique_ptr<TPersistent> O(TWendoCFCSettingObjects::CreateCFCObject(Kind));
            // An object of a class without published properties has no property list; an
            // unknown class's list is read and dropped.
            if ((!O || !PropsOf(Kind).empty()) && R.Peek() == vaList) {
                R.Expect(vaList);
                for (String P = R.Short(); !P.empty(); P = R.Short()) {
                    const TValue V = R.Value();
                    if (!O) continue;
                    for (const TProp& K : PropsOf(Kind))
                        if (K.Name == P) K.Read(O.get(), V);
                }
            }
            if (O) Read.emplace_back(Name, std::move(O));
        }
        R.Expect(vaNull);
    }
    R.Expect(vaNull);
    for (auto& [Name, O] : Read) Objects->Add(O.release(), Name);
}

void WendoWriteStates(TWendoCFCStateObjects* States, TStream& Stream) {
    TOut W;
    W.Byte(vaCollection);
    for (int I = 0; I < States->Count(); ++I) {
        TWendoCFCStateObject* S = States->Items(I);
        W.Byte(vaList);
        W.Name(u"Settings.Strings");
        W.Byte(vaList);
        for (int J = 0; J < S->Settings()->Count(); ++J) W.Str(S->Settings()->Strings(J));
        W.Byte(vaNull);
        W.Name(u"Kind");
        W.Byte(vaList);
        for (int V : S->KindValues()) W.Int(V);
        W.Byte(vaNull);
        W.Byte(vaNull);
    }
    W.Byte(vaNull);
    Stream.WriteBuffer(W.Bytes.data(), int64_t(W.Bytes.size()));
}

void WendoReadStates(TWendoCFCStateObjects* States, TStream& Stream) {
    TIn R(Stream);
    R.Expect(vaCollection);
    struct TItem {
        std::vector<String> Names;
        std::vector<int> Kind;
    };
    std::vector<TItem> Items;
    while (R.Peek() != vaNull) {
        if (Items.size() >= MaxItems) throw EReadError(SInvalidValue);
        // An item may carry its order value before its property list.
        if (R.Peek() != vaList) R.Value();
        R.Expect(vaList);
        TItem It;
        for (String P = R.Short(); !P.empty(); P = R.Short()) {
            const TValue V = R.Value();
            if (P == u"Settings.Strings" && V.Type == vaList) {
                for (const TValue& S : V.Items) It.Names.push_back(S.Text);
            } else if (P == u"Kind" && V.Type == vaList) {
                for (const TValue& K : V.Items) It.Kind.push_back(AsInt(K));
            }
        }
        Items.push_back(std::move(It));
    }
    R.Expect(vaNull);
    if (Items.empty()) return;
    States->Clear();
    for (const TItem& It : Items) {
        TWendoCFCStateObject* S = States->Add();
        for (const String& N : It.Names) S->Settings()->Add(N);
        S->ReadKind(It.Kind);
    }
}

// ---- the collection's own streaming

void TWendoCFCSettingObjects::SaveToStream(TStream& Stream) { WendoWriteSettingObjects(this, Stream); }

void TWendoCFCSettingObjects::LoadFromStream(TStream& Stream) { WendoReadSettingObjects(this, Stream); }

void TWendoCFCSettingObjects::SaveToFile(const String& aFilename) {
    TFileStream F(aFilename, fmCreate);
    SaveToStream(F);
}

void TWendoCFCSettingObjects::LoadFromFile(const String& aFilename) {
    TFileStream F(aFilename, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(F);
}
