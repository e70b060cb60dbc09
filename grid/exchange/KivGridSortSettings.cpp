// The sort settings' setters that reach the grid, and the text form of the current sort.
#include "grid/core/KivGrid.h"
#include "host/rtl/Strings.h"

namespace {
const char16_t* const SInvalidSpecifier = u"Invalid sort settings specifier";
}

void TSortSettings::RepaintHeader() {
    if (FGrid && FGrid->FixedRows() > 0) FGrid->RepaintRow(FGrid->FixedRows() - 1);
}

void TSortSettings::SetShow(bool Value) {
    if (Show == Value) return;
    Show = Value;
    if (FGrid) FGrid->Invalidate();
}

// A sort row at or past the first data row would make clicks on data sort the grid.
void TSortSettings::SetRow(int Value) {
    const bool Loading = FGrid && FGrid->ComponentState().Contains(csLoading);
    if (FGrid && !Loading && (Value < 0 || (Value > 0 && Value >= FGrid->FixedRows())))
        throw Exception(u"Sort row should be smaller than number of fixed rows");
    Row = Value;
}

#define KIV_HEADER_COLOUR_SETTER(Name)              \
    void TSortSettings::Set##Name(TColor Value) {   \
        if (Name == Value) return;                  \
        Name = Value;                               \
        RepaintHeader();                            \
    }
KIV_HEADER_COLOUR_SETTER(HeaderColor)
KIV_HEADER_COLOUR_SETTER(HeaderColorTo)
KIV_HEADER_COLOUR_SETTER(HeaderMirrorColor)
KIV_HEADER_COLOUR_SETTER(HeaderMirrorColorTo)
#undef KIV_HEADER_COLOUR_SETTER

void TSortSettings::Remove() {
    Column = -1;
    if (FGrid) FGrid->SortIndexes()->Clear();
    RepaintHeader();
}

String TSortSettings::SaveToString() const {
    if (IndexShow) return u"i;" + (FGrid ? FGrid->SortIndexes()->SaveToString() : String());
    return (Direction == sdDescending ? u"d" : u"u") + IntToStr(Column);
}

// The text may come from a settings file: an index list naming a column the grid does not have
// is refused before anything is sorted.
void TSortSettings::LoadFromString(const String& Value) {
    if (Value.empty()) return;
    SetShow(true);
    if (Value.size() < 2) throw Exception(SInvalidSpecifier);
    if (Value.find(u"i;") != String::npos) {
        const String Rest = Value.substr(2);
        TSortIndexList Loaded;
        Loaded.LoadFromString(Rest);
        if (FGrid)
            for (int i = 0; i < Loaded.Count(); ++i)
                if (Loaded.GetSortColumns(i) >= FGrid->AllColCount()) throw Exception(SInvalidSpecifier);
        IndexShow = true;
        if (Rest.empty() || !FGrid) return;
        FGrid->SortIndexes()->LoadFromString(Rest);
        if (FGrid->SortIndexes()->Count() > 0) FGrid->QSortIndexed();
        return;
    }
    IndexShow = false;
    Direction = Value.find(u'u') != String::npos ? sdAscending : sdDescending;
    int C = 0;
    if (!TryStrToInt(Value.substr(1), C) || C < -1) return;
    if (FGrid && C >= FGrid->AllColCount()) return;
    Column = C;
    if (FGrid) FGrid->QSort();
}
