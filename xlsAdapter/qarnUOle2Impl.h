#pragma once
// The compound file that carries a workbook: fixed-size sectors chained through an allocation
// table (FAT, located through the DIF), small streams in the mini stream with its own table, and a
// directory of named entries. TOle2File reads one stream of it, or rewrites the whole file with
// one stream replaced and every other stream and storage copied.
//
// A compound file comes from anywhere: every count, sector number, chain and directory link read
// from it is checked before use, and a damaged file is refused with the engine's messages.
#include <cstdint>
#include <memory>
#include <vector>
#include "host/rtl/Streams.h"
#include "host/rtl/SysUtils.h"
#include "xlsAdapter/qarnUXlsProtect.h"
#include "xlsAdapter/qarnXlsMessages.h"

inline constexpr const char16_t ErrInvalidOleStreamOperation[] = u"Invalid OLE Stream operation on stream: \"%s\"";
inline constexpr const char16_t ErrEndOfStream[] = u"End of stream reached with %d bytes left to read";
inline constexpr const char16_t ErrCantReadProperties[] = u"Vesk can't read the properties of this file.";
inline constexpr const char16_t ErrNewStreamIO[] = u"New Stream IO Error";

inline constexpr uint32_t OLE2_ENDOFCHAIN = 0xFFFFFFFE;
inline constexpr uint32_t OLE2_FREESECT = 0xFFFFFFFF;
inline constexpr uint32_t OLE2_FATSECT = 0xFFFFFFFD;
inline constexpr uint32_t OLE2_DIFSECT = 0xFFFFFFFC;

inline constexpr int OLE2_HeaderDataSize = 76;     // header bytes kept in TOle2Header::Data
inline constexpr int OLE2_HeaderDifEntries = 109;  // FAT sector numbers held in the header
inline constexpr int OLE2_DirEntrySize = 128;

enum STGTY : uint8_t { STGTY_INVALID, STGTY_STORAGE, STGTY_STREAM, STGTY_LOCKBYTES, STGTY_PROPERTY, STGTY_ROOT };
enum DECOLOR : uint8_t { DECOLOR_RED, DECOLOR_BLACK };

// The first 76 bytes of the compound file and the values derived from them.
class TOle2Header {
public:
    static constexpr uint8_t FileSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

    bool NotXls97 = false;
    uint8_t Data[OLE2_HeaderDataSize] = {};
    int64_t StartOfs = 0;           // where the compound file begins in the underlying stream
    uint32_t SectorSize = 512;
    int uSectorShift = 9;
    uint32_t ulMiniSectorCutoff = 4096;

    Word MajorVersion() const { return GetWord(Data, 26); }
    Word uMiniSectorShift() const { return GetWord(Data, 32); }
    uint32_t MiniSectorSize() const { return 1u << uMiniSectorShift(); }
    uint32_t csectFat() const { return GetCardinal(Data, 44); }
    void SetcsectFat(uint32_t V) { SetCardinal(Data, 44, V); }
    uint32_t sectDirStart() const { return GetCardinal(Data, 48); }
    void SetsectDirStart(uint32_t V) { SetCardinal(Data, 48, V); }
    uint32_t FulMiniSectorCutoff() const { return GetCardinal(Data, 56); }
    uint32_t sectMiniFatStart() const { return GetCardinal(Data, 60); }
    void SetsectMiniFatStart(uint32_t V) { SetCardinal(Data, 60, V); }
    uint32_t csectMiniFat() const { return GetCardinal(Data, 64); }
    void SetcsectMiniFat(uint32_t V) { SetCardinal(Data, 64, V); }
    uint32_t sectDifStart() const { return GetCardinal(Data, 68); }
    void SetsectDifStart(uint32_t V) { SetCardinal(Data, 68, V); }
    uint32_t csectDif() const { return GetCardinal(Data, 72); }
    void SetcsectDif(uint32_t V) { SetCardinal(Data, 72, V); }

    int uDIFEntryShift() const { return uSectorShift - 2; }
    int uFATEntryShift() const { return uSectorShift - 2; }
    // Sector n follows the header, which takes one whole sector.
    int64_t SectToStPos(int64_t Sect) const { return SectToStPos(StartOfs, Sect); }
    int64_t SectToStPos(int64_t Ofs, int64_t Sect) const { return Ofs + (static_cast<int64_t>(Sect + 1) << uSectorShift); }
    void Save(TStream& aStream) const { aStream.WriteBuffer(Data, OLE2_HeaderDataSize); }
};

// A table of 32-bit sector numbers: the FAT or the mini FAT.
class TOle2SectorTable {
public:
    std::vector<uint32_t> Entries;

    int64_t Count() const { return static_cast<int64_t>(Entries.size()); }
    // The entry for Sect; a sector outside the table makes the file invalid.
    uint32_t GetNextSector(uint32_t Sect) const;
    // Follows the chain from Start for at most MaxCount sectors, each below Limit. A loop, a link
    // outside the table or a free or special sector in the chain makes the file invalid, and so
    // does a chain that ends before MaxCount sectors unless AllowShort. With Taken, a sector marked
    // there is refused as well, and the chain's sectors are marked.
    std::vector<uint32_t> Chain(uint32_t Start, int64_t MaxCount, int64_t Limit, bool AllowShort,
                                std::vector<bool>* Taken = nullptr) const;
};

class TOle2FAT : public TOle2SectorTable {
public:
    explicit TOle2FAT(TOle2Header* AHeader) : Header(AHeader) {}
    TOle2Header* Header;
};

class TOle2MiniFAT : public TOle2SectorTable {
public:
    explicit TOle2MiniFAT(TOle2Header* AHeader) : Header(AHeader) {}
    TOle2Header* Header;
};

// One 128-byte directory entry. The static accessors read an entry inside any buffer, so that
// they serve a whole directory sector as well.
class TOle2Directory {
public:
    explicit TOle2Directory(const uint8_t* Entry);

    uint8_t Data[OLE2_DirEntrySize] = {};
    int64_t ulSize = 0;

    int NameSize() const { return GetNameSize(Data, 0); }
    String Name() const { return GetName(Data, 0); }
    void SetName(const String& Value) { SetName(Data, 0, Value); }
    uint8_t ObjType() const { return GetObjType(Data, 0); }
    uint32_t SectStart() const { return GetSectStart(Data, 0); }
    void SetSectStart(uint32_t Value) { SetSectStart(Data, 0, Value); }
    int64_t xulSize() const { return GetxulSize(Data, 0); }
    // Stores ulSize into the entry.
    void Save() { SetxulSize(Data, 0, ulSize); }

    static int GetNameSize(const uint8_t* Buf, int64_t Start) { return Buf[Start + 64]; }
    static String GetName(const uint8_t* Buf, int64_t Start);
    // At most 31 characters; a longer name raises ErrTooManyEntries.
    static void SetName(uint8_t* Buf, int64_t Start, const String& Value);
    static uint8_t GetObjType(const uint8_t* Buf, int64_t Start) { return Buf[Start + 66]; }
    static uint8_t GetColor(const uint8_t* Buf, int64_t Start) { return Buf[Start + 67]; }
    static void SetColor(uint8_t* Buf, int64_t Start, uint8_t Value) { Buf[Start + 67] = Value; }
    static int32_t GetLeftSid(const uint8_t* Buf, int64_t Start) { return static_cast<int32_t>(GetCardinal(Buf, Start + 68)); }
    static int32_t GetRightSid(const uint8_t* Buf, int64_t Start) { return static_cast<int32_t>(GetCardinal(Buf, Start + 72)); }
    static int32_t GetChildSid(const uint8_t* Buf, int64_t Start) { return static_cast<int32_t>(GetCardinal(Buf, Start + 76)); }
    static void SetLeftSid(uint8_t* Buf, int64_t Start, int32_t V) { SetCardinal(Buf, Start + 68, static_cast<uint32_t>(V)); }
    static void SetRightSid(uint8_t* Buf, int64_t Start, int32_t V) { SetCardinal(Buf, Start + 72, static_cast<uint32_t>(V)); }
    static void SetChildSid(uint8_t* Buf, int64_t Start, int32_t V) { SetCardinal(Buf, Start + 76, static_cast<uint32_t>(V)); }
    static uint32_t GetSectStart(const uint8_t* Buf, int64_t Start) { return GetCardinal(Buf, Start + 116); }
    static void SetSectStart(uint8_t* Buf, int64_t Start, uint32_t V) { SetCardinal(Buf, Start + 116, V); }
    static int64_t GetxulSize(const uint8_t* Buf, int64_t Start) { return GetCardinal(Buf, Start + 120); }
    static void SetxulSize(uint8_t* Buf, int64_t Start, int64_t V) { SetCardinal(Buf, Start + 120, static_cast<uint32_t>(V)); }
};

// A cache of the underlying stream: a run of consecutive sectors read at once, since the sectors
// of a stream mostly follow each other in the file.
class TSectorBuffer {
public:
    static constexpr int RunSectors = 64;

    TSectorBuffer(TOle2Header* AHeader, TStream* ADataStream);

    std::vector<uint8_t> Data;   // the run: RunSectors sectors from FirstSector on
    bool Changed = false;
    TOle2Header* Header;
    TStream* DataStream;

    // The sector Load made available, -1 for none.
    int64_t SectorId() const { return FSectorId; }
    // Makes sector Sect available, reading a new run only when the one held lacks it.
    void Load(uint32_t Sect);
    // The bytes of the sector Load made available, and how many of them the stream held.
    const uint8_t* SectorData() const { return Data.data() + FOffset; }
    int64_t ValidBytes() const { return FValidBytes; }

private:
    int64_t FSectorId = -1;
    int64_t FFirstSector = -1;   // the first sector of the run held, -1 none
    int64_t FRunBytes = 0;       // bytes of the run the stream held
    int64_t FOffset = 0;
    int64_t FValidBytes = 0;
};

// One directory entry while entries are removed during a rewrite.
struct TOneDirEntry {
    String Name;
    int LeftSid = -1;
    int RightSid = -1;
    int ChildSid = -1;
    bool Deleted = false;
    uint8_t Color = DECOLOR_BLACK;
};

class TOle2File {
public:
    explicit TOle2File(TStream* aStream) : TOle2File(aStream, false) {}
    // Opens the compound file that begins at the stream's position. With AvoidExceptions a
    // stream that is not a compound file gives NotXls97 (stream position restored).
    TOle2File(TStream* aStream, bool AvoidExceptions);
    // Finishes a write that Close has not finished (errors are lost then: call Close to see them),
    // unless an exception is on its way, which abandons the output.
    ~TOle2File();
    TOle2File(const TOle2File&) = delete;
    TOle2File& operator=(const TOle2File&) = delete;

    // After PrepareForWrite: writes the FAT, the DIF sectors, the header and the stream's entry.
    void Close();

    bool NotXls97() const { return FNotXls97; }
    TOle2Header& Header() { return *FHeader; }
    TEncryptionData& Encryption() { return *FEncryption; }
    // The name messages give the file; empty unless the opener sets it.
    String FileName() const { return FFileName; }
    void SetFileName(const String& Value) { FFileName = Value; }

    std::unique_ptr<TOle2Directory> FindDir(const String& DirName) const;
    std::unique_ptr<TOle2Directory> FindRoot() const;
    // The name, as the file writes it, of the first stream whose name equals Name in any ASCII
    // letter case; empty when there is none.
    String StreamName(const String& Name) const;

    // Reading
    void SelectStream(const String& StreamName);
    void ReadMem(void* aBuffer, int64_t Count);
    void Read(std::vector<uint8_t>& aBuffer, int64_t Count);
    bool NextEof(int64_t Count) const;
    bool Eof() const;
    int64_t Length() const { return FDIR ? FDIR->ulSize : 0; }
    int64_t Position() const { return FPreparedForWrite ? Length() : FStreamPos; }
    void SeekForward(int64_t Offset);
    // Moves the read position of the selected stream to Offset, back or forth.
    void SeekTo(int64_t Offset);

    // Writing
    void PrepareForWrite(TStream* OutStream, const String& OStreamName, const std::vector<String>& DeleteStorages);
    void WriteRawMem(const void* Buffer, int64_t Count);
    void WriteMem(const void* Buffer, int64_t Count);
    void WriteRaw(const std::vector<uint8_t>& Buffer, int64_t Count);
    void WriteRaw(const std::vector<uint8_t>& Buffer, int64_t StartPos, int64_t Count);
    void Write(const std::vector<uint8_t>& Buffer, int64_t Count);
    void Write(const std::vector<uint8_t>& Buffer, int64_t StartPos, int64_t Count);
    void Write16(Word Buffer);
    void Write32(uint32_t Buffer);
    void WriteHeader(Word Id, Word Len);

    static bool FindString(const String& s, const std::vector<String>& list);

private:
    // Opening
    bool ReadHeader(bool AvoidExceptions);
    void CheckHeader() const;
    void ReadWholeSector(uint32_t Sect, uint8_t* Dest) const;
    void LoadFAT();
    void LoadMiniFAT();
    void LoadDirectory();
    void CheckDirectoryTree() const;
    int64_t DirEntryCount() const { return static_cast<int64_t>(FDirData.size()) / OLE2_DirEntrySize; }
    const uint8_t* DirEntry(int64_t Sid) const { return FDirData.data() + Sid * OLE2_DirEntrySize; }
    bool IsStreamEntry(int64_t Sid, const String& Name) const;
    const std::vector<uint32_t>& MiniStreamSectors();
    void CopyFromSector(uint32_t Sect, int64_t Offset, uint8_t* Dest, int64_t Count);

    // Writing
    void CheckReading(const String& StreamName) const;
    void CheckWriting() const;
    void AppendToStream(const void* Buffer, int64_t Count);
    std::vector<TOneDirEntry> DeleteEntries(const std::vector<String>& DeleteStorages, bool& BlackDeleted) const;
    // The output of a rewrite while its sectors are copied.
    struct TRewrite {
        TStream* Out;
        int64_t Start;                   // where the compound file begins in Out
        std::vector<uint32_t> NewFat;
        std::vector<bool> Copied;        // source sectors already copied: streams may not share them
    };
    uint32_t CopyChain(uint32_t Start, int64_t Size, TRewrite& W);
    void CopySector(const uint8_t* Sector, TRewrite& W);
    void WriteFatAndDirectory();

    TStream* FStream;
    std::unique_ptr<TOle2Header> FHeader;
    std::unique_ptr<TOle2FAT> FFAT;
    std::unique_ptr<TOle2MiniFAT> FMiniFAT;
    std::unique_ptr<TSectorBuffer> FSectorBuffer;
    std::unique_ptr<TOle2Directory> FROOT;
    std::unique_ptr<TEncryptionData> FEncryption;
    std::unique_ptr<TOle2Directory> FDIR;
    int64_t FStreamPos = 0;
    bool FPreparedForWrite = false;
    bool FFinished = false;
    int64_t FDIRStartPos = -1;
    bool FNotXls97 = false;
    String FFileName;

    int64_t FSectorCount = 0;                 // sectors the file holds, the last one possibly partial
    std::vector<uint32_t> FDirSectors;        // the directory chain
    std::vector<uint8_t> FDirData;            // every directory entry, in chain order
    std::vector<uint32_t> FMiniFatSectors;    // the mini FAT chain
    std::vector<uint32_t> FMiniStream;        // the root's chain, found on first use
    bool FMiniStreamLoaded = false;
    std::vector<uint32_t> FStreamSectors;     // the selected stream's sectors or mini sectors
    bool FStreamIsMini = false;
    int FUncaught = 0;                        // exceptions in flight when the object was made
};
