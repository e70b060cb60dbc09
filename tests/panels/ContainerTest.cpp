// Waves and blobs, change links, the background protocol, item containers and list files.
#include <gtest/gtest.h>
#include "host/rtl/Filer.h"
#include "host/rtl/SysUtils.h"
#include "panels/WendoBackground.h"
#include "panels/WendoCaptions.h"
#include "panels/WendoCompress.h"
#include "panels/WendoContainer.h"
#include "panels/WendoImageList.h"
#include "panels/WendoPanelFill.h"
#include "panels/WendoStartup.h"
#include "tests/support/HostTest.h"
#include "tests/support/TempFolder.h"

namespace {
std::vector<uint8_t> WaveFile(Word Channels, Word Bits, int Samples, bool FmtFirst = true) {
    std::vector<uint8_t> D;
    auto Put = [&](const char* S) { for (int I = 0; I < 4; ++I) D.push_back(uint8_t(S[I])); };
    auto U32 = [&](uint32_t V) { for (int I = 0; I < 4; ++I) D.push_back(uint8_t(V >> (8 * I))); };
    auto U16 = [&](Word V) { D.push_back(uint8_t(V)); D.push_back(uint8_t(V >> 8)); };
    const uint32_t Data = uint32_t(Samples * Channels * Bits / 8);
    Put("RIFF");
    U32(36 + Data + (FmtFirst ? 0 : 12));
    Put("WAVE");
    if (!FmtFirst) { Put("LIST"); U32(4); Put("INFO"); }
    Put("fmt ");
    U32(16);
    U16(1);
    U16(Channels);
    U32(22050);
    U32(22050u * Channels * Bits / 8);
    U16(Word(Channels * Bits / 8));
    U16(Bits);
    Put("data");
    U32(Data);
    for (uint32_t I = 0; I < Data; ++I) D.push_back(uint8_t(I * 7));
    return D;
}

String Path(const TestSupport::TTempFolder& T, const std::string& N) { return Utf8ToString((T / N).string()); }

class ContainerTest : public TestSupport::HostTest {};

// An object's defined properties written as one component-stream record and parsed back.
TStreamRecord Stored(TPersistent* Instance) {
    TMemoryStream M;
    TComponentStreamWriter W(M);
    W.BeginRecord(Instance->ClassName());
    TWriter(M).WriteProperties(Instance);
    W.EndRecord();
    M.SetPosition(0);
    return TComponentStreamReader(M).ReadRecord();
}

// A control that keeps a background bitmap.
class TBackPanel : public TWinControl, public IWendoBackground {
public:
    explicit TBackPanel(TComponent* AOwner) : TWinControl(AOwner) {}
    TBitmap* BackBitmap() override { return &Bitmap; }
    bool BackBitmapCheck() override { return true; }
    bool BackDrawArea(TCanvas*, TRect&, TPoint&, Word) override { return true; }
    bool isTransparentSet() override { return Transparent; }
    TPoint BackMapPoint(const TPoint& A) override { return TPoint(A.X + 100, A.Y + 200); }
    HPALETTE BackBitmapPalette() override { return nullptr; }
    void BackUpdate() override { ++Updates; }
    TControl* BackControl(int I) override { return Controls(I); }
    int BackControlCount() override { return ControlCount(); }
    TBitmap Bitmap;
    bool Transparent = false;
    int Updates = 0;
};

class TBackProvider : public TComponent, public IWendoBackground {
public:
    explicit TBackProvider(TComponent* AOwner) : TComponent(AOwner) {}
    TBitmap* BackBitmap() override { return &Bitmap; }
    bool BackBitmapCheck() override { return true; }
    bool BackDrawArea(TCanvas*, TRect&, TPoint&, Word) override { return true; }
    bool isTransparentSet() override { return false; }
    TPoint BackMapPoint(const TPoint& A) override { return A; }
    HPALETTE BackBitmapPalette() override { return nullptr; }
    void BackUpdate() override {}
    TControl* BackControl(int) override { return nullptr; }
    int BackControlCount() override { return 0; }
    TBitmap Bitmap;
};
}  // namespace

TEST(WendoWave, HeaderChecksAndBlobs) {
    TWendoWave W(nullptr);
    const auto Stereo = WaveFile(2, 16, 10);
    TBytesStream S(Stereo);
    W.LoadFromStream(S);
    ASSERT_FALSE(W.Empty());
    EXPECT_EQ(W.Bits(), 16);   // bits per sample
    EXPECT_EQ(W.ChannelMode(), cmStereo);
    EXPECT_EQ(W.Format(), wfPCM);
    EXPECT_EQ(W.SampleRate(), 22050);
    EXPECT_FALSE(W.Play());   // no wave-output device: failure, not success
    EXPECT_FALSE(W.PlaySoundExt(sdLoop));
    // a fmt chunk after another chunk: ignored, the wave keeps its data
    TBytesStream Other(WaveFile(1, 8, 5, false));
    W.LoadFromStream(Other);
    EXPECT_EQ(W.Size(), int64_t(Stereo.size()));
    TBytesStream Short(std::vector<uint8_t>{'R', 'I', 'F', 'F'});
    EXPECT_THROW(W.LoadFromStream(Short), EWendoErrorCheckingWave);
    TBytesStream None;
    W.LoadFromStream(None);
    EXPECT_TRUE(W.Empty());
    TMemoryStream Out;
    W.SaveToStreamEx(Out);
    EXPECT_EQ(Out.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
    W.SaveToStream(Out);
    EXPECT_EQ(Out.Size(), 4);
    EXPECT_TRUE(W.Empty());
    // the size-prefixed and compressed blobs round trip; a size beyond the stream is refused
    TBytesStream S2(Stereo);
    W.LoadFromStream(S2);
    for (bool Compressed : {false, true}) {
        TMemoryStream Blob;
        WendoWriteWave(Blob, &W, Compressed);
        Blob.SetPosition(0);
        TWendoWave Back(nullptr);
        WendoReadWave(Blob, &Back, Compressed);
        EXPECT_EQ(Back.MemoryWave()->Bytes(), W.MemoryWave()->Bytes());
    }
    TBytesStream Huge(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 'R'});
    EXPECT_THROW(W.LoadFromStreamEx(Huge), EReadError);
    EXPECT_FALSE(W.Empty());
}

TEST_F(ContainerTest, StringListAndBitmapBlobs) {
    TStringList L;
    TMemoryStream Empty;
    WendoWriteStringList(Empty, &L, false);
    EXPECT_EQ(Empty.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
    L.SetText(u"one\ntwo\nthree");
    for (bool Compressed : {false, true}) {
        TMemoryStream Blob;
        WendoWriteStringList(Blob, &L, Compressed);
        WendoWriteByte(Blob, 0x5A);
        Blob.SetPosition(0);
        TStringList Back;
        WendoReadStringList(Blob, &Back, Compressed);
        EXPECT_EQ(Back.Text(), L.Text());
        EXPECT_EQ(WendoReadByte(Blob), 0x5A);
    }
    TBitmap B;
    B.SetPixelFormat(pf24bit);
    B.SetSize(5, 3);
    B.Canvas()->Brush()->SetColor(clTeal);
    B.Canvas()->FillRect(TRect(0, 0, 5, 3));
    for (int Colors : {-1, 0, 256}) {
        for (bool Compressed : {false, true}) {
            TMemoryStream Blob;
            WendoWriteBitmap(Blob, &B, Compressed, Colors);
            Blob.SetPosition(0);
            TBitmap Back;
            WendoReadBitmap(Blob, &Back, Compressed);
            EXPECT_EQ(Back.Width(), 5);
            EXPECT_EQ(Back.Height(), 3);
            EXPECT_EQ(Back.Canvas()->Pixels(4, 2), clTeal) << Colors;
        }
    }
    TBitmap None;
    EXPECT_THROW(WendoBitmapToDIBFile(&None, 0), Exception);
}

TEST(WendoController, ChangeLinks) {
    auto* C = new TWendoBaseController(nullptr);
    TWendoChangeLink A, B;
    std::vector<char> Order;
    A.OnChange = [&](TObject* S) { EXPECT_EQ(S, C); Order.push_back('a'); };
    B.OnChange = [&](TObject*) { Order.push_back('b'); };
    C->RegisterChanges(&A);
    C->RegisterChanges(&B);
    C->RegisterChanges(nullptr);
    EXPECT_EQ(C->ClientCount(), 2);
    C->Change();
    EXPECT_EQ(Order, (std::vector<char>{'a', 'b'}));
    C->BeginUpdate();
    C->Change();
    C->EndUpdate(false);
    EXPECT_EQ(Order.size(), 2u);
    {
        TWendoChangeLink Gone;
        C->RegisterChanges(&Gone);
    }
    EXPECT_EQ(C->ClientCount(), 2);
    delete C;
    EXPECT_EQ(A.Sender(), nullptr);
    EXPECT_EQ(B.Sender(), nullptr);
}

TEST_F(ContainerTest, BackgroundProtocol) {
    TForm* Form = new TForm(nullptr);
    auto* Panel = new TBackPanel(Form);
    Panel->SetParent(Form);
    auto* Child = new TBackPanel(Form);
    Child->SetParent(Panel);
    Child->SetBounds(5, 6, 10, 10);
    EXPECT_FALSE(WendoBackBitmapCheck(Child));   // not transparent
    Child->Transparent = true;
    EXPECT_TRUE(WendoBackBitmapCheck(Child));
    EXPECT_EQ(WendoBackBitmap(Child), &Panel->Bitmap);
    EXPECT_EQ(WendoBackMapPoint(Child, TPoint(1, 1)), TPoint(106, 207));
    // on a form only the provider decides
    EXPECT_FALSE(WendoBackBitmapCheck(Panel));
    auto* Provider = new TBackProvider(Form);
    EXPECT_TRUE(WendoBackBitmapCheck(Panel));
    EXPECT_EQ(WendoBackBitmap(Panel), &Provider->Bitmap);
    WendoBackNotifyChildren(Panel);
    EXPECT_EQ(Child->Updates, 1);
    EXPECT_EQ(Panel->Updates, 0);
    delete Form;
}

TEST_F(ContainerTest, ListFilesWrittenAndReadBack) {
    TestSupport::TTempFolder T;
    TWendoStringList L(nullptr);
    int Notes = 0;
    L.OnChange = [&](TObject*) { ++Notes; };
    L.SaveToFile(Path(T, "empty.txt"));
    EXPECT_EQ(ReadFileBytes(Path(T, "empty.txt")).size(), 13u);
    Notes = 0;
    L.LoadFromFile(Path(T, "empty.txt"));
    EXPECT_EQ(Notes, 1);
    auto* A = static_cast<TWendoStringListItem*>(L.GetItem(L.Add()));
    A->SetDescription(String(255, u'd'));
    A->SetIdent(0xFFFF);
    A->Items()->SetText(u"x\ny");
    auto* B = static_cast<TWendoStringListItem*>(L.GetItem(L.Add()));
    B->SetCompressed(true);
    B->Items()->SetText(u"compressed\nlines");
    L.Add();   // an empty item: one flag byte
    L.SaveToFile(Path(T, "list.txt"));
    std::vector<int32_t> Offsets;
    int Count = 0;
    EXPECT_EQ(WendoReadListFileHeader(Path(T, "list.txt"), Count, &Offsets), 3);
    ASSERT_EQ(Count, 3);
    EXPECT_EQ(Offsets[0], 13 + 4 * 3);
    TWendoStringList Back(nullptr);
    Notes = 0;
    Back.OnChange = [&](TObject*) { ++Notes; };
    Back.LoadFromFile(Path(T, "list.txt"));
    EXPECT_EQ(Notes, 1);
    ASSERT_EQ(Back.Count(), 3);
    EXPECT_EQ(Back.GetArrayItem(0)->Description(), String(255, u'd'));
    EXPECT_EQ(Back.GetArrayItem(0)->Ident(), 0xFFFF);
    EXPECT_EQ(Back.GetArrayItem(1)->Items()->Text(), B->Items()->Text());
    EXPECT_TRUE(Back.GetArrayItem(1)->Compressed());
    EXPECT_TRUE(Back.GetArrayItem(2)->Empty());
    // one item straight from the offset table
    TWendoStringListItem One(nullptr);
    EXPECT_TRUE(WendoLoadListFileItem(Path(T, "list.txt"), 3, &Offsets, &One, 1));
    EXPECT_EQ(One.Items()->Text(), B->Items()->Text());
    EXPECT_THROW(WendoLoadListFileItem(Path(T, "list.txt"), 2, nullptr, &One, 0), Exception);
    // stream form: no signature, no offsets
    TMemoryStream S;
    L.SaveToStream(S);
    S.SetPosition(0);
    TWendoStringList FromStream(nullptr);
    FromStream.LoadFromStream(S);
    EXPECT_EQ(FromStream.Count(), 3);
    EXPECT_EQ(FromStream.GetItemByName(String(255, u'd')), FromStream.GetItem(0));
    // another list's file is refused and nothing is lost
    TWendoWaveList Waves(nullptr);
    Waves.Add();
    try {
        Waves.LoadFromFile(Path(T, "list.txt"));
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"Cannot open file " + Path(T, "list.txt") + u": TWendoWaveList");
    }
    EXPECT_EQ(Waves.Count(), 1);
    EXPECT_EQ(WendoListFileExt(1, true), u".bmp");
    EXPECT_EQ(WendoListFileExt(4, false), u"*");
    EXPECT_EQ(WendoListFileExt(6, true), u"");
}

TEST_F(ContainerTest, DamagedListFilesAreRefused) {
    TestSupport::TTempFolder T;
    TWendoStringList L(nullptr);
    for (int I = 0; I < 3; ++I) {
        auto* Item = static_cast<TWendoStringListItem*>(L.GetItem(L.Add()));
        Item->SetDescription(u"item" + IntToStr(I));
        Item->Items()->SetText(u"payload " + IntToStr(I));
    }
    L.SaveToFile(Path(T, "good.txt"));
    const auto Good = ReadFileBytes(Path(T, "good.txt"));
    struct Case { const char* What; std::vector<uint8_t> Bytes; };
    std::vector<Case> Cases;
    auto Bad = Good; Bad[9] = 0xFF; Bad[10] = 0xFF; Bad[11] = 0xFF; Bad[12] = 0x7F;
    Cases.push_back({"huge count", Bad});
    Cases.push_back({"truncated", std::vector<uint8_t>(Good.begin(), Good.end() - 5)});
    Bad = Good; Bad[25] = 0x0A; Bad[26] = 0xFF;   // a description length beyond the file
    Cases.push_back({"long description", Bad});
    // the payload size of the last item: its record starts at the third offset; flag, length, "item2"
    const size_t Last = size_t(Good[21] | (Good[22] << 8) | (Good[23] << 16) | (Good[24] << 24));
    Bad = Good; Bad[Last + 7] = 0xFF; Bad[Last + 8] = 0xFF;
    Cases.push_back({"payload size", Bad});
    Bad = Good; Bad[Last + 1] = 0xFF;
    Cases.push_back({"description beyond the file", Bad});
    for (const Case& C : Cases) {
        T.WriteFile("bad.txt", std::string(C.Bytes.begin(), C.Bytes.end()));
        TWendoStringList Target(nullptr);
        Target.Add();
        EXPECT_ANY_THROW(Target.LoadFromFile(Path(T, "bad.txt"))) << C.What;
        EXPECT_EQ(Target.Count(), 1) << C.What;
    }
}

TEST_F(ContainerTest, ContainerOperationsAndSources) {
    TWendoWaveList L(nullptr);
    int Notes = 0;
    L.OnChange = [&](TObject*) { ++Notes; };
    L.Add();
    L.Add();
    auto* First = L.GetItem(0);
    First->SetDescription(u"same");
    L.GetItem(1)->SetDescription(u"same");
    EXPECT_EQ(L.GetItemByName(u"same"), First);
    EXPECT_EQ(L.GetItemByName(u"SAME"), nullptr);
    Notes = 0;
    L.Move(1, 1);
    EXPECT_EQ(Notes, 0);
    L.Move(0, 1);
    EXPECT_EQ(L.IndexOf(First), 1);
    EXPECT_EQ(First->ListIndex(), 1);
    TWendoWaveListItem Foreign(nullptr);
    EXPECT_EQ(L.IndexOf(&Foreign), -1);
    EXPECT_THROW(L.GetItem(5), EListError);
    TWendoWaveList Copy(nullptr);
    L.SetDefaultCompressed(true);
    Copy.Assign(&L);
    EXPECT_EQ(Copy.Count(), 2);
    EXPECT_TRUE(Copy.DefaultCompressed());
    TWendoStringList Strings(nullptr);
    EXPECT_ANY_THROW(Strings.Assign(&L));
    L.Delete(0);
    EXPECT_EQ(L.Count(), 1);

    // bitmap items fetch their picture from the container's source
    TestSupport::TTempFolder T;
    TWendoBitmapList Bitmaps(nullptr);
    auto* Item = static_cast<TWendoBitmapListItem*>(Bitmaps.GetItem(Bitmaps.Add()));
    TBitmap Pic;
    Pic.SetPixelFormat(pf24bit);
    Pic.SetSize(3, 2);
    Item->SetBitmap(&Pic);
    Bitmaps.Add(new TWendoBitmapListItem(&Bitmaps));
    static_cast<TWendoBitmapListItem*>(Bitmaps.GetItem(1))->SetBitmap(&Pic);
    Bitmaps.GetItem(1)->SetCompressed(true);
    Bitmaps.SaveToFile(Path(T, "pics.bmp"));
    TBitmap Out;
    EXPECT_TRUE(WendoLoadBitmapFromListFile(Path(T, "pics.bmp"), 1, &Out));
    EXPECT_EQ(Out.Width(), 3);
    TWendoBitmapList FromFile(nullptr);
    FromFile.Add();
    FromFile.GetItem(0)->SetIdent(1);
    FromFile.SetFilePrefix(ppFixed);
    FromFile.SetFileName(Path(T, "pics.bmp"));
    FromFile.SetSource(sdFile);
    EXPECT_EQ(static_cast<TWendoBitmapListItem*>(FromFile.GetItem(0))->Bitmap()->Width(), 3);
    TWendoBitmapList Module(nullptr);
    Module.Add();
    Module.SetFileName(u"libsomething.so");
    Module.SetSource(sdLibResource);
    EXPECT_THROW(static_cast<TWendoBitmapListItem*>(Module.GetItem(0))->Bitmap(), EResNotFound);
    // an item change reaches the container's event with the item as sender
    TObject* Seen = nullptr;
    FromFile.OnChange = [&](TObject* S) { Seen = S; };
    FromFile.GetItem(0)->SetDescription(u"renamed");
    EXPECT_EQ(Seen, FromFile.GetItem(0));
}

TEST_F(ContainerTest, FormPropertiesOfItemsWavesAndGradients) {
    // "Internal" carries the item record: a bitmap item comes back whole.
    TWendoBitmapListItem Item(nullptr);
    TBitmap Pic;
    Pic.SetSize(3, 2);
    Pic.Canvas()->SetPixels(1, 1, clRed);
    Item.SetBitmap(&Pic);
    Item.SetDescription(u"glyph");
    Item.SetIdent(9);
    const TStreamRecord R = Stored(&Item);
    ASSERT_EQ(R.Properties.size(), 1u);
    EXPECT_EQ(R.Properties[0].Path, u"Internal");
    TWendoBitmapListItem Back(nullptr);
    TReader(R).ReadProperties(&Back);
    EXPECT_EQ(Back.Description(), u"glyph");
    EXPECT_EQ(Back.Ident(), 9);
    EXPECT_EQ(Back.Bitmap()->Canvas()->Pixels(1, 1), clRed);

    // An image strip also reads the older "Bitmap": the strip data from the image count on.
    TWendoImageListItem Strip(nullptr);
    TBitmap Img;
    Img.SetPixelFormat(pf24bit);
    Img.SetSize(16, 16);
    Img.Canvas()->Brush()->SetColor(clBlue);
    Img.Canvas()->FillRect(TRect(0, 0, 16, 16));
    Strip.Add(&Img, nullptr);
    Strip.Add(&Img, nullptr);
    TMemoryStream Whole;
    Strip.WriteItemData(Whole);
    const std::vector<uint8_t> FromCount(Whole.Bytes().begin() + 14, Whole.Bytes().end());   // flags, sizes, mask flag
    TMemoryStream Old;
    TComponentStreamWriter W(Old);
    W.BeginRecord(u"TWendoImageListItem");
    W.WriteBinary(u"Bitmap", FromCount);
    W.EndRecord();
    Old.SetPosition(0);
    TWendoImageListItem Older(nullptr);
    TReader(TComponentStreamReader(Old).ReadRecord()).ReadProperties(&Older);
    ASSERT_EQ(Older.Count(), 2);
    TBitmap Got;
    Older.GetBitmap(1, &Got);
    EXPECT_EQ(Got.Canvas()->Pixels(5, 5), clBlue);
    EXPECT_EQ(Stored(&Strip).Find(u"Bitmap"), nullptr);   // never written

    // "Data" holds the wave with its size, only while there is one.
    TWendoWave Wave(nullptr);
    EXPECT_TRUE(Stored(&Wave).Properties.empty());
    TBytesStream S(WaveFile(1, 8, 12));
    Wave.LoadFromStream(S);
    TWendoWave WaveBack(nullptr);
    TReader(Stored(&Wave)).ReadProperties(&WaveBack);
    ASSERT_FALSE(WaveBack.Empty());
    EXPECT_EQ(WaveBack.MemoryWave()->Bytes(), Wave.MemoryWave()->Bytes());

    // "ColorList" holds the gradient's stops; a damaged list leaves them as they were.
    TWendoGradient G(nullptr);
    EXPECT_EQ(Stored(&G).Find(u"ColorList"), nullptr);
    G.SetColors({clRed, clNone, TColor(0x123456)});
    const TStreamRecord GR = Stored(&G);
    TWendoGradient GBack(nullptr);
    int Changes = 0;
    GBack.OnChange = [&](TObject*) { ++Changes; };
    TReader(GR).ReadProperties(&GBack);
    EXPECT_EQ(GBack.Colors(), G.Colors());
    EXPECT_EQ(Changes, 1);
    TStreamRecord Damaged = GR;
    Damaged.Properties[0].Value.Items[1].Type = TStreamValueType::vaString;
    EXPECT_THROW(TReader(Damaged).ReadProperties(&GBack), EReadError);
    EXPECT_EQ(GBack.Colors(), G.Colors());
}

TEST_F(ContainerTest, ControlsStoreTheirLinkToAGlobalListByName) {
    const bool Had = WendoGlobalContainer != nullptr;
    WendoContainerStartup();
    TWendoPanelFill P(nullptr);
    P.SetImageList(WendoGlobalContainer->ImageList());
    const TStreamRecord R = Stored(&P);
    const TStreamProperty* Internal = R.Find(u"Internal");
    ASSERT_NE(Internal, nullptr);
    EXPECT_EQ(Internal->Value.Text, u"WENIML30");
    TWendoPanelFill Back(nullptr);
    TReader(R).ReadProperties(&Back);
    EXPECT_EQ(Back.ImageList(), WendoGlobalContainer->ImageList());

    // A list of its own is stored by reference, not by name; the legacy "CtlXP" is only read.
    TWendoImageList Own(nullptr);
    P.SetImageList(&Own);
    EXPECT_EQ(Stored(&P).Find(u"Internal"), nullptr);
    EXPECT_EQ(Stored(&P).Find(u"CtlXP"), nullptr);
    P.SetImageList(nullptr);
    TStreamRecord Legacy;
    Legacy.Properties.push_back({u"CtlXP", {}});
    Legacy.Properties[0].Value.Type = TStreamValueType::vaTrue;
    Back.SetThemeMode(ttmNone);
    TReader(Legacy).ReadProperties(&Back);
    EXPECT_EQ(Back.ThemeMode(), ttmPlatform);
    Back.SetImageList(nullptr);
    if (!Had) WendoContainerShutdown();
}
