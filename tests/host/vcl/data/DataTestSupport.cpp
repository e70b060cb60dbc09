#include "DataTestSupport.h"

#include <fstream>
#include <stdexcept>

namespace DataTest {

void WriteBytes(const String& FileName, const std::string& Bytes) {
    std::ofstream Out(StringToUtf8(FileName), std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out) throw std::runtime_error("cannot write " + StringToUtf8(FileName));
}

std::string DataLinkBytes(const String& ConnectionString, TTextEncoding Encoding) {
    const String Text = u"[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" + ConnectionString + u"\r\n";
    if (Encoding != teUtf16LeBom)
        return (Encoding == teUtf8Bom ? std::string("\xEF\xBB\xBF") : std::string()) + StringToUtf8(Text);
    std::string Bytes = "\xFF\xFE";
    for (Char C : Text) {
        Bytes += static_cast<char>(C & 0xFF);
        Bytes += static_cast<char>(C >> 8);
    }
    return Bytes;
}

void WriteDataLink(const String& FileName, const String& ConnectionString, TTextEncoding Encoding) {
    WriteBytes(FileName, DataLinkBytes(ConnectionString, Encoding));
}

}  // namespace DataTest
