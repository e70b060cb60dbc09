#include "host/vcl/data/DataLink.h"

#include <cstdint>
#include <filesystem>
#include <vector>
#include "host/rtl/FileUtils.h"
#include "host/rtl/Strings.h"
#include "host/vcl/data/DataError.h"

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

[[noreturn]] void Fail(const char16_t* English, std::initializer_list<TVarRec> Args) {
    throw EOleException(EngineText(English, Args));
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
                Fail(u"The data link file \"%s\" is not valid: it does not start with an [oledb] section.", {FileName});
            InSection = true;
            continue;
        }
        if (Line[0] == u';') continue;
        if (Line[0] == u'[') break;
        return Line;
    }
    if (!InSection) Fail(u"The data link file \"%s\" is not valid: it does not start with an [oledb] section.", {FileName});
    Fail(u"The data link file \"%s\" is not valid: it holds no connection string.", {FileName});
}

String LocalPath(const String& Path, const String& BaseFolder) {
    const String P = StringReplace(Trim(Path), u"\\", u"/", {rfReplaceAll});
    if (P.empty() || P[0] == u'/' || BaseFolder.empty()) return ExpandFileName(P);
    return ExpandFileName(IncludeTrailingPathDelimiter(BaseFolder) + P);
}

String FindDataFile(const String& Path) {
    const String Found = FindFileIgnoringCase(Path);
    return !Found.empty() && FileExists(Found) ? Found : String();
}

String ReadDataLinkFile(const String& FileName) {
    const String Found = FindDataFile(FileName);
    if (Found.empty()) Fail(u"The data link file \"%s\" cannot be found.", {FileName});
    std::error_code Error;
    const auto Size = std::filesystem::file_size(std::filesystem::path(StringToUtf8(Found)), Error);
    if (!Error && Size > uint64_t(MaxDataLinkBytes))
        Fail(u"The data link file \"%s\" is not valid: it is larger than %d bytes.", {FileName, MaxDataLinkBytes});
    std::vector<uint8_t> Bytes;
    try {
        Bytes = ReadFileBytes(Found);
    } catch (const Exception&) {
        Fail(u"The data link file \"%s\" cannot be read.", {FileName});
    }
    return ParseDataLinkText(DecodeDataLinkBytes(std::string(Bytes.begin(), Bytes.end())), FileName);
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
    const String Text = ReadDataLinkFile(FileName);
    try {
        R.Params = TConnectionParams::Parse(Text);
    } catch (const EOleException& E) {
        Fail(u"The data link file \"%s\" is not valid: %s", {R.DataLinkFile, E.Message()});
    }
    R.BaseFolder = ExtractFileDir(R.DataLinkFile);
    for (const TConnectionItem& Item : Outer.Items())
        if (!SameText(Item.Key, u"File Name")) R.Params.SetValue(Item.Key, Item.Value);
    return R;
}

}  // namespace Data
