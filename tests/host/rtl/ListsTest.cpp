#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "host/rtl/Classes.h"

namespace {

void* P(intptr_t V) { return reinterpret_cast<void*>(V); }
intptr_t V(void* Ptr) { return reinterpret_cast<intptr_t>(Ptr); }

std::vector<intptr_t> Values(const TList& L) {
    std::vector<intptr_t> R;
    for (int I = 0; I < L.Count(); ++I) R.push_back(V(L.Items(I)));
    return R;
}

// Records every notification.
class TLoggingList : public TList {
public:
    std::vector<std::pair<intptr_t, TListNotification>> Log;

protected:
    void Notify(void* Ptr, TListNotification Action) override { Log.emplace_back(V(Ptr), Action); }
};

class TCounted : public TObject {
public:
    explicit TCounted(int* Alive) : FAlive(Alive) { ++*FAlive; }
    ~TCounted() override { --*FAlive; }

private:
    int* FAlive;
};

class TOtherCounted : public TCounted {
public:
    using TCounted::TCounted;
};

std::string ErrorOf(const std::function<void()>& F) {
    try {
        F();
    } catch (const EListError& E) {
        return StringToUtf8(E.Message());
    }
    return "no error";
}

}  // namespace

TEST(ListTest, AddInsertDeleteRemoveAndIndexOf) {
    TList L;
    EXPECT_EQ(L.Add(P(10)), 0);
    EXPECT_EQ(L.Add(P(20)), 1);
    L.Insert(0, P(5));
    L.Insert(3, P(30));
    EXPECT_EQ(Values(L), (std::vector<intptr_t>{5, 10, 20, 30}));
    EXPECT_EQ(L.IndexOf(P(20)), 2);
    EXPECT_EQ(L.IndexOf(P(99)), -1);
    EXPECT_EQ(L.Remove(P(10)), 1);
    EXPECT_EQ(L.Remove(P(10)), -1);
    L.Delete(0);
    EXPECT_EQ(Values(L), (std::vector<intptr_t>{20, 30}));
    EXPECT_EQ(V(L.First()), 20);
    EXPECT_EQ(V(L.Last()), 30);
}

TEST(ListTest, IndexErrorsCarryTheIndex) {
    TList L;
    L.Add(P(1));
    struct Case {
        std::function<void()> Call;
        const char* Message;
    } Cases[] = {
        {[&] { L.Items(1); }, "List index out of bounds (1)"},
        {[&] { L.Items(-1); }, "List index out of bounds (-1)"},
        {[&] { L.Delete(3); }, "List index out of bounds (3)"},
        {[&] { L.Insert(2, nullptr); }, "List index out of bounds (2)"},
        {[&] { L.SetItems(1, nullptr); }, "List index out of bounds (1)"},
        {[&] { L.Exchange(0, 4); }, "List index out of bounds (4)"},
        {[&] { L.Move(0, 1); }, "List index out of bounds (1)"},
        {[&] { L.SetCapacity(0); }, "List capacity out of bounds (0)"},
        {[&] { L.SetCount(-1); }, "List count out of bounds (-1)"},
    };
    for (const Case& C : Cases) EXPECT_EQ(ErrorOf(C.Call), C.Message);
    TList Empty;
    EXPECT_EQ(ErrorOf([&] { Empty.First(); }), "List index out of bounds (0)");
    EXPECT_EQ(ErrorOf([&] { Empty.Last(); }), "List index out of bounds (-1)");
}

TEST(ListTest, ExchangeMovePackAndCount) {
    TList L;
    for (intptr_t I = 1; I <= 5; ++I) L.Add(P(I));
    L.Exchange(0, 4);
    EXPECT_EQ(Values(L), (std::vector<intptr_t>{5, 2, 3, 4, 1}));
    L.Move(0, 3);
    EXPECT_EQ(Values(L), (std::vector<intptr_t>{2, 3, 4, 5, 1}));
    L.Move(4, 0);
    EXPECT_EQ(Values(L), (std::vector<intptr_t>{1, 2, 3, 4, 5}));
    L.SetItems(1, nullptr);
    L.SetCount(7);   // grows with nil items
    EXPECT_EQ(L.Count(), 7);
    EXPECT_EQ(L.Items(6), nullptr);
    L.Pack();
    EXPECT_EQ(Values(L), (std::vector<intptr_t>{1, 3, 4, 5}));
    L.SetCount(2);
    EXPECT_EQ(Values(L), (std::vector<intptr_t>{1, 3}));
    L.Clear();
    EXPECT_EQ(L.Count(), 0);
    EXPECT_EQ(L.Capacity(), 0);
}

TEST(ListTest, CapacityGrowsInTheRuntimeSteps) {
    TList L;
    std::vector<int> Caps;
    for (int I = 0; I < 120; ++I) {
        L.Add(nullptr);
        if (Caps.empty() || Caps.back() != L.Capacity()) Caps.push_back(L.Capacity());
    }
    // 4 while up to 8, 16 while up to 64, then a quarter.
    EXPECT_EQ(Caps, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95, 118, 147}));
    L.SetCapacity(500);
    EXPECT_EQ(L.Capacity(), 500);
    EXPECT_EQ(L.Count(), 120);
}

TEST(ListTest, SortOrdersWithTheCompareFunction) {
    TList L;
    for (intptr_t X : {5, 3, 9, 1, 7, 3, 8, 2}) L.Add(P(X));
    L.Sort([](void* A, void* B) { return static_cast<int>(V(A) - V(B)); });
    EXPECT_EQ(Values(L), (std::vector<intptr_t>{1, 2, 3, 3, 5, 7, 8, 9}));
    L.Sort([](void* A, void* B) { return static_cast<int>(V(B) - V(A)); });
    EXPECT_EQ(Values(L), (std::vector<intptr_t>{9, 8, 7, 5, 3, 3, 2, 1}));
    // A comparison that is no order at all must not run off the list.
    TList M;
    for (intptr_t X = 0; X < 200; ++X) M.Add(P(X));
    int Calls = 0;
    M.Sort([&](void*, void*) { return (++Calls % 3) - 1; });
    EXPECT_EQ(M.Count(), 200);
}

TEST(ListTest, NotificationsForAddExtractDeleteAndReplace) {
    TLoggingList L;
    L.Add(P(1));
    L.Add(nullptr);   // nil items are not announced
    L.Insert(0, P(2));
    L.SetItems(0, P(3));
    EXPECT_EQ(V(L.Extract(P(1))), 1);
    EXPECT_EQ(L.Extract(P(42)), nullptr);
    L.Delete(0);
    L.Move(0, 0);
    using N = std::pair<intptr_t, TListNotification>;
    EXPECT_EQ(L.Log, (std::vector<N>{{1, lnAdded}, {2, lnAdded}, {2, lnDeleted}, {3, lnAdded},
                                     {1, lnExtracted}, {3, lnDeleted}}));
}

TEST(ObjectListTest, OwnsAndDeletesItsObjects) {
    int Alive = 0;
    {
        TObjectList L;
        EXPECT_TRUE(L.OwnsObjects());
        auto* A = new TCounted(&Alive);
        auto* B = new TCounted(&Alive);
        auto* C = new TCounted(&Alive);
        L.Add(A);
        L.Add(B);
        L.Add(C);
        EXPECT_EQ(Alive, 3);
        L.Delete(0);
        EXPECT_EQ(Alive, 2);
        EXPECT_EQ(L.Remove(C), 1);
        EXPECT_EQ(Alive, 1);
        EXPECT_EQ(L.Extract(B), B);   // extracted: the caller owns it now
        EXPECT_EQ(Alive, 1);
        delete B;
        L.Add(new TCounted(&Alive));
        L.Add(new TCounted(&Alive));
        L.SetItems(0, new TCounted(&Alive));   // the replaced object is deleted
        EXPECT_EQ(Alive, 2);
    }
    EXPECT_EQ(Alive, 0);   // the rest went with the list
}

TEST(ObjectListTest, NotOwningLeavesObjectsAlone) {
    int Alive = 0;
    TCounted A(&Alive), B(&Alive);
    {
        TObjectList L(false);
        L.Add(&A);
        L.Add(&B);
        L.Delete(0);
        L.Clear();
    }
    EXPECT_EQ(Alive, 2);
}

TEST(ObjectListTest, FindInstanceOfExactOrDescendant) {
    int Alive = 0;
    TObjectListOf<TCounted> L;
    L.Add(new TCounted(&Alive));
    L.Add(new TOtherCounted(&Alive));
    L.Add(new TCounted(&Alive));
    EXPECT_EQ(L.FindInstanceOf(ClassOf<TOtherCounted>()), 1);
    EXPECT_EQ(L.FindInstanceOf(ClassOf<TCounted>(), true, 1), 2);
    EXPECT_EQ(L.FindInstanceOf(ClassOf<TCounted>(), false, 1), 1);
    EXPECT_EQ(L.FindInstanceOf(ClassOf<TStringList>(), false), -1);
    TCounted* First = L.First();
    EXPECT_EQ(L.IndexOf(First), 0);
    EXPECT_EQ(L.Items(1)->ClassName(), u"TOtherCounted");
}

TEST(ObjectListTest, TypedPointerList) {
    int A = 1, B = 2;
    TListOf<int> L;
    L.Add(&A);
    L.Add(&B);
    EXPECT_EQ(*L.Last(), 2);
    EXPECT_EQ(L.IndexOf(&A), 0);
    EXPECT_EQ(L.Extract(&A), &A);
    EXPECT_EQ(L.Count(), 1);
}
