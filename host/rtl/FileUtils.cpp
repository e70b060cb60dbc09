#include "host/rtl/FileUtils.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include "host/rtl/Exceptions.h"
#include "host/rtl/Streams.h"
#include "host/rtl/Strings.h"

namespace FileUtilsTesting {
void (*BeforeRename)(const String& TempName, const String& FileName) = nullptr;
}

namespace {

bool IsDelim(Char C) { return C == u'/' || C == u'\\'; }

// 1-based position of the last character of S that is a delimiter or in Extra; 0 for none.
int LastDelimiterOf(const String& S, Char Extra = 0) {
    for (int I = Length(S); I >= 1; --I) {
        Char C = S[static_cast<size_t>(I - 1)];
        if (IsDelim(C) || (Extra && C == Extra)) return I;
    }
    return 0;
}

bool StatPath(const String& Name, struct stat& St) {
    std::string P = StringToUtf8(Name);
    return !P.empty() && ::stat(P.c_str(), &St) == 0;
}

mode_t CurrentUmask() {
    // Read without changing it: umask() would change it for every thread for a moment.
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtol(Line.c_str() + 6, nullptr, 8));
    return 022;
}

[[noreturn]] void CreateError(const String& FileName, int Err) {
    throw EFCreateError(u"Cannot create file \"%s\". %s", {FileName, std::strerror(Err)});
}

}  // namespace

bool FileExists(const String& FileName) {
    struct stat St;
    return StatPath(FileName, St) && !S_ISDIR(St.st_mode);
}

bool DirectoryExists(const String& Directory) {
    struct stat St;
    return StatPath(Directory, St) && S_ISDIR(St.st_mode);
}

bool CreateDir(const String& Dir) {
    std::string P = StringToUtf8(Dir);
    return !P.empty() && ::mkdir(P.c_str(), 0777) == 0;
}

bool RemoveDir(const String& Dir) {
    std::string P = StringToUtf8(Dir);
    return !P.empty() && ::rmdir(P.c_str()) == 0;
}

bool ForceDirectories(const String& Dir) {
    if (Dir.empty()) throw EInOutError(u"Unable to create directory");
    String D = ExcludeTrailingPathDelimiter(Dir);
    if (D.empty() || DirectoryExists(D)) return true;
    String Parent = ExtractFileDir(D);
    if (!Parent.empty() && Parent != D && !ForceDirectories(Parent)) return false;
    return CreateDir(D) || DirectoryExists(D);
}

bool DeleteFile(const String& FileName) {
    struct stat St;
    std::string P = StringToUtf8(FileName);
    if (P.empty() || ::lstat(P.c_str(), &St) != 0 || S_ISDIR(St.st_mode)) return false;
    return ::unlink(P.c_str()) == 0;
}

bool RenameFile(const String& OldName, const String& NewName) {
    std::string From = StringToUtf8(OldName), To = StringToUtf8(NewName);
    struct stat St;
    if (From.empty() || To.empty() || ::lstat(To.c_str(), &St) == 0) return false;
    return ::rename(From.c_str(), To.c_str()) == 0;
}

String ExtractFilePath(const String& FileName) { return Copy(FileName, 1, LastDelimiterOf(FileName)); }

String ExtractFileDir(const String& FileName) {
    int I = LastDelimiterOf(FileName);
    if (I > 1 && IsDelim(FileName[static_cast<size_t>(I - 1)]) && !IsDelim(FileName[static_cast<size_t>(I - 2)])) --I;
    return Copy(FileName, 1, I);
}

String ExtractFileName(const String& FileName) {
    return Copy(FileName, LastDelimiterOf(FileName) + 1, Length(FileName));
}

String ExtractFileExt(const String& FileName) {
    int I = LastDelimiterOf(FileName, u'.');
    if (I > 0 && FileName[static_cast<size_t>(I - 1)] == u'.') return Copy(FileName, I, Length(FileName));
    return String();
}

String ChangeFileExt(const String& FileName, const String& Extension) {
    int I = LastDelimiterOf(FileName, u'.');
    if (I == 0 || FileName[static_cast<size_t>(I - 1)] != u'.') I = Length(FileName) + 1;
    return Copy(FileName, 1, I - 1) + Extension;
}

bool IsPathDelimiter(const String& S, int Index) {
    return Index >= 1 && Index <= Length(S) && IsDelim(S[static_cast<size_t>(Index - 1)]);
}

String IncludeTrailingPathDelimiter(const String& S) {
    return IsPathDelimiter(S, Length(S)) ? S : S + String(1, PathDelim);
}

String ExcludeTrailingPathDelimiter(const String& S) {
    String R = S;
    if (R.size() > 1 && IsDelim(R.back())) R.pop_back();   // the root "/" stays
    return R;
}

String ExpandFileName(const String& FileName) {
    if (FileName.empty()) return String();
    String Full = FileName[0] == u'/' ? FileName : IncludeTrailingPathDelimiter(GetCurrentDir()) + FileName;
    std::vector<String> Parts;
    size_t P = 0;
    while (P <= Full.size()) {
        size_t Next = Full.find(u'/', P);
        if (Next == String::npos) Next = Full.size();
        String Part = Full.substr(P, Next - P);
        if (Part == u"..") {
            if (!Parts.empty()) Parts.pop_back();
        } else if (!Part.empty() && Part != u".") {
            Parts.push_back(Part);
        }
        P = Next + 1;
    }
    String R;
    for (const String& Part : Parts) R += u"/" + Part;
    if (R.empty()) R = u"/";
    // A name that ended in a delimiter keeps it.
    if (Full.back() == u'/' && R != u"/") R += u"/";
    return R;
}

String GetCurrentDir() {
    std::vector<char> Buf(4096);
    while (!::getcwd(Buf.data(), Buf.size())) {
        if (errno != ERANGE) return String();
        Buf.resize(Buf.size() * 2);
    }
    return Utf8ToString(Buf.data());
}

bool SetCurrentDir(const String& Dir) {
    std::string P = StringToUtf8(Dir);
    return !P.empty() && ::chdir(P.c_str()) == 0;
}

namespace {
std::vector<String> CommandLine() {
    std::ifstream F("/proc/self/cmdline", std::ios::binary);
    std::string All((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
    std::vector<String> Args;
    size_t P = 0;
    while (P < All.size()) {
        size_t End = All.find('\0', P);
        if (End == std::string::npos) End = All.size();
        Args.push_back(Utf8ToString(std::string_view(All).substr(P, End - P)));
        P = End + 1;
    }
    return Args;
}
}  // namespace

String ParamStr(int Index) {
    if (Index == 0) {
        std::vector<char> Buf(4096);
        ssize_t N = ::readlink("/proc/self/exe", Buf.data(), Buf.size() - 1);
        return N > 0 ? Utf8ToString(std::string_view(Buf.data(), static_cast<size_t>(N))) : String();
    }
    std::vector<String> Args = CommandLine();
    return Index > 0 && static_cast<size_t>(Index) < Args.size() ? Args[static_cast<size_t>(Index)] : String();
}

int ParamCount() {
    size_t N = CommandLine().size();
    return N > 0 ? static_cast<int>(N) - 1 : 0;
}

String GetTempPath() {
    const char* T = std::getenv("TMPDIR");
    String Dir = T && *T ? Utf8ToString(T) : String(u"/tmp");
    return IncludeTrailingPathDelimiter(Dir);
}

String GetConfigHome() {
    const char* X = std::getenv("XDG_CONFIG_HOME");
    if (X && X[0] == '/') return ExcludeTrailingPathDelimiter(Utf8ToString(X));
    const char* Home = std::getenv("HOME");
    if (!Home || !*Home) {
        struct passwd* Pw = ::getpwuid(::getuid());
        Home = Pw ? Pw->pw_dir : "/tmp";
    }
    return ExcludeTrailingPathDelimiter(Utf8ToString(Home)) + u"/.config";
}

String FindFileIgnoringCase(const String& FileName) {
    if (FileName.empty()) return String();
    struct stat St;
    if (::lstat(StringToUtf8(FileName).c_str(), &St) == 0) return FileName;
    String Name = FileName;
    std::replace(Name.begin(), Name.end(), u'\\', u'/');
    bool Absolute = Name[0] == u'/';
    String Result = Absolute ? String(u"/") : String();
    size_t P = Absolute ? 1 : 0;
    while (P <= Name.size()) {
        size_t Next = Name.find(u'/', P);
        if (Next == String::npos) Next = Name.size();
        String Part = Name.substr(P, Next - P);
        P = Next + 1;
        if (Part.empty()) continue;
        String Dir = Result.empty() ? String(u".") : Result;
        String Exact = (Result.empty() || Result.back() == u'/' ? Result : Result + u"/") + Part;
        if (Part == u"." || Part == u".." || ::lstat(StringToUtf8(Exact).c_str(), &St) == 0) {
            Result = Exact;
            continue;
        }
        std::vector<String> Matches;
        if (DIR* D = ::opendir(StringToUtf8(Dir).c_str())) {
            while (struct dirent* E = ::readdir(D)) {
                String Entry = Utf8ToString(E->d_name);
                if (AnsiSameText(Entry, Part)) Matches.push_back(Entry);
            }
            ::closedir(D);
        }
        if (Matches.empty()) return String();
        std::sort(Matches.begin(), Matches.end());
        Result = (Result.empty() || Result.back() == u'/' ? Result : Result + u"/") + Matches.front();
    }
    return Result;
}

void WriteFileAtomically(const String& FileName, const std::vector<uint8_t>& Data, int Mode) {
    std::string Path = StringToUtf8(FileName);
    if (Path.empty()) CreateError(FileName, ENOENT);
    // Write through a symbolic link to the file it names, keeping the link.
    std::vector<char> Real(4096);
    struct stat St;
    if (::lstat(Path.c_str(), &St) == 0 && S_ISLNK(St.st_mode) && ::realpath(Path.c_str(), Real.data()))
        Path = Real.data();
    mode_t NewMode = ::stat(Path.c_str(), &St) == 0 ? (St.st_mode & 07777)
                     : Mode >= 0                   ? static_cast<mode_t>(Mode)
                                                   : (0666 & ~CurrentUmask());
    std::string Temp = Path + ".XXXXXX";
    int Fd = ::mkstemp(Temp.data());
    if (Fd < 0) CreateError(FileName, errno);
    auto Fail = [&](int Err) {
        ::close(Fd);
        ::unlink(Temp.c_str());
        CreateError(FileName, Err);
    };
    if (::fchmod(Fd, NewMode) != 0) Fail(errno);
    size_t Done = 0;
    while (Done < Data.size()) {
        ssize_t N = ::write(Fd, Data.data() + Done, Data.size() - Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) Fail(N < 0 ? errno : EIO);
        Done += static_cast<size_t>(N);
    }
    if (::fsync(Fd) != 0) Fail(errno);
    if (::close(Fd) != 0) {
        int Err = errno;
        ::unlink(Temp.c_str());
        CreateError(FileName, Err);
    }
    if (FileUtilsTesting::BeforeRename) FileUtilsTesting::BeforeRename(Utf8ToString(Temp), FileName);
    if (::rename(Temp.c_str(), Path.c_str()) != 0) {
        int Err = errno;
        ::unlink(Temp.c_str());
        CreateError(FileName, Err);
    }
    // Make the rename itself durable.
    std::string Dir = StringToUtf8(ExtractFileDir(Utf8ToString(Path)));
    int DirFd = ::open(Dir.empty() ? "." : Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DirFd >= 0) {
        ::fsync(DirFd);
        ::close(DirFd);
    }
}

std::vector<uint8_t> ReadFileBytes(const String& FileName) {
    TFileStream F(FileName, fmOpenRead | fmShareDenyWrite);
    std::vector<uint8_t> Bytes(static_cast<size_t>(F.Size()));
    if (!Bytes.empty()) F.ReadBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    return Bytes;
}
