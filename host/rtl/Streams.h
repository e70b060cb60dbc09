#pragma once
// Streams: a position, a size, reads and writes. ReadBuffer and WriteBuffer raise when they
// cannot move the whole count; Read and Write return what they moved.
#include <cstdint>
#include <cstdio>
#include <vector>
#include "host/rtl/ClassesBase.h"
#include "host/rtl/Exceptions.h"
#include "host/rtl/System.h"

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

constexpr Word fmCreate = 0xFF00;
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmShareCompat = 0x0000;   // share modes are accepted and ignored: Linux has none
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;

class TStream : public TObject {
public:
    virtual int64_t Read(void* Buffer, int64_t Count) = 0;
    virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

    void ReadBuffer(void* Buffer, int64_t Count);          // EReadError "Stream read error"
    void WriteBuffer(const void* Buffer, int64_t Count);   // EWriteError "Stream write error"
    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t Value) { Seek(Value, soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t NewSize);
    // Copies Count bytes from Source (all of it from its start when Count is 0); returns the count.
    int64_t CopyFrom(TStream& Source, int64_t Count);
};

// A stream over a growable block of memory.
class TMemoryStream : public TStream {
public:
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return static_cast<int64_t>(FData.size()); }
    void SetSize(int64_t NewSize) override;
    void Clear();
    void LoadFromStream(TStream& Stream);
    void LoadFromFile(const String& FileName);
    void SaveToStream(TStream& Stream);
    void SaveToFile(const String& FileName);
    uint8_t* Memory() { return FData.data(); }
    const std::vector<uint8_t>& Bytes() const { return FData; }
    std::vector<uint8_t>& Bytes() { return FData; }

protected:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};

class TBytesStream : public TMemoryStream {
public:
    TBytesStream() = default;
    explicit TBytesStream(std::vector<uint8_t> Data) { FData = std::move(Data); }
};

// A memory stream whose bytes are a string: UTF-8 on the way in and out by default.
class TStringStream : public TMemoryStream {
public:
    explicit TStringStream(const String& Text = String());
    String DataString() const;
};

// A file on disk. Mode is fmCreate or fmOpenRead/fmOpenWrite/fmOpenReadWrite with share flags.
// Failures raise EFCreateError "Cannot create file "%s". %s" or EFOpenError "Cannot open file "%s". %s".
class TFileStream : public TStream {
public:
    TFileStream(const String& FileName, Word Mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    void SetSize(int64_t NewSize) override;
    const String& FileName() const { return FFileName; }

private:
    String FFileName;
    int FHandle = -1;
};

// A text encoding: bytes to String and back, with the byte-order mark that announces it.
// UTF8() writes a mark, Default() is UTF-8 without one; ANSI() is Windows-1252.
class TEncoding {
public:
    enum TKind : uint8_t { ekUTF8, ekUTF8NoBOM, ekUnicode, ekBigEndianUnicode, ekANSI, ekASCII };

    static const TEncoding* UTF8();
    static const TEncoding* Default();
    static const TEncoding* Unicode();            // UTF-16 little-endian
    static const TEncoding* BigEndianUnicode();   // UTF-16 big-endian
    static const TEncoding* ANSI();
    static const TEncoding* ASCII();

    TKind Kind() const { return FKind; }
    String EncodingName() const;
    std::vector<uint8_t> GetPreamble() const;
    std::vector<uint8_t> GetBytes(const String& S) const;
    String GetString(const uint8_t* Data, size_t Count) const;
    String GetString(const std::vector<uint8_t>& Bytes) const { return GetString(Bytes.data(), Bytes.size()); }

    // With AEncoding nullptr: finds the encoding from the byte-order mark (UTF-8, UTF-16 LE/BE),
    // or sets ADefault when there is none. With an encoding given: checks for its mark.
    // Returns the length of the mark found (0 for none).
    static size_t GetBufferEncoding(const uint8_t* Data, size_t Count, const TEncoding*& AEncoding,
                                    const TEncoding* ADefault);
    // True when the bytes are well-formed UTF-8.
    static bool IsValidUtf8(const uint8_t* Data, size_t Count);

    explicit TEncoding(TKind Kind) : FKind(Kind) {}

private:
    TKind FKind;
};

// Text from bytes: with Encoding nullptr the byte-order mark decides (UTF-8, UTF-16 LE/BE); text
// without a mark is UTF-8, or Windows-1252 when it is not valid UTF-8. Encoding is set to the
// encoding used (nullptr for UTF-8 without a mark); a given Encoding skips its own mark.
String DecodeTextBytes(const uint8_t* Data, size_t Count, const TEncoding*& Encoding);
// Bytes of Text in Encoding (nullptr: UTF-8 without a mark), the mark first when WithBOM is set.
std::vector<uint8_t> EncodeTextBytes(const String& Text, const TEncoding* Encoding, bool WithBOM = true);
