#pragma once
// Helpers of the data-access tests: a temporary folder and data-link files written in the
// encodings the platform and editors produce.
#include <string>
#include "host/rtl/System.h"
#include "tests/support/TempFolder.h"

namespace DataTest {

// The test's own temporary folder, with its paths as the runtime's strings.
class TTempFolder {
public:
    TTempFolder() : FPath(Utf8ToString(FFolder.Path().string())) {}
    const String& Path() const { return FPath; }
    // Path of a file in the folder.
    String File(const String& Name) const { return FPath + u"/" + Name; }

private:
    TestSupport::TTempFolder FFolder;
    String FPath;
};

enum TTextEncoding { teUtf16LeBom, teUtf8Bom, teUtf8 };

void WriteBytes(const String& FileName, const std::string& Bytes);
// The three lines of a data-link file around ConnectionString, CR LF separated, encoded.
std::string DataLinkBytes(const String& ConnectionString, TTextEncoding Encoding);
void WriteDataLink(const String& FileName, const String& ConnectionString, TTextEncoding Encoding = teUtf16LeBom);

}  // namespace DataTest
