#include "host/vcl/data/DataLink.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include "host/rtl/Strings.h"
#include "host/vcl/data/DataError.h"

namespace fs = std::filesystem;

namespace Data {

namespace {

String Utf16Text(const std::string& Bytes, size_t Start, bool LittleEndian) {
    String Text;
    Text.reserve((Bytes.size() - Start) / 2);
    for (size_t I = Start; I + 1 < Bytes.size(); I += 2) {
        const auto Lo = static_cast<unsigned char>(Bytes[LittleEndian ? I : I + 1]);
        const auto Hi = static_cast<unsigned char>(Bytes[LittleEndian ? I + 1 : I]);
        Text += static_cast<Char>(Lo | (Hi << 8));
    }
    return Text;
}

fs::path ToPath(const String& S) { return fs::path(StringToUtf8(S)); }
String FromPath(const fs::path& P) { return Utf8ToString(P.string()); }

[[noreturn]] void Fail(const String& Fmt, const String& FileName) {
    throw EOleException(StringReplace(Fmt, u"%s", FileName, {}));
}

}  // namespace

String DecodeDataLinkBytes(const std::string& Bytes) {
    auto Byte = [&](size_t I) { return static_cast<unsigned char>(Bytes[I]); };
    if (Bytes.size() >= 2 && Byte(0) == 0xFF && Byte(1) == 0xFE) return Utf16Text(Bytes, 2, true);
    if (Bytes.size() >= 2 && Byte(0) == 0xFE && Byte(1) == 0xFF) return Utf16Text(Bytes, 2, false);
    if (Bytes.size() >= 3 && Byte(0) == 0xEF && Byte(1) == 0xBB && Byte(2) == 0xBF)
        return Utf8ToString(std::string_view(Bytes).substr(3));
    if (Bytes.size() >= 2 && Byte(0) != 0 && Byte(1) == 0) return Utf16Text(Bytes, 0, true);
    return Utf8ToString(Bytes);
}

String ParseDataLinkText(const String& Text, const String& FileName) {
    bool InSection = false;
    size_t I = 0;
    while (I <= Text.size()) {
        size_t End = Text.find_first_of(u"\r\n", I);
        if (End == String::npos) End = Text.size();
        const String Line = Trim(Text.substr(I, End - I));
        I = End + 1;
        if (Line.empty()) continue;
        if (!InSection) {
            if (!SameText(Line, u"[oledb]"))
                Fail(u"The data link file \"%s\" is not valid: it does not start with an [oledb] section.", FileName);
            InSection = true;
            continue;
        }
        if (Line[0] == u';') continue;
        if (Line[0] == u'[') break;
        return Line;
    }
    if (!InSection) Fail(u"The data link file \"%s\" is not valid: it does not start with an [oledb] section.", FileName);
    Fail(u"The data link file \"%s\" is not valid: it holds no connection string.", FileName);
}

String LocalPath(const String& Path, const String& BaseFolder) {
    String P = StringReplace(Trim(Path), u"\\", u"/", {rfReplaceAll});
    fs::path Result = ToPath(P);
    if (Result.is_relative()) {
        std::error_code Ec;
        const fs::path Base = BaseFolder.empty() ? fs::current_path(Ec) : ToPath(BaseFolder);
        Result = Base / Result;
    }
    return FromPath(Result.lexically_normal());
}

String FindDataFile(const String& Path) {
    std::error_code Ec;
    const fs::path Wanted = ToPath(Path);
    if (fs::is_regular_file(Wanted, Ec)) return Path;
    // Walk the path from its root, taking each part as it is or, failing that, the one entry of the
    // folder whose name matches it without regard to letter case.
    fs::path Found = Wanted.root_path();
    for (const fs::path& Part : Wanted.relative_path()) {
        const fs::path Exact = Found / Part;
        if (fs::exists(Exact, Ec)) { Found = Exact; continue; }
        const String Name = FromPath(Part);
        bool Matched = false;
        for (const fs::directory_entry& Entry : fs::directory_iterator(Found.empty() ? fs::path(".") : Found, Ec)) {
            if (AnsiSameText(FromPath(Entry.path().filename()), Name)) {
                Found = Found / Entry.path().filename();
                Matched = true;
                break;
            }
        }
        if (!Matched) return String();
    }
    return fs::is_regular_file(Found, Ec) ? FromPath(Found) : String();
}

String ReadDataLinkFile(const String& FileName) {
    const String Found = FindDataFile(FileName);
    if (Found.empty()) Fail(u"The data link file \"%s\" cannot be found.", FileName);
    std::ifstream In(ToPath(Found), std::ios::binary);
    if (!In) Fail(u"The data link file \"%s\" cannot be read.", FileName);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (In.bad()) Fail(u"The data link file \"%s\" cannot be read.", FileName);
    return ParseDataLinkText(DecodeDataLinkBytes(Bytes), FileName);
}

TResolvedConnection ResolveConnectionString(const String& ConnectionString) {
    TResolvedConnection R;
    const TConnectionParams Outer = TConnectionParams::Parse(ConnectionString);
    if (!Outer.Has(u"File Name")) {
        R.Params = Outer;
        return R;
    }
    const String FileName = LocalPath(Outer.Value(u"File Name"), String());
    const String Found = FindDataFile(FileName);
    R.DataLinkFile = Found.empty() ? FileName : Found;
    try {
        R.Params = TConnectionParams::Parse(ReadDataLinkFile(FileName));
    } catch (const EOleException& E) {
        if (StartsStr(u"The data link file", E.Message())) throw;
        Fail(u"The data link file \"%s\" is not valid: " + E.Message(), R.DataLinkFile);
    }
    R.BaseFolder = FromPath(ToPath(R.DataLinkFile).parent_path());
    for (const TConnectionItem& Item : Outer.Items())
        if (!SameText(Item.Key, u"File Name")) R.Params.SetValue(Item.Key, Item.Value);
    return R;
}

}  // namespace Data
