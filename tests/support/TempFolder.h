#pragma once
// A folder of its own for one test, removed with everything in it at the end.
#include <filesystem>
#include <string>

namespace TestSupport {

class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    // A path inside the folder.
    std::filesystem::path operator/(const std::string& Name) const { return FPath / Name; }
    // Writes Bytes to a file inside the folder and returns its path.
    std::filesystem::path WriteFile(const std::string& Name, const std::string& Bytes) const;

private:
    std::filesystem::path FPath;
};

}  // namespace TestSupport
