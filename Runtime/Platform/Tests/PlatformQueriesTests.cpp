/*
 * Checks the device and folder queries in two ways: tables of fixed inputs for the pure
 * conversions, and loose bounds for answers that depend on the machine. The clock and the folders
 * are steered through process-wide overrides, which the tests put back before they end because
 * later tests in the same process read the same state.
 */
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Device/Reachability.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Orvex {
namespace {

// Expected values are whole mebibytes, rounded down and capped at UINT32_MAX. 255 spare pages of
// 4096 bytes make 1020 KiB, so they add nothing to 6144. 2^45 pages make 2^57 bytes, which fit in
// 64 bits, but the 2^37 megabytes do not fit the 32-bit result.
TEST(PhysicalMemory, PageProductIsTakenIn64Bits) {
    struct Case {
        uint64_t pages;
        uint64_t pageSize;
        uint32_t megabytes;
    };
    const Case cases[] = {
        {1048576, 4096, 4096},       // 4 GiB: the 32-bit product would wrap to 0
        {1572864 + 255, 4096, 6144}, // rounded down
        {2097152, 16384, 32768},
        {256, 4096, 1},
        {255, 4096, 0},
        {UINT64_MAX, 4096, UINT32_MAX},
        {uint64_t(1) << 45, 4096, UINT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoryMBFromPages(c.pages, c.pageSize), c.megabytes) << c.pages << " x " << c.pageSize;
    EXPECT_GT(GetPhysicalMemoryMB(), 0u);
}

// The range includes its minimum and excludes its maximum, so 7.0 is in [7.0, 8.0) and 8.0 is not.
// Parts compare as numbers, not as text: 8.10 lies above 8.9. A missing part counts as zero, which
// makes 7 equal to 7.0.
TEST(SystemVersion, RangeComparesNumbersOneByOne) {
    struct Case {
        const char* version;
        const char* minimum;
        const char* maximum;
        bool inRange;
    };
    const Case cases[] = {
        {"8.0", "7.0", "8.0", false}, {"7.1", "7.0", "8.0", true},     {"7.0", "7.0", "8.0", true},
        {"6.9", "7.0", "8.0", false}, {"8.10", "8.9", "9", true},      {"8.9", "8.10", "9", false},
        {"7", "7.0", "8.0", true},    {"7.0.1", "7.0.1", "7.1", true}, {"6.1.0-18-amd64", "6.1", "6.2", true},
        {"", "0", "1", true},         {"1.-5", "1.0", "1.1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVersionInRange(c.version, c.minimum, c.maximum), c.inRange)
            << c.version << " in [" << c.minimum << ", " << c.maximum << ")";
    // A null version is in no range and must not be dereferenced.
    EXPECT_FALSE(IsVersionInRange(nullptr, "1", "2"));
}

// Without the reachable flag the code is 0 whatever else is set. With it, the carrier flag gives 1
// even when a connection is still required; otherwise a required connection gives 0 and a plain
// reachable route 2.
TEST(Reachability, FlagsGiveTheReachabilityCode) {
    struct Case {
        uint32_t flags;
        int32_t reachability;
    };
    const Case cases[] = {
        {0, 0},
        {kReachabilityConnectionRequired | kReachabilityCarrierNetwork, 0},
        {kReachabilityReachable | kReachabilityConnectionRequired, 0},
        {kReachabilityReachable | kReachabilityCarrierNetwork, 1},
        {kReachabilityReachable | kReachabilityCarrierNetwork | kReachabilityConnectionRequired, 1},
        {kReachabilityReachable, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReachabilityFromFlags(c.flags), c.reachability) << c.flags;
}

TEST(Reachability, DefaultRouteOfThisMachineReads) {
    // Starting with every bit set makes the mask check below fail if the call reports success
    // without writing the flags.
    uint32_t flags = ~0u;
    // A machine without a readable default route is no failure, so the flags are checked just when
    // the call succeeds.
    if (ReadDefaultRouteFlags(flags)) {
        EXPECT_EQ(flags & ~uint32_t(kReachabilityReachable | kReachabilityCarrierNetwork), 0u);
    }
    const int32_t reachability = GetInternetReachability();
    EXPECT_GE(reachability, 0);
    EXPECT_LE(reachability, 2);
}

// Kept at namespace scope so that the clock lambda can read it without a capture.
double g_FakeSeconds = 0.0;

TEST(ElapsedRealtime, CountsFromTheFirstCallOnTheCoreClock) {
    g_FakeSeconds = 1000.0;
    SetMonotonicClockSource([] { return g_FakeSeconds; });
    // The test compares a difference because an earlier call in the process may already have fixed
    // the starting point. 1000.0 and 2.5 are exact in binary, so exact equality holds.
    const double start = GetElapsedRealtime();
    g_FakeSeconds += 2.5;
    EXPECT_EQ(GetElapsedRealtime() - start, 2.5);
    SetMonotonicClockSource(nullptr);
    const double first = GetElapsedRealtime();
    EXPECT_LE(first, GetElapsedRealtime());
}

TEST(ApplicationFolderQueries, LieInTheApplicationHome) {
    TemporaryFolder home;
    SetApplicationHomeOverride(home.Path());
    EXPECT_EQ(GetDocumentsFolder(), home.Path("Documents"));
    EXPECT_EQ(GetLibraryFolder(), home.Path("Library"));
    EXPECT_EQ(GetCachesFolder(), home.Path("Library/Caches"));
    // Asking for the caches path is enough for the folder to exist on disk.
    EXPECT_TRUE(std::filesystem::is_directory(home.Path("Library/Caches")));
    SetApplicationHomeOverride("");
    SetDataFolderOverride("/games/pip/Data");
    // For a data folder named Data, the bundle is its parent folder.
    EXPECT_EQ(GetBundlePath(), "/games/pip");
    // A data folder the command line names holds its own bundle information, whatever its name.
    SetDataFolderOverride("/games/pip/Other");
    SetBundleFolderOverride("/games/pip/Other");
    EXPECT_EQ(GetBundlePath(), "/games/pip/Other");
    SetBundleFolderOverride("");
    SetDataFolderOverride("");
}

TEST(ProcessorQueries, AnswerThisMachine) {
    EXPECT_GE(GetProcessorCount(), 1);
    EXPECT_STRNE(GetProcessorTypeText(), "");
    EXPECT_EQ(GetRuntimePlatform(), 8);
}

} // namespace
} // namespace Orvex
