// The string grid's cell store: paged rows, each an array of texts by column (short texts in
// place) with its objects beside and a side map for far columns; rows and cells that hold
// nothing give their room back.
#include "host/vcl/GridsCellStore.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include "host/vcl/GridsInternal.h"

namespace GridsImpl {

namespace {
// Columns below this may sit in a row's array; a row's array grows to a column only when that
// column is below this many or below twice the array's length.
constexpr size_t NearColsAlways = 32;
constexpr size_t MaxNearCols = 65536;
// A row grows by doubling, but not past the grid's columns when there are at most this many.
constexpr int HintColsLimit = 64;
}  // namespace

// ---- TCellText

TCellText& TCellText::operator=(TCellText&& Other) noexcept {
    if (this != &Other) {
        Free();
        Take(Other);
    }
    return *this;
}

TCellText::THeap TCellText::Heap() const {
    static_assert(sizeof(THeap) <= sizeof(FUnits));
    THeap H;
    std::memcpy(&H, FUnits, sizeof H);
    return H;
}

void TCellText::Free() {
    if (FLen == OnHeap) FreeCarvedMemory(Heap().Chars, Heap().Length * sizeof(char16_t));
    FLen = 0;
}

void TCellText::Take(TCellText& Other) {
    std::memcpy(FUnits, Other.FUnits, sizeof FUnits);
    FLen = Other.FLen;
    Other.FLen = 0;
}

std::u16string_view TCellText::View() const {
    if (FLen != OnHeap) return std::u16string_view(FUnits, FLen);
    const THeap H = Heap();
    return std::u16string_view(H.Chars, H.Length);
}

// ---- rows

namespace {
struct TFarCell {
    String Text;
    TObject* Object = nullptr;
    bool Empty() const { return Text.empty() && !Object; }
};
}  // namespace

struct TCellStore::TRow {
    std::vector<TCellText, TCarvedAllocator<TCellText>> Texts;   // columns 0 .. Texts.size() - 1
    std::vector<TObject*> Objects;                     // empty until an object comes, then as long as Texts
    std::unique_ptr<std::map<int, TFarCell>> Far;      // columns at or beyond Texts.size()
    int Held = 0;                                      // cells that hold something
    bool Used = false;                                 // the slot holds a row

    bool IsNear(int ACol) const { return size_t(ACol) < Texts.size(); }

    const TFarCell* FindFar(int ACol) const {
        if (!Far) return nullptr;
        auto It = Far->find(ACol);
        return It == Far->end() ? nullptr : &It->second;
    }

    bool HeldAt(int ACol) const {
        if (IsNear(ACol)) return !Texts[size_t(ACol)].Empty() || (!Objects.empty() && Objects[size_t(ACol)]);
        const TFarCell* F = FindFar(ACol);
        return F && !F->Empty();
    }

    std::u16string_view TextAt(int ACol) const {
        if (IsNear(ACol)) return Texts[size_t(ACol)].View();
        const TFarCell* F = FindFar(ACol);
        return F ? std::u16string_view(F->Text) : std::u16string_view();
    }

    TObject* ObjectAt(int ACol) const {
        if (IsNear(ACol)) return Objects.empty() ? nullptr : Objects[size_t(ACol)];
        const TFarCell* F = FindFar(ACol);
        return F ? F->Object : nullptr;
    }

    void PutNearObject(int ACol, TObject* Value) {
        if (Objects.empty()) {
            if (!Value) return;
            Objects.assign(Texts.size(), nullptr);
        }
        Objects[size_t(ACol)] = Value;
    }

    // Widens the array to take the column, when the column is near enough; false otherwise.
    bool Reach(int ACol, int ColsHint) {
        const size_t Want = size_t(ACol) + 1;
        if (Want <= Texts.size()) return true;
        if (Want > MaxNearCols || Want > std::max(NearColsAlways, 2 * Texts.size())) return false;
        if (Want > Texts.capacity()) {
            // Doubling, but never past the grid's width when the row is still within it: a row
            // filled from left to right ends up exactly as wide as the grid, and a short row of a
            // wide grid (a one-field line of a file whose first line had many) stays short.
            size_t Room = std::max(Want, 2 * Texts.capacity());
            const size_t Hint = ColsHint > 0 && ColsHint <= HintColsLimit ? size_t(ColsHint) : 0;
            if (Hint >= Want) Room = std::min(Room, Hint);
            Texts.reserve(Room);
        }
        Texts.resize(Want);
        if (!Objects.empty()) Objects.resize(Want, nullptr);
        // Far cells now inside the array move into it.
        if (Far) {
            for (auto It = Far->begin(); It != Far->end() && size_t(It->first) < Want;) {
                Texts[size_t(It->first)].Set(It->second.Text);
                PutNearObject(It->first, It->second.Object);
                It = Far->erase(It);
            }
            if (Far->empty()) Far.reset();
        }
        return true;
    }

    TFarCell& FarCell(int ACol) {
        if (!Far) Far = std::make_unique<std::map<int, TFarCell>>();
        return (*Far)[ACol];
    }

    // After a change of the cell: the count of held cells, and no empty far entry left.
    void Settle(int ACol, bool Was) {
        const bool Is = HeldAt(ACol);
        Held += int(Is) - int(Was);
        if (!Is && !IsNear(ACol) && Far) {
            Far->erase(ACol);
            if (Far->empty()) Far.reset();
        }
    }

    // Takes the cell out (the slot holds nothing afterwards).
    TFarCell Take(int ACol) {
        TFarCell Cell;
        if (IsNear(ACol)) {
            Cell.Text = Texts[size_t(ACol)].Get();
            Texts[size_t(ACol)].Set(String());
            Cell.Object = ObjectAt(ACol);
            if (!Objects.empty()) Objects[size_t(ACol)] = nullptr;
        } else if (Far) {
            auto It = Far->find(ACol);
            if (It != Far->end()) {
                Cell = std::move(It->second);
                Far->erase(It);
            }
        }
        return Cell;
    }

    void Put(int ACol, TFarCell&& Cell) {
        if (IsNear(ACol)) {
            Texts[size_t(ACol)].Set(Cell.Text);
            PutNearObject(ACol, Cell.Object);
        } else {
            FarCell(ACol) = std::move(Cell);
        }
    }
};

// The rows of a page sit in the page itself: one allocation for many rows.
struct TCellStore::TPage {
    TRow Rows[PageSize];
    int Count = 0;
    static void* operator new(std::size_t Size) { return TakeCarvedMemory(Size); }
    static void operator delete(void* P, std::size_t Size) noexcept { FreeCarvedMemory(P, Size); }
};

TCellStore::TCellStore() = default;

TCellStore::~TCellStore() = default;

TCellStore::TRow* TCellStore::RowAt(int ARow) const {
    if (ARow < 0) return nullptr;
    if (ARow == FLastRowIndex) return FLastRow;
    TRow* R = nullptr;
    if (ARow < PageSize * DirectoryPages) {
        const size_t P = size_t(ARow) >> PageBits;
        if (P < FPages.size() && FPages[P]) {
            TRow& Slot = FPages[P]->Rows[ARow & (PageSize - 1)];
            if (Slot.Used) R = &Slot;
        }
    } else if (auto It = FFarRows.find(ARow); It != FFarRows.end()) {
        R = const_cast<TRow*>(&It->second);
    }
    if (R) {
        FLastRowIndex = ARow;
        FLastRow = R;
    }
    return R;
}

TCellStore::TRow& TCellStore::EnsureRow(int ARow) {
    if (TRow* R = RowAt(ARow)) return *R;
    return PlaceRow(ARow, TRow());
}

TCellStore::TRow& TCellStore::PlaceRow(int ARow, TRow&& Row) {
    TRow* Result;
    if (ARow < PageSize * DirectoryPages) {
        const size_t P = size_t(ARow) >> PageBits;
        if (P >= FPages.size()) FPages.resize(P + 1);
        if (!FPages[P]) FPages[P] = std::make_unique<TPage>();
        Result = &FPages[P]->Rows[ARow & (PageSize - 1)];
        *Result = std::move(Row);
        ++FPages[P]->Count;
    } else {
        Result = &(FFarRows[ARow] = std::move(Row));
    }
    Result->Used = true;
    FLastRowIndex = ARow;
    FLastRow = Result;
    return *Result;
}

TCellStore::TRow& TCellStore::NewRowLikeTheOneAbove(int ARow) {
    const TRow* Above = ARow > 0 ? RowAt(ARow - 1) : nullptr;
    const size_t Width = Above ? Above->Texts.size() : 0;
    TRow& R = PlaceRow(ARow, TRow());
    if (Width > 0 && Width <= size_t(HintColsLimit)) R.Texts.reserve(Width);   // wider rows grow as before
    return R;
}

void TCellStore::FreeRow(int ARow) {
    if (ARow == FLastRowIndex) {
        FLastRowIndex = -1;
        FLastRow = nullptr;
    }
    if (ARow < PageSize * DirectoryPages) {
        const size_t P = size_t(ARow) >> PageBits;
        if (P >= FPages.size() || !FPages[P]) return;
        TRow& Slot = FPages[P]->Rows[ARow & (PageSize - 1)];
        if (!Slot.Used) return;
        Slot = TRow();
        if (--FPages[P]->Count == 0) FPages[P].reset();
    } else {
        FFarRows.erase(ARow);
    }
}

std::u16string_view TCellStore::TextView(int ACol, int ARow) const {
    if (ACol < 0) return {};
    const TRow* R = RowAt(ARow);
    return R ? R->TextAt(ACol) : std::u16string_view();
}

TObject* TCellStore::Object(int ACol, int ARow) const {
    if (ACol < 0) return nullptr;
    const TRow* R = RowAt(ARow);
    return R ? R->ObjectAt(ACol) : nullptr;
}

// Clearing (an empty text, a nil object) never makes room.
void TCellStore::SetText(int ACol, int ARow, const String& Value, int ColsHint) {
    FillText(ACol, ARow, Value.size(),
             [&](char16_t* To) { std::memcpy(To, Value.data(), Value.size() * sizeof(char16_t)); }, ColsHint);
}

void TCellStore::FillText(int ACol, int ARow, size_t Length, const TTextFill& Fill, int ColsHint) {
    TRow* R = RowAt(ARow);
    if (!R) {
        if (Length == 0) return;
        R = &NewRowLikeTheOneAbove(ARow);
    }
    const bool Was = R->HeldAt(ACol);
    if (R->IsNear(ACol) || (Length > 0 && R->Reach(ACol, ColsHint))) {
        R->Texts[size_t(ACol)].Fill(Length, Fill);
    } else if (Length > 0 || R->FindFar(ACol)) {
        String& Text = R->FarCell(ACol).Text;
        Text.resize(Length);
        Fill(Text.data());
    }
    R->Settle(ACol, Was);
    if (R->Held == 0) FreeRow(ARow);
}

void TCellStore::SetObject(int ACol, int ARow, TObject* Value, int ColsHint) {
    TRow* R = RowAt(ARow);
    if (!R) {
        if (!Value) return;
        R = &EnsureRow(ARow);
    }
    const bool Was = R->HeldAt(ACol);
    if (R->IsNear(ACol) || (Value && R->Reach(ACol, ColsHint))) R->PutNearObject(ACol, Value);
    else if (Value || R->FindFar(ACol)) R->FarCell(ACol).Object = Value;
    R->Settle(ACol, Was);
    if (R->Held == 0) FreeRow(ARow);
}

void TCellStore::ForEachRow(const std::function<void(int, TRow&)>& Visit) const {
    for (size_t P = 0; P < FPages.size(); ++P) {
        if (!FPages[P]) continue;
        for (int I = 0; I < PageSize; ++I)
            if (TRow& R = FPages[P]->Rows[I]; R.Used) Visit(int(P << PageBits) + I, R);
    }
    for (const auto& Far : FFarRows) Visit(Far.first, const_cast<TRow&>(Far.second));
}

void TCellStore::MoveRow(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0) return;
    const int Min = std::min(FromIndex, ToIndex), Max = std::max(FromIndex, ToIndex);
    std::vector<std::pair<int, TRow>> Taken;
    // The paged rows of the range, page by page, skipping pages that hold nothing.
    const int PagedMax = std::min(Max, PageSize * DirectoryPages - 1);
    for (int P = Min >> PageBits; P <= (PagedMax >> PageBits) && size_t(P) < FPages.size(); ++P) {
        if (!FPages[size_t(P)]) continue;
        TPage& Page = *FPages[size_t(P)];
        const int First = std::max(Min, P << PageBits), Last = std::min(PagedMax, (P << PageBits) + PageSize - 1);
        for (int R = First; R <= Last; ++R)
            if (TRow& Slot = Page.Rows[R & (PageSize - 1)]; Slot.Used) {
                Taken.emplace_back(R, std::move(Slot));
                Slot = TRow();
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
    auto Rotate = [&](auto& V) {
        const auto B = V.begin();
        if (FromIndex < ToIndex) std::rotate(B + FromIndex, B + FromIndex + 1, B + ToIndex + 1);
        else std::rotate(B + ToIndex, B + FromIndex, B + FromIndex + 1);
    };
    ForEachRow([&](int, TRow& R) {
        if (R.IsNear(Max)) {
            Rotate(R.Texts);
            if (!R.Objects.empty()) Rotate(R.Objects);
            return;
        }
        std::vector<std::pair<int, TFarCell>> Taken;
        for (int C = Min; C <= Max && R.IsNear(C); ++C)
            if (R.HeldAt(C)) Taken.emplace_back(C, R.Take(C));
        if (R.Far)
            for (auto It = R.Far->lower_bound(Min); It != R.Far->end() && It->first <= Max;) {
                Taken.emplace_back(It->first, std::move(It->second));
                It = R.Far->erase(It);
            }
        for (auto& [Index, Cell] : Taken) {
            int Key = Index;
            MoveAdjust(Key, FromIndex, ToIndex);
            R.Put(Key, std::move(Cell));
        }
        if (R.Far && R.Far->empty()) R.Far.reset();
    });
}

void TCellStore::ShiftRows(int From, int Delta, int Limit) {
    if (Delta == 0 || From < 0 || From + Delta < 0) return;
    Limit = std::max(Limit, From);   // nothing to move still drops the lines a removal names
    // Takes the rows First .. Last - 1 out of the store, page by page (Into null: dropped).
    auto TakeRange = [this](int First, int Last, std::vector<std::pair<int, TRow>>* Into) {
        const int PagedLast = std::min(Last, PageSize * DirectoryPages);
        for (int P = First >> PageBits; First < PagedLast && P <= ((PagedLast - 1) >> PageBits) && size_t(P) < FPages.size();
             ++P) {
            if (!FPages[size_t(P)]) continue;
            TPage& Page = *FPages[size_t(P)];
            const int A = std::max(First, P << PageBits), B = std::min(PagedLast, (P << PageBits) + PageSize);
            for (int R = A; R < B; ++R)
                if (TRow& Slot = Page.Rows[R & (PageSize - 1)]; Slot.Used) {
                    if (Into) Into->emplace_back(R, std::move(Slot));
                    Slot = TRow();
                    --Page.Count;
                }
            if (Page.Count == 0) FPages[size_t(P)].reset();
        }
        for (auto It = FFarRows.lower_bound(First); It != FFarRows.end() && It->first < Last;) {
            if (Into) Into->emplace_back(It->first, std::move(It->second));
            It = FFarRows.erase(It);
        }
    };
    FLastRowIndex = -1;
    FLastRow = nullptr;
    if (Delta < 0) TakeRange(From + Delta, From, nullptr);
    if (Delta > 0) TakeRange(Limit, Limit + Delta, nullptr);
    if (std::max(Limit, Limit + Delta) <= PageSize * DirectoryPages) {
        // Paged rows move slot to slot, towards the side already emptied, page by page.
        auto MoveOne = [this, Delta](int R) {
            TPage* Page = FPages[size_t(R) >> PageBits].get();
            TRow& Slot = Page->Rows[R & (PageSize - 1)];
            if (!Slot.Used) return;
            const int T = R + Delta;
            const size_t P = size_t(T) >> PageBits;
            if (P >= FPages.size()) FPages.resize(P + 1);
            if (!FPages[P]) FPages[P] = std::make_unique<TPage>();
            FPages[P]->Rows[T & (PageSize - 1)] = std::move(Slot);
            ++FPages[P]->Count;
            Slot = TRow();
            --Page->Count;
        };
        auto PageOf = [this](int R) { return size_t(R) >> PageBits < FPages.size() && FPages[size_t(R) >> PageBits]; };
        if (Delta > 0) {
            for (int R = Limit - 1; R >= From;) {
                if (!PageOf(R)) { R = ((R >> PageBits) << PageBits) - 1; continue; }
                const int Start = std::max(From, (R >> PageBits) << PageBits);
                for (; R >= Start; --R) MoveOne(R);
                if (PageOf(Start) && FPages[size_t(Start) >> PageBits]->Count == 0) FPages[size_t(Start) >> PageBits].reset();
            }
        } else {
            for (int R = From; R < Limit;) {
                if (!PageOf(R)) { R = ((R >> PageBits) + 1) << PageBits; continue; }
                const int End = std::min(Limit, ((R >> PageBits) + 1) << PageBits);
                const int First = R;
                for (; R < End; ++R) MoveOne(R);
                if (PageOf(First) && FPages[size_t(First) >> PageBits]->Count == 0) FPages[size_t(First) >> PageBits].reset();
            }
        }
    } else {
        std::vector<std::pair<int, TRow>> Taken;
        TakeRange(From, Limit, &Taken);
        for (auto& [Index, Row] : Taken) PlaceRow(Index + Delta, std::move(Row));   // targets emptied above
    }
    FLastRowIndex = -1;
    FLastRow = nullptr;
}

void TCellStore::ShiftCols(int From, int Delta, int Limit) {
    if (Delta == 0 || From < 0 || From + Delta < 0) return;
    Limit = std::max(Limit, From);
    std::vector<int> Emptied;
    ForEachRow([&](int Index, TRow& R) {
        std::vector<std::pair<int, TFarCell>> Taken;
        // Cells First .. Last - 1 of the row out (Keep false: dropped).
        auto TakeRange = [&](int First, int Last, bool Keep) {
            for (int C = First; C < Last && R.IsNear(C); ++C)
                if (R.HeldAt(C)) {
                    TFarCell Cell = R.Take(C);
                    --R.Held;
                    if (Keep) Taken.emplace_back(C, std::move(Cell));
                }
            if (R.Far)
                for (auto It = R.Far->lower_bound(First); It != R.Far->end() && It->first < Last;) {
                    if (!It->second.Empty()) {
                        --R.Held;
                        if (Keep) Taken.emplace_back(It->first, std::move(It->second));
                    }
                    It = R.Far->erase(It);
                }
        };
        if (Delta < 0) TakeRange(From + Delta, From, false);
        TakeRange(From, Limit, true);
        if (Delta > 0) TakeRange(Limit, Limit + Delta, false);
        for (auto& [C, Cell] : Taken) {
            const int Key = C + Delta;
            R.Reach(Key, 0);
            R.Put(Key, std::move(Cell));
            ++R.Held;
        }
        if (R.Far && R.Far->empty()) R.Far.reset();
        if (R.Held == 0) Emptied.push_back(Index);
    });
    for (int Index : Emptied) FreeRow(Index);
}

bool TCellStore::PermuteRows(int First, const std::vector<int>& Source,
                             const std::function<void(int, TObject*)>& OnObject) {
    const size_t N = Source.size();
    if (N == 0) return true;
    if (First < 0 || N > size_t(INT_MAX - First)) return false;
    {
        std::vector<uint8_t> Seen(N, 0);
        for (int S : Source) {
            const long long k = (long long)S - First;
            if (k < 0 || k >= (long long)N || Seen[size_t(k)]) return false;
            Seen[size_t(k)] = 1;
        }
    }
    const int Last = First + int(N);   // one past the range
    auto Tell = [&OnObject](int To, const TRow& R) {
        if (!OnObject || !R.Used) return;
        for (TObject* O : R.Objects)
            if (O) OnObject(To, O);
        if (R.Far)
            for (const auto& Far : *R.Far)
                if (Far.second.Object) OnObject(To, Far.second.Object);
    };
    FLastRowIndex = -1;
    FLastRow = nullptr;
    if (Last > PageSize * DirectoryPages) {
        // Far rows take part: the rows go out by old place and come back by new.
        std::vector<TRow> Taken(N);
        std::vector<uint8_t> Had(N, 0);
        for (size_t i = 0; i < N; ++i)
            if (TRow* R = RowAt(First + int(i))) {
                Taken[i] = std::move(*R);
                Had[i] = 1;
                FreeRow(First + int(i));
            }
        for (size_t i = 0; i < N; ++i) {
            const size_t k = size_t(Source[i] - First);
            if (Had[k]) Tell(First + int(i), PlaceRow(First + int(i), std::move(Taken[k])));
        }
        FLastRowIndex = -1;
        FLastRow = nullptr;
        return true;
    }
    // Paged rows: every slot of the range is moved out in order, then each slot takes its row
    // back from the copy (independent reads, so the memory system overlaps them); the pages'
    // counts are made again afterwards.
    const size_t FirstPage = size_t(First) >> PageBits, LastPage = size_t(Last - 1) >> PageBits;
    if (LastPage >= FPages.size()) FPages.resize(LastPage + 1);
    for (size_t P = FirstPage; P <= LastPage; ++P)
        if (!FPages[P]) FPages[P] = std::make_unique<TPage>();
    auto SlotOf = [this](size_t R) -> TRow& { return FPages[R >> PageBits]->Rows[R & (PageSize - 1)]; };
    std::vector<TRow> Taken;
    Taken.reserve(N);
    for (size_t i = 0; i < N; ++i) Taken.push_back(std::move(SlotOf(size_t(First) + i)));
    constexpr size_t Ahead = 16;
    for (size_t i = 0; i < N; ++i) {
        if (i + Ahead < N) __builtin_prefetch(&Taken[size_t(Source[i + Ahead] - First)]);
        SlotOf(size_t(First) + i) = std::move(Taken[size_t(Source[i] - First)]);
    }
    for (size_t P = FirstPage; P <= LastPage; ++P) {
        TPage& Page = *FPages[P];
        Page.Count = 0;
        for (int I = 0; I < PageSize; ++I) {
            Page.Count += Page.Rows[I].Used;
            const int R = int(P << PageBits) + I;
            if (R >= First && R < Last) Tell(R, Page.Rows[I]);
        }
        if (Page.Count == 0) FPages[P].reset();
    }
    return true;
}

void TCellStore::DropTexts(int ARow, int FromCol, int ToCol) {
    TRow* R = RowAt(ARow);
    if (!R || ToCol < FromCol) return;
    FromCol = std::max(FromCol, 0);
    const bool NoObjects = std::all_of(R->Objects.begin(), R->Objects.end(), [](TObject* O) { return !O; });
    if (FromCol == 0 && size_t(ToCol) + 1 >= R->Texts.size() && !R->Far && NoObjects) {
        FreeRow(ARow);   // the usual case: the whole row goes in one step
        return;
    }
    for (int C = FromCol; C <= ToCol && R->IsNear(C); ++C) {
        const bool Was = R->HeldAt(C);
        R->Texts[size_t(C)].Set({});
        R->Settle(C, Was);
    }
    if (R->Far)
        for (auto It = R->Far->lower_bound(FromCol); It != R->Far->end() && It->first <= ToCol;) {
            const bool Was = !It->second.Empty();
            It->second.Text.clear();
            const int C = It->first;
            ++It;
            R->Settle(C, Was);   // may erase the entry just left behind
            if (!R->Far) break;
        }
    if (R->Held == 0) FreeRow(ARow);
}

std::vector<int> TCellStore::HeldInRow(int ARow) const {
    std::vector<int> Result;
    const TRow* R = RowAt(ARow);
    if (!R) return Result;
    for (size_t C = 0; C < R->Texts.size(); ++C)
        if (R->HeldAt(int(C))) Result.push_back(int(C));
    if (R->Far)
        for (const auto& Far : *R->Far)
            if (!Far.second.Empty()) Result.push_back(Far.first);
    return Result;
}

std::vector<int> TCellStore::HeldInCol(int ACol) const {
    std::vector<int> Result;
    if (ACol < 0) return Result;
    ForEachRow([&](int Index, TRow& R) {
        if (R.HeldAt(ACol)) Result.push_back(Index);
    });
    return Result;
}

}  // namespace GridsImpl
