// Assets/net/Tests/InsertionOrderedMapTests.cpp
#include "Assets/net/Wave/InsertionOrderedMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace Tovrel::Wave {
namespace {

// Small and large maps are searched differently; both keep first-insertion order.
TEST(InsertionOrderedMap, KeepsFirstInsertionOrderAndReplacesInPlace) {
    for (int size : {3, 32, 33, 200}) {
        InsertionOrderedMap<int16_t, int32_t> map;
        std::vector<int16_t> order;
        for (int i = 0; i < size; ++i) {
            const auto key = static_cast<int16_t>((i * 37) % 1000 - 500);
            map.Set(key, i);
            order.push_back(key);
        }
        map.Set(order[0], -1);
        map.Set(order.back(), -2);
        ASSERT_EQ(map.Count(), size_t(size)) << size;
        std::vector<int16_t> seen;
        for (const auto& [key, value] : map)
            seen.push_back(key);
        EXPECT_EQ(seen, order) << size;
        EXPECT_EQ(*map.Find(order[0]), -1) << size;
        EXPECT_EQ(*map.Find(order.back()), -2) << size;
        EXPECT_EQ(*map.Find(order[size / 2]), size / 2) << size;
        EXPECT_EQ(map.Find(int16_t(999)), nullptr) << size;
        map.Clear();
        EXPECT_TRUE(map.Empty());
        EXPECT_EQ(map.Find(order[0]), nullptr) << size;
        map.Set(7, 1);
        EXPECT_EQ(*map.Find(7), 1) << size;
    }
}

// A removed key leaves the others in their order, and stored again it goes last, in small and
// indexed maps alike.
TEST(InsertionOrderedMap, RemovedKeyStoredAgainGoesLast) {
    for (int size : {3, 40}) {
        InsertionOrderedMap<int16_t, int32_t> map;
        for (int i = 0; i < size; ++i)
            map.Set(static_cast<int16_t>(i), i);
        EXPECT_TRUE(map.Remove(1)) << size;
        EXPECT_FALSE(map.Remove(1)) << size;
        EXPECT_EQ(map.Find(int16_t(1)), nullptr) << size;
        EXPECT_EQ(*map.Find(int16_t(size - 1)), size - 1) << size;
        map.Set(1, 100);
        std::vector<int16_t> seen;
        for (const auto& [key, value] : map)
            seen.push_back(key);
        std::vector<int16_t> expected;
        for (int i = 0; i < size; ++i) {
            if (i != 1)
                expected.push_back(static_cast<int16_t>(i));
        }
        expected.push_back(1);
        EXPECT_EQ(seen, expected) << size;
        *map.Find(int16_t(2)) = 7;
        EXPECT_EQ(*map.Find(int16_t(2)), 7) << size;
    }
}

// A decoded run stores as Set would one entry at a time: keys held before or read twice, in an
// ascending run or after it, keep their first place and the later value, keys that share a slot of
// the small table stay apart, and a failing read keeps only the entries stored before it.
TEST(InsertionOrderedMap, DecodedRunStoresAsSetWould) {
    using Entries = std::vector<std::pair<int16_t, int32_t>>;
    struct Case {
        const char* name;
        Entries held;
        Entries read;
        size_t failsAt;
        Entries expected;
    };
    Entries longRun;
    for (int16_t key = 0; key < 40; ++key)
        longRun.emplace_back(key, key);
    Entries longExpected = longRun;
    const Entries longHeld = longRun;
    Entries longMerged = longRun;
    longMerged[3].second = -3;
    longMerged.emplace_back(int16_t(100), 1);
    longMerged.emplace_back(int16_t(-100), 2);
    longRun.emplace_back(int16_t(3), -3);
    longExpected[3].second = -3;
    const size_t whole = SIZE_MAX;
    const Case cases[] = {
        {"read twice", {}, {{1, 10}, {2, 20}, {1, 11}}, whole, {{1, 11}, {2, 20}}},
        {"last read twice", {}, {{1, 10}, {2, 20}, {2, 21}}, whole, {{1, 10}, {2, 21}}},
        {"ascending, then not", {}, {{1, 10}, {5, 50}, {3, 30}, {5, 51}, {1, 11}, {4, 40}}, whole,
         {{1, 11}, {5, 51}, {3, 30}, {4, 40}}},
        {"held out of order", {{5, 50}, {1, 10}}, {{5, 51}}, whole, {{5, 51}, {1, 10}}},
        {"held below the run", {{1, 10}}, {{2, 20}, {1, 11}}, whole, {{1, 11}, {2, 20}}},
        {"held before", {{5, 50}, {-7, 70}}, {{6, 60}, {-7, 71}, {5, 51}}, whole, {{5, 51}, {-7, 71}, {6, 60}}},
        {"one slot", {}, {{0, 1}, {65, 2}, {130, 3}, {65, 4}, {-1, 5}}, whole, {{0, 1}, {65, 4}, {130, 3}, {-1, 5}}},
        {"fails part-way", {{9, 90}}, {{1, 10}, {9, 91}, {2, 20}}, 2, {{9, 91}, {1, 10}}},
        {"fails at once", {{9, 90}}, {{1, 10}}, 0, {{9, 90}}},
        {"fails after a repeat", {}, {{1, 10}, {2, 20}, {1, 11}, {3, 30}}, 3, {{1, 11}, {2, 20}}},
        {"indexed", {}, longRun, whole, longExpected},
        {"indexed, fails part-way", {}, longRun, 35, Entries(longRun.begin(), longRun.begin() + 35)},
        {"indexed, held before", longHeld, {{100, 1}, {3, -3}, {-100, 2}, {100, 1}}, whole, longMerged},
        {"grows indexed", {{7, 70}}, longRun, whole, [&] {
             Entries grown = longExpected;
             grown.insert(grown.begin(), {7, 7});
             grown.erase(grown.begin() + 8);
             return grown;
         }()},
    };
    for (const Case& c : cases) {
        InsertionOrderedMap<int16_t, int32_t> map;
        for (const auto& [key, value] : c.held)
            map.Set(key, value);
        size_t next = 0;
        const bool stored = map.SetEach(c.read.size(), [&](int16_t& key, int32_t& value) {
            key = c.read[next].first;
            // A failing read may leave its key written: the entry must not be stored.
            if (next == c.failsAt)
                return false;
            value = c.read[next].second;
            ++next;
            return true;
        });
        EXPECT_EQ(stored, c.failsAt == whole) << c.name;
        EXPECT_EQ(Entries(map.begin(), map.end()), c.expected) << c.name;
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(*map.Find(key), value) << c.name << " " << key;
    }
}

// A read that throws part-way, as one out of memory does, leaves the entries read before it and
// none half read.
TEST(InsertionOrderedMap, SetEachThatThrowsKeepsWholeEntriesOnly) {
    InsertionOrderedMap<int16_t, int32_t> map;
    map.Set(9, 90);
    int next = 0;
    EXPECT_THROW(map.SetEach(3,
                             [&](int16_t& key, int32_t& value) {
                                 key = static_cast<int16_t>(++next);
                                 if (next == 2)
                                     throw std::bad_alloc();
                                 value = next * 10;
                                 return true;
                             }),
                 std::bad_alloc);
    using Entries = std::vector<std::pair<int16_t, int32_t>>;
    EXPECT_EQ(Entries(map.begin(), map.end()), (Entries{{9, 90}, {1, 10}}));
    EXPECT_EQ(map.Find(2), nullptr);
}

// A run stored whole keeps what storing it key by key keeps; 16-bit keys 4096 apart share the
// byte the distinct-key check marks, and a run read after another must not see its marks.
TEST(InsertionOrderedMap, SetAllStoresAsSetDoes) {
    using Entries = std::vector<std::pair<int16_t, int32_t>>;
    struct Case {
        const char* name;
        Entries held;
        Entries read;
    };
    Entries unordered;
    for (int i = 0; i < 19; ++i)
        unordered.emplace_back(static_cast<int16_t>((i * 409) % 1000 - 300), i);
    Entries large;
    for (int i = 0; i < 40; ++i)
        large.emplace_back(static_cast<int16_t>(40 - i), i);
    large.emplace_back(int16_t(7), -7);
    const Case cases[] = {
        {"ascending", {}, {{1, 10}, {2, 20}, {3, 30}}},
        {"unordered", {}, unordered},
        {"unordered again", {}, unordered},
        {"a repeat", {}, {{9, 90}, {4, 40}, {9, 91}, {-2, 20}}},
        {"4096 apart", {}, {{5, 1}, {4101, 2}, {-4091, 3}, {3, 4}}},
        {"4096 apart, repeated", {}, {{4101, 1}, {5, 2}, {4101, 3}}},
        {"held before", {{3, 30}, {1, 10}}, {{2, 20}, {1, 11}}},
        {"large", {}, large},
        {"empty", {{1, 10}}, {}},
    };
    for (const Case& c : cases) {
        InsertionOrderedMap<int16_t, int32_t> expected;
        InsertionOrderedMap<int16_t, int32_t> map;
        for (const auto& [key, value] : c.held) {
            expected.Set(key, value);
            map.Set(key, value);
        }
        for (const auto& [key, value] : c.read)
            expected.Set(key, value);
        size_t next = 0;
        map.SetAll(c.read.size(), [&](int16_t& key, int32_t& value) {
            key = c.read[next].first;
            value = c.read[next].second;
            ++next;
        });
        EXPECT_EQ(Entries(map.begin(), map.end()), Entries(expected.begin(), expected.end())) << c.name;
        for (const auto& [key, value] : expected)
            EXPECT_EQ(*map.Find(key), value) << c.name << " " << key;
    }
}

// A copy finds its keys through an index of its own, a moved-from map is empty and usable, and an
// assigned map drops what it held.
TEST(InsertionOrderedMap, CopiesAndMovesKeepTheirKeysFound) {
    for (int size : {5, 40}) {
        InsertionOrderedMap<int16_t, int32_t> map;
        for (int i = 0; i < size; ++i)
            map.Set(static_cast<int16_t>(i * 7), i);
        InsertionOrderedMap<int16_t, int32_t> copy = map;
        map.Set(0, -1);
        InsertionOrderedMap<int16_t, int32_t> moved = std::move(map);
        InsertionOrderedMap<int16_t, int32_t> assigned;
        assigned.Set(999, 1);
        assigned = copy;
        EXPECT_TRUE(map.Empty()) << size;
        map.Set(3, 3);
        EXPECT_EQ(*map.Find(3), 3) << size;
        EXPECT_EQ(assigned.Find(999), nullptr) << size;
        for (int i = 0; i < size; ++i) {
            const auto key = static_cast<int16_t>(i * 7);
            EXPECT_EQ(*copy.Find(key), i) << size << " " << key;
            EXPECT_EQ(*assigned.Find(key), i) << size << " " << key;
            EXPECT_EQ(*moved.Find(key), i == 0 ? -1 : i) << size << " " << key;
        }
        copy.Set(1, 1);
        EXPECT_EQ(copy.Count(), size_t(size) + 1) << size;
        EXPECT_EQ(assigned.Find(1), nullptr) << size;
    }
}

} // namespace
} // namespace Tovrel::Wave
