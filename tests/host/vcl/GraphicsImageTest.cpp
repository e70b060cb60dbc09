// JPEG and PNG images, icons and the picture with its format registry.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include "host/platform/Platform.h"
#include "host/rtl/Filer.h"
#include "host/vcl/Graphics.h"
#include "host/vcl/Jpeg.h"
#include "host/vcl/PngImage.h"

namespace {

uint32_t Rgb(TCanvas* C, int X, int Y) {
    const COLORREF P = COLORREF(C->Pixels(X, Y));
    return (uint32_t(GetRValue(P)) << 16) | (uint32_t(GetGValue(P)) << 8) | GetBValue(P);
}

int Channel(uint32_t C, int Shift) { return int((C >> Shift) & 0xFF); }

// A bitmap with a red left half and a blue right half.
std::unique_ptr<TBitmap> TwoHalves(int W = 32, int H = 16) {
    Platform::EnsureApplication();
    auto B = std::make_unique<TBitmap>(W, H);
    B->SetPixelFormat(pf24bit);
    B->Canvas()->Brush()->SetColor(clRed);
    B->Canvas()->FillRect(TRect(0, 0, W / 2, H));
    B->Canvas()->Brush()->SetColor(clBlue);
    B->Canvas()->FillRect(TRect(W / 2, 0, W, H));
    return B;
}

}  // namespace

TEST(GraphicsImage, JpegRoundTripKeepsTheImage) {
    auto B = TwoHalves();
    TJPEGImage J;
    J.SetCompressionQuality(95);
    J.Assign(B.get());
    EXPECT_EQ(J.Width(), 32);
    EXPECT_EQ(J.Height(), 16);
    TMemoryStream S;
    J.SaveToStream(S);
    ASSERT_GT(S.Size(), 100);
    EXPECT_EQ(S.Memory()[0], 0xFF);
    EXPECT_EQ(S.Memory()[1], 0xD8);
    S.SetPosition(0);
    TJPEGImage L;
    L.LoadFromStream(S);
    EXPECT_EQ(L.Width(), 32);
    TBitmap Out;
    Out.Assign(&L);
    ASSERT_EQ(Out.Width(), 32);
    const uint32_t Left = Rgb(Out.Canvas(), 4, 8), Right = Rgb(Out.Canvas(), 27, 8);
    EXPECT_GT(Channel(Left, 16), 230);
    EXPECT_LT(Channel(Left, 0), 30);
    EXPECT_GT(Channel(Right, 0), 230);
    EXPECT_LT(Channel(Right, 16), 30);
    // Half scale, greyscale.
    L.SetScale(jsHalf);
    EXPECT_EQ(L.Width(), 16);
    L.SetGrayscale(true);
    TBitmap G;
    G.Assign(&L);
    EXPECT_EQ(G.Width(), 16);
    const uint32_t Grey = Rgb(G.Canvas(), 2, 4);
    EXPECT_EQ(Channel(Grey, 16), Channel(Grey, 0));
    // Not a JPEG.
    TBytesStream Bad(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3});
    EXPECT_THROW(L.LoadFromStream(Bad), EInvalidGraphic);
    EXPECT_EQ(L.Width(), 16);   // unchanged
}

TEST(GraphicsImage, PngRoundTripIsExactWithAlpha) {
    Platform::EnsureApplication();
    std::vector<uint32_t> Px(5 * 3);
    for (size_t I = 0; I < Px.size(); ++I) Px[I] = (uint32_t(I * 17) << 24) | (uint32_t(I * 13) << 16) | (uint32_t(255 - I) << 8) | uint32_t(I * 5);
    const std::vector<uint8_t> File = EncodePng(5, 3, Px, true);
    int W = 0, H = 0;
    std::vector<uint32_t> Back;
    ASSERT_TRUE(DecodePng(File.data(), File.size(), W, H, Back));
    EXPECT_EQ(W, 5);
    EXPECT_EQ(H, 3);
    EXPECT_EQ(Back, Px);
    TBytesStream S(File);
    TPngImage P;
    P.LoadFromStream(S);
    EXPECT_TRUE(P.HasAlpha());
    EXPECT_TRUE(P.Transparent());
    EXPECT_EQ(P.Width(), 5);
    TMemoryStream Out;
    P.SaveToStream(Out);
    Out.SetPosition(0);
    TPngImage Q;
    Q.LoadFromStream(Out);
    for (int Y = 0; Y < 3; ++Y)
        EXPECT_EQ(std::memcmp(Q.Bitmap()->ScanLine(Y), Px.data() + Y * 5, 20), 0) << Y;
    // Opaque images come back without alpha, pixel for pixel.
    auto B = TwoHalves(6, 2);
    TPngImage O;
    O.Assign(B.get());
    EXPECT_FALSE(O.HasAlpha());
    TMemoryStream OS;
    O.SaveToStream(OS);
    OS.SetPosition(0);
    TPngImage O2;
    O2.LoadFromStream(OS);
    EXPECT_EQ(Rgb(O2.Bitmap()->Canvas(), 0, 0), 0xFF0000u);
    EXPECT_EQ(Rgb(O2.Bitmap()->Canvas(), 5, 1), 0x0000FFu);
    const std::vector<uint8_t> Broken(File.begin(), File.begin() + long(File.size() / 2));
    ASSERT_FALSE(DecodePng(Broken.data(), Broken.size(), W, H, Back));
    TBytesStream BS(Broken);
    EXPECT_THROW(O2.LoadFromStream(BS), EInvalidGraphic);
}

TEST(GraphicsImage, PngDrawsWithItsAlpha) {
    Platform::EnsureApplication();
    const std::vector<uint32_t> Px = {0x80FF0000, 0x00000000};
    const std::vector<uint8_t> File = EncodePng(2, 1, Px, true);
    TBytesStream S(File);
    TPngImage P;
    P.LoadFromStream(S);
    TBitmap Back(2, 1);
    Back.Canvas()->Brush()->SetColor(clWhite);
    Back.Canvas()->FillRect(TRect(0, 0, 2, 1));
    Back.Canvas()->Draw(0, 0, &P);
    EXPECT_EQ(Rgb(Back.Canvas(), 0, 0), 0xFF7F7Fu);
    EXPECT_EQ(Rgb(Back.Canvas(), 1, 0), 0xFFFFFFu);
}

TEST(GraphicsImage, IconsReadWriteAndDraw) {
    Platform::EnsureApplication();
    // Make an icon from bitmaps, save it as .ico, read it back, draw it.
    const uint8_t MaskRows[4 * 2] = {0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0};   // the first column transparent
    HBITMAP Mask = CreateBitmap(4, 4, 1, 1, MaskRows);
    std::vector<uint32_t> Px(16, 0x00FF0000);
    for (int Y = 0; Y < 4; ++Y) Px[Y * 4] = 0;   // transparent pixels are black in the image
    HBITMAP Color = CreateBitmap(4, 4, 1, 32, Px.data());
    ICONINFO II;
    II.hbmMask = Mask;
    II.hbmColor = Color;
    TIcon I;
    I.SetHandle(CreateIconIndirect(&II));
    DeleteObject(Mask);
    DeleteObject(Color);
    EXPECT_EQ(I.Width(), 4);
    EXPECT_TRUE(I.Transparent());
    TMemoryStream S;
    I.SaveToStream(S);
    ASSERT_GT(S.Size(), 22);
    EXPECT_EQ(S.Memory()[2], 1);   // an icon resource
    S.SetPosition(0);
    TIcon J;
    J.LoadFromStream(S);
    EXPECT_EQ(J.Width(), 4);
    EXPECT_EQ(J.Height(), 4);
    TBitmap Back(6, 6);
    Back.Canvas()->Brush()->SetColor(clLime);
    Back.Canvas()->FillRect(TRect(0, 0, 6, 6));
    Back.Canvas()->Draw(1, 1, &J);
    EXPECT_EQ(Rgb(Back.Canvas(), 1, 1), 0x00FF00u);
    EXPECT_EQ(Rgb(Back.Canvas(), 2, 1), 0xFF0000u);
    // The saved bytes are what came in.
    TMemoryStream S2;
    J.SaveToStream(S2);
    EXPECT_EQ(S2.Bytes(), S.Bytes());
    TBytesStream Bad(std::vector<uint8_t>{0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0xFF, 0xFF, 0, 0, 22, 0, 0, 0});
    EXPECT_THROW(J.LoadFromStream(Bad), EInvalidGraphic);
    EXPECT_EQ(J.Width(), 4);
}

TEST(GraphicsImage, PictureChoosesByExtensionAndBySignature) {
    Platform::EnsureApplication();
    auto B = TwoHalves(8, 4);
    TPicture P;
    int Changes = 0;
    P.OnChange = [&](TObject*) { ++Changes; };
    P.Assign(B.get());
    EXPECT_GT(Changes, 0);
    ASSERT_NE(dynamic_cast<TBitmap*>(P.Graphic()), nullptr);
    EXPECT_EQ(P.Width(), 8);
    // Streams are recognised by their first bytes.
    TMemoryStream S;
    P.SaveToStream(S);
    S.SetPosition(0);
    TPicture Q;
    Q.LoadFromStream(S);
    EXPECT_NE(dynamic_cast<TBitmap*>(Q.Graphic()), nullptr);
    TJPEGImage J;
    J.Assign(B.get());
    TMemoryStream JS;
    J.SaveToStream(JS);
    JS.SetPosition(0);
    Q.LoadFromStream(JS);
    EXPECT_NE(dynamic_cast<TJPEGImage*>(Q.Graphic()), nullptr);
    TMemoryStream PS;
    TPngImage Png;
    Png.Assign(B.get());
    Png.SaveToStream(PS);
    PS.SetPosition(0);
    Q.LoadFromStream(PS);
    EXPECT_NE(dynamic_cast<TPngImage*>(Q.Graphic()), nullptr);
    TBytesStream Junk(std::vector<uint8_t>{1, 2, 3, 4, 5, 6});
    EXPECT_THROW(Q.LoadFromStream(Junk), EInvalidGraphic);
    // Asking for a bitmap replaces another kind.
    TBitmap* Bm = Q.Bitmap();
    EXPECT_TRUE(Bm->Empty());
    EXPECT_NE(TPicture::GraphicFilter().find(u"*.png"), String::npos);
    EXPECT_EQ(TPicture::GraphicExtension(ClassOf<TIcon>()), u"ico");
}

TEST(GraphicsImage, PictureDataNamesItsGraphicClass) {
    auto B = TwoHalves(4, 2);
    TPicture P;
    P.Assign(B.get());
    TMemoryStream S;
    P.WriteData(S);
    EXPECT_EQ(S.Memory()[0], 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(S.Memory()) + 1, 7), "TBitmap");
    S.SetPosition(0);
    TPicture Q;
    Q.ReadData(S);
    ASSERT_NE(dynamic_cast<TBitmap*>(Q.Graphic()), nullptr);
    EXPECT_EQ(Rgb(static_cast<TBitmap*>(Q.Graphic())->Canvas(), 0, 0), 0xFF0000u);
    TPicture Empty;
    TMemoryStream E;
    Empty.WriteData(E);
    EXPECT_EQ(E.Size(), 1);
}

TEST(GraphicsImage, PictureFilesByExtension) {
    auto B = TwoHalves(4, 2);
    const String Dir = Utf8ToString(testing::TempDir());
    TPicture P;
    P.Assign(B.get());
    P.SaveToFile(Dir + u"picture_test.bmp");
    TPicture Q;
    Q.LoadFromFile(Dir + u"picture_test.bmp");
    EXPECT_EQ(Q.Width(), 4);
    EXPECT_THROW(Q.LoadFromFile(Dir + u"picture_test.xyz"), EInvalidGraphic);
}

namespace {
// The defined properties of a picture or graphic, as a record of a component stream.
TStreamRecord StoredProperties(TPersistent* P) {
    TMemoryStream M;
    TComponentStreamWriter W(M);
    W.BeginRecord(u"TImage");
    TWriter(M).WriteProperties(P);
    W.EndRecord();
    M.SetPosition(0);
    return TComponentStreamReader(M).ReadRecord();
}
}  // namespace

TEST(GraphicsImage, PicturesAndGraphicsAreStoredAsTheirDataProperty) {
    auto B = TwoHalves(6, 4);
    TPngImage Png;
    Png.Assign(B.get());
    TPicture P;
    P.SetGraphic(&Png);
    const TStreamRecord R = StoredProperties(&P);
    ASSERT_EQ(R.Properties.size(), 1u);
    const TStreamValue& Data = R.Properties[0].Value;
    EXPECT_EQ(R.Properties[0].Path, u"Data");
    ASSERT_EQ(Data.Type, TStreamValueType::vaBinary);
    // the graphic's class name, then its own bytes (a PNG file)
    EXPECT_EQ(std::string(Data.Bytes.begin(), Data.Bytes.begin() + 13), "\x09TPngImage\x89PN");
    TPicture Back;
    TReader(R).ReadProperties(&Back);
    ASSERT_NE(dynamic_cast<TPngImage*>(Back.Graphic()), nullptr);
    TBitmap Drawn(6, 4);
    Drawn.SetPixelFormat(pf24bit);
    Drawn.Canvas()->Draw(0, 0, Back.Graphic());
    EXPECT_EQ(Rgb(Drawn.Canvas(), 5, 3), 0x0000FFu);

    // A graphic as a property of its own stores its bytes alone.
    const TStreamRecord G = StoredProperties(&Png);
    ASSERT_EQ(G.Properties.size(), 1u);
    EXPECT_EQ(G.Properties[0].Value.Bytes.at(1), 'P');
    TPngImage PngBack;
    TReader(G).ReadProperties(&PngBack);
    EXPECT_EQ(PngBack.Width(), 6);

    // Nothing is stored for an empty picture or graphic.
    TPicture None;
    TPngImage Blank;
    EXPECT_TRUE(StoredProperties(&None).Properties.empty());
    EXPECT_TRUE(StoredProperties(&Blank).Properties.empty());

    // Damaged data is refused with the picture left as it was.
    struct TCase {
        const char* Name;
        std::function<void(std::vector<uint8_t>&)> Damage;
        const char* Message;
    };
    const TCase Cases[] = {
        {"unknown class", [](std::vector<uint8_t>& D) { D[1] = 'X'; }, "Unknown picture class XPngImage"},
        {"cut in the class name", [](std::vector<uint8_t>& D) { D.resize(5); }, "Stream read error"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TStreamRecord Damaged = R;
        C.Damage(Damaged.Properties[0].Value.Bytes);
        try {
            TReader(Damaged).ReadProperties(&Back);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& E) {
            EXPECT_EQ(StringToUtf8(E.Message()), C.Message);
        }
        EXPECT_NE(dynamic_cast<TPngImage*>(Back.Graphic()), nullptr);
    }
    TStreamRecord CutImage = R;
    CutImage.Properties[0].Value.Bytes.resize(40);
    EXPECT_THROW(TReader(CutImage).ReadProperties(&Back), Exception);
    EXPECT_EQ(Back.Width(), 6);
}
