// The library's lists in form streams: their items written as child records inside the list's
// record (each with its item record as "Internal") and read back into a list in order, the
// design position of the lists, and damaged child records.
#include <gtest/gtest.h>
#include "host/rtl/Filer.h"
#include "panels/WendoContainer.h"
#include "panels/WendoImageList.h"
#include "tests/support/HostTest.h"

namespace {
class ListFormStream : public TestSupport::HostTest {};

std::vector<uint8_t> FormOf(TComponent* Root) {
    TMemoryStream M;
    TWriter(M).WriteComponent(Root);
    return M.Bytes();
}

TStreamRecord Parse(const std::vector<uint8_t>& Bytes) {
    TBytesStream S(Bytes);
    return TComponentStreamReader(S).ReadRecord();
}

void ReadForm(const TStreamRecord& R, TComponent* Into) { TReader(R).ReadComponent(Into); }

// A strip of Count images of Size x Size pixels, image i filled with Colors[i].
void FillStrip(TWendoImageListItem* Item, int Size, const std::vector<TColor>& Colors) {
    Item->SetWidth(Size);
    Item->SetHeight(Size);
    for (TColor C : Colors) {
        TBitmap B;
        B.SetPixelFormat(pf24bit);
        B.SetSize(Size, Size);
        B.Canvas()->Brush()->SetColor(C);
        B.Canvas()->FillRect(TRect(0, 0, Size, Size));
        Item->Add(&B, nullptr);
    }
}

TColor ImageColor(TWendoImageList& L, int Item, int Image) {
    TBitmap B;
    L.GetArrayItem(Item)->GetBitmap(Image, &B);
    return B.Canvas()->Pixels(1, 1);
}
}  // namespace

TEST_F(ListFormStream, AnImageListsItemsAreItsChildrenAndComeBackInOrder) {
    TWendoImageList Source(nullptr);
    Source.SetDesignInfo(int32_t((120u << 16) | 48u));
    FillStrip(static_cast<TWendoImageListItem*>(Source.GetItem(Source.Add())), 8, {clRed, clLime});
    FillStrip(static_cast<TWendoImageListItem*>(Source.GetItem(Source.Add())), 4, {clBlue});
    Source.GetItem(0)->SetDescription(u"first");
    Source.GetItem(1)->SetIdent(7);

    const TStreamRecord R = Parse(FormOf(&Source));
    // The list stores its design position and nothing of the class library's image store.
    std::vector<String> Paths;
    for (const TStreamProperty& P : R.Properties) Paths.push_back(P.Path);
    EXPECT_EQ(Paths, (std::vector<String>{u"Left", u"Top"}));
    ASSERT_EQ(R.Children.size(), 2u);
    for (const TStreamRecord& Child : R.Children) {
        EXPECT_EQ(Child.ClassName, u"TWendoImageListItem");
        ASSERT_EQ(Child.Properties.size(), 1u);
        EXPECT_EQ(Child.Properties[0].Path, u"Internal");
    }

    TWendoImageList Back(nullptr);
    int Changes = 0;
    Back.OnChange = [&](TObject*) { ++Changes; };
    ReadForm(R, &Back);
    EXPECT_EQ(Back.DesignInfo(), Source.DesignInfo());
    ASSERT_EQ(Back.Count(), 2);
    EXPECT_EQ(Back.GetItem(0)->Owner(), &Back);
    EXPECT_EQ(Back.GetItem(0)->Description(), u"first");
    EXPECT_EQ(Back.GetItem(1)->Ident(), 7);
    EXPECT_EQ(Back.GetArrayItem(0)->Count(), 2);
    EXPECT_EQ(Back.GetArrayItem(1)->Width(), 4);
    EXPECT_EQ(ImageColor(Back, 0, 1), clLime);
    EXPECT_EQ(ImageColor(Back, 1, 0), clBlue);
    EXPECT_EQ(static_cast<TCustomImageList&>(Back).Count(), 0);   // the class library's store stays empty
    EXPECT_GT(Changes, 0);
    EXPECT_FALSE(Back.GetItem(1)->ComponentState().Contains(csLoading));
    EXPECT_EQ(FormOf(&Back), FormOf(&Source));
}

TEST_F(ListFormStream, ItemsOfEveryListKindRoundTrip) {
    TWendoBitmapList Bitmaps(nullptr);
    TBitmap Pic;
    Pic.SetSize(3, 2);
    Pic.Canvas()->SetPixels(2, 1, clRed);
    static_cast<TWendoBitmapListItem*>(Bitmaps.GetItem(Bitmaps.Add()))->SetBitmap(&Pic);
    TWendoBitmapList BitmapsBack(nullptr);
    ReadForm(Parse(FormOf(&Bitmaps)), &BitmapsBack);
    ASSERT_EQ(BitmapsBack.Count(), 1);
    EXPECT_EQ(BitmapsBack.GetArrayItem(0)->Bitmap()->Canvas()->Pixels(2, 1), clRed);

    TWendoStringList Strings(nullptr);
    for (const char16_t* Line : {u"one", u"two"}) {
        auto* Item = static_cast<TWendoStringListItem*>(Strings.GetItem(Strings.Add()));
        Item->Items()->Add(Line);
    }
    TWendoStringList StringsBack(nullptr);
    ReadForm(Parse(FormOf(&Strings)), &StringsBack);
    ASSERT_EQ(StringsBack.Count(), 2);
    EXPECT_EQ(StringsBack.GetArrayItem(1)->Items()->Strings(0), u"two");

    // Deleting an item read from a form takes it out of its list.
    delete StringsBack.GetItem(0);
    ASSERT_EQ(StringsBack.Count(), 1);
    EXPECT_EQ(StringsBack.GetArrayItem(0)->Items()->Strings(0), u"two");
}

TEST_F(ListFormStream, DamagedItemRecordsAreRefusedAndTheItemsBeforeThemKept) {
    TWendoImageList Source(nullptr);
    FillStrip(static_cast<TWendoImageListItem*>(Source.GetItem(Source.Add())), 8, {clRed});
    FillStrip(static_cast<TWendoImageListItem*>(Source.GetItem(Source.Add())), 8, {clBlue});
    const TStreamRecord Good = Parse(FormOf(&Source));
    struct TCase {
        const char* Name;
        std::function<void(TStreamRecord&)> Damage;   // of the second child
    };
    const TCase Cases[] = {
        {"a cut item record", [](TStreamRecord& C) { C.Properties[0].Value.Bytes.resize(9); }},
        {"an item record that is no binary", [](TStreamRecord& C) { C.Properties[0].Value.Type = TStreamValueType::vaFalse; }},
        {"an item of another list kind", [](TStreamRecord& C) { C.ClassName = u"TWendoWaveListItem"; }},
        {"a class that is not registered", [](TStreamRecord& C) { C.ClassName = u"TWendoNoSuchItem"; }},
    };
    // the wave list registers its item class
    TWendoWaveList Waves(nullptr);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TStreamRecord Damaged = Good;
        C.Damage(Damaged.Children[1]);
        TWendoImageList Back(nullptr);
        EXPECT_THROW(ReadForm(Damaged, &Back), EStreamError);
        ASSERT_EQ(Back.Count(), 1);
        EXPECT_EQ(Back.ComponentCount(), 1);
        EXPECT_EQ(ImageColor(Back, 0, 0), clRed);
        EXPECT_FALSE(Back.ComponentState().Contains(csLoading));
    }
}
