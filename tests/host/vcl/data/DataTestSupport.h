#pragma once
// Helpers of the data-access tests: a temporary folder and data-link files written in the
// encodings the platform and editors produce.
#include <string>
#include "host/rtl/System.h"

namespace DataTest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const String& Path() const { return FPath; }
    // Path of a file in the folder.
    String File(const String& Name) const { return FPath + u"/" + Name; }

private:
    String FPath;
};

enum TTextEncoding { teUtf16LeBom, teUtf8Bom, teUtf8 };

void WriteBytes(const String& FileName, const std::string& Bytes);
// The three lines of a data-link file around ConnectionString, CR LF separated, encoded.
std::string DataLinkBytes(const String& ConnectionString, TTextEncoding Encoding);
void WriteDataLink(const String& FileName, const String& ConnectionString, TTextEncoding Encoding = teUtf16LeBom);

}  // namespace DataTest
