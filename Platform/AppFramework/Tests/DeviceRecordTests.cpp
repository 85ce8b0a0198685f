/*
 * Checks the device description an application sees: the comparison of dotted version strings, the
 * system version measured against others, and the return to defaults after the settings were
 * changed.
 */
#include "Platform/AppFramework/DeviceRecord.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(DeviceRecord, ComparesVersionsByTheValueOfTheirNumbers) {
    struct Case {
        const char* left;
        const char* right;
        int expected;
    };
    // Parts compare as numbers, so "8.10" is above "8.2" because 10 exceeds 2, and "08.1" equals
    // "8.1". When one version runs out first it is the lower, even against a zero: "8" is below
    // "8.0". Letters after a number still count, which puts "8.1b" above "8.1a", and an empty
    // version is below "6.0".
    const Case cases[] = {
        {"8.2", "8.2", 0},   {"8.10", "8.2", 1}, {"7.1.2", "8.0", -1}, {"8.0", "8.0.1", -1},
        {"8", "8.0", -1},    {"10.0", "9.3", 1}, {"08.1", "8.1", 0},   {"6.0", "6.0", 0},
        {"8.1b", "8.1a", 1}, {"", "6.0", -1},    {"12", "9", 1},       {"8.2", "8.1", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceRecord::CompareVersions(c.left, c.right), c.expected) << c.left << " vs " << c.right;
}

TEST(DeviceRecord, SystemVersionFlagsFollowTheConfiguredVersion) {
    DeviceRecord device;
    device.SetSystemVersion("7.1");
    // A flag is set unless the system version compares lower.
    EXPECT_GE(device.CompareSystemVersion("6.0"), 0);
    EXPECT_GE(device.CompareSystemVersion("7.0"), 0);
    EXPECT_LT(device.CompareSystemVersion("8.0"), 0);
}

TEST(DeviceRecord, IsConfigurableAndResetsToItsDefaults) {
    DeviceRecord device;
    device.SetSystemName("Test OS");
    device.SetSystemVersion("6.1");
    device.SetModel("iPad4,4");
    device.SetIdiom(DeviceRecord::Idiom::Pad);
    EXPECT_EQ(device.GetSystemName(), "Test OS");
    EXPECT_EQ(device.GetSystemVersion(), "6.1");
    EXPECT_EQ(device.GetModel(), "iPad4,4");
    EXPECT_EQ(device.GetIdiom(), DeviceRecord::Idiom::Pad);

    device.Reset();
    EXPECT_EQ(device.GetSystemVersion(), "8.2");
    EXPECT_EQ(device.GetIdiom(), DeviceRecord::Idiom::Phone);
    // Only asks for some model, so the default can change without touching this test.
    EXPECT_FALSE(device.GetModel().empty());
}

} // namespace
} // namespace Orvex
