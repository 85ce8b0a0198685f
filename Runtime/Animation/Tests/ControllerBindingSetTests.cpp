// Runtime/Animation/Tests/ControllerBindingSetTests.cpp
#include "Runtime/Animation/ControllerBindingSet.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/KinvarAllocator.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

using Record = ControllerClipRecord;

// Holds at most one built set at a time. Build fills m_Set, the helpers read their records from
// it, and TearDown frees it, so a test that builds twice must destroy the first set itself.
class ControllerBindingSetTest : public testing::Test {
protected:
    // m_Set may be null here, as after the test that destroys its sets in a loop.
    void TearDown() override { DestroyControllerBindingSet(m_Set, m_Allocator); }

    // Clips are passed on as references by instance ID, with 0 for a null entry, so the TestClip
    // objects must be alive during the call. The returned reference is valid until m_Set is
    // destroyed.
    const ControllerBindingSet& Build(const ControllerConstant* controller, std::vector<const TestClip*> clips) {
        DynamicArray<PPtr<AnimationClip>> references;
        for (const TestClip* clip : clips)
            references.push_back(PPtr<AnimationClip>(clip != nullptr ? clip->Get().GetInstanceID() : 0));
        m_Set = BuildControllerBindingSet(controller, references, m_Allocator);
        // Not a fatal check, because GoogleTest allows those only in functions returning void. A
        // null set would still be dereferenced on the next line.
        EXPECT_NE(m_Set, nullptr);
        return *m_Set;
    }
    const Record& ClipRecord(uint32_t clip) const { return m_Set->clipTables->m_Clips[clip]; }
    // The caller gives the count, one entry per binding of that kind, as the record's array is a
    // bare pointer. A missing array becomes an empty vector, so a comparison fails with a message
    // instead of reading through null.
    std::vector<int16_t> Indices(uint32_t clip, int32_t array, uint32_t count) const {
        const int16_t* indices = ClipRecord(clip).m_Indices[array];
        return indices != nullptr ? std::vector<int16_t>(indices, indices + count) : std::vector<int16_t>();
    }

    kinvar::memory::KinvarAllocator m_Allocator{kMemAnimation};
    ControllerBindingSet* m_Set = nullptr;
    TestController m_Controller{1};
};

// The first clip's position takes curves 0 to 2, the float curve 3 and the reference curve 4,
// which are the indices expected below. The second clip has just the position, so its entries for
// the other two bindings are -1.
TEST_F(ControllerBindingSetTest, ClipsMergeIntoOneSetAndALackingClipKeepsMinusOne) {
    const GenericBinding speed = FloatBinding(5, 99, 11);
    const GenericBinding sprite = ObjectReferenceBinding(5, 212, 12);
    const TestClip first({TransformCurve(1, kTransformPosition), speed, sprite}, 5, {});
    const TestClip second({TransformCurve(1, kTransformPosition)}, 3, {});
    const ControllerBindingSet& set = Build(m_Controller.Get(), {&first, &second});

    ASSERT_EQ(set.transformBindingCount, 1u);
    EXPECT_EQ(set.transformBindings[0].pathHash, 1u);
    EXPECT_EQ(set.animatedTransformCount, 1u);
    ASSERT_EQ(set.floatBindingCount, 1u);
    EXPECT_EQ(set.floatBindings[0].attribute, 11u);
    ASSERT_EQ(set.objectReferenceBindingCount, 1u);
    EXPECT_EQ(Indices(0, Record::kPositionIndices, 1), std::vector<int16_t>{0});
    EXPECT_EQ(Indices(0, Record::kFloatIndices, 1), std::vector<int16_t>{3});
    EXPECT_EQ(Indices(0, Record::kObjectReferenceIndices, 1), std::vector<int16_t>{4});
    EXPECT_EQ(Indices(1, Record::kPositionIndices, 1), std::vector<int16_t>{0});
    EXPECT_EQ(Indices(1, Record::kFloatIndices, 1), std::vector<int16_t>{-1});
    EXPECT_EQ(Indices(1, Record::kObjectReferenceIndices, 1), std::vector<int16_t>{-1});
    EXPECT_EQ(ClipRecord(0).m_EvaluationCount, 5u);
    EXPECT_EQ(ClipRecord(1).m_EvaluationCount, 3u);
    // An address comparison: the record points into the clip's own mapping, so the clip has to
    // outlive the set.
    EXPECT_EQ(ClipRecord(1).m_ObjectReferenceMapping, &second.Get().m_ClipBindingConstant.pptrCurveMapping);

    // Floats, then references, then transforms, each slot counted within its kind.
    const ValueArrayConstant& values = *set.clipTables->m_Values;
    ASSERT_EQ(values.m_ValueArray.size, 3u);
    // Each row is id, type and index. The id is the attribute for the float and the reference, 11
    // and 12, but the path hash for the transform.
    const uint32_t expected[3][3] = {{11, kFloatValueKind, 0}, {12, kIntValueKind, 0}, {1, kPositionValueKind, 0}};
    for (uint32_t v = 0; v < 3; ++v) {
        EXPECT_EQ(values.m_ValueArray[v].m_ID, expected[v][0]) << v;
        EXPECT_EQ(values.m_ValueArray[v].m_Type, expected[v][1]) << v;
        EXPECT_EQ(values.m_ValueArray[v].m_Index, expected[v][2]) << v;
    }
    EXPECT_EQ(set.clipTables->m_Reserved, 4);
}

// The clip lists the rotation first, so it takes curves 0 to 3 and the position starts at 4. The
// bindings are ordered by kind instead, and the indices lead back to the clip's own order.
TEST_F(ControllerBindingSetTest, PositionAndRotationOnOnePathAreTwoBindingsPositionFirst) {
    const TestClip clip({TransformCurve(7, kTransformRotation), TransformCurve(7, kTransformPosition)}, 7, {});
    const ControllerBindingSet& set = Build(m_Controller.Get(), {&clip});
    ASSERT_EQ(set.transformBindingCount, 2u);
    EXPECT_EQ(set.transformBindings[0].kind, kTransformPosition);
    EXPECT_EQ(set.transformBindings[1].kind, kTransformRotation);
    EXPECT_EQ(Indices(0, Record::kPositionIndices, 1), std::vector<int16_t>{4});
    EXPECT_EQ(Indices(0, Record::kRotationIndices, 1), std::vector<int16_t>{0});
    const ValueArrayConstant& values = *set.clipTables->m_Values;
    EXPECT_EQ(values.m_ValueArray[0].m_Type, uint32_t(kPositionValueKind));
    EXPECT_EQ(values.m_ValueArray[1].m_Type, uint32_t(kQuaternionValueKind));
    // The rotation is the second value overall but the first quaternion, so its index is 0.
    EXPECT_EQ(values.m_ValueArray[1].m_Index, 0u);
}

// The position takes curves 0 to 2 in both clips. With 3 animated curves, the rotation's four
// lanes fall among the clip's constants.
TEST_F(ControllerBindingSetTest, TransformCurvesConstantInEveryClipComeLastWithTheirValues) {
    const std::vector<float> rotation = {0.0f, 0.0f, 0.6f, 0.8f};
    const std::vector<float> other = {0.0f, 0.0f, 0.8f, 0.6f};
    const std::vector<GenericBinding> bindings = {TransformCurve(2, kTransformPosition),
                                                  TransformCurve(1, kTransformRotation)};
    struct Case {
        const std::vector<float>* secondValues;
        uint32_t secondAnimated;
        uint32_t animatedTransforms;
        uint32_t constantValues;
    };
    // A rotation counts as constant when it is constant in both clips with equal values. The
    // second case differs in its values, and in the third the second clip animates all 7 curves,
    // so in both the rotation stays animated and no constants are kept.
    const Case cases[] = {{&rotation, 3, 1, 4}, {&other, 3, 2, 0}, {&rotation, 7, 2, 0}};
    for (const Case& c : cases) {
        const TestClip first(bindings, 3, rotation);
        const TestClip second(bindings, c.secondAnimated, *c.secondValues);
        const ControllerBindingSet& set = Build(m_Controller.Get(), {&first, &second});
        ASSERT_EQ(set.transformBindingCount, 2u);
        EXPECT_EQ(set.animatedTransformCount, c.animatedTransforms);
        // Fatal because four values are read from the array below.
        ASSERT_EQ(set.constantValueCount, c.constantValues);
        if (c.constantValues != 0) {
            // The animated position goes first although the rotation's key sorts before it.
            EXPECT_EQ(set.transformBindings[0].kind, kTransformPosition);
            EXPECT_EQ(std::vector<float>(set.constantValues, set.constantValues + 4), rotation);
        }
        // The set goes before the clips it was built from, which end with this pass. The pointer
        // is then cleared so that TearDown does not free the same set again.
        DestroyControllerBindingSet(m_Set, m_Allocator);
        m_Set = nullptr;
    }
}

TEST_F(ControllerBindingSetTest, AnimatorCurvesDriveParametersOrTakeNoSlot) {
    // One layer and two parameters, with ids 30 and 31. The clip's first curve matches 31; the
    // custom one has 40, which is neither, so two of the three curves get a float slot.
    TestController controller(1, {30, 31});
    const GenericBinding gravity = FloatBinding(0, 99, ComputeAnimationCRC32("GravityWeight"));
    const TestClip clip({FloatBinding(0, 95, 31), CustomBinding(0, 95, 40, 8), gravity}, 3, {});
    const ControllerBindingSet& set = Build(controller.Get(), {&clip});
    ASSERT_EQ(set.floatBindingCount, 2u);
    EXPECT_EQ(set.clipTables->m_Values->m_ValueArray.size, 2u);
    const ControllerClipSet& tables = *set.clipTables;
    // Fatal because both entries of the parameter table are read next. Parameter 30 has no curve
    // and gets -1.
    ASSERT_EQ(tables.m_ValueCount, 2u);
    EXPECT_EQ(tables.m_ParameterBindingIndex[0], -1);
    // Class 95 sorts before class 99: the parameter is float 0, the gravity weight float 1.
    EXPECT_EQ(tables.m_ParameterBindingIndex[1], 0);
    // The gravity weight is found by the hash of its attribute name, and the index is its place
    // among the float bindings.
    EXPECT_EQ(tables.m_GravityWeightIndex, 1);
}

TEST_F(ControllerBindingSetTest, LayerMasksFollowTheSkeletonMaskByPathHash) {
    // Layer 0 is given no mask and layer 2 an empty one. Both must let every value through, unlike
    // layer 1, which lists path 2 with weight 0.
    TestController controller(3);
    controller.SetSkeletonMask(1, {{1, 1.0f}, {2, 0.0f}, {12, 1.0f}});
    controller.SetSkeletonMask(2, {});
    const TestClip clip({TransformCurve(1, kTransformPosition), TransformCurve(2, kTransformPosition),
                         FloatBinding(3, 99, 11), ObjectReferenceBinding(3, 212, 12), ObjectReferenceBinding(3, 212, 13)},
                        8, {});
    const ControllerBindingSet& set = Build(controller.Get(), {&clip});
    // Takes a pointer to member so that one helper can read the flags of any value kind, and
    // copies them into a vector for comparing.
    const auto flags = [&](uint32_t layer, const OffsetArray<uint8_t> ValueArrayMask::*array) {
        const OffsetArray<uint8_t>& values = set.clipTables->m_LayerMasks[layer]->*array;
        return std::vector<uint8_t>(values.begin(), values.end());
    };
    for (uint32_t layer : {0u, 2u}) {
        EXPECT_EQ(flags(layer, &ValueArrayMask::m_PositionValues), (std::vector<uint8_t>{1, 1})) << layer;
        EXPECT_EQ(flags(layer, &ValueArrayMask::m_IntValues), (std::vector<uint8_t>{1, 1})) << layer;
    }
    EXPECT_EQ(flags(1, &ValueArrayMask::m_PositionValues), (std::vector<uint8_t>{1, 0}));
    // The float is on path 3 with attribute 11. Neither is in the mask, yet its flag is set, so a
    // float is not shut out for being unlisted.
    EXPECT_EQ(flags(1, &ValueArrayMask::m_FloatValues), (std::vector<uint8_t>{1}));
    // A reference value counts only where a mask element's path hash equals its attribute.
    EXPECT_EQ(flags(1, &ValueArrayMask::m_IntValues), (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(set.clipTables->m_LayerMasks[1]->m_BoolValues.size, 0u);
}

// An entry without a clip still takes a record, so the second clip stays at index 1 and clip
// numbers keep matching the reference list. Its index arrays are null rather than filled with -1.
TEST_F(ControllerBindingSetTest, MissingClipsKeepAnEmptyEntryAndANullControllerBuildsNothing) {
    const TestClip clip({TransformCurve(1, kTransformScale)}, 3, {});
    const ControllerBindingSet& set = Build(m_Controller.Get(), {nullptr, &clip});
    EXPECT_EQ(ClipRecord(0).m_Clip, nullptr);
    EXPECT_EQ(ClipRecord(0).m_ClipIndex, 0);
    EXPECT_EQ(ClipRecord(0).m_EvaluationCount, 0u);
    EXPECT_EQ(ClipRecord(0).m_Indices[Record::kScaleIndices], nullptr);
    EXPECT_EQ(ClipRecord(1).m_ClipIndex, 1);
    EXPECT_EQ(Indices(1, Record::kScaleIndices, 1), std::vector<int16_t>{0});
    EXPECT_EQ(set.clipTables->m_LeafCapacity, 2u);

    DynamicArray<PPtr<AnimationClip>> none;
    // Called directly, as Build would dereference the null result and would also overwrite the set
    // that TearDown has to free.
    EXPECT_EQ(BuildControllerBindingSet(nullptr, none, m_Allocator), nullptr);
}

TEST_F(ControllerBindingSetTest, EvaluationCountReachesTheHumanIndicesOfTheMuscleClip) {
    TestClip clip({TransformCurve(1, kTransformPosition)}, 3, {});
    // Changed before Build, which works out the count. The bindings need 3 curves, but this index
    // refers to curve 9, so evaluation has to cover 9 + 1 = 10 curves or the muscle value would
    // not be sampled.
    clip.Get().GetRuntimeClip()->m_IndexArray[5] = 9;
    Build(m_Controller.Get(), {&clip});
    EXPECT_EQ(ClipRecord(0).m_EvaluationCount, 10u);
}

} // namespace
} // namespace Orvex
