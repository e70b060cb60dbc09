#include "LibreOfficeSupport.h"
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <future>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace lotest {

bool HasLibreOffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

std::filesystem::path TempFolder(const std::string& Name) {
    // A name no other run can have, also in another process namespace sharing the folder: each
    // LibreOffice run gets a profile of its own.
    std::string Template = (std::filesystem::temp_directory_path() / (Name + "_XXXXXX")).string();
    if (!::mkdtemp(Template.data())) throw std::runtime_error("no temporary folder for " + Name);
    return Template;
}

void WriteFile(const std::filesystem::path& File, const std::vector<uint8_t>& Bytes) {
    std::ofstream(File, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

std::string ReadText(const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

namespace {

std::string ConvertCommand(const std::filesystem::path& Folder, const std::string& Profile,
                           const std::vector<std::string>& Files, const std::string& Format,
                           const std::string& OutFolder, const std::string& Options) {
    const std::string Out = OutFolder.empty() ? Folder.string() : OutFolder;
    std::string Command = "cd '" + Folder.string() + "' && HOME='" + Folder.string() +
                          "' soffice --headless --norestore -env:UserInstallation=file://" + Folder.string() + "/" +
                          Profile + " " + Options + " --convert-to '" + Format + "' --outdir '" + Out + "'";
    for (const std::string& F : Files) Command += " '" + F + "'";
    return Command + " >/dev/null 2>&1";
}

}  // namespace

::testing::AssertionResult Convert(const std::filesystem::path& Folder, const std::vector<std::string>& Files,
                                   const std::string& Format, const std::string& OutFolder,
                                   const std::string& Options) {
    const std::string Command = ConvertCommand(Folder, "profile", Files, Format, OutFolder, Options);
    if (std::system(Command.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Command;
}

::testing::AssertionResult ConvertSideBySide(const std::filesystem::path& Folder, const std::vector<std::string>& Files,
                                             const std::string& Format, const std::string& OutFolder, int Runs) {
    // The largest file first, each to the run with the fewest bytes so far.
    std::vector<std::pair<uintmax_t, std::string>> BySize;
    for (const std::string& F : Files) {
        std::error_code Error;
        const uintmax_t Size = std::filesystem::file_size(Folder / F, Error);
        BySize.emplace_back(Error ? 0 : Size, F);
    }
    std::sort(BySize.begin(), BySize.end(), std::greater<>());
    std::vector<std::vector<std::string>> Shares(std::max<size_t>(1, std::min<size_t>(Runs, Files.size())));
    std::vector<uintmax_t> Bytes(Shares.size());
    for (const auto& [Size, F] : BySize) {
        const size_t Least = size_t(std::min_element(Bytes.begin(), Bytes.end()) - Bytes.begin());
        Shares[Least].push_back(F);
        Bytes[Least] += Size;
    }
    std::vector<std::string> Commands;
    std::vector<std::future<int>> Running;
    for (size_t I = 0; I < Shares.size(); ++I) {
        Commands.push_back(ConvertCommand(Folder, "profile-" + std::to_string(I), Shares[I], Format, OutFolder, ""));
        Running.push_back(std::async(std::launch::async, [Command = Commands.back()] { return std::system(Command.c_str()); }));
    }
    ::testing::AssertionResult Result = ::testing::AssertionSuccess();
    for (size_t I = 0; I < Running.size(); ++I)
        if (Running[I].get() != 0) Result = ::testing::AssertionFailure() << Commands[I];
    return Result;
}

std::string FlatDocument(const std::filesystem::path& Folder, const std::string& File) {
    if (!Convert(Folder, {File}, "fods")) return std::string();
    return ReadText(Folder / std::filesystem::path(File).replace_extension(".fods"));
}

namespace {

std::string Utf8Of(char32_t C) {
    std::string R;
    if (C < 0x80) {
        R += static_cast<char>(C);
    } else if (C < 0x800) {
        R += static_cast<char>(0xC0 | (C >> 6));
        R += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        R += static_cast<char>(0xE0 | (C >> 12));
        R += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        R += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        R += static_cast<char>(0xF0 | (C >> 18));
        R += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        R += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        R += static_cast<char>(0x80 | (C & 0x3F));
    }
    return R;
}

}  // namespace

std::string XmlText(const std::string& S) {
    std::string R;
    for (size_t I = 0; I < S.size(); ++I) {
        if (S[I] != '&') {
            R += S[I];
            continue;
        }
        const size_t End = S.find(';', I);
        const std::string E = S.substr(I + 1, End - I - 1);
        if (E == "quot") R += '"';
        else if (E == "amp") R += '&';
        else if (E == "lt") R += '<';
        else if (E == "gt") R += '>';
        else if (E == "apos") R += '\'';
        else if (!E.empty() && E[0] == '#')
            R += Utf8Of(static_cast<char32_t>(E.size() > 1 && E[1] == 'x' ? std::stoul(E.substr(2), nullptr, 16)
                                                                             : std::stoul(E.substr(1))));
        I = End;
    }
    return R;
}

std::string Attribute(const std::string& Tag, const std::string& Name) {
    const std::string Key = " " + Name + "=\"";
    const size_t P = Tag.find(Key);
    if (P == std::string::npos) return {};
    const size_t Q = Tag.find('"', P + Key.size());
    return XmlText(Tag.substr(P + Key.size(), Q - P - Key.size()));
}

std::vector<std::string> StartTags(const std::string& Xml, const std::string& Name) {
    std::vector<std::string> Tags;
    const std::string Open = "<" + Name;
    for (size_t P = Xml.find(Open); P != std::string::npos; P = Xml.find(Open, P + 1)) {
        const size_t AfterName = P + Open.size();
        // "<table:table" is not the start of "<table:table-row".
        if (AfterName < Xml.size() && std::string_view(" \t\r\n/>").find(Xml[AfterName]) == std::string_view::npos)
            continue;
        const size_t End = Xml.find('>', AfterName);
        if (End == std::string::npos) break;
        Tags.push_back(Xml.substr(P, End - P));
    }
    return Tags;
}


}  // namespace lotest
