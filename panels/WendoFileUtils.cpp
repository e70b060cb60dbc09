#include "panels/WendoFileUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include "host/rtl/SysUtils.h"
#include "host/win/Windows.h"

String WendoPathPrefixFolder(TWendoPathPrefix Prefix, bool WithBackslash) {
    String Folder;
    switch (Prefix) {
        case ppWindows:
        case ppSystem: Folder = GetConfigHome(); break;
        case ppProgram: Folder = ExtractFileDir(ParamStr(0)); break;
        case ppFixed: return String();
    }
    return WithBackslash ? IncludeTrailingPathDelimiter(Folder) : ExcludeTrailingPathDelimiter(Folder);
}

String WendoCompleteURL(const String& URL, bool KeepBare) {
    if (URL.find(u':') != String::npos) return URL;
    if (StartsStr(u"www", URL)) return KeepBare ? URL : u"http://" + URL;
    if (StartsStr(u"ftp", URL)) return u"ftp://" + URL;
    if (URL.size() > 1 && URL.find(u'@', 1) != String::npos) return u"mailto:" + URL;
    return URL;
}

bool WendoOpenURL(const String& URL, bool KeepBare) {
    const String Target = WendoCompleteURL(URL, KeepBare);
    const String Lower = LowerCase(Target);
    const bool Allowed = StartsStr(u"http://", Lower) || StartsStr(u"https://", Lower) ||
                         StartsStr(u"ftp://", Lower) || StartsStr(u"mailto:", Lower);
    if (!Allowed) return false;
    const HINSTANCE R = ShellExecuteW(nullptr, u"open", Target.c_str(), nullptr, nullptr, SW_HIDE);
    return reinterpret_cast<intptr_t>(R) > 32;
}

TWendoFileStream::TWendoFileStream(const String& FileName, Word Mode, Cardinal) {
    const std::string Name = StringToUtf8(FileName);
    if ((Mode & fmCreate) == fmCreate) {
        FHandle = ::open(Name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0) throw EFCreateError(u"Cannot create file " + FileName);
        return;
    }
    const int Access = Mode & 3;
    const int Share = (Mode & 0xF0) >> 4;
    if (Access == 3 || Share > 4) throw EFOpenError(u"Cannot open file " + FileName);
    const int Flags = Access == 0 ? O_RDONLY : Access == 1 ? O_WRONLY : O_RDWR;
    FHandle = ::open(Name.c_str(), Flags | O_CLOEXEC);
    if (FHandle < 0) throw EFOpenError(u"Cannot open file " + FileName);
}

TWendoFileStream::~TWendoFileStream() {
    if (FHandle >= 0) ::close(FHandle);
}

int64_t TWendoFileStream::Read(void* Buffer, int64_t Count) {
    if (Count <= 0) return 0;
    const ssize_t R = ::read(FHandle, Buffer, size_t(Count));
    return R < 0 ? 0 : R;
}

int64_t TWendoFileStream::Write(const void* Buffer, int64_t Count) {
    if (Count <= 0) return 0;
    const ssize_t R = ::write(FHandle, Buffer, size_t(Count));
    return R < 0 ? 0 : R;
}

int64_t TWendoFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
    const int Whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t R = ::lseek(FHandle, off_t(Offset), Whence);
    return R < 0 ? -1 : int64_t(R);
}

void TWendoFileStream::SetSize(int64_t NewSize) {
    if (::ftruncate(FHandle, off_t(NewSize)) != 0) throw EStreamError(u"Stream write error");
}
