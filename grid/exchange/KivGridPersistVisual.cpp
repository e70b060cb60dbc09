// The visual properties file: one "name=value" line per colour, flag, size, font and look of the
// grid and its companion settings.
//
// One table (VisitVisualProps) names every entry with how to read and how to set it; saving
// writes it in order, loading reads and checks every entry first and only then sets them, so a
// damaged file is refused whole. The look is set first when loading, because choosing a look
// recolours the grid and would otherwise undo the colours just loaded.
#include <map>
#include "grid/core/KivGrid.h"
#include "grid/exchange/KivGridPersistUtil.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Strings.h"

using namespace KivGridPersist;

namespace {
using TNames = std::vector<const char16_t*>;
const TNames ControlStyleNames = {u"csClassic", u"csFlat", u"csWinXP", u"csTorvel", u"csQarn", u"csGlyph", u"csTheme"};
const TNames LookNames = {u"glStandard", u"glSoft", u"glClassic", u"glQarn", u"glXP",
                          u"glListView", u"glVista", u"glWin7", u"glOffice2007"};
const TNames DisplayNames = {u"bdTile", u"bdFixed", u"bdGradientHorz", u"bdGradientVert"};
const TNames CellsNames = {u"bcNormal", u"bcFixed", u"bcAll"};
const TNames StyleNames = {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"};

using TGetColor = std::function<TColor()>;
using TSetColor = std::function<void(TColor)>;

// Writes each entry as its line.
class TVisualWriter {
public:
    TStringList Lines;
    void Put(const String& Name, const String& Value) { Lines.Add(Name + u"=" + Value); }
    void Colour(const String& Name, const TGetColor& Get, const TSetColor&) { Put(Name, ColorToString(Get())); }
    void Bool(const String& Name, const std::function<bool()>& Get, const std::function<void(bool)>&) {
        Put(Name, Get() ? u"true" : u"false");
    }
    void Int(const String& Name, int, int, const std::function<int()>& Get, const std::function<void(int)>&) {
        Put(Name, IntToStr(Get()));
    }
    void Enum(const String& Name, const TNames& Names, const std::function<int()>& Get,
              const std::function<void(int)>&) {
        const int V = Get();
        Put(Name, V >= 0 && V < int(Names.size()) ? String(Names[size_t(V)]) : String());
    }
    void Font(const String& Name, TFont* Current, const std::function<void(TFont*)>&) {
        Put(Name + u".Color", ColorToString(Current->Color()));
        String Style;
        for (size_t i = 0; i < StyleNames.size(); ++i)
            if (Current->Style().Contains(TFontStyle(i))) Style += (Style.empty() ? u"" : u",") + String(StyleNames[i]);
        Put(Name + u".Style", Style);
        Put(Name + u".Size", IntToStr(Current->Size()));
        Put(Name + u".Name", Current->Name());
    }
};

// Reads and checks every entry, keeping what each one sets for later.
class TVisualReader {
public:
    explicit TVisualReader(const TStringList& Lines) {
        for (int i = 0; i < Lines.Count(); ++i) {
            const String& L = Lines.Strings(i);
            const size_t P = L.find(u'=');
            const String Name = UpperCase(P == String::npos ? L : L.substr(0, P));
            FValues.emplace(Name, P == String::npos ? String() : L.substr(P + 1));   // the first line wins
        }
    }
    std::vector<std::function<void()>> Steps[5];

    void Colour(const String& Name, const TGetColor&, const TSetColor& Set) {
        const TColor C = ReadColour(Name);
        Later(Name, [Set, C] { Set(C); });
    }
    void Bool(const String& Name, const std::function<bool()>&, const std::function<void(bool)>& Set) {
        const bool B = UpperCase(Value(Name)) == u"TRUE";
        Later(Name, [Set, B] { Set(B); });
    }
    void Int(const String& Name, int Min, int Max, const std::function<int()>&, const std::function<void(int)>& Set) {
        const int V = ReadInt(Name, Min, Max);
        Later(Name, [Set, V] { Set(V); });
    }
    void Enum(const String& Name, const TNames& Names, const std::function<int()>&, const std::function<void(int)>& Set) {
        const String V = Value(Name);
        for (size_t i = 0; i < Names.size(); ++i)
            if (SameText(V, Names[i])) {
                const int Index = int(i);
                Later(Name, [Set, Index] { Set(Index); });
                return;
            }
    }
    void Font(const String& Name, TFont* Current, const std::function<void(TFont*)>& Set) {
        auto F = std::make_shared<TFont>();
        F->Assign(Current);
        F->SetColor(ReadColour(Name + u".Color"));
        const String Style = Value(Name + u".Style");
        TFontStyles S;
        for (size_t i = 0; i < StyleNames.size(); ++i)
            if (Style.find(StyleNames[i]) != String::npos) S.Include(TFontStyle(i));
        F->SetStyle(S);
        F->SetSize(ReadInt(Name + u".Size", -1000, 1000));
        F->SetName(Value(Name + u".Name"));
        Later(Name, [Set, F] { Set(F.get()); });
    }

private:
    std::map<String, String> FValues;
    String Value(const String& Name) const {
        auto It = FValues.find(UpperCase(Name));
        return It == FValues.end() ? String() : It->second;
    }
    TColor ReadColour(const String& Name) const {
        const String V = Trim(Value(Name));
        if (V.empty()) return clNone;
        try {
            return StringToColor(V);
        } catch (const EConvertError&) {
            throw EConvertError(u"Invalid colour for " + Name + u": " + V);
        }
    }
    int ReadInt(const String& Name, int Min, int Max) const {
        const int V = StrToInt(Trim(Value(Name)));   // missing or not a number: EConvertError
        if (V < Min || V > Max) throw EConvertError(u"Value out of range for " + Name + u": " + IntToStr(V));
        return V;
    }
    // The look goes first; the grid lines before the grouping entries.
    void Later(const String& Name, std::function<void()> F) {
        if (Name == u"Look") Steps[0].push_back(std::move(F));
        else if (Name == u"GridLineColor" || Name == u"GridFixedLineColor") Steps[2].push_back(std::move(F));
        else if (Name.starts_with(u"Grouping.")) Steps[3].push_back(std::move(F));
        else Steps[Steps[2].empty() && Steps[3].empty() ? 1 : 4].push_back(std::move(F));
    }
};

// Every entry of the file, in its order.
template <class V>
void VisitVisualProps(TKivStringGrid* G, V& v) {
#define KIV_FIELD_COLOUR(Name, Field) v.Colour(Name, [=] { return Field; }, [=](TColor C) { Field = C; })
#define KIV_FIELD_BOOL(Name, Field) v.Bool(Name, [=] { return Field; }, [=](bool B) { Field = B; })
#define KIV_FIELD_INT(Name, Min, Max, Field) v.Int(Name, Min, Max, [=] { return int(Field); }, [=](int I) { Field = I; })
    v.Colour(u"Color", [G] { return G->Color(); }, [G](TColor C) { G->SetColor(C); });
    KIV_FIELD_COLOUR(u"HintColor", G->HintColor);
    v.Colour(u"SelectionColor", [G] { return G->SelectionColor; }, [G](TColor C) { G->SetSelectionColor(C); });
    v.Colour(u"SelectionColorTo", [G] { return G->SelectionColorTo; }, [G](TColor C) { G->SetSelectionColorTo(C); });
    v.Colour(u"SelectionMirrorColor", [G] { return G->SelectionMirrorColor; },
             [G](TColor C) { G->SetSelectionMirrorColor(C); });
    v.Colour(u"SelectionMirrorColorTo", [G] { return G->SelectionMirrorColorTo; },
             [G](TColor C) { G->SetSelectionMirrorColorTo(C); });
    v.Colour(u"SelectionTextColor", [G] { return G->SelectionTextColor; },
             [G](TColor C) { G->SetSelectionTextColor(C); });
    KIV_FIELD_COLOUR(u"URLColor", G->URLColor);
    KIV_FIELD_BOOL(u"URLShow", G->URLShow);
    KIV_FIELD_BOOL(u"URLShowInText", G->URLShowInText);
    v.Colour(u"ScrollColor", [G] { return G->ScrollColor(); }, [G](TColor C) { G->SetScrollColor(C); });
    v.Colour(u"ActiveRowColor", [G] { return G->ActiveRowColor(); }, [G](TColor C) { G->SetActiveRowColor(C); });
    v.Bool(u"ActiveRowShow", [G] { return G->ActiveRowShow(); }, [G](bool B) { G->SetActiveRowShow(B); });
    v.Bool(u"ActiveCellShow", [G] { return G->ActiveCellShow(); }, [G](bool B) { G->SetActiveCellShowEx(B); });
    v.Font(u"Font", G->Font(), [G](TFont* F) { G->SetFont(F); });
    v.Colour(u"ActiveCellColor", [G] { return G->ActiveCellColor; }, [G](TColor C) { G->SetActiveCellColor(C); });
    v.Colour(u"ActiveCellColorTo", [G] { return G->ActiveCellColorTo; },
             [G](TColor C) { G->SetActiveCellColorTo(C); });
    v.Font(u"ActiveCellFont", G->ActiveCellFont(), [G](TFont* F) { G->SetActiveCellFont(F); });
    v.Font(u"FixedFont", G->FixedFont(), [G](TFont* F) {
        G->FixedFont()->Assign(F);
        G->Invalidate();
    });
    KIV_FIELD_COLOUR(u"Balloon.BackgroundColor", G->Balloon()->BackgroundColor);
    KIV_FIELD_COLOUR(u"Balloon.TextColor", G->Balloon()->TextColor);
    KIV_FIELD_INT(u"Balloon.Transparency", 0, 255, G->Balloon()->Transparency);
    v.Colour(u"Bands.PrimaryColor", [G] { return G->Bands()->PrimaryColor; },
             [G](TColor C) { G->Bands()->SetPrimaryColor(C); });
    v.Colour(u"Bands.SecondaryColor", [G] { return G->Bands()->SecondaryColor; },
             [G](TColor C) { G->Bands()->SetSecondaryColor(C); });
    v.Bool(u"Bands.Active", [G] { return G->Bands()->Active; }, [G](bool B) { G->Bands()->SetActive(B); });
    KIV_FIELD_COLOUR(u"SortSettings.IndexColor", G->SortSettings()->IndexColor);
    v.Colour(u"FloatingFooter.Color", [G] { return G->FloatingFooter()->Color; },
             [G](TColor C) { G->FloatingFooter()->SetColor(C); });
    TControlLook* L = G->ControlLook();
    v.Int(u"ControlLook.CheckSize", 0, 255, [L] { return L->CheckSize; }, [G, L](int I) {
        L->CheckSize = I;
        G->Invalidate();
    });
    v.Colour(u"ControlLook.Color", [L] { return L->Color; }, [G, L](TColor C) {
        L->Color = C;
        G->Invalidate();
    });
    v.Colour(u"ControlLook.CommentColor", [L] { return L->CommentColor; }, [G, L](TColor C) {
        L->CommentColor = C;
        G->Invalidate();
    });
    v.Enum(u"ControlLook.ControlStyle", ControlStyleNames, [L] { return int(L->ControlStyle); }, [G, L](int I) {
        L->ControlStyle = KivGridLook::TControlStyle(I);
        G->Invalidate();
    });
    v.Colour(u"ControlLook.FixedGradientFrom", [L] { return L->FixedGradientFrom(); },
             [L](TColor C) { L->SetFixedGradientFrom(C); });
    v.Colour(u"ControlLook.FixedGradientTo", [L] { return L->FixedGradientTo(); },
             [L](TColor C) { L->SetFixedGradientTo(C); });
    v.Int(u"ControlLook.RadioSize", 0, 255, [L] { return L->RadioSize; }, [G, L](int I) {
        L->RadioSize = I;
        G->Invalidate();
    });
    v.Bool(u"ControlLook.FlatButton", [L] { return L->FlatButton; }, [G, L](bool B) {
        L->FlatButton = B;
        G->Invalidate();
    });
    v.Colour(u"ControlLook.ProgressBorderColor", [L] { return L->ProgressBorderColor; },
             [L](TColor C) { L->ProgressBorderColor = C; });
    v.Bool(u"ControlLook.ProgressXP", [L] { return L->ProgressXP; }, [G, L](bool B) {
        L->ProgressXP = B;
        G->Invalidate();
    });
    v.Enum(u"Look", LookNames, [G] { return int(G->Look()); }, [G](int I) { G->SetLook(TGridLook(I)); });
    v.Colour(u"SearchFooter.Color", [G] { return G->SearchFooter()->Color; },
             [G](TColor C) { G->SearchFooter()->SetColor(C); });
    v.Colour(u"SearchFooter.ColorTo", [G] { return G->SearchFooter()->ColorTo; },
             [G](TColor C) { G->SearchFooter()->SetColorTo(C); });
    TGrouping* Gr = G->Grouping();
    KIV_FIELD_COLOUR(u"Grouping.HeaderColor", Gr->HeaderColor);
    KIV_FIELD_COLOUR(u"Grouping.HeaderColorTo", Gr->HeaderColorTo);
    KIV_FIELD_COLOUR(u"Grouping.HeaderTextColor", Gr->HeaderTextColor);
    KIV_FIELD_BOOL(u"Grouping.HeaderUnderline", Gr->HeaderUnderline);
    KIV_FIELD_COLOUR(u"Grouping.HeaderLineColor", Gr->HeaderLineColor);
    KIV_FIELD_INT(u"Grouping.HeaderLineWidth", 0, 255, Gr->HeaderLineWidth);
    KIV_FIELD_COLOUR(u"Grouping.SummaryColor", Gr->SummaryColor);
    KIV_FIELD_COLOUR(u"Grouping.SummaryColorTo", Gr->SummaryColorTo);
    KIV_FIELD_COLOUR(u"Grouping.SummaryTextColor", Gr->SummaryTextColor);
    KIV_FIELD_BOOL(u"Grouping.SummaryLine", Gr->SummaryLine);
    KIV_FIELD_COLOUR(u"Grouping.SummaryLineColor", Gr->SummaryLineColor);
    KIV_FIELD_INT(u"Grouping.SummaryLineWidth", 0, 255, Gr->SummaryLineWidth);
    v.Colour(u"GridLineColor", [G] { return G->GridLineColor(); }, [G](TColor C) { G->SetGridLineColor(C); });
    v.Colour(u"GridFixedLineColor", [G] { return G->GridFixedLineColor(); },
             [G](TColor C) { G->SetGridFixedLineColor(C); });
    TBackGround* B = G->BackGround();
    auto BgInt = [&](const String& Name, int TBackGround::*Field) {
        v.Int(Name, -32768, 32767, [B, Field] { return B->*Field; }, [B, Field](int I) {
            B->*Field = I;
            B->Changed();
        });
    };
    BgInt(u"BackGround.Top", &TBackGround::Top);
    BgInt(u"BackGround.Left", &TBackGround::Left);
    v.Enum(u"BackGround.Display", DisplayNames, [B] { return int(B->Display); }, [B](int I) {
        B->Display = TBackgroundDisplay(I);
        B->Changed();
    });
    v.Enum(u"BackGround.Cells", CellsNames, [B] { return int(B->Cells); }, [B](int I) {
        B->Cells = TBackgroundCells(I);
        B->Changed();
    });
    v.Colour(u"BackGround.Color", [B] { return B->Color; }, [B](TColor C) {
        B->Color = C;
        B->Changed();
    });
    v.Colour(u"BackGround.ColorTo", [B] { return B->ColorTo; }, [B](TColor C) {
        B->ColorTo = C;
        B->Changed();
    });
#undef KIV_FIELD_COLOUR
#undef KIV_FIELD_BOOL
#undef KIV_FIELD_INT
}
}  // namespace

void TKivStringGrid::SaveVisualProps(const String& FileName) {
    TVisualWriter W;
    VisitVisualProps(this, W);
    try {
        W.Lines.SaveToFile(FileName);
    } catch (const EStreamError&) {
        throw Exception(u"Cannot Create " + FileName);
    }
}

void TKivStringGrid::LoadVisualProps(const String& FileName) {
    if (!FileExists(FileName)) throw Exception(u"Cannot open file " + FileName);
    CheckSettingsFileSize(FileName);
    TStringList Lines;
    try {
        Lines.LoadFromFile(FileName);
    } catch (const EStreamError&) {
        throw Exception(u"Cannot open file " + FileName);
    }
    TVisualReader R(Lines);
    VisitVisualProps(this, R);   // raises on a damaged entry before anything is set
    BeginUpdate();
    try {
        for (auto& Step : R.Steps)
            for (auto& F : Step) F();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}
