// Rewriting a compound file: every stream and storage is copied, one stream is replaced by the
// data given to the write operations, and the tables are written when the writer is closed.
#include <algorithm>
#include <cstring>
#include "xlsAdapter/qarnUOle2Impl.h"

namespace {

[[noreturn]] void RaiseFileInvalid() { throw Exception(ErrExcelRecordsInvalid); }

int64_t CeilDiv(int64_t Value, int64_t Unit) { return Value <= 0 ? 0 : (Value - 1) / Unit + 1; }

void WriteZeros(TStream& Stream, int64_t Count) {
    static const uint8_t Zeros[4096] = {};
    while (Count > 0) {
        const int64_t N = std::min<int64_t>(Count, sizeof(Zeros));
        Stream.WriteBuffer(Zeros, N);
        Count -= N;
    }
}

void WriteEntries(TStream& Stream, const std::vector<uint32_t>& Entries) {
    std::vector<uint8_t> Bytes(Entries.size() * 4);
    for (size_t I = 0; I < Entries.size(); ++I) SetCardinal(Bytes.data(), static_cast<int64_t>(4 * I), Entries[I]);
    if (!Bytes.empty()) Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Removing entries from the directory tree
// ---------------------------------------------------------------------------------------------

// Marks the named entries and everything below them as deleted and takes them out of the sibling
// trees, as a binary search tree drops a node: its single child, or else the leftmost entry of its
// right subtree, takes its place.
std::vector<TOneDirEntry> TOle2File::DeleteEntries(const std::vector<String>& DeleteStorages, bool& BlackDeleted) const {
    const int N = static_cast<int>(DirEntryCount());
    std::vector<TOneDirEntry> List(static_cast<size_t>(N));
    for (int Sid = 0; Sid < N; ++Sid) {
        const uint8_t* E = DirEntry(Sid);
        TOneDirEntry& D = List[static_cast<size_t>(Sid)];
        D.Name = TOle2Directory::GetName(E, 0);
        D.LeftSid = TOle2Directory::GetLeftSid(E, 0);
        D.RightSid = TOle2Directory::GetRightSid(E, 0);
        D.ChildSid = TOle2Directory::GetChildSid(E, 0);
        D.Color = TOle2Directory::GetColor(E, 0);
    }
    auto Valid = [&](int Sid) { return Sid > 0 && Sid < N; };   // the root (0) is never removed
    auto At = [&](int Sid) -> TOneDirEntry& { return List[static_cast<size_t>(Sid)]; };

    BlackDeleted = false;
    std::vector<bool> Marked(static_cast<size_t>(N));
    for (int Sid = 1; Sid < N; ++Sid) {
        if (!FindString(At(Sid).Name, DeleteStorages)) continue;
        At(Sid).Deleted = true;
        if (At(Sid).Color == DECOLOR_BLACK) BlackDeleted = true;
        std::vector<int> Pending = {At(Sid).ChildSid};
        while (!Pending.empty()) {
            const int S = Pending.back();
            Pending.pop_back();
            if (!Valid(S) || Marked[static_cast<size_t>(S)]) continue;
            Marked[static_cast<size_t>(S)] = true;
            At(S).Deleted = true;
            Pending.insert(Pending.end(), {At(S).LeftSid, At(S).RightSid, At(S).ChildSid});
        }
    }

    auto Replacement = [&](int Sid) {
        TOneDirEntry& D = At(Sid);
        const int L = Valid(D.LeftSid) ? D.LeftSid : -1;
        const int R = Valid(D.RightSid) ? D.RightSid : -1;
        if (L < 0) return R;
        if (R < 0) return L;
        int Parent = Sid, S = R;
        for (int Steps = 0; Valid(At(S).LeftSid); ++Steps) {
            if (Steps > N) RaiseFileInvalid();
            Parent = S;
            S = At(S).LeftSid;
        }
        if (Parent != Sid) {
            At(Parent).LeftSid = At(S).RightSid;
            At(S).RightSid = R;
        }
        At(S).LeftSid = L;
        return S;
    };
    auto Fix = [&](int& Link) {
        for (int Steps = 0; Valid(Link) && At(Link).Deleted; ++Steps) {
            if (Steps > N) RaiseFileInvalid();
            Link = Replacement(Link);
        }
    };

    std::vector<bool> Seen(static_cast<size_t>(N));
    std::vector<int> Pending = {0};
    Seen[0] = true;
    while (!Pending.empty()) {
        const int Sid = Pending.back();
        Pending.pop_back();
        for (int* Link : {&At(Sid).LeftSid, &At(Sid).RightSid, &At(Sid).ChildSid}) {
            Fix(*Link);
            if (Valid(*Link) && !Seen[static_cast<size_t>(*Link)]) {
                Seen[static_cast<size_t>(*Link)] = true;
                Pending.push_back(*Link);
            }
        }
    }
    return List;
}

// ---------------------------------------------------------------------------------------------
// Preparing the output
// ---------------------------------------------------------------------------------------------

// Appends one sector to the output, where the new FAT says the next sector lies.
void TOle2File::CopySector(const uint8_t* Sector, TRewrite& W) {
    if (W.Out->Position() != FHeader->SectToStPos(W.Start, static_cast<int64_t>(W.NewFat.size())))
        throw EAssertionFailed(ErrNewStreamIO);
    W.Out->WriteBuffer(Sector, FHeader->SectorSize);
}

// Copies the chain of a stream of Size bytes to the output and returns its new first sector. A
// sector that some stream copied already makes the file invalid: chains that share sectors would
// multiply the output far beyond the size of the file.
uint32_t TOle2File::CopyChain(uint32_t Start, int64_t Size, TRewrite& W) {
    const std::vector<uint32_t> Chain =
        FFAT->Chain(Start, CeilDiv(Size, FHeader->SectorSize), FSectorCount, true, &W.Copied);
    if (Chain.empty()) return OLE2_ENDOFCHAIN;
    const uint32_t NewStart = static_cast<uint32_t>(W.NewFat.size());
    std::vector<uint8_t> Sector(FHeader->SectorSize);
    for (size_t I = 0; I < Chain.size(); ++I) {
        ReadWholeSector(Chain[I], Sector.data());
        CopySector(Sector.data(), W);
        W.NewFat.push_back(I + 1 == Chain.size() ? OLE2_ENDOFCHAIN : static_cast<uint32_t>(W.NewFat.size() + 1));
    }
    return NewStart;
}

void TOle2File::PrepareForWrite(TStream* OutStream, const String& OStreamName, const std::vector<String>& DeleteStorages) {
    if (FPreparedForWrite || FNotXls97) throw Exception(ErrInvalidOleStreamOperation, {String()});
    TOle2Header& H = *FHeader;
    const int64_t SS = H.SectorSize;
    TRewrite W{OutStream, OutStream->Position(), {}, {}};
    std::vector<uint32_t>& NewFat = W.NewFat;
    WriteZeros(*OutStream, SS);   // the header sector, written last
    FDIR.reset();
    FStreamSectors.clear();

    bool BlackDeleted = false;
    std::vector<TOneDirEntry> List;
    if (!DeleteStorages.empty()) List = DeleteEntries(DeleteStorages, BlackDeleted);

    const int64_t PerSector = SS / OLE2_DirEntrySize;
    std::unique_ptr<TOle2Directory> Selected;
    int64_t PrevDirSector = -1;
    std::vector<uint8_t> Sector(static_cast<size_t>(SS));
    for (size_t Ds = 0; Ds < FDirSectors.size(); ++Ds) {
        std::memcpy(Sector.data(), FDirData.data() + Ds * SS, static_cast<size_t>(SS));
        int64_t SelectedOfs = -1;
        for (int64_t E = 0; E < PerSector; ++E) {
            const int64_t Sid = static_cast<int64_t>(Ds) * PerSector + E;
            const int64_t Ofs = E * OLE2_DirEntrySize;
            uint8_t* Entry = Sector.data() + Ofs;
            if (BlackDeleted) TOle2Directory::SetColor(Entry, 0, DECOLOR_BLACK);
            if (!List.empty()) {
                const TOneDirEntry& D = List[static_cast<size_t>(Sid)];
                if (D.Deleted) {
                    std::memset(Entry, 0, OLE2_DirEntrySize);
                    TOle2Directory::SetLeftSid(Entry, 0, -1);
                    TOle2Directory::SetRightSid(Entry, 0, -1);
                    TOle2Directory::SetChildSid(Entry, 0, -1);
                    continue;
                }
                TOle2Directory::SetLeftSid(Entry, 0, D.LeftSid);
                TOle2Directory::SetRightSid(Entry, 0, D.RightSid);
                TOle2Directory::SetChildSid(Entry, 0, D.ChildSid);
            }
            const uint8_t Type = TOle2Directory::GetObjType(Entry, 0);
            const int64_t Size = TOle2Directory::GetxulSize(Entry, 0);
            if (!Selected && IsStreamEntry(Sid, OStreamName)) {
                TOle2Directory::SetSectStart(Entry, 0, OLE2_ENDOFCHAIN);
                TOle2Directory::SetxulSize(Entry, 0, 0);
                Selected = std::make_unique<TOle2Directory>(Entry);
                SelectedOfs = Ofs;
                continue;
            }
            if (Type == STGTY_ROOT && FMiniFatSectors.empty()) {
                // Without a mini FAT there are no small streams, and the root's chain holds none.
                TOle2Directory::SetSectStart(Entry, 0, OLE2_ENDOFCHAIN);
                TOle2Directory::SetxulSize(Entry, 0, 0);
                continue;
            }
            const bool Handled = Type == STGTY_ROOT || (Type == STGTY_STREAM && Size >= H.ulMiniSectorCutoff);
            const uint32_t Start = TOle2Directory::GetSectStart(Entry, 0);
            if (Handled && Start != OLE2_ENDOFCHAIN) {
                // The root's chain is the mini stream: all of it is kept, and the root's size
                // (left zero or short by some writers) made to cover it.
                const bool MiniStream = Sid == 0;
                const uint32_t NewStart = CopyChain(Start, MiniStream ? FSectorCount * SS : Size, W);
                TOle2Directory::SetSectStart(Entry, 0, NewStart);
                const int64_t Copied = NewStart == OLE2_ENDOFCHAIN ? 0 : static_cast<int64_t>(NewFat.size()) - NewStart;
                if (MiniStream && CeilDiv(Size, SS) < Copied) TOle2Directory::SetxulSize(Entry, 0, Copied * SS);
            }
        }
        if (SelectedOfs >= 0) FDIRStartPos = OutStream->Position() + SelectedOfs;
        CopySector(Sector.data(), W);
        const uint32_t Me = static_cast<uint32_t>(NewFat.size());
        NewFat.push_back(OLE2_ENDOFCHAIN);
        if (PrevDirSector < 0) H.SetsectDirStart(Me);
        else NewFat[static_cast<size_t>(PrevDirSector)] = Me;
        PrevDirSector = Me;
    }
    if (!Selected) throw Exception(ErrInvalidOleStreamOperation, {String()});

    H.SetcsectMiniFat(static_cast<uint32_t>(FMiniFatSectors.size()));
    if (FMiniFatSectors.empty()) H.SetsectMiniFatStart(OLE2_ENDOFCHAIN);
    int64_t PrevMini = -1;
    for (uint32_t Sect : FMiniFatSectors) {
        ReadWholeSector(Sect, Sector.data());
        CopySector(Sector.data(), W);
        const uint32_t Me = static_cast<uint32_t>(NewFat.size());
        NewFat.push_back(OLE2_ENDOFCHAIN);
        if (PrevMini < 0) H.SetsectMiniFatStart(Me);
        else NewFat[static_cast<size_t>(PrevMini)] = Me;
        PrevMini = Me;
    }

    FFAT->Entries = std::move(NewFat);
    FStream = OutStream;
    H.StartOfs = W.Start;
    FSectorBuffer = std::make_unique<TSectorBuffer>(FHeader.get(), OutStream);
    FROOT.reset();
    FPreparedForWrite = true;
    Selected->SetSectStart(static_cast<uint32_t>(FFAT->Count()));
    Selected->ulSize = 0;
    FDIR = std::move(Selected);
}

// ---------------------------------------------------------------------------------------------
// Write operations
// ---------------------------------------------------------------------------------------------

void TOle2File::CheckWriting() const {
    if (!FPreparedForWrite || FFinished) throw Exception(ErrInvalidOleStreamOperation, {String()});
}

void TOle2File::AppendToStream(const void* Buffer, int64_t Count) {
    if (!FDIR || Count <= 0) return;
    FStream->WriteBuffer(Buffer, Count);
    FDIR->ulSize += Count;
}

namespace {
void CheckRange(const std::vector<uint8_t>& Buffer, int64_t StartPos, int64_t Count) {
    if (StartPos < 0 || Count < 0 || StartPos + Count > static_cast<int64_t>(Buffer.size()))
        throw ERangeError(u"Range check error");
}
}  // namespace

void TOle2File::WriteRawMem(const void* Buffer, int64_t Count) {
    CheckWriting();
    AppendToStream(Buffer, Count);
}

void TOle2File::WriteMem(const void* Buffer, int64_t Count) { WriteRawMem(Buffer, Count); }

void TOle2File::WriteRaw(const std::vector<uint8_t>& Buffer, int64_t Count) { WriteRaw(Buffer, 0, Count); }

void TOle2File::WriteRaw(const std::vector<uint8_t>& Buffer, int64_t StartPos, int64_t Count) {
    CheckWriting();
    CheckRange(Buffer, StartPos, Count);
    AppendToStream(Buffer.data() + StartPos, Count);
}

void TOle2File::Write(const std::vector<uint8_t>& Buffer, int64_t Count) { Write(Buffer, 0, Count); }

void TOle2File::Write(const std::vector<uint8_t>& Buffer, int64_t StartPos, int64_t Count) {
    CheckWriting();
    CheckRange(Buffer, StartPos, Count);
    TEncryptionData& Enc = *FEncryption;
    if (Enc.Engine) {
        const std::vector<uint8_t> Encoded = Enc.Engine->Encode(Buffer, Position(), StartPos, Count, Enc.ActualRecordLen);
        CheckRange(Encoded, 0, Count);
        AppendToStream(Encoded.data(), Count);
    } else {
        AppendToStream(Buffer.data() + StartPos, Count);
    }
}

void TOle2File::Write16(Word Buffer) {
    CheckWriting();
    if (FEncryption->Engine) Buffer = FEncryption->Engine->Encode(Buffer, Position(), FEncryption->ActualRecordLen);
    uint8_t Bytes[2];
    SetWord(Bytes, 0, Buffer);
    AppendToStream(Bytes, 2);
}

void TOle2File::Write32(uint32_t Buffer) {
    CheckWriting();
    if (FEncryption->Engine) Buffer = FEncryption->Engine->Encode(Buffer, Position(), FEncryption->ActualRecordLen);
    uint8_t Bytes[4];
    SetCardinal(Bytes, 0, Buffer);
    AppendToStream(Bytes, 4);
}

void TOle2File::WriteHeader(Word Id, Word Len) {
    CheckWriting();
    uint8_t Bytes[4];
    SetWord(Bytes, 0, Id);
    SetWord(Bytes, 2, Len);
    AppendToStream(Bytes, 4);
    FEncryption->ActualRecordLen = Len;
}

// ---------------------------------------------------------------------------------------------
// Finishing
// ---------------------------------------------------------------------------------------------

void TOle2File::Close() {
    if (!FPreparedForWrite || FFinished) return;
    FFinished = true;
    WriteFatAndDirectory();
}

// Layout after the copied part (N sectors): the stream (S sectors), the DIF sectors (D), the FAT
// sectors (F). F and D depend on each other and are found by iterating to a fixed point.
void TOle2File::WriteFatAndDirectory() {
    TOle2Header& H = *FHeader;
    TStream& Out = *FStream;
    const int64_t SS = H.SectorSize;
    const int Shift = H.uFATEntryShift();
    const int64_t E = int64_t{1} << Shift;
    const int64_t N = FFAT->Count();

    if (FDIR->ulSize < H.ulMiniSectorCutoff) {
        const std::vector<uint8_t> Pad(static_cast<size_t>(H.ulMiniSectorCutoff - FDIR->ulSize));
        AppendToStream(Pad.data(), static_cast<int64_t>(Pad.size()));
    }
    const int64_t Size = FDIR->ulSize;
    WriteZeros(Out, (SS - Size % SS) % SS);
    const int64_t S = ((Size - 1) >> H.uSectorShift) + 1;

    int64_t D = 0, F = 0, PrevD;
    do {
        PrevD = D;
        F = ((N + S + D - 1) >> Shift) + 1;
        for (int64_t Next; (Next = ((N + S + D + F - 1) >> Shift) + 1) != F;) F = Next;
        D = F <= OLE2_HeaderDifEntries ? 0 : (F - OLE2_HeaderDifEntries - 1) / (E - 1) + 1;
    } while (D != PrevD);

    H.SetcsectFat(static_cast<uint32_t>(F));
    H.SetcsectDif(static_cast<uint32_t>(D));
    H.SetsectDifStart(D > 0 ? static_cast<uint32_t>(N + S) : OLE2_ENDOFCHAIN);
    auto FatSector = [&](int64_t I) { return static_cast<uint32_t>(N + S + D + I); };

    // The DIF sectors, then the FAT sectors, straight after the stream.
    for (int64_t L = 0; L < D; ++L) {
        std::vector<uint32_t> Dif(static_cast<size_t>(E), OLE2_FREESECT);
        for (int64_t J = 0; J < E - 1; ++J) {
            const int64_t I = OLE2_HeaderDifEntries + L * (E - 1) + J;
            if (I < F) Dif[static_cast<size_t>(J)] = FatSector(I);
        }
        if (L + 1 < D) Dif[static_cast<size_t>(E - 1)] = static_cast<uint32_t>(N + S + L + 1);
        WriteEntries(Out, Dif);
    }
    std::vector<uint32_t> Fat = FFAT->Entries;
    Fat.reserve(static_cast<size_t>(F * E));
    for (int64_t I = 1; I < S; ++I) Fat.push_back(static_cast<uint32_t>(N + I));
    Fat.push_back(OLE2_ENDOFCHAIN);
    Fat.insert(Fat.end(), static_cast<size_t>(D), OLE2_DIFSECT);
    Fat.insert(Fat.end(), static_cast<size_t>(F), OLE2_FATSECT);
    Fat.resize(static_cast<size_t>(F * E), OLE2_FREESECT);
    WriteEntries(Out, Fat);
    const int64_t End = Out.Position();

    FDIR->SetSectStart(static_cast<uint32_t>(N));
    FDIR->Save();
    Out.SetPosition(FDIRStartPos);
    Out.WriteBuffer(FDIR->Data, OLE2_DirEntrySize);

    Out.SetPosition(H.StartOfs);
    H.Save(Out);
    std::vector<uint32_t> HeaderDif(OLE2_HeaderDifEntries, OLE2_FREESECT);
    for (int64_t I = 0; I < std::min<int64_t>(F, OLE2_HeaderDifEntries); ++I) HeaderDif[static_cast<size_t>(I)] = FatSector(I);
    WriteEntries(Out, HeaderDif);
    Out.SetPosition(End);
}
