// Opening a compound file and reading its streams.
#include "xlsAdapter/qarnUOle2Impl.h"
#include <algorithm>
#include <cstring>
#include <exception>

namespace {

[[noreturn]] void RaiseFileInvalid() { throw Exception(ErrExcelRecordsInvalid); }

// Sector numbers above this one are markers (free, end of chain, table sectors).
constexpr int64_t MaxRegularSector = 0xFFFFFFFA;

int64_t CeilDiv(int64_t Value, int64_t Unit) { return Value <= 0 ? 0 : (Value - 1) / Unit + 1; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sector tables
// ---------------------------------------------------------------------------------------------

uint32_t TOle2SectorTable::GetNextSector(uint32_t Sect) const {
    if (Sect >= Entries.size()) RaiseFileInvalid();
    return Entries[Sect];
}

std::vector<uint32_t> TOle2SectorTable::Chain(uint32_t Start, int64_t MaxCount, int64_t Limit, bool AllowShort,
                                              std::vector<bool>* Taken) const {
    std::vector<uint32_t> Result;
    std::vector<bool> Own;
    std::vector<bool>& Seen = Taken ? *Taken : Own;
    const int64_t Bound = std::min(Count(), Limit);
    uint32_t Sect = Start;
    while (static_cast<int64_t>(Result.size()) < MaxCount) {
        if (Sect == OLE2_ENDOFCHAIN) break;
        if (static_cast<int64_t>(Sect) >= Bound) RaiseFileInvalid();   // outside the table or the file, or a marker
        if (static_cast<int64_t>(Seen.size()) < Bound) Seen.resize(static_cast<size_t>(Bound));
        if (Seen[Sect]) RaiseFileInvalid();                              // the chain loops, or meets another one
        Seen[Sect] = true;
        Result.push_back(Sect);
        Sect = Entries[Sect];
    }
    if (static_cast<int64_t>(Result.size()) < MaxCount && !AllowShort) RaiseFileInvalid();
    return Result;
}

// ---------------------------------------------------------------------------------------------
// Directory entries
// ---------------------------------------------------------------------------------------------

TOle2Directory::TOle2Directory(const uint8_t* Entry) {
    std::memcpy(Data, Entry, OLE2_DirEntrySize);
    ulSize = xulSize();
}

String TOle2Directory::GetName(const uint8_t* Buf, int64_t Start) {
    const int Size = GetNameSize(Buf, Start);
    if (Size < 2 || Size > 64) return String();
    String Result;
    for (int I = 0; I < (Size - 2) / 2; ++I) Result += static_cast<Char>(GetWord(Buf, Start + 2 * I));
    return Result;
}

void TOle2Directory::SetName(uint8_t* Buf, int64_t Start, const String& Value) {
    const int Len = Length(Value);
    if (Len > 31) throw Exception(ErrTooManyEntries, {2 * Len, 62});
    std::memset(Buf + Start, 0, 64);
    for (int I = 0; I < Len; ++I) SetWord(Buf, Start + 2 * I, Value[static_cast<size_t>(I)]);
    SetWord(Buf, Start + 64, static_cast<uint32_t>(2 * Len + 2));
}

// ---------------------------------------------------------------------------------------------
// Sector buffer
// ---------------------------------------------------------------------------------------------

TSectorBuffer::TSectorBuffer(TOle2Header* AHeader, TStream* ADataStream)
    : Data(static_cast<size_t>(AHeader->SectorSize) * RunSectors), Header(AHeader), DataStream(ADataStream) {}

void TSectorBuffer::Load(uint32_t Sect) {
    if (static_cast<int64_t>(Sect) == FSectorId) return;
    FSectorId = -1;
    const int64_t Size = Header->SectorSize;
    if (FFirstSector < 0 || Sect < FFirstSector || Sect >= FFirstSector + RunSectors) {
        FFirstSector = -1;
        DataStream->SetPosition(Header->SectToStPos(Sect));
        FRunBytes = std::max<int64_t>(DataStream->Read(Data.data(), static_cast<int64_t>(Data.size())), 0);
        std::fill(Data.begin() + FRunBytes, Data.end(), uint8_t{0});
        FFirstSector = Sect;
    }
    FOffset = (static_cast<int64_t>(Sect) - FFirstSector) * Size;
    FValidBytes = std::clamp<int64_t>(FRunBytes - FOffset, 0, Size);
    FSectorId = Sect;
}

// ---------------------------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------------------------

TOle2File::TOle2File(TStream* aStream, bool AvoidExceptions)
    : FStream(aStream), FUncaught(std::uncaught_exceptions()) {
    FHeader = std::make_unique<TOle2Header>();
    FFAT = std::make_unique<TOle2FAT>(FHeader.get());
    FMiniFAT = std::make_unique<TOle2MiniFAT>(FHeader.get());
    FEncryption = std::make_unique<TEncryptionData>(String());
    if (!ReadHeader(AvoidExceptions)) return;
    LoadFAT();
    LoadMiniFAT();
    LoadDirectory();
    FROOT = FindRoot();
    FSectorBuffer = std::make_unique<TSectorBuffer>(FHeader.get(), FStream);
}

TOle2File::~TOle2File() {
    if (FPreparedForWrite && !FFinished && std::uncaught_exceptions() <= FUncaught) {
        try {
            Close();
        } catch (...) {
            // a destructor cannot report; Close is the way to see write failures
        }
    }
}

bool TOle2File::ReadHeader(bool AvoidExceptions) {
    const int64_t P = FStream->Position();
    FHeader->StartOfs = P;
    uint8_t Buf[OLE2_HeaderDataSize] = {};
    const int64_t Got = FStream->Read(Buf, OLE2_HeaderDataSize);
    if (Got < OLE2_HeaderDataSize || std::memcmp(Buf, TOle2Header::FileSignature, 8) != 0) {
        if (!AvoidExceptions) throw Exception(ErrFileInvalid, {String()});
        FNotXls97 = true;
        FHeader->NotXls97 = true;
        FStream->SetPosition(P);
        return false;
    }
    std::memcpy(FHeader->Data, Buf, OLE2_HeaderDataSize);
    CheckHeader();
    FHeader->uSectorShift = GetWord(FHeader->Data, 30);
    FHeader->SectorSize = 1u << FHeader->uSectorShift;
    FHeader->ulMiniSectorCutoff = FHeader->FulMiniSectorCutoff();

    const int64_t FileSize = FStream->Size() - FHeader->StartOfs;
    if (FileSize < 512) RaiseFileInvalid();   // the header with its FAT sector list is cut off
    FSectorCount = std::min(CeilDiv(FileSize - FHeader->SectorSize, FHeader->SectorSize), MaxRegularSector);
    return true;
}

// Version 3 files use 512-byte sectors, version 4 files 4096-byte ones; mini sectors are 64 bytes
// and streams below 4096 bytes live in the mini stream. Anything else is refused.
void TOle2File::CheckHeader() const {
    const Word Shift = GetWord(FHeader->Data, 30);
    const Word Version = FHeader->MajorVersion();
    const bool ShiftOk = (Version == 3 && Shift == 9) || (Version == 4 && Shift == 12);
    if (!ShiftOk || FHeader->uMiniSectorShift() != 6 || FHeader->FulMiniSectorCutoff() != 4096) RaiseFileInvalid();
}

void TOle2File::ReadWholeSector(uint32_t Sect, uint8_t* Dest) const {
    if (static_cast<int64_t>(Sect) >= FSectorCount) RaiseFileInvalid();
    FStream->SetPosition(FHeader->SectToStPos(Sect));
    if (FStream->Read(Dest, FHeader->SectorSize) != FHeader->SectorSize) RaiseFileInvalid();
}

// The FAT is the concatenation of the sectors the DIF lists: 109 entries in the header, then
// csectDif DIF sectors. A free DIF entry stands for a FAT sector of free entries, so that later FAT
// sectors keep their places. Entries for sectors past the end of the file describe nothing and
// are not kept, which bounds the table by the file's size.
void TOle2File::LoadFAT() {
    TOle2Header& H = *FHeader;
    const int64_t PerSector = int64_t{1} << H.uFATEntryShift();
    std::vector<uint32_t>& Fat = FFAT->Entries;
    std::vector<uint8_t> Sector(H.SectorSize);

    auto Append = [&](const uint8_t* Src, uint32_t Fill) {
        const int64_t N = std::min(PerSector, FSectorCount - static_cast<int64_t>(Fat.size()));
        for (int64_t I = 0; I < N; ++I) Fat.push_back(Src ? GetCardinal(Src, 4 * I) : Fill);
    };
    auto Full = [&] { return static_cast<int64_t>(Fat.size()) >= FSectorCount; };
    auto ProcessBlock = [&](const uint8_t* Block, int64_t Count) {
        for (int64_t I = 0; I < Count && !Full(); ++I) {
            const uint32_t Sect = GetCardinal(Block, 4 * I);
            if (Sect == OLE2_ENDOFCHAIN) return;
            if (Sect == OLE2_FREESECT) {
                Append(nullptr, OLE2_FREESECT);
            } else {
                ReadWholeSector(Sect, Sector.data());
                Append(Sector.data(), 0);
            }
        }
    };

    if (H.csectFat() > FSectorCount) RaiseFileInvalid();   // more FAT sectors than the file holds
    uint8_t HeaderDif[4 * OLE2_HeaderDifEntries];
    FStream->SetPosition(H.StartOfs + OLE2_HeaderDataSize);
    FStream->ReadBuffer(HeaderDif, sizeof(HeaderDif));
    ProcessBlock(HeaderDif, OLE2_HeaderDifEntries);

    const int64_t DifCount = H.csectDif();
    if (DifCount > FSectorCount) RaiseFileInvalid();
    std::vector<bool> Seen;
    uint32_t Dif = H.sectDifStart();
    for (int64_t I = 0; I < DifCount; ++I) {
        if (Dif == OLE2_ENDOFCHAIN || static_cast<int64_t>(Dif) >= FSectorCount) RaiseFileInvalid();
        if (Seen.empty()) Seen.resize(static_cast<size_t>(FSectorCount));
        if (Seen[Dif]) RaiseFileInvalid();
        Seen[Dif] = true;
        ReadWholeSector(Dif, Sector.data());
        std::vector<uint8_t> Block(Sector.begin(), Sector.end() - 4);
        Dif = GetCardinal(Sector.data(), H.SectorSize - 4);
        ProcessBlock(Block.data(), PerSector - 1);
    }
}

// Some writers leave a mini FAT count behind in files that have no mini FAT at all (its start is
// the end of a chain): such a file has no small streams. A mini FAT chain that does start must be
// as long as its count.
void TOle2File::LoadMiniFAT() {
    const int64_t Count = FHeader->csectMiniFat();
    if (Count == 0) return;
    if (Count > FSectorCount) RaiseFileInvalid();
    if (FHeader->sectMiniFatStart() == OLE2_ENDOFCHAIN) return;
    FMiniFatSectors = FFAT->Chain(FHeader->sectMiniFatStart(), Count, FSectorCount, false);
    const int64_t PerSector = int64_t{1} << FHeader->uFATEntryShift();
    std::vector<uint8_t> Sector(FHeader->SectorSize);
    for (uint32_t Sect : FMiniFatSectors) {
        ReadWholeSector(Sect, Sector.data());
        for (int64_t I = 0; I < PerSector; ++I) FMiniFAT->Entries.push_back(GetCardinal(Sector.data(), 4 * I));
    }
}

void TOle2File::LoadDirectory() {
    FDirSectors = FFAT->Chain(FHeader->sectDirStart(), FSectorCount, FSectorCount, true);
    if (FDirSectors.empty()) RaiseFileInvalid();
    FDirData.resize(FDirSectors.size() * FHeader->SectorSize);
    for (size_t I = 0; I < FDirSectors.size(); ++I) ReadWholeSector(FDirSectors[I], FDirData.data() + I * FHeader->SectorSize);
    CheckDirectoryTree();
}

// The entries reachable from the root must form a tree: every link inside the directory, no entry
// reached twice (which would make a cycle), and only storages and streams below the root.
void TOle2File::CheckDirectoryTree() const {
    const int64_t N = DirEntryCount();
    if (TOle2Directory::GetObjType(DirEntry(0), 0) != STGTY_ROOT) RaiseFileInvalid();
    std::vector<bool> Seen(static_cast<size_t>(N));
    std::vector<int64_t> Pending = {0};
    Seen[0] = true;
    auto Visit = [&](int32_t Sid) {
        if (Sid < 0) return;
        if (Sid >= N || Seen[static_cast<size_t>(Sid)]) RaiseFileInvalid();
        const uint8_t Type = TOle2Directory::GetObjType(DirEntry(Sid), 0);
        if (Type != STGTY_STORAGE && Type != STGTY_STREAM) RaiseFileInvalid();
        Seen[static_cast<size_t>(Sid)] = true;
        Pending.push_back(Sid);
    };
    while (!Pending.empty()) {
        const int64_t Sid = Pending.back();
        Pending.pop_back();
        const uint8_t* E = DirEntry(Sid);
        if (Sid != 0) {
            Visit(TOle2Directory::GetLeftSid(E, 0));
            Visit(TOle2Directory::GetRightSid(E, 0));
        }
        if (TOle2Directory::GetObjType(E, 0) != STGTY_STREAM) Visit(TOle2Directory::GetChildSid(E, 0));
    }
}

std::unique_ptr<TOle2Directory> TOle2File::FindDir(const String& DirName) const {
    for (int64_t Sid = 0; Sid < DirEntryCount(); ++Sid)
        if (SameText(TOle2Directory::GetName(DirEntry(Sid), 0), DirName)) return std::make_unique<TOle2Directory>(DirEntry(Sid));
    return nullptr;
}

std::unique_ptr<TOle2Directory> TOle2File::FindRoot() const {
    if (FDirData.empty()) return nullptr;
    return std::make_unique<TOle2Directory>(DirEntry(0));
}

String TOle2File::StreamName(const String& Name) const {
    if (FNotXls97) return String();
    for (int64_t Sid = 1; Sid < DirEntryCount(); ++Sid)
        if (IsStreamEntry(Sid, Name)) return TOle2Directory::GetName(DirEntry(Sid), 0);
    return String();
}

bool TOle2File::IsStreamEntry(int64_t Sid, const String& Name) const {
    const uint8_t* E = DirEntry(Sid);
    return Sid != 0 && TOle2Directory::GetObjType(E, 0) == STGTY_STREAM && SameText(TOle2Directory::GetName(E, 0), Name);
}

bool TOle2File::FindString(const String& s, const std::vector<String>& list) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// ---------------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------------

void TOle2File::CheckReading(const String& StreamName) const {
    if (FPreparedForWrite || FNotXls97) throw Exception(ErrInvalidOleStreamOperation, {StreamName});
}

// The mini stream is the root's chain. Some writers leave the root's size zero (or short) although
// the chain and the mini FAT are there: the whole chain is read, and it must hold at least the
// size the root gives.
const std::vector<uint32_t>& TOle2File::MiniStreamSectors() {
    if (!FMiniStreamLoaded) {
        FMiniStream = FFAT->Chain(FROOT->SectStart(), FSectorCount, FSectorCount, true);
        if (static_cast<int64_t>(FMiniStream.size()) < CeilDiv(FROOT->ulSize, FHeader->SectorSize)) RaiseFileInvalid();
        FMiniStreamLoaded = true;
    }
    return FMiniStream;
}

// The first stream entry of that name (ASCII letters in any case) is selected. Its whole chain is
// followed and checked here, so that reading never walks a chain again.
void TOle2File::SelectStream(const String& StreamName) {
    CheckReading(StreamName);
    FDIR.reset();
    FStreamSectors.clear();
    FStreamPos = 0;
    int64_t Sid = 1;
    while (Sid < DirEntryCount() && !IsStreamEntry(Sid, StreamName)) ++Sid;
    if (Sid >= DirEntryCount()) throw Exception(ErrFileInvalid, {FileName()});
    auto Dir = std::make_unique<TOle2Directory>(DirEntry(Sid));
    const int64_t Size = Dir->ulSize;
    FStreamIsMini = Size < FHeader->ulMiniSectorCutoff;
    if (FStreamIsMini) {
        const int64_t Count = CeilDiv(Size, FHeader->MiniSectorSize());
        if (Count > 0) {
            const int64_t MiniPerSector = int64_t{1} << (FHeader->uSectorShift - FHeader->uMiniSectorShift());
            const int64_t Limit = static_cast<int64_t>(MiniStreamSectors().size()) * MiniPerSector;
            FStreamSectors = FMiniFAT->Chain(Dir->SectStart(), Count, Limit, false);
        }
    } else {
        FStreamSectors = FFAT->Chain(Dir->SectStart(), CeilDiv(Size, FHeader->SectorSize), FSectorCount, false);
    }
    FDIR = std::move(Dir);
}

void TOle2File::CopyFromSector(uint32_t Sect, int64_t Offset, uint8_t* Dest, int64_t Count) {
    FSectorBuffer->Load(Sect);
    if (Offset + Count > FSectorBuffer->ValidBytes()) RaiseFileInvalid();   // the file ends inside the stream
    std::memcpy(Dest, FSectorBuffer->SectorData() + Offset, static_cast<size_t>(Count));
}

void TOle2File::ReadMem(void* aBuffer, int64_t Count) {
    CheckReading(String());
    if (!FDIR || Count <= 0) return;
    if (FStreamPos + Count > FDIR->ulSize) throw Exception(ErrEndOfStream, {FStreamPos + Count - FDIR->ulSize});
    uint8_t* Dest = static_cast<uint8_t*>(aBuffer);
    if (!FStreamIsMini) {
        // Most reads are a few bytes inside the sector read last.
        const int64_t Offset = FStreamPos & (FHeader->SectorSize - 1);
        if (Offset + Count <= FSectorBuffer->ValidBytes() &&
            FSectorBuffer->SectorId() == FStreamSectors[static_cast<size_t>(FStreamPos >> FHeader->uSectorShift)]) {
            std::memcpy(Dest, FSectorBuffer->SectorData() + Offset, static_cast<size_t>(Count));
            FStreamPos += Count;
            return;
        }
    }
    const int MiniShift = FHeader->uMiniSectorShift();
    const int64_t MiniSize = FHeader->MiniSectorSize();
    const int PerSectorShift = FHeader->uSectorShift - MiniShift;
    while (Count > 0) {
        uint32_t Sect;
        int64_t Offset, N;
        if (FStreamIsMini) {
            const uint32_t Mini = FStreamSectors[static_cast<size_t>(FStreamPos >> MiniShift)];
            Sect = FMiniStream[Mini >> PerSectorShift];
            const int64_t InMini = FStreamPos & (MiniSize - 1);
            Offset = (static_cast<int64_t>(Mini & ((1u << PerSectorShift) - 1)) << MiniShift) + InMini;
            N = std::min(Count, MiniSize - InMini);
        } else {
            Sect = FStreamSectors[static_cast<size_t>(FStreamPos >> FHeader->uSectorShift)];
            Offset = FStreamPos & (FHeader->SectorSize - 1);
            N = std::min(Count, static_cast<int64_t>(FHeader->SectorSize) - Offset);
        }
        CopyFromSector(Sect, Offset, Dest, N);
        Dest += N;
        FStreamPos += N;
        Count -= N;
    }
}

void TOle2File::Read(std::vector<uint8_t>& aBuffer, int64_t Count) {
    if (aBuffer.empty()) return;
    if (Count > static_cast<int64_t>(aBuffer.size())) throw ERangeError(u"Range check error");
    ReadMem(aBuffer.data(), Count);
}

bool TOle2File::NextEof(int64_t Count) const {
    CheckReading(String());
    return FStreamPos + Count >= Length();
}

bool TOle2File::Eof() const {
    CheckReading(String());
    return FStreamPos >= Length();
}

void TOle2File::SeekTo(int64_t Offset) {
    CheckReading(String());
    if (Offset < 0 || Offset > Length()) throw Exception(ErrEndOfStream, {Offset - Length()});
    FStreamPos = Offset;
}

void TOle2File::SeekForward(int64_t Offset) {
    if (Offset < Position()) throw Exception(ErrCantReadProperties);
    CheckReading(String());
    if (Offset > Length()) throw Exception(ErrEndOfStream, {Offset - Length()});
    uint8_t Scratch[4096];
    while (Position() < Offset) ReadMem(Scratch, std::min<int64_t>(Offset - Position(), sizeof(Scratch)));
}
