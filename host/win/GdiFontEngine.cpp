// Fonts through the desktop's font system: face matching with fallbacks, sizes, metrics, glyphs
// with whole-pixel advances, and rendering glyphs into coverage masks.
//
// Advances are whole pixels and characters are placed one after the other, as GDI does, so what
// GetTextExtentPoint32 measures is exactly what TextOut draws; the pixels are the face's own
// advances (kerned, for smoothed text) summed along the text and rounded, so a text is as wide as
// the desktop's own widgets make it. Fonts of the
// default, draft and proof qualities follow the desktop's font smoothing (anti-aliased as the
// desktop's own widgets draw, through its font configuration, unless smoothing is off:
// SPI_SETFONTSMOOTHING or HOST_FONT_SMOOTHING=0); NONANTIALIASED_QUALITY never smooths (each pixel
// is ink or not); ANTIALIASED_QUALITY and the ClearType qualities always draw with grey levels.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>
#include "host/platform/Platform.h"
#include "host/rtl/Strings.h"
#include "host/win/GdiInternal.h"
#include "host/win/WinUser.h"

namespace Gdi {

struct TFontEngine {
    QFont Font;
    std::vector<QRawFont> Raws;   // the face itself, then the fallbacks found for missing characters
    TFontMetrics M;
    bool Antialiased = false;
    std::unordered_map<char32_t, TShapedChar> Cache;
    // How much the face's kerning moves the second glyph of a pair (by face and glyphs).
    std::unordered_map<uint64_t, float> Kerning;
    // Masks of runs of one tile drawn before (grids and lists draw the same texts again at every
    // repaint), keyed by the run's glyphs, positions, angle and width; emptied when it grows large.
    std::unordered_map<std::string, std::shared_ptr<const TGlyphMask>> Masks;
    size_t MaskBytes = 0;
};

namespace {

QString ToQ(const String& S) { return QString::fromUtf16(S.data(), qsizetype(S.size())); }
String FromQ(const QString& S) { return String(reinterpret_cast<const char16_t*>(S.utf16()), size_t(S.size())); }

const QStringList& Families() {
    static QStringList F = [] {
        Platform::EnsureApplication();
        return QFontDatabase::families();
    }();
    return F;
}

bool Installed(const QString& Face) {
    for (const QString& F : Families())
        if (F.compare(Face, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool OneOf(const String& Face, std::initializer_list<const char16_t*> Names) {
    for (const char16_t* N : Names)
        if (SameText(Face, N)) return true;
    return false;
}

// The desktop family for a face name: the face itself when installed, else a family of the same kind.
QString ResolveFamily(const LOGFONT& L, QFont::StyleHint& Hint, uint8_t& Family) {
    const String Face(L.lfFaceName);
    const int Pitch = L.lfPitchAndFamily & 0x03, Fam = L.lfPitchAndFamily & 0xF0;
    const bool Mono = OneOf(Face, {u"Courier New", u"Courier", u"Consolas", u"Lucida Console", u"Fixedsys", u"Terminal",
                                   u"Lucida Sans Typewriter", u"Cascadia Mono", u"Cascadia Code"}) ||
                      (Face.empty() && (Pitch == FIXED_PITCH || Fam == FF_MODERN));
    const bool Serif = OneOf(Face, {u"Times New Roman", u"Times", u"Georgia", u"Cambria", u"Garamond", u"Book Antiqua",
                                    u"Palatino Linotype", u"Century", u"Century Schoolbook", u"Bookman Old Style"}) ||
                       (Face.empty() && Fam == FF_ROMAN);
    Hint = Mono ? QFont::Monospace : Serif ? QFont::Serif : QFont::SansSerif;
    Family = Mono ? FF_MODERN : Serif ? FF_ROMAN : FF_SWISS;
    if (!Face.empty() && Installed(ToQ(Face))) return ToQ(Face);
    if (!Face.empty() && !Mono && !Serif && (Pitch == FIXED_PITCH || Fam == FF_MODERN)) {
        Hint = QFont::Monospace;
        Family = FF_MODERN;
    }
    switch (Hint) {
    case QFont::Monospace: return QStringLiteral("monospace");
    case QFont::Serif: return QStringLiteral("serif");
    default: return QStringLiteral("sans-serif");
    }
}

// Whether a font of this quality draws smoothed, and whether the desktop's configuration decides
// how (default qualities) or the font asks for grey levels itself.
bool WantsSmoothing(const LOGFONT& L) {
    switch (L.lfQuality) {
        case NONANTIALIASED_QUALITY: return false;
        case ANTIALIASED_QUALITY: case CLEARTYPE_QUALITY: case CLEARTYPE_NATURAL_QUALITY: return true;
        default: {
            BOOL On = TRUE;
            SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &On, 0);
            return On != FALSE;
        }
    }
}
bool DesktopDecides(const LOGFONT& L) {
    return L.lfQuality != NONANTIALIASED_QUALITY && L.lfQuality != ANTIALIASED_QUALITY &&
           L.lfQuality != CLEARTYPE_QUALITY && L.lfQuality != CLEARTYPE_NATURAL_QUALITY;
}

QFont MakeFont(const LOGFONT& L, int EmPixels, QFont::StyleHint& Hint, uint8_t& Family, bool Antialiased) {
    QFont F(ResolveFamily(L, Hint, Family));
    const QFont::StyleStrategy Strategy = !Antialiased ? QFont::NoAntialias
                                          : DesktopDecides(L) ? QFont::PreferDefault : QFont::PreferAntialias;
    F.setStyleHint(Hint, Strategy);
    F.setStyleStrategy(Strategy);
    // Smoothed text is hinted as the desktop hints its own (commonly lightly, with fractional
    // advances); text without smoothing is fitted to the pixel grid in full.
    F.setHintingPreference(Antialiased ? QFont::PreferDefaultHinting : QFont::PreferFullHinting);
    F.setPixelSize(std::max(1, EmPixels));
    const int W = L.lfWeight <= 0 ? 400 : std::clamp(int(L.lfWeight), 100, 900);
    F.setWeight(QFont::Weight(W));
    F.setItalic(L.lfItalic != 0);
    F.setKerning(false);
    return F;
}

void FillMetrics(TFontEngine& E, const LOGFONT& L, uint8_t Family) {
    const QFontMetrics FM(E.Font);
    TFontMetrics& M = E.M;
    M.Ascent = FM.ascent();
    M.Descent = FM.descent();
    M.Height = M.Ascent + M.Descent;
    M.InternalLeading = std::max(0, M.Height - E.Font.pixelSize());
    M.ExternalLeading = std::max(0, FM.leading());
    M.AveCharWidth = std::max(1, FM.averageCharWidth());
    M.MaxCharWidth = std::max(M.AveCharWidth, FM.maxWidth());
    M.Weight = L.lfWeight <= 0 ? FW_NORMAL : int(L.lfWeight);
    M.Italic = L.lfItalic != 0;
    M.Underline = L.lfUnderline != 0;
    M.StrikeOut = L.lfStrikeOut != 0;
    M.LineThickness = std::max(1, FM.lineWidth());
    M.UnderlinePos = std::clamp(FM.underlinePos(), 1, std::max(1, M.Descent - M.LineThickness + 1));
    M.StrikeOutPos = -std::max(1, FM.strikeOutPos());
    const QRawFont& R = E.Raws.front();
    M.Face = FromQ(R.familyName());
    // Fixed pitch when a narrow and a wide letter take the same room.
    const auto Glyphs = R.glyphIndexesForString(QStringLiteral("iW"));
    const auto Adv = R.advancesForGlyphIndexes(Glyphs);
    M.FixedPitch = Adv.size() == 2 && Adv[0].x() > 0 && std::fabs(Adv[0].x() - Adv[1].x()) < 0.01;
    M.Family = Family;
}

// Em size giving a cell height (ascent + descent) as close to Cell as possible, not above it.
int EmForCellHeight(const LOGFONT& L, int Cell, bool Antialiased) {
    QFont::StyleHint Hint;
    uint8_t Family;
    const QFont Probe = MakeFont(L, 100, Hint, Family, Antialiased);
    const QFontMetricsF FM(Probe);
    const double Ratio = (FM.ascent() + FM.descent()) / 100.0;
    int Em = std::max(1, int(std::lround(Cell / (Ratio > 0 ? Ratio : 1.0))));
    for (int Try = 0; Try < 4 && Em > 1; ++Try) {
        const QFontMetrics M(MakeFont(L, Em, Hint, Family, Antialiased));
        if (M.ascent() + M.descent() <= Cell) break;
        --Em;
    }
    return Em;
}

std::shared_ptr<TFontEngine> Build(const LOGFONT& L, int PixelHeight) {
    Platform::EnsureApplication();
    auto E = std::make_shared<TFontEngine>();
    E->Antialiased = WantsSmoothing(L);
    int Em = 12;
    PixelHeight = std::clamp(PixelHeight, -4096, 4096);
    if (PixelHeight < 0) Em = -PixelHeight;
    else if (PixelHeight > 0) Em = EmForCellHeight(L, PixelHeight, E->Antialiased);
    QFont::StyleHint Hint;
    uint8_t Family;
    E->Font = MakeFont(L, Em, Hint, Family, E->Antialiased);
    if (L.lfWidth > 0) {
        // A requested average width stretches the face.
        const int Natural = std::max(1, QFontMetrics(E->Font).averageCharWidth());
        E->Font.setStretch(std::clamp(int(std::lround(100.0 * L.lfWidth / Natural)), 1, 4000));
    }
    QRawFont Raw = QRawFont::fromFont(E->Font);
    if (!Raw.isValid()) {
        QFont Any(QStringLiteral("sans-serif"));
        Any.setPixelSize(std::max(1, Em));
        Raw = QRawFont::fromFont(Any);
    }
    E->Raws.push_back(Raw);
    FillMetrics(*E, L, Family);
    return E;
}

std::string EngineKey(const LOGFONT& L, int PixelHeight, bool Smooth) {
    LOGFONT K = L;
    K.lfEscapement = 0;
    K.lfOrientation = 0;
    std::string S(reinterpret_cast<const char*>(&K), sizeof(K));
    S.append(reinterpret_cast<const char*>(&PixelHeight), sizeof(PixelHeight));
    S.push_back(Smooth ? 'S' : 'N');
    return S;
}

int FindOrAddFallback(TFontEngine& E, char32_t C) {
    const QString Text = QString::fromUcs4(&C, 1);
    QTextLayout Layout(Text, E.Font);
    Layout.beginLayout();
    Layout.createLine();
    Layout.endLayout();
    for (const QGlyphRun& Run : Layout.glyphRuns()) {
        // Where no font has the character, the desktop's matcher answers with a font of no family
        // (asking for its name crashes) that claims every character and draws each as glyph 0, the
        // missing-glyph box: that is no fallback.
        const QRawFont Raw = Run.rawFont();
        const QList<quint32> Glyphs = Run.glyphIndexes();
        if (!Raw.isValid() || Glyphs.isEmpty() || Glyphs.front() == 0 || !Raw.supportsCharacter(uint(C))) continue;
        for (size_t I = 0; I < E.Raws.size(); ++I)
            if (E.Raws[I] == Raw) return int(I);
        if (E.Raws.size() >= 32) return -1;
        E.Raws.push_back(Raw);
        return int(E.Raws.size() - 1);
    }
    return -1;
}

TShapedChar GlyphFor(TFontEngine& E, char32_t C) {
    auto It = E.Cache.find(C);
    if (It != E.Cache.end()) return It->second;
    TShapedChar G;
    if (C >= 0x20 && C != 0x7F && !(C >= 0x80 && C < 0xA0)) {
        auto Try = [&](int Index) {
            const QRawFont& R = E.Raws[size_t(Index)];
            const auto Glyphs = R.glyphIndexesForString(QString::fromUcs4(&C, 1));
            if (Glyphs.isEmpty() || Glyphs.front() == 0) return false;
            const auto Adv = R.advancesForGlyphIndexes(QList<quint32>{Glyphs.front()});
            G.Font = int16_t(Index);
            G.Glyph = Glyphs.front();
            G.Exact = Adv.isEmpty() ? 0.f : float(Adv.front().x());
            G.Advance = int(std::lround(G.Exact));
            return true;
        };
        bool Found = false;
        for (size_t I = 0; I < E.Raws.size() && !Found; ++I)
            if (E.Raws[I].supportsCharacter(uint(C))) Found = Try(int(I));
        if (!Found) {
            const int F = FindOrAddFallback(E, C);
            if (F >= 0) Found = Try(F);
        }
        if (!Found) {
            // No face has it: the empty box of the font's missing glyph, one average width wide.
            G.Font = 0;
            G.Glyph = 0;
            G.Advance = E.M.AveCharWidth;
            G.Exact = float(G.Advance);
        }
    }
    E.Cache.emplace(C, G);
    return G;
}

// The face's kerning between two neighbours drawn from the same face (none for smoothing-free
// fonts, which keep to the pixel grid).
float KerningOf(TFontEngine& E, const TShapedChar& A, const TShapedChar& B) {
    if (!E.Antialiased || A.Font < 0 || A.Font != B.Font || A.Glyph == 0 || B.Glyph == 0) return 0;
    const uint64_t Key = (uint64_t(uint16_t(A.Font)) << 48) ^ (uint64_t(A.Glyph) << 24) ^ uint64_t(B.Glyph);
    if (auto It = E.Kerning.find(Key); It != E.Kerning.end()) return It->second;
    const QRawFont& R = E.Raws[size_t(A.Font)];
    const QList<quint32> Pair{A.Glyph, B.Glyph};
    const auto Kerned = R.advancesForGlyphIndexes(Pair, QRawFont::KernedAdvances);
    const auto Plain = R.advancesForGlyphIndexes(Pair);
    const float Delta = Kerned.size() == 2 && Plain.size() == 2 ? float(Kerned[0].x() - Plain[0].x()) : 0.f;
    if (E.Kerning.size() > 65536) E.Kerning.clear();
    E.Kerning.emplace(Key, Delta);
    return Delta;
}

}  // namespace

std::shared_ptr<TFontEngine> FontEngine(const TFontObj& Font, int PixelHeight) {
    const bool Smooth = WantsSmoothing(Font.Log);   // the setting may change while fonts live
    for (auto& [H, E] : Font.Engines)
        if (H == PixelHeight && E->Antialiased == Smooth) return E;
    static std::map<std::string, std::shared_ptr<TFontEngine>> Shared;
    const std::string Key = EngineKey(Font.Log, PixelHeight, Smooth);
    auto It = Shared.find(Key);
    std::shared_ptr<TFontEngine> E;
    if (It != Shared.end()) {
        E = It->second;
    } else {
        if (Shared.size() > 512) Shared.clear();
        E = Build(Font.Log, PixelHeight);
        Shared.emplace(Key, E);
    }
    if (Font.Engines.size() > 8) Font.Engines.erase(Font.Engines.begin());
    Font.Engines.push_back({PixelHeight, E});
    return E;
}

std::shared_ptr<TFontEngine> FontEngine(const TDC& DC) {
    static std::shared_ptr<TFontObj> Fallback = LookupFont(GetStockObject(SYSTEM_FONT));
    const TFontObj& F = DC.S.Font ? *DC.S.Font : *Fallback;
    int H = F.Log.lfHeight;
    if (H != 0) {
        const double S = DC.ScaleY();
        // Fonts taller than any screen are drawn at the largest sensible size.
        const int Scaled = std::clamp(int(std::min(std::fabs(double(H)) * S, 4096.0) + 0.5), 1, 4096);
        H = H < 0 ? -Scaled : Scaled;
    }
    return FontEngine(F, H);
}

const TFontMetrics& EngineMetrics(const TFontEngine& E) { return E.M; }

bool EngineAntialiased(const TFontEngine& E) { return E.Antialiased; }

int EnginePixelSize(const TFontEngine& E) { return E.Font.pixelSize(); }

void ShapeText(TFontEngine& E, const char16_t* Text, int Count, std::vector<TShapedChar>& Out) {
    Out.assign(size_t(std::max(Count, 0)), TShapedChar());
    for (int I = 0; I < Count; ++I) {
        char32_t C = Text[I];
        const bool Pair = C >= 0xD800 && C < 0xDC00 && I + 1 < Count && Text[I + 1] >= 0xDC00 && Text[I + 1] < 0xE000;
        if (Pair) C = 0x10000 + ((C - 0xD800) << 10) + (char32_t(Text[I + 1]) - 0xDC00);
        else if (C >= 0xD800 && C < 0xE000) C = 0xFFFD;
        Out[size_t(I)] = GlyphFor(E, C);
        if (Pair) ++I;   // the second half draws nothing and takes no room
    }
    // Whole-pixel advances that add up to the text's exact, kerned width, as the desktop lays
    // text out.
    double Pen = 0;
    int Placed = 0;
    for (size_t I = 0; I < Out.size(); ++I) {
        Pen += Out[I].Exact;
        if (I + 1 < Out.size()) Pen += KerningOf(E, Out[I], Out[I + 1]);
        const int Now = int(std::lround(Pen));
        Out[I].Advance = Now - Placed;
        Placed = Now;
    }
}

namespace {

int GlyphTileSize = 512;

// Where a run's image lies, relative to the run's origin: the glyph cells from the first pen
// position to the last advance (or the lines' width), with room for overhangs, turned by the angle.
struct TRunBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Runs lie within this many pixels of their origin; anything farther is no text a screen shows.
constexpr double RunReach = double(1 << 28);

bool RunBoxOf(const TFontEngine& E, const std::vector<TShapedChar>& Chars, const std::vector<int>& X,
              const std::vector<int>& Y, double Angle, int Width, TRunBox& Box) {
    const TFontMetrics& M = E.M;
    double MinX = 0, MaxX = Width;
    for (size_t I = 0; I < Chars.size(); ++I) {
        MinX = std::min(MinX, double(X[I]));
        MaxX = std::max(MaxX, double(X[I]) + Chars[I].Advance);
    }
    const int PadX = M.Height / 2 + 2, PadY = M.Height / 4 + 2;
    const double L = MinX - PadX, R = MaxX + PadX, T = -M.Ascent - PadY, B = M.Descent + PadY;
    int MinYOff = 0, MaxYOff = 0;
    for (int V : Y) { MinYOff = std::min(MinYOff, V); MaxYOff = std::max(MaxYOff, V); }
    const double Rad = Angle * M_PI / 180.0, C = std::cos(Rad), S = std::sin(Rad);
    double BX0 = 1e18, BY0 = 1e18, BX1 = -1e18, BY1 = -1e18;
    for (double PX : {L, R})
        for (double PY : {T + MinYOff, B + MaxYOff}) {
            const double QX = PX * C + PY * S, QY = -PX * S + PY * C;
            BX0 = std::min(BX0, QX); BX1 = std::max(BX1, QX);
            BY0 = std::min(BY0, QY); BY1 = std::max(BY1, QY);
        }
    if (!(BX0 > -RunReach && BY0 > -RunReach && BX1 < RunReach && BY1 < RunReach)) return false;
    Box.Left = int(std::floor(BX0));
    Box.Top = int(std::floor(BY0));
    Box.Width = int(std::ceil(BX1)) - Box.Left + 1;
    Box.Height = int(std::ceil(BY1)) - Box.Top + 1;
    return Box.Width > 0 && Box.Height > 0;
}

// Draws the run's glyphs (all, or those listed in Only, in the run's order) and lines into an
// image of the part Tile of the run's box, and keeps the box of the pixels with ink. Glyphs of one
// face that follow each other in the run are drawn together as one run of glyphs; so are the
// listed ones among them.
TGlyphMask DrawTile(TFontEngine& E, const std::vector<TShapedChar>& Chars, const std::vector<int>& X,
                    const std::vector<int>& Y, double Angle, int Width, const TRect& Tile,
                    const std::vector<int>* Only) {
    const TFontMetrics& M = E.M;
    // The image reaches left of and above the tile to every listed glyph's pen position: the
    // desktop places glyphs at pen positions left of or above an image's corner otherwise than
    // the same glyphs farther in.
    int ImgLeft = Tile.Left, ImgTop = Tile.Top;
    if (Only) {
        const double Rad = Angle * M_PI / 180.0, C = std::cos(Rad), S = std::sin(Rad);
        for (int I : *Only) {
            ImgLeft = std::min(ImgLeft, int(std::floor(X[size_t(I)] * C + Y[size_t(I)] * S)) - 2);
            ImgTop = std::min(ImgTop, int(std::floor(-X[size_t(I)] * S + Y[size_t(I)] * C)) - 2);
        }
    }
    const int W = Tile.Right - ImgLeft, H = Tile.Bottom - ImgTop;
    QImage Img(W, H, QImage::Format_ARGB32_Premultiplied);
    Img.fill(0);
    {
        QPainter P(&Img);
        P.setRenderHint(QPainter::TextAntialiasing, E.Antialiased);
        P.setRenderHint(QPainter::Antialiasing, E.Antialiased);
        P.setPen(Qt::white);
        P.translate(-ImgLeft, -ImgTop);
        if (Angle != 0) P.rotate(-Angle);
        const size_t Count = Only ? Only->size() : Chars.size();
        auto Index = [&](size_t K) { return Only ? size_t((*Only)[K]) : K; };
        size_t K = 0;
        while (K < Count) {
            const size_t First = Index(K);
            if (Chars[First].Font < 0) { ++K; continue; }
            const int F = Chars[First].Font;
            QList<quint32> Glyphs;
            QList<QPointF> Positions;
            size_t Last = First;
            for (; K < Count; ++K) {
                const size_t I = Index(K);
                // A glyph of another face between two listed ones ends the run of glyphs.
                bool SameRun = true;
                for (size_t J = Last + 1; J < I && SameRun; ++J) SameRun = Chars[J].Font < 0 || Chars[J].Font == F;
                if (!SameRun || (Chars[I].Font >= 0 && Chars[I].Font != F)) break;
                Last = I;
                if (Chars[I].Font < 0) continue;
                Glyphs.push_back(Chars[I].Glyph);
                Positions.push_back(QPointF(X[I], Y[I]));
            }
            QGlyphRun Run;
            Run.setRawFont(E.Raws[size_t(F)]);
            Run.setGlyphIndexes(Glyphs);
            Run.setPositions(Positions);
            P.drawGlyphRun(QPointF(0, 0), Run);
        }
        // Filled as a rectangle, a turned line is first clipped to the image, which moves its
        // edges by a level of coverage or so from one image to another: in tiles it is filled as
        // an outline, which gives every tile the same edges.
        auto Line = [&](int V) {
            const QRect R(0, V, Width, M.LineThickness);
            if (!Only) {
                P.fillRect(R, Qt::white);
                return;
            }
            QPainterPath Outline;
            Outline.addRect(R);
            P.fillPath(Outline, Qt::white);
        };
        if (M.Underline && Width > 0) Line(M.UnderlinePos);
        if (M.StrikeOut && Width > 0) Line(M.StrikeOutPos);
    }
    // Only the box of the tile's pixels with ink is kept: the room left around the glyphs for their
    // overhangs is mostly empty, and drawing skips it.
    const int X0 = Tile.Left - ImgLeft, Y0 = Tile.Top - ImgTop;
    int InkL = W, InkR = -1, InkT = H, InkB = -1;
    for (int YY = Y0; YY < H; ++YY) {
        const auto* Line = reinterpret_cast<const QRgb*>(Img.constScanLine(YY));
        for (int XX = X0; XX < W; ++XX)
            if (qAlpha(Line[XX])) {
                InkL = std::min(InkL, XX);
                InkR = std::max(InkR, XX);
                InkT = std::min(InkT, YY);
                InkB = YY;
            }
    }
    if (InkR < 0) return TGlyphMask();
    TGlyphMask Ink;
    Ink.Left = ImgLeft + InkL;
    Ink.Top = ImgTop + InkT;
    Ink.Width = InkR - InkL + 1;
    Ink.Height = InkB - InkT + 1;
    Ink.Alpha.resize(size_t(Ink.Width) * size_t(Ink.Height));
    for (int YY = 0; YY < Ink.Height; ++YY) {
        const auto* Line = reinterpret_cast<const QRgb*>(Img.constScanLine(InkT + YY)) + InkL;
        uint8_t* Out = Ink.Alpha.data() + size_t(YY) * size_t(Ink.Width);
        for (int XX = 0; XX < Ink.Width; ++XX) Out[XX] = uint8_t(qAlpha(Line[XX]));
    }
    return Ink;
}

// The raster box (relative to the origin) that a box of the run's own space (U along the
// baseline, V across it) covers once turned, with a pixel more on every side.
TRect Turned(double U0, double V0, double U1, double V1, double C, double S) {
    double X0 = 1e18, Y0 = 1e18, X1 = -1e18, Y1 = -1e18;
    for (double U : {U0, U1})
        for (double V : {V0, V1}) {
            const double QX = U * C + V * S, QY = -U * S + V * C;
            X0 = std::min(X0, QX); X1 = std::max(X1, QX);
            Y0 = std::min(Y0, QY); Y1 = std::max(Y1, QY);
        }
    return TRect(int(std::floor(X0)) - 1, int(std::floor(Y0)) - 1, int(std::ceil(X1)) + 2, int(std::ceil(Y1)) + 2);
}

// A run larger than a tile is drawn tile by tile (tiles of the run's box, from its top-left
// corner), each tile with the glyphs and lines that reach into it, and only the tiles meeting
// Wanted: the cost follows the glyphs drawn, and the memory is that of one tile.
void DrawTiles(TFontEngine& E, const std::vector<TShapedChar>& Chars, const std::vector<int>& X,
               const std::vector<int>& Y, double Angle, int Width, const TRunBox& Box, const TRect& Wanted,
               const std::function<void(const TGlyphMask&)>& Draw) {
    const TFontMetrics& M = E.M;
    const int64_t T = GlyphTileSize;
    // The tiles meeting Wanted: columns C0..C1-1, rows R0..R1-1.
    const int64_t C0 = std::max<int64_t>(0, (int64_t(Wanted.Left) - Box.Left) / T);
    const int64_t R0 = std::max<int64_t>(0, (int64_t(Wanted.Top) - Box.Top) / T);
    const int64_t C1 = std::min<int64_t>((Box.Width + T - 1) / T, (int64_t(Wanted.Right) - Box.Left + T - 1) / T);
    const int64_t R1 = std::min<int64_t>((Box.Height + T - 1) / T, (int64_t(Wanted.Bottom) - Box.Top + T - 1) / T);
    if (C0 >= C1 || R0 >= R1) return;
    // What each tile meeting Wanted draws, and the box where that can leave ink.
    struct TTileWork {
        std::vector<int> Glyphs;
        bool Lines = false;
        TRect Reach{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    };
    std::map<std::pair<int64_t, int64_t>, TTileWork> Tiles;   // by row and column
    auto Mark = [&](const TRect& R, const std::function<void(TTileWork&)>& Add) {
        auto Floor = [&](int64_t V) { return V >= 0 ? V / T : -((-V + T - 1) / T); };
        const int64_t TC0 = std::max(C0, Floor(int64_t(R.Left) - Box.Left)), TC1 = std::min(C1 - 1, Floor(int64_t(R.Right) - 1 - Box.Left));
        const int64_t TR0 = std::max(R0, Floor(int64_t(R.Top) - Box.Top)), TR1 = std::min(R1 - 1, Floor(int64_t(R.Bottom) - 1 - Box.Top));
        for (int64_t Row = TR0; Row <= TR1; ++Row)
            for (int64_t Col = TC0; Col <= TC1; ++Col) {
                TTileWork& Work = Tiles[{Row, Col}];
                Add(Work);
                Work.Reach = TRect(std::min(Work.Reach.Left, R.Left), std::min(Work.Reach.Top, R.Top),
                                   std::max(Work.Reach.Right, R.Right), std::max(Work.Reach.Bottom, R.Bottom));
            }
    };
    const double Rad = Angle * M_PI / 180.0, C = std::cos(Rad), S = std::sin(Rad);
    // A glyph reaches as far as its outline, or its cell with the room left for overhangs.
    const int PadX = M.Height / 2 + 2, PadY = M.Height / 4 + 2;
    for (size_t I = 0; I < Chars.size(); ++I) {
        if (Chars[I].Font < 0) continue;
        const QRectF Outline = E.Raws[size_t(Chars[I].Font)].boundingRect(Chars[I].Glyph);
        const double U0 = std::min(Outline.left(), double(-PadX)), U1 = std::max(Outline.right(), double(Chars[I].Advance + PadX));
        const double V0 = std::min(Outline.top(), double(-M.Ascent - PadY)), V1 = std::max(Outline.bottom(), double(M.Descent + PadY));
        Mark(Turned(X[I] + U0, Y[I] + V0, X[I] + U1, Y[I] + V1, C, S), [&](TTileWork& W) { W.Glyphs.push_back(int(I)); });
    }
    // The lines, piece by piece along the baseline.
    if ((M.Underline || M.StrikeOut) && Width > 0) {
        const int V0 = std::min(M.UnderlinePos, M.StrikeOutPos);
        const int V1 = std::max(M.UnderlinePos, M.StrikeOutPos) + M.LineThickness;
        for (int64_t U = 0; U < Width; U += T)
            Mark(Turned(double(U), V0, double(std::min<int64_t>(U + T, Width)), V1, C, S), [](TTileWork& W) { W.Lines = true; });
    }
    // Each tile is drawn only where its glyphs and lines reach: most of a tile along a turned run
    // is empty.
    for (const auto& [Tile, Work] : Tiles) {
        const int64_t Left = Box.Left + Tile.second * T, Top = Box.Top + Tile.first * T;
        const int64_t Right = std::min<int64_t>(Left + T, int64_t(Box.Left) + Box.Width);
        const int64_t Bottom = std::min<int64_t>(Top + T, int64_t(Box.Top) + Box.Height);
        const TRect Part(int(std::max<int64_t>(Left, Work.Reach.Left)), int(std::max<int64_t>(Top, Work.Reach.Top)),
                         int(std::min<int64_t>(Right, Work.Reach.Right)), int(std::min<int64_t>(Bottom, Work.Reach.Bottom)));
        if (Part.Left >= Part.Right || Part.Top >= Part.Bottom) continue;
        const TGlyphMask Mask = DrawTile(E, Chars, X, Y, Angle, Work.Lines ? Width : 0, Part, &Work.Glyphs);
        if (!Mask.Alpha.empty()) Draw(Mask);
    }
}

}  // namespace

int SetGlyphTileSize(int Pixels) {
    const int Old = GlyphTileSize;
    GlyphTileSize = std::clamp(Pixels, 16, 16384);
    return Old;
}

void RenderGlyphs(TFontEngine& E, const std::vector<TShapedChar>& Chars, const std::vector<int>& X,
                  const std::vector<int>& Y, double Angle, int Width, const TRect& Wanted,
                  const std::function<void(const TGlyphMask&)>& Draw) {
    TRunBox Box;
    if (!RunBoxOf(E, Chars, X, Y, Angle, Width, Box)) return;
    if (Box.Width > GlyphTileSize || Box.Height > GlyphTileSize) {
        DrawTiles(E, Chars, X, Y, Angle, Width, Box, Wanted, Draw);
        return;
    }
    // Runs of one tile are kept: grids and lists draw the same texts again at every repaint.
    thread_local std::string Key;
    Key.clear();
    auto Put = [](const auto& V) { Key.append(reinterpret_cast<const char*>(&V), sizeof(V)); };
    Put(Angle);
    Put(Width);
    for (size_t I = 0; I < Chars.size(); ++I) {
        Put(Chars[I].Font);
        Put(Chars[I].Glyph);
        Put(Chars[I].Advance);
        Put(X[I]);
        Put(Y[I]);
    }
    std::shared_ptr<const TGlyphMask> Mask;
    if (auto It = E.Masks.find(Key); It != E.Masks.end()) {
        Mask = It->second;
    } else {
        const TRect Whole(Box.Left, Box.Top, Box.Left + Box.Width, Box.Top + Box.Height);
        Mask = std::make_shared<const TGlyphMask>(DrawTile(E, Chars, X, Y, Angle, Width, Whole, nullptr));
        constexpr size_t Budget = 8u << 20;   // bytes of coverage kept per font
        if (Mask->Alpha.size() <= Budget / 64) {
            if (E.MaskBytes + Mask->Alpha.size() > Budget) {
                E.Masks.clear();
                E.MaskBytes = 0;
            }
            E.MaskBytes += Mask->Alpha.size();
            E.Masks.emplace(Key, Mask);
        }
    }
    if (!Mask->Alpha.empty()) Draw(*Mask);
}

std::vector<String> InstalledFaces() {
    std::vector<String> Out;
    for (const QString& F : Families()) Out.push_back(FromQ(F));
    return Out;
}

}  // namespace Gdi
