#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "host/rtl/Classes.h"

namespace {

// A component that records what it is told and when it dies.
class TProbe : public TComponent {
public:
    explicit TProbe(TComponent* AOwner, std::vector<std::string>* Log = nullptr) : TComponent(AOwner), FLog(Log) {}
    ~TProbe() override {
        if (FLog) FLog->push_back("destroy " + StringToUtf8(Name()));
    }
    TComponent* Linked = nullptr;
    std::vector<std::pair<TComponent*, TOperation>> Heard;
    void Link(TComponent* Other) {
        Linked = Other;
        if (Other) Other->FreeNotification(this);
    }
    void MarkLoading() { FComponentState.Include(csLoading); }
    void CallLoaded() { Loaded(); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        Heard.emplace_back(AComponent, Operation);
        if (Operation == opRemove && AComponent == Linked) Linked = nullptr;
    }

private:
    std::vector<std::string>* FLog;
};

class TShape2 : public TPersistent {
public:
    int Width = 0;
    void Assign(TPersistent* Source) override {
        if (auto* S = dynamic_cast<TShape2*>(Source)) {
            Width = S->Width;
            return;
        }
        TPersistent::Assign(Source);
    }
};

class TOtherThing : public TPersistent {};

class TSquare : public TShape2 {};

namespace inner {
class TNamespaced : public TObject {};
}

class TAbstractThing : public TObject {
public:
    virtual void Run() = 0;
};

}  // namespace

TEST(ClassesTest, ClassNameIsTheDeclaredNameWithoutNamespaces) {
    TStringList L;
    TSquare S;
    inner::TNamespaced N;
    EXPECT_EQ(L.ClassName(), u"TStringList");
    EXPECT_EQ(S.ClassName(), u"TSquare");
    EXPECT_EQ(static_cast<TObject&>(S).ClassName(), u"TSquare");   // the dynamic class
    EXPECT_EQ(N.ClassName(), u"TNamespaced");
    EXPECT_EQ(ClassOf<TSquare>()->ClassName(), u"TSquare");
}

TEST(ClassesTest, ClassReferencesKnowTheirAncestry) {
    TClass Square = ClassOf<TSquare>(), Shape = ClassOf<TShape2>(), Persistent = ClassOf<TPersistent>();
    EXPECT_TRUE(Square->InheritsFrom(Shape));
    EXPECT_TRUE(Square->InheritsFrom(Persistent));
    EXPECT_TRUE(Square->InheritsFrom(Square));
    EXPECT_FALSE(Shape->InheritsFrom(Square));
    EXPECT_FALSE(ClassOf<TOtherThing>()->InheritsFrom(Shape));
    EXPECT_FALSE(Square->InheritsFrom(nullptr));

    TSquare Sq;
    EXPECT_TRUE(Sq.InheritsFrom(Shape));
    EXPECT_FALSE(Sq.InheritsFrom(ClassOf<TOtherThing>()));
    EXPECT_EQ(Sq.ClassType(), Square);
    EXPECT_NE(Sq.ClassType(), Shape);
}

TEST(ClassesTest, AClassSeenByInstanceFirstKeepsItsReference) {
    struct TLateClass : TObject {};
    TLateClass Obj;
    TClass First = Obj.ClassType();   // name-only until ClassOf describes it
    EXPECT_EQ(First->ClassName(), u"TLateClass");
    TClass Full = ClassOf<TLateClass>();
    EXPECT_EQ(First, Full);
    EXPECT_TRUE(Full->IsInstance(&Obj));
}

TEST(ClassesTest, RegistryFindsClassesByNameAndConstructsThem) {
    RegisterClass<TProbe, TSquare, TStringList>();
    RegisterClass<TProbe>();   // the same class again is ignored
    EXPECT_EQ(GetClass(u"tprobe"), ClassOf<TProbe>());
    EXPECT_EQ(FindClass(u"TSquare"), ClassOf<TSquare>());
    EXPECT_EQ(GetClass(u"TNoSuchClass"), nullptr);
    try {
        FindClass(u"TNoSuchClass");
        FAIL();
    } catch (const EClassNotFound& E) {
        EXPECT_EQ(E.Message(), u"Class TNoSuchClass not found");
    }

    TComponent Owner(nullptr);
    TComponent* C = FindClass(u"TProbe")->CreateComponent(&Owner);
    EXPECT_EQ(C->ClassName(), u"TProbe");
    EXPECT_EQ(C->Owner(), &Owner);
    EXPECT_EQ(Owner.ComponentCount(), 1);

    std::unique_ptr<TObject> L(FindClass(u"TStringList")->Create());
    EXPECT_NE(dynamic_cast<TStringList*>(L.get()), nullptr);
    EXPECT_THROW(ClassOf<TSquare>()->CreateComponent(&Owner), EAbstractError);
    EXPECT_EQ(ClassOf<TAbstractThing>()->FactoryKind(), ClassesImpl::fkNone);
    EXPECT_THROW(ClassOf<TAbstractThing>()->Create(), EAbstractError);
    UnRegisterClass<TProbe, TSquare, TStringList>();
    EXPECT_EQ(GetClass(u"TProbe"), nullptr);
}

TEST(ClassesTest, RegisteringAnotherClassUnderATakenNameFails) {
    struct TDup : TObject {};
    RegisterClass<TDup>();
    {
        // A class of the same spelling in another scope.
        struct TDupOther : TObject {};
        (void)sizeof(TDupOther);
    }
    auto Local = [] {
        struct TDup : TObject {};
        return ClassOf<TDup>();
    }();
    ASSERT_EQ(Local->ClassName(), u"TDup");
    try {
        RegisterClassRef(Local);
        FAIL();
    } catch (const EFilerError& E) {
        EXPECT_EQ(E.Message(), u"A class named TDup already exists");
    }
    UnRegisterClass<TDup>();
}

TEST(ClassesTest, AssignCopiesOrRaisesConvertError) {
    TShape2 A, B;
    A.Width = 7;
    B.Assign(&A);
    EXPECT_EQ(B.Width, 7);

    TOtherThing O;
    try {
        B.Assign(&O);
        FAIL();
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), u"Cannot assign a TOtherThing to a TShape2");
    }
    try {
        O.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), u"Cannot assign a nil to a TOtherThing");
    }
}

TEST(ComponentTest, OwnerDeletesOwnedComponentsLastFirst) {
    std::vector<std::string> Log;
    auto* Owner = new TProbe(nullptr, &Log);
    Owner->SetName(u"Owner");
    for (const char16_t* N : {u"A", u"B", u"C"}) (new TProbe(Owner, &Log))->SetName(N);
    ASSERT_EQ(Owner->ComponentCount(), 3);
    EXPECT_EQ(Owner->Components(1)->Name(), u"B");
    EXPECT_EQ(Owner->Components(2)->ComponentIndex(), 2);
    delete Owner;
    EXPECT_EQ(Log, (std::vector<std::string>{"destroy Owner", "destroy C", "destroy B", "destroy A"}));
}

TEST(ComponentTest, DeletingAnOwnedComponentTakesItOutOfItsOwner) {
    std::vector<std::string> Log;
    {
        TProbe Owner(nullptr, &Log);
        auto* A = new TProbe(&Owner, &Log);
        A->SetName(u"A");
        auto* B = new TProbe(&Owner, &Log);
        B->SetName(u"B");
        delete A;   // never deleted again by the owner
        EXPECT_EQ(Owner.ComponentCount(), 1);
        EXPECT_EQ(Owner.Components(0), B);
        // The owner heard of the insertions and of the removal.
        ASSERT_GE(Owner.Heard.size(), 3u);
        EXPECT_EQ(Owner.Heard.back().first, A);
        EXPECT_EQ(Owner.Heard.back().second, opRemove);
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"destroy A", "destroy ", "destroy B"}));
}

TEST(ComponentTest, ComponentsOutOfRangeRaiseListError) {
    TComponent Owner(nullptr);
    new TComponent(&Owner);
    try {
        Owner.Components(1);
        FAIL();
    } catch (const EListError& E) {
        EXPECT_EQ(E.Message(), u"List index out of bounds (1)");
    }
    EXPECT_THROW(Owner.Components(-1), EListError);
}

TEST(ComponentTest, NamesAreIdentifiersAndUniqueAmongSiblings) {
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    auto* B = new TComponent(&Owner);
    A->SetName(u"Button1");
    try {
        B->SetName(u"button1");
        FAIL();
    } catch (const EComponentError& E) {
        EXPECT_EQ(E.Message(), u"A component named button1 already exists");
    }
    try {
        B->SetName(u"1st");
        FAIL();
    } catch (const EComponentError& E) {
        EXPECT_EQ(E.Message(), u"'1st' is not a valid component name");
    }
    EXPECT_THROW(B->SetName(u"has space"), EComponentError);
    B->SetName(u"_Second2");
    A->SetName(u"BUTTON1");   // a change of case only is no clash with itself
    EXPECT_EQ(Owner.FindComponent(u"button1"), A);
    EXPECT_EQ(Owner.FindComponent(u"_second2"), B);
    EXPECT_EQ(Owner.FindComponent(u""), nullptr);
    A->SetName(u"");
    B->SetName(u"");   // empty names never clash
    EXPECT_EQ(Owner.FindComponent(u"BUTTON1"), nullptr);
}

TEST(ComponentTest, InsertAndRemoveComponentMoveOwnership) {
    TProbe First(nullptr), Second(nullptr);
    auto* C = new TProbe(&First);
    C->SetName(u"Child");
    Second.InsertComponent(C);   // leaves its first owner
    EXPECT_EQ(C->Owner(), &Second);
    EXPECT_EQ(First.ComponentCount(), 0);
    EXPECT_EQ(Second.ComponentCount(), 1);
    ASSERT_FALSE(First.Heard.empty());
    EXPECT_EQ(First.Heard.back(), std::make_pair(static_cast<TComponent*>(C), opRemove));
    EXPECT_EQ(Second.Heard.back(), std::make_pair(static_cast<TComponent*>(C), opInsert));

    auto* Clash = new TComponent(nullptr);
    Clash->SetName(u"child");
    EXPECT_THROW(Second.InsertComponent(Clash), EComponentError);
    EXPECT_EQ(Clash->Owner(), nullptr);
    delete Clash;

    Second.RemoveComponent(C);
    EXPECT_EQ(C->Owner(), nullptr);
    EXPECT_EQ(Second.ComponentCount(), 0);
    delete C;
}

TEST(ComponentTest, SetComponentIndexMovesWithinTheOwner) {
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    auto* B = new TComponent(&Owner);
    auto* C = new TComponent(&Owner);
    C->SetComponentIndex(0);
    EXPECT_EQ(Owner.Components(0), C);
    EXPECT_EQ(Owner.Components(1), A);
    A->SetComponentIndex(99);   // clamped to the end
    EXPECT_EQ(Owner.Components(2), A);
    EXPECT_EQ(B->ComponentIndex(), 1);
}

TEST(ComponentTest, FreeNotificationTellsLinkedComponentsOfADeletion) {
    TProbe Form1(nullptr), Form2(nullptr);
    auto* Images = new TProbe(&Form1);
    auto* User = new TProbe(&Form2);
    User->Link(Images);
    EXPECT_TRUE(Images->ComponentState().Contains(csFreeNotification));
    EXPECT_TRUE(User->ComponentState().Contains(csFreeNotification));
    delete Images;
    EXPECT_EQ(User->Linked, nullptr);
    EXPECT_FALSE(User->ComponentState().Contains(csFreeNotification));
}

TEST(ComponentTest, RemoveFreeNotificationEndsTheLinkBothWays) {
    TProbe A(nullptr);
    auto* B = new TProbe(nullptr);
    A.Link(B);
    A.RemoveFreeNotification(B);
    EXPECT_FALSE(A.ComponentState().Contains(csFreeNotification));
    EXPECT_FALSE(B->ComponentState().Contains(csFreeNotification));
    A.Heard.clear();
    delete B;
    EXPECT_TRUE(A.Heard.empty());
    EXPECT_EQ(A.Linked, B);   // nobody told A: the link was gone
}

TEST(ComponentTest, SiblingsHearOfEachOtherThroughTheOwner) {
    TProbe Owner(nullptr);
    auto* Images = new TProbe(&Owner);
    auto* User = new TProbe(&Owner);
    User->Link(Images);   // same owner: no stored link is needed
    delete Images;
    EXPECT_EQ(User->Linked, nullptr);
}

TEST(ComponentTest, DestroyingMarksOwnedComponentsAndLoadedClearsLoading) {
    TProbe Owner(nullptr);
    auto* A = new TProbe(&Owner);
    A->MarkLoading();
    EXPECT_TRUE(A->ComponentState().Contains(csLoading));
    A->CallLoaded();
    EXPECT_FALSE(A->ComponentState().Contains(csLoading));
    Owner.SetDesigning(true);
    EXPECT_TRUE(A->ComponentState().Contains(csDesigning));
    auto* B = new TProbe(&Owner);   // inserted into a designing owner: designing too
    EXPECT_TRUE(B->ComponentState().Contains(csDesigning));
    Owner.Destroying();
    EXPECT_TRUE(A->ComponentState().Contains(csDestroying));
    EXPECT_TRUE(Owner.ComponentState().Contains(csDestroying));
}

TEST(ComponentTest, TagAndOwnerQueries) {
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    A->SetTag(-42);
    EXPECT_EQ(A->Tag(), -42);
    EXPECT_EQ(A->GetOwner(), &Owner);
    EXPECT_EQ(Owner.ComponentIndex(), -1);
    A->SetSubComponent(true);
    EXPECT_TRUE(A->ComponentStyle().Contains(csSubComponent));
}

// ---------------------------------------------------------------------------------------------

namespace {

class TColumnItem : public TCollectionItem {
public:
    explicit TColumnItem(TCollection* C) : TCollectionItem(C) {}
    String Title;
    void Assign(TPersistent* Source) override {
        if (auto* S = dynamic_cast<TColumnItem*>(Source)) {
            Title = S->Title;
            Changed(false);
            return;
        }
        TCollectionItem::Assign(Source);
    }
    void SetTitle(const String& V) {
        Title = V;
        Changed(false);
    }
    void ChangeAll() { Changed(true); }

protected:
    String GetDisplayName() const override { return Title.empty() ? TCollectionItem::GetDisplayName() : Title; }
};

class TColumns : public TCollection {
public:
    TColumns() : TCollection(ClassOf<TColumnItem>()) {}
    TColumnItem* Add() { return static_cast<TColumnItem*>(TCollection::Add()); }
    TColumnItem* Items(int I) const { return static_cast<TColumnItem*>(TCollection::Items(I)); }
    std::vector<TCollectionItem*> Updates;
    std::vector<std::pair<TCollectionItem*, TCollectionNotification>> Notices;
    std::string Titles() const {
        std::string R;
        for (int I = 0; I < Count(); ++I) R += StringToUtf8(Items(I)->Title);
        return R;
    }

protected:
    void Update(TCollectionItem* Item) override { Updates.push_back(Item); }
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override { Notices.emplace_back(Item, Action); }
};

}  // namespace

TEST(CollectionTest, AddInsertDeleteAndIds) {
    TColumns C;
    TColumnItem* A = C.Add();
    A->Title = u"a";
    TColumnItem* B = C.Add();
    B->Title = u"b";
    auto* X = static_cast<TColumnItem*>(C.Insert(0));
    X->Title = u"x";
    EXPECT_EQ(C.Count(), 3);
    EXPECT_EQ(C.Titles(), "xab");
    EXPECT_EQ(A->ID(), 0);
    EXPECT_EQ(B->ID(), 1);
    EXPECT_EQ(X->ID(), 2);
    EXPECT_EQ(X->Index(), 0);
    EXPECT_EQ(C.FindItemID(1), B);
    EXPECT_EQ(C.FindItemID(7), nullptr);
    EXPECT_EQ(A->Collection(), &C);
    EXPECT_EQ(A->GetOwner(), &C);

    C.Delete(1);   // a
    EXPECT_EQ(C.Titles(), "xb");
    ASSERT_GE(C.Notices.size(), 2u);
    EXPECT_EQ(C.Notices[C.Notices.size() - 2].second, cnDeleting);
    EXPECT_EQ(C.Notices.back().second, cnExtracting);
    TColumnItem* Y = C.Add();   // ids are never reused
    EXPECT_EQ(Y->ID(), 3);
    try {
        C.Items(5);
        FAIL();
    } catch (const EListError& E) {
        EXPECT_EQ(E.Message(), u"List index out of bounds (5)");
    }
}

TEST(CollectionTest, IndexSetterMovesAndReportsAllItemsChanged) {
    TColumns C;
    for (const char16_t* T : {u"a", u"b", u"c", u"d"}) C.Add()->Title = T;
    C.Updates.clear();
    C.Items(0)->SetIndex(2);
    EXPECT_EQ(C.Titles(), "bcad");
    ASSERT_EQ(C.Updates.size(), 1u);
    EXPECT_EQ(C.Updates[0], nullptr);
    C.Items(3)->SetIndex(0);
    EXPECT_EQ(C.Titles(), "dbca");
    EXPECT_THROW(C.Items(0)->SetIndex(4), EListError);
}

TEST(CollectionTest, UpdatesAreHeldBackUntilTheLastEndUpdate) {
    TColumns C;
    C.Updates.clear();
    C.BeginUpdate();
    C.BeginUpdate();
    C.Add()->SetTitle(u"a");
    C.Add();
    EXPECT_TRUE(C.Updates.empty());
    C.EndUpdate();
    EXPECT_TRUE(C.Updates.empty());
    C.EndUpdate();
    ASSERT_EQ(C.Updates.size(), 1u);
    EXPECT_EQ(C.Updates[0], nullptr);

    C.Updates.clear();
    C.Items(1)->SetTitle(u"b");   // one item
    C.Items(1)->ChangeAll();      // all items
    ASSERT_EQ(C.Updates.size(), 2u);
    EXPECT_EQ(C.Updates[0], C.Items(1));
    EXPECT_EQ(C.Updates[1], nullptr);
}

TEST(CollectionTest, ClearAndAssignCopyTheItems) {
    TColumns A, B;
    A.Add()->Title = u"one";
    A.Add()->Title = u"two";
    B.Add()->Title = u"old";
    B.Updates.clear();
    B.Assign(&A);
    EXPECT_EQ(B.Titles(), "onetwo");
    EXPECT_EQ(B.Updates.size(), 1u);   // one report for the whole copy
    EXPECT_NE(B.Items(0), A.Items(0));
    B.SetItems(1, A.Items(0));
    EXPECT_EQ(B.Titles(), "oneone");
    B.Clear();
    EXPECT_EQ(B.Count(), 0);
    TStringList L;
    EXPECT_THROW(B.Assign(&L), EConvertError);
}

TEST(CollectionTest, ItemsMoveBetweenCollectionsAndDisplayNames) {
    TColumns A, B;
    TColumnItem* I = A.Add();
    EXPECT_EQ(I->DisplayName(), u"TColumnItem");
    I->Title = u"Price";
    EXPECT_EQ(I->DisplayName(), u"Price");
    I->SetCollection(&B);
    EXPECT_EQ(A.Count(), 0);
    EXPECT_EQ(B.Count(), 1);
    EXPECT_EQ(I->Collection(), &B);
    delete I;   // leaves B on its way out
    EXPECT_EQ(B.Count(), 0);
}

TEST(CollectionTest, OwnedCollectionReportsItsOwner) {
    TComponent Owner(nullptr);
    TOwnedCollection C(&Owner, ClassOf<TColumnItem>());
    EXPECT_EQ(C.Owner(), &Owner);
    EXPECT_NE(C.Add(), nullptr);
    TCollection NoClass(nullptr);
    EXPECT_THROW(NoClass.Add(), EAbstractError);
}
