// The string grid's cell store: paged rows, each an array of cells by column with a side map
// for far columns; rows and cells that hold nothing give their room back.
#include "host/vcl/GridsCellStore.h"
#include <algorithm>
#include "host/vcl/GridsInternal.h"

namespace GridsImpl {

namespace {
// Columns below this may sit in a row's array; a row's array grows to a column only when that
// column is below this many or below twice the array's length.
constexpr size_t NearColsAlways = 32;
constexpr size_t MaxNearCols = 65536;
// A new row takes room for the grid's columns at once when there are at most this many.
constexpr int HintColsLimit = 64;
}  // namespace

struct TCellStore::TRow {
    std::vector<TStoredCell> Near;     // columns 0 .. Near.size() - 1
    std::map<int, TStoredCell> Far;    // columns at or beyond Near.size()
    int Held = 0;                      // cells that hold something

    TStoredCell* Find(int ACol) {
        if (size_t(ACol) < Near.size()) return &Near[size_t(ACol)];
        auto It = Far.find(ACol);
        return It == Far.end() ? nullptr : &It->second;
    }

    TStoredCell& Ensure(int ACol, int ColsHint) {
        const size_t Want = size_t(ACol) + 1;
        if (Want <= Near.size()) return Near[size_t(ACol)];
        if (Want <= MaxNearCols && Want <= std::max(NearColsAlways, 2 * Near.size())) {
            if (Want > Near.capacity()) {
                const size_t Hint = ColsHint > 0 && ColsHint <= HintColsLimit ? size_t(ColsHint) : 0;
                Near.reserve(std::max({Want, 2 * Near.capacity(), Hint}));
            }
            Near.resize(Want);
            // Far cells now inside the array move into it.
            for (auto It = Far.begin(); It != Far.end() && size_t(It->first) < Want;) {
                Near[size_t(It->first)] = std::move(It->second);
                It = Far.erase(It);
            }
            return Near[size_t(ACol)];
        }
        return Far[ACol];
    }
};

struct TCellStore::TPage {
    std::unique_ptr<TRow> Rows[PageSize];
    int Count = 0;
};

TCellStore::TCellStore() = default;

TCellStore::~TCellStore() = default;

TCellStore::TRow* TCellStore::RowAt(int ARow) const {
    if (ARow < 0) return nullptr;
    if (ARow == FLastRowIndex) return FLastRow;
    TRow* R = nullptr;
    if (ARow < PageSize * DirectoryPages) {
        const size_t P = size_t(ARow) >> PageBits;
        if (P < FPages.size() && FPages[P]) R = FPages[P]->Rows[ARow & (PageSize - 1)].get();
    } else if (auto It = FFarRows.find(ARow); It != FFarRows.end()) {
        R = It->second.get();
    }
    if (R) {
        FLastRowIndex = ARow;
        FLastRow = R;
    }
    return R;
}

TCellStore::TRow& TCellStore::EnsureRow(int ARow) {
    if (TRow* R = RowAt(ARow)) return *R;
    return PlaceRow(ARow, std::make_unique<TRow>());
}

TCellStore::TRow& TCellStore::PlaceRow(int ARow, std::unique_ptr<TRow> Row) {
    TRow* Result = Row.get();
    if (ARow < PageSize * DirectoryPages) {
        const size_t P = size_t(ARow) >> PageBits;
        if (P >= FPages.size()) FPages.resize(P + 1);
        if (!FPages[P]) FPages[P] = std::make_unique<TPage>();
        FPages[P]->Rows[ARow & (PageSize - 1)] = std::move(Row);
        ++FPages[P]->Count;
    } else {
        FFarRows[ARow] = std::move(Row);
    }
    FLastRowIndex = ARow;
    FLastRow = Result;
    return *Result;
}

void TCellStore::FreeRow(int ARow) {
    if (ARow == FLastRowIndex) {
        FLastRowIndex = -1;
        FLastRow = nullptr;
    }
    if (ARow < PageSize * DirectoryPages) {
        const size_t P = size_t(ARow) >> PageBits;
        if (P >= FPages.size() || !FPages[P]) return;
        auto& Slot = FPages[P]->Rows[ARow & (PageSize - 1)];
        if (!Slot) return;
        Slot.reset();
        if (--FPages[P]->Count == 0) FPages[P].reset();
    } else {
        FFarRows.erase(ARow);
    }
}

template <class F>
void TCellStore::Modify(int ACol, int ARow, int ColsHint, bool Clearing, F Change) {
    // Clearing (writing an empty text or a nil object) never makes room.
    TRow* R = RowAt(ARow);
    if (!R) {
        if (Clearing) return;
        R = &EnsureRow(ARow);
    }
    TStoredCell* C = Clearing ? R->Find(ACol) : &R->Ensure(ACol, ColsHint);
    if (!C) return;
    const bool Was = !C->Empty();
    Change(*C);
    const bool Is = !C->Empty();
    R->Held += int(Is) - int(Was);
    if (!Is && size_t(ACol) >= R->Near.size()) R->Far.erase(ACol);
    if (R->Held == 0) FreeRow(ARow);
}

const TStoredCell* TCellStore::Find(int ACol, int ARow) const {
    if (ACol < 0) return nullptr;
    TRow* R = RowAt(ARow);
    if (!R) return nullptr;
    const TStoredCell* C = R->Find(ACol);
    return C && !C->Empty() ? C : nullptr;
}

void TCellStore::SetText(int ACol, int ARow, const String& Value, int ColsHint) {
    Modify(ACol, ARow, ColsHint, Value.empty(), [&](TStoredCell& C) { C.Text = Value; });
}

void TCellStore::SetObject(int ACol, int ARow, TObject* Value, int ColsHint) {
    Modify(ACol, ARow, ColsHint, Value == nullptr, [&](TStoredCell& C) { C.Object = Value; });
}

void TCellStore::ForEachRow(const std::function<void(int, TRow&)>& Visit) const {
    for (size_t P = 0; P < FPages.size(); ++P) {
        if (!FPages[P]) continue;
        for (int I = 0; I < PageSize; ++I)
            if (TRow* R = FPages[P]->Rows[I].get()) Visit(int(P << PageBits) + I, *R);
    }
    for (const auto& Far : FFarRows) Visit(Far.first, *Far.second);
}

void TCellStore::MoveRow(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0) return;
    const int Min = std::min(FromIndex, ToIndex), Max = std::max(FromIndex, ToIndex);
    std::vector<std::pair<int, std::unique_ptr<TRow>>> Taken;
    // The paged rows of the range, page by page, skipping pages that hold nothing.
    const int PagedMax = std::min(Max, PageSize * DirectoryPages - 1);
    for (int P = Min >> PageBits; P <= (PagedMax >> PageBits) && size_t(P) < FPages.size(); ++P) {
        if (!FPages[size_t(P)]) continue;
        TPage& Page = *FPages[size_t(P)];
        const int First = std::max(Min, P << PageBits), Last = std::min(PagedMax, (P << PageBits) + PageSize - 1);
        for (int R = First; R <= Last; ++R)
            if (auto& Slot = Page.Rows[R & (PageSize - 1)]) {
                Taken.emplace_back(R, std::move(Slot));
                --Page.Count;
            }
        if (Page.Count == 0) FPages[size_t(P)].reset();
    }
    for (auto It = FFarRows.lower_bound(Min); It != FFarRows.end() && It->first <= Max;) {
        Taken.emplace_back(It->first, std::move(It->second));
        It = FFarRows.erase(It);
    }
    FLastRowIndex = -1;
    FLastRow = nullptr;
    for (auto& [Index, Row] : Taken) {
        int Key = Index;
        MoveAdjust(Key, FromIndex, ToIndex);
        PlaceRow(Key, std::move(Row));   // the range was emptied first: no row is there
    }
    FLastRowIndex = -1;
    FLastRow = nullptr;
}

void TCellStore::MoveCol(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0) return;
    const int Min = std::min(FromIndex, ToIndex), Max = std::max(FromIndex, ToIndex);
    ForEachRow([&](int, TRow& R) {
        auto& Near = R.Near;
        if (size_t(Max) < Near.size()) {
            const auto B = Near.begin();
            if (FromIndex < ToIndex) std::rotate(B + FromIndex, B + FromIndex + 1, B + ToIndex + 1);
            else std::rotate(B + ToIndex, B + FromIndex, B + FromIndex + 1);
            return;
        }
        std::vector<std::pair<int, TStoredCell>> Taken;
        for (int C = Min; C <= Max && size_t(C) < Near.size(); ++C)
            if (!Near[size_t(C)].Empty()) {
                Taken.emplace_back(C, std::move(Near[size_t(C)]));
                Near[size_t(C)] = TStoredCell();
            }
        for (auto It = R.Far.lower_bound(Min); It != R.Far.end() && It->first <= Max;) {
            Taken.emplace_back(It->first, std::move(It->second));
            It = R.Far.erase(It);
        }
        for (auto& [Index, Cell] : Taken) {
            int Key = Index;
            MoveAdjust(Key, FromIndex, ToIndex);
            if (size_t(Key) < Near.size()) Near[size_t(Key)] = std::move(Cell);
            else R.Far[Key] = std::move(Cell);
        }
    });
}

std::vector<int> TCellStore::HeldInRow(int ARow) const {
    std::vector<int> Result;
    TRow* R = RowAt(ARow);
    if (!R) return Result;
    for (size_t C = 0; C < R->Near.size(); ++C)
        if (!R->Near[C].Empty()) Result.push_back(int(C));
    for (const auto& Far : R->Far)
        if (!Far.second.Empty()) Result.push_back(Far.first);
    return Result;
}

std::vector<int> TCellStore::HeldInCol(int ACol) const {
    std::vector<int> Result;
    if (ACol < 0) return Result;
    ForEachRow([&](int Index, TRow& R) {
        if (const TStoredCell* C = R.Find(ACol); C && !C->Empty()) Result.push_back(Index);
    });
    return Result;
}

}  // namespace GridsImpl
