// The data-access tests compare the data engine's messages with their English texts: they run as
// on an English desktop whatever the locale of the machine running them. A test of another
// language chooses it and gives the previous one back.
#include <gtest/gtest.h>

#include "host/platform/Platform.h"

namespace {

class TEnglishDesktop : public ::testing::Environment {
public:
    void SetUp() override { Platform::SetDesktopLanguage(u"C"); }
};

[[maybe_unused]] const ::testing::Environment* const Registered = ::testing::AddGlobalTestEnvironment(new TEnglishDesktop);

}  // namespace
