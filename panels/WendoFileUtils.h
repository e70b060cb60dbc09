#pragma once
// Files and places: the folder prefixes of the settings store, the log and the item sources, the
// launch of web and mail addresses, a file stream with share modes and a typed view on memory.
#include <cstdint>
#include "host/rtl/Classes.h"

enum TWendoPathPrefix : uint8_t { ppWindows, ppSystem, ppProgram, ppFixed };

// ppWindows and ppSystem stand for the user's own configuration folder (never a folder shared
// by all users), ppProgram for the executable's folder; each with or without a trailing
// delimiter. ppFixed gives the empty text.
String WendoPathPrefixFolder(TWendoPathPrefix Prefix, bool WithBackslash);

// Opens a web, FTP or mail address with the desktop's opener. A bare "www..." gets "http://"
// (unless KeepBare), "ftp..." "ftp://", a text with "@" after its first character "mailto:".
// Only http, https, ftp and mailto addresses are opened; anything else is refused (False).
bool WendoOpenURL(const String& URL, bool KeepBare);
// The text WendoOpenURL would open (the prefix rules above), without opening it.
String WendoCompleteURL(const String& URL, bool KeepBare);

// A file stream whose Mode carries the access (low two bits) and share mode (bits 4..7), or
// fmCreate. Raises EFCreateError "Cannot create file %s" and EFOpenError "Cannot open file %s".
class TWendoFileStream : public TStream {
public:
    TWendoFileStream(const String& FileName, Word Mode, Cardinal Rights = 0);
    ~TWendoFileStream() override;
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    void SetSize(int64_t NewSize) override;

private:
    int FHandle = -1;
};

// A typed view on a block of memory: element Offset lies at Memory + (Offset + BaseOffset) *
// OffsetSize. Reads give 0 and writes are ignored while there is no memory.
class TWendoRawMemory : public TObject {
public:
    TWendoRawMemory() = default;
    explicit TWendoRawMemory(void* AMemory) : Memory(AMemory) {}
    void* Memory = nullptr;
    int OffsetSize() const { return FOffsetSize; }
    void SetOffsetSize(int Value) { if (Value != 0) FOffsetSize = Value; }
    int BaseOffset() const { return FBaseOffset; }
    void SetBaseOffset(int Value) { FBaseOffset = Value; }

    Byte GetBytes(int Offset) const { return Get<Byte>(Offset); }
    void SetBytes(int Offset, Byte Value) { Put(Offset, Value); }
    Word GetWords(int Offset) const { return Get<Word>(Offset); }
    void SetWords(int Offset, Word Value) { Put(Offset, Value); }
    Cardinal GetDWords(int Offset) const { return Get<Cardinal>(Offset); }
    void SetDWords(int Offset, Cardinal Value) { Put(Offset, Value); }
    int64_t GetInt64(int Offset) const { return Get<int64_t>(Offset); }
    void SetInt64(int Offset, int64_t Value) { Put(Offset, Value); }

private:
    uint8_t* At(int Offset) const { return static_cast<uint8_t*>(Memory) + (intptr_t(Offset) + FBaseOffset) * FOffsetSize; }
    template <class T> T Get(int Offset) const;
    template <class T> void Put(int Offset, T Value);
    int FOffsetSize = 1;
    int FBaseOffset = 0;
};

template <class T>
T TWendoRawMemory::Get(int Offset) const {
    T V{};
    if (Memory) __builtin_memcpy(&V, At(Offset), sizeof(T));
    return V;
}

template <class T>
void TWendoRawMemory::Put(int Offset, T Value) {
    if (Memory) __builtin_memcpy(At(Offset), &Value, sizeof(T));
}
