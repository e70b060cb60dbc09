#pragma once
// Data-link files and the resolution of a connection string into the parameters a provider gets.
//
// A data-link file holds an "[oledb]" section, a comment line ("; Everything after this line is
// an OLE DB initstring") and one connection string. The platform writes them in UTF-16LE with a
// byte-order mark; UTF-8 with or without a mark is read as well.
#include <cstdint>
#include <string>
#include "host/rtl/System.h"
#include "host/vcl/data/ConnectionString.h"

namespace Data {

// The text of a data-link file's bytes: UTF-16LE or UTF-16BE with their marks, UTF-8 with or
// without its mark, and UTF-16LE without a mark recognised by its zero high bytes.
String DecodeDataLinkBytes(const std::string& Bytes);
// The connection string of a data-link file's text; EOleException naming FileName when the text
// has no "[oledb]" section or no connection string after it.
String ParseDataLinkText(const String& Text, const String& FileName);
// The largest data-link file read: one section, a comment and one connection string take a few
// hundred bytes; a larger file is refused unread.
constexpr int64_t MaxDataLinkBytes = 64 * 1024;
// The connection string of the data-link file FileName (found as FindDataFile does); EOleException
// when the file cannot be found, read or understood, or is larger than MaxDataLinkBytes. Messages
// never show the connection string.
String ReadDataLinkFile(const String& FileName);

// A path written the platform's way (backslashes, ".\") in the local form, made absolute from
// BaseFolder (or from the current folder when BaseFolder is empty).
String LocalPath(const String& Path, const String& BaseFolder);
// The existing file at Path; when no file has that exact name, the one whose name differs only in
// letter case (folder by folder). Empty when there is none.
String FindDataFile(const String& Path);

struct TResolvedConnection {
    TConnectionParams Params;   // the connection string, with a data-link file's contents merged in
    String BaseFolder;          // where relative paths in it start: the data-link file's folder, or ""
    String DataLinkFile;        // the data-link file read, or ""
};

// Parses a connection string; a "File Name" key reads that data-link file (relative to the current
// folder) and the other keys of the string are laid over the file's. EOleException on failure.
TResolvedConnection ResolveConnectionString(const String& ConnectionString);

}  // namespace Data
