// MirvenHub/Common/Tests/MirvenSettingsTests.cpp
#include "MirvenHub/Common/MirvenSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Mirven {
namespace {

constexpr const char* kBaseUrl = "https://hub.example/";

// Runs after the settings' would-be destructor, as a block on another thread may while the process
// ends.
void ReadAfterTheSettingsWouldGo() {
    if (MirvenSettings::ApiBaseUrl() != kBaseUrl)
        std::_Exit(2);
}

TEST(MirvenSettingsTest, StayReadableWhileTheProcessEnds) {
    // A fresh process, so that the settings are first made after the reader is registered and a
    // destructor of theirs would run before it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(ReadAfterTheSettingsWouldGo);
            MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, kBaseUrl}});
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Mirven
