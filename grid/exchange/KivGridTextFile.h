#pragma once
// What the grid's text exchange formats share: reading a file from outside whole and within
// bounds, decoding and encoding its text, splitting it into lines, and writing a file.
#include <string>
#include <vector>
#include "host/rtl/SysUtils.h"

namespace KivGridFiles {

// The bytes of a file; EKivGridError when it is larger than Limit bytes.
std::vector<uint8_t> ReadBounded(const String& FileName, int64_t Limit);
// Text of file bytes: a byte-order mark decides (UTF-8, UTF-16 LE/BE); without one UTF-8, or
// Windows-1252 when the bytes are not UTF-8.
String DecodeText(const std::vector<uint8_t>& Bytes);
// The lines of a text: each ends at CR LF, CR or LF; a last line without its end counts too.
std::vector<String> SplitLines(const String& Text);
// Appends Text to Out as UTF-8.
void AppendUtf8(std::string& Out, const String& Text);
// Writes the bytes, replacing the file (the class library's file error when it cannot).
void WriteBytes(const String& FileName, const std::string& Bytes);
// Text as UTF-16 LE with its mark (Unicode), or as UTF-8 without a mark.
std::string EncodeFileText(const String& Text, bool Unicode);
// Percent of Done over Total, rounded half to even.
int Percent(int Done, int Total);
// Every From in S replaced by To.
String ReplaceAll(const String& S, const String& From, const String& To);

}  // namespace KivGridFiles
