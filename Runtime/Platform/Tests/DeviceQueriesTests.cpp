/*
 * Checks how model names lead to generation numbers and screen densities, first through the table
 * functions alone and then through the queries that read the process's device record. That record
 * is shared by the whole process, so tests that change it use a fixture that resets it. The vendor
 * identifier is compared with fixed results for given inputs, then checked on the machine running
 * the tests.
 */
#include "Runtime/Platform/Device/DeviceQueries.h"

#include "Platform/AppFramework/DeviceRecord.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace Orvex {
namespace {

TEST(DeviceGeneration, FollowsTheModelTable) {
    struct Case {
        const char* model;
        int32_t generation;
    };
    // Unlisted models still answer by family: 10001 for iPhone, 10002 for iPad and 10003 for iPod,
    // while a name of no family gives 0. The odd rows fix parsing: "iPhone5," has no second number
    // and answers 13, "iPhone7,10" answers as "iPhone7,1" does, and a second number too long for
    // 64 bits still gives 15.
    const Case cases[] = {
        {"iPhone2,1", 3},     {"iPhone2,2", 10001},
        {"iPhone3,3", 8},     {"iPhone4,1", 11},
        {"iPhone5,2", 13},    {"iPhone5,3", 17},
        {"iPhone5,", 13},     {"iPhone6,2", 18},
        {"iPhone7,2", 21},    {"iPhone7,1", 22},
        {"iPhone7,3", 10001}, {"iPhone7,10", 22},
        {"iPod1,1", 4},       {"iPod2,1", 5},
        {"iPod3,1", 6},       {"iPod4,1", 9},
        {"iPod4,2", 10003},   {"iPod5,1", 14},
        {"iPad1,1", 7},       {"iPad1,2", 10002},
        {"iPad2,4", 10},      {"iPad2,5", 15},
        {"iPad3,3", 12},      {"iPad3,4", 16},
        {"iPad4,3", 19},      {"iPad4,4", 20},
        {"iPad4,6", 20},      {"iPad4,7", 23},
        {"iPad5,1", 10002},   {"iPad5,2", 10002},
        {"iPad5,3", 24},      {"iPad2,99999999999999999999", 15},
        {"x86_64", 0},        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceGenerationFromModel(c.model), c.generation) << c.model;
    EXPECT_EQ(DeviceGenerationFromModel(nullptr), 0);
}

TEST(DeviceDPI, FollowsTheGenerationTable) {
    struct Case {
        const char* model;
        float dpi;
    };
    // Models without a generation of their own still get a density: 326 for an unknown iPhone or
    // iPod, 264 for an unknown iPad. Generation 0 gives -1.
    const Case cases[] = {
        {"iPhone7,2", 326.0f}, {"iPhone7,1", 401.0f}, {"iPhone2,1", 163.0f}, {"iPad2,5", 163.0f},
        {"iPad1,1", 132.0f},   {"iPad2,1", 132.0f},   {"iPad3,1", 264.0f},   {"iPad5,1", 264.0f},
        {"iPod4,1", 326.0f},   {"iPod9,9", 326.0f},   {"iPhone9,9", 326.0f}, {"x86_64", -1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceDPIFromGeneration(DeviceGenerationFromModel(c.model)), c.dpi) << c.model;
}

// The process's device record posing as another device; the defaults come back afterwards.
class ConfiguredDevice : public testing::Test {
protected:
    // Runs even when a fatal assertion ends the test early, so no later test sees the posed
    // device.
    ~ConfiguredDevice() override { Device().Reset(); }
    static DeviceRecord& Device() { return DeviceRecord::GetCurrent(); }
};

TEST_F(ConfiguredDevice, SystemVersionRangeReadsTheRecordsVersion) {
    struct Case {
        const char* version;
        const char* minimum;
        const char* maximum;
        bool inRange;
    };
    // The range includes its minimum and excludes its maximum: 7.0 is in [7.0, 8.0) and 8.0 is
    // not. Parts compare as numbers, so 8.10 comes after 8.9, where a text comparison would put it
    // before.
    const Case cases[] = {
        {"7.1", "7.0", "8.0", true},  {"8.0", "7.0", "8.0", false}, {"6.1.3", "7.0", "8.0", false},
        {"8.10", "8.9", "9.0", true}, {"7.0", "7.0", "8.0", true},
    };
    for (const Case& c : cases) {
        Device().SetSystemVersion(c.version);
        EXPECT_STREQ(GetSystemVersion(), c.version);
        EXPECT_EQ(IsSystemVersionInRange(c.minimum, c.maximum), c.inRange)
            << c.version << " in [" << c.minimum << ", " << c.maximum << ")";
        // The shell's own checks read the same record.
        EXPECT_EQ(Device().CompareSystemVersion(c.minimum) >= 0 &&
                      Device().CompareSystemVersion(c.maximum) < 0,
                  c.inRange)
            << c.version;
    }
}

TEST_F(ConfiguredDevice, SystemTextAndModelAreTheRecordsButTheProcessorIsThisMachines) {
    // Read before the record changes, so the last check shows that posing as an iPad leaves the
    // processor text alone.
    const std::string processor = GetProcessorTypeText();
    Device().SetSystemName("iPhone OS");
    Device().SetSystemVersion("7.1");
    Device().SetModel("iPad4,4");
    EXPECT_STREQ(GetSystemName(), "iPhone OS");
    EXPECT_EQ(GetOperatingSystemText(), "iPhone OS 7.1");
    EXPECT_STREQ(GetHardwareModel(), "iPad4,4");
    EXPECT_STREQ(GetDeviceModel(), "iPad4,4");
    EXPECT_EQ(GetProcessorTypeText(), processor);
}

TEST_F(ConfiguredDevice, GenerationAndDensityFollowTheConfiguredModel) {
    struct Case {
        const char* model;
        int32_t generation;
        float dpi;
    };
    // One after another, so an answer kept from an earlier model shows.
    const Case cases[] = {
        {"iPhone7,1", 22, 401.0f}, {"iPad4,4", 20, 326.0f}, {"iPad2,1", 10, 132.0f},
        {"iPhone2,1", 3, 163.0f},  {"iPad5,3", 24, 264.0f}, {"x86_64", 0, -1.0f},
    };
    for (const Case& c : cases) {
        Device().SetModel(c.model);
        EXPECT_EQ(GetDeviceGeneration(), c.generation) << c.model;
        EXPECT_EQ(GetDeviceDPI(), c.dpi) << c.model;
    }
}

TEST(VendorIdentifier, IsANameBasedUUIDOfMachineAndBundle) {
    const char* machine = "0123456789abcdef0123456789abcdef";
    // The 5 that opens the third group marks a version 5 UUID, the kind made from a name by
    // hashing. Changing only the bundle gives another identifier, and an empty machine gives none.
    EXPECT_EQ(MakeVendorIdentifier(machine, "com.example.game"), "F561576D-6DD2-5D02-8691-78FD46E114E1");
    EXPECT_EQ(MakeVendorIdentifier(machine, "com.example.other"), "474257FD-6C7A-5D0E-BC0E-B1C60E2A69B3");
    EXPECT_EQ(MakeVendorIdentifier("", "com.example.game"), "");
}

TEST(VendorIdentifier, IsStableAndNeverTheMachineIdentifier) {
    const char* first = GetVendorIdentifier();
    std::string machine;
    // A missing file leaves the string empty just as an empty file does, and the identifier must
    // then be null.
    std::getline(std::ifstream("/etc/machine-id"), machine);
    if (machine.empty()) {
        EXPECT_EQ(first, nullptr);
        return;
    }
    ASSERT_NE(first, nullptr);
    // 32 hexadecimal digits and 4 dashes.
    EXPECT_EQ(std::strlen(first), 36u);
    EXPECT_STREQ(GetVendorIdentifier(), first);
    EXPECT_STREQ(GetDeviceUniqueIdentifier(), first);
    // The machine identifier is written in lower case without dashes, so the vendor one is brought
    // to that form first; otherwise the two would differ by spelling alone and the check would
    // prove nothing.
    std::string lowered(first);
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lowered.erase(std::remove(lowered.begin(), lowered.end(), '-'), lowered.end());
    EXPECT_NE(lowered, machine);
}

} // namespace
} // namespace Orvex
