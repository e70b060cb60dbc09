#include "host/rtl/Streams.h"
#include "host/rtl/StreamCapacity.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
    if (Count < 0 || (Count != 0 && Read(Buffer, Count) != Count)) throw EReadError(u"Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
    if (Count < 0 || (Count != 0 && Write(Buffer, Count) != Count)) throw EWriteError(u"Stream write error");
}

int64_t TStream::Size() {
    int64_t Pos = Seek(0, soCurrent);
    int64_t End = Seek(0, soEnd);
    Seek(Pos, soBeginning);
    return End;
}

void TStream::SetSize(int64_t) { throw EStreamError(u"Stream size cannot be changed"); }

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    std::vector<uint8_t> Buf(static_cast<size_t>(std::min<int64_t>(Count, 1 << 16)));
    int64_t Left = Count;
    while (Left > 0) {
        int64_t N = std::min<int64_t>(Left, static_cast<int64_t>(Buf.size()));
        Source.ReadBuffer(Buf.data(), N);
        WriteBuffer(Buf.data(), N);
        Left -= N;
    }
    return Count;
}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
    if (Count <= 0 || FPosition >= Size()) return 0;
    int64_t N = std::min(Count, Size() - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(N));
    FPosition += N;
    return N;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
    if (Count <= 0) return 0;
    const auto* Bytes = static_cast<const uint8_t*>(Buffer);
    if (FPosition == Size()) {
        // Appending, the usual case: the bytes are copied once, without zeroing their room first.
        // A block that must grow grows as a vector would, keeping the large-page advice.
        if (FData.size() + size_t(Count) > FData.capacity())
            ReserveStreamCapacity(*this, std::max(Size() + Count, 2 * int64_t(FData.capacity())));
        FData.insert(FData.end(), Bytes, Bytes + Count);
    } else {
        if (FPosition + Count > Size()) FData.resize(static_cast<size_t>(FPosition + Count));
        std::memcpy(FData.data() + FPosition, Bytes, static_cast<size_t>(Count));
    }
    FPosition += Count;
    return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    int64_t Base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : Size();
    int64_t P = Base + Offset;
    if (P < 0) P = 0;   // positions never go below the start; past the end is allowed, as in the runtime
    FPosition = P;
    return P;
}

void TMemoryStream::SetSize(int64_t NewSize) {
    if (NewSize < 0) NewSize = 0;
    FData.resize(static_cast<size_t>(NewSize));
    if (FPosition > NewSize) FPosition = NewSize;
}

void ReserveStreamCapacity(TMemoryStream& Stream, int64_t Capacity) {
    std::vector<uint8_t>& Block = Stream.Bytes();
    if (Capacity <= int64_t(Block.capacity())) return;
    Block.reserve(size_t(Capacity));
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t LargePage = uintptr_t(2) << 20;
    if (Block.capacity() < 4 * LargePage) return;
    const auto Start = reinterpret_cast<uintptr_t>(Block.data());
    const uintptr_t First = (Start + LargePage - 1) & ~(LargePage - 1);
    const uintptr_t Last = (Start + Block.capacity()) & ~(LargePage - 1);
    if (Last > First) madvise(reinterpret_cast<void*>(First), Last - First, MADV_HUGEPAGE);   // advice only
#endif
}

void TMemoryStream::Clear() {
    std::vector<uint8_t>().swap(FData);   // the memory goes back too, not only the size
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
    Stream.SetPosition(0);
    int64_t N = Stream.Size();
    FData.assign(static_cast<size_t>(N), 0);
    if (N) Stream.ReadBuffer(FData.data(), N);
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& FileName) {
    TFileStream F(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(F);
}

void TMemoryStream::SaveToStream(TStream& Stream) {
    if (!FData.empty()) Stream.WriteBuffer(FData.data(), Size());
}

void TMemoryStream::SaveToFile(const String& FileName) {
    TFileStream F(FileName, fmCreate);
    SaveToStream(F);
}

TStringStream::TStringStream(const String& Text) {
    std::string U8 = StringToUtf8(Text);
    FData.assign(U8.begin(), U8.end());
}

String TStringStream::DataString() const {
    return Utf8ToString(std::string_view(reinterpret_cast<const char*>(FData.data()), FData.size()));
}

TFileStream::TFileStream(const String& FileName, Word Mode) : FFileName(FileName) {
    std::string Path = StringToUtf8(FileName);
    if ((Mode & 0xFF00) == fmCreate) {
        FHandle = ::open(Path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0) throw EFCreateError(u"Cannot create file \"%s\". %s", {FileName, std::strerror(errno)});
        return;
    }
    int Flags = (Mode & 3) == fmOpenWrite ? O_WRONLY : (Mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    FHandle = ::open(Path.c_str(), Flags | O_CLOEXEC);
    if (FHandle >= 0) {
        struct stat St;
        if (::fstat(FHandle, &St) == 0 && S_ISDIR(St.st_mode)) {
            ::close(FHandle);
            FHandle = -1;
            errno = EISDIR;
        }
    }
    if (FHandle < 0) throw EFOpenError(u"Cannot open file \"%s\". %s", {FileName, std::strerror(errno)});
}

TFileStream::~TFileStream() {
    if (FHandle >= 0) ::close(FHandle);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
    int64_t Done = 0;
    while (Done < Count) {
        ssize_t N = ::read(FHandle, static_cast<char*>(Buffer) + Done, static_cast<size_t>(Count - Done));
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) break;
        Done += N;
    }
    return Done;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
    int64_t Done = 0;
    while (Done < Count) {
        ssize_t N = ::write(FHandle, static_cast<const char*>(Buffer) + Done, static_cast<size_t>(Count - Done));
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) break;
        Done += N;
    }
    return Done;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    int Whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    off_t R = ::lseek(FHandle, static_cast<off_t>(Offset), Whence);
    return R < 0 ? -1 : static_cast<int64_t>(R);
}

void TFileStream::SetSize(int64_t NewSize) {
    if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0) throw EStreamError(u"Stream write error");
    if (Position() > NewSize) Seek(NewSize, soBeginning);
}
