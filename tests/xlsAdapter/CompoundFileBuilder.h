#pragma once
// Test support: builds compound files byte by byte, independently of the engine's writer, and
// tells where every table and entry landed so that tests can damage them on purpose.
#include <cstdint>
#include <vector>
#include "host/rtl/SysUtils.h"

struct TCfbEntry {
    String Name;
    uint8_t Type = 2;   // 1 storage, 2 stream, 5 root
    int Parent = 0;
    std::vector<uint8_t> Data;
};

struct TCfbLayout {
    uint32_t SectorSize = 512;
    std::vector<uint32_t> FatSectors, DifSectors, DirSectors, MiniFatSectors, MiniStream;
    std::vector<uint32_t> StartOf;   // per entry: first sector or mini sector

    int64_t Pos(uint32_t Sect) const { return int64_t(Sect + 1) * SectorSize; }
    int64_t FatEntryPos(uint32_t Index) const { return Pos(FatSectors[Index / (SectorSize / 4)]) + 4 * (Index % (SectorSize / 4)); }
    int64_t MiniFatEntryPos(uint32_t Index) const { return Pos(MiniFatSectors[Index / (SectorSize / 4)]) + 4 * (Index % (SectorSize / 4)); }
    int64_t DirEntryPos(int Sid) const { return Pos(DirSectors[Sid / (SectorSize / 128)]) + 128 * (Sid % (SectorSize / 128)); }
};

class TCfbBuilder {
public:
    explicit TCfbBuilder(int Version = 3);
    int AddStorage(const String& Name, int Parent = 0);
    int AddStream(const String& Name, std::vector<uint8_t> Data, int Parent = 0);
    std::vector<uint8_t> Build(TCfbLayout* Layout = nullptr) const;

    std::vector<TCfbEntry> Entries;   // entry 0 is the root
    int Version;
};

// Little-endian patches of a built file.
uint32_t Get32(const std::vector<uint8_t>& B, int64_t Pos);
void Put32(std::vector<uint8_t>& B, int64_t Pos, uint32_t V);
void Put16(std::vector<uint8_t>& B, int64_t Pos, uint16_t V);

// Bytes 0..Count-1 of a pattern that differs per Seed.
std::vector<uint8_t> Pattern(size_t Count, uint32_t Seed);
