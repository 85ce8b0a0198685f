/*
 * Pins down how the array grows, and when it owns its storage and when it borrows it. Two helpers
 * fill an array and compare its contents, and the tests then watch size, capacity, data pointer
 * and ownership around each operation. Borrowed storage is used in place until the array has to
 * grow, at which point the elements move to storage of its own. Growth reports success as a bool,
 * so the tests check that result along with the state it leaves.
 */
#include "Runtime/Core/Memory/DynamicArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace Orvex {
namespace {

void PushAll(DynamicArray<int>& array, std::initializer_list<int> values) {
    // A failed assertion leaves this helper but not the calling test, which goes on to its own
    // checks.
    for (int value : values)
        ASSERT_TRUE(array.push_back(value));
}

void ExpectContents(const DynamicArray<int>& array, std::initializer_list<int> expected) {
    // Has to be an assertion: with a size mismatch the loop below could index past the end of the
    // array.
    ASSERT_EQ(array.size(), expected.size());
    size_t index = 0;
    for (int value : expected) {
        EXPECT_EQ(array[index], value) << "index " << index;
        ++index;
    }
}

TEST(DynamicArray, PushBackDoublesCapacityFromOne) {
    // One entry per push. Capacity changes when a push finds the array full: the fifth push finds
    // 4 of 4 in use and doubles to 8, the ninth doubles 8 to 16.
    const size_t expectedCapacities[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    DynamicArray<int> array(kMemDefault);
    EXPECT_EQ(array.capacity(), 0u);
    for (size_t i = 0; i < std::size(expectedCapacities); ++i) {
        ASSERT_TRUE(array.push_back(static_cast<int>(i * 10)));
        EXPECT_EQ(array.capacity(), expectedCapacities[i]) << "after push " << i + 1;
        EXPECT_TRUE(array.owns_data());
    }
    ExpectContents(array, {0, 10, 20, 30, 40, 50, 60, 70, 80});
    EXPECT_EQ(array.back(), 80);
}

TEST(DynamicArray, PushBackOfOwnElementSurvivesGrowth) {
    DynamicArray<int> array;
    PushAll(array, {5, 6, 7, 8});
    // Makes sure that the next push has to grow. Its argument refers to an element in the storage
    // being replaced, so the value 5 must be taken before that storage goes.
    ASSERT_EQ(array.size(), array.capacity());
    ASSERT_TRUE(array.push_back(array[0]));
    ExpectContents(array, {5, 6, 7, 8, 5});
}

TEST(DynamicArray, ReserveKeepsStorageUntilItIsFull) {
    DynamicArray<int> array;
    ASSERT_TRUE(array.reserve(3));
    EXPECT_EQ(array.capacity(), 3u);
    const int* storage = array.data();
    PushAll(array, {1, 2, 3});
    EXPECT_EQ(array.data(), storage);
    // Asking for less than the present capacity succeeds and does not shrink.
    ASSERT_TRUE(array.reserve(2));
    EXPECT_EQ(array.capacity(), 3u);
    ASSERT_TRUE(array.push_back(4));
    // Doubling starts from the reserved capacity, 3 to 6, and is not rounded to a power of two.
    EXPECT_EQ(array.capacity(), 6u);
    ExpectContents(array, {1, 2, 3, 4});
}

TEST(DynamicArray, ResizeUninitializedKeepsLeadingElements) {
    DynamicArray<int> array;
    PushAll(array, {1, 2, 3});
    ASSERT_TRUE(array.resize_uninitialized(6));
    EXPECT_EQ(array.size(), 6u);
    // Three pushes left a capacity of 4. The resize goes to exactly 6, not to the 8 that doubling
    // would give.
    EXPECT_EQ(array.capacity(), 6u);
    // Elements 3 and 4 have no defined value here. The test writes the last one and shrinks to 2
    // before it reads any contents.
    array[5] = 9;
    ASSERT_TRUE(array.resize_uninitialized(2));
    EXPECT_EQ(array.capacity(), 6u);
    ExpectContents(array, {1, 2});
}

TEST(DynamicArray, EraseShiftsFollowingElementsDown) {
    DynamicArray<int> array;
    PushAll(array, {1, 2, 3, 4});
    // The returned pointer is where the following element has moved to, so a loop can go on from
    // it. After the last element is erased it equals the end.
    int* next = array.erase(array.begin() + 1);
    EXPECT_EQ(next, array.begin() + 1);
    ExpectContents(array, {1, 3, 4});
    next = array.erase(array.begin() + 2);
    EXPECT_EQ(next, array.end());
    ExpectContents(array, {1, 3});
}

TEST(DynamicArray, GrowingExternalStorageCopiesItAndLeavesItAlone) {
    int external[3] = {7, 8, 9};
    DynamicArray<int> array;
    PushAll(array, {1});
    // The owned storage is released here; the leak checker holds it to that.
    array.assign_external(external, external + 3);
    EXPECT_FALSE(array.owns_data());
    EXPECT_EQ(array.data(), external);
    EXPECT_EQ(array.capacity(), 3u);
    array[0] = 70;
    EXPECT_EQ(external[0], 70);

    ASSERT_TRUE(array.push_back(10));
    EXPECT_TRUE(array.owns_data());
    EXPECT_NE(array.data(), external);
    // Growth counts from the borrowed capacity: 3 external elements double to 6.
    EXPECT_EQ(array.capacity(), 6u);
    ExpectContents(array, {70, 8, 9, 10});
    array[1] = 80;
    EXPECT_EQ(external[1], 8);
}

TEST(DynamicArray, ReserveCopiesExternalStorageOut) {
    int external[2] = {3, 4};
    DynamicArray<int> array;
    array.assign_external(external, external + 2);
    ASSERT_TRUE(array.reserve(5));
    EXPECT_TRUE(array.owns_data());
    EXPECT_EQ(array.capacity(), 5u);
    ExpectContents(array, {3, 4});
}

TEST(DynamicArray, EmptyExternalStorageGrowsLikeAnEmptyArray) {
    DynamicArray<int> array;
    // An empty borrowed range has capacity 0, so the first push goes to 1 just as in a new array.
    array.assign_external(nullptr, nullptr);
    EXPECT_FALSE(array.owns_data());
    ASSERT_TRUE(array.push_back(1));
    EXPECT_TRUE(array.owns_data());
    EXPECT_EQ(array.capacity(), 1u);
    ExpectContents(array, {1});
}

// Freeing storage the array does not own would be a bad free under the address sanitizer.
TEST(DynamicArray, ClearNeverFreesExternalStorage) {
    int external[2] = {1, 2};
    DynamicArray<int> array;
    array.assign_external(external, external + 2);
    array.clear();
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.capacity(), 0u);
    EXPECT_EQ(array.data(), nullptr);
    // Clearing drops the borrowed pointer as well, which puts the array back in its initial,
    // owning state.
    EXPECT_TRUE(array.owns_data());
    EXPECT_EQ(external[1], 2);

    array.assign_external(external, external + 2);
    // The destructor clears too.
}

TEST(DynamicArray, UnrepresentableCapacityIsRefusedAndLeavesArrayUnchanged) {
    DynamicArray<int> array;
    PushAll(array, {1, 2});
    const int* storage = array.data();
    // With four byte elements, both this count and the half of it below need more bytes than
    // size_t can hold. An unchecked multiplication would wrap, so the request must be refused
    // before any storage is touched.
    EXPECT_FALSE(array.reserve(SIZE_MAX));
    EXPECT_FALSE(array.resize_uninitialized(SIZE_MAX / 2));
    EXPECT_EQ(array.data(), storage);
    EXPECT_EQ(array.capacity(), 2u);
    ExpectContents(array, {1, 2});
}

} // namespace
} // namespace Orvex
