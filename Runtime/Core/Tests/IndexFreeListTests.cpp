/*
 * Checks that ids start at 1, that freed ids are handed out again before new ones, last freed
 * first, and that freeing an id never handed out is reported and ignored.
 */
#include "Runtime/Core/Utilities/IndexFreeList.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(IndexFreeList, ReusesFreedIdsMostRecentFirst) {
    IndexFreeList ids;
    EXPECT_EQ(ids.Allocate(), 1u);
    EXPECT_EQ(ids.Allocate(), 2u);
    ids.Free(1);
    EXPECT_EQ(ids.Allocate(), 1u);
    EXPECT_EQ(ids.Allocate(), 3u);
    ids.Free(3);
    ids.Free(2);
    EXPECT_EQ(ids.Allocate(), 2u);
    EXPECT_EQ(ids.Allocate(), 3u);
}

TEST(IndexFreeList, RefusesIdsNeverHandedOut) {
    IndexFreeList ids;
    ConsoleCapture console;
    ids.Free(0);
    ids.Free(1);
    ids.Free(1000);
    EXPECT_NE(console.GetText().find("IndexFreeList: id 0 was never handed out"), std::string::npos);
    EXPECT_NE(console.GetText().find("id 1000 was never handed out"), std::string::npos);
    // Counting still starts at 1, so none of the refused ids entered the free list.
    EXPECT_EQ(ids.Allocate(), 1u);
    EXPECT_EQ(ids.Allocate(), 2u);
}

} // namespace
} // namespace Orvex
