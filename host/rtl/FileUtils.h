#pragma once
// Files, folders and path names. Names are Strings; they reach the file system as UTF-8.
// The name functions accept '\' as a path delimiter besides '/', since names from Windows
// settings and data files carry it.
#include <cstdint>
#include <vector>
#include "host/rtl/System.h"

constexpr Char PathDelim = u'/';
constexpr Char PathSep = u':';

bool FileExists(const String& FileName);        // a file (not a folder) of that name exists
bool DirectoryExists(const String& Directory);
// Creates the folder and every missing parent; true when it exists afterwards.
// An empty name raises EInOutError "Unable to create directory".
bool ForceDirectories(const String& Dir);
bool CreateDir(const String& Dir);
bool RemoveDir(const String& Dir);
bool DeleteFile(const String& FileName);         // false for a folder or a missing file
// False when NewName exists already, as on the platform the programs come from.
bool RenameFile(const String& OldName, const String& NewName);

// "dir/name.ext" -> "dir/"; "" when there is no delimiter.
String ExtractFilePath(const String& FileName);
// "dir/name.ext" -> "dir"; the root keeps its delimiter ("/name" -> "/").
String ExtractFileDir(const String& FileName);
String ExtractFileName(const String& FileName);
// From the last '.' after the last delimiter, the dot included; "" when there is none.
String ExtractFileExt(const String& FileName);
String ChangeFileExt(const String& FileName, const String& Extension);
bool IsPathDelimiter(const String& S, int Index);   // Index is 1-based
String IncludeTrailingPathDelimiter(const String& S);
String ExcludeTrailingPathDelimiter(const String& S);
// The absolute form of FileName against the current folder, with "." and ".." resolved and
// repeated delimiters folded; symbolic links are left as they are.
String ExpandFileName(const String& FileName);

String GetCurrentDir();
bool SetCurrentDir(const String& Dir);
// ParamStr(0) is the executable's full path; 1..ParamCount() the command-line arguments;
// "" for any other index.
String ParamStr(int Index);
int ParamCount();
// The folder for temporary files ($TMPDIR, else /tmp), with a trailing delimiter.
String GetTempPath();
// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), without a trailing delimiter.
String GetConfigHome();

// The existing file or folder whose name matches FileName when letter case is ignored in every
// part ('\' counts as a delimiter); FileName itself when it exists as written; "" when nothing
// matches. Where several names match a part, the exact spelling wins, then the first in
// sorted order.
String FindFileIgnoringCase(const String& FileName);

// Replaces FileName with Data so that a crash leaves either the old or the new contents: the
// bytes go to a temporary file in the same folder, are flushed to disk, and the temporary file
// is renamed over FileName. A new file gets the mode 0666 less the umask (or Mode when given),
// an existing one keeps its mode. Failures raise EFCreateError "Cannot create file "%s". %s".
void WriteFileAtomically(const String& FileName, const std::vector<uint8_t>& Data, int Mode = -1);
// Reads the whole file; EFOpenError when it cannot be opened.
std::vector<uint8_t> ReadFileBytes(const String& FileName);

namespace FileUtilsTesting {
// Called by WriteFileAtomically after the temporary file is complete and before the rename.
// Tests use it to stand in for a crash at the worst moment.
extern void (*BeforeRename)(const String& TempName, const String& FileName);
}
