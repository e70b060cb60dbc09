#pragma once
// A sound in the RIFF/WAVE format held in memory, and the blobs in which the library's lists
// store bitmaps, string lists and waves (with a 32-bit size, or as a compressed stream).
#include <memory>
#include "host/vcl/Graphics.h"
#include "panels/WendoClasses.h"

RTL_DECLARE_EXCEPTION(EWendoErrorCheckingWave, Exception);

enum TWendoSndPlayMode : uint8_t { sdSync, sdAsync, sdLoop };
enum TWendoChannelMode : uint8_t { cmUnknown, cmMono, cmStereo };
enum TWendoWaveFormat : uint8_t { wfUnknown, wfPCM };

struct TWendoWaveInfo {
    int32_t Size = 0;
    int32_t SampleRate = 0;
    TWendoChannelMode Channels = cmUnknown;
    TWendoWaveFormat Format = wfUnknown;
    Word BitsCount = 0;
};

class TWendoCustomWave : public TWendoObject {
public:
    using TWendoObject::TWendoObject;
    virtual bool PlaySoundExt(TWendoSndPlayMode aValue) = 0;
    bool PlaySound(TWendoSndPlayMode aValue) { return PlaySoundExt(aValue); }
};

class TWendoWave : public TWendoCustomWave {
public:
    explicit TWendoWave(TPersistent* AOwner);
    static std::unique_ptr<TWendoWave> CreateFromFile(const String& FileName);
    ~TWendoWave() override;
    void Assign(TPersistent* Source) override;

    bool Empty() const { return !FMemoryWave || FMemoryWave->Size() == 0; }
    int64_t Size() const { return Empty() ? 0 : FMemoryWave->Size(); }
    TWendoWaveInfo Info() const;
    int32_t SampleRate() const { return Info().SampleRate; }
    TWendoChannelMode ChannelMode() const { return Info().Channels; }
    TWendoWaveFormat Format() const { return Info().Format; }
    // Bits per sample (16 for 16-bit samples, whatever the channel count).
    Word Bits() const { return Info().BitsCount; }
    TMemoryStream* MemoryWave() const { return FMemoryWave.get(); }

    void FreeWave() { SetMemoryWave(nullptr); }
    virtual void LoadFromFile(const String& Filename);
    virtual void LoadFromStream(TStream& Stream);
    void LoadFromStreamEx(TStream& Stream);
    void LoadCompressedFromStream(TStream& Stream);
    virtual void SaveToFile(const String& Filename);
    virtual void SaveToStream(TStream& Stream);
    void SaveToStreamEx(TStream& Stream);
    void SaveCompressedToStream(TStream& Stream);
    // The form property "Data": a 32-bit count and the bytes.
    virtual void ReadData(TStream& Stream);
    virtual void WriteData(TStream& Stream) { WriteData(Stream, true); }

    // Playing needs a wave-output device; the host has none, so every play call reports
    // failure (False) and nothing sounds.
    bool Play();
    bool PlaySoundExt(TWendoSndPlayMode aValue) override;
    void Stop();

protected:
    // "Data": the wave with its size, stored while the wave holds data.
    void DefineProperties(TFiler* Filer) override;

private:
    void LoadData(int64_t Count, TStream& Stream);
    void SetMemoryWave(std::unique_ptr<TMemoryStream> Stream);
    void WriteData(TStream& Stream, bool WithSize);
    std::unique_ptr<TMemoryStream> FMemoryWave;
};

// The header check: False for no data or data that is not a RIFF/WAVE file with "fmt " right
// after "WAVE"; EWendoErrorCheckingWave for data too short to hold the header.
bool WendoGetWaveData(TStream* Stream, TWendoWaveInfo& Info);
// Wave-output devices of the host: none.
int WendoWaveOutDevices();

void WendoWriteInt(TStream& Stream, int32_t Value);
int32_t WendoReadInt(TStream& Stream);
void WendoWriteByte(TStream& Stream, Byte Value);
Byte WendoReadByte(TStream& Stream);
// Blobs. The readers check every count against what the stream still holds (EReadError).
void WendoWriteBitmap(TStream& Stream, TBitmap* Bitmap, bool Compressed, int Colors);
void WendoReadBitmap(TStream& Stream, TBitmap* Bitmap, bool Compressed);
void WendoWriteStringList(TStream& Stream, TStrings* List, bool Compressed);
void WendoReadStringList(TStream& Stream, TStrings* List, bool Compressed);
void WendoWriteWave(TStream& Stream, TWendoWave* Wave, bool Compressed);
void WendoReadWave(TStream& Stream, TWendoWave* Wave, bool Compressed);
// A Windows bitmap file built from the bitmap's pixels with 2, 16 or 256 colours (Colors) or
// its own depth (0; 16 and 32 bits become 24). "Bitmap image is not valid" without an image.
std::vector<uint8_t> WendoBitmapToDIBFile(TBitmap* Bitmap, int Colors);
// Reads Count bytes into a memory stream, refusing counts beyond what Stream still holds.
void WendoReadBlock(TStream& Stream, int64_t Count, TMemoryStream& Into);
