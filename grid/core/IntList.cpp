// Integer lists with their comma text, and sort key lists with their "u2;d0" text.
#include "grid/core/IntList.h"
#include "host/rtl/StringList.h"
#include "host/rtl/Strings.h"

void TIntList::Changed() {
    if (OnChange) OnChange(this, FCol, FRow);
}

void TIntList::CheckIndex(int Index, int Limit) const {
    if (Index < 0 || Index >= Limit) throw EListError(u"List index out of bounds (%d)", {Index});
}

void TIntList::Add(int Value) {
    FItems.push_back(Value);
    Changed();
}

void TIntList::Insert(int Index, int Value) {
    CheckIndex(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, Value);
}

void TIntList::Delete(int Index) {
    CheckIndex(Index, Count());
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TIntList::DeleteValue(int Value) {
    const int I = IndexOf(Value);
    if (I >= 0) Delete(I);
}

int TIntList::IndexOf(int Value) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == Value) return int(i);
    return -1;
}

bool TIntList::HasValue(int Value) const { return IndexOf(Value) >= 0; }

int TIntList::GetInteger(int Index) const {
    CheckIndex(Index, Count());
    return FItems[size_t(Index)];
}

void TIntList::SetInteger(int Index, int Value) {
    CheckIndex(Index, Count());
    FItems[size_t(Index)] = Value;
    Changed();
}

String TIntList::StrValue() const {
    String S;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i) S += u',';
        S += IntToStr(FItems[i]);
    }
    return S;
}

void TIntList::SetStrValue(const String& Value) {
    TStringList Parts;
    Parts.SetCommaText(Value);
    FItems.clear();
    for (int i = 0; i < Parts.Count(); ++i) Add(StrToInt(Parts.Strings(i)));
}

// ---- sort keys

namespace {
constexpr uint32_t DescendingBit = 0x80000000u;

// The lenient integer reading of the class library's Val: leading blanks, a sign, decimal digits
// or a "$"/"0x" hexadecimal form; stops at the first character that does not fit and keeps what
// was read (0 when nothing).
int LenientInt(const String& S) {
    size_t i = 0;
    while (i < S.size() && S[i] == u' ') ++i;
    bool Negative = false;
    if (i < S.size() && (S[i] == u'-' || S[i] == u'+')) Negative = S[i++] == u'-';
    int Base = 10;
    if (i < S.size() && S[i] == u'$') {
        Base = 16;
        ++i;
    } else if (i + 1 < S.size() && S[i] == u'0' && (S[i + 1] == u'x' || S[i + 1] == u'X')) {
        Base = 16;
        i += 2;
    }
    uint32_t V = 0;
    for (; i < S.size(); ++i) {
        int D;
        const char16_t C = S[i];
        if (C >= u'0' && C <= u'9') D = C - u'0';
        else if (Base == 16 && C >= u'a' && C <= u'f') D = C - u'a' + 10;
        else if (Base == 16 && C >= u'A' && C <= u'F') D = C - u'A' + 10;
        else break;
        V = V * uint32_t(Base) + uint32_t(D);   // wraps as the 32-bit reading does
    }
    return Negative ? -int32_t(V) : int32_t(V);
}
}  // namespace

void TSortIndexList::AddIndex(int ColumnIndex, bool Ascending) {
    Add(Ascending ? ColumnIndex : int(uint32_t(ColumnIndex) | DescendingBit));
}

int TSortIndexList::FindIndex(int ColumnIndex) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (int(uint32_t(FItems[i]) & 0x7FFFFFFFu) == ColumnIndex) return int(i);
    return -1;
}

void TSortIndexList::ToggleIndex(int ColumnIndex) {
    const int I = FindIndex(ColumnIndex);
    if (I >= 0) SetInteger(I, int(uint32_t(FItems[size_t(I)]) ^ DescendingBit));
}

int TSortIndexList::GetSortColumns(int i) const { return int(uint32_t(GetInteger(i)) & 0x7FFFFFFFu); }

void TSortIndexList::SetSortColumns(int i, int Value) {
    SetInteger(i, int((uint32_t(GetInteger(i)) & DescendingBit) | (uint32_t(Value) & 0x7FFFFFFFu)));
}

bool TSortIndexList::GetSortDirections(int i) const { return !(uint32_t(GetInteger(i)) & DescendingBit); }

void TSortIndexList::SetSortDirections(int i, bool Value) {
    const uint32_t V = uint32_t(GetInteger(i));
    SetInteger(i, int(Value ? V & ~DescendingBit : V | DescendingBit));
}

String TSortIndexList::SaveToString() const {
    String S;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i) S += u';';
        S += (uint32_t(FItems[i]) & DescendingBit) ? u'd' : u'u';
        S += IntToStr(uint32_t(FItems[i]) & 0xFFFFu);
    }
    return S;
}

void TSortIndexList::LoadFromString(const String& Text) {
    FItems.clear();
    String S = Text;
    while (!S.empty()) {
        const size_t P = S.find(u';');
        String Piece = P == String::npos ? S : S.substr(0, P);
        S = P == String::npos ? String() : S.substr(P + 1);
        if (Piece.size() < 2) continue;
        AddIndex(LenientInt(Piece.substr(1)), Piece[0] == u'u');
    }
}
