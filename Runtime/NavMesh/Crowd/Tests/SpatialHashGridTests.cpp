// Runtime/NavMesh/Crowd/Tests/SpatialHashGridTests.cpp
#include "Runtime/NavMesh/Crowd/SpatialHashGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Orvex {
namespace {

// Checks which ids the grid returns for a box and how it treats a full store, cells far from the
// origin and input that is not finite. The fixture gives its tests a fresh grid configured for 64
// items, and the expected counts rest on cells one unit wide. Its helper offers the grid a 32-slot
// buffer and then shrinks it to the count returned, so results compare directly with a vector.
struct GridFixture : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(grid.configure(64));
        grid.reset(1.0f, 1.0f);
    }
    std::vector<uint16_t> gather(float minX, float minZ, float maxX, float maxZ, int32_t order = 0) {
        std::vector<uint16_t> ids(32);
        ids.resize(size_t(grid.gather(minX, minZ, maxX, maxZ, ids.data(), int32_t(ids.size()), order)));
        return ids;
    }
    SpatialHashGrid grid;
};

// From x 3.2 to 5.9 the box touches columns 3, 4 and 5 of row 7, so three items are stored, yet
// the id must come back once.
TEST_F(GridFixture, ABoxOverThreeCellsIsGatheredOnce) {
    grid.insert(7, 3.2f, 7.1f, 5.9f, 7.8f);
    EXPECT_EQ(grid.itemCount(), 3);
    EXPECT_EQ(gather(3.2f, 7.1f, 5.9f, 7.8f), std::vector<uint16_t>{7});
    EXPECT_EQ(gather(-10.0f, -10.0f, 2.9f, 20.0f), std::vector<uint16_t>{}) << "left of column 3";
}

// The ids lie in cells (3,7), (5,7) and (4,8). Order 0 scans x upwards within rising z, order 1
// turns x round, and order 2 starts from the higher row.
TEST_F(GridFixture, TheScanOrderDecidesWhichCellComesFirst) {
    grid.insert(1, 3.5f, 7.5f, 3.5f, 7.5f);
    grid.insert(2, 5.5f, 7.5f, 5.5f, 7.5f);
    grid.insert(3, 4.5f, 8.5f, 4.5f, 8.5f);
    EXPECT_EQ(gather(3.0f, 7.0f, 5.9f, 8.9f, 0), (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(gather(3.0f, 7.0f, 5.9f, 8.9f, 1), (std::vector<uint16_t>{2, 1, 3}));
    EXPECT_EQ(gather(3.0f, 7.0f, 5.9f, 8.9f, 2), (std::vector<uint16_t>{3, 1, 2}));
}

// All three boxes fall in cell (0,0). Here id 4 is expected twice, because two separate insertions
// are not merged.
TEST_F(GridFixture, OneCellGivesEveryInsertionNewestFirst) {
    grid.insert(4, 0.2f, 0.2f, 0.3f, 0.3f);
    grid.insert(5, 0.4f, 0.4f, 0.6f, 0.6f);
    grid.insert(4, 0.7f, 0.7f, 0.8f, 0.8f);
    EXPECT_EQ(gather(0.1f, 0.1f, 0.9f, 0.9f), (std::vector<uint16_t>{4, 5, 4}));
}

// The box needs columns 0 to 99 but only 64 items fit, so column 63 is the last to hold the id.
TEST_F(GridFixture, StopsInsertingWhenFull) {
    grid.insert(1, 0.0f, 0.0f, 99.5f, 0.5f);
    EXPECT_EQ(grid.itemCount(), 64);
    EXPECT_EQ(gather(63.5f, 0.0f, 63.5f, 0.0f), std::vector<uint16_t>{1});
    EXPECT_EQ(gather(64.5f, 0.0f, 64.5f, 0.0f), std::vector<uint16_t>{});
}

TEST(SpatialHashGrid, CapsItsItemsAtSixteenBits) {
    SpatialHashGrid grid;
    ASSERT_TRUE(grid.configure(70000));
    EXPECT_EQ(grid.itemCapacity(), 65535);
    EXPECT_EQ(grid.bucketCount(), 65536);
}

TEST_F(GridFixture, LeavesOutBoxesThatAreNotFiniteAndClampsFarCells) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    grid.insert(1, nan, 0.0f, 1.0f, 1.0f);
    grid.insert(2, 0.0f, 0.0f, inf, 1.0f);
    EXPECT_EQ(grid.itemCount(), 0);
    grid.insert(3, 1.0e9f, -1.0e9f, 1.0e9f, -1.0e9f);
    EXPECT_EQ(grid.itemCount(), 1);
    EXPECT_EQ(gather(1.0e9f, -1.0e9f, 1.0e9f, -1.0e9f), std::vector<uint16_t>{3});
    // 4.0e9 does not fit in an int32, so this query finds the id only if the cell is clamped
    // before conversion.
    EXPECT_EQ(gather(4.0e9f, -4.0e9f, 4.0e9f, -4.0e9f), std::vector<uint16_t>{3}) << "both clamp to one cell";
    EXPECT_EQ(gather(nan, nan, nan, nan), std::vector<uint16_t>{});
}

} // namespace
} // namespace Orvex
