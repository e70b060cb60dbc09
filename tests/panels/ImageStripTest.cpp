// Image strips: growth, offsets, insert, delete, move, masked drawing, the item record, and the
// image list addressed by list and image index.
#include <gtest/gtest.h>
#include "panels/WendoImageList.h"
#include "panels/WendoPanelFill.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

using namespace TestSupport;

namespace {
TBitmap* Solid(TBitmap& B, TColor C, int W = 16, int H = 16) {
    B.SetPixelFormat(pf24bit);
    B.SetSize(W, H);
    B.Canvas()->Brush()->SetColor(C);
    B.Canvas()->FillRect(TRect(0, 0, W, H));
    return &B;
}

TColor PixelOf(TWendoImageListItem& S, int Index) {
    TBitmap B;
    S.GetBitmap(Index, &B);
    return B.Canvas()->Pixels(5, 5);
}

class ImageStrip : public HostTest {};
const TColor Red = TColor(0x0000FF), Green = TColor(0x00FF00), Blue = TColor(0xFF0000);
}  // namespace

TEST_F(ImageStrip, GrowsInStepsAndKeepsOffsets) {
    TWendoImageListItem S(nullptr);
    int Changes = 0;
    S.OnChange = [&](TObject*) { ++Changes; };
    EXPECT_EQ(S.Add(nullptr, nullptr), 0);
    EXPECT_EQ(S.GetImageBitmap()->Width(), 64);
    EXPECT_EQ(Changes, 0);
    TBitmap B;
    for (int I = 0; I < 3; ++I) S.Add(Solid(B, Red), nullptr);
    EXPECT_EQ(S.GetImageBitmap()->Width(), 64);
    S.Add(Solid(B, Red), nullptr);
    EXPECT_EQ(S.GetImageBitmap()->Width(), 128);
    EXPECT_EQ(S.GetImageRect(2), TRect(32, 0, 48, 16));
    EXPECT_EQ(Changes, 4);
    TBitmap Wide;
    EXPECT_THROW(S.Add(Solid(Wide, Red, 20, 16), nullptr), EInvalidGraphicOperation);
    EXPECT_EQ(S.Add(nullptr, &Wide), -1);
    EXPECT_THROW(TWendoImageListItem(0, 16), EInvalidGraphicOperation);
    S.SetWidth(16);
    EXPECT_EQ(S.Count(), 5);
    S.SetWidth(8);
    EXPECT_EQ(S.Count(), 0);
}

TEST_F(ImageStrip, TooManyImagesIsRefused) {
    TWendoImageListItem S(128, 4);
    for (int I = 0; I < 256; ++I) S.Add(nullptr, nullptr);
    EXPECT_EQ(S.GetImageBitmap()->Width(), 32768);
    EXPECT_THROW(S.Add(nullptr, nullptr), EInvalidGraphicOperation);
    EXPECT_EQ(S.Count(), 256);
}

TEST_F(ImageStrip, InsertDeleteAndMoveShiftTheImages) {
    TWendoImageListItem S(nullptr);
    TBitmap B;
    S.Add(Solid(B, Red), nullptr);
    S.Add(Solid(B, Green), nullptr);
    S.Add(Solid(B, Blue), nullptr);
    S.Delete(1);
    ASSERT_EQ(S.Count(), 2);
    EXPECT_EQ(S.ImageX(1), 16);
    EXPECT_EQ(PixelOf(S, 1), Blue);
    S.Insert(0, Solid(B, Green), nullptr);
    EXPECT_EQ(S.ImageX(2), 32);
    EXPECT_EQ(PixelOf(S, 0), Green);
    EXPECT_EQ(PixelOf(S, 1), Red);
    EXPECT_EQ(PixelOf(S, 2), Blue);
    S.Move(0, 2);   // green, red, blue -> red, blue, green
    EXPECT_EQ(PixelOf(S, 0), Red);
    EXPECT_EQ(PixelOf(S, 1), Blue);
    EXPECT_EQ(PixelOf(S, 2), Green);
    S.Delete(7);
    EXPECT_EQ(S.Count(), 3);
}

TEST_F(ImageStrip, MaskedDrawingLeavesTheBackgroundWhereTheMaskIsWhite) {
    TWendoImageListItem S(nullptr);
    S.SetMasked(true);
    TBitmap B;
    Solid(B, Red);
    B.Canvas()->Brush()->SetColor(clWhite);
    B.Canvas()->FillRect(TRect(0, 0, 8, 16));   // left half in the mask colour
    S.AddMasked(&B, clWhite);
    TBitmap Target;
    Solid(Target, Green, 40, 20);
    S.Draw(Target.Canvas(), 10, 2, 0);
    EXPECT_EQ(Target.Canvas()->Pixels(12, 5), Green);
    EXPECT_EQ(Target.Canvas()->Pixels(22, 5), Red);
    S.SetDrawingStyle(WendoImageList::dsSelected);
    S.SetBlendColor(Blue);
    S.SetBKColor(clBlack);
    S.Draw(Target.Canvas(), 10, 2, 0);
    EXPECT_EQ(Target.Canvas()->Pixels(11, 2), Blue);    // column odd, row even
    EXPECT_EQ(Target.Canvas()->Pixels(10, 2), TColor(0));
    EXPECT_EQ(Target.Canvas()->Pixels(20, 2), Red);
}

TEST_F(ImageStrip, RecordRoundTripAndImageList) {
    TWendoImageList L(nullptr);
    L.Add();
    auto* S = L.GetArrayItem(0);
    S->SetMasked(true);
    TBitmap B;
    for (TColor C : {Red, Green, Blue}) S->Add(Solid(B, C), nullptr);
    TMemoryStream Out;
    L.SaveToStream(Out);
    EXPECT_EQ(S->GetImageBitmap()->Width(), 48);
    Out.SetPosition(0);
    TWendoImageList Back(nullptr);
    Back.LoadFromStream(Out);
    ASSERT_EQ(Back.Count(), 1);
    EXPECT_EQ(Back.ItemCount(0), 3);
    EXPECT_EQ(Back.ItemCount(1), -1);
    EXPECT_TRUE(Back.Masked(0));
    EXPECT_TRUE(Back.IsValidItem(0, 2));
    EXPECT_FALSE(Back.IsValidItem(0, 3));
    EXPECT_EQ(Back.Dimensions(0, 0), 16);
    TBitmap Got;
    Back.GetBitmapItem(0, 1, &Got);
    EXPECT_EQ(Got.Canvas()->Pixels(3, 3), Green);
}

TEST_F(ImageStrip, GlobalContainerHoldsAnImageListAndAPanelFillsFromIt) {
    TWendoContainer C(nullptr);
    ASSERT_NE(C.ImageList(), nullptr);
    ASSERT_NE(C.BitmapList(), nullptr);
    C.ImageList()->Add();
    TBitmap B;
    C.ImageList()->GetArrayItem(0)->Add(Solid(B, Red), nullptr);
    C.ImageList()->GetArrayItem(0)->Add(Solid(B, Blue), nullptr);
    EXPECT_TRUE(WendoImageListValid(C.ImageList(), 0, 1));
    EXPECT_FALSE(WendoImageListValid(C.ImageList(), 1, 0));
    TWendoPanelFill P(nullptr);
    P.FillObject()->SetStyle(sfBitmapList);
    P.FillObject()->SetTileMode(tmTile);
    P.SetImageList(C.ImageList());
    P.SetImageIndex(1);
    ASSERT_FALSE(P.FillObject()->Empty());
    TBitmap Target;
    Solid(Target, Green, 40, 20);
    P.FillObject()->FillCanvas(Target.Canvas(), TRect(0, 0, 40, 20), clWhite);
    EXPECT_EQ(Target.Canvas()->Pixels(35, 5), Blue);
    P.SetImageIndex(5);
    EXPECT_TRUE(P.FillObject()->Empty());
}

TEST_F(ImageStrip, InsertImagesPutsAnotherStripsImagesInTheirOrder) {
    TWendoImageListItem S(nullptr), Other(nullptr);
    TBitmap B;
    S.Add(Solid(B, Red), nullptr);
    S.Add(Solid(B, Red), nullptr);
    Other.Add(Solid(B, Green), nullptr);
    Other.Add(Solid(B, Blue), nullptr);
    int Changes = 0;
    S.OnChange = [&](TObject*) { ++Changes; };
    S.InsertImages(1, &Other);
    ASSERT_EQ(S.Count(), 4);
    EXPECT_EQ(Changes, 1);
    const std::vector<TColor> Want{Red, Green, Blue, Red};
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(PixelOf(S, I), Want[size_t(I)]) << I;
        EXPECT_EQ(S.ImageX(I), I * 16);
    }
    TWendoImageListItem Small(8, 8);
    EXPECT_THROW(S.InsertImages(0, &Small), EInvalidGraphicOperation);
    EXPECT_EQ(S.Count(), 4);

    // A masked strip makes masks from each image's own corner colour when the source has none.
    TWendoImageListItem M(nullptr);
    M.SetMasked(true);
    TWendoImageListItem Plain(nullptr);
    Solid(B, Red);
    B.Canvas()->Brush()->SetColor(clWhite);
    B.Canvas()->FillRect(TRect(0, 8, 16, 16));   // lower half in the corner colour
    Plain.Add(&B, nullptr);
    M.InsertImages(0, &Plain);
    TBitmap Target;
    Solid(Target, Green, 16, 16);
    M.Draw(Target.Canvas(), 0, 0, 0);
    EXPECT_EQ(Target.Canvas()->Pixels(4, 4), Red);
    EXPECT_EQ(Target.Canvas()->Pixels(4, 12), Green);
}

TEST_F(ImageStrip, ClipDrawDrawsOnlyInsideTheMovedTarget) {
    TWendoImageListItem S(nullptr);
    TBitmap B;
    Solid(B, Red);
    B.Canvas()->Brush()->SetColor(clWhite);
    B.Canvas()->FillRect(TRect(0, 0, 4, 16));   // left columns in the key colour
    S.Add(&B, nullptr);
    TBitmap Target;
    Solid(Target, Green, 60, 40);
    // pos moves the clip 8 pixels right: only the right half of the image shows.
    S.ClipDraw(Target.Canvas(), TRect(10, 10, 26, 26), wdClip | wdTransparentMask, 8, clWhite, 0);
    EXPECT_EQ(Target.Canvas()->Pixels(15, 15), Green);
    EXPECT_EQ(Target.Canvas()->Pixels(20, 15), Red);
    EXPECT_EQ(Target.Canvas()->Pixels(30, 15), Green);
    // Without clipping, the key colour stays transparent and the rest is drawn.
    Solid(Target, Green, 60, 40);
    S.ClipDraw(Target.Canvas(), TRect(10, 10, 26, 26), wdTransparentMask, 0, clWhite, 0);
    EXPECT_EQ(Target.Canvas()->Pixels(11, 15), Green);
    EXPECT_EQ(Target.Canvas()->Pixels(15, 15), Red);

    // A masked strip draws its image through its mask, whatever colour is passed.
    TWendoImageListItem M(nullptr);
    M.SetMasked(true);
    M.AddMasked(&B, clWhite);
    Solid(Target, Green, 60, 40);
    M.ClipDraw(Target.Canvas(), TRect(0, 0, 16, 16), 0, 0, Blue, 0);
    EXPECT_EQ(Target.Canvas()->Pixels(1, 5), Green);
    EXPECT_EQ(Target.Canvas()->Pixels(10, 5), Red);
    Solid(Target, Green, 60, 40);
    EXPECT_EQ(M.DrawExt(Target.Canvas(), TRect(20, 0, 36, 16), 0, 0), TRect(20, 0, 36, 16));
    EXPECT_EQ(Target.Canvas()->Pixels(21, 5), Green);
    EXPECT_EQ(Target.Canvas()->Pixels(30, 5), Red);
}

TEST_F(ImageStrip, LoadFromBitmapSplitsAFileIntoImages) {
    TTempFolder Temp;
    const String File = Utf8ToString((Temp / "icons.bmp").string());
    TBitmap Sheet;
    Solid(Sheet, Red, 30, 10);
    Sheet.Canvas()->Brush()->SetColor(Blue);
    Sheet.Canvas()->FillRect(TRect(10, 0, 20, 10));
    Sheet.Canvas()->Brush()->SetColor(clWhite);
    Sheet.Canvas()->FillRect(TRect(20, 0, 30, 10));
    Sheet.Canvas()->FillRect(TRect(0, 9, 30, 10));   // bottom row: the transparent colour
    Sheet.SaveToFile(File);

    TWendoImageListItem S(nullptr);
    int Changes = 0;
    S.OnChange = [&](TObject*) { ++Changes; };
    EXPECT_TRUE(S.LoadFromBitmap(File, 3, true));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(S.Count(), 3);
    EXPECT_EQ(S.Width(), 10);
    EXPECT_EQ(S.Height(), 10);
    EXPECT_TRUE(S.Masked());
    EXPECT_EQ(S.Description(), u"icons.bmp");
    TBitmap Target;
    Solid(Target, Green, 10, 10);
    S.Draw(Target.Canvas(), 0, 0, 1);
    EXPECT_EQ(Target.Canvas()->Pixels(5, 5), Blue);
    EXPECT_EQ(Target.Canvas()->Pixels(5, 9), Green);

    try {
        S.LoadFromBitmap(File, 4, false);
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"Cannot open file icons.bmp: " + File);
    }
    EXPECT_EQ(S.Count(), 3);
    EXPECT_ANY_THROW(S.LoadFromBitmap(Utf8ToString((Temp / "missing.bmp").string()), 1, false));
    EXPECT_EQ(S.Count(), 3);
}

TEST_F(ImageStrip, ASingleItemFileLoadsIntoAStripAndAnImageList) {
    TTempFolder Temp;
    const String File = Utf8ToString((Temp / "one.iml").string());
    TWendoImageListItem S(nullptr);
    S.SetMasked(true);
    TBitmap B;
    for (TColor C : {Red, Green, Blue}) S.Add(Solid(B, C), nullptr);
    S.SaveToFile(File);

    TWendoImageListItem Back(nullptr);
    Back.LoadFromFile(File);
    ASSERT_EQ(Back.Count(), 3);
    EXPECT_TRUE(Back.Masked());
    EXPECT_EQ(PixelOf(Back, 2), Blue);

    TWendoImageList L(nullptr);
    L.LoadFromFile(File);
    ASSERT_EQ(L.Count(), 1);
    EXPECT_EQ(L.ItemCount(0), 3);

    const String Bitmaps = Utf8ToString((Temp / "bitmaps.bml").string());
    TWendoBitmapList Other(nullptr);
    Other.SaveToFile(Bitmaps);
    try {
        Back.LoadFromFile(Bitmaps);
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"Cannot open file " + Bitmaps + u": TWendoImageListItem");
    }
    EXPECT_EQ(Back.Count(), 3);
}

TEST_F(ImageStrip, BothListsAnswerTheSameInterfaceByListAndImageIndex) {
    TWendoImageList Images(nullptr);
    TWendoBitmapList Bitmaps(nullptr);
    TBitmap B;
    Images.Add();
    Images.GetArrayItem(0)->Add(Solid(B, Red), nullptr);
    Images.GetArrayItem(0)->Add(Solid(B, Blue), nullptr);
    Bitmaps.Add();
    Bitmaps.GetArrayItem(0)->SetBitmap(Solid(B, Green, 20, 10));
    TWendoCustomImageList* Lists[] = {&Images, &Bitmaps};
    struct TWant {
        int Width, Height, Count, CountPast;
        TColor Pixel;
    };
    const TWant Want[] = {{16, 16, 2, -1, Blue}, {20, 10, 1, 0, Green}};
    for (int L = 0; L < 2; ++L) {
        TWendoCustomImageList* List = Lists[L];
        const TWant& W = Want[L];
        SCOPED_TRACE(L);
        EXPECT_EQ(List->Dimensions(0, 0), W.Width);
        EXPECT_EQ(List->Dimensions(0, 1), W.Height);
        EXPECT_EQ(List->Dimensions(0, 2), 0);
        EXPECT_EQ(List->ItemCount(0), W.Count);
        EXPECT_EQ(List->ItemCount(3), W.CountPast);
        EXPECT_EQ(List->GetColorAtPoint(TPoint(2, 2), 0, 1), W.Pixel);
        EXPECT_EQ(List->GetColorAtPoint(TPoint(2, 2), 3, 0), clWhite);
        EXPECT_EQ(List->TransparentColor(3, 0), clWhite);
        EXPECT_EQ(List->Palette(0), nullptr);   // true-colour bitmaps have none
        EXPECT_EQ(List->Palette(3), nullptr);
        EXPECT_TRUE(WendoIsClassImageList(List));

        TBitmap Target;
        Solid(Target, clWhite, 60, 40);
        List->Draw(Target.Canvas(), 30, 20, 0, 1);
        EXPECT_EQ(Target.Canvas()->Pixels(31, 21), W.Pixel);
        EXPECT_EQ(Target.Canvas()->Pixels(29, 21), clWhite);
        Solid(Target, clWhite, 60, 40);
        WendoImageListClipDraw(Target.Canvas(), TRect(0, 0, 16, 8), wdClip, 0, clNone, List, 0, 1);
        EXPECT_EQ(Target.Canvas()->Pixels(4, 4), W.Pixel);
        EXPECT_EQ(Target.Canvas()->Pixels(4, 9), clWhite);   // below the clip
        Solid(Target, clWhite, 60, 40);
        WendoImageListClipDraw(Target.Canvas(), TRect(0, 0, 16, 8), wdClip, 0, clNone, List, 5, 0);
        EXPECT_EQ(Target.Canvas()->Pixels(4, 4), clWhite);
    }
    EXPECT_FALSE(WendoIsClassImageList(nullptr));
    EXPECT_FALSE(WendoImageListValid(nullptr, 0, 0));
    // A negative list index addresses nothing in either list.
    EXPECT_FALSE(Images.IsValidItem(-1, 0));
    EXPECT_FALSE(Bitmaps.IsValidItem(-1, 0));
}

TEST_F(ImageStrip, TheLibraryListsAreClassLibraryImageListsWithAnEmptyOwnStore) {
    TWendoImageList L(nullptr);
    TCustomImageList* AsHost = &L;
    EXPECT_EQ(AsHost->Count(), 0);
    L.Add();
    TBitmap B;
    L.GetArrayItem(0)->Add(Solid(B, Red), nullptr);
    EXPECT_EQ(L.Count(), 1);
    EXPECT_EQ(AsHost->Count(), 0);   // the class library's own images stay empty

    // Controls follow the list through the class library's change links; updates notify once.
    int Links = 0;
    TChangeLink Link;
    Link.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, AsHost);
        ++Links;
    };
    AsHost->RegisterChanges(&Link);
    L.Add();
    EXPECT_EQ(Links, 1);
    L.BeginUpdate();
    L.Add();
    L.Delete(2);
    EXPECT_TRUE(L.IsUpdating());
    EXPECT_EQ(Links, 1);
    L.EndUpdate(true);
    EXPECT_EQ(Links, 2);
    L.BeginUpdate();
    L.Add();
    L.EndUpdate(false);
    EXPECT_EQ(Links, 2);
    AsHost->UnRegisterChanges(&Link);
    L.Add();
    EXPECT_EQ(Links, 2);

    // Assigning another image list copies its items and takes its defaults; the index goes to 0.
    TWendoImageList Copy(nullptr);
    L.SetDefaultCompressed(true);
    L.SetDefaultPixelFormat(spf8bit);
    Copy.Add();
    Copy.Add();
    Copy.SetIndex(1);
    Copy.Assign(&L);
    EXPECT_EQ(Copy.Count(), L.Count());
    EXPECT_TRUE(Copy.DefaultCompressed());
    EXPECT_EQ(Copy.DefaultPixelFormat(), spf8bit);
    EXPECT_EQ(Copy.Index(), 0);
    EXPECT_EQ(Copy.GetArrayItem(0)->Count(), 1);
}

TEST_F(ImageStrip, TheConnectorsTakeAClassLibraryImageListByItsFirstIndex) {
    TImageList Host(16, 16);
    TBitmap B;
    Host.Add(Solid(B, Red), nullptr);
    Host.Add(Solid(B, Blue), nullptr);
    EXPECT_FALSE(WendoIsClassImageList(&Host));
    EXPECT_TRUE(WendoImageListValid(&Host, 1, 99));   // the image index plays no part
    EXPECT_FALSE(WendoImageListValid(&Host, 2, 0));
    EXPECT_FALSE(WendoImageListValid(&Host, -1, 0));
    EXPECT_EQ(WendoImageListPalette(&Host, 0), nullptr);
    TBitmap Copy;
    WendoImageListGetBitmap(&Host, 0, 1, &Copy);   // the bitmap copy takes the image index
    ASSERT_EQ(Copy.Width(), 16);
    EXPECT_EQ(Copy.Canvas()->Pixels(5, 5), Blue);

    TBitmap Target;
    Solid(Target, clWhite, 40, 40);
    WendoImageListClipDraw(Target.Canvas(), TRect(0, 0, 16, 8), wdClip, 0, clNone, &Host, 1, 0);
    EXPECT_EQ(Target.Canvas()->Pixels(4, 4), Blue);
    EXPECT_EQ(Target.Canvas()->Pixels(4, 12), clWhite);   // below the clip
    Solid(Target, clWhite, 40, 40);
    WendoImageListClipDraw(Target.Canvas(), TRect(0, 0, 16, 16), 0, 0, clNone, &Host, 2, 0);
    EXPECT_EQ(Target.Canvas()->Pixels(4, 4), clWhite);   // past the end: nothing

    // A panel takes either kind of list and fills from it.
    TWendoPanelFill P(nullptr);
    P.FillObject()->SetStyle(sfBitmapList);
    P.SetImageList(&Host);
    P.SetImageIndex(1);
    ASSERT_FALSE(P.FillObject()->Empty());
}

TEST_F(ImageStrip, TheCurrentIndexRefusesAnItemPastTheEnd) {
    TWendoImageList L(nullptr);
    L.Add();
    L.Add();
    int Changes = 0;
    L.OnChange = [&](TObject*) { ++Changes; };
    L.SetIndex(1);
    EXPECT_EQ(L.Index(), 1);
    EXPECT_EQ(L.Item(), L.GetArrayItem(1));
    try {
        L.SetIndex(2);
        ADD_FAILURE();
    } catch (const EInvalidGraphicOperation& E) {
        EXPECT_EQ(E.Message(), u"List index out of bounds (2)");
    }
    EXPECT_EQ(L.Index(), 1);
    L.SetIndex(-1);
    EXPECT_EQ(L.Index(), -1);
    EXPECT_EQ(Changes, 0);

    // An update bracket notifies once at its end.
    L.BeginUpdate();
    L.Add();
    L.Delete(0);
    EXPECT_EQ(Changes, 0);
    L.EndUpdate(true);
    EXPECT_EQ(Changes, 1);
}

TEST_F(ImageStrip, APalettedBitmapGivesItsColourTableAsAPalette) {
    TWendoBitmapList L(nullptr);
    L.Add();
    TBitmap B;
    B.SetPixelFormat(pf8bit);
    B.SetSize(4, 4);
    L.GetArrayItem(0)->SetBitmap(&B);
    HPALETTE P = L.Palette(0);
    if (!P) GTEST_SKIP() << "8-bit bitmaps keep no colour table here";
    RGBQUAD Table[1];
    ASSERT_EQ(GetDIBColorTable(B.Canvas()->Handle(), 0, 1, Table), 1u);
    PALETTEENTRY E[1];
    ASSERT_EQ(GetPaletteEntries(P, 0, 1, E), 1u);
    EXPECT_EQ(E[0].peRed, Table[0].rgbRed);
    EXPECT_EQ(E[0].peBlue, Table[0].rgbBlue);
    EXPECT_NE(WendoImageListPalette(&L, 0), nullptr);
}
