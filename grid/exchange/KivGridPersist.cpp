// Settings persistence of the columns: the column state line, and column widths and positions
// in an INI file or the registry.
//
// Settings come from outside (a file, the registry, an application's saved text): each is read
// and checked whole before the grid changes, so a damaged one is refused and leaves the grid as
// it was. Loading never writes the store back.
#include <algorithm>
#include <filesystem>
#include "grid/core/KivGrid.h"
#include "grid/exchange/KivGridPersistUtil.h"
#include "host/rtl/FileUtils.h"
#include "host/rtl/Format.h"
#include "host/rtl/Strings.h"

namespace KivGridPersist {

void CheckSettingsFileSize(const String& FileName) {
    std::error_code E;
    const auto Size = std::filesystem::file_size(std::filesystem::path(StringToUtf8(FileName)), E);
    if (!E && int64_t(Size) > MaxSettingsFileSize) throw EKivGridError(u"Settings file too large: " + FileName);
}

std::vector<String> SplitList(const String& S, Char Sep) {
    std::vector<String> R;
    if (S.empty()) return R;
    size_t From = 0;
    for (;;) {
        const size_t P = S.find(Sep, From);
        R.push_back(Trim(S.substr(From, P == String::npos ? String::npos : P - From)));
        if (P == String::npos) break;
        From = P + 1;
    }
    return R;
}

int StrictInt(const String& S) {
    int V = 0;
    bool Digits = !S.empty();
    for (size_t i = 0; i < S.size(); ++i)
        if (!(S[i] >= u'0' && S[i] <= u'9') && !(i == 0 && S[i] == u'-' && S.size() > 1)) Digits = false;
    if (!Digits || !TryStrToInt(S, V)) throw EConvertError(u"'" + S + u"' is not a valid integer value");
    return V;
}

TColumnStore::TColumnStore(const TColumnSize* CS, bool ForWriting) {
    FSection = CS->Section;
    if (CS->Location == clIniFile) {
        CheckSettingsFileSize(CS->Key);
        FIni = std::make_unique<TMemIniFile>(CS->Key);
        FOpen = true;
        return;
    }
    FReg = std::make_unique<TRegistry>(ForWriting ? KEY_ALL_ACCESS : KEY_READ);
    FReg->SetRootKey(HKEY_CURRENT_USER);
    String Path = CS->Key;
    if (!Path.empty() && Path.back() != u'\\') Path += u'\\';
    Path += CS->Section;
    FOpen = ForWriting ? FReg->OpenKey(Path, true) : FReg->OpenKeyReadOnly(Path);
    if (ForWriting && !FOpen) throw ERegistryException(u"Failed to create key " + Path);
}

TColumnStore::~TColumnStore() = default;

bool TColumnStore::Has(const String& Name) {
    if (!FOpen) return false;
    return FIni ? FIni->ValueExists(FSection, Name) : FReg->ValueExists(Name);
}

int TColumnStore::Read(const String& Name, int Default) {
    if (!Has(Name)) return Default;
    if (FIni) return StrictInt(Trim(FIni->ReadString(FSection, Name, String())));
    if (FReg->GetDataType(Name) != rdInteger)
        throw EConvertError(u"Invalid data type for '" + Name + u"'");
    return FReg->ReadInteger(Name);
}

void TColumnStore::Write(const String& Name, int Value) {
    if (FIni) FIni->WriteInteger(FSection, Name, Value);
    else FReg->WriteInteger(Name, Value);
}

void TColumnStore::Commit() {
    if (FIni) FIni->UpdateFile();
    else if (FReg) FReg->CloseKey();
}

}  // namespace KivGridPersist

using namespace KivGridPersist;

namespace {
// Column widths the grid accepts from stored settings.
constexpr int MaxStoredWidth = 32767;

int CheckedWidth(const String& S) {
    const int W = StrictInt(S);
    if (W < -1 || W > MaxStoredWidth) throw EConvertError(u"Invalid column width " + S);
    return W;
}

void IndexError(int Index) {
    throw EStringListError(Format(u"List index out of bounds (%d)", {Index}));
}

// The stored order (entry p: the initial index of the column shown at position p) checked to
// be distinct indexes below N; positions the stored list does not reach take the remaining
// indexes in ascending order.
std::vector<int> CompleteOrder(const std::vector<int>& Stored, int N) {
    std::vector<bool> Used(size_t(std::max(N, 0)), false);
    std::vector<int> Order;
    for (int V : Stored) {
        if (V == -1) continue;
        if (V < 0 || V >= N || Used[size_t(V)]) throw EConvertError(u"Invalid column order");
        Used[size_t(V)] = true;
        Order.push_back(V);
        if (int(Order.size()) == N) break;
    }
    for (int p = 0; p < N; ++p)
        if (!Used[size_t(p)]) Order.push_back(p);
    return Order;
}
}  // namespace

String TKivStringGrid::ColumnStatesToString() {
    const int N = AllColCount();
    String Widths, Order, Visible;
    for (int i = 0; i < N; ++i) {
        if (i > 0) Widths += u',', Visible += u',';
        Widths += IntToStr(ColWidths(i));
        Visible += (i < MaxHiddenCols && !FVisibleCol[size_t(i)]) ? u"0" : u"1";
    }
    if (FColumnOrder->Count() > 0) {
        for (int i = 0; i < FColumnOrder->Count(); ++i) {
            if (i > 0) Order += u',';
            Order += IntToStr(FColumnOrder->GetInteger(i));
        }
    } else {
        for (int i = 0; i < N; ++i) {
            if (i > 0) Order += u',';
            Order += IntToStr(i);
        }
    }
    return IntToStr(N) + u"#" + Widths + u"#" + Order + u"#" + Visible;
}

void TKivStringGrid::StringToColumnStates(const String& Value) {
    if (Value.find(u'#') == String::npos) return;
    // Everything is read and checked first.
    const std::vector<String> Parts = SplitList(Value, u'#');
    const int N = StrictInt(Parts[0]);
    if (N < 1) throw EConvertError(u"Invalid column count " + Parts[0]);
    const std::vector<String> WidthPart = Parts.size() > 1 ? SplitList(Parts[1]) : std::vector<String>{};
    const std::vector<String> OrderPart = Parts.size() > 2 ? SplitList(Parts[2]) : std::vector<String>{};
    const std::vector<String> VisiblePart = Parts.size() > 3 ? SplitList(Parts[3]) : std::vector<String>{};
    if (int(VisiblePart.size()) < N) IndexError(int(VisiblePart.size()));
    std::vector<bool> Hide(size_t(N), false);
    int Hidden = 0;
    for (int c = 0; c < N; ++c) {
        const String& V = VisiblePart[size_t(c)];
        if (V != u"0" && V != u"1") throw EConvertError(u"Invalid column visibility " + V);
        Hide[size_t(c)] = V == u"0" && c < MaxHiddenCols;
        Hidden += Hide[size_t(c)] ? 1 : 0;
    }
    if (Hidden >= N) throw EConvertError(u"Every column hidden");
    const int Shown = N - Hidden;
    if (int(WidthPart.size()) < Shown) IndexError(int(WidthPart.size()));
    std::vector<int> Widths;
    for (int i = 0; i < Shown; ++i) Widths.push_back(CheckedWidth(WidthPart[size_t(i)]));
    std::vector<int> Stored;
    for (size_t i = 0; i < OrderPart.size() && int(i) < N; ++i) Stored.push_back(StrictInt(OrderPart[i]));
    const std::vector<int> Order = OrderPart.empty() ? std::vector<int>{} : CompleteOrder(Stored, N);

    // Then applied.
    FColumnOrder->Clear();
    UnHideColumnsAll();
    SetColCount(N);
    if (!Order.empty()) {
        // The inverse list moves each initial column to the position the line gives it.
        std::vector<int> Inverse(static_cast<size_t>(N));
        for (int p = 0; p < N; ++p) Inverse[size_t(Order[size_t(p)])] = p;
        for (int p = 0; p < N; ++p) FColumnOrder->Insert(p, Inverse[size_t(p)]);
        ResetColumnOrder();
        FColumnOrder->Clear();
        for (int p = 0; p < N; ++p) FColumnOrder->Insert(p, Order[size_t(p)]);
    }
    for (int c = N - 1; c >= 0; --c)
        if (Hide[size_t(c)]) HideColumn(c);
    const bool Stretch = FColumnSize->Stretch();
    FColumnSize->SetStretch(false);
    if (Stretch) {
        const int SC = FColumnSize->StretchColumn;
        SetDefaultColWidth(ColWidths(SC >= 0 && SC < ColCount() ? SC : ColCount() - 1));
    }
    for (int i = 0; i < ColCount() && i < int(Widths.size()); ++i) SetColWidths(i, Widths[size_t(i)]);
    FColumnSize->SetStretch(Stretch);
}

namespace {
bool PersistOff(TKivStringGrid* G) {
    const TColumnSize* CS = G->ColumnSize();
    return CS->Key.empty() || CS->Section.empty() || G->ComponentState().Contains(csDesigning);
}
}  // namespace

void TKivStringGrid::SaveColSizes() {
    if (PersistOff(this)) return;
    TColumnStore Store(FColumnSize.get(), true);
    for (int i = 0; i < ColCount(); ++i) Store.Write(u"Col" + IntToStr(i), ColWidths(i));
    Store.Commit();
}

void TKivStringGrid::LoadColSizes() {
    if (PersistOff(this)) return;
    TColumnStore Store(FColumnSize.get(), false);
    std::vector<int> Widths;
    for (int i = 0; i < ColCount(); ++i) {
        const int W = Store.Read(u"Col" + IntToStr(i), ColWidths(i));
        if (W < -1 || W > MaxStoredWidth) throw EConvertError(u"Invalid column width " + IntToStr(W));
        Widths.push_back(W);
    }
    for (int i = 0; i < ColCount(); ++i)
        if (Widths[size_t(i)] != ColWidths(i)) SetColWidths(i, Widths[size_t(i)]);
}

void TKivStringGrid::SaveColPositions() {
    if (PersistOff(this)) return;
    TColumnStore Store(FColumnSize.get(), true);
    for (int i = 0; i < FColumnOrder->Count(); ++i) Store.Write(u"Pos" + IntToStr(i), FColumnOrder->GetInteger(i));
    Store.Commit();
}

void TKivStringGrid::LoadColPositions() {
    if (PersistOff(this)) return;
    TColumnStore Store(FColumnSize.get(), false);
    if (Store.Read(u"Pos0", -1) == -1) return;
    const int N = AllColCount();
    std::vector<int> Stored;
    for (int i = 0; i < N; ++i) {
        const int V = Store.Read(u"Pos" + IntToStr(i), -1);
        if (V != -1) Stored.push_back(V);
    }
    if (int(Stored.size()) < N) IndexError(int(Stored.size()));
    const std::vector<int> Order = CompleteOrder(Stored, N);   // refuses repeats and strangers

    std::vector<int> Inverse(static_cast<size_t>(N));
    for (int p = 0; p < N; ++p) Inverse[size_t(Order[size_t(p)])] = p;
    std::vector<int> WasHidden;
    for (int c = 0; c < N; ++c)
        if (IsHiddenColumn(c)) WasHidden.push_back(c);
    FColumnOrder->Clear();
    for (int p = 0; p < N; ++p) FColumnOrder->Insert(p, Inverse[size_t(p)]);
    UnHideColumnsAll();
    ResetColumnOrder();
    for (int c : WasHidden) HideColumn(c);
    FColumnOrder->Clear();
    for (int p = 0; p < N; ++p) FColumnOrder->Insert(p, Order[size_t(p)]);
}

void TKivStringGrid::LoadSavedColSizes() {
    if (!FColumnSize->Save) return;
    try {
        LoadColSizes();
    } catch (const Exception&) {
        // Damaged stored sizes are refused whole: the grid keeps its own.
    }
}
