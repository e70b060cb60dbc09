// The PNG image object: damaged and hostile files refused with the library's exceptions, the
// chunk list's rules, the edge cases of loading and saving, and drawing in the three modes.
#include <gtest/gtest.h>
#include <zlib.h>
#include <functional>
#include "PngRef.h"
#include "host/rtl/Filer.h"
#include "panels/WendoPNGImage.h"

namespace {
void Put32(std::vector<uint8_t>& V, uint32_t X) {
    for (int S = 24; S >= 0; S -= 8) V.push_back(uint8_t(X >> S));
}

void Chunk(std::vector<uint8_t>& F, const char* Type, const std::vector<uint8_t>& Data, bool GoodCrc = true) {
    Put32(F, uint32_t(Data.size()));
    F.insert(F.end(), Type, Type + 4);
    F.insert(F.end(), Data.begin(), Data.end());
    uLong C = crc32(0, reinterpret_cast<const Bytef*>(Type), 4);
    if (!Data.empty()) C = crc32(C, Data.data(), uInt(Data.size()));
    Put32(F, GoodCrc ? uint32_t(C) : uint32_t(C) ^ 1);
}

std::vector<uint8_t> Ihdr(uint32_t W, uint32_t H, uint8_t Depth, uint8_t Type, uint8_t Interlace = 0) {
    std::vector<uint8_t> D;
    Put32(D, W);
    Put32(D, H);
    D.insert(D.end(), {Depth, Type, 0, 0, Interlace});
    return D;
}

std::vector<uint8_t> Zip(const std::vector<uint8_t>& Raw) {
    uLongf N = compressBound(uLong(Raw.size()));
    std::vector<uint8_t> Out(N);
    compress(Out.data(), &N, Raw.data(), uLong(Raw.size()));
    Out.resize(N);
    return Out;
}

// A 2 x 2 RGB file; Mutate edits the chunk sequence before it is written.
std::vector<uint8_t> File(const std::function<void(std::vector<uint8_t>&)>& Body) {
    std::vector<uint8_t> F = {137, 80, 78, 71, 13, 10, 26, 10};
    Body(F);
    return F;
}

std::vector<uint8_t> RgbRows() { return {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12}; }

void Load(TWendoPNGObject& P, const std::vector<uint8_t>& F) {
    TBytesStream S(F);
    P.LoadFromStream(S);
}

template <class E>
void ExpectRefused(const std::vector<uint8_t>& F) {
    TWendoPNGObject P;
    EXPECT_THROW(Load(P, F), E);
}
}  // namespace

TEST(PngImage, DamagedAndHostileFilesAreRefused) {
    auto Good = [](std::vector<uint8_t>& F) {
        Chunk(F, "IHDR", Ihdr(2, 2, 8, 2));
        Chunk(F, "IDAT", Zip(RgbRows()));
        Chunk(F, "IEND", {});
    };
    {
        TWendoPNGObject P;
        Load(P, File(Good));
        EXPECT_EQ(P.GetPixels(1, 1), TColor(10 | 11 << 8 | 12 << 16));
    }
    std::vector<uint8_t> BadSig = File(Good);
    BadSig[1] = 'Q';
    ExpectRefused<EWendoPNGInvalidFileHeader>(BadSig);
    ExpectRefused<EWendoPNGChecksum>(File([](auto& F) {
        Chunk(F, "IHDR", Ihdr(2, 2, 8, 2));
        Chunk(F, "IDAT", Zip(RgbRows()), false);
        Chunk(F, "IEND", {});
    }));
    ExpectRefused<EWendoPNGChecksum>(File([](auto& F) {
        Chunk(F, "IHDR", Ihdr(2, 2, 8, 2), false);
    }));
    std::vector<uint8_t> Cut = File(Good);
    Cut.resize(Cut.size() - 20);
    ExpectRefused<EWendoPNGUnexpectedEnd>(Cut);
    ExpectRefused<EWendoPNGIHDRNotFirst>(File([](auto& F) { Chunk(F, "IEND", {}); }));
    ExpectRefused<EWendoPNGSizeExceeds>(File([](auto& F) { Chunk(F, "IHDR", Ihdr(65536, 1, 8, 2)); }));
    ExpectRefused<EWendoPNGUnknownInterlace>(File([](auto& F) { Chunk(F, "IHDR", Ihdr(2, 2, 8, 2, 2)); }));
    ExpectRefused<EWendoPNGInvalidIHDR>(File([](auto& F) { Chunk(F, "IHDR", Ihdr(2, 2, 4, 2)); }));
    ExpectRefused<EWendoPNGInvalidIHDR>(File([](auto& F) { Chunk(F, "IHDR", Ihdr(2, 2, 8, 5)); }));
    // A stated size of 65535 x 65535 in a file of a few bytes is refused before any store exists.
    ExpectRefused<Exception>(File([](auto& F) {
        Chunk(F, "IHDR", Ihdr(65535, 65535, 8, 6));
        Chunk(F, "IEND", {});
    }));
    ExpectRefused<EWendoPNGUnexpectedEnd>(File([](auto& F) {
        Chunk(F, "IHDR", Ihdr(4000, 4000, 8, 2));
        Chunk(F, "IDAT", Zip(RgbRows()));
    }));
    ExpectRefused<EWendoPNGInvalidPalette>(File([](auto& F) {
        Chunk(F, "IHDR", Ihdr(2, 2, 8, 3));
        Chunk(F, "PLTE", std::vector<uint8_t>(257 * 3));
    }));
    ExpectRefused<EWendoPNGInvalidPalette>(File([](auto& F) {
        Chunk(F, "IHDR", Ihdr(2, 2, 8, 3));
        Chunk(F, "PLTE", std::vector<uint8_t>(10));
    }));
    ExpectRefused<EWendoPNGNoImageData>(File([](auto& F) {
        Chunk(F, "IHDR", Ihdr(2, 2, 8, 2));
        Chunk(F, "IEND", {});
    }));
    ExpectRefused<EWendoPNGMissingMultipleIDAT>(File([](auto& F) {
        Chunk(F, "IHDR", Ihdr(2, 2, 8, 2));
        std::vector<uint8_t> Z = Zip(RgbRows());
        Chunk(F, "IDAT", std::vector<uint8_t>(Z.begin(), Z.begin() + 5));
        Chunk(F, "IEND", {});
    }));
    try {
        TWendoPNGObject P;
        Load(P, File([](auto& F) {
            Chunk(F, "IHDR", Ihdr(2, 2, 8, 2));
            Chunk(F, "IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF});
            Chunk(F, "IEND", {});
        }));
        ADD_FAILURE() << "bad deflate data loaded";
    } catch (const EWendoPNGZLIBError& E) {
        EXPECT_NE(std::string(E.what()).find("Description: data error (-3)"), std::string::npos) << E.what();
    }
}

TEST(PngImage, SplitImageDataUnknownChunksAndTexts) {
    const std::vector<uint8_t> Z = Zip(RgbRows());
    const std::vector<uint8_t> F = File([&](auto& F) {
        Chunk(F, "IHDR", Ihdr(2, 2, 8, 2));
        Chunk(F, "cHRM", std::vector<uint8_t>(32));
        Chunk(F, "vpAg", {1, 2, 3});
        Chunk(F, "IDAT", std::vector<uint8_t>(Z.begin(), Z.begin() + 4));
        Chunk(F, "IDAT", std::vector<uint8_t>(Z.begin() + 4, Z.end()));
        std::vector<uint8_t> T = {'T', 'i', 't', 'l', 'e', 0, 'x', 'y'};
        Chunk(F, "tEXt", T);
        std::vector<uint8_t> Time = {0x07, 0xDE, 5, 6, 7, 8, 9};
        Chunk(F, "tIME", Time);
        Chunk(F, "IEND", {});
    });
    TWendoPNGObject P;
    Load(P, F);
    EXPECT_EQ(P.GetPixels(0, 0), TColor(1 | 2 << 8 | 3 << 16));
    std::vector<std::string> Names;
    for (int I = 0; I < P.Chunks().Count(); ++I) Names.push_back(P.Chunks().Item(I)->Name());
    EXPECT_EQ(Names, (std::vector<std::string>{"IHDR", "vpAg", "IDAT", "tEXt", "tIME", "IEND"}));
    EXPECT_EQ(P.Chunks().FindChunk<TWendoPNGChunkTEXT>()->Text, "xy");
    EXPECT_EQ(P.Chunks().FindChunk<TWendoPNGChunktIME>()->Year, 2014);
    P.AddtEXt("Note", "n");
    P.AddzTXt("Empty", "");
    EXPECT_EQ(P.Chunks().Item(P.Chunks().Count() - 1)->Name(), "IEND");
    EXPECT_THROW(P.Chunks().Add<TWendoPNGChunkPLTE>(), EWendoPNGError);
    P.Chunks().Add<TWendoPNGChunkgAMA>()->SetGamma(45455);
    EXPECT_THROW(P.Chunks().Add<TWendoPNGChunkgAMA>(), EWendoPNGError);
    TMemoryStream Out;
    P.SaveToStream(Out);
    TWendoPNGObject Q;
    Load(Q, Out.Bytes());
    EXPECT_EQ(Q.GetPixels(1, 1), P.GetPixels(1, 1));
    EXPECT_EQ(Q.Chunks().Item(1)->Name(), "gAMA");
    auto* Unknown = Q.Chunks().Item(2);
    EXPECT_EQ(Unknown->Name(), "vpAg");
    EXPECT_EQ(std::vector<uint8_t>(Unknown->Data(), Unknown->Data() + Unknown->DataSize()), (std::vector<uint8_t>{1, 2, 3}));
    auto* Z2 = Q.Chunks().FindChunk<TWendoPNGChunkzTXT>();
    ASSERT_NE(Z2, nullptr);
    EXPECT_EQ(Z2->Keyword, "Empty");
    EXPECT_EQ(Z2->Text, " ");
    // libpng agrees on the file the object wrote.
    EXPECT_EQ(pngref::Read(Out.Bytes()).Width, 2);
}

TEST(PngImage, ObjectRulesAndBlankImages) {
    TWendoPNGObject Empty;
    EXPECT_TRUE(Empty.Empty());
    EXPECT_EQ(Empty.Width(), 0);
    EXPECT_THROW(Empty.Header(), EWendoPNGHeaderNotPresent);
    TMemoryStream S;
    Empty.SaveToStream(S);
    EXPECT_EQ(S.Bytes().size(), 8u);
    for (auto [Type, Depth] : {std::pair{3, 16}, {2, 4}, {6, 4}, {5, 8}})
        EXPECT_THROW(TWendoPNGObject(Type, Depth, 4, 4), EWendoPNGInvalidSpec) << Type << "/" << Depth;
    TWendoPNGObject Grey(0, 2, 10, 10);
    EXPECT_EQ(Grey.Header()->BitDepth(), 4);
    EXPECT_EQ(Grey.Chunks().FindChunk<TWendoPNGChunkPLTE>()->Count(), 16);
    EXPECT_THROW(Grey.Chunks().FindChunk<TWendoPNGChunkPLTE>()->GetPaletteItem(16), EWendoPNGError);

    TWendoPNGObject Pal(3, 8, 4, 1);
    for (int I = 0; I < 4; ++I) Pal.Header()->BitmapInfo.bmiColors[I] = RGBQUAD{Byte(I), Byte(10 * I), 200, 0};
    Pal.Header()->ApplyColorTable(256);
    Pal.SetTransparentColor(TColor(200 | 30 << 8 | 3 << 16));
    auto* T = Pal.Chunks().FindChunk<TWendoPNGChunktRNS>();
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(T->DataSize(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(T->PaletteValues, T->PaletteValues + 4), (std::vector<uint8_t>{255, 255, 255, 0}));
    EXPECT_EQ(Pal.TransparencyMode(), ptmBit);

    TWendoPNGObject Rgba(6, 8, 3, 3);
    EXPECT_THROW(Rgba.SetTransparentColor(clRed), EWendoPNGCannotChangeTransparent);
    EXPECT_THROW(Rgba.Resize(0, 10), EWendoPNGInvalidNewSize);
    Rgba.SetPixels(0, 0, TColor(0x123456));
    Rgba.AlphaScanline(0)[0] = 7;
    Rgba.Resize(5, 4);
    EXPECT_EQ(Rgba.GetPixels(0, 0), TColor(0x123456));
    EXPECT_EQ(Rgba.AlphaScanline(0)[0], 7);
    EXPECT_EQ(Rgba.AlphaScanline(3)[4], 255);
    EXPECT_EQ(Rgba.GetPixels(-1, 0), TColor(0));
    Rgba.RemoveTransparency();
    EXPECT_EQ(Rgba.Header()->ColorType(), 2);
    EXPECT_EQ(Rgba.GetPixels(0, 0), TColor(0x123456));
    Rgba.CreateAlpha();
    EXPECT_EQ(Rgba.Header()->ColorType(), 6);
    EXPECT_EQ(Rgba.AlphaScanline(2)[2], 255);

    TWendoPNGObject Copy;
    Copy.Assign(&Pal);
    EXPECT_EQ(Copy.Chunks().Count(), Pal.Chunks().Count());
    EXPECT_EQ(Copy.TransparentColor(), Pal.TransparentColor());
}

TEST(PngImage, GammaAndTransparencyFlags) {
    auto WithChunk = [](const char* Type, std::vector<uint8_t> Data, uint8_t ColorType) {
        return File([&](auto& F) {
            Chunk(F, "IHDR", Ihdr(2, 2, 8, ColorType));
            if (ColorType == 3) Chunk(F, "PLTE", std::vector<uint8_t>(9, 50));
            Chunk(F, Type, Data);
            Chunk(F, "IDAT", Zip(std::vector<uint8_t>(ColorType == 3 ? 6 : 14, 0)));
            Chunk(F, "IEND", {});
        });
    };
    TWendoPNGObject P;
    Load(P, WithChunk("gAMA", {0, 0, 0xB1, 0x8F}, 2));   // 45455
    for (int I = 0; I < 256; ++I) EXPECT_EQ(P.GammaTable[I], I);
    Load(P, WithChunk("tRNS", {255, 0, 255}, 3));
    EXPECT_EQ(P.TransparencyMode(), ptmBit);
    Load(P, WithChunk("tRNS", {0, 128}, 3));
    EXPECT_EQ(P.TransparencyMode(), ptmPartial);
    Load(P, WithChunk("tRNS", {255, 128}, 3));
    EXPECT_EQ(P.TransparencyMode(), ptmPartial);   // a half-clear entry is not a key colour
    EXPECT_THROW(Load(P, WithChunk("tRNS", std::vector<uint8_t>(257, 1), 3)), EWendoPNGInvalidPalette);
}

TEST(PngImage, DrawsInTheThreeTransparencyModes) {
    TBitmap B;
    B.SetPixelFormat(pf24bit);
    B.SetSize(8, 4);
    B.Canvas()->Brush()->SetColor(clBlack);
    B.Canvas()->FillRect(TRect(0, 0, 8, 4));
    auto At = [&](int X, int Y) {
        const auto* P = static_cast<const uint8_t*>(B.ScanLine(Y)) + X * 3;
        return TColor(P[2] | P[1] << 8 | P[0] << 16);
    };
    TWendoPNGObject Rgba(6, 8, 3, 1);
    for (int X = 0; X < 3; ++X) Rgba.SetPixels(X, 0, TColor(0x0000FF));
    const uint8_t Alphas[3] = {0, 255, 128};
    std::copy(Alphas, Alphas + 3, Rgba.AlphaScanline(0));
    B.Canvas()->Draw(0, 0, &Rgba);
    EXPECT_EQ(At(0, 0), TColor(0));
    EXPECT_EQ(At(1, 0), TColor(0x0000FF));
    EXPECT_EQ(At(2, 0), TColor(128));
    // Stretched to twice the size.
    B.Canvas()->StretchDraw(TRect(0, 2, 6, 4), &Rgba);
    EXPECT_EQ(At(2, 3), TColor(0x0000FF));
    EXPECT_EQ(At(5, 3), TColor(128));

    TWendoPNGObject Rgb(2, 8, 2, 1);
    Rgb.SetPixels(0, 0, TColor(0x00FF00));
    Rgb.SetPixels(1, 0, TColor(0x345678));
    Rgb.SetTransparentColor(TColor(0x00FF00));
    B.Canvas()->Brush()->SetColor(TColor(0x111111));
    B.Canvas()->FillRect(TRect(0, 0, 8, 4));
    B.Canvas()->Draw(4, 1, &Rgb);
    EXPECT_EQ(At(4, 1), TColor(0x111111));
    EXPECT_EQ(At(5, 1), TColor(0x345678));
    Rgb.RemoveTransparency();
    B.Canvas()->Draw(4, 2, &Rgb);
    EXPECT_EQ(At(4, 2), TColor(0x00FF00));
    TWendoPNGObject Nothing;
    B.Canvas()->Draw(0, 0, &Nothing);
    EXPECT_EQ(At(0, 0), TColor(0x111111));
}

TEST(PngImage, DamagedContentWithValidChecksumsLoadsOrIsRefused) {
    // Every chunk's bytes are mutated and its CRC recomputed, so the decoder itself must cope.
    pngref::TImage I;
    I.Width = 9; I.Height = 7; I.ColorType = 6; I.BitDepth = 8; I.Interlace = true;
    for (int Y = 0; Y < 7; ++Y) {
        std::vector<uint8_t> R(36);
        for (size_t X = 0; X < R.size(); ++X) R[X] = uint8_t(X * 7 + Y);
        I.Rows.push_back(R);
    }
    const std::vector<uint8_t> Good = pngref::Write(I);
    uint32_t Seed = 12345;
    auto Next = [&] { return Seed = Seed * 1103515245u + 12345u; };
    int Loaded = 0, Refused = 0;
    for (int N = 0; N < 400; ++N) {
        std::vector<uint8_t> F = Good;
        const int Flips = 1 + int(Next() % 4);
        for (int K = 0; K < Flips; ++K) F[8 + Next() % (F.size() - 8)] ^= uint8_t(1 + Next() % 255);
        for (size_t Pos = 8; Pos + 12 <= F.size();) {
            const uint32_t Len = WendoPNG::ReadBE32(F.data() + Pos);
            if (Len > F.size() - Pos - 12) break;
            uLong C = crc32(0, F.data() + Pos + 4, uInt(4 + Len));
            WendoPNG::WriteBE32(F.data() + Pos + 8 + Len, uint32_t(C));
            Pos += 12 + Len;
        }
        TWendoPNGObject P;
        try {
            Load(P, F);
            ++Loaded;
            TMemoryStream Out;
            P.SaveToStream(Out);
        } catch (const Exception&) {
            ++Refused;
        }
    }
    EXPECT_EQ(Loaded + Refused, 400);
    EXPECT_GT(Refused, 0);
}

TEST(PngImage, AsAPropertyTheImageIsStoredAsItsFileBytesInData) {
    const std::vector<uint8_t> Bytes = File([](std::vector<uint8_t>& F) {
        Chunk(F, "IHDR", Ihdr(2, 2, 8, 2));
        Chunk(F, "IDAT", Zip(RgbRows()));
        Chunk(F, "IEND", {});
    });
    TWendoPNGObject P;
    Load(P, Bytes);
    const auto Stored = [](TWendoPNGObject& Png) {
        TMemoryStream M;
        TComponentStreamWriter W(M);
        W.BeginRecord(u"TWendoFillObject");
        TWriter(M).WriteProperties(&Png);
        W.EndRecord();
        M.SetPosition(0);
        return TComponentStreamReader(M).ReadRecord();
    };
    const TStreamRecord R = Stored(P);
    ASSERT_EQ(R.Properties.size(), 1u);
    EXPECT_EQ(R.Properties[0].Path, u"Data");
    TMemoryStream Saved;
    P.SaveToStream(Saved);
    EXPECT_EQ(R.Properties[0].Value.Bytes, Saved.Bytes());
    TWendoPNGObject Back;
    TReader(R).ReadProperties(&Back);
    EXPECT_EQ(Back.GetPixels(1, 1), TColor(10 | 11 << 8 | 12 << 16));

    TWendoPNGObject Empty;
    EXPECT_TRUE(Stored(Empty).Properties.empty());

    // Damaged data raises the image's own error.
    TStreamRecord Damaged = R;
    Damaged.Properties[0].Value.Bytes[1] = 'Q';
    EXPECT_THROW(TReader(Damaged).ReadProperties(&Back), EWendoPNGInvalidFileHeader);
}
