#include "tests/support/TempFolder.h"
#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace TestSupport {

TTempFolder::TTempFolder() {
    static std::atomic<unsigned> Counter{0};
    std::random_device Rd;
    const auto Base = std::filesystem::temp_directory_path();
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        const auto P = Base / ("hosttest-" + std::to_string(getpid()) + "-" + std::to_string(Counter++) + "-" +
                               std::to_string(Rd() % 100000));
        if (std::filesystem::create_directory(P)) {
            FPath = P;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TTempFolder::~TTempFolder() {
    std::error_code Ec;
    std::filesystem::remove_all(FPath, Ec);
}

std::filesystem::path TTempFolder::WriteFile(const std::string& Name, const std::string& Bytes) const {
    const auto P = FPath / Name;
    std::ofstream Out(P, std::ios::binary);
    Out.write(Bytes.data(), std::streamsize(Bytes.size()));
    return P;
}

}  // namespace TestSupport
