#include "Runtime/Core/Memory/AllocationPointerTable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Orvex {
namespace {

// Synthetic addresses: the table takes addresses as integers and never reads behind them.
constexpr uintptr_t kBase = 0x00001234'56789AB0;
// Root, the level for bits 38..32, three levels below that, and one leaf.
constexpr size_t kOnePathBytes = 256 * 8 + 128 * 8 + 128 * 8 + 128 * 8 + 32 * 8 + 68;
constexpr size_t kLeafBytes = 68;

TEST(AllocationPointerTable, FindsInsertedAddressesAtSixteenByteGranularity) {
    AllocationPointerTable table;
    EXPECT_FALSE(table.Contains(kBase));
    ASSERT_TRUE(table.Insert(kBase));
    EXPECT_TRUE(table.Contains(kBase));
    EXPECT_TRUE(table.Contains(kBase + 8));
    EXPECT_FALSE(table.Contains(kBase + 16));
    EXPECT_FALSE(table.Contains(kBase - 16));
    EXPECT_FALSE(table.Contains(0));
}

TEST(AllocationPointerTable, AddressesDifferingOnlyAboveBit31AreDistinct) {
    const uintptr_t aliases[] = {
        kBase ^ (uintptr_t{1} << 32),
        kBase ^ (uintptr_t{1} << 38),
        kBase ^ (uintptr_t{1} << 39),
        kBase ^ (uintptr_t{1} << 46),
    };
    AllocationPointerTable table;
    ASSERT_TRUE(table.Insert(kBase));
    for (uintptr_t alias : aliases)
        EXPECT_FALSE(table.Contains(alias)) << std::hex << alias;

    for (uintptr_t alias : aliases)
        ASSERT_TRUE(table.Insert(alias));
    table.Remove(kBase);
    EXPECT_FALSE(table.Contains(kBase));
    for (uintptr_t alias : aliases)
        EXPECT_TRUE(table.Contains(alias)) << std::hex << alias;
}

TEST(AllocationPointerTable, RefusesAddressesOutsideTheUserRange) {
    AllocationPointerTable table;
    const uintptr_t outside = uintptr_t{1} << 47;
    EXPECT_FALSE(table.Insert(outside));
    EXPECT_FALSE(table.Insert(outside | kBase));
    EXPECT_FALSE(table.Contains(outside | kBase));
    EXPECT_EQ(table.GetTableBytes(), 0u);
    EXPECT_TRUE(table.Insert(outside - 16));
    EXPECT_TRUE(table.Contains(outside - 16));
}

TEST(AllocationPointerTable, CountsTablesAndReleasesEmptiedLeaves) {
    AllocationPointerTable table;
    ASSERT_TRUE(table.Insert(kBase));
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes);
    // Same leaf (bits 12..4 differ only), so nothing new.
    ASSERT_TRUE(table.Insert(kBase + 0x100));
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes);
    // Another leaf under the same branch (bit 13 differs).
    ASSERT_TRUE(table.Insert(kBase ^ 0x2000));
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes + kLeafBytes);

    table.Remove(kBase);
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes + kLeafBytes);
    EXPECT_TRUE(table.Contains(kBase + 0x100));
    table.Remove(kBase + 0x100);
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes);
    table.Remove(kBase ^ 0x2000);
    // Branch tables stay.
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes - kLeafBytes);
}

// An emptied leaf stays in place for its region's next pointers, and counts again once it holds one.
TEST(AllocationPointerTable, EmptiedLeafIsCountedAgainWhenReused) {
    AllocationPointerTable table;
    ASSERT_TRUE(table.Insert(kBase));
    table.Remove(kBase);
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes - kLeafBytes);
    ASSERT_TRUE(table.Insert(kBase + 0x40));
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes);
    EXPECT_TRUE(table.Contains(kBase + 0x40));
    EXPECT_FALSE(table.Contains(kBase));
}

// A thread's own region cache answers only for regions it has looked up, and then as the table does.
TEST(AllocationPointerTable, RegionCacheAnswersOnlyForRegionsLookedUp) {
    using Presence = AllocationPointerTable::Presence;
    AllocationPointerTable table;
    AllocationPointerTable::RegionCache cache;
    ASSERT_TRUE(table.Insert(kBase));
    EXPECT_EQ(table.ContainsInRegionCache(kBase, cache), Presence::kUnknown);
    EXPECT_TRUE(table.ContainsConcurrently(kBase, cache));
    EXPECT_EQ(table.ContainsInRegionCache(kBase, cache), Presence::kPresent);
    EXPECT_EQ(table.ContainsInRegionCache(kBase + 16, cache), Presence::kAbsent);
    table.Remove(kBase);
    EXPECT_EQ(table.ContainsInRegionCache(kBase, cache), Presence::kAbsent);
    // Another 256 KB region, and one whose branch tables do not exist at all.
    EXPECT_EQ(table.ContainsInRegionCache(kBase + 0x40000, cache), Presence::kUnknown);
    EXPECT_FALSE(table.ContainsConcurrently(kBase ^ (uintptr_t{1} << 40), cache));
}

TEST(AllocationPointerTable, RemovingAnAbsentAddressChangesNothing) {
    AllocationPointerTable table;
    ASSERT_TRUE(table.Insert(kBase));
    ASSERT_TRUE(table.Insert(kBase));
    table.Remove(kBase + 16);
    table.Remove(kBase ^ (uintptr_t{1} << 40));
    EXPECT_TRUE(table.Contains(kBase));
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes);
    // A second insert of the same address did not count twice: one removal empties the leaf.
    table.Remove(kBase);
    EXPECT_FALSE(table.Contains(kBase));
    EXPECT_EQ(table.GetTableBytes(), kOnePathBytes - kLeafBytes);
}

} // namespace
} // namespace Orvex
