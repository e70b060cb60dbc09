#include "tests/xlsAdapter/CompoundFileBuilder.h"
#include <cstring>

namespace {
constexpr uint32_t EndOfChain = 0xFFFFFFFE, FreeSect = 0xFFFFFFFF, FatSect = 0xFFFFFFFD, DifSect = 0xFFFFFFFC;
}

uint32_t Get32(const std::vector<uint8_t>& B, int64_t Pos) {
    return uint32_t(B[Pos]) | uint32_t(B[Pos + 1]) << 8 | uint32_t(B[Pos + 2]) << 16 | uint32_t(B[Pos + 3]) << 24;
}
void Put32(std::vector<uint8_t>& B, int64_t Pos, uint32_t V) {
    for (int I = 0; I < 4; ++I) B[Pos + I] = uint8_t(V >> (8 * I));
}
void Put16(std::vector<uint8_t>& B, int64_t Pos, uint16_t V) {
    B[Pos] = uint8_t(V);
    B[Pos + 1] = uint8_t(V >> 8);
}

std::vector<uint8_t> Pattern(size_t Count, uint32_t Seed) {
    std::vector<uint8_t> R(Count);
    uint32_t X = Seed * 2654435761u + 12345;
    for (auto& B : R) {
        X = X * 1103515245u + 12345;
        B = uint8_t(X >> 16);
    }
    return R;
}

TCfbBuilder::TCfbBuilder(int AVersion) : Version(AVersion) {
    Entries.push_back({u"Root Entry", 5, -1, {}});
}

int TCfbBuilder::AddStorage(const String& Name, int Parent) {
    Entries.push_back({Name, 1, Parent, {}});
    return int(Entries.size()) - 1;
}

int TCfbBuilder::AddStream(const String& Name, std::vector<uint8_t> Data, int Parent) {
    Entries.push_back({Name, 2, Parent, std::move(Data)});
    return int(Entries.size()) - 1;
}

std::vector<uint8_t> TCfbBuilder::Build(TCfbLayout* LayoutOut) const {
    TCfbLayout L;
    const uint32_t SS = Version == 4 ? 4096 : 512;
    const uint32_t E = SS / 4;
    L.SectorSize = SS;
    L.StartOf.assign(Entries.size(), EndOfChain);
    std::vector<std::vector<uint8_t>> Sectors;
    std::vector<uint32_t> Fat;
    auto Chain = [&](const std::vector<uint8_t>& Data, std::vector<uint32_t>* Used = nullptr) -> uint32_t {
        if (Data.empty()) return EndOfChain;
        const uint32_t Start = uint32_t(Sectors.size());
        for (size_t Ofs = 0; Ofs < Data.size(); Ofs += SS) {
            std::vector<uint8_t> S(SS, 0);
            std::memcpy(S.data(), Data.data() + Ofs, std::min<size_t>(SS, Data.size() - Ofs));
            if (Used) Used->push_back(uint32_t(Sectors.size()));
            Sectors.push_back(std::move(S));
            Fat.push_back(Ofs + SS >= Data.size() ? EndOfChain : uint32_t(Sectors.size()));
        }
        return Start;
    };

    // Large streams, then the mini stream with its table.
    std::vector<uint8_t> Mini;
    std::vector<uint32_t> MiniFat;
    for (size_t I = 1; I < Entries.size(); ++I) {
        const TCfbEntry& En = Entries[I];
        if (En.Type != 2 || En.Data.empty()) continue;
        if (En.Data.size() >= 4096) {
            L.StartOf[I] = Chain(En.Data);
        } else {
            L.StartOf[I] = uint32_t(Mini.size() / 64);
            const size_t N = (En.Data.size() + 63) / 64;
            for (size_t K = 0; K < N; ++K) MiniFat.push_back(K + 1 == N ? EndOfChain : uint32_t(Mini.size() / 64 + K + 1));
            Mini.insert(Mini.end(), En.Data.begin(), En.Data.end());
            Mini.resize(N * 64 + L.StartOf[I] * 64, 0);
        }
    }
    L.StartOf[0] = Chain(Mini, &L.MiniStream);
    std::vector<uint8_t> MiniFatBytes;
    if (!MiniFat.empty()) {
        MiniFat.resize((MiniFat.size() + E - 1) / E * E, FreeSect);
        MiniFatBytes.resize(MiniFat.size() * 4);
        for (size_t I = 0; I < MiniFat.size(); ++I) Put32(MiniFatBytes, int64_t(4 * I), MiniFat[I]);
    }
    const uint32_t MiniFatStart = Chain(MiniFatBytes, &L.MiniFatSectors);

    // Directory: children of a storage hang off its child link as a chain of right siblings.
    const size_t PerSector = SS / 128;
    const size_t DirCount = (Entries.size() + PerSector - 1) / PerSector * PerSector;
    std::vector<uint8_t> Dir(DirCount * 128, 0);
    for (size_t I = 0; I < DirCount; ++I) {
        Put32(Dir, int64_t(128 * I + 68), FreeSect);
        Put32(Dir, int64_t(128 * I + 72), FreeSect);
        Put32(Dir, int64_t(128 * I + 76), FreeSect);
    }
    std::vector<int> LastChild(Entries.size(), -1);
    for (size_t I = 0; I < Entries.size(); ++I) {
        const TCfbEntry& En = Entries[I];
        const int64_t P = int64_t(128 * I);
        for (size_t C = 0; C < En.Name.size(); ++C) Put16(Dir, P + int64_t(2 * C), En.Name[C]);
        Put16(Dir, P + 64, uint16_t(2 * En.Name.size() + 2));
        Dir[P + 66] = En.Type;
        Dir[P + 67] = 1;
        Put32(Dir, P + 116, L.StartOf[I]);
        Put32(Dir, P + 120, uint32_t(I == 0 ? Mini.size() : En.Data.size()));
        if (I == 0) continue;
        const int Parent = En.Parent;
        if (LastChild[Parent] < 0) Put32(Dir, int64_t(128 * Parent + 76), uint32_t(I));
        else Put32(Dir, int64_t(128 * LastChild[Parent] + 72), uint32_t(I));
        LastChild[Parent] = int(I);
    }
    const uint32_t DirStart = Chain(Dir, &L.DirSectors);

    // FAT and DIF sectors at the end.
    const uint64_t T = Sectors.size();
    uint64_t F = 1, D = 0;
    for (;;) {
        const uint64_t NF = (T + D + F + E - 1) / E;
        const uint64_t ND = NF <= 109 ? 0 : (NF - 109 + E - 2) / (E - 1);
        if (NF == F && ND == D) break;
        F = NF;
        D = ND;
    }
    for (uint64_t I = 0; I < D; ++I) L.DifSectors.push_back(uint32_t(T + I));
    for (uint64_t I = 0; I < F; ++I) L.FatSectors.push_back(uint32_t(T + D + I));
    Fat.insert(Fat.end(), D, DifSect);
    Fat.insert(Fat.end(), F, FatSect);
    Fat.resize(F * E, FreeSect);
    std::vector<uint32_t> DifList(L.FatSectors.begin() + std::min<uint64_t>(F, 109), L.FatSectors.end());
    for (uint64_t I = 0; I < D; ++I) {
        std::vector<uint8_t> S(SS, 0xFF);
        for (uint32_t J = 0; J < E - 1 && I * (E - 1) + J < DifList.size(); ++J) Put32(S, 4 * J, DifList[I * (E - 1) + J]);
        Put32(S, SS - 4, I + 1 < D ? uint32_t(T + I + 1) : EndOfChain);
        Sectors.push_back(std::move(S));
    }
    for (uint64_t I = 0; I < F; ++I) {
        std::vector<uint8_t> S(SS);
        for (uint32_t J = 0; J < E; ++J) Put32(S, 4 * J, Fat[I * E + J]);
        Sectors.push_back(std::move(S));
    }

    std::vector<uint8_t> Out(SS, 0);
    const uint8_t Sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(Out.data(), Sig, 8);
    Put16(Out, 24, 0x3E);
    Put16(Out, 26, uint16_t(Version));
    Put16(Out, 28, 0xFFFE);
    Put16(Out, 30, Version == 4 ? 12 : 9);
    Put16(Out, 32, 6);
    Put32(Out, 40, Version == 4 ? uint32_t(L.DirSectors.size()) : 0);
    Put32(Out, 44, uint32_t(F));
    Put32(Out, 48, DirStart);
    Put32(Out, 56, 4096);
    Put32(Out, 60, MiniFatStart);
    Put32(Out, 64, uint32_t(L.MiniFatSectors.size()));
    Put32(Out, 68, D ? uint32_t(T) : EndOfChain);
    Put32(Out, 72, uint32_t(D));
    for (uint32_t I = 0; I < 109; ++I) Put32(Out, 76 + 4 * I, I < F ? L.FatSectors[I] : FreeSect);
    for (auto& S : Sectors) Out.insert(Out.end(), S.begin(), S.end());
    if (LayoutOut) *LayoutOut = L;
    return Out;
}
