// Property tables of the streamed record classes, the standard colour names and the
// enumeration names their values use.
#include "host/rtl/ComponentStreamTables.h"
#include <deque>
#include <map>
#include "host/rtl/Strings.h"

namespace {
using Names = std::vector<String>;

const Names& ColorNames() {
    static const Names N = {
        u"clBlack", u"clMaroon", u"clGreen", u"clOlive", u"clNavy", u"clPurple", u"clTeal", u"clGray",
        u"clSilver", u"clRed", u"clLime", u"clYellow", u"clBlue", u"clFuchsia", u"clAqua", u"clWhite",
        u"clMoneyGreen", u"clSkyBlue", u"clCream", u"clMedGray", u"clActiveBorder", u"clActiveCaption",
        u"clAppWorkSpace", u"clBackground", u"clBtnFace", u"clBtnHighlight", u"clBtnShadow", u"clBtnText",
        u"clCaptionText", u"clDefault", u"clGradientActiveCaption", u"clGradientInactiveCaption",
        u"clGrayText", u"clHighlight", u"clHighlightText", u"clHotLight", u"clInactiveBorder",
        u"clInactiveCaption", u"clInactiveCaptionText", u"clInfoBk", u"clInfoText", u"clMenu", u"clMenuBar",
        u"clMenuHighlight", u"clMenuText", u"clNone", u"clScrollBar", u"cl3DDkShadow", u"cl3DLight",
        u"clWindow", u"clWindowFrame", u"clWindowText"};
    return N;
}

const std::vector<uint32_t>& ColorValues() {
    static const std::vector<uint32_t> V = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF,
        0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
        0xFF00000A, 0xFF000002, 0xFF00000C, 0xFF000001, 0xFF00000F, 0xFF000014, 0xFF000010, 0xFF000012,
        0xFF000009, 0x20000000, 0xFF00001B, 0xFF00001C, 0xFF000011, 0xFF00000D, 0xFF00000E, 0xFF00001A,
        0xFF00000B, 0xFF000003, 0xFF000013, 0xFF000018, 0xFF000017, 0xFF000004, 0xFF00001E, 0xFF00001D,
        0xFF000007, 0x1FFFFFFF, 0xFF000000, 0xFF000015, 0xFF000016, 0xFF000005, 0xFF000006, 0xFF000008};
    return V;
}

using K = TStreamPropKind;

std::vector<TStreamClassInfo> MakeTables() {
    std::vector<TStreamClassInfo> T;
    T.push_back({u"TGridPropIO",
                 {{u"ColCount", K::pkInteger},
                  {u"RowCount", K::pkInteger},
                  {u"ColWidths", K::pkString},
                  {u"RowHeights", K::pkString},
                  {u"FullGrid", K::pkBoolean},
                  {u"ID", K::pkInteger},
                  {u"Tag", K::pkInteger}}});
    T.push_back({u"TGridCellIO",
                 {{u"Col", K::pkInteger},
                  {u"Row", K::pkInteger},
                  {u"Cell", K::pkString},
                  {u"HasProp", K::pkBoolean},
                  {u"Tag", K::pkInteger}}});
    T.push_back({u"TGridCellPropIO",
                 {{u"CellProperties.IsBaseCell", K::pkBoolean},
                  {u"CellProperties.CellSpanX", K::pkInteger},
                  {u"CellProperties.CellSpanY", K::pkInteger},
                  {u"CellProperties.Alignment", K::pkEnum, &AlignmentNames()},
                  {u"CellProperties.BorderColor", K::pkColor},
                  {u"CellProperties.BorderWidth", K::pkInteger},
                  {u"CellProperties.BrushColor", K::pkColor},
                  {u"CellProperties.BrushColorTo", K::pkColor},
                  {u"CellProperties.BrushStyle", K::pkEnum, &BrushStyleNames()},
                  {u"CellProperties.CellObject", K::pkInteger},
                  {u"CellProperties.FontColor", K::pkColor},
                  {u"CellProperties.FontName", K::pkString},
                  {u"CellProperties.FontSize", K::pkInteger},
                  {u"CellProperties.FontStyle", K::pkFontStyles},
                  {u"CellProperties.Editor", K::pkEnum, &EditorTypeNames()},
                  {u"CellProperties.GradientDirection", K::pkEnum, &GradientDirectionNames()},
                  {u"CellProperties.ReadOnly", K::pkBoolean},
                  {u"CellProperties.VAlignment", K::pkEnum, &VAlignmentNames()},
                  {u"CellProperties.WordWrap", K::pkBoolean},
                  {u"CellProperties.NodeLevel", K::pkInteger},
                  {u"CellProperties.Control", K::pkComponentRef},
                  {u"HasGraphic", K::pkBoolean},
                  {u"Tag", K::pkInteger}}});
    T.push_back({u"TGridGraphicIO",
                 {{u"CellGraphic.CellType", K::pkEnum, &CellTypeNames()},
                  {u"CellGraphic.CellVAlign", K::pkEnum, &CellVAlignNames()},
                  {u"CellGraphic.CellHAlign", K::pkEnum, &CellHAlignNames()},
                  {u"CellGraphic.CellIndex", K::pkInteger},
                  {u"CellGraphic.CellTransparent", K::pkBoolean},
                  {u"CellGraphic.CellCreated", K::pkBoolean},
                  {u"CellGraphic.CellBoolean", K::pkBoolean},
                  {u"CellGraphic.CellCheckBoxState", K::pkEnum, &CheckBoxStateNames()},
                  {u"CellGraphic.CellAngle", K::pkInteger},
                  {u"CellGraphic.CellValue", K::pkFloat},
                  {u"CellGraphic.CellErrFrom", K::pkInteger},
                  {u"CellGraphic.CellErrLen", K::pkInteger},
                  {u"CellGraphic.CellText", K::pkString},
                  {u"Tag", K::pkInteger}}});
    T.push_back({u"TGridBMPIO", {{u"Bitmap.Data", K::pkBinary}, {u"Tag", K::pkInteger}}});
    T.push_back({u"TGridIconIO", {{u"Icon.Data", K::pkBinary}, {u"Tag", K::pkInteger}}});
    T.push_back({u"TGridPicIO", {{u"Picture.Data", K::pkBinary}, {u"Tag", K::pkInteger}}});
    T.push_back({u"TGridFilePicIO", {{u"Picture.Filename", K::pkString}, {u"Tag", K::pkInteger}}});
    T.push_back({u"TGridSLIO", {{u"Strings.Strings", K::pkStrings}, {u"Tag", K::pkInteger}}});
    return T;
}

// A deque: the tables a component library registers later never move the ones handed out.
std::deque<TStreamClassInfo>& Tables() {
    static std::deque<TStreamClassInfo> T = [] {
        std::vector<TStreamClassInfo> V = MakeTables();
        return std::deque<TStreamClassInfo>(V.begin(), V.end());
    }();
    return T;
}

[[noreturn]] void BadValue() { throw EReadError(u"Invalid property value"); }

void CheckValue(const TStreamPropInfo& Info, const TStreamValue& V) {
    switch (Info.Kind) {
        case K::pkInteger:
            if (!V.IsInteger()) BadValue();
            break;
        case K::pkBoolean:
            if (!V.IsBoolean()) BadValue();
            break;
        case K::pkEnum:
            if (V.Type != TStreamValueType::vaIdent || IndexOfName(*Info.EnumNames, V.Text) < 0) BadValue();
            break;
        case K::pkColor: {
            int32_t C;
            if (!(V.IsInteger() || (V.Type == TStreamValueType::vaIdent && StreamIdentToColor(V.Text, C)))) BadValue();
            break;
        }
        case K::pkFontStyles:
            if (V.Type != TStreamValueType::vaSet) BadValue();
            for (const String& M : V.Members)
                if (IndexOfName(FontStyleNames(), M) < 0) BadValue();
            break;
        case K::pkString:
            if (!V.IsString()) BadValue();
            break;
        case K::pkFloat:
            if (V.Type != TStreamValueType::vaExtended && !V.IsInteger()) BadValue();
            break;
        case K::pkComponentRef:
            if (V.Type != TStreamValueType::vaIdent && V.Type != TStreamValueType::vaNull) BadValue();
            break;
        case K::pkBinary:
            if (V.Type != TStreamValueType::vaBinary) BadValue();
            break;
        case K::pkStrings:
            if (V.Type != TStreamValueType::vaList) BadValue();
            for (const TStreamValue& Item : V.Items)
                if (!Item.IsString()) BadValue();
            break;
    }
}
}  // namespace

const TStreamPropInfo* TStreamClassInfo::Find(const String& Path) const {
    size_t From = 0;
    return Find(Path, From);
}

const TStreamPropInfo* TStreamClassInfo::Find(const String& Path, size_t& From) const {
    const size_t N = Properties.size();
    for (size_t k = 0; k < N; ++k) {
        const size_t i = (From + k) % N;
        if (Properties[i].Path == Path) {
            From = i + 1;
            return &Properties[i];
        }
    }
    return nullptr;
}

const TStreamClassInfo* FindStreamClass(const String& ClassName) {
    for (const TStreamClassInfo& C : Tables())
        if (C.ClassName == ClassName) return &C;
    return nullptr;
}

void RegisterStreamClass(const TStreamClassInfo& Info) {
    if (FindStreamClass(Info.ClassName)) return;
    Tables().push_back(Info);
}

void CheckStreamRecord(const TStreamRecord& Record) {
    const TStreamClassInfo* Info = FindStreamClass(Record.ClassName);
    if (!Info) throw EFilerError(u"Class %s not found", {Record.ClassName});
    size_t From = 0;   // records list their properties in the table's order as a rule
    for (const TStreamProperty& P : Record.Properties) {
        const TStreamPropInfo* PI = Info->Find(P.Path, From);
        if (!PI) throw EFilerError(u"Property %s does not exist", {P.Path});
        CheckValue(*PI, P.Value);
    }
}

void CheckStreamRecord(const TStreamRecord& Record, const String& ExpectedClass) {
    if (Record.ClassName != ExpectedClass) throw EFilerError(u"Invalid stream format");
    CheckStreamRecord(Record);
}

bool StreamColorToIdent(int32_t Color, String& Ident) {
    const auto& V = ColorValues();
    for (size_t i = 0; i < V.size(); ++i)
        if (uint32_t(Color) == V[i]) {
            Ident = ColorNames()[i];
            return true;
        }
    return false;
}

bool StreamIdentToColor(const String& Ident, int32_t& Color) {
    const auto& N = ColorNames();
    for (size_t i = 0; i < N.size(); ++i)
        if (N[i].size() == Ident.size() && AnsiSameText(N[i], Ident)) {
            Color = int32_t(ColorValues()[i]);
            return true;
        }
    return false;
}

int IndexOfName(const std::vector<String>& Names, const String& Name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == Name) return int(i);
    return -1;
}

const std::vector<String>& FontStyleNames() {
    static const Names N = {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"};
    return N;
}
const std::vector<String>& AlignmentNames() {
    static const Names N = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
    return N;
}
const std::vector<String>& BrushStyleNames() {
    static const Names N = {u"bsSolid", u"bsClear", u"bsHorizontal", u"bsVertical",
                            u"bsFDiagonal", u"bsBDiagonal", u"bsCross", u"bsDiagCross"};
    return N;
}
const std::vector<String>& CheckBoxStateNames() {
    static const Names N = {u"cbUnchecked", u"cbChecked", u"cbGrayed"};
    return N;
}
const std::vector<String>& VAlignmentNames() {
    static const Names N = {u"vtaTop", u"vtaCenter", u"vtaBottom"};
    return N;
}
const std::vector<String>& GradientDirectionNames() {
    static const Names N = {u"GradientHorizontal", u"GradientVertical"};
    return N;
}
const std::vector<String>& CellTypeNames() {
    static const Names N = {
        u"ctBitmap", u"ctIcon", u"ctNone", u"ctImageList", u"ctCheckBox", u"ctDataCheckBox", u"ctRotated",
        u"ctDataImage", u"ctNode", u"ctRadio", u"ctEmpty", u"ctImages", u"ctPicture", u"ctFilePicture",
        u"ctValue", u"ctProgress", u"ctComment", u"ctButton", u"ctBitButton", u"ctVirtCheckBox",
        u"ctRowCheckBox", u"ctProgressPie", u"ctSummary", u"ctRangeIndicator", u"ctXPProgress",
        u"ctInterface", u"ctScrollbar", u"ctRadioButton", u"ctBalloon", u"ctShape", u"ctRating",
        u"ctTriStateCheckBox", u"ctExpand"};
    return N;
}
const std::vector<String>& CellHAlignNames() {
    static const Names N = {u"haLeft", u"haRight", u"haCenter", u"haBeforeText", u"haAfterText", u"haFull"};
    return N;
}
const std::vector<String>& CellVAlignNames() {
    static const Names N = {u"vaTop", u"vaBottom", u"vaCenter", u"vaUnderText", u"vaAboveText", u"vaFull"};
    return N;
}
const std::vector<String>& EditorTypeNames() {
    static const Names N = {
        u"edNormal", u"edSpinEdit", u"edComboEdit", u"edComboList", u"edEditBtn", u"edCheckBox",
        u"edDateEdit", u"edDateEditUpDown", u"edTimeEdit", u"edButton", u"edDataCheckBox", u"edNumeric",
        u"edPositiveNumeric", u"edFloat", u"edCapital", u"edMixedCase", u"edPassword", u"edUnitEditBtn",
        u"edLowerCase", u"edUpperCase", u"edFloatSpinEdit", u"edTimeSpinEdit", u"edDateSpinEdit",
        u"edNumericEditBtn", u"edFloatEditBtn", u"edCustom", u"edRichEdit", u"edNone", u"edDateTimeEdit",
        u"edValidChars", u"edTrackbarDropDown", u"edMemoDropDown", u"edCalculatorDropDown",
        u"edTimePickerDropDown", u"edDetailDropDown", u"edGridDropDown", u"edColorPickerDropDown",
        u"edImagePickerDropDown", u"edKivGridDropDown", u"edPositiveFloat", u"edNumericUnitEditBtn",
        u"edFloatUnitEditBtn", u"edMaskEditBtn"};
    return N;
}
