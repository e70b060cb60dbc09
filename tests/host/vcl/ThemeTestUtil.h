#pragma once
// Tests that check pixels of a particular look ask for it: the classic look (themes off) or the
// themed one, through the HOST_VISUAL_STYLES environment variable; the old value comes back after.
#include <cstdlib>
#include <optional>
#include <string>

namespace VclTests {

class TLookGuard {
public:
    explicit TLookGuard(const char* Value) {
        if (const char* Old = std::getenv("HOST_VISUAL_STYLES")) FOld = Old;
        setenv("HOST_VISUAL_STYLES", Value, 1);
    }
    ~TLookGuard() {
        if (FOld) setenv("HOST_VISUAL_STYLES", FOld->c_str(), 1);
        else unsetenv("HOST_VISUAL_STYLES");
    }
    TLookGuard(const TLookGuard&) = delete;
    TLookGuard& operator=(const TLookGuard&) = delete;

private:
    std::optional<std::string> FOld;
};

struct TClassicLook : TLookGuard {
    TClassicLook() : TLookGuard("classic") {}
};
struct TThemedLook : TLookGuard {
    TThemedLook() : TLookGuard("1") {}
};

}  // namespace VclTests
