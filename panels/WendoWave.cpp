#include "panels/WendoWave.h"

#include <cstring>
#include "host/rtl/Filer.h"
#include "host/rtl/SysUtils.h"
#include "panels/WendoCompress.h"
#include "panels/WendoFileUtils.h"

void WendoWriteInt(TStream& Stream, int32_t Value) {
    const uint8_t B[4] = {uint8_t(Value), uint8_t(Value >> 8), uint8_t(Value >> 16), uint8_t(Value >> 24)};
    Stream.WriteBuffer(B, 4);
}

int32_t WendoReadInt(TStream& Stream) {
    uint8_t B[4];
    Stream.ReadBuffer(B, 4);
    return int32_t(uint32_t(B[0]) | (uint32_t(B[1]) << 8) | (uint32_t(B[2]) << 16) | (uint32_t(B[3]) << 24));
}

void WendoWriteByte(TStream& Stream, Byte Value) { Stream.WriteBuffer(&Value, 1); }

Byte WendoReadByte(TStream& Stream) {
    Byte B;
    Stream.ReadBuffer(&B, 1);
    return B;
}

void WendoReadBlock(TStream& Stream, int64_t Count, TMemoryStream& Into) {
    if (Count < 0 || Count > Stream.Size() - Stream.Position()) throw EReadError(u"Stream read error");
    Into.SetSize(Count);
    if (Count > 0) Stream.ReadBuffer(Into.Memory(), Count);
    Into.SetPosition(0);
}

int WendoWaveOutDevices() { return 0; }

bool WendoGetWaveData(TStream* Stream, TWendoWaveInfo& Info) {
    Info = TWendoWaveInfo{};
    if (!Stream || Stream->Size() == 0) return false;
    Stream->SetPosition(0);
    uint8_t H[36];
    if (Stream->Read(H, sizeof(H)) != int64_t(sizeof(H))) {
        Stream->SetPosition(0);
        throw EWendoErrorCheckingWave(u"GetWaveData: Cannot open file %s");
    }
    Stream->SetPosition(0);
    auto U16 = [&](int At) { return Word(H[At] | (H[At + 1] << 8)); };
    auto I32 = [&](int At) { return int32_t(uint32_t(H[At]) | (uint32_t(H[At + 1]) << 8) | (uint32_t(H[At + 2]) << 16) | (uint32_t(H[At + 3]) << 24)); };
    if (std::memcmp(H, "RIFF", 4) != 0 || std::memcmp(H + 8, "WAVE", 4) != 0 || std::memcmp(H + 12, "fmt ", 4) != 0)
        return false;
    Info.Size = I32(4);
    Info.Format = U16(20) == 1 ? wfPCM : wfUnknown;
    const Word Channels = U16(22);
    Info.Channels = Channels == 1 ? cmMono : Channels == 2 ? cmStereo : cmUnknown;
    Info.SampleRate = I32(24);
    Info.BitsCount = U16(34);   // bits per sample
    return true;
}

TWendoWave::TWendoWave(TPersistent*) : TWendoCustomWave(nullptr) {}

std::unique_ptr<TWendoWave> TWendoWave::CreateFromFile(const String& FileName) {
    auto W = std::make_unique<TWendoWave>(nullptr);
    W->LoadFromFile(FileName);
    return W;
}

TWendoWave::~TWendoWave() {
    if (!Empty()) Stop();
}

TWendoWaveInfo TWendoWave::Info() const {
    TWendoWaveInfo I;
    if (!Empty()) WendoGetWaveData(FMemoryWave.get(), I);
    return I;
}

void TWendoWave::Assign(TPersistent* Source) {
    if (!Source) {
        FreeWave();
        return;
    }
    auto* W = dynamic_cast<TWendoWave*>(Source);
    if (!W) {
        TWendoCustomWave::Assign(Source);
        return;
    }
    auto Copy = std::make_unique<TMemoryStream>();
    if (W->FMemoryWave) {
        W->FMemoryWave->SetPosition(0);
        Copy->CopyFrom(*W->FMemoryWave, W->FMemoryWave->Size());
        W->FMemoryWave->SetPosition(0);
    }
    SetMemoryWave(std::move(Copy));
}

void TWendoWave::SetMemoryWave(std::unique_ptr<TMemoryStream> Stream) {
    if (!Empty()) Stop();
    FMemoryWave = std::move(Stream);
    if (FMemoryWave) FMemoryWave->SetPosition(0);
    Change();
}

void TWendoWave::LoadData(int64_t Count, TStream& Stream) {
    if (Stream.Size() == 0) {
        SetMemoryWave(nullptr);
        return;
    }
    auto M = std::make_unique<TMemoryStream>();
    WendoReadBlock(Stream, Count, *M);
    TWendoWaveInfo Info;
    if (WendoGetWaveData(M.get(), Info)) SetMemoryWave(std::move(M));
}

void TWendoWave::LoadFromFile(const String& Filename) {
    TWendoFileStream F(Filename, fmOpenRead | fmShareDenyWrite);
    LoadData(F.Size(), F);
}

void TWendoWave::LoadFromStream(TStream& Stream) { LoadData(Stream.Size() - Stream.Position(), Stream); }

void TWendoWave::LoadFromStreamEx(TStream& Stream) {
    const int32_t Count = WendoReadInt(Stream);
    LoadData(Count, Stream);
}

void TWendoWave::ReadData(TStream& Stream) { LoadFromStreamEx(Stream); }

void TWendoWave::DefineProperties(TFiler* Filer) {
    TWendoCustomWave::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        u"Data", [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); }, FMemoryWave != nullptr);
}

void TWendoWave::LoadCompressedFromStream(TStream& Stream) {
    TMemoryStream M;
    WendoDecompressStream(Stream, M, 0);
    M.SetPosition(0);
    LoadData(M.Size(), M);
}

void TWendoWave::SaveToFile(const String& Filename) {
    TWendoFileStream F(Filename, fmCreate);
    SaveToStream(F);
}

void TWendoWave::WriteData(TStream& Stream, bool WithSize) {
    const int32_t Count = int32_t(Size());
    if (WithSize) WendoWriteInt(Stream, Count);
    if (Count > 0) {
        FMemoryWave->SetPosition(0);
        Stream.WriteBuffer(FMemoryWave->Memory(), Count);
    }
}

void TWendoWave::SaveToStream(TStream& Stream) { WriteData(Stream, false); }
void TWendoWave::SaveToStreamEx(TStream& Stream) { WriteData(Stream, true); }

void TWendoWave::SaveCompressedToStream(TStream& Stream) {
    TMemoryStream M;
    WriteData(M, false);
    M.SetPosition(0);
    WendoCompressStream(M, Stream, M.Size(), 0);
}

bool TWendoWave::Play() { return !Empty() && WendoWaveOutDevices() > 0; }

bool TWendoWave::PlaySoundExt(TWendoSndPlayMode) { return !Empty() && WendoWaveOutDevices() > 0; }

void TWendoWave::Stop() {}

// ---------------------------------------------------------------------------------------------
// Blobs

std::vector<uint8_t> WendoBitmapToDIBFile(TBitmap* Bitmap, int Colors) {
    if (!Bitmap || Bitmap->Empty()) throw Exception(u"Bitmap image is not valid");
    TPixelFormat F = Bitmap->PixelFormat();
    switch (Colors) {
        case 2: F = pf1bit; break;
        case 16: F = pf4bit; break;
        case 256: F = pf8bit; break;
        default:
            if (F != pf1bit && F != pf4bit && F != pf8bit) F = pf24bit;
            break;
    }
    TBitmap Copy;
    Copy.Assign(Bitmap);
    Copy.SetPixelFormat(F);
    TMemoryStream M;
    Copy.SaveToStream(M);
    return M.Bytes();
}

void WendoWriteBitmap(TStream& Stream, TBitmap* Bitmap, bool Compressed, int Colors) {
    TMemoryStream File;
    if (Colors == -1) {
        Bitmap->SaveToStream(File);
    } else {
        const auto Bytes = WendoBitmapToDIBFile(Bitmap, Compressed && Bitmap->Monochrome() ? 2 : Colors);
        File.WriteBuffer(Bytes.data(), int64_t(Bytes.size()));
    }
    File.SetPosition(0);
    if (Compressed) {
        WendoCompressStream(File, Stream, File.Size(), 0);
    } else {
        WendoWriteInt(Stream, int32_t(File.Size()));
        Stream.WriteBuffer(File.Memory(), File.Size());
    }
}

void WendoReadBitmap(TStream& Stream, TBitmap* Bitmap, bool Compressed) {
    TMemoryStream File;
    if (Compressed) {
        WendoDecompressStream(Stream, File, 0);
        File.SetPosition(0);
    } else {
        WendoReadBlock(Stream, WendoReadInt(Stream), File);
    }
    Bitmap->LoadFromStream(File);
}

void WendoWriteStringList(TStream& Stream, TStrings* List, bool Compressed) {
    TMemoryStream Text;
    if (List->Count() > 0) List->SaveToStream(Text);
    Text.SetPosition(0);
    if (Compressed) {
        WendoCompressStream(Text, Stream, Text.Size(), 0);
    } else {
        WendoWriteInt(Stream, int32_t(Text.Size()));
        if (Text.Size() > 0) Stream.WriteBuffer(Text.Memory(), Text.Size());
    }
}

void WendoReadStringList(TStream& Stream, TStrings* List, bool Compressed) {
    TMemoryStream Text;
    if (Compressed) {
        WendoDecompressStream(Stream, Text, 0);
        Text.SetPosition(0);
    } else {
        WendoReadBlock(Stream, WendoReadInt(Stream), Text);
    }
    List->Clear();
    if (Text.Size() > 0) List->LoadFromStream(Text);
}

void WendoWriteWave(TStream& Stream, TWendoWave* Wave, bool Compressed) {
    if (Compressed) Wave->SaveCompressedToStream(Stream);
    else Wave->SaveToStreamEx(Stream);
}

void WendoReadWave(TStream& Stream, TWendoWave* Wave, bool Compressed) {
    if (Compressed) Wave->LoadCompressedFromStream(Stream);
    else Wave->LoadFromStreamEx(Stream);
}
