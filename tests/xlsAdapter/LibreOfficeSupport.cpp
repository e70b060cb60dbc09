#include "LibreOfficeSupport.h"
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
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

::testing::AssertionResult Convert(const std::filesystem::path& Folder, const std::vector<std::string>& Files,
                                   const std::string& Format, const std::string& OutFolder,
                                   const std::string& Options) {
    const std::string Out = OutFolder.empty() ? Folder.string() : OutFolder;
    std::string Command = "cd '" + Folder.string() + "' && HOME='" + Folder.string() +
                          "' soffice --headless --norestore -env:UserInstallation=file://" + Folder.string() +
                          "/profile " + Options + " --convert-to '" + Format + "' --outdir '" + Out + "'";
    for (const std::string& F : Files) Command += " '" + F + "'";
    Command += " >/dev/null 2>&1";
    if (std::system(Command.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Command;
}

std::string FlatDocument(const std::filesystem::path& Folder, const std::string& File) {
    if (!Convert(Folder, {File}, "fods")) return std::string();
    return ReadText(Folder / std::filesystem::path(File).replace_extension(".fods"));
}

}  // namespace lotest
