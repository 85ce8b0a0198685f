// Runtime/Animation/Tests/RuntimeRecordTests.cpp
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/Animation/Runtime/ValueArray.h"
#include "Runtime/Animation/Runtime/ValueNameTable.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// The kinds are set after the constant is created, so the arrays are sized from each entry's
// stored type and not from the kind passed at creation.
TEST(ValueArrays, AreLaidOutByKindWithEachKindsInitialValue) {
    kinvar::memory::KinvarAllocator allocator(kMemAnimation);
    ValueArrayConstant* constant = ValueArrayConstantCreate(kFloatValueKind, 5, allocator);
    ASSERT_NE(constant, nullptr);
    const uint32_t kinds[5] = {kFloatValueKind, kFloatValueKind, kBoolValueKind, kTriggerValueKind, kQuaternionValueKind};
    for (uint32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(constant->m_ValueArray[k].m_Index, k);
        constant->m_ValueArray[k].m_Type = kinds[k];
        // Entries 0 and 1 share the ID 7 to test duplicates; the others get 12, 13 and 14.
        constant->m_ValueArray[k].m_ID = k < 2 ? 7 : 10 + k;
    }
    ValueArray* values = ValueArrayCreate(*constant, allocator);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->m_FloatValues.size, 2u);
    // Triggers are stored with the bools, so one of each makes two.
    EXPECT_EQ(values->m_BoolValues.size, 2u);
    ASSERT_EQ(values->m_QuaternionValues.size, 1u);
    // A quaternion starts as the identity, with w at 1, not as zeros that would be no rotation at
    // all.
    EXPECT_EQ(values->m_QuaternionValues[0].w, 1.0f);
    EXPECT_EQ(values->m_IntValues.size + values->m_PositionValues.size + values->m_ScaleValues.size, 0u);
    // A kind with no entries has no storage, so its data pointer is null.
    EXPECT_TRUE(values->m_ScaleValues.data.IsNull());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(values->m_QuaternionValues.begin()) % 16, 0u);

    ValueArrayMask* mask = ValueArrayMaskCreate(*constant, allocator);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->m_FloatValues.size, 2u);
    EXPECT_EQ(mask->m_QuaternionValues.size, 1u);
    // Bools and triggers get no mask entries, although the value array above holds two.
    EXPECT_EQ(mask->m_BoolValues.size, 0u);

    // With a duplicate ID the first entry wins. An unknown ID and a null constant both give -1.
    EXPECT_EQ(ValueArrayConstantFindIndex(constant, 7), 0);
    EXPECT_EQ(ValueArrayConstantFindIndex(constant, 14), 4);
    EXPECT_EQ(ValueArrayConstantFindIndex(constant, 99), -1);
    EXPECT_EQ(ValueArrayConstantFindIndex(nullptr, 7), -1);
    // The clone keeps the first three entries, so its last is the bool at index 2.
    ValueArrayConstant* prefix = ValueArrayConstantClone(*constant, 3, allocator);
    ASSERT_EQ(prefix->m_ValueArray.size, 3u);
    EXPECT_EQ(prefix->m_ValueArray[2].m_Type, uint32_t(kBoolValueKind));

    ValueArrayMaskDestroy(mask, allocator);
    ValueArrayDestroy(values, allocator);
    ValueArrayConstantDestroy(prefix, allocator);
    ValueArrayConstantDestroy(constant, allocator);
}

TEST(ValueNameTable, IdsAreTheNamesCRC32) {
    EXPECT_EQ(ValueNameID(kGravityWeightValueName), ComputeAnimationCRC32("GravityWeight"));
    EXPECT_EQ(ValueNameID(0), ComputeAnimationCRC32("T"));
    EXPECT_STREQ(ValueName(kValueNameCount - 1), "DynamicCurve");
}

TEST(ValueNameTable, FirstCallsFromTwoThreadsGetTheSameWorkedOutIds) {
    uint32_t gravity[2] = {};
    uint32_t last[2] = {};
    // Each thread writes only its own elements, and the results are read after the join, so the
    // arrays need no lock.
    std::thread other([&] {
        gravity[1] = ValueNameID(kGravityWeightValueName);
        last[1] = ValueNameID(kValueNameCount - 1);
    });
    gravity[0] = ValueNameID(kGravityWeightValueName);
    last[0] = ValueNameID(kValueNameCount - 1);
    other.join();
    // CRC-32 of "GravityWeight" and of "DynamicCurve", worked out apart from the engine's table.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(gravity[i], 0x7D7FBE84u) << i;
        EXPECT_EQ(last[i], 0xC233C3B4u) << i;
    }
}

TEST(BlendTrees, CountTheLeavesThatCanCarryWeightAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, std::vector<uint32_t>>> nodes;
        uint32_t leaves;
    };
    // Each node is a type and its child indices. Type 0 blends along one line, where at most two
    // neighbours carry weight, so three leaves count 2; the 2D types add up all children. A 1D
    // node over a 2D pair and a leaf gives 2 + 1 = 3.
    const Case cases[] = {
        {"empty", {}, 0},
        {"one leaf", {{0, {}}}, 1},
        {"1D of three leaves", {{0, {1, 2, 3}}, {0, {}}, {0, {}}, {0, {}}}, 2},
        {"2D of three leaves", {{1, {1, 2, 3}}, {0, {}}, {0, {}}, {0, {}}}, 3},
        {"1D over a 2D pair", {{0, {1, 2}}, {2, {3, 4}}, {0, {}}, {0, {}}, {0, {}}}, 3},
        // A loop back to the root ends at the depth of the node count.
        {"a child list that loops", {{1, {0, 1}}, {0, {}}}, 2},
    };
    for (const Case& c : cases) {
        const TestTree tree(c.nodes);
        EXPECT_EQ(BlendTreeMaxLeafCount(*tree.tree), c.leaves) << c.what;
        if (c.nodes.size() > 1) {
            // Node 1 is a leaf and counts 1, except in the 1D over 2D case, where it is the pair
            // and counts 2.
            EXPECT_EQ(BlendTreeNodeMaxLeafCount(*tree.tree, 1), c.nodes[1].second.empty() ? 1u : 2u) << c.what;
        }
    }
}

} // namespace
} // namespace Orvex
