#include "host/rtl/UnitRegistry.h"
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <vector>
#include "host/rtl/Exceptions.h"

namespace {

struct TUnit {
    std::string Name;
    int Order;
    std::function<void()> Init, Fini;
    bool Started = false;
    bool Finished = false;   // finalized: never started again
};

struct TUnitState {
    std::recursive_mutex Lock;
    std::vector<TUnit> Units;            // registration order
    std::vector<std::string> Started;    // names, in the order they were initialized
    bool Running = false;                // RunUnitInitializations has been called
    bool AtExitHooked = false;
};

TUnitState& State() {
    static TUnitState* S = new TUnitState;   // outlives every static object that may register
    return *S;
}

TUnit* Find(TUnitState& S, const std::string& Name) {
    for (TUnit& U : S.Units)
        if (U.Name == Name) return &U;
    return nullptr;
}

void Start(TUnitState& S, TUnit& U) {
    if (U.Started || U.Finished) return;
    if (U.Init) U.Init();
    U.Started = true;
    S.Started.push_back(U.Name);
}

}  // namespace

void RegisterUnit(const char* Name, int Order, std::function<void()> Init, std::function<void()> Fini) {
    TUnitState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    if (Find(S, Name)) throw EInvalidOperation(u"Unit %s is registered twice", {Name});
    S.Units.push_back(TUnit{Name, Order, std::move(Init), std::move(Fini)});
    if (S.Running) Start(S, S.Units.back());
}

void RunUnitInitializations() {
    TUnitState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    S.Running = true;
    if (!S.AtExitHooked) {
        S.AtExitHooked = true;
        std::atexit([] {
            try {
                RunUnitFinalizations();
            } catch (...) {
                // nothing can report it this late
            }
        });
    }
    std::vector<TUnit*> Order;
    for (TUnit& U : S.Units) Order.push_back(&U);
    std::stable_sort(Order.begin(), Order.end(), [](const TUnit* A, const TUnit* B) {
        return A->Order != B->Order ? A->Order < B->Order : A->Name < B->Name;
    });
    // Names, not pointers: an initialization may register further units and move the list.
    std::vector<std::string> Names;
    for (TUnit* U : Order) Names.push_back(U->Name);
    for (const std::string& N : Names)
        if (TUnit* U = Find(S, N)) Start(S, *U);
}

void RunUnitFinalizations() {
    TUnitState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    std::exception_ptr First;
    while (!S.Started.empty()) {
        std::string Name = S.Started.back();
        S.Started.pop_back();
        TUnit* U = Find(S, Name);
        if (!U || !U->Started) continue;
        U->Started = false;
        U->Finished = true;
        try {
            if (U->Fini) U->Fini();
        } catch (...) {
            if (!First) First = std::current_exception();
        }
    }
    S.Running = false;
    if (First) std::rethrow_exception(First);
}

bool UnitInitialized(const char* Name) {
    TUnitState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    TUnit* U = Find(S, Name);
    return U && U->Started;
}

void UnitRegistryTesting::Reset() {
    TUnitState& S = State();
    std::lock_guard<std::recursive_mutex> G(S.Lock);
    S.Units.clear();
    S.Started.clear();
    S.Running = false;
}
